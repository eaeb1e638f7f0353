#pragma once
// "New Feature": where a feature being digitised goes, a new feature file (title and
// path) or one of the feature files already open.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVProject;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace qvdlg {

class CQVFeatureFileDlg : public plat::Dialog {
 public:
  // The project gives the folder the open files' names are resolved against; the names
  // are the open feature files' (neither is owned, either may be null).
  CQVFeatureFileDlg(const CQVProject* project, const std::vector<std::string>* openFiles,
                    QWidget* parent = nullptr);
  ~CQVFeatureFileDlg() override;

  // Fills the list of open files (the first selected, index 0; -1 without any) and the
  // enabled states.
  bool OnInitDialog() override;
  // Storing: choice 0 needs a path ("Please specify a file name", focus on the path).
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnChoice(int32_t choice);
  void OnSelectionChange();
  // The save dialog for a new file; a path of an open file (any case) is refused.
  void OnBrowse();
  void EnableControls();

  QComboBox* m_pFiles = nullptr;
  std::string m_strTitle;
  std::string m_strPath;
  int32_t m_nChoice = 0;  // 0 a new file, 1 an open one
  const CQVProject* m_pProject;
  const std::vector<std::string>* m_pOpenFiles;
  std::string m_strChosen;
  int32_t m_nIndex = -1;
  std::vector<std::string> m_fullPaths;

  QLineEdit *m_pTitle = nullptr, *m_pPath = nullptr;
  QRadioButton *m_pNew = nullptr, *m_pExisting = nullptr;
};

}  // namespace qvdlg
