#pragma once
// Summaries of sets of shadow lists: one group per turbine over every window or house,
// or one per window or house over every turbine. Event values add the members up as
// they are; merged values first fold the overlapping periods of a day into one.
#include <array>
#include <cstdint>
#include <vector>

#include "flicker/calc/shadow.h"

class CQVShadowGroup {
public:
  enum Kind : int32_t { PerColumn = 1, PerRow = 2 };

  virtual ~CQVShadowGroup() = default;

  // Empties the object and makes n empty groups; 0 with a message when n is 0.
  int32_t SetCount(int32_t n);
  // Recomputes every group from lists and values laid out rows × columns.
  int32_t Compute(int32_t kind, int32_t rows, int32_t columns, const std::vector<CShadowList>& lists,
                  const std::vector<int32_t>& days, const std::vector<float>& longest,
                  const std::vector<float>& total, const std::vector<float>& real);
  void Clear();

  int32_t m_nGroups = 0;
  std::vector<std::array<int32_t, 367>> m_pDayFlags;
  std::vector<int32_t> m_pMergedDays, m_pEventDays;
  std::vector<float> m_pEventMax, m_pEventTotal, m_pEventReal, m_pEventMean;
  std::vector<float> m_pMergedMaxPeriod, m_pMergedTotal, m_pMergedReal, m_pMergedMeanPeriod,
      m_pMergedMaxDay, m_pMergedMeanDay;
  std::vector<CShadowList> m_pMergedLists;
};
