#pragma once
// The shadow calculation's results per window or house (rows) and turbine (columns):
// the working and unclipped lists with their values, and the merged house lists.
#include <cstdint>
#include <vector>

#include "flicker/calc/shadow.h"

class CQVShadowResults {
public:
  // Sizes every table for the counts, all lists empty and all values 0. Result 1.
  int32_t AllocateResults(int32_t windows, int32_t houses, int32_t turbines);
  void ClearResults();

  size_t WindowIndex(int32_t window, int32_t turbine) const {
    return static_cast<size_t>(window) * m_nTurbines + turbine;
  }
  size_t HouseIndex(int32_t house, int32_t turbine) const {
    return static_cast<size_t>(house) * m_nTurbines + turbine;
  }

  // The window's period list for the turbine from its four corner lists, with the
  // window's days, longest, total and mean.
  void MergeCornerShadows(int32_t window, int32_t turbine, const CShadowList* const corners[4]);
  // The house's lists and values for every turbine from the working lists of its
  // windows first to last.
  void MergeHouseWindows(int32_t house, int32_t firstWindow, int32_t lastWindow);

  int32_t m_nWindows = 0;
  int32_t m_nHouses = 0;
  int32_t m_nTurbines = 0;
  std::vector<int32_t> m_pDays;
  std::vector<float> m_pMaxHours, m_pTotalHours, m_pRealHours, m_pMeanHours;
  std::vector<CShadowList> m_pShadows;     // clipped to the minimum sun height when in use
  std::vector<CShadowList> m_pShadowsAll;  // before clipping
  std::vector<int32_t> m_pHouseDays;
  std::vector<float> m_pHouseMaxHours, m_pHouseTotalHours, m_pHouseRealHours,
      m_pHouseMeanHours;
  std::vector<CShadowList> m_pHouseShadows;
};
