/*
 * Runs a full yield calculation on the sample site, then checks the turbulence listing against it
 * in two independent ways. The first test compares totals: the hours in each turbine's table must
 * match the calculation's sector and bin hours under each re-binning option. The second opens the
 * run's dump, rebuilds each table record by record and demands exact equality. The order is fixed:
 * PrepareRun, CalculateYieldRun, InitFiles, then GetData again after each option change and before
 * values are read.
 */
#include "designer/yield/qvyieldcalc.h"
#include "terrain/grids/dafile.h"
#include "tests/yield/yieldsite.h"
#include "yield/qvturbulencelist.h"
#include "yield/qvyieldave.h"

using yieldruntest::SampleSite;

namespace {

// Value follows m_options.kind, so the sum is in hours only while the listing holds hours. With
// kind 2 the cells are turbulence percentages and the total means nothing.
double TotalHours(const CQVTurbulenceList& l, int32_t t, int32_t speeds) {
  double sum = 0;
  for (int32_t s = 1; s <= speeds; ++s)
    for (int32_t e = 1; e <= l.TurbulenceBins(); ++e) sum += l.Value(t, s, e);
  return sum;
}

}  // namespace

// The sample's turbines: 11 turbulence bins on 9 to 29 per cent; every hour of the run is
// binned once per turbine, and re-binning on wind speed (and on turbulence) keeps them.
TEST(TurbulenceList, BinsEveryHourOnceAndReBinningKeepsThem) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.inputs.PrepareRun(s.run));
  CQVYieldCalc calc;
  CQVYieldAve average;
  ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
  CQVTurbulenceList list;
  ASSERT_TRUE(list.InitFiles(&calc, &s.run, s.inputs.Turbines()));
  const int32_t S = calc.GetBinCount(), T = calc.GetTurbineCount();
  double hours = 0;
  for (int32_t k = 1; k <= calc.GetSectorCount(); ++k)
    for (int32_t b = 1; b <= S; ++b) hours += calc.GetBinHours(k, b);
  // The tolerances below scale with hours, so an empty run would let zero match zero.
  ASSERT_GT(hours, 1000);

  list.m_options.oneTurbine = 0;
  list.m_options.rebin = 0;
  ASSERT_TRUE(list.GetData());
  ASSERT_EQ(list.TurbulenceBins(), 11);
  EXPECT_FLOAT_EQ(list.Centre(1), 9.0f);
  EXPECT_FLOAT_EQ(list.Centre(11), 29.0f);
  std::vector<double> plain;
  for (int32_t t = 1; t <= T; ++t) {
    plain.push_back(TotalHours(list, t, S));
    EXPECT_NEAR(plain.back(), hours, 1e-4 * hours) << t;
  }
  EXPECT_EQ(list.ListingLines(), (S + 5) * T + 3);
  size_t lines = 0;
  for (const CListingItem& i : list.Body()) lines += i.kind == CListingItem::Line ? 1 : 0;
  EXPECT_EQ(int32_t(lines), list.ListingLines());
  for (int32_t rebin : {1, 2}) {
    list.m_options.rebin = rebin;
    ASSERT_TRUE(list.GetData());
    for (int32_t t = 1; t <= T; ++t) EXPECT_NEAR(TotalHours(list, t, S), plain[size_t(t - 1)], 1e-4 * hours) << rebin;
  }
  // Mean turbulence of a cell lies within the binning range's bins or is 0.
  list.m_options.rebin = 0;
  list.m_options.kind = 2;
  ASSERT_TRUE(list.GetData());
  for (int32_t sp = 1; sp <= S; ++sp)
    for (int32_t e = 2; e < list.TurbulenceBins(); ++e) {
      const float v = list.Value(1, sp, e);
      // An empty cell reads 0, which would fail the lower bound.
      if (v != 0) {
        // Eleven centres from 9 to 29 are 2 apart, so a mean lies within 1 of its centre (bin 2:
        // 10 to 12). The extra 0.0001 allows for float rounding.
        EXPECT_GE(v, list.Centre(e) - 1.0001f);
        EXPECT_LE(v, list.Centre(e) + 1.0001f);
      }
    }
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

// One pass in file order gives every turbine the hours of its own record-by-record
// reading, binned by its rotor speed and turbulence (no re-binning).
TEST(TurbulenceList, OnePassEqualsTheTurbineByTurbineReading) {
  // The sample's six turbines, and sixty on a grid (the listings fill them all in one pass).
  for (const int turbines : {6, 60}) {
    SCOPED_TRACE(turbines);
    SampleSite s;
    if (turbines == 60) s.UseTurbineGrid(10, 6);
    plat::ScopedScriptedMessages msgs;
    ASSERT_TRUE(s.inputs.PrepareRun(s.run));
    CQVYieldCalc calc;
    CQVYieldAve average;
    ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
    ASSERT_EQ(calc.GetTurbineCount(), turbines);
    CQVTurbulenceList list;
    ASSERT_TRUE(list.InitFiles(&calc, &s.run, s.inputs.Turbines()));
    list.m_options.oneTurbine = 0;
    list.m_options.rebin = 0;
    list.m_options.kind = 0;
    ASSERT_TRUE(list.GetData());
    const int32_t T = calc.GetTurbineCount(), S = calc.GetBinCount(), N = list.TurbulenceBins();
    // With a single turbine, file order and turbine order are the same and the comparison would
    // show nothing.
    ASSERT_GT(T, 1);
    const CQVTurbulenceList::Options& o = list.m_options;
    std::vector<float> edge(static_cast<size_t>(S) + 1, 0.0f);
    // Upper edge of each speed bin: a centre of 5 with width 1 gives 5.5. Slot 0 stays unused so
    // that the index is the bin number.
    for (int32_t b = 1; b <= S; ++b) edge[size_t(b)] = float(calc.GetBinSpeed(b)) + s.run.BinWidth * 0.5f;
    CDAFile f;
    ASSERT_TRUE(f.OpenFile(calc.GetDumpPathInUse(), CDAFile::modeRead));
    std::vector<float> hr(static_cast<size_t>(S)), speed(static_cast<size_t>(S)), turb(static_cast<size_t>(S));
    double listed = 0;
    for (int32_t t = 1; t <= T; ++t) {
      SCOPED_TRACE(t);
      std::vector<float> hours(static_cast<size_t>((S + 1) * (N + 1)), 0.0f);
      for (int32_t k = 1; k <= calc.GetStepCount(); ++k) {
        // Records count from 1, six per turbine within each step. For T = 6, k = 2, t = 3 this is
        // 36 + 12 + 1 = 49, with rotor speed in 53 and turbulence in 54.
        const uint32_t first = uint32_t((k - 1) * T * 6 + 6 * (t - 1) + 1);
        ASSERT_TRUE(f.ReadRecord(first, hr.data()));
        ASSERT_TRUE(f.ReadRecord(first + 4, speed.data()));
        ASSERT_TRUE(f.ReadRecord(first + 5, turb.data()));
        for (int32_t n = 0; n < S; ++n) {
          const float ti = turb[size_t(n)] * 100.0f;
          // Starts at the last bin, which keeps whatever no edge exceeds. With minimum 8 and width
          // 2, 12.5 per cent goes to bin 3 (14 > 12.5), and a value exactly on an edge goes to the
          // bin above.
          int32_t i = N;
          for (int32_t e = 1; e < N; ++e)
            if (o.minimum + o.width * float(e) > ti) {
              i = e;
              break;
            }
          int32_t j = S;
          for (int32_t b = 1; b < S; ++b)
            if (speed[size_t(n)] < edge[size_t(b)]) {
              j = b;
              break;
            }
          // Summed in float and in step order, because float addition depends on order and the
          // comparison below is exact.
          hours[size_t(j * (N + 1) + i)] += hr[size_t(n)];
        }
      }
      for (int32_t b = 1; b <= S; ++b)
        for (int32_t e = 1; e <= N; ++e) {
          ASSERT_EQ(list.Value(t, b, e), hours[size_t(b * (N + 1) + e)]) << "speed " << b << " turbulence " << e;
          listed += list.Value(t, b, e);
        }
    }
    // Two tables of zeros would also be equal, so some hours must have been listed.
    EXPECT_GT(listed, 0.0);
  }
}
