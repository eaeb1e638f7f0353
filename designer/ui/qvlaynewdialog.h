#pragma once
// "New Quorvane Layout" and, in save-as mode, "Save Quorvane Layout As": the file name of
// a layout of the project (the caller adds ".QVL"), its title and, for a new layout only,
// an earlier layout to start from.
#include "platform/ui/dialog.h"

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace qvdlg {

class CQVLayNewDialog : public plat::Dialog {
public:
  explicit CQVLayNewDialog(const std::string& abbreviation, QWidget* parent = nullptr);
  ~CQVLayNewDialog() override;

  // Save-as mode renames the dialog and hides the initialisation controls.
  bool OnInitDialog() override;
  // Storing asks before a name that would replace an existing layout; No keeps the
  // dialog on the name. An empty name is left to the caller (it means Cancel).
  void DoDataExchange(plat::DataExchange* dx) override;
  // The next numbered name of the project folder's layouts into the name field.
  void OnGenerateName();
  std::string NextFileName() const;
  // The layout index of the project folder; Cancel clears the choice.
  void OnInitialiseFrom();
  // The file the name stands for: location, name and extension.
  std::string TargetPath() const;

  std::string m_strFileName;
  std::string m_strTitle;
  std::string m_strProjectName;
  std::string m_strLocation;
  std::string m_strInitialiseFrom;
  std::string m_strAbbreviation;
  std::string m_strExtension = "QVL";
  std::string m_strPrefix = "*";
  bool m_bSaveAs = false;

  QLineEdit *m_pFileName = nullptr, *m_pTitle = nullptr;
  QLabel *m_pProjectName = nullptr, *m_pLocation = nullptr, *m_pInitialiseFrom = nullptr,
         *m_pInitialiseLabel = nullptr;
  QListWidget* m_pNames = nullptr;
};

}  // namespace qvdlg
