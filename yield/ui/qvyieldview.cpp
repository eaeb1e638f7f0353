/*
 * Runs the energy yield calculation for the document's run and shows its results as a listing, a
 * chart or an exported file. Results come from a new calculation or from the run's dump; both
 * routes pass CheckRunData and end in ResultsReady, which sets up the listing chosen last.
 * m_bResults says that m_calc holds results, m_bShown that the body may be output, and m_nListing
 * selects between the results proper and the four special listings. The menu handlers set
 * m_nListing first, then build, optionally export and finally display.
 */
#include "yield/ui/qvyieldview.h"

#include "datadocs/layout/layout.h"
#include "foundation/globalvars.h"
#include "foundation/ui/listingoutput.h"
#include "foundation/ui/mbprogresscallback.h"
#include "mapview/progress/progresscallback.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/frame/pump.h"
#include "toolbase/ui/graphtitleedit.h"
#include "yield/ui/qvmultilistdlg.h"
#include "yield/ui/qvpowerlistdlg.h"
#include "yield/ui/qvturblistdlg.h"
#include "yield/ui/qvwindlistdlg.h"
#include "yield/ui/qvyieldlistdialog.h"
#include "yield/ui/qvyieldr5doc.h"
#include "yield/yieldrun.h"

#include <QWidget>

#include <climits>

namespace {

std::string Folder(const char* key) { return GetGlobalVars().GetFolder(key); }

void ToFolder(const char* key) {
  const std::string folder = Folder(key);
  // An empty folder entry leaves the current folder unchanged.
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

// The listing file of a run in the module's Results folder; the project folder current
// afterwards. Empty when cancelled.
std::optional<std::string> ChooseExportFile(const std::string& runPath, const std::string& label) {
  // The module folder must be current before the request is filled in, since the initial folder is
  // built from CurrentFolder.
  ToFolder("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  std::string name = plat::FileNamePart(runPath);
  // Only the last extension is replaced: "A.B.QVY" offers "A.B.WYX", and a name without a dot just
  // gains ".WYX".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  request.initialName = name + ".WYX";
  request.initialFolder = plat::JoinPath(plat::CurrentFolder(), "Results");
  request.defaultExtension = "WYX";
  request.filter = label + "(*.WYX)|*.WYX|All  (*.*)|*.*||";
  request.mustExist = false;
  request.confirmOverwrite = true;
  auto path = plat::ChooseFile(request);
  ToFolder("Project");
  return path;
}

}  // namespace

CQVYieldView::CQVYieldView() {
  // The calculation pumps the window and shows its busy box over this view.
  CQVYieldCalc::SetMessagePump([] { plat::PumpMessages(); }, [] { plat::PumpMessages(true); });
  CQVYieldCalc::SetProgressBoxMaker([](void* parent, const std::string& text) -> std::unique_ptr<CProgressCallback> {
    return MakeBusyWindow(static_cast<QWidget*>(parent), text);
  });
}

// Released before the base class is torn down, because the chart was built on the view's widget.
CQVYieldView::~CQVYieldView() { DestroyChart(); }

void CQVYieldView::DestroyChart() { m_pChart.reset(); }

// Null without a document or with one of another class, so callers test the result before using
// it.
CQVYieldR5Doc* CQVYieldView::Doc() const { return dynamic_cast<CQVYieldR5Doc*>(GetDocument()); }

bool CQVYieldView::RunOpen() const {
  CQVYieldR5Doc* doc = Doc();
  return doc && doc->IsRunOpen();
}

bool CQVYieldView::MultiRoseWindFarm() const {
  CQVYieldR5Doc* doc = Doc();
  // RunOpen has already shown that doc is not null. The mode is read from m_calc, so it is that of
  // the calculation and not that of the run data.
  return RunOpen() && m_bResults && m_calc.GetRunMode() == 0 && UsedRoseCount(doc->GetRunData()) > 1;
}

bool CQVYieldView::SingleRoseWindFarm() const {
  CQVYieldR5Doc* doc = Doc();
  return RunOpen() && m_bResults && m_calc.GetRunMode() == 0 && UsedRoseCount(doc->GetRunData()) == 1;
}

void CQVYieldView::OnInitialUpdate() {
  // The run file keeps the graph titles.
  if (CQVYieldR5Doc* doc = Doc(); doc && doc->HasRunData()) doc->GetRunData().m_pGraphTitles = &m_graphTitles;
  CListView::OnInitialUpdate();
  // RecreateResults returns at once while m_bResults is set, so the old results have to be dropped
  // first.
  DiscardResults();
  RecreateResults();
}

void CQVYieldView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  // Edited run data no longer give the results shown.
  if (RunOpen() && Doc()->IsRunChanged() && !m_bCalculating && m_bResults) DiscardResults();
  // With no run open the listing choice, tab setting and output mode also go back to their
  // starting values, so the next run begins with the plain results.
  if (!RunOpen() && !m_bCalculating) {
    m_bResults = m_bShown = false;
    m_nListing = kResults;
    m_choices.includeRunData = 0;
    m_bTabDelimited = false;
    m_nMode = 1;
    DestroyChart();
    SetScreenListing(0, 5);
  }
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQVYieldView::DiscardResults() {
  // The flags go down before the data are emptied, so PrintBody has nothing to output from here
  // on. The four lists are reset because they were filled from the same calculation.
  m_bResults = m_bShown = false;
  DestroyChart();
  m_arrays = {};
  m_powerList.Reset();
  m_turbulenceList.Reset();
  m_windList.Reset();
  m_multiList.Reset();
  SetScreenListing(0, 5);
}

bool CQVYieldView::CheckRunData() {
  CQVYieldR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen()) return false;
  // The refresh hook comes before the inputs are read, so that its effect on the run is included
  // in them.
  if (m_Refresh) m_Refresh();
  if (!doc->PrepareRun()) return false;
  CQVYieldData& run = doc->GetRunData();
  const std::vector<std::string> messages = YieldRunCheckMessages(run, doc->GetInputs().Anemometers());
  // The messages are all shown before giving up, so several faults in the run data can be
  // corrected in one go.
  for (const std::string& m : messages) plat::MessageBox(m);
  if (!messages.empty()) return false;
  // Depends on the wind roses in use: 1 gives 0, 3 give 1. Set only once the checks have passed.
  run.m_nMultiAnemometer = UsedRoseCount(run) > 1 ? 1 : 0;
  return true;
}

void CQVYieldView::RecreateResults() {
  CQVYieldR5Doc* doc = Doc();
  // A changed run is left out because its dump belongs to the data before the edit.
  if (!doc || !doc->IsRunOpen() || doc->IsRunChanged() || m_bResults) return;
  CQVYieldData& run = doc->GetRunData();
  // Without a saved run file and a dump there is nothing to restore, which is normal for a run not
  // yet calculated, so no message is shown.
  if (!plat::PathExists(run.GetPathName()) || !plat::PathExists(YieldDumpPath(run, 0))) return;
  if (!CheckRunData()) return;
  // Results of inputs changed since are not shown as current.
  if (!YieldDumpIsCurrent(run)) {
    plat::MessageBox("Files have been changed since the last calculation.\n\nThe calculation will have to be re-run.");
    return;
  }
  m_bResults = RecreateYieldResults(run, doc->GetInputs(), m_calc, m_average);
  if (m_bResults) ResultsReady();
}

void CQVYieldView::OnCalculateEnergyYield() {
  CQVYieldR5Doc* doc = Doc();
  // This also covers a missing document or run, so doc can be used without a test below.
  if (!CheckRunData()) return;
  CQVYieldData& run = doc->GetRunData();
  DiscardResults();
  Invalidate();
  // The flag spans just the calculation: it lets OnStopCalculation act and keeps OnUpdate from
  // discarding results.
  m_bCalculating = true;
  m_bResults = CalculateYieldRun(run, doc->GetInputs(), m_calc, m_average, Folder("QVExe"));
  m_bCalculating = false;
  if (m_bResults) {
    ResultsReady();
  } else {
    // A failed or stopped run leaves no dump to be read as its results.
    plat::RemoveFile(YieldDumpPath(run, 0));
    DiscardResults();
  }
  // The run keeps its time and anemometer set-up; this save is not an edit.
  doc->SetRunChanged(false);
  doc->SetModifiedFlag(true);
  doc->OnSaveDocument(doc->GetPathName());
  doc->SetModifiedFlag(false);
  Invalidate();
}

void CQVYieldView::OnStopCalculation() {
  if (!m_bCalculating) return;
  const bool yes = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                    plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  // Asked again after the question, so that Stop goes only to a calculation still in progress.
  if (!m_bCalculating) return;
  if (yes) m_calc.Stop();
}

// Connects the chosen listing to the calculation, the run and the inputs. False means it cannot be
// used with them, and ResultsReady then returns to the plain results; the multi-anemometer listing
// always counts as usable.
bool CQVYieldView::InitListing() {
  CQVYieldR5Doc* doc = Doc();
  if (!doc) return false;
  CQVYieldInputs& in = doc->GetInputs();
  switch (m_nListing) {
    case kPower: return m_powerList.InitFiles(&m_calc, &doc->GetRunData(), &in.m_rose, in.Turbines());
    case kTurbulence: return m_turbulenceList.InitFiles(&m_calc, &doc->GetRunData(), in.Turbines());
    case kWind: return m_windList.InitFiles(&m_calc, &doc->GetRunData(), &in.m_rose, in.Turbines(), &in.m_turbines);
    case kMulti: m_multiList.InitFiles(&m_calc, &doc->GetRunData(), &m_average); return true;
    default: return true;
  }
}

bool CQVYieldView::ListingData() {
  switch (m_nListing) {
    case kPower: return m_powerList.GetData();
    case kTurbulence: return m_turbulenceList.GetData();
    case kWind: return m_windList.GetData();
    case kMulti: return m_multiList.GetData();
    default: return false;
  }
}

std::vector<CListingItem> CQVYieldView::ListingBody() const {
  switch (m_nListing) {
    case kPower: return m_powerList.Body();
    case kTurbulence: return m_turbulenceList.Body();
    case kWind: return m_windList.Body();
    case kMulti: return m_multiList.Body();
    default: return {};
  }
}

int32_t CQVYieldView::ListingWidth() const {
  switch (m_nListing) {
    case kPower: return m_powerList.ListingWidth();
    case kTurbulence: return m_turbulenceList.ListingWidth();
    case kWind: return m_windList.ListingWidth();
    case kMulti: return m_multiList.ListingWidth();
    default: return 0;
  }
}

// Returned by reference so that callers can both read the export option and clear it. It is meant
// for the special listings; with kResults it would give the turbulence list's option.
int32_t& CQVYieldView::ListingExport() {
  switch (m_nListing) {
    case kPower: return m_powerList.m_options.exportToFile;
    case kWind: return m_windList.m_options.exportToFile;
    case kMulti: return m_multiList.m_options.exportToFile;
    default: return m_turbulenceList.m_options.exportToFile;
  }
}

bool CQVYieldView::ListingTabs() const {
  switch (m_nListing) {
    case kPower: return m_powerList.m_options.tabDelimited != 0;
    case kWind: return m_windList.m_options.tabDelimited != 0;
    case kMulti: return m_multiList.m_options.tabDelimited != 0;
    default: return m_turbulenceList.m_options.tabDelimited != 0;
  }
}

void CQVYieldView::ResultsReady() {
  if (m_nListing != kResults) {
    if (InitListing()) {
      // A listing kept across a recalculation is only shown again. Clearing the option stops it
      // from asking for an export file once more.
      ListingExport() = 0;
      SetUpListing();
      return;
    }
    // The special listing does not suit these results, so the plain results take its place.
    m_nListing = kResults;
  }
  SetUpResults();
}

int32_t CQVYieldView::CountListingLines() {
  // A pass that outputs nothing counts the body's lines (wrapped comments included).
  const int32_t mode = m_nOutputMode, first = m_nFirstLine, last = m_nLastLine;
  // PrintBody works from these members, so they are borrowed for the count and put back
  // afterwards. The range from 0 to INT_MAX leaves no line out.
  m_nOutputMode = 4;
  m_nFirstLine = 0;
  m_nLastLine = INT_MAX;
  PrintBody(nullptr);
  const int32_t lines = m_nLineCount;
  m_nOutputMode = mode;
  m_nFirstLine = first;
  m_nLastLine = last;
  return lines;
}

void CQVYieldView::ShowListing(int32_t width) {
  // Set before counting, since PrintBody returns early while it is false and the count would miss
  // the body.
  m_bShown = true;
  const int32_t lines = CountListingLines();
  // A negative width is taken as 0, the value the plain results pass.
  m_nMaxLineChars = std::max(width, 0);
  if (lines > 0) SetScreenListing(lines, 5);
  Invalidate();
}

void CQVYieldView::SetUpResults() {
  if (m_nListing != kResults) return SetUpListing();
  CQVYieldR5Doc* doc = Doc();
  if (!doc || !m_bResults) return;
  // Built anew on each call because the arrays depend on m_choices as well as on the calculation.
  m_arrays = BuildYieldResultArrays(m_calc, doc->GetInputs().m_rose, doc->GetInputs().Turbines(), m_choices);
  if (m_nMode == 2) {
    if (SetUpChart()) {
      // The chart covers the view: no scroll bars of the listing beside it.
      SetScreenListing(0, 5);
      m_bShown = true;
      Invalidate();
      return;
    }
    // When no chart can be made the same results appear as a listing instead.
    m_nMode = 1;
  }
  DestroyChart();
  if (m_nMode == 3) {
    m_bShown = true;
    ExportListing();
  }
  // Graph and export are requests for this one pass; a listing on screen always leaves the mode at
  // 1. An export that was cancelled still ends with the listing shown.
  m_nMode = 1;
  ShowListing(0);
}

void CQVYieldView::FillChart(plat::ChartWidget& chart, const CQVYieldChartData& data) {
  using Kind = plat::ChartWidget::Kind;
  // Combination data are drawn against categories with one series as a line, the others as points
  // over the x values. Both the categories and the x values are handed over in either case.
  chart.SetKind(data.combination ? Kind::Bar : Kind::Scatter);
  chart.SetCategories(data.categories);
  chart.SetXValues(data.x);
  chart.SetSeries({data.names[0], data.names[1]}, {data.series[0], data.series[1]});
  if (data.combination) {
    // The first series a red line over the second's blue bars.
    chart.SetSeriesAsLine(0, true);
    chart.SetSeriesColour(0, 255, 0, 0);
    chart.SetSeriesColour(1, 0, 0, 255);
  }
  chart.SetAxisTitles(data.xTitle, data.yTitle);
  chart.SetFonts({12, 12, 10, true});
  chart.SetBackdrop(0xFFFFFF);
}

bool CQVYieldView::SetUpChart() {
  CQVYieldR5Doc* doc = Doc();
  QWidget* parent = GetWidget();
  // Without a widget there is nothing for the chart to cover, and SetUpResults falls back to the
  // listing.
  if (!doc || !parent) return false;
  // A new chart for every graph, so that no scale of another graph stays.
  DestroyChart();
  m_pChart = std::make_unique<plat::ChartWidget>(parent);
  m_pChart->CoverParent();
  // The handler reads m_pChart when it is called, so it stays valid only as long as this view owns
  // the chart.
  m_pChart->SetRightReleaseHandler([this](int x, int y) {
    m_chartMenu.TrackPopup(m_pChart->GetWidget(), x, y, m_pChart.get());
  });
  const bool stepping = m_calc.GetRunMode() == 1;
  CQVYieldChartData data = YieldChartData(m_arrays, stepping, m_choices);
  CLayout* turbines = doc->GetInputs().Turbines();
  const std::string six(6, ' ');
  // A custom title replaces the one derived from the data, after its codes are filled in for the
  // current turbines and choices. Six blanks go on both sides, as they do for the chart's title.
  if (m_graphTitles.XAxisCustom) data.xTitle = six + YieldReplaceTitleCodes(m_graphTitles.XAxis, turbines, m_choices) + six;
  if (m_graphTitles.YAxisCustom) data.yTitle = six + YieldReplaceTitleCodes(m_graphTitles.Yaxis, turbines, m_choices) + six;
  FillChart(*m_pChart, data);
  m_pChart->SetTitle(six + YieldListingTitle(doc->GetRunData(), m_calc, turbines, m_choices, true) + six);
  return true;
}

void CQVYieldView::OnEditGraphTitles() {
  CQVYieldR5Doc* doc = Doc();
  if (!RunOpen() || !m_bResults) return;
  if (!EditGraphTitles(GetWidget(), m_graphTitles)) return;
  // Saved with the run; the results stay, since titles do not change them.
  doc->SetModifiedFlag(true);
  // The display is rebuilt through the normal route so that a new title passes through the code
  // replacement again.
  SetUpResults();
}

void CQVYieldView::SetUpListing() {
  DestroyChart();
  // Without data the choice returns to the plain results, but nothing is drawn here; what the
  // screen held before is not restored.
  if (!ListingData()) {
    m_nListing = kResults;
    return;
  }
  m_bShown = true;
  if (ListingExport()) {
    // The listing's own tab option applies to the file only. The view's setting is put back so the
    // screen listing is not affected.
    const bool tabs = m_bTabDelimited;
    m_bTabDelimited = ListingTabs();
    ExportListing();
    m_bTabDelimited = tabs;
  }
  ShowListing(ListingWidth());
}

bool CQVYieldView::ExportListing() {
  CQVYieldR5Doc* doc = Doc();
  if (!doc) return false;
  std::optional<std::string> path;
  if (m_nListing == kPower) {
    path = ChooseExportFile(doc->GetRunData().GetPathName(), "Power or energy listing ");
  } else if (m_nListing == kTurbulence) {
    path = ChooseExportFile(doc->GetRunData().GetPathName(), "Turbulence listing  ");
  } else if (m_nListing == kWind) {
    path = ChooseExportFile(doc->GetRunData().GetPathName(), "Wind distribution list ");
  } else if (m_nListing == kMulti) {
    path = ChooseExportFile(doc->GetRunData().GetPathName(), "Multi-anemometer listing ");
  } else {
    // The plain results have no option of their own for tabs, so the file dialog supplies it.
    bool tabs = false;
    path = ChooseRunListingFile(doc->GetRunData().GetPathName(), "WYX", &tabs, "Energy yield listing  ", "Results");
    m_bTabDelimited = tabs;
  }
  bool written = false;
  if (path) {
    // The line total is brought up to date before writing, as the listing may not have been on the
    // screen yet.
    SetScreenListing(CountListingLines(), 5);
    written = WriteListFile(*path);
  }
  // The tab setting from the file dialog lasts for one export; for the special listings
  // SetUpListing restores the former value.
  if (m_nListing == kResults) m_bTabDelimited = false;
  m_nMode = 1;
  return written;
}

void CQVYieldView::OnResults() {
  CQVYieldR5Doc* doc = Doc();
  if (!RunOpen() || !m_bResults) return;
  CQVYieldListDialog dlg(m_calc.GetRunMode() == 1, m_calc.GetTurbineCount(), doc->GetInputs().Turbines(),
                         GetWidget());
  // The dialog works on a copy, so a cancel leaves the view's choices as they were.
  dlg.m_choices = m_choices;
  if (dlg.DoModal() != plat::IdOk) return;
  TakeResultChoices(dlg.m_nAction, dlg.m_choices);
}

void CQVYieldView::TakeResultChoices(int32_t action, const CQVYieldChoices& choices) {
  if (!RunOpen() || !m_bResults) return;
  // Actions 2 and 3 become the mode of the same number, anything else 1, the listing.
  m_nMode = action == 2 || action == 3 ? action : 1;
  m_choices = choices;
  m_nListing = kResults;
  // The dialog's rule is applied here as well, for choices that did not come through it. Turbine 7
  // selected against integration steps in a wind farm run becomes the total with turbine 0.
  if (m_calc.GetRunMode() == 0 && m_choices.against != 1) {
    m_choices.selection = 0;
    m_choices.turbine = 0;
  }
  SetUpResults();
}

void CQVYieldView::OnPowerListing() {
  CQVYieldR5Doc* doc = Doc();
  if (!SingleRoseWindFarm()) return;
  CLayout* turbines = doc->GetInputs().Turbines();
  // Connected before the dialog is built, because the options shown there are the list's own; a
  // failure ends the command without a dialog.
  if (!m_powerList.InitFiles(&m_calc, &doc->GetRunData(), &doc->GetInputs().m_rose, turbines)) return;
  CQVPowerListDlg dlg(m_calc.GetTurbineCount(), turbines, GetWidget());
  dlg.m_options = m_powerList.m_options;
  if (dlg.DoModal() != plat::IdOk) return;
  m_powerList.TakeOptions(dlg.m_options);
  m_nMode = 1;
  // Set before SetUpListing, which picks the data, width and export option by this member.
  m_nListing = kPower;
  SetUpListing();
  // The export is done once. Left set, the option would bring up the file dialog again whenever
  // SetUpResults shows this listing anew, for example after the graph titles are edited.
  m_powerList.m_options.exportToFile = 0;
}

void CQVYieldView::OnTurbulenceListing() {
  CQVYieldR5Doc* doc = Doc();
  // The test includes a results check, so m_calc holds a finished wind farm calculation with one
  // wind rose from here on.
  if (!SingleRoseWindFarm()) return;
  CLayout* turbines = doc->GetInputs().Turbines();
  if (!m_turbulenceList.InitFiles(&m_calc, &doc->GetRunData(), turbines)) return;
  CQVTurbListDlg dlg(m_calc.GetTurbineCount(), turbines, GetWidget());
  dlg.m_options = m_turbulenceList.m_options;
  if (dlg.DoModal() != plat::IdOk) return;
  m_turbulenceList.m_options = dlg.m_options;
  m_nMode = 1;
  m_nListing = kTurbulence;
  SetUpListing();
  m_turbulenceList.m_options.exportToFile = 0;
}

void CQVYieldView::OnWindListing() {
  CQVYieldR5Doc* doc = Doc();
  if (!SingleRoseWindFarm()) return;
  CQVYieldInputs& in = doc->GetInputs();
  // This listing also takes the turbine data from the inputs, besides the rose and the layout.
  if (!m_windList.InitFiles(&m_calc, &doc->GetRunData(), &in.m_rose, in.Turbines(), &in.m_turbines)) return;
  CQVWindListDlg dlg(m_calc.GetTurbineCount(), in.Turbines(), GetWidget());
  dlg.m_options = m_windList.m_options;
  if (dlg.DoModal() != plat::IdOk) return;
  m_windList.m_options = dlg.m_options;
  m_nMode = 1;
  m_nListing = kWind;
  SetUpListing();
  m_windList.m_options.exportToFile = 0;
}

void CQVYieldView::OnMultiListing() {
  CQVYieldR5Doc* doc = Doc();
  // The counterpart of the other three listings' test: more than one wind rose must be in use,
  // since this listing works from the average over them.
  if (!MultiRoseWindFarm()) return;
  m_multiList.InitFiles(&m_calc, &doc->GetRunData(), &m_average);
  CQVMultiListDlg dlg(GetWidget());
  dlg.m_options = m_multiList.m_options;
  if (dlg.DoModal() != plat::IdOk) return;
  m_multiList.m_options = dlg.m_options;
  m_nMode = 1;
  m_nListing = kMulti;
  SetUpListing();
  m_multiList.m_options.exportToFile = 0;
}

void CQVYieldView::OnTogglePre42() {
  if (!RunOpen()) return;
  m_calc.m_nPre42 = m_calc.m_nPre42 ? 0 : 1;
  plat::MessageBox(m_calc.m_nPre42
                       ? "Using pre release 4.2 energy yield calculation - small error in last wind speed bin integration."
                       : "Using release 4.2 energy yield calculation - correction to last wind speed bin integration.");
  // The results shown were integrated the other way, so they are dropped and a new calculation is
  // needed.
  DiscardResults();
  Invalidate();
}

void CQVYieldView::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  CQVYieldR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || !m_bResults) return;
  const bool columns = m_bColumnSeparators;
  // Switched off for the header lines only, so that the separators apply to the body's columns;
  // the former setting is put back below.
  m_bColumnSeparators = false;
  for (const std::string& line : YieldResultsHeader(doc->GetRunData(), m_calc.GetDumpDate())) OutputLine(dc, line);
  m_bColumnSeparators = columns;
}

void CQVYieldView::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  CQVYieldR5Doc* doc = Doc();
  // This test also holds during the counting pass, which is why ShowListing sets m_bShown before
  // it counts.
  if (!doc || !doc->IsRunOpen() || !m_bResults || !m_bShown) return;
  // The special listings bring their own finished lines; the plain results are composed below from
  // the choices and the arrays built for them.
  if (m_nListing != kResults) {
    OutputListingItems(*this, dc, ListingBody());
    return;
  }
  OutputListingItems(*this, dc,
                     YieldResultsBody(doc->GetRunData(), m_calc, doc->GetInputs().m_rose, doc->GetInputs().Turbines(),
                                      m_choices, m_arrays, m_nOutputMode == 3));
}
