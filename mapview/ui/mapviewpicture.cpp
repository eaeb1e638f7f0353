/*
 * Describes, as text lines, where a view's drawing area sits inside a window and which map
 * rectangle it last drew there.
 */
#include "mapview/ui/mapviewpicture.h"

#include "mapview/ui/mapview.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QWidget>

std::string MapViewPicture(const CMapView& view, QWidget* window) {
  QWidget* widget = view.GetWidget();
  if (!widget || !window) return {};
  auto* area = qobject_cast<QAbstractScrollArea*>(widget);
  QWidget* port = area ? area->viewport() : widget;
  // mapTo needs the window itself or an ancestor of the port, so any other pair gives an empty
  // text.
  if (port != window && !window->isAncestorOf(port)) return {};
  const QPoint at = port->mapTo(window, QPoint(0, 0));
  std::string text = "view " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
                     std::to_string(port->width()) + " " + std::to_string(port->height()) + "\n";
  const MapRect& m = view.m_rcDrawRegion;
  const plat::Rect& d = view.m_rcDrawDevice;
  // An empty map or device rectangle leaves only the view line.
  if (m.left == m.right || d.left == d.right) return text;
  // With the area at (10, 40), device corners (0, 0) and (300, 200) become 10 40 310 240.
  text += "map " + std::to_string(m.left) + " " + std::to_string(m.top) + " " +
          std::to_string(m.right) + " " + std::to_string(m.bottom) + " " +
          std::to_string(d.left + at.x()) + " " + std::to_string(d.top + at.y()) + " " +
          std::to_string(d.right + at.x()) + " " + std::to_string(d.bottom + at.y()) + "\n";
  return text;
}
