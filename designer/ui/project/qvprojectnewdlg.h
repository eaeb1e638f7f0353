#pragma once
// "New Project": the project identifier, the location in which the project folder is made,
// the abbreviation that names the project file and automatically named files, and a title.
// While the identifier is typed the dialog proposes the project folder (the location with
// the identifier's letters and digits appended) and the abbreviation.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class QCheckBox;
class QLineEdit;

namespace qvdlg {

class CQVProjectNewDlg : public plat::Dialog {
public:
  explicit CQVProjectNewDlg(QWidget* parent = nullptr);
  ~CQVProjectNewDlg() override;

  bool OnInitDialog() override;
  // Storing checks in order: an identifier (filtered and shown again when that changed
  // it), a location, an abbreviation without a path separator, and, when the project
  // file exists, the user's Yes to replace it (No keeps the dialog, focus on the
  // location). Nothing is deleted here: the new file replaces the old one once written.
  void DoDataExchange(plat::DataExchange* dx) override;

  // Every change of the identifier: the folder and abbreviation proposal.
  void OnIdentifierChanged();
  // The folder picker; a chosen folder replaces the location, the name is appended again.
  void OnChangeLocation();

  // The identifier's ASCII letters, digits, "&", "-" and "_".
  static std::string FilterIdentifier(const std::string& text);
  // Location + "/" + abbreviation + ".QVP", trailing separators of the location dropped.
  std::string GetProjectPath() const;

  std::string m_strLocation;
  std::string m_strProjectId;
  std::string m_strLastFolder;
  std::string m_strAbbreviation;
  std::string m_strTitle;
  int32_t m_nAutoNames = 1;

  QLineEdit* m_pLocation = nullptr;
  QLineEdit* m_pIdentifier = nullptr;
  QLineEdit* m_pAbbreviation = nullptr;
  QLineEdit* m_pTitle = nullptr;
  QCheckBox* m_pAutoNames = nullptr;

private:
  void Propose(const std::string& word);
};

// "Project Check and Search": how data files are checked against their project.
class CQVProjectCheckDlg : public plat::Dialog {
public:
  explicit CQVProjectCheckDlg(QWidget* parent = nullptr);
  ~CQVProjectCheckDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;
  // Browse stores the controls, then a chosen folder becomes the excluded folder; Clear
  // stores them and empties it. Both refresh the controls.
  void OnBrowse();
  void OnClear();

  int32_t m_bAllowCheck = 1;
  int32_t m_bAllowSearch = 1;
  int32_t m_bCheckBlank = 0;
  int32_t m_bNotNow = 0;
  std::string m_strFolder;

  QCheckBox *m_pAllowCheck = nullptr, *m_pAllowSearch = nullptr, *m_pCheckBlank = nullptr,
            *m_pNotNow = nullptr;
  QLineEdit* m_pFolder = nullptr;
};

}  // namespace qvdlg
