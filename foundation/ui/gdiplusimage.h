#pragma once
// Holder of one image for GDI+ drawing (texture brushes, symbols); owns it and deletes it
// with itself.
#include <memory>

class QImage;

class CGdiplusImage {
public:
  CGdiplusImage();
  virtual ~CGdiplusImage();
  CGdiplusImage(const CGdiplusImage&) = delete;
  CGdiplusImage& operator=(const CGdiplusImage&) = delete;

  // The image, or null when none is held.
  QImage* GetImage() const { return m_pImage.get(); }
  void DeleteImage();

protected:
  std::unique_ptr<QImage> m_pImage;
};
