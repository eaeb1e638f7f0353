#pragma once
// "Save Features": how map features edited without a layout are kept when the project
// closes: 0 in their defined files, 1 all in a new single file, 2 not at all.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QRadioButton;

namespace qvdlg {

class CQVFeatureSaveDlg : public plat::Dialog {
public:
  explicit CQVFeatureSaveDlg(QWidget* parent = nullptr);
  ~CQVFeatureSaveDlg() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nChoice = 0;
  QRadioButton* m_pChoices[3] = {nullptr, nullptr, nullptr};
};

}  // namespace qvdlg
