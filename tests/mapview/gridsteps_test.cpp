/*
 * Checks the arithmetic behind a map grid, from the scale to the line steps, the indices of the
 * lines inside a region, the drawing passes and the figures at the lines. ChooseGridSteps supplies
 * the steps that GridPasses uses in modes 1 and 2, while mode 3 takes the user's spacings.
 */
#include "mapview/gridsteps.h"

#include <gtest/gtest.h>

namespace {

TEST(GridSteps, StepsFollowTheNormalisedScale) {
  struct Case {
    int32_t scale, major, rulerMinor, subdivisions, minor;
  };
  // The limits belong to the lower range: 14000, 35000 and 65000 keep the steps that 14001, 35001
  // and 65001 leave. Other decades scale the steps, so 200000 has ten times those of 25000. The
  // minor step is a fifth of the major one but at least 1, as scale 1 shows.
  const Case cases[] = {
      {25000, 1000, 500, 5, 200},     {-25000, 1000, 500, 5, 200},  // fit mode: magnitude
      {100000, 2000, 0, 10, 400},     {200000, 10000, 5000, 5, 2000},
      {5000, 100, 0, 10, 20},         {10000, 1000, 200, 10, 200},
      {14000, 1000, 200, 10, 200},    {14001, 1000, 500, 5, 200},
      {35000, 1000, 500, 5, 200},     {35001, 1000, 0, 10, 200},
      {40000, 1000, 0, 10, 200},      {65000, 1000, 0, 10, 200},
      {65001, 2000, 0, 10, 400},      {1000000, 20000, 0, 10, 4000},
      {1, 1, 0, 10, 1},               {0, 1, 0, 10, 1},
  };
  for (const Case& c : cases) {
    GridSteps s = ChooseGridSteps(c.scale);
    EXPECT_EQ(s.major, c.major) << c.scale;
    EXPECT_EQ(s.rulerMinor, c.rulerMinor) << c.scale;
    EXPECT_EQ(s.subdivisions, c.subdivisions) << c.scale;
    EXPECT_EQ(s.minor, c.minor) << c.scale;
  }
}

TEST(GridSteps, ScaleMagnitudeOfFitModeAndOddValues) {
  EXPECT_EQ(ScaleMagnitude(-25000), 25000);
  EXPECT_EQ(ScaleMagnitude(0), 1);
  // The magnitude of INT32_MIN does not fit in 32 bits, so it is held at INT32_MAX.
  EXPECT_EQ(ScaleMagnitude(INT32_MIN), INT32_MAX);
}

TEST(GridSteps, MultiplesInsideTheRangeRoundTowardMinusInfinity) {
  // Lines strictly inside or on the edges, below 0 as above it.
  struct Case {
    int32_t low, high, step, first, last;
  };
  // The first index rounds up and the last rounds down. Plain integer division cuts toward zero
  // and would turn -500 / 1000 into 0, a line outside the region, instead of -1.
  const Case cases[] = {
      {-4500, -500, 1000, -4, -1},  // no line at 0 north of the region, none lost at -4000
      {-4500, 3000, 1000, -4, 3},
      {-4000, -1000, 1000, -4, -1},  // on the edges
      {500, 4500, 1000, 1, 4},
      {0, 1000, 1000, 0, 1},
      {-999, 999, 1000, 0, 0},
      {-1, 1, 1000, 0, 0},
      {-1001, -999, 1000, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FirstGridIndex(c.low, c.step), c.first) << c.low;
    EXPECT_EQ(LastGridIndex(c.high, c.step), c.last) << c.high;
  }
}

TEST(GridSteps, PassesOfEachGridMode) {
  GridSteps a = ChooseGridSteps(25000);
  EXPECT_TRUE(GridPasses(0, a, 1, 200, true).empty());
  EXPECT_TRUE(GridPasses(7, a, 1, 200, true).empty());
  // The major spacing of 5 is in kilometres and the minor one of 300 in metres; mode 1 uses
  // neither.
  auto one = GridPasses(1, a, 5, 300, true);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].step, 1000);
  EXPECT_FALSE(one[0].minor);
  // The last argument drops the minor pass in mode 3 but not here. Minor lines come before major
  // ones in the list.
  auto two = GridPasses(2, a, 5, 300, false);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0].step, 200);
  EXPECT_TRUE(two[0].minor);
  EXPECT_EQ(two[1].step, 1000);
  auto user = GridPasses(3, a, 5, 300, true);
  ASSERT_EQ(user.size(), 2u);
  EXPECT_EQ(user[0].step, 300);
  EXPECT_EQ(user[1].step, 5000);
  auto userNoMinor = GridPasses(3, a, 0, 0, false);
  ASSERT_EQ(userNoMinor.size(), 1u);
  EXPECT_EQ(userNoMinor[0].step, 1000);  // a spacing not above 0 becomes 1 km
  // Entry 0 is the minor pass: a spacing of 0 becomes 1000 m, while the major step would be 2000.
  EXPECT_EQ(GridPasses(3, a, 2, 0, true)[0].step, 1000);
}

TEST(GridSteps, FiguresAtTheLabelIntervalInMetresOrKilometres) {
  EXPECT_FALSE(GridLineHasFigure(2000, 0, 1));
  EXPECT_TRUE(GridLineHasFigure(2000, 2, 2));
  EXPECT_FALSE(GridLineHasFigure(3000, 2, 2));
  EXPECT_TRUE(GridLineHasFigure(-4000, 2, 2));
  EXPECT_TRUE(GridLineHasFigure(3000, 1, 0));  // an interval below 1 counts as 1 km
  EXPECT_EQ(GridFigure(-4000, 2), "-4");
  // Kilometres are cut to whole numbers, so 2500 m reads 2.
  EXPECT_EQ(GridFigure(2500, 2), "2");
  EXPECT_EQ(GridFigure(-4000, 1), "-4000");
}

TEST(GridSteps, DefaultGridFont) {
  plat::LogFont f = DefaultGridFont();
  EXPECT_EQ(f.lfFaceName, "Courier New");
  // In a Windows-style font record a negative height means the character height, not the cell
  // height.
  EXPECT_EQ(f.lfHeight, -51);
  EXPECT_EQ(f.lfWeight, 700);
  EXPECT_EQ(f.lfOutPrecision, 1);
  EXPECT_EQ(f.lfClipPrecision, 2);
  EXPECT_EQ(f.lfQuality, 2);
  EXPECT_EQ(f.lfPitchAndFamily, 0x31);
}

}  // namespace
