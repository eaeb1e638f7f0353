// The run-data sheet's page checks as functions of the page values.
#include "radar/qvechopagechecks.h"

#include <gtest/gtest.h>

namespace {

// The checks stop at the first problem, so each case must satisfy the checks that come before the
// one it aims at. The case with Resolution 30 also sets HeightResolution to 30 for this reason:
// otherwise a resolution message could come first instead of the one about east - west.
TEST(RadarPageChecks, CalculationPageInOrder) {
  // Applies one edit to default values, which pass on their own as the first case shows. With
  // Relative set, a West of -4000 passes and -4001 fails, so the limit of 0 applies to the
  // absolute location and not to the number typed.
  auto v = [](auto edit) {
    CQvEchoCalcValues c;
    edit(c);
    return c;
  };
  struct Case {
    CQvEchoCalcValues values;
    const char* message;
    // The control number of the field at fault; 0 goes with an empty message and means no problem.
    int control;
  } const cases[] = {
      {v([](auto&) {}), "", 0},
      {v([](auto& c) { c.HeightResolution = 100; }), "Radar resolution must not be less than the height data resolution", 3109},
      {v([](auto& c) { c.HeightResolution = 20; }), "Radar resolution must be a multiple of the height data resolution", 3109},
      {v([](auto& c) { c.West = -1; }), "Absolute location cannot be less than 0", 3102},
      {v([](auto& c) { c.Relative = true; c.West = -4000; c.East = 4000; c.South = -4000; c.North = 4000; }), "", 0},
      {v([](auto& c) { c.Relative = true; c.West = -4001; c.East = 3999; }), "Absolute location cannot be less than 0", 3102},
      {v([](auto& c) { c.East = 0; }), "East must be greater than West", 3102},
      {v([](auto& c) { c.South = -50; }), "Absolute location cannot be less than 0", 3103},
      {v([](auto& c) { c.North = 0; }), "North must be greater than South", 3103},
      {v([](auto& c) { c.Resolution = 30; c.HeightResolution = 30; }), "Radar resolution must divide exactly into (east - west)", 3102},
      {v([](auto& c) { c.North = 8020; }), "Radar resolution must divide exactly into (north - south)", 3103},
  };
  for (const Case& c : cases) {
    const CQvEchoPageProblem p = CheckCalcPage(c.values);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control) << c.message;
  }
}

TEST(RadarPageChecks, CeilingBands) {
  using A = std::array<int32_t, 8>;
  struct Case {
    // Slots left out of the braces are 0, which marks an unused band. A first From of 0 is a real
    // height, and a From may equal the To before it, as in 0-60, 60-80, 80-100.
    A from, to;
    const char* message;
    // From fields count up from 3309 and To fields from 3317. In 60, 80, 0, 100 the zero at index
    // 2 is blamed, not the 100 after it: 3317 + 2 = 3319.
    int control;
  } const cases[] = {
      {A{}, A{60}, "", 0},
      {A{}, A{}, "At least the first ceiling heights must be set", 3317},
      {A{}, A{60, 80, 0, 100}, "Ceiling heights of 0 must only be used at the end of the list.", 3319},
      {A{}, A{60, 60}, "Ceiling heights must be increasing or set to 0.", 3318},
      {A{70}, A{60}, "Ceiling To height cannot be less than From height", 3309},
      {A{10, 10}, A{60, 80}, "Ceiling heights must be increasing or set to 0.", 3310},
      {A{10, 0, 30}, A{20, 25, 40}, "Ceiling heights of 0 must only be used for the first height and at the end of the list.", 3310},
      {A{0, 60, 80}, A{60, 80, 100}, "", 0},
  };
  for (const Case& c : cases) {
    const CQvEchoPageProblem p = CheckCeilingBands(c.from, c.to);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control) << c.message;
  }
}

TEST(RadarPageChecks, CircleRadii) {
  std::vector<int32_t> radii{100, 1000};
  EXPECT_EQ(AddCircleRadius(&radii, "500"), "");
  EXPECT_EQ(radii, (std::vector<int32_t>{100, 500, 1000}));
  // A radius already in the list is accepted without a message but not added twice.
  EXPECT_EQ(AddCircleRadius(&radii, "1000"), "");
  EXPECT_EQ(radii.size(), 3u);
  EXPECT_EQ(AddCircleRadius(&radii, "0"), "Radius must be greater than 0");
  EXPECT_EQ(AddCircleRadius(&radii, "abc"), "Radius must be greater than 0");
  std::vector<int32_t> full;
  for (int i = 1; i <= 256; ++i) full.push_back(i);
  // 1000 is not among 1 to 256, so the refusal comes from the limit and not from a duplicate.
  EXPECT_EQ(AddCircleRadius(&full, "1000"), "There can be at most 256 circles.");
  EXPECT_EQ(full.size(), 256u);
  int32_t r = 0;
  EXPECT_EQ(CheckCircleRadius(1, &r).control, 3511);
  // With a first argument of 0 the radius of 0 is no problem and is replaced by 10000; with 1 it
  // is refused.
  EXPECT_FALSE(CheckCircleRadius(0, &r));
  EXPECT_EQ(r, 10000);
}

}  // namespace
