#include "zvi/zvidisplaylist.h"

#include "zvi/zvidata.h"

int32_t CZVIDisplayList::Build(int32_t mode) {
  return CRadarDisplayList::Build(m_pOwner->NoOfQuorvanes(), m_pOwner->FarmLabels(), mode);
}

void CZVIDisplayList::SetAllNames() { Relabel(m_pOwner->FarmLabels()); }
