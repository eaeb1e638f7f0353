// Adding many turbines at once: a line of turbines from its dialog. Each turbine is
// added as a double click would add it and reported on its own; the layout is marked
// modified once at the end.
#include "datadocs/layout.h"
#include "designer/ui/addlinedlg.h"
#include "designer/ui/qvlayr5doc.h"
#include "designer/ui/qvlayview.h"
#include "foundation/docautomationserver.h"

void CQVLayView::AddTurbines(const std::vector<std::pair<int32_t, int32_t>>& positions) {
  if (!m_pTurbines || positions.empty()) return;
  for (const auto& [e, n] : positions) {
    CLocation* loc = m_pTurbines->AddLocation(e, n, 0, {});
    if (!loc) continue;
    ReportLocation(DIA_ADD, m_pTurbines->GetCount(), loc->m_nIdent, e, n);
  }
  SetLayoutModified();
}

void CQVLayView::OnAddLine() {
  if (!m_pMapRegion) return;
  CAddLineDlg dialog(m_pMapRegion, GetWidget());
  const bool ok = m_runAddLineDialog ? m_runAddLineDialog(dialog) : dialog.DoModal() == plat::IdOk;
  if (!ok) return;
  // Refused while a one-vertex line is being edited (its message was shown).
  OnEditTurbines();
  if (m_nEditMode != 1) return;
  AddTurbines(dialog.GetPositions());
  Invalidate();
}
