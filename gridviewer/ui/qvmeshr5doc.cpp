#include "gridviewer/ui/qvmeshr5doc.h"

#include "gridviewer/genericgrid.h"
#include "gridviewer/ui/qvmeshgridview.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

namespace {

const char* const kExportFilter =
    "Generic XYZ data (*.XYZ)|*.XYZ|Surfer data (*.GRD)|*.GRD|AutoCad DXF data (*.DXF)|*.DXF|"
    "Arc/Info ASCII grid data (*.ASC)|*.ASC|Arc/Info E00 grid data (*.E00)|*.E00||";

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

void CQvMeshR5Doc::CloseGrid() {
  m_File.Close();
  SetModifiedFlag(false);
  SetPathName({}, false);
  SetTitle({});
  if (m_pView) m_pView->ResetGrid();
}

bool CQvMeshR5Doc::ShowMapAlone() {
  if (!m_pView || !m_pView->m_bBackgroundLoaded || !m_pView->CreateScratchGrid()) return false;
  SetPathName({}, false);
  SetTitle({});
  return true;
}

bool CQvMeshR5Doc::OnOpenDocument(const std::string& path) {
  if (m_File.m_bOpen) CloseGrid();
  if (!m_File.Open(path)) {
    SetModifiedFlag(false);
    // A map shown alone goes back over its scratch grid.
    if (ShowMapAlone()) return true;
    if (m_pView) m_pView->OnInitialUpdate();
    return false;
  }
  SetTitle(FileNameOf(path));
  SetPathName(path);
  if (m_pView) {
    m_pView->PrepareForNewGrid();
    m_pView->OnInitialUpdate();
  }
  UpdateAllViews(nullptr);
  return true;
}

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
  SetModifiedFlag(false);
  return true;
}

void CQvMeshR5Doc::OnFileSaveAs() {
  if (!m_File.m_bOpen || m_File.m_bScratch) return;
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  request.initialFolder = plat::CurrentFolder();
  request.filter = kExportFilter;
  request.mustExist = false;
  request.filterIndex = m_nExportFilter;
  int32_t chosen = m_nExportFilter;
  request.chosenFilterIndex = &chosen;
  const std::string folder = plat::CurrentFolder();
  const std::optional<std::string> path = plat::ChooseFile(request);
  if (path) {
    m_nExportFilter = chosen;
    ExportAs(*path, chosen);
  }
  plat::SetCurrentFolder(folder);
}

bool CQvMeshR5Doc::ExportAs(const std::string& chosen, int filterIndex) {
  if (!m_pView) return false;
  m_pView->m_strGridPath = m_File.m_strGridPath;
  if (!m_pView->OpenGridFile()) return false;
  CGridData& grid = m_pView->m_Grid;
  grid.SetLevel(m_pView->m_nPlane);
  CGenericGrid exporter(&grid);
  const bool ok = exporter.Export(CQvMeshGridFile::ExportPath(chosen, filterIndex),
                                  CQvMeshGridFile::ExportFormat(filterIndex));
  grid.DiscardGrid();
  if (ok)
    plat::MessageBox(
        "The data format has been saved but it cannot be retained internally.\n\n"
        "The original data file is still active.",
        {}, plat::Buttons::Ok, plat::Icon::Information);
  return ok;
}
