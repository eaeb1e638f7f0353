// The grid view's digitising mode: contours traced with the mouse over the map into a
// height, roughness, feature or boundary file.
#include "gridviewer/ui/qvmeshgridview.h"

#include "foundation/geometry/mapregion.h"
#include "gridviewer/ui/digitisemenu.h"
#include "gridviewer/ui/drawdigitisedcontours.h"
#include "gridviewer/ui/qvdigitnewdlg.h"
#include "gridviewer/ui/qvvaluedialog.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/levels/contourcontrol.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace {

// A scroll area shows its contents and takes the mouse in its viewport, so the cursor and the menu
// position must refer to that child. Any other widget is used as it is, and null comes back as
// null.
QWidget* MouseTarget(QWidget* w) {
  if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
  return w;
}

}  // namespace

// The base draws first so that the contours lie over the map. The points of the open contour are
// handed over only while one is being captured; stored contours come from the set.
void CQvMeshGridView::OnDraw(plat::DC* dc) {
  CGridView::OnDraw(dc);
  if ((m_bDigitising || m_bDigitisedShown) && m_pMapRegion)
    DrawDigitisedContours(*dc, *m_pMapRegion, m_DigitisedSet, m_bCapturing ? &m_Points : nullptr,
                          m_pContourControl->m_crLineColour);
}

// Reads the mode flags, so callers set them before the call.
void CQvMeshGridView::DigitisingChanged() {
  if (QWidget* w = GetWidget()) {
    QWidget* target = MouseTarget(w);
    if (m_bDigitising)
      target->setCursor(Qt::CrossCursor);
    else
      target->unsetCursor();
  }
  Invalidate();
  if (m_stateSink) m_stateSink();
}

void CQvMeshGridView::OnDigitise() {
  if (m_bDigitising) {
    plat::MessageBox("Click the right button and select exit to finish");
    return;
  }
  // A left click would otherwise still zoom instead of adding points. Since this is already
  // changed, the cancelled paths below also go through DigitisingChanged, which tells the toolbar.
  m_bZoomMode = 0;
  if (HasDigitisedData()) {
    const plat::Answer more = plat::MessageBox(
        "Some digitised data is already stored.\n\n"
        "Do you want to add more contours to the same file?",
        {}, plat::Buttons::YesNoCancel, plat::Icon::Question);
    if (more == plat::IdCancel) return DigitisingChanged();
    // Yes keeps the set, its path and its kind, so the next Exit writes the old and new contours
    // together to the same file.
    if (more == plat::IdYes) {
      m_bDigitising = m_bDigitisedShown = 1;
      return DigitisingChanged();
    }
  }
  qvdlg::CDigitNewDlg dlg(GetWidget());
  if (const CMapRegion* r = m_pMapRegion) {
    dlg.m_nWest = r->GetXMin();
    dlg.m_nEast = r->GetXMax();
    dlg.m_nSouth = r->GetYMin();
    dlg.m_nNorth = r->GetYMax();
  }
  dlg.m_nWEOrigin = dlg.m_nSNOrigin = 0;
  if (dlg.DoModal() != plat::IdOk) return DigitisingChanged();

  // The former set is dropped only after OK; cancelling the dialog leaves it and its path as they
  // were.
  m_DigitisedSet.Clear();
  m_strDigitisedPath = dlg.m_strFileName;
  m_DigitisedSet.m_strTitle = dlg.m_strTitle;
  m_DigitisedSet.m_nWest = dlg.m_nWest;
  m_DigitisedSet.m_nEast = dlg.m_nEast;
  m_DigitisedSet.m_nSouth = dlg.m_nSouth;
  m_DigitisedSet.m_nNorth = dlg.m_nNorth;
  m_DigitisedSet.m_nOriginEasting = dlg.m_nWEOrigin;
  m_DigitisedSet.m_nOriginNorthing = dlg.m_nSNOrigin;
  SetDigitisedKind(m_DigitisedSet, dlg.m_nDataType, dlg.m_fDefaultValue);
  // The kind is kept in the view as well as in the set: it selects the form of the value dialog
  // and decides whether End is offered.
  m_nDigitiseKind = dlg.m_nDataType;
  m_bCapturing = 0;
  ShowDigitisingInstructions();
  m_bDigitising = m_bDigitisedShown = 1;
  DigitisingChanged();
}

// The level is asked before anything changes, so Cancel opens no contour. It waits in m_dLevel
// until StoreContour builds the contour from it.
void CQvMeshGridView::OnNewContour() {
  qvdlg::CValueDialog dlg(GetWidget());
  dlg.m_nKind = m_nDigitiseKind;
  if (dlg.DoModal() != plat::IdOk) return;
  m_Points.Allocate();
  m_Points.Clear();
  m_bCapturing = 1;
  m_dLevel = dlg.m_fLevel;
  DigitisingChanged();
}

// An empty result from MakeDigitisedContour adds nothing; otherwise the set takes over the
// contour.
void CQvMeshGridView::StoreContour() {
  if (auto contour = MakeDigitisedContour(m_dLevel, m_Points))
    m_DigitisedSet.AddContour(std::move(contour));
}

// The contour is built from m_Points, so it must be stored before they are cleared. With capturing
// off by the time the menu opens, New and Exit are enabled there, End and Close greyed.
void CQvMeshGridView::OnEndContour() {
  StoreContour();
  m_bCapturing = 0;
  m_Points.Clear();
  DigitisingChanged();
  ShowDigitiseMenu(m_ptLastClick);
}

void CQvMeshGridView::OnCloseContour() {
  // Points A, B, C are stored as A, B, C, A. Without a point there is no first one to repeat.
  if (m_Points.Count() > 0) m_Points.Add(m_Points.East(0), m_Points.North(0));
  OnEndContour();
}

void CQvMeshGridView::OnExitDigitising() {
  m_bDigitising = m_bCapturing = 0;
  m_Points.Clear();
  // Counts stored contours only; points of a contour still open do not make the set non-empty.
  if (!HasDigitisedData()) {
    plat::MessageBox("There are no contours. A new file has not been created.");
  } else if (!m_DigitisedSet.WriteFile(m_strDigitisedPath, CMapConList::fmtOwn, 0)) {
    // The set stays in memory: digitising again with the same file writes it once more.
    plat::MessageBox("The digitised data could not be written to " + m_strDigitisedPath +
                         "\n\n" + m_DigitisedSet.GetErrorText(),
                     {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  }
  DigitisingChanged();
}

// New and Exit belong between contours, End and Close inside one, so the menu lets nobody leave
// with a contour open. With a roughness contour open, only Close and the two zoom items are
// enabled.
bool CQvMeshGridView::IsDigitiseCommandEnabled(int id) const {
  switch (id) {
    case ID_NEW_CONTOUR:
    case ID_EXIT_DIGITISING:
      return m_bDigitising && !m_bCapturing;
    case ID_END_CONTOUR:
      // A roughness area is always closed.
      return m_bDigitising && m_bCapturing && m_nDigitiseKind != dkRoughness;
    case ID_CLOSE_CONTOUR:
      return m_bDigitising && m_bCapturing;
    case ID_ZOOM_IN:
    case ID_ZOOM_OUT:
      return true;
    default:
      return false;
  }
}

bool CQvMeshGridView::OnDigitiseCommand(int id) {
  if (!IsDigitiseCommandEnabled(id)) return false;
  switch (id) {
    case ID_NEW_CONTOUR:
      OnNewContour();
      break;
    case ID_END_CONTOUR:
      OnEndContour();
      break;
    case ID_CLOSE_CONTOUR:
      OnCloseContour();
      break;
    case ID_EXIT_DIGITISING:
      OnExitDigitising();
      break;
    // Only the zoom ids get here, as the check above refused the others. The zoom acts where the
    // menu was opened, not where its item was clicked.
    default:
      ZoomAtPoint(id == ID_ZOOM_IN, m_ptPopup);
      break;
  }
  return true;
}

void CQvMeshGridView::ShowDigitiseMenu(plat::Point device) {
  QWidget* w = GetWidget();
  if (!w || !m_bDigitising) return;
  // Noted before the menu runs, because a zoom item uses it afterwards.
  m_ptPopup = device;
  m_bPopupOpen = 1;
  // A result of 0 means nothing was chosen, which is also why the separators can carry id 0.
  const int chosen = PopupDigitiseMenu(
      MouseTarget(w), device,
      {{ID_NEW_CONTOUR, "&New contour..."},
       {ID_END_CONTOUR, "&End and save contour"},
       {ID_CLOSE_CONTOUR, "&Close and save contour (form polygon)"},
       {0, nullptr},
       {ID_ZOOM_IN, "Zoom In"},
       {ID_ZOOM_OUT, "Zoom Out"},
       {0, nullptr},
       {ID_EXIT_DIGITISING, "E&xit  (end digitising, save file)"}},
      [this](int id) { return IsDigitiseCommandEnabled(id); });
  m_bPopupOpen = 0;
  // Run after the menu has closed: End and Close open it again.
  if (chosen) OnDigitiseCommand(chosen);
}

// Turns window pixels into logical units and these into ground coordinates, so captured points
// stay in place when the map is zoomed or scrolled. Without a map region there is no such
// conversion and the click is ignored.
void CQvMeshGridView::AddCapturedPoint(plat::Point device) {
  if (!m_pMapRegion) return;
  const plat::Point lp = DeviceToLogical(device);
  double east = 0, north = 0;
  DigitisedPointAt(*m_pMapRegion, lp.x, lp.y, east, north);
  m_Points.Add(east, north);
  // Kept in window pixels, the units ShowDigitiseMenu takes when End or Close reopens the menu.
  m_ptLastClick = device;
  m_bMouseInside = 1;  // the status shows the point clicked
  UpdateStatusText(lp.x, lp.y);
  Invalidate();
}
