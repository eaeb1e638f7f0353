#include "optimisation/ui/qvplaceview.h"

#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "optimisation/placeresults.h"
#include "optimisation/placerundefaults.h"
#include "optimisation/ui/qvplacer5doc.h"
#include "platform/filechoice.h"
#include "platform/files.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/drawing/chartwidget.h"
#include "platform/ui/frame/pump.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kCaption = "Optimisation";

void Say(const std::string& text) { plat::MessageBox(text, kCaption); }

}  // namespace

CQvPlaceView::CQvPlaceView() {
  m_calc.m_pHouses = &m_houses;
}

CQvPlaceView::~CQvPlaceView() {
  CloseResultsListing();
  DestroyChart();
}

void CQvPlaceView::DestroyChart() { m_pChart.reset(); }

CQvPlaceR5Doc& CQvPlaceView::GetDocument() const {
  return *static_cast<CQvPlaceR5Doc*>(plat::View::GetDocument());
}

bool CQvPlaceView::Ask(const std::string& text, bool cancel, int* answer) const {
  const plat::Answer a = plat::MessageBox(text, kCaption,
                                          cancel ? plat::Buttons::YesNoCancel : plat::Buttons::YesNo,
                                          plat::Icon::Question);
  if (answer) *answer = a;
  return a == plat::IdYes;
}

void CQvPlaceView::OnInitialUpdate() {
  ResetDisplay();
  CListView::OnInitialUpdate();
}

void CQvPlaceView::ResetDisplay() {
  m_nOutputMode = 0;
  m_lines.clear();
  DestroyChart();
  Invalidate();
}

void CQvPlaceView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  if (!GetDocument().IsRunOpen()) {
    m_nOutputMode = 0;
    DestroyChart();
  }
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQvPlaceView::OnDraw(plat::DC* dc) {
  if (m_nOutputMode != kGraphMode) DestroyChart();
  if (m_nOutputMode == 1) CListView::OnDraw(dc);
}

void CQvPlaceView::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  for (size_t i = 0; i < m_lines.size() && i < size_t(m_nHeaderLines); ++i) OutputLine(dc, m_lines[i]);
}

void CQvPlaceView::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  for (size_t i = size_t(m_nHeaderLines); i < m_lines.size(); ++i) OutputLine(dc, m_lines[i]);
}

std::string CQvPlaceView::ResultsPath() const {
  std::string name = GetDocument().GetRunFileName();
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return plat::JoinPath(plat::JoinPath(GetGlobalVars().GetFolder("Module"), "Results"), name + ".WOX");
}

int32_t CQvPlaceView::LoadResultsListing() {
  const std::string path = ResultsPath();
  CQvPlaceResults results;
  if (!ReadPlaceResults(path, results)) {
    Say("Could not find the file\n\n" + path + "\n\nHas the optimisation run been made yet");
    return 0;
  }
  m_lines = std::move(results.lines);
  if (results.headerLines > 0) m_nHeaderLines = results.headerLines;
  return static_cast<int32_t>(m_lines.size());
}

void CQvPlaceView::OnCalculationSummary() {
  const int32_t n = LoadResultsListing();
  if (n <= 0) return;
  DestroyChart();
  SetScreenListing(std::max(n - m_nHeaderLines, 0), m_nHeaderLines);
  m_nOutputMode = 1;
  Invalidate();
}

void CQvPlaceView::OnPrint(bool preview) {
  const int32_t mode = m_nOutputMode;
  if (const int32_t n = LoadResultsListing(); n > 0) {
    // The pages hold the listing as read now, whatever the screen showed before.
    m_nTotalLines = std::max(n - m_nHeaderLines, 0);
    m_nHeadLines = m_nHeaderLines;
    if (preview)
      PreviewListing();
    else
      PrintListing();
    Invalidate();
  }
  m_nOutputMode = mode;
}

void CQvPlaceView::OnProgressGraph() {
  if (m_calc.GetGraphCount() < 1) return;
  SetUpGraphProgress();
  FillProgressGraph(m_calc.GetGraphCount(), m_calc.GetGraphProgress().data(),
                    m_calc.GetGraphValue().data());
}

void CQvPlaceView::SetUpGraphProgress() {
  m_nOutputMode = kGraphMode;
  QWidget* parent = GetWidget();
  if (!m_pChart && parent) {
    m_pChart = std::make_unique<plat::ChartWidget>(parent);
    m_pChart->CoverParent();
    m_pChart->SetRightReleaseHandler([this](int x, int y) {
      m_chartMenu.TrackPopup(m_pChart->GetWidget(), x, y, m_pChart.get());
    });
  }
  if (!m_pChart) {
    Say("Chart not created.\n\nCQvPlaceView::SetUpGraphProgress()");
    return;
  }
  m_pChart->SetKind(plat::ChartWidget::Kind::Line);
  m_pChart->SetTitle("      OPTIMISER PROGRESS      ");
  m_pChart->SetAxisTitles("      % Complete      ", "      Optimiser Value      ");
  m_pChart->SetXRange(0, 100);
  m_pChart->SetXDivisions(5);
  m_pChart->SetFonts({12, 12, 10, true});
  m_pChart->SetBackdrop(0xFFFFFF);
}

void CQvPlaceView::FillProgressGraph(int32_t count, const float* progress, const float* values) {
  if (!m_pChart) return;
  std::vector<double> x, y;
  for (int32_t i = 0; i < count; ++i) x.push_back(progress[i]), y.push_back(values[i]);
  m_pChart->SetXValues(x);
  m_pChart->SetSeries({"Optimiser Value"}, {y});
  Invalidate();
}

bool CQvPlaceView::OpenResultsListing() {
  CloseResultsListing();
  const std::string path = ResultsPath();
  auto writer = std::make_unique<plat::AtomicWriter>();
  if (!writer->Begin(path)) {
    Say("Could not open output file\n\n" + path);
    return false;
  }
  m_pResults = writer->Stream();
  m_pResultsWriter = std::move(writer);
  return true;
}

void CQvPlaceView::CloseResultsListing() {
  m_pResults = nullptr;
  if (!m_pResultsWriter) return;
  const std::string path = m_pResultsWriter->Target();
  const bool written = m_pResultsWriter->Commit();
  m_pResultsWriter.reset();
  if (!written) Say(GetErrorNumberText(10025, path.c_str()));
}

bool CQvPlaceView::Prepare() {
  CQvPlaceR5Doc& doc = GetDocument();
  doc.RefreshProject();
  return doc.LoadRunInputs();
}

bool CQvPlaceView::GiveInputs() {
  CQvPlaceR5Doc& doc = GetDocument();
  CQVProject& project = doc.GetProject();
  m_calc.m_strProgramFolder = GetGlobalVars().GetFolder("QVExe");
  m_calc.m_pData = &doc.GetRunData();
  m_calc.m_pLayout = &doc.GetLayout();
  m_calc.m_pRose = &doc.GetRoseData();
  m_calc.m_pTurbines = &doc.GetTurbines();
  m_calc.m_strProjectFolder = project.GetFolder();
  m_calc.m_strSiteGrid = plat::JoinPath(project.GetFolder(), project.GetAbbreviation() + "SIT.GTH");
  m_calc.m_nRegionEast = project.GetMapRegion().GetXMax();
  m_calc.m_nRegionNorth = project.GetMapRegion().GetYMax();
  m_calc.m_pump = [] { plat::PumpMessages(); };
  m_calc.m_listing = [this](const std::string& s) {
    if (!m_pResults) return;
    for (char c : s) {
      if (c == '\n') std::fputc('\r', m_pResults);
      std::fputc(c, m_pResults);
    }
  };
  if (!m_calc.Initialise()) return false;
  return true;
}

void CQvPlaceView::OnOptimise() {
  GetDocument().GetRunData().OptType = 0;
  RunForWindRoses();
}

void CQvPlaceView::OnConstraintSatisfaction() {
  if (!m_ChooseOptType) return;
  CQVOptimData& run = GetDocument().GetRunData();
  if (auto choice = m_ChooseOptType(run.OptType)) {
    run.OptType = *choice;
    RunForWindRoses();
  }
}

bool CQvPlaceView::RunForWindRoses() {
  CQvPlaceR5Doc& doc = GetDocument();
  if (!Prepare()) return false;
  doc.OnSaveDocument(doc.GetPathName());
  CQVOptimData& run = doc.GetRunData();
  CLayout* masts = doc.GetLayout().FindLayout("ANEMOMETERS");
  const int32_t count = masts ? masts->GetCount() : 0;
  if (run.NoOfRoses != count) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%s%ld%s\n%s%ld%s\n\n%s",
                  "The number of anemometer locations in the layout (", long(count), ") does not match",
                  "the number of wind rose locations in the energy yield run file (", long(run.NoOfRoses),
                  ").", "Please edit the run file or the layout.");
    Say(buf);
    return false;
  }
  bool mismatch = false;
  for (int32_t i = 1; i <= run.NoOfRoses; ++i) {
    int32_t e = 0, n = 0;
    masts->GetLocation(i, e, n);
    const int32_t re = run.m_east[size_t(i - 1)], rn = run.m_north[size_t(i - 1)];
    if (e == re && n == rn) continue;
    mismatch = true;
    char buf[600];
    std::snprintf(buf, sizeof buf, "%s%ld%s\n%s\n\n%s%ld%s%ld%s\n%s%ld%s%ld%s\n\n%s", "Location ", long(i),
                  " for the wind rose location stored in the run file",
                  "and the anemometer location in the layout do not match.",
                  "The wind rose location in the run file is ", long(re), " east, ", long(rn), " north.",
                  "The anemometer location in the layout is ", long(e), " east, ", long(n), " north.",
                  "Please edit the run file or the layout.");
    Say(buf);
  }
  if (mismatch) return false;
  size_t first = run.m_use.size();
  for (size_t i = 0; i < run.m_use.size() && i < size_t(run.NoOfRoses); ++i)
    if (run.m_use[i]) {
      first = i;
      break;
    }
  if (first >= run.m_use.size()) {
    Say("There are no wind roses selected for use in the run file");
    return false;
  }
  const std::string rose = run.MakeProjectFilePath(run.m_roseFiles[first]);
  if (!plat::IsPlainFile(rose)) {
    Say("Could not find wind rose file\n\n" + rose);
    return false;
  }
  doc.GetRoseData().ResetData();
  if (!doc.GetRoseData().OnOpenDocument(rose)) {
    Say((run.RunMode ? "Error reading step file\n\n" : "Error reading wind rose file\n\n") + rose);
    return false;
  }
  RunCalculation();
  return true;
}

void CQvPlaceView::RunCalculation() {
  CQvPlaceR5Doc& doc = GetDocument();
  if (!OpenResultsListing()) return;
  const bool ready = GiveInputs();
  m_calc.m_progressStart = m_progress.start;
  m_calc.m_progressSet = m_progress.set;
  m_calc.m_progressFinish = m_progress.end;
  doc.Notify(OTD_RUN_START);
  if (!ready || !m_calc.Setup()) {
    Say("Set up optimise unsuccessful");
  } else {
    if (doc.GetRunData().Output == 1) {
      SetUpGraphProgress();
      m_calc.m_graph = [this](int32_t n, const float* p, const float* v) { FillProgressGraph(n, p, v); };
    } else {
      m_calc.m_graph = nullptr;
    }
    m_bStopped = false;
    m_bRunning = true;
    doc.SetRunning(true);
    int32_t result = 0;
    {
      plat::BusyGuard busy;
      result = m_calc.Run();
    }
    if (result) {
      m_calc.UpdateLayout();
      CloseResultsListing();
      while (true) {
        if (SaveOptimisedLayout()) {
          if (Ask("Do you wish change the Optimisation run file \nto refer to the latest saved layout?",
                  false)) {
            doc.GetRunData().LayoutFile = doc.GetLayout().GetPathName();
            doc.SetModifiedFlag(true);
          }
          break;
        }
        if (Ask("The new layout will be deleted.\n\nIs this correct?", false)) break;
      }
      doc.GetLayout().ResetData();
    }
    m_bRunning = false;
    doc.SetRunning(false);
    doc.TakeChangeAfterRun();
  }
  doc.Notify(OTD_RUN_END);
  CloseResultsListing();
}

bool CQvPlaceView::SaveOptimisedLayout() {
  CQvPlaceR5Doc& doc = GetDocument();
  const std::string project = doc.GetProject().GetFolder();
  int answer = 0;
  Ask(std::string(m_bStopped ? "              Optimisation stopped\n\n" : "              Optimisation completed\n\n") +
          "The layout data has been updated to the optimised layout.\n\n"
          "Do you wish to create a new Quorvane layout file?\n\n"
          "If you answer No the standard File Save As dialog will start.\n"
          "Use Cancel if you do not wish to save the layout.",
      true, &answer);
  CQVLayout& layout = doc.GetLayout();
  if (answer == plat::IdYes) {
    if (!m_NewLayoutName) return false;
    const auto named = m_NewLayoutName(project);
    if (!named) return false;
    layout.m_header.Title = named->second;
    layout.m_header.Version = 0;
    layout.m_header.Access = 1;
    return layout.OnSaveDocument(named->first, false);
  }
  if (answer != plat::IdNo) return false;
  plat::SetCurrentFolder(project);
  bool stored = false;
  while (true) {
    plat::FileChoiceRequest request;
    request.kind = plat::FileChoiceRequest::Kind::Save;
    request.initialFolder = project;
    request.initialName = "*.QVL";
    request.defaultExtension = "QVL";
    request.filter = "Quorvane Layout (*.QVL)|*.QVL||";
    request.mustExist = false;
    const std::optional<std::string> chosen = plat::ChooseFile(request);
    if (!chosen) break;
    const std::string file = plat::FileNamePart(*chosen);
    const size_t dot = file.find_last_of('.');
    const std::string ext = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    if (ext != "QVL") {
      Say("Invalid file qualifier : " + ext);
      continue;
    }
    if (!IsSameFolder(plat::FolderPart(plat::FullPath(*chosen)), project)) {
      Say("Layouts can only be stored in the project folder");
      continue;
    }
    layout.m_header.Title.clear();
    layout.m_header.Version = 0;
    layout.m_header.Access = 1;
    stored = layout.OnSaveDocument(plat::JoinPath(project, file), false);
    break;
  }
  plat::SetCurrentFolder(project);
  return stored;
}

void CQvPlaceView::OnStop() {
  m_calc.Stop();
  m_bStopped = true;
}

void CQvPlaceView::OnTestConstraints() {
  CQvPlaceR5Doc& doc = GetDocument();
  if (!Prepare()) return;
  doc.OnSaveDocument(doc.GetPathName());
  if (!OpenResultsListing()) return;
  const bool ready = GiveInputs();
  m_calc.m_progressStart = nullptr;
  m_calc.m_progressSet = nullptr;
  m_calc.m_progressFinish = nullptr;
  m_calc.m_graph = nullptr;
  CQVOptimData& run = doc.GetRunData();
  const int32_t output = run.Output;
  run.Output = 0;
  if (ready && m_calc.Setup()) {
    m_calc.Stop();
    m_bStopped = true;
    m_calc.Run();
  } else {
    Say("Set up optimise unsuccessful");
  }
  run.Output = output;
  CloseResultsListing();
  OnCalculationSummary();
}

void CQvPlaceView::OnNoiseLevels() {
  if (!Prepare()) return;
  const bool ready = GiveInputs();
  m_calc.m_listing = nullptr;
  if (!ready || !m_calc.Setup()) return;
  m_calc.ComputeNoise(true);
  if (m_ShowNoiseLevels) m_ShowNoiseLevels(*this);
}

void CQvPlaceView::OnToggleDebug() {
  m_calc.m_bDebug = !m_calc.m_bDebug;
  Say(m_calc.m_bDebug ? "Debug output switched on" : "Debug output switched off");
}

void CQvPlaceView::OnToggleStrictBoundaries() {
  m_calc.m_bStrictBoundaries = !m_calc.m_bStrictBoundaries;
  Say(m_calc.m_bStrictBoundaries ? "Turbines are not allowed to be in invalid locations relative to boundaries."
                                 : "Turbines allowed to be in invalid locations relative to boundaries.");
}
