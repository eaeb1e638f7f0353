#pragma once
// Area fills as drawn samples: 1 solid, 256 none, 512 to 517 the hatches (the low byte is
// the hatch style). The full list is 1, 256, 515, 516, 517, 514, 512, 513; the reduced
// one (mode 2) 1, 515, 514, 512, 513.
#include "foundation/ui/styles/ownerdrawcombo.h"

namespace qvdlg {

class CAreaTypeComboBox : public COwnerDrawComboBox {
 public:
  explicit CAreaTypeComboBox(QWidget* parent = nullptr);

  // Stores the mode (2, anything else taken as 1) and adds its items.
  void Fill(int32_t listMode);
  // The code of the selected entry; 1 when nothing or nothing in the list is selected.
  int32_t GetStyle() const;
  // Selects the entry of a code; a code the present list lacks leaves the selection.
  void SelectStyle(int32_t code);
  // The whole item filled black (solid or hatched on white) and framed in white, or
  // " None " in black.
  void DrawItem(QPainter& painter, const QRect& r, int32_t code, bool selected,
                bool editPart) const override;

  int32_t m_nListMode = 1;
};

}  // namespace qvdlg
