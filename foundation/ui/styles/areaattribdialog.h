#pragma once
// "Area Attributes": the colour and fill of an area and an optional border line with its
// colour, style and width. Border style and width are stored as soon as they are chosen;
// the colours, the fill and the border switch only on OK. With the border off its
// controls are disabled and its colour button shows grey, which OK then returns.
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CColourBtn;
class QCheckBox;

namespace qvdlg {

class CAreaTypeComboBox;
class CLineTypeComboBox;
class CLineWidthComboBox;

class CAreaAttribDialog : public plat::Dialog {
 public:
  static constexpr plat::ColorRef kBorderOffGrey = plat::Rgb(192, 192, 192);

  explicit CAreaAttribDialog(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // "Area border :" clicked.
  void OnBorderClicked();
  void EnableBorderControls();
  void OnBorderTypeSelected(int entry);
  void OnBorderWidthSelected(int entry);

  int32_t m_nListMode = 1;
  plat::ColorRef m_crAreaColour = 0;
  int32_t m_nAreaStyle = 1;
  plat::ColorRef m_crBorderColour = 0;
  int32_t m_nBorderType = 0;
  int32_t m_nBorderWidth = 1;
  bool m_bBorder = false;
  CColourBtn* m_pAreaColourBtn = nullptr;             // 2072
  CAreaTypeComboBox* m_pAreaCombo = nullptr;          // 2071
  QCheckBox* m_pBorderCheck = nullptr;                // 2073
  CColourBtn* m_pBorderColourBtn = nullptr;           // 2074
  CLineWidthComboBox* m_pBorderWidthCombo = nullptr;  // 2076
  CLineTypeComboBox* m_pBorderTypeCombo = nullptr;    // 2075
};

}  // namespace qvdlg
