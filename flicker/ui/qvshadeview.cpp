#include "flicker/ui/qvshadeview.h"

#include "flicker/calc/flikdata.h"
#include "flicker/flickerlisting.h"
#include "flicker/shademapgrids.h"
#include "flicker/shaderesults.h"
#include "flicker/ui/qvshadedialogs.h"
#include "flicker/ui/qvshader5doc.h"
#include "foundation/ui/listingoutput.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/registry.h"
#include "platform/ui/frame.h"
#include "platform/ui/pump.h"

#include <algorithm>

namespace {

// The calculation's progress in the frame's status bar; its pumps serve the window, the
// stop command among it.
class ShadeHost : public IShadowCalcHost {
 public:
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

 private:
  plat::FrameWindow* m_pFrame;
};

std::string RunName(const std::string& file) {
  std::string name = plat::FileNamePart(file);
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

// Only the tables' lines are split into columns; the heading keeps its labels whole.
CQvShadeView::CQvShadeView() {
  m_bSplitAtLabel = false;
  m_nDateDisplay = plat::GetProfileInt("LIST", "Date", 0) != 0;
  m_strShutdownFormat = plat::GetProfileString("SHUTDOWN", "Format", m_strShutdownFormat);
}

CQvShadeView::~CQvShadeView() {
  plat::WriteProfileInt("LIST", "Date", m_nDateDisplay);
  plat::WriteProfileString("SHUTDOWN", "Format", m_strShutdownFormat);
}

CQvShadeR5Doc* CQvShadeView::Doc() const { return dynamic_cast<CQvShadeR5Doc*>(GetDocument()); }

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
  m_bResultsValid = false;
  m_bDisplayReady = false;
  Invalidate();
  if (!CheckSite()) return;
  if (m_Refresh && !m_Refresh()) return;
  if (!doc->ReadLayout()) return;
  plat::BusyGuard busy;
  CQVShadowCalc& calc = doc->GetShadowCalc();
  calc.m_pFlikData = &doc->GetRunData();
  calc.m_pLayout = &doc->GetLayout();
  ShadeHost host(m_pFrame);
  calc.SetHost(&host);
  calc.m_bStop = false;
  if (calc.Initialise(1)) {
    if (calc.m_bRelease4SunHeight)
      plat::MessageBox("The release 4 method of calculating minimum sun height is being used.");
    else if (!calc.m_bUseMinSunHeight)
      plat::MessageBox("The minimum sun height is not being used in the calculation.");
    m_bCalculating = true;
    const bool done = calc.Calculate() != 0;
    m_bCalculating = false;
    if (done) {
      m_bResultsValid = true;
      SetUpResults();
    }
  }
  calc.SetHost(nullptr);
  Invalidate();
}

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
    if (done && !WriteShadeMapGrids(map, run.GetPathName(), message))
      plat::MessageBox(message, {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  }
  map.SetHost(nullptr);
  Invalidate();
}

void CQvShadeView::OnStopCalculation() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !m_bCalculating) return;
  const bool yes = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                    plat::Buttons::YesNo) == plat::IdYes;
  doc->GetShadowCalc().m_bStop = yes;
  doc->GetMapCalc().m_bStop = yes;
}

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
  dlg.m_nGrouping = type >= 10 ? type % 10 : 0;
  dlg.m_nEachEvent = type >= 20 && type < 30;
  dlg.m_nMerged = type >= 30;
  CQvShadeReceptors& r = dlg.m_r;
  for (const ShadowHouse& h : calc.m_Terrain.m_Houses) {
    r.houses.push_back(h.ident);
    r.windowCounts.push_back(h.windowCount);
  }
  for (const ShadowTurbine& t : calc.m_Terrain.m_Turbines) r.turbines.push_back(t.ident);
  r.houseChoice = m_nListHouse != 0;
  r.housePosition = std::max(0, m_nListHouse - 1);
  r.windowChoice = m_nListWindow != 0;
  r.window = std::max(1, m_nListWindow);
  r.turbineChoice = m_nListTurbine != 0;
  r.turbinePosition = std::max(0, m_nListTurbine - 1);
  dlg.m_nDate = m_nDateDisplay;
  dlg.m_nShutdown = m_nShutdown;
  dlg.m_strFormat = m_strShutdownFormat;
  if (!(m_ListTypeRun ? m_ListTypeRun(dlg) : dlg.DoModal() == plat::IdOk)) return;
  m_nListType = dlg.m_nGrouping + 10 + (dlg.m_nEachEvent ? 10 : 0) + (dlg.m_nMerged ? 20 : 0);
  m_nListHouse = r.houseChoice ? r.housePosition + 1 : 0;
  m_nListWindow = r.windowChoice ? r.window : 0;
  m_nListTurbine = r.turbineChoice ? r.turbinePosition + 1 : 0;
  if (m_nListType == 10 || m_nListType == 11) m_nListTurbine = 0;
  if (m_nListType == 12) m_nListHouse = 0;
  if (m_nListHouse == 0) m_nListWindow = 0;
  if (m_nListType == 32) {
    m_nShutdown = dlg.m_nShutdown;
    if (m_nShutdown) m_strShutdownFormat = dlg.m_strFormat;
  }
  m_nDateDisplay = dlg.m_nDate;
  SetUpResults();
}

void CQvShadeView::OnSummaryListing(int32_t type) {
  m_nListType = type;
  m_nListHouse = m_nListWindow = m_nListTurbine = 0;
  SetUpResults();
}

void CQvShadeView::OnSummaryBasis() {
  m_nSummaryBasis = m_nSummaryBasis ? 0 : 1;
  plat::MessageBox(m_nSummaryBasis ? "Summary listing will be based on events - as prior to version 3.1.2.7"
                                   : "Summary listing will be based on days - version 3.1.2.7");
  SetUpResults();
  Invalidate();
}

void CQvShadeView::OnBoundaryLimit() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen()) return;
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
  if (calc.m_bRelease4SunHeight) {
    plat::MessageBox("You cannot change the use of minimum\nsun height when using release 4 mode.");
    return;
  }
  calc.m_bUseMinSunHeight = calc.m_bUseMinSunHeight ? 0 : 1;
  if (m_bResultsValid) {
    calc.CopyShadowLists(calc.m_pShadowsAll, calc.m_pShadows, calc.m_bUseMinSunHeight);
    calc.ComputeSummaries();
  }
  SetUpResults();
}

void CQvShadeView::SetUpResults() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !m_bResultsValid) return;
  const int32_t lines = m_nListType < 10 ? ShadeSummaryLineCount(doc->GetShadowCalc(), m_nListType)
                                         : static_cast<int32_t>(
                                               ShadeDetailedLines(doc->GetShadowCalc(), ListingChoice()).size());
  SetScreenListing(lines, 5);
  m_bDisplayReady = true;
  Invalidate();
}

void CQvShadeView::OnExportListing() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !HasResults()) return;
  bool tabs = false;
  if (const auto path = ChooseRunListingFile(plat::FileNamePart(doc->GetRunFileName()), "WKX", &tabs,
                                             "Shadow flicker listing  ", "Results")) {
    const bool tabbed = m_bTabDelimited;
    m_bTabDelimited = tabs;
    WriteListFile(*path);
    m_bTabDelimited = tabbed;
  }
  SetUpResults();
}

void CQvShadeView::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  if (m_bCalculating) return;
  m_bResultsValid = m_bDisplayReady = false;
  ReloadDump();
}

void CQvShadeView::ReloadDump() {
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || doc->IsModified()) return;
  CQVShadowCalc& calc = doc->GetShadowCalc();
  calc.m_pFlikData = &doc->GetRunData();
  calc.m_pLayout = &doc->GetLayout();
  if (!plat::PathExists(doc->GetRunData().GetPathName()) || !plat::PathExists(calc.GetDumpPath()))
    return;
  if (m_Refresh && !m_Refresh()) return;
  if (!doc->ReadLayout()) return;
  plat::BusyGuard busy;
  if (calc.Initialise(0) && calc.ReadDump()) {
    m_bResultsValid = true;
    SetUpResults();
  }
}

void CQvShadeView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  CQvShadeR5Doc* doc = Doc();
  if ((!doc || !doc->IsRunOpen()) && !m_bCalculating) m_bResultsValid = m_bDisplayReady = false;
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQvShadeView::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  CQvShadeR5Doc* doc = Doc();
  if (!doc || !m_bResultsValid) return;
  const bool columns = m_bColumnSeparators;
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
      m_bColumnSeparators = line.table;
      OutputLine(dc, line.text);
    }
    m_bColumnSeparators = columns;
    return;
  }
  for (const std::string& line : ShadeSummaryLines(doc->GetShadowCalc(), m_nListType, m_nSummaryBasis,
                                                   ShadeUsesRealWorld(doc->GetRunData())))
    OutputLine(dc, line);
  m_bColumnSeparators = columns;
}
