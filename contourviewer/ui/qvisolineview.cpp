/*
 * Turns the user's mouse and menu input into selection, editing, zooming and scrolling of the
 * contours on the map. Presses arrive as device pixels, are tested against the active mode (zoom
 * before digitising before selection) and reach m_Selection as logical units through
 * DeviceToLogical. Commands that alter contour data call Modified, which flags the document, and
 * then redraw, mostly through Changed, which also refreshes the command states. The map region
 * belongs to the document and is only borrowed here, so OnInitialUpdate must hand it over before
 * the base class reads the file.
 */
#include "contourviewer/ui/qvisolineview.h"

#include "contourviewer/contourintersections.h"
#include "contourviewer/ui/attributedlg.h"
#include "contourviewer/ui/contourboundarydlg.h"
#include "contourviewer/ui/dialogrun.h"
#include "contourviewer/ui/maplimitsdlg.h"
#include "contourviewer/ui/qvisoliner5doc.h"

#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/maplist.h"
#include "mapview/ui/dialogs/colourdialog.h"
#include "mapview/ui/mapcursors.h"
#include "mapview/ui/mapselector.h"
#include "mapview/ui/mousetracking.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "terrain/levels/contourcontrol.h"

#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Mouse moves and releases of the view's window, which the view does not get by itself.
class CQvIsolineView::MouseTracker : public QObject {
 public:
  // Keeps a reference to the view, so it must not receive events after the view is gone.
  MouseTracker(CQvIsolineView& view, QObject* parent) : QObject(parent), m_view(view) {}

 protected:
  // Only observes: the event still goes to the base filter, so the widget handles it as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) {
      auto* me = static_cast<QMouseEvent*>(event);
      // Qt gives fractional positions; the cast drops the fraction, so 10.7 becomes 10.
      const plat::Point p{static_cast<int>(me->position().x()),
                          static_cast<int>(me->position().y())};
      if (event->type() == QEvent::MouseMove)
        m_view.OnMouseMove(p);
      else if (me->button() == Qt::LeftButton)
        m_view.OnLButtonUp(p);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  CQvIsolineView& m_view;
};

namespace {

// Left and top count as inside, right and bottom do not: in a rectangle from 0 to 100, x = 99 is
// inside and x = 100 is outside.
bool Inside(const plat::Rect& r, plat::Point p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

CQvIsolineView::CQvIsolineView() = default;

CQvIsolineView::~CQvIsolineView() = default;

void CQvIsolineView::TrackMouse() {
  TrackMapMouse(GetWidget(), m_pTracker,
                [this](QObject* parent) { return new MouseTracker(*this, parent); });
}

void CQvIsolineView::Modified() {
  if (m_pDoc) m_pDoc->SetModifiedFlag(true);
}

// Leaves the modified flag alone, so selection and mode changes can use it too; a change of data
// needs Modified as well.
void CQvIsolineView::Changed() {
  Invalidate();
  if (m_commandSink) m_commandSink();
}

void CQvIsolineView::OnInitialUpdate() {
  TrackMouse();
  // Region and path have to be set before the base update below, which does the reading.
  if (m_pDoc) {
    m_pMapRegion = &m_pDoc->m_Region;
    m_strFileName = m_pDoc->GetContourPath();
  }
  CContourDataView::OnInitialUpdate();
  if (!IsDataLoaded() && m_pDoc) {
    m_pDoc->ClearDocument();
    m_pDoc->SetPathName("untitled", false);
    m_pDoc->SetTitle({});
  }
  // Has to follow ClearDocument, because OnUpdate copies the document's has-data flag into the
  // view.
  OnUpdate(nullptr, 0, nullptr);
}

void CQvIsolineView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  // Copied before the base update and the command sink run, so both work with the current state.
  m_bHasData = m_pDoc && m_pDoc->HasData() ? 1 : 0;
  CContourDataView::OnUpdate(sender, hint, hintObject);
  if (m_commandSink) m_commandSink();
}

// m_bUseForAll and the digitised set m_Digitised are not touched in this body; only the open
// contour's points are dropped.
void CQvIsolineView::ResetMapControl() {
  m_Selection.Reset();
  m_bZoomMode = 0;
  m_bDragScroll = 0;
  m_bMoving = 0;
  m_bDigitising = 0;
  m_bContourOpen = 0;
  m_bDigitisedData = 0;
  m_bMenuOpen = 0;
  m_Points = CDigitisedPoints();
  m_bContourShown = 1;
  CContourDataView::ResetMapControl();
}

void CQvIsolineView::OnDraw(plat::DC* dc) {
  CContourDataView::OnDraw(dc);
  // Digitised contours are drawn after the base map, so they lie on top, and they stay visible
  // while m_bDigitisedData is set even when the mode is off.
  if (m_bDigitising || m_bDigitisedData) DrawDigitised(dc);
  if (m_bPrinting) DrawPrintBorder(dc);
}

// Borrows the mapping OnPrepareDC sets up for drawing, so a click converts with the same scale and
// origin. The one-pixel image only gives the painter a device; it is declared first because it
// must outlive the painter.
plat::Point CQvIsolineView::DeviceToLogical(plat::Point device) {
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  OnPrepareDC(&dc, nullptr);
  return dc.Map().DPtoLP(device);
}

// ---------------------------------------------------------------- status

std::array<std::string, 3> CQvIsolineView::StatusTexts(plat::Point p) const {
  std::array<std::string, 3> texts;
  // The empty texts still go to the sink and so blank the panes.
  if (!m_bHasData) return texts;
  char text[96];
  // The scale can be negative; -50000 is shown as "Scale 1:50000".
  std::snprintf(text, sizeof text, "Scale 1:%ld", std::labs(static_cast<long>(m_nScale)));
  texts[0] = text;
  int32_t east = 0, north = 0;
  ToMetres(p, east, north);
  std::snprintf(text, sizeof text, "East  %ld,  North  %ld", static_cast<long>(east),
                static_cast<long>(north));
  texts[2] = text;
  if (const CMapContour* c = m_Selection.m_pSelected) {
    // Four significant digits: 12.3456 is shown as 12.35, and 12346 as 1.235e+04.
    std::snprintf(text, sizeof text, "Level  %.4g", c->m_dValue);
    texts[1] = text;
  }
  return texts;
}

void CQvIsolineView::ShowStatus(plat::Point logical) {
  if (!m_statusSink) return;
  const std::array<std::string, 3> texts = StatusTexts(logical);
  // All three panes are sent each time, so the level of an earlier selection does not linger.
  for (int pane = 0; pane < 3; ++pane) m_statusSink(pane, texts[size_t(pane)]);
}

// Reports the position of the contour's first point, since there is no mouse position to use;
// without a selection or points it reports the default logical point.
void CQvIsolineView::ShowStatusForSelection() {
  const CMapContour* c = m_Selection.m_pSelected;
  if (c && c->m_nPoints > 0 && !c->m_Eastings.empty())
    ShowStatus(ToLogical(c->m_Eastings[0], c->m_Northings[0]));
  else
    ShowStatus({});
}

// ---------------------------------------------------------------- mouse

void CQvIsolineView::OnLButtonDown(plat::Point p) {
  if (!Inside(GetClientRect(), p)) return;
  if (m_bZoomMode) {
    ZoomAtPoint(true, p);
    return;
  }
  if (m_bDigitising) {
    OnDigitiseClick(p);
    return;
  }
  // While stepping, clicks do not change the selection.
  if (m_Selection.m_bStepping || !m_pMapRegion) return;
  const plat::Point lp = DeviceToLogical(p);
  const bool shift = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  CContourSelection& s = m_Selection;
  // Moving needs Shift, a point already selected and re-ordering off; any other click selects.
  // With m_nSelectedPoint at -1 a Shift click therefore only selects, and the next one can take
  // hold of the point.
  if (s.m_bReorder || s.m_nSelectedPoint < 0 || !shift) {
    // Remembered before the hit test, because a click on empty map can drop the selection and that
    // needs a redraw too.
    const bool wasSelected = s.m_pSelected != nullptr;
    s.m_nSelectedPoint = s.HitContourPoint(*m_pMapRegion, lp.x, lp.y);
    if (s.m_pSelected) ShowStatus(lp);
    if (!s.m_bReorder) {
      // A press that hits no contour starts scrolling the map, in device pixels rather than
      // logical units.
      if (!s.m_pSelected) BeginDragScroll(p);
    } else if (s.m_pSelected) {
      s.ReorderClick(s.m_nPosition);
    }
    if (wasSelected || s.m_pSelected) Changed();
    return;
  }
  OnShiftLButtonDown(p);
}

void CQvIsolineView::OnShiftLButtonDown(plat::Point p) {
  if (!m_pMapRegion || m_Selection.m_nSelectedPoint < 0) return;
  const plat::Point lp = DeviceToLogical(p);
  const int32_t hit = m_Selection.HitSelectedPoint(*m_pMapRegion, lp.x, lp.y);
  // A miss leaves the selected point as it was and starts no move. On a hit the document is
  // flagged here, so OnLButtonUp does not call Modified.
  if (hit >= 0) {
    m_Selection.m_nSelectedPoint = hit;
    m_bMoving = 1;
    Modified();
  }
}

void CQvIsolineView::OnLButtonUp(plat::Point p) {
  // Tested before the client area check, so a scroll also ends when the button is released outside
  // the window.
  if (EndDragScroll()) return;
  // A release outside abandons the move and the point keeps its coordinates.
  if (!Inside(GetClientRect(), p)) {
    m_bMoving = 0;
    return;
  }
  if (m_bDigitising || !m_bMoving) return;
  m_bMoving = 0;
  int32_t east = 0, north = 0;
  ToMetres(DeviceToLogical(p), east, north);
  if (m_Selection.m_nSelectedPoint >= 0)
    m_Selection.MovePoint(m_Selection.m_nSelectedPoint, east, north);
  Changed();
}

void CQvIsolineView::OnMouseMove(plat::Point p) {
  // A scroll in progress takes the move for itself, so the status is not updated meanwhile.
  if (m_bDragScroll) return DragScrollTo(p);
  if (Inside(GetClientRect(), p) && !m_bDigitising) ShowStatus(DeviceToLogical(p));
}

void CQvIsolineView::OnRButtonDown(plat::Point p) {
  // A background map alone is enough to zoom out on, even with no contours loaded.
  if (!m_bHasData && !m_bBackgroundLoaded && !m_bDigitising) return;
  if (m_bZoomMode) {
    ZoomAtPoint(false, p);
    return;
  }
  if (m_bDigitising) {
    m_ptMenu = p;
    ShowDigitiseMenu(p);
    return;
  }
  if (m_Selection.m_pSelected) EditSelectedContour();
}

// A refusal makes the callers clear m_bUseForAll, so only the selected contour takes the new
// display. The extra warning appears only when the data's contour type is neither region nor
// polyline, where some contours may have to change kind.
bool CQvIsolineView::ConfirmUseForAll(bool feature, bool region) {
  std::string text = feature ? "Please confirm that the feature display type\n"
                             : "Please confirm that the contour display type\n";
  text += "is to be used for all contours.";
  const int32_t type = Data().m_nContourType;
  if (type != CMapConList::ctRegion && type != CMapConList::ctPolyline)
    text +=
        region ? "\n\nAny lines will become boundaries." : "\n\nAny boundaries will become lines.";
  return plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
}

// Requires a selected contour, which OnRButtonDown has checked. There are three routes: the
// attribute dialog for shapefiles, the display settings alone for feature data, and the full value
// dialog for everything else.
void CQvIsolineView::EditSelectedContour() {
  CMapContour& c = *m_Selection.m_pSelected;
  CMapConData& data = Data();
  if (data.GetShapeReader() && m_File.m_nFormat == CMapConList::fmtShapefile &&
      plat::MessageBox("Do you want the attribute selection dialog?"
                       "\n\nAnswer NO to edit the contour level.",
                       {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes) {
    CAttributeDlg dlg(GetWidget());
    dlg.m_pShape = data.GetShapeReader();
    dlg.m_pList = &data;
    dlg.m_pCurrent = &c;
    dlg.m_nCurrentPos = m_Selection.m_nPosition;
    if (RunIsolineDialog(dlg) != plat::IdOk) return;
    Modified();
    // The dialog can end on another contour than the one it began with; a yes moves the selection
    // there.
    if (plat::MessageBox("Do you want the selected contour reset to the last one edited?", {},
                         plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes)
      m_Selection.Select(dlg.m_nCurrentPos);
    Changed();
    return;
  }
  const int32_t type = data.m_nDataType;
  if (type == CMapConList::dtFeature) {
    ContourDisplay display = ContourDisplay::Of(c);
    int32_t region = 0;
    if (!EditContourDisplay(display, type, data.m_nContourType, m_bUseForAll, true, &region))
      return;
    display.ApplyTo(c);
    // The selected contour already has its new display here, so a refusal only skips the loop.
    if (m_bUseForAll && !ConfirmUseForAll(true, region != 0)) m_bUseForAll = 0;
    if (m_bUseForAll)
      for (int k = 0; k < data.GetCount(); ++k) display.ApplyTo(*data.GetContour(size_t(k)));
    Modified();
    Changed();
    return;
  }
  // Roughness and boundary data describe areas, so their display is forced to a region both before
  // the dialog and after it.
  const bool areas = type == CMapConList::dtRoughness || type == CMapConList::dtBoundary;
  CContourBoundaryDlg dlg(GetWidget());
  dlg.m_dValue1 = c.m_dValue;
  dlg.m_dValue2 = c.m_dValue2;
  dlg.m_dMargin = c.m_dValue3;
  // m_dValue4 serves as a yes/no flag: any non-zero value selects kind 1 and is written back as 1.
  dlg.m_nBoundaryKind = c.m_dValue4 != 0 ? 1 : 0;
  dlg.m_Display = ContourDisplay::Of(c);
  if (areas) dlg.m_Display.MakeRegion();
  dlg.m_nDataType = type;
  dlg.m_nContourType = data.m_nContourType;
  dlg.m_bDisplayForAll = m_bUseForAll;
  dlg.m_bUseForAllAllowed = 1;
  if (RunIsolineDialog(dlg) != plat::IdOk) return;
  c.m_dValue = dlg.m_dValue1;
  c.m_dValue2 = dlg.m_dValue2;
  c.m_dValue3 = dlg.m_dMargin;
  c.m_dValue4 = dlg.m_nBoundaryKind ? 1 : 0;
  ContourDisplay display = dlg.m_Display;
  if (areas) display.MakeRegion();
  display.ApplyTo(c);
  m_bUseForAll = dlg.m_bDisplayForAll;
  // The question is asked only when the display was changed, but the loop below applies the
  // display whenever m_bUseForAll remains set.
  if (dlg.m_bDisplayChanged && m_bUseForAll && !ConfirmUseForAll(false, dlg.m_nRegion != 0))
    m_bUseForAll = 0;
  // Each value has its own "all" flag, so levels can be spread without touching margins. The loop
  // also meets the edited contour, which just receives its own values again.
  for (int k = 0; k < data.GetCount(); ++k) {
    CMapContour& other = *data.GetContour(size_t(k));
    if (m_bUseForAll) display.ApplyTo(other);
    if (dlg.m_bAllValue1) other.m_dValue = c.m_dValue;
    if (dlg.m_bAllValue2) other.m_dValue2 = c.m_dValue2;
    if (dlg.m_bAllMargin) {
      other.m_dValue3 = c.m_dValue3;
      other.m_dValue4 = c.m_dValue4;
    }
  }
  Modified();
  Changed();
}

// ---------------------------------------------------------------- commands

void CQvIsolineView::OnReorderContours() {
  // Toggles the mode; only a true result from SetReorder flags the document.
  if (m_Selection.SetReorder(!m_Selection.m_bReorder)) Modified();
  Changed();
}

void CQvIsolineView::OnStepThroughContours() {
  m_Selection.SetStepping(!m_Selection.m_bStepping);
  ShowStatusForSelection();
  Changed();
}

// The selection has to move before the status is shown, as the status texts are built from it; the
// other stepping commands keep the same order.
void CQvIsolineView::OnFirstContour() {
  m_Selection.First();
  ShowStatusForSelection();
  Changed();
}

void CQvIsolineView::OnPreviousContour() {
  m_Selection.Previous();
  ShowStatusForSelection();
  Changed();
}

void CQvIsolineView::OnNextContour() {
  m_Selection.Next();
  ShowStatusForSelection();
  Changed();
}

void CQvIsolineView::OnLastContour() {
  m_Selection.Last();
  ShowStatusForSelection();
  Changed();
}

void CQvIsolineView::OnDeleteSelectedContour() {
  // While digitising, the delete command takes back the last point of the open contour and leaves
  // the document's contours and modified flag alone.
  if (m_bDigitising) {
    if (m_Points.RemoveLast()) Changed();
    return;
  }
  if (m_Selection.DeleteSelected()) {
    Modified();
    Changed();
  }
}

void CQvIsolineView::OnDeleteAllContours() {
  if (plat::MessageBox("Please confirm delete all contours?", {}, plat::Buttons::YesNo,
                       plat::Icon::Question) != plat::IdYes)
    return;
  m_Selection.DeleteAll();
  // With no contours left there is nothing to step through, so the mode is ended.
  if (m_Selection.m_bStepping) m_Selection.SetStepping(false);
  Modified();
  Changed();
}

void CQvIsolineView::OnEditMapRegion() {
  CMapConData& d = Data();
  CMapLimitsDlg dlg(GetWidget());
  dlg.m_nWest = d.m_nWest, dlg.m_nEast = d.m_nEast;
  dlg.m_nSouth = d.m_nSouth, dlg.m_nNorth = d.m_nNorth;
  if (RunIsolineDialog(dlg) != plat::IdOk) return;
  d.m_nWest = dlg.m_nWest, d.m_nEast = dlg.m_nEast;
  d.m_nSouth = dlg.m_nSouth, d.m_nNorth = dlg.m_nNorth;
  // The limits are held both in the data and in the document's region and must be kept equal.
  if (m_pMapRegion) m_pMapRegion->SetRegion(d.m_nWest, d.m_nSouth, d.m_nEast, d.m_nNorth);
  Modified();
  // Only the map part of the update is run; OnInitialUpdate would read the file again.
  MapInitialUpdate();
}

void CQvIsolineView::OnViewContours() {
  const int32_t type = Data().m_nDataType;
  if (type == CMapConList::dtFeature || type == CMapConList::dtBoundary) {
    plat::MessageBox(
        "Feature and boundary data have the display type set individually.\n\n"
        "Right click on a contour to edit the settings.",
        {}, plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  // The settings work on the view's float range, so it is refreshed from the file's values first.
  m_fDataMin = static_cast<float>(m_File.m_dValueLow);
  m_fDataMax = static_cast<float>(m_File.m_dValueHigh);
  EditContourSettings();
  Invalidate();
}

void CQvIsolineView::OnCheckIntersections() {
  // Cleared first, so nothing stays selected when no intersection is found. Index 0 is a valid
  // result; only a negative one means none.
  m_Selection.ClearSelection();
  const int32_t first = CheckIntersections(Data());
  if (first >= 0) m_Selection.Select(first);
  Changed();
}

void CQvIsolineView::OnOpenBackgroundMap() {
  // Zoom mode ends even if the selection of maps is then cancelled.
  m_bZoomMode = 0;
  if (!qvdlg::SelectAndOpenBackgroundMaps(*this, m_projectGroups ? m_projectGroups() : nullptr))
    return;
  if (IsDataLoaded())
    MapInitialUpdate();
  else
    OnInitialUpdate();
  Changed();
}

void CQvIsolineView::OnCloseBackgroundMap() {
  CloseBackgroundMap();
  CloseMapArchive();
  // Runs after both closings, so the map is set up again without the background.
  MapInitialUpdate();
  Changed();
}

void CQvIsolineView::OnColours() {
  qvdlg::CColourDialog dlg(GetWidget());
  dlg.m_nColours = 2;
  dlg.m_crColours[0] = m_pContourControl->m_crLineColour;
  dlg.m_crColours[1] = m_crGridMajor;
  if (RunIsolineDialog(dlg) != plat::IdOk) return;
  m_pContourControl->m_crLineColour = dlg.m_crColours[0];
  // One chosen colour serves both grid line kinds; the dialog was offered the major one.
  m_crGridMajor = m_crGridMinor = dlg.m_crColours[1];
  Invalidate();
}

void CQvIsolineView::OnExportMap() {
  std::string path;
  bool reduce = false;
  if (!AskExportMapSettings(path, reduce)) return;
  // Created after the settings dialog, so the wait cursor covers only the export and goes when the
  // function returns.
  plat::WaitCursor wait;
  if (m_bMapArchiveMode)
    ExportBitmapArchive(path, reduce);
  else
    ExportMapBitmap(path, reduce);
}

void CQvIsolineView::PreparePageSetup() {
  if (!m_pPageSetup) return;
  TakePageSetup(m_pPageSetup->m_pageGen);
  // Without data the name and title are emptied, so those of an earlier file are not printed.
  const bool loaded = IsDataLoaded();
  m_pPageSetup->m_strRunName = loaded ? m_strFileName : std::string();
  m_pPageSetup->m_strRunTitle = loaded ? Data().m_strTitle : std::string();
  m_pPageSetup->m_nMapScale = std::abs(m_nScale);
  m_pPageSetup->m_strProjectTitle = m_strProjectTitle;
}

bool CQvIsolineView::OnSetCursor() {
  return SetMapModeCursor(*this, m_bDragScroll != 0, m_bZoomMode != 0, m_bDigitising != 0);
}
