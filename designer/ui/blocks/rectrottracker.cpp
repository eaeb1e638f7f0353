/*
 * Draws, hit-tests and drags a turned rectangle in the logical coordinates of the given device
 * context. Draw first sizes the handles from the context's mapping, and the hit test, the handle
 * mask and the least sizes then use that size. Track grabs the mouse and runs a nested event loop:
 * a mouse step alters m_rect, AdjustRect enforces the least size, OnChangedRect is told, and the
 * band is redrawn on a grabbed picture of the window. m_rectLast, m_bErase and m_bFinalErase carry
 * the band's state between DrawTrackerRect calls.
 */
#include "designer/ui/blocks/rectrottracker.h"

#include "platform/ui/frame/dragoverlay.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kDefaultHandleSize = 5;  // the in-place border width of the original system

// Per handle: corner (1) or side (2), base pointer entry, opposite handle, index.
struct HandleRow {
  int kind, cursor, opposite, index;
};
// Rows follow the handle numbers, corners 0 to 3 and then sides 4 to 7. AdjustRect looks up the
// opposite handle's row to get that side's index.
constexpr HandleRow kHandleTable[8] = {{1, 0, 2, 0}, {1, 2, 3, 1}, {1, 4, 0, 2}, {1, 6, 1, 3},
                                       {2, 3, 6, 0}, {2, 1, 7, 1}, {2, 7, 4, 2}, {2, 5, 5, 3}};

// The nine pointer shapes: NE-SW, W-E, NW-SE, N-S, repeated, and the move shape.
constexpr Qt::CursorShape kCursors[9] = {
    Qt::SizeBDiagCursor, Qt::SizeHorCursor,   Qt::SizeFDiagCursor,
    Qt::SizeVerCursor,   Qt::SizeBDiagCursor, Qt::SizeHorCursor,
    Qt::SizeFDiagCursor, Qt::SizeVerCursor,   Qt::SizeAllCursor};

int Half(int v) { return v / 2; }

}  // namespace

struct CRectRotTracker::Drag {
  QImage image;
  QPointer<plat::BandOverlay> overlay;
  // This body runs before the members are destroyed, so the overlay goes while the image it points
  // to still exists. The QPointer is null if the overlay was already destroyed, and deleting null
  // does nothing.
  ~Drag() { delete overlay.data(); }
};

CRectRotTracker::CRectRotTracker() { Construct(); }

// Defined here because the unique_ptr needs the complete Drag type to delete it.
CRectRotTracker::~CRectRotTracker() = default;

const QImage* CRectRotTracker::DragSurface() const { return drag_ ? &drag_->image : nullptr; }

void CRectRotTracker::Construct() {
  m_nStyle = solidLine | resizeOutside;
  m_nHandleSize = std::max(kDefaultHandleSize, 7);
  m_dMinWidth = m_dMinLength = m_nHandleSize;
  m_rectLast.SetEmpty();
  m_bErase = m_bFinalErase = 0;
}

void CRectRotTracker::SetHandleSizeFromDC(const plat::DC* dc) {
  int size = kDefaultHandleSize;
  // With 3 logical units to a pixel the handles become 21 units. The absolute value covers a
  // mapping that runs backwards, and the floor of 7 applies when zoomed in. The least sizes
  // follow, so the smallest rectangle a drag allows depends on the zoom.
  if (dc) size = std::abs(dc->Map().DPtoLP(plat::Size{7, 7}).cx);
  m_nHandleSize = std::max(size, 7);
  m_dMinWidth = m_dMinLength = m_nHandleSize;
}

void CRectRotTracker::DrawOutline(plat::DC* dc, const CRectRot& r) {
  plat::Point pts[5];
  // The mask turns index 4 back into 0, which closes the line at the first corner.
  for (int i = 0; i < 5; ++i) pts[i] = {r.m_ptCorner[i & 3].x, r.m_ptCorner[i & 3].y};
  dc->Polyline(pts, 5);
}

void CRectRotTracker::DrawXor(plat::DC* dc, const CRectRot& rect, const CRectRot& previous) {
  const plat::Pen keepPen = dc->SelectPen(plat::Pen{plat::PS_SOLID, 1, plat::Rgb(0, 0, 0)});
  // A black pen in this mode inverts what it covers, so drawing the same outline a second time
  // restores the picture. An emptied previous rectangle has no width and is skipped.
  const int keepRop = dc->SetROP2(plat::R2_NOTXORPEN);
  if (previous.right - previous.left != 0) DrawOutline(dc, previous);
  if (rect.right - rect.left != 0) DrawOutline(dc, rect);
  dc->SetROP2(keepRop);
  dc->SelectPen(keepPen);
}

void CRectRotTracker::Draw(plat::DC* dc) {
  SetHandleSizeFromDC(dc);
  const plat::Pen keepPen = dc->GetPen();
  const plat::Brush keepBrush = dc->GetBrush();
  const int keepRop = dc->GetROP2();
  if (m_nStyle & (solidLine | dottedLine)) {
    // Dotted wins when both line bits are set.
    dc->SelectPen(m_nStyle & dottedLine ? plat::Pen{plat::PS_DOT, 0, 0}
                                        : plat::Pen{plat::PS_SOLID, 1, plat::Rgb(0, 0, 0)});
    dc->SelectBrush(plat::StockBrush(plat::NULL_BRUSH));
    dc->SetROP2(plat::R2_COPYPEN);
    DrawOutline(dc, m_rect);
    dc->SetROP2(keepRop);
  }
  if (m_nStyle & (resizeInside | resizeOutside)) {
    const unsigned mask = GetHandleMask();
    const int s = GetHandleSize();
    for (int h = 0; h < 8; ++h) {
      if (!(mask & (1u << h))) continue;
      const plat::Point p = GetHandlePoint(h);
      // A handle of 7 reaches from 3 units before its point up to, but not including, 4 after it.
      // HitTest uses the same bounds; change both together.
      const plat::Rect sq{p.x - Half(s), p.y - Half(s), p.x - Half(s) + s, p.y - Half(s) + s};
      dc->FillSolidRect(sq, plat::Rgb(0, 0, 0));
    }
  }
  dc->SelectPen(keepPen);
  dc->SelectBrush(keepBrush);
  dc->SetROP2(keepRop);
}

void CRectRotTracker::DrawTrackerRect(const CRectRot& rect, plat::DC* dc) {
  // With only m_bErase set nothing is drawn and the rectangle is just remembered. With both flags
  // clear the remembered outline is inverted away and the new one drawn.
  if ((m_bFinalErase || !m_bErase) && dc) DrawXor(dc, rect, m_rectLast);
  if (m_bFinalErase)
    m_rectLast.SetEmpty();
  else
    m_rectLast = rect;
}

plat::Point CRectRotTracker::GetHandlePoint(int h) const {
  const auto& c = m_rect.m_ptCorner;
  if (h >= 0 && h <= 3) return {c[h].x, c[h].y};
  if (h >= 4 && h <= 7) {
    // Side h runs from corner h - 4 to the next one; for handle 7 the mask wraps the second corner
    // from 4 to 0.
    const int a = h - 4, b = (h - 3) & 3;
    return {Half(c[a].x + c[b].x), Half(c[a].y + c[b].y)};
  }
  if (h == 8) return {m_rect.m_ptCentre.x, m_rect.m_ptCentre.y};
  return {0, 0};
}

unsigned CRectRotTracker::GetHandleMask() const {
  const int width = static_cast<int>(m_rect.SideLength(0));
  const int length = static_cast<int>(m_rect.SideLength(1));
  // With handles of 7, a side of 16 leaves 16 - 14 = 2 and drops the corner handles; a side of 17
  // leaves 3 and keeps them.
  if (width - 2 * m_nHandleSize <= 2 || length - 2 * m_nHandleSize <= 2) return 240;
  return 255;
}

int CRectRotTracker::GetHandleSize(const plat::Rect* box) const {
  if (m_nStyle & resizeOutside) return m_nHandleSize;
  const plat::Rect b =
      box ? *box : plat::Rect{m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
  const int most = std::min(std::abs(b.Width()), std::abs(b.Height()));
  // Inside handles shrink on a small box: with size 7 and a shorter edge of 10, below 14, the
  // result is 5.
  return most < 2 * m_nHandleSize ? most / 2 : m_nHandleSize;
}

void CRectRotTracker::GetTrueRect(plat::Rect* rect) const {
  plat::Rect r{std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
               std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom)};
  // For style 17 and handles of 7 the margin is 3 for the handles plus 1 for the line, 4 in all.
  int by = (m_nStyle & (hatchedBorder | resizeOutside)) ? Half(GetHandleSize()) : 0;
  if (m_nStyle & (solidLine | dottedLine)) ++by;
  *rect = {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

int CRectRotTracker::HitTest(plat::Point p) const {
  plat::Rect t;
  GetTrueRect(&t);
  if (p.x < t.left || p.x >= t.right || p.y < t.top || p.y >= t.bottom) return -1;
  const unsigned mask = GetHandleMask();
  const int s = GetHandleSize();
  // Where handle squares overlap the lowest number wins, so a corner goes before a side.
  for (int h = 0; h < 8; ++h) {
    if (!(mask & (1u << h))) continue;
    const plat::Point c = GetHandlePoint(h);
    const int x0 = c.x - Half(s), y0 = c.y - Half(s);
    if (p.x >= x0 && p.x < x0 + s && p.y >= y0 && p.y < y0 + s) return h;
  }
  return 8;
}

int CRectRotTracker::SetCursorForHandle(int h) {
  if (h < 0 || h > 7) return m_nCursor = 8;
  // Adding 22.5 degrees centres each 45 degree step on its direction. Unturned, handle 4 gives 22
  // / 45 = 0 and entry 3, the vertical shape; at 90 degrees it gives 112 / 45 = 2 and entry 5, the
  // horizontal one.
  int a = static_cast<int>(m_rect.m_dAngle * 180.0 / kPi + 22.5);
  a %= 360;
  if (a < 0) a += 360;
  int o = a / 45;
  if (kHandleTable[h].kind == 1) o += 2;
  return m_nCursor = (o + kHandleTable[h].cursor) % 8;
}

bool CRectRotTracker::SetCursor(QWidget* window, plat::Point windowPoint, const plat::DC* dc) {
  if (!window || !dc) return false;
  const int hit = HitTest(dc->Map().DPtoLP(windowPoint));
  if (hit < 0) return false;
  window->setCursor(kCursors[SetCursorForHandle(hit)]);
  return true;
}

void CRectRotTracker::AdjustRect(int h) {
  if (h < 4 || h > 7) return;
  // For handle 4 the opposite row is 6, whose index 2 is passed as the side to hold.
  const int fixed = kHandleTable[kHandleTable[h].opposite].index;
  bool applied = false;
  if (m_dMinWidth > m_rect.SideLength(0)) {
    m_rect.SetWidth(m_dMinWidth, fixed);
    applied = true;
  }
  if (m_dMinLength > m_rect.SideLength(1)) {
    m_rect.SetLength(m_dMinLength, fixed);
    applied = true;
  }
  if (applied) m_rect.UpdatePoints();
}

bool CRectRotTracker::Track(int h, QWidget* window, const plat::DC* dc, plat::Point windowPoint) {
  if (!window || !dc || QWidget::mouseGrabber()) return false;
  QPointer<QWidget> target = window;
  window->grabMouse();
  // Qt does not let a hidden widget grab the mouse, so the result is checked before anything is
  // changed.
  if (QWidget::mouseGrabber() != window) return false;
  window->update();
  const plat::Mapping mapping = dc->Map();
  const CRectRot saved = m_rect;
  bool moved = false;

  double alpha = 0;
  CRectRot::DPoint e, n;
  const bool turning = h >= 0 && h <= 3, side = h >= 4 && h <= 7;
  if (turning) {
    alpha = std::atan2(m_rect.m_dCorner[h].y - m_rect.m_dCentre.y,
                       m_rect.m_dCorner[h].x - m_rect.m_dCentre.x);
    if (alpha < 0) alpha += 2 * kPi;
  } else if (side) {
    const auto& a = m_rect.m_dCorner[h - 4];
    const auto& b = m_rect.m_dCorner[(h - 3) & 3];
    e = {b.x - a.x, b.y - a.y};
    const double e2 = e.x * e.x + e.y * e.y;
    // The normal is divided by the squared side length here so that each step needs only one
    // product. For e = (10, 0) it is (0, 0.1); a pointer step of (3, 4) gives t = 40 and a shift
    // of (0, 4), so motion along the side is dropped.
    if (e2 > 0) n = {-e.y / e2, e.x / e2};
  }
  plat::Point last = mapping.DPtoLP(windowPoint);

  drag_ = std::make_unique<Drag>();
  drag_->image = plat::GrabForDrag(window);
  drag_->overlay = new plat::BandOverlay(window, &drag_->image);
  auto band = [&](const CRectRot& r) {
    {
      // The inner block ends the painter before the overlay is asked to show the image.
      QPainter painter(&drag_->image);
      plat::DC imageDc(&painter);
      imageDc.Map() = mapping;
      DrawTrackerRect(r, &imageDc);
    }
    if (drag_->overlay) drag_->overlay->update();
  };

  const bool tracking = window->hasMouseTracking();
  window->setMouseTracking(true);
  QEventLoop loop;
  auto handleEvent = [&](QObject* watched, QEvent* event) -> bool {
    QPoint at;
    const plat::DragStep step = plat::ReadDragEvent(watched, event, target.data(), &at);
    switch (step) {
      case plat::DragStep::Pass: return false;
      case plat::DragStep::Swallow: return true;
      case plat::DragStep::Lost: loop.quit(); return false;
      default: break;
    }
    if (step != plat::DragStep::Cancel) {
      const plat::Point p = mapping.DPtoLP(plat::Point{at.x(), at.y()});
      const CRectRot old = m_rect;
      bool turned = false;
      if (turning) {
        double beta = std::atan2(p.y - m_rect.m_dCentre.y, p.x - m_rect.m_dCentre.x);
        if (beta < 0) beta += 2 * kPi;
        double delta = beta - alpha;
        // Takes the short way across the zero direction: from 350 to 10 degrees the difference is
        // -340, which becomes 20.
        if (delta < -kPi) delta += 2 * kPi;
        if (delta > kPi) delta -= 2 * kPi;
        if (delta != 0) {
          m_rect.Rotate(-delta);
          alpha += delta;
          turned = true;
          SetCursorForHandle(h);
        }
      } else if (h == 8) {
        const double dx = p.x - last.x, dy = p.y - last.y;
        for (auto& c : m_rect.m_dCorner) {
          c.x += dx;
          c.y += dy;
        }
        m_rect.UpdatePoints();
        last = p;
      } else if (side) {
        const double dx = p.x - last.x, dy = p.y - last.y;
        const double t = dy * e.x - dx * e.y;
        m_rect.MoveSide(t * n.x, t * n.y, h - 4);
        last = p;
      }
      AdjustRect(h);
      const bool release = step == plat::DragStep::Release;
      m_bFinalErase = release ? 1 : 0;
      const bool changed = !old.IsEqual(m_rect);
      // A small turn can leave the whole-unit corners equal, so turned counts as a change of its
      // own.
      if (changed || release || turned) {
        if (moved) {
          m_bErase = 1;
          band(old);
        }
        // m_rect already holds the new position here and old the one before. Release makes this
        // call even when the last step changed nothing; cancelling does not.
        OnChangedRect(old);
        // Only steps before the release count as movement, so a press and release with no change
        // between them ends with the saved rectangle.
        if (!release) moved = true;
      }
      if (release) {
        loop.quit();
        return true;
      }
      if (changed || turned) {
        m_bErase = 0;
        band(m_rect);
      }
      return true;
    }
    if (moved) {
      m_bFinalErase = m_bErase = 1;
      band(m_rect);
    }
    // Clearing moved makes the code after the loop keep the saved rectangle too.
    m_rect = saved;
    moved = false;
    loop.quit();
    return true;
  };
  plat::DragFilter filter(handleEvent);
  // The window can be destroyed while the nested loop runs; the loop then ends, and target is null
  // below.
  QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
  qApp->installEventFilter(&filter);
  loop.exec();
  // The handler refers to locals of this call, so it must not receive events once the loop has
  // ended.
  qApp->removeEventFilter(&filter);
  if (target) {
    if (QWidget::mouseGrabber() == target) target->releaseMouse();
    target->setMouseTracking(tracking);
  }
  drag_.reset();
  if (moved)
    m_rect.SquareUp();
  else
    m_rect = saved;
  m_bFinalErase = m_bErase = 0;
  return !saved.IsEqual(m_rect);
}
