#pragma once
// "Add Using Wild Cards": the pattern of the map files to add from a folder, which the
// dialog shows. The caller sets the folder and reads the pattern after OK.
#include "platform/ui/dialog.h"

#include <string>

class QLabel;
class QLineEdit;

namespace qvdlg {

class CWildDialog : public plat::Dialog {
public:
  explicit CWildDialog(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strWild = "*.*";
  std::string m_strFolder;
  QLineEdit* m_pWild = nullptr;
  QLabel* m_pFolder = nullptr;
};

}  // namespace qvdlg
