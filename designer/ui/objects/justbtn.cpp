#include "designer/ui/objects/justbtn.h"

#include "foundation/ui/colourbtn.h"

#include <QPainter>

CJustBtn::CJustBtn(int32_t justify, QWidget* parent) : QPushButton(parent), m_nJustify(justify) {
  setMinimumSize(24, 22);
}

void CJustBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawItem(painter, rect(), isEnabled());
}

void CJustBtn::DrawItem(QPainter& painter, const QRect& qr, bool enabled) const {
  plat::DC dc(&painter);
  const CButtonColours c(palette());
  const int l = qr.left(), t = qr.top(), r = qr.left() + qr.width();
  dc.FillSolidRect(plat::Rect{l, t, r, qr.top() + qr.height()},
                   enabled && m_bSelected ? plat::Rgb(255, 255, 255) : c.face);
  // The icon's lines end before their right x, as lines drawn to a point do.
  const int j = m_nJustify;
  for (int k = 0; k < 4; ++k) {
    const int y = t + 5 + 3 * k;
    dc.FillSolidRect(plat::Rect{l + 4 + j * k, y, r - 4 + (j - 2) * k, y + 1},
                     enabled ? plat::Rgb(0, 0, 0) : c.shadow);
  }
  if (enabled) DrawButtonEdge(dc, qr, c, m_bSelected ? ButtonEdge::Sunken : ButtonEdge::Raised);
}
