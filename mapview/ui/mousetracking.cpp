/*
 * Hooks a map window's mouse by turning on move tracking and installing a single event filter,
 * built by the caller, on the receiving widget.
 */
#include "mapview/ui/mousetracking.h"

#include <QAbstractScrollArea>
#include <QObject>
#include <QWidget>

void TrackMapMouse(QWidget* window, QObject*& tracker,
                   const std::function<QObject*(QObject* parent)>& makeFilter) {
  if (tracker || !window) return;
  QWidget* target = window;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(window)) target = area->viewport();
  target->setMouseTracking(true);
  tracker = makeFilter(target);
  target->installEventFilter(tracker);
}
