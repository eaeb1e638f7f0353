/*
 * Keeps at most one project open and steers its life, with m_bProjectOpen as the gate for saving
 * and editing. A new project is prepared in m_project, gets its folder, site map and file, and is
 * then passed to OpenProject, which closes it and reads it back from disk. Opening loads the data
 * first and lets the project's map-archive switches replace the process-wide ones last; closing
 * writes the project, empties the document and reads the user's switches again. The site map works
 * on the same m_project and reports its changes through callbacks set in the constructor.
 */
#include "designer/ui/project/qvprojdoc.h"

#include "designer/projectfolder.h"
#include "designer/projectupgrade.h"
#include "designer/qvdesignapp.h"
#include "designer/ui/project/mapregnewdialog.h"
#include "designer/ui/project/qvprojectnewdlg.h"
#include "foundation/files/pathutil.h"
#include "foundation/files/textutil.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "foundation/ui/indexdialog.h"
#include "mapview/ui/dialogs/mapregionsdlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"

#include <cstdio>

namespace {

// The member pointer selects which folder of the application object is read. A non-empty value
// there wins; without an application object, or with an empty value, the global folder stored
// under key is used.
std::string DesignerFolder(std::string CQvDesignApp::*member, const char* key) {
  if (CQvDesignApp* app = QvDesignApp())
    if (!(app->*member).empty()) return app->*member;
  return GetGlobalVars().GetFolder(key);
}

// A default folder of the designer as the project stores it.
std::string ProjectRelative(const std::string& folder, const std::string& path) {
  // An empty path means no folder is set and is kept empty instead of being made relative.
  return path.empty() ? std::string() : MakeRelativePath(folder, path);
}

}  // namespace

// m_siteMap is built from m_project, so m_project has to stay declared before it. Both callbacks
// capture this, which ties them to the document's address.
CQVProjDoc::CQVProjDoc() : m_siteMap(m_project) {
  m_siteMap.m_onModified = [this] { SetModifiedFlag(true); };
  m_siteMap.m_showCoverage = [this](CQVMapCover& cover, const CMapRegion& region) {
    qvdlg::CMapRegionsDLG dialog;
    // The dialog receives the addresses of the caller's objects, which must last until the modal
    // run ends.
    dialog.SetMapCover(&cover);
    dialog.SetMapRegion(&region);
    RunCoverageDialog(dialog);
  };
  RegisterActive(kClassId);
}

CQVProjDoc::~CQVProjDoc() {
  // Only a change is written: every write raises the file's version.
  if (m_bProjectOpen && IsModified()) m_project.OnSaveDocument(m_project.GetPathName());
  // Any save has already been made above, so the project is closed with false.
  m_project.CloseProject(false);
  DeleteContents();
  RevokeActive();
}

std::string CQVProjDoc::DataFolder() const {
  return DesignerFolder(&CQvDesignApp::m_strData, "Data");
}

void CQVProjDoc::SetMainTitle(const std::string& title) {
  if (m_setMainWindowTitle) m_setMainWindowTitle(title);
}

void CQVProjDoc::DeleteContents() {
  m_project.ResetData();
  plat::Document::SetPathName(std::string(), false);
  m_siteMap.Clear();
  // Cleared after the site map, whose change callback can set the flag again.
  SetModifiedFlag(false);
  m_bProjectOpen = 0;
}

bool CQVProjDoc::RunNewProjectDialog(qvdlg::CQVProjectNewDlg& dialog) {
  return dialog.DoModal() == plat::IdOk;
}

bool CQVProjDoc::RunMapRegionDialog(qvdlg::CMapRegNewDialog& dialog) {
  return dialog.DoModal() == plat::IdOk;
}

void CQVProjDoc::RunCoverageDialog(qvdlg::CMapRegionsDLG& dialog) { dialog.DoModal(); }

std::optional<std::string> CQVProjDoc::ChooseProjectFile(const std::string& dataFolder) {
  qvdlg::CIndexDialog index("[PROJECT]", "Project data (*.QVP)|*.QVP||", "Project data selection",
                            "Index of project data files", dataFolder, CIndexFileList::kindText);
  index.m_bShowExtension = false;
  if (index.DoModal() != plat::IdOk) return std::nullopt;
  return index.GetPathName();
}

std::optional<std::string> CQVProjDoc::ChooseMapRegionFile(const std::string& folder) {
  qvdlg::CIndexDialog index("GTH1", "Height data (*.GTH)|*.GTH||", "Map region selection",
                            "Index of map region files", folder, CIndexFileList::kindGrid);
  index.m_bShowExtension = false;
  if (index.DoModal() != plat::IdOk) return std::nullopt;
  return index.GetPathName();
}

void CQVProjDoc::NewProject() {
  if (!OnNewDocument()) return;
  // The reset keeps what reading a project file sets again; a new project reads none, so
  // the last project's region title and grid spacing and its position go as well.
  m_project.m_mapRegion = CMapRegion();
  m_project.ResetData();
  m_project.UpdateLatLong();
  const std::string data = DataFolder();
  plat::SetCurrentFolder(data);
  qvdlg::CQVProjectNewDlg dialog;
  dialog.m_strLocation = data;
  if (RunNewProjectDialog(dialog)) {
    // Trailing separators go, but the size test keeps at least one character, so a folder that is
    // only a root separator is not emptied.
    std::string folder = dialog.m_strLocation;
    while (folder.size() > 1 && plat::IsSeparator(folder.back())) folder.pop_back();
    folder = plat::NormalisePath(folder);
    std::string name = dialog.m_strProjectId;
    MakeUpper(name);
    const std::string path = dialog.GetProjectPath();
    // Only the file name comes from GetProjectPath; the folder is the cleaned one, the same that
    // CreateProjectFolder receives below.
    m_project.SetPathName(plat::JoinPath(folder, plat::FileNamePart(path)));
    m_project.m_strProjectName = name;
    m_project.m_strAbbreviation = dialog.m_strAbbreviation;
    m_project.m_header.Title = dialog.m_strTitle;
    m_project.m_nAutoFileNames = dialog.m_nAutoNames;

    m_project.m_nEarthCurve = plat::GetProfileInt("EARTH", "EarthCurve", 1);
    m_project.m_nEarthRefract = plat::GetProfileInt("EARTH", "EarthRefract", 0);
    m_project.m_nEarthRadiusKM = plat::GetProfileInt("EARTH", "EarthRadKM", 6370);
    const std::string coeff = plat::GetProfileString("EARTH", "EarthRCoeff");
    double value = 0.075;
    // An empty or unreadable entry gives 0.075. sscanf takes a leading number and ignores what
    // follows, so "0.08x" gives 0.08.
    if (coeff.empty() || std::sscanf(coeff.c_str(), "%lf", &value) != 1) value = 0.075;
    m_project.m_dEarthRCoeff = value;

    const qv::GlobalVars& g = GetGlobalVars();
    m_project.m_bUseMapArchive = g.UseMapArchive ? 1 : 0;
    // The single switch counts only together with the main one: with UseMapArchive off, 0 is
    // stored whatever UseMapArchiveSingle holds.
    m_project.m_bUseMapArchiveSingle = g.UseMapArchive && g.UseMapArchiveSingle ? 1 : 0;

    if (CreateProjectFolder(folder)) {
      // Needs the path name set above, since the folders are stored relative to the project's
      // folder.
      SetDefaultFolders();
      // Without a stored default the prefix is sixteen "*", that is, no prefix at any position.
      m_project.SetFilePrefix(plat::GetProfileString("PREFIX", "Default", std::string(16, '*')));
      // A folder already holding the default region keeps it and its project: the
      // reserved name stops the new project before anything is written.
      if (m_siteMap.CreateSiteMap()) {
        SetModifiedFlag(true);
        m_bProjectOpen = 1;
        m_project.m_header.Access = 1;
        // This must be a copy. OpenProject finds the open flag set and closes this project first,
        // which resets m_project before the path is used to read the file.
        const std::string projectPath = m_project.GetPathName();
        if (m_project.OnCreateDocument(projectPath)) {
          OpenProject(projectPath);
          m_project.m_header.Version = 0;
        } else {
          m_bProjectOpen = 0;
        }
      }
    }
  }
  // Cancel and each failed step arrive here with the flag at 0, and the values already put into
  // m_project are discarded.
  if (!m_bProjectOpen) DeleteContents();
}

bool CQVProjDoc::CreateProjectFolder(const std::string& folder) {
  return CreateProjectFolderPath(folder);
}

// The turbine and program folders fall back to the global folders; the others stay empty when
// there is no application object. The program folder is the one kept as found, not made relative.
void CQVProjDoc::SetDefaultFolders() {
  const std::string folder = m_project.GetFolder();
  CQvDesignApp* app = QvDesignApp();
  auto path = [app](std::string CQvDesignApp::*member) {
    return app ? app->*member : std::string();
  };
  m_project.m_strAltitudePath = ProjectRelative(folder, path(&CQvDesignApp::m_strPathAltitude));
  m_project.m_strRoughnessPath = ProjectRelative(folder, path(&CQvDesignApp::m_strPathRoughness));
  m_project.m_strTurbinePath =
      ProjectRelative(folder, DesignerFolder(&CQvDesignApp::m_strWTDB, "WTDB"));
  m_project.m_strGeometryPath = ProjectRelative(folder, path(&CQvDesignApp::m_strPathGeometry));
  m_project.m_strMapPath = ProjectRelative(folder, path(&CQvDesignApp::m_strPathMap));
  m_strProgramFolder = DesignerFolder(&CQvDesignApp::m_strQVExe, "QVExe");
}

// Overwrites process-wide switches, so other code sees the project's choice until CloseProject
// reads the user's settings again.
void CQVProjDoc::ApplyMapArchiveSettings() {
  qv::GlobalVars& g = GetGlobalVars();
  g.UseMapArchive = m_project.m_bUseMapArchive != 0;
  g.UseMapArchiveSingle = m_project.m_bUseMapArchiveSingle != 0;
}

bool CQVProjDoc::OpenProject(const std::string& pathIn) {
  // This comes before the path is looked at, so a Cancel in the chooser or a refused release
  // leaves no project open, not the previous one.
  if (m_bProjectOpen) CloseProject();
  // Every file of the project is found from its folder, and opening changes the working
  // folder to it: a relative path would then name another place.
  std::string path = plat::FullPath(pathIn);
  if (path.empty()) {
    const std::string data = DataFolder();
    plat::SetCurrentFolder(data);
    auto chosen = ChooseProjectFile(data);
    if (!chosen) return false;
    path = *chosen;
  }
  if (!CheckProjectRelease(path)) {
    SetModifiedFlag(false);
    m_bProjectOpen = 0;
    return false;
  }
  SetModifiedFlag(false);
  m_bProjectOpen = m_project.OnOpenDocument(path) ? 1 : 0;
  if (!m_bProjectOpen) {
    DeleteContents();
    return false;
  }
  if (m_project.m_nReleaseMajor == 4) {
    CQVProjectUpgrade().Run(m_project);
    SetModifiedFlag(true);  // the close writes the project as Release 5
  }
  m_strProgramFolder = DesignerFolder(&CQvDesignApp::m_strQVExe, "QVExe");
  // The program folder is required: when neither the application object nor the global folders
  // name one, the project just loaded is closed again.
  if (m_strProgramFolder.empty()) {
    m_project.CloseProject(false);
    DeleteContents();
    return false;
  }
  plat::SetCurrentFolder(m_project.GetFolder());
  // Qualified to set the base document's own path, which is held apart from the path in m_project.
  plat::Document::SetPathName(m_project.GetPathName());
  if (!m_siteMap.CheckSiteMap()) {
    m_project.CloseProject(false);
    DeleteContents();
    return false;
  }
  // Done only after the last check that can fail, so an opening that fails does not put the
  // project's switches in force.
  ApplyMapArchiveSettings();
  SetMainTitle(std::string(kMainTitle) + " : " + m_project.GetAbbreviation());
  return m_bProjectOpen != 0;
}

// Also works with no project open: nothing is flagged for writing, but the data, the switches and
// the title are still reset.
int32_t CQVProjDoc::CloseProject() {
  // Closing a project always writes it (after the read-only question for a project flagged
  // read-only).
  if (m_bProjectOpen) SetModifiedFlag(true);
  m_project.CloseProject(m_bProjectOpen != 0);
  DeleteContents();
  qv::GlobalVars& g = GetGlobalVars();
  const std::string use = ReadUserSetting("UseMapArchive");
  // An empty setting leaves both switches as they are. With "0" for UseMapArchive both go off,
  // even if UseMapArchiveSingle is "1".
  if (!use.empty()) {
    g.UseMapArchive = use == "1";
    g.UseMapArchiveSingle = g.UseMapArchive && ReadUserSetting("UseMapArchiveSingle") == "1";
  }
  SetMainTitle(kMainTitle);
  return 0;
}

bool CQVProjDoc::OnSaveDocument(const std::string& path) {
  if (!IsModified()) return true;
  if (!m_project.OnSaveDocument(path)) return false;
  plat::Document::SetPathName(path);
  SetModifiedFlag(false);
  return true;
}

void CQVProjDoc::NewMapRegion() {
  if (!m_bProjectOpen) return;
  const CMapRegion& r = m_project.GetMapRegion();
  qvdlg::CMapRegNewDialog dialog(m_project.GetAbbreviation());
  dialog.m_strProjectName = m_project.GetProjectName();
  dialog.m_strLocation = m_project.GetFolder();
  dialog.m_nWest = r.GetXMin();
  dialog.m_nSouth = r.GetYMin();
  dialog.m_nEast = r.GetXMax();
  dialog.m_nNorth = r.GetYMax();
  dialog.m_nOriginX = r.GetOriginX();
  dialog.m_nOriginY = r.GetOriginY();
  // The region keeps its spacing in centimetres and the dialog takes metres: 5000 becomes 50.0.
  dialog.m_dSpacing = r.GetSpacingCM() / 100.0;
  dialog.m_bShowRelative = 1;
  // OK with an empty file name is treated like Cancel.
  if (!RunMapRegionDialog(dialog) || dialog.m_strFileName.empty()) return;
  // The dialog's values go into a separate region object, so the project's own region is not
  // touched.
  CMapRegion region;
  region.SetRegion(dialog.m_nWest, dialog.m_nSouth, dialog.m_nEast, dialog.m_nNorth);
  region.SetOrigin(dialog.m_nOriginX, dialog.m_nOriginY);
  region.SetGridSpacing(dialog.m_dSpacing);
  const std::string file = plat::JoinPath(m_project.GetFolder(), dialog.m_strFileName + ".GTH");
  if (!m_siteMap.CreateMapRegion(file, dialog.m_strTitle, region))
    plat::MessageBox("Could not create new map region");
}

void CQVProjDoc::SelectMapRegion() {
  const std::string folder = GetGlobalVars().GetFolder("Project");
  plat::SetCurrentFolder(folder);
  if (auto chosen = ChooseMapRegionFile(plat::CurrentFolder())) {
    m_siteMap.UseSiteMapRegion(*chosen);
    SetModifiedFlag(true);
  }
  // Sets the working folder back after the dialog, on Cancel as well as after a choice.
  plat::SetCurrentFolder(folder);
}

bool CQVProjDoc::IsDocActive() { return m_bProjectOpen != 0; }

bool CQVProjDoc::IsDocModified() { return IsModified(); }

void CQVProjDoc::SetDocModified() {
  // Ignored without a project, so a caller cannot mark an empty document as modified.
  if (m_bProjectOpen) SetModifiedFlag(true);
}

plat::Variant CQVProjDoc::GetDocumentName() {
  // A null string tells the caller that there is no project or that it has no path yet.
  if (!m_bProjectOpen || m_project.GetPathName().empty()) return plat::Variant::NullString();
  return plat::Variant::FromString(m_project.GetPathName());
}

void CQVProjDoc::SaveDocument() {
  if (!m_bProjectOpen || !IsModified()) return;
  // A failed save keeps the flag, so the tools are not told the copy is current.
  if (m_project.OnSaveDocument(m_project.GetPathName())) SetModifiedFlag(false);
}

// No code is told apart: the answer is a default variant for each of them, and SetDocumentInfo
// below ignores what it is given.
plat::Variant CQVProjDoc::GetDocumentInfo(int32_t) { return plat::Variant(); }

void CQVProjDoc::SetDocumentInfo(int32_t, const plat::Variant&) {}
