/*
 * Works on the sheet from two sides: through its own interface, where rows and columns count from
 * 1, and through the QTableWidget beneath, where they count from 0, so cell (2, 3) is item (1, 2).
 * Edits made on the widget stand in for the user's and raise the change hook, while the
 * interface's setters stay silent. The later tests follow the sheet to paper, comparing zoom, page
 * layout, painted pages and a PDF with sizes read from the same table widget.
 */
#include "platform/ui/dialogs/tableeditor.h"

#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/recordingdevice.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <regex>
#include <utility>
#include <vector>

namespace {

// The cast is unchecked and holds as long as GetWidget() returns the table itself and not a widget
// around it.
QTableWidget* TableOf(plat::TableEditor& t) { return static_cast<QTableWidget*>(t.GetWidget()); }

TEST(TableEditorSheet, A1NamesAndRanges) {
  // Column names are base 26 without a zero digit: 52 is 1 * 26 + 26, so AZ, and 703 is 676 + 26 +
  // 1, so AAA.
  const std::pair<int, const char*> names[] = {{1, "A"},   {9, "I"},   {26, "Z"},  {27, "AA"},
                                               {39, "AM"}, {52, "AZ"}, {53, "BA"}, {703, "AAA"}};
  for (const auto& [col, name] : names) EXPECT_EQ(plat::TableEditor::ColumnName(col), name) << col;
  int r1, c1, r2, c2;
  ASSERT_TRUE(plat::TableEditor::ParseRange("A5:AM30", r1, c1, r2, c2));
  EXPECT_EQ((std::vector<int>{r1, c1, r2, c2}), (std::vector<int>{5, 1, 30, 39}));
  // Lower case is accepted and the corners may come in either order; rows and columns are sorted,
  // giving 5, 1, 36, 9.
  ASSERT_TRUE(plat::TableEditor::ParseRange("i36:a5", r1, c1, r2, c2));
  EXPECT_EQ((std::vector<int>{r1, c1, r2, c2}), (std::vector<int>{5, 1, 36, 9}));
  // Both corners need letters and a row from 1 up, joined by a colon, with nothing left over at
  // the end.
  for (const char* bad : {"", "A", "5", "A0:B2", "A5:", "A5-B6", "A5:B6x", "A5:B"})
    EXPECT_FALSE(plat::TableEditor::ParseRange(bad, r1, c1, r2, c2)) << bad;
  plat::TableEditor t;
  t.SetMaxRow(3);
  t.SetMaxCol(4);
  EXPECT_EQ(t.GetPrintRange(), "A1:D3");  // the used sheet without a range
  EXPECT_FALSE(t.SetPrintRange("nonsense"));
  EXPECT_TRUE(t.SetPrintRange("B2:C3"));
  EXPECT_EQ(t.GetPrintRange(), "B2:C3");
}

TEST(TableEditorSheet, NumbersSetReadBackExactlyUntilRetyped) {
  plat::TableEditor t;
  // The cell shows six digits, and those alone would not read back as 1/3, so the exact double has
  // to survive apart from the text.
  t.SetNumber(2, 3, 1.0 / 3.0);
  EXPECT_EQ(t.GetText(2, 3), "0.333333");
  double v = 0;
  ASSERT_TRUE(t.GetNumber(2, 3, v));
  EXPECT_EQ(v, 1.0 / 3.0);
  TableOf(t)->item(1, 2)->setText("0.25");  // typed over
  ASSERT_TRUE(t.GetNumber(2, 3, v));
  EXPECT_EQ(v, 0.25);
  t.SetText(2, 3, "0.333333");  // a text that looks like the old number is read as typed
  ASSERT_TRUE(t.GetNumber(2, 3, v));
  EXPECT_EQ(v, 0.333333);
}

TEST(TableEditorSheet, ProtectionShadingListsButtonsAndTheChangeHook) {
  plat::TableEditor t;
  t.SetMaxRow(10);
  t.SetMaxCol(5);
  t.SetProtected(true);
  t.SetText(1, 1, "Label");
  t.SetEditable(2, 2, true);
  // Entries are separated by semicolons and numbered from 0, so Logarithmic is 1.
  t.SetListCell("profType", 3, 2, "Uniform;Logarithmic;Exponential");
  t.SetButton("RECALCVEL", 5, 2, "Re-calculate");
  std::vector<std::pair<int, int>> changes;
  std::vector<std::string> objects;
  t.SetChangeHook([&](int r, int c) { changes.emplace_back(r, c); });
  t.SetObjectHook([&](const std::string& n) { objects.push_back(n); });
  QTableWidget* table = TableOf(t);
  table->resize(600, 400);
  table->show();

  // Only the editable cell opens an editor.
  auto editorOpens = [&](int row, int col) {
    table->setCurrentCell(row - 1, col - 1);
    // F2 is Qt's edit key; an editor that opens becomes a line edit inside the viewport.
    QTest::keyClick(table, Qt::Key_F2);
    QLineEdit* editor = table->viewport()->findChild<QLineEdit*>();
    if (editor) QTest::keyClick(editor, Qt::Key_Escape);  // closes it without storing
    // A closed editor is deleted later, not at once. Left pending, it would be found by the next
    // call and make a locked cell look editable. The pointer is afterwards compared with null but
    // not followed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return editor != nullptr;
  };
  EXPECT_TRUE(editorOpens(2, 2));
  EXPECT_FALSE(editorOpens(1, 1));
  // Cell (4, 4) was given neither text nor a setting: under protection, editing has to be granted.
  EXPECT_FALSE(editorOpens(4, 4));
  EXPECT_TRUE(t.IsEditable(2, 2));
  // A list cell counts as editable without a SetEditable() call.
  EXPECT_TRUE(t.IsEditable(3, 2));
  EXPECT_FALSE(t.IsEditable(1, 1));
  // The mask drops the alpha byte of QRgb, leaving 0xRRGGBB to compare.
  EXPECT_EQ(table->item(1, 1)->background().color().rgb() & 0xFFFFFFu, t.GetShadeColour());
  EXPECT_EQ(table->item(0, 0)->background().style(), Qt::NoBrush);

  // Changes made through the interface never raise the hook; the user's do.
  t.SetNumber(2, 2, 5);
  t.SetListSelection(3, 2, 2);
  EXPECT_TRUE(changes.empty());
  table->item(1, 1)->setText("6");
  auto* combo = static_cast<QComboBox*>(table->cellWidget(2, 1));
  combo->setCurrentIndex(1);
  // Qt emits activated() for a user's choice but not for setCurrentIndex(), so it is raised by
  // hand. The hook must then report the list cell once, not once for each of the two lines.
  emit combo->activated(1);
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 2}, {3, 2}}));

  int row = 0, col = 0;
  ASSERT_TRUE(t.FindName("profType", row, col));
  EXPECT_EQ(std::make_pair(row, col), std::make_pair(3, 2));
  EXPECT_FALSE(t.FindName("distType", row, col));
  EXPECT_EQ(t.GetListSelection(3, 2), 1);
  EXPECT_EQ(t.GetText(3, 2), "Logarithmic");
  t.SetListSelection(3, 2, 7);  // no such entry
  EXPECT_EQ(t.GetListSelection(3, 2), -1);

  static_cast<QPushButton*>(table->cellWidget(4, 1))->click();
  t.ClickButton("RECALCVEL");
  // An unknown name is ignored: three clicks, two reports.
  t.ClickButton("NONE");
  EXPECT_EQ(objects, (std::vector<std::string>{"RECALCVEL", "RECALCVEL"}));
}

TEST(TableEditorSheet, CheckBoxesFollowTheirLinkedCellsAndFillsDrawTheirPattern) {
  plat::TableEditor t;
  t.SetMaxRow(6);
  t.SetMaxCol(6);
  t.SetNumber(2, 6, 1);
  t.SetCheckBox("Use1", 2, 4, 2, 6);
  t.SetCheckBox("Use2", 3, 4, 3, 6);
  std::vector<std::pair<int, int>> changes;
  t.SetChangeHook([&](int r, int c) { changes.emplace_back(r, c); });
  // The box shows its linked cell, also as that cell is set through the interface, which
  // raises no hook.
  EXPECT_TRUE(t.IsChecked("Use1"));
  // The linked cell (3, 6) is still empty, which reads as unchecked.
  EXPECT_FALSE(t.IsChecked("Use2"));
  t.SetNumber(2, 6, 0);
  t.SetText(3, 6, "1");
  EXPECT_FALSE(t.IsChecked("Use1"));
  EXPECT_TRUE(t.IsChecked("Use2"));
  EXPECT_TRUE(changes.empty());
  // A click writes the linked cell and raises the hook for it.
  t.ClickButton("Use1");
  double v = 0;
  ASSERT_TRUE(t.GetNumber(2, 6, v));
  EXPECT_EQ(v, 1.0);
  // The hook names the linked cell (2, 6), not the box that was clicked.
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 6}}));
  EXPECT_TRUE(t.IsObjectVisible("Use2"));
  t.SetObjectVisible("Use2", false);
  EXPECT_FALSE(t.IsObjectVisible("Use2"));
  // An unknown object reads as not visible.
  EXPECT_FALSE(t.IsObjectVisible("NONE"));
  t.SetColumnHidden(6, true);
  EXPECT_TRUE(t.IsColumnHidden(6));
  EXPECT_FALSE(t.IsColumnHidden(5));

  // Solid, none, and the 6.25 % grey: 4 foreground dots in each 8 x 8 tile.
  QTableWidget* table = TableOf(t);
  t.SetFill(1, 1, 1, 0x102030, 0xFFFFFF);
  EXPECT_EQ(table->item(0, 0)->background().color().rgb() & 0xFFFFFFu, 0x102030u);
  t.SetFill(1, 1, 0, 0, 0);
  EXPECT_EQ(table->item(0, 0)->background().style(), Qt::NoBrush);
  // The pairs are pattern number and foreground dots out of 64: 4 is 6.25 %, 8 is 12.5 %, 16 is 25
  // % and 32 is 50 %.
  for (auto [pattern, dots] : {std::pair{18, 4}, std::pair{17, 8}, std::pair{4, 16}, std::pair{2, 32}}) {
    t.SetFill(1, 2, pattern, 0xC0C0C0, 0xF0F0F0);
    const QImage tile = table->item(0, 1)->background().textureImage();
    ASSERT_EQ(tile.size(), QSize(8, 8)) << pattern;
    int fg = 0, bg = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const QRgb p = tile.pixel(x, y) & 0xFFFFFFu;
        fg += p == 0xC0C0C0u;
        bg += p == 0xF0F0F0u;
      }
    EXPECT_EQ(fg, dots) << pattern;
    // Together the two colours fill the tile, so no blended third colour may appear.
    EXPECT_EQ(fg + bg, 64) << pattern;
  }
}

TEST(TableEditorSheet, ZoomScalesRowsColumnsAndFontWithinTenToFourHundred) {
  plat::TableEditor t;
  t.SetMaxRow(5);
  t.SetMaxCol(3);
  t.SetColumnWidth(2, 180);
  QTableWidget* table = TableOf(t);
  // Taken before any zoom, as the base for the comparisons below.
  const int row100 = table->rowHeight(0), col100 = table->columnWidth(0);
  const double font100 = table->font().pointSizeF();
  EXPECT_EQ(table->columnWidth(1), 180);
  t.SetZoom(200);
  EXPECT_EQ(t.GetZoom(), 200);
  EXPECT_EQ(table->rowHeight(4), 2 * row100);
  EXPECT_EQ(table->columnWidth(0), 2 * col100);
  EXPECT_EQ(table->columnWidth(1), 360);
  EXPECT_DOUBLE_EQ(table->font().pointSizeF(), 2 * font100);
  t.SetMaxCol(6);  // columns added later follow the zoom
  EXPECT_EQ(table->columnWidth(5), 2 * col100);
  t.SetZoom(5000);
  EXPECT_EQ(t.GetZoom(), 400);
  t.SetZoom(1);
  EXPECT_EQ(t.GetZoom(), 10);
  // 10 % of the 180 set at 100 %, not of the 720 that the zoom of 400 gave.
  EXPECT_EQ(table->columnWidth(1), 18);
  t.SetZoom(100);
  // After 200, 400 and 10 the height must return exactly; scaling from the previous size would let
  // rounding add up.
  EXPECT_EQ(table->rowHeight(0), row100);
}

TEST(TableEditorSheet, PrintRangePagesDownThenAcrossWithOnlyItsCells) {
  plat::TableEditor t;
  t.SetMaxRow(120);
  t.SetMaxCol(30);
  // Each text names its own cell, so a recorded text tells which cell was printed.
  for (int r = 1; r <= 120; ++r)
    for (int c = 1; c <= 30; ++c)
      t.SetText(r, c, "R" + std::to_string(r) + "C" + std::to_string(c));
  t.SetEditable(5, 2, true);
  // Rows 5 to 90 are 86 and columns B to M are 12, the counts used below.
  ASSERT_TRUE(t.SetPrintRange("B5:M90"));
  // A page of 400 x 600 pixels at 96 dpi takes whole rows and columns of the range.
  const int dpi = 96;
  const QRectF page(0, 0, 400, 600);
  const double rowH = TableOf(t)->verticalHeader()->defaultSectionSize();
  const double colW = TableOf(t)->horizontalHeader()->defaultSectionSize();
  const int rowsPerPage = static_cast<int>(600 / rowH);
  const int colsPerPage = static_cast<int>(400 / colW);
  ASSERT_GT(colsPerPage, 1);
  // Rounds up so that a partly filled last page counts: with 25 rows a page, (86 + 24) / 25 gives
  // 4 bands.
  const int rowBands = (86 + rowsPerPage - 1) / rowsPerPage;
  const int colBands = (12 + colsPerPage - 1) / colsPerPage;
  // With a single band either way, the order of down before across would not show.
  ASSERT_GT(rowBands, 1);
  ASSERT_GT(colBands, 1);
  ASSERT_EQ(t.CountPrintPages(page, dpi, dpi), rowBands * colBands);

  std::map<std::string, int> pageOf;
  for (int p = 0; p < rowBands * colBands; ++p) {
    // A new device for each page keeps its texts apart from those of the other pages.
    qvtest::RecordingDevice device(400, 600);
    QPainter painter(&device);
    ASSERT_TRUE(t.PaintPrintPage(painter, page, p));
    painter.end();
    for (const qvtest::RecordedText& r : device.Engine().texts) {
      const std::string text = r.text.toStdString();
      EXPECT_EQ(pageOf.count(text), 0u) << text << " printed twice";
      pageOf[text] = p;
      // Positions are recorded before the painter's transform, so they are mapped to device pixels
      // before being held against the page's edges.
      const QPointF at = r.transform.map(r.position);
      EXPECT_LE(at.x(), 400);
      EXPECT_LE(at.y(), 600);
    }
  }
  // Every cell of the range once, on the page the layout gives it, and nothing else.
  EXPECT_EQ(pageOf.size(), 86u * 12u);
  for (int r = 5; r <= 90; ++r)
    for (int c = 2; c <= 13; ++c) {
      const std::string key = "R" + std::to_string(r) + "C" + std::to_string(c);
      ASSERT_EQ(pageOf.count(key), 1u) << key;
      // Pages run down the rows first, then move across. With 25 rows and 5 columns a page and 4
      // row bands, R35C8 is on page (6 / 5) * 4 + 30 / 25 = 5, counted from 0.
      EXPECT_EQ(pageOf[key], ((c - 2) / colsPerPage) * rowBands + (r - 5) / rowsPerPage) << key;
    }
  qvtest::RecordingDevice device(400, 600);
  QPainter painter(&device);
  // Page numbers start at 0, so the page count itself is the first number refused.
  EXPECT_FALSE(t.PaintPrintPage(painter, page, rowBands * colBands));
}

TEST(TableEditorSheet, PrintedPageShowsShadedCellsAndPdfHasTheLaidOutPages) {
  qvtest::TempDir dir;
  plat::TableEditor t;
  t.SetMaxRow(60);
  t.SetMaxCol(4);
  t.SetShadeColour(0x80FF80);
  t.SetEditable(2, 2, true);
  t.SetText(1, 1, "Top");
  t.SetText(60, 4, "Bottom");
  // On an image page the shaded cell's middle has the shade, its neighbour stays white.
  QImage image(400, 600, QImage::Format_RGB32);
  // 3780 dots per metre is 96 dpi after rounding, the resolution at which the table's section
  // sizes apply unscaled.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the image's pixels are read.
    QPainter painter(&image);
    ASSERT_TRUE(t.PaintPrintPage(painter, QRectF(0, 0, 400, 600), 0));
  }
  const int dpi = image.logicalDpiX();
  const double rowH = TableOf(t)->verticalHeader()->defaultSectionSize() * dpi / 96.0;
  const double colW = TableOf(t)->horizontalHeader()->defaultSectionSize() * dpi / 96.0;
  // One and a half columns and rows in is the middle of cell (2, 2); two and a half columns is (2,
  // 3). This relies on the page starting at A1, as no print range is set.
  EXPECT_EQ(image.pixel(static_cast<int>(colW * 1.5), static_cast<int>(rowH * 1.5)) & 0xFFFFFFu,
            0x80FF80u);
  EXPECT_EQ(image.pixel(static_cast<int>(colW * 2.5), static_cast<int>(rowH * 1.5)) & 0xFFFFFFu,
            0xFFFFFFu);

  const std::string pdf = dir / "sheet.pdf";
  const int pages = t.Print(false, pdf);
  QPrinter* printer = t.GetPrinter();
  // The printer's page rectangle starts at its margins; the layout takes just its size, from
  // origin 0.
  const QRectF page(QPointF(0, 0), printer->pageRect(QPrinter::DevicePixel).size());
  EXPECT_EQ(pages, t.CountPrintPages(page, printer->resolution(), printer->resolution()));
  EXPECT_GE(pages, 1);
  const std::string bytes = qvtest::ReadAll(pdf);
  ASSERT_EQ(bytes.substr(0, 5), "%PDF-");
  // The character after Page must not be an s, or the PDF's /Pages tree nodes would be counted as
  // pages.
  const std::regex pageObject("/Type\\s*/Page[^s]");
  EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), pageObject),
                          std::sregex_iterator()),
            pages);
  EXPECT_TRUE(printer->outputFileName().isEmpty());  // the PDF file was for this print only
}

TEST(TableEditorSheet, PageSetupIsQtsDialogOnTheSheetsPrinter) {
  plat::TableEditor t;
  bool shown = false;
  // Queued before the call because PageSetup() blocks until its dialog closes. The timer fires in
  // the dialog's own event loop and rejects it, which is why PageSetup() returns false.
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    shown = w != nullptr;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  EXPECT_FALSE(t.PageSetup());
  EXPECT_TRUE(shown);
}

}  // namespace
