/*
 * Moves a zero-based current row through a list, keeping it within m_nCount, and after each move
 * reselects the row and refreshes the controls.
 */
#include "designer/ui/locationstepdlg.h"

#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

void CLocationStepDlg::OnListClicked(int row) {
  if (row < 0 || row >= m_nCount) return;
  m_nCurrent = row;
  SelectCurrent();
  UpdateData(false);
}

void CLocationStepDlg::EnableSteps() {
  m_btnFollowing->setEnabled(!m_bUseForAll);
  m_btnPrev->setEnabled(m_nCurrent > 0);
  m_btnNext->setEnabled(m_nCurrent < m_nCount - 1);
}

QTreeWidgetItem* CLocationStepDlg::SelectRow(QTreeWidget* list) {
  list->clearSelection();
  QTreeWidgetItem* item = list->topLevelItem(m_nCurrent);
  if (item) {
    item->setSelected(true);
    list->setCurrentItem(item);
  }
  return item;
}

// Input is stored first, and a failure there cancels the move. With 5 rows, a step of 1 from row 4
// stays at 4.
void CLocationStepDlg::Step(int32_t by) {
  if (!UpdateData(true)) return;
  m_nCurrent = std::clamp(m_nCurrent + by, 0, std::max(0, m_nCount - 1));
  SelectCurrent();
  UpdateData(false);
}
