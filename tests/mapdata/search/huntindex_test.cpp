/*
 * Checks the table search in double and float, and the Akima slopes computed at points first to
 * last of a curve. Each slope array here has three elements more than there are points, and only
 * the leading ones, one for each point, are compared.
 */
#include "mapdata/search/huntindex.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct HuntCase {
  std::vector<double> v;
  double x;
  int32_t expected;
};

TEST(HuntIndex, AscendingDescendingAndDegenerateTables) {
  // The result is the lower index of the interval holding x, -1 before the table and size - 1 past
  // it. The end value 3 of {1, 2, 3} still gives 1, so entry 2 exists as the upper neighbour.
  const std::vector<HuntCase> cases = {
      {{1, 2, 3}, 1, 0},    {{1, 2, 3}, 2.5, 1},
      {{1, 2, 3}, 3, 1},    {{1, 2, 3}, 0.5, -1},
      {{1, 2, 3}, 3.5, 2},  {{3, 2, 1}, 2.5, 0},
      {{3, 2, 1}, 2, 0},    {{3, 2, 1}, 1.5, 1},
      {{3, 2, 1}, 3.5, -1}, {{3, 2, 1}, 0.5, 2},
      {{4}, 4, 0},          {{4}, 5, -1},
      {{}, 1, -1},          {{0, 10, 20, 30, 40, 50, 60, 70}, 65, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HuntIndex(c.v.data(), int32_t(c.v.size()), c.x), c.expected)
        << "x=" << c.x << " size=" << c.v.size();
    std::vector<float> f(c.v.begin(), c.v.end());
    EXPECT_EQ(HuntIndexFloat(f.data(), int32_t(f.size()), float(c.x)), c.expected)
        << "float x=" << c.x;
  }
}

TEST(AkimaSlopes, StraightLineGivesItsSlopeEverywhere) {
  const float x[] = {0, 1, 2.5f, 4, 7};
  float y[5];
  for (int i = 0; i < 5; ++i) y[i] = 3 * x[i] - 1;
  float s[5 + 3] = {};
  ASSERT_TRUE(AkimaSlopes(x, y, s, 0, 4));
  for (int i = 0; i <= 4; ++i) EXPECT_NEAR(s[i], 3.0f, 1e-5f) << i;
}

TEST(AkimaSlopes, TwoPointsAndDescendingAbscissae) {
  const float x[] = {5, 3};
  const float y[] = {1, 5};
  float s[5] = {};
  // (5 - 1) / (3 - 5) = -2, at both ends.
  ASSERT_TRUE(AkimaSlopes(x, y, s, 0, 1));
  EXPECT_FLOAT_EQ(s[0], -2);
  EXPECT_FLOAT_EQ(s[1], -2);
}

TEST(AkimaSlopes, RepeatedAbscissaeStopBeforePointSlopes) {
  // Points 1 and 2 share x = 1, so the slope between them would divide by zero.
  const float x[] = {0, 1, 1, 2};
  const float y[] = {0, 1, 2, 3};
  float s[7] = {-9, -9, -9, -9, -9, -9, -9};
  EXPECT_FALSE(AkimaSlopes(x, y, s, 0, 3));
  EXPECT_FLOAT_EQ(s[0], -9);  // point slopes never written
}

TEST(AkimaSlopes, CornerGetsAkimaWeights) {
  // Slopes 0, 0, 1, 1: at the corner point 2 the weights pick the flat side's neighbour.
  const float x[] = {0, 1, 2, 3, 4};
  const float y[] = {0, 0, 0, 1, 2};
  float s[8] = {};
  ASSERT_TRUE(AkimaSlopes(x, y, s, 0, 4));
  EXPECT_FLOAT_EQ(s[0], 0);
  EXPECT_FLOAT_EQ(s[1], 0);
  // Both weights, |1 - 1| and |0 - 0|, are 0 here, which leaves the plain mean (0 + 1) / 2.
  EXPECT_FLOAT_EQ(s[2], 0.5f);
  EXPECT_FLOAT_EQ(s[3], 1);
  EXPECT_FLOAT_EQ(s[4], 1);
}

}  // namespace
