#pragma once
// "Colours": the seven display colours of the layout map, each on a colour button whose
// control number is the template number × 10 + n (2001 "Turbines" to 2007 "Optimisation
// boundaries"). OK copies the buttons' colours back into the colour values.
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"

#include <array>
#include <cstdint>

class CColourBtn;

namespace qvdlg {

class CColourDialog : public plat::Dialog {
 public:
  static constexpr int32_t kColours = 7;

  explicit CColourDialog(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The button of colour n (1 to 7), null beyond.
  CColourBtn* GetButton(int n) const;

  int32_t m_nTemplate = 200;
  int32_t m_nColours = kColours;
  std::array<plat::ColorRef, kColours> m_crColours{};

 private:
  std::array<CColourBtn*, kColours> m_pButtons{};  // owned by the window
};

}  // namespace qvdlg
