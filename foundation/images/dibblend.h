#pragma once
// An image handed to a map view's background drawing with its blending settings: the
// shaded grid image of a grid or contour display (kind 0) or a background map layer the
// view composes itself (kind 1).
#include <cstdint>
#include <memory>

class CDIBWorld;

class CDIBBlend {
 public:
  CDIBBlend();
  ~CDIBBlend();
  CDIBBlend(const CDIBBlend&) = delete;
  CDIBBlend& operator=(const CDIBBlend&) = delete;

  // Destroys the image and restores the start values.
  void Reset();
  // Takes ownership of the image (may be null), destroying the previous one.
  void SetImage(CDIBWorld* image);
  CDIBWorld* GetImage() const { return m_pImage.get(); }

  // 0 an image drawn by a view (the grid image), 1 a background map image.
  int32_t m_nKind = 0;
  // Options: copy the image opaquely (1) and AND it into the background (0 or 1).
  int32_t m_nOption1 = 1;
  int32_t m_nOption2 = 0;
  // Percentages: transparency and intensity of the blend.
  int32_t m_nPercent1 = 50;
  int32_t m_nPercent2 = 50;

 private:
  std::unique_ptr<CDIBWorld> m_pImage;
};
