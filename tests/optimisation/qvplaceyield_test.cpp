/*
 * Compares the optimiser's yield calculation with the wake table look-up of the yield calculation
 * and with sums done by hand. The first three tests fill a CQvPlaceYield directly: Init sets the
 * sizes, then the curves, positions and wind data go in before CalcYield. The last one has the
 * Site fixture prepare a whole calculation and repeats its sum over the wind rose.
 */
#include "optimisation/qvplaceyield.h"

#include "designer/wake/qvyieldwake.h"
#include "placefixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qvplacetest::Site;

// The table is reached through the caller's wake object, which each test declares before the
// calculator so that it is destroyed after it. EXPECT is used because ASSERT cannot stand in a
// function that returns a value.
const float* StagedWakeTable(CQVYieldWake& wake) {
  wake.SetFolder(qvtest::ProgramFolder());
  EXPECT_TRUE(wake.ReadWakeTable());
  return wake.GetWakeTable();
}

TEST(PlaceYield, DeficitIsTheYieldCalculationsTableLookUp) {
  CQVYieldWake wake;
  const float* table = StagedWakeTable(wake);
  CQvPlaceYield y;
  const float c[1] = {8.5f};
  ASSERT_TRUE(y.Init(0, 1, 1, 1, 1, c, table));
  for (double X : {0.5, 1.0, 5.0, 37.3, 99.5, 150.0})
    for (double ct : {0.05, 0.5, 0.8, 1.3})
      for (double ti : {0.02, 0.1, 0.45})
        EXPECT_FLOAT_EQ(y.LookupDeficit(X, ct, ti), static_cast<float>(CQVYieldWake::LookUpTable(table, X, ct, ti)));
  // Under one diameter the value at one diameter.
  EXPECT_FLOAT_EQ(y.LookupDeficit(0.5, 0.8, 0.1), y.LookupDeficit(1.0, 0.8, 0.1));
}

TEST(PlaceYield, SpeedsBeyondTheTablesGiveNoPower) {
  CQVYieldWake wake;
  CQvPlaceYield y;
  const float c[1] = {8.5f};
  ASSERT_TRUE(y.Init(0, 1, 1, 1, 1, c, StagedWakeTable(wake)));
  // The curves are indexed by whole wind speed. Power rises by 100 per m/s, so 8.5 m/s
  // interpolates to 850.
  for (int v = 1; v <= 30; ++v) {
    y.Power(0)[v] = 100.0f * v;
    y.Thrust(0)[v] = 0.5f;
  }
  y.m_hub[0] = 70;
  y.m_diam[0] = 80;
  y.m_freq[0] = 1000;
  y.m_speedUp[0] = 5;  // 42.5 m/s
  double e[1];
  EXPECT_EQ(y.CalcYield(e), 0.0f);
  EXPECT_EQ(e[0], 0.0);
  y.m_speedUp[0] = 1;  // 8.5 m/s: between the entries at 8 and 9
  EXPECT_NEAR(y.CalcYield(e), 850 * 1000 * 1e-6, 1e-6);
}

TEST(PlaceYield, WakeOfATurbineUpwindAndTheCone) {
  CQVYieldWake wake;
  const float* table = StagedWakeTable(wake);
  CQvPlaceYield y;
  const float c[1] = {8.5f};
  ASSERT_TRUE(y.Init(0, 2, 1, 1, 1, c, table));
  for (int t = 0; t < 2; ++t) {
    for (int v = 1; v <= 30; ++v) {
      y.Power(t)[v] = 100.0f * v;
      y.Thrust(t)[v] = 0.6f;
    }
    y.m_hub[t] = 70;
    y.m_diam[t] = 80;
  }
  y.m_angle[0] = 270;  // from the west: downwind points east
  y.m_turb[0] = 0.1f;
  y.m_freq[0] = 1000;
  y.m_east = {0, 400};
  y.m_north = {0, 0};
  double e[2];
  y.CalcYield(e);
  // 400 m is five diameters of 80 m. The thrust is 0.6 at every filled speed, so the deficit does
  // not depend on the speed.
  const double d = y.LookupDeficit(5, 0.6, 0.1);
  const double s = (1 - d) * 8.5;
  const int m = static_cast<int>(s);
  EXPECT_NEAR(e[0], 850 * 1000 * 1e-6, 1e-6);
  // With the linear curve the expected power is simply 100 times the reduced speed s.
  EXPECT_NEAR(e[1], (100.0 * m + 100.0 * (s - m)) * 1000 * 1e-6, 1e-5);
  // A crosswind offset as large as the distance downwind: no loss.
  y.m_north = {0, 400};
  // Positions are read afresh on each call, so moving a turbine needs no new Init.
  y.CalcYield(e);
  EXPECT_NEAR(e[1], e[0], 1e-9);
  // Level downwind: neither wakes the other.
  y.m_east = {0, 0};
  y.m_north = {0, 300};
  y.CalcYield(e);
  EXPECT_NEAR(e[1], e[0], 1e-9);
}

TEST(PlaceYield, OneTurbineInStandardAirMatchesTheRoseSum) {
  Site s;
  s.Build({{1000, 1000}});
  s.data.CalcLevel = 2;
  ASSERT_TRUE(s.Prepare());
  double e[1];
  const float total = s.calc.GetYield().CalcYield(e);
  // 20 bins of 1 m/s at 4.5 .. 23.5 with the power at the bin centre.
  const CWTurbData& t = *s.turbines.GetTypeData(1);
  double want = 0;
  for (int sector = 0; sector < 12; ++sector)
    for (int b = 1; b <= 20; ++b) {
      // The first bin is centred on 4.5 m/s and spans 4 to 5. Its power is the mean of the entries
      // for 4 and 5 m/s, as m_power starts at 4 m/s.
      const double c = b + 3.5;
      const int m = static_cast<int>(c);
      auto P = [&](int v) { return v >= 4 && v <= 25 ? t.m_power[v - 4] : 0.0; };
      const double p = P(m) + (P(m + 1) - P(m)) * (c - m);
      // Cumulative Weibull distribution with scale 8 and shape 2; the difference across a bin is
      // its share of the sector's hours, 8766 / 12.
      auto F = [](double v) { return 1 - std::exp(-std::pow(v / 8.0, 2.0)); };
      want += 1e-6 * p * 8766 / 12 * (F(c + 0.5) - F(c - 0.5));
    }
  EXPECT_NEAR(total, want, want * 1e-4);
  EXPECT_NEAR(e[0], want, want * 1e-4);
}

}  // namespace
