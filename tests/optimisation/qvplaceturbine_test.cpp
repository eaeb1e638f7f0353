/*
 * Places a few turbines at known distances and compares the spacing factors, the clear tests and
 * the separation measures with values worked out by hand. Each test fills the run data first and
 * then calls Place, which hands data, positions and diameters to both calculators. A changed
 * setting is therefore followed by another Place before the next result is read. Axes and margin
 * are multiples of the rotor diameter.
 */
#include "optimisation/qvplaceturbine.h"

#include "designer/rundata/qvoptimdata.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The arrays are members so that the pointers given to t and d stay valid after Place returns,
// until the next Place refills them.
struct Spacing {
  CQVOptimData data{nullptr};
  std::vector<float> diam;
  std::vector<double> x, y;
  CQvPlaceTurbine t;
  CQvPlaceDistance d;
  void Place(std::vector<std::pair<double, double>> at, std::vector<float> diameters = {}) {
    x.clear();
    y.clear();
    for (auto [e, n] : at) {
      x.push_back(e);
      y.push_back(n);
    }
    // Without diameters every rotor is 100 m, so an axis of 3 means 300 m.
    diam = diameters.empty() ? std::vector<float>(at.size(), 100.0f) : diameters;
    bool different = false;
    for (float v : diam) different |= v != diam[0];
    t.SetDimensions(data, static_cast<int32_t>(x.size()), diam.data(), x.data(), y.data(), different);
    t.Setup();
    d.Setup(data, static_cast<int32_t>(x.size()), x.data(), y.data(), different, diam.data());
  }
};

TEST(PlaceSpacing, CircularBandAndLimits) {
  Spacing s;
  s.data.Shape = 1;
  s.data.MinorAxis = s.data.MajorAxis = 3;
  s.data.SpacingMargin = 1;  // inner 300 m, outer 400 m
  // The factor falls as 1 - 0.1 t - 0.9 t², with t running from 0 at the outer edge to 1 at the
  // inner. At 350 m t is 0.5, giving 0.725.
  const struct {
    double gap, want;
  } cases[] = {{400, 1}, {300, 0}, {350, 1 - 0.1 * 0.5 - 0.9 * 0.25}, {500, 1}};
  for (auto c : cases) {
    s.Place({{0, 0}, {c.gap, 0}});
    EXPECT_NEAR(s.t.SpacingFactorCircular(1), c.want, 1e-12) << c.gap;
    EXPECT_EQ(s.t.SpacingFactorCircular(2), 1);  // the last position always keeps 1
  }
  // Unlike the factor, the clear test sees the pair from position 2 as well, and it asks for the
  // full outer distance: 399 m fails, 400 m passes.
  s.Place({{0, 0}, {399, 0}});
  EXPECT_FALSE(s.t.IsClearCircular(2));
  s.Place({{0, 0}, {400, 0}});
  EXPECT_TRUE(s.t.IsClearCircular(1));
  // One turbine: no pairs.
  s.Place({{0, 0}});
  EXPECT_EQ(s.t.SpacingFactorCircular(1), 1);
}

// The axes are 300 m and 600 m, so a gap of 500 m is too close along the major axis and far enough
// across it.
TEST(PlaceSpacing, EllipseTurnsWithTheMajorDirection) {
  Spacing s;
  s.data.Shape = 2;
  s.data.MinorAxis = 3;
  s.data.MajorAxis = 6;
  s.data.SpacingMargin = 0;  // a 0/1 step, no division by the band
  s.data.MajorDirection = 90;  // major axis east-west
  s.Place({{0, 0}, {500, 0}});
  EXPECT_EQ(s.t.SpacingFactorElliptical(1), 0);
  s.Place({{0, 0}, {0, 500}});
  EXPECT_EQ(s.t.SpacingFactorElliptical(1), 1);
  s.data.MajorDirection = 0;
  s.Place({{0, 0}, {500, 0}});
  EXPECT_EQ(s.t.SpacingFactorElliptical(1), 1);
  EXPECT_TRUE(s.t.IsClearElliptical(1));
}

TEST(PlaceSpacing, RectangleSidesAndRoundedCorners) {
  Spacing s;
  s.data.Shape = 3;
  s.data.MinorAxis = 2;
  s.data.MajorAxis = 4;
  s.data.SpacingMargin = 1;  // across 200..300, along 400..500
  s.Place({{0, 0}, {250, 0}});
  EXPECT_NEAR(s.t.SpacingFactorRectangular(1), 1 - 0.05 - 0.225, 1e-12);
  s.Place({{0, 0}, {0, 450}});
  EXPECT_NEAR(s.t.SpacingFactorRectangular(1), 1 - 0.05 - 0.225, 1e-12);
  // The offsets 290 and 490 are inside the outer sides, but the inner corner is at (200, 400): 90
  // m each way is 127 m, more than the 100 m margin.
  s.Place({{0, 0}, {290, 490}});  // corner, 127 m from the inner corner: clear of the band
  EXPECT_EQ(s.t.SpacingFactorRectangular(1), 1);
  s.Place({{0, 0}, {100, 100}});
  EXPECT_EQ(s.t.SpacingFactorRectangular(1), 0);
  EXPECT_FALSE(s.t.IsClearRectangular(1));
}

TEST(PlaceSpacing, LargerTurbineSetsThePairShape) {
  Spacing s;
  s.data.Shape = 1;
  s.data.MinorAxis = s.data.MajorAxis = 3;
  s.data.SpacingMargin = 0;
  s.Place({{0, 0}, {400, 0}}, {100, 200});  // the 200 m rotor asks for 600 m
  EXPECT_EQ(s.t.SpacingFactorCircular(1), 0);
  s.Place({{0, 0}, {400, 0}}, {100, 100});
  EXPECT_EQ(s.t.SpacingFactorCircular(1), 1);
}

// 2 - 3 diameters would be -100 m, so the inner size stops at 0, while the outer one stays at the
// axis, 200 m.
TEST(PlaceSpacing, NegativeMarginBeyondTheAxisIsAZeroInnerSize) {
  Spacing s;
  s.data.Shape = 1;
  s.data.MinorAxis = s.data.MajorAxis = 2;
  s.data.SpacingMargin = -3;
  s.Place({{0, 0}, {1, 0}});
  EXPECT_EQ(s.t.GetDims().ri, 0);
  EXPECT_EQ(s.t.GetDims().ro, 200);
  EXPECT_GT(s.t.SpacingFactorCircular(1), 0);  // only coincident turbines meet the hard limit
  s.Place({{0, 0}, {0, 0}});
  EXPECT_EQ(s.t.SpacingFactorCircular(1), 0);
}

TEST(PlaceSpacing, SeparationMeasures) {
  Spacing s;
  s.data.Shape = 1;
  s.data.MinorAxis = s.data.MajorAxis = 3;
  std::vector<double> v(3);
  s.data.OptType = 2;
  s.Place({{0, 0}, {300, 0}, {0, 400}});
  double sum = s.d.Measure(v.data());
  // The distances 300 and 400 m combine to 500, so e0 is 1.667 and the first value about 1.775.
  const double e0 = std::sqrt(300.0 * 300 + 400.0 * 400) / (3 * 100);
  EXPECT_NEAR(v[0], 1 + std::sqrt(1 / e0), 1e-12);
  EXPECT_NEAR(sum, v[0] + v[1] + v[2], 1e-12);
  s.data.OptType = 3;
  s.Place({{0, 0}, {300, 0}, {0, 400}});
  s.d.Measure(v.data());
  EXPECT_NEAR(v[1], 3 * std::sqrt(3.0) / 3, 1e-12);  // nearest 300 m = 3 D, the smallest
  EXPECT_NEAR(v[2], 3 * std::sqrt(3.0) / 4, 1e-12);
  // Coincident turbines: value 0 for both kinds, never an infinity.
  for (int type : {2, 3}) {
    // The third turbine of type 3 lies 500 m off, so zero and non-zero distances meet in one
    // total.
    s.data.OptType = type;
    if (type == 2)
      s.Place({{0, 0}, {0, 0}});
    else
      s.Place({{0, 0}, {0, 0}, {500, 0}});
    const double total = s.d.Measure(v.data());
    EXPECT_EQ(v[0], 0) << type;
    EXPECT_EQ(v[1], 0) << type;
    EXPECT_TRUE(std::isfinite(total)) << type;
  }
}

}  // namespace
