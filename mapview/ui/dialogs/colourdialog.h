#pragma once
// "Colours": a list of display colours, each on a colour button whose control number is
// the template number × 10 + n (n from 1). The designer has seven (2001 "Turbines" to
// 2007 "Optimisation boundaries"); the tool programs give their own list, the radar three
// and the grid viewer the two grid-line colours. OK copies the buttons' colours back.
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>
#include <string>
#include <vector>

class CColourBtn;

namespace qvdlg {

class CColourDialog : public plat::Dialog {
 public:
  // The designer's seven colours.
  explicit CColourDialog(QWidget* parent = nullptr);
  // One button for each label, in order; the colours start at 0.
  CColourDialog(QWidget* parent, const std::vector<std::string>& labels);
  // A program's own template: its buttons are templateId x 10 + n.
  CColourDialog(QWidget* parent, const std::vector<std::string>& labels, int32_t templateId);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The button of colour n (1 to the count), null beyond.
  CColourBtn* GetButton(int n) const;

  int32_t m_nTemplate = 200;
  int32_t m_nColours = 0;
  std::vector<plat::ColorRef> m_crColours;  // m_nColours entries

 private:
  std::vector<CColourBtn*> m_pButtons;  // owned by the window
};

}  // namespace qvdlg
