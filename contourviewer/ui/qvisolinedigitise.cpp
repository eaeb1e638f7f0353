// The contour view's digitising mode: new contours clicked over the map into a new file,
// into the open file, or onto the end of a selected contour.
#include "contourviewer/ui/qvisolineview.h"

#include "contourviewer/ui/contourboundarydlg.h"
#include "contourviewer/ui/dialogrun.h"
#include "contourviewer/ui/qvisoliner5doc.h"
#include "foundation/geometry/mapregion.h"
#include "gridviewer/ui/digitisemenu.h"
#include "gridviewer/ui/drawdigitisedcontours.h"
#include "gridviewer/ui/qvdigitnewdlg.h"
#include "gridviewer/ui/qvvaluedialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/levels/contourcontrol.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A scroll area's cursor and mouse positions belong to its viewport child, so the cursor and the
// popup menu must both go to that widget.
QWidget* DigitiseTarget(QWidget* w) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
  return w;
}

// A level as the digitised contours keep it: five decimals.
double FiveDecimals(double value) { return std::trunc(value * 100000 + 0.5) / 100000; }

}  // namespace

// Callers set m_bDigitising first, since the cursor is chosen from the flag. Without a widget the
// cursor step is skipped and Changed() still runs.
void CQvIsolineView::DigitisingChanged() {
  if (QWidget* w = GetWidget()) {
    QWidget* target = DigitiseTarget(w);
    if (m_bDigitising)
      target->setCursor(Qt::CrossCursor);
    else
      target->unsetCursor();
  }
  Changed();
}

// Starts the mode by one of three routes: going on with contours already digitised, adding to the
// open file (perhaps by extending the selected contour), or a new file. Each route sets
// m_bDigitising after its last question, so a cancel leaves the mode off.
void CQvIsolineView::OnDigitise() {
  if (m_bDigitising) {
    plat::MessageBox("Click the right button and select exit to finish");
    return;
  }
  // These are reset before the first question and stay reset after a cancel; the open-file route
  // sets m_bIntoOpenFile again.
  m_bZoomMode = 0;
  m_bIntoOpenFile = 0;
  m_bDigUseForAll = 0;
  CContourSelection& s = m_Selection;
  // Shared ending of the routes that start without an open contour. The mode flags must be set
  // before it is called, because DigitisingChanged reads them.
  auto finish = [this] {
    if (m_Selection.m_pSelected) {
      m_Selection.ClearSelection();
      m_Selection.m_nSelectedPoint = -1;
    }
    DigitisingChanged();
  };
  // Yes resumes with the stored contours, their settings and their path untouched. No goes on to
  // the routes below, which clear m_Digitised once their own questions are answered.
  if (m_Digitised.GetCount() > 0) {
    const plat::Answer more = plat::MessageBox(
        "Some digitised data is already stored.\n\n"
        "Do you want to add more contours to the same file?",
        {}, plat::Buttons::YesNoCancel, plat::Icon::Question);
    if (more == plat::IdCancel) return;
    if (more == plat::IdYes) {
      m_bDigitising = m_bDigitisedData = 1;
      return finish();
    }
  }
  CMapConData& data = Data();
  // Everything in this block returns, so the new-file route is reached only when the open set has
  // no contours and nothing is selected.
  if (data.GetCount() > 0 || s.m_pSelected) {
    bool extend = false;
    if (s.m_pSelected) {
      const plat::Answer a = plat::MessageBox("Do you want to extend the selected contour?", {},
                                              plat::Buttons::YesNoCancel, plat::Icon::Question);
      if (a == plat::IdCancel) return;
      extend = a == plat::IdYes;
    }
    // Asked when nothing is selected or when extending was refused. No and Cancel both stop here;
    // No also tells the user to close the file first.
    if (!extend) {
      const plat::Answer a = plat::MessageBox("Do you want to add more contours to the open file?",
                                              {}, plat::Buttons::YesNoCancel, plat::Icon::Question);
      if (a == plat::IdNo) {
        plat::MessageBox("Please close the open file if you want to start digitising a new one.",
                         {}, plat::Buttons::Ok, plat::Icon::Information);
        return;
      }
      if (a != plat::IdYes) return;
      s.ClearSelection();
    }
    // Into the open file: the digitised set takes the open set's settings.
    m_strDigitisedPath.clear();
    m_Digitised.Clear();
    m_Digitised.m_dDefaultValue = data.m_dDefaultValue;
    m_Digitised.m_nDataType = data.m_nDataType;
    m_Digitised.m_nContourType = data.m_nContourType;
    m_Digitised.m_nDefaultType = data.m_nDefaultType;
    m_Digitised.m_strTitle = data.m_strTitle;
    m_Digitised.m_nWest = data.m_nWest, m_Digitised.m_nEast = data.m_nEast;
    m_Digitised.m_nSouth = data.m_nSouth, m_Digitised.m_nNorth = data.m_nNorth;
    m_Digitised.m_nOriginEasting = data.m_nOriginEasting;
    m_Digitised.m_nOriginNorthing = data.m_nOriginNorthing;
    m_nDigitiseKind = DigitisedKindOf(data.m_nDataType);
    m_bDigitising = m_bDigitisedData = m_bIntoOpenFile = 1;
    if (!extend) {
      ShowDigitisingInstructions();
      return finish();
    }
    // The selected contour becomes the open contour; a closing point is left out.
    const int32_t position = s.FindSelected();
    CMapContour& c = *s.m_pSelected;
    // The smaller of the stated count and the eastings held, so the copy loop cannot run past the
    // end of m_Eastings.
    int32_t n = std::min<int32_t>(c.m_nPoints, static_cast<int32_t>(c.m_Eastings.size()));
    // An exact comparison works because OnCloseDigitisedContour ends a contour with a copy of its
    // first point. Points A B C D A give n = 5, cut to 4, so new clicks follow D. A single point
    // does not count as closed.
    const bool closed = n > 1 && c.m_Eastings[0] == c.m_Eastings[size_t(n - 1)] &&
                        c.m_Northings[0] == c.m_Northings[size_t(n - 1)];
    if (closed) --n;
    // Points and value are copied out before the erase below, which ends the contour that c refers
    // to.
    m_Points.Allocate();
    m_Points.Clear();
    for (int32_t k = 0; k < n; ++k) m_Points.Add(c.m_Eastings[size_t(k)], c.m_Northings[size_t(k)]);
    m_dDigValue1 = c.m_dValue;
    m_bContourOpen = 1;
    // From here the contour exists only as m_Points and m_dDigValue1. It returns to the open set
    // once it has been ended or closed and OnExitDigitising has moved it back.
    if (position >= 0) data.m_Contours.erase(data.m_Contours.begin() + position);
    s.ClearSelection();
    if (closed) plat::MessageBox("The contour was closed so the last point has been deleted");
    DigitisingChanged();
    return;
  }

  // A new file.
  if (m_pDoc && m_bHasData && !m_pDoc->SaveModified()) return;
  if (m_pDoc) m_pDoc->DeleteContents();
  qvdlg::CDigitNewDlg dlg(GetWidget());
  // The dialog starts from the limits of the map now shown, with the origin at 0, 0.
  if (const CMapRegion* r = m_pMapRegion) {
    dlg.m_nWest = r->GetXMin(), dlg.m_nEast = r->GetXMax();
    dlg.m_nSouth = r->GetYMin(), dlg.m_nNorth = r->GetYMax();
  }
  dlg.m_nWEOrigin = dlg.m_nSNOrigin = 0;
  // m_bDigitising is still 0 on this path, so a cancel restores the normal cursor.
  if (RunIsolineDialog(dlg) != plat::IdOk) return DigitisingChanged();
  m_strDigitisedPath = dlg.m_strFileName;
  m_Digitised.Clear();
  m_Digitised.m_strTitle = dlg.m_strTitle;
  m_Digitised.m_nWest = dlg.m_nWest, m_Digitised.m_nEast = dlg.m_nEast;
  m_Digitised.m_nSouth = dlg.m_nSouth, m_Digitised.m_nNorth = dlg.m_nNorth;
  m_Digitised.m_nOriginEasting = dlg.m_nWEOrigin;
  m_Digitised.m_nOriginNorthing = dlg.m_nSNOrigin;
  m_nDigitiseKind = dlg.m_nDataType;
  SetDigitisedKind(m_Digitised, dlg.m_nDataType, dlg.m_fDefaultValue);
  m_bDigitising = m_bDigitisedData = 1;
  if (m_pMapRegion) m_pMapRegion->SetRegion(dlg.m_nWest, dlg.m_nSouth, dlg.m_nEast, dlg.m_nNorth);
  MapInitialUpdate();
  ShowDigitisingInstructions();
  finish();
}

// Asks for the values that suit the data type, then opens an empty point list. The answers wait in
// m_dDigValue1 to m_dDigValue4 and m_DigDisplay until StoreDigitisedContour uses them, and also
// serve as the next dialog's starting values. A cancel returns before any contour is opened.
void CQvIsolineView::OnNewDigitisedContour() {
  const int32_t type = m_Digitised.m_nDataType;
  if (type == CMapConList::dtHeight) {
    qvdlg::CValueDialog dlg(GetWidget());
    dlg.m_nKind = dkHeight;
    dlg.m_fLevel = static_cast<float>(m_dDigValue1);
    if (RunIsolineDialog(dlg) != plat::IdOk) return;
    // The dialog's level is a float; widened to double, 0.1 reads as about 0.1000000015, and the
    // rounding brings it back to 0.1.
    m_dDigValue1 = FiveDecimals(dlg.m_fLevel);
    // Heights ask for the level alone. The other values and the display are set afresh, so nothing
    // carries over from a contour of another type.
    m_dDigValue2 = 0, m_dDigValue3 = -50, m_dDigValue4 = 1;
    m_DigDisplay = {0, 0, 0, 1, 0};
    m_bDigUseForAll = 0;
  } else if (type == CMapConList::dtRoughness || type == CMapConList::dtBoundary) {
    CContourBoundaryDlg dlg(GetWidget());
    dlg.m_nDataType = type;
    dlg.m_nContourType = m_Digitised.m_nContourType;
    dlg.m_dValue1 = m_dDigValue1, dlg.m_dValue2 = m_dDigValue2;
    dlg.m_dMargin = m_dDigValue3;
    dlg.m_nBoundaryKind = m_dDigValue4 != 0 ? 1 : 0;
    m_DigDisplay.MakeRegion();
    dlg.m_Display = m_DigDisplay;
    dlg.m_bDisplayForAll = m_bDigUseForAll;
    dlg.m_bUseForAllAllowed = 0;
    if (RunIsolineDialog(dlg) != plat::IdOk) return;
    m_dDigValue1 = FiveDecimals(dlg.m_dValue1);
    m_dDigValue2 = FiveDecimals(dlg.m_dValue2);
    m_dDigValue3 = dlg.m_dMargin;
    m_dDigValue4 = dlg.m_nBoundaryKind ? 1 : 0;
    m_bDigUseForAll = dlg.m_bDisplayForAll;
    m_DigDisplay = dlg.m_Display;
    // An area style of 0 is not kept for these areas: 0 becomes 1, while 3 stays 3.
    m_DigDisplay.areaStyle = std::max(m_DigDisplay.areaStyle, 1);
  } else if (type == CMapConList::dtFeature) {
    // With m_bDigUseForAll set, the dialog is skipped and m_DigDisplay is used again. OnDigitise
    // and OnExitDigitising clear the flag, so a new session asks once more.
    if (!m_bDigUseForAll) {
      // A copy is edited, so a cancel keeps the previous display. Raising lineWord to 1 when there
      // is no area style means the dialog starts with at least one of the two set.
      ContourDisplay display = m_DigDisplay;
      if (display.areaStyle == 0) display.lineWord = std::max(display.lineWord, 1);
      if (!EditContourDisplay(display, type, m_Digitised.m_nContourType, m_bDigUseForAll, true))
        return;
      m_DigDisplay = display;
    }
    m_dDigValue1 = m_dDigValue2 = 0, m_dDigValue3 = -50, m_dDigValue4 = 1;
  } else {
    plat::MessageBox("Data type not recognised - please contact Kelmor");
    // No dialog fits an unknown type, so the whole mode ends rather than just this contour.
    m_bDigitising = m_bContourOpen = 0;
    return DigitisingChanged();
  }
  m_Points.Allocate();
  m_Points.Clear();
  // From now on OnDigitiseClick adds points instead of opening the menu, and the menu refuses New
  // and Exit until this contour is dealt with.
  m_bContourOpen = 1;
  DigitisingChanged();
}

// Turns m_Points and the waiting values into a contour owned by m_Digitised. m_Points is left as
// it is for the caller to clear, and an empty list stores nothing.
void CQvIsolineView::StoreDigitisedContour() {
  const int32_t n = m_Points.Count();
  if (n < 1) return;
  auto c = std::make_unique<CMapContour>(m_dDigValue1, m_dDigValue2, n, m_Digitised.m_nContourType);
  c->m_dValue3 = m_dDigValue3;
  c->m_dValue4 = m_dDigValue4;
  m_DigDisplay.ApplyTo(*c);
  // Must come before the indexed writes below, and CalcExtents after them, since the extents
  // depend on the finished points.
  c->AllocatePoints();
  for (int32_t k = 0; k < n; ++k) {
    c->m_Eastings[size_t(k)] = m_Points.East(k);
    c->m_Northings[size_t(k)] = m_Points.North(k);
  }
  c->CalcExtents();
  m_Digitised.AddContour(std::move(c));
}

// Stores before clearing the points, and closes the contour before reopening the menu, so that New
// and Exit are enabled there.
void CQvIsolineView::OnEndDigitisedContour() {
  StoreDigitisedContour();
  m_bContourOpen = 0;
  m_Points.Clear();
  DigitisingChanged();
  ShowDigitiseMenu(m_ptMenu);
}

void CQvIsolineView::OnCloseDigitisedContour() {
  if (m_Points.Count() > 0) {
    // Points A B C become A B C A, the form OnDigitise recognises as closed. With no points the
    // step is skipped and nothing is stored.
    m_Points.Add(m_Points.East(0), m_Points.North(0));
    // Set before OnEndDigitisedContour, because storing copies m_DigDisplay into the contour.
    m_DigDisplay.MakeRegion();
  }
  OnEndDigitisedContour();
}

// Drops the open points only; contours already stored stay. Unlike End and Close, it does not
// reopen the menu.
void CQvIsolineView::OnDiscardDigitisedContour() {
  m_bContourOpen = 0;
  m_Points.Clear();
  DigitisingChanged();
}

// Repeats until the write returns 1 or the file chooser is cancelled. The chosen name replaces
// m_strDigitisedPath, so OnExitDigitising later opens the file that was really written.
bool CQvIsolineView::WriteDigitisedFile() {
  for (;;) {
    if (m_Digitised.WriteFile(m_strDigitisedPath, CMapConList::fmtOwn, 0) == 1) return true;
    plat::MessageBox("The digitised data could not be written to " + m_strDigitisedPath +
                         "\n\n" + m_Digitised.GetErrorText(),
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
    // The contours stay: another name may be chosen, or digitising goes on.
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.initialFolder = plat::CurrentFolder();
    request.filter = DigitisedFilter(m_nDigitiseKind);
    request.defaultExtension = DigitisedExtension(m_nDigitiseKind);
    request.mustExist = false;
    const std::optional<std::string> path = plat::ChooseFile(request);
    if (!path) return false;
    m_strDigitisedPath = *path;
  }
}

// Ends the mode. A new file is written and then opened as a document; contours for the open file
// are moved into its set, which is marked modified. With no contours, a message is shown and the
// mode just ends.
void CQvIsolineView::OnExitDigitising() {
  m_bDigUseForAll = 0;
  if (m_Digitised.GetCount() > 0) {
    if (!m_bIntoOpenFile) {
      // When the write is given up, m_bDigitising and the contours stay as they are, so the user
      // can go on digitising or exit again.
      if (!WriteDigitisedFile()) return DigitisingChanged();
      // The mode is ended and the digitised set emptied before OpenFile, which updates the view
      // and would otherwise find it still digitising.
      m_bDigitising = m_bContourOpen = 0;
      m_Digitised.Clear();
      m_Points.Clear();
      const std::string path = m_strDigitisedPath;
      if (m_pDoc) m_pDoc->OpenFile(path);
      return DigitisingChanged();
    }
    CMapConData& data = Data();
    // Moving leaves null pointers behind in m_Digitised, so its list is cleared straight after the
    // loop. Contours without points are not moved and go with that clear.
    for (std::unique_ptr<CMapContour>& c : m_Digitised.m_Contours)
      if (c && c->m_nPoints >= 1) data.AddContour(std::move(c));
    m_Digitised.m_Contours.clear();
    Modified();
  } else {
    plat::MessageBox(m_bIntoOpenFile ? "No contours have been added"
                                     : "There are no contours. A new file has not been created.");
  }
  m_bDigitising = m_bContourOpen = 0;
  m_Points.Clear();
  DigitisingChanged();
}

// The one rule for both the menu's greying and OnDigitiseCommand. New and Exit need the current
// contour finished, so leaving the mode by command cannot drop points still being clicked.
bool CQvIsolineView::IsDigitiseCommandEnabled(int id) const {
  if (!m_bDigitising) return false;
  const bool open = m_bContourOpen != 0;
  const int32_t type = m_Digitised.m_nDataType;
  switch (id) {
    case ID_NEW_CONTOUR:
    case ID_EXIT_DIGITISING:
      return !open;
    case ID_DISCARD_CONTOUR:
    case ID_CLOSE_CONTOUR:
      return open;
    case ID_END_CONTOUR:
      // Roughness and boundary areas are stored closed only.
      return open && (type == CMapConList::dtHeight || type == CMapConList::dtFeature);
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
      return true;
    default:
      return false;
  }
}

bool CQvIsolineView::OnDigitiseCommand(int id) {
  // Checked again because an id from m_menuChoice has not passed through the menu's own greying.
  if (!IsDigitiseCommandEnabled(id)) return false;
  switch (id) {
    case ID_NEW_CONTOUR: OnNewDigitisedContour(); break;
    case ID_DISCARD_CONTOUR: OnDiscardDigitisedContour(); break;
    case ID_END_CONTOUR: OnEndDigitisedContour(); break;
    case ID_CLOSE_CONTOUR: OnCloseDigitisedContour(); break;
    case ID_EXIT_DIGITISING: OnExitDigitising(); break;
    // The check above lets through just the two zoom ids beyond those listed, so this case means
    // zoom in or zoom out about the menu's position.
    default: ZoomAtPoint(id == ID_ZOOM_IN, m_ptMenu); break;
  }
  return true;
}

void CQvIsolineView::ShowDigitiseMenu(plat::Point client) {
  QWidget* w = GetWidget();
  if (!w || !m_bDigitising) return;
  // Kept for the commands: zooming centres on this point, and End and Close reopen the menu here.
  m_ptMenu = client;
  m_bMenuOpen = 1;
  int chosen = 0;
  // When set, m_menuChoice supplies the command id in place of the popup; 0 means nothing was
  // chosen.
  if (m_menuChoice) {
    chosen = m_menuChoice();
  } else {
    chosen = PopupDigitiseMenu(DigitiseTarget(w), client,
                               {{ID_NEW_CONTOUR, "New contour..."},
                                {ID_DISCARD_CONTOUR, "Delete Contour"},
                                {ID_END_CONTOUR, "End and save contour"},
                                {ID_CLOSE_CONTOUR, "Close and save contour (form polygon)"},
                                {0, nullptr},
                                {ID_ZOOM_IN, "Zoom In"},
                                {ID_ZOOM_OUT, "Zoom Out"},
                                {0, nullptr},
                                {ID_EXIT_DIGITISING, "Exit  (end digitising)"}},
                               [this](int id) { return IsDigitiseCommandEnabled(id); });
  }
  m_bMenuOpen = 0;
  // Run after the menu has closed: End and Close open it again.
  if (chosen) OnDigitiseCommand(chosen);
}

void CQvIsolineView::OnDigitiseClick(plat::Point client) {
  // Without an open contour a click has nothing to extend, and without a map region it has no map
  // position, so both cases open the menu.
  if (!m_bContourOpen || !m_pMapRegion) {
    ShowDigitiseMenu(client);
    return;
  }
  const plat::Point lp = DeviceToLogical(client);
  double east = 0, north = 0;
  DigitisedPointAt(*m_pMapRegion, lp.x, lp.y, east, north);
  m_Points.Add(east, north);
  ShowStatus(lp);
  Invalidate();
}

void CQvIsolineView::DrawDigitised(plat::DC* dc) {
  if (!dc || !m_pMapRegion) return;
  // The points being clicked are not yet in m_Digitised, so they are passed separately while a
  // contour is open.
  DrawDigitisedContours(*dc, *m_pMapRegion, m_Digitised, m_bContourOpen ? &m_Points : nullptr,
                        m_pContourControl->m_crLineColour);
}
