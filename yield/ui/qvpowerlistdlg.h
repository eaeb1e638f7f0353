#pragma once
// "Power and Energy Listing": power or energy, the whole wind farm, all turbines or one,
// the run data, and an export as text or tab-delimited.
#include "platform/ui/dialogs/dialog.h"
#include "yield/qvpowerlist.h"

#include <cstdint>

class CLayout;
class QAbstractButton;
class QLineEdit;

class CQVPowerListDlg : public plat::Dialog {
 public:
  enum : int {
    idTotal = 3850, idAll = 3851, idOne = 3852, idNumber = 3853, idIdent = 3854, idRunData = 3855,
    idExport = 3856, idPower = 3857, idEnergy = 3858, idText = 3859, idTabs = 3860
  };

  CQVPowerListDlg(int32_t turbines, const CLayout* group, QWidget* parent = nullptr);
  ~CQVPowerListDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQVPowerList::Options m_options;

 private:
  void Enable();
  void ShowIdent();

  int32_t m_nTurbines;
  const CLayout* m_pGroup;
  QAbstractButton* m_pQuantity[2] = {};
  QAbstractButton* m_pTotal = nullptr;
  QAbstractButton* m_pWhich[2] = {};
  QLineEdit* m_pNumber = nullptr;
  QLineEdit* m_pIdent = nullptr;
  QAbstractButton* m_pRunData = nullptr;
  QAbstractButton* m_pExport = nullptr;
  QAbstractButton* m_pFormat[2] = {};
};
