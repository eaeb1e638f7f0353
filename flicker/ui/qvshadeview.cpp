/*
 * Runs the flicker analysis and map creation and shows the results as summary listings, detailed
 * listings or a graph. m_bResultsValid says whether the document's calculation holds usable
 * results, and m_nOutputMode whether the listing (1) or the graph (4) is shown. Commands change
 * the selection members and then call SetUpResults, which sizes the listing and builds or removes
 * the chart; PrintBody later produces the lines from the same members. A calculation pumps
 * messages while it runs, so handlers can be entered in the middle of it, and m_bCalculating keeps
 * them from disturbing it.
 */
#include "flicker/ui/qvshadeview.h"

#include "flicker/calc/flikdata.h"
#include "flicker/flickerlisting.h"
#include "flicker/shademapgrids.h"
#include "flicker/shaderesults.h"
#include "flicker/ui/qvshadedialogs.h"
#include "flicker/ui/qvshader5doc.h"
#include "foundation/ui/dialogs/qvaxisscaledlg.h"
#include "foundation/ui/listingoutput.h"
#include "mapview/ui/dialogs/mapregionsdlg.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/frame/frame.h"
#include "toolbase/ui/graphtitleedit.h"
#include "platform/ui/frame/pump.h"

#include <QMainWindow>

#include <algorithm>

namespace {

// The calculation's progress in the frame's status bar; its pumps serve the window, the
// stop command among it.
class ShadeHost : public IShadowCalcHost {
 public:
  // The frame is not owned and may be null; progress calls then leave the status bar alone, and
  // pumping goes on.
  explicit ShadeHost(plat::FrameWindow* frame) : m_pFrame(frame) {}
  void StartProgress(int32_t range) override {
    if (m_pFrame) m_pFrame->StartProgress("Calculating:", range);
    // The bar shows, and Stop can be chosen, before the first pair.
    plat::PumpMessages(true);
  }
  void SetProgress(const std::string& text, int32_t position) override {
    if (!m_pFrame) return;
    m_pFrame->SetProgressPos(position);
  }
  void EndProgress() override {
    if (!m_pFrame) return;
    m_pFrame->EndProgress();
    m_pFrame->SetPaneText(0, {});
  }
  void Pump() override { plat::PumpMessages(); }
  void ShowCoverage(CQVMapCover& cover, const CMapRegion& region) override {
    qvdlg::ShowMapCoverage(cover, region, m_pFrame ? m_pFrame->Window() : nullptr);
  }

 private:
  plat::FrameWindow* m_pFrame;
};

// Drops the folder and the last extension: "site.a.QVK" becomes "site.a", and a name without a dot
// stays whole.
std::string RunName(const std::string& file) {
  std::string name = plat::FileNamePart(file);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

// Only the tables' lines are split into columns; the heading keeps its labels whole.
CQvShadeView::CQvShadeView() {
  m_bSplitAtLabel = false;
  // The date display and shutdown format last between sessions: read here, written back by the
  // destructor. The format's initial member value serves as the default.
  m_nDateDisplay = plat::GetProfileInt("LIST", "Date", 0) != 0;
  m_strShutdownFormat = plat::GetProfileString("SHUTDOWN", "Format", m_strShutdownFormat);
}

CQvShadeView::~CQvShadeView() {
  plat::WriteProfileInt("LIST", "Date", m_nDateDisplay);
  plat::WriteProfileString("SHUTDOWN", "Format", m_strShutdownFormat);
}

// Null when there is no document or it is of another type, which is why callers test the result.
CQvShadeR5Doc* CQvShadeView::Doc() const { return dynamic_cast<CQvShadeR5Doc*>(GetDocument()); }

// Asks the project's questions in turn; the first answer other than Yes stops the calculation, and
// a project that raises none passes.
bool CQvShadeView::CheckSite() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc) return false;
  for (const std::string& q : ShadeSiteQuestions(doc->GetProject()))
    if (plat::MessageBox(q, {}, plat::Buttons::YesNo, plat::Icon::None) != plat::IdYes) return false;
  return true;
}

void CQvShadeView::OnFlickerAnalysis() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || m_bCalculating) return;
  // Results are dropped before the questions, so an analysis the user then declines still leaves
  // the view without results.
  m_bResultsValid = false;
  m_bDisplayReady = false;
  DestroyChart();
  Invalidate();
  if (!CheckSite()) return;
  // The refresh comes before the layout is read, so the layout is checked against the refreshed
  // project. An unset callback is skipped.
  if (m_Refresh && !m_Refresh()) return;
  if (!doc->ReadLayout()) return;
  // Holds the program busy until the function returns, which also makes the frame refuse to close.
  plat::BusyGuard busy;
  CQVShadowCalc& calc = doc->GetShadowCalc();
  calc.m_pFlikData = &doc->GetRunData();
  calc.m_pLayout = &doc->GetLayout();
  ShadeHost host(m_pFrame);
  // The host lives on this stack frame, so it must be detached before returning; no path between
  // here and SetHost(nullptr) leaves early.
  calc.SetHost(&host);
  // Clears a stop left from an earlier calculation, which would otherwise carry over into this
  // one.
  calc.m_bStop = false;
  if (calc.Initialise(1)) {
    if (calc.m_bRelease4SunHeight)
      plat::MessageBox("The release 4 method of calculating minimum sun height is being used.");
    else if (!calc.m_bUseMinSunHeight)
      plat::MessageBox("The minimum sun height is not being used in the calculation.");
    // Set just around the calculation: Stop works only while it is true, and updates arriving
    // through the pump then leave the view's state alone.
    m_bCalculating = true;
    const bool done = calc.Calculate() != 0;
    m_bCalculating = false;
    if (done) {
      // Must precede SetUpResults, which does nothing but remove the chart while results are
      // invalid. A calculation that returns 0 leaves the view empty.
      m_bResultsValid = true;
      SetUpResults();
    }
  }
  calc.SetHost(nullptr);
  Invalidate();
}

// Works on the separate map calculation, so the analysis results on show survive it. The order is
// the same as for an analysis: questions, refresh, layout, then the calculation with a temporary
// host.
void CQvShadeView::OnMapCreation() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || m_bCalculating) return;
  CFlikData& run = doc->GetRunData();
  if (run.UseRealWorld && !run.TimeSeries.empty() &&
      plat::MessageBox("Shadow Flicker map generation cannot include real World Data.\n\nContinue?", {},
                       plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes)
    return;
  CQVShadowMapCalc& map = doc->GetMapCalc();
  CQvShadeMapGridDlg dlg(run.GetPathName(), GetWidget());
  dlg.m_fViewHeight = map.m_fViewHeight;
  if (!(m_MapGridRun ? m_MapGridRun(dlg) : dlg.DoModal() == plat::IdOk)) return;
  // Kept as soon as the dialog is confirmed, so the height is offered again even if a later step
  // gives up.
  map.m_fViewHeight = dlg.m_fViewHeight;
  if (!CheckSite()) return;
  if (m_Refresh && !m_Refresh()) return;
  // The layout read for valid results is the one they were calculated from.
  if (!m_bResultsValid && !doc->ReadLayout()) {
    plat::MessageBox("Failure opening data files");
    return;
  }
  plat::BusyGuard busy;
  map.m_pFlikData = &run;
  map.m_pLayout = &doc->GetLayout();
  ShadeHost host(m_pFrame);
  map.SetHost(&host);
  map.m_bStop = false;
  if (map.Initialise()) {
    if (map.m_bRelease4SunHeight)
      plat::MessageBox("The release 4 method of calculating minimum sun height is being used.");
    m_bCalculating = true;
    const bool done = map.Run() != 0;
    m_bCalculating = false;
    std::string message;
    // The grids are written only after a run that returns nonzero; a failure to write them is
    // reported with the writer's own message.
    if (done && !WriteShadeMapGrids(map, run.GetPathName(), message))
      plat::MessageBox(message, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  }
  map.SetHost(nullptr);
  Invalidate();
}

// Arrives through the calculation's message pump, so the calculation waits while the question is
// open.
void CQvShadeView::OnStopCalculation() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !m_bCalculating) return;
  const bool yes = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                    plat::Buttons::YesNo) == plat::IdYes;
  // Both flags are set because the view does not track which calculation is running; each is
  // cleared again when its own calculation starts.
  doc->GetShadowCalc().m_bStop = yes;
  doc->GetMapCalc().m_bStop = yes;
}

// Gathers the members that select a listing, so that the line count in SetUpResults and the output
// in PrintBody come from the same choice. House, window and turbine count from 1, with 0 for no
// particular one.
ShadeListingChoice CQvShadeView::ListingChoice() const {
  ShadeListingChoice c;
  c.type = m_nListType;
  c.house = m_nListHouse, c.window = m_nListWindow, c.turbine = m_nListTurbine;
  c.showDate = m_nDateDisplay != 0;
  c.shutdown = m_nShutdown != 0;
  c.shutdownFormat = m_strShutdownFormat;
  if (CQvShadeR5Doc* doc = Doc(); doc && doc->HasRunData()) {
    c.realWorld = ShadeUsesRealWorld(doc->GetRunData());
    c.year = doc->GetRunData().ShadowYear;
  }
  return c;
}

void CQvShadeView::OnDetailedListing() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  const CQVShadowCalc& calc = doc->GetShadowCalc();
  CQVListTypeDlg dlg(GetWidget());
  const int32_t type = m_nListType;
  // A detailed type is 10 plus the grouping, plus 10 for single events or 20 for merged ones. Type
  // 21 gives grouping 1 with each event; type 31 gives grouping 1 merged. Summary types, below 10,
  // open the dialog on grouping 0.
  dlg.m_nGrouping = type >= 10 ? type % 10 : 0;
  dlg.m_nEachEvent = type >= 20 && type < 30;
  dlg.m_nMerged = type >= 30;
  if (m_nOutputMode == 4) {
    // The graph's selection becomes the listing's.
    if (type < 3) {
      // A summary has no selection of its own, so the dialog starts with everything.
      m_nListHouse = m_nListWindow = m_nListTurbine = 0;
    } else if (type % 10 == 2) {
      // A turbine listing takes the graph's turbine only if it already named one. House and window
      // matter just to type 22 here and are otherwise cleared.
      if (m_nListTurbine) m_nListTurbine = m_nGraphTurbine;
      m_nListHouse = type == 22 ? std::max(0, m_nGraphHouse) : 0;
      m_nListWindow = type == 22 ? std::max(0, m_nGraphWindow) : 0;
    } else {
      m_nListHouse = std::max(0, m_nGraphHouse);
      m_nListWindow = std::max(0, m_nGraphWindow);
      m_nListTurbine = type == 20 || type == 21 ? m_nGraphTurbine : 0;
    }
  }
  CQvShadeReceptors& r = dlg.m_r;
  FillReceptors(r, m_nListHouse, m_nListWindow, m_nListTurbine);
  dlg.m_nDate = m_nDateDisplay;
  dlg.m_nShutdown = m_nShutdown;
  dlg.m_strFormat = m_strShutdownFormat;
  if (!(m_ListTypeRun ? m_ListTypeRun(dlg) : dlg.DoModal() == plat::IdOk)) return;
  // The reverse of the split above: grouping 2 with merged gives 2 + 10 + 20 = 32.
  m_nListType = dlg.m_nGrouping + 10 + (dlg.m_nEachEvent ? 10 : 0) + (dlg.m_nMerged ? 20 : 0);
  // Dialog positions count from 0 and the members from 1, so position 2 is stored as house 3, and
  // 0 stays free to mean all.
  m_nListHouse = r.houseChoice ? r.housePosition + 1 : 0;
  m_nListWindow = r.windowChoice ? r.window : 0;
  m_nListTurbine = r.turbineChoice ? r.turbinePosition + 1 : 0;
  // The next three lines clear selections that do not apply: a turbine for types 10 and 11, a
  // house for type 12, and a window whenever no house is chosen.
  if (m_nListType == 10 || m_nListType == 11) m_nListTurbine = 0;
  if (m_nListType == 12) m_nListHouse = 0;
  if (m_nListHouse == 0) m_nListWindow = 0;
  // Shutdown settings are taken over for type 32 alone, and the format only when shutdown is on,
  // so other choices leave the stored ones untouched.
  if (m_nListType == 32) {
    m_nShutdown = dlg.m_nShutdown;
    if (m_nShutdown) m_strShutdownFormat = dlg.m_strFormat;
  }
  m_nDateDisplay = dlg.m_nDate;
  m_nOutputMode = 1;
  SetUpResults();
}

// Turns the members' numbering, where 0 is all, into the dialog's choice flags and positions.
// House 3 becomes choice true, position 2; house 0 becomes choice false, with the position held at
// 0 so that it stays a valid index.
void CQvShadeView::FillReceptors(CQvShadeReceptors& r, int32_t house, int32_t window, int32_t turbine) const {
  CQvShadeR5Doc* doc = Doc();
  if (!doc) return;
  const CQVShadowCalc& calc = doc->GetShadowCalc();
  for (const ShadowHouse& h : calc.m_Terrain.m_Houses) {
    r.houses.push_back(h.ident);
    r.windowCounts.push_back(h.windowCount);
  }
  for (const ShadowTurbine& t : calc.m_Terrain.m_Turbines) r.turbines.push_back(t.ident);
  r.houseChoice = house != 0;
  r.housePosition = std::max(0, house - 1);
  r.windowChoice = window != 0;
  // Windows are numbered from 1 in the dialog too, so unlike houses and turbines there is no
  // shift.
  r.window = std::max(1, window);
  r.turbineChoice = turbine != 0;
  r.turbinePosition = std::max(0, turbine - 1);
}

ShadeGraphChoice CQvShadeView::GraphChoice() const {
  ShadeGraphChoice c;
  c.house = m_nGraphHouse, c.window = m_nGraphWindow, c.turbine = m_nGraphTurbine;
  c.realWorld = m_nGraphRealWorld != 0;
  c.sunriseSunset = m_bSunriseSunset != 0;
  return c;
}

void CQvShadeView::OnGraph() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  // With the graph already shown, the dialog opens on the graph's own selection instead.
  if (m_nOutputMode != 4) {
    // From a detailed listing the graph shows its selection; from a summary, everything.
    if (m_nListType > 2) {
      m_nGraphHouse = std::max(0, m_nListHouse);
      m_nGraphWindow = std::max(0, m_nListWindow);
      m_nGraphTurbine = m_nListTurbine;
    } else {
      m_nGraphHouse = m_nGraphWindow = m_nGraphTurbine = 0;
    }
  }
  CQVGraphTypeDlg dlg(GetWidget());
  FillReceptors(dlg.m_r, m_nGraphHouse, m_nGraphWindow, m_nGraphTurbine);
  dlg.m_nRealWorld = m_nGraphRealWorld;
  dlg.m_bUsesRealWorld = doc->GetRunData().UseRealWorld != 0;
  if (!(m_GraphTypeRun ? m_GraphTypeRun(dlg) : dlg.DoModal() == plat::IdOk)) return;
  const CQvShadeReceptors& r = dlg.m_r;
  m_nGraphRealWorld = dlg.m_nRealWorld;
  m_nGraphHouse = r.houseChoice ? r.housePosition + 1 : 0;
  // A window number means something only within a house, so it is dropped when all houses are
  // shown.
  m_nGraphWindow = r.houseChoice && r.windowChoice ? r.window : 0;
  m_nGraphTurbine = r.turbineChoice ? r.turbinePosition + 1 : 0;
  m_nOutputMode = 4;
  SetUpResults();
}

// Both values are references on purpose: "edited" is a field of the dialog, read after it closes,
// and "value" is the run's own. Confirming an unchanged value keeps the results; a changed one
// marks the run modified and discards them, as they no longer match it.
void CQvShadeView::ChangeRunValue(plat::Dialog& dlg, const int32_t& edited, int32_t& value) {
  CQvShadeR5Doc* doc = Doc();
  if (!(m_DialogRun ? m_DialogRun(dlg) : dlg.DoModal() == plat::IdOk) || edited == value) return;
  value = edited;
  doc->SetModifiedFlag(true);
  m_bResultsValid = m_bDisplayReady = false;
  DestroyChart();
  Invalidate();
}

void CQvShadeView::OnCalculationYear() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || m_bCalculating) return;
  CQvShadeYearDlg dlg(GetWidget());
  dlg.m_nYear = doc->GetRunData().ShadowYear;
  ChangeRunValue(dlg, dlg.m_nYear, doc->GetRunData().ShadowYear);
}

void CQvShadeView::OnVisibilityMode() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || m_bCalculating) return;
  CQvShadeVisModeDlg dlg(GetWidget());
  dlg.m_nMode = doc->GetRunData().VisibilityMode;
  ChangeRunValue(dlg, dlg.m_nMode, doc->GetRunData().VisibilityMode);
}

namespace {

std::vector<int32_t> WindowCounts(const CQVShadowCalc& calc) {
  std::vector<int32_t> counts;
  for (const ShadowHouse& h : calc.m_Terrain.m_Houses) counts.push_back(h.windowCount);
  return counts;
}

}  // namespace

void CQvShadeView::OnStepWindow(ShadeWindowStep step) {
  CQvShadeR5Doc* doc = Doc();
  // House 0 stands for all houses, from which there is no next window, so stepping needs a house
  // of at least 1.
  if (!doc || !HasResults() || m_nOutputMode != 4 || m_nGraphHouse < 1) return;
  // The window counts let the step cross from one house to another; house and window are both
  // updated in place.
  StepShadeWindow(WindowCounts(doc->GetShadowCalc()), step, m_nGraphHouse, m_nGraphWindow);
  SetUpResults();
}

void CQvShadeView::OnPageKey(bool down) {
  if (IsGraphShown())
    OnStepWindow(down ? ShadeWindowStep::Next : ShadeWindowStep::Previous);
  else
    ScrollPage(down);
}

void CQvShadeView::OnRButtonDown(plat::Point) {
  if (!IsGraphShown()) plat::MessageBox("Right click");
}

// Tells the frame whether the step actions of one direction are enabled; it looks ahead without
// moving the selection.
bool CQvShadeView::CanStepWindow(bool forward) const {
  CQvShadeR5Doc* doc = Doc();
  return doc && HasResults() && m_nOutputMode == 4 &&
         CanStepShadeWindow(WindowCounts(doc->GetShadowCalc()), forward, m_nGraphHouse, m_nGraphWindow);
}

void CQvShadeView::OnSunriseSunset() {
  if (m_nOutputMode != 4) return;
  // Affects the graph alone, so a redraw through SetUpResults is enough and nothing is
  // recalculated.
  m_bSunriseSunset = m_bSunriseSunset ? 0 : 1;
  SetUpResults();
}

void CQvShadeView::OnEditGraphTitles() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !HasResults() || m_nOutputMode != 4) return;
  // Edits the titles in place; OnInitialUpdate attached this same object to the run, so saving the
  // run picks them up.
  if (!EditGraphTitles(GetWidget(), m_graphTitles)) return;
  // Saved with the run; the results stay.
  doc->SetModifiedFlag(true);
  SetUpResults();
}

void CQvShadeView::DestroyChart() { m_pChart.reset(); }

void CQvShadeView::SetUpChart() {
  CQvShadeR5Doc* doc = Doc();
  QWidget* parent = GetWidget();
  if (!doc || !parent) return;
  plat::BusyGuard busy;
  // An existing chart is refilled, not replaced, so stepping through windows keeps the same
  // widget.
  if (!m_pChart) {
    m_pChart = std::make_unique<plat::ChartWidget>(parent);
    m_pChart->CoverParent();
    // The handler uses this view and m_pChart; both are there when it runs because the view owns
    // the chart.
    m_pChart->SetRightReleaseHandler([this](int x, int y) {
      m_chartMenu.TrackPopup(m_pChart->GetWidget(), x, y, m_pChart.get());
    });
  }
  FillChart(*m_pChart, doc->GetShadowCalc(), GraphChoice(), m_graphTitles, doc->GetRunData().m_header.Title, XScale(),
            m_yScale);
}

void CQvShadeView::OnAxisScale(bool yAxis) {
  if (!HasResults() || m_nOutputMode != 4) return;
  AxisDialogValues& v = yAxis ? m_yAxisDlg : m_xAxisDlg;
  ShadeScale& scale = yAxis ? m_yScale : m_xScale;
  // The first time, the dialog starts from the scale on show; afterwards it returns to the user's
  // last entries, even if the custom scale has been turned off since.
  if (!v.used) {
    v.used = true;
    const ShadeScale shown = yAxis ? m_yScale : XScale();
    v.lo = shown.lo, v.hi = shown.hi, v.divisions = shown.divisions;
  }
  qvdlg::CQVAxisScaleDlg dlg(GetWidget());
  dlg.m_bDivisionsForm = 1;
  dlg.m_bCustomScale = v.custom;
  dlg.m_dMinimum = v.lo, dlg.m_dMaximum = v.hi, dlg.m_nDivisions = v.divisions, dlg.m_dIncrement = v.increment;
  if (!(m_AxisScaleRun ? m_AxisScaleRun(dlg) : dlg.DoModal() == plat::IdOk)) return;
  v.custom = dlg.m_bCustomScale;
  v.lo = dlg.m_dMinimum, v.hi = dlg.m_dMaximum, v.divisions = dlg.m_nDivisions, v.increment = dlg.m_dIncrement;
  // A custom scale gets at least one division, so 0 becomes 1. Without one the axis goes back to
  // its default, which XScale then fits to the number of days calculated.
  scale = v.custom ? ShadeScale{v.lo, v.hi, std::max(1, v.divisions)} : yAxis ? kShadeHourScale : kShadeDayScale;
  SetUpResults();
}

ShadeScale CQvShadeView::XScale() const {
  // Without a scale of the user's the days run to the calculation year's last.
  CQvShadeR5Doc* doc = Doc();
  if (m_xAxisDlg.custom || !doc) return m_xScale;
  return ShadeDayScale(doc->GetShadowCalc().m_nDays);
}

// Fills the chart from the arguments alone, without reading the view's members, so the caller
// decides which scales and selection apply.
void CQvShadeView::FillChart(plat::ChartWidget& chart, const CQVShadowCalc& calc, const ShadeGraphChoice& choice,
                             const QVGraphTitles& titles, const std::string& runTitle, const ShadeScale& x,
                             const ShadeScale& y) {
  chart.SetKind(plat::ChartWidget::Kind::XY);
  chart.SetFonts({12, 12, 10, true});
  chart.SetBackdrop(0xFFFFFF);
  chart.SetTitle(BuildShadeMainTitle(titles, runTitle, calc, choice));
  chart.SetAxisTitles(ShadeAxisTitle(titles, false, calc, choice), ShadeAxisTitle(titles, true, calc, choice));
  chart.SetValueScale(false, x.lo, x.hi, x.divisions);
  chart.SetValueScale(true, y.lo, y.hi, y.divisions);
  const ShadeGraphData data = MakeShadeGraph(calc, choice);
  chart.SetSeries(std::vector<std::string>(data.columns.size()), data.columns);
  // One pen for every band and curve.
  for (int32_t k = 0; k < data.series; ++k) chart.SetSeriesPen(k, 1, kGraphRed, kGraphGreen, kGraphBlue);
}


// Types 0, 1 and 2 list by window, house and turbine. Output mode 1 makes SetUpResults remove a
// graph, and the selection is cleared because a summary covers everything.
void CQvShadeView::OnSummaryListing(int32_t type) {
  m_nOutputMode = 1;
  m_nListType = type;
  m_nListHouse = m_nListWindow = m_nListTurbine = 0;
  SetUpResults();
}

void CQvShadeView::OnSummaryBasis() {
  // The basis goes to ShadeSummaryLines when the listing is printed; the calculated results are
  // untouched.
  m_nSummaryBasis = m_nSummaryBasis ? 0 : 1;
  plat::MessageBox(m_nSummaryBasis ? "Summary listing will be based on events - as prior to version 3.1.2.7"
                                   : "Summary listing will be based on days - version 3.1.2.7");
  SetUpResults();
  Invalidate();
}

void CQvShadeView::OnBoundaryLimit() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen()) return;
  // A reference into the calculation, so the switch is made there directly. Results on show are
  // kept; the new limit counts from the next analysis.
  int32_t& old = doc->GetShadowCalc().m_bOldBoundaryLimit;
  old = old ? 0 : 1;
  plat::MessageBox(old ? "Old boundary limit will be used (pre release 4.1.1.3).\n\n"
                         "If any window corner point is outside limit then\n"
                         "no calculation is made for that window."
                       : "New boundary limit will be used (release 4.1.1.3).\n\n"
                         "If any window corner point is inside limit then\n"
                         "all corner points are calculated for that window.");
}

void CQvShadeView::OnUseMinSunHeight() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc) return;
  CQVShadowCalc& calc = doc->GetShadowCalc();
  // The release 4 method excludes this switch, so it must be turned off before the minimum height
  // can be changed.
  if (calc.m_bRelease4SunHeight) {
    plat::MessageBox("You cannot change the use of minimum\nsun height when using release 4 mode.");
    return;
  }
  calc.m_bUseMinSunHeight = calc.m_bUseMinSunHeight ? 0 : 1;
  if (m_bResultsValid) {
    // Derives the listed shadows again from the full set, so no new analysis is needed. The
    // summaries are built from those lists and must be computed after them.
    calc.CopyShadowLists(calc.m_pShadowsAll, calc.m_pShadows, calc.m_bUseMinSunHeight);
    calc.ComputeSummaries();
  }
  SetUpResults();
}

// The single place where a changed selection, option or result takes effect, safe to call at any
// time: without valid results it removes the chart and returns.
void CQvShadeView::SetUpResults() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !m_bResultsValid) {
    DestroyChart();
    return;
  }
  // Types below 10 are summaries, the rest detailed. The length must match what PrintBody will
  // output, so both use the same type and choice. It is set for the graph too, ready for the
  // return to the listing.
  const int32_t lines = m_nListType < 10 ? ShadeSummaryLineCount(doc->GetShadowCalc(), m_nListType)
                                         : static_cast<int32_t>(
                                               ShadeDetailedLines(doc->GetShadowCalc(), ListingChoice()).size());
  SetScreenListing(lines, 5);
  m_bDisplayReady = true;
  if (m_nOutputMode == 4)
    SetUpChart();
  else
    DestroyChart();
  Invalidate();
}

void CQvShadeView::OnExportListing() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  bool tabs = false;
  if (const auto path = ChooseRunListingFile(plat::FileNamePart(doc->GetRunFileName()), "WKX", &tabs,
                                             "Shadow flicker listing  ", "Results")) {
    // The view's own tab setting is borrowed for the file and put back, so the export does not
    // alter later output.
    const bool tabbed = m_bTabDelimited;
    m_bTabDelimited = tabs;
    WriteListFile(*path);
    m_bTabDelimited = tabbed;
  }
  // The export goes back to the listing.
  m_nOutputMode = 1;
  SetUpResults();
}

void CQvShadeView::OnInitialUpdate() {
  // The run file keeps the graph titles.
  CQvShadeR5Doc* doc = Doc();
  // Done before the base's update, and whenever the view is initialised, because a newly opened
  // run has its own data object to attach to.
  if (doc && doc->HasRunData()) doc->GetRunData().AttachGraphTitles(&m_graphTitles);
  CListView::OnInitialUpdate();
  // A calculation in progress keeps its state; resetting the flags under it would lose the view's
  // place.
  if (m_bCalculating) return;
  m_bResultsValid = m_bDisplayReady = false;
  if (!doc || !doc->IsRunOpen() || doc->IsModified()) {
    m_nOutputMode = 0;
    DestroyChart();
  }
  ReloadDump();
}

// Shows an earlier analysis again without recalculating. A modified run is skipped, since the
// stored results belong to the run as saved, and a missing run or dump file simply leaves the view
// without results.
void CQvShadeView::ReloadDump() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || doc->IsModified()) return;
  CQVShadowCalc& calc = doc->GetShadowCalc();
  // Set before the calculation is asked for its dump path and initialised, as it works on this run
  // and layout.
  calc.m_pFlikData = &doc->GetRunData();
  calc.m_pLayout = &doc->GetLayout();
  if (!plat::PathExists(doc->GetRunData().GetPathName()) || !plat::PathExists(calc.GetDumpPath()))
    return;
  if (m_Refresh && !m_Refresh()) return;
  if (!doc->ReadLayout()) return;
  plat::BusyGuard busy;
  // Initialised with 0 where a new analysis passes 1; the results become valid only if both the
  // preparation and the reading succeed.
  if (calc.Initialise(0) && calc.ReadDump()) {
    m_bResultsValid = true;
    SetUpResults();
  }
}

void CQvShadeView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  CQvShadeR5Doc* doc = Doc();
  // While calculating, a closed or missing run does not clear the view. DropViewResults in the
  // document relies on this branch by updating the views with the run briefly marked closed.
  if ((!doc || !doc->IsRunOpen()) && !m_bCalculating) {
    // Closed: the next run opens on its listing, not on this run's graph.
    m_bResultsValid = m_bDisplayReady = false;
    m_nOutputMode = 0;
    DestroyChart();
  } else if (doc && doc->IsRunOpen() && m_nOutputMode != 4) {
    // An open run shows its listing unless the graph is on; this also brings back mode 0, left by
    // a closed run.
    m_nOutputMode = 1;
  }
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQvShadeView::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !m_bResultsValid) return;
  const bool columns = m_bColumnSeparators;
  // Heading lines are printed without column separators; the previous setting is restored so that
  // the body is not affected.
  m_bColumnSeparators = false;
  CFlikData& run = doc->GetRunData();
  for (const std::string& line :
       ShadePageHeader(run.GetProjectName(), RunName(doc->GetRunFileName()),
                       run.m_header.Title, doc->GetShadowCalc().m_strDumpTime))
    OutputLine(dc, line);
  m_bColumnSeparators = columns;
}

void CQvShadeView::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  const bool columns = m_bColumnSeparators;
  m_bColumnSeparators = true;
  if (m_nListType >= 10) {
    for (const ShadeLine& line : ShadeDetailedLines(doc->GetShadowCalc(), ListingChoice())) {
      // Set line by line, as a detailed listing mixes table rows with plain text, and separators
      // belong to the rows only.
      m_bColumnSeparators = line.table;
      OutputLine(dc, line.text);
    }
    m_bColumnSeparators = columns;
    return;
  }
  // Summary lines are output with separators on throughout, and the caller's setting is restored
  // at the end as in the detailed branch.
  for (const std::string& line : ShadeSummaryLines(doc->GetShadowCalc(), m_nListType, m_nSummaryBasis,
                                                   ShadeUsesRealWorld(doc->GetRunData())))
    OutputLine(dc, line);
  m_bColumnSeparators = columns;
}
