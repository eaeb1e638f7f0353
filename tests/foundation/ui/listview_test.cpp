/*
 * Checks how a list view turns lines of text into PDF pages, a screen drawing or a text file. The
 * two test listings override the printing hooks and send their text through OutputLine, while
 * NumberListing also records which page each hook ran on. The tests set the output mode and the
 * line counts before printing, because the division into pages is worked out from them. The
 * heading count must match what PrintHeader writes.
 */
#include "foundation/ui/listview.h"

#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

namespace {

// A listing of n numbered lines under a two-line heading and an empty line.
class NumberListing : public CListView {
public:
  // The number of lines really written is kept apart from m_nTotalLines, so a test can declare
  // more lines than exist.
  NumberListing(plat::Document* doc, QWidget* parent, int lines)
      : CListView(doc, parent), lines_(lines) {}

  // Writes three lines, the empty one included, which is why the tests set m_nHeadLines to 3.
  void PrintHeader(plat::DC* dc) override {
    CListView::PrintHeader(dc);
    OutputLine(dc, "Project           : Test Farm");
    OutputLine(dc, "Document          : Noise run");
    OutputLine(dc, "");
    headings.push_back(m_nCurrentPage);
  }
  // Records only the pages for which a number is asked, so a page without one leaves a gap in
  // numbers.
  void PrintPageNumber(plat::DC* dc) override {
    numbers.push_back(m_nCurrentPage);
    CListView::PrintPageNumber(dc);
  }
  void PrintBody(plat::DC* dc) override {
    CListView::PrintBody(dc);
    for (int i = 1; i <= lines_; ++i) {
      // The third argument is true only for the final line of the listing.
      OutputLine(dc, "Line " + std::to_string(i), i == lines_);
      if (m_nOutputMode == 2 && m_nLineCount >= m_nFirstLine && m_nLineCount <= m_nLastLine)
        pageOfLine[i] = m_nCurrentPage;
      if (m_nLineCount >= m_nLastLine) break;
    }
  }

  void OnDraw(plat::DC* dc) override {
    ++paints;
    CListView::OnDraw(dc);
  }

  std::vector<int> headings, numbers;
  std::map<int, int> pageOfLine;
  int paints = 0;

private:
  int lines_;
};

// Counts page objects in the raw file. The final [^s] keeps out the "/Type /Pages" node, which
// would otherwise add one to the count.
int PdfPageCount(const std::string& bytes) {
  std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                        std::sregex_iterator()));
}

TEST(ListView, FiveHundredLinesPaginateWithHeadingsAndNumbersIntoAPdf) {
  qvtest::TempDir dir;
  plat::Document doc;
  QWidget parent;
  NumberListing view(&doc, &parent, 500);
  view.m_nOutputMode = 2;
  view.m_nTotalLines = 500;
  view.m_nHeadLines = 3;
  view.m_nFootLines = 0;
  view.m_nNumPages = 0;
  std::string pdf = dir / "listing.pdf";
  int printed = view.PrintListing(pdf);

  // With a single page the checks on page breaks below would prove nothing.
  ASSERT_GT(view.m_nNumPages, 1);
  EXPECT_EQ(printed, view.m_nNumPages);
  EXPECT_EQ(PdfPageCount(qvtest::ReadAll(pdf)), view.m_nNumPages);
  // 10-point lines on the page less 2 cm margins at top and bottom.
  EXPECT_GT(view.m_nPrintLineHeight, 200);
  EXPECT_LT(view.m_nPrintLineHeight, 260);
  // The heading is repeated on each page, so its three lines are taken from the room for the body.
  int body = view.m_nLinesPerPage - 3;
  // Division rounded up. With a body of 60 lines, for example, 499 / 60 + 1 gives 9 pages, the
  // last holding 20 lines.
  EXPECT_EQ(view.m_nNumPages, (500 - 1) / body + 1);
  // Every page has its heading once and its number once, in order.
  std::vector<int> pages;
  for (int p = 1; p <= view.m_nNumPages; ++p) pages.push_back(p);
  EXPECT_EQ(view.headings, pages);
  EXPECT_EQ(view.numbers, pages);
  // Every line is printed exactly once, on the page its number says.
  ASSERT_EQ(view.pageOfLine.size(), 500u);
  for (const auto& [line, page] : view.pageOfLine) EXPECT_EQ(page, (line - 1) / body + 1) << line;
}

TEST(ListView, DeclaredTotalBeyondTheLinesPrintsHeadingOnlyPagesWithoutNumbers) {
  qvtest::TempDir dir;
  plat::Document doc;
  QWidget parent;
  NumberListing view(&doc, &parent, 10);
  view.m_nOutputMode = 2;
  view.m_nHeadLines = 3;
  view.m_nTotalLines = 10;
  // This first run is needed for its m_nLinesPerPage, from which the second listing's total is
  // chosen to spill just onto a second page.
  ASSERT_EQ(view.PrintListing(dir / "one.pdf"), 1);
  int body = view.m_nLinesPerPage - 3;
  NumberListing longer(&doc, &parent, 10);
  longer.m_nOutputMode = 2;
  longer.m_nHeadLines = 3;
  longer.m_nTotalLines = body + 5;  // an upper bound beyond the real lines
  EXPECT_EQ(longer.PrintListing(dir / "two.pdf"), 2);
  // The declared total alone decides the number of pages, so page 2 gets a heading although no
  // body line is left for it.
  EXPECT_EQ(longer.headings, (std::vector<int>{1, 2}));
  EXPECT_EQ(longer.numbers, (std::vector<int>{1}));  // the last line ended page 1
}

TEST(ListView, PageWithoutRoomForALineIsReportedNotDividedByZero) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  plat::Document doc;
  QWidget parent;
  NumberListing view(&doc, &parent, 20);
  view.m_nOutputMode = 2;
  // More heading lines than a page can hold, which leaves no line for the body to divide the total
  // by.
  view.m_nHeadLines = 5000;
  view.m_nTotalLines = 20;
  // The result is still 1 here, so it does not tell the caller that the body was left out; the
  // message does.
  EXPECT_EQ(view.PrintListing(dir / "none.pdf"), 1);
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_NE(messages->Messages()[0].text.find("cannot be printed"), std::string::npos);
  EXPECT_TRUE(view.pageOfLine.empty());
}

// A listing with a label line, a section title, a table with separators, an empty line
// and a wrapped comment.
class TableListing : public CListView {
public:
  TableListing(plat::Document* doc, QWidget* parent) : CListView(doc, parent) {}
  void PrintHeader(plat::DC* dc) override {
    CListView::PrintHeader(dc);
    OutputLine(dc, "Project           : Test Farm");
    OutputLine(dc, "");
  }
  void PrintBody(plat::DC* dc) override {
    CListView::PrintBody(dc);
    OutputLine(dc, "Turbine count     :   12");
    OutputLine(dc, "RESULTS");
    OutputLine(dc, "Speeds            :  4.0   5.5  7.25");
    // Switched on for the two table rows only. It affects how each following line is written, so
    // it must be off again before the comment text.
    m_bColumnSeparators = true;
    OutputLine(dc, " No | Easting  |  Northing ");
    OutputLine(dc, "  1 |  401000  |   302000  ");
    m_bColumnSeparators = false;
    OutputLine(dc, "");
    // The text holds a backslash and an n, not a real line break. It is split there, and the
    // second part gets the continuation prefix instead of the label.
    OutputWrappedText(dc, "First line\\nSecond line", "Comment           : ",
                      "                  : ");
  }
};

TEST(ListView, ListingFilesSpaceAlignedAndTabDelimited) {
  qvtest::TempDir dir;
  plat::Document doc;
  QWidget parent;
  TableListing view(&doc, &parent);
  ASSERT_TRUE(view.WriteListFile(dir / "plain.txt"));
  // Each bar turns into one blank, so the columns keep their width. Lines end in CR LF.
  EXPECT_EQ(qvtest::ReadAll(dir / "plain.txt"),
            "Project           : Test Farm\r\n"
            "\r\n"
            "Turbine count     :   12\r\n"
            "RESULTS\r\n"
            "Speeds            :  4.0   5.5  7.25\r\n"
            " No   Easting     Northing \r\n"
            "  1    401000      302000  \r\n"
            "\r\n"
            "Comment           : First line\r\n"
            "                  : Second line\r\n");

  TableListing tabs(&doc, &parent);
  tabs.m_bTabDelimited = true;
  // Keeps the three speeds together as one field after the label; otherwise each run of blanks
  // between them would become a tab.
  tabs.m_bSplitAtBlanks = false;
  ASSERT_TRUE(tabs.WriteListFile(dir / "tabs.txt"));
  // In table rows the blanks around each bar go and a tab takes its place. The continuation line
  // has an empty label, which leaves " :" before the tab.
  EXPECT_EQ(qvtest::ReadAll(dir / "tabs.txt"),
            "Project :\tTest Farm\r\n"
            "\r\n"
            "Turbine count :\t12\r\n"
            "RESULTS\r\n"
            "Speeds :\t4.0   5.5  7.25\r\n"
            "No\tEasting\tNorthing\r\n"
            "1\t401000\t302000\r\n"
            "\r\n"
            "Comment :\tFirst line\r\n"
            " :\tSecond line\r\n");
}

TEST(ListView, TabConversionRules) {
  // No document or window is needed, as the conversion works from the flags and the text alone.
  CListView v;
  v.m_bTabDelimited = true;
  struct Case {
    bool separators, splitBlanks, splitLabel;
    const char* in;
    const char* out;
  } cases[] = {
      {false, true, true, "Speeds   :  4.0   5.5", "Speeds :\t4.0\t5.5"},
      {false, false, true, "Speeds   :  4.0   5.5", "Speeds :\t4.0   5.5"},
      {false, true, true, "SECTION TITLE", "SECTION TITLE"},
      {false, true, false, "  a  b   c ", "a\tb\tc"},
      {false, false, false, "  a  b ", "a  b "},
      {false, true, true, "Label :   ", "Label :"},
      {true, false, true, "  x   |    y|z  |", "x\ty\tz\t"},
      {true, false, true, "", ""},
  };
  // Some edge cases: "Label :   " gets no tab because no value follows, a bar at the end of a row
  // still leaves a closing tab, and with both splits off only leading blanks are removed.
  for (const auto& c : cases) {
    v.m_bColumnSeparators = c.separators;
    v.m_bSplitAtBlanks = c.splitBlanks;
    v.m_bSplitAtLabel = c.splitLabel;
    EXPECT_EQ(v.ApplyColumnSeparators(c.in), c.out) << c.in;
  }
  std::string s = "a  |  b";
  CListView::TrimSeparatorBlanks(s, '|');
  EXPECT_EQ(s, "a|b");
  s = "xaax";
  // An empty replacement deletes the text, and two matches side by side must both go.
  CListView::ReplaceEveryText(s, "a", "");
  EXPECT_EQ(s, "xx");
}

TEST(ListView, ListingFileThatCannotBeMadeIsReported) {
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  TableListing view(nullptr, nullptr);
  // The folders in this path do not exist, so opening the file for writing fails.
  std::string path = dir / "missing/folder/list.txt";
  EXPECT_FALSE(view.WriteListFile(path));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Could not open " + path);
}

TEST(ListView, ScreenListingSizesItsWindowAndDraws) {
  plat::Document doc;
  QWidget parent;
  NumberListing view(&doc, &parent, 30);
  view.m_nOutputMode = 1;
  view.m_nTotalLines = 30;
  view.m_nHeadLines = 3;
  view.m_nMaxLineChars = 120;
  view.OnInitialUpdate();
  // Heading, body and one further line; on screen the whole listing is a single page.
  EXPECT_EQ(view.m_nLinesPerPage, 3 + 30 + 1);
  EXPECT_GT(view.m_nPageWidth, 1152);  // 120 W's are wider than 8 inches
  EXPECT_EQ(view.m_nPageHeight, view.m_nLineHeight * 34 + 14);
  plat::Size total = view.GetTotalSize();
  // Page sizes are in 144ths of an inch and the scroll size is in pixels at 96 per inch, so 1152
  // units would become 768 pixels.
  EXPECT_EQ(total.cx, plat::MulDiv(view.m_nPageWidth, 96, 144));

  QImage img(400, 300, QImage::Format_RGB32);
  // A new QImage has undefined contents, and leftover dark pixels would be counted below.
  img.fill(Qt::white);
  {
    // The inner scope ends the painting before the pixels are read.
    QPainter p(&img);
    plat::DC dc(&p, 96, 96);
    // Sets up the device context and has to come before OnDraw.
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
  }
  int dark = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) dark += qGray(img.pixel(x, y)) < 128;
  EXPECT_GT(dark, 200);
  // No page numbers on screen.
  EXPECT_TRUE(view.numbers.empty());
}

TEST(ListView, RemovingATemporaryViewKeepsTheDocument) {
  plat::Document doc;
  // The document lives on the stack, so deleting it along with its last view would be an error.
  // The flag asks for just that, and removing the view must neither act on it nor leave it
  // changed.
  doc.m_bAutoDelete = true;
  {
    QWidget parent;
    // Declared after parent, so the view is destroyed first, while its parent widget still exists.
    CListView view(&doc, &parent);
    EXPECT_EQ(doc.Views().size(), 1u);
    EXPECT_EQ(view.GetDocument(), &doc);
  }
  EXPECT_TRUE(doc.Views().empty());
  EXPECT_TRUE(doc.m_bAutoDelete);
}

}  // namespace

namespace {

// Painting sets the scroll sizes; a paint must not ask for the next one.
TEST(ListView, PaintingTheWindowSettles) {
  plat::Document doc;
  QWidget parent;
  parent.resize(500, 400);
  NumberListing view(&doc, &parent, 40);
  view.m_nOutputMode = 1;
  view.m_nTotalLines = 40;
  view.GetWidget()->setGeometry(0, 0, 500, 400);
  view.GetWidget()->show();
  parent.show();
  view.OnInitialUpdate();
  QImage img(500, 400, QImage::Format_RGB32);
  view.GetWidget()->render(&img);
  // Painting done by showing and rendering the window is left out; only what follows by itself is
  // counted.
  int before = view.paints;
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  // A paint or two may still be pending. If each paint asked for another, the 20 rounds would go
  // well past that.
  EXPECT_LE(view.paints - before, 2);
}

}  // namespace

TEST(ListView, SetScreenListingShowsTheWholeListingFromTheTop) {
  plat::Document doc;
  QWidget parent;
  NumberListing view(&doc, &parent, 40);
  // Values such as an earlier print run could leave behind; SetScreenListing has to replace each
  // of them.
  view.m_nOutputMode = 3;
  view.m_nFootLines = 4;
  view.m_nFirstLine = 17;
  view.SetScreenListing(40, 2);
  EXPECT_EQ(view.m_nOutputMode, 1);
  EXPECT_EQ(view.m_nTotalLines, 40);
  EXPECT_EQ(view.m_nHeadLines, 2);
  EXPECT_EQ(view.m_nFootLines, 0);
  EXPECT_EQ(view.m_nFirstLine, 1);
  // The last line equals the total of 40; the two heading lines are not added to it.
  EXPECT_EQ(view.m_nLastLine, 40);
}
