/*
 * Checks the numbers behind the wind rose and frequency graphs against closed-form Weibull
 * results. Hours per speed bin are tested first, then the bin centres taken from a rose, and last
 * the two graph builders that combine them for a whole rose or for one sector.
 */
#include "designer/rosegraph.h"

#include "datadocs/settings/qvrosedata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// The share of time with a speed of at most x, for scale A and shape k. The hours in a bin are the
// difference between its two edges times the total hours.
double WeibullCdf(double x, double A, double k) { return 1 - std::exp(-std::pow(x / A, k)); }

// Centre i + 0.5 makes bin i run from i to i + 1 m/s.
std::vector<double> HalfMetreCentres(int n) {
  std::vector<double> x;
  for (int i = 0; i < n; ++i) x.push_back(i + 0.5);
  return x;
}

TEST(DistributionBinHours, WeibullBinsOfOneMetreFollowTheClosedForm) {
  const auto x = HalfMetreCentres(50);
  std::vector<double> h(50);
  DistributionBinHours(2, 50, x.data(), h.data(), 0, 7.3, 1.8, 8760);
  for (int i = 0; i < 50; ++i)
    EXPECT_NEAR(h[size_t(i)], 8760 * (WeibullCdf(i + 1, 7.3, 1.8) - WeibullCdf(i, 7.3, 1.8)), 1e-9)
        << i;
}

TEST(DistributionBinHours, RayleighOfMeanEightIsWeibullOfShapeTwo) {
  const auto x = HalfMetreCentres(50);
  std::vector<double> rayleigh(50), weibull(50);
  DistributionBinHours(1, 50, x.data(), rayleigh.data(), 8, 0, 0, 8766);
  // A Rayleigh distribution is a Weibull of shape 2 whose mean is A * sqrt(pi) / 2, so a mean of 8
  // needs a scale of 16 / sqrt(pi), about 9.03.
  DistributionBinHours(2, 50, x.data(), weibull.data(), 0, 2 * 8 / std::sqrt(M_PI), 2, 8766);
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(rayleigh[size_t(i)], weibull[size_t(i)], 1e-9) << i;
  // Guards against both arrays being equal merely because they are empty of hours.
  EXPECT_GT(rayleigh[7], 500);
}

TEST(DistributionBinHours, EdgesOfUnevenBinsAndTheExponentLimit) {
  // Centres 1, 2, 4: edges 0, 1.5, 3, 5.
  const double x[] = {1, 2, 4};
  double h[3];
  DistributionBinHours(2, 3, x, h, 0, 3, 2, 1);
  // Inner edges lie midway between centres, at 1.5 and 3. The last edge is as far above 4 as 3 is
  // below it, giving 5, while the first is 0 and not the mirrored 0.5.
  EXPECT_NEAR(h[0], WeibullCdf(1.5, 3, 2), 1e-12);
  EXPECT_NEAR(h[1], WeibullCdf(3, 3, 2) - WeibullCdf(1.5, 3, 2), 1e-12);
  EXPECT_NEAR(h[2], WeibullCdf(5, 3, 2) - WeibullCdf(3, 3, 2), 1e-12);
  // Scale 2, shape 2: the bin ending at 17 m/s (z 72.25) counts, the one ending at 18
  // (z 81) gives nothing.
  const auto c = HalfMetreCentres(20);
  std::vector<double> w(20);
  DistributionBinHours(2, 20, c.data(), w.data(), 0, 2, 2, 1);
  EXPECT_GT(w[16], 0);
  EXPECT_EQ(w[17], 0);
  // No mean or scale: nothing, and no division by zero.
  DistributionBinHours(1, 20, c.data(), w.data(), 0, 0, 0, 1);
  for (double v : w) EXPECT_EQ(v, 0);
}

TEST(RoseBinCentres, FromTableSpeedsByBinPosition) {
  CQVRoseData rose(nullptr);
  rose.DistributionType = 3;
  rose.NoOfWindSpeeds = 3;
  rose.m_binSpeed = {1, 2, 4};
  const struct {
    int32_t position;
    std::vector<double> centres;
  } cases[] = {{1, {1, 2, 4}}, {2, {1.5, 3, 5}}, {3, {0.5, 1.5, 3}}};
  // Position 1 takes the speeds as centres. Position 2 takes them as lower edges: 1 to 2 gives
  // 1.5, and the last bin reuses the width before it, 4 + 1 = 5. Position 3 takes them as upper
  // edges starting from 0, so 0 to 1 gives 0.5.
  for (const auto& c : cases) {
    rose.BinPosition = c.position;
    EXPECT_EQ(RoseBinCentres(rose), c.centres) << c.position;
  }
  // Without a table the stored speeds are ignored and the fixed one-metre bins are used.
  rose.DistributionType = 2;
  EXPECT_EQ(RoseBinCentres(rose), HalfMetreCentres(50));
}

struct RoseGraph : ::testing::Test {
  CQVRoseData rose{nullptr};
};

TEST_F(RoseGraph, TwelveSectorWindRoseHas157ClosedWedgePoints) {
  const double A = 12, k = 2.2;  // (60 / A)^k stays below the cut-off of 80
  ASSERT_TRUE(rose.CreateFromParameters(2, 2, 8766, 12, 0.1f, 1, 0.14f, 7, float(A), float(k)));
  const CRoseGraphSeries g = BuildRoseGraphSeries(rose);
  // Each of the 12 sectors has 13 points, two sides and 11 along the arc, and one leading point
  // closes the outline: 12 * 13 + 1 = 157.
  ASSERT_EQ(g.Points(), 157);
  for (const auto& l : g.level) ASSERT_EQ(l.size(), 157u);
  // Hours up to each band, as fractions of 8760 hours (8766 in the year, 1/12 per sector).
  const double share = 8766.0 / 12 / 8760;
  const double ends[5] = {5, 10, 15, 20, 60};
  for (int s = 0; s < 12; ++s) {
    const size_t first = size_t(13 * s + 1);
    // Sector 1 is centred on north, so it starts at -15 degrees and each one spans 30.
    const double start = -15 + 30 * s;
    EXPECT_NEAR(g.angle[first], start, 1e-4);
    EXPECT_NEAR(g.angle[first + 12], start + 30, 1e-4);
    // Only the outermost level falls to zero at the sides of a wedge; the inner ones keep the
    // value of the arc.
    EXPECT_EQ(g.level[4][first], 0);
    EXPECT_EQ(g.level[4][first + 12], 0);
    for (int j = 0; j <= 10; ++j) {
      const size_t p = first + 1 + size_t(j);
      EXPECT_NEAR(g.angle[p], start + 3 * j, 1e-4);
      for (int b = 0; b < 5; ++b)
        EXPECT_NEAR(g.level[size_t(b)][p], share * WeibullCdf(ends[b], A, k), 1e-5)
            << s << " " << b;
    }
    for (int b = 0; b < 4; ++b) EXPECT_EQ(g.level[size_t(b)][first], g.level[size_t(b)][first + 1]);
  }
  EXPECT_EQ(g.angle[0], g.angle[156]);
  for (const auto& l : g.level) EXPECT_EQ(l[0], l[156]);
  CQVRoseData none(nullptr);
  EXPECT_EQ(BuildRoseGraphSeries(none).Points(), 0);
}

TEST_F(RoseGraph, RayleighRoseSectorCurveIsWeibullOfShapeTwoAndEqualsItsHistogram) {
  ASSERT_TRUE(rose.CreateFromParameters(2, 1, 8760, 12, 0.1f, 1, 0.14f, 8, 9, 2));
  rose.m_header.Title = "Hill top";
  // Mode 1 picks a single sector, here the third, which is centred on 60 degrees. The last
  // argument is the highest speed to show.
  const CRoseFrequency f = ComputeRoseFrequency(rose, 1, 3, 25);
  ASSERT_EQ(f.bins, 50);
  EXPECT_EQ(f.shown, 25);  // centres 0.5 to 24.5
  const double A = 2 * 8 / std::sqrt(M_PI);
  for (int i = 0; i < 50; ++i)
    EXPECT_NEAR(f.curve[size_t(i)], 730 * (WeibullCdf(i + 1, A, 2) - WeibullCdf(i, A, 2)), 1e-3)
        << i;
  // A rose without a table has no measured hours, so the histogram is the curve itself.
  EXPECT_EQ(f.histogram, f.curve);
  EXPECT_EQ(f.title1, "      Hill top      \n      Sector 3, from 45.0 to 75.0 degrees       ");
  EXPECT_EQ(f.title2, "\n      Weibull Scale 9.000, Shape 2.000      ");
  EXPECT_EQ(ComputeRoseFrequency(rose, 1, 3, 1.0).shown, 1);
}

TEST_F(RoseGraph, AllSectorsOfATableSumTheTableAndUseTheOverallWeibull) {
  ASSERT_TRUE(rose.CreateFromParameters(3, 2, 8766, 4, 0.1f, 1, 0.14f, 7, 8, 2));
  // Mode 2 adds up all sectors, so the sector number 1 has no effect on the sums checked below.
  const CRoseFrequency f = ComputeRoseFrequency(rose, 2, 1, 50);
  ASSERT_EQ(f.bins, 50);
  EXPECT_EQ(f.shown, 50);
  double total = 0;
  for (int i = 0; i < 50; ++i) {
    double h = 0;
    for (int s = 0; s < 4; ++s) h += rose.TableValue(s, i);
    EXPECT_NEAR(f.histogram[size_t(i)], h, 1e-6);
    total += h;
  }
  std::vector<double> curve(50);
  // The curve is scaled to the hours found in the table, so that it and the histogram cover the
  // same total.
  DistributionBinHours(2, 50, f.centre.data(), curve.data(), 0, rose.m_fOverallScale,
                       rose.m_fOverallShape, total);
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(f.curve[size_t(i)], curve[size_t(i)], 1e-9);
  EXPECT_EQ(f.title1, "            ");
  // The fitted overall values, not a sector's 8 and 2.
  char title2[80];
  std::snprintf(title2, sizeof title2, "\n      Weibull Scale %.3f, Shape %.3f      ",
                double(rose.m_fOverallScale), double(rose.m_fOverallShape));
  EXPECT_EQ(f.title2, title2);
  // Makes sure the title check above can tell the fitted scale from the sector's 8.
  EXPECT_NE(rose.m_fOverallScale, 8.0f);
}

TEST_F(RoseGraph, ATableOfOneSpeedGivesNoGraph) {
  ASSERT_TRUE(rose.CreateFromParameters(3, 2, 8766, 4, 0.1f, 1, 0.14f, 7, 8, 2));
  // A single speed has no neighbour to take a bin width from, so the bin is counted but no curve
  // is made.
  rose.NoOfWindSpeeds = 1;
  const CRoseFrequency f = ComputeRoseFrequency(rose, 1, 1, 25);
  EXPECT_EQ(f.bins, 1);
  EXPECT_TRUE(f.curve.empty());
  EXPECT_EQ(f.shown, 0);
}

}  // namespace
