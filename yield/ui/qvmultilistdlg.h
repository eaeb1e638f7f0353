#pragma once
// "Multi-Anemometer Output": the weightings, the turbine yields of each anemometer with
// their average, or the weighted yields with their total; the run data; an export as text
// or tab-delimited.
#include "platform/ui/dialogs/dialog.h"
#include "yield/qvmultilist.h"

class QAbstractButton;

class CQVMultiListDlg : public plat::Dialog {
 public:
  enum : int {
    idWeights = 3990, idYields = 3991, idWeighted = 3992, idRunData = 3993, idExport = 3994,
    idText = 3995, idTabs = 3996
  };

  explicit CQVMultiListDlg(QWidget* parent = nullptr);
  ~CQVMultiListDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  CQVMultiList::Options m_options;

 private:
  void Enable();

  QAbstractButton* m_pKind[3] = {};
  QAbstractButton* m_pFormat[2] = {};
  QAbstractButton* m_pRunData = nullptr;
  QAbstractButton* m_pExport = nullptr;
};
