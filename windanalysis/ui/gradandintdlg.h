#pragma once
// "Gradient and Intercept": the correlation's gradients and intercepts of up to 36 sectors,
// overwritten by the user before the prediction; rows beyond the run's sectors are shown
// disabled. The engine shows it when the user asks to modify the calculated fits.
#include "platform/ui/dialogs/dialog.h"

#include <array>
#include <cstdint>
#include <vector>

class QLineEdit;

class CQVGradAndIntDlg : public plat::Dialog {
 public:
  static constexpr int kRows = 36;
  static constexpr int kGradientBase = 5230;   // + sector number
  static constexpr int kInterceptBase = 5270;  // + sector number

  explicit CQVGradAndIntDlg(QWidget* parent = nullptr);
  ~CQVGradAndIntDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  // The engine's edit of its fits through this dialog: true when accepted.
  static bool EditFits(QWidget* parent, std::vector<double>& gradients,
                       std::vector<double>& intercepts);

  std::array<double, kRows> m_intercept{};
  std::array<double, kRows> m_gradient{};
  int32_t m_nRows = kRows;

 private:
  std::array<QLineEdit*, kRows> m_pGradient{}, m_pIntercept{};
};
