#include "designer/wake/eddyviscosity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct WakeStartCase {
  double ct, ti, expected;
};

}  // namespace

// The start deficit is limited to 0.95; only Ct 1.2 at turbulence 0 to 0.10 reaches the limit.
TEST(EddyViscosity, StartDeficitIsLimited) {
  const WakeStartCase cases[] = {
      {0.8, 0.05, 0.6885}, {1.0, 0.0, 0.95},    {1.2, 0.0, 0.95},   {1.2, 0.05, 0.95},
      {1.2, 0.10, 0.95},   {1.2, 0.15, 0.8695}, {0.2, 0.40, 0.042}, {0.0, 0.0, -0.05},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(qvwake::WakeStartDeficit(c.ct, c.ti), c.expected, 1e-12) << c.ct << " " << c.ti;
}

// Before 4.5 D the filter takes the real (negative) cube root, where pow would give NaN.
TEST(EddyViscosity, FilterUsesTheRealCubeRoot) {
  EXPECT_NEAR(qvwake::WakeFilter(2.0), 0.65 - std::pow(2.5 / 23.32, 1.0 / 3.0), 1e-12);
  EXPECT_NEAR(qvwake::WakeFilter(4.5), 0.65, 1e-12);
  EXPECT_NEAR(qvwake::WakeFilter(5.0), 0.65 + std::pow(0.5 / 23.32, 1.0 / 3.0), 1e-12);
  EXPECT_EQ(qvwake::WakeFilter(5.5), 1.0);
  EXPECT_EQ(qvwake::WakeFilter(80.0), 1.0);
  // At 2 D the viscosity is the filter times the shear and ambient terms.
  const double b = std::sqrt(3.56 * 0.6 / (8 * 0.4 * 0.8));
  EXPECT_NEAR(qvwake::WakeEddyViscosity(2.0, 0.6, 0.1, 0.4),
              qvwake::WakeFilter(2.0) * (0.015 * b * 0.4 + 0.016), 1e-12);
}

// The start profile carries the thrust's momentum Ct / 16, also where the start deficit is
// limited (its width comes from Ct 1.2, not from the Ct that would give 0.95).
TEST(EddyViscosity, StartProfileCarriesTheThrustMomentum) {
  for (double ct : {0.2, 0.8, 1.2}) {
    qvwake::EddyViscosityWake wake(ct, 0.0, {});
    ASSERT_FALSE(wake.Empty());
    EXPECT_EQ(wake.X(), 2.0);
    EXPECT_EQ(wake.CentreDeficit(), qvwake::WakeStartDeficit(ct, 0.0));
    EXPECT_NEAR(wake.MomentumDeficit(), ct / 16, 1e-3 * ct / 16) << ct;
    EXPECT_EQ(wake.Deficit().back(), 0.0);
    EXPECT_NEAR(wake.Dr() * static_cast<double>(wake.Deficit().size() - 1), 30.0, 1e-12);
  }
}

TEST(EddyViscosity, NoStartDeficitGivesARowOfZeros) {
  qvwake::EddyViscosityWake wake(0.0, 0.2, {});
  EXPECT_TRUE(wake.Empty());
  const std::vector<double> row = qvwake::WakeCentreLine(0.0, 0.2);
  ASSERT_EQ(row.size(), 100u);
  for (double v : row) EXPECT_EQ(v, 0.0);
}

// Whole steps fill each diameter: finer near the start, growing beyond 10 D, and every
// march lands on the diameter exactly.
TEST(EddyViscosity, StepsLandOnWholeDiameters) {
  qvwake::EddyViscosityWake wake(0.6, 0.1, {});
  EXPECT_EQ(wake.StepsPerDiameter(2), 400);
  EXPECT_EQ(wake.StepsPerDiameter(3), 200);
  EXPECT_EQ(wake.StepsPerDiameter(4), 100);
  EXPECT_EQ(wake.StepsPerDiameter(10), 100);
  EXPECT_EQ(wake.StepsPerDiameter(11), 91);
  EXPECT_EQ(wake.StepsPerDiameter(99), 11);
  for (int d : {3, 4, 11, 12, 57}) {
    wake.MarchTo(d);
    EXPECT_EQ(wake.X(), static_cast<double>(d));
  }
  // Rounded steps: 1/0.03 steps per diameter is 33.
  qvwake::EddyViscosityWake coarse(0.6, 0.1, {0.03, 0.07, 0, 0});
  EXPECT_EQ(coarse.StepsPerDiameter(2), 33);
  EXPECT_EQ(coarse.StepsPerDiameter(80), 33);
  EXPECT_NEAR(coarse.Dr(), 30.0 / 429, 1e-15);
}

// The radial speed is zero on the axis and points inward while the wake recovers: the
// centre-line deficit falls, so d(rV)/dr = r dW/dx is negative near the axis.
TEST(EddyViscosity, RadialSpeedIsAnInflowNearTheAxis) {
  qvwake::EddyViscosityWake wake(0.8, 0.1, {});
  wake.MarchTo(8);
  const auto& v = wake.RadialSpeed();
  EXPECT_EQ(v[0], 0.0);
  for (size_t j = 1; j < 20; ++j) EXPECT_LT(v[j], 0.0) << j;
  // The profile decreases outward from the axis.
  const auto& w = wake.Deficit();
  for (size_t j = 1; j < 100; ++j) EXPECT_LT(w[j], w[j - 1]) << j;
}
