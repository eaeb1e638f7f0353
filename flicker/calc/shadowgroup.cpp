/*
 * Condenses a rows × columns table of shadow lists into groups, one per column or one per row.
 * SetCount sizes the per-group vectors and has to come before Compute, which never fills more
 * groups than were sized. For each group Compute passes the members' lists to MergeShadowLists for
 * the merged values, and adds up the figures already known per cell for the event values.
 */
#include "flicker/calc/shadowgroup.h"

#include <algorithm>

#include "platform/messagebox.h"

int32_t CQVShadowGroup::SetCount(int32_t n) {
  Clear();
  if (n <= 0) {
    plat::MessageBox("Shadow group : fatal error - number of groups is 0.");
    return 0;
  }
  const size_t count = static_cast<size_t>(n);
  m_pMergedLists.assign(count, CShadowList());
  std::array<int32_t, 367> zero{};
  m_pDayFlags.assign(count, zero);
  m_pMergedDays.assign(count, 0);
  m_pEventDays.assign(count, 0);
  for (auto* v : {&m_pEventMax, &m_pEventTotal, &m_pEventReal, &m_pEventMean, &m_pMergedMaxPeriod,
                  &m_pMergedTotal, &m_pMergedReal, &m_pMergedMeanPeriod, &m_pMergedMaxDay,
                  &m_pMergedMeanDay})
    v->assign(count, 0.0f);
  m_nGroups = n;
  return 1;
}

int32_t CQVShadowGroup::Compute(int32_t kind, int32_t rows, int32_t columns,
                                const std::vector<CShadowList>& lists,
                                const std::vector<int32_t>& days, const std::vector<float>& longest,
                                const std::vector<float>& total, const std::vector<float>& real) {
  const size_t n = static_cast<size_t>(m_nGroups);
  // Everything is zeroed before the sizes are checked, so a table that is too small, or a group
  // beyond its rows or columns, leaves empty results and not those of the previous call.
  for (size_t g = 0; g < n; ++g) {
    m_pMergedLists[g].RemoveAll();
    m_pDayFlags[g].fill(0);
    m_pMergedDays[g] = m_pEventDays[g] = 0;
    for (auto* v : {&m_pEventMax, &m_pEventTotal, &m_pEventReal, &m_pEventMean,
                    &m_pMergedMaxPeriod, &m_pMergedTotal, &m_pMergedReal, &m_pMergedMeanPeriod,
                    &m_pMergedMaxDay, &m_pMergedMeanDay})
      (*v)[g] = 0.0f;
  }
  if (rows < 0 || columns < 0)
    return 1;
  // The product is formed in size_t because 50,000 × 50,000 would already overflow a 32-bit
  // integer.
  const size_t cells = static_cast<size_t>(rows) * static_cast<size_t>(columns);
  if (lists.size() < cells || days.size() < cells || longest.size() < cells ||
      total.size() < cells || real.size() < cells)
    return 1;
  const int32_t groups = kind == PerColumn ? columns : rows;
  const int32_t members = kind == PerColumn ? rows : columns;
  for (int32_t g = 0; g < groups && g < m_nGroups; ++g) {
    std::vector<const CShadowList*> memberLists;
    std::vector<size_t> cellsOf;
    for (int32_t m = 0; m < members; ++m) {
      // Cells are stored row by row. With 3 rows and 4 columns, group 1 takes cells 1, 5 and 9 per
      // column, but cells 4, 5, 6 and 7 per row.
      const size_t cell = kind == PerColumn ? static_cast<size_t>(m) * columns + g
                                            : static_cast<size_t>(g) * columns + m;
      memberLists.push_back(&lists[cell]);
      cellsOf.push_back(cell);
    }
    const ShadowMergeResult r = MergeShadowLists(memberLists.size(), memberLists.data(),
                                                 m_pMergedLists[g], m_pDayFlags[g].data());
    m_pMergedDays[g] = r.nDays;
    m_pMergedMaxPeriod[g] = static_cast<float>(r.dLongest);
    m_pMergedTotal[g] = static_cast<float>(r.dTotal);
    m_pMergedReal[g] = static_cast<float>(r.dReal);
    m_pMergedMeanPeriod[g] = static_cast<float>(r.dMean);
    m_pMergedMaxDay[g] = static_cast<float>(r.dLongestDay);
    // Members are added without regard to overlap: two turbines with 10 and 20 shadow days give 30
    // event days, even if some of those days coincide.
    for (size_t cell : cellsOf) {
      m_pEventDays[g] += days[cell];
      m_pEventTotal[g] += total[cell];
      m_pEventReal[g] += real[cell];
      m_pEventMax[g] = std::max(m_pEventMax[g], longest[cell]);
    }
    // A group without shadow days gets a mean of 0 and no division by zero. A merged total of 6
    // hours over 4 days gives a mean day of 1.5.
    m_pEventMean[g] = m_pEventDays[g] >= 1 ? m_pEventTotal[g] / m_pEventDays[g] : 0.0f;
    m_pMergedMeanDay[g] = m_pMergedDays[g] >= 1 ? m_pMergedTotal[g] / m_pMergedDays[g] : 0.0f;
  }
  return 1;
}

void CQVShadowGroup::Clear() {
  m_nGroups = 0;
  m_pDayFlags.clear();
  m_pMergedDays.clear();
  m_pEventDays.clear();
  for (auto* v : {&m_pEventMax, &m_pEventTotal, &m_pEventReal, &m_pEventMean, &m_pMergedMaxPeriod,
                  &m_pMergedTotal, &m_pMergedReal, &m_pMergedMeanPeriod, &m_pMergedMaxDay,
                  &m_pMergedMeanDay})
    v->clear();
  m_pMergedLists.clear();
}
