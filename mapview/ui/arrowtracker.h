#pragma once
// The rubber-band line of the landscape section: the user drags a straight line from the
// pressed point; it is drawn inverted (NOT-XOR), so drawing a line twice takes it away,
// and every new end point is reported while the mouse moves.
#include "platform/ui/drawing/dc.h"

#include <cstdint>
#include <functional>

namespace plat {
class View;
}

// A line held as a rectangle: left/top the start, right/bottom the end.
class CRectArrow {
 public:
  plat::Rect m_rect;
  // A line whose end is its start is never drawn.
  bool IsDegenerate() const { return m_rect.left == m_rect.right && m_rect.top == m_rect.bottom; }
  // Erases previous (drawn before) and draws this line, each with the band's pen in
  // NOT-XOR; the context's pen and raster operation are put back. Nothing without a context.
  void Draw(plat::DC* dc, const CRectArrow* previous) const;
  // The band's pen width in pixels: the screen's scale to 96 pixels per inch, rounded.
  static int PenWidth();
};

class CArrowTracker {
 public:
  // The cursor and the line's start and end, in the units Track works in.
  using MoveReport = std::function<void(int32_t x, int32_t y, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2)>;

  // Drags a line from the pressed point (device pixels of the view) until the left
  // button is released; with a mapping and m_bConvert set, points are taken in its
  // logical units. Returns false at once, drawing nothing, when any window holds the
  // mouse (or the view's window cannot take it); otherwise true. Escape goes to the
  // window; other keys are dropped meanwhile. A test queues its input before the call.
  bool Track(plat::View* view, const plat::Mapping* mapping, plat::Point pressed);

  CRectArrow m_arrow;      // the line; it keeps the final start and end
  CRectArrow m_lastDrawn;  // the line on show during the drag
  bool m_bConvert = true;
  // Off: no band is drawn (the view draws the line itself). Escape ends the drag when set.
  bool m_bDrawBand = true;
  bool m_bEscapeEnds = false;
  MoveReport m_onMoved;
};
