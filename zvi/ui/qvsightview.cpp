#include "zvi/ui/qvsightview.h"

#include "zvi/ui/qvsightr5doc.h"
#include "zvi/zvidata.h"

#include "platform/messagebox.h"
#include "platform/ui/dc.h"
#include "platform/ui/pump.h"

CQvSightView::CQvSightView(CQVProject& project) : m_calc(&project) { m_calc.SetUI(this); }

CQvSightView::~CQvSightView() { m_calc.SetUI(nullptr); }

CQvSightR5Doc* CQvSightView::Doc() const { return static_cast<CQvSightR5Doc*>(GetDocument()); }

void CQvSightView::OnDraw(plat::DC* dc) {
  if (IsCalculating()) return;
  dc->FillSolidRect(GetClientRect(), 0xFFFFFF);
}

void CQvSightView::SetRunData(CZVIData* run) {
  if (run == m_pRunData) return;
  m_pRunData = run;
  m_pControl =
      run ? std::make_unique<CZVIRunControl>(*run, m_calc, static_cast<CZVIRunHost&>(*this))
          : nullptr;
}

void CQvSightView::ClearResults() {
  m_calc.FreeArrays();
  m_DisplayImage.DestroyImage();
  if (m_pControl) m_pControl->SetZVILoaded(false);
  m_visibility = {};
  Invalidate();
}

bool CQvSightView::ShowPreviousResults() { return m_pControl && m_pControl->ShowPreviousResults(); }

bool CQvSightView::IsCalculating() const { return m_pControl && m_pControl->IsCalculating(); }

void CQvSightView::OnCalculateZVI() {
  CQvSightR5Doc* doc = Doc();
  if (!doc || !doc->IsRunOpen() || !m_pControl || plat::RefuseWhileBusy()) return;
  plat::BusyGuard busy;
  m_pControl->OnCalculateZVI(doc->GetRunFileName());
}

void CQvSightView::OnStopCalculation() {
  if (m_pControl && m_pControl->IsCalculating()) m_pControl->OnStopCalculation();
}

void CQvSightView::OnTestColours() {
  if (!m_pControl || plat::RefuseWhileBusy()) return;
  m_pControl->OnTestColours(m_DisplayImage);
}

bool CQvSightView::CheckFarmLayout(int32_t farm) {
  CQvSightR5Doc* doc = Doc();
  return doc && doc->CheckFarmLayout(farm);
}

CQVLayout* CQvSightView::GetLayout() {
  CQvSightR5Doc* doc = Doc();
  return doc && doc->HasRunData() ? &doc->GetLayout() : nullptr;
}

void CQvSightView::SaveDesignerDocuments() {
  if (m_SaveDesignerDocuments) m_SaveDesignerDocuments();
}

void CQvSightView::SetDocumentSaved() {
  if (CQvSightR5Doc* doc = Doc()) doc->SetModifiedFlag(false);
}

void CQvSightView::WaitCursor(bool on) {
  if (on && !m_pWait) m_pWait = std::make_unique<plat::WaitCursor>();
  if (!on) m_pWait.reset();
}

void CQvSightView::RefreshDisplay() {
  if (m_pRunData) m_visibility = CountZVIVisibility(*m_pRunData, m_calc);
  Invalidate();
}

void CQvSightView::StartProgress(const std::string& caption, int64_t range) {
  if (m_StartProgress) m_StartProgress(caption, range);
}

void CQvSightView::MoveProgress(int64_t position, const std::string&) {
  if (m_MoveProgress) m_MoveProgress(position);
}

void CQvSightView::EndProgress() {
  if (m_EndProgress) m_EndProgress();
}

void CQvSightView::Pump() {
  if (m_Pump)
    m_Pump();
  else
    plat::PumpMessages();
}
