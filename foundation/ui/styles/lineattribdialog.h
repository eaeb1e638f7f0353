#pragma once
// "Line Attributes": the colour, pen style and width of a line. The style and the width
// are stored as soon as they are chosen (also when the dialog is then cancelled); the
// colour only on OK. " Custom " asks for any width in "Line Width".
#include "platform/ui/drawing/dc.h"
#include "platform/ui/dialogs/dialog.h"

#include <cstdint>

class CColourBtn;

namespace qvdlg {

class CLineTypeComboBox;
class CLineWidthComboBox;

class CLineAttribDialog : public plat::Dialog {
 public:
  explicit CLineAttribDialog(QWidget* parent = nullptr);

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // The type combo's choice (entry) stored as the line type.
  void OnTypeSelected(int entry);
  // The width combo's choice: widths 1 to 8, or " Custom " through "Line Width".
  void OnWidthSelected(int entry);

  plat::ColorRef m_crColour = 0;
  int32_t m_nLineType = 0;
  int32_t m_nLineWidth = 1;
  CColourBtn* m_pColourBtn = nullptr;           // 2083
  CLineWidthComboBox* m_pWidthCombo = nullptr;  // 2082
  CLineTypeComboBox* m_pTypeCombo = nullptr;    // 2081
};

}  // namespace qvdlg
