#include "platform/ui/frame/recttracker.h"

#include "platform/ui/frame/dragoverlay.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <functional>

namespace plat {

namespace {

// Per handle: the rectangle fields that place it, whether it sits half-way along an axis,
// its offset in handle sizes, and the handle it becomes when the rectangle turns over
// along x and along y (a handle that stays itself does not move that axis).
struct HandleInfo {
  size_t offsetX, offsetY;
  int centreX, centreY;
  int handleX, handleY;
  int invertX, invertY;
};
constexpr HandleInfo kHandles[8] = {
    {offsetof(Rect, left), offsetof(Rect, top), 0, 0, 0, 0, 1, 3},
    {offsetof(Rect, right), offsetof(Rect, top), 0, 0, -1, 0, 0, 2},
    {offsetof(Rect, right), offsetof(Rect, bottom), 0, 0, -1, -1, 3, 1},
    {offsetof(Rect, left), offsetof(Rect, bottom), 0, 0, 0, -1, 2, 0},
    {offsetof(Rect, left), offsetof(Rect, top), 1, 0, 0, 0, 4, 6},
    {offsetof(Rect, right), offsetof(Rect, top), 0, 1, -1, 0, 7, 5},
    {offsetof(Rect, left), offsetof(Rect, bottom), 1, 0, 0, -1, 6, 4},
    {offsetof(Rect, left), offsetof(Rect, top), 0, 1, 0, 0, 5, 7},
};

int32_t& Field(Rect& r, size_t offset) {
  return *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&r) + offset);
}

Rect Normalised(Rect r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}
void Inflate(Rect& r, int dx, int dy) {
  r.left -= dx;
  r.top -= dy;
  r.right += dx;
  r.bottom += dy;
}
bool Contains(const Rect& r, Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// Where mouse positions are read and the band is shown: a scroll area's viewport.
QWidget* Surface(QWidget* w) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
  return w;
}

}  // namespace

struct RectTracker::Drag {
  QImage image;
  QPointer<BandOverlay> overlay;  // its window may go first and take it along
  ~Drag() { delete overlay.data(); }
};

RectTracker::RectTracker() : RectTracker(Rect{}, 0) {}

RectTracker::RectTracker(const Rect& rect, unsigned style)
    : m_rect(rect), m_nHandleSize(4), m_nStyle(style) {}

RectTracker::~RectTracker() = default;

const QImage* RectTracker::DragSurface() const { return drag_ ? &drag_->image : nullptr; }

int RectTracker::GetHandleSize(const Rect* rect) const {
  if (!rect) rect = &m_rect;
  int size = m_nHandleSize;
  if (!(m_nStyle & resizeOutside)) {
    // Inside handles must leave room for each other.
    int most = std::min(std::abs(rect->Width()), std::abs(rect->Height()));
    if (size * 2 > most) size = most / 2;
  }
  return size;
}

unsigned RectTracker::GetHandleMask() const {
  unsigned mask = 0x0F;
  int size = m_nHandleSize * 3;
  if (std::abs(m_rect.Width()) - size > 4) mask |= 0x50;
  if (std::abs(m_rect.Height()) - size > 4) mask |= 0xA0;
  return mask;
}

void RectTracker::GetTrueRect(Rect* rect) const {
  Rect r = Normalised(m_rect);
  int by = 0;
  if (m_nStyle & (resizeOutside | hatchedBorder)) by += GetHandleSize() - 1;
  if (m_nStyle & (solidLine | dottedLine)) ++by;
  Inflate(r, by, by);
  *rect = r;
}

int RectTracker::NormalizeHit(int handle) const {
  if (handle < 0 || handle >= hitMiddle) return handle;
  if (m_rect.Width() < 0) handle = kHandles[handle].invertX;
  if (m_rect.Height() < 0) handle = kHandles[handle].invertY;
  return handle;
}

void RectTracker::GetHandleRect(int handle, Rect* out) const {
  Rect t = Normalised(m_rect);
  if (m_nStyle & (solidLine | dottedLine)) Inflate(t, 1, 1);
  // The rectangle was normalised, so the handle turns with it.
  handle = NormalizeHit(handle);
  int size = GetHandleSize();
  if (m_nStyle & resizeOutside) Inflate(t, size - 1, size - 1);
  const HandleInfo& h = kHandles[handle];
  Rect r;
  r.left = Field(t, h.offsetX) + size * h.handleX + h.centreX * (t.Width() - size) / 2;
  r.top = Field(t, h.offsetY) + size * h.handleY + h.centreY * (t.Height() - size) / 2;
  r.right = r.left + size;
  r.bottom = r.top + size;
  *out = r;
}

int RectTracker::HitTestHandles(Point point) const {
  Rect r;
  GetTrueRect(&r);
  if (!Contains(r, point)) return hitNothing;
  unsigned mask = GetHandleMask();
  for (int i = 0; i < 8; ++i) {
    if (!(mask & (1u << i))) continue;
    GetHandleRect(i, &r);
    if (Contains(r, point)) return i;
  }
  // Between outside handles but off the rectangle is no hit, unless a border is there.
  if (!(m_nStyle & hatchedBorder)) {
    r = Normalised(m_rect);
    if (m_nStyle & (solidLine | dottedLine)) Inflate(r, 1, 1);
    if (!Contains(r, point)) return hitNothing;
  }
  return hitMiddle;
}

int RectTracker::HitTest(Point point) const {
  Rect r;
  GetTrueRect(&r);
  if (!Contains(r, point)) return hitNothing;
  if (m_nStyle & (resizeInside | resizeOutside)) return HitTestHandles(point);
  return hitMiddle;
}

bool RectTracker::SetCursor(QWidget* window, Point point) const {
  int hit = HitTestHandles(point);
  if (hit < 0) return false;
  hit = NormalizeHit(hit);
  Qt::CursorShape shape = Qt::SizeAllCursor;
  switch (hit) {
    case hitTopLeft: case hitBottomRight: shape = Qt::SizeFDiagCursor; break;
    case hitTopRight: case hitBottomLeft: shape = Qt::SizeBDiagCursor; break;
    case hitTop: case hitBottom: shape = Qt::SizeVerCursor; break;
    case hitLeft: case hitRight: shape = Qt::SizeHorCursor; break;
    default: break;
  }
  Surface(window)->setCursor(shape);
  return true;
}

void RectTracker::Draw(DC* dc) const {
  // Device pixels whatever the context's mapping; everything selected is put back.
  Mapping keepMap = dc->Map();
  dc->Map() = Mapping(keepMap.DpiX(), keepMap.DpiY());
  Pen keepPen = dc->GetPen();
  Brush keepBrush = dc->GetBrush();
  int keepRop = dc->GetROP2();
  int keepBk = dc->SetBkMode(OPAQUE);
  dc->SetBkMode(keepBk);

  Rect r = Normalised(m_rect);
  const Brush hatch{BS_HATCHED, Rgb(0, 0, 0), HS_BDIAGONAL};
  if (m_nStyle & (dottedLine | solidLine)) {
    dc->SelectPen(m_nStyle & dottedLine ? Pen{PS_DOT, 0, 0} : StockPen(BLACK_PEN));
    dc->SelectBrush(StockBrush(NULL_BRUSH));
    dc->SetROP2(R2_COPYPEN);
    Inflate(r, 1, 1);  // the outline lies a pixel outside
    dc->Rectangle(r.left, r.top, r.right, r.bottom);
  }
  if (m_nStyle & hatchInside) {
    dc->SelectPen(StockPen(NULL_PEN));
    dc->SelectBrush(hatch);
    dc->SetBkMode(TRANSPARENT);
    dc->SetROP2(R2_MASKNOTPEN);
    dc->Rectangle(r.left + 1, r.top + 1, r.right, r.bottom);
  }
  if (m_nStyle & hatchedBorder) {
    dc->SelectPen(StockPen(NULL_PEN));
    dc->SelectBrush(hatch);
    dc->SetBkMode(OPAQUE);
    dc->SetROP2(R2_COPYPEN);
    Rect t;
    GetTrueRect(&t);
    dc->Rectangle(t.left, t.top, t.right, r.top);
    dc->Rectangle(t.left, r.bottom, t.right, t.bottom);
    dc->Rectangle(t.left, r.top, r.left, r.bottom);
    dc->Rectangle(r.right, r.top, t.right, r.bottom);
  }
  if (m_nStyle & (resizeInside | resizeOutside)) {
    unsigned mask = GetHandleMask();
    for (int i = 0; i < 8; ++i) {
      if (!(mask & (1u << i))) continue;
      Rect h;
      GetHandleRect(i, &h);
      dc->FillSolidRect(h, Rgb(0, 0, 0));
    }
  }
  dc->SelectPen(keepPen);
  dc->SelectBrush(keepBrush);
  dc->SetROP2(keepRop);
  dc->SetBkMode(keepBk);
  dc->Map() = keepMap;
}

void RectTracker::DrawDragRect(DC* dc, const Rect& rect, Size size, const Rect& last,
                               Size lastSize) {
  Pen keepPen = dc->SelectPen(StockPen(NULL_PEN));
  Brush keepBrush = dc->SelectBrush(StockBrush(BLACK_BRUSH));
  int keepRop = dc->SetROP2(R2_NOTXORPEN);
  // Black in NOT-XOR inverts: every pixel of a frame is covered exactly once.
  auto frame = [dc](const Rect& r, Size s) {
    if (s.cx <= 0 || s.cy <= 0 || r.Width() <= 0 || r.Height() <= 0) return;
    if (r.Width() <= 2 * s.cx || r.Height() <= 2 * s.cy) {
      dc->Rectangle(r.left, r.top, r.right, r.bottom);
      return;
    }
    dc->Rectangle(r.left, r.top, r.right, r.top + s.cy);
    dc->Rectangle(r.left, r.bottom - s.cy, r.right, r.bottom);
    dc->Rectangle(r.left, r.top + s.cy, r.left + s.cx, r.bottom - s.cy);
    dc->Rectangle(r.right - s.cx, r.top + s.cy, r.right, r.bottom - s.cy);
  };
  frame(last, lastSize);
  frame(rect, size);
  dc->SetROP2(keepRop);
  dc->SelectBrush(keepBrush);
  dc->SelectPen(keepPen);
}

void RectTracker::DrawTrackerRect(const Rect* rectIn, QWidget* clipTo, DC* dc, QWidget* window) {
  Rect rect = Normalised(*rectIn);
  if (clipTo) {
    QPoint shift = Surface(clipTo)->mapFromGlobal(Surface(window)->mapToGlobal(QPoint(0, 0)));
    rect = {rect.left + shift.x(), rect.top + shift.y(), rect.right + shift.x(),
            rect.bottom + shift.y()};
  }
  Size size;
  if (!m_bFinalErase) {
    if (m_nStyle & hatchedBorder) {
      size.cx = size.cy = std::max(1, GetHandleSize(&rect) - 1);
      Inflate(rect, size.cx, size.cy);
    } else {
      size = {1, 1};
    }
  }
  // An erase in the middle of a drag is left to the next band, which takes the last away.
  if (m_bFinalErase || !m_bErase) DrawDragRect(dc, rect, size, m_rectLast, m_sizeLast);
  m_rectLast = rect;
  m_sizeLast = size;
}

void RectTracker::AdjustRect(int handle, Rect*) {
  if (handle == hitMiddle) return;
  int32_t *px, *py;
  GetModifyPointers(handle, &px, &py, nullptr, nullptr);
  // A moved edge goes to the far edge plus the least size, on the side it points to.
  auto limit = [this](int32_t* edge, int32_t& low, int32_t& high, int least) {
    int width = high - low;
    int absWidth = m_bAllowInvert ? std::abs(width) : width;
    if (!edge || absWidth >= least) return;
    int sign = absWidth != 0 ? width / absWidth : 1;
    if (edge == &low) low = high - sign * least;
    else high = low + sign * least;
  };
  limit(px, m_rect.left, m_rect.right, m_sizeMin.cx);
  limit(py, m_rect.top, m_rect.bottom, m_sizeMin.cy);
}

void RectTracker::GetModifyPointers(int handle, int32_t** px, int32_t** py, int* x, int* y) {
  if (handle == hitMiddle) handle = hitTopLeft;  // a move drags the top-left corner
  const HandleInfo& h = kHandles[handle];
  *px = nullptr;
  *py = nullptr;
  if (h.invertX != handle) {
    *px = &Field(m_rect, h.offsetX);
    if (x) *x = **px;
  } else if (x) {
    *x = m_rect.left + std::abs(m_rect.Width()) / 2;
  }
  if (h.invertY != handle) {
    *py = &Field(m_rect, h.offsetY);
    if (y) *y = **py;
  } else if (y) {
    *y = m_rect.top + std::abs(m_rect.Height()) / 2;
  }
}

bool RectTracker::Track(QWidget* window, Point point, bool allowInvert, QWidget* clipTo) {
  int handle = HitTestHandles(point);
  if (handle < 0) return false;
  m_bAllowInvert = allowInvert;
  return TrackHandle(handle, window, point, clipTo);
}

bool RectTracker::TrackRubberBand(QWidget* window, Point point, bool allowInvert) {
  m_bAllowInvert = allowInvert;
  m_rect = {point.x, point.y, point.x, point.y};
  return TrackHandle(hitBottomRight, window, point, nullptr);
}

bool RectTracker::TrackHandle(int handle, QWidget* window, Point point, QWidget* clipTo) {
  if (!window || QWidget::mouseGrabber()) return false;
  QPointer<QWidget> target = Surface(window);
  target->grabMouse();
  if (QWidget::mouseGrabber() != target) return false;  // a hidden window takes no grab
  QWidget* drawOn = Surface(clipTo ? clipTo : window);
  const int width = m_rect.Width(), height = m_rect.Height();
  const Rect saved = m_rect;
  int32_t *px, *py;
  int xDiff = 0, yDiff = 0;
  GetModifyPointers(handle, &px, &py, &xDiff, &yDiff);
  xDiff = point.x - xDiff;
  yDiff = point.y - yDiff;

  m_rectLast = {};
  m_sizeLast = {};
  drag_ = std::make_unique<Drag>();
  drag_->image = GrabForDrag(drawOn);
  drag_->overlay = new BandOverlay(drawOn, &drag_->image);
  auto band = [&](const Rect& r) {
    {
      QPainter painter(&drag_->image);
      DC dc(&painter);
      DrawTrackerRect(&r, clipTo, &dc, window);
    }
    if (drag_->overlay) drag_->overlay->update();
  };

  const bool tracking = target->hasMouseTracking();
  target->setMouseTracking(true);
  bool moved = false;
  QEventLoop loop;
  auto handleEvent = [&](QObject* watched, QEvent* event) -> bool {
    QPoint at;
    const DragStep step = ReadDragEvent(watched, event, target.data(), &at);
    switch (step) {
      case DragStep::Pass: return false;
      case DragStep::Swallow: return true;
      case DragStep::Lost: loop.quit(); return false;
      default: break;
    }
    if (step != DragStep::Cancel) {
      const Rect old = m_rect;
      if (px) *px = at.x() - xDiff;
      if (py) *py = at.y() - yDiff;
      if (handle == hitMiddle) {
        m_rect.right = m_rect.left + width;
        m_rect.bottom = m_rect.top + height;
      }
      AdjustRect(handle, &m_rect);
      m_bFinalErase = step == DragStep::Release;
      if (!(old == m_rect) || m_bFinalErase) {
        if (moved) {
          m_bErase = true;
          band(old);
        }
        OnChangedRect(old);
        if (!m_bFinalErase) moved = true;
      }
      if (m_bFinalErase) {
        loop.quit();
        return true;
      }
      if (!(old == m_rect)) {
        m_bErase = false;
        band(m_rect);
      }
      return true;
    }
    // Cancelled: the band goes and the rectangle is put back.
    if (moved) {
      m_bErase = m_bFinalErase = true;
      band(m_rect);
    }
    m_rect = saved;
    loop.quit();
    return true;
  };
  DragFilter filter(handleEvent);
  QObject::connect(target.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
  qApp->installEventFilter(&filter);
  loop.exec();
  qApp->removeEventFilter(&filter);

  if (target) {
    if (QWidget::mouseGrabber() == target) target->releaseMouse();
    target->setMouseTracking(tracking);
  }
  drag_.reset();
  if (!moved) m_rect = saved;
  m_bFinalErase = false;
  m_bErase = false;
  return !(saved == m_rect);
}

}  // namespace plat
