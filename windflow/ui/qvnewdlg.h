#pragma once
// "New File Options": how a new wind-flow run is made, the built-in model or one of the
// three imports of outside flow results. An import can only be chosen once its wizard is
// there; until then its choice is shown disabled.
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class QRadioButton;

class CQVNewDlg : public plat::Dialog {
 public:
  enum : int { idBuiltIn = 3651, idWasp = 3652, idWindSim = 3653, idMeteodyn = 3654 };

  // enabled[k] for choice k (0 the built-in model).
  CQVNewDlg(const bool (&enabled)[4], QWidget* parent = nullptr);
  ~CQVNewDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;
  bool IsChoiceEnabled(int32_t choice) const;

  int32_t m_nChoice = 0;

 private:
  QRadioButton* m_pChoice[4] = {};
};
