#include "photomontage/ui/montagetoolicons.h"

#include "platform/ui/frame/frame.h"
#include "toolbase/ui/toolicons.h"

#include <QAction>
#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr int kCommands[] = {32832, 32808, 32856, 32857, 32812, 32805, 32782, 32792,
                             32810, 32811, 32873, 32781, 32854, 32870, 32875};

// A hill's skyline across the cell, for the wire-frame pictures.
QPainterPath Skyline(double base) {
  QPainterPath path;
  path.moveTo(2, base + 6);
  path.cubicTo(12, base - 10, 22, base - 8, 30, base);
  path.cubicTo(36, base + 5, 40, base - 2, 46, base + 2);
  return path;
}

// Drawn on a 48-pixel cell in dark lines (a mid grey for the disabled form); the accents
// (zones, turbines' colour) keep their colour in the enabled form only.
void Draw(QPainter& p, int id, const QColor& ink, bool enabled) {
  const QPen thin(ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QColor accent = enabled ? QColor(200, 30, 30) : ink;
  const QColor blue = enabled ? QColor(20, 70, 200) : ink;
  switch (id) {
    case 32832:  // full screen: a frame with its corners pointed out
      DrawFramedCornersPicture(p);
      break;
    case 32808:  // zoom cursor: a magnifier with a plus
      DrawMagnifierPicture(p);
      break;
    case 32856:  // label: a framed box of text lines
      p.drawRect(QRectF(4, 10, 40, 28));
      p.setPen(thin);
      p.drawLine(QPointF(11, 19), QPointF(37, 19));
      p.drawLine(QPointF(15, 28), QPointF(33, 28));
      break;
    case 32857:  // legend: a box with a name and its colour swatch
      p.drawRect(QRectF(4, 10, 40, 28));
      p.setPen(thin);
      p.drawLine(QPointF(10, 24), QPointF(24, 24));
      p.setBrush(blue);
      p.drawRect(QRectF(28, 19, 10, 10));
      break;
    case 32812:  // exclusion zones: a red outline with its vertex squares
      p.setPen(QPen(accent, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolygon(QPolygonF({QPointF(6, 38), QPointF(14, 8), QPointF(40, 14), QPointF(42, 40)}));
      p.setPen(thin);
      for (QPointF v : {QPointF(6, 38), QPointF(14, 8), QPointF(40, 14), QPointF(42, 40)})
        p.drawRect(QRectF(v - QPointF(3.5, 3.5), QSizeF(7, 7)));
      break;
    case 32805:  // locators: a cross on the ground with its marker line and label
      p.drawLine(QPointF(10, 32), QPointF(22, 44));
      p.drawLine(QPointF(10, 44), QPointF(22, 32));
      p.setPen(thin);
      p.drawLine(QPointF(16, 30), QPointF(16, 10));
      p.drawLine(QPointF(22, 8), QPointF(44, 8));
      p.drawLine(QPointF(22, 16), QPointF(38, 16));
      break;
    case 32782: {  // rendered turbines: a turbine, tower and three blades
      p.setPen(Qt::NoPen);
      p.setBrush(ink);
      p.drawPolygon(QPolygonF({QPointF(20, 46), QPointF(28, 46), QPointF(26, 20), QPointF(22, 20)}));
      const QPointF hub(24, 18);
      p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
      for (double a : {80.0, 200.0, 320.0}) p.drawLine(hub, QLineF::fromPolar(17, a).translated(hub).p2());
      p.setPen(Qt::NoPen);
      p.setBrush(enabled ? QColor(235, 235, 235) : ink);
      p.drawEllipse(hub, 2.5, 2.5);
      break;
    }
    case 32792: {  // refresh: a circling arrow
      QPainterPath arc;
      arc.arcMoveTo(QRectF(8, 8, 32, 32), 60);
      arc.arcTo(QRectF(8, 8, 32, 32), 60, 280);
      p.drawPath(arc);
      p.setBrush(ink);
      p.setPen(thin);
      p.drawPolygon(QPolygonF({QPointF(30, 4), QPointF(40, 12), QPointF(28, 17)}));
      break;
    }
    case 32810:  // animate: play
      p.setBrush(enabled ? QColor(30, 140, 40) : ink);
      p.drawPolygon(QPolygonF({QPointF(12, 6), QPointF(40, 24), QPointF(12, 42)}));
      break;
    case 32811:  // stop animation: a square
      p.setBrush(accent);
      p.drawRect(QRectF(10, 10, 28, 28));
      break;
    case 32781:  // wire frame: a hill's lines with the lines across
    case 32873:  // transparent wire frame: the same lines, seen through, dashed
    {
      QPen lines = thin;
      if (id == 32873) lines.setStyle(Qt::DashLine), lines.setWidthF(2);
      p.setPen(lines);
      for (double base : {14.0, 24.0, 34.0}) p.drawPath(Skyline(base));
      for (double x : {10.0, 22.0, 34.0}) p.drawLine(QPointF(x, 8), QPointF(x - 4, 46));
      break;
    }
    case 32854:  // horizon only: the skyline alone
      p.drawPath(Skyline(22));
      break;
    case 32870:  // ridgelines: the skyline and the ridges in front of it
      p.drawPath(Skyline(16));
      p.setPen(QPen(blue, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(4, 32), QPointF(26, 26));
      p.drawLine(QPointF(20, 42), QPointF(44, 34));
      break;
    case 32875:  // adaptive grid: cells growing with the distance
      p.setPen(thin);
      p.drawRect(QRectF(4, 4, 40, 40));
      for (double y : {16.0, 26.0, 33.0, 38.0}) p.drawLine(QPointF(4, y), QPointF(44, y));
      for (double x : {16.0, 24.0, 32.0}) p.drawLine(QPointF(x, 4), QPointF(x, 44));
      break;
    default: break;
  }
}

}  // namespace

QIcon MontageToolIcon(int id) {
  if (std::find(std::begin(kCommands), std::end(kCommands), id) == std::end(kCommands)) return {};
  return DrawnToolIcon([id](QPainter& p, const QColor& ink, bool enabled) { Draw(p, id, ink, enabled); });
}

void SetMontageToolIcons(QMainWindow* window) {
  for (int id : kCommands)
    if (QAction* a = plat::FindCommandAction(window, id)) a->setIcon(MontageToolIcon(id));
}
