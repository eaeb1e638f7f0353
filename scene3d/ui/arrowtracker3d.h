#pragma once
// The measuring drag of the 3D view's plan: the mouse held by the view while every move
// goes to the view's own move handler with the left button reported held, until the
// button is released or Escape pressed. The view draws the line itself.
#include "mapview/ui/arrowtracker.h"

class CArrowTracker3D {
 public:
  // False at once when another window holds the mouse; otherwise true after the drag.
  bool Track(plat::View* view, const plat::Mapping* mapping, int x, int y);

  bool m_bConvert = true;
};
