#include "zederazo/ui/qvstreamview.h"

#include "datadocs/settings/qvflowdata.h"
#include "platform/messagebox.h"
#include "platform/ui/frame.h"
#include "platform/ui/pump.h"
#include "zederazo/flowcalculate.h"
#include "zederazo/ui/qvstreamr5doc.h"

namespace {

// The calculation's pumps serve the window, the stop command among it.
class PumpingUI : public CQvStreamCalcUI {
 public:
  void Pump() override { plat::PumpMessages(); }
};

}  // namespace

CQvStreamView::CQvStreamView() = default;

CQvStreamView::~CQvStreamView() = default;

bool CQvStreamView::CanCalculate(CQvStreamR5Doc& doc) {
  if (!doc.IsRunOpen()) return false;
  const int32_t source = doc.GetRunData().m_header.Format;
  return source != 2 && source != 3 && source != 4;
}

void CQvStreamView::OnCalculate(CQvStreamR5Doc& doc, plat::FrameWindow& frame) {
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
    if (position < range) {
      frame.SetProgressPos(position);
    } else {
      frame.EndProgress();
      frame.SetPaneText(0, {});
    }
  };
  command.m_OnRunning = [this](CQvStreamCalc* calc) { m_pCalc = calc; };
  const bool done = command.Calculate();
  m_pCalc = nullptr;
  if (!done) return;
  doc.SetRunChanged(false);
  m_bResults = true;
  m_nMode = 1;
  Invalidate();
}

void CQvStreamView::OnStopCalculation() {
  if (!m_pCalc) return;
  const bool yes = plat::MessageBox("Please confirm that you wish to stop the calculation.", {},
                                    plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  // The calculation may have ended while the question was open.
  if (!m_pCalc) return;
  if (yes) m_pCalc->Stop();
  else m_pCalc->ClearStop();
}
