#pragma once
// "Configuration Title": the title under which a definition file is saved, asked for
// after the file was chosen (its name shown above the title).
#include "platform/ui/dialogs/dialog.h"

#include <functional>
#include <string>

class CConfigTitleDlg : public plat::Dialog {
public:
  enum : int { idTitle = 2501, idFileName = 2502 };
  explicit CConfigTitleDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  std::string m_strFileName;
  std::string m_strTitle;
};

// The summary pages' offer to keep a definition: "Do you want to save this definition for
// later use?", then the file chosen in the module folder and its title, which `save` writes.
// `runTitle` stands in for the title dialog's DoModal when set. The project folder is
// current again afterwards, as it was before.
void OfferToSaveDefinition(QWidget* parent, const char* filter, const char* extension,
                           const std::function<int(CConfigTitleDlg&)>& runTitle,
                           const std::function<void(const std::string& path,
                                                    const std::string& title)>& save);
