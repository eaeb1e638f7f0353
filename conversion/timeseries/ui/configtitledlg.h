#pragma once
// "Configuration Title": the title under which a definition file is saved, asked for
// after the file was chosen (its name shown above the title).
#include "platform/ui/dialog.h"

#include <string>

class CConfigTitleDlg : public plat::Dialog {
public:
  enum : int { idTitle = 2501, idFileName = 2502 };
  explicit CConfigTitleDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strFileName;
  std::string m_strTitle;
};
