// The layout document's File, View and Contours commands: file information, the layout
// listing, and the grid file and contour file laid over the map.
#include "datadocs/layout/layout.h"
#include "datadocs/project/qvprojectexc.h"
#include "designer/mainmenu.h"
#include "designer/noise/noiseresults.h"
#include "designer/ui/layout/layoutviewlink.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/listings/qvlayoutdatadlg.h"
#include "foundation/ui/gridview/gridview.h"
#include "foundation/ui/suminfodialog.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

namespace {

using namespace designer_cmd;

// Showing a display's contours: on, and its shading made again.
void ShowContours(CContourControl& display) {
  display.m_bVisible = 1;
  display.m_bShadeChanged = 1;
}

// Hiding clears just the visible flag and leaves the shading state alone. Showing goes through
// ShowContours, so the shading is marked for renewal each time the contours come back.
void ToggleContours(CContourControl& display) {
  if (display.m_bVisible)
    display.m_bVisible = 0;
  else
    ShowContours(display);
}

}  // namespace

// Tells which ids belong to the document, whatever its state. A new command needs a case here, in
// IsDocCommandEnabled and, if the document runs it, in OnDocCommand. Left out of
// IsDocCommandEnabled, it falls to the default there and stays disabled.
bool CQVLayR5Doc::IsDocCommand(int32_t id) {
  switch (id) {
    case kFileInformation:
    case kCloseLayout:
    case kSaveLayout:
    case kSaveLayoutAs:
    case kLayoutData:
    case kAppendLayout:
    case kPrint:
    case kPrintPreview:
    case kPageSetup:
    case kOpenGridFile:
    case kOpenContourFile:
    case kCloseGridFile:
    case kGridFileContours:
    case kSelectGridPlane:
    case kToggleGridContours:
    case kCloseContourFile:
    case kContourFileContours:
    case kToggleContourContours:
      return true;
    default:
      return false;
  }
}

// The two overlays are recognised differently: the grid by having rows of values, which remain
// after its file is closed, and the contour overlay by its file name.
bool CQVLayR5Doc::HasGridOverlay() const { return m_gridOverlay.HasRows(); }
bool CQVLayR5Doc::HasContourOverlay() const { return !m_contourOverlay.m_strFileName.empty(); }

// Two independent conditions decide: an open layout for the layout's own commands, an open project
// for the overlays. An overlay command also needs its overlay loaded, so a file left in memory
// does not enable it without a project.
bool CQVLayR5Doc::IsDocCommandEnabled(int32_t id) const {
  const bool project = m_pProject != nullptr;
  switch (id) {
    case kFileInformation:
    case kCloseLayout:
    case kSaveLayout:
    case kSaveLayoutAs:
    case kLayoutData:
    case kAppendLayout:
      return m_bLayoutOpen != 0;
    case kPrint:
    case kPrintPreview:
    case kPageSetup:
      // Either one is enough, so a project can be printed with no layout open.
      return m_bLayoutOpen != 0 || project;
    case kOpenGridFile:
    case kOpenContourFile:
      return project;
    case kCloseGridFile:
    case kGridFileContours:
    case kToggleGridContours:
      return project && HasGridOverlay();
    case kSelectGridPlane:
      // With a single level there is no other plane to choose.
      return project && HasGridOverlay() && m_gridOverlay.GetLevelCount() > 1;
    case kCloseContourFile:
    case kContourFileContours:
    case kToggleContourContours:
      return project && HasContourOverlay();
    default:
      return false;
  }
}

// Reads the visible flags alone; whether an overlay is loaded is left to IsDocCommandEnabled.
bool CQVLayR5Doc::IsDocCommandChecked(int32_t id) const {
  if (id == kToggleGridContours) return m_gridOverlay.m_Display.m_bVisible != 0;
  if (id == kToggleContourContours) return m_contourOverlay.m_bVisible != 0;
  return false;
}

void CQVLayR5Doc::OnDocCommand(int32_t id) {
  // Some handlers below, such as OnToggleContourContours and OnContourFileContours, do not test
  // for a loaded overlay themselves and rely on this check.
  if (!IsDocCommandEnabled(id)) return;
  switch (id) {
    case kFileInformation:
      OnFileInformation();
      break;
    case kCloseLayout:
      OnCloseLayout();
      break;
    case kSaveLayout:
      DoFileSave();
      break;
    case kSaveLayoutAs:
      OnSaveLayoutAs();
      break;
    case kLayoutData:
      OnLayoutData();
      break;
    case kAppendLayout:
      OnAppendLayout();
      break;
    case kOpenGridFile:
      OnOpenGridFile();
      break;
    case kCloseGridFile:
      OnCloseGridFile();
      break;
    case kSelectGridPlane:
      OnSelectGridPlane();
      break;
    case kGridFileContours:
      OnGridFileContours();
      break;
    case kToggleGridContours:
      OnToggleGridContours();
      break;
    case kOpenContourFile:
      OnOpenContourFile();
      break;
    case kCloseContourFile:
      OnCloseContourFile();
      break;
    case kContourFileContours:
      OnContourFileContours();
      break;
    case kToggleContourContours:
      OnToggleContourContours();
      break;
    default:
      break;  // printing and page set-up are the view's and the frame's
  }
}

// Reports true for OK alone, which is the caller's signal to copy the dialog's values back.
bool CQVLayR5Doc::RunSumInfoDialog(qvdlg::CSumInfoDialog& dialog) {
  return dialog.DoModal() == plat::IdOk;
}

// The result of the dialog is dropped: however it is closed, OnLayoutData reads nothing back. The
// dialog is given the layout and the document themselves to work with.
void CQVLayR5Doc::RunLayoutDataDialog(CQVLayoutDataDlg& dialog) { dialog.DoModal(); }

void CQVLayR5Doc::OnFileInformation() {
  if (!m_pLayout) return;
  qvdlg::CSumInfoDialog dialog;
  dialog.SetFilePath(GetPathName());
  dialog.SetFromHeader(m_pLayout->m_header);
  // Leaving here on cancel keeps the header as it was and the document's modified state unchanged.
  // After OK the document is marked modified even if no value differs.
  if (!RunSumInfoDialog(dialog)) return;
  dialog.GetToHeader(m_pLayout->m_header);
  SetModifiedFlag(true);
}

// Gives one level for each house, in the order of the results, or an empty vector when no usable
// noise run exists. The view, the layout and its HOUSES list may each be missing.
std::vector<float> CQVLayR5Doc::ListingNoiseLevels() const {
  std::vector<float> levels;
  const CHouseNoiseResults* results = m_pView ? m_pView->GetHouseNoiseResults() : nullptr;
  const CLayout* houses = m_pLayout ? m_pLayout->FindLayout("HOUSES") : nullptr;
  // The last run's levels, also after edits since; none once houses were added or removed.
  if (!results || results->m_levels.empty() || !houses ||
      results->m_levels.size() != size_t(houses->GetCount()))
    return levels;
  // A house without values still takes a place, as 0, so that later levels keep their positions.
  // Results of {41.5, 40}, {} and {38} give 41.5, 0 and 38: the first value of each house counts.
  for (const auto& house : results->m_levels) levels.push_back(house.empty() ? 0.0f : house[0]);
  return levels;
}

void CQVLayR5Doc::OnLayoutData() {
  if (!m_pLayout) return;
  CQVLayoutDataDlg dialog(m_pLayout.get(), this, ListingNoiseLevels(),
                          m_pView ? m_pView->GetListingView() : nullptr);
  RunLayoutDataDialog(dialog);
}

void CQVLayR5Doc::OnOpenGridFile() {
  if (!m_pProject) return;
  // Kept from before the file dialog so that a failed load can return to it. A successful load
  // makes the project folder current instead.
  const std::string start = plat::CurrentFolder();
  const std::string folder = m_pProject->GetFolder();
  plat::FileChoiceRequest request;
  request.title = "Open Grid File";
  request.initialFolder = folder;
  request.filter =
      "All (*.*)|*.*|Height data (*.GTH)|*.GTH|Roughness data (*.GTR)|*.GTR|"
      "All ZedeRazo analysis files (*.FTV;*.FD*;*.FM*)|*.FTV;*.FD*;*.FM*|"
      "ZedeRazo normalised velocity (*.FTV)|*.FTV|ZedeRazo wind speed (*.FDV)|*.FDV|"
      "ZedeRazo mean wind speed (*.FMV)|*.FMV|ZedeRazo Watt/m2 (*.FDW)|*.FDW|"
      "ZedeRazo mean Watt/m2 (*.FMW)|*.FMW|ZedeRazo energy yield (*.FDE)|*.FDE|"
      "ZedeRazo mean energy yield (*.FME)|*.FME|Shadow flicker turbines (*.KTM)|*.KTM|"
      "Shadow flicker overall (*.KGM)|*.KGM||";
  request.filterIndex = 2;
  const auto path = plat::ChooseFile(request);
  if (!path) return;
  if (!m_gridOverlay.ReloadAndResetLevels(*path)) {
    plat::MessageBox("Could not open file " + *path);
    plat::SetCurrentFolder(start);
    return;
  }
  // A load can succeed and still leave no rows; the display's switches are then not touched.
  if (HasGridOverlay()) ShowContours(m_gridOverlay.m_Display);
  // The values stay in memory; the file is not held open.
  m_gridOverlay.CGridData::CloseGrid();
  plat::SetCurrentFolder(folder);
  if (m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnCloseGridFile() {
  m_gridOverlay.CloseGrid(false);
  if (m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnSelectGridPlane() {
  CArrayDisplay& display = m_gridOverlay.m_Display;
  const int32_t before = m_gridOverlay.m_nLoadedLevel;
  // Cleared before the selection so that the flag, read afterwards, tells of a change made during
  // this call and not of an earlier one.
  display.m_bChanged = 0;
  const int32_t plane = m_gridOverlay.SelectFlowPlane(before);
  // Both 0 and the plane already loaded count as no new plane. With plane 2 loaded, a result of 0
  // or 2 gives false and 3 gives true.
  const bool newPlane = plane != 0 && plane != before;
  // Changed display settings are reason enough to go on, even when the plane stays the same.
  if (!newPlane && !display.m_bChanged) return;
  if (HasGridOverlay()) {
    // The display is attached to the grid again before its levels are set, and both come before
    // the repaint that draws with them.
    display.AttachGrid(&m_gridOverlay);
    display.SetLevels(false);
  }
  if (m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnGridFileContours() {
  if (!HasGridOverlay()) return;
  m_gridOverlay.m_Display.EditSettings();
  // EditSettings hands back no result here; the display's changed flag decides whether the map is
  // drawn again.
  if (m_gridOverlay.m_Display.m_bChanged && m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnToggleGridContours() {
  if (HasGridOverlay()) ToggleContours(m_gridOverlay.m_Display);
  if (m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnOpenContourFile() {
  if (!m_pProject) return;
  const std::string start = plat::CurrentFolder();
  const std::string folder = m_pProject->GetFolder();
  plat::FileChoiceRequest request;
  request.title = "Open Contour File";
  request.initialFolder = folder;
  request.filter =
      "Height data (*.CTH)|*.CTH|Roughness data (*.CTR)|*.CTR|Boundary data (*.CTB)|*.CTB|"
      "Feature data (*.QVM)|*.QVM|All (*.*)|*.*|";
  request.filterIndex = 1;
  const auto path = plat::ChooseFile(request);
  if (!path) return;
  // The type is settled before anything is loaded. An empty one ends the command without a message
  // and leaves the present overlay in place.
  const std::string type = ChooseContourFileType(*path);
  if (type.empty()) return;
  if (!m_contourOverlay.LoadFile(*path, type)) {
    plat::MessageBox("Could not open file " + *path);
    plat::SetCurrentFolder(start);
    return;
  }
  // Unlike the grid overlay, no test for content comes first: a successful load is enough to
  // switch the contours on.
  ShowContours(m_contourOverlay);
  plat::SetCurrentFolder(folder);
  if (m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnCloseContourFile() {
  m_contourOverlay.Clear();
  if (m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnContourFileContours() {
  const std::string& type = m_contourOverlay.m_strFileType;
  // The comparison is exact, in upper case and without a dot. A type of CTH or CTR passes on to
  // the common settings below, while QVM and CTB stop at the message.
  if (type == "QVM" || type == "CTB") {
    plat::MessageBox(
        "Feature and boundary files have their display set for each contour.\n\n"
        "Use the Contour Viewer to edit the display settings.",
        {}, plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  m_contourOverlay.EditSettings();
  // Settings closed without a change leave the flag unset by them, and an unset flag saves
  // redrawing the map.
  if (m_contourOverlay.m_bChanged && m_pView) m_pView->Repaint();
}

void CQVLayR5Doc::OnToggleContourContours() {
  ToggleContours(m_contourOverlay);
  if (m_pView) m_pView->Repaint();
}
