#pragma once
// "Colours" of the photomontage view (dialog 210): the 25 view colours on buttons 2101 to
// 2125 (turbines, selection, wire frame, locators, markers, background, border, then the
// outline and fill of turbine groups 1 to 8), the first and last turbine number of each
// group (by order in the layout, 0 not used) and whether group colours are drawn.
#include "mapview/ui/dialogs/colourdialog.h"

#include <array>
#include <cstdint>

class CColourDialogPh : public qvdlg::CColourDialog {
 public:
  enum : int { IDD = 210, kColours = 25, idUseGroups = 3968 };
  // The group fields' controls, groups 1 to 8.
  static constexpr std::array<int, 8> kFirstIds = {3960, 3962, 3964, 3966, 3969, 3971, 3973, 3975};
  static constexpr std::array<int, 8> kLastIds = {3961, 3963, 3965, 3967, 3970, 3972, 3974, 3976};

  explicit CColourDialogPh(QWidget* parent = nullptr);
  void DoDataExchange(plat::DataExchange* dx) override;
  // A group ending before it starts: "Start value must be equal to or less then end
  // value", the focus on its first number, and the dialog stays open.
  void OnOK() override;

  std::array<int32_t, 8> m_nFirst{}, m_nLast{};
  int32_t m_bUseGroups = 0;
};
