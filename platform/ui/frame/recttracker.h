#pragma once
// The class library's rectangle tracker: a rectangle in a window's device pixels that is
// drawn with an outline, a hatched border and resize handles, hit-tested against its
// handles and dragged with the mouse. Dragging runs a loop of its own while the mouse is
// grabbed and shows a rubber band inverted in NOT-XOR (R2_NOTXORPEN), so drawing a band
// twice takes it away. Objects on the map derive from it and override the drawing of the
// band (to follow the drag) or the adjustment of the rectangle (to limit it).
#include "platform/ui/drawing/dc.h"

#include <memory>

class QImage;
class QWidget;

namespace plat {

class RectTracker {
public:
  enum StyleFlags : unsigned {
    solidLine = 1, dottedLine = 2, hatchedBorder = 4, resizeInside = 8, resizeOutside = 16,
    hatchInside = 32,
  };
  // Corners 0-3 (top-left clockwise), sides 4-7 (top, right, bottom, left), the inside 8.
  enum TrackerHit : int {
    hitNothing = -1, hitTopLeft = 0, hitTopRight = 1, hitBottomRight = 2, hitBottomLeft = 3,
    hitTop = 4, hitRight = 5, hitBottom = 6, hitLeft = 7, hitMiddle = 8,
  };

  RectTracker();
  RectTracker(const Rect& rect, unsigned style);
  virtual ~RectTracker();
  RectTracker(const RectTracker&) = delete;
  RectTracker& operator=(const RectTracker&) = delete;

  Rect m_rect;          // device pixels of the tracked window; may be inverted
  Size m_sizeMin;       // smallest width and height a resize leaves
  int m_nHandleSize;    // 4 pixels, as the system's in-place border width
  unsigned m_nStyle;

  // Outline, hatching and handles in device pixels (the context's mapping is ignored).
  void Draw(DC* dc) const;
  // The rectangle normalised and grown by the outline, border and outside handles.
  void GetTrueRect(Rect* rect) const;
  // The hit code of a point in device pixels; hitMiddle for a tracker without handles.
  int HitTest(Point point) const;
  // The handle a hit becomes once an inverted rectangle is normalised.
  int NormalizeHit(int handle) const;
  // Sets the window's pointer shape for the handle under the point; false (the pointer
  // left alone) when the point misses the tracker.
  bool SetCursor(QWidget* window, Point point) const;

  // Drags the handle under the point (device pixels of the window; a scroll area's
  // viewport is used in its place) until the left button is released. Escape or the
  // right button cancel and restore the rectangle. Returns false at once when the point
  // misses every handle or another window holds the mouse; otherwise whether the
  // rectangle changed. Other events are dispatched meanwhile; a test queues its input
  // (posted mouse and key events) before the call.
  bool Track(QWidget* window, Point point, bool allowInvert = false, QWidget* clipTo = nullptr);
  // Drags a new rectangle from the point by its bottom-right corner.
  bool TrackRubberBand(QWidget* window, Point point, bool allowInvert = true);

  // Draws the band for a rectangle in the window's pixels; m_bErase and m_bFinalErase
  // tell erasing moves from the final erase. The default inverts the frame of the last
  // band and of the new one.
  virtual void DrawTrackerRect(const Rect* rect, QWidget* clipTo, DC* dc, QWidget* window);
  // Called after each move with the handle being dragged; the default keeps m_sizeMin.
  virtual void AdjustRect(int handle, Rect* rect);
  virtual void OnChangedRect(const Rect& rectOld) {}
  // Bits 0-7 for the handles drawn: the corners always, the sides when there is room.
  virtual unsigned GetHandleMask() const;
  virtual int GetHandleSize(const Rect* rect = nullptr) const;

  // While tracking, the picture the band is drawn on (the window as it was when the drag
  // began, with the band); null otherwise.
  const QImage* DragSurface() const;

protected:
  // Inverts the frame of last (lastSize thick) and then that of rect (size thick).
  static void DrawDragRect(DC* dc, const Rect& rect, Size size, const Rect& last, Size lastSize);
  void GetHandleRect(int handle, Rect* rect) const;
  int HitTestHandles(Point point) const;
  bool TrackHandle(int handle, QWidget* window, Point point, QWidget* clipTo);

  bool m_bAllowInvert = false;
  bool m_bErase = false;
  bool m_bFinalErase = false;
  Rect m_rectLast;
  Size m_sizeLast;

private:
  // The rectangle's fields a handle moves (null where it moves none) and its anchor.
  void GetModifyPointers(int handle, int32_t** px, int32_t** py, int* x, int* y);
  struct Drag;
  std::unique_ptr<Drag> drag_;
};

}  // namespace plat
