#pragma once
// "Select Display Plane" of a flow grid: a height and a wind direction from their lists
// ("%.2f"); a missing list disables its choice.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QComboBox;
class QLabel;

namespace qvdlg {

class CGVPlaneDlg : public plat::Dialog {
public:
  // Either list may be 0 and null. The arrays stay the caller's.
  CGVPlaneDlg(int32_t heightCount, const float* heights, int32_t directionCount,
              const float* directions, QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nDirection = 0;  // index, 0-based
  int32_t m_nHeight = 0;
  int32_t m_nHeights = 0;
  const float* m_pHeights = nullptr;
  int32_t m_nDirections = 0;
  const float* m_pDirections = nullptr;

  QComboBox* m_pDirectionCombo = nullptr;  // 3711
  QComboBox* m_pHeightCombo = nullptr;     // 3712
  QLabel* m_pHeightLabel = nullptr;        // 3713
  QLabel* m_pDirectionLabel = nullptr;     // 3714
};

}  // namespace qvdlg
