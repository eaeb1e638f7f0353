#pragma once
// "Configuration Options": the file the configurations are loaded from and saved to.
// The caller sets the path and the data folder and reads the path after OK; an empty path
// is refused with "Please specify a file name".
#include "platform/ui/dialogs/dialog.h"

#include <string>

class QLineEdit;

namespace qvdlg {

class CContourConfigOptDlg : public plat::Dialog {
public:
  explicit CContourConfigOptDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  // A save-type file choice in the data folder's "Profile/Contours"; the chosen path goes
  // into the edit box.
  void OnBrowse();

  std::string m_strPath;
  std::string m_strDataFolder;
  QLineEdit* m_pPath = nullptr;  // 6240
};

}  // namespace qvdlg
