// The layout view's editing: picking and selecting with the mouse, Shift-drags of objects
// and vertices, nudges, adding by double click, deleting, the edit modes, the status bar
// with the nearest turbine and the distance measurement. Every change of a turbine,
// viewpoint, locator or the target is reported to the photomontage program.
#include "designer/ui/layout/qvlayview.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvtextbox.h"
#include "datadocs/project/qvfeaturedata.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/layout/layoutedit.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/blocks/qvplacetypedlg.h"
#include "designer/ui/frame/designerimages.h"
#include "designer/ui/layout/qvgotodlg.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvtextboxdraw.h"
#include "designer/ui/listings/listingblocks.h"
#include "designer/ui/objects/qvlaylocdlg.h"
#include "designer/ui/project/qvfeaturefiledlg.h"
#include "designer/ui/project/qvprojdoc.h"
#include "foundation/automation/docautomationserver.h"
#include "mapview/ui/dialogs/qvfeaturedlg.h"
#include "mapview/ui/section/sectiondlg.h"
#include "mapview/ui/arrowtracker.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Type codes of boundaries. The overall boundary is refused by both delete commands; the other two
// are what AddBoundaryAt creates.
constexpr int32_t kOverallBoundary = 103;
constexpr int32_t kInsideBoundary = 102, kOutsideBoundary = 104;
constexpr int32_t kRectangleValue = 2;  // a boundary's value when it is a rectangle

// Text beyond 127 characters is cut off, which suffices for the short status bar texts.
std::string Format(const char* format, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

CLogicalPoint Logical(plat::Point p) { return {p.x, p.y}; }

// The kinds whose edits the photomontage program follows.
bool IsReported(int32_t mode) { return mode == 1 || mode == 6 || mode == 7 || mode == 8; }

void Message(const std::string& text) { plat::MessageBox(text, {}, plat::Buttons::Ok, plat::Icon::None); }

}  // namespace

// ---------------------------------------------------------------- conversions

plat::Mapping CQVLayView::ClientMapping() {
  // Gets the view's mapping outside of painting, from a one pixel image. OnPrepareDC runs in full,
  // so the pick rectangle, the redraw margin and the current list are renewed as well. The image
  // is declared before the painter because it has to outlive it.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc);
  return dc.Map();
}

bool CQVLayView::InClient(plat::Point device) const {
  const plat::Rect r = GetClientRect();
  // The left and top edges belong to the window, the right and bottom ones do not.
  return device.x >= r.left && device.x < r.right && device.y >= r.top && device.y < r.bottom;
}

bool CQVLayView::InRegion(plat::Point logical) const {
  return m_pMapRegion && RegionContains(*m_pMapRegion, Logical(logical));
}

// ---------------------------------------------------------------- reports and marks

void CQVLayView::ReportLocation(int32_t action, int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!IsReported(m_nEditMode)) return;
  if (CQVLayR5Doc* doc = GetLayoutDoc()) doc->SendLayoutInfo(action, m_nEditMode, a, b, c, d);
}

// The edit mode tells which file the change belongs to: boundaries, features, the project for text
// boxes while no layout is open, and otherwise the layout. It must therefore be called while the
// mode of the change is still set.
void CQVLayView::SetLayoutModified() {
  CQVLayR5Doc* doc = GetLayoutDoc();
  if (!doc) return;
  if (m_nEditMode == 5) {
    if (CQvDesignApp* app = QvDesignApp()) app->NotifyOptimiserBoundariesChanged();
    doc->m_bBoundsModified = 1;
  } else if (m_nEditMode == 4) {
    // CanLeaveEditMode reads this flag to decide whether the features have to be saved.
    doc->m_bFeaturesModified = 1;
  } else if (m_nEditMode == 10 && !m_bLayoutOpen) {
    if (CQVProjDoc* project = doc->GetProjectDoc()) project->SetModifiedFlag(true);
  } else {
    doc->SetModifiedFlag(true);
    // The house results were computed for the layout as it was, so a change of the layout makes
    // them out of date.
    m_houseResults.m_bValid = 0;
  }
}

// ---------------------------------------------------------------- picking and selection

int32_t CQVLayView::HitTestLogical(plat::Point p) {
  if (!m_pCurrentList || !m_pMapRegion) return 0;
  // The old point moves to m_ptPrevious even when nothing is hit, because SelectLocation repaints
  // around both points. After a miss m_ptCurrent is {0, 0}.
  m_ptPrevious = m_ptCurrent;
  m_ptCurrent = {};
  if (!InRegion(p)) return 0;
  int first = 1, last = m_pCurrentList->GetCount();
  MapRect pick{m_rcPick.left, m_rcPick.top, m_rcPick.right, m_rcPick.bottom};
  // While a feature is open, only its own vertices can be hit, and with a narrower pick rectangle,
  // so that vertices lying close together can be told apart.
  if (m_nEditKind == 2 && m_nEditFirstVertex > 0) {
    first = m_nEditFirstVertex;
    last = m_nEditLastVertex;
    pick = NarrowPick(pick);
  }
  CLogicalPoint hit;
  const int n = HitTestLocations(*m_pCurrentList, first, last, *m_pMapRegion, Logical(p), pick,
                                 m_nEditMode == 10, &hit);
  if (n > 0) m_ptCurrent = {hit.x, hit.y};
  return n;
}

int32_t CQVLayView::HitTestLocation(int32_t x, int32_t y) {
  if (!m_pCurrentList) return 0;
  const plat::Point p = ClientMapping().DPtoLP(plat::Point{x, y});
  return HitTestLogical(p);
}

// Repaints the place of object n by its stored extent, or the surroundings of the logical point x,
// y when n is 0 or has no extent yet.
void CQVLayView::InvalidateLocation(int32_t n, int32_t x, int32_t y) {
  if (!GetWidget() || !m_pMapRegion) return;
  const plat::Mapping m = ClientMapping();
  const double s = m_pMapRegion->GetMetresPerUnit();
  const int32_t ox = m_pMapRegion->GetOriginX(), oy = m_pMapRegion->GetOriginY();
  auto toDevice = [&](int32_t e, int32_t north) {
    return m.LPtoDP(plat::Point{MapToLogical(e, ox, s), MapToLogical(north, oy, s)});
  };
  // Map coordinates of an object just deleted, left by OnEditClear since the list can no longer
  // supply them. They are used once and then cleared.
  if (!(m_rcPendingRedraw == plat::Rect{})) {
    const plat::Point a = toDevice(m_rcPendingRedraw.left, m_rcPendingRedraw.top);
    const plat::Point b = toDevice(m_rcPendingRedraw.right, m_rcPendingRedraw.bottom);
    InvalidateRect({a.x, a.y, b.x, b.y});
    m_rcPendingRedraw = {};
  }
  const CLocation* loc = m_pCurrentList && n > 0 ? m_pCurrentList->GetAt(n) : nullptr;
  // An extent of all zeros counts as none; the margin worked out by OnPrepareDC is taken instead.
  if (loc && !(loc->m_rect == CLocationRect{})) {
    // The stored extent, widened north and south for the label.
    const plat::Point a = toDevice(loc->m_nEasting + loc->m_rect.left,
                                   loc->m_nNorthing + loc->m_rect.top + 100);
    const plat::Point b = toDevice(loc->m_nEasting + loc->m_rect.right,
                                   loc->m_nNorthing + loc->m_rect.bottom - 100);
    InvalidateRect({a.x, a.y, b.x, b.y});
    return;
  }
  const plat::Point d = m.LPtoDP(plat::Point{x, y});
  InvalidateRect({d.x - m_rcRedrawMargin.left, d.y - m_rcRedrawMargin.top,
                  d.x + m_rcRedrawMargin.right, d.y + m_rcRedrawMargin.bottom});
}

// Changes the selection and carries it to the repaint, the status bar, the location editor and the
// photomontage program. For n above 0 the caller must have put the object's logical point into
// m_ptCurrent.
void CQVLayView::SelectLocation(int32_t n) {
  plat::Point old;
  GetLocationPoint(m_nPrevSelected, &old);
  InvalidateLocation(m_nPrevSelected, old.x, old.y);
  GetLocationPoint(m_nSelected, &old);
  InvalidateLocation(m_nSelected, old.x, old.y);
  if (n > 0) {
    // Selecting the same object again makes both indices equal. OnLButtonDown takes that as a
    // second click and clears the selection: with 4 selected, another click on 4 leaves nothing
    // selected.
    m_nPrevSelected = m_nSelected;
    m_nSelected = n;
    InvalidateLocation(m_nPrevSelected, m_ptPrevious.x, m_ptPrevious.y);
    InvalidateLocation(m_nSelected, m_ptCurrent.x, m_ptCurrent.y);
    UpdateStatusBar(n, m_ptCurrent.x, m_ptCurrent.y);
    ShowLocationEditor(n);
  } else {
    m_nPrevSelected = m_nSelected = 0;
    m_ptCurrent = m_ptPrevious = {};
    ShowLocationEditor(0);
  }
  // A cleared selection is reported too, with index 0.
  ReportLocation(DIA_SELECT, m_nSelected);
}

// Without a window nothing happens, so a selection never opens the editor by itself. A null list
// leaves the editor on the list it has.
void CQVLayView::ShowLocationEditor(int32_t n, CLayout* list) {
  if (!m_pLocEditor || !m_pLocEditor->HasWindow()) return;
  if (list) m_pLocEditor->m_pList = list;
  m_pLocEditor->SetLocation(n);
}

void CQVLayView::OpenLocationEditor(bool readOnly) {
  if (!m_pLocEditor) return;
  m_pLocEditor->m_bReadOnly = readOnly ? 1 : 0;
  m_pLocEditor->Show();
}

// The list pointer goes before the location is set to 0, so the editor keeps no link to a list
// that is about to end.
void CQVLayView::ClearLocationEditor() {
  if (!m_pLocEditor || !m_pLocEditor->HasWindow()) return;
  m_pLocEditor->m_pList = nullptr;
  m_pLocEditor->SetLocation(0);
}

// ---------------------------------------------------------------- moving

void CQVLayView::MoveLocationTo(int32_t n, int32_t easting, int32_t northing) {
  if (!m_pCurrentList) return;
  if (m_nEditKind == 2 && m_pCurrentFeatureData) {
    const CQVFeature* f = m_pCurrentFeatureData->GetCurrent();
    // A corner of a rectangle must take its neighbours along, or the shape would stop being a
    // rectangle. The range is the feature's own vertices: first 5 with count 4 covers 5 to 8. If
    // the corner cannot be moved so, the plain move below applies.
    if (f && f->m_nValue == kRectangleValue && n >= f->m_nFirst && n < f->m_nFirst + f->m_nCount &&
        MoveRectangleCorner(*m_pCurrentList, n, easting, northing)) {
      SetLayoutModified();
      return;
    }
  }
  CLocation* loc = m_pCurrentList->GetAt(n);
  if (!loc) return;
  loc->m_nEasting = easting;
  loc->m_nNorthing = northing;
  SetLayoutModified();
  ReportLocation(DIA_MOVE, n, 0, easting, northing);
}

void CQVLayView::MoveLocationToPoint(int32_t n, int32_t x, int32_t y) {
  if (!m_pMapRegion) return;
  int32_t e = 0, north = 0;
  LogicalPointToMap(*m_pMapRegion, {x, y}, &e, &north);
  MoveLocationTo(n, e, north);
}

// Makes n the selection at a given map position without going through SelectLocation, so the
// location editor is not refreshed. A false return means that nothing was changed.
bool CQVLayView::SelectAndMoveTo(int32_t n, int32_t easting, int32_t northing, bool checkRegion) {
  if (n == 0 || !m_pMapRegion) return false;
  const CLogicalPoint q = MapPointToLogical(*m_pMapRegion, easting, northing);
  const plat::Point p{q.x, q.y};
  if (checkRegion && !InRegion(p)) return false;
  m_nPrevSelected = m_nSelected;
  m_ptPrevious = m_ptCurrent;
  m_ptCurrent = p;
  m_nSelected = n;
  ReportLocation(DIA_MOVE, n, 0, easting, northing);
  CQVLayR5Doc* doc = GetLayoutDoc();
  // The document keeps its own record of viewpoints and the target, and it has to follow the new
  // position.
  if (doc && (m_nEditMode == 6 || m_nEditMode == 8)) doc->ReloadViewpoint(n);
  InvalidateLocation(m_nPrevSelected, m_ptPrevious.x, m_ptPrevious.y);
  InvalidateLocation(n, p.x, p.y);
  UpdateStatusBar(n, p.x, p.y);
  SetLayoutModified();
  // Coordinates are stored here for vertices only, through MoveLocationTo so that rectangles keep
  // their shape. Lines reach beyond a vertex's own extent, hence the full repaint.
  if (m_nEditKind == 2) {
    MoveLocationTo(n, easting, northing);
    Invalidate();
  }
  return true;
}

// ---------------------------------------------------------------- mouse

void CQVLayView::OnLButtonDown(unsigned flags, plat::Point point) {
  // Placing a block, measuring and zooming each take the whole click, in this order; the edit
  // modes see it only when none of them is on.
  if (m_bAddBlock) {
    BlockButtonDown(point);
    return;
  }
  if (m_bDistanceAngle) {
    TrackDistance(point);
    return;
  }
  if (m_bZoomCursor) {
    ZoomAtPoint(true, point);
    return;
  }
  const bool shift = (flags & plat::MK_SHIFT) != 0;
  const plat::Point p = ClientMapping().DPtoLP(point);
  if (m_pCurrentList) {
    if (m_nEditKind == 2) {
      const int32_t h = HitTestLogical(p);
      // A click beside the vertices leaves the selection as it is; for point objects such a click
      // clears it.
      if (h == 0) return;
      // With a feature open, a plain click on one of its vertices clears the selection, and a
      // Shift click selects the vertex for dragging. With no feature open, either click selects.
      SelectLocation(m_nEditFirstVertex > 0 && !shift ? 0 : h);
    } else {
      SelectLocation(HitTestLogical(p));
    }
  } else {
    // Not editing: the object under the mouse is only shown in the location editor.
    CLayout* lists[] = {m_pTurbines,  m_pAnemometers, m_pHouses,  m_pFeatureList,
                        m_pBoundaryList, m_pViewpoints, m_pLocators, m_pTargets,
                        m_pLayoutTextBoxes, m_pProjectTextBoxes};
    // Runs parallel to lists, entry by entry; both text box lists share mode 10.
    const int32_t modes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 10};
    const int32_t keepMode = m_nEditMode;
    for (size_t i = 0; i < std::size(lists); ++i) {
      if (!lists[i]) continue;
      m_pCurrentList = lists[i];
      // Hit testing reads the mode to treat text boxes in their own way, so list and mode are set
      // together for the test and put back at once. The first list with a hit wins, turbines
      // before the rest.
      m_nEditMode = modes[i];
      const int32_t h = HitTestLogical(p);
      m_pCurrentList = nullptr;
      m_nEditMode = keepMode;
      if (h > 0) {
        if (m_pLocEditor && m_pLocEditor->HasWindow()) {
          m_pLocEditor->m_bReadOnly = 1;
          m_nEditMode = modes[i];  // the editor reads the kind of what it shows
          ShowLocationEditor(h, lists[i]);
          m_nEditMode = keepMode;
        }
        break;
      }
    }
    // Without an edit mode nothing stays selected, so the Shift drag and the second click below do
    // not apply.
    m_nSelected = 0;
  }
  if (m_nRenumberNext > 0) {
    RenumberClicked();
    return;
  }
  if (m_nSelected > 0 && shift) {
    // Point objects are dragged in a loop of their own inside TrackSelection. Vertices use mouse
    // capture, and OnMouseMove and OnLButtonUp finish the drag.
    if (m_nEditKind == 1) {
      TrackSelection(point, flags);
    } else {
      SetCapture();
      m_ptPrevious = m_ptCurrent;
      m_bDragging = 1;
      SetCursor(plat::IDC_CROSS);
    }
    return;
  }
  // The click has just run SelectLocation, so equal indices mean the object was selected before
  // the click.
  if (m_nSelected > 0 && !shift && m_nSelected == m_nPrevSelected) {
    SelectLocation(0);
    return;
  }
  // A click that has just selected another object gets here as well, so the map can be dragged
  // from on top of an object.
  if (m_bActiveScroll && m_nScale > 0 && InClient(point) && BeginDragScroll(point)) {
    SetCapture();
    SetCursor(plat::IDC_HAND);
    m_ptAnchor = point;
    m_bScrollDrag = 1;
  }
}

// Drags the selected point object by its stored extent, from press to release. A drop outside the
// window or the region leaves its coordinates unchanged.
void CQVLayView::TrackSelection(plat::Point device, unsigned) {
  CLocation* loc = m_pCurrentList ? m_pCurrentList->GetAt(m_nSelected) : nullptr;
  if (!loc || !m_pMapRegion) return;
  // Keeps the starting point, which is reported again if the object is not placed.
  m_ptPrevious = m_ptCurrent;
  SetCursor(plat::IDC_CROSS);
  // One mapping serves the starting rectangle and the drop, so both are measured alike.
  const plat::Mapping m = ClientMapping();
  const double s = m_pMapRegion->GetMetresPerUnit();
  const int32_t ox = m_pMapRegion->GetOriginX(), oy = m_pMapRegion->GetOriginY();
  const plat::Point a = m.LPtoDP(plat::Point{MapToLogical(loc->m_nEasting + loc->m_rect.left, ox, s),
                                             MapToLogical(loc->m_nNorthing + loc->m_rect.top, oy, s)});
  const plat::Point b = m.LPtoDP(plat::Point{MapToLogical(loc->m_nEasting + loc->m_rect.right, ox, s),
                                             MapToLogical(loc->m_nNorthing + loc->m_rect.bottom, oy, s)});
  // North is up on the map but y grows downwards on the screen, so the corners are sorted after
  // the conversion.
  const plat::Rect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  // Where the mouse holds the rectangle. With the left edge at 100 and the press at 112 the offset
  // is 12; dropped with the left edge at 150, the object goes to 162, the mouse's own position. A
  // text box goes to the middle of the rectangle instead.
  const plat::Point offset{device.x - rect.left, device.y - rect.top};
  m_bDragging = 1;
  CTextBoxTracker tracker(this, rect, offset);
  bool placed = false;
  if (tracker.Track(GetWidget(), device)) {
    const plat::Rect& r = tracker.m_rect;
    const plat::Point drop = m_nEditMode == 10
                                 ? plat::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}
                                 : plat::Point{r.left + offset.x, r.top + offset.y};
    const plat::Point q = m.DPtoLP(drop);
    if (InClient(drop) && InRegion(q)) {
      // SelectLocation repaints and fills the status bar from m_ptCurrent, so the new point is set
      // before it is called.
      m_ptCurrent = q;
      MoveLocationToPoint(m_nSelected, q.x, q.y);
      SelectLocation(m_nSelected);
      placed = true;
    }
  }
  if (!placed) {
    // The photomontage program puts the object back where the drag began.
    int32_t e = 0, n = 0;
    LogicalPointToMap(*m_pMapRegion, Logical(m_ptPrevious), &e, &n);
    ReportLocation(DIA_MOVE, m_nSelected, 0, e, n);
  }
  CQVLayR5Doc* doc = GetLayoutDoc();
  // Done whether or not the object was placed, so the document's record agrees with the stored
  // position after a refused drop too.
  if (doc && (m_nEditMode == 6 || m_nEditMode == 8)) doc->ReloadViewpoint(m_nSelected);
  Invalidate();
  if (doc) doc->UpdateAllViews(nullptr);
  // Cleared last: while it is set, the status bar shows the position passed in instead of the
  // stored one, and OnSetCursor leaves the cross in place.
  m_bDragging = 0;
}

void CQVLayView::OnMouseMove(unsigned flags, plat::Point point) {
  if (m_nRenumberNext > 0) return;
  if (m_bDistanceAngle && (flags & plat::MK_LBUTTON)) {
    const plat::Point p = ClientMapping().DPtoLP(point);
    // The index -1 asks the status bar for distance and angle from the anchor instead of an
    // object.
    UpdateStatusBar(-1, p.x, p.y);
    return;
  }
  if (m_bScrollDrag && HasCapture()) {
    DragScrollTo(point);
    // The anchor follows the mouse, so it holds the last position handled.
    m_ptAnchor = point;
    return;
  }
  // Outside the window or the region the status bar keeps its last text, and no move is reported.
  if (!InClient(point) || !m_pMapRegion) return;
  const plat::Point p = ClientMapping().DPtoLP(point);
  if (!InRegion(p)) return;
  UpdateStatusBar(m_nSelected, p.x, p.y);
  // Only the report follows the mouse. The vertex itself is stored when the button is released, so
  // an unfinished drag does not change the data.
  if (m_bDragging) {
    int32_t e = 0, n = 0;
    LogicalPointToMap(*m_pMapRegion, Logical(p), &e, &n);
    ReportLocation(DIA_MOVE, m_nSelected, 0, e, n);
  }
}

void CQVLayView::OnLButtonUp(unsigned flags, plat::Point point) {
  if (m_nRenumberNext > 0) return;
  if (m_bScrollDrag) {
    m_bScrollDrag = 0;
    EndDragScroll();
    ReleaseCapture();
    SetCursor(plat::IDC_ARROW);
    return;
  }
  if (m_bDragging) {
    const plat::Point p = ClientMapping().DPtoLP(point);
    // A release outside the window or the region changes nothing. m_ptCurrent then still holds the
    // point where the vertex was picked, and the report below sends the photomontage program back
    // to it.
    if (InClient(point) && InRegion(p)) {
      m_ptCurrent = p;
      MoveLocationToPoint(m_nSelected, p.x, p.y);
      SelectLocation(m_nSelected);
      if (m_nEditKind == 2) Invalidate();
    }
    if (m_pMapRegion) {
      int32_t e = 0, n = 0;
      LogicalPointToMap(*m_pMapRegion, Logical(m_ptCurrent), &e, &n);
      ReportLocation(DIA_MOVE, m_nSelected, 0, e, n);
    }
    ReleaseCapture();
    m_bDragging = 0;
    SetCursor(plat::IDC_ARROW);
    return;
  }
  ReleaseCapture();
  // With nothing selected the status bar returns to the position under the mouse. The button flag
  // is taken out so that the call is not read as a measurement in progress.
  if (m_nSelected == 0) OnMouseMove(flags & ~unsigned{plat::MK_LBUTTON}, point);
}

void CQVLayView::OnRButtonDown(unsigned, plat::Point point) {
  if (m_bZoomCursor) {
    // False zooms the other way from the left button, which passes true.
    ZoomAtPoint(false, point);
    return;
  }
  if (m_bDistanceAngle) {
    if (m_pSectionDlg) {
      // Made on first use: it takes its size and the view's corner then.
      if (!m_bSectionWindow) {
        m_bSectionWindow = 1;
        m_pSectionDlg->Create();
      }
      m_pSectionDlg->SetDisplayResolution(m_nPixPerInch);
      if (QWidget* w = m_pSectionDlg->GetWindow()) w->show();
    }
    return;
  }
  if (m_bAddBlock) {
    BlockRightButtonDown(point);
    return;
  }
  if (m_nRenumberNext > 0) return;
  // While nothing is edited there is no current list, and the editor opens for reading only.
  OpenLocationEditor(m_pCurrentList == nullptr);
  m_pLocEditor->SetDlgItemText(CQVLayLocDlg::idYieldText, " ");
}

// True means that the cursor has been set here. During a drag it returns false, so that the cross
// or the hand chosen at the start stays.
bool CQVLayView::OnSetCursor() {
  if (m_bAddBlock && BlockSetCursor()) return true;
  if (m_bDistanceAngle) SetCursor(plat::IDC_CROSS);
  else if (m_bZoomCursor) SetCursor(ZoomCursor());
  else if (!m_bDragging && !m_bScrollDrag) SetCursor(plat::IDC_ARROW);
  else return false;
  return true;
}

// ---------------------------------------------------------------- nudge and go to

bool CQVLayView::CanNudge() const {
  return m_pMapRegion && m_bHasProject && m_nSelected > 0 && m_nRenumberNext == 0 && !m_bAddBlock &&
         !m_bZoomCursor && !m_bDistanceAngle;
}

void CQVLayView::OnNudge(int32_t commandId) {
  int32_t de = 0, dn = 0;
  if (!CanNudge() || !m_pCurrentList || !NudgeStep(commandId, &de, &dn)) return;
  const CLocation* loc = m_pCurrentList->GetAt(m_nSelected);
  if (!loc) return;
  const int32_t e = loc->m_nEasting + de, n = loc->m_nNorthing + dn;
  const CLogicalPoint q = MapPointToLogical(*m_pMapRegion, e, n);
  const plat::Point p{q.x, q.y};
  // The target is tested before anything is stored, so a nudge that would leave the region or the
  // visible window is refused as a whole.
  if (!InRegion(p) || !InClient(ClientMapping().LPtoDP(p))) return;
  m_ptPrevious = m_ptCurrent;
  m_ptCurrent = p;
  MoveLocationTo(m_nSelected, e, n);
  SelectLocation(m_nSelected);
  if (m_nEditKind == 2) Invalidate();
}

// Selects what lies at the coordinates chosen in the dialog, by an ordinary hit test at that
// place. If nothing is hit there, the selection is cleared. The view is not scrolled.
void CQVLayView::OnGoTo() {
  if (!m_pCurrentList || m_nEditMode == 4) return;
  qvdlg::CQVGoToDlg dialog(GetWidget());
  dialog.m_pList = m_pCurrentList;
  dialog.m_nKind = m_nEditMode;
  // A callback, when set, takes the place of the modal dialog and returns true for OK. The dialogs
  // used for adding follow the same pattern.
  const bool ok = m_runGoToDialog ? m_runGoToDialog(dialog) : dialog.DoModal() == plat::IdOk;
  if (!ok || !m_pMapRegion) return;
  const CLogicalPoint q = MapPointToLogical(*m_pMapRegion, dialog.m_nEasting, dialog.m_nNorthing);
  const plat::Point d = ClientMapping().LPtoDP(plat::Point{q.x, q.y});
  SelectLocation(HitTestLocation(d.x, d.y));
}

// ---------------------------------------------------------------- edit modes

bool CQVLayView::CanLeaveEditMode() {
  // A refused leave asks nothing first: the features are stored only when the mode ends.
  if (m_nEditKind == 2 && m_nEditFirstVertex > 0 && m_nEditFirstVertex == m_nEditLastVertex) {
    Message("There is only one point on the line being edited\nEither add more points or delete the point");
    return false;
  }
  CQVLayR5Doc* doc = GetLayoutDoc();
  if (m_nEditMode == 4 && doc && doc->m_bFeaturesModified) {
    doc->SaveFeatures();
    // Both flags are cleared after saving, so leaving the mode again does not write the features a
    // second time.
    doc->m_bFeaturesModified = 0;
    doc->m_features.m_bModified = 0;
  }
  return true;
}

// Switches to another list and kind: 1 for point objects, 2 for vertices of features. If the old
// mode refuses to end, nothing changes.
void CQVLayView::SetEditMode(int32_t mode, CLayout* list, int32_t kind) {
  if (!CanLeaveEditMode()) return;
  // Has to come before the new mode is set, since the repaint uses the old list and the report is
  // sent under the old mode.
  SelectLocation(0);
  m_nEditMode = mode;
  m_nEditKind = kind;
  m_pCurrentList = list;
  m_pCurrentFeatureData = mode == 4 ? m_pFeatureData : mode == 5 ? m_pBoundaryData : nullptr;
  if (m_pLocEditor && m_pLocEditor->HasWindow()) {
    m_pLocEditor->m_bReadOnly = mode == 0 ? 1 : 0;
    // Fills the editor again for the new kind of object, after its read-only flag is set.
    m_pLocEditor->OnInitDialog();
    m_pLocEditor->GetWindow()->show();
  }
  Invalidate();
}

namespace {

// The layout's group of the name, made when it has none.
CLayout* GroupOf(CQVLayout* layout, const char* name) {
  if (!layout) return nullptr;
  if (CLayout* g = layout->FindLayout(name)) return g;
  return layout->AddLayout(name);
}

}  // namespace

void CQVLayView::OnEditTurbines() {
  if (!m_bLayoutOpen) return;
  // Creating the missing group allows editing to start in a layout that has no turbines yet. The
  // member is set as well because OnPrepareDC takes the current list from it in mode 1.
  m_pTurbines = GroupOf(m_pLayout, "TURBINES");
  SetEditMode(1, m_pTurbines, 1);
}

void CQVLayView::OnEditAnemometers() {
  if (!m_bLayoutOpen) return;
  m_pAnemometers = GroupOf(m_pLayout, "ANEMOMETERS");
  SetEditMode(2, m_pAnemometers, 1);
}

void CQVLayView::OnEditHouses() {
  if (!m_bLayoutOpen) return;
  m_pHouses = GroupOf(m_pLayout, "HOUSES");
  SetEditMode(3, m_pHouses, 1);
}

void CQVLayView::OnEditFeatures() {
  // The list is null without project data, and the command then does nothing. Kind 2 makes clicks
  // work on the vertices of one feature.
  if (m_pFeatureList) SetEditMode(4, m_pFeatureList, 2);
}

void CQVLayView::OnEditBoundaries() {
  if (m_pBoundaryList) SetEditMode(5, m_pBoundaryList, 2);
}

void CQVLayView::OnEditViewpoints() {
  if (m_pViewpoints) SetEditMode(6, m_pViewpoints, 1);
}

void CQVLayView::OnEditLocators() {
  if (m_pLocators) SetEditMode(7, m_pLocators, 1);
}

void CQVLayView::OnEditTarget() {
  if (m_pTargets) SetEditMode(8, m_pTargets, 1);
}

void CQVLayView::OnEditTextBoxes() {
  CLayout* list = nullptr;
  // An open layout's text boxes come before the project's. OnPrepareDC and SetLayoutModified
  // choose in the same way, so drawing, editing and the modified mark refer to the same owner.
  if (m_bLayoutOpen) {
    m_pLayoutTextBoxes = GroupOf(m_pLayout, "TEXTBOXES");
    list = m_pLayoutTextBoxes;
  } else if (CQVLayR5Doc* doc = GetLayoutDoc(); doc && doc->GetProject()) {
    CQVProjectExc* project = doc->GetProject();
    m_pProjectTextBoxes = project->FindTextBoxLayout();
    if (!m_pProjectTextBoxes) m_pProjectTextBoxes = project->AddTextBoxLayout();
    list = m_pProjectTextBoxes;
  }
  if (list) SetEditMode(10, list, 1);
}

void CQVLayView::OnNotEditing() {
  // With the mode already 0 the question is skipped; RefreshLists relies on that to end an edit
  // without refusal.
  if (m_nEditMode != 0 && !CanLeaveEditMode()) return;
  // Comes before the mode is cleared, because a report is sent only while a followed mode is set.
  SelectLocation(0);
  m_nEditMode = 0;
  m_nEditKind = 1;
  m_pCurrentList = nullptr;
  if (m_pLocEditor && m_pLocEditor->HasWindow()) {
    m_pLocEditor->m_bReadOnly = 1;
    m_pLocEditor->OnInitDialog();
  }
  // A document update can end an edit before the view has a window.
  if (GetWidget()) Invalidate();
}

void CQVLayView::OnEditLocation() {
  // Modes 4 to 7 and 10 work on lists that can exist without a layout, so the editor may open for
  // them while no layout is open.
  const bool listOpen = m_bLayoutOpen || (m_nEditMode >= 4 && m_nEditMode <= 7) || m_nEditMode == 10;
  if (!m_pCurrentList || !listOpen || m_nRenumberNext > 0 || m_bAddBlock || m_bZoomCursor ||
      m_bDistanceAngle)
    return;
  // Also brings back an editor the planner closed.
  OpenLocationEditor(false);
}

// ---------------------------------------------------------------- status bar

float CQVLayView::NearestTurbine(int32_t n, int32_t easting, int32_t northing, int32_t* ident) {
  *ident = 0;
  // Index 0 stands for no object; the distance is then 0 and the ident 0.
  if (n == 0 || !m_pCurrentList || !m_pTurbines) return 0.0f;
  // In the turbine list the object's own index is passed, so that a turbine is not found as its
  // own nearest at distance 0. For other lists 0 excludes nothing.
  const CNearestTurbine t =
      ::NearestTurbine(m_pTurbines, m_pCurrentList == m_pTurbines ? n : 0, easting, northing);
  *ident = t.ident;
  return t.distance;
}

float CQVLayView::NearestTurbineDistance(int32_t n, int32_t* ident, CLayout* list) {
  const CNearestTurbine t = ::NearestTurbineDistance(m_pTurbines, list ? list : m_pCurrentList, n);
  *ident = t.ident;
  return t.distance;
}

// The sign of n chooses the content: below 0 the measurement, above 0 the object with its nearest
// turbine, and 0 the position under the mouse. x and y are logical units.
void CQVLayView::UpdateStatusBar(int32_t n, int32_t x, int32_t y) {
  if (!m_setPaneText || !m_pMapRegion) return;
  int32_t e = 0, north = 0;
  LogicalPointToMap(*m_pMapRegion, {x, y}, &e, &north);
  const bool heights = HasGridData();
  // Adding 0.5 before cutting the fraction rounds heights above zero: 12.6 shows as 13. Without
  // height data the pane is left empty.
  auto altitude = [&](int32_t east, int32_t nn) {
    return heights ? Format("Altitude  %ld", static_cast<long>(GetValueAt(east, nn) + 0.5)) : std::string();
  };
  const std::string scale = Format("Scale 1:%ld", static_cast<long>(std::abs(m_nScale)));
  if (m_bDistanceAngle && n < 0) {
    int32_t e0 = 0, n0 = 0;
    // While measuring, the anchor is in logical units, as TrackDistance stored it. A scroll drag
    // keeps device pixels in the same member.
    LogicalPointToMap(*m_pMapRegion, Logical(m_ptAnchor), &e0, &n0);
    const CDistanceAngle d = MeasureDistanceAngle(e0, n0, e, north);
    m_setPaneText(1, altitude(e, north));
    m_setPaneText(2, Format("Distance  %ld,  Angle  %.1f", static_cast<long>(d.distance), d.angle));
    m_setPaneText(0, scale);
    return;
  }
  if (n > 0 && m_pCurrentList) {
    int32_t pe = e, pn = north;
    // During a drag the stored position is still the old one, so the values are taken at the
    // mouse.
    if (!m_bDragging) {
      if (const CLocation* loc = m_pCurrentList->GetAt(n)) {
        pe = loc->m_nEasting;
        pn = loc->m_nNorthing;
      }
    }
    int32_t ident = 0;
    const float d = NearestTurbine(n, pe, pn, &ident);
    if (m_bDragging && m_nEditMode == 1) SetCursor(plat::IDC_CROSS);
    // For a selected object the nearest turbine takes the pane that otherwise shows the scale.
    m_setPaneText(0, Format("Nearest turbine %d at %ldm", ident, static_cast<long>(d)));
    m_setPaneText(1, altitude(pe, pn));
    m_setPaneText(2, Format("East  %ld,  North  %ld", static_cast<long>(pe), static_cast<long>(pn)));
    return;
  }
  // Not measuring, a negative index empties these two panes.
  if (n < 0) {
    m_setPaneText(1, {});
    m_setPaneText(2, {});
    return;
  }
  // One source supplies the value: a visible grid overlay first, then visible noise results, then
  // the terrain height.
  std::string value;
  CQVLayR5Doc* doc = GetLayoutDoc();
  if (doc && doc->HasGridOverlay() && doc->m_gridOverlay.m_Display.m_bAttached &&
      doc->m_gridOverlay.m_Display.m_bVisible) {
    // Roughness lengths run to fractions of a millimetre.
    value = Format(doc->m_gridOverlay.IsRoughness() ? "Value  %.4f" : "Value  %.2f",
                   doc->m_gridOverlay.GetValueAt(e, north));
  } else if (m_NoiseDisplay.m_bAttached && m_NoiseDisplay.m_bVisible && m_NoiseGrid.HasRows()) {
    value = Format("Value  %.2f", m_NoiseGrid.GetValueAt(e, north));
  } else if (heights) {
    const double h = GetValueAt(e, north);
    // A value scale beyond 1 either way shows two decimals. Otherwise the height is rounded down,
    // so 12.9 shows as 12 and -0.4 as -1.
    value = m_nValueScale < -1 || m_nValueScale > 1
                ? Format("Altitude  %.2f", h)
                : Format("Altitude  %ld", static_cast<long>(std::floor(h)));
  }
  m_setPaneText(1, value);
  m_setPaneText(2, Format("East  %ld,  North  %ld", static_cast<long>(e), static_cast<long>(north)));
  m_setPaneText(0, scale);
}

// ---------------------------------------------------------------- distance and angle

void CQVLayView::OnDistanceAngle() {
  if (!m_pMapRegion || !m_bHasProject) return;
  if (m_bDistanceAngle && m_pSectionDlg && m_pSectionDlg->GetWindow())
    m_pSectionDlg->GetWindow()->hide();
  m_bDistanceAngle = m_bDistanceAngle ? 0 : 1;
  if (m_bDistanceAngle) m_bZoomCursor = 0;
}

bool CQVLayView::TrackDistance(plat::Point device) {
  const plat::Mapping m = ClientMapping();
  // Kept in logical units, which is what UpdateStatusBar converts to map coordinates for the
  // distance.
  m_ptAnchor = m.DPtoLP(device);
  s_pSectionView = this;
  if (m_pSectionDlg)
    if (CQVLayR5Doc* doc = GetLayoutDoc()) m_pSectionDlg->m_pProject = doc->GetProject();
  CArrowTracker tracker;
  // The tracker reports through the static pointer, so the section cursor goes to the view that
  // pointer names at that moment, and nowhere once it is null.
  tracker.m_onMoved = [this](int32_t x, int32_t y, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (s_pSectionView) s_pSectionView->OnSectionCursorMoved(x, y, x1, y1, x2, y2);
  };
  // The mapping is a local variable passed by address, so tracking has to be over before this
  // method returns. The beep marks a completed measurement.
  if (!tracker.Track(this, &m, device)) return false;
  QApplication::beep();
  return true;
}

// ---------------------------------------------------------------- adding

void CQVLayView::OnLButtonDblClk(unsigned, plat::Point point) {
  // In mode 8 a double click adds nothing; the target can be moved but not added to.
  if (m_bAddBlock || m_bDistanceAngle || m_bZoomCursor || m_nEditMode == 8) return;
  // Features, viewpoints and text boxes can be added without an open layout; the remaining modes
  // need one.
  if (!m_bLayoutOpen && m_nEditMode != 4 && m_nEditMode != 6 && m_nEditMode != 10) {
    Message("There is no active layout file\n\nOpen or create a new file");
    return;
  }
  if (!m_pCurrentList || m_nRenumberNext > 0 || !m_pMapRegion) return;
  // While locators are active the montage belongs to one viewpoint, so a second is refused.
  if (m_nEditMode == 6 && m_bLocatorsActive) {
    Message("There can only be one photomontage viewpoint");
    return;
  }
  const plat::Point p = ClientMapping().DPtoLP(point);
  if (!InClient(point) || !InRegion(p)) return;
  int32_t e = 0, n = 0;
  LogicalPointToMap(*m_pMapRegion, Logical(p), &e, &n);
  AddAt(e, n);
  (void)p;
}

// Starts a new feature at the point after asking for its file and its type. The data is touched
// only after both dialogs, so cancelling either leaves everything as it was.
bool CQVLayView::AddFeatureAt(int32_t e, int32_t n) {
  CQVFeatureData* data = m_pCurrentFeatureData;
  CQVLayR5Doc* doc = GetLayoutDoc();
  if (!data || !doc) return false;
  qvdlg::CQVFeatureFileDlg files(doc->GetProject(), &data->m_FileNames, GetWidget());
  if (!(m_runFeatureFileDialog ? m_runFeatureFileDialog(files) : files.DoModal() == plat::IdOk))
    return false;
  qvdlg::CQVFeatureDlg type(GetWidget());
  if (!(m_runFeatureTypeDialog ? m_runFeatureTypeDialog(type) : type.DoModal() == plat::IdOk))
    return false;
  // These values stand for a feature of a listed type. Code 0 means a custom style, whose settings
  // then replace them.
  int32_t t = type.m_nFeatureCode, a1 = 0, a2 = 0, a3 = 1, a4 = 0;
  if (t == 0) {
    // Custom styles: a region's fill and outline, a line's packed style, with colours.
    if (type.m_nKind == qvdlg::CQVFeatureDlg::kindRegion) {
      a1 = type.m_nFillType;
      a2 = type.m_nOutlineDrawn ? qvdlg::CQVFeatureDlg::PackStyle(type.m_nOutlineWidth, type.m_nOutlineType) : 0;
      a3 = static_cast<int32_t>(type.m_crFillColour);
      a4 = static_cast<int32_t>(type.m_crOutlineColour);
    } else {
      a2 = type.m_nPackedStyle;
      a3 = static_cast<int32_t>(type.m_crStyleColour);
    }
  }
  const bool existing = files.m_nChoice == 1 && files.m_nIndex >= 0;
  // A feature for a new file takes the next free index: with 3 names in the table that is 3, and
  // path and title are passed along. For a file already listed its index suffices, and both texts
  // stay empty.
  data->StartFeature(existing ? std::string() : files.m_strPath, existing ? std::string() : files.m_strTitle,
                     existing ? files.m_nIndex : static_cast<int32_t>(data->m_FileNames.size()), e, n,
                     t, 0, a1, a2, a3, a4);
  // Both corners of the region are included, so the data's extent covers the whole map and not
  // just the new point.
  data->ExtendExtent(m_pMapRegion->GetXMin(), m_pMapRegion->GetYMin());
  data->ExtendExtent(m_pMapRegion->GetXMax(), m_pMapRegion->GetYMax());
  m_nSelected = data->Vertices().GetCount();
  // The list can have been null before the first feature. The member is set too, because
  // OnPrepareDC takes the current list from it in mode 4.
  m_pFeatureList = &data->Vertices();
  m_pCurrentList = m_pFeatureList;
  SetLayoutModified();
  return true;
}

bool CQVLayView::AddBoundaryAt(int32_t e, int32_t n) {
  CQVFeatureData* data = m_pCurrentFeatureData;
  if (!data) return false;
  qvdlg::CQvPlaceTypeDlg dialog(GetWidget());
  // The values the dialog starts with: side 1, which is an inside boundary, no margin and no
  // rectangle.
  dialog.m_nSide = 1;
  dialog.m_nMargin = 0;
  dialog.m_nShape = 0;
  if (!(m_runPlaceTypeDialog ? m_runPlaceTypeDialog(dialog) : dialog.DoModal() == plat::IdOk))
    return false;
  data->AddFeature(e, n, dialog.m_nSide == 1 ? kInsideBoundary : kOutsideBoundary, dialog.m_nMargin, 0, 0, 1, 0);
  if (dialog.m_nShape == 1) {
    // This value marks the boundary as a rectangle: moving a corner then moves its neighbours, and
    // single points can be neither added nor deleted.
    data->SetCurrentValue(kRectangleValue);
    // Completes a square of 100 map units from the clicked corner. For (1000, 2000) the others are
    // (1000, 2100), (1100, 2100) and (1100, 2000).
    data->AddVertex(e, n + 100);
    data->AddVertex(e + 100, n + 100);
    data->AddVertex(e + 100, n);
  }
  m_nSelected = data->Vertices().GetCount();
  SetLayoutModified();
  return true;
}

// Adds at a map position whatever the edit mode works on. For point objects the current list must
// be set; OnLButtonDblClk checks that, and the map region, beforehand.
void CQVLayView::AddAt(int32_t e, int32_t n) {
  CQVLayR5Doc* doc = GetLayoutDoc();
  bool added = false;
  if (m_nEditKind == 2) {
    CQVFeatureData* data = m_pCurrentFeatureData;
    // With no feature open, the point starts a new one; otherwise it extends the open feature
    // after the selected vertex.
    if (m_nEditFirstVertex < 1) {
      if (m_nEditMode == 4) added = AddFeatureAt(e, n);
      else if (m_nEditMode == 5) added = AddBoundaryAt(e, n);
      else SetLayoutModified();
    } else if (data && data->GetCurrent() && data->GetCurrent()->m_nValue == kRectangleValue &&
               m_nEditMode == 5) {
      SetLayoutModified();
    } else if (data) {
      data->AddVertexWithHeight(m_nSelected, e, n);
      // The new vertex follows the selected one, so the next index is its own and drawing can
      // continue from there with another double click.
      ++m_nSelected;
      SetLayoutModified();
      added = true;
    }
    if (added) {
      // SelectLocation relies on m_ptCurrent, so the new vertex's point is fetched first.
      GetLocationPoint(m_nSelected, &m_ptCurrent);
      SelectLocation(m_nSelected);
    }
    Invalidate();
    return;
  }
  CLocation* loc = m_pCurrentList->AddLocation(e, n, 0, {});
  if (!loc) return;
  const int32_t count = m_pCurrentList->GetCount();
  if (m_nEditMode == 10) {
    // The settings for a new text box come from the same owner as the list, the open layout or
    // else the project.
    const CQVTextBox* box = nullptr;
    if (m_bLayoutOpen && m_pLayout) box = &m_pLayout->m_textBox;
    else if (doc && doc->GetProject()) box = &doc->GetProject()->m_textBox;
    if (box) CQVTextBoxDraw::SetNewTextBoxExtent(loc, *box, m_pMapRegion, std::abs(m_nScale), m_nPixPerInch);
    SetLayoutModified();
  } else if (m_nEditMode == 2) {
    SetLayoutModified();
  } else {
    // The new object stands on the site's terrain; a turbine takes the type and the hub
    // height of the turbine before it, so the file the other programs read is whole.
    loc->m_nAltitude = ListingAltitude(this, e, n);
    // Entry count is the new turbine itself, so count - 1 is the one before it. The first turbine
    // has none to copy from.
    if (m_nEditMode == 1 && count > 1) {
      loc->m_strFile = m_pCurrentList->GetAt(count - 1)->m_strFile;
      loc->m_nHeight = m_pCurrentList->GetAt(count - 1)->m_nHeight;
    }
    SetLayoutModified();
    ReportLocation(DIA_ADD, count, loc->m_nIdent, e, n);
    // The document's viewpoint records are matched to the list by position, so they are loaded
    // again when the list grows.
    if (m_nEditMode == 6 && doc) doc->ReloadViewpoints();
  }
  GetLocationPoint(count, &m_ptCurrent);
  SelectLocation(count);
  // The new object has no stored extent until it has been drawn. Index 0 makes the repaint use the
  // margin around the point.
  InvalidateLocation(0, m_ptCurrent.x, m_ptCurrent.y);
}

// ---------------------------------------------------------------- deleting

void CQVLayView::OnEditClear() {
  if (m_nEditMode == 8) return;
  CQVLayR5Doc* doc = GetLayoutDoc();
  if (m_nEditKind == 2) {
    CQVFeatureData* data = m_pCurrentFeatureData;
    if (!data || m_nEditFirstVertex < 1 || m_nSelected < 1) return;
    const CQVFeature* f = data->GetCurrent();
    if (m_nEditMode == 5 && f) {
      // The overall boundary is protected as a whole, so not even a single point can be taken from
      // it.
      if (f->m_nType == kOverallBoundary) {
        Message("You must not delete the overall boundary");
        return;
      }
      if (f->m_nValue == kRectangleValue) {
        Message("You cannot delete points from a rectangle.\nChange the type first.");
        return;
      }
    }
    SetLayoutModified();
    const int32_t left = data->RemoveLastVertex(m_nSelected);
    // Selects the vertex before the deleted one, but none outside the feature: with the first at
    // 5, deleting 7 selects 6 and deleting 5 selects 5 again.
    const int32_t next = left > 0 ? std::max(m_nSelected - 1, m_nEditFirstVertex) : 0;
    // Without vertices the feature is no longer open, and the next double click starts a new one.
    if (left == 0) m_nEditFirstVertex = m_nEditLastVertex = 0;
    // The old index may now name another vertex or none, so it is dropped before SelectLocation
    // would repaint it as the previous selection.
    m_nSelected = 0;
    GetLocationPoint(next, &m_ptCurrent);
    SelectLocation(next);
    Invalidate();
    return;
  }
  if (m_nSelected < 1 || !m_pCurrentList) return;
  if (m_nEditMode == 6 && m_pCurrentList->GetCount() == 1) {
    Message("There must be at least one viewpoint");
    return;
  }
  const int32_t n = m_nSelected;
  if (const CLocation* loc = m_pCurrentList->GetAt(n)) {
    // The extent is copied in map coordinates before the removal, because InvalidateLocation
    // cannot read it from the list afterwards.
    m_rcPendingRedraw = {loc->m_nEasting + loc->m_rect.left, loc->m_nNorthing + loc->m_rect.top,
                         loc->m_nEasting + loc->m_rect.right, loc->m_nNorthing + loc->m_rect.bottom};
  }
  m_pCurrentList->RemoveAt(n);
  SetLayoutModified();
  ReportLocation(DIA_DELETE, n);
  // Later viewpoints have moved down by one index, so the document's records are loaded again to
  // match.
  if (m_nEditMode == 6 && doc) doc->ReloadViewpoints();
  if (m_pCurrentList->GetCount() > 0) {
    // Deleting entry 4 selects 3; deleting entry 1 selects the new entry 1.
    const int32_t next = std::max(n - 1, 1);
    m_ptPrevious = m_ptCurrent;
    InvalidateLocation(0, m_ptPrevious.x, m_ptPrevious.y);
    GetLocationPoint(next, &m_ptCurrent);
    m_nSelected = 0;
    SelectLocation(next);
  } else {
    // The whole view is repainted here, so the remembered rectangle is not needed and must not be
    // left for a later call.
    m_rcPendingRedraw = {};
    SelectLocation(0);
    Invalidate();
  }
}

// Empties the edited list, or removes the one feature being edited, after a question. The refusals
// come before the question, and modes without a case do nothing.
void CQVLayView::OnEditClearAll() {
  if (!m_pCurrentList) return;
  std::string question;
  switch (m_nEditMode) {
    case 1: question = "Delete all the turbines"; break;
    case 2: question = "Delete all the anemometers"; break;
    case 3: question = "Delete all the houses"; break;
    case 4: question = "Delete the feature"; break;
    case 5:
      if (m_pCurrentFeatureData && m_pCurrentFeatureData->GetCurrent() &&
          m_pCurrentFeatureData->GetCurrent()->m_nType == kOverallBoundary) {
        plat::MessageBox("You must not delete the overall boundary", {}, plat::Buttons::Ok, plat::Icon::None);
        return;
      }
      question = "Delete the boundary";
      break;
    case 6:
      plat::MessageBox("Viewpoints must be deleted one at a time", {}, plat::Buttons::Ok, plat::Icon::None);
      return;
    case 7: question = "Delete all the locators"; break;
    case 10: question = "Delete all the text boxes"; break;
    default: return;
  }
  if (plat::MessageBox(question, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes) return;
  if (m_nEditKind == 1) {
    // Goes backwards so that a removal does not shift the entries still to be removed.
    for (int i = m_pCurrentList->GetCount(); i >= 1; --i) m_pCurrentList->RemoveAt(i);
  } else if (m_pCurrentFeatureData && m_pCurrentFeatureData->GetCurrent()) {
    // The feature being edited is the last: the drawing moves it there.
    if (m_pCurrentFeatureData->GetFeatureCount() < 2) m_pCurrentFeatureData->RemoveAll();
    else m_pCurrentFeatureData->RemoveLastFeature();
    // The vertex range belonged to the removed feature. Clearing it lets the next double click
    // start a new one.
    m_nEditFirstVertex = m_nEditLastVertex = 0;
  }
  SetLayoutModified();
  // Of the modes the photomontage program follows, 6 and 8 have returned above, so turbines and
  // locators remain.
  if (m_nEditMode == 1 || m_nEditMode == 7) ReportLocation(DIA_DELETE_ALL, 0);
  SelectLocation(0);
  Invalidate();
}
