#pragma once
// "Project Folders": the data folders of the application (a title given: every folder)
// or of the open project (no title: the project data folder read-only, no sky or tree
// folders). Each folder must exist unless it may be empty; trailing separators go,
// except a root's.
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <functional>
#include <string>

class CQvDesignApp;
class QLineEdit;

namespace qvdlg {

class CAppPathDialog : public plat::Dialog {
 public:
  // The folders, in the order of the checks.
  enum Folder { kProjectData, kTurbine, kSky, kTree, kHeight, kRoughness, kMap, kFolders };

  explicit CAppPathDialog(const std::string& title = {}, QWidget* parent = nullptr);
  ~CAppPathDialog() override;

  bool OnInitDialog() override;
  // Storing checks the folders in order (first failure: message, focus, dialog stays),
  // then trims them and shows the trimmed folders.
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnBrowse(Folder folder);
  // "Set all other folders to sub-folders of the project data folder".
  void OnSubFolders();
  // "Set all folders to Quorvane defaults": the project data folder is the installation's
  // data folder (InstallPathData) in application mode.
  void OnDefaults();
  bool IsApplicationMode() const { return !m_strTitle.empty(); }
  // The folder chooser; the chosen folder, or empty after Cancel. Tests answer it.
  std::function<std::string(const std::string& start)> m_chooseFolder;

  std::string m_strTitle;
  std::array<std::string, kFolders> m_folders;
  std::array<QLineEdit*, kFolders> m_pEdits{};
};

// Ctrl+F: the application's default folders, refused while a project is open. run shows
// the dialog (true after OK); without it the dialog runs modally.
void SetApplicationDefaultFolders(CQvDesignApp& app, bool projectOpen, QWidget* parent,
                                  const std::function<bool(CAppPathDialog&)>& run = {});

}  // namespace qvdlg
