/*
 * Checks the wind listing's rose for each turbine, both in memory and as a saved file, against the
 * yield run it comes from. The first test compares total hours, reads the saved files back and
 * counts the lines of the summary and of a single turbine's listing. The second rebuilds each rose
 * from the dump, gathering hours and hour-weighted speeds by sector and bin before passing them
 * through YieldRebin, and expects identical floats. Options take effect at the next GetData, so
 * each change is followed by a new call.
 */
#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "designer/yield/qvyieldcalc.h"
#include "tests/yield/yieldsite.h"
#include "terrain/grids/dafile.h"
#include "yield/qvwindlist.h"
#include "yield/yieldrebin.h"
#include "yield/qvyieldave.h"

using yieldruntest::SampleSite;

// Every turbine of the sample gets a rose of the run's sectors and bins that holds all the
// hours of the run, saved once as <run><id>.QVR and read back as written; the summary
// lists one line per turbine after its two headings.
TEST(WindList, EveryTurbinesRoseHoldsTheRunsHoursAndIsSavedOnce) {
  SampleSite s;
  plat::ScopedScriptedMessages msgs;
  ASSERT_TRUE(s.inputs.PrepareRun(s.run));
  CQVYieldCalc calc;
  CQVYieldAve average;
  ASSERT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
  CQVWindList list;
  ASSERT_TRUE(list.InitFiles(&calc, &s.run, &s.inputs.m_rose, s.inputs.Turbines(), &s.inputs.m_turbines));
  const int32_t S = calc.GetBinCount(), T = calc.GetTurbineCount(), D = s.inputs.m_rose.NoOfSectors;
  double hours = 0;
  for (int32_t k = 1; k <= calc.GetSectorCount(); ++k)
    for (int32_t b = 1; b <= S; ++b) hours += calc.GetBinHours(k, b);
  list.m_options.createFiles = 1;
  ASSERT_TRUE(list.GetData());
  // GetData clears the request once it has been served, so the later GetData call in this test
  // does not ask for the files again.
  EXPECT_EQ(list.m_options.createFiles, 0);
  for (int32_t t = 1; t <= T; ++t) {
    const CQVRoseData* r = list.Rose(t);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->NoOfSectors, D);
    ASSERT_EQ(r->NoOfWindSpeeds, S);
    double sum = 0;
    for (float v : r->m_table) sum += v;
    // The tolerance is relative, one part in ten thousand, since the table adds up many floats.
    EXPECT_NEAR(sum, hours, 1e-4 * hours) << t;
    EXPECT_GT(r->m_fOverallMean, 3.0f);
    EXPECT_GT(r->m_fOverallShape, 1.0f);
    const std::string path = list.RosePath(t);
    ASSERT_TRUE(plat::PathExists(path)) << path;
    CQVRoseData back(&s.project);
    // Read into a separate object, so the comparison sees what the file holds and not the list's
    // own table.
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.NoOfSectors, D);
    // Must hold before the loop, which indexes both tables by the same k.
    ASSERT_EQ(back.m_table.size(), r->m_table.size());
    for (size_t k = 0; k < r->m_table.size(); ++k) EXPECT_NEAR(back.m_table[k], r->m_table[k], 0.01) << k;
  }
  const int32_t ident = s.inputs.Turbines()->GetLocationIdent(1);
  // The identifier is padded to three digits: turbine 7 would give YSMP001007.QVR.
  EXPECT_EQ(plat::FileNamePart(list.RosePath(1)), qvdd::Fmt("YSMP001%03ld.QVR", long(ident)));
  EXPECT_EQ(list.ListingLines(), T + 2);
  std::vector<std::string> lines;
  for (const CListingItem& i : list.Body())
    if (i.kind == CListingItem::Line) lines.push_back(i.text);
  ASSERT_EQ(int32_t(lines.size()), T + 2);
  EXPECT_EQ(lines[0], "  Turbine |Mean Wind  |Weibull  |Weibull");
  // Switches from the summary to the full listing of the second turbine, whose length depends on
  // the bin count and no longer on the number of turbines.
  list.m_options.summary = 0;
  list.m_options.oneTurbine = 1;
  list.m_options.turbineNumber = 2;
  ASSERT_TRUE(list.GetData());
  // The summary's lines are still in the vector and would be counted again.
  lines.clear();
  for (const CListingItem& i : list.Body())
    if (i.kind == CListingItem::Line) lines.push_back(i.text);
  EXPECT_EQ(int32_t(lines.size()), list.ListingLines());
  EXPECT_EQ(list.ListingLines(), S + 7 + 2);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}

// One pass in file order gives every turbine the table of its own record-by-record
// reading: its hours and rotor speeds at their positions in each step, binned by speed and
// sector, re-binned onto the run's bins.
TEST(WindList, OnePassEqualsTheTurbineByTurbineReading) {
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
    CQVWindList list;
    ASSERT_TRUE(list.InitFiles(&calc, &s.run, &s.inputs.m_rose, s.inputs.Turbines(), &s.inputs.m_turbines));
    list.m_options.summary = 0;
    ASSERT_TRUE(list.GetData());
    const CQVRoseData& rose = s.inputs.m_rose;
    const int32_t T = calc.GetTurbineCount(), S = calc.GetBinCount(), D = rose.NoOfSectors;
    ASSERT_GT(T, 1);
    // The two arrays are indexed differently: centres from 0, as YieldRebin receives them, and
    // upper from 1 with slot 0 unused, as the bin search uses them.
    std::vector<float> centres(static_cast<size_t>(S)), upper(static_cast<size_t>(S) + 1, 0.0f);
    for (int32_t b = 1; b <= S; ++b) {
      centres[size_t(b - 1)] = float(calc.GetBinSpeed(b));
      upper[size_t(b)] = centres[size_t(b - 1)] + s.run.BinWidth * 0.5f;
    }
    CDAFile f;
    ASSERT_TRUE(f.OpenFile(calc.GetDumpPathInUse(), CDAFile::modeRead));
    for (int32_t t = 1; t <= T; ++t) {
      SCOPED_TRACE(t);
      // Flat tables with a row per speed bin and a column per sector, both from 1; row 0 and
      // column 0 stay empty. They are float because the final comparison is exact.
      std::vector<float> speedSum(size_t((S + 1) * (D + 1)), 0.0f), hours(speedSum.size(), 0.0f);
      std::vector<float> hr(static_cast<size_t>(S)), speed(static_cast<size_t>(S));
      for (int32_t k = 1; k <= calc.GetStepCount(); ++k) {
        // For T = 60, k = 2, t = 5 this is 360 + 24 + 1 = 385, so the hours are in record 385 and
        // the rotor speeds in 389.
        const uint32_t first = uint32_t((k - 1) * T * 6 + 6 * (t - 1) + 1);
        ASSERT_TRUE(f.ReadRecord(first, hr.data()));
        ASSERT_TRUE(f.ReadRecord(first + 4, speed.data()));
        const double direction = calc.GetStepDirection(k);
        // One direction serves the whole step, so the sector is found once for all its bins. The
        // comparison is strict: with ends at 90 and 180, a direction of 90 belongs to sector 2.
        // Directions past the other ends stay in sector D.
        int32_t sector = D;
        for (int32_t d = 1; d < D; ++d)
          if (rose.m_sectorEnd[size_t(d - 1)] > direction) {
            sector = d;
            break;
          }
        for (int32_t n = 0; n < S; ++n) {
          int32_t j = S;
          for (int32_t b = 1; b < S; ++b)
            if (speed[size_t(n)] < upper[size_t(b)]) {
              j = b;
              break;
            }
          // Weighted by hours so that dividing later gives the mean speed of the cell rather than
          // a plain average of its entries.
          speedSum[size_t(j * (D + 1) + sector)] += speed[size_t(n)] * hr[size_t(n)];
          hours[size_t(j * (D + 1) + sector)] += hr[size_t(n)];
        }
      }
      const CQVRoseData* got = list.Rose(t);
      ASSERT_NE(got, nullptr);
      for (int32_t d = 1; d <= D; ++d) {
        std::vector<float> x(static_cast<size_t>(S)), w(static_cast<size_t>(S));
        for (int32_t b = 1; b <= S; ++b) {
          const float h = hours[size_t(b * (D + 1) + d)];
          // For example, 10 hours at 5 and 30 at 5.4 give 212 / 40 = 5.3. A cell without hours
          // gets speed 0, which avoids dividing zero by zero; its weight is 0 as well.
          x[size_t(b - 1)] = h > 0 ? speedSum[size_t(b * (D + 1) + d)] / h : 0.0f;
          w[size_t(b - 1)] = h;
        }
        // Cell means rarely fall on the bin centres, so the hours are moved onto the run's bins,
        // one sector at a time.
        const std::vector<float> ref = YieldRebin(x, w, centres, s.run.BinWidth);
        for (int32_t b = 0; b < S; ++b)
          ASSERT_EQ(got->m_table[size_t((d - 1) * S + b)], ref[size_t(b)]) << "sector " << d << " bin " << b + 1;
      }
    }
  }
}
