#pragma once
// "Data Selection": what View > Results lists or exports: against turbines, wind rose
// directions or integration steps, the total, one turbine or all, and the run data.
#include "platform/ui/dialog.h"
#include "yield/yieldresults.h"

#include <cstdint>

class CLayout;
class QAbstractButton;
class QLineEdit;
class QRadioButton;

class CQVYieldListDialog : public plat::Dialog {
 public:
  enum : int {
    idAgainstTurbine = 3771, idAgainstDirection = 3778, idAgainstSteps = 3779,
    idTotal = 3772, idSingle = 3777, idAll = 3782,
    idNumber = 3776, idIdent = 3770, idRunData = 3804, idList = 3773, idExport = 3774
  };

  CQVYieldListDialog(bool stepping, int32_t turbines, const CLayout* group, QWidget* parent = nullptr);
  ~CQVYieldListDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQVYieldChoices m_choices;
  int32_t m_nAction = 1;  // 1 list, 3 export

 private:
  void Enable();
  void ShowIdent();
  void End(int32_t action);

  bool m_bStepping;
  int32_t m_nTurbines;
  const CLayout* m_pGroup;
  QRadioButton* m_pAgainst[3] = {};
  QRadioButton* m_pSelection[3] = {};
  QLineEdit* m_pNumber = nullptr;
  QLineEdit* m_pIdent = nullptr;
  QAbstractButton* m_pRunData = nullptr;
  QAbstractButton* m_pList = nullptr;
  QAbstractButton* m_pExport = nullptr;
};
