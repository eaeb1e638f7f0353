/*
 * Checks a polynomial Gamma function against std::tgamma and known values, and a fit that turns a
 * table of speeds and frequencies into a Weibull shape k and scale a. The fit is given bins
 * computed from a known curve and must return its parameters, then tables it has to refuse, then
 * one whose slope is too shallow.
 */
#include "foundation/weibull.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(GammaFunctionTest, AgreesWithTgammaOverTheWeibullRange) {
  // Callers evaluate Gamma(1 + 1/k); 1 + 1/k lies in (1, 2] for k >= 1.
  for (int i = 1; i <= 1000; ++i) {
    const double x = 1.0 + i / 1000.0;
    EXPECT_NEAR(GammaFunction(x), std::tgamma(x), 5e-5) << x;
  }
  // These lie outside the polynomial's range of 1 to 2. The ratio is compared because Gamma(7.25)
  // is above 720, where an absolute 5e-5 would be far stricter.
  for (double x : {0.5, 2.5, 3.5, 7.25})
    EXPECT_NEAR(GammaFunction(x) / std::tgamma(x), 1.0, 5e-5) << x;
}

TEST(GammaFunctionTest, FixedValues) {
  EXPECT_DOUBLE_EQ(GammaFunction(1.0), 1.0);
  EXPECT_DOUBLE_EQ(GammaFunction(2.0), 1.0);
  EXPECT_NEAR(GammaFunction(0.5), 1.77254, 1e-4);
  EXPECT_NEAR(GammaFunction(3.5), 3.32352, 1e-4);
  // Zero and negative arguments give 1, not an infinity or an error.
  EXPECT_EQ(GammaFunction(0.0), 1.0);
  EXPECT_EQ(GammaFunction(-2.0), 1.0);
}

// The share of speeds below v; a bin's frequency is the difference between its two edges. At v = a
// it is 1 - 1/e, about 0.632.
double WeibullCdf(double v, double k, double a) { return 1.0 - std::exp(-std::pow(v / a, k)); }

TEST(FitWeibullTest, ExactBinsGiveBackShapeAndScaleUnderEveryConvention) {
  const int n = 30;
  std::vector<float> freq(n);
  for (int i = 0; i < n; ++i)
    freq[i] = static_cast<float>(WeibullCdf(i + 1, 2, 7) - WeibullCdf(i, 2, 7));
  struct Case {
    int convention;
    double first;
  };  // the speed given for bin 0 (0 to 1 m/s)
  // Bin 0 covers 0 to 1, so the conventions name a bin by its middle (0.5), its lower edge (0) or
  // its upper edge (1).
  for (const Case c : {Case{1, 0.5}, Case{2, 0.0}, Case{3, 1.0}}) {
    std::vector<float> speeds(n);
    for (int i = 0; i < n; ++i) speeds[i] = static_cast<float>(c.first + i);
    float k = 0, a = 0;
    ASSERT_TRUE(FitWeibull(c.convention, n, 0.0f, speeds.data(), freq.data(), &k, &a))
        << c.convention;
    EXPECT_NEAR(k, 2.0, 5e-6) << c.convention;
    EXPECT_NEAR(a, 7.0, 5e-6 * 7) << c.convention;
  }
}

TEST(FitWeibullTest, RefusedTablesLeaveShapeTwoAndScaleZero) {
  const float speeds[] = {1, 2, 3, 4};
  const float zeros[] = {0, 0, 0, 0};
  // The cumulative share jumps from 0 to above 0.999 in the second bin, leaving no point to fit a
  // line through.
  const float oneBin[] = {0.0f, 1000.0f, 0.0005f, 0.0f};
  const float normal[] = {1, 3, 2, 1};
  struct Case {
    const char* what;
    int conv;
    int n;
    float vmin;
    const float* s;
    const float* f;
  };
  const Case cases[] = {
      {"all zero", 1, 4, 0, speeds, zeros},
      {"no bins", 1, 0, 0, speeds, normal},
      {"one bin for a convention that needs two", 1, 1, 0, speeds, normal},
      {"one bin, starts", 2, 1, 0, speeds, normal},
      {"nearly all weight in one bin", 1, 4, 0, speeds, oneBin},
      {"minimum speed above every edge", 3, 4, 100.0f, speeds, normal},
      {"unknown convention", 4, 4, 0, speeds, normal},
      {"no arrays", 1, 4, 0, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Starting from -1 shows that both results are written even when the fit is refused.
    float k = -1, a = -1;
    EXPECT_FALSE(FitWeibull(c.conv, c.n, c.vmin, c.s, c.f, &k, &a)) << c.what;
    EXPECT_EQ(k, 2.0f) << c.what;
    EXPECT_EQ(a, 0.0f) << c.what;
  }
}

TEST(FitWeibullTest, ShallowSlopeIsRaisedToOneAndScaleUsesIt) {
  // Cumulative frequencies rising slowly with ln v give a slope below 1.
  const float speeds[] = {1, 2, 4, 8, 16, 32};
  // Equal counts over doubling speeds: the share rises by only 1/6 each time v doubles.
  const float freq[] = {10, 10, 10, 10, 10, 10};
  float k = 0, a = 0;
  ASSERT_TRUE(FitWeibull(3, 6, 0.0f, speeds, freq, &k, &a));
  EXPECT_EQ(k, 1.0f);
  // Recompute the scale the way the fit defines it, with k = 1.
  double sx = 0, sy = 0;
  int t = 0;
  double s = 0;
  for (int i = 0; i < 5; ++i) {  // F = 1/6 .. 5/6; 6/6 is above 0.999
    s += 10;
    const double F = s / 60.0;
    sx += std::log(speeds[i]);
    sy += std::log(std::log(1.0 / (1.0 - F)));
    ++t;
  }
  // ln(ln(1 / (1 - F))) = k ln v - k ln a is a straight line. With k = 1 the mean of y - x is -ln
  // a, hence the sign in the exponent.
  EXPECT_NEAR(a, std::exp(-((sy - sx) / t)), 1e-4);
}

}  // namespace

// From 172 on Gamma is beyond every double: the steps of one that reached it would take
// as many turns as x is large (for ever past 2^53), and give infinity when they end.
TEST(GammaFunctionTest, BeyondTheDoublesItIsInfiniteAtOnce) {
  // Steps x down into the polynomial's range: 3.5 goes to 2.5 and 1.5, so c = 2.5 * 1.5 = 3.75,
  // times the polynomial at 1.5 (about 0.886) gives 3.323.
  auto stepped = [](double x) {
    double c = 1.0;
    while (x > 2.0) {
      x -= 1.0;
      c *= x;
    }
    return c * (1.0 + (x - 1.0) * (-0.5748646 + (x - 1.0) * (0.9512363 + (x - 1.0) *
                (-0.6998588 + (x - 1.0) * (0.4245549 + (x - 1.0) * -0.1010678)))));
  };
  // Exact equality: below 172 the function has to give the same value as the steps, not just a
  // near one.
  for (double x : {171.0, 171.5, 171.9}) EXPECT_EQ(GammaFunction(x), stepped(x)) << x;
  for (double x : {172.0, 172.5, 300.0, 1e6}) {
    EXPECT_EQ(stepped(x), std::numeric_limits<double>::infinity()) << x;
    EXPECT_EQ(GammaFunction(x), std::numeric_limits<double>::infinity()) << x;
  }
  // Not compared with stepped, whose loop would never end here, as 1e300 - 1 rounds back to 1e300.
  EXPECT_EQ(GammaFunction(1e300), std::numeric_limits<double>::infinity());
  EXPECT_EQ(GammaFunction(std::numeric_limits<double>::infinity()),
            std::numeric_limits<double>::infinity());
}
