#include "designer/ui/locationstepdlg.h"

#include <algorithm>

void CLocationStepDlg::OnListClicked(int row) {
  if (row < 0 || row >= m_nCount) return;
  m_nCurrent = row;
  SelectCurrent();
  UpdateData(false);
}

void CLocationStepDlg::Step(int32_t by) {
  if (!UpdateData(true)) return;
  m_nCurrent = std::clamp(m_nCurrent + by, 0, std::max(0, m_nCount - 1));
  SelectCurrent();
  UpdateData(false);
}
