#pragma once
// "Map Region Limits": the contour set's extent in whole metres, each edge 0 to 100000000;
// OK refuses a west not below east and a south not below north.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QLineEdit;

// The four edges of a region dialog, each limited to 0 .. 100000000.
void ExchangeRegionEdges(plat::DataExchange* dx, QLineEdit* east, int32_t& e, QLineEdit* north,
                         int32_t& n, QLineEdit* south, int32_t& s, QLineEdit* west, int32_t& w);

class CMapLimitsDlg : public plat::Dialog {
 public:
  explicit CMapLimitsDlg(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  void OnOK() override;

  int32_t m_nEast = 0, m_nNorth = 0, m_nSouth = 0, m_nWest = 0;
  QLineEdit* m_pEast = nullptr;   // 3664
  QLineEdit* m_pNorth = nullptr;  // 3661
  QLineEdit* m_pSouth = nullptr;  // 3663
  QLineEdit* m_pWest = nullptr;   // 3662
};
