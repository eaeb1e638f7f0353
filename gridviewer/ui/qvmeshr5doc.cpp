/*
 * Keeps one grid file open for the grid view and carries the commands that replace, save, export
 * or modify it. Opening records the file first and then has the view prepare and load it; closing
 * clears the record, boundaries and title before the view is reset. Boundaries for a height
 * modification are held beside the file. Saving and native output write the rows loaded in the
 * view and then drop the boundaries, so that a modification is not counted twice. When a
 * background map is shown, an emptied document falls back to the scratch grid under it.
 */
#include "gridviewer/ui/qvmeshr5doc.h"

#include "gridviewer/genericgrid.h"
#include "gridviewer/heightmodification.h"
#include "gridviewer/ui/heightmoddlg.h"
#include "gridviewer/ui/heightmodtypedlg.h"
#include "gridviewer/ui/qvgridfilldlg.h"
#include "gridviewer/ui/qvgridnewdlg.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "mapview/ui/dialogs/mapregionsdlg.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <cstdio>

namespace {

// The position of an entry is the filter index that ExportPath and ExportFormat turn into an
// extension and a format, so a change of order here has to be made there too.
const char* const kExportFilter =
    "Generic XYZ data (*.XYZ)|*.XYZ|Surfer data (*.GRD)|*.GRD|AutoCad DXF data (*.DXF)|*.DXF|"
    "Arc/Info ASCII grid data (*.ASC)|*.ASC|Arc/Info E00 grid data (*.E00)|*.E00||";

// "data/hill.gth" gives "hill.gth"; a name without a separator comes back whole.
std::string FileNameOf(const std::string& path) {
  const size_t sep = plat::LastSeparator(path);
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

}  // namespace

CQvMeshR5Doc::CQvMeshR5Doc() = default;

CQvMeshR5Doc::~CQvMeshR5Doc() = default;

bool CQvMeshR5Doc::OnNewDocument() {
  CloseGrid();
  return true;
}

// Asks nothing about unsaved changes, so a caller that must not lose them calls SaveModified
// first, as OnFileNew does. The view is reset but not updated: the caller goes on with
// ShowMapAlone, an initial update or another open.
void CQvMeshR5Doc::CloseGrid() {
  m_File.Close();
  ClearBoundaries();
  SetModifiedFlag(false);
  SetPathName({}, false);
  SetTitle({});
  if (m_pView) m_pView->ResetGrid();
}

// True means that CreateScratchGrid has already updated the view; on false the caller does it. The
// path and title stay empty, so the scratch grid never appears as a named document.
bool CQvMeshR5Doc::ShowMapAlone() {
  if (!m_pView || !m_pView->m_bBackgroundLoaded || !m_pView->CreateScratchGrid()) return false;
  SetPathName({}, false);
  SetTitle({});
  return true;
}

bool CQvMeshR5Doc::OnOpenDocument(const std::string& path) {
  // The old grid goes before the new one is tried, so a refused file does not bring it back. A
  // scratch grid counts as open and is closed here as well.
  if (m_File.m_bOpen) CloseGrid();
  if (!m_File.Open(path)) {
    // True is returned here too when the map is back on show, though the grid asked for was not
    // opened.
    SetModifiedFlag(false);
    // A map shown alone goes back over its scratch grid.
    if (ShowMapAlone()) return true;
    if (m_pView) m_pView->OnInitialUpdate();
    return false;
  }
  SetTitle(FileNameOf(path));
  SetPathName(path);
  // Contour levels and scale have to be settled before the initial update loads the grid with
  // them.
  if (m_pView) {
    m_pView->PrepareForNewGrid();
    m_pView->OnInitialUpdate();
  }
  UpdateAllViews(nullptr);
  return true;
}

// The path argument is not used: the rows go back to the file they were opened from.
bool CQvMeshR5Doc::OnSaveDocument(const std::string&) {
  if (m_File.m_strGridPath.empty() || !m_File.SaveAllowed()) return false;
  if (!m_pView || !m_pView->HasRows()) return false;
  if (IsModified() &&
      plat::MessageBox("The grid file is being saved with the height modification included,\n"
                       "therefore the height modification file will be closed to avoid "
                       "including twice.\n\nContinue with save?",
                       {}, plat::Buttons::YesNo, plat::Icon::Information) != plat::IdYes)
    return false;
  m_pView->m_strGridPath = m_File.m_strGridPath;
  if (!m_pView->SaveGridData()) {
    m_File.ReportSaveFailure();
    return false;
  }
  m_File.SaveDone();
  // The saved rows already contain the modification. A height of 10 raised by 2 is now 12 in the
  // file; with the boundaries still held, the next load would make it 14.
  ClearBoundaries();
  SetModifiedFlag(false);
  return true;
}

void CQvMeshR5Doc::OnFileSaveAs() {
  if (!m_File.m_bOpen || m_File.m_bScratch) return;
  // While boundaries are held the rows differ from the file, so only native output is offered.
  if (HoldsBoundaries()) {
    OutputQVGRID();
    return;
  }
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = plat::CurrentFolder();
  request.filter = kExportFilter;
  request.mustExist = false;
  request.filterIndex = m_nExportFilter;
  // Starts at the last filter used, and the chooser writes the new one through the pointer. It is
  // remembered only if a file was chosen, so Cancel keeps the former one.
  int32_t chosen = m_nExportFilter;
  request.chosenFilterIndex = &chosen;
  const std::string folder = plat::CurrentFolder();
  const std::optional<std::string> path = plat::ChooseFile(request);
  if (path) {
    m_nExportFilter = chosen;
    ExportAs(*path, chosen);
  }
  // Reached after Cancel as well, so browsing for an export never moves the current folder.
  plat::SetCurrentFolder(folder);
}

bool CQvMeshR5Doc::ExportAs(const std::string& chosen, int filterIndex) {
  if (!m_pView) return false;
  // The file type's extension replaces the typed one: a file of that name is asked about.
  const std::optional<std::string> path =
      plat::ConfirmChangedSaveName(chosen, CQvMeshGridFile::ExportPath(chosen, filterIndex));
  if (!path) return false;
  m_pView->m_strGridPath = m_File.m_strGridPath;
  // The export works from the grid file opened again by the document's path, not from the loaded
  // rows. DiscardGrid below releases it whether or not the export succeeds.
  if (!m_pView->OpenGridFile()) return false;
  CGridData& grid = m_pView->m_Grid;
  // Exports the plane the view is showing.
  grid.SetLevel(m_pView->m_nPlane);
  CGenericGrid exporter(&grid);
  const bool ok = exporter.Export(*path, CQvMeshGridFile::ExportFormat(filterIndex));
  grid.DiscardGrid();
  if (ok)
    plat::MessageBox(
        "The data format has been saved but it cannot be retained internally.\n\n"
        "The original data file is still active.",
        {}, plat::Buttons::Ok, plat::Icon::Information);
  return ok;
}

// The count in m_File mirrors the set, so both are cleared together; OnHeightModification sets it
// again after a read.
void CQvMeshR5Doc::ClearBoundaries() {
  m_Boundaries.Clear();
  m_strBoundaryPath.clear();
  m_nModificationMode = 0;
  m_File.m_nBoundaries = 0;
}

bool CQvMeshR5Doc::OutputQVGRID() {
  if (!m_pView || !m_pView->HasRows()) return false;
  plat::MessageBox(
      "Modified height (GTH) and roughness (GTR) files can only be saved in their native "
      "format.\n\nFile / Save As can be called again after saving the modified data to obtain "
      "other formats.",
      {}, plat::Buttons::Ok, plat::Icon::Information);
  const std::string ext = CQvMeshGridFile::NativeExtension(m_File.m_strGridPath);
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = plat::CurrentFolder();
  request.filter = "Quorvane grid data (*." + ext + ")|*." + ext + "||";
  request.defaultExtension = ext;
  request.mustExist = false;
  const std::optional<std::string> chosen = plat::ChooseFile(request);
  if (!chosen) return false;
  const std::optional<std::string> named =
      plat::ConfirmChangedSaveName(*chosen, CQvMeshGridFile::NativePath(*chosen, ext));
  if (!named) return false;
  // The header comes from the original file, opened for reading only, while the rows come from the
  // view and hold the modified values.
  CGridData header;
  if (!header.OpenGrid(m_File.m_strGridPath, {}, CDAFile::modeRead)) return false;
  const std::string& path = *named;
  const bool ok = m_File.OutputGrid(header, path, m_pView->m_nDataType, m_pView->GetRows());
  // Released before the result is tested, so a failed write does not leave the file open.
  header.DiscardGrid();
  if (!ok) return false;
  SetTitle(FileNameOf(path));
  SetPathName(path);
  ClearBoundaries();
  SetModifiedFlag(false);
  return true;
}

void CQvMeshR5Doc::OnHeightModification() {
  // The former boundaries and mode go before any check, so leaving early means no modification is
  // held.
  ClearBoundaries();
  if (!m_File.m_bOpen) return;
  const std::string ext = CQvMeshGridFile::NativeExtension(m_File.m_strGridPath);
  if (ext != "GTH" && ext != "GTR") {
    plat::MessageBox("Only height (GTH) and roughness (GTR) files can be modified.", {},
                     plat::Buttons::Ok, plat::Icon::Information);
    return;
  }
  QWidget* parent = m_pView ? m_pView->GetWidget() : nullptr;
  plat::FileChoiceRequest request;
  request.initialFolder = plat::CurrentFolder();
  request.filter = "Boundary data (*.CTB)|*.CTB|All (*.*)|*.*||";
  const std::optional<std::string> path = plat::ChooseFile(request);
  if (!path) return;
  if (!ReadBoundaryFile(m_Boundaries, *path)) {
    // Nothing of a refused file is applied.
    m_Boundaries.Clear();
    return;
  }
  CHeightModTypeDlg type(parent);
  // Cancel or no selection keeps mode 0, set by ClearBoundaries above, and the command goes on.
  if (type.DoModal() == plat::IdOk && type.m_nType >= 0) m_nModificationMode = type.m_nType;
  if (const int32_t zero = CountZeroHeightBoundaries(m_Boundaries)) {
    // Room enough: 31 characters of text, at most 11 for the number and the terminator make 43.
    char text[64];
    std::snprintf(text, sizeof text, "%d boundaries have zero height.\n\n", zero);
    if (plat::MessageBox(std::string(text) +
                             "Do you want to specify a new height for all these zones?.",
                         {}, plat::Buttons::YesNo, plat::Icon::Information) == plat::IdYes) {
      CHeightModDlg height(parent);
      if (height.DoModal() == plat::IdOk) SetZeroHeightBoundaries(m_Boundaries, height.m_dHeight);
    }
  }
  // Path and count are in place before the view loads the grid again. The reload starts from the
  // heights in the file, so a second modification does not pile up on the first.
  m_strBoundaryPath = *path;
  m_File.m_nBoundaries = m_Boundaries.GetCount();
  if (m_pView) m_pView->OnInitialUpdate();
  UpdateAllViews(nullptr);
}

void CQvMeshR5Doc::OnFillMissing() {
  // A scratch grid does not count as an open file here.
  if (m_File.m_bOpen && !m_File.m_bScratch) {
    plat::MessageBox("Please close the open grid file before trying to fill missing data.");
    return;
  }
  CQVGridFillDlg dlg(m_pView ? m_pView->GetWidget() : nullptr);
  dlg.DoModal();
}

bool CQvMeshR5Doc::OnFileNew() {
  if (m_File.m_bOpen) {
    // Refusing at this point stops the whole command with the grid still open. Once it is closed,
    // cancelling the dialog below does not bring it back.
    if (!SaveModified()) return false;
    // As File Close: a background map shown stays, over its scratch grid.
    CloseGrid();
    if (!ShowMapAlone() && m_pView) m_pView->OnInitialUpdate();
  }
  QWidget* parent = m_pView ? m_pView->GetWidget() : nullptr;
  CQVGridNewDlg dlg(parent);
  if (dlg.DoModal() != plat::IdOk || dlg.m_New.m_Files.empty()) return false;
  const bool built = dlg.m_New.BuildGrid([parent](const CQVMapCover& cover,
                                                  const CMapRegion& region) {
    qvdlg::ShowMapCoverage(cover, region, parent);
  });
  // Opened only if the build succeeded; OnOpenDocument then closes any scratch grid put up above.
  return built && OnOpenDocument(dlg.m_New.m_strFileName);
}
