/*
 * Draws the magnifier cursor in memory and sets a map view's cursor by mode, with zoom going
 * before digitising.
 */
#include "mapview/ui/mapcursors.h"

#include "platform/ui/frame/docview.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>

QCursor ZoomCursor() {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::white);
  p.drawEllipse(3, 3, 16, 16);
  p.drawLine(17, 17, 28, 28);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(7, 11, 15, 11);
  p.drawLine(11, 7, 11, 15);
  // Painting has to end before the pixmap is handed to the cursor, as a pixmap must not be copied
  // while a painter is active on it.
  p.end();
  return QCursor(pixmap, 11, 11);
}

bool SetMapModeCursor(plat::View& view, bool dragScroll, bool zoomMode, bool digitising) {
  if (dragScroll) return false;
  if (zoomMode)
    view.SetCursor(ZoomCursor());
  else if (digitising)
    view.SetCursor(plat::IDC_CROSS);
  else
    view.SetCursor(plat::IDC_ARROW);
  return true;
}
