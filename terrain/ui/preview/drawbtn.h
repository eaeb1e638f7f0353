#pragma once
// A button used as a small picture area in dialogs: it paints its whole face in its
// background colour. Derived buttons draw their pictures over it.
#include "platform/ui/drawing/dc.h"

#include <QPushButton>

#include <cstdint>

class CDrawBtn : public QPushButton {
 public:
  explicit CDrawBtn(QWidget* parent = nullptr);

  // Paints the face into any painter over the rectangle r (device pixels).
  virtual void DrawItem(QPainter& painter, const QRect& r);

  plat::Rect m_rcFace;  // the face at the last painting
  plat::ColorRef m_crBackground = plat::Rgb(255, 255, 255);
  int32_t m_nFitToRegion = 0;  // used by the region preview

 protected:
  void paintEvent(QPaintEvent* event) override;
};
