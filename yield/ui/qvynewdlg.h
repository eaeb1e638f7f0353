#pragma once
// "New File Options": whether a new yield run is a wind farm calculation or one over a
// wind step file.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QRadioButton;

class CQVYNewDlg : public plat::Dialog {
 public:
  enum : int { idWindFarm = 3921, idStepping = 3922 };

  explicit CQVYNewDlg(QWidget* parent = nullptr);
  ~CQVYNewDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nRunKind = 0;  // 0 wind farm, 1 stepping

 private:
  QRadioButton* m_pKind[2] = {};
};
