#pragma once
// The pen styles as drawn lines: solid, dot, dash, dash-dot, dash-dot-dot, in this order
// (codes 0, 2, 1, 3, 4).
#include "foundation/ui/styles/ownerdrawcombo.h"

namespace qvdlg {

class CLineTypeComboBox : public COwnerDrawComboBox {
 public:
  explicit CLineTypeComboBox(QWidget* parent = nullptr);

  void Fill();
  // Selects the entry of a line type 0 to 4; any other value leaves the selection.
  void SelectType(int32_t type);
  // The line type of an entry: 0 → 0, 1 → 2, 2 → 1, 3 → 3, 4 → 4, any other → 0.
  static int32_t TypeOfEntry(int entry);
  // A one-pixel black line of the style across the middle fifths of the item.
  void DrawItem(QPainter& painter, const QRect& r, int32_t code, bool selected,
                bool editPart) const override;
};

}  // namespace qvdlg
