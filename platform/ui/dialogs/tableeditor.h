#pragma once
// The table editor in place of the outside spreadsheet control: a grid of text and
// number cells (rows and columns from 1, as the spreadsheet counted them), edited in
// place, copied and pasted as tab-delimited text. A protected sheet edits only the cells
// marked editable, which are shaded; named cells, drop-down list cells and buttons stand
// in for a stored workbook's names and objects. The sheet zooms and prints a range of
// its cells directly.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QPainter;
class QPrinter;
class QRectF;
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
  // Column headings A, B, ... Z, AA ... as a spreadsheet names its columns.
  void SetLetterHeadings();
  void SetText(int row, int col, const std::string& text);
  // A cell's text; for a list cell the text of its selected entry.
  std::string GetText(int row, int col) const;
  // Numbers show as "%g" and are right-aligned. A number set here reads back exactly
  // until the cell's text is changed. GetNumber answers false for an empty or
  // non-numeric cell.
  void SetNumber(int row, int col, double value);
  bool GetNumber(int row, int col, double& value) const;
  void SetReadOnly(int row, int col, bool readOnly);
  // Tab-delimited rows with CR LF, from (row, col) over the given size.
  std::string CopyRange(int row, int col, int rows, int cols) const;
  // Pastes tab-delimited text at (row, col), growing the table as needed.
  void PasteText(int row, int col, const std::string& text);
  void CopyToClipboard() const;
  void PasteFromClipboard();

  // Layout and look.
  void SetColumnWidth(int col, int pixels);  // at 100 % zoom
  void SetSpan(int row, int col, int rows, int cols);
  void SetBold(int row, int col, bool bold);
  // Protection: while on, only cells marked editable take input (list cells always do).
  void SetProtected(bool on);
  // Marks a cell editable (shaded in the shade colour) or locked (unshaded).
  void SetEditable(int row, int col, bool editable);
  bool IsEditable(int row, int col) const;
  void SetShadeColour(uint32_t rgb);  // 0xRRGGBB
  uint32_t GetShadeColour() const;

  // Names: a named cell is found by its name, as a workbook's defined names are.
  void DefineName(const std::string& name, int row, int col);
  bool FindName(const std::string& name, int& row, int& col) const;
  // A drop-down list cell, named, with entries separated by ";". Out-of-range
  // selections select nothing; an empty selection reads as -1.
  void SetListCell(const std::string& name, int row, int col, const std::string& entries);
  void SetListSelection(int row, int col, int index);
  int GetListSelection(int row, int col) const;
  // A push button object over a cell; clicking it raises the object hook with its name.
  void SetButton(const std::string& name, int row, int col, const std::string& text);
  // Clicks a push button or check box object.
  void ClickButton(const std::string& name);
  // A check box object over a cell, linked to another cell: the box shows whether that
  // cell's number is 1, and clicking it writes 1 or 0 there, raising the change hook for
  // the linked cell.
  void SetCheckBox(const std::string& name, int row, int col, int linkRow, int linkCol);
  bool IsChecked(const std::string& name) const;
  // Shows or hides a button or check box object.
  void SetObjectVisible(const std::string& name, bool visible);
  bool IsObjectVisible(const std::string& name) const;
  void SetColumnHidden(int col, bool hidden);
  bool IsColumnHidden(int col) const;
  // A cell's fill as a spreadsheet's: pattern 0 none, 1 solid in the foreground colour,
  // 2, 3, 4, 17 and 18 the 50, 75, 25, 12.5 and 6.25 % greys, dots of the foreground
  // colour over the background colour (others as 18). Colours are 0xRRGGBB.
  void SetFill(int row, int col, int pattern, uint32_t foreground, uint32_t background);

  // Hooks. The change hook runs after the user changed a cell (typed, chose a list
  // entry or pasted), never for changes made through this interface.
  void SetChangeHook(std::function<void(int row, int col)> hook);
  void SetObjectHook(std::function<void(const std::string& name)> hook);

  void SetActiveCell(int row, int col);
  void GetActiveCell(int& row, int& col) const;
  void ShowActiveCell();

  // Zoom in per cent, limited to 10 ... 400.
  void SetZoom(int percent);
  int GetZoom() const;

  // Printing. The range in A1 notation ("A5:I36"); false, and the range unchanged, for
  // a text that is not one. Without a range the used part of the sheet prints.
  bool SetPrintRange(const std::string& range);
  std::string GetPrintRange() const;
  void SetPrintTitle(const std::string& title);
  // Qt's page set-up dialog on the sheet's printer; false when cancelled.
  bool PageSetup();
  QPrinter* GetPrinter();
  // Prints the range: the print dialog first when asked, into a PDF file instead when
  // pdfPath is given. Returns the pages printed, -1 when cancelled or failed.
  int Print(bool showDialog, const std::string& pdfPath = {});
  // Page layout of the range on a page of the given size in device pixels at a
  // resolution: down the rows, then across the columns.
  int CountPrintPages(const QRectF& page, int dpiX, int dpiY) const;
  // Paints page index (from 0) of the range; false when there is no such page.
  bool PaintPrintPage(QPainter& painter, const QRectF& page, int index) const;

  // A1 notation: "A" is column 1, "AA" column 27.
  static std::string ColumnName(int col);
  static bool ParseRange(const std::string& text, int& row1, int& col1, int& row2, int& col2);

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace plat
