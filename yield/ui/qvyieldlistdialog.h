#pragma once
// "Data Selection": what View > Results lists, graphs or exports: against turbines, wind rose
// directions or integration steps, the total, one turbine or all, and the run data.
#include "platform/ui/dialogs/dialog.h"
#include "yield/yieldresults.h"

#include <cstdint>
#include <functional>

class CLayout;
class QAbstractButton;
class QLineEdit;
class QRadioButton;

class CQVYieldListDialog : public plat::Dialog {
 public:
  enum : int {
    idAgainstTurbine = 3771, idAgainstDirection = 3778, idAgainstSteps = 3779,
    idTotal = 3772, idSingle = 3777, idAll = 3782,
    idNumber = 3776, idIdent = 3770, idRunData = 3804, idList = 3773, idExport = 3774,
    idGraph = 3775
  };

  CQVYieldListDialog(bool stepping, int32_t turbines, const CLayout* group, QWidget* parent = nullptr);
  ~CQVYieldListDialog() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQVYieldChoices m_choices;
  int32_t m_nAction = 1;  // 1 list, 2 graph, 3 export
  // "Graph...": the graph type dialog, shown modally unless set (tests).
  std::function<int(class CQVYieldGraphDialog&)> m_RunGraphDialog;

 private:
  void Enable();
  void ShowIdent();
  void End(int32_t action);
  void OnGraph();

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
  QAbstractButton* m_pGraph = nullptr;
};
