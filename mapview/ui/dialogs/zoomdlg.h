#pragma once
// "Zoom Value": the zoom percentage, typed ("250%") or stepped on a logarithmic up-down
// control (1 ... 9, 10, 20 ... 90, 100, 200 ... 30000).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>

class QLineEdit;
class QSpinBox;

namespace qvdlg {

class CZoomDlg : public plat::Dialog {
public:
  explicit CZoomDlg(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  // The up-down position of a percentage: leading digit + 9 x (digits - 1).
  static int32_t PositionOf(int32_t percent);
  // The percentage of a position (1 ... 39).
  static int32_t PercentOf(int32_t position);
  // The leading number of a text of at most 6 characters ("250%" gives 250); 0 for none.
  static int32_t ReadPercent(const std::string& text);

  // The up-down control moved to a position (thumb position only): the percentage and
  // the edit follow.
  void OnDeltaPos(int32_t position);
  // The edit changed (typed): the percentage and the up-down position follow.
  void OnEditChanged();

  int32_t m_nZoom = 100;
  std::string m_strZoom;
  QLineEdit* m_pEdit = nullptr;  // 3602
  QSpinBox* m_pSpin = nullptr;   // 3601

private:
  bool m_bUpdating = false;
};

}  // namespace qvdlg
