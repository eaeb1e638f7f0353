#pragma once
// "Sectors to Print": how many sectors the formatted listing of a rose puts across the
// page (1 to 36, 8 by default).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QLineEdit;

namespace qvdlg {

class CQVRosePrintSectDlg : public plat::Dialog {
 public:
  explicit CQVRosePrintSectDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nSectors = 8;
  QLineEdit* m_pSectors = nullptr;  // 3871
};

}  // namespace qvdlg
