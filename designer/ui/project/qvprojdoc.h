#pragma once
// The designer's project document: the one open project (or none), new projects, opening
// and closing, the site map, the release-4 upgrade, the process-wide map-tiling switches
// while a project is open, and the seven document members that the other programs of the
// suite call. It lives as long as the main frame and stays registered under its
// identifier with or without a project. Register, serve and revoke happen on the UI
// thread.
#include "datadocs/project/qvprojectexc.h"
#include "designer/sitemap.h"
#include "foundation/automation/docautomation.h"
#include "foundation/automation/docautomationserver.h"
#include "platform/ui/frame/docview.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CProjNewSheet;
namespace plat {
class Dialog;
class PropertySheet;
}  // namespace plat

namespace qvdlg {
class CMapRegionsDLG;
class CMapRegNewDialog;
class CQVProjectNewDlg;
}  // namespace qvdlg

class CQVProjDoc : public plat::Document, public CDocAutomationServer {
public:
  static constexpr const char* kClassId = kDesignerProjectClassId;
  static constexpr const char* kMainTitle = "Quorvane Designer";

  // Registers the document; without a registration it works on, unseen by the tools.
  CQVProjDoc();
  // An open project is saved first; then the registration goes.
  ~CQVProjDoc() override;

  // The new-project dialog, the folder, the site map and the project file; the project
  // is then opened as any other. The open flag tells whether one was made.
  void NewProject();
  // Closes an open project first. An empty path asks for a project of the Data folder.
  // Returns the open flag.
  bool OpenProject(const std::string& path = {});
  // Writes the project file (read-only question first), closes, restores the user's
  // map-tiling switches and the main window's title.
  int32_t CloseProject();
  bool CreateProjectFolder(const std::string& folder);
  void SetDefaultFolders();
  void ApplyMapArchiveSettings();
  // Options > New Map Region: a region file built, the project left as it is.
  void NewMapRegion();
  // Options > Select Map Region: the chosen region file becomes the site map.
  void SelectMapRegion();

  // Edit > Project Data (edit true) and View > Project Data: fills the sheet from the
  // project, runs it and, in edit mode after OK, takes the values back with the checks
  // and warnings. View mode changes nothing.
  void EditProjectData(CProjNewSheet& sheet, bool edit);
  // The source list's paths made relative to the project folder, or full.
  void ConvertFileList(std::vector<std::string>& dest, const std::vector<std::string>& source,
                       bool relative) const;
  // Options > Default Folders: the project's height, roughness, turbine and map folders.
  void EditDefaultFolders();
  // The file-name prefixes; saved at once, and kept for new projects when asked.
  void EditFilePrefixes();
  // Options > Select Background Map: 1 when the site region was reset to the map.
  int32_t SelectBackgroundMap();
  // Whether the background map (or the displayed map groups) overlaps the site region,
  // offering to reset the region onto the map. 0 when the map cannot be read or has no
  // georeference; reset is set to 1 only when the region was reset.
  int32_t CheckSiteMapRegion(int32_t* reset);
  // Edit > Background Map Edge Locations: a new world file from the edited edges. An
  // image holding its own georeference is refused, as a world file would not move it.
  void OnEditMapEdge();
  // Builds the current site-map region file again with its present title and copies it
  // to the site map.
  bool RebuildSiteMap();

  // Runs the project's dialogs and the sheet modally; tests and the frame may answer them
  // here instead (the result is IdOk or IdCancel).
  std::function<int(plat::Dialog&)> m_runDialog;
  std::function<int(plat::PropertySheet&)> m_runSheet;

  // The class library's save: writes when modified; the flag and the path change only on
  // success. False when the project refused the save.
  bool OnSaveDocument(const std::string& path) override;
  void DeleteContents() override;

  // The automation members, also called inside the designer. SaveDocument writes only an
  // open, modified project; a failed save leaves it modified.
  bool IsDocActive() override;
  bool IsDocModified() override;
  void SetDocModified() override;
  plat::Variant GetDocumentName() override;
  void SaveDocument() override;
  plat::Variant GetDocumentInfo(int32_t code) override;
  void SetDocumentInfo(int32_t code, const plat::Variant& value) override;

  bool IsProjectOpen() const { return m_bProjectOpen != 0; }
  CQVProjectExc& GetProject() { return m_project; }
  CQVSiteMap& GetSiteMap() { return m_siteMap; }
  // The region file the site map copies.
  const std::string& GetSiteMapRegionFile() const { return m_siteMap.GetRegionFile(); }
  const std::string& GetProgramFolder() const { return m_strProgramFolder; }

  // The frame fills this to show the title; without it nothing is shown.
  std::function<void(const std::string&)> m_setMainWindowTitle;

protected:
  // The dialogs, one call each, so that tests and the frame can answer them.
  virtual bool RunNewProjectDialog(qvdlg::CQVProjectNewDlg& dialog);
  virtual bool RunMapRegionDialog(qvdlg::CMapRegNewDialog& dialog);
  // The coverage of a new region, shown after the warning of uncovered points.
  virtual void RunCoverageDialog(qvdlg::CMapRegionsDLG& dialog);
  // The project file chosen from the Data folder's index; nothing on Cancel.
  virtual std::optional<std::string> ChooseProjectFile(const std::string& dataFolder);
  // A height grid of the project folder; nothing on Cancel.
  virtual std::optional<std::string> ChooseMapRegionFile(const std::string& folder);

private:
  int RunModal(plat::Dialog& dialog);
  void SetMainTitle(const std::string& title);
  std::string DataFolder() const;

  int32_t m_bProjectOpen = 0;
  CQVProjectExc m_project;
  CQVSiteMap m_siteMap;
  std::string m_strProgramFolder;  // the project's sixth folder, never written
};
