#pragma once
// "Configuration Save Options": which parts of the present settings a configuration
// takes (lines, shading; the relief part is neither shown nor offered).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QCheckBox;

namespace qvdlg {

class CContourConfigSaveDlg : public plat::Dialog {
public:
  explicit CContourConfigSaveDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_bLines = 1;
  int32_t m_bShading = 1;
  int32_t m_bRelief = 0;
  QCheckBox* m_pLines = nullptr;    // 6111
  QCheckBox* m_pShading = nullptr;  // 6112
  QCheckBox* m_pRelief = nullptr;   // 6113
};

}  // namespace qvdlg
