#pragma once
// "Grid Spacing": the user's major grid spacing in kilometres and, when switched on, the
// minor spacing in metres.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QCheckBox;
class QLineEdit;

namespace qvdlg {

class CGridSpacingDlg : public plat::Dialog {
public:
  explicit CGridSpacingDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The minor grid box clicked: the switch and the minor field follow.
  void OnMinorClicked();

  int32_t m_nMajorKm = 1;    // 1 to 1000
  int32_t m_nMinorM = 200;   // 10 to 10000
  int32_t m_bMinor = 0;

  QLineEdit* m_pMajor = nullptr;  // 3654
  QLineEdit* m_pMinor = nullptr;  // 3655
  QCheckBox* m_pMinorBox = nullptr;  // 3656
};

}  // namespace qvdlg
