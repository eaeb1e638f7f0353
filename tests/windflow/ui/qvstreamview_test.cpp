// The wind-flow view's Calculate, Stop and printing as the window runs them, on a copy of
// the sample project.
#include "windflow/ui/qvstreamview.h"

#include "platform/messagebox.h"
#include "platform/ui/frame/frame.h"
#include "tests/support/qtapp.h"
#include "tests/windflow/ui/flowprogram.h"
#include "windflow/ui/qvstreamapp.h"
#include "windflow/ui/qvstreamframe.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"
#include "tests/support/helpmenus.h"
#include "foundation/ui/dialogs/qvaxisscaledlg.h"
#include "platform/ui/dialogs/dialog.h"
#include "windflow/ui/qvoutputdlg.h"
#include "windflow/ui/qvstreamgraphtype.h"
#include "windflow/ui/qvstreamr5doc.h"

#include <QComboBox>
#include <QImage>
#include <QRadioButton>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The stop messages are compared with this whole text, the region question only by its beginning.
const char kStopQuestion[] = "Please confirm that you wish to stop the calculation.";

TEST_F(FlowProgram, StopDuringTheCalculationEndsItWithoutResultsAndPrintingFollowsTheListing) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CQvStreamFrame& frame = *app.GetMainFrame();
  CQvStreamView& view = frame.GetView();
  view.m_bShowProgress = false;
  ASSERT_TRUE(app.GetDocument()->OnOpenDocument(run));
  QWidget* window = app.GetMainWindow();
  QAction* calculate = plat::FindCommandAction(window, 32774);
  QAction* stop = plat::FindCommandAction(window, 32785);
  QAction* print = plat::FindCommandAction(window, 57607);
  QAction* preview = plat::FindCommandAction(window, 57609);
  ASSERT_TRUE(calculate && stop && print && preview);
  const std::string results = folder + "/ZedeRazo/Results/FSMP001";
  // Removed first, so that finding these files later proves a calculation wrote them.
  fs::remove(results + ".FTV");
  fs::remove(results + ".FRF");
  frame.UpdateCommandUI();
  EXPECT_TRUE(calculate->isEnabled());
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_FALSE(print->isEnabled());  // no results yet
  EXPECT_FALSE(preview->isEnabled());

  // The first time, No keeps it running; the second, Yes stops it.
  messages->QueueAnswer(plat::IdYes);  // the region question
  // Answers are used in the order the questions appear, so the region question's Yes has to be
  // queued ahead of these two.
  messages->QueueAnswer(plat::IdNo);
  messages->QueueAnswer(plat::IdYes);
  int asked = 0;
  bool stopEnabled = false, calculateDisabled = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Ticks outside a calculation, and those after the second question, do nothing. The
    // calculation must therefore last long enough for two ticks, or asked stays below 2.
    if (!view.IsCalculating() || asked == 2) return;
    frame.UpdateCommandUI();
    stopEnabled = stop->isEnabled();
    calculateDisabled = !calculate->isEnabled();
    // Counted before the trigger, because trigger() returns only after the question is answered
    // and another tick may arrive in between.
    ++asked;
    stop->trigger();
  });
  poll.start(1);
  // This returns only once the calculation has ended. The timer has to be running beforehand, and
  // its ticks arrive because events are still handled during the calculation.
  calculate->trigger();
  poll.stop();
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(stopEnabled);
  EXPECT_TRUE(calculateDisabled);
  const std::vector<std::string> texts = messages->Texts();
  // One region question and two stop questions make three. The check is fatal because the lines
  // below index up to texts[2].
  ASSERT_EQ(texts.size(), 3u);
  // rfind with position 0 can match only at the very start, so this is a "begins with" test.
  EXPECT_EQ(texts[0].rfind("The stored output from the wind flow calculation is based on the", 0), 0u);
  EXPECT_EQ(texts[1], kStopQuestion);
  EXPECT_EQ(texts[2], kStopQuestion);
  EXPECT_FALSE(view.IsCalculating());
  EXPECT_FALSE(view.m_bResults);
  EXPECT_FALSE(fs::exists(results + ".FTV"));
  EXPECT_FALSE(fs::exists(results + ".FRF"));
  frame.UpdateCommandUI();
  EXPECT_TRUE(calculate->isEnabled());
  EXPECT_FALSE(stop->isEnabled());
  EXPECT_FALSE(preview->isEnabled());

  // Run to the end: the listing is shown, and printing and its preview are offered.
  messages->Clear();
  // Nobody presses Stop this time, so the region question is the only one to answer, and the only
  // text counted below.
  messages->QueueAnswer(plat::IdYes);
  calculate->trigger();
  ASSERT_TRUE(view.m_bResults) << ::testing::PrintToString(messages->Texts());
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_TRUE(fs::exists(results + ".FTV"));
  frame.UpdateCommandUI();
  EXPECT_TRUE(print->isEnabled());
  EXPECT_TRUE(preview->isEnabled());
  // The preview lays the listing out on its pages, in the printer mode only while open.
  int modeWhileOpen = -1, pagesWhileOpen = 0;
  // Armed before the preview opens, since trigger() does not return while the preview is up. The
  // shot records the view's state and then rejects the dialog, which lets the test go on.
  QTimer::singleShot(300, [&] {
    modeWhileOpen = view.m_nOutputMode;
    pagesWhileOpen = view.m_nNumPages;
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
  });
  preview->trigger();
  // Still -1 if the shot had not run while the preview was open, so this also proves that the
  // values were taken at the right time.
  EXPECT_EQ(modeWhileOpen, 2);
  EXPECT_GE(pagesWhileOpen, 1);
  EXPECT_EQ(view.m_nOutputMode, 1);
  EXPECT_EQ(messages->Texts().size(), 1u);
  // The app leaves before its peer stops, the reverse of the order in which they were started.
  app.ExitInstance();
  peer.Stop();
}

TEST_F(FlowProgram, TheChartShowsTheChosenGridAndFallsBackToTheListingWithoutResults) {
  CQvStreamApp app;
  ASSERT_TRUE(StartAndCalculate(app));
  CQvStreamView& view = app.GetMainFrame()->GetView();
  CQvStreamR5Doc& doc = *app.GetDocument();
  app.GetMainWindow()->resize(800, 600);
  QApplication::processEvents();
  // The normalised speed at 60 m for the first direction (0 degrees), as contours.
  view.m_nGraphQuantity = 0, view.m_nGraphStyle = 2, view.m_nGraphHeight = 1, view.m_nGraphDirection = 1;
  // The selection fields and the mode are only read when ShowResults runs, so they are all set
  // first. If the chart could not be made, the mode would not stay at 4.
  view.m_nMode = 4;
  view.ShowResults();
  ASSERT_EQ(view.m_nMode, 4);
  CVcChart& chart = view.Chart();
  ASSERT_TRUE(chart.IsCreated());
  EXPECT_EQ(chart.GetWidget()->width(), view.GetClientRect().right);
  EXPECT_EQ(chart.GetWidget()->height(), view.GetClientRect().bottom);
  CQvStreamAnal& anal = view.Analysis();
  ASSERT_EQ(chart.RowCount(), anal.m_ny);
  ASSERT_EQ(chart.ColumnCount(), anal.m_nx);
  // The chart counts rows from 1 at the north, m_rows from 0 at the south, so chart row r is
  // m_rows[m_ny - r]. With 50 rows, chart row 1 is m_rows[49].
  EXPECT_FLOAT_EQ(chart.GetData(1, 1), anal.m_rows[size_t(anal.m_ny - 1)][0]);  // north-west
  // The opposite corner, south-east. Checking both corners catches a flip in either direction,
  // which one corner alone could miss.
  EXPECT_FLOAT_EQ(chart.GetData(anal.m_ny, anal.m_nx), anal.m_rows[0][size_t(anal.m_nx - 1)]);
  EXPECT_EQ(chart.BandCount(), size_t(view.m_scale.bandCount));
  // Height 1 and direction 1 appear as 60.0m and 0.0 degs, so both selections count from 1.
  EXPECT_EQ(chart.GetTitle(), "      Normalised Wind Speed for 0.0 degs Direction, 60.0m Height      ");
  EXPECT_EQ(chart.GetRowAxisTitle().find("      Northing  -  5610000 to 5616000"), 0u);
  // The view follows its size; the plot is shaded in the bands' colours.
  app.GetMainWindow()->resize(900, 700);
  QApplication::processEvents();
  EXPECT_EQ(chart.GetWidget()->width(), view.GetClientRect().right);
  EXPECT_EQ(chart.GetWidget()->height(), view.GetClientRect().bottom);
  const QImage picture = chart.ToImage();
  // Worked out for the picture's own size, so that the centre sampled below lies in the plot and
  // not in a margin or title.
  const QRect plot = chart.PlotRect(picture.width(), picture.height());
  const CQvChartBands bands = FlowChartBands(view.m_scale);
  // Sets the alpha byte to opaque, so that the search among the band colours depends on red, green
  // and blue alone.
  const uint32_t middle = picture.pixel(plot.center()) | 0xFF000000u;
  EXPECT_NE(std::find(bands.colours.begin(), bands.colours.end(), middle), bands.colours.end());
  // Another style keeps the extracted grid.
  const int32_t cached = view.m_nCacheQuantity;
  view.m_nGraphStyle = 1;
  view.ShowResults();
  EXPECT_EQ(view.m_nCacheQuantity, cached);
  // The listing takes the chart's place.
  view.OnListing();
  EXPECT_FALSE(chart.IsCreated());
  EXPECT_EQ(view.m_nMode, 1);
  EXPECT_EQ(view.m_nOutputMode, 1);

  // Without the speed-up grid: the message, and the listing stays.
  fs::remove(folder + "/ZedeRazo/Results/FSMP001.FTV");
  // Cleared so that the comparison below sees only what OnGraphs says.
  messages->Clear();
  view.OnGraphs(doc);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The output data for run\n\nFSMP001 does not exist"});
  EXPECT_EQ(view.m_nMode, 1);
  EXPECT_FALSE(chart.IsCreated());
  app.ExitInstance();
  peer.Stop();
}

// A level whose speed-up grid holds a cell that is no number cannot be charted; the chart
// of a clean level after it is what it would have been without it.
TEST_F(FlowProgram, AChartAfterALevelThatCannotBeReadIsItsOwnLevels) {
  CQvStreamApp app;
  ASSERT_TRUE(StartAndCalculate(app));
  CQvStreamView& view = app.GetMainFrame()->GetView();
  app.GetMainWindow()->resize(800, 600);
  QApplication::processEvents();
  // Only the direction differs between calls, so two charts of the same direction are comparable.
  // The mode is set each time because OnListing puts it back to the listing.
  auto chartOf = [&](int32_t direction) {
    view.m_nGraphQuantity = 0, view.m_nGraphStyle = 2, view.m_nGraphHeight = 1;
    view.m_nGraphDirection = direction;
    view.m_nMode = 4;
    view.ShowResults();
  };
  // The clean chart of the second direction first, as it should be.
  chartOf(2);
  ASSERT_TRUE(view.Chart().IsCreated());
  // A copy, because the view's own scale is overwritten by the charts that follow.
  const CQvChartScale clean = view.m_scale;
  std::vector<double> cleanData;
  // Chart rows and columns count from 1, hence the loop up to and including ColumnCount(). The
  // northernmost row serves as the sample.
  for (int32_t c = 1; c <= view.Chart().ColumnCount(); ++c) cleanData.push_back(view.Chart().GetData(1, c));
  view.OnListing();
  // The first direction's level gets a cell that is no number.
  {
    CGridData grid;
    ASSERT_TRUE(grid.OpenGrid(folder + "/ZedeRazo/Results/FSMP001.FTV", "", CDAFile::modeReadWrite));
    // Only this level is altered. The second direction's level stays as calculated, and the
    // comparison at the end rests on that.
    grid.SetLevel(1);
    std::vector<float> row(static_cast<size_t>(grid.GetNx()) + 2);
    ASSERT_TRUE(grid.ReadRow(3, row.data()));
    // The buffer starts at index 0, so this is the sixth column. The rest of the row goes back as
    // it was read.
    row[5] = std::nanf("");
    ASSERT_TRUE(grid.WriteRow(3, row.data()));
    grid.CloseGrid();
  }
  messages->Clear();
  chartOf(1);
  // Copied before the next chart is drawn, so that these are the messages of the unreadable level
  // alone.
  const std::vector<std::string> said = messages->Texts();
  chartOf(2);
  ASSERT_TRUE(view.Chart().IsCreated());
  // Compared exactly: the same stored values have to give the same scale, and anything left over
  // from the failed level would show here.
  EXPECT_EQ(view.m_scale.minimum, clean.minimum);
  EXPECT_EQ(view.m_scale.maximum, clean.maximum);
  std::vector<double> data;
  for (int32_t c = 1; c <= view.Chart().ColumnCount(); ++c) data.push_back(view.Chart().GetData(1, c));
  // A NaN that had slipped into the row would also fail this, since NaN is not equal even to
  // itself.
  EXPECT_EQ(data, cleanData);
  // The level that cannot be read says so, naming its file.
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("FSMP001.FTV"), std::string::npos) << said[0];
  app.ExitInstance();
  peer.Stop();
}

// Accepts the next modal dialog once it is up.
void AcceptNextDialog() {
  // A zero-delay shot runs the next time events are handled, normally in the dialog's own loop.
  // Call this directly before the action that opens the dialog; if no dialog is up by then, the
  // shot is spent and nothing is accepted.
  QTimer::singleShot(0, [] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->accept();
  });
}

TEST_F(FlowProgram, OutputDataAreMadeOfferedForUseAndReadByTheChartWithoutRemaking) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  CQvStreamFrame& frame = *app.GetMainFrame();
  CQvStreamView& view = frame.GetView();
  view.m_bShowProgress = false;
  CQvStreamR5Doc& doc = *app.GetDocument();
  ASSERT_TRUE(doc.OnOpenDocument(run));
  // Answers the region question that Calculate asks further down.
  messages->QueueAnswer(plat::IdYes);
  frame.UpdateCommandUI();
  QAction* create = plat::FindCommandAction(app.GetMainWindow(), 32781);
  QAction* check = plat::FindCommandAction(app.GetMainWindow(), 32784);
  ASSERT_TRUE(create && check);
  EXPECT_FALSE(create->isEnabled());  // no results yet
  plat::FindCommandAction(app.GetMainWindow(), 32774)->trigger();
  ASSERT_TRUE(view.m_bResults) << ::testing::PrintToString(messages->Texts());
  frame.UpdateCommandUI();
  ASSERT_TRUE(create->isEnabled());
  ASSERT_TRUE(check->isEnabled());
  const std::string base = folder + "/ZedeRazo/Results/FSMP001";
  const char* const kinds[] = {".FDV", ".FMV", ".FDW", ".FMW", ".FDE", ".FME"};
  // remove() is no error for a file that is not there, so this works whichever of the six exist.
  for (const char* ext : kinds) fs::remove(base + ext);
  // Nothing stored yet: no use is offered.
  {
    // OnInitDialog is called directly, which lets the test inspect the controls without a modal
    // loop.
    CQVOutputCheckDlg none(folder + "/ZedeRazo/Results/", "FSMP001");
    ASSERT_TRUE(none.OnInitDialog());
    EXPECT_EQ(none.m_use, (std::array<int32_t, 3>{0, 0, 0}));
    EXPECT_FALSE(none.GetDlgItem(CQVOutputCheckDlg::idcUseSpeed)->isEnabled());
  }
  messages->Clear();
  AcceptNextDialog();
  // The dialog is accepted just as it opens, so its initial choices have to be enough to make all
  // six files.
  create->trigger();
  EXPECT_TRUE(messages->Texts().empty()) << messages->Texts()[0];
  for (const char* ext : kinds) EXPECT_TRUE(fs::exists(base + ext)) << ext;
  // Checked: all three offered; used, the chart reads the stored mean speeds.
  AcceptNextDialog();
  check->trigger();
  EXPECT_TRUE(view.Analysis().m_bStoredSpeed);
  EXPECT_TRUE(view.Analysis().m_bStoredWatts);
  EXPECT_TRUE(view.Analysis().m_bStoredEnergy);
  // Both time and content are kept: a quick rewrite could leave the time unchanged, and a rewrite
  // with equal values would leave the content unchanged.
  const auto written = fs::last_write_time(base + ".FMV");
  const std::string stored = qvtest::ReadAll(base + ".FMV");
  // Quantity 2 is the mean wind speed and height 2 is 80 m, which is level 2 of the stored grid
  // read below.
  view.m_nGraphQuantity = 2, view.m_nGraphStyle = 2, view.m_nGraphHeight = 2;
  view.m_nMode = 4;
  view.ShowResults();
  ASSERT_EQ(view.m_nMode, 4);
  EXPECT_EQ(fs::last_write_time(base + ".FMV"), written);
  EXPECT_EQ(qvtest::ReadAll(base + ".FMV"), stored);
  CGridData fmv;
  ASSERT_TRUE(fmv.OpenGrid(base + ".FMV", "FMV", CDAFile::modeRead));
  fmv.SetLevel(2);
  std::vector<float> north(size_t(fmv.GetNx()) + 2);
  // The last grid row is the northernmost, which the chart shows as row 1. ReadRow returns the
  // number of values read, here a full row.
  ASSERT_EQ(fmv.ReadRow(fmv.GetNy(), north.data()), fmv.GetNx());
  // The chart counts columns from 1 and the buffer from 0, so column 3 is north[2].
  EXPECT_FLOAT_EQ(view.Chart().GetData(1, 3), north[2]);
  EXPECT_EQ(view.Chart().GetTitle(), "      Mean Wind Speed for 80.0m Height      ");
  // Ctrl+Y twice: both messages in turn, and the switch back where it was.
  messages->Clear();
  QAction* lastBin = plat::FindCommandAction(app.GetMainWindow(), 32788);
  ASSERT_TRUE(lastBin);
  // Each trigger flips the switch, so two bring it back. The order of the texts below also expects
  // the first flip to be the one to the pre-release form.
  const bool start = view.Analysis().m_bPre42;
  lastBin->trigger();
  lastBin->trigger();
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0].rfind("Using pre release 4.2", 0), 0u);
  EXPECT_EQ(messages->Texts()[1].rfind("Using release 4.2", 0), 0u);
  EXPECT_EQ(view.Analysis().m_bPre42, start);
  app.ExitInstance();
  peer.Stop();
}

// Fills the axis-scale dialog once it is up with a custom scale and presses OK.
void AnswerAxisScale(const char* minimum, const char* maximum, const char* increment) {
  // Captured by value because the shot runs after this function has returned. Only the pointers
  // are copied, so the texts must live on until then, as string literals do.
  QTimer::singleShot(0, [=] {
    QWidget* w = QApplication::activeModalWidget();
    // Finds the dialog object behind the Qt window, which gives access to the controls by id.
    plat::Dialog* d = w ? plat::DialogOfWindow(w) : nullptr;
    if (!d) return;
    auto* custom = static_cast<QAbstractButton*>(d->GetDlgItem(qvdlg::CQVAxisScaleDlg::idcCustomScale));
    // click() also emits the clicked signal, which setChecked() does not. It is skipped when the
    // button is already on, as another click could switch a checkable button off.
    if (!custom->isChecked()) custom->click();
    plat::TypeIntoControl(d->GetDlgItem(qvdlg::CQVAxisScaleDlg::idcMinimum), minimum);
    plat::TypeIntoControl(d->GetDlgItem(qvdlg::CQVAxisScaleDlg::idcMaximum), maximum);
    plat::TypeIntoControl(d->GetDlgItem(qvdlg::CQVAxisScaleDlg::idcIncrement), increment);
    static_cast<QDialog*>(w)->accept();
  });
}

TEST_F(FlowProgram, ACustomScaleOfTooManyDivisionsIsRefusedAndTheScaleKept) {
  CQvStreamApp app;
  ASSERT_TRUE(StartAndCalculate(app));
  CQvStreamView& view = app.GetMainFrame()->GetView();
  view.m_nGraphStyle = 2;
  view.m_nMode = 4;
  view.ShowResults();
  ASSERT_TRUE(view.Chart().IsCreated());
  const size_t bands = view.Chart().BandCount();
  const CQvChartScale before = view.m_scale;
  // (2 - 1) / 1e-9 is a thousand million divisions, far above the limit of 100.
  AnswerAxisScale("1", "2", "1e-9");
  view.OnVerticalScale();
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"The increment gives more than 100 divisions"});
  EXPECT_EQ(view.Chart().BandCount(), bands);
  EXPECT_EQ(view.m_scale.step, before.step);
  // The refused entry is not adopted either, so later charts go on with the automatic scale.
  EXPECT_FALSE(view.m_customScale.on);
  // 0 to 10 at 0.1: 100 divisions, 101 bands from 0 to 10.
  messages->Clear();
  // Exactly 100 divisions is the most that is accepted. As 0.1 has no exact binary form, the count
  // must not be tipped over the limit by rounding.
  AnswerAxisScale("0", "10", "0.1");
  view.OnVerticalScale();
  EXPECT_TRUE(messages->Texts().empty());
  ASSERT_EQ(view.Chart().BandCount(), 101u);
  EXPECT_EQ(view.m_scale.bandCount, 101);
  // Bands are numbered from 0 and both ends count, so 0 to 100 makes 101.
  EXPECT_EQ(view.m_scale.firstBand, 0);
  EXPECT_EQ(view.m_scale.lastBand, 100);
  app.ExitInstance();
  peer.Stop();
}

TEST(FlowOutputData, WithoutATurbineFileTheEnergyChoiceIsOff) {
  CQVOutputDlg dlg;
  // Set before OnInitDialog, which prepares the controls from these names.
  dlg.m_names = OutputFileNames("RUN", false);
  ASSERT_TRUE(dlg.OnInitDialog());
  EXPECT_FALSE(dlg.GetDlgItem(CQVOutputDlg::idcEnergy)->isEnabled());
  EXPECT_TRUE(dlg.GetDlgItem(CQVOutputDlg::idcSpeed)->isEnabled());
  EXPECT_EQ(dlg.GetDlgItemText(CQVOutputDlg::idcFirstName), ".\\ZedeRazo\\Results\\RUN.FDV");
}

TEST(FlowGraphType, OpensOnWhatTheRunCanSupplyAndFollowsTheQuantity) {
  CQvStreamGraphType dlg;
  dlg.m_heights = {60, 80};
  dlg.m_calcDirections = {0, 30, 60};
  dlg.m_roseDirections = {0, 90, 180, 270};
  // Neither file flag is set here, so quantity 6 is not on offer and the choice falls back to 0.
  // The filled list of rose directions does not change that.
  dlg.m_choice.quantity = 6;
  dlg.m_choice.height = 5;  // beyond the heights
  ASSERT_TRUE(dlg.OnInitDialog());
  auto item = [&](int id) { return dlg.GetDlgItem(id); };
  EXPECT_EQ(dlg.m_choice.quantity, 0);
  EXPECT_TRUE(static_cast<QRadioButton*>(item(CQvStreamGraphType::idcQuantity))->isChecked());
  EXPECT_FALSE(item(CQvStreamGraphType::idcQuantity + 5)->isEnabled());
  EXPECT_FALSE(item(CQvStreamGraphType::idcQuantity + 6)->isEnabled());
  auto* heights = static_cast<QComboBox*>(item(CQvStreamGraphType::idcHeightList));
  // Only two heights exist, so the choice of 5 falls back to the first entry.
  EXPECT_EQ(heights->currentIndex(), 0);
  EXPECT_EQ(heights->itemText(1).toStdString(), "80.00");
  // With a rose file, power density takes the rose's directions, wind speed the run's.
  CQvStreamGraphType rose;
  rose.m_heights = {60, 80};
  rose.m_calcDirections = {0, 30, 60};
  rose.m_roseDirections = {0, 90, 180, 270};
  rose.m_bRoseFile = true;
  rose.m_bTurbineFile = true;
  rose.m_choice.quantity = 3;
  ASSERT_TRUE(rose.OnInitDialog());
  EXPECT_TRUE(rose.GetDlgItem(CQvStreamGraphType::idcQuantity + 6)->isEnabled());
  EXPECT_TRUE(rose.GetDlgItem(CQvStreamGraphType::idcRoseDirectionList)->isEnabled());
  EXPECT_FALSE(rose.GetDlgItem(CQvStreamGraphType::idcCalcDirectionList)->isEnabled());
  // The click alone has to swap the two direction lists; OnInitDialog is not run again.
  static_cast<QRadioButton*>(rose.GetDlgItem(CQvStreamGraphType::idcQuantity + 1))->click();
  EXPECT_FALSE(rose.GetDlgItem(CQvStreamGraphType::idcRoseDirectionList)->isEnabled());
  EXPECT_TRUE(rose.GetDlgItem(CQvStreamGraphType::idcCalcDirectionList)->isEnabled());
}

}  // namespace

// The help names every command of the menus as the menus show it.
TEST_F(FlowProgram, TheHelpNamesEveryMenuCommand) {
  ASSERT_TRUE(peer.Start(folder + "/Sample.QVP", folder + "/Layout1.QVL", dir / "saves"));
  CQvStreamApp app;
  ASSERT_TRUE(app.InitInstance({}));
  // The menus are there once InitInstance has run, so this check needs no open document.
  qvtest::ExpectMenusInHelp("qvstream", app.GetMainWindow());
  app.ExitInstance();
  peer.Stop();
}
