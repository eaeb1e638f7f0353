#pragma once
// "Graph Type": which pair of results the energy yield graph draws: the basic and net
// yield, the topographic and wake changes in per cent, or the efficiency.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QRadioButton;

class CQVYieldGraphDialog : public plat::Dialog {
 public:
  enum : int { idBasic = 3780, idChanges = 3781, idEfficiency = 3783 };

  explicit CQVYieldGraphDialog(QWidget* parent = nullptr);
  ~CQVYieldGraphDialog() override;

  void DoDataExchange(plat::DataExchange* dx) override;

  int32_t m_nGraphType = 0;  // 0 basic and net, 1 % changes, 2 efficiency

 private:
  QRadioButton* m_pType[3] = {};
};
