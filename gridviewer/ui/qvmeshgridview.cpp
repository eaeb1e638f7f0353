/*
 * Connects the map view to the grid document: it loads the grid, applies height changes inside
 * boundaries, turns the mouse position into status texts and sends clicks to zooming, digitising
 * or drag scrolling. OnInitialUpdate copies what it needs from the document, lets the base class
 * read the file and only then changes the rows. An event filter supplies the mouse moves, releases
 * and leaves. A move is converted to logical units, then to metres east and north, and the
 * resulting texts go to the status sink.
 */
#include "gridviewer/ui/qvmeshgridview.h"

#include "gridviewer/heightmodification.h"
#include "gridviewer/ui/qvmeshr5doc.h"
#include "mapview/ui/mapcursors.h"
#include "mapview/ui/mousetracking.h"

#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapconlist.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Mouse moves, releases and leaves of the view's window, which it does not pass on itself.
class CQvMeshGridView::MouseTracker : public QObject {
 public:
  // Given a parent, the tracker is owned by it in the usual Qt way and is deleted with it.
  MouseTracker(CQvMeshGridView& view, QObject* parent) : QObject(parent), m_view(view) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      const QPointF p = static_cast<QMouseEvent*>(event)->position();
      m_view.OnMouseMove(plat::Point{static_cast<int>(p.x()), static_cast<int>(p.y())});
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      m_view.OnLButtonUp();
    } else if (event->type() == QEvent::Leave) {
      m_view.OnMouseLeave();
    }
    // The base class returns false, so the watched window still receives the event after the view
    // has seen it.
    return QObject::eventFilter(watched, event);
  }

 private:
  CQvMeshGridView& m_view;
};

namespace {

// The format must fit the exact type passed, which is why callers cast to long for %ld. Text
// beyond 127 characters is cut off.
std::string Format(const char* format, auto value) {
  char buf[128];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

}  // namespace

CQvMeshGridView::CQvMeshGridView() {
  m_pGridData = &m_Grid;
  m_bGridShown = 1;
  TakeContourSwitches();  // contour lines, until View > Contours... switches on shading
}

CQvMeshGridView::~CQvMeshGridView() = default;

// Takes path, boundaries and modification mode from the document before the base class loads the
// grid, because the steps after the load depend on them.
void CQvMeshGridView::OnInitialUpdate() {
  m_strGridPath = m_pDoc ? m_pDoc->GetGridPath() : std::string();
  // Keeps the read-out blank until the next mouse move inside the window.
  m_bMouseInside = 0;
  if (!IsRoughness()) m_bRoughnessContours = 0;
  const CMapConList* boundaries = m_pDoc ? &m_pDoc->Boundaries() : nullptr;
  // Points into the document's own list and is null when that list is empty, so later code needs
  // only a null test.
  m_pBoundaries = boundaries && boundaries->GetCount() > 0 ? boundaries : nullptr;
  m_nModificationMode = m_pDoc ? m_pDoc->m_nModificationMode : 0;
  TrackMouse();
  // The file is read afresh every time, so boundaries never apply twice.
  CGridView::OnInitialUpdate();
  // A grid that would not load (its message shown) leaves the document empty.
  if (!m_bHasGridData && IsGridOpen()) m_pDoc->CloseGrid();
  // The scratch grid only carries the map: a flat shading would tint it all over.
  if (IsScratch()) m_bNoGridLayers = 1;
  // The changed heights exist only in memory, so the document is marked modified when they have
  // been applied.
  if (m_bHasGridData && HasRows() && m_pBoundaries && ApplyHeightModification() && m_pDoc)
    m_pDoc->SetModifiedFlag(true);
}

// Changes the loaded rows in place. It returns false, with nothing touched, when there are no
// boundaries or rows, or when an axis has fewer entries than the grid has columns or rows.
bool CQvMeshGridView::ApplyHeightModification() {
  if (!m_pBoundaries || !HasRows() || m_XAxis.size() < static_cast<size_t>(m_nX) ||
      m_YAxis.size() < static_cast<size_t>(m_nY))
    return false;
  std::vector<void*> rows(static_cast<size_t>(m_nY));
  // Collects one writable pointer per row. The vector owns only the pointers; the values stay in
  // the view.
  for (int32_t r = 0; r < m_nY; ++r) rows[static_cast<size_t>(r)] = MutableRow(r);
  HeightModRows g;
  g.dataType = m_nDataType;
  g.rows = rows.data();
  g.nx = m_nX;
  g.ny = m_nY;
  g.xAxis = m_XAxis.data();
  g.yAxis = m_YAxis.data();
  g.valueFactor = m_dHeightFactor;
  g.hasNoData = m_nNoData != 0;
  m_Grid.GetRawNoDataBytes(g.rawNoData);
  ::ApplyHeightModification(*m_pBoundaries, m_nModificationMode, IsRoughness(), g);
  // The value range and the blend were worked out from the old heights, so both are renewed after
  // the change.
  RescanRange();
  m_GridBlend.Reset();
  return true;
}

bool CQvMeshGridView::FindBoundaryHeight(double x, double y, double& height) const {
  return ::FindBoundaryHeight(m_pBoundaries, IsRoughness(), x, y, height);
}

bool CQvMeshGridView::IsGridOpen() const { return m_pDoc && m_pDoc->IsGridOpen(); }

bool CQvMeshGridView::IsScratch() const { return m_pDoc && m_pDoc->File().m_bScratch; }

bool CQvMeshGridView::IsRoughness() const { return m_pDoc && m_pDoc->File().m_bRoughness; }

void CQvMeshGridView::TrackMouse() {
  TrackMapMouse(GetWidget(), m_pTracker,
                [this](QObject* parent) { return new MouseTracker(*this, parent); });
}

// The mapping is set up by OnPrepareDC, which needs a device context. A one-pixel image provides
// one without any drawing on screen.
plat::Point CQvMeshGridView::DeviceToLogical(plat::Point device) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc, nullptr);
  return dc.Map().DPtoLP(device);
}

void CQvMeshGridView::OnMouseMove(plat::Point device) {
  // A running drag takes the move first, so the read-out does not change while the map is being
  // dragged.
  if (m_bDragScroll) return DragScrollTo(device);
  const plat::Rect client = GetClientRect();
  // Right and bottom edges are exclusive: in a client area from 0 to 100, x = 99 is inside and x =
  // 100 is outside.
  const bool inside = device.x >= client.left && device.x < client.right &&
                      device.y >= client.top && device.y < client.bottom;
  m_bMouseInside = inside ? 1 : 0;
  if (inside && m_bDigitising) return;  // digitising shows the last clicked point instead
  const plat::Point lp = inside ? DeviceToLogical(device) : plat::Point{};
  // For a point outside, the flag is already 0, so StatusTexts gives empty texts and the panes are
  // cleared.
  UpdateStatusText(lp.x, lp.y);
}

void CQvMeshGridView::OnMouseLeave() {
  m_bMouseInside = 0;
  UpdateStatusText(0, 0);
}

std::array<std::string, 3> CQvMeshGridView::StatusTexts(int32_t x, int32_t y) const {
  std::array<std::string, 3> texts;
  const CMapRegion* region = m_pMapRegion;
  if (!IsGridOpen() || !m_bMouseInside || !region) return texts;
  texts[0] = Format("Scale 1:%ld", static_cast<long>(std::labs(static_cast<long>(m_nScale))));
  const double mpu = region->GetMetresPerUnit();
  // Rounded to the nearest metre on both sides of the origin.
  const auto east = static_cast<int64_t>(std::floor(x * mpu + 0.5)) + region->GetOriginX();
  // Floor after adding a half also suits negative offsets: y = -3 at 2.6 metres per unit is -7.8,
  // then -7.3, which floors to -8, where a plain cast would give -7.
  const auto north = static_cast<int64_t>(std::floor(y * mpu + 0.5)) + region->GetOriginY();
  char pos[96];
  std::snprintf(pos, sizeof pos, "East  %ld,  North  %ld", static_cast<long>(east),
                static_cast<long>(north));
  texts[2] = pos;

  if (!m_bHasGridData || !HasRows()) return texts;
  const double value = const_cast<CQvMeshGridView*>(this)->GetValueAt(static_cast<int32_t>(east),
                                                                      static_cast<int32_t>(north));
  const int32_t factor = m_Grid.Header().valueScale;
  const bool real = m_nDataType == 4 || m_nDataType == 5;
  // A point without data reads as the file's missing-value code, not scaled: a hole in
  // a grid of decimetres would otherwise pass for a real -99.90 m.
  const double factorOfRows = m_dHeightFactor != 0 ? m_dHeightFactor : 1.0;
  // Multiplying by the factor undoes the scaling before the comparison. With code -999 and factor
  // 10, a value of -99.9 becomes -999 and matches; the tolerance absorbs rounding in the division.
  if (m_nNoData != 0 && std::fabs(value * factorOfRows - m_nNoData) < 1e-6) {
    texts[1] = Format(real ? "Value  %ld" : "Height  %ld", static_cast<long>(m_nNoData));
  } else if (IsRoughness() && m_bRoughnessContours) {
    texts[1] = Format("Height  %.4lf", value);
  } else if (real) {
    texts[1] = Format("Value  %.3lf", value);
  } else if (factor < -1 || factor > 1) {
    // A header scale beyond 1 either way means stored steps finer or coarser than one unit, so two
    // decimals are shown; otherwise the height is floored, and -0.5 reads as -1.
    texts[1] = Format("Height  %.2lf", value);
  } else {
    texts[1] = Format("Height  %ld", static_cast<long>(std::floor(value)));
  }
  return texts;
}

void CQvMeshGridView::UpdateStatusText(int32_t x, int32_t y) {
  if (!m_statusSink) return;
  const std::array<std::string, 3> texts = StatusTexts(x, y);
  // Empty texts are sent too, which wipes what a pane showed before.
  for (int pane = 0; pane < 3; ++pane) m_statusSink(pane, texts[static_cast<size_t>(pane)]);
}

// Zoom mode comes before digitising, and dragging starts only when neither is on.
void CQvMeshGridView::OnLButtonDown(plat::Point p) {
  if (m_bZoomMode) {
    ZoomAtPoint(true, p);
  } else if (m_bDigitising) {
    // While points are being captured a click adds one; otherwise the click position is kept and
    // the digitise menu opens.
    if (m_bCapturing) return AddCapturedPoint(p);
    m_ptLastClick = p;
    ShowDigitiseMenu(p);
  } else if (BeginDragScroll(p)) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget()))
      area->viewport()->setCursor(Qt::ClosedHandCursor);
  }
}

void CQvMeshGridView::OnLButtonUp() {
  // A release that ends no drag leaves the cursor as it is.
  if (!EndDragScroll()) return;
  if (auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget())) area->viewport()->unsetCursor();
}

// In zoom mode the right button passes false where the left passes true. Outside zooming and
// digitising it does nothing.
void CQvMeshGridView::OnRButtonDown(plat::Point p) {
  if (m_bZoomMode)
    ZoomAtPoint(false, p);
  else if (m_bDigitising)
    ShowDigitiseMenu(p);
}

bool CQvMeshGridView::OnSetCursor() {
  return SetMapModeCursor(*this, m_bDragScroll != 0, m_bZoomMode != 0, m_bDigitising != 0);
}
