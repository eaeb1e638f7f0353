/*
 * Checks the page set-up sheet from stored settings to printed page. LoadSettings reads the
 * profile into the general, header and footer pages and passes paper and orientation to the
 * default printer; SaveSettings writes the fields back; PrintHeader and PrintFooter expand the
 * field codes and draw the texts. The profile and the default printer are shared by the whole
 * process, so the fixture gives each test its own profile and resets the printer before and after.
 * Printing is measured in image pixels and in the page box of a PDF, and the modal runs are
 * answered by timers queued beforehand.
 */
#include "foundation/ui/dialogs/pagesetupsheet.h"

#include "platform/messagebox.h"
#include "platform/registry.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/printing/defaultprinter.h"
#include "platform/ui/frame/docview.h"
#include "platform/ui/drawing/font.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/propertysheet.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <regex>

namespace {

// Every test starts from an empty profile of its own and the PDF printer on A4.
class PageSetupSheetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The running test's name is part of the profile name, so values written by one test are not
    // read by another.
    plat::SetProfile("Kelmor Release 5",
                     std::string("PageSetupTest.") +
                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    plat::SetDefaultPrinterEnabled(true);
    plat::ResetDefaultPrinter(false);
  }
  // A test may leave the printer disabled, in landscape or on other paper, and the next user of
  // the process-wide printer would inherit that.
  void TearDown() override {
    plat::SetDefaultPrinterEnabled(true);
    plat::ResetDefaultPrinter(false);
  }
  static void Write(const char* key, const std::string& value) {
    plat::WriteProfileString("PageSetup", key, value);
  }
  // The default is a text that no test stores, so an absent key can be told from an empty value.
  static std::string Read(const std::string& key) {
    return plat::GetProfileString("PageSetup", key, "<missing>");
  }
};

// Tuesday 5 March 2024, 14:02:11. Years count from 1900 and months from 0. The weekday and the day
// of the year are given by hand, since formatting does not work them out: 31 + 29 + 4 = 64 days
// come before this one.
std::tm FixedTime() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 2;
  t.tm_sec = 11;
  t.tm_wday = 2;
  t.tm_yday = 64;
  return t;
}

TEST_F(PageSetupSheetTest, FieldCodesExpand) {
  qvdlg::CPageSetupSheet sheet;
  sheet.m_strRunName = "RUN7";
  sheet.m_strRunTitle = "North ridge";
  sheet.m_strProjectTitle = "Kelmor Hill";
  // A page number or map scale of 0 means unknown and expands to nothing. The printed scale
  // follows the percentage: 1:25000 printed at 50 percent is 25000 * 100 / 50 = 50000. A page
  // fitted to the paper has no fixed scale, so %s is left empty there too.
  struct Case {
    const char* text;
    int page, mapScale, percent, fit;
    const char* expected;
  } cases[] = {
      {"100%% done", 0, 0, 100, 0, "100% done"},
      {"a@@b", 0, 0, 100, 0, "a%b"},
      {"Page %p", 0, 0, 100, 0, "Page "},
      {"Page %p", 3, 0, 100, 0, "Page 3"},
      {"%R: %T (%W)", 0, 0, 100, 0, "RUN7: North ridge (Kelmor Hill)"},
      {"Scale %s", 0, 25000, 50, 0, "Scale 1:50000"},
      {"Scale %s", 0, 25000, 100, 0, "Scale 1:25000"},
      {"Scale %s", 0, 25000, 100, 1, "Scale "},  // fitted to the paper
      {"Scale %s", 0, 0, 100, 0, "Scale "},
      {"%d %b %Y %H:%M", 0, 0, 100, 0, "05 Mar 2024 14:02"},
      {"%%d is the day", 0, 0, 100, 0, "%d is the day"},
  };
  for (const Case& c : cases) {
    // All four values are set for each case, because the one sheet would otherwise carry them over
    // from the case before.
    sheet.m_nPageNumber = c.page;
    sheet.m_nMapScale = c.mapScale;
    sheet.m_pageGen.m_nScale = c.percent;
    sheet.m_pageGen.m_nFitToPage = c.fit;
    EXPECT_EQ(sheet.ExpandHeaderText(c.text, FixedTime()), c.expected) << c.text;
  }
}

TEST_F(PageSetupSheetTest, TimeCodesAreFormattedInBlocksOfSixtyFour) {
  qvdlg::CPageSetupSheet sheet;
  // Exactly one full block, so that %Y starts the second one and is not cut in two.
  const std::string a64(64, 'a');
  EXPECT_EQ(sheet.ExpandHeaderText(a64 + "%Y", FixedTime()), a64 + "2024");
  // "%c" gives 24 characters: five in a block fit 127, six do not and give nothing.
  std::string five, six;
  for (int i = 0; i < 5; ++i) five += "%c";
  six = five + "%c";
  const std::string c = "Tue Mar  5 14:02:11 2024";
  EXPECT_EQ(sheet.ExpandHeaderText(five, FixedTime()), c + c + c + c + c);
  // Six codes take 12 characters and 52 x's fill the block to 64. The codes alone would give 6 *
  // 24 = 144 characters, too many, so the whole block is lost, x's included, while "end" in the
  // next block survives.
  EXPECT_EQ(sheet.ExpandHeaderText(six + std::string(64 - 12, 'x') + "end", FixedTime()), "end");
  // A replacement that holds its own code is replaced once (and then read as the time
  // code it also is); it never repeats for ever.
  sheet.m_strRunName = "%R%R";
  // The text becomes "[%R%R]" after the run name goes in, and time formatting then reads each %R
  // as hours and minutes.
  EXPECT_EQ(sheet.ExpandHeaderText("[%R]", FixedTime()), "[14:0214:02]");
}

TEST_F(PageSetupSheetTest, TabsMoveToMultiplesOfTheReplacementLength) {
  // With four spaces for a tab, "a" ends at column 1 and gets three spaces to reach 4; in "abcd"
  // the tab is already at 4 and gets all four, and "e" then ends at 9 and gets three to reach 12.
  // An empty replacement just removes the text found, and an empty search text leaves the string
  // alone.
  struct Case {
    const char* text;
    const char* find;
    const char* replacement;
    const char* expected;
  } cases[] = {
      {"a\tb", "\t", "    ", "a   b"},
      {"\tx", "\t", "    ", "    x"},
      {"abcd\te\t", "\t", "    ", "abcd    e   "},
      {"x\ty", "\t", "", "xy"},
      {"1%R2%R", "%R", "N", "1N2N"},
      {"keep", "", "N", "keep"},
      {"ab", "b", "", "a"},
  };
  for (const Case& c : cases) {
    // The replacement works in place, so each case needs a string of its own to change.
    std::string s = c.text;
    qvdlg::CPageSetupSheet::ReplaceAllText(s, c.find, c.replacement);
    EXPECT_EQ(s, c.expected) << c.text;
  }
}

TEST_F(PageSetupSheetTest, MissingAndOutOfRangeValuesLoadAsTheDefaults) {
  {
    qvdlg::CPageSetupSheet sheet;
    sheet.LoadSettings();
    const qvdlg::CPageSetupGen& g = sheet.m_pageGen;
    EXPECT_EQ(g.m_nLocation, 4);
    EXPECT_EQ(g.m_fMargTop, 2.0f);
    EXPECT_EQ(g.m_fHeadLocation, 1.0f);
    EXPECT_EQ(g.m_fFootLocation, 1.5f);
    EXPECT_EQ(g.m_nBorder, 5);
    EXPECT_EQ(g.m_nScale, 100);
    EXPECT_EQ(g.m_nMargUnits, 1);
    EXPECT_EQ(g.m_nPaperSize, 9);  // the PDF printer's A4
    EXPECT_EQ(sheet.m_pageHead.m_history, std::vector<std::string>{"<none>"});
    EXPECT_EQ(sheet.m_pageHead.m_font, qvdlg::PageSetupDefaultFont());
  }
  Write("Location", "9");
  Write("MargTop", "-1");
  // NaN compares false with any bound, so a test for "too small or too large" alone would let it
  // through; it has to load as the default.
  Write("MargLeft", "nan");
  // Kept as it stands, so 100 still lies within the margin's range.
  Write("MargRight", "100");
  Write("FootLocation", "abc");
  Write("Border", "500");
  Write("Scale", "0");
  Write("MargUnits", "2");
  // The sheet counts portrait as 0 and landscape as 1, the printer settings as 1 and 2, which is
  // why 1 here is read back as 2 below.
  Write("Orientation", "1");
  qvdlg::CPageSetupSheet sheet;
  sheet.LoadSettings();
  const qvdlg::CPageSetupGen& g = sheet.m_pageGen;
  EXPECT_EQ(g.m_nLocation, 4);
  EXPECT_EQ(g.m_fMargTop, 2.0f);
  EXPECT_EQ(g.m_fMargLeft, 2.0f);
  EXPECT_EQ(g.m_fMargRight, 100.0f);
  EXPECT_EQ(g.m_fFootLocation, 1.5f);
  EXPECT_EQ(g.m_nBorder, 5);
  EXPECT_EQ(g.m_nScale, 100);
  EXPECT_EQ(g.m_nMargUnits, 1);
  EXPECT_EQ(g.m_nOrientation, 1);
  EXPECT_EQ(plat::GetDefaultOrientation(), 2);  // landscape reached the printer settings
  // The stored percentage of 0 was replaced by 100, so the scale prints unchanged.
  sheet.m_nMapScale = 10000;
  EXPECT_EQ(sheet.ExpandHeaderText("%s", FixedTime()), "1:10000");
}

TEST_F(PageSetupSheetTest, PaperSizeFollowsTheProfileOrThePrinter) {
  {
    plat::SetDefaultPrinterEnabled(false);
    qvdlg::CPageSetupSheet sheet;
    sheet.LoadSettings();
    EXPECT_EQ(sheet.m_pageGen.m_nPaperSize, 9);  // no printer settings: A4
    // The printer has to be back before the second sheet loads, because that one is expected to
    // pass its paper on to it.
    plat::SetDefaultPrinterEnabled(true);
  }
  // A paper size in the profile wins over the A4 that the printer would supply.
  Write("PaperSize", "8");
  qvdlg::CPageSetupSheet sheet;
  sheet.LoadSettings();
  EXPECT_EQ(sheet.m_pageGen.m_nPaperSize, 8);
  EXPECT_EQ(plat::GetDefaultPaperSize(), 8);  // A3 went to the printer settings
  sheet.SaveSettings();
  EXPECT_EQ(Read("PaperSize"), "8");
}

TEST_F(PageSetupSheetTest, SaveWritesTheFormatsAndKeepsTextsByteForByte) {
  const std::string left = "Site: %W\r\nRun %R";
  // A history entry is one string: left, centre and right text joined by two spaces, an escape
  // character and two spaces. The two \xe9 bytes are not valid UTF-8 here, so any conversion of
  // the text on its way to the store and back would change them.
  const std::string entry = std::string("A  \x1b  B\r\nC  \x1b  ") + "\xe9t\xe9";
  Write("HeadLeft", left);
  Write("HeadRight", "%d %b %Y");
  Write("Head1", entry);
  Write("Head2", "second");
  Write("Head4", "after a gap");
  Write("Foot1", "only");
  // Thirteen numbers in the order of the LogFont fields: height first, weight fifth, italic sixth,
  // pitch and family last. The face name has a key of its own.
  Write("HeadFont", "-240 0 0 0 700 1 0 0 0 3 2 1 49");
  // Longer than a LogFont face name, which holds 31 characters and a terminator; the rest is cut
  // on loading.
  Write("HeadFace", std::string(40, 'F'));
  Write("MargBottom", "2.5");
  {
    qvdlg::CPageSetupSheet sheet;
    sheet.LoadSettings();
    EXPECT_EQ(sheet.m_pageHead.m_strLeft, left);
    EXPECT_EQ(sheet.m_pageHead.m_history,
              (std::vector<std::string>{"<none>", entry, "second"}));  // stops at Head3
    EXPECT_EQ(sheet.m_pageFoot.m_history, (std::vector<std::string>{"<none>", "only"}));
    const plat::LogFont& f = sheet.m_pageHead.m_font;
    EXPECT_EQ(f.lfHeight, -240);
    EXPECT_EQ(f.lfWeight, 700);
    EXPECT_EQ(f.lfItalic, 1);
    EXPECT_EQ(f.lfPitchAndFamily, 49);
    EXPECT_EQ(f.lfFaceName, std::string(31, 'F'));
    EXPECT_EQ(sheet.m_pageFoot.m_font, qvdlg::PageSetupDefaultFont());  // no key: unchanged
    for (int i = 0; i < 25; ++i) sheet.m_pageFoot.m_history.push_back("f" + std::to_string(i));
    sheet.SaveSettings();
    sheet.SaveSettings();  // a second save writes the same
  }
  EXPECT_EQ(Read("HeadLeft"), left);
  EXPECT_EQ(Read("Head1"), entry);
  // Lengths are written with two decimals, whatever form they were read in.
  EXPECT_EQ(Read("MargBottom"), "2.50");
  EXPECT_EQ(Read("MargTop"), "2.00");
  EXPECT_EQ(Read("FootLocation"), "1.50");
  EXPECT_EQ(Read("Location"), "4");
  EXPECT_EQ(Read("Border"), "5");
  EXPECT_EQ(Read("HeadFont"), "-240 0 0 0 700 1 0 0 0 3 2 1 49");
  EXPECT_EQ(Read("HeadFace"), std::string(31, 'F'));
  EXPECT_EQ(Read("PageFont"), "-200 0 0 0 400 0 0 0 0 0 0 0 49");
  EXPECT_EQ(Read("PageFace"), "Courier New");
  EXPECT_EQ(Read("Foot1"), "only");
  EXPECT_EQ(Read("Foot2"), "f0");
  EXPECT_EQ(Read("Foot20"), "f18");
  EXPECT_EQ(Read("Foot21"), "<missing>");
  // The store itself holds the escape character and the line break escaped, not lost.
  const std::string store = qvtest::ReadAll(plat::RegStoreFolder(plat::RegRoot::CurrentUser) +
                                            "/registry.txt");
  EXPECT_NE(store.find("Head1=A  %1B  B%0D%0AC  %1B  \xe9t\xe9"), std::string::npos);
}

// The bounding box of the dark pixels in a part of the image; empty (left > right) when none.
QRect Ink(const QImage& img, const QRect& area) {
  // The box starts inside out, each edge just beyond the opposite side of the area, so the first
  // dark pixel sets all four and an area without ink returns left greater than right.
  int left = area.right() + 1, right = area.left() - 1, top = area.bottom() + 1,
      bottom = area.top() - 1;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST_F(PageSetupSheetTest, HeaderAndFooterSitWhereTheMarginsAndLocationsPutThem) {
  // An A4 page at 200 pixels per inch: 210 x 297 mm.
  constexpr int dpi = 200;
  // 210 / 25.4 * 200 = 1653.5 and 297 / 25.4 * 200 = 2338.6, both rounded up.
  const int width = 1654, height = 2339;
  qvdlg::CPageSetupSheet sheet;
  sheet.m_pageGen.m_fMargLeft = 2.0f;
  sheet.m_pageGen.m_fMargRight = 3.0f;
  sheet.m_pageGen.m_fHeadLocation = 1.0f;
  sheet.m_pageGen.m_fFootLocation = 2.0f;
  sheet.m_pageHead.m_strLeft = "HHHH";
  sheet.m_pageHead.m_strCentre = "HHHH\r\nHH";
  sheet.m_pageHead.m_strRight = "Page %p";
  sheet.m_pageFoot.m_strLeft = "HH";
  sheet.m_pageFoot.m_strRight = "HHH";
  sheet.m_nPageNumber = 7;
  // The positions from the margins and locations, in single precision and truncated.
  const int leftX = static_cast<int>(2.0f * dpi / 2.54f);
  const int rightX = static_cast<int>((210 * 0.1f - 3.0f) * dpi / 2.54f);
  const int headY = static_cast<int>(1.0f * dpi / 2.54f);
  const int footY = static_cast<int>((297 * 0.1f - 2.0f) * dpi / 2.54f);
  const int centreX = (leftX + rightX) / 2;
  // Courier New 10 point at 200 pixels per inch; a line is its cell height.
  QFont font = plat::ToQFont(qvdlg::PageSetupDefaultFont(), -28);
  QFontMetrics metrics(font);
  const int cell = metrics.ascent() + metrics.descent();
  // Texts are placed by the top of their cell, but the ink of an H starts lower, by this many
  // pixels.
  const int capTop = metrics.ascent() - metrics.capHeight();

  // MM_TEXT counts pixels downwards, MM_LOMETRIC tenths of a millimetre upwards. The texts must
  // land in the same place in both, so the drawing code may not assume either unit or direction.
  for (int mode : {plat::MM_TEXT, plat::MM_LOMETRIC}) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
    img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
    {
      QPainter painter(&img);
      plat::DC dc(&painter, dpi, dpi);
      dc.SetMapMode(mode);
      // The expected positions above were worked out from these millimetres, so there is no point
      // in measuring ink if the page differs.
      ASSERT_EQ(dc.GetDeviceCaps(plat::HORZSIZE), 210);
      ASSERT_EQ(dc.GetDeviceCaps(plat::VERTSIZE), 297);
      plat::PrintInfo info;
      sheet.PrintHeader(&dc, &info);
      // The inner block ends the painter and the DC here, before the image is read.
      sheet.PrintFooter(&dc, &info);
    }
    const int tolerance = mode == plat::MM_TEXT ? 2 : 3;  // LOMETRIC rounds twice
    SCOPED_TRACE(mode);
    // The page is cut into thirds so that the left, centre and right texts are measured apart from
    // each other.
    const QRect left = Ink(img, QRect(0, 0, width / 3, headY + 2 * cell));
    EXPECT_NEAR(left.left(), leftX + 2, tolerance + 2);  // the H's side bearing
    EXPECT_NEAR(left.top(), headY + capTop, tolerance);
    const QRect right = Ink(img, QRect(2 * width / 3, 0, width / 3, headY + 2 * cell));
    EXPECT_NEAR(right.right(), rightX - 2, tolerance + 2);
    const QRect first = Ink(img, QRect(width / 3, 0, width / 3, headY + cell));
    EXPECT_NEAR((first.left() + first.right()) / 2.0, centreX, tolerance);
    const QRect second = Ink(img, QRect(width / 3, headY + cell, width / 3, cell));
    EXPECT_NEAR((second.left() + second.right()) / 2.0, centreX, tolerance);
    EXPECT_NEAR(second.top() - first.top(), cell, tolerance);  // one font height lower
    // Each line is centred by itself: "HH" is narrower than "HHHH" but has the same middle.
    EXPECT_LT(second.width(), first.width());
    const QRect footLeft = Ink(img, QRect(0, footY - cell, width / 3, 3 * cell));
    EXPECT_NEAR(footLeft.left(), leftX + 2, tolerance + 2);
    EXPECT_NEAR(footLeft.top(), footY + capTop, tolerance);
    const QRect footRight = Ink(img, QRect(2 * width / 3, footY - cell, width / 3, 3 * cell));
    EXPECT_NEAR(footRight.right(), rightX - 2, tolerance + 2);
    // Nothing else on the page.
    const QRect middle = Ink(img, QRect(0, headY + 3 * cell, width, footY - headY - 4 * cell));
    EXPECT_GT(middle.left(), middle.right());
  }
}

// A view printing one page with the sheet's header and footer.
class HeaderView : public plat::View {
public:
  explicit HeaderView(qvdlg::CPageSetupSheet& sheet) : sheet_(sheet) {}
  void OnPrint(plat::DC* dc, plat::PrintInfo* info) override {
    // Set before printing, since %p expands from this field and not from the print info.
    sheet_.m_nPageNumber = static_cast<int32_t>(info->m_nCurPage);
    sheet_.PrintHeader(dc, info);
    sheet_.PrintFooter(dc, info);
  }

private:
  // Held by reference, so the sheet has to outlive the view.
  qvdlg::CPageSetupSheet& sheet_;
};

// The first page's MediaBox width and height in points.
std::pair<double, double> MediaBox(const std::string& pdf) {
  std::smatch m;
  const std::regex box(R"(/MediaBox\s*\[\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*\])");
  // A file without a page box gives 0 by 0, which fails the size checks instead of throwing.
  if (!std::regex_search(pdf, m, box)) return {0, 0};
  return {std::stod(m[3]) - std::stod(m[1]), std::stod(m[4]) - std::stod(m[2])};
}

TEST_F(PageSetupSheetTest, PaperAndOrientationReachThePdfWithoutAPrinter) {
  qvtest::TempDir dir;
  Write("PaperSize", "8");
  Write("Orientation", "1");
  qvdlg::CPageSetupSheet sheet;
  sheet.LoadSettings();
  sheet.m_pageHead.m_strCentre = "Page %p";
  HeaderView view(sheet);
  plat::PrintInfo landscape;
  landscape.SetMaxPage(1);
  landscape.m_strPdfPath = dir / "a3.pdf";
  ASSERT_EQ(view.DoPrint(landscape), 1);
  auto [w, h] = MediaBox(qvtest::ReadAll(dir / "a3.pdf"));
  // The 420 mm side is the width only in landscape: about 1190.6 points across and 841.9 down.
  EXPECT_NEAR(w, 420 / 25.4 * 72, 1.0);  // A3 across
  EXPECT_NEAR(h, 297 / 25.4 * 72, 1.0);

  sheet.m_pageGen.m_nOrientation = 0;
  sheet.m_pageGen.m_nPaperSize = 1;
  // The fields were set directly, past LoadSettings, so these two calls have to carry them to the
  // printer settings; otherwise the second PDF would still be A3 landscape. Paper 1 is Letter, 8.5
  // by 11 inches, which is 612 by 792 points.
  sheet.m_pageGen.ExchangePaperSize(0);
  sheet.m_pageGen.ApplyOrientation();
  plat::PrintInfo letter;
  letter.SetMaxPage(1);
  letter.m_strPdfPath = dir / "letter.pdf";
  ASSERT_EQ(view.DoPrint(letter), 1);
  std::tie(w, h) = MediaBox(qvtest::ReadAll(dir / "letter.pdf"));
  EXPECT_NEAR(w, 612, 1.0);
  EXPECT_NEAR(h, 792, 1.0);
}

TEST_F(PageSetupSheetTest, OkAddsTheTextsToTheHistoriesAndCancelKeepsTheFields) {
  qvdlg::CPageSetupSheet sheet;
  sheet.LoadSettings();
  // Runs inside DoModal's event loop, so both pages are filled in and the sheet finished while it
  // is really showing.
  QTimer::singleShot(0, [&] {
    sheet.GetSheet()->SetActivePage(1);
    sheet.m_pageHead.m_pLeft->setPlainText("Left\nside");
    sheet.m_pageHead.m_pRight->setPlainText("%p");
    sheet.GetSheet()->SetActivePage(0);
    sheet.m_pageGen.m_pLandscape->click();
    sheet.GetSheet()->PressFinish();
  });
  ASSERT_EQ(sheet.DoModal(), plat::IdOk);
  // The edit control gives bare line feeds, while the stored text uses carriage return and line
  // feed; showing it again turns them back, as the next run checks.
  EXPECT_EQ(sheet.m_pageHead.m_strLeft, "Left\r\nside");
  // The centre text is empty but keeps its place, so two separators follow each other with four
  // spaces between the escape characters.
  EXPECT_EQ(sheet.m_pageHead.m_history,
            (std::vector<std::string>{"<none>", "Left\r\nside  \x1b    \x1b  %p"}));
  EXPECT_EQ(sheet.m_pageFoot.m_history, std::vector<std::string>{"<none>"});  // never shown
  EXPECT_EQ(sheet.m_pageGen.m_nOrientation, 1);
  EXPECT_EQ(plat::GetDefaultOrientation(), 2);

  // Cancel: the fields stay, and the next showing starts from them again.
  QString shown;
  QTimer::singleShot(0, [&] {
    sheet.GetSheet()->SetActivePage(1);
    shown = sheet.m_pageHead.m_pLeft->toPlainText();
    sheet.m_pageHead.m_pLeft->setPlainText("typed, then cancelled");
    sheet.GetSheet()->PressCancel();
  });
  EXPECT_EQ(sheet.DoModal(), plat::IdCancel);
  EXPECT_EQ(shown, "Left\nside");
  // A third showing proves that the cancelled typing did not stay behind in the sheet.
  QTimer::singleShot(0, [&] {
    shown = sheet.m_pageHead.m_pLeft->toPlainText();
    sheet.GetSheet()->PressCancel();
  });
  sheet.DoModal();
  EXPECT_EQ(shown, "Left\nside");
  EXPECT_EQ(sheet.m_pageHead.m_strLeft, "Left\r\nside");
}

// File > Page Setup: after the sheet's OK the printer set-up comes up; its OK gives the
// paper and orientation to the printer settings and to the general page (which the profile
// keeps and the next sheet shows), its Cancel leaves both as the sheet made them. The
// sheet's Cancel is the end: no printer set-up follows.
TEST_F(PageSetupSheetTest, PageSetupIsFollowedByThePrinterSetUp) {
  qvdlg::CPageSetupSheet sheet;
  sheet.LoadSettings();
  std::vector<std::string> shown;  // the windows that came up, in turn
  // Answers the modal windows as they come: the sheet with sheetButton, the printer
  // set-up with paper, orientation and printerButton.
  auto answer = [&](int sheetButton, const char* paper, int orientation, int printerButton) {
    QTimer::singleShot(0, [&, sheetButton, paper, orientation, printerButton] {
      shown.push_back(QApplication::activeModalWidget()->windowTitle().toStdString());
      if (sheetButton == plat::IdOk) {
        // Queued before the sheet is finished, so that it fires in the event loop of the printer
        // set-up that DoPageSetup opens next. The values are captured by copy, because the outer
        // lambda's own copies need not outlive its call.
        QTimer::singleShot(0, [&, paper, orientation, printerButton] {
          QWidget* w = QApplication::activeModalWidget();
          plat::Dialog* d = plat::DialogOfWindow(w);
          shown.push_back(w->windowTitle().toStdString());
          ASSERT_NE(d, nullptr);
          EXPECT_TRUE(plat::TypeIntoControl(d->GetDlgItem(1137), paper));
          // The orientation argument is a control number: 1057 in the first run is the landscape
          // button.
          EXPECT_TRUE(plat::TypeIntoControl(d->GetDlgItem(orientation), "1"));
          d->GetDlgButton(printerButton)->click();
        });
        sheet.GetSheet()->PressFinish();
      } else {
        sheet.GetSheet()->PressCancel();
      }
    });
    // Blocks until the last window has closed, with the timers above answering meanwhile.
    return sheet.DoPageSetup();
  };
  EXPECT_EQ(answer(plat::IdOk, "A3", 1057, plat::IdOk), plat::IdOk);
  EXPECT_EQ(shown, (std::vector<std::string>{"Page Setup", "Print Setup"}));
  EXPECT_EQ(sheet.m_pageGen.m_nPaperSize, 8);
  EXPECT_EQ(sheet.m_pageGen.m_nOrientation, 1);
  EXPECT_EQ(plat::GetDefaultOrientation(), 2);
  sheet.SaveSettings();
  EXPECT_EQ(Read("PaperSize"), "8");
  EXPECT_EQ(Read("Orientation"), "1");

  // The printer set-up's Cancel: the sheet's landscape stays, and so does A3.
  shown.clear();
  // A4 and the other orientation are entered and then cancelled. The result is still IdOk, because
  // the sheet's own OK decides it and not the printer set-up.
  EXPECT_EQ(answer(plat::IdOk, "A4", 1056, plat::IdCancel), plat::IdOk);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(sheet.m_pageGen.m_nPaperSize, 8);
  EXPECT_EQ(sheet.m_pageGen.m_nOrientation, 1);
  EXPECT_EQ(plat::GetDefaultPaperSize(), 8);

  shown.clear();
  // The paper, orientation and printer button are not used here, since the inner timer is queued
  // only when the sheet is accepted.
  EXPECT_EQ(answer(plat::IdCancel, "", 0, 0), plat::IdCancel);
  EXPECT_EQ(shown, std::vector<std::string>{"Page Setup"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
