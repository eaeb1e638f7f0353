#pragma once
// "Height Modification Type": whether the boundaries set the grid's height (0) or add to
// it (1).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QRadioButton;

class CHeightModTypeDlg : public plat::Dialog {
 public:
  enum : int { IDC_SET = 6721, IDC_ADD = 6722 };
  explicit CHeightModTypeDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nType = 0;

 private:
  QRadioButton* m_pSet = nullptr;
  QRadioButton* m_pAdd = nullptr;
};
