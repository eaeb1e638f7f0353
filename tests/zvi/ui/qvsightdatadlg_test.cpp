// The statistics dialog's lists, the ".RUZ" export in both delimitings and the printed
// report.
#include "zvi/ui/qvsightdatadlg.h"

#include "zvi/zvidata.h"

#include "foundation/globalvars.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/docview.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <regex>

namespace {

// The character class after "/Page" skips the "/Pages" tree node, so only single pages are
// counted. The search runs over the raw bytes, so page dictionaries must stand uncompressed in the
// file.
int PdfPageCount(const std::string& bytes) {
  std::regex page("/Type\\s*/Page[^s]");
  return static_cast<int>(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                                        std::sregex_iterator()));
}

// Of 800 points, 300 count nothing and 200 and 100 fall in the two groups, which leaves 800 - 300
// - 200 - 100 = 200 not displayed, the figure the list test looks for in its fourth row.
struct StatisticsFixture {
  qvtest::TempDir dir;
  plat::Document doc;
  CZVIData run{nullptr};
  CZVIVisibility points;
  StatisticsFixture() {
    plat::ScopedScriptedMessages quiet;
    // A point stands for 50 x 50 m, or 0.0025 square km: 200 points give the 0.50 and all 800 the
    // 2.00 expected below.
    run.Resolution = 50;
    run.NoOfGroups = 2;
    run.Groups[0] = {1, 1, 100, 0x0000FF};
    run.Groups[1] = {2, 6, 60, 0x00FF00};
    run.Farms.resize(1);
    run.Farms[0].LayoutFile = "wf.qvl";
    run.Farms[0].UseSpecifiedGeom = 1;
    points.total = 800, points.zero = 300, points.counts = {200, 100};
    GetGlobalVars().SetFolder("Module", dir.Path());
    GetGlobalVars().SetFolder("Project", dir.Path());
  }
};

TEST(ZviStatistics, ListsAndTheRuzExportSpaceAndTabDelimited) {
  StatisticsFixture f;
  CQvSightDataDlg dlg(&f.doc, &f.run, "RUN1.QVZ", f.points);
  dlg.OnInitDialog();
  QTreeWidget* vis = dlg.GetList(CQvSightDataDlg::idVisibilityList);
  ASSERT_EQ(vis->topLevelItemCount(), 5);
  EXPECT_EQ(vis->topLevelItem(0)->text(0).toStdString(), "1");
  EXPECT_EQ(vis->topLevelItem(1)->text(0).toStdString(), "2 to 6");
  EXPECT_EQ(vis->topLevelItem(3)->text(1).toStdString(), "200");  // not displayed
  EXPECT_EQ(vis->topLevelItem(4)->text(3).toStdString(), "2.00");

  plat::ScopedScriptedMessages msgs;
  plat::ScopedScriptedFileChoice files;
  // Both answers are queued before OnExport, which asks for them while it runs. No gives the
  // space-delimited layout, Yes the tab-delimited one.
  msgs->QueueAnswer(plat::IdNo);
  files->QueueAnswer(f.dir / "RUN1.RUZ");
  dlg.OnExport();
  ASSERT_EQ(files->Requests().size(), 1u);
  EXPECT_EQ(files->Requests()[0].initialName, "RUN1.RUZ");
  const std::string spaced = qvtest::ReadAll(f.dir / "RUN1.RUZ");
  EXPECT_EQ(spaced.rfind(
                "Project name              : \r\nZVI run file              : RUN1.QVZ\r\n\r\n", 0),
            0u);
  // The colour 0x0000FF is written as 255, 0, 0, since the low byte is red. Percentages are of all
  // 800 points: 200 is 25.00 and 300 is 37.50.
  for (const char* line : {"\r\n  1       1     1      100      255     0     0\r\n",
                           "\r\n  1 to   1             200       25.00         0.50\r\n",
                           "\r\n0 not counted          300       37.50         0.75\r\n",
                           "\r\n    Total              800      100.00         2.00\r\n"})
    EXPECT_NE(spaced.find(line), std::string::npos) << line << spaced;

  msgs->QueueAnswer(plat::IdYes);
  files->QueueAnswer(f.dir / "tabs.RUZ");
  dlg.OnExport();
  const std::string tabs = qvtest::ReadAll(f.dir / "tabs.RUZ");
  // Tab-delimited fields lose the blanks around the separators.
  for (const char* line :
       {"\r\n1 to   1\t200\t25.00\t0.50\r\n", "\r\nHub Height\tDiameter\tWind Farm Layout File\r\n",
        "\r\n2\t2\t6\t60\t0\t255\t0\r\n", "\r\nZVI run file :\tRUN1.QVZ\r\n"})
    EXPECT_NE(tabs.find(line), std::string::npos) << line << tabs;
  // The Project folder and the folder of the chosen files are the same one here, so this holds for
  // either.
  EXPECT_EQ(plat::CurrentFolder(), f.dir.Path());
}

TEST(ZviStatistics, PrintedReportCountsItsPages) {
  StatisticsFixture f;
  CQvSightDataDlg dlg(&f.doc, &f.run, "RUN1.QVZ", f.points);
  dlg.OnInitDialog();
  // One wind farm, two groups listed, one title and one comment line.
  EXPECT_EQ(dlg.ExpectedLines(), 1 + 4 + 1 + 1 + 45);
  const std::string pdf = f.dir / "report.pdf";
  const int pages = dlg.OnPrint(pdf);
  ASSERT_GE(pages, 1);
  // The count OnPrint returns must agree with the pages found in the file itself.
  EXPECT_EQ(PdfPageCount(qvtest::ReadAll(pdf)), pages);
}

}  // namespace
