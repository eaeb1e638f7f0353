/*
 * Paints button icons in code: DrawnToolIcon runs one drawing function twice, in dark and in grey
 * ink, and the picture functions supply shapes to draw with the pen it has set.
 */
#include "toolbase/ui/toolicons.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>

#include <tuple>

QIcon DrawnToolIcon(const std::function<void(QPainter&, const QColor& ink, bool enabled)>& draw) {
  // Each form starts from its own transparent cell, so nothing of the normal picture shows through
  // the disabled one.
  auto picture = [&draw](const QColor& ink, bool enabled) {
    QPixmap pix(48, 48);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(p, ink, enabled);
    return pix;
  };
  QIcon icon;
  icon.addPixmap(picture(QColor(40, 40, 40), true), QIcon::Normal);
  icon.addPixmap(picture(QColor(140, 140, 140), false), QIcon::Disabled);
  return icon;
}

void DrawMagnifierPicture(QPainter& p) {
  p.drawEllipse(QRectF(4, 4, 28, 28));
  p.drawLine(QPointF(28, 28), QPointF(44, 44));
  p.drawLine(QPointF(12, 18), QPointF(24, 18));
  p.drawLine(QPointF(18, 12), QPointF(18, 24));
}

void DrawFramedCornersPicture(QPainter& p) {
  p.drawRect(QRectF(14, 14, 20, 20));
  // Each tuple is a corner and its inward direction: (44, 4, -1, 1) draws a diagonal to (36, 12)
  // and arms to (38, 4) and (44, 10), an arrowhead pointing outwards.
  for (auto [x, y, dx, dy] : {std::tuple{4, 4, 1, 1}, {44, 4, -1, 1}, {4, 44, 1, -1}, {44, 44, -1, -1}}) {
    p.drawLine(QPointF(x, y), QPointF(x + dx * 8, y + dy * 8));
    p.drawLine(QPointF(x, y), QPointF(x + dx * 6, y));
    p.drawLine(QPointF(x, y), QPointF(x, y + dy * 6));
  }
}
