#pragma once
// The interactive frame around a rotated rectangle (CRectRot) on the layout view, on the
// pattern of the class library's rectangle tracker: it draws the outline and eight
// handles, tells which handle a point is on, chooses the pointer shape, and runs the drag
// loop that moves (inside), stretches (side handles 4 to 7) or turns (corner handles 0 to
// 3) the rectangle with a NOT-XOR rubber band. Coordinates are the view's logical units;
// the device context given converts window pixels to them.
#include "designer/layout/rectrot.h"
#include "platform/ui/drawing/dc.h"

#include <memory>

class QImage;
class QWidget;

class CRectRotTracker {
 public:
  enum Style : unsigned {
    solidLine = 1,
    dottedLine = 2,
    hatchedBorder = 4,
    resizeInside = 8,
    resizeOutside = 16
  };

  CRectRotTracker();
  virtual ~CRectRotTracker();
  CRectRotTracker(const CRectRotTracker&) = delete;
  CRectRotTracker& operator=(const CRectRotTracker&) = delete;

  // Style 17, handle size and minimum sizes from the default, no previous outline.
  void Construct();
  // Handles 7 device pixels (in logical units through the context), never under 7 units;
  // without a context the default handle size.
  void SetHandleSizeFromDC(const plat::DC* dc);
  // Outline and handles.
  void Draw(plat::DC* dc);
  // Turns the rectangle about its centre to the angle (radians, clockwise).
  void RotateTo(double angle) { m_rect.RotateTo(angle); }
  plat::Point GetHandlePoint(int handle) const;
  // The area of outline and handles (top is the smallest y).
  void GetTrueRect(plat::Rect* rect) const;
  // -1 outside, 0 to 7 a handle, 8 inside the true rectangle.
  int HitTest(plat::Point point) const;
  // The pointer for the handle under a window point; false (pointer left alone) outside.
  bool SetCursor(QWidget* window, plat::Point windowPoint, const plat::DC* dc);
  // The entry of the nine pointer shapes for a handle at the rectangle's angle (0 to 7 the
  // resize shapes turning with it in 45 degree steps, 8 the move shape); also remembered.
  int SetCursorForHandle(int handle);
  // Drags the handle from a window point until the left button is released; Escape or the
  // right button put the rectangle back. False at once while another window holds the
  // mouse; otherwise whether the whole-unit corners changed.
  bool Track(int handle, QWidget* window, const plat::DC* dc, plat::Point windowPoint);

  // Draws rect's band over the last one (NOT-XOR) and remembers it.
  virtual void DrawTrackerRect(const CRectRot& rect, plat::DC* dc);
  // After every step of a drag: a side dragged too close to its opposite one goes back
  // to the least width or length.
  virtual void AdjustRect(int handle);
  virtual void OnChangedRect(const CRectRot&) {}
  // 255, or 240 (side handles only) for a rectangle too small to turn.
  virtual unsigned GetHandleMask() const;
  virtual int GetHandleSize(const plat::Rect* box = nullptr) const;

  // A closed line through the whole-unit corners with the selected pen.
  static void DrawOutline(plat::DC* dc, const CRectRot& rect);
  // Inverts the previous outline (when it has a width) and then this one.
  static void DrawXor(plat::DC* dc, const CRectRot& rect, const CRectRot& previous);

  unsigned m_nStyle = 17;
  double m_dMinWidth = 7, m_dMinLength = 7;
  int m_nHandleSize = 7;
  CRectRot m_rect;
  CRectRot m_rectLast;
  int m_bErase = 0, m_bFinalErase = 0;
  int m_nCursor = 8;  // the last pointer entry chosen

  // While a drag lasts, the picture the band is drawn on; null otherwise.
  const QImage* DragSurface() const;

 private:
  struct Drag;
  std::unique_ptr<Drag> drag_;
};
