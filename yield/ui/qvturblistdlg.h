#pragma once
// "Turbulence Listing": hours, rotor speeds or turbulence, the re-binning, all turbines or
// one, the turbulence bins' limits, the run data and an export as text or tab-delimited.
#include "platform/ui/dialogs/dialog.h"
#include "yield/qvturbulencelist.h"

#include <cstdint>

class CLayout;
class QAbstractButton;
class QLineEdit;

class CQVTurbListDlg : public plat::Dialog {
 public:
  enum : int {
    idHours = 3810, idSpeeds = 3811, idTurbulence = 3812, idAll = 3813, idOne = 3814, idNumber = 3815,
    idMinimum = 3816, idMaximum = 3817, idWidth = 3818, idRunData = 3819, idExport = 3820, idIdent = 3821,
    idNoRebin = 3822, idRebinSpeeds = 3823, idRebinBoth = 3824, idText = 3825, idTabs = 3826
  };

  CQVTurbListDlg(int32_t turbines, const CLayout* group, QWidget* parent = nullptr);
  ~CQVTurbListDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQVTurbulenceList::Options m_options;

 private:
  void Enable();
  void ShowIdent();

  int32_t m_nTurbines;
  const CLayout* m_pGroup;
  QAbstractButton* m_pKind[3] = {};
  QAbstractButton* m_pRebin[3] = {};
  QAbstractButton* m_pWhich[2] = {};
  QAbstractButton* m_pFormat[2] = {};
  QLineEdit* m_pNumber = nullptr;
  QLineEdit* m_pIdent = nullptr;
  QLineEdit* m_pLimits[3] = {};
  QAbstractButton* m_pRunData = nullptr;
  QAbstractButton* m_pExport = nullptr;
};
