/*
 * Shows widths of 1 to 8 points as lines of matching thickness, with a last entry for other
 * widths. Codes run one ahead of entries: entry 0 carries code 1, and entry 8 carries code 9,
 * which DrawItem shows as text.
 */
#include "foundation/ui/styles/linewidthcombobox.h"

#include "platform/ui/drawing/dc.h"

#include <QPainter>

namespace qvdlg {

CLineWidthComboBox::CLineWidthComboBox(QWidget* parent) : COwnerDrawComboBox(parent) {}

void CLineWidthComboBox::Fill() {
  const int32_t codes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  SetCodes(codes, 9);
}

int CLineWidthComboBox::EntryOfWidth(int32_t width) {
  return width >= 1 && width <= 8 ? width - 1 : customEntry;
}

void CLineWidthComboBox::DrawItem(QPainter& painter, const QRect& r, int32_t code, bool selected,
                                  bool editPart) const {
  plat::DC dc(&painter);
  dc.SetBkMode(plat::TRANSPARENT);
  const int left = r.left(), right = r.left() + r.width();
  const int y = r.top() + r.height() / 2;
  const int x0 = (right + 9 * left) / 10;
  if (code >= 1 && code <= 8) {
    // Pixels per inch: 1440 twips in device units.
    const int previous = dc.SetMapMode(plat::MM_TWIPS);
    plat::Size inch{1440, 1440};
    plat::LogicalToDeviceSize(inch, dc);
    // The old mapping mode returns before drawing, because x0 and y are device pixels, not twips.
    dc.SetMapMode(previous);
    // Multiplying before dividing matters in integers: at 96 pixels per inch, 3 points give 96 * 3
    // / 72 = 4 pixels, whereas 3 / 72 alone would be 0.
    dc.SelectPen(plat::Pen{plat::PS_SOLID, inch.cx * code / 72, plat::Rgb(0, 0, 0)});
    dc.MoveTo(x0, y);
    dc.LineTo((left + 9 * right) / 10, y);
  } else {
    dc.SelectStockObject(plat::DEFAULT_GUI_FONT);
    dc.SetTextColor(plat::Rgb(0, 0, 0));
    const plat::Size c = dc.GetTextExtent("C");
    dc.TextOut(x0, y - c.cy / 2, " Custom ");
  }
  DrawSelectionFrame(painter, r, selected, editPart);
}

}  // namespace qvdlg
