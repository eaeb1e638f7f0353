#pragma once
// The turbines that keep a wind farm from being calculated: those inside exclusion zones
// or outside the ZVI region, listed with their positions for the layout named.
#include "zvi/zvilayoutcheck.h"

#include "platform/ui/dialogs/dialog.h"

#include <string>
#include <vector>

class QTreeWidget;

class CTurbChDlg : public plat::Dialog {
 public:
  enum : int { idWindFarm = 6751, idCount = 6752, idAdvice = 6753, idLayout = 6754, idList = 6755 };

  explicit CTurbChDlg(QWidget* parent = nullptr);
  ~CTurbChDlg() override;

  bool OnInitDialog() override;
  QTreeWidget* GetList() const;

  ZVITurbineList m_nKind = ZVITurbineList::OutsideRegion;
  int32_t m_nWindFarm = 0;  // 0 the main wind farm
  std::vector<CZVIListedTurbine> m_Turbines;
  std::string m_strLayout;
};
