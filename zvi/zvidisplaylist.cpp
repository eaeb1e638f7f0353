#include "zvi/zvidisplaylist.h"

#include "zvi/zvidata.h"

int32_t CZVIDisplayList::Build(int32_t mode) {
  // A list made before it has a run holds no groups.
  if (!m_pOwner) {
    Clear();
    return 0;
  }
  return CRadarDisplayList::Build(m_pOwner->NoOfQuorvanes(), m_pOwner->FarmLabels(), mode);
}

void CZVIDisplayList::SetAllNames() {
  if (m_pOwner) Relabel(m_pOwner->FarmLabels());
}
