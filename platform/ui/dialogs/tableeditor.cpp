/*
 * Wraps a QTableWidget as a small spreadsheet with cells addressed from row 1 and column 1, and
 * turns to Qt's zero-based indexes only where the table is called. Setters go through Impl::Item,
 * which grows the sheet on demand, and hold a Quiet guard so that itemChanged reports the user's
 * edits and not the program's. Extra item data carries exact numbers and marks, read again by the
 * delegate, GetNumber and the print code. Printing splits the sheet into row and column bands at
 * unzoomed sizes, so the page count and each painted page come from the same Layout.
 */
#include "platform/ui/dialogs/tableeditor.h"

#include "platform/ui/drawing/text.h"
#include "platform/ui/printing/printdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace plat {

namespace {

// Item data beside the text: the exact number behind a number cell, and the marks.
constexpr int kNumberRole = Qt::UserRole + 1;
constexpr int kEditableRole = Qt::UserRole + 2;
constexpr int kBoldRole = Qt::UserRole + 3;

// Gives six significant digits, so the text can lose precision: 0.123456789 becomes "0.123457".
// That is why SetNumber stores the double as well, and GetNumber compares against this same text
// to see whether the stored double still applies.
std::string TableNumberText(double value) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

QColor TableColourOf(uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

}  // namespace

// Refuses editors for locked cells of a protected sheet and draws the bold marks, so that
// the zoomed font reaches every cell.
class TableEditorDelegate : public QStyledItemDelegate {
 public:
  TableEditorDelegate(std::function<bool(const QModelIndex&)> mayEdit, QObject* parent)
      : QStyledItemDelegate(parent), mayEdit_(std::move(mayEdit)) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    // A null editor makes the view open none, so the cell stays as it is. With no predicate the
    // decision is left to the item's own flags.
    if (mayEdit_ && !mayEdit_(index)) return nullptr;
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  // The delegate belongs to the table, which a parent may keep after the TableEditor has gone. The
  // predicate holds a raw Impl pointer, so it must be dropped before the Impl is destroyed.
  void Detach() { mayEdit_ = nullptr; }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // Only the weight is changed; the size comes from the base call and so follows the zoom set on
    // the table.
    if (index.data(kBoldRole).toBool()) option->font.setBold(true);
  }

 private:
  std::function<bool(const QModelIndex&)> mayEdit_;
};

struct TableEditor::Impl {
  QTableWidget* table = nullptr;
  // Set only when the table has no parent; otherwise the parent owns it. It is declared before
  // context, so it is destroyed after it, and the connections are cut before the table goes.
  std::unique_ptr<QTableWidget> owned;
  // Connections live as long as this object, even when the parent keeps the table.
  std::unique_ptr<QObject> context = std::make_unique<QObject>();
  QPointer<TableEditorDelegate> delegate;
  // Depth of active Quiet guards. Change signals are passed to changeHook only at zero.
  int silent = 0;
  bool isProtected = false;
  QColor shade{204, 255, 255};
  // Cell positions by name, held as row and column from 1. SetListCell adds its cell here too.
  std::map<std::string, std::pair<int, int>> names;
  // The widgets in these maps belong to the table, which deletes them when their cell is replaced
  // or removed. The QPointer then reads null, so every use has to test for it.
  std::map<std::pair<int, int>, QPointer<QComboBox>> lists;
  // Holds push buttons and check boxes alike in one set of names, so a name used again refers to
  // the later object.
  std::map<std::string, QPointer<QAbstractButton>> buttons;
  // Check boxes by the cell they are linked to.
  std::map<std::pair<int, int>, QPointer<QCheckBox>> checks;
  struct Span {
    int row, col, rows, cols;
  };
  std::vector<Span> spans;
  std::function<void(int, int)> changeHook;
  std::function<void(const std::string&)> objectHook;
  int zoom = 100;
  double basePointSize = 9;
  int baseRowHeight = 20;
  int baseColWidth = 64;
  std::map<int, int> colWidths;  // at 100 %
  // The print range with both ends included; pr1 of 0 means none was set and the whole table is
  // printed.
  int pr1 = 0, pc1 = 0, pr2 = 0, pc2 = 0;
  std::unique_ptr<QPrinter> printer;
  QString printTitle;

  ~Impl() {
    if (delegate) delegate->Detach();
  }

  // Counts rather than sets a flag because guards nest: SetText takes one and calls SyncCheck,
  // which takes another. The inner one ending must not let signals through while the outer one
  // still holds.
  struct Quiet {
    explicit Quiet(Impl* d) : d_(d) { ++d_->silent; }
    ~Quiet() { --d_->silent; }
    Impl* d_;
  };

  // With make false this changes nothing and gives null for a cell that is out of range or has no
  // item yet. With make true the table grows to reach the cell, so only a row or column below 1
  // gives null. Making an item or growing the table can emit signals, so callers that pass true
  // hold a Quiet.
  QTableWidgetItem* Item(int row, int col, bool make) {
    if (row < 1 || col < 1) return nullptr;
    if (row > table->rowCount()) {
      if (!make) return nullptr;
      table->setRowCount(row);
    }
    if (col > table->columnCount()) {
      if (!make) return nullptr;
      table->setColumnCount(col);
    }
    QTableWidgetItem* it = table->item(row - 1, col - 1);
    if (!it && make) {
      it = new QTableWidgetItem;
      table->setItem(row - 1, col - 1, it);
    }
    return it;
  }

  // Takes zero-based indexes, unlike the other helpers here, because the delegate passes them
  // straight from a QModelIndex. A cell without an item counts as not editable.
  bool EditableAt(int row0, int col0) const {
    const QTableWidgetItem* it = table->item(row0, col0);
    return it && it->data(kEditableRole).toBool();
  }

  QComboBox* ListAt(int row, int col) const {
    auto it = lists.find({row, col});
    return it == lists.end() ? nullptr : it->second.data();
  }

  int ColumnWidth(int col) const {
    auto it = colWidths.find(col);
    return it == colWidths.end() ? baseColWidth : it->second;
  }

  // A check box linked to the cell shows its number.
  void SyncCheck(int row, int col) {
    auto it = checks.find({row, col});
    if (it == checks.end() || !it->second) return;
    QTableWidgetItem* item = table->item(row - 1, col - 1);
    bool ok = false;
    const double v = item ? item->text().toDouble(&ok) : 0;
    // Without the guard, setChecked would emit toggled, and the handler would write the linked
    // cell again and report a change nobody made.
    Quiet quiet(this);
    // Checked only for exactly 1; empty text, words and other numbers leave the box clear.
    it->second->setChecked(ok && v == 1);
  }

  // Rounds to the nearest pixel and never drops below 1, since a width of 0 would hide the
  // section: 21 pixels at 50 % give (1050 + 50) / 100 = 11.
  int Zoomed(int pixels) const { return std::max(1, (pixels * zoom + 50) / 100); }

  // Computes each size from its value at 100 %, never from the current size, so rounding does not
  // build up over repeated zooming. A width or height dragged by the user is therefore replaced at
  // the next zoom.
  void ApplyZoom() {
    Quiet quiet(this);
    QFont f = table->font();
    f.setPointSizeF(basePointSize * zoom / 100.0);
    table->setFont(f);
    table->horizontalHeader()->setFont(f);
    table->verticalHeader()->setFont(f);
    // The style's own minimum would otherwise stop the sections from shrinking at small zooms.
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setMinimumSectionSize(1);
    // The default sizes serve rows and columns added later; the loops below set those that exist
    // now.
    table->horizontalHeader()->setDefaultSectionSize(Zoomed(baseColWidth));
    table->verticalHeader()->setDefaultSectionSize(Zoomed(baseRowHeight));
    for (int c = 0; c < table->columnCount(); ++c)
      table->setColumnWidth(c, Zoomed(ColumnWidth(c + 1)));
    for (int r = 0; r < table->rowCount(); ++r) table->setRowHeight(r, Zoomed(baseRowHeight));
  }

  // The span whose top-left cell this is, or that covers the cell; null for none.
  const Span* SpanAt(int row, int col) const {
    for (const Span& s : spans)
      if (row >= s.row && row < s.row + s.rows && col >= s.col && col < s.col + s.cols) return &s;
    return nullptr;
  }

  void PrintRange(int& r1, int& c1, int& r2, int& c2) const {
    if (pr1 > 0) {
      r1 = pr1, c1 = pc1, r2 = pr2, c2 = pc2;
    } else {
      r1 = c1 = 1;
      r2 = std::max(1, table->rowCount());
      c2 = std::max(1, table->columnCount());
    }
  }

  // Bands of whole rows and columns that fit the page, at the printer's resolution.
  struct PageLayout {
    std::vector<int> rowStarts, colStarts;  // each band's first row or column, then the end
    double rowHeight = 0;
    std::vector<double> colWidth;  // by column from c1
    int c1 = 1;
  };

  // Sizes are pixels at 96 dpi scaled to the device, regardless of the zoom. With 20-pixel rows at
  // 600 dpi a row is 125 units high, so a page of 6000 units takes 48 rows, and rows 1 to 100 give
  // rowStarts 1, 49, 97, 101. The last entry in both lists is an end mark, one past the range, so
  // there is one band fewer than entries.
  PageLayout Layout(const QRectF& page, int dpiX, int dpiY) const {
    PageLayout out;
    int r1, c1, r2, c2;
    PrintRange(r1, c1, r2, c2);
    out.c1 = c1;
    out.rowHeight = baseRowHeight * dpiY / 96.0;
    // At least one row per page, even when a row is taller than the page; a step of 0 would keep
    // the loop below from ending.
    const int perPage = std::max(1, static_cast<int>(page.height() / out.rowHeight));
    for (int r = r1; r <= r2; r += perPage) out.rowStarts.push_back(r);
    out.rowStarts.push_back(r2 + 1);
    double used = 0;
    for (int c = c1; c <= c2; ++c) {
      const double w = ColumnWidth(c) * dpiX / 96.0;
      out.colWidth.push_back(w);
      // The first column always opens a band, and each later one opens a new band when it would
      // pass the right edge. With a page 300 wide and four columns of 128, the third would reach
      // 384, so the bands start at 1 and 3. A column wider than the page gets a band to itself.
      if (c == c1 || used + w > page.width()) {
        out.colStarts.push_back(c);
        used = 0;
      }
      used += w;
    }
    out.colStarts.push_back(c2 + 1);
    return out;
  }
};

TableEditor::TableEditor(QWidget* parent) : d_(std::make_unique<Impl>()) {
  d_->table = new QTableWidget(parent);
  if (!parent) d_->owned.reset(d_->table);
  // The table is made the delegate's parent because setItemDelegate does not take ownership.
  d_->delegate = new TableEditorDelegate(
      [d = d_.get()](const QModelIndex& index) {
        return !d->isProtected || d->EditableAt(index.row(), index.column());
      },
      d_->table);
  d_->table->setItemDelegate(d_->delegate);
  // pointSizeF is -1 for a font sized in pixels, hence the fallback to 9. These base sizes are
  // read before any zoom is applied, as ApplyZoom scales from them.
  d_->basePointSize = d_->table->font().pointSizeF() > 0 ? d_->table->font().pointSizeF() : 9;
  d_->baseRowHeight = d_->table->verticalHeader()->defaultSectionSize();
  d_->baseColWidth = d_->table->horizontalHeader()->defaultSectionSize();
  // Tied to the context object rather than to the table, so the connection ends with the Impl even
  // if the table lives on. The hook gets positions counted from 1.
  QObject::connect(d_->table, &QTableWidget::itemChanged, d_->context.get(),
                   [d = d_.get()](QTableWidgetItem* it) {
                     if (d->silent == 0 && d->changeHook)
                       d->changeHook(it->row() + 1, it->column() + 1);
                   });
}

TableEditor::~TableEditor() = default;

QWidget* TableEditor::GetWidget() const { return d_->table; }

void TableEditor::SetMaxRow(int rows) {
  Impl::Quiet quiet(d_.get());
  d_->table->setRowCount(std::max(0, rows));
}

void TableEditor::SetMaxCol(int cols) {
  Impl::Quiet quiet(d_.get());
  d_->table->setColumnCount(std::max(0, cols));
}

int TableEditor::GetMaxRow() const { return d_->table->rowCount(); }
int TableEditor::GetMaxCol() const { return d_->table->columnCount(); }

void TableEditor::SetColumnHeading(int col, const std::string& text) {
  if (col < 1) return;
  Impl::Quiet quiet(d_.get());
  if (col > d_->table->columnCount()) d_->table->setColumnCount(col);
  d_->table->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(ToQString(text)));
}

void TableEditor::SetRowHeading(int row, const std::string& text) {
  if (row < 1) return;
  Impl::Quiet quiet(d_.get());
  if (row > d_->table->rowCount()) d_->table->setRowCount(row);
  d_->table->setVerticalHeaderItem(row - 1, new QTableWidgetItem(ToQString(text)));
}

void TableEditor::SetLetterHeadings() {
  for (int c = 1; c <= d_->table->columnCount(); ++c) SetColumnHeading(c, ColumnName(c));
}

void TableEditor::SetText(int row, int col, const std::string& text) {
  Impl::Quiet quiet(d_.get());
  if (QTableWidgetItem* it = d_->Item(row, col, true)) {
    // Drops the number left by an earlier SetNumber, so that GetNumber reads the new text.
    it->setData(kNumberRole, QVariant());
    it->setText(ToQString(text));
    d_->SyncCheck(row, col);
  }
}

std::string TableEditor::GetText(int row, int col) const {
  // A list cell answers with the choice shown in its combo box, whatever text the item beneath
  // holds.
  if (QComboBox* list = d_->ListAt(row, col)) return FromQString(list->currentText());
  QTableWidgetItem* it = d_->Item(row, col, false);
  return it ? FromQString(it->text()) : std::string();
}

void TableEditor::SetNumber(int row, int col, double value) {
  Impl::Quiet quiet(d_.get());
  if (QTableWidgetItem* it = d_->Item(row, col, true)) {
    it->setText(ToQString(TableNumberText(value)));
    it->setData(kNumberRole, value);
    it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d_->SyncCheck(row, col);
  }
}

bool TableEditor::GetNumber(int row, int col, double& value) const {
  if (QTableWidgetItem* it = d_->Item(row, col, false)) {
    QVariant exact = it->data(kNumberRole);
    // The stored double counts only while the text still matches it. After SetNumber with
    // 0.123456789 the full value comes back, but once the user types 0.5 over it the text is
    // parsed instead.
    if (exact.isValid() && FromQString(it->text()) == TableNumberText(exact.toDouble())) {
      value = exact.toDouble();
      return true;
    }
  }
  std::string s = GetText(row, col);
  const char* p = s.c_str();
  while (*p == ' ') ++p;
  if (!*p) return false;
  char* end = nullptr;
  double v = std::strtod(p, &end);
  while (*end == ' ') ++end;
  // The whole text must be one finite number with spaces at most around it: " 12 " is accepted,
  // while "12 kg", "inf" and an empty cell are refused. On failure the caller's value is left
  // untouched.
  if (*end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// Changes only the item's flag, which the view checks before asking for an editor. It leaves
// kEditableRole alone, so what a protected sheet allows does not change.
void TableEditor::SetReadOnly(int row, int col, bool readOnly) {
  Impl::Quiet quiet(d_.get());
  if (QTableWidgetItem* it = d_->Item(row, col, true)) {
    Qt::ItemFlags f = it->flags();
    it->setFlags(readOnly ? f & ~Qt::ItemIsEditable : f | Qt::ItemIsEditable);
  }
}

std::string TableEditor::CopyRange(int row, int col, int rows, int cols) const {
  std::string out;
  for (int r = row; r < row + rows; ++r) {
    for (int c = col; c < col + cols; ++c) {
      if (c > col) out += '\t';
      out += GetText(r, c);
    }
    // Each row ends in a line break, the last one too; PasteText reads such text back without
    // adding a row.
    out += "\r\n";
  }
  return out;
}

// Tabs move right and line breaks move down, back to the starting column. "a\tb\r\nc" pasted at
// row 2, column 3 puts a in (2,3), b in (2,4) and c in (3,3). Empty fields before a tab or line
// break clear their cell, and the table grows as needed.
void TableEditor::PasteText(int row, int col, const std::string& text) {
  int r = row, c = col;
  std::string cell;
  auto put = [&] {
    SetText(r, c, cell);
    cell.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\t') {
      put();
      ++c;
    } else if (ch == '\r' || ch == '\n') {
      // Takes a CR LF pair as one break, so that it does not skip a row.
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      put();
      ++r;
      c = col;
    } else {
      cell += ch;
    }
  }
  // The last field has no separator after it. It is written only when it has text, so a final line
  // break does not touch the row below.
  if (!cell.empty()) put();
}

void TableEditor::CopyToClipboard() const {
  // Only the first selected range is copied; with no selection the whole sheet is.
  QList<QTableWidgetSelectionRange> ranges = d_->table->selectedRanges();
  std::string text;
  if (ranges.isEmpty())
    text = CopyRange(1, 1, GetMaxRow(), GetMaxCol());
  else {
    const auto& g = ranges.front();
    text = CopyRange(g.topRow() + 1, g.leftColumn() + 1, g.rowCount(), g.columnCount());
  }
  QApplication::clipboard()->setText(ToQString(text));
}

void TableEditor::PasteFromClipboard() {
  // The current row and column are -1 when no cell is current, which makes the paste start at row
  // 1, column 1.
  int row = std::max(1, d_->table->currentRow() + 1);
  int col = std::max(1, d_->table->currentColumn() + 1);
  std::string text = FromQString(QApplication::clipboard()->text());
  if (!d_->isProtected) {
    PasteText(row, col, text);
  } else {
    // A protected sheet takes the pasted values in its editable cells only.
    TableEditor scratch;
    // The scratch sheet has no parent and is never shown; it serves to split the text into cells
    // and to measure its extent. Fields missing from a short row read as empty there, so they
    // clear the matching editable cells.
    scratch.PasteText(1, 1, text);
    for (int r = 1; r <= scratch.GetMaxRow(); ++r)
      for (int c = 1; c <= scratch.GetMaxCol(); ++c)
        if (IsEditable(row + r - 1, col + c - 1))
          SetText(row + r - 1, col + c - 1, scratch.GetText(r, c));
  }
  // The setters above are quiet, so the paste is reported once, by its top-left cell, however many
  // cells it covered.
  if (d_->changeHook) d_->changeHook(row, col);
}

void TableEditor::SetColumnWidth(int col, int pixels) {
  if (col < 1) return;
  Impl::Quiet quiet(d_.get());
  // The width at 100 % is what is kept, for zooming and printing; only the table gets the zoomed
  // one.
  d_->colWidths[col] = std::max(1, pixels);
  if (col > d_->table->columnCount()) d_->table->setColumnCount(col);
  d_->table->setColumnWidth(col - 1, d_->Zoomed(pixels));
}

void TableEditor::SetSpan(int row, int col, int rows, int cols) {
  if (row < 1 || col < 1 || rows < 1 || cols < 1 || (rows == 1 && cols == 1)) return;
  Impl::Quiet quiet(d_.get());
  // Called for its side effect: it grows the table to the far corner, so that the whole span lies
  // inside it.
  d_->Item(row + rows - 1, col + cols - 1, true);
  d_->table->setSpan(row - 1, col - 1, rows, cols);
  d_->spans.push_back({row, col, rows, cols});
}

void TableEditor::SetBold(int row, int col, bool bold) {
  Impl::Quiet quiet(d_.get());
  if (QTableWidgetItem* it = d_->Item(row, col, true)) it->setData(kBoldRole, bold);
}

void TableEditor::SetProtected(bool on) { d_->isProtected = on; }

// Sets the mark that a protected sheet checks, the shading and the item's flag together. Clearing
// it also removes a background set by SetFill.
void TableEditor::SetEditable(int row, int col, bool editable) {
  Impl::Quiet quiet(d_.get());
  if (QTableWidgetItem* it = d_->Item(row, col, true)) {
    it->setData(kEditableRole, editable);
    it->setBackground(editable ? QBrush(d_->shade) : QBrush());
    Qt::ItemFlags f = it->flags();
    it->setFlags(editable ? f | Qt::ItemIsEditable : f & ~Qt::ItemIsEditable);
  }
}

bool TableEditor::IsEditable(int row, int col) const {
  if (row < 1 || col < 1) return false;
  // List cells count as editable even without the mark, so a protected paste can write to the item
  // beneath the combo box.
  if (d_->ListAt(row, col)) return true;
  return d_->EditableAt(row - 1, col - 1);
}

// Affects cells marked editable from now on; those already shaded keep their colour.
void TableEditor::SetShadeColour(uint32_t rgb) { d_->shade = TableColourOf(rgb); }

uint32_t TableEditor::GetShadeColour() const {
  // rgb() carries the alpha in its top byte, which the mask removes: the initial shade comes back
  // as 0xCCFFFF.
  return static_cast<uint32_t>(d_->shade.rgb()) & 0xFFFFFFu;
}

void TableEditor::DefineName(const std::string& name, int row, int col) {
  if (row >= 1 && col >= 1) d_->names[name] = {row, col};
}

bool TableEditor::FindName(const std::string& name, int& row, int& col) const {
  auto it = d_->names.find(name);
  if (it == d_->names.end()) return false;
  row = it->second.first;
  col = it->second.second;
  return true;
}

void TableEditor::SetListCell(const std::string& name, int row, int col,
                              const std::string& entries) {
  if (row < 1 || col < 1) return;
  Impl::Quiet quiet(d_.get());
  d_->Item(row, col, true);
  auto* combo = new QComboBox;
  size_t start = 0;
  // Empty entries are skipped and take no index: "a;;b" gives a at 0 and b at 1. The step to end +
  // 1 passes the size after the last entry, which ends the loop.
  while (start <= entries.size()) {
    size_t end = entries.find(';', start);
    if (end == std::string::npos) end = entries.size();
    if (end > start) combo->addItem(ToQString(entries.substr(start, end - start)));
    start = end + 1;
  }
  d_->table->setCellWidget(row - 1, col - 1, combo);
  d_->lists[{row, col}] = combo;
  DefineName(name, row, col);
  // activated is emitted for a choice by the user only, so SetListSelection does not reach the
  // hook.
  QObject::connect(combo, qOverload<int>(&QComboBox::activated), d_->context.get(),
                   [d = d_.get(), row, col](int) {
                     if (d->silent == 0 && d->changeHook) d->changeHook(row, col);
                   });
}

void TableEditor::SetListSelection(int row, int col, int index) {
  QComboBox* list = d_->ListAt(row, col);
  if (!list) return;
  Impl::Quiet quiet(d_.get());
  // An index out of range clears the choice, after which GetText gives an empty string for the
  // cell.
  list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
}

int TableEditor::GetListSelection(int row, int col) const {
  QComboBox* list = d_->ListAt(row, col);
  return list ? list->currentIndex() : -1;
}

void TableEditor::SetButton(const std::string& name, int row, int col, const std::string& text) {
  if (row < 1 || col < 1) return;
  Impl::Quiet quiet(d_.get());
  d_->Item(row, col, true);
  auto* button = new QPushButton(ToQString(text));
  // In a dialog an auto-default button could be pressed by the Enter key while the user works in
  // the sheet.
  button->setAutoDefault(false);
  button->setObjectName(ToQString(name));
  d_->table->setCellWidget(row - 1, col - 1, button);
  d_->buttons[name] = button;
  QObject::connect(button, &QPushButton::clicked, d_->context.get(), [d = d_.get(), name] {
    if (d->objectHook) d->objectHook(name);
  });
}

// Acts like a press by the user: a push button calls objectHook, while a check box toggles, writes
// its linked cell and calls changeHook.
void TableEditor::ClickButton(const std::string& name) {
  auto it = d_->buttons.find(name);
  if (it != d_->buttons.end() && it->second) it->second->click();
}

// The linked cell holds the state as 1 or 0, and the box follows it: SetText and SetNumber on that
// cell call SyncCheck. In the other direction, a toggle by the user writes the cell.
void TableEditor::SetCheckBox(const std::string& name, int row, int col, int linkRow, int linkCol) {
  if (row < 1 || col < 1 || linkRow < 1 || linkCol < 1) return;
  Impl::Quiet quiet(d_.get());
  d_->Item(row, col, true);
  d_->Item(linkRow, linkCol, true);
  auto* box = new QCheckBox;
  box->setObjectName(ToQString(name));
  // Centred in its cell, as the drawn object sat.
  auto* holder = new QWidget;
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box, 0, Qt::AlignCenter);
  d_->table->setCellWidget(row - 1, col - 1, holder);
  d_->buttons[name] = box;
  d_->checks[{linkRow, linkCol}] = box;
  // Takes the first state from the linked cell before the handler is connected.
  d_->SyncCheck(linkRow, linkCol);
  QObject::connect(box, &QCheckBox::toggled, d_->context.get(),
                   [this, d = d_.get(), linkRow, linkCol](bool on) {
                     if (d->silent) return;
                     // SetNumber is quiet, so the itemChanged it causes is not passed on and the
                     // hook below runs once per toggle. Its SyncCheck finds the box already in the
                     // right state, so there is no loop.
                     SetNumber(linkRow, linkCol, on ? 1 : 0);
                     if (d->changeHook) d->changeHook(linkRow, linkCol);
                   });
}

bool TableEditor::IsChecked(const std::string& name) const {
  auto it = d_->buttons.find(name);
  return it != d_->buttons.end() && it->second && it->second->isChecked();
}

namespace {

// The widget an object sits in within its cell (a check box has a holder).
QWidget* TableObjectCell(QAbstractButton* object) {
  return qobject_cast<QCheckBox*>(object) ? object->parentWidget() : object;
}

}  // namespace

void TableEditor::SetObjectVisible(const std::string& name, bool visible) {
  auto it = d_->buttons.find(name);
  if (it == d_->buttons.end() || !it->second) return;
  it->second->setVisible(visible);
  if (QWidget* cell = TableObjectCell(it->second)) cell->setVisible(visible);
}

// Tests isHidden rather than isVisible because the latter is also false while the window around
// the table is not shown yet.
bool TableEditor::IsObjectVisible(const std::string& name) const {
  auto it = d_->buttons.find(name);
  return it != d_->buttons.end() && it->second && !it->second->isHidden() &&
         !TableObjectCell(it->second)->isHidden();
}

void TableEditor::SetColumnHidden(int col, bool hidden) {
  if (col < 1) return;
  Impl::Quiet quiet(d_.get());
  if (col > d_->table->columnCount()) d_->table->setColumnCount(col);
  d_->table->setColumnHidden(col - 1, hidden);
}

bool TableEditor::IsColumnHidden(int col) const {
  return col >= 1 && col <= d_->table->columnCount() && d_->table->isColumnHidden(col - 1);
}

void TableEditor::SetFill(int row, int col, int pattern, uint32_t foreground, uint32_t background) {
  Impl::Quiet quiet(d_.get());
  QTableWidgetItem* it = d_->Item(row, col, true);
  if (!it) return;
  // Pattern 0 or below clears the fill, and 1 is solid foreground; other values get a dotted tile,
  // with 4 dots for those not listed in the switch.
  if (pattern <= 0) {
    it->setBackground(QBrush());
    return;
  }
  const QColor fg = TableColourOf(foreground), bg = TableColourOf(background);
  if (pattern == 1) {
    it->setBackground(QBrush(fg));
    return;
  }
  // Dots of the foreground in an 8 x 8 tile: 32, 48, 16, 8 or 4 of its 64 points.
  int dots = 4;
  switch (pattern) {
    case 2: dots = 32; break;
    case 3: dots = 48; break;
    case 4: dots = 16; break;
    case 17: dots = 8; break;
    default: break;
  }
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(bg);
  // A dispersed order, so that each density spreads its dots evenly.
  static const int kOrder[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
                                   {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
                                   {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
                                   {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
  // Each rank from 0 to 63 occurs once in kOrder, so exactly the wanted number of points is set.
  // With 4 dots these are (0,0), (4,4), (4,0) and (0,4), evenly spaced when the brush repeats the
  // tile.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      if (kOrder[y][x] < dots) tile.setPixelColor(x, y, fg);
  it->setBackground(QBrush(tile));
}

void TableEditor::SetChangeHook(std::function<void(int, int)> hook) {
  d_->changeHook = std::move(hook);
}

void TableEditor::SetObjectHook(std::function<void(const std::string&)> hook) {
  d_->objectHook = std::move(hook);
}

void TableEditor::SetActiveCell(int row, int col) {
  if (row < 1 || col < 1) return;
  Impl::Quiet quiet(d_.get());
  d_->Item(row, col, true);
  d_->table->setCurrentCell(row - 1, col - 1);
}

// Gives 0 and 0 when no cell is current.
void TableEditor::GetActiveCell(int& row, int& col) const {
  row = d_->table->currentRow() + 1;
  col = d_->table->currentColumn() + 1;
}

void TableEditor::ShowActiveCell() {
  QModelIndex index = d_->table->currentIndex();
  if (index.isValid()) d_->table->scrollTo(index);
}

void TableEditor::SetZoom(int percent) {
  d_->zoom = std::clamp(percent, 10, 400);
  d_->ApplyZoom();
}

int TableEditor::GetZoom() const { return d_->zoom; }

bool TableEditor::SetPrintRange(const std::string& range) {
  int r1, c1, r2, c2;
  // Parsed into locals first, so text that is not a range leaves the earlier print range in force.
  if (!ParseRange(range, r1, c1, r2, c2)) return false;
  d_->pr1 = r1, d_->pc1 = c1, d_->pr2 = r2, d_->pc2 = c2;
  return true;
}

std::string TableEditor::GetPrintRange() const {
  int r1, c1, r2, c2;
  d_->PrintRange(r1, c1, r2, c2);
  return ColumnName(c1) + std::to_string(r1) + ":" + ColumnName(c2) + std::to_string(r2);
}

void TableEditor::SetPrintTitle(const std::string& title) { d_->printTitle = ToQString(title); }

// Made on first use and then kept, so that choices made in PageSetup still hold when Print runs.
QPrinter* TableEditor::GetPrinter() {
  if (!d_->printer) d_->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return d_->printer.get();
}

bool TableEditor::PageSetup() {
  QPageSetupDialog dialog(GetPrinter(), d_->table);
  return dialog.exec() == QDialog::Accepted;
}

// Returns the number of pages painted, or -1 when the dialog is cancelled or the painter cannot
// begin or end. A PDF path skips the dialog even if showDialog is set.
int TableEditor::Print(bool showDialog, const std::string& pdfPath) {
  QPrinter& printer = *GetPrinter();
  const QPrinter::OutputFormat format = printer.outputFormat();
  const QString file = printer.outputFileName();
  if (!pdfPath.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PathToQString(pdfPath));
  }
  printer.setDocName(d_->printTitle);
  if (pdfPath.empty() && showDialog) {
    if (!ExecPrintDialog(printer, d_->table)) return -1;
  }
  int printed = -1;
  QPainter painter;
  if (painter.begin(&printer)) {
    printed = 0;
    const QRectF page(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    const int pages = CountPrintPages(page, printer.resolution(), printer.resolution());
    for (int i = 0; i < pages; ++i) {
      // The printer starts the first page itself, so a new page is asked for only between pages.
      if (i > 0 && !printer.newPage()) break;
      if (PaintPrintPage(painter, page, i)) ++printed;
    }
    if (!painter.end()) printed = -1;
  }
  if (!pdfPath.empty()) {
    // The next print goes where the page set-up and print dialog said.
    printer.setOutputFileName(file);
    // Must follow the file name, because setOutputFileName can switch the format by itself, for
    // instance to native for an empty name.
    printer.setOutputFormat(format);
  }
  return printed;
}

// Agrees with PaintPrintPage only for the same page rectangle and the resolution of the device
// painted on, since both work out the bands anew.
int TableEditor::CountPrintPages(const QRectF& page, int dpiX, int dpiY) const {
  Impl::PageLayout layout = d_->Layout(page, dpiX, dpiY);
  return static_cast<int>((layout.rowStarts.size() - 1) * (layout.colStarts.size() - 1));
}

bool TableEditor::PaintPrintPage(QPainter& painter, const QRectF& page, int index) const {
  QPaintDevice* device = painter.device();
  if (!device) return false;
  const int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
  Impl::PageLayout layout = d_->Layout(page, dpiX, dpiY);
  const int rowBands = static_cast<int>(layout.rowStarts.size()) - 1;
  const int colBands = static_cast<int>(layout.colStarts.size()) - 1;
  if (index < 0 || index >= rowBands * colBands) return false;
  // Pages run down all row bands before moving to the next column band: with 3 row bands and 2
  // column bands, index 4 is the second row band of the second column band.
  const int rb = index % rowBands, cb = index / rowBands;
  const int rowFirst = layout.rowStarts[rb], rowEnd = layout.rowStarts[rb + 1];
  const int colFirst = layout.colStarts[cb], colEnd = layout.colStarts[cb + 1];
  auto width = [&](int c) { return layout.colWidth[static_cast<size_t>(c - layout.c1)]; };
  auto left = [&](int c) {
    double x = page.left();
    for (int k = colFirst; k < c; ++k) x += width(k);
    return x;
  };
  auto top = [&](int r) { return page.top() + (r - rowFirst) * layout.rowHeight; };

  painter.save();
  QFont font = d_->table->font();
  // The table's font carries the zoom, so the size at 100 % is put back for paper.
  font.setPointSizeF(d_->basePointSize);
  const QPen grid(QColor(192, 192, 192), 0);
  const double pad = 2.0 * dpiX / 96.0;
  for (int r = rowFirst; r < rowEnd; ++r) {
    for (int c = colFirst; c < colEnd; ++c) {
      QRectF cell(left(c), top(r), width(c), layout.rowHeight);
      const Impl::Span* span = d_->SpanAt(r, c);
      if (span && (span->row != r || span->col != c)) {
        // Covered by a span drawn from its own first cell on this page.
        const bool drawnHere = span->row >= rowFirst && span->col >= colFirst;
        if (drawnHere) continue;
      }
      if (span && span->row == r && span->col == c) {
        // Cuts the span at the edge of this page: columns 2 to 5 with colEnd 4 give min(6, 4) - 1
        // = 3 as the last column.
        const int lastCol = std::min(span->col + span->cols, colEnd) - 1;
        const int lastRow = std::min(span->row + span->rows, rowEnd) - 1;
        cell.setRight(left(lastCol) + width(lastCol));
        cell.setBottom(top(lastRow) + layout.rowHeight);
      }
      QTableWidgetItem* it = d_->table->item(r - 1, c - 1);
      if (it && it->background().style() != Qt::NoBrush) painter.fillRect(cell, it->background());
      painter.setPen(grid);
      painter.drawRect(cell);
      const std::string text = GetText(r, c);
      if (text.empty()) continue;
      QFont cellFont = font;
      if (it && it->data(kBoldRole).toBool()) cellFont.setBold(true);
      painter.setFont(cellFont);
      painter.setPen(Qt::black);
      int align = Qt::AlignLeft | Qt::AlignVCenter;
      // An alignment of 0 means none was set, and the text goes left; SetNumber sets right
      // alignment, which is kept in print.
      if (it && it->textAlignment() != 0) align = it->textAlignment();
      painter.drawText(cell.adjusted(pad, 0, -pad, 0), align, ToQString(text));
    }
  }
  painter.restore();
  return true;
}

std::string TableEditor::ColumnName(int col) {
  std::string name;
  // There is no zero digit, hence the c - 1: 28 gives B from 27 % 26 = 1, then 27 / 26 = 1 gives
  // A, so the name is "AB". A column below 1 gives an empty name.
  for (int c = col; c > 0; c = (c - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return name;
}

namespace {

// One cell reference: letters, then a row number from 1.
bool ParseTableCellRef(const std::string& text, size_t& pos, int& row, int& col) {
  col = 0;
  size_t start = pos;
  while (pos < text.size() && std::isalpha(static_cast<unsigned char>(text[pos]))) {
    col = col * 26 + (std::toupper(static_cast<unsigned char>(text[pos])) - 'A' + 1);
    if (col > 1000000) return false;
    ++pos;
  }
  if (pos == start) return false;
  row = 0;
  start = pos;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    row = row * 10 + (text[pos] - '0');
    if (row > 100000000) return false;
    ++pos;
  }
  return pos > start && row >= 1;
}

}  // namespace

bool TableEditor::ParseRange(const std::string& text, int& row1, int& col1, int& row2, int& col2) {
  size_t pos = 0;
  int r1, c1, r2, c2;
  if (!ParseTableCellRef(text, pos, r1, c1)) return false;
  if (pos == text.size()) {
    r2 = r1, c2 = c1;
  } else {
    if (text[pos] != ':') return false;
    ++pos;
    if (!ParseTableCellRef(text, pos, r2, c2) || pos != text.size()) return false;
  }
  // The corners may come in any order: "C5:A2" gives rows 2 to 5 and columns 1 to 3. The results
  // are written only here, so a failed parse leaves the caller's values alone.
  row1 = std::min(r1, r2), row2 = std::max(r1, r2);
  col1 = std::min(c1, c2), col2 = std::max(c1, c2);
  return true;
}

}  // namespace plat
