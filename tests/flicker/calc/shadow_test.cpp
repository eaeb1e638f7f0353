/*
 * Checks how lists of shadow periods are folded together, first across separate lists with
 * MergeShadowLists and then across the four corners of a window with MergeCornerShadows. Each test
 * builds small lists by hand, merges them into an empty list, and compares that list and the
 * returned summary with values worked out from the inputs. Periods join only when they overlap on
 * the same day, so the inputs mix overlapping, separate, contained and lone periods.
 */
#include "flicker/calc/shadow.h"

#include <gtest/gtest.h>


namespace {

CShadowList List(std::initializer_list<CShadow> shadows) {
  CShadowList l;
  for (const CShadow& s : shadows) l.AddTail(s);
  return l;
}

}  // namespace

TEST(ShadowMerge, OverlappingPeriodsOfADayFoldIntoOne) {
  const CShadowList a = List({{100, 36000.5, 7.0, 7.3, 50, 1.0}, {101, 36001.5, 7.0, 7.1, 40, 1.0}});
  const CShadowList b = List({{100, 36000.5, 7.2, 7.6, 30, 0.5}, {101, 36001.5, 7.2, 7.3, 20, 1.0}});
  const CShadowList* members[] = {&a, &b};
  CShadowList merged;
  // Indexed directly by day number, so 367 entries are needed for day 366 to fit.
  int32_t flags[367] = {};
  const ShadowMergeResult r = MergeShadowLists(2, members, merged, flags);
  ASSERT_EQ(merged.GetCount(), 3u);
  EXPECT_DOUBLE_EQ(merged[0].m_dStart, 7.0);
  EXPECT_DOUBLE_EQ(merged[0].m_dEnd, 7.6);
  EXPECT_EQ(merged[0].m_dCover, 50);  // the first period's cover and day number stay
  // Duration-weighted: 0.3 h at 1.0 then 0.3 h at 0.5 with the 0.1 h overlap shared.
  EXPECT_NEAR(merged[0].m_dFactor, (0.3 / 0.6 + 0.05 / 0.6) * 0.5 + (0.2 / 0.6 + 0.05 / 0.6) * 1.0,
              1e-12);
  EXPECT_DOUBLE_EQ(merged[1].m_dEnd, 7.1);  // separate periods of one day stay two
  EXPECT_DOUBLE_EQ(merged[2].m_dStart, 7.2);
  EXPECT_EQ(r.nDays, 2);
  EXPECT_EQ(r.nPeriods, 3);
  EXPECT_NEAR(r.dTotal, 0.6 + 0.1 + 0.1, 1e-12);
  EXPECT_NEAR(r.dLongest, 0.6, 1e-12);
  // Day 101 adds up to 0.1 + 0.1 = 0.2 h, so day 100 with its 0.6 h is the longest.
  EXPECT_NEAR(r.dLongestDay, 0.6, 1e-12);
  EXPECT_NEAR(r.dMean, 0.8 / 3, 1e-12);
  EXPECT_EQ(flags[100], 1);
  EXPECT_EQ(flags[101], 1);
  EXPECT_EQ(flags[102], 0);
}

TEST(ShadowMerge, AContainedPeriodChangesOnlyTheFactor) {
  const CShadowList a = List({{5, 1, 8.0, 9.0, 100, 1.0}});
  const CShadowList b = List({{5, 1, 8.25, 8.75, 60, 0.0}});
  const CShadowList* members[] = {&a, &b};
  CShadowList merged;
  const ShadowMergeResult r = MergeShadowLists(2, members, merged);
  ASSERT_EQ(merged.GetCount(), 1u);
  EXPECT_DOUBLE_EQ(merged[0].m_dStart, 8.0);
  EXPECT_DOUBLE_EQ(merged[0].m_dEnd, 9.0);
  EXPECT_DOUBLE_EQ(merged[0].m_dFactor, 0.75);  // weighted by half its relative duration
  // One hour at the merged factor: the inner half hour has factor 0 and weight 0.5 * 0.5 = 0.25,
  // which leaves 0.75.
  EXPECT_DOUBLE_EQ(r.dReal, 0.75);
}

TEST(ShadowMerge, CornersGiveOnePeriodADay) {
  const CShadowList c1 = List({{1, 10.5, 9.0, 9.2, 30, 1}, {3, 12.5, 9.1, 9.3, 50, 1}});
  const CShadowList c2 = List({{1, 10.5, 8.9, 9.1, 80, 1}});
  const CShadowList c3, c4 = List({{366, 375.5, 1.0, 1.5, 10, 1}});
  const CShadowList* corners[4] = {&c1, &c2, &c3, &c4};
  CShadowList window;
  const ShadowMergeResult r = MergeCornerShadows(corners, window);
  ASSERT_EQ(window.GetCount(), 3u);
  EXPECT_DOUBLE_EQ(window[0].m_dStart, 8.9);
  EXPECT_DOUBLE_EQ(window[0].m_dEnd, 9.2);
  // The period from c2 starts first, at 8.9, and its cover of 80 is kept rather than the 30 from
  // c1.
  EXPECT_EQ(window[0].m_dCover, 80);
  EXPECT_EQ(window[1].m_nDay, 3);  // one corner alone makes the period
  EXPECT_EQ(window[2].m_nDay, 366);
  EXPECT_EQ(r.nDays, 3);
  EXPECT_NEAR(r.dLongest, 0.5, 1e-12);
  EXPECT_NEAR(r.dMean, (0.3 + 0.2 + 0.5) / 3, 1e-12);
  // Empty and null corners both count as no shadow, and the mean over zero periods must come out
  // as 0, not as a division by zero.
  const CShadowList* none[4] = {&c3, &c3, nullptr, &c3};
  CShadowList empty;
  const ShadowMergeResult z = MergeCornerShadows(none, empty);
  EXPECT_EQ(z.nDays, 0);
  EXPECT_EQ(z.dMean, 0.0);
}
