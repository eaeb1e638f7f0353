#include "designer/yield/qvyieldcalc.h"

#include "mapview/progress/progresscallback.h"
#include "platform/paths.h"
#include "terrain/grids/dafile.h"
#include "tests/designer/yield/yieldfixture.h"

#include <cmath>

using yieldtest::Site;
using yieldtest::TurbineDesign;

namespace {

// One Weibull sector (or n equal ones) at the reference height of the hubs.
void OneRose(Site& s, int32_t sectors = 1, float A = 9, float k = 2, float turbulence = 0.1f) {
  ASSERT_TRUE(s.rose.CreateFromParameters(2, 2, 8766, sectors, turbulence, 1, 0, 8, A, k));
  s.rose.ReferenceHeight = 80;
}

// One turbine at (1000, 1000) on equal Weibull sectors.
void OneTurbine(Site& s, int32_t sectors = 1) {
  s.Add(1000, 1000);
  ASSERT_TRUE(s.LoadTypes());
  OneRose(s, sectors);
}

struct YieldRun {
  CQVYieldCalc calc;
  bool ok = false;
  std::vector<std::string> messages;
};

// Prepares and runs; the messages shown on the way are kept.
void Yield(Site& s, YieldRun& r, bool base = false, bool noWake = false, bool store = false,
           bool withFlow = false) {
  plat::ScopedScriptedMessages msgs;
  s.Give(r.calc, withFlow);
  r.ok = r.calc.InitRun(base, noWake, store) && r.calc.Calculate();
  r.messages = msgs->Texts();
}

uint32_t Le32(const std::string& b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
         uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24;
}

float LeFloat(const std::string& b, size_t at) {
  const uint32_t bits = Le32(b, at);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// Prepares and runs with a pump that asks for a stop once `evaluations` turbines are
// done: the run ends there with failure and without a message.
void RunStoppedAfter(Site& s, CQVYieldCalc& calc, int32_t evaluations, bool store) {
  CQVYieldCalc::SetMessagePump([&] {
    if (calc.GetProgressCounter() >= evaluations) calc.Stop();
  });
  plat::ScopedScriptedMessages msgs;
  s.Give(calc);
  const bool prepared = calc.InitRun(false, false, store);
  EXPECT_TRUE(prepared);
  if (prepared) {
    EXPECT_FALSE(calc.Calculate());
  }
  CQVYieldCalc::SetMessagePump(nullptr);
  EXPECT_EQ(calc.GetProgressCounter(), evaluations);
  EXPECT_TRUE(msgs->Texts().empty());
}

// Every table of a finished run, for exact comparisons.
std::vector<double> AllResults(const CQVYieldCalc& c) {
  std::vector<double> v = {c.GetTotalEnergy(), c.GetTotalBaseEnergy(), c.GetTotalNoWakeEnergy()};
  for (int s = 1; s <= c.GetSectorCount(); ++s) {
    v.push_back(c.GetSectorEnergy(s));
    v.push_back(c.GetSectorBaseEnergy(s));
    v.push_back(c.GetSectorNoWakeEnergy(s));
    for (int n = 1; n <= c.GetTurbineCount(); ++n) {
      v.push_back(c.GetEnergy(s, n));
      v.push_back(c.GetBaseEnergy(s, n));
      v.push_back(c.GetNoWakeEnergy(s, n));
    }
    for (int b = 1; b <= c.GetBinCount(); ++b) v.push_back(c.GetSectorBinEnergy(s, b));
  }
  for (int n = 1; n <= c.GetTurbineCount(); ++n) v.push_back(c.GetTurbineEnergy(n));
  for (int h = 1; h <= c.GetStepCount(); ++h) {
    v.push_back(c.GetStepEnergy(h));
    v.push_back(c.GetStepBaseShare(h));
    v.push_back(c.GetStepNoWakeEnergy(h));
    v.push_back(c.GetStepDirection(h));
  }
  return v;
}

// The independent form of the density: pressure of the standard atmosphere over R T.
double BarometricDensity(double altitude) {
  const double T = 288.15 - 0.0065 * altitude;
  const double p = 101325 * std::pow(T / 288.15, 5.25588);
  return p / (287.05 * T);
}

}  // namespace

TEST(YieldCalc, AirDensityOfTheStandardAtmosphere) {
  EXPECT_NEAR(CQVYieldCalc::SiteAirDensity(1000, 15, 0), 1.1116, 5e-5);
  // The same air with its temperature given at the site.
  EXPECT_NEAR(CQVYieldCalc::SiteAirDensity(1000, 8.5, 1), CQVYieldCalc::SiteAirDensity(1000, 15, 0),
              1e-12);
  EXPECT_DOUBLE_EQ(CQVYieldCalc::SiteAirDensity(0, 15, 0), 1.225);

  Site s;
  OneTurbine(s);
  s.settings.Altitude = 1000;
  s.settings.Thrust = 3;  // pitch regulation, variable speed
  YieldRun r;
  Yield(s, r);
  ASSERT_TRUE(r.ok);
  EXPECT_NEAR(s.types.GetTypeData(1)->m_fDensityRatio, 1.1116 / 1.225, 1e-4);
  EXPECT_EQ(s.types.GetTypeData(1)->m_nThrustModel, 211);
}

TEST(YieldCalc, OneTurbineOnOneWeibullSectorIsThePowerCurveIntegral) {
  Site s;
  s.Add(1000, 1000);
  ASSERT_TRUE(s.LoadTypes());
  OneRose(s, 1, 9, 2);
  s.settings.Altitude = 400;
  YieldRun r;
  r.calc.m_nWakes = 0;
  Yield(s, r);
  ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.messages);

  // A 0.01 m/s integral of the density-scaled power curve against the Weibull density.
  const CWTurbData& t = *s.types.GetTurbineData(1);
  const double ratio = BarometricDensity(400) / 1.225;
  double sum = 0;
  for (double v = 0.005; v < 30; v += 0.01) {
    double P = 0;
    if (v >= 3 && v <= t.m_fCutOut) {
      const size_t i = std::min<size_t>(static_cast<size_t>(v) - 3, t.m_power.size() - 2);
      P = t.m_power[i] + (v - t.m_powerSpeed[i]) * (t.m_power[i + 1] - t.m_power[i]);
    }
    const double pdf = 2 / 9.0 * (v / 9) * std::exp(-(v / 9) * (v / 9));
    sum += P * ratio * pdf * 0.01;
  }
  const double expected = sum * 8766 / 1e6;
  EXPECT_NEAR(r.calc.GetTotalEnergy(), expected, 0.005 * expected);
  EXPECT_NEAR(r.calc.GetTurbineEnergy(1), r.calc.GetTotalEnergy(), 1e-12);
}

TEST(YieldCalc, SpeedBinsAndStepCounts) {
  struct Case {
    float first, last, width;
    int32_t sectors, steps;
    int32_t bins;  // 0: refused
    const char* message;
  };
  const Case cases[] = {
      {0, 30, 1, 12, 5, 30, nullptr},
      {0, 29.5f, 1, 12, 5, 30, nullptr},  // 29.5 widths round half up
      {0, 29.4f, 1, 12, 5, 29, nullptr},
      {0, 1000, 1, 12, 5, 1000, nullptr},
      {0, 1001, 1, 12, 5, 0, "BinWidth"},
      {0, 30, 0, 12, 5, 0, "BinWidth"},
      {10, 5, 1, 12, 5, 0, "BinWidth"},
      {0, 30, 1, 36, 10, 30, nullptr},  // 360 direction steps
      {0, 30, 1, 19, 19, 0,
       "The number of integration steps is greater than 360\n"
       "Reduce the number of steps per wind sector\n"},
      {0, 30, 1, 12, 0, 0, "The number of steps per wind sector must be at least 1"},
  };
  for (const auto& c : cases) {
    Site s;
    s.Add(1000, 1000);
    ASSERT_TRUE(s.LoadTypes());
    OneRose(s, c.sectors);
    s.settings.FirstWindSpeed = c.first;
    s.settings.LastWindSpeed = c.last;
    s.settings.BinWidth = c.width;
    s.settings.StepsPerSector = c.steps;
    CQVYieldCalc calc;
    s.Give(calc);
    plat::ScopedScriptedMessages msgs;
    const bool ok = calc.InitRun(false, false, false);
    EXPECT_EQ(ok, c.bins > 0) << c.last << " " << c.width;
    if (c.bins > 0) {
      EXPECT_EQ(calc.GetBinCount(), c.bins);
      EXPECT_EQ(calc.GetStepCount(), c.sectors * c.steps);
      EXPECT_TRUE(msgs->Texts().empty());
    } else {
      ASSERT_EQ(msgs->Texts().size(), 1u);
      const std::string m = msgs->Texts()[0];
      if (std::string(c.message) == "BinWidth") {
        for (const char* key : {"BinWidth", "FirstWindSpeed", "LastWindSpeed"})
          EXPECT_NE(m.find(key), std::string::npos) << m;
      } else {
        EXPECT_EQ(m, c.message);
      }
    }
  }
  // Bin centres and hours of the 30 bins.
  Site s;
  OneTurbine(s, 12);
  CQVYieldCalc calc;
  s.Give(calc);
  ASSERT_TRUE(calc.InitRun(false, false, false));
  EXPECT_DOUBLE_EQ(calc.GetBinSpeed(1), 0.5);
  EXPECT_DOUBLE_EQ(calc.GetBinSpeed(30), 29.5);
  double hours = 0;
  for (int b = 1; b <= 30; ++b) hours += calc.GetBinHours(3, b);
  EXPECT_NEAR(calc.GetSectorHours(3), hours, 1e-9);
  EXPECT_NEAR(hours, 8766.0 / 12, 0.05);  // all but the hours above 30 m/s
}

TEST(YieldCalc, TheBinAcrossTheCutOutSpeedCountsItsShare) {
  TurbineDesign design;
  design.cutOut = 25.3f;
  for (int pre42 : {0, 1}) {
    Site s(design);
    OneTurbine(s);
    s.settings.FirstWindSpeed = 25;
    s.settings.LastWindSpeed = 26;
    YieldRun r;
    r.calc.m_nWakes = 0;
    r.calc.m_nPre42 = pre42;
    Yield(s, r);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.calc.GetBinCount(), 1);
    const double hours = r.calc.GetBinHours(1, 1);
    EXPECT_GT(hours, 0);
    // P(25.15) x hours x 0.3; the earlier integration takes P(25.5), above cut-out.
    const double expected = pre42 ? 0.0 : yieldtest::SamplePower(25.15f) * hours * 0.3 / 1e6;
    // 25.3f - 25 is 0.3 to six figures.
    EXPECT_NEAR(r.calc.GetTotalEnergy(), expected, 1e-5 * expected) << pre42;
  }
}

TEST(YieldCalc, SteppingTakesThePowerAtTheStepSpeed) {
  // Whatever bin edges the settings would give the one bin: the 24.7 m/s step lies within
  // half a bin below the 25 m/s cut-out for the first two, and a 0 width, which a
  // distribution run refuses, means nothing to a stepping run.
  const struct {
    float first, width;
  } edges[] = {{0, 1}, {20, 5}, {0, 0}, {30, -1}};
  for (const auto& e : edges) {
    SCOPED_TRACE(::testing::Message() << e.first << " " << e.width);
    Site s;
    s.Add(1000, 1000);
    ASSERT_TRUE(s.LoadTypes());
    // Three directions at 6, 15.35 and 24.7 m/s.
    ASSERT_TRUE(s.rose.CreateStepFromParameters(90, 3, 270, 6, 24.7f, 0.1f, 0.1f, 1, 0, 0));
    s.rose.ReferenceHeight = 0;
    s.settings.RunMode = 1;
    s.settings.FirstWindSpeed = e.first;
    s.settings.BinWidth = e.width;
    YieldRun r;
    r.calc.m_nWriteDump = 1;
    Yield(s, r, true, true, true);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.messages);
    EXPECT_EQ(r.calc.m_nWriteDump, 0);
    EXPECT_FALSE(r.calc.StoreStepsOn());
    EXPECT_EQ(r.calc.GetBinCount(), 1);
    const CWTurbData& t = *s.types.GetTurbineData(1);
    const double speeds[] = {6, 15.35, 24.7};
    double total = 0;
    for (int i = 1; i <= 3; ++i) {
      const double P = t.GetPower(static_cast<float>(speeds[i - 1]));
      EXPECT_NEAR(r.calc.GetEnergy(i, 1), P, 1e-3) << i;  // kW at weight 1
      EXPECT_NEAR(r.calc.GetBaseEnergy(i, 1), P, 1e-3) << i;
      EXPECT_NEAR(r.calc.GetSectorNoWakeEnergy(i), P, 1e-3) << i;
      total += P;
    }
    EXPECT_NEAR(r.calc.GetEnergy(3, 1), 2000, 1e-3);
    EXPECT_NEAR(r.calc.GetTotalEnergy(), total, 1e-3);
    EXPECT_NEAR(r.calc.GetTurbineEnergy(1), total, 1e-3);
    EXPECT_DOUBLE_EQ(r.calc.GetStepDirection(3), 270);
  }
}

// A stepping run over a wind farm: every thread count gives the same bits, and a stop
// from the pump ends the run before the next step.
TEST(YieldCalc, SteppingOnEveryCoreAndItsStop) {
  Site s;
  s.Grid(4, 4, 320);
  ASSERT_TRUE(s.LoadTypes());
  ASSERT_TRUE(s.rose.CreateStepFromParameters(0, 24, 345, 4, 16, 0.06f, 0.14f, 1, 0, 0));
  s.rose.ReferenceHeight = 0;
  s.settings.RunMode = 1;
  s.settings.WakeMeander = 1;
  std::vector<std::vector<double>> results;
  for (unsigned threads : {1u, 0u, 3u}) {
    YieldRun r;
    r.calc.m_nThreads = threads;
    Yield(s, r, true, true);
    ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.messages);
    results.push_back(AllResults(r.calc));
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  EXPECT_GT(results[0][0], 0);
  EXPECT_LT(results[0][0], results[0][2]);  // the wakes cost power
  EXPECT_EQ(results[1], results[0]);
  EXPECT_EQ(results[2], results[0]);

  YieldRun full;
  Yield(s, full);
  ASSERT_TRUE(full.ok);
  CQVYieldCalc calc;
  RunStoppedAfter(s, calc, 2 * 16, false);  // two steps of sixteen turbines
  EXPECT_EQ(calc.GetTotalEnergy(), full.calc.GetSectorEnergy(1) + full.calc.GetSectorEnergy(2));
  EXPECT_EQ(calc.GetSectorEnergy(3), 0);
}

TEST(YieldCalc, HeightProfiles) {
  struct Case {
    int32_t profile;
    float reference, value;  // Z0 for the logarithmic profile, else the exponent
    double ratio;
  };
  const double logRatio = (std::log10(80) - std::log10(0.05)) / (std::log10(40) - std::log10(0.05));
  const Case cases[] = {
      {2, 40, 0.05f, logRatio}, {2, 40, 100, 0},  // hub at or below Z0: nothing
      {2, 0, 0.05f, 1},         {3, 0, 0.2f, 1}, {3, 100, 0.2f, std::pow(0.8, 0.2)},
      {1, 40, 0.2f, 1},
  };
  for (const auto& c : cases) {
    Site s;
    s.Add(1000, 1000);
    ASSERT_TRUE(s.LoadTypes());
    ASSERT_TRUE(s.rose.CreateFromParameters(2, 2, 8766, 1, 0.1f, c.profile, c.value, 8, 9, 2));
    s.rose.ReferenceHeight = c.reference;
    s.settings.LastWindSpeed = 20;  // no bin reaches cut-out
    YieldRun r;
    r.calc.m_nWakes = 0;
    Yield(s, r);
    ASSERT_TRUE(r.ok);
    const CWTurbData& t = *s.types.GetTurbineData(1);
    double expected = 0;
    for (int b = 1; b <= r.calc.GetBinCount(); ++b)
      expected += t.GetPower(static_cast<float>(r.calc.GetBinSpeed(b) * c.ratio)) *
                  r.calc.GetBinHours(1, b) / 1e6;
    EXPECT_NEAR(r.calc.GetTotalEnergy(), expected, 1e-9 + 1e-6 * expected)
        << c.profile << " " << c.reference << " " << c.value;
  }
}

TEST(YieldCalc, WindowHoursAcrossTheLastSectorsEnd) {
  Site s;
  OneTurbine(s, 3);
  // Sector 2 runs past the last sector's end, where sector 1 is met again 360 degrees on.
  s.rose.m_sectorStart = {0, 300, 100};
  s.rose.m_sectorEnd = {100, 400, 300};
  s.rose.m_frequency = {0.2f, 0.3f, 0.5f};
  s.settings.StepsPerSector = 1;
  YieldRun r;
  r.calc.m_nWakes = 0;
  Yield(s, r, true);
  ASSERT_TRUE(r.ok);
  const CQVYieldCalc& c = r.calc;
  EXPECT_NEAR(c.GetSectorEnergy(1), c.GetSectorBaseEnergy(1), 1e-12);
  EXPECT_NEAR(c.GetSectorEnergy(2), c.GetSectorBaseEnergy(2) + 0.4 * c.GetSectorBaseEnergy(1),
              1e-12);
  EXPECT_NEAR(c.GetSectorEnergy(3), c.GetSectorBaseEnergy(3), 1e-12);
}

TEST(YieldCalc, WakesOffFlatSiteAndBaseYield) {
  // Far apart, the wakes change nothing; without flow data every speed-up is 1.
  Site s;
  s.Grid(3, 1, 20000);
  ASSERT_TRUE(s.LoadTypes());
  OneRose(s, 12);
  s.rose.m_frequency[4] = 0;  // a calm sector
  YieldRun wakes, none, flat;
  none.calc.m_nWakes = 0;
  Yield(s, wakes, true, true, true);
  Yield(s, none, true, true, true);
  Yield(s, flat, true, true, true, true);  // a flow object without a grid
  ASSERT_TRUE(wakes.ok && none.ok && flat.ok);
  // The wind-aligned order sums the turbines in another order: the same to rounding.
  const auto a = AllResults(wakes.calc), b = AllResults(none.calc);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1e-12 * std::fabs(b[i])) << i;
  EXPECT_EQ(AllResults(flat.calc), AllResults(wakes.calc));
  const CQVYieldCalc& c = wakes.calc;
  EXPECT_EQ(c.GetSectorBaseEnergy(5), 0);
  EXPECT_EQ(c.GetStepBaseShare(21), 0);  // steps 21 to 25 belong to sector 5
  EXPECT_NEAR(c.GetStepBaseShare(1), c.GetSectorBaseEnergy(1) / 5, 1e-15);
  // Without flow speed-ups, the base yield (sector hours) and the no-wake yield (window
  // hours of every step) are the same energy.
  EXPECT_NEAR(c.GetTotalBaseEnergy(), c.GetTotalNoWakeEnergy(), 1e-9);
  EXPECT_NEAR(c.GetTotalEnergy(), c.GetTotalNoWakeEnergy(), 1e-9);
  double steps = 0;
  for (int h = 1; h <= c.GetStepCount(); ++h) steps += c.GetStepEnergy(h);
  EXPECT_NEAR(steps, c.GetTotalEnergy(), 1e-9);
}

TEST(YieldCalc, WakesReduceTheDownwindTurbines) {
  Site s;
  s.Add(1000, 1000);
  s.Add(1400, 1000);  // 5 D east
  ASSERT_TRUE(s.LoadTypes());
  OneRose(s, 4);
  s.rose.m_frequency = {0, 0, 0, 1};  // wind from the west only
  s.settings.WakeDeficit = 2;
  s.settings.WakeMeander = 0;
  s.settings.StepsPerSector = 1;
  YieldRun r;
  Yield(s, r, false, true, true);
  ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.messages);
  const CQVYieldCalc& c = r.calc;
  EXPECT_NEAR(c.GetEnergy(4, 1), c.GetNoWakeEnergy(4, 1), 1e-12);  // upwind
  EXPECT_LT(c.GetEnergy(4, 2), 0.95 * c.GetNoWakeEnergy(4, 2));
  EXPECT_GT(c.GetEnergy(4, 2), 0.5 * c.GetNoWakeEnergy(4, 2));
  double bins = 0;
  for (int b = 1; b <= c.GetBinCount(); ++b) bins += c.GetSectorBinEnergy(4, b);
  EXPECT_NEAR(bins, c.GetSectorEnergy(4), 1e-9);
}

TEST(YieldCalc, StepsOfAFirstSectorAcrossNorthNumberedLast) {
  Site s;
  OneTurbine(s, 12);
  YieldRun r;
  r.calc.m_nWakes = 0;
  r.calc.m_nFromNorth = 1;
  Yield(s, r, false, false, true);
  ASSERT_TRUE(r.ok);
  // Sector 1 runs from -15 to 15: its steps at -12 and -6 degrees become 59 and 60.
  const double expected[] = {0, 6, 12, 18, 24};
  for (int h = 1; h <= 5; ++h) EXPECT_NEAR(r.calc.GetStepDirection(h), expected[h - 1], 1e-4) << h;
  EXPECT_NEAR(r.calc.GetStepDirection(59), 348, 1e-4);
  EXPECT_NEAR(r.calc.GetStepDirection(60), 354, 1e-4);
  EXPECT_NEAR(r.calc.GetStepDirection(58), 342, 1e-4);
}

TEST(YieldCalc, PreparationFailures) {
  plat::ScopedScriptedMessages msgs;
  {
    CQVYieldCalc calc;
    EXPECT_FALSE(calc.InitRun(false, false, false));
    EXPECT_FALSE(calc.Calculate());
  }
  Site s;
  OneTurbine(s, 12);
  CQVLayout empty(&s.project);
  CQVYieldCalc calc;
  calc.SetInputs(&s.settings, &empty, &s.rose, nullptr, &s.types);
  EXPECT_FALSE(calc.InitRun(false, false, false));
  CQVYieldCalc unprepared;
  s.Give(unprepared);
  EXPECT_FALSE(unprepared.Calculate());
  const auto texts = msgs->Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Calculation files have not been initialised");
  EXPECT_EQ(texts[1], "Calculation has not been initialised");
  EXPECT_EQ(texts[2], "Could not locate TURBINES in the layout file");
  msgs->Clear();
  // The wake model's set-up refusals end the preparation.
  s.settings.NoOfTurbSectors = 73;
  CQVYieldCalc points;
  s.Give(points);
  EXPECT_FALSE(points.InitRun(false, false, false));
  s.settings.NoOfTurbSectors = 12;
  s.settings.WakeCombination = 5;
  CQVYieldCalc combination;
  s.Give(combination);
  EXPECT_FALSE(combination.InitRun(false, false, false));
  // A turbine that the turbine list does not know.
  s.settings.WakeCombination = 1;
  s.Add(2000, 1000);
  CQVYieldCalc unknown;
  s.Give(unknown);
  EXPECT_FALSE(unknown.InitRun(false, false, false));
  ASSERT_EQ(msgs->Texts().size(), 3u);
  EXPECT_NE(msgs->Texts()[0].find("NoOfTurbSectors 73"), std::string::npos);
  EXPECT_NE(msgs->Texts()[1].find("code 5"), std::string::npos);
  EXPECT_EQ(msgs->Texts()[2], "Turbine 2 has no turbine data for the yield calculation");
}

TEST(YieldCalc, AStopFromThePumpEndsTheRunAfterTheStep) {
  Site s;
  s.Grid(3, 2, 400);
  ASSERT_TRUE(s.LoadTypes());
  OneRose(s, 12);
  YieldRun full;
  Yield(s, full, false, false, true);
  ASSERT_TRUE(full.ok);

  CQVYieldCalc calc;
  RunStoppedAfter(s, calc, 2 * 6, true);  // two steps of six turbines
  EXPECT_EQ(calc.GetTotalEnergy(), full.calc.GetStepEnergy(1) + full.calc.GetStepEnergy(2));
  EXPECT_EQ(calc.GetStepEnergy(3), 0);
  // The next run prepares afresh and gives the whole yield.
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(calc.InitRun(false, false, true));
  ASSERT_TRUE(calc.Calculate());
  EXPECT_EQ(AllResults(calc), AllResults(full.calc));
  EXPECT_EQ(calc.GetStopFlag(), 1);
  EXPECT_TRUE(msgs->Texts().empty());
}

// A Stop served by a pump of the preparation (before the integration has begun) ends the
// run before its first step, in both run modes; the run after it, with no Stop, is whole.
TEST(YieldCalc, AStopDuringThePreparationIsKept) {
  const struct {
    const char* what;
    int32_t runMode;
  } cases[] = {{"wind farm", 0}, {"stepping", 1}};
  for (const auto& c : cases) {
    Site s;
    s.Grid(2, 2, 400);
    ASSERT_TRUE(s.LoadTypes()) << c.what;
    if (c.runMode == 1) {
      ASSERT_TRUE(s.rose.CreateStepFromParameters(0, 12, 330, 6, 12, 0.1f, 0.1f, 1, 0, 0));
      s.rose.ReferenceHeight = 0;
    } else {
      OneRose(s, 12);
    }
    s.settings.RunMode = c.runMode;
    CQVYieldCalc calc;
    bool preparing = false;
    int32_t pumps = 0;
    CQVYieldCalc::SetMessagePump([&] {
      if (preparing && pumps++ == 0) calc.Stop();
    });
    plat::ScopedScriptedMessages msgs;
    s.Give(calc);
    preparing = true;
    const bool prepared = calc.InitRun(false, false, false);
    preparing = false;
    ASSERT_TRUE(prepared) << c.what;
    ASSERT_GE(pumps, 1) << c.what << ": the preparation pumps no messages";
    EXPECT_FALSE(calc.Calculate()) << c.what;
    EXPECT_EQ(calc.GetProgressCounter(), 0) << c.what;
    EXPECT_EQ(calc.GetTotalEnergy(), 0) << c.what;
    EXPECT_TRUE(calc.InitRun(false, false, false)) << c.what;
    EXPECT_TRUE(calc.Calculate()) << c.what;
    EXPECT_GT(calc.GetTotalEnergy(), 0) << c.what;
    EXPECT_TRUE(msgs->Texts().empty()) << c.what;
    CQVYieldCalc::SetMessagePump(nullptr);
  }
}

TEST(YieldCalc, ProgressBoxOnTheCallingThread) {
  struct Box : CProgressCallback {
    std::vector<int>* seen;
    void Progress(int percent, int, const std::string&) override { seen->push_back(percent); }
  };
  std::vector<int> seen;
  std::string shown;
  CQVYieldCalc::SetProgressBoxMaker([&](void*, const std::string& text) {
    shown = text;
    auto b = std::make_unique<Box>();
    b->seen = &seen;
    return std::unique_ptr<CProgressCallback>(std::move(b));
  });
  Site s;
  s.Grid(2, 1, 400);
  ASSERT_TRUE(s.LoadTypes());
  OneRose(s, 12);
  YieldRun r;
  r.calc.ShowProgress(nullptr);
  CQVYieldCalc::SetProgressBoxMaker(nullptr);
  Yield(s, r);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(shown, "Calculating Yield");
  ASSERT_EQ(seen.size(), 61u);  // the start and each of the 60 steps
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 120 * 100 / 121);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

TEST(YieldCalc, OneThreadAndAllCoresGiveTheSameBits) {
  for (int32_t points : {1, 24}) {
    Site s;
    s.Grid(4, 4, 320);
    ASSERT_TRUE(s.LoadTypes());
    OneRose(s, 12, 8.5f, 2.1f, 0.08f);
    s.settings.NoOfTurbSectors = points;
    s.settings.WakeMeander = 1;
    plat::CreateFolder(s.dir / "Dump");
    std::vector<std::vector<double>> results;
    std::vector<std::string> dumps;
    for (unsigned threads : {1u, 0u, 3u}) {
      YieldRun r;
      r.calc.m_nThreads = threads;
      r.calc.m_nWriteDump = 1;
      Yield(s, r, true, true, true);
      ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.messages);
      results.push_back(AllResults(r.calc));
      std::string bytes = qvtest::ReadAll(s.dir / "Dump/RUN1.YDU");
      ASSERT_EQ(bytes.size(), 128 + 6u * 16 * 60 * 120);
      bytes.replace(96, 20, 20, ' ');  // the time of writing
      dumps.push_back(bytes);
    }
    EXPECT_GT(results[0][0], 0);
    for (size_t i = 1; i < results.size(); ++i) {
      EXPECT_EQ(results[i], results[0]) << points << " rotor points, run " << i;
      EXPECT_TRUE(dumps[i] == dumps[0]) << points << " rotor points, run " << i;
    }
  }
}

TEST(YieldDump, TheFileOfARun) {
  Site s;
  s.Add(1000, 1000);
  s.Add(1400, 1000);
  ASSERT_TRUE(s.LoadTypes());
  OneRose(s, 12);
  plat::CreateFolder(s.dir / "Dump");
  YieldRun r;
  r.calc.m_nWriteDump = 1;
  Yield(s, r, true, true, true);
  ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.messages);
  EXPECT_EQ(r.calc.m_nDump, 4);
  const std::string b = qvtest::ReadAll(s.dir / "Dump/RUN1.YDU");
  // 2 turbines, 60 steps, 30 bins.
  ASSERT_EQ(b.size(), 86528u);
  EXPECT_EQ(b.substr(0, 12), "IIDAYD02YDU1");
  EXPECT_EQ(b.substr(12, 4), std::string(4, '\0'));
  EXPECT_EQ(b.substr(16, 9), std::string("RUN1.YDU") + '\0');
  EXPECT_EQ(b.substr(25, 71), std::string(71, '\0'));
  EXPECT_EQ(r.calc.GetDumpDate(), b.substr(96, 20));
  EXPECT_EQ(b[98], '-');
  EXPECT_EQ(b[102], '-');
  EXPECT_EQ(b[107], ' ');
  EXPECT_EQ(b[110], ':');
  EXPECT_EQ(Le32(b, 116), 128u);
  EXPECT_EQ(Le32(b, 120), 120u);
  EXPECT_EQ(Le32(b, 124), 720u);
  // Per step and turbine: hours, energy, no-wake energy, base energy, speed, turbulence.
  auto item = [&](int h, int n, int i, int bin) {
    const size_t record = (h - 1) * 12 + 6 * (n - 1) + i;
    return LeFloat(b, 128 + (record - 1) * 120 + 4 * (bin - 1));
  };
  const CQVYieldCalc& c = r.calc;
  double total = 0, noWake = 0, base = 0, hours = 0;
  for (int h = 1; h <= 60; ++h) {
    double step = 0;
    for (int n = 1; n <= 2; ++n)
      for (int bin = 1; bin <= 30; ++bin) {
        step += item(h, n, 2, bin);
        noWake += item(h, n, 3, bin);
        base += item(h, n, 4, bin);
        EXPECT_EQ(item(h, n, 1, bin), item(h, 1, 1, bin));
      }
    for (int bin = 1; bin <= 30; ++bin) hours += item(h, 1, 1, bin);
    EXPECT_NEAR(step, c.GetStepEnergy(h), 1e-6 * c.GetStepEnergy(h) + 1e-9) << h;
    total += step;
  }
  EXPECT_NEAR(total, c.GetTotalEnergy(), 1e-5 * total);
  EXPECT_NEAR(noWake, c.GetTotalNoWakeEnergy(), 1e-5 * noWake);
  EXPECT_NEAR(base, c.GetTotalBaseEnergy(), 1e-5 * base);
  EXPECT_NEAR(hours, 8766, 0.5);
  // Speed and turbulence of the upwind turbine at 10.5 m/s; the other is in its wake
  // for wind from the west (step 48: 270 degrees).
  EXPECT_EQ(item(3, 1, 5, 11), 10.5f);
  EXPECT_FLOAT_EQ(item(48, 1, 6, 11), 0.1f);
  EXPECT_LT(item(48, 2, 5, 11), 10.5f);
  EXPECT_GT(item(48, 2, 6, 11), 0.1f);
}

TEST(YieldDump, NamesOfTheFile) {
  Site s;
  CQVYieldData& y = s.settings;
  y.SetPathName("/runs/EnergyYield/RUN1.QVY");
  EXPECT_EQ(CQVYieldCalc::DumpPath(y, true), "/runs/EnergyYield/Dump/RUN1.YDU");
  y.m_nMultiAnemometer = 1;
  y.m_nCurrentAnemometer = 7;
  EXPECT_EQ(CQVYieldCalc::DumpPath(y, true), "/runs/EnergyYield/Dump/RUN1007.YDU");
  y.m_nCurrentAnemometer = 1234;
  EXPECT_EQ(CQVYieldCalc::DumpPath(y, true), "/runs/EnergyYield/Dump/RUN11234.YDU");
  // A stored dump is always looked for without the anemometer.
  EXPECT_EQ(CQVYieldCalc::DumpPath(y, false), "/runs/EnergyYield/Dump/RUN1.YDU");

  // A name beyond the header's field: the header keeps the first 79 characters.
  OneTurbine(s, 4);
  y.m_nMultiAnemometer = 0;
  const std::string title(85, 'L');
  y.SetPathName(s.dir / (title + ".QVY"));
  plat::CreateFolder(s.dir / "Dump");
  YieldRun r;
  r.calc.m_nWriteDump = 1;
  Yield(s, r);
  ASSERT_TRUE(r.ok) << ::testing::PrintToString(r.messages);
  const std::string b = qvtest::ReadAll(s.dir / ("Dump/" + title + ".YDU"));
  ASSERT_GT(b.size(), 128u);
  EXPECT_EQ(b.substr(16, 79), (title + ".YDU").substr(0, 79));
  EXPECT_EQ(b[95], '\0');

  // No Dump folder: the file cannot be made.
  Site bare;
  OneTurbine(bare, 4);
  YieldRun missing;
  missing.calc.m_nWriteDump = 1;
  Yield(bare, missing);
  EXPECT_FALSE(missing.ok);
  ASSERT_EQ(missing.messages.size(), 1u);
  EXPECT_EQ(missing.messages[0].rfind("Unable to create the dump file.\n\n", 0), 0u);
}

TEST(YieldDump, AStoredFileIsCheckedAgainstTheRun) {
  // 3 turbines, 12 sectors of 3 steps, 30 bins.
  struct Case {
    const char* tag;
    uint32_t recordLength, records;
    int32_t format;  // 0: refused
    const char* message;
  };
  const Case cases[] = {
      {"IIDAYD01YDU1", 120, 576, 3, nullptr},  // format 3: 16 records per step
      {"IIDAYD02YDU1", 120, 648, 4, nullptr},
      {"IIDAYD01YDU1", 120, 648, 0,
       "Run file record length does not match stored data header for:\n"},
      {"IIDAYD02YDU1", 120, 576, 0,
       "Run file record length does not match stored data header for:\n"},
      {"IIDAYD02YDU1", 116, 648, 0,
       "Stored run data does not match run files.\n\n"
       "The run will have to be re-calculated."},
      {"IIDAYD02YDU1", 120, 600, 0,
       "Stored run data does not match run files.\n\n"
       "The run will have to be re-calculated."},
      {nullptr, 0, 0, 0, "Unable to open the dump file.\n\n"},
  };
  for (const auto& c : cases) {
    Site s;
    s.Grid(3, 1, 400);
    ASSERT_TRUE(s.LoadTypes());
    OneRose(s, 12);
    s.settings.StepsPerSector = 3;
    s.settings.m_nMultiAnemometer = 1;
    s.settings.m_nCurrentAnemometer = 2;
    plat::CreateFolder(s.dir / "Dump");
    if (c.tag) {
      CDAFile f;
      ASSERT_TRUE(f.CreateFile(s.dir / "Dump/RUN1.YDU", 128, c.recordLength, c.records));
      uint8_t header[128] = {};
      std::memcpy(header, c.tag, 12);
      for (int i = 0; i < 4; ++i) {
        header[116 + i] = uint8_t(128u >> (8 * i));
        header[120 + i] = uint8_t(c.recordLength >> (8 * i));
        header[124 + i] = uint8_t(c.records >> (8 * i));
      }
      ASSERT_TRUE(f.WriteHeaderBlock(header));
      ASSERT_TRUE(f.CloseFile());
    }
    CQVYieldCalc calc;
    calc.m_nUseDump = 1;
    s.Give(calc);
    plat::ScopedScriptedMessages msgs;
    const bool ok = calc.InitRun(false, false, false);
    EXPECT_EQ(ok, c.format != 0) << c.records;
    if (ok) {
      EXPECT_EQ(calc.m_nDump, c.format);
      EXPECT_EQ(calc.GetDumpDate().size(), 20u);
      EXPECT_EQ(calc.GetDumpDate()[2], '-');
      // A stored run is not integrated here.
      EXPECT_FALSE(calc.Calculate());
      EXPECT_FALSE(calc.GetDumpFile().IsOpen());
    } else {
      ASSERT_EQ(msgs->Texts().size(), 1u);
      EXPECT_EQ(msgs->Texts()[0].rfind(c.message, 0), 0u) << msgs->Texts()[0];
      EXPECT_FALSE(calc.GetDumpFile().IsOpen());
    }
  }
}
