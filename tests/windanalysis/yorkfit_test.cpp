// The York straight-line fit: exact lines, the cases it gives up on, and the per-point
// deviations of model 1.
#include "windanalysis/yorkfit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The points run from (2, 5) to (16.5, 34) on y = 2x + 1, so the gradient and intercept are known
// beforehand.
TEST(YorkFit, PointsOnALineGiveThatLine) {
  std::vector<float> x, y;
  for (int i = 0; i < 30; ++i) {
    x.push_back(2.0f + 0.5f * i);
    y.push_back(2.0f * x.back() + 1.0f);
  }
  double b = 0, a = 0;
  // The gradient comes back first and the intercept second.
  qvyork::FitYorkLine(30, x.data(), y.data(), 2, 0.5, 0.5, 0, 0, &b, &a);
  EXPECT_NEAR(b, 2.0, 2e-3);
  EXPECT_NEAR(a, 1.0, 2e-2);
}

TEST(YorkFit, LinesItCannotFitGiveGradientOneInterceptZero) {
  struct Case {
    const char* what;
    std::vector<float> x, y;
  } cases[] = {
      {"falling", {1, 2, 3, 4, 5, 6}, {9, 8.1f, 6.9f, 6, 5.2f, 3.9f}},
      {"all x equal", {4, 4, 4, 4, 4}, {1, 2, 3, 4, 5}},
      {"all y equal", {1, 2, 3, 4, 5}, {6, 6, 6, 6, 6}},
  };
  for (const Case& c : cases) {
    // Neither start value is a result the fit should give, so an output left unwritten fails the
    // checks.
    double b = -5, a = -5;
    qvyork::FitYorkLine(static_cast<int32_t>(c.x.size()), c.x.data(), c.y.data(), 4, 1.5, 1.5, 0, 0,
                        &b, &a);
    EXPECT_EQ(b, 1.0) << c.what;
    EXPECT_EQ(a, 0.0) << c.what;
  }
  // Zero deviations leave no weights: also no line rather than NaN.
  const std::vector<float> x{1, 2, 3, 4}, y{2, 3.1f, 3.9f, 5};
  double b = -5, a = -5;
  qvyork::FitYorkLine(4, x.data(), y.data(), 2, 0, 0, 0, 0, &b, &a);
  EXPECT_EQ(b, 1.0);
  EXPECT_EQ(a, 0.0);
}

TEST(YorkFit, ModelOneFloorsThePointDeviationsAtTwo) {
  std::mt19937 rng(11);
  std::normal_distribution<double> noise(0, 0.2);
  std::vector<float> x, y;
  std::vector<double> xd, yd, sx, sy;
  for (int i = 0; i < 60; ++i) {
    // Odd points sit at x = 1, below the floor, and get a deviation of 2 * 0.1 = 0.2; even ones
    // run from 3 to 14.6 and use their own value.
    x.push_back(static_cast<float>(i % 2 ? 1.0 : 3.0 + 0.2 * i));
    y.push_back(static_cast<float>(0.9 * x.back() + 0.4 + noise(rng)));
    xd.push_back(x.back());
    yd.push_back(y.back());
    sx.push_back(std::max(xd.back(), 2.0) * 0.1);
    sy.push_back(std::max(yd.back(), 2.0) * 0.05);
  }
  double b1 = 0, a1 = 0, b2 = 0, a2 = 0;
  // The 9s would spoil the fit if model 1 used them; equal results show that it takes the two
  // factors behind them.
  qvyork::FitYorkLine(60, x.data(), y.data(), 1, 9, 9, 0.1, 0.05, &b1, &a1);
  // This routine returns the intercept before the gradient, the other way round from FitYorkLine.
  qvyork::FitStraightLineXY(xd.data(), yd.data(), 60, sx.data(), sy.data(), &a2, &b2);
  // Exact equality can be asked for because xd and yd were copied from the floats, so both calls
  // work on the same numbers.
  EXPECT_EQ(b1, b2);
  EXPECT_EQ(a1, a2);
  EXPECT_NEAR(b1, 0.9, 0.05);
}

TEST(YorkFit, MeanVarianceAndWeightedLine) {
  const std::vector<double> v{2, 4, 4, 4, 5, 5, 7, 9};
  double mean = 0, variance = 0;
  qvyork::MeanVariance(v.data(), 8, &mean, &variance);
  EXPECT_DOUBLE_EQ(mean, 5.0);
  // The squared differences from 5 add up to 32, divided by 8 - 1 and not by 8.
  EXPECT_DOUBLE_EQ(variance, 32.0 / 7);
  const std::vector<double> x{0, 1, 2, 3}, y{1, 3, 5, 7}, s{1, 1, 1, 1};
  double a = 0, b = 0;
  qvyork::WeightedLineFit(x.data(), y.data(), 4, s.data(), &a, &b);
  EXPECT_NEAR(b, 2.0, 1e-12);
  EXPECT_NEAR(a, 1.0, 1e-12);
  const std::vector<double> flat{3, 3, 3, 3};
  qvyork::WeightedLineFit(flat.data(), y.data(), 4, s.data(), &a, &b);
  // With all x equal no gradient exists, and -1 marks that here, where FitYorkLine gives 1.
  EXPECT_EQ(b, -1.0);
}

}  // namespace
