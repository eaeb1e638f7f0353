#include "photomontage/lights/animationcycle.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationCycle, OneTurbineUsesItsBladePassage) {
  const auto r = ComputeAnimationCycle(10, 0.0, 5, 5, {20.0f}, {3}, {});
  EXPECT_EQ(r.outcome, CAnimationCycle::kSingle);
  EXPECT_DOUBLE_EQ(r.cycle, 1.0);
  EXPECT_EQ(r.frames, 10);
  // Equal turbines collapse to one period: the single formula, no common cycle.
  const auto same = ComputeAnimationCycle(10, 0.0, 5, 5, {20.0f, 20.0f}, {3, 3}, {});
  EXPECT_EQ(same.outcome, CAnimationCycle::kSingle);
  EXPECT_DOUBLE_EQ(same.cycle, 1.0);
  // The RPM increase shortens the passage.
  const auto faster = ComputeAnimationCycle(10, 100.0, 5, 5, {20.0f}, {3}, {});
  EXPECT_DOUBLE_EQ(faster.cycle, 0.5);
  EXPECT_EQ(faster.frames, 5);
}

TEST(AnimationCycle, TurbinesThatDoNotTurn) {
  // Nothing turns or flashes.
  EXPECT_EQ(ComputeAnimationCycle(10, 0.0, 5, 5, {0.0f}, {3}, {}).outcome,
            CAnimationCycle::kNothingMoves);
  EXPECT_EQ(ComputeAnimationCycle(10, 0.0, 5, 5, {20.0f}, {0}, {0}).outcome,
            CAnimationCycle::kNothingMoves);
  // The second turbine is the first that turns.
  const auto second = ComputeAnimationCycle(10, 0.0, 5, 5, {0.0f, 30.0f}, {3, 3}, {});
  EXPECT_EQ(second.outcome, CAnimationCycle::kSingle);
  EXPECT_DOUBLE_EQ(second.cycle, 60.0 / 90.0);
  EXPECT_EQ(second.frames, 7);
  // No turbine turns: the longest light period.
  const auto lights = ComputeAnimationCycle(10, 0.0, 5, 5, {0.0f}, {3}, {150, 200});
  EXPECT_EQ(lights.outcome, CAnimationCycle::kSingle);
  EXPECT_DOUBLE_EQ(lights.cycle, 2.0);
  EXPECT_EQ(lights.frames, 20);
  EXPECT_EQ(RotorPeriod(-5.0, 0.0, 3), 0);
}

TEST(AnimationCycle, CommonCycleOfRotorsAndLights) {
  // 20 RPM x 3 blades: 100; 30 RPM x 2 blades: 100; a light of 100 stays apart (kind).
  const int32_t tol[2] = {1, 1};
  auto r = FindCommonCycle({100, 100, 100}, {kCycleRotor, kCycleRotor, kCycleLight}, tol);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.tries, 1);
  EXPECT_DOUBLE_EQ(r.cycle, 1.0);
  // 3 s and 2 s, exact: the first multiple of 300 that 200 fits is 600.
  const int32_t exact[2] = {0, 0};
  r = FindCommonCycle({200, 300}, {kCycleRotor, kCycleLight}, exact);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.tries, 2);
  EXPECT_EQ(r.lower, 600);
  EXPECT_EQ(r.upper, 600);
  EXPECT_DOUBLE_EQ(r.cycle, 6.0);
  // With 10 %: 300 +- 30 meets neither 200 +- 20 nor 400 +- 40; 600 +- 60 meets 600 +- 60.
  const int32_t ten[2] = {10, 10};
  r = FindCommonCycle({200, 300}, {kCycleRotor, kCycleRotor}, ten);
  EXPECT_EQ(r.tries, 2);
  EXPECT_EQ(r.lower, 540);
  EXPECT_EQ(r.upper, 660);
  // One period left: no common cycle needed.
  EXPECT_FALSE(FindCommonCycle({100, 0}, {kCycleRotor, kCycleLight}, tol).found);
  EXPECT_FALSE(FindCommonCycle({}, {}, tol).found);
}

TEST(AnimationCycle, FramesAndQuestionsFollowFromTheCommonCycle) {
  const auto r = ComputeAnimationCycle(10, 0.0, 0, 0, {20.0f, 30.0f}, {3, 3}, {});
  ASSERT_EQ(r.outcome, CAnimationCycle::kCommon);
  // Periods 100 and 67 exact: 6700 hundredths.
  EXPECT_DOUBLE_EQ(r.cycle, 67.0);
  EXPECT_EQ(r.frames, 670);
}

TEST(AnimationCycle, SearchStopsAfterAMillionMultipliers) {
  // Twenty pairwise coprime rotor periods and five lights: the product of the periods
  // is far beyond 64 bits.
  const int64_t primes[] = {997, 991, 983, 977, 971, 967, 953, 947, 941, 937,
                            929, 919, 911, 907, 887, 883, 881, 877, 863, 859};
  std::vector<int64_t> periods(std::begin(primes), std::end(primes));
  std::vector<int32_t> kinds(periods.size(), kCycleRotor);
  for (int64_t c : {853, 839, 829, 827, 823}) {
    periods.push_back(c);
    kinds.push_back(kCycleLight);
  }
  // Exact periods never meet within a million multipliers: the last window is used.
  const int32_t exact[2] = {0, 0};
  auto r = FindCommonCycle(periods, kinds, exact);
  EXPECT_TRUE(r.found);
  EXPECT_EQ(r.tries, kMaxCycleTries);
  EXPECT_EQ(r.upper, 997 * kMaxCycleTries);
  EXPECT_DOUBLE_EQ(r.cycle, (r.lower + r.upper) / 200.0);
  // With 1 % they meet once the window outgrows the periods.
  const int32_t one[2] = {1, 1};
  r = FindCommonCycle(periods, kinds, one);
  EXPECT_TRUE(r.found);
  EXPECT_LT(r.tries, 200);
  EXPECT_GE(r.upper, r.lower);
  // The longest possible periods keep the arithmetic within 64 bits.
  r = FindCommonCycle({INT32_MAX, INT32_MAX - 1, 7}, {kCycleRotor, kCycleRotor, kCycleLight},
                      exact);
  EXPECT_EQ(r.tries, kMaxCycleTries);
  EXPECT_EQ(RotorPeriod(1e-9, 0.0, 1), INT32_MAX);
}

}  // namespace
