#pragma once
// Line widths as drawn lines: entries 1 to 8 are widths in points (drawn as thick as they
// print at the device's resolution), entry 9 is " Custom ".
#include "foundation/ui/styles/ownerdrawcombo.h"

namespace qvdlg {

class CLineWidthComboBox : public COwnerDrawComboBox {
 public:
  enum : int { customEntry = 8 };

  explicit CLineWidthComboBox(QWidget* parent = nullptr);

  void Fill();
  // The entry of a width: width - 1 for 1 to 8, otherwise the custom entry.
  static int EntryOfWidth(int32_t width);
  // A black line of the width across the middle fifths of the item (pixels per inch ×
  // points ÷ 72), or " Custom " for item 9.
  void DrawItem(QPainter& painter, const QRect& r, int32_t code, bool selected,
                bool editPart) const override;
};

}  // namespace qvdlg
