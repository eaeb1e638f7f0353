#pragma once
// "Contour or Region Level": the level of the contour about to be digitised. The kind is
// the digitised data's (0 height, 1 roughness, others unchecked): OK refuses a negative
// height level and a roughness level not above 0, keeping the dialog open.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

namespace qvdlg {

class CValueDialog : public plat::Dialog {
 public:
  enum : int { IDD = 206, IDC_LEVEL = 2060 };

  explicit CValueDialog(QWidget* parent = nullptr);
  ~CValueDialog() override;

  void DoDataExchange(plat::DataExchange* dx) override;

  float m_fLevel = 0.0f;
  int32_t m_nKind = 0;
};

}  // namespace qvdlg
