#pragma once
// The mouse of a map window beyond the presses the platform passes on.
#include <functional>

class QObject;
class QWidget;

// Puts the filter that makeFilter builds (its parent given) on the widget that receives the
// mouse, a scroll area's viewport, which then reports moves without a button too. The widget
// owns the filter and tracker is set to it; nothing happens when tracker is set already or
// there is no window.
void TrackMapMouse(QWidget* window, QObject*& tracker,
                   const std::function<QObject*(QObject* parent)>& makeFilter);
