#pragma once
// The table editor in place of the outside spreadsheet control: a grid of text and
// number cells (rows and columns from 1, as the spreadsheet counted them), edited in
// place, copied and pasted as tab-delimited text.
#include <memory>
#include <string>

class QWidget;

namespace plat {

class TableEditor {
public:
  explicit TableEditor(QWidget* parent = nullptr);
  ~TableEditor();
  TableEditor(const TableEditor&) = delete;
  TableEditor& operator=(const TableEditor&) = delete;

  QWidget* GetWidget() const;
  void SetMaxRow(int rows);
  void SetMaxCol(int cols);
  int GetMaxRow() const;
  int GetMaxCol() const;
  void SetColumnHeading(int col, const std::string& text);
  void SetRowHeading(int row, const std::string& text);
  void SetText(int row, int col, const std::string& text);
  std::string GetText(int row, int col) const;
  // Numbers as "%g"; GetNumber answers false for an empty or non-numeric cell.
  void SetNumber(int row, int col, double value);
  bool GetNumber(int row, int col, double& value) const;
  void SetReadOnly(int row, int col, bool readOnly);
  // Tab-delimited rows with CR LF, from (row, col) over the given size.
  std::string CopyRange(int row, int col, int rows, int cols) const;
  // Pastes tab-delimited text at (row, col), growing the table as needed.
  void PasteText(int row, int col, const std::string& text);
  void CopyToClipboard() const;
  void PasteFromClipboard();

private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace plat
