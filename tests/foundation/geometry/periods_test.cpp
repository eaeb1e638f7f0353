#include "foundation/geometry/periods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The steps the suite's loops take, for comparison: into [0, period), and (centre - half,
// centre + half] around a centre.
double StepIntoTurn(double a, double period) {
  while (a >= period) a -= period;
  while (a < 0) a += period;
  return a;
}

double StepNear(double a, double centre, double period) {
  while (a > centre + period / 2) a -= period;
  while (a <= centre - period / 2) a += period;
  return a;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Sane values, a few turns out or within the turn, come out of the steps bit for bit as
// they did without the reduction before them, for whole and for inexact periods alike.
TEST(NearPeriod, SaneValuesStepAsBefore) {
  const double periods[] = {360.0, 24.0, 2 * 3.14159265358979323846};
  const double values[] = {0.0,   -0.0,    359.99999999999994, 360.0, 720.0, -720.0, -1e-20,
                           1e-20, 370.5,   -0.25,              -1000, 1e5 + 0.1, 36.4,   -359.5,
                           250000.125, 1e-300};
  for (double period : periods)
    for (double v : values) {
      SCOPED_TRACE(std::to_string(period) + " " + std::to_string(v));
      const double near = qvgeo::NearPeriod(v, period / 2, period);
      // Far from the centre only whole periods step without rounding, as the remainder is.
      const bool nearBy = std::fabs(v - period / 2) <= qvgeo::kNearPeriods * period;
      if (!nearBy && period != std::trunc(period)) continue;
      if (nearBy) EXPECT_TRUE(SameBits(near, v));
      EXPECT_TRUE(SameBits(StepIntoTurn(near, period), StepIntoTurn(v, period)));
      EXPECT_TRUE(SameBits(StepNear(qvgeo::NearPeriod(v, 10, period), 10, period),
                           StepNear(v, 10, period)));
    }
}

// Values beyond the steps' reach (each would take more turns than a run has, or, past the
// steps' precision, for ever) come within one period of the centre, with the remainder the
// exact one, and the periods taken are counted.
TEST(NearPeriod, FarValuesComeWithinOnePeriod) {
  const double values[] = {1e308, -1e308, 1e12 + 90, -3.7e15, 1e20, 1e300};
  for (double v : values) {
    SCOPED_TRACE(v);
    const double near = qvgeo::NearPeriod(v, 180, 360);
    EXPECT_LT(std::fabs(near - 180), 360);
    EXPECT_EQ(std::fmod(near - 180 + 3600, 360), std::fmod(std::fmod(v - 180, 360) + 3600, 360));
    EXPECT_GE(StepIntoTurn(near, 360), 0);
    EXPECT_LT(StepIntoTurn(near, 360), 360);
  }
  EXPECT_EQ(StepIntoTurn(qvgeo::NearPeriod(1e12 + 90, 180, 360), 360), 10);
  // A time into the day, the days taken off counted, as the sun's clock does it.
  auto intoDay = [](double u, int32_t& shift) {
    u = qvgeo::NearPeriod(u, 12, 24, &shift);
    while (u < 0) u += 24, --shift;
    while (u > 24) u -= 24, ++shift;
    return u;
  };
  int32_t days = 0;
  EXPECT_DOUBLE_EQ(intoDay(24.0 * 100000 + 6, days), 6);
  EXPECT_EQ(days, 100000);
  days = 5;
  EXPECT_DOUBLE_EQ(intoDay(-24.0 * 2000 + 30, days), 6);
  EXPECT_EQ(days, 5 - 1999);
  days = 0;
  qvgeo::NearPeriod(1e300, 12, 24, &days);
  EXPECT_EQ(days, std::numeric_limits<int32_t>::max());
  // Ends of the range farther apart than a double holds.
  EXPECT_LT(std::fabs(qvgeo::NearPeriod(1.7e308, -1.7e308, 360) + 1.7e308), 1e300);
}

// Without a number to step, the result is none, which every step leaves at once.
TEST(NearPeriod, NoNumberGivesNone) {
  EXPECT_TRUE(std::isnan(qvgeo::NearPeriod(kInf, 180, 360)));
  EXPECT_TRUE(std::isnan(qvgeo::NearPeriod(-kInf, 180, 360)));
  EXPECT_TRUE(std::isnan(qvgeo::NearPeriod(std::nan(""), 180, 360)));
  EXPECT_TRUE(std::isnan(qvgeo::NearPeriod(10, kInf, 360)));
  EXPECT_TRUE(std::isnan(qvgeo::NearPeriod(10, 0, 0)));
  EXPECT_TRUE(std::isnan(StepIntoTurn(qvgeo::NearPeriod(kInf, 180, 360), 360)));
}

// Whole numbers stepped into a window come out where the steps would leave them, also
// from the ends of the 32-bit range, where the steps would overflow.
TEST(StepInto, AsTheStepsAtOnce) {
  auto steps = [](int64_t x, int64_t low, int64_t high, int64_t p) {
    while (x < low) x += p;
    while (x > high) x -= p;
    return x;
  };
  const int64_t centres[] = {0, 90000, -45000, 179999};
  const int64_t values[] = {0, 90000, 90001, -90000, -90001, 270000, 1000000, -1000000, 179999};
  for (int64_t c : centres)
    for (int64_t x : values)
      EXPECT_EQ(qvgeo::StepInto(x, c - 90000, c + 90000, 180000),
                steps(x, c - 90000, c + 90000, 180000))
          << c << " " << x;
  const int32_t far = qvgeo::StepInto(std::numeric_limits<int32_t>::min(), 2147393647 - 90000,
                                      2147393647 + int64_t{90000}, 180000);
  EXPECT_GE(far, 2147393647 - 90000);
  EXPECT_EQ(qvgeo::StepInto(std::numeric_limits<int32_t>::max(), 0, 360, 0),
            std::numeric_limits<int32_t>::max());
}

}  // namespace
