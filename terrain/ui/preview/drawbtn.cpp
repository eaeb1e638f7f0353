/*
 * Fills the button's face with one colour; painting goes through the virtual DrawItem, so an
 * override replaces the whole picture.
 */
#include "terrain/ui/preview/drawbtn.h"

#include <QPainter>

CDrawBtn::CDrawBtn(QWidget* parent) : QPushButton(parent) { setMinimumSize(32, 32); }

void CDrawBtn::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  DrawItem(painter, rect());
}

void CDrawBtn::DrawItem(QPainter& painter, const QRect& r) {
  // Right and bottom are exclusive here, unlike QRect::right().
  m_rcFace = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  plat::DC dc(&painter);
  dc.FillSolidRect(m_rcFace, m_crBackground);
}
