/*
 * Keeps the shadow results in flat tables where a row's turbines lie side by side. AllocateResults
 * must size the tables first; MergeCornerShadows then fills one window and turbine slot at a time.
 * MergeHouseWindows reads those working window lists, so the windows of a house must be merged,
 * and clipped if clipping is in use, before the house is.
 */
#include "flicker/calc/shadowresults.h"

#include <algorithm>

int32_t CQVShadowResults::AllocateResults(int32_t windows, int32_t houses, int32_t turbines) {
  ClearResults();
  // Negative counts become 0, so the size_t products below cannot wrap to huge table sizes.
  m_nWindows = std::max(windows, 0);
  m_nHouses = std::max(houses, 0);
  m_nTurbines = std::max(turbines, 0);
  const size_t w = static_cast<size_t>(m_nWindows) * m_nTurbines;
  const size_t h = static_cast<size_t>(m_nHouses) * m_nTurbines;
  m_pDays.assign(w, 0);
  for (auto* v : {&m_pMaxHours, &m_pTotalHours, &m_pRealHours, &m_pMeanHours})
    v->assign(w, 0.0f);
  m_pShadows.assign(w, CShadowList());
  m_pShadowsAll.assign(w, CShadowList());
  m_pHouseDays.assign(h, 0);
  for (auto* v : {&m_pHouseMaxHours, &m_pHouseTotalHours, &m_pHouseRealHours, &m_pHouseMeanHours})
    v->assign(h, 0.0f);
  m_pHouseShadows.assign(h, CShadowList());
  return 1;
}

void CQVShadowResults::ClearResults() {
  m_nWindows = m_nHouses = m_nTurbines = 0;
  m_pDays.clear();
  m_pMaxHours.clear();
  m_pTotalHours.clear();
  m_pRealHours.clear();
  m_pMeanHours.clear();
  m_pShadows.clear();
  m_pShadowsAll.clear();
  m_pHouseDays.clear();
  m_pHouseMaxHours.clear();
  m_pHouseTotalHours.clear();
  m_pHouseRealHours.clear();
  m_pHouseMeanHours.clear();
  m_pHouseShadows.clear();
}

void CQVShadowResults::MergeCornerShadows(int32_t window, int32_t turbine,
                                          const CShadowList* const corners[4]) {
  if (window < 0 || window >= m_nWindows || turbine < 0 || turbine >= m_nTurbines)
    return;
  const size_t i = WindowIndex(window, turbine);
  m_pShadows[i].RemoveAll();
  // The leading :: selects the free function; without it the name would find this member.
  const ShadowMergeResult r = ::MergeCornerShadows(corners, m_pShadows[i]);
  // The copy is taken while the list is still unclipped, so clipping m_pShadows later leaves the
  // full periods here.
  m_pShadowsAll[i] = m_pShadows[i];
  m_pDays[i] = r.nDays;
  m_pMaxHours[i] = static_cast<float>(r.dLongest);
  m_pTotalHours[i] = static_cast<float>(r.dTotal);
  m_pMeanHours[i] = static_cast<float>(r.dMean);
}

void CQVShadowResults::MergeHouseWindows(int32_t house, int32_t firstWindow, int32_t lastWindow) {
  if (house < 0 || house >= m_nHouses)
    return;
  // The window range is cut to the table. With first 3 and last 2 no window is gathered and an
  // empty set is merged.
  firstWindow = std::max(firstWindow, 0);
  lastWindow = std::min(lastWindow, m_nWindows - 1);
  for (int32_t t = 0; t < m_nTurbines; ++t) {
    std::vector<const CShadowList*> members;
    for (int32_t w = firstWindow; w <= lastWindow; ++w)
      members.push_back(&m_pShadows[WindowIndex(w, t)]);
    const size_t i = HouseIndex(house, t);
    const ShadowMergeResult r =
        MergeShadowLists(members.size(), members.data(), m_pHouseShadows[i]);
    m_pHouseDays[i] = r.nDays;
    m_pHouseMaxHours[i] = static_cast<float>(r.dLongest);
    m_pHouseTotalHours[i] = static_cast<float>(r.dTotal);
    m_pHouseRealHours[i] = static_cast<float>(r.dReal);
    m_pHouseMeanHours[i] = static_cast<float>(r.dMean);
  }
}
