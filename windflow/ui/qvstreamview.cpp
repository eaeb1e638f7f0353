/*
 * Runs the flow calculation and shows its results as a listing or a chart. OnCalculate, or
 * LoadExistingResults for files already on disk, raises m_bResults; AnalyseResults then points
 * m_pFlowData at the document's run and prepares m_anal, and ShowResults displays by m_nMode: 1
 * for the listing, 4 for the chart. The chart's height, direction and style are kept counted from
 * 1 and its quantity from 0. While m_pCalc is set a calculation is running, and commands can still
 * arrive through its message pump.
 */
#include "windflow/ui/qvstreamview.h"

#include "datadocs/settings/qvflowdata.h"
#include "foundation/ui/listingoutput.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/frame.h"
#include "platform/ui/frame/pump.h"
#include "windflow/flowcalculate.h"
#include "windflow/resultslisting.h"
#include "datadocs/project/qvproject.h"
#include "windflow/ui/qvanalysissheet.h"
#include "windflow/ui/qvoutputdlg.h"
#include "windflow/ui/qvstreamgraphtype.h"
#include "windflow/ui/qvstreamr5doc.h"
#include "foundation/ui/dialogs/qvaxisscaledlg.h"
#include "toolbase/ui/graphtitleedit.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>

namespace {

// The calculation's pumps serve the window, the stop command among it.
class PumpingUI : public CQvStreamCalcUI {
 public:
  // Commands handled here re-enter the view in the middle of Calculate, which is why OnCalculate,
  // OnInitialUpdate and OnUpdate test m_pCalc.
  void Pump() override { plat::PumpMessages(); }
};

}  // namespace

// Keeps the chart over the whole of the view as the view is resized.
class CQvStreamView::ChartSizer : public QObject {
 public:
  explicit ChartSizer(CVcChart& chart) : chart_(chart) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The filter stays installed after the chart window is destroyed, so a resize may find no
    // chart to move.
    if (event->type() == QEvent::Resize && chart_.IsCreated()) {
      auto* w = static_cast<QWidget*>(watched);
      chart_.MoveWindow(0, 0, w->width(), w->height());
    }
    // False passes the event on, so the watched widget still handles its own resize.
    return false;
  }

 private:
  CVcChart& chart_;
};

// Only the tables' lines are split into columns; the heading keeps its labels whole.
CQvStreamView::CQvStreamView() { m_bSplitAtLabel = false; }

// The sizer holds a reference to m_chart and so goes first. Qt drops a destroyed event filter from
// the widget it watched.
CQvStreamView::~CQvStreamView() { delete m_pSizer; }

bool CQvStreamView::CanCalculate(CQvStreamR5Doc& doc) {
  // The run is looked at only once it is known to be open.
  if (!doc.IsRunOpen()) return false;
  const int32_t source = doc.GetRunData().m_header.Format;
  return source != 2 && source != 3 && source != 4;
}

void CQvStreamView::OnCalculate(CQvStreamR5Doc& doc, plat::FrameWindow& frame) {
  // A second start, pumped in while the first still runs, ends here.
  if (m_pCalc || !CanCalculate(doc)) return;
  // With the flags down, a repaint during the calculation removes the chart in OnDraw, and
  // PrintHeader and PrintBody add no results.
  m_bResults = false;
  m_bListingReady = false;
  Invalidate();
  PumpingUI ui;
  CQvStreamCalculate command(doc.GetProject(), doc.GetRunData());
  // The command keeps a pointer to a local object, so it must not be used beyond this function.
  command.m_pUI = &ui;
  int32_t range = 0;
  command.m_StartProgress = [&](int32_t steps) {
    if (!m_bShowProgress) return;
    // Kept for SetProgress, which closes the bar once the position reaches it: with 36 steps, 35
    // still moves the bar and 36 ends it.
    range = steps;
    frame.StartProgress("Calculating:", steps);
  };
  command.m_SetProgress = [&](int32_t position) {
    if (!m_bShowProgress) return;
    if (position < range) {
      frame.SetProgressPos(position);
    } else {
      frame.EndProgress();
      frame.SetPaneText(0, {});
    }
  };
  // Gives OnStopCalculation the running calculation to act on.
  command.m_OnRunning = [this](CQvStreamCalc* calc) { m_pCalc = calc; };
  const bool done = command.Calculate();
  // Cleared before anything else happens, as no calculation is left to stop and the other handlers
  // take a set pointer as one still running.
  m_pCalc = nullptr;
  // A calculation that did not finish leaves m_bResults false, so the old results are not shown
  // again here.
  if (!done) return;
  // The results now belong to the run as it stands; CanMakeOutput and LoadExistingResults both
  // refuse a changed run.
  doc.SetRunChanged(false);
  m_bResults = true;
  m_bListingReady = false;
  AnalyseResults(doc);
  m_nMode = 1;
  ShowResults();
}

void CQvStreamView::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  // The run file keeps the chart titles.
  if (auto* doc = dynamic_cast<CQvStreamR5Doc*>(GetDocument())) doc->GetRunData().m_pGraphTitles = &m_graphTitles;
  // A refresh pumped in during a calculation must not load result files while the calculation is
  // still at work.
  if (auto* doc = dynamic_cast<CQvStreamR5Doc*>(GetDocument()); doc && !m_pCalc)
    LoadExistingResults(*doc);
}

void CQvStreamView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  auto* doc = dynamic_cast<CQvStreamR5Doc*>(GetDocument());
  if (doc && doc->IsRunOpen()) {
    // An update with an open run selects the listing, even if the chart mode was set before.
    m_nMode = 1;
  } else if (!m_pCalc) {
    m_bResults = m_bListingReady = false;
    // The pointer leads into the document's run data, so it is dropped when the run is closed.
    m_pFlowData = nullptr;
    m_nMode = 0;
    // The chart shows the closed run's grids: it goes with them.
    m_chart.DestroyWindow();
  }
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQvStreamView::LoadExistingResults(CQvStreamR5Doc& doc) {
  // Lowered first, so that each early return below leaves the view without results.
  m_bResults = m_bListingReady = false;
  if (!doc.IsRunOpen()) {
    m_pFlowData = nullptr;
    return;
  }
  // Made only to ask for the results folder; no calculation is started. OnCheckOutput and
  // OnAnalysisData do the same.
  CQvStreamCalculate folders(doc.GetProject(), doc.GetRunData());
  const std::string base = folders.ResultsFolder() + doc.GetRunData().m_strRunName;
  // Stored results count only when the run is unchanged and both files exist; one file alone is
  // not enough.
  if (doc.IsRunChanged() || !plat::PathExists(base + ".FTV") || !plat::PathExists(base + ".FRF"))
    return;
  m_bResults = true;
  AnalyseResults(doc);
  m_nMode = 1;
  ShowResults();
}

bool CQvStreamView::AnalyseResults(CQvStreamR5Doc& doc) {
  m_pFlowData = &doc.GetRunData();
  m_strRunFile = plat::FileNamePart(doc.GetRunFileName());
  CQvStreamCalculate folders(doc.GetProject(), doc.GetRunData());
  // AnalyseProfile runs only after Init has succeeded. On failure the mode falls back to the
  // listing, and CanList still asks for m_bProfile before it allows more.
  const bool ok = m_anal.Init(&doc.GetProject(), m_pFlowData, folders.ResultsFolder()) &&
                  m_anal.AnalyseProfile();
  if (!ok) m_nMode = 1;
  return ok;
}

void CQvStreamView::ShowResults() {
  // A chart that can be shown ends the work here, before the chart window would be destroyed. If
  // ShowChart fails, the mode becomes 1 and the listing takes its place in the same call.
  if (m_nMode == 4 && ShowChart()) {
    m_bListingReady = true;
    return;
  }
  if (m_nMode == 4) m_nMode = 1;
  m_chart.DestroyWindow();
  if (m_pFlowData && m_nMode == 1) {
    // The length comes from the run's data, and a run with nothing to list leaves the listing's
    // size as it was.
    const int32_t body = FlowResultsLength(*m_pFlowData);
    if (body > 0) SetScreenListing(body, 5);
  }
  // PrintBody prints nothing until this is set, so it follows the sizing.
  m_bListingReady = true;
  Invalidate();
}

bool CQvStreamView::CanList(CQvStreamR5Doc& doc) const {
  return doc.IsRunOpen() && m_bResults && m_anal.m_bProfile;
}

void CQvStreamView::OnListing() {
  m_nMode = 1;
  ShowResults();
}

void CQvStreamView::OnExport() {
  if (!m_pFlowData || !m_bResults) return;
  // Mode 3 lasts only for the export. Mode 1 is set afterwards on a cancel too, so an export begun
  // from the chart ends at the listing.
  m_nMode = 3;
  bool tabs = false;
  if (const auto path = ChooseRunListingFile(m_strRunFile, "QVX", &tabs, "Wind flow listing  ", "Results")) {
    // The size is set again because a chart may have been on view, with no listing laid out.
    SetScreenListing(FlowResultsLength(*m_pFlowData), 5);
    // The tab setting of the file is lent to the view for the writing only; the screen listing
    // gets its own back.
    const bool tabbed = m_bTabDelimited;
    m_bTabDelimited = tabs;
    WriteListFile(*path);
    m_bTabDelimited = tabbed;
  }
  m_nMode = 1;
  ShowResults();
}

void CQvStreamView::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pFlowData || !m_bResults) return;
  // Column separators are turned off for the heading lines and then restored for the tables that
  // follow.
  const bool columns = m_bColumnSeparators;
  m_bColumnSeparators = false;
  for (const std::string& line : FlowResultsHeader(*m_pFlowData, m_strRunFile, m_anal))
    OutputLine(dc, line);
  m_bColumnSeparators = columns;
}

void CQvStreamView::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pFlowData || !m_bResults || !m_bListingReady) return;
  OutputListingItems(*this, dc, FlowResultsBody(*m_pFlowData, m_anal));
}

void CQvStreamView::OnStopCalculation() {
  // Also covers a stop command that comes when nothing is running.
  if (!m_pCalc) return;
  const bool yes = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                    plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  // The calculation may have ended while the question was open.
  if (!m_pCalc) return;
  if (yes) m_pCalc->Stop();
  else m_pCalc->ClearStop();
}

// ---------------------------------------------------------------------------- charts

const std::vector<float>& CQvStreamView::GraphDirections() const {
  // Sector directions apply only with ProfileSpec 2 and a quantity above 1: quantity 3 then uses
  // them, while quantity 1 keeps the calculation directions. OnGraphs makes the same test when it
  // presets the dialog, and the two must agree or the direction number would index the wrong list.
  const bool rose = m_pFlowData && m_pFlowData->ProfileSpec == 2 && m_nGraphQuantity > 1;
  return rose ? m_anal.m_sectorDirections : m_anal.m_directions;
}

void CQvStreamView::OnGraphs(CQvStreamR5Doc& doc) {
  if (!CanList(doc)) return;
  const std::string runName = doc.GetRunData().m_strRunName;
  // The file is looked for again, as it may have gone since the results were analysed.
  if (!plat::PathExists(m_anal.ResultPath(".FTV"))) {
    plat::MessageBox("The output data for run\n\n" + runName + " does not exist");
    m_nMode = 1;
    ShowResults();
    return;
  }
  const CQVFlowData& run = doc.GetRunData();
  const bool rose = run.ProfileSpec == 2;
  CQvStreamGraphType dlg(GetWidget());
  // Offers no more heights than were analysed: 5 heights with m_nHeights 3 gives the first 3. The
  // inner max turns a negative count into 0 before it becomes unsigned, where it would otherwise
  // be huge.
  dlg.m_heights.assign(run.m_heights.begin(), run.m_heights.begin() + std::min<size_t>(run.m_heights.size(), size_t(std::max(m_anal.m_nHeights, 0))));
  dlg.m_calcDirections = m_anal.m_directions;
  dlg.m_roseDirections = m_anal.m_sectorDirections;
  dlg.m_bRoseFile = rose;
  dlg.m_bTurbineFile = !run.TurbineFile.empty();
  dlg.m_choice.quantity = m_nGraphQuantity;
  // The dialog counts from 0 and the view from 1, so style 1 is plot type 0. The quantity is
  // counted from 0 in both.
  dlg.m_choice.plotType = m_nGraphStyle - 1;
  dlg.m_choice.height = m_nGraphHeight - 1;
  (rose && m_nGraphQuantity > 1 ? dlg.m_choice.roseDirection : dlg.m_choice.calcDirection) = m_nGraphDirection - 1;
  // A cancel leaves the graph settings and the present display as they were.
  if (dlg.DoModal() != plat::IdOk) return;
  m_nGraphQuantity = dlg.m_choice.quantity;
  m_nGraphStyle = dlg.m_choice.plotType + 1;
  m_nGraphHeight = dlg.m_choice.height + 1;
  // The dialog holds an index for each direction list; the one that applies to the quantity is
  // taken and counted from 1 again.
  m_nGraphDirection = GraphTypeDirection(dlg.m_choice, rose) + 1;
  m_nMode = 4;
  ShowResults();
}

bool CQvStreamView::ShowChart() {
  // A change of style alone, from 1 to 2 for instance, leaves the three cached numbers matching,
  // so the rows already extracted are used again.
  if (!m_pFlowData || !m_bResults) return false;
  // The grid, extracted again only when the plane or the quantity changed.
  if (m_nCacheHeight != m_nGraphHeight || m_nCacheDirection != m_nGraphDirection ||
      m_nCacheQuantity != m_nGraphQuantity || m_anal.m_rows.empty()) {
    // The rows are another's from here on: a failed extraction leaves no choice cached.
    m_nCacheHeight = m_nCacheDirection = m_nCacheQuantity = -1;
    if (!m_anal.GetGridData(m_nGraphQuantity, m_nGraphDirection, m_nGraphHeight)) return false;
    m_nCacheHeight = m_nGraphHeight;
    m_nCacheDirection = m_nGraphDirection;
    m_nCacheQuantity = m_nGraphQuantity;
  }
  // An existing chart window is kept and only given new settings and data.
  if (!m_chart.IsCreated()) {
    // Over the view's client area, the scrolled listing's own window.
    auto* area = qobject_cast<QAbstractScrollArea*>(GetWidget());
    // The viewport is the part inside the scroll bars; a widget that is no scroll area is used
    // whole.
    QWidget* client = area ? area->viewport() : GetWidget();
    if (!client || !m_chart.Create("First Impression", 0, 0, client->width(), client->height(), client, 1000)) {
      plat::MessageBox("Chart not created.\n\nCQvStreamView::SetUpResults()");
      return false;
    }
    // Made once and kept through later destroying and creating of the chart, since it refers to
    // the m_chart object and not to its window.
    if (!m_pSizer) {
      m_pSizer = new ChartSizer(m_chart);
      client->installEventFilter(m_pSizer);
    }
    m_chart.SetMouseHandlers([this](int32_t, int, int) { m_chart.SetRepaint(true); },
                             [this](int32_t button, int x, int y) {
                               if (button != CVcChart::kRightButton) return;
                               // Repainting is off before the menu opens over the chart; the first
                               // handler turns it on again when it is next called.
                               m_chart.SetRepaint(false);
                               m_popup.TrackPopup(m_chart.GetWidget(), x, y, &m_chart);
                             });
  }
  // Comes after the extraction, because the scale and the axis titles are read from m_anal. Title
  // and scale changes call it alone, as the plotted values stay the same.
  SetUpChart();
  FillChartData();
  // No listing under the chart: its scroll bars go.
  m_nOutputMode = 4;
  UpdateScrollSizes();
  m_chart.GetWidget()->update();
  return true;
}

namespace {

std::string AxisTitle(const char* name, int64_t first, int64_t second) {
  char text[160];
  // The text is cut to fit the buffer if need be. "Easting" with 400000 and 402000 gives "Easting
  // -  400000 to 402000" between six spaces on each side.
  std::snprintf(text, sizeof text, "      %s  -  %lld to %lld      ", name, static_cast<long long>(first),
                static_cast<long long>(second));
  return text;
}

}  // namespace

void CQvStreamView::SetUpChart() {
  // Comes first, since the value axis and the colour bands below are both taken from m_scale.
  SetFlowValueScale(m_scale, m_nGraphQuantity, m_customScale, m_anal.m_fMin, m_anal.m_fMax);
  const QVGraphTitles& t = m_graphTitles;
  CQvChartTitleSettings titles;
  titles.customMain = t.MainCustom, titles.customSub1 = t.Sub1Custom, titles.showSub1 = t.Sub1Show;
  titles.customSub2 = t.Sub2Custom, titles.showSub2 = t.Sub2Show;
  titles.customXAxis = t.XAxisCustom, titles.customYAxis = t.YAxisCustom;
  titles.main = t.Main, titles.sub1 = t.Sub1, titles.sub2 = t.Sub2, titles.xAxis = t.XAxis, titles.yAxis = t.Yaxis;
  const std::vector<float>& directions = GraphDirections();
  // The direction is counted from 1, so 3 reads directions[2]. A number outside the list gives 0.0
  // instead of reading past its end, and the height is guarded in the same way.
  const double d = m_nGraphDirection >= 1 && size_t(m_nGraphDirection) <= directions.size()
                       ? directions[size_t(m_nGraphDirection - 1)] : 0.0;
  const double h = m_pFlowData && m_nGraphHeight >= 1 && size_t(m_nGraphHeight) <= m_pFlowData->m_heights.size()
                       ? m_pFlowData->m_heights[size_t(m_nGraphHeight - 1)] : 0.0;
  // Without OpenGL the chart draws the surface as contours and says so itself.
  const bool surface = m_nGraphStyle == 1;
  m_chart.SetChartType(surface ? CVcChart::kSurface : CVcChart::kContour);
  m_chart.SetTitle("      " + FlowChartTitle(titles, m_nGraphQuantity, d, h) + "      ");
  const CMapRegion& r = m_anal.m_region;
  const int64_t west = r.GetXMin(), south = r.GetYMin();
  // The points span one spacing fewer than their count: from 400000, 101 columns at 50 end at
  // 405000. The product is widened to 64 bits before multiplying.
  const int64_t east = west + int64_t(r.GetNumX() - 1) * r.GetSpacing();
  const int64_t north = south + int64_t(r.GetNumY() - 1) * r.GetSpacing();
  std::string column = AxisTitle("Easting", west, east);
  // Only the wording differs between the two plots; FillChartData stores the rows in the same
  // order for both.
  std::string row = surface ? AxisTitle("Northing", north, south) : AxisTitle("Northing", south, north);
  // A custom axis title replaces the one with the range, after its placeholders have been filled.
  if (t.XAxisCustom) column = "      " + FlowChartPlaceholders(t.XAxis, m_nGraphQuantity, d, h) + "      ";
  if (t.YAxisCustom) row = "      " + FlowChartPlaceholders(t.Yaxis, m_nGraphQuantity, d, h) + "      ";
  m_chart.SetAxisTitles(column, row);
  m_chart.SetValueAxis(m_scale.minimum, m_scale.maximum, m_scale.step);
  const CQvChartBands bands = FlowChartBands(m_scale);
  m_chart.SetBands(bands.starts, bands.colours);
}

void CQvStreamView::FillChartData() {
  const int32_t rows = m_anal.m_ny, columns = m_anal.m_nx;
  // Checked before the chart is resized, so a grid that is empty or short of rows leaves the
  // chart's data alone.
  if (rows < 1 || columns < 1 || m_anal.m_rows.size() < size_t(rows)) return;
  m_chart.SetDataSize(rows, columns);
  for (int32_t i = 1; i <= rows; ++i) {
    // Chart cells count from 1 and the rows go in reversed: of 4 rows, chart row 1 takes m_rows[3]
    // and row 4 takes m_rows[0].
    const std::vector<float>& source = m_anal.m_rows[size_t(rows - i)];
    // A row shorter than the grid ends early, and its remaining cells are not written.
    for (int32_t j = 1; j <= columns && size_t(j) <= source.size(); ++j) m_chart.SetData(i, j, source[size_t(j - 1)]);
  }
}

void CQvStreamView::OnDraw(plat::DC* dc) {
  // The chart window covers the view and paints itself; without results it goes.
  if (!m_pFlowData || !m_bResults) m_chart.DestroyWindow();
  if (m_nMode == 4 && m_chart.IsCreated()) return;
  CListView::OnDraw(dc);
}

void CQvStreamView::OnGraphTitles(CQvStreamR5Doc& doc) {
  if (!EditGraphTitles(GetWidget(), m_graphTitles)) return;
  // The titles are kept with the run, so a change to them has to be saved with it, whether or not
  // a chart is on view.
  doc.SetModifiedFlag(true);
  if (m_chart.IsCreated()) {
    plat::BusyGuard busy;
    SetUpChart();
    m_chart.GetWidget()->update();
  }
}

void CQvStreamView::OnVerticalScale() {
  qvdlg::CQVAxisScaleDlg dlg(GetWidget());
  dlg.m_bDivisionsForm = 0;
  dlg.m_bCustomScale = m_customScale.on ? 1 : 0;
  dlg.m_dMinimum = m_customScale.minimum;
  dlg.m_dMaximum = m_customScale.maximum;
  dlg.m_dIncrement = m_customScale.increment;
  // No usable custom increment yet: the dialog opens with the scale now in use instead.
  if (dlg.m_dIncrement <= 0) {
    dlg.m_dMinimum = m_scale.minimum;
    dlg.m_dMaximum = m_scale.maximum;
    dlg.m_dIncrement = m_scale.step;
  }
  if (dlg.DoModal() != plat::IdOk) return;
  // The new values are stored before they are tested, so the old ones are kept for a refusal.
  const CQvChartCustomScale previous = m_customScale;
  m_customScale.on = dlg.m_bCustomScale != 0;
  m_customScale.minimum = dlg.m_dMinimum;
  m_customScale.maximum = dlg.m_dMaximum;
  m_customScale.increment = dlg.m_dIncrement;
  // Too many divisions: refused, and the scale before kept.
  CQvChartScale trial = m_scale;
  // Tried on a copy, so m_scale stays as drawn if the scale is refused. An empty answer means
  // accepted.
  const std::string refused = SetFlowValueScale(trial, m_nGraphQuantity, m_customScale, m_anal.m_fMin, m_anal.m_fMax);
  if (!refused.empty()) {
    plat::MessageBox(refused);
    m_customScale = previous;
    return;
  }
  if (m_chart.IsCreated()) {
    plat::BusyGuard busy;
    SetUpChart();
    m_chart.GetWidget()->update();
  }
}

// ---------------------------------------------------------------------------- output

bool CQvStreamView::CanMakeOutput(CQvStreamR5Doc& doc) const {
  // Output is offered only when the results belong to the run's present data.
  return CanList(doc) && !doc.IsRunChanged();
}

void CQvStreamView::OnCreateOutputData(CQvStreamR5Doc& doc) {
  if (!m_bResults || !doc.IsRunOpen()) return;
  // The analysis is prepared afresh before the dialog, and the display returns to the listing even
  // if the dialog is then cancelled.
  AnalyseResults(doc);
  m_nMode = 1;
  ShowResults();
  const CQVFlowData& run = doc.GetRunData();
  CQVOutputDlg dlg(GetWidget());
  dlg.m_bSpeed = m_bWindSpeedOut, dlg.m_bWatts = m_bPowerDensityOut, dlg.m_bEnergy = m_bEnergyOut;
  dlg.m_names = OutputFileNames(run.m_strRunName, !run.TurbineFile.empty());
  if (dlg.DoModal() != plat::IdOk) return;
  plat::BusyGuard busy;
  // The choices are remembered for the next time the dialog opens.
  m_bWindSpeedOut = dlg.m_bSpeed, m_bPowerDensityOut = dlg.m_bWatts, m_bEnergyOut = dlg.m_bEnergy;
  if (m_bWindSpeedOut) {
    // The stored flag comes down before the grids are created, so the call sees no stored ones in
    // use; the other two kinds keep the same order.
    m_anal.m_bStoredSpeed = false;
    m_anal.CreateSpeedGrids();
  }
  if (m_bPowerDensityOut) {
    m_anal.m_bStoredWatts = false;
    m_anal.CreateWattsGrids();
  }
  // Energy needs a turbine file, so a choice remembered from another run is not enough by itself.
  if (m_bEnergyOut && !run.TurbineFile.empty()) {
    m_anal.m_bStoredEnergy = false;
    m_anal.CreateEnergyGrids();
  }
  // Heights and directions count from 1 and quantities from 0, so these values match no choice and
  // the next chart extracts its grid again.
  m_nCacheHeight = m_nCacheDirection = 0;
  m_nCacheQuantity = -1;
}

void CQvStreamView::OnCheckOutput(CQvStreamR5Doc& doc) {
  if (!doc.IsRunOpen()) return;
  CQvStreamCalculate folders(doc.GetProject(), doc.GetRunData());
  CQVOutputCheckDlg dlg(folders.ResultsFolder(), doc.GetRunData().m_strRunName, GetWidget());
  if (dlg.DoModal() != plat::IdOk) return;
  // The three answers come in the order speed, watts, energy. After a cancel the flags keep their
  // values.
  m_anal.m_bStoredSpeed = dlg.m_use[0] != 0;
  m_anal.m_bStoredWatts = dlg.m_use[1] != 0;
  m_anal.m_bStoredEnergy = dlg.m_use[2] != 0;
}

void CQvStreamView::OnToggleLastBinIntegration() {
  // Switched before the message, which therefore names the method now in force.
  m_anal.m_bPre42 = !m_anal.m_bPre42;
  plat::MessageBox(m_anal.m_bPre42
                       ? "Using pre release 4.2 energy yield calculation - small error in last wind speed bin integration."
                       : "Using release 4.2 energy yield calculation - correction to last wind speed bin integration.");
}

void CQvStreamView::OnAnalysisData(CQvStreamR5Doc& doc) {
  if (!doc.IsRunOpen()) return;
  CQVFlowData& run = doc.GetRunData();
  CQVAnalysisValues values = AnalysisSheetValues(run, doc.GetProject().GetFolder(), doc.GetProject().GetTurbinePath());
  bool ok;
  // An installed function takes the place of the dialog. Both work on a copy of the values, so a
  // cancel leaves the run untouched.
  if (m_AnalysisSheet) {
    ok = m_AnalysisSheet(values);
  } else {
    CQVAnalysisSheet sheet(GetWidget());
    ok = sheet.Run(values);
  }
  if (!ok) return;
  ApplyAnalysisValues(values, run);
  m_nMode = 1;
  CQvStreamCalculate folders(doc.GetProject(), run);
  const std::string base = folders.ResultsFolder() + run.m_strRunName;
  // New analysis values need no new flow calculation: stored results of an unchanged run are
  // analysed again with them. The cached numbers are reset because the grid held was extracted
  // with the earlier values.
  if (!doc.IsRunChanged() && plat::PathExists(base + ".FTV") && plat::PathExists(base + ".FRF")) {
    m_bResults = true;
    m_nCacheHeight = m_nCacheDirection = 0;
    m_nCacheQuantity = -1;
    AnalyseResults(doc);
    ShowResults();
  }
  Invalidate();
  // The analysis values belong to the run, so it is marked for saving even when no results were
  // found.
  doc.SetModifiedFlag(true);
}
