/*
 * Paints a colour scale as adjoining solid bands, horizontally or vertically. The scale is read
 * afresh at each painting, so a change to it shows after the next update, and it must outlive its
 * use by the button.
 */
#include "terrain/ui/scalebtn.h"

#include "platform/ui/drawing/dc.h"
#include "terrain/levels/colourscale.h"

#include <QPainter>

#include <algorithm>

namespace {

// 0xAARRGGBB as a colour reference; the alpha is dropped.
plat::ColorRef ToColorRef(uint32_t argb) {
  // For example 0xFF102030 gives red 0x10, green 0x20 and blue 0x30.
  return plat::Rgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace

CScaleBtn::CScaleBtn(QWidget* parent) : QPushButton(parent) { setMinimumSize(64, 20); }

void CScaleBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawItem(painter, rect());
}

void CScaleBtn::DrawItem(QPainter& painter, const QRect& qr) const {
  if (!m_pScale) return;
  plat::DC dc(&painter);
  // At least one band, so the divisions below never divide by zero; the 64-bit type keeps i *
  // width from overflowing.
  const int64_t n = std::max<int64_t>(1, m_pScale->GetColourCount());
  const int left = qr.left(), top = qr.top();
  const int right = qr.left() + qr.width(), bottom = qr.top() + qr.height();
  const int64_t width = right - left, height = bottom - top;
  for (int64_t i = 0; i < n; ++i) {
    const plat::ColorRef c = ToColorRef(m_pScale->GetColour(static_cast<int32_t>(i)));
    if (m_bVertical) {
      // Each band ends where the next begins, so rounding leaves no gaps: a height of 10 with 3
      // colours gives bands of 3, 3 and 4 pixels, counted up from the bottom.
      const int from = bottom - static_cast<int>(i * height / n);
      const int to = bottom - static_cast<int>((i + 1) * height / n);
      dc.FillSolidRect(plat::Rect{left, to, right, from}, c);
    } else {
      const int from = left + static_cast<int>(i * width / n);
      const int to = left + static_cast<int>((i + 1) * width / n);
      dc.FillSolidRect(plat::Rect{from, top, to, bottom}, c);
    }
  }
  // Painted last, because the bands would otherwise cover it.
  const plat::ColorRef first = ToColorRef(m_pScale->GetColour(0));
  if (m_bVertical)
    dc.FillSolidRect(plat::Rect{left, bottom - 3, right, bottom}, first);
  else
    dc.FillSolidRect(plat::Rect{left, top, left + 3, bottom}, first);
}
