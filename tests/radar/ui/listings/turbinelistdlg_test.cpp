// The turbine ceilings dialog over the sample project: ceilings at the layout's turbines
// from fabricated per-radar result grids, and the printed listing's first page.
#include "radar/ui/listings/turbinelistdlg.h"

#include "datadocs/project/qvproject.h"
#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/docview.h"
#include "radar/qvechocalc.h"
#include "radar/radardata.h"
#include "radar/ui/listings/turbineprint.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Node values of the two fabricated result grids, tenths of a metre: curved along one
// axis each, so a bilinear reading between nodes differs from the surface itself.
int32_t Node(int32_t radar, int32_t i, int32_t j) { return radar == 0 ? 100 + i * i / 20 : 500 + j * j + i; }

// Identities run from 1 in layout order, so the tests find a turbine's list row at ident - 1.
struct Turbine {
  int32_t ident, e, n;
};

// Each test gets its own copy of the sample project, with result grids whose values can be
// computed and a layout with two turbines moved. Expected() works out the same readings
// independently of the dialog, so the tests compare the dialog's list, its printed page and its
// exported file with known numbers.
class TurbineCeilings : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current folder belongs to the whole process and the dialog changes it. TearDown puts it
    // back before the dir member is destroyed, so the process is not left standing in a deleted
    // folder.
    start = plat::CurrentFolder();
    fs::copy(QV_SAMPLES_DIR, dir.Path(), fs::copy_options::recursive);
    folder = dir / "Sample";
    ASSERT_TRUE(project.OnOpenDocument(folder + "/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", folder);
    GetGlobalVars().SetFolder("Module", folder + "/Radar");
    fs::create_directories(folder + "/Radar/Results");
    ASSERT_TRUE(run.OnOpenDocument(folder + "/Radar/SMP01.QVD"));
    run.SpecifyCircleRad = 0;
    // The printed page shows the title and comment, so both are set to known text here.
    run.m_header.Title = "Sample farm ceilings";
    run.m_header.Comment = "";
    ASSERT_EQ(run.NoOfRadars, 2);
    // The result file names have to be set before the loop below, which writes each radar's grid
    // to its RadarResultFile entry.
    ASSERT_TRUE(run.SetResultFileNames(folder, "SMP01.QVD"));
    calc.SetRunData(&run, &project);
    // The lattice has to be prepared before its column and row counts are read and its ceilings
    // filled.
    ASSERT_TRUE(calc.PrepareResultLattice());
    nx = calc.GetResultColumns();
    for (int32_t k = 0; k < 2; ++k) {
      // The one ceilings buffer is filled row by row, cell (i, j) at j * nx + i, and refilled for
      // the second radar once the first grid is on file. Values are stored in 16 bits, so Node()
      // has to stay below 32768 over the whole lattice.
      for (int32_t j = 0; j < calc.GetResultRows(); ++j)
        for (int32_t i = 0; i < nx; ++i) calc.GetCeilings()[size_t(j) * nx + i] = int16_t(Node(k, i, j));
      ASSERT_TRUE(calc.WriteResultGrid(run.RadarResultFile[k], 0));
    }
    // The sample layout with its first turbine moved between nodes and its second out of
    // the calculation region.
    std::ifstream in(folder + "/Layout1.QVL", std::ios::binary);
    // Reading and writing in binary keeps the CR LF line ends of the layout as they are.
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Replacements start at the turbine section, so an equal coordinate earlier in the layout is
    // left alone.
    const size_t at = text.find("Section=                 TURBINES");
    ASSERT_NE(at, std::string::npos);
    // An ASSERT inside the lambda returns from the lambda alone: a value that is not found marks
    // the test as failed, but SetUp goes on to the next move.
    auto move = [&](const std::string& from, const std::string& to) {
      const size_t p = text.find(from, at);
      ASSERT_NE(p, std::string::npos) << from;
      text.replace(p, from.size(), to);
    };
    move("Easting=                 412200", "Easting=                 412213");
    move("Northing=                5612400", "Northing=                5612437");
    move("Easting=                 412600", "Easting=                 409000");
    layoutPath = folder + "/Moved.QVL";
    // The temporary stream closes at the end of this statement, so the layout is complete on disk
    // before a dialog reads it.
    std::ofstream(layoutPath, std::ios::binary) << text;
  }
  void TearDown() override { plat::SetCurrentFolder(start); }

  // Bilinear over the node values, rounded to tenths as a listing reads them.
  int32_t Expected(int32_t radar, int32_t e, int32_t n) const {
    // Position in cells from the south-west corner: the whole part picks the node, the fraction
    // weighs it against the next one. Radar 0 has 100 + 44 * 44 / 20 = 196 at column 44 (integer
    // division) and 201 at column 45, so halfway between them v is 198.5, which rounds to 199 and
    // is listed as 19.9 m.
    const double x = (e - run.West) / double(run.Resolution), y = (n - run.South) / double(run.Resolution);
    const int32_t i = int32_t(std::floor(x)), j = int32_t(std::floor(y));
    const double fx = x - i, fy = y - j;
    const double v = Node(radar, i, j) * (1 - fx) * (1 - fy) + Node(radar, i + 1, j) * fx * (1 - fy) +
                     Node(radar, i, j + 1) * (1 - fx) * fy + Node(radar, i + 1, j + 1) * fx * fy;
    return int32_t(std::floor(v + 0.5));
  }
  static std::string F(const char* format, double v) {
    char s[64];
    std::snprintf(s, sizeof s, format, v);
    return s;
  }

  qvtest::TempDir dir;
  std::string start, folder, layoutPath;
  plat::ScopedScriptedMessages msgs;
  // The project is declared before the run that is given its address, so it is constructed first
  // and destroyed last.
  CQVProject project;
  CRadarData run{&project};
  CQvEchoCalc calc;
  int32_t nx = 0;
  plat::Document doc;
  // The sample's turbines after the moves; 80 m hub and 80 m rotor: tip 120 m.
  const std::vector<Turbine> turbines = {{1, 412213, 5612437}, {2, 409000, 5612550}, {3, 413000, 5612700}};
};

// Turbine 2 was moved west of the region, which gives the one message on opening and a row of
// "None" in place of ceilings.
TEST_F(TurbineCeilings, ListShowsBilinearCeilingsAndNoneOutsideTheRegion) {
  CTurbineListDlg dlg(&doc, &run, "SMP01.QVD", &calc, &project);
  dlg.SetLayoutPath(layoutPath);
  ASSERT_TRUE(dlg.OnInitDialog());
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0],
            "1 locations in the turbine layout are outside\nthe specified radar calculation region.\n\n"
            "Edit the calculation region or the turbine layout to include all.");
  QTreeWidget* list = dlg.GetList();
  // Identity, easting, northing, tip height and minimum ceiling come first, then one column for
  // each of the two radars.
  ASSERT_EQ(list->columnCount(), 7);
  EXPECT_EQ(list->headerItem()->text(6).toStdString(), "Ceiling 2");
  ASSERT_EQ(list->topLevelItemCount(), 6);
  // The layout holds six turbines; the three named in the fixture are checked in detail.
  for (const Turbine& t : turbines) {
    QTreeWidgetItem* row = list->topLevelItem(t.ident - 1);
    EXPECT_EQ(row->text(1).toStdString(), std::to_string(t.e));
    EXPECT_EQ(row->text(3).toStdString(), "120.00");
    if (t.ident == 2) {
      // The minimum is "None" as well, since neither radar gives a reading there.
      for (int c : {4, 5, 6}) EXPECT_EQ(row->text(c).toStdString(), "None");
      continue;
    }
    const int32_t a = Expected(0, t.e, t.n), b = Expected(1, t.e, t.n);
    EXPECT_EQ(row->text(5).toStdString(), F("%.1f", a / 10.0)) << t.ident;
    EXPECT_EQ(row->text(6).toStdString(), F("%.1f", b / 10.0)) << t.ident;
    // Column 4 is the lower of the two radars' ceilings at that turbine. The minimum is taken in
    // tenths before the division, as the two columns beside it are.
    EXPECT_EQ(row->text(4).toStdString(), F("%.1f", std::min(a, b) / 10.0)) << t.ident;
  }
  // Turbine 1 lies strictly inside a cell: its value is not any node's.
  EXPECT_NE(Expected(0, 412213, 5612437), Node(0, 44, 48));

  // Relative ceilings: radar 1 is at 10 to 30 m here, below the 120 m tip.
  auto* relative = static_cast<QCheckBox*>(dlg.GetDlgItem(CTurbineListDlg::idRelative));
  // Clicking the box goes through the dialog's own handler, which has to refill the list. The rows
  // are therefore fetched again below instead of being kept from before the click.
  relative->click();
  EXPECT_TRUE(dlg.IsRelative());
  const int32_t a = Expected(0, 412213, 5612437);
  // The tip height is subtracted from the reading: 19.9 m would be listed as 19.9 - 120.0 =
  // -100.1. The next check looks at the sign by itself, and a turbine without a reading must still
  // say "None" rather than become a number.
  EXPECT_EQ(list->topLevelItem(0)->text(5).toStdString(), F("%.1f", a / 10.0 - 120.0));
  EXPECT_EQ(list->topLevelItem(0)->text(5).at(0), QChar('-'));
  EXPECT_EQ(list->topLevelItem(1)->text(4).toStdString(), "None");
}

// The dialog still opens on a bad layout, as OnInitDialog returning true shows; the failure
// appears as a message and an empty list.
TEST_F(TurbineCeilings, ReadingProblemsLeaveTheListEmpty) {
  struct Case {
    const char* what;
    std::string path, message;
  } cases[] = {
      {"missing", folder + "/Gone.QVL", "Could not find layout file\n\n" + folder + "/Gone.QVL"},
      {"not a layout", folder + "/Radar/SMP01.QVD", "Error reading layout file\n\n" + folder + "/Radar/SMP01.QVD"},
      {"typeless turbine", folder + "/Typeless.QVL", "Layout turbine list is corrupted"},
  };
  {
    // The third turbine names no type.
    std::string text = qvtest::ReadAll(layoutPath);
    size_t p = text.find("Section=                 TURBINES");
    // Searching from p + 1 steps past the previous match, so three rounds from the section heading
    // land on the third "File=" entry. Its line is then replaced up to, but not including, the CR
    // LF.
    for (int n = 0; n < 3; ++n) p = text.find("File=", p + 1);
    const size_t end = text.find("\r\n", p);
    text.replace(p, end - p, "File=                    ");
    std::ofstream(folder + "/Typeless.QVL", std::ios::binary) << text;
  }
  for (const Case& c : cases) {
    msgs->Clear();
    CTurbineListDlg dlg(&doc, &run, "SMP01.QVD", &calc, &project);
    dlg.SetLayoutPath(c.path);
    ASSERT_TRUE(dlg.OnInitDialog());
    EXPECT_EQ(dlg.GetList()->topLevelItemCount(), 0) << c.what;
    EXPECT_TRUE(dlg.GetTurbines().empty()) << c.what;
    ASSERT_FALSE(msgs->Texts().empty()) << c.what;
    // The last message is compared, which leaves room for others before it.
    EXPECT_EQ(msgs->Texts().back(), c.message) << c.what;
  }
  // An empty path reads nothing and says nothing.
  msgs->Clear();
  CTurbineListDlg dlg(&doc, &run, "SMP01.QVD", &calc, &project);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_TRUE(msgs->Texts().empty());
}

// The first printed page drawn by the listing, against the expected lines drawn here in
// the listing font at positions worked out from its metrics.
TEST_F(TurbineCeilings, FirstPrintedPageMatchesTheExpectedLines) {
  CTurbineListDlg dlg(&doc, &run, "SMP01.QVD", &calc, &project);
  dlg.SetLayoutPath(layoutPath);
  ASSERT_TRUE(dlg.OnInitDialog());
  QWidget parent;
  CTurbinePrint print(&doc, &parent, &run, &dlg);
  // The listing takes its line total from the dialog, and it must be set before the page is
  // prepared.
  print.m_nTotalLines = dlg.ExpectedLines();
  print.m_nOutputMode = 2;

  const int px = 96, w = 800, h = 1100;
  // A twip is 1/1440 inch, so at 96 pixels an inch one pixel is 15 twips and the page is 12000 by
  // 16500 twips.
  const int32_t pageW = w * 1440 / px, pageH = h * 1440 / px;
  QImage got(w, h, QImage::Format_RGB32);
  got.fill(Qt::white);
  {
    // The inner block ends the painter before the image is compared.
    QPainter p(&got);
    plat::DC dc(&p, px, px);
    dc.SetPrinting(true);
    plat::PrintInfo info;
    // The bottom edge is negative because y runs upwards in the twips mapping and the page hangs
    // below zero.
    info.m_rectDraw = {0, 0, pageW, -pageH};
    print.OnPrepareDC(&dc, &info);
    print.OnPrint(&dc, &info);
  }

  const CDataHeader& hd = run.m_header;
  // The bars mark the columns and are blanked before drawing, so what counts is that rows and
  // headings line up: an easting in "%3ld|%8ld" ends at the same character as the word "Easting"
  // above it.
  std::vector<std::string> lines = {
      "Project name       : " + run.GetProjectName(), "Radar run name     : SMP01.QVD",
      "Layout name        : " + layoutPath, "", "Created            : " + hd.GetCreatedText(),
      "Revised            : " + hd.GetRevisedText(), "Revision           : " + std::to_string(hd.Version),
      "Title              : Sample farm ceilings", "Author             : " + hd.Author,
      "Comment            : ", "", "TURBINE INFORMATION", "", "Ceilings height is relative to ground height.", "",
      " ID |Easting|Northing|Height| Ceiling| Ceiling| Ceiling",
      "    |       |        |      | Minimum|Radar  1|Radar  2"};
  std::vector<CTurbineAtRadar> read = dlg.GetTurbines();
  ASSERT_EQ(read.size(), 6u);
  for (const CTurbineAtRadar& t : read) {
    char head[64];
    std::snprintf(head, sizeof head, "%3ld|%8ld|%8ld|%6.1f", long(t.ident), long(t.easting), long(t.northing), 120.0);
    std::string line = head;
    // Testing the west edge is enough here because the one turbine outside was moved out on that
    // side. Expected() is still evaluated for it, harmlessly, since Node() is a formula and not a
    // lookup in the grid; the result is not used.
    const bool out = t.easting < run.West;
    const int32_t a = Expected(0, t.easting, t.northing), b = Expected(1, t.easting, t.northing);
    line += out ? "|    None" : F("|%8.1f", std::min(a, b) / 10.0);
    line += out ? "|    None" : F("|%8.1f", a / 10.0);
    line += out ? "|    None" : F("|%8.1f", b / 10.0);
    lines.push_back(line);
  }
  // Seventeen heading lines and six turbines make 23, and the dialog's own count is expected to be
  // four lower, at 19.
  ASSERT_EQ(int32_t(lines.size()) - 4, dlg.ExpectedLines());

  QImage want(w, h, QImage::Format_RGB32);
  want.fill(Qt::white);
  {
    QPainter p(&want);
    plat::DC dc(&p, px, px);
    dc.SetPrinting(true);
    plat::LogFont font;
    font.lfHeight = -200;
    font.lfWeight = plat::FW_NORMAL;
    font.lfCharSet = plat::ANSI_CHARSET;
    font.lfPitchAndFamily = plat::FIXED_PITCH | plat::FF_MODERN;
    plat::SetFaceName(font, "Courier New");
    // The font is selected once before the mapping is set, to measure it, and again afterwards, to
    // draw with its height of 200 taken in twips.
    dc.SelectFont(font);
    const plat::TextMetric tm = dc.GetTextMetrics();
    // The line height in the font's own units (measured one to one), then on in twips.
    const int32_t lh = tm.tmHeight + tm.tmExternalLeading, margin = 1134;
    dc.SetMapMode(plat::MM_TWIPS);
    dc.SelectFont(font);
    for (std::string& line : lines) std::replace(line.begin(), line.end(), '|', ' ');
    // Line k starts k line heights below the top margin, negative because y runs upwards.
    for (size_t k = 0; k < lines.size(); ++k) dc.TextOut(margin, -(lh * int32_t(k) + margin), lines[k]);
    // The page number sits one line height below the upper edge of the bottom margin, starting at
    // the middle of the page width.
    dc.TextOut(pageW / 2, margin - lh - pageH, "1");
  }
  // Both pages are drawn at the same size, resolution and font, so a single differing pixel counts
  // as a failure.
  int differing = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) differing += got.pixel(x, y) != want.pixel(x, y);
  EXPECT_EQ(differing, 0);
  int dark = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) dark += qGray(want.pixel(x, y)) < 128;
  EXPECT_GT(dark, 2000);  // the expected page really holds the lines
}

TEST_F(TurbineCeilings, ExportWritesTabDelimitedColumnsFromTheResultsFolder) {
  // The service is owned by the platform once it is installed; the raw pointer is kept to queue
  // answers and read the requests. It must not be used after the previous service is put back at
  // the end.
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  CTurbineListDlg dlg(&doc, &run, "SMP01.QVD", &calc, &project);
  dlg.SetLayoutPath(layoutPath);
  ASSERT_TRUE(dlg.OnInitDialog());
  // Both answers are queued first because OnExport asks its questions before it returns.
  msgs->QueueAnswer(plat::IdYes);
  const std::string out = folder + "/Radar/Results/SMP01.WDX";
  choices->QueueAnswer(out);
  dlg.OnExport();
  ASSERT_EQ(choices->Requests().size(), 1u);
  EXPECT_EQ(choices->Requests()[0].initialName, "SMP01.WDX");
  EXPECT_EQ(fs::path(choices->Requests()[0].initialFolder), fs::path(folder + "/Radar/Results"));
  // The file choice starts in the results folder, yet the current folder must be the project's
  // again afterwards.
  EXPECT_EQ(fs::path(plat::CurrentFolder()), fs::path(folder));
  std::istringstream lines(qvtest::ReadAll(out));
  int table = 0;
  for (std::string line; std::getline(lines, line);) {
    // getline removes the LF, so a correct line still ends in its CR.
    ASSERT_FALSE(line.empty() || line.back() != '\r') << "line ends CR LF";
    // Label lines split once at their colon; table lines at every column.
    if (std::count(line.begin(), line.end(), '\t') < 2) continue;
    ++table;
    // Seven columns need six tabs. The total below is the two heading lines and six turbines.
    EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 6) << line;
  }
  EXPECT_EQ(table, 2 + 6);
  plat::SetFileChoiceService(std::move(previous));
}

TEST_F(TurbineCeilings, BrowseAsksAboutALayoutFromAnotherFolder) {
  auto* choices = new plat::ScriptedFileChoiceService;
  auto previous = plat::SetFileChoiceService(std::unique_ptr<plat::FileChoiceService>(choices));
  fs::create_directories(dir / "Other");
  const std::string other = dir / "Other/Moved.QVL";
  fs::copy_file(layoutPath, other);
  CTurbineListDlg dlg(&doc, &run, "SMP01.QVD", &calc, &project);
  ASSERT_TRUE(dlg.OnInitDialog());
  // The refused case runs first, while the dialog still has no layout, so the empty path and list
  // show that answering No changed nothing.
  struct Case {
    plat::Answer answer;
    std::string kept;
    int rows;
  } cases[] = {{plat::IdNo, "", 0}, {plat::IdYes, other, 6}};
  for (const Case& c : cases) {
    msgs->Clear();
    choices->QueueAnswer(other);
    msgs->QueueAnswer(c.answer);
    dlg.OnBrowse();
    ASSERT_FALSE(msgs->Texts().empty());
    EXPECT_EQ(msgs->Texts()[0], other + " \n\nis not from the project folder - Continue?");
    EXPECT_EQ(dlg.GetLayoutPath(), c.kept);
    EXPECT_EQ(dlg.GetList()->topLevelItemCount(), c.rows);
    EXPECT_EQ(fs::path(plat::CurrentFolder()), fs::path(folder));
  }
  // A layout of the project folder is taken without a question.
  msgs->Clear();
  // This layout lies in the project folder itself, so no answer is queued for a question.
  choices->QueueAnswer(layoutPath);
  dlg.OnBrowse();
  EXPECT_EQ(dlg.GetLayoutPath(), layoutPath);
  ASSERT_EQ(msgs->Texts().size(), 1u);  // only the turbine outside the region
  EXPECT_EQ(msgs->Texts()[0].rfind("1 locations", 0), 0u);
  plat::SetFileChoiceService(std::move(previous));
}

}  // namespace
