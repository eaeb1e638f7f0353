/*
 * Paints the map symbols side by side into one image, a cell at a time, then recolours white cell
 * corners to the transparent red. The symbol number alone decides both the cell and the shape, so
 * the order of the cases is the order of the strip.
 */
#include "designer/ui/frame/designerimages.h"

#include <QBitmap>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

namespace {

// One symbol in a 16 by 16 cell whose top-left is (x, 0).
void DrawSymbol(QPainter& p, int symbol, int x) {
  // Save and restore keep the shift, pen and brush within one cell; otherwise the offsets would
  // add up from symbol to symbol.
  p.save();
  p.translate(x, 0);
  p.fillRect(0, 0, 16, 16, Qt::white);
  const QPen pen(Qt::black, 1);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const QPolygon diamond({QPoint(8, 1), QPoint(14, 8), QPoint(8, 14), QPoint(1, 8)});
  const QPolygon house({QPoint(2, 7), QPoint(8, 1), QPoint(14, 7), QPoint(14, 14), QPoint(2, 14)});
  auto cross = [&p] {
    p.drawLine(8, 3, 8, 12);
    p.drawLine(3, 8, 12, 8);
  };
  // Symbols 9 to 13 are the outlines of 1 to 5 filled with black, without the inner marks.
  const bool filled = symbol >= 9 && symbol <= 13;
  if (filled) p.setBrush(Qt::black);
  switch (symbol) {
    case 1: p.drawEllipse(1, 1, 13, 13); cross(); break;
    case 2: p.drawPolygon(diamond); cross(); break;
    case 3: p.drawPolygon(house); cross(); break;
    case 4: p.drawRect(2, 2, 11, 11); cross(); break;
    case 5:
      p.drawEllipse(1, 4, 14, 8);
      p.setBrush(Qt::black);
      p.drawEllipse(6, 6, 4, 4);
      break;
    case 6: p.drawLine(2, 2, 13, 13); p.drawLine(13, 2, 2, 13); break;
    case 7: p.drawLine(8, 1, 8, 14); p.drawLine(1, 8, 14, 8); break;
    case 8: p.drawEllipse(1, 1, 13, 13); p.drawEllipse(4, 4, 7, 7); break;
    case 9: p.drawEllipse(1, 1, 13, 13); break;
    case 10: p.drawPolygon(diamond); break;
    case 11: p.drawPolygon(house); break;
    case 12: p.drawRect(2, 2, 11, 11); break;
    case 13: p.drawEllipse(1, 4, 14, 8); break;
    case 14: {
      // A viewing wedge from the point at the foot, opening upwards.
      p.drawLine(8, 14, 2, 2);
      p.drawLine(8, 14, 14, 2);
      // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. This
      // arc runs from 200 to 340 degrees, the lower side of a circle around (8, 2).
      p.drawArc(2, -4, 12, 12, 200 * 16, 140 * 16);
      break;
    }
    default: break;
  }
  p.restore();
}

}  // namespace

QImage SymbolStripImage() {
  QImage strip(16 * 14, 16, QImage::Format_RGB32);
  strip.fill(Qt::red);
  QPainter p(&strip);
  for (int i = 1; i <= 14; ++i) DrawSymbol(p, i, 16 * (i - 1));
  // Painting ends before the pixels are read and changed directly.
  p.end();
  // The corners outside the round and pointed symbols show what lies beneath.
  for (int i = 1; i <= 14; ++i) {
    // For symbol 3, x is 32 and the corners tested lie at columns 32 and 47, rows 0 and 15. Only
    // pure white corners change, so a drawn corner stays.
    const int x = 16 * (i - 1);
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r)
        if (strip.pixel(x + c * 15, r * 15) == qRgb(255, 255, 255)) strip.setPixel(x + c * 15, r * 15, qRgb(255, 0, 0));
  }
  return strip;
}
