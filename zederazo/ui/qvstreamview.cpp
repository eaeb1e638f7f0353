/*
 * Runs the wind-flow calculation for the document's open run and lists its results on screen, on
 * paper and in an export file. OnCalculate drives a calculation whose interface pumps messages, so
 * commands such as the stop arrive while it is still on the stack; m_pCalc marks that time. After
 * a calculation, or when stored results are found, AnalyseResults fills m_anal and ShowResults
 * sizes the listing. PrintHeader and PrintBody then draw from m_pFlowData and m_anal, and they add
 * nothing to the base class's output until m_bResults is set.
 */
#include "zederazo/ui/qvstreamview.h"

#include "datadocs/settings/qvflowdata.h"
#include "foundation/ui/listingoutput.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/ui/frame.h"
#include "platform/ui/pump.h"
#include "zederazo/flowcalculate.h"
#include "zederazo/resultslisting.h"
#include "zederazo/ui/qvstreamr5doc.h"

namespace {

// The calculation's pumps serve the window, the stop command among it.
class PumpingUI : public CQvStreamCalcUI {
 public:
  void Pump() override { plat::PumpMessages(); }
};

}  // namespace

// Only the tables' lines are split into columns; the heading keeps its labels whole.
CQvStreamView::CQvStreamView() { m_bSplitAtLabel = false; }

CQvStreamView::~CQvStreamView() = default;

bool CQvStreamView::CanCalculate(CQvStreamR5Doc& doc) {
  if (!doc.IsRunOpen()) return false;
  const int32_t source = doc.GetRunData().m_header.Format;
  return source != 2 && source != 3 && source != 4;
}

void CQvStreamView::OnCalculate(CQvStreamR5Doc& doc, plat::FrameWindow& frame) {
  // The pumped messages can bring this command again while a calculation runs; m_pCalc then
  // refuses a second one.
  if (m_pCalc || !CanCalculate(doc)) return;
  m_bResults = false;
  m_bListingReady = false;
  Invalidate();
  PumpingUI ui;
  CQvStreamCalculate command(doc.GetProject(), doc.GetRunData());
  command.m_pUI = &ui;
  int32_t range = 0;
  command.m_StartProgress = [&](int32_t steps) {
    if (!m_bShowProgress) return;
    range = steps;
    frame.StartProgress("Calculating:", steps);
  };
  command.m_SetProgress = [&](int32_t position) {
    if (!m_bShowProgress) return;
    // With a range of 200, positions below 200 move the bar, and position 200 closes it and
    // empties the first pane.
    if (position < range) {
      frame.SetProgressPos(position);
    } else {
      frame.EndProgress();
      frame.SetPaneText(0, {});
    }
  };
  // The pointer is borrowed from the running command. It is set to null again once Calculate
  // returns, so that OnStopCalculation does not reach a calculation that has ended.
  command.m_OnRunning = [this](CQvStreamCalc* calc) { m_pCalc = calc; };
  const bool done = command.Calculate();
  m_pCalc = nullptr;
  if (!done) return;
  doc.SetRunChanged(false);
  m_bResults = true;
  m_bListingReady = false;
  AnalyseResults(doc);
  m_nMode = 1;
  ShowResults();
}

void CQvStreamView::OnInitialUpdate() {
  CListView::OnInitialUpdate();
  if (auto* doc = dynamic_cast<CQvStreamR5Doc*>(GetDocument()); doc && !m_pCalc)
    LoadExistingResults(*doc);
}

void CQvStreamView::OnUpdate(plat::View* sender, long hint, void* hintObject) {
  auto* doc = dynamic_cast<CQvStreamR5Doc*>(GetDocument());
  if (doc && doc->IsRunOpen()) {
    m_nMode = 1;
  } else if (!m_pCalc) {
    // Left alone while a calculation runs. Otherwise a closed run must not leave m_pFlowData
    // pointing at the document's run data, which the print methods read.
    m_bResults = m_bListingReady = false;
    m_pFlowData = nullptr;
    m_nMode = 0;
  }
  CListView::OnUpdate(sender, hint, hintObject);
}

void CQvStreamView::LoadExistingResults(CQvStreamR5Doc& doc) {
  m_bResults = m_bListingReady = false;
  if (!doc.IsRunOpen()) {
    m_pFlowData = nullptr;
    return;
  }
  CQvStreamCalculate folders(doc.GetProject(), doc.GetRunData());
  const std::string base = folders.ResultsFolder() + doc.GetRunData().m_strRunName;
  // Stored results count only for an unchanged run with both files present; otherwise the flags
  // cleared above stay false and the listing stays empty.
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
  const bool ok = m_anal.Init(&doc.GetProject(), m_pFlowData, folders.ResultsFolder()) &&
                  m_anal.AnalyseProfile();
  if (!ok) m_nMode = 1;
  return ok;
}

void CQvStreamView::ShowResults() {
  if (m_pFlowData && m_nMode == 1) {
    // The length comes from the same run data that the print methods list; a length of 0 keeps the
    // former screen layout.
    const int32_t body = FlowResultsLength(*m_pFlowData);
    if (body > 0) SetScreenListing(body, 5);
  }
  m_bListingReady = true;
  Invalidate();
}

bool CQvStreamView::CanList(CQvStreamR5Doc& doc) const {
  return doc.IsRunOpen() && m_bResults && m_anal.m_bProfile;
}

void CQvStreamView::ScrollPage(bool down) {
  const plat::Rect client = GetClientRect();
  const int height = client.bottom - client.top;
  // The new position is one client height from the present offset: at 300 with a height of 500,
  // paging up gives -200, which is raised to 0.
  const int at = DeviceScrollOffset().y + (down ? height : -height);
  OnVScroll(plat::SB_THUMBPOSITION, at < 0 ? 0 : at);
  Invalidate();
}

void CQvStreamView::OnListing() {
  m_nMode = 1;
  ShowResults();
}

void CQvStreamView::OnExport() {
  if (!m_pFlowData || !m_bResults) return;
  m_nMode = 3;
  bool tabs = false;
  if (const auto path = ChooseRunListingFile(m_strRunFile, "QVX", &tabs, "Wind flow listing  ", "Results")) {
    SetScreenListing(FlowResultsLength(*m_pFlowData), 5);
    // The delimiter setting belongs to the view, so the file's choice is put in only for the
    // writing and the former one is put back.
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
  // Separators are switched off for the heading lines and restored before the body is printed.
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
  if (!m_pCalc) return;
  const bool yes = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                    plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  // The calculation may have ended while the question was open.
  if (!m_pCalc) return;
  // Answering no also clears a stop that was requested earlier, so the calculation goes on.
  if (yes) m_pCalc->Stop();
  else m_pCalc->ClearStop();
}
