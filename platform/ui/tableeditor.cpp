/*
 * Presents a Qt table, whose indices start at 0, as a grid counted from 1. Cell writes go through
 * Impl::Item, which grows the table and makes missing cells; reads go through it without making
 * anything, so reading never changes the grid. Numbers, ranges and the clipboard all build on
 * SetText and GetText, so tab-delimited text is the one exchange form.
 */
#include "platform/ui/tableeditor.h"

#include "platform/ui/text.h"

#include <QApplication>
#include <QClipboard>
#include <QTableWidget>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace plat {

struct TableEditor::Impl {
  QTableWidget* table = nullptr;
  // Set only when there is no parent. A parent widget deletes its children itself, so owning the
  // table here too would delete it twice.
  std::unique_ptr<QTableWidget> owned;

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
};

TableEditor::TableEditor(QWidget* parent) : d_(std::make_unique<Impl>()) {
  d_->table = new QTableWidget(parent);
  if (!parent) d_->owned.reset(d_->table);
}

TableEditor::~TableEditor() = default;

QWidget* TableEditor::GetWidget() const { return d_->table; }
void TableEditor::SetMaxRow(int rows) { d_->table->setRowCount(std::max(0, rows)); }
void TableEditor::SetMaxCol(int cols) { d_->table->setColumnCount(std::max(0, cols)); }
int TableEditor::GetMaxRow() const { return d_->table->rowCount(); }
int TableEditor::GetMaxCol() const { return d_->table->columnCount(); }

void TableEditor::SetColumnHeading(int col, const std::string& text) {
  if (col < 1) return;
  if (col > d_->table->columnCount()) d_->table->setColumnCount(col);
  d_->table->setHorizontalHeaderItem(col - 1, new QTableWidgetItem(ToQString(text)));
}

void TableEditor::SetRowHeading(int row, const std::string& text) {
  if (row < 1) return;
  if (row > d_->table->rowCount()) d_->table->setRowCount(row);
  d_->table->setVerticalHeaderItem(row - 1, new QTableWidgetItem(ToQString(text)));
}

void TableEditor::SetText(int row, int col, const std::string& text) {
  if (QTableWidgetItem* it = d_->Item(row, col, true)) it->setText(ToQString(text));
}

std::string TableEditor::GetText(int row, int col) const {
  QTableWidgetItem* it = d_->Item(row, col, false);
  return it ? FromQString(it->text()) : std::string();
}

void TableEditor::SetNumber(int row, int col, double value) {
  char buf[40];
  // %g keeps six significant digits: 1234567 is stored as 1.23457e+06 and reads back as 1234570.
  std::snprintf(buf, sizeof buf, "%g", value);
  SetText(row, col, buf);
}

// The whole cell must be one number, apart from spaces around it: "12 m" fails. An overflow such
// as 1e999 becomes infinite and fails too. On failure value is left untouched.
bool TableEditor::GetNumber(int row, int col, double& value) const {
  std::string s = GetText(row, col);
  const char* p = s.c_str();
  while (*p == ' ') ++p;
  if (!*p) return false;
  char* end = nullptr;
  double v = std::strtod(p, &end);
  while (*end == ' ') ++end;
  if (*end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

void TableEditor::SetReadOnly(int row, int col, bool readOnly) {
  if (QTableWidgetItem* it = d_->Item(row, col, true)) {
    Qt::ItemFlags f = it->flags();
    // Only the editable flag changes, which stops typing by the user; SetText can still write to
    // the cell.
    it->setFlags(readOnly ? f & ~Qt::ItemIsEditable : f | Qt::ItemIsEditable);
  }
}

std::string TableEditor::CopyRange(int row, int col, int rows, int cols) const {
  std::string out;
  // Cells outside the table read as empty, so the copy keeps the asked shape.
  for (int r = row; r < row + rows; ++r) {
    for (int c = col; c < col + cols; ++c) {
      if (c > col) out += '\t';
      out += GetText(r, c);
    }
    out += "\r\n";
  }
  return out;
}

// A tab moves one column right; a line break moves down and back to the starting column. "a", tab,
// "b", CR LF, "c" pasted at (2,3) fills (2,3), (2,4) and (3,3). An empty field before a delimiter
// clears its cell.
void TableEditor::PasteText(int row, int col, const std::string& text) {
  int r = row, c = col;
  std::string cell;
  auto put = [&] { SetText(r, c, cell); cell.clear(); };
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == '\t') {
      put();
      ++c;
    } else if (ch == '\r' || ch == '\n') {
      if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      put();
      ++r;
      c = col;
    } else {
      cell += ch;
    }
  }
  // Text ending in a line break, as CopyRange writes it, must not add a row.
  if (!cell.empty()) put();
}

void TableEditor::CopyToClipboard() const {
  QList<QTableWidgetSelectionRange> ranges = d_->table->selectedRanges();
  std::string text;
  if (ranges.isEmpty()) text = CopyRange(1, 1, GetMaxRow(), GetMaxCol());
  else {
    // Only the first of several selected ranges is copied.
    const auto& g = ranges.front();
    text = CopyRange(g.topRow() + 1, g.leftColumn() + 1, g.rowCount(), g.columnCount());
  }
  QApplication::clipboard()->setText(ToQString(text));
}

void TableEditor::PasteFromClipboard() {
  // Without a current cell Qt answers -1, and the paste starts at cell 1.
  int row = std::max(1, d_->table->currentRow() + 1);
  int col = std::max(1, d_->table->currentColumn() + 1);
  PasteText(row, col, FromQString(QApplication::clipboard()->text()));
}

}  // namespace plat
