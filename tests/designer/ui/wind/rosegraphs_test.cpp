// The wind distribution graphs offscreen: the choice dialog's enabling and range checks,
// the wind rose as a polar chart, the frequency graph's series, titles and navigation, and
// the document's loop of choice and graphs.
#include "datadocs/settings/qvrosedata.h"
#include "designer/rosegraph.h"
#include "designer/ui/wind/qvrosedoc.h"
#include "designer/ui/wind/qvrosefreqgraph.h"
#include "designer/ui/wind/qvrosegraph.h"
#include "designer/ui/wind/qvroseviewdlg.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/chartwidget.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QChartView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Share of a Rayleigh distribution with the given mean that lies between lo and hi: the chance of
// exceeding lo minus that of exceeding hi. For 7 to 8 at mean 8 this is 0.5481 - 0.4559 = 0.0922.
double RayleighBin(double lo, double hi, double mean) {
  return std::exp(-M_PI / 4 * (lo / mean) * (lo / mean)) -
         std::exp(-M_PI / 4 * (hi / mean) * (hi / mean));
}

// Qt delivers a scroll area's mouse events to its viewport, so the event goes there and the point
// is in viewport coordinates. The chart's widget must be a QChartView for the cast to hold.
void ReleaseRight(plat::ChartWidget& chart, QPoint at) {
  QWidget* viewport = static_cast<QChartView*>(chart.GetWidget())->viewport();
  // The released button is named as the cause but is no longer among the pressed ones, hence
  // NoButton. sendEvent returns after the handling, so the event can live on the stack.
  QMouseEvent e(QEvent::MouseButtonRelease, QPointF(at), viewport->mapToGlobal(QPointF(at)),
                Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &e);
}

TEST(RoseViewDlg, EditsFollowTheChoiceAndRangesAreChecked) {
  plat::ScopedScriptedMessages msgs;
  CQVRoseViewDlg dlg(12);
  // Set before OnInitDialog, which enables the edits to match the choice it finds.
  dlg.m_nChoice = 0;
  dlg.OnInitDialog();
  EXPECT_FALSE(dlg.GetDlgItem(CQVRoseViewDlg::idSector)->isEnabled());
  EXPECT_FALSE(dlg.GetDlgItem(CQVRoseViewDlg::idMaxSpeed)->isEnabled());
  static_cast<QRadioButton*>(dlg.GetDlgItem(CQVRoseViewDlg::idOneSector))->click();
  EXPECT_EQ(dlg.m_nChoice, 1);
  EXPECT_TRUE(dlg.GetDlgItem(CQVRoseViewDlg::idSector)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(CQVRoseViewDlg::idMaxSpeed)->isEnabled());
  // All sectors together need no sector number, but the speed limit still applies.
  static_cast<QRadioButton*>(dlg.GetDlgItem(CQVRoseViewDlg::idTotal))->click();
  EXPECT_EQ(dlg.m_nChoice, 2);
  EXPECT_FALSE(dlg.GetDlgItem(CQVRoseViewDlg::idSector)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(CQVRoseViewDlg::idMaxSpeed)->isEnabled());
  EXPECT_TRUE(msgs->Texts().empty());

  // Both ranges include their ends: sectors 1 to 12, from the count given to the constructor, and
  // speeds 1 to 50. The choice is still 2 here, so sector 13 is refused even though its edit is
  // disabled.
  const struct {
    const char* sector;
    const char* speed;
    bool ok;
  } cases[] = {{"12", "50", true}, {"13", "25", false}, {"0", "25", false},
               {"1", "1.0", true}, {"1", "0.9", false}, {"1", "50.5", false}};
  for (const auto& c : cases) {
    dlg.SetDlgItemText(CQVRoseViewDlg::idSector, c.sector);
    dlg.SetDlgItemText(CQVRoseViewDlg::idMaxSpeed, c.speed);
    msgs->Clear();
    EXPECT_EQ(dlg.UpdateData(true), c.ok) << c.sector << " " << c.speed;
    // A refused value must also be reported, and an accepted one must raise no message.
    EXPECT_EQ(msgs->Texts().empty(), c.ok);
  }
}

TEST(RoseGraphDialog, TwelveSectorsMakeAPolarChartOf157PointsInFiveSeries) {
  CQVRoseData rose(nullptr);
  ASSERT_TRUE(rose.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0.14f, 7, 12, 2.2f));
  rose.m_header.Title = "Hill top";
  const CRoseGraphSeries series = BuildRoseGraphSeries(rose);
  CQVRoseGraph graph("Hill top", &series);
  graph.OnInitDialog();
  plat::ChartWidget& chart = graph.Chart();
  EXPECT_EQ(chart.GetKind(), plat::ChartWidget::Kind::Polar);
  EXPECT_EQ(chart.GetTitle(), "Hill top");
  // Asserted, not just expected, because the loop below indexes 157 rows of the chart and of the
  // series.
  ASSERT_EQ(chart.RowCount(), 157);
  ASSERT_EQ(chart.ColumnCount(), 5);  // five series over one column of angles
  EXPECT_EQ(chart.XValues(), series.angle);
  for (int r = 0; r < 157; ++r) {
    // Columns run against the levels: column 0 holds level 4 and column 4 holds level 0. The loop
    // compares these two ends.
    EXPECT_EQ(chart.Value(r, 0), series.level[4][size_t(r)]);  // the outermost first
    EXPECT_EQ(chart.Value(r, 4), series.level[0][size_t(r)]);
  }
  const QImage img = chart.ToImage(500, 500);
  EXPECT_FALSE(img.isNull());

  // A right release opens the chart menu at the release point.
  chart.GetWidget()->resize(500, 500);
  ReleaseRight(chart, QPoint(100, 120));
  ASSERT_TRUE(graph.Popup().m_bCreated);
  ASSERT_NE(graph.Popup().GetMenu(), nullptr);
  // Closed here so that the popup does not stay open into the following tests.
  graph.Popup().GetMenu()->close();
}

// The graphs take the rose by address. As a fixture member it outlives the graph that each test
// builds as a local.
struct FreqGraphTest : ::testing::Test {
  CQVRoseData rose{nullptr};
  plat::ScopedScriptedMessages msgs;
};

TEST_F(FreqGraphTest, RayleighSectorHistogramAndCurveAreTheRayleighHours) {
  // 8 is the mean speed that the expected hours use; 9 and 2 are the Weibull scale and shape,
  // which appear in the title but do not affect the Rayleigh hours.
  ASSERT_TRUE(rose.CreateFromParameters(2, 1, 8760, 12, 0.1f, 1, 0.14f, 8, 9, 2));
  rose.m_header.Title = "Hill top";
  CQVRoseFreqGraph graph(&rose, 1);
  // Sector and maximum speed must be set before OnInitDialog, which fills the chart from them.
  graph.m_nSector = 12;
  graph.m_fMaxSpeed = 25;
  graph.OnInitDialog();
  plat::ChartWidget& chart = graph.Chart();
  ASSERT_EQ(chart.RowCount(), 25);
  ASSERT_EQ(chart.ColumnCount(), 2);
  // Bins are 1 wide and labelled by their middle, so a maximum of 25 gives 25 bins, from 0.50 to
  // 24.50.
  EXPECT_EQ(chart.Categories().front(), "0.50");
  EXPECT_EQ(chart.Categories().back(), "24.50");
  for (int i = 0; i < 25; ++i) {
    // 730 is 8760 hours divided equally among 12 sectors. Bin 7 therefore holds about 730 * 0.0922
    // = 67.3 hours.
    EXPECT_NEAR(chart.Value(i, 0), 730 * RayleighBin(i, i + 1, 8), 1e-3) << i;
    EXPECT_EQ(chart.Value(i, 1), chart.Value(i, 0));
  }
  EXPECT_EQ(chart.SeriesName(0), "Rayleigh");
  // Sectors are 30 degrees wide and the first is centred on 0, so sector 12 is centred on 11 * 30
  // = 330 and spans 315 to 345. Sector 2, checked further down, spans 15 to 45.
  EXPECT_EQ(chart.GetTitle(),
            "      Hill top      \n      Sector 12, from 315.0 to 345.0 degrees       "
            "\n      Weibull Scale 9.000, Shape 2.000      ");
  EXPECT_TRUE(graph.GetDlgItem(CQVRoseFreqGraph::idFirst)->isEnabled());
  EXPECT_FALSE(graph.GetDlgItem(CQVRoseFreqGraph::idNext)->isEnabled());
  EXPECT_FALSE(graph.GetDlgItem(CQVRoseFreqGraph::idLast)->isEnabled());
  // Next on the last sector draws the same sector again.
  graph.OnNext();
  EXPECT_EQ(graph.m_nSector, 12);
  EXPECT_EQ(chart.RowCount(), 25);
  graph.OnFirst();
  EXPECT_EQ(graph.m_nSector, 1);
  EXPECT_FALSE(graph.GetDlgItem(CQVRoseFreqGraph::idPrevious)->isEnabled());
  EXPECT_TRUE(graph.GetDlgItem(CQVRoseFreqGraph::idNext)->isEnabled());
  graph.OnNext();
  EXPECT_EQ(graph.m_nSector, 2);
  EXPECT_NE(chart.GetTitle().find("Sector 2, from 15.0 to 45.0"), std::string::npos);

  // Display choices: the curve only, then the histogram only with the first title line.
  graph.m_nDisplay = 1;
  // Brings the controls in line with m_nDisplay before the handler runs, as a user's choice would.
  graph.UpdateData(false);
  graph.OnDisplayChoice();
  // Series 0 is the curve and series 1 the histogram.
  EXPECT_TRUE(chart.IsSeriesVisible(0));
  EXPECT_FALSE(chart.IsSeriesVisible(1));
  graph.m_nDisplay = 2;
  graph.UpdateData(false);
  graph.OnDisplayChoice();
  EXPECT_FALSE(chart.IsSeriesVisible(0));
  EXPECT_TRUE(chart.IsSeriesVisible(1));
  EXPECT_EQ(chart.GetTitle().find("Weibull Scale"), std::string::npos);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(FreqGraphTest, AllSectorsDisableNavigationAndTheSmallestMaximumShowsOneBin) {
  ASSERT_TRUE(rose.CreateFromParameters(2, 2, 8766, 8, 0.1f, 1, 0.14f, 7, 8, 2));
  // Mode 2 covers all sectors at once, so there is no sector to step to and the four buttons stay
  // disabled.
  CQVRoseFreqGraph graph(&rose, 2);
  graph.m_fMaxSpeed = 1.0f;
  graph.OnInitDialog();
  for (int id : {CQVRoseFreqGraph::idFirst, CQVRoseFreqGraph::idPrevious, CQVRoseFreqGraph::idNext,
                 CQVRoseFreqGraph::idLast})
    EXPECT_FALSE(graph.GetDlgItem(id)->isEnabled()) << id;
  EXPECT_EQ(graph.Chart().RowCount(), 1);
  EXPECT_EQ(graph.Chart().SeriesName(0), "Weibull");
  // The chart's title is title1 directly followed by title2; cutting off the length of title1 must
  // leave exactly title2.
  EXPECT_EQ(graph.Distribution().title2,
            graph.Chart().GetTitle().substr(graph.Distribution().title1.size()));
}

TEST_F(FreqGraphTest, ATableOfOneSpeedSaysSoAndDrawsNothing) {
  ASSERT_TRUE(rose.CreateFromParameters(3, 2, 8766, 4, 0.1f, 1, 0.14f, 7, 8, 2));
  // Lowered after CreateFromParameters, so the rose is otherwise complete and the count of speeds
  // alone stops the drawing.
  rose.NoOfWindSpeeds = 1;
  CQVRoseFreqGraph graph(&rose, 1);
  graph.OnInitDialog();
  EXPECT_EQ(msgs->Texts(),
            std::vector<std::string>{"There must be at least 2 wind speeds in the table"});
  EXPECT_EQ(graph.Chart().RowCount(), 0);
  // Both handlers must cope with a chart that was never filled.
  graph.OnNext();
  graph.OnDisplayChoice();
  EXPECT_EQ(graph.Chart().RowCount(), 0);
}

// The document with the dialogs answered from a script.
class GraphsRoseDoc : public CQVRoseDoc {
 public:
  // One accepted choice dialog: choice 0 leads to the wind rose, 1 to the frequencies of one
  // sector and 2 to those of all sectors.
  struct Choice {
    int32_t choice, sector;
    float speed;
  };
  std::deque<Choice> choices;
  std::vector<std::string> shown;
  int32_t nextPresses = 0, display = 0;

 protected:
  bool RunGraphChoice(CQVRoseViewDlg& d) override {
    // Logged before the script overwrites it, so the log shows the sector the document proposed.
    shown.push_back("choice sector " + std::to_string(d.m_nSector));
    // An empty script acts as Cancel and is what ends the loop in ViewGraphs.
    if (choices.empty()) return false;
    d.m_nChoice = choices.front().choice;
    d.m_nSector = choices.front().sector;
    d.m_fMaxSpeed = choices.front().speed;
    choices.pop_front();
    return true;
  }
  void RunRoseGraph(CQVRoseGraph& g) override {
    g.OnInitDialog();
    shown.push_back("rose " + std::to_string(g.Chart().RowCount()));
  }
  void RunFreqGraph(CQVRoseFreqGraph& g) override {
    g.OnInitDialog();
    // Moves the sector inside the graph, so a test can see whether the document takes it back for
    // its next choice.
    for (int i = 0; i < nextPresses; ++i) g.OnNext();
    g.m_nDisplay = display;
    shown.push_back("frequency mode " + std::to_string(g.m_nMode) + " rows " +
                    std::to_string(g.Chart().RowCount()));
  }
};

TEST(RoseDocGraphs, TheChoiceReopensWithTheSectorTheGraphLeft) {
  qvtest::TempDir dir;
  const std::string start = plat::CurrentFolder();
  GetGlobalVars().SetProjectFolder(dir.Path());
  GraphsRoseDoc doc;
  ASSERT_TRUE(doc.GetRoseData().CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0.14f, 7, 8, 2));
  // Both flags are set by hand because no file was opened; ViewGraphs shows nothing unless a rose
  // is open.
  doc.m_bFileOpen = 1;
  doc.m_bRoseFile = 1;
  doc.m_nGraphSector = 30;  // left from a rose with more sectors
  doc.choices = {{0, 3, 25}, {1, 3, 20}, {2, 3, 50}};
  doc.nextPresses = 2;
  doc.display = 2;
  doc.ViewGraphs();
  // The stored 30 is reduced to 12, the rose's last sector. The rose leaves the chosen 3 alone;
  // the sector graph starts at 3 and two Next presses make it 5, which the following choice
  // offers.
  EXPECT_EQ(doc.shown, (std::vector<std::string>{"choice sector 12", "rose 157", "choice sector 3",
                                                 "frequency mode 1 rows 20", "choice sector 5",
                                                 "frequency mode 2 rows 50", "choice sector 5"}));
  EXPECT_EQ(doc.m_nGraphChoice, 2);
  EXPECT_EQ(doc.m_nGraphSector, 5);
  EXPECT_EQ(doc.m_nGraphDisplay, 2);
  EXPECT_FLOAT_EQ(doc.m_fGraphMaxSpeed, 50);
  EXPECT_EQ(std::filesystem::path(plat::CurrentFolder()), std::filesystem::path(dir.Path()));

  // Wind steps have no graphs.
  doc.m_bRoseFile = 0;
  doc.shown.clear();
  doc.ViewGraphs();
  EXPECT_TRUE(doc.shown.empty());
  // The temporary folder became the current one, so the test leaves it before dir is destroyed.
  plat::SetCurrentFolder(start);
  GetGlobalVars().SetProjectFolder({});
}

// Viewing the sample's wind rose leaves its wind data as they were: the file written
// after the view holds what the file written before it holds (its header's revision
// stamp aside), so the yield that reads them does not change.
TEST(RoseDocGraphs, ViewingTheWindRoseLeavesTheWindDataAsTheyWere) {
  qvtest::TempDir dir;
  const std::string start = plat::CurrentFolder();
  GetGlobalVars().SetProjectFolder(dir.Path());
  GraphsRoseDoc doc;
  CQVRoseData& rose = doc.GetRoseData();
  ASSERT_TRUE(rose.OnOpenDocument(std::string(QV_SAMPLES_DIR) + "/Sample/WindData/RSMP001.QVR"));
  ASSERT_GT(rose.NoOfSectors, 1);
  doc.m_bFileOpen = 1;
  doc.m_bRoseFile = 1;
  // Compared on its own as well, so a changed step is noticed whatever the written files show.
  const int32_t step = rose.m_nStep;
  auto body = [](const std::string& path) {
    // Without the lines the writer stamps at every write.
    std::string out, line;
    std::istringstream in(qvtest::ReadAll(path));
    while (std::getline(in, line))
      if (line.rfind("DateRevised", 0) != 0 && line.rfind("TimeRevised", 0) != 0 &&
          line.rfind("Version", 0) != 0)
        out += line + "\n";
    return out;
  };
  // Written from the loaded data instead of using the sample file itself, so both compared files
  // come from the same writer.
  ASSERT_TRUE(rose.OnSaveDocument(dir / "before.QVR"));
  doc.choices = {{0, 1, 25}};
  doc.ViewGraphs();
  ASSERT_EQ(doc.shown.size(), 3u);  // the choice, the rose, the choice again
  EXPECT_EQ(rose.m_nStep, step);
  ASSERT_TRUE(rose.OnSaveDocument(dir / "after.QVR"));
  EXPECT_EQ(body(dir / "after.QVR"), body(dir / "before.QVR"));
  plat::SetCurrentFolder(start);
  GetGlobalVars().SetProjectFolder({});
}

}  // namespace
