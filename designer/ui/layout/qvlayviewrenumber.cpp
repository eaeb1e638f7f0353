// Renumbering the edited list: in one step from an object number, or by clicking the
// objects in the order wanted. Clicked objects move to the end of the list, so the first
// object is always one not yet clicked; clicking the last one clicked again undoes it.
#include "datadocs/layout/layout.h"
#include "designer/ui/blocks/renumberdlg.h"
#include "designer/ui/layout/qvlayr5doc.h"
#include "designer/ui/layout/qvlayview.h"
#include "foundation/automation/docautomationserver.h"
#include "platform/messagebox.h"

#include <algorithm>

void CQVLayView::ReportRenumber(int32_t position, int32_t number, int32_t third, int32_t toEnd) {
  // Only the photomontage program's viewpoints follow the new order.
  if (m_nEditMode != 6) return;
  if (CQVLayR5Doc* doc = GetLayoutDoc()) doc->SendLayoutInfo(DIA_REORDER, DIK_VIEWPOINT, position, number, third, toEnd);
}

void CQVLayView::MoveViewpointRecord(int32_t position, bool toEnd) {
  if (m_nEditMode != 6) return;
  CQVLayR5Doc* doc = GetLayoutDoc();
  if (!doc || position < 1 || position > static_cast<int32_t>(doc->m_vptList.size())) return;
  auto& records = doc->m_vptList;
  auto at = records.begin() + (position - 1);
  if (toEnd)
    std::rotate(at, at + 1, records.end());
  else
    std::rotate(records.begin(), at, at + 1);
}

void CQVLayView::OnRenumber() {
  if (!m_pCurrentList || m_bZoomCursor) return;
  SelectLocation(0);
  if (m_nEditKind == 2) return;
  CLayout& list = *m_pCurrentList;
  const int32_t count = list.GetCount();
  if (m_nRenumberNext == 0) {
    CRenumberDlg dialog(GetWidget());
    dialog.m_nCount = count;
    const bool ok = m_runRenumberDialog ? m_runRenumberDialog(dialog) : dialog.DoModal() == plat::IdOk;
    if (!ok) return;
    m_nRenumberNext = dialog.Apply(list);
  } else if (m_nRenumberNext == 1) {
    if (plat::MessageBox("Do you want consecutive numbers starting at 1?\n\n"
                         "If you answer no the numbers will be unchanged.",
                         {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes) {
      list.SaveIdents();
      ReportRenumber(1, 0, 0, 1);
    } else {
      list.RestoreNegativeIdents();
    }
    m_nRenumberNext = 0;
  } else if (m_nRenumberNext > count) {
    m_nRenumberNext = 0;
    return;
  } else {
    plat::MessageBox("Renumbering will be completed automatically.", {}, plat::Buttons::Ok,
                     plat::Icon::Exclamation);
    while (m_nRenumberNext <= count) {
      m_nSelected = 1;
      list.MoveLocationToEnd(1, m_nRenumberNext);
      ReportRenumber(1, m_nRenumberNext, 1, 1);
      ++m_nRenumberNext;
      MoveViewpointRecord(1, true);
    }
    m_nRenumberNext = 0;
    list.RestoreNegativeIdents();
    SelectLocation(0);
    Invalidate();
    return;
  }
  Invalidate();
  SetLayoutModified();
}

void CQVLayView::RenumberClicked() {
  if (m_nSelected <= 0 || !m_pCurrentList) return;
  CLayout& list = *m_pCurrentList;
  const int32_t p = m_nSelected;
  const int32_t r = list.MoveLocationToEnd(p, m_nRenumberNext);
  if (r == 1) {
    ReportRenumber(p, m_nRenumberNext, 1, 1);
    ++m_nRenumberNext;
    MoveViewpointRecord(p, true);
  } else if (r == -1) {
    // The object numbered last went back to the start with its old identifier.
    ReportRenumber(p, list.GetAt(1)->m_nIdent, 1, 0);
    --m_nRenumberNext;
    MoveViewpointRecord(p, false);
  }
  if (m_nRenumberNext > list.GetCount()) {
    m_nRenumberNext = 0;
    list.RestoreNegativeIdents();
  }
  SelectLocation(0);
  Invalidate();
}
