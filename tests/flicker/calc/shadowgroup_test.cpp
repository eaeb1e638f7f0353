/*
 * Checks how CQVShadowGroup sums up a table of windows by turbines, either per row or per column.
 * The test fills CQVShadowResults by merging corner lists, then hands its arrays to Compute. Event
 * values add up each turbine on its own, while merged values count overlapping time once. SetCount
 * must come before Compute and match the number of rows or columns being grouped.
 */
#include "flicker/calc/shadowgroup.h"

#include <gtest/gtest.h>

#include "flicker/calc/shadowresults.h"
#include "platform/messagebox.h"

namespace {

CShadowList Periods(std::initializer_list<CShadow> shadows) {
  CShadowList l;
  for (const CShadow& s : shadows) l.AddTail(s);
  return l;
}

}  // namespace

TEST(ShadowGroup, EventValuesCountEveryTurbineMergedValuesEachDay) {
  // One window (row) shaded by three turbines (columns) on the same day, and an empty row.
  CQVShadowResults results;
  ASSERT_EQ(results.AllocateResults(2, 1, 3), 1);
  for (int32_t t = 0; t < 3; ++t) {
    // The turbines shade 10.0 to 10.2, 10.1 to 10.3 and 10.2 to 10.4, so each has 0.2 h and
    // together they cover 0.4 h.
    const CShadowList corner = Periods({{50, 1, 10.0 + 0.1 * t, 10.2 + 0.1 * t, 100, 1.0}});
    const CShadowList* corners[4] = {&corner, nullptr, nullptr, nullptr};
    results.MergeCornerShadows(0, t, corners);
    results.m_pRealHours[results.WindowIndex(0, t)] = 0.2f;
  }
  // Uses the window results, so it comes after the corner merges; the one call fills the house
  // values of more than one turbine.
  results.MergeHouseWindows(0, 0, 1);
  EXPECT_EQ(results.m_pHouseDays[results.HouseIndex(0, 1)], 1);
  EXPECT_NEAR(results.m_pHouseTotalHours[results.HouseIndex(0, 2)], 0.2, 1e-6);

  CQVShadowGroup perWindow;
  ASSERT_EQ(perWindow.SetCount(2), 1);
  perWindow.Compute(CQVShadowGroup::PerRow, 2, 3, results.m_pShadows, results.m_pDays,
                    results.m_pMaxHours, results.m_pTotalHours, results.m_pRealHours);
  // The same day counts once per turbine here, giving 3, but once in all in m_pMergedDays.
  EXPECT_EQ(perWindow.m_pEventDays[0], 3);
  EXPECT_EQ(perWindow.m_pMergedDays[0], 1);
  EXPECT_NEAR(perWindow.m_pEventTotal[0], 0.6, 1e-6);
  EXPECT_NEAR(perWindow.m_pEventMean[0], 0.2, 1e-6);
  EXPECT_NEAR(perWindow.m_pMergedTotal[0], 0.4, 1e-6);  // 10.0 to 10.4
  EXPECT_NEAR(perWindow.m_pMergedMaxDay[0], 0.4, 1e-6);
  EXPECT_NEAR(perWindow.m_pMergedMeanDay[0], 0.4, 1e-6);
  EXPECT_EQ(perWindow.m_pDayFlags[0][50], 1);
  // The empty window has zero values and means.
  EXPECT_EQ(perWindow.m_pEventDays[1], 0);
  // With no events the divisor is 0, so an exact 0 shows that the division is avoided.
  EXPECT_EQ(perWindow.m_pEventMean[1], 0.0f);
  EXPECT_EQ(perWindow.m_pMergedMeanDay[1], 0.0f);
  EXPECT_EQ(perWindow.m_pMergedMeanPeriod[1], 0.0f);

  CQVShadowGroup perTurbine;
  ASSERT_EQ(perTurbine.SetCount(3), 1);
  perTurbine.Compute(CQVShadowGroup::PerColumn, 2, 3, results.m_pShadows, results.m_pDays,
                     results.m_pMaxHours, results.m_pTotalHours, results.m_pRealHours);
  // The column of turbine 2 holds one shaded window and one empty one, so nothing overlaps and
  // event and merged totals are both 0.2 h.
  EXPECT_EQ(perTurbine.m_pEventDays[2], 1);
  EXPECT_NEAR(perTurbine.m_pMergedTotal[2], 0.2, 1e-6);
  EXPECT_NEAR(perTurbine.m_pEventReal[2], 0.2, 1e-6);
}

TEST(ShadowGroup, NoGroupsIsAnError) {
  plat::ScopedScriptedMessages messages;
  CQVShadowGroup g;
  // A count of 0 is refused with one message and leaves the object without groups.
  EXPECT_EQ(g.SetCount(0), 0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Shadow group : fatal error - number of groups is 0.");
  EXPECT_EQ(g.m_nGroups, 0);
}
