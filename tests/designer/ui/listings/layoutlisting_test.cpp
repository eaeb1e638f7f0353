// The layout listing and the two noise listings over the sample project: the dialogs'
// lists, the exported files in both formats, and prints into PDF files whose page count
// the expected line total gives.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/noise/noiseresults.h"
#include "designer/ui/listings/listingblocks.h"
#include "designer/ui/listings/qvlayoutdatadlg.h"
#include "designer/ui/listings/qvlayoutprint.h"
#include "designer/ui/noise/qvhousenoisedatadlg.h"
#include "designer/ui/noise/qvhousenoiseprint.h"
#include "designer/ui/dialogs/qvnoisedatadlg.h"
#include "designer/ui/dialogs/qvnoisedataprint.h"
#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gridview/gridview.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/docview.h"
#include "terrain/grids/griddata.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Page objects are counted in the raw bytes of the PDF. The class [^s] keeps the page tree node
// "/Type /Pages" out of the count, so a one-page file gives 1. The page dictionaries must stand
// uncompressed in the file to be found.
int ListingPdfPages(const std::string& bytes) {
  std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                        std::sregex_iterator()));
}

// Takes LF and CRLF files alike and keeps empty lines in the middle: "a\r\n\r\nb" gives "a", "",
// "b". A final line break adds no empty entry, so the size of the result can be compared with a
// listing's line count.
std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::string text = qvtest::ReadAll(path), line;
  for (char c : text) {
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  // A last line without a line break still counts as a line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The index of the first line that starts with the text; -1 when none does.
int LineStarting(const std::vector<std::string>& lines, const std::string& text) {
  // rfind with position 0 can match only at the start of the line, so this is a prefix test and
  // not a search through it.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(text, 0) == 0) return int(i);
  return -1;
}

// A row that does not exist gives an empty vector, since topLevelItem returns null and the loop
// then does not start. A comparison with expected cells fails in that case instead of reading a
// null item.
std::vector<std::string> Cells(QTreeWidget* list, int row) {
  std::vector<std::string> cells;
  QTreeWidgetItem* item = list->topLevelItem(row);
  for (int c = 0; item && c < list->columnCount(); ++c)
    cells.push_back(item->text(c).toStdString());
  return cells;
}

std::vector<std::string> Heads(QTreeWidget* list) {
  std::vector<std::string> heads;
  for (int c = 0; c < list->columnCount(); ++c)
    heads.push_back(list->headerItem()->text(c).toStdString());
  return heads;
}

// Whether every heading of a list shows whole: its text and the header's margins fit in
// its column.
bool HeadsFit(QTreeWidget* list) {
  const QFontMetrics fm(list->header()->font());
  // PM_HeaderMargin is the space on one side of the text, so it counts twice.
  const int margins = 2 * list->header()->style()->pixelMetric(QStyle::PM_HeaderMargin);
  bool fit = true;
  for (int c = 0; c < list->columnCount(); ++c) {
    const QString text = list->headerItem()->text(c);
    if (list->columnWidth(c) < fm.horizontalAdvance(text) + margins) {
      // The failure is not fatal and the loop goes on, so one run names all the headings that are
      // cut off, with their column widths.
      ADD_FAILURE() << text.toStdString() << " in " << list->columnWidth(c);
      fit = false;
    }
  }
  return fit;
}

// Prints go into a PDF file of the test folder; the listing's page figures are kept.
template <class Dialog>
class PdfPrinting : public Dialog {
 public:
  using Dialog::Dialog;
  // Must be set before OnPrint, because RunPrint hands it to PrintListing as the target file.
  std::string pdf;
  int pages = 0, totalLines = 0, linesPerPage = 0, numPages = 0;

 protected:
  // Stands in for the dialog's own print step when OnPrint reaches it. The figures are copied into
  // the dialog because the listing is in reach only during this call. The line total is read
  // before printing, the lines per page and the page count after it.
  int RunPrint(CListView& listing) override {
    totalLines = listing.m_nTotalLines;
    pages = listing.PrintListing(pdf);
    linesPerPage = listing.m_nLinesPerPage;
    numPages = listing.m_nNumPages;
    return pages;
  }
};

// Gives each test its own copy of the sample folder with the project and the layout opened from
// it, so tests may change objects and write files without touching the samples. The renumbered
// turbine IDs exist in memory only; the copied layout file keeps its own.
class SampleListing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kept before anything that can fail: TearDown runs even after a fatal failure in SetUp and
    // needs this value. An export moves the current folder, which would otherwise carry over into
    // the next test.
    start = plat::CurrentFolder();
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    fs::create_directories(folder + "/Noise/Results");
    // The project opens before the layout, which was built with a pointer to it.
    ASSERT_TRUE(project.OnOpenDocument(folder + "/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", folder);
    ASSERT_TRUE(layout.OnOpenDocument(folder + "/Layout1.QVL"));
    // Turbine IDs 3, 1, 2, 4, 5, 6: the printed order differs from the layout's.
    Turbines().GetAt(1)->m_nIdent = 3;
    // GetAt counts positions from 1, and positions are not IDs here: ID 1 is at position 2, ID 2
    // at position 3 and ID 3 at position 1. The expected rows below depend on this mapping.
    Turbines().GetAt(2)->m_nIdent = 1;
    Turbines().GetAt(3)->m_nIdent = 2;
  }
  void TearDown() override { plat::SetCurrentFolder(start); }

  // Returns the live table, so a change made through it shows in the dialogs and listings that
  // read the layout afterwards. The table must exist, since the pointer is dereferenced unchecked.
  CLayout& Turbines() { return *layout.FindLayout("TURBINES"); }
  CLayout& Houses() { return *layout.FindLayout("HOUSES"); }
  std::vector<std::string> Export(CListView& listing, bool tabs, const std::string& name) {
    listing.m_bTabDelimited = tabs;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(listing.WriteListFile(dir / name));
    return FileLines(dir / name);
  }
  // Results of a run over the sample: house j gets 40 + j + 0.27, turbine k 30 + k.
  CHouseNoiseResults Results(int houses) const {
    CHouseNoiseResults r;
    r.m_bValid = 1;
    r.m_nHouses = houses;
    // Matches the six turbines of the sample layout; the inner loop below fills the same number of
    // levels.
    r.m_nTurbines = 6;
    for (int j = 1; j <= houses; ++j) {
      // Entry 0 is the total at the house and entry k the share of the turbine at layout position
      // k, not of the turbine with ID k.
      std::vector<float> levels = {40.27f + float(j)};
      // The hundredths carry the house position, so a level read from the wrong house shows up.
      // House 2 with turbine position 2 gives 30 + 2 + 0.02 = 32.02.
      for (int k = 1; k <= 6; ++k) levels.push_back(30.0f + float(k) + 0.01f * float(j));
      r.m_levels.push_back(levels);
    }
    return r;
  }

  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice files;
  plat::Document doc;
  QWidget parent;
  CQVProject project;
  // Declared after the project whose address it takes, so it is built later and destroyed earlier.
  CQVLayout layout{&project};
  std::string folder, start;
};

TEST_F(SampleListing, LayoutExportListsEveryTableInIdOrderSpaceDelimited) {
  // One level for each of the three houses. The null argument is the height view, and without one
  // the altitudes below print as 0.
  CQVLayoutPrint print(&doc, &parent, &layout, nullptr, {43.27f, 44.5f, 45.0f});
  const auto lines = Export(print, false, "Layout1.WLX");
  ASSERT_GE(lines.size(), 10u);
  // The space-delimited form pads the label to 26 characters before the colon. The searches with
  // LineStarting below include that padding, so a changed width makes them return -1.
  EXPECT_EQ(lines[0], "Project name              : SAMPLE");
  EXPECT_EQ(lines[1], "Layout name               : Layout1.QVL");
  EXPECT_EQ(lines[2], "");
  // The layout file's own creation time.
  const std::string file = qvtest::ReadAll(folder + "/Layout1.QVL");
  // Reads a value straight from the layout file. It starts 25 characters after the start of the
  // key, however long the key is, and ends before the carriage return, so the file needs CRLF line
  // ends. A missing key gives an empty string.
  auto value = [&file](const std::string& key) {
    const size_t at = file.find(key + "=");
    return at == std::string::npos ? std::string() : file.substr(at + 25, file.find('\r', at) - at - 25);
  };
  EXPECT_EQ(lines[3], "Created                   : " + value("TimeCreated") + "  " + value("DateCreated"));
  EXPECT_EQ(lines[5], "Revision                  : 1");
  EXPECT_EQ(lines[6], "Title                     : Six turbines, a mast and three houses");

  const int types = LineStarting(lines, "Number of Turbine Types   : 1");
  ASSERT_GT(types, 0);
  EXPECT_NE(lines[size_t(types + 2)].find("QV2000.WTD"), std::string::npos);
  EXPECT_EQ(lines[size_t(types + 3)], "Type   1                  : QV 2000 - 80 m rotor");
  // The offsets count from this line: column headings at +2, the first row at +3. Six rows fill +3
  // to +8, the empty line is +9 and the next section starts at +10.
  const int turbines = LineStarting(lines, "Number of Turbines        : 6");
  ASSERT_GT(turbines, types);
  EXPECT_EQ(lines[size_t(turbines + 2)], "  ID     Easting    Northing  Altitude  Turbine Type");
  // ID 1 comes first though it stands at position 2 of the layout, which shows that the listing
  // sorts by ID.
  EXPECT_EQ(lines[size_t(turbines + 3)], "   1      412600     5612550         0        1");
  EXPECT_EQ(lines[size_t(turbines + 4)], "   2      413000     5612700         0        1");
  EXPECT_EQ(lines[size_t(turbines + 5)], "   3      412200     5612400         0        1");
  EXPECT_EQ(lines[size_t(turbines + 9)], "");
  const int masts = LineStarting(lines, "Number of Anemometers     : 1");
  EXPECT_EQ(masts, turbines + 10);
  EXPECT_EQ(lines[size_t(masts + 3)], "   1      412000     5613000         0");
  const int houses = LineStarting(lines, "Number of Houses          : 3");
  ASSERT_GT(houses, masts);
  EXPECT_EQ(lines[size_t(houses + 2)],
            "  ID     Easting    Northing  Altitude No of Windows  Porosity Receiver Height "
            "Noise (db)");
  // The receiver of house 1 replaces neither value: "default" twice.
  EXPECT_EQ(
      lines[size_t(houses + 3)],
      "   1      414100     5612000         0             1   default   default        43.27");
  // One window at each house, facing the turbines.
  const int windows = LineStarting(lines, "Number of Windows         : 3");
  ASSERT_GT(windows, houses);
  EXPECT_EQ(lines[size_t(windows + 3)],
            "   1     1       0       0    290.00    0.00    1.20    1.00    2.00");
  EXPECT_EQ(lines[size_t(windows + 4)],
            "   1     2       0       0    125.00    0.00    1.20    1.00    2.00");
  EXPECT_EQ(lines[size_t(windows + 5)],
            "   1     3       0       0    220.00    0.00    1.20    1.00    2.00");
  // The three window rows at +3 to +5 are the last lines, with no empty line after them.
  EXPECT_EQ(lines.size(), size_t(windows + 6));
  // Every body line is counted in the expected total (the 3 heading lines are not).
  EXPECT_EQ(print.ExpectedLines(), int32_t(lines.size()) - 3);
}

TEST_F(SampleListing, LayoutExportTabDelimitedAndTheReceiverValuesInUse) {
  // The accessor hands out a const pointer, so the cast lets the test switch on values in the
  // receiver that the layout itself holds.
  auto* receiver = const_cast<CQVNoiseReceiver*>(HouseNoiseReceiver(Houses().GetAt(1)));
  ASSERT_NE(receiver, nullptr);
  // With both switches on, the export prints the receiver's own 0.500 and 4.00 in place of
  // "default". The values are already in the receiver and are not set here.
  receiver->m_bUsePorosity = 1;
  receiver->m_bUseHeight = 1;
  CQVLayoutPrint print(&doc, &parent, &layout, nullptr, {});
  const auto lines = Export(print, true, "tabs.WLX");
  EXPECT_EQ(lines[0], "Project name :\tSAMPLE");
  const int turbines = LineStarting(lines, "Number of Turbines :");
  ASSERT_GT(turbines, 0);
  // The tab-delimited form drops the padding: label, space, colon, tab, value.
  EXPECT_EQ(lines[size_t(turbines)], "Number of Turbines :\t6");
  EXPECT_EQ(lines[size_t(turbines + 2)], "ID\tEasting\tNorthing\tAltitude\tTurbine Type");
  EXPECT_EQ(lines[size_t(turbines + 3)], "1\t412600\t5612550\t0\t1");
  const int houses = LineStarting(lines, "Number of Houses :");
  ASSERT_GT(houses, 0);
  // Without levels there is no noise column.
  EXPECT_EQ(lines[size_t(houses + 2)],
            "ID\tEasting\tNorthing\tAltitude\tNo of Windows\tPorosity\tReceiver Height");
  EXPECT_EQ(lines[size_t(houses + 3)], "1\t414100\t5612000\t0\t1\t0.500\t4.00");
}

TEST_F(SampleListing, LayoutWithoutAnemometersKeepsTheEmptyLineAfterTheTurbines) {
  // An empty table loses its whole section, count line included, which is why the search below
  // expects -1.
  layout.FindLayout("ANEMOMETERS")->RemoveAll();
  CQVLayoutPrint print(&doc, &parent, &layout, nullptr, {});
  const auto lines = Export(print, false, "nomast.WLX");
  EXPECT_EQ(LineStarting(lines, "Number of Anemometers"), -1);
  const int turbines = LineStarting(lines, "Number of Turbines        : 6");
  EXPECT_EQ(lines[size_t(turbines + 9)], "");
  // The line at +9 closes the turbine rows as usual. This second empty line stands where the
  // anemometer section would have begun, so the houses start at +11.
  EXPECT_EQ(lines[size_t(turbines + 10)], "");
  EXPECT_EQ(lines[size_t(turbines + 11)], "Number of Houses          : 3");
}

TEST_F(SampleListing, LayoutDialogListsInLayoutOrderWithTheFileColumnsAsSwitched) {
  CQVLayoutDataDlg dlg(&layout, &doc, {43.27f, 44.5f, 45.0f}, nullptr, &parent);
  // Called directly, with no modal loop, as are the command handlers further down.
  dlg.OnInitDialog();
  QTreeWidget* turbines = dlg.List(CQVLayoutDataDlg::idTurbines);
  EXPECT_EQ(Heads(turbines),
            (std::vector<std::string>{"ID", "Easting", "Northing", "Altitude", "Title"}));
  // Row 0 holds ID 3, the first turbine of the layout: the dialog keeps layout order where the
  // printed listing sorts by ID.
  EXPECT_EQ(Cells(turbines, 0),
            (std::vector<std::string>{"3", "412200", "5612400", "0", "QV 2000 - 80 m rotor"}));
  EXPECT_EQ(dlg.GetDlgItemText(CQVLayoutDataDlg::idTurbineCount), "6");
  // The last column is 400 wide. Once the file name joins the title it becomes column 4 at 200,
  // and the title moves to column 5 and keeps 400.
  EXPECT_EQ(turbines->columnWidth(4), 400);
  dlg.OnShowFileName();
  ASSERT_EQ(turbines->columnCount(), 6);
  EXPECT_EQ(turbines->columnWidth(4), 200);
  EXPECT_EQ(turbines->columnWidth(5), 400);
  EXPECT_EQ(Cells(turbines, 0)[4], ".\\Turbines\\QV2000.WTD");
  // The title was on from the start, so this call takes it out. The column left at index 4 is then
  // the last one and widens to 400.
  dlg.OnShowFileTitle();
  ASSERT_EQ(turbines->columnCount(), 5);
  EXPECT_EQ(turbines->columnWidth(4), 400);

  QTreeWidget* houses = dlg.List(CQVLayoutDataDlg::idHouses);
  EXPECT_EQ(Heads(houses).back(), "Noise (dB)");
  EXPECT_TRUE(HeadsFit(houses));
  EXPECT_TRUE(HeadsFit(turbines));
  // The dialog shows the receiver's own 0.500 and 4.00 for house 1 with its switches as the file
  // has them, while the export prints "default" for the same house. The two expectations differ on
  // purpose of the test data, so neither can be copied from the other.
  EXPECT_EQ(Cells(houses, 0), (std::vector<std::string>{"1", "414100", "5612000", "0", "1", "0.500",
                                                        "4.00", "43.27"}));
  EXPECT_EQ(Cells(houses, 1)[5], "Default");
  EXPECT_EQ(Cells(houses, 1)[6], "Default");
  // Levels were passed in, so the noise column starts switched on and this call removes it: 8
  // columns become 7.
  dlg.OnIncludeNoise();
  EXPECT_EQ(houses->columnCount(), 7);
  QTreeWidget* windows = dlg.List(CQVLayoutDataDlg::idWindows);
  EXPECT_EQ(Cells(windows, 0), (std::vector<std::string>{"1", "1", "0", "0", "290.00", "0.00",
                                                         "1.20", "1.00", "2.00"}));
  EXPECT_EQ(Cells(windows, 2)[4], "220.00");
  EXPECT_EQ(dlg.GetDlgItemText(CQVLayoutDataDlg::idWindowCount), "3");

  // Turbines without files: both file switches off and disabled, and nothing to say.
  for (int p = 1; p <= Turbines().GetCount(); ++p) Turbines().GetAt(p)->m_strFile.clear();
  // The cleared file names stay in the shared layout for the rest of this test, so the dialog
  // after this one has no files either.
  CQVLayoutDataDlg nofiles(&layout, &doc, {}, nullptr, &parent);
  nofiles.OnInitDialog();
  EXPECT_FALSE(nofiles.GetDlgItem(CQVLayoutDataDlg::idShowFileTitle)->isEnabled());
  EXPECT_EQ(nofiles.m_bShowFileTitle, 0);
  // Without file name and title, ID, easting, northing and altitude remain.
  EXPECT_EQ(nofiles.List(CQVLayoutDataDlg::idTurbines)->columnCount(), 4);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());

  // No levels: the switch is off and disabled.
  CQVLayoutDataDlg plain(&layout, &doc, {}, nullptr, &parent);
  plain.OnInitDialog();
  EXPECT_FALSE(plain.GetDlgItem(CQVLayoutDataDlg::idIncludeNoise)->isEnabled());
  EXPECT_EQ(plain.List(CQVLayoutDataDlg::idHouses)->columnCount(), 7);
}

TEST_F(SampleListing, LayoutExportGoesToTheChosenFileFromTheProjectFolder) {
  CQVLayoutDataDlg dlg(&layout, &doc, {}, nullptr, &parent);
  dlg.OnInitDialog();
  // Both answers must be queued before OnExport, which asks while it runs. With Yes the file comes
  // out tab-delimited, as its first line shows below.
  msgs->QueueAnswer(plat::IdYes);
  files->QueueAnswer(dir / "chosen.WLX");
  dlg.OnExport();
  ASSERT_EQ(files->Requests().size(), 1u);
  // The suggested name is the layout's file name with the extension changed to WLX.
  EXPECT_EQ(files->Requests()[0].initialName, "Layout1.WLX");
  EXPECT_EQ(files->Requests()[0].initialFolder, folder);
  EXPECT_EQ(files->Requests()[0].filter, "Layout listing  (*.WLX)|*.WLX|All  (*.*)|*.*||");
  EXPECT_EQ(FileLines(dir / "chosen.WLX")[0], "Project name :\tSAMPLE");
  // The export leaves the current folder at the project folder; the fixture's TearDown undoes
  // this.
  EXPECT_EQ(fs::path(plat::CurrentFolder()), fs::path(folder));
}

TEST_F(SampleListing, LongLayoutPrintsThePagesItsExpectedLineTotalGives) {
  // The added turbines use the same file as the sample's own, so there is still one turbine type
  // and the expected total grows by exactly 300.
  for (int i = 0; i < 300; ++i)
    Turbines().AddLocation(400000 + i, 5600000, 0)->m_strFile = ".\\Turbines\\QV2000.WTD";
  PdfPrinting<CQVLayoutDataDlg> dlg(&layout, &doc, std::vector<float>{}, nullptr, &parent);
  dlg.pdf = dir / "layout.pdf";
  dlg.OnInitDialog();
  dlg.OnPrint();
  // Title 1 + comment 1 + 306 turbines + 3 windows + 2 x 1 type + 3 houses + 1 mast + 23.
  EXPECT_EQ(dlg.totalLines, 1 + 1 + 306 + 3 + 2 + 3 + 1 + 23);
  // Three lines of each page go to the heading. The lines per page come from the print run, since
  // a fixed number would tie the test to one font and page size.
  const int body = dlg.linesPerPage - 3;
  ASSERT_GT(body, 0);
  // Division rounded up. With a body of 68 lines, 339 / 68 + 1 = 5 pages for 340 lines, where 340
  // / 68 + 1 would give one too many.
  const int expected = (dlg.totalLines - 1) / body + 1;
  // Makes sure the listing really crosses a page break; on a single page the comparisons below
  // would show little.
  EXPECT_GT(expected, 1);
  EXPECT_EQ(dlg.pages, expected);
  EXPECT_EQ(ListingPdfPages(qvtest::ReadAll(dlg.pdf)), expected);
}

TEST_F(SampleListing, HouseNoiseListingTotalsOnlyOrEveryTurbineInIdOrder) {
  Houses().GetAt(1)->m_nIdent = 5;  // houses 5, 2, 3 print as 2, 3, 5
  const CHouseNoiseResults results = Results(3);
  // The last two arguments choose totals only and no settings block.
  CQVHouseNoisePrint totals(&doc, &parent, "RUN1.QVN", nullptr, &layout, nullptr, &results, true,
                            false);
  auto lines = Export(totals, false, "totals.WNX");
  // Three heading lines, then an empty line, the column headings and three house rows.
  ASSERT_EQ(lines.size(), 3u + 5u);
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], "  House ID     Easting    Northing  Altitude  Noise (db)");
  EXPECT_EQ(lines[5], "         2      411300     5613900         0     42.27");
  // House ID 5 is at layout position 1, so its total is 40 + 1 + 0.27. The levels follow the
  // position even though the rows follow the ID.
  EXPECT_EQ(lines[7], "         5      414100     5612000         0     41.27");
  EXPECT_EQ(totals.ExpectedLines(), int32_t(lines.size()) - 3);

  CQVHouseNoisePrint every(&doc, &parent, "RUN1.QVN", nullptr, &layout, nullptr, &results, false,
                           false);
  lines = Export(every, false, "every.WNX");
  // A house takes 13 lines: six turbine rows and seven others, from the empty line at index 3 to
  // the turbine headings at index 9. The next house therefore starts at index 16.
  EXPECT_EQ(every.ExpectedLines(), 3 * (6 + 7));
  ASSERT_EQ(lines.size(), size_t(3 + 3 * 13));
  // Each house has its heading and its turbine block, turbines in ID order.
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "  House ID     Easting    Northing  Altitude  Noise (db)"),
            3);
  EXPECT_EQ(lines[6], "");
  EXPECT_EQ(lines[7], "Noise Level from Individual Turbines");
  EXPECT_EQ(lines[9], "Turbine ID     Easting    Northing  Altitude  Noise (db)");
  // House 2 (layout position 2), turbine ID 1 (position 2): 32.02.
  EXPECT_EQ(lines[10], "         1      412600     5612550         0     32.02");
  // Turbine ID 3 is at position 1, so house 2 gets 30 + 1 + 0.02 from it.
  EXPECT_EQ(lines[12], "         3      412200     5612400         0     31.02");

  CQVHouseNoisePrint tabs(&doc, &parent, "RUN1.QVN", nullptr, &layout, nullptr, &results, true,
                          false);
  lines = Export(tabs, true, "tabs.WNX");
  EXPECT_EQ(lines[0], "Project name :\tSAMPLE");
  EXPECT_EQ(lines[4], "House ID\tEasting\tNorthing\tAltitude\tNoise (db)");
  EXPECT_EQ(lines[5], "2\t411300\t5613900\t0\t42.27");
}

TEST_F(SampleListing, HouseNoiseDialogListsTheHousePickedOnTheLeft) {
  const CHouseNoiseResults results = Results(3);
  CQVHouseNoiseDataDlg dlg("RUN1.QVN", nullptr, &layout, &doc, &results, nullptr, &parent);
  dlg.OnInitDialog();
  // No settings object was passed in, so there is nothing to include.
  EXPECT_FALSE(dlg.GetDlgItem(CQVHouseNoiseDataDlg::idIncludeSettings)->isEnabled());
  QTreeWidget* houses = dlg.List(CQVHouseNoiseDataDlg::idHouses);
  QTreeWidget* turbines = dlg.List(CQVHouseNoiseDataDlg::idTurbines);
  EXPECT_EQ(Heads(houses),
            (std::vector<std::string>{"ID", "Easting", "Northing", "Altitude", "Noise (dB)"}));
  EXPECT_EQ(houses->columnWidth(1), 60);
  EXPECT_TRUE(HeadsFit(houses));
  EXPECT_TRUE(HeadsFit(turbines));
  EXPECT_EQ(Cells(houses, 2), (std::vector<std::string>{"3", "413900", "5614300", "0", "43.27"}));
  // The first house is picked from the start, before any selection is made.
  EXPECT_EQ(dlg.GetDlgItemText(CQVHouseNoiseDataDlg::idHouseId), "1");
  EXPECT_EQ(Cells(turbines, 0)[4], "31.01");  // layout order: ID 3 first
  houses->setCurrentItem(houses->topLevelItem(2));
  // Called directly, so the check does not depend on the selection signal reaching the dialog.
  dlg.FillTurbineList();
  EXPECT_EQ(dlg.GetDlgItemText(CQVHouseNoiseDataDlg::idHouseId), "3");
  // Row 5 is turbine position 6, and house 3 adds its 0.03: 30 + 6 + 0.03.
  EXPECT_EQ(Cells(turbines, 5)[4], "36.03");
}

TEST_F(SampleListing, NoiseSettingsBlockHasItsThirtyEightLinesAndTheIsoValues) {
  CQVNoiseData data(&project);
  data.m_header.Title = "Evening run";
  data.AttenuationModel = 2;
  // Humidity and temperature hold indexes into lists and not physical values: index 5 prints as 50
  // % and index 8 as 20 deg C.
  data.Humidity = 5;
  data.Temperature = 8;
  data.UseDistanceLimit = 1;
  data.DistanceLimit = 2000;
  data.UseRefConditions = 0;
  // The exponent itself is not set here; the 0.1600 expected below is what the data object holds
  // once built.
  data.UseExponent = 1;
  CQVNoiseDataPrint print(&doc, &parent, &data);
  const auto lines = Export(print, false, "run.RUN");
  EXPECT_EQ(print.ExpectedLines(), int32_t(lines.size()) - 3);
  // Three heading lines and 45 body lines. The settings block takes the last 38 of the 48, so it
  // starts at index 10.
  EXPECT_EQ(lines.size(), size_t(3 + 43 + 2));
  const int first = LineStarting(lines, "Turbine noise data");
  EXPECT_EQ(lines.size() - size_t(first), 38u);
  EXPECT_NE(LineStarting(lines, "Humidity                  : 50 %"), -1);
  EXPECT_NE(LineStarting(lines, "Temperature               : 20 deg C"), -1);
  EXPECT_NE(LineStarting(lines, "Distance limit            : 2000.00"), -1);
  EXPECT_NE(LineStarting(lines, "Wind profile exponent     : 0.1600"), -1);
  EXPECT_EQ(lines.back(), "Distance limit            : 2000.00");

  const struct {
    // The humidity steps are uneven, 10, 15, 20 and later 50 at index 5, so a straight line
    // through the first values would be wrong. The temperatures listed rise by 5 per index from
    // -20.
    int32_t index, humidity, temperature;
  } iso[] = {{0, 10, -20}, {1, 15, -15}, {2, 20, -10}, {5, 50, 5}, {8, 80, 20}};
  for (const auto& c : iso) {
    EXPECT_EQ(HumidityPercent(c.index), c.humidity) << c.index;
    EXPECT_EQ(TemperatureDegrees(c.index), c.temperature) << c.index;
  }

  // The house listing with settings: 44 more lines and the title and comment lines.
  const CHouseNoiseResults results = Results(3);
  CQVHouseNoisePrint house(&doc, &parent, "RUN1.QVN", &data, &layout, nullptr, &results, true,
                           true);
  const auto all = Export(house, false, "settings.WNX");
  // Three house rows, the empty line and the column headings make 5; the settings add 44 and 2,
  // which gives 51.
  EXPECT_EQ(house.ExpectedLines(), 3 + 2 + 44 + 2);
  EXPECT_EQ(house.ExpectedLines(), int32_t(all.size()) - 3);
  EXPECT_EQ(all[3], "Noise data file name      : RUN1.QVN");
}

TEST_F(SampleListing, NoiseDataDialogShowsTheSettingsAndPrintsOnePage) {
  CQVNoiseData data(&project);
  data.AttenuationModel = 2;
  // An index again, shown as 15 % below. The temperature is left as constructed and shows as 10
  // deg C.
  data.Humidity = 1;
  data.GroundModel = 2;
  PdfPrinting<CQVNoiseDataDlg> dlg(&data, &doc, &parent);
  dlg.pdf = dir / "run.pdf";
  dlg.OnInitDialog();
  EXPECT_EQ(dlg.GetDlgItemText(4950), "From the layout");
  EXPECT_EQ(dlg.GetDlgItemText(4952), "Danish");
  EXPECT_EQ(dlg.GetDlgItemText(4953), "Broadband with attenuation 0.00500 dB/m");
  EXPECT_EQ(dlg.GetDlgItemText(4956), "15 %");
  EXPECT_EQ(dlg.GetDlgItemText(4957), "10 deg C");
  EXPECT_EQ(dlg.GetDlgItemText(4958), "0.00000, 0.00000, 0.00100, 0.00200");
  EXPECT_EQ(dlg.GetDlgItemText(4960), "Alternate ISO 9613");
  EXPECT_EQ(dlg.GetDlgItemText(4961), "N/A");
  EXPECT_EQ(dlg.GetDlgItemText(4964), "2.00");
  EXPECT_EQ(dlg.GetDlgItemText(4969), "Wind speed profile :");
  EXPECT_EQ(dlg.GetDlgItemText(4970), "N/A");
  EXPECT_EQ(dlg.GetDlgItemText(4972), "None");
  dlg.OnPrint();
  // The same 45 body lines as in the export test above, although other settings are in use, so the
  // length does not follow from those choices.
  EXPECT_EQ(dlg.totalLines, 45);
  EXPECT_EQ(dlg.pages, 1);
  EXPECT_EQ(ListingPdfPages(qvtest::ReadAll(dlg.pdf)), 1);
}

// The site heights as the layout view holds them: the sample's height grid over the
// project's map region.
class SiteHeightView : public CGridView {
 public:
  // Points the base view at the region and grid held in this class, so the view must stay alive as
  // long as a dialog or listing reads heights from it. The path is only stored here; the caller
  // runs OpenGridFile and then LoadGridData before asking for a height.
  explicit SiteHeightView(const std::string& path) {
    region.SetScale(10000);
    // West, south, east and north of a square of 6000 m that contains the sample's turbines.
    region.SetRegion(410000, 5610000, 416000, 5616000);
    m_pMapRegion = &region;
    m_pGridData = &grid;
    m_strGridPath = path;
  }
  // The region is destroyed before the base class destructor runs, so the base must not be left
  // with its address.
  ~SiteHeightView() override { m_pMapRegion = nullptr; }
  // A bilinear reading of the view's own rows (32-bit values, cell corners).
  double Height(double e, double n) const {
    const float* xs = GetGridColumnEastings();
    const float* ys = GetGridRowNorthings();
    // The cast is right only for 32-bit rows, that is for value type 3, which the test asserts
    // before it calls Height.
    const auto* const* rows = reinterpret_cast<const int32_t* const*>(GetGridRows());
    // The indexes of the cell's lower corner. The searches stop two short of the count so that i +
    // 1 and j + 1 stay inside, which needs at least two columns and two rows. With eastings 0, 50,
    // 100, a point at 50 or at 100 uses the cell from 50 to 100.
    int i = 0, j = 0;
    while (i + 2 < GetGridColumnCount() && xs[i + 1] <= e) ++i;
    while (j + 2 < GetGridRowCount() && ys[j + 1] <= n) ++j;
    // Position inside the cell, 0 at the lower corner and 1 at the upper. A point outside the grid
    // gives a value beyond that range and is extrapolated from the edge cell.
    const double fx = (e - xs[i]) / (xs[i + 1] - xs[i]), fy = (n - ys[j]) / (ys[j + 1] - ys[j]);
    const double v = (1 - fy) * ((1 - fx) * rows[j][i] + fx * rows[j][i + 1]) +
                     fy * ((1 - fx) * rows[j + 1][i] + fx * rows[j + 1][i + 1]);
    // A positive scale divides, a negative one multiplies by its size, and 0 counts as 1. Scale
    // 100 turns 12345 into 123.45; scale -10 turns 12 into 120.
    const int32_t scale = GetGridValueScale() == 0 ? 1 : GetGridValueScale();
    return scale > 0 ? v / scale : v * -scale;
  }
  CMapRegion region;
  CGridData grid;
};

TEST_F(SampleListing, AltitudesAreTheSiteHeightsRoundedAtEveryObject) {
  SiteHeightView view(folder + "/SampleHill.GTH");
  ASSERT_TRUE(view.OpenGridFile());
  // Must follow OpenGridFile; 0 means the rows are loaded.
  ASSERT_EQ(view.LoadGridData(), 0);
  // The terrain is a release-5 height grid: 32-bit centimetres.
  ASSERT_EQ(view.GetGridValueType(), 3);
  CQVLayoutDataDlg dlg(&layout, &doc, {}, &view, &parent);
  dlg.OnInitDialog();
  // Adding 0.5 and cutting off rounds halves up, 123.5 to 124. This holds for heights of zero or
  // more, since int() cuts towards zero.
  auto altitude = [&](const CLocation* r) {
    return std::to_string(int(view.Height(r->m_nEasting, r->m_nNorthing) + 0.5));
  };
  for (int p = 1; p <= Turbines().GetCount(); ++p) {
    // Rules out a pass on zeros: a view that delivered nothing could otherwise agree with the 0
    // the dialog shows when it has no heights.
    EXPECT_GT(view.Height(Turbines().GetAt(p)->m_nEasting, Turbines().GetAt(p)->m_nNorthing), 100);
    // Position p is row p - 1, because the dialog keeps layout order; column 3 is the altitude.
    EXPECT_EQ(Cells(dlg.List(CQVLayoutDataDlg::idTurbines), p - 1)[3],
              altitude(Turbines().GetAt(p)))
        << p;
  }
  EXPECT_EQ(Cells(dlg.List(CQVLayoutDataDlg::idHouses), 0)[3], altitude(Houses().GetAt(1)));
  CQVLayoutPrint print(&doc, &parent, &layout, &view, {});
  const auto lines = Export(print, false, "heights.WLX");
  const int turbines = LineStarting(lines, "Number of Turbines");
  // Turbine ID 1 is the second of the layout.
  char row[80];
  // Builds the row with the listing's column widths, 47 characters in all, so the buffer has room.
  // The altitude goes in as text, right-aligned in 9 places.
  std::snprintf(row, sizeof row, "%4d %11d %11d %9s %8d", 1, 412600, 5612550,
                altitude(Turbines().GetAt(2)).c_str(), 1);
  EXPECT_EQ(lines[size_t(turbines + 3)], row);
}

}  // namespace
