#pragma once
// "Add Using Wild Cards": the pattern of the files to add from a folder, which the dialog
// shows. The caller sets the folder and reads the pattern after OK; the heading and the
// example lines name the kind of file (maps unless given).
#include "platform/ui/dialogs/dialog.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace qvdlg {

class CWildDialog : public plat::Dialog {
public:
  explicit CWildDialog(QWidget* parent = nullptr,
                       const std::string& heading = "Add maps from the folder:",
                       const std::vector<std::string>& examples = {
                           "e.g. F*.png = all files starting with 'F' and ending '.PNG'."},
                       int wildId = 6421, int folderId = 6422);
  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strWild = "*.*";
  std::string m_strFolder;
  QLineEdit* m_pWild = nullptr;
  QLabel* m_pFolder = nullptr;
};

}  // namespace qvdlg
