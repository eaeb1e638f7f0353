/*
 * Offers area fills as black samples and translates between list entries and style codes. Fill
 * picks one of two code tables and hands it to the base class; SelectStyle and GetStyle then look
 * codes up in the filled list. DrawItem serves both the drop-down and the closed box.
 */
#include "foundation/ui/styles/areatypecombobox.h"

#include "platform/ui/drawing/dc.h"

#include <QPainter>

namespace qvdlg {
namespace {

constexpr int32_t kAreaFullList[8] = {1, 256, 515, 516, 517, 514, 512, 513};
constexpr int32_t kAreaReducedList[5] = {1, 515, 514, 512, 513};

}  // namespace

CAreaTypeComboBox::CAreaTypeComboBox(QWidget* parent) : COwnerDrawComboBox(parent) {}

void CAreaTypeComboBox::Fill(int32_t listMode) {
  m_nListMode = listMode == 2 ? 2 : 1;
  if (m_nListMode == 2)
    SetCodes(kAreaReducedList, 5);
  else
    SetCodes(kAreaFullList, 8);
}

int32_t CAreaTypeComboBox::GetStyle() const {
  const int i = currentIndex();
  return i >= 0 && i < count() ? CodeAt(i) : 1;
}

void CAreaTypeComboBox::SelectStyle(int32_t code) {
  const int i = FindCode(code);
  if (i >= 0) setCurrentIndex(i);
}

void CAreaTypeComboBox::DrawItem(QPainter& painter, const QRect& r, int32_t code, bool selected,
                                 bool editPart) const {
  plat::DC dc(&painter);
  dc.SetBkMode(plat::OPAQUE);
  const plat::ColorRef previous = dc.SetBkColor(plat::Rgb(255, 255, 255));
  const int left = r.left(), right = r.left() + r.width();
  const int top = r.top(), bottom = r.top() + r.height();
  if (code == 256) {
    dc.SelectStockObject(plat::DEFAULT_GUI_FONT);
    dc.SetTextColor(plat::Rgb(0, 0, 0));
    const plat::Size n = dc.GetTextExtent("N");
    dc.TextOut((right + 8 * left) / 10, (top + bottom) / 2 - n.cy / 2, " None ");
  } else {
    plat::Brush brush{plat::BS_SOLID, plat::Rgb(0, 0, 0), plat::HS_HORIZONTAL};
    // A high byte of 2 marks a hatch and the low byte is its style: 515 is 0x203, so hatch 3,
    // while code 1 keeps the solid brush.
    if (code >= 256 && (code >> 8) == 2) {
      brush.style = plat::BS_HATCHED;
      brush.hatch = code & 0xFF;
    }
    dc.SelectPen(plat::Pen{plat::PS_SOLID, 0, plat::Rgb(255, 255, 255)});
    dc.SelectBrush(brush);
    dc.Rectangle(left, top, right, bottom);
  }
  // The frame goes last, because the sample covers the whole item and would otherwise paint over
  // it.
  dc.SetBkColor(previous);
  DrawSelectionFrame(painter, r, selected, editPart);
}

}  // namespace qvdlg
