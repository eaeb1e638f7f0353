#include "designer/ui/objects/locationstepdlg.h"

#include <QGridLayout>
#include <QLabel>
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

void CLocationStepDlg::Step(int32_t by) {
  if (!UpdateData(true)) return;
  m_nCurrent = std::clamp(m_nCurrent + by, 0, std::max(0, m_nCount - 1));
  SelectCurrent();
  UpdateData(false);
}

CLocationStepDlg::LocationRows CLocationStepDlg::AddLocationRows(QGridLayout* grid, QLabel* countText,
                                                                 QLabel* numberText) {
  const LocationRows rows{new QLabel, new QLabel, new QLabel};
  grid->addWidget(countText, 0, 0);
  grid->addWidget(rows.count, 0, 1);
  grid->addWidget(numberText, 1, 0);
  grid->addWidget(rows.number, 1, 1);
  grid->addWidget(new QLabel("Identifier :"), 2, 0);
  grid->addWidget(rows.ident, 2, 1);
  return rows;
}
