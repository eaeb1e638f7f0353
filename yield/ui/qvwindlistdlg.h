#pragma once
// "Wind Distribution Output": all turbines or one, the run data, the summary of mean
// speeds only, the per-turbine wind rose files, and an export as text or tab-delimited.
#include "platform/ui/dialogs/dialog.h"
#include "yield/qvwindlist.h"

#include <cstdint>

class CLayout;
class QAbstractButton;
class QLineEdit;

class CQVWindListDlg : public plat::Dialog {
 public:
  enum : int {
    idAll = 3833, idOne = 3834, idNumber = 3835, idRunData = 3836, idExport = 3837, idIdent = 3838,
    idCreateFiles = 3839, idSummary = 3840, idText = 3841, idTabs = 3842
  };

  CQVWindListDlg(int32_t turbines, const CLayout* group, QWidget* parent = nullptr);
  ~CQVWindListDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQVWindList::Options m_options;

 private:
  void Enable();
  void ShowIdent();

  int32_t m_nTurbines;
  const CLayout* m_pGroup;
  QAbstractButton* m_pWhich[2] = {};
  QAbstractButton* m_pFormat[2] = {};
  QLineEdit* m_pNumber = nullptr;
  QLineEdit* m_pIdent = nullptr;
  QAbstractButton* m_pRunData = nullptr;
  QAbstractButton* m_pExport = nullptr;
  QAbstractButton* m_pCreate = nullptr;
  QAbstractButton* m_pSummary = nullptr;
};
