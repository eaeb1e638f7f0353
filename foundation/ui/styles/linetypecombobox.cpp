/*
 * Shows the five pen styles as drawn lines and maps between entry and style through one order
 * table. Fill, SelectType and TypeOfEntry all read that table, so a new order reaches all three,
 * but the literal counts of 5 have to follow its size.
 */
#include "foundation/ui/styles/linetypecombobox.h"

#include "platform/ui/drawing/dc.h"

#include <QPainter>

namespace qvdlg {
namespace {

constexpr int32_t kLineTypeOrder[5] = {0, 2, 1, 3, 4};

}  // namespace

CLineTypeComboBox::CLineTypeComboBox(QWidget* parent) : COwnerDrawComboBox(parent) {}

void CLineTypeComboBox::Fill() { SetCodes(kLineTypeOrder, 5); }

void CLineTypeComboBox::SelectType(int32_t type) {
  if (type < 0 || type > 4) return;
  for (int i = 0; i < 5; ++i)
    if (kLineTypeOrder[i] == type && i < count()) setCurrentIndex(i);
}

int32_t CLineTypeComboBox::TypeOfEntry(int entry) {
  return entry >= 0 && entry < 5 ? kLineTypeOrder[entry] : 0;
}

void CLineTypeComboBox::DrawItem(QPainter& painter, const QRect& r, int32_t code, bool selected,
                                 bool editPart) const {
  plat::DC dc(&painter);
  dc.SetBkMode(plat::TRANSPARENT);
  const int left = r.left(), right = r.left() + r.width();
  const int y = r.top() + r.height() / 2;
  // The code is itself the pen style, so the order table may hold nothing but pen styles.
  dc.SelectPen(plat::Pen{code, 0, plat::Rgb(0, 0, 0)});
  dc.MoveTo((right + 9 * left) / 10, y);
  dc.LineTo((left + 9 * right) / 10, y);
  DrawSelectionFrame(painter, r, selected, editPart);
}

}  // namespace qvdlg
