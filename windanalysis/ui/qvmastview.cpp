/*
 * Shows the open run's results as a listing or as a chart over it, and prints and exports the
 * listing. Results come from an analysis just run or from a dump that RestoreResults accepts, and
 * both ways end in SetUpResults, which rescales them and rebuilds the display for m_nDisplayMode.
 * m_bResults says that the engine holds results for this run, m_bDisplayed that SetUpResults has
 * laid them out; the results part of a printout needs both. The numbers themselves stay in the
 * document's engine and sheet data and are read from there at every drawing.
 */
#include "windanalysis/ui/qvmastview.h"

#include "toolbase/ui/graphtitleedit.h"
#include "foundation/globalvars.h"
#include "foundation/ui/listingoutput.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame/pump.h"
#include "windanalysis/mcpcalc.h"
#include "windanalysis/mcplisting.h"
#include "windanalysis/ui/qvmastr5doc.h"
#include "windanalysis/ui/wwgraphdialog.h"

#include "datadocs/keyio.h"
#include "datadocs/settings/qvrosedata.h"
#include "platform/ui/drawing/chartwidget.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <filesystem>

namespace {

// Only the last extension goes: "north.v2.qvw" gives "north.v2", and a name without a dot stays
// whole.
std::string Stem(const std::string& file) {
  std::string name = plat::FileNamePart(file);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

// Whether the dump is at least as new as every file it was made from and for.
bool DumpIsCurrent(const std::string& dump, const std::vector<std::string>& sources) {
  std::error_code ec;
  const auto made = std::filesystem::last_write_time(dump, ec);
  // A dump whose time cannot be read counts as out of date.
  if (ec) return false;
  for (const std::string& source : sources) {
    const auto t = std::filesystem::last_write_time(source, ec);
    // A source whose time cannot be read is passed over, and equal times count as current: with a
    // dump of 10:00:05, a rose of 10:00:05 passes and a met file of 10:00:06 fails.
    if (!ec && t > made) return false;
  }
  return true;
}

const char* const kSixBlanks = "      ";

// "(m/s)" and the others, as the axis titles name the unit.
std::string UnitName(int32_t unit) {
  static const char* const kNames[] = {"(m/s)", "(knots)", "(mph)", "(fps)", "(kph)"};
  // A unit code outside the table takes the nearest entry, so 7 gives "(kph)" and -1 gives
  // "(m/s)".
  return kNames[std::clamp(unit, 0, 4)];
}

}  // namespace

// Only the tables' lines are split into columns; the heading keeps its labels whole.
CQvMastView::CQvMastView() { m_bSplitAtLabel = false; }

// Defined here and not in the header, where ChartWidget is only declared: deleting the chart needs
// its full type.
CQvMastView::~CQvMastView() { DestroyChart(); }

void CQvMastView::DestroyChart() { m_pChart.reset(); }

// Null also when the attached document is of another class.
CQvMastR5Doc* CQvMastView::Doc() const { return dynamic_cast<CQvMastR5Doc*>(GetDocument()); }

bool CQvMastView::HasResults() const {
  const CQvMastR5Doc* doc = Doc();
  return doc && doc->IsRunOpen() && m_bResults;
}

bool CQvMastView::IsSiteUnits() const {
  CQvMastR5Doc* doc = Doc();
  return doc && doc->GetCalc().m_nUnitsSetting != 0;
}

void CQvMastView::OnInitialUpdate() {
  // The run file keeps the graph titles.
  if (CQvMastR5Doc* doc = Doc(); doc && doc->HasRunData()) doc->GetRunData().AttachGraphTitles(&m_graphTitles);
  CListView::OnInitialUpdate();
  RestoreResults();
  // A listing of zero lines clears the screen.
  if (!m_bResults) SetScreenListing(0, 5);
}

// Decides whether stored results may be shown. The run must be open and unmodified, its file,
// output rose and dump must exist, the dump must be current, and it must load. A test that fails
// leaves m_bResults false; of these cases, this method tells the user only about the outdated
// dump.
void CQvMastView::RestoreResults() {
  CQvMastR5Doc* doc = Doc();
  if (!doc) return;
  // Results already laid out for an unmodified run are kept, which spares loading the dump again.
  if (m_bResults && m_bDisplayed && doc->IsRunOpen() && !doc->IsModified()) return;
  m_bResults = m_bDisplayed = false;
  DestroyChart();
  if (!doc->IsRunOpen() || doc->IsModified()) {
    m_nDisplayMode = 0;
    return;
  }
  const std::string run = doc->GetPathName();
  const std::string rose = doc->OutputRosePath();
  if (!plat::IsPlainFile(run) || rose.empty() || !plat::IsPlainFile(rose)) return;
  CQVMcpCalc& calc = doc->GetCalc();
  calc.m_strRunPath = run;
  const std::string dump = CQVMcpCalc::GetDumpPath(run);
  if (!plat::IsPlainFile(dump)) return;
  // The dump must be newer than the rose and the data it was made from, or its results
  // may not be those of the files now named.
  std::vector<std::string> sources = doc->InputPaths();
  sources.push_back(rose);
  if (!DumpIsCurrent(dump, sources)) {
    plat::MessageBox("Files have been changed since the last calculation.\n\n"
                     "The calculation will have to be re-run.");
    return;
  }
  const std::string project = GetGlobalVars().GetFolder("Project");
  plat::SetCurrentFolder(project);
  // A return other than 1 leaves the view without results.
  if (calc.LoadDump() == 1) {
    m_bResults = true;
    m_nDisplayMode = 1;
    SetUpResults();
  }
  plat::SetCurrentFolder(project);
}

// Without an open run the results are dropped and the listing emptied. The document's EditRunData
// relies on this: its first update, with the run marked closed, clears the view, and its second
// brings mode 0 back to 1 while m_bResults stays false, so the old numbers do not return.
void CQvMastView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen()) {
    m_bResults = m_bDisplayed = false;
    m_nDisplayMode = 0;
    DestroyChart();
    SetScreenListing(0, 5);
  } else if (m_nDisplayMode == 0) {
    m_nDisplayMode = 1;
  }
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQvMastView::OnRunAnalysis() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen()) return;
  // Cleared before the sheet is shown, so that a cancelled analysis leaves no results marked as
  // valid, not even those displayed until then.
  m_bResults = m_bDisplayed = false;
  if (!doc->RunAnalysis()) {
    m_nDisplayMode = 0;
    SetScreenListing(0, 5);
    return;
  }
  m_bResults = true;
  m_nDisplayMode = 1;
  SetUpResults();
}

void CQvMastView::OnViewListing() {
  if (!HasResults()) return;
  m_nDisplayMode = 1;
  SetUpResults();
}

void CQvMastView::OnToggleUnits() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  CQVMcpCalc& calc = doc->GetCalc();
  // As in IsSiteUnits, any value but 0 counts as site units, so a setting of 2 would turn to 0 and
  // not to 1.
  calc.m_nUnitsSetting = calc.m_nUnitsSetting != 0 ? 0 : 1;
  // The new setting takes effect through ScaleResults, which SetUpResults calls before it draws.
  SetUpResults();
}

void CQvMastView::OnExportListing() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  bool tabs = false;
  m_nDisplayMode = 3;
  if (const auto path =
          ChooseRunListingFile(doc->GetRunFileName(), "WWX", &tabs, "Wind analysis listing  ", "Results")) {
    // The delimiter chosen in the file dialog holds for this one file; the view's own setting
    // returns once it is written.
    const bool tabbed = m_bTabDelimited;
    m_bTabDelimited = tabs;
    WriteListFile(*path);
    m_bTabDelimited = tabbed;
  }
  // Reached after a cancelled file choice too, so the listing is what remains on screen, even if a
  // graph was shown before.
  m_nDisplayMode = 1;
  SetUpResults();
}

// The common last step of the commands that change what is shown: they set the mode, type, sector
// or units first and then call this. Without results it does nothing.
void CQvMastView::SetUpResults() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  CQVMcpCalc& calc = doc->GetCalc();
  // Scaling comes first, since both the chart and the listing are made from the scaled results.
  calc.ScaleResults();
  // A chart that cannot be filled turns mode 4 into 1, and the next test then removes the
  // half-made chart and sizes the listing instead.
  if (m_nDisplayMode == 4 && !FillChart()) m_nDisplayMode = 1;
  if (m_nDisplayMode != 4) {
    DestroyChart();
    const int32_t sectors = calc.m_pRose ? calc.m_pRose->NoOfSectors : 0;
    SetScreenListing(McpListingLineCount(sectors, doc->GetSheetData().Method.NoOfSectors), 5);
  }
  // Set last: until then PrintHeader and PrintBody put out no results.
  m_bDisplayed = true;
  Invalidate();
}

// The speed correlation counts the analysis method's sectors, the other graphs those of the output
// rose or, when the engine has no rose, its m_nHistSectors. The lower limit of 1 keeps stepping
// backwards from ending at sector 0 or below, as the run file may hold -1 for the method's number.
int32_t CQvMastView::LastSector() const {
  CQvMastR5Doc* doc = Doc();
  if (!doc) return 1;
  if (m_nGraphType == 1) return std::max(1, doc->GetSheetData().Method.NoOfSectors);
  const CQVMcpCalc& calc = doc->GetCalc();
  return std::max(1, calc.m_pRose ? calc.m_pRose->NoOfSectors : calc.m_nHistSectors);
}

void CQvMastView::OnViewGraph() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  CQVMcpCalc& calc = doc->GetCalc();
  int32_t type = m_nGraphType;
  // Dumps of these generations carry no correlation data, so the dialog is opened on type 3, a
  // sector's frequency table.
  if (calc.m_nLoadedGeneration == 1 || calc.m_nLoadedGeneration == 2) {
    plat::MessageBox("Repeat analysis if correlation graphs are required.");
    type = 3;
  }
  CWWGraphDialog dlg(GetWidget());
  // The view numbers the graphs from 1 and the dialog from 0: a sector's frequency table is 3 here
  // and 2 there. ShowGraph gets the dialog's answer shifted back by 1.
  dlg.m_nGraphType = type - 1;
  dlg.m_nSector = m_nSector;
  dlg.m_fMaximum = m_fMaxSpeed;
  dlg.m_nCorrelationSectors = doc->GetSheetData().Method.NoOfSectors;
  dlg.m_nOutputSectors = calc.m_pRose ? calc.m_pRose->NoOfSectors : calc.m_nHistSectors;
  dlg.m_nDumpGeneration = calc.m_nLoadedGeneration;
  if (dlg.DoModal() == plat::IdCancel) return;
  ShowGraph(dlg.m_nGraphType + 1, dlg.m_nSector, dlg.m_fMaximum);
}

void CQvMastView::ShowGraph(int32_t type, int32_t sector, float maximum) {
  // Out-of-range types are drawn as the nearest one, so 0 becomes 1 and 9 becomes 4.
  m_nGraphType = std::clamp(type, 1, 4);
  m_nSector = std::max(1, sector);
  m_fMaxSpeed = maximum;
  m_nDisplayMode = 4;
  SetUpResults();
}

void CQvMastView::OnNextSector() {
  // Types 2 and 4 cover all sectors together, so there is nothing to step through.
  if (!IsGraphShown() || (m_nGraphType != 1 && m_nGraphType != 3)) return;
  // The comparison is >= because the sector may lie above the end after a change of graph: with 12
  // sectors, both 12 and 20 go on to 1.
  m_nSector = m_nSector >= LastSector() ? 1 : m_nSector + 1;
  SetUpResults();
}

void CQvMastView::OnPreviousSector() {
  if (!IsGraphShown() || (m_nGraphType != 1 && m_nGraphType != 3)) return;
  // Going back from sector 1 wraps to the end, so with 12 sectors 1 is followed by 12.
  m_nSector = m_nSector <= 1 ? LastSector() : m_nSector - 1;
  SetUpResults();
}

void CQvMastView::OnFirstSector() {
  if (!IsGraphShown() || m_nSector < 2) return;
  m_nSector = 1;
  SetUpResults();
}

void CQvMastView::OnLastSector() {
  if (!IsGraphShown() || m_nSector >= LastSector()) return;
  m_nSector = LastSector();
  SetUpResults();
}

// Also used by the document, which puts these values back before another run is read.
QVGraphTitles CQvMastView::DefaultGraphTitles() {
  QVGraphTitles t;
  t.Sub1Show = t.Sub2Show = 1;
  return t;
}

CMcpTitleValues CQvMastView::TitleValues() const {
  CQvMastR5Doc* doc = Doc();
  const CQVMcpSheetData& d = doc->GetSheetData();
  const CQVMcpCalc& calc = doc->GetCalc();
  const CQVRoseData* rose = calc.m_pRose.get();
  // Sectors count from 1 and the rose's vectors from 0; a sector below 1 is treated as the first.
  const size_t k = static_cast<size_t>(std::max(0, m_nSector - 1));
  // A sector the rose does not have gives 0 instead of a read past the vector's end.
  auto at = [](const std::vector<float>& v, size_t i) { return i < v.size() ? double(v[i]) : 0.0; };
  CMcpTitleValues v;
  v.sector = m_nSector;
  if (m_nGraphType == 1) {
    // Sectors are equally wide here: with 12 of them starting at 0 degrees, sector 3 has k = 2 and
    // runs from 60 to 90. The maximum with 1 avoids dividing by zero or by the -1 a run file may
    // hold.
    const double width = 360.0 / std::max(1, d.Method.NoOfSectors);
    v.start = d.Method.StartDirection + width * static_cast<double>(k);
    v.end = v.start + width;
  } else if (m_nGraphType == 3 && rose) {
    v.start = at(rose->m_sectorStart, k);
    v.end = at(rose->m_sectorEnd, k);
  } else {
    v.start = 0;
    v.end = 360;
  }
  // Graphs of one sector take the rose's values for that sector, the others its overall values;
  // without a rose scale, shape and mean are all 0.
  const bool sectorValues = (m_nGraphType == 1 || m_nGraphType == 3) && rose;
  v.scale = sectorValues ? at(rose->m_weibullScale, k) : rose ? rose->m_fOverallScale : 0.0;
  v.shape = sectorValues ? at(rose->m_weibullShape, k) : rose ? rose->m_fOverallShape : 0.0;
  v.mean = sectorValues ? at(rose->m_meanSpeed, k) : rose ? rose->m_fOverallMean : 0.0;
  return v;
}

std::string CQvMastView::CustomTitle(const std::string& text) const {
  return McpReplaceTitleCodes(kSixBlanks + text + kSixBlanks, TitleValues());
}

// Joins up to three lines, each from the user's text or a built-in one. A built-in first sub-title
// exists for types 1, 3 and 4 and a built-in second one for type 3, so a direction correlation
// without custom text has the main title alone.
std::string CQvMastView::MakeGraphTitle() const {
  CQvMastR5Doc* doc = Doc();
  const CMcpTitleValues v = TitleValues();
  const QVGraphTitles& t = m_graphTitles;
  std::string title = kSixBlanks + (t.MainCustom ? t.Main : doc->GetRunData().m_header.Title) + kSixBlanks;
  if (t.Sub1Show) {
    if (t.Sub1Custom)
      title += std::string("\n") + kSixBlanks + t.Sub1 + kSixBlanks;
    else if (m_nGraphType == 1 || m_nGraphType == 3)
      title += qvdd::Fmt("\n%sSector %ld, from %.1lf to %.1lf degrees%s", kSixBlanks, v.sector,
                         v.start, v.end, kSixBlanks);
    else if (m_nGraphType == 4)
      title += qvdd::Fmt("\n      Weibull Scale %.3lf, Shape %.3lf      ", v.scale, v.shape);
  }
  if (t.Sub2Show) {
    if (t.Sub2Custom)
      title += std::string("\n") + kSixBlanks + t.Sub2 + kSixBlanks;
    else if (m_nGraphType == 3)
      title += qvdd::Fmt("\n      Weibull Scale %.3lf, Shape %.3lf      ", v.scale, v.shape);
  }
  // Codes are replaced once, over the finished title, so those in the run's own title are replaced
  // as well as those in custom text.
  return McpReplaceTitleCodes(title, v);
}

void CQvMastView::OnEditGraphTitles() {
  CQvMastR5Doc* doc = Doc();
  if (!doc || !IsGraphShown()) return;
  if (!EditGraphTitles(GetWidget(), m_graphTitles)) return;
  plat::BusyGuard busy;
  // Saved with the run; the results stay, since titles do not change them.
  doc->SetModifiedFlag(true);
  SetUpResults();
}

void CQvMastView::SetAxisTitles(plat::ChartWidget& chart, const std::string& x, const std::string& y) const {
  const QVGraphTitles& t = m_graphTitles;
  chart.SetAxisTitles(t.XAxisCustom ? CustomTitle(t.XAxis) : x, t.YAxisCustom ? CustomTitle(t.Yaxis) : y);
}

// Builds the chart from the current type, sector and maximum speed. False means there is nothing
// to show, and SetUpResults then returns to the listing.
bool CQvMastView::FillChart() {
  CQvMastR5Doc* doc = Doc();
  QWidget* parent = GetWidget();
  if (!doc || !parent) return false;
  const CQVMcpCalc& calc = doc->GetCalc();
  // A new chart for every graph, so that no scale of another graph stays.
  DestroyChart();
  {
    m_pChart = std::make_unique<plat::ChartWidget>(parent);
    m_pChart->CoverParent();
    // The handler looks up m_pChart when the click comes. The view owns the chart, so the captured
    // pointer stays valid as long as the chart can call it.
    m_pChart->SetRightReleaseHandler([this](int x, int y) {
      m_chartMenu.TrackPopup(m_pChart->GetWidget(), x, y, m_pChart.get());
    });
  }
  plat::ChartWidget& chart = *m_pChart;
  if (m_nGraphType <= 2) {
    const CMcpGraphPoints g = m_nGraphType == 1 ? McpSpeedCorrelation(calc, m_nSector, m_fMaxSpeed)
                                                : McpDirectionCorrelation(calc);
    // The fit drawn as a line through its values at the points' speeds.
    std::vector<double> fit;
    // The fit comes as two end points: from (0, 1) to (10, 6) the slope is 0.5, and a point at x =
    // 4 gets 3. When the ends do not lie apart in x, a slope of 1 replaces the division by zero.
    const double slope = g.x1 > g.x0 ? (g.y1 - g.y0) / (g.x1 - g.x0) : 1.0;
    for (double x : g.x) fit.push_back(g.y0 + slope * (x - g.x0));
    chart.SetKind(plat::ChartWidget::Kind::Scatter);
    chart.SetXValues(g.x);
    chart.SetSeries({"Data   ", "Fit    "}, {g.y, fit});
    // The index follows the order in SetSeries: the fit is second here, but first in the frequency
    // graph below.
    chart.SetSeriesAsLine(1, true);
    if (m_nGraphType == 2)
      chart.SetXRange(0, 360);
    const std::string unit = UnitName(McpDisplayUnit(calc));
    if (m_nGraphType == 1)
      SetAxisTitles(chart, "      Met Station Wind Speed " + unit + "      ", "      Site Wind Speed " + unit + "      ");
    else
      SetAxisTitles(chart, "      Met Station Direction      ", "      Site Wind Direction      ");
  } else {
    // An empty rose stands in when the engine has none, because McpFrequency is given a reference.
    static const CQVRoseData kNoRose(nullptr);
    const CQVRoseData& rose = calc.m_pRose ? *calc.m_pRose : kNoRose;
    // Sector 0 asks for the total over all sectors, which is graph type 4.
    const CMcpFrequencyGraph g = McpFrequency(doc->GetSheetData(), calc, rose,
                                              m_nGraphType == 3 ? m_nSector : 0, m_fMaxSpeed);
    if (g.x.empty()) {
      plat::MessageBox("Insufficient points to plot\n\nCheck maximum speed and output table wind speeds");
      return false;
    }
    std::vector<std::string> labels;
    for (double x : g.x) labels.push_back(qvdd::Fmt("%.2f", x));
    chart.SetKind(plat::ChartWidget::Kind::Bar);
    chart.SetCategories(labels);
    chart.SetSeries({"Fit", "Hours"}, {g.fitted, g.hours});
    chart.SetSeriesAsLine(0, true);
    SetAxisTitles(chart, "      Wind Speed      ",
                  m_nGraphType == 3 ? "      Hours in Sector      " : "      Total Hours      ");
  }
  chart.SetTitle(MakeGraphTitle());
  return true;
}

std::vector<std::string> CQvMastView::Heading() const {
  CQvMastR5Doc* doc = Doc();
  CWindData& run = doc->GetRunData();
  return McpListingHeading(run.GetProjectName(), Stem(doc->GetRunFileName()), run.m_header.Title,
                           doc->GetCalc().m_strDumpTime);
}

std::vector<CMcpListingLine> CQvMastView::Body(bool oneVeerBlock) const {
  CQvMastR5Doc* doc = Doc();
  CQVMcpCalc& calc = doc->GetCalc();
  static const CQVRoseData kNoRose(nullptr);
  return McpListingBody(doc->GetSheetData(), calc, calc.m_pRose ? *calc.m_pRose : kNoRose,
                        oneVeerBlock);
}

std::vector<std::string> CQvMastView::ListingLines(bool oneVeerBlock) const {
  std::vector<std::string> lines;
  if (!HasResults()) return lines;
  lines = Heading();
  for (const CMcpListingLine& l : Body(oneVeerBlock)) {
    std::string t = l.text;
    // Where a line is marked as having separators, its bars only divide columns and become blanks
    // in plain text; a bar in another line is kept.
    if (l.separators) ReplaceEveryText(t, "|", " ");
    lines.push_back(t);
  }
  return lines;
}

void CQvMastView::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!HasResults() || !m_bDisplayed) return;
  const bool columns = m_bColumnSeparators;
  // Column splitting is off for the heading, and the old setting is put back so that the output
  // after it is not affected.
  m_bColumnSeparators = false;
  for (const std::string& line : Heading()) OutputLine(dc, line);
  m_bColumnSeparators = columns;
}

void CQvMastView::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!HasResults() || !m_bDisplayed) return;
  const bool columns = m_bColumnSeparators;
  // The export keeps the veer matrix in one block; screen and paper in blocks of 12.
  for (const CMcpListingLine& line : Body(m_nOutputMode == 3)) {
    // Whether bars divide columns is decided line by line, since the body mixes table rows with
    // plain text. The export test above uses the inherited m_nOutputMode, not this class's
    // m_nDisplayMode.
    m_bColumnSeparators = line.separators;
    OutputLine(dc, line.text);
  }
  m_bColumnSeparators = columns;
}
