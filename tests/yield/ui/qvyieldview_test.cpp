// The energy yield view over a copy of the sample: Run > Calculate Energy Yield and its
// Stop, the results re-created on opening (or refused when inputs changed), edited runs
// losing their dumps, and the power listing as the view shows it.
#include "datadocs/project/qvproject.h"
#include "designer/yield/qvyieldcalc.h"
#include "foundation/globalvars.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"
#include "tests/designer/yield/yieldfixture.h"
#include "tests/support/listingbands.h"
#include "tests/support/qtapp.h"
#include "tests/support/samplecopy.h"
#include "tests/support/tempdir.h"
#include "datadocs/keyio.h"
#include "datadocs/layout/qvlayout.h"
#include "yield/ui/qvmultilistdlg.h"
#include "yield/ui/qvyieldgraphdialog.h"
#include "yield/ui/qvyieldlistdialog.h"
#include "yield/ui/qvyieldr5doc.h"
#include "yield/ui/qvyieldview.h"
#include "yield/yielddefaults.h"
#include "yield/yieldrun.h"

#include "datadocs/layout/layout.h"
#include "foundation/ui/dialogs/qvgraphtitledlg.h"
#include "platform/ui/drawing/chartwidget.h"
#include "yield/yieldchart.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

namespace {

struct ViewSite {
  qvtest::TempDir dir;
  std::string site = dir / "Sample";
  CQVProject project;
  std::unique_ptr<CQVYieldR5Doc> doc;
  CQVYieldView view;
  ViewSite() {
    qvtest::CopySamples(dir);
    EXPECT_TRUE(WriteSampleYieldRun(dir.Path()));
    EXPECT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
    GetGlobalVars().SetFolder("Project", project.GetFolder());
    GetGlobalVars().SetFolder("Module", plat::JoinPath(project.GetFolder(), "EnergyYield"));
    std::string wake = qvtest::ProgramFolder();
    if (!plat::PathExists(plat::JoinPath(wake, "wake.dat"))) {
      dir.Write("wake.dat", yieldtest::WakeTableBytes(yieldtest::PlausibleDeficit));
      wake = dir.Path();
    }
    GetGlobalVars().SetFolder("QVExe", wake);
    doc = std::make_unique<CQVYieldR5Doc>(project);
    view.Create(nullptr, false);
    view.GetWidget()->resize(600, 400);
    doc->AddView(&view);
    EXPECT_TRUE(doc->OnNewDocument());
  }
  ~ViewSite() { CQVYieldCalc::SetMessagePump([] { plat::PumpMessages(); }); }
  std::string Run() const { return site + "/EnergyYield/YSMP001.QVY"; }
  std::string Dump() const { return site + "/EnergyYield/Dump/YSMP001.YDU"; }
};

const char* kChanged = "Files have been changed since the last calculation.\n\nThe calculation will have to be re-run.";

}  // namespace

// Calculated, then opened again with nothing changed: the results re-created from the
// dump list as calculated; a layout saved since leaves the run without results after the
// message.
TEST(YieldView, CalculatesReopensAndRefusesAChangedLayout) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_FALSE(s.view.ResultsPresent());
  s.view.OnCalculateEnergyYield();
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(s.view.ResultsPresent());
  EXPECT_TRUE(plat::PathExists(s.Dump()));
  EXPECT_FALSE(s.doc->IsModified());
  // Twelve sectors: the title, three heading lines, a blank, the rows, a blank, the totals.
  const int32_t lines = s.view.CountListingLines();
  EXPECT_EQ(lines, 12 + 7);

  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(s.view.ResultsPresent());
  EXPECT_EQ(s.view.CountListingLines(), lines);

  // The power listing comes from the same dump; the view shows it and keeps it current.
  EXPECT_TRUE(s.view.SingleRoseWindFarm());

  // The layout written after the dump: no results, one message.
  const auto later = std::filesystem::last_write_time(s.Dump()) + std::chrono::seconds(2);
  std::filesystem::last_write_time(s.site + "/Layout1.QVL", later);
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_FALSE(s.view.ResultsPresent());
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{kChanged});
}

// Stop during the run, answered Yes: no results, no dump, and the run saved; an edited run
// saved without calculating loses its dump.
TEST(YieldView, StopEndsTheRunAndAnEditedRunLosesItsDump) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  bool asked = false;
  int pumps = 0;
  // Asked once the integration runs (the preparation pumps twice first).
  CQVYieldCalc::SetMessagePump([&] {
    if (asked || !s.view.IsCalculating() || ++pumps < 3) return;
    asked = true;
    msgs->QueueAnswer(plat::IdYes);
    s.view.OnStopCalculation();
  });
  s.view.OnCalculateEnergyYield();
  EXPECT_TRUE(asked);
  EXPECT_FALSE(s.view.ResultsPresent());
  EXPECT_FALSE(plat::PathExists(s.Dump()));
  EXPECT_EQ(msgs->Texts(), std::vector<std::string>{"Please confirm that you wish to stop the calculation."});

  CQVYieldCalc::SetMessagePump({});
  s.view.OnCalculateEnergyYield();
  ASSERT_TRUE(plat::PathExists(s.Dump()));
  s.doc->SetRunChanged(true);
  ASSERT_TRUE(s.doc->OnSaveDocument(s.Run()));
  EXPECT_FALSE(plat::PathExists(s.Dump()));
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_FALSE(s.view.ResultsPresent());
}

namespace {

// Whether a pixel within the radius of the point matches.
bool Near(const QImage& image, QPointF p, int radius, const std::function<bool(QRgb)>& match) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = static_cast<int>(std::lround(p.x())) + dx, y = static_cast<int>(std::lround(p.y())) + dy;
      if (image.rect().contains(x, y) && match(image.pixel(x, y))) return true;
    }
  return false;
}
bool Red(QRgb c) { return qRed(c) > 200 && qGreen(c) < 90 && qBlue(c) < 90; }
bool Blue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 90 && qGreen(c) < 90; }
bool Ink(QRgb c) { return qGray(c) < 200; }

CQVYieldResultArrays Fixture(std::vector<float> a, std::vector<float> b, std::vector<float> x = {}) {
  CQVYieldResultArrays r;
  r.rows = static_cast<int32_t>(a.size());
  for (auto* v : {&r.x, &r.speed, &r.base, &r.net, &r.topo, &r.wake}) v->assign(a.size() + 1, 0.0f);
  for (size_t i = 0; i < a.size(); ++i) {
    r.base[i + 1] = a[i];
    r.net[i + 1] = b[i];
    r.x[i + 1] = x.empty() ? float(101 + i) : x[i];
    r.speed[i + 1] = x.empty() ? 0.0f : x[i];
  }
  return r;
}

}  // namespace

// Three turbines: each net yield a blue bar whose top lies where the chart's scale maps it,
// each base yield a vertex of the red line over them.
TEST(YieldGraph, TheTurbineCombinationDrawsBlueBarsUnderARedLineAtTheMappedHeights) {
  CQVYieldChoices c;
  c.against = 0;
  const std::vector<float> base = {10.5f, 11.25f, 9.0f}, net = {6.0f, 9.0f, 4.0f};
  plat::ChartWidget chart;
  CQVYieldView::FillChart(chart, YieldChartData(Fixture(base, net), false, c));
  ASSERT_EQ(chart.GetKind(), plat::ChartWidget::Kind::Bar);
  const int w = 800, h = 600;
  const QImage image = chart.ToImage(w, h);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const QPointF top = chart.MapValue(i, net[size_t(i)], w, h);
    const QPointF foot = chart.MapValue(i, 0, w, h);
    // Blue just under the top, and no blue a few pixels above it.
    EXPECT_TRUE(Near(image, top + QPointF(0, 3), 1, Blue));
    EXPECT_FALSE(Near(image, top - QPointF(0, 4), 1, Blue));
    EXPECT_TRUE(Near(image, (top + foot) / 2, 1, Blue));
    EXPECT_TRUE(Near(image, chart.MapValue(i, base[size_t(i)], w, h), 2, Red));
  }
  // Halfway between two vertices the line is red too.
  const QPointF a = chart.MapValue(0, base[0], w, h), b = chart.MapValue(1, base[1], w, h);
  EXPECT_TRUE(Near(image, (a + b) / 2, 2, Red));
}

// A stepping run against wind speed: both series' points where their speeds and powers map.
TEST(YieldGraph, TheSteppingXyChartPutsEveryPointAtItsMappedPlace) {
  CQVYieldChoices c;
  c.against = 2;
  const std::vector<float> speed = {4, 6, 9, 13, 17}, base = {150, 700, 2100, 2950, 3000},
                           net = {120, 580, 1800, 2800, 2990};
  plat::ChartWidget chart;
  CQVYieldView::FillChart(chart, YieldChartData(Fixture(base, net, speed), true, c));
  ASSERT_EQ(chart.GetKind(), plat::ChartWidget::Kind::Scatter);
  EXPECT_EQ(chart.GetXAxisTitle(), "      Wind Speed      ");
  EXPECT_EQ(chart.GetYAxisTitle(), "      Power (kW)      ");
  const int w = 800, h = 600;
  const QImage image = chart.ToImage(w, h);
  for (size_t i = 0; i < speed.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(Near(image, chart.MapValue(speed[i], base[i], w, h), 2, Ink));
    EXPECT_TRUE(Near(image, chart.MapValue(speed[i], net[i], w, h), 2, Ink));
  }
  // An empty spot of the plot, between two points, stays white.
  EXPECT_FALSE(Near(image, chart.MapValue(5, 2500, w, h), 3, Ink));
}

// The calculated sample as a graph by turbine: the results' yields in the chart, the titles
// built in; the user's titles replace them, are saved with the run and keep its dump.
TEST(YieldView, GraphsShowTheResultsAndTakeTheUsersTitlesWithoutLosingTheDump) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  s.view.OnCalculateEnergyYield();
  ASSERT_TRUE(s.view.ResultsPresent());
  CQVYieldChoices c;
  c.against = 0;
  c.graphType = 0;
  s.view.TakeResultChoices(2, c);
  ASSERT_TRUE(s.view.IsGraphShown());
  plat::ChartWidget& chart = *s.view.GetChart();
  const CLayout* turbines = s.doc->GetInputs().Turbines();
  ASSERT_NE(turbines, nullptr);
  const int n = turbines->GetCount();
  ASSERT_EQ(chart.RowCount(), n);
  EXPECT_EQ(chart.GetKind(), plat::ChartWidget::Kind::Bar);
  EXPECT_EQ(chart.GetTitle(), "      TURBINE ENERGY YIELD      ");
  EXPECT_EQ(chart.GetXAxisTitle(), "      Turbine      ");
  EXPECT_EQ(chart.GetYAxisTitle(), "      Yield (GWh)      ");
  // The results' numbers: each turbine's base and net yield, the nets adding up to the farm's.
  double net = 0;
  for (int r = 0; r < n; ++r) {
    double base = 0;
    for (int k = 1; k <= s.view.GetCalc().GetSectorCount(); ++k) base += s.view.GetCalc().GetBaseEnergy(k, r + 1);
    EXPECT_NEAR(chart.Value(r, 0), base, 1e-5 * base) << r;
    EXPECT_FLOAT_EQ(chart.Value(r, 1), float(s.view.GetCalc().GetTurbineEnergy(r + 1))) << r;
    net += chart.Value(r, 1);
  }
  EXPECT_NEAR(net, s.view.GetCalc().GetTotalEnergy(), 1e-5 * net);

  // Against direction, % changes: an x-y chart over the sectors.
  c.against = 1;
  c.graphType = 1;
  s.view.TakeResultChoices(2, c);
  ASSERT_TRUE(s.view.IsGraphShown());
  EXPECT_EQ(s.view.GetChart()->GetKind(), plat::ChartWidget::Kind::Scatter);
  EXPECT_EQ(s.view.GetChart()->RowCount(), 12);
  EXPECT_EQ(s.view.GetChart()->GetYAxisTitle(), "      Change in Yield (%)      ");
  EXPECT_EQ(s.view.GetChart()->SeriesName(1), "Wake   ");

  // The user's titles: the main one with the turbines' code, the Y axis.
  using Dlg = qvdlg::CQVGraphTitleDlg;
  QTimer::singleShot(0, [] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto* d = static_cast<Dlg*>(w->property("qvDialog").value<void*>());
    d->GetDlgButton(Dlg::idcCustomMain)->setChecked(true);
    static_cast<QLineEdit*>(d->GetDlgItem(Dlg::idcMainTitle))->setText("Turbines %t");
    d->GetDlgButton(Dlg::idcCustomSub1)->setChecked(true);
    d->GetDlgButton(Dlg::idcShowSub1)->setChecked(true);
    static_cast<QLineEdit*>(d->GetDlgItem(Dlg::idcSubTitle1))->setText("Sample\\tsite");
    d->GetDlgButton(Dlg::idcCustomYAxis)->setChecked(true);
    static_cast<QLineEdit*>(d->GetDlgItem(Dlg::idcYAxisTitle))->setText("Gain %t");
    static_cast<QPushButton*>(d->GetDlgItem(plat::IdOk))->click();
  });
  s.view.OnEditGraphTitles();
  EXPECT_TRUE(s.doc->IsModified());
  ASSERT_TRUE(s.view.IsGraphShown());
  c.selection = 0;
  const std::string idents = YieldReplaceTitleCodes("%t", turbines, c);
  EXPECT_NE(idents.find(" to "), std::string::npos);
  EXPECT_EQ(s.view.GetChart()->GetTitle(), "      Turbines " + idents + "      \n      Sample    site      ");
  EXPECT_EQ(s.view.GetChart()->GetYAxisTitle(), "      Gain " + idents + "      ");
  EXPECT_EQ(s.view.GetChart()->GetXAxisTitle(), "      Wind Direction      ");

  // Saved and reopened: the dump kept, the results and the titles back.
  ASSERT_TRUE(s.doc->OnSaveDocument(s.Run()));
  EXPECT_TRUE(plat::PathExists(s.Dump()));
  msgs->Clear();
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_TRUE(s.view.ResultsPresent());
  EXPECT_EQ(s.view.GetGraphTitles().Main, "Turbines %t");
  s.view.TakeResultChoices(2, c);
  ASSERT_TRUE(s.view.IsGraphShown());
  EXPECT_EQ(s.view.GetChart()->GetTitle(), "      Turbines " + idents + "      \n      Sample    site      ");
  // Back to the listing: no chart, the listing's title the user's main title.
  s.view.TakeResultChoices(1, c);
  EXPECT_FALSE(s.view.IsGraphShown());
  EXPECT_EQ(s.view.GetChart(), nullptr);
  // A run without titles opened next takes the built-in ones.
  const std::string other = s.site + "/EnergyYield/YOTHER.QVY";
  ASSERT_TRUE(WriteSampleYieldRun(s.dir.Path()));
  std::filesystem::copy_file(s.Run(), other);
  ASSERT_TRUE(s.doc->OnOpenDocument(other));
  EXPECT_EQ(s.view.GetGraphTitles().MainCustom, 0);
}

// "Graph..." asks for the graph type: OK ends the results dialog with the graph and the
// type, Cancel keeps it open; all turbines are listed only.
TEST(YieldListDialog, GraphAsksForTheTypeAndIsOfferedForTotalsAndSingleTurbines) {
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept);
    CQVYieldListDialog dlg(false, 6, nullptr);
    dlg.m_choices.against = 1;
    dlg.m_choices.graphType = 0;
    std::string caption;
    int shownType = -1;
    dlg.m_RunGraphDialog = [&](CQVYieldGraphDialog& g) {
      g.OnInitDialog();
      caption = g.GetWindow()->windowTitle().toStdString();
      shownType = g.m_nGraphType;
      g.GetDlgButton(CQVYieldGraphDialog::idEfficiency)->click();
      g.UpdateData(true);
      return int(accept ? plat::IdOk : plat::IdCancel);
    };
    dlg.OnInitDialog();
    QAbstractButton* graph = dlg.GetDlgButton(CQVYieldListDialog::idGraph);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->text().toStdString(), "Graph...");
    EXPECT_TRUE(graph->isEnabled());
    dlg.GetDlgButton(CQVYieldListDialog::idAll)->click();
    EXPECT_FALSE(graph->isEnabled());
    dlg.GetDlgButton(CQVYieldListDialog::idTotal)->click();
    EXPECT_TRUE(graph->isEnabled());
    graph->click();
    EXPECT_EQ(caption, "Graph Type");
    EXPECT_EQ(shownType, 0);
    EXPECT_EQ(dlg.m_nAction, accept ? 2 : 1);
    EXPECT_EQ(dlg.m_choices.graphType, accept ? 2 : 0);
  }
}

// A run over two roses: View > Multi-Anemometer Listing lists each anemometer's yields
// and their weighted average, which is the turbine's yield that the run calculated.
TEST(YieldView, TheMultiAnemometerListingShowsTheAveragedTurbineYields) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  CQVLayout layout(&s.project);
  ASSERT_TRUE(layout.OnOpenDocument(s.site + "/Layout1.QVL"));
  layout.FindLayout("ANEMOMETERS")->AddLocation(413500, 5612000, 0, "Second");
  ASSERT_TRUE(layout.OnSaveDocument(s.site + "/Layout1.QVL"));
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  CQVYieldData& run = s.doc->GetRunData();
  run.NoOfRoses = 2;
  run.m_use = {1, 1};
  run.m_east.push_back(413500);
  run.m_north.push_back(5612000);
  run.m_confidence = {50, 50};
  run.m_roseFiles.push_back(run.m_roseFiles[0]);
  run.AverageType = 1;
  EXPECT_FALSE(s.view.MultiRoseWindFarm());
  s.view.OnCalculateEnergyYield();
  ASSERT_TRUE(s.view.ResultsPresent()) << ::testing::PrintToString(msgs->Texts());
  EXPECT_TRUE(s.view.MultiRoseWindFarm());
  EXPECT_FALSE(s.view.SingleRoseWindFarm());

  QTimer::singleShot(0, [] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto* d = static_cast<CQVMultiListDlg*>(w->property("qvDialog").value<void*>());
    EXPECT_EQ(w->windowTitle().toStdString(), "Multi-Anemometer Output");
    EXPECT_FALSE(d->GetDlgButton(CQVMultiListDlg::idTabs)->isEnabled());
    d->GetDlgButton(CQVMultiListDlg::idYields)->click();
    static_cast<QPushButton*>(d->GetDlgItem(plat::IdOk))->click();
  });
  s.view.OnMultiListing();
  EXPECT_EQ(s.view.m_nListing, CQVYieldView::kMulti);
  const int32_t T = s.view.GetCalc().GetTurbineCount();
  EXPECT_EQ(s.view.CountListingLines(), T + 4);
  std::vector<std::string> lines;
  for (const CListingItem& i : s.view.m_multiList.Body())
    if (i.kind == CListingItem::Line) lines.push_back(i.text);
  ASSERT_EQ(lines.size(), size_t(T) + 4);
  EXPECT_EQ(lines[0], "  Turbine |Total Energy for Anemometer Identifier");
  for (int32_t t = 1; t <= T; ++t) {
    const std::string& row = lines[size_t(t) + 1];
    const std::string average = row.substr(row.rfind('|') + 1);
    EXPECT_EQ(average, qvdd::Fmt("%8.4f", s.view.GetCalc().GetTurbineEnergy(t))) << row;
  }
  // Re-created from the dumps on opening (the results listing first): chosen again with
  // its last options, the same listing from the averaging's weights made again.
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  ASSERT_TRUE(s.view.ResultsPresent()) << ::testing::PrintToString(msgs->Texts());
  EXPECT_EQ(s.view.m_nListing, CQVYieldView::kResults);
  QTimer::singleShot(0, [] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_NE(w, nullptr);
    auto* d = static_cast<CQVMultiListDlg*>(w->property("qvDialog").value<void*>());
    static_cast<QPushButton*>(d->GetDlgItem(plat::IdOk))->click();
  });
  s.view.OnMultiListing();
  EXPECT_EQ(s.view.m_nListing, CQVYieldView::kMulti);
  std::vector<std::string> again;
  for (const CListingItem& i : s.view.m_multiList.Body())
    if (i.kind == CListingItem::Line) again.push_back(i.text);
  EXPECT_EQ(again, lines);
}

// The calculated sample's results listing as printed: a page drawn as the printer draws
// it, one band of ink per line with text of the heading and the body (and the page
// number), each at its line's place on the print font's line spacing.
TEST(YieldView, ThePrintedListingHasOneBandPerLineAtThePrintFontsSpacing) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  s.view.OnCalculateEnergyYield();
  ASSERT_TRUE(s.view.ResultsPresent());
  CQVYieldInputs& in = s.doc->GetInputs();
  std::vector<std::string> lines = YieldResultsHeader(s.doc->GetRunData(), s.view.GetCalc().GetDumpDate());
  const CQVYieldResultArrays arrays = BuildYieldResultArrays(s.view.GetCalc(), in.m_rose, in.Turbines(), s.view.m_choices);
  for (const CListingItem& i :
       YieldResultsBody(s.doc->GetRunData(), s.view.GetCalc(), in.m_rose, in.Turbines(), s.view.m_choices, arrays, false))
    if (i.kind == CListingItem::Line) lines.push_back(i.text);
  ASSERT_EQ(lines.size(), 5u + 19u);

  const int dpi = 150;
  QImage page(1240, 1754, QImage::Format_RGB32);
  page.fill(Qt::white);
  const int mode = s.view.m_nOutputMode;
  s.view.m_nOutputMode = 2;
  s.view.m_nNumPages = 0;
  int spacing = 0;
  {
    QPainter painter(&page);
    plat::DC dc(&painter, dpi, dpi);
    dc.SetPrinting(true);
    plat::PrintInfo info;
    s.view.OnPrepareDC(&dc, &info);
    plat::Rect rect{0, 0, page.width(), page.height()};
    dc.DPtoLP(rect);
    info.m_rectDraw = rect;
    s.view.OnPrint(&dc, &info);
    EXPECT_FALSE(info.m_bContinuePrinting);  // one page
    spacing = s.view.m_nLineHeight;          // twips
  }
  s.view.m_nOutputMode = mode;
  const double pitch = spacing * dpi / 1440.0;
  ASSERT_GT(pitch, 5.0);
  const std::vector<qvtest::InkBand> bands = qvtest::InkBands(page);
  const std::vector<size_t> text = qvtest::TextLines(lines);
  // The page number closes the page below the listing.
  ASSERT_EQ(bands.size(), text.size() + 1) << "pitch " << pitch;
  // Each band's top less its line's place: the same for all but the glyphs' own tops (a
  // wrong pitch would spread them by a pixel a line).
  double lo = 1e9, hi = -1e9;
  for (size_t b = 0; b < text.size(); ++b) {
    const double offset = bands[b].top - double(text[b]) * pitch;
    lo = std::min(lo, offset);
    hi = std::max(hi, offset);
  }
  EXPECT_LE(hi - lo, 4.0) << "pitch " << pitch;
  EXPECT_GT(bands.back().top, bands[text.size() - 1].top + 10 * pitch);
}

// File > Print Preview of the results listing: the preview shows its one page.
TEST(YieldView, PrintPreviewShowsTheListingsPage) {
  ViewSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.doc->OnOpenDocument(s.Run()));
  s.view.OnCalculateEnergyYield();
  ASSERT_TRUE(s.view.ResultsShown());
  int pages = -1;
  QTimer::singleShot(0, [&pages] {
    auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(preview, nullptr);
    QCoreApplication::processEvents();
    if (auto* widget = preview->findChild<QPrintPreviewWidget*>()) {
      widget->updatePreview();
      pages = widget->pageCount();
    }
    preview->reject();
  });
  const int mode = s.view.m_nOutputMode;
  s.view.PreviewListing();
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(s.view.m_nOutputMode, mode);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}
