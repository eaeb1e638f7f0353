#pragma once
// "Constraint Satisfaction": which constraint-only run to start. The choice is the index
// of the radio group; the run's OptType is that index plus 1 (0 is the energy-yield run).
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <optional>

class QRadioButton;

class COptimisationTypeDlg : public plat::Dialog {
 public:
  enum : int { idAlone = 4340, idMinimise = 4341, idMaximise = 4342 };

  explicit COptimisationTypeDlg(QWidget* parent = nullptr);
  ~COptimisationTypeDlg() override;

  void DoDataExchange(plat::DataExchange* dx) override;

  // The index shown for a run's OptType, and the OptType stored for a chosen index.
  static int32_t IndexFor(int32_t optType) { return optType > 0 ? optType - 1 : 0; }
  static int32_t OptTypeFor(int32_t index) { return index + 1; }
  // Shows the dialog on the run's OptType; the OptType to run, or none when cancelled.
  static std::optional<int32_t> Choose(int32_t optType, QWidget* parent);

  int32_t m_nIndex = 0;

 private:
  QRadioButton* m_pButtons[3];
};
