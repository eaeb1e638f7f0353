/*
 * Draws a combo box from integer codes instead of texts. SetCodes stores each code as item data;
 * the delegate reads it back for the drop-down and paintEvent for the closed box, and both hand it
 * to the derived DrawItem. Derived classes end their drawing with DrawSelectionFrame, which uses
 * the two flags to tell the cases apart.
 */
#include "foundation/ui/styles/ownerdrawcombo.h"

#include "foundation/globalvars.h"
#include "platform/ui/drawing/dc.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace qvdlg {
namespace {

class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  // Owned by the combo box: setting a delegate does not hand it over.
  explicit OwnerDrawDelegate(COwnerDrawComboBox* combo)
      : QStyledItemDelegate(combo), combo_(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    combo_->DrawItem(*painter, option.rect, index.data(Qt::UserRole).toInt(),
                     option.state & QStyle::State_Selected, false);
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(option.rect.width(), combo_->ItemHeight());
  }

 private:
  const COwnerDrawComboBox* combo_;
};

}  // namespace

COwnerDrawComboBox::COwnerDrawComboBox(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setItemDelegate(new OwnerDrawDelegate(this));
  setMinimumWidth(100);
}

int32_t COwnerDrawComboBox::CodeAt(int i) const {
  return i >= 0 && i < count() ? itemData(i, Qt::UserRole).toInt() : -1;
}

int COwnerDrawComboBox::FindCode(int32_t code) const {
  for (int i = 0; i < count(); ++i)
    if (CodeAt(i) == code) return i;
  return -1;
}

void COwnerDrawComboBox::SetCodes(const int32_t* codes, int n) {
  // At 120 pixels per inch the scale is 1.25 and the height 20; at 72 the scale is held at 1 and
  // the height stays 16.
  const double scale = std::max(1.0, GetGlobalVars().PixPerInch / 96.0);
  m_nItemHeight = static_cast<int>(std::lround(16 * scale));
  clear();
  for (int i = 0; i < n; ++i) addItem(QString(), QVariant(codes[i]));
  // Qt selects the first item added to an empty combo box, so the selection is cleared after the
  // loop.
  setCurrentIndex(-1);
}

void COwnerDrawComboBox::DrawSelectionFrame(QPainter& painter, const QRect& r, bool selected,
                                            bool editPart) const {
  if (editPart) return;
  plat::DC dc(&painter);
  const QColor base = palette().color(QPalette::Base);
  const plat::ColorRef frame =
      selected ? plat::Rgb(0, 0, 0) : plat::Rgb(base.red(), base.green(), base.blue());
  dc.SelectPen(plat::Pen{plat::PS_SOLID, 0, frame});
  // Without the null brush the rectangle would be filled and hide the sample already drawn.
  dc.SelectStockObject(plat::NULL_BRUSH);
  dc.Rectangle(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void COwnerDrawComboBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Text and icon are emptied so that the sample is all the edit field shows; with nothing
  // selected it stays blank.
  option.currentText.clear();
  option.currentIcon = QIcon();
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect edit =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  if (currentIndex() >= 0) DrawItem(painter, edit, CodeAt(currentIndex()), false, true);
}

}  // namespace qvdlg
