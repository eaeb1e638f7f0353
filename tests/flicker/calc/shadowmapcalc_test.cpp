/*
 * Checks the calculation of shadow hours over a map of points, from single points up to a whole
 * run. Init prepares a run on the hills and computes sunrise and sunset, after which the tests
 * call CalcPoint directly or let Run fill the tables. Hours per turbine are kept in one flat
 * table, at point * turbines + turbine, beside a total for each point that counts overlapping time
 * once. The size check and the merging of lists are static and are tested without a run.
 */
#include "flicker/calc/shadowmapcalc.h"

#include <gtest/gtest.h>

#include "tests/flicker/calc/flickerfixture.h"
#include "tests/support/tempdir.h"

namespace {

struct ShadowMap : ::testing::Test {
  std::unique_ptr<CQVShadowMapCalc> Init(const flktest::RunSettings& s) {
    r = flktest::MakeRun(dir.Path(), s);
    auto c = std::make_unique<CQVShadowMapCalc>(r->project.get());
    c->m_pFlikData = r->run.get();
    c->m_pLayout = r->layout.get();
    c->m_fViewHeight = 1.6f;
    plat::ScopedScriptedMessages quiet;
    if (!c->Initialise()) return nullptr;
    flktest::UseHills(c->m_Terrain, *r->run);
    c->CalcSunriseSunset();
    return c;
  }
  qvtest::TempDir dir;
  std::unique_ptr<flktest::Run> r;
};

TEST_F(ShadowMap, PointOnATurbineIsShadedByTheOthers) {
  auto c = Init({});
  ASSERT_TRUE(c);
  const ShadowTurbine& t2 = c->m_Terrain.m_Turbines[1];
  EXPECT_EQ(c->IsNearAnyTurbine(t2.easting, t2.northing), 1);
  std::vector<CShadowList> lists;
  c->CalcPoint(0, t2.easting, t2.northing, 1.6, 0, 90, lists);
  // One centimetre away the view of the other turbines is practically the same, so this point
  // serves as the reference for the one on the turbine itself.
  c->CalcPoint(1, t2.easting + 0.01, t2.northing, 1.6, 0, 90, lists);
  // A viewer standing at a turbine gets no shadow from that turbine.
  EXPECT_EQ(c->m_ppTurbineHours[1], 0.0f);
  // Turbine 1 stands to the south, where the sun passes; turbine 3 to the north.
  EXPECT_GT(c->m_ppTurbineHours[0], 0.5f);
  // With 3 turbines the second point's entries start at index 3. The two points may differ by one
  // minute, 1/60 h.
  for (int32_t k : {0, 2})
    EXPECT_NEAR(c->m_ppTurbineHours[k], c->m_ppTurbineHours[3 + k], 1.0 / 60) << k;
  // The total equals the plain sum here because the shadows from the south and north turbines do
  // not overlap in time.
  EXPECT_NEAR(c->m_pTotalHours[0], c->m_ppTurbineHours[0] + c->m_ppTurbineHours[2], 1e-4);
}

TEST_F(ShadowMap, OneThreadAndAllCoresGiveTheSameTables) {
  flktest::RunSettings s;
  s.points = 9, s.spacing = 100;
  auto c = Init(s);
  ASSERT_TRUE(c);
  r->run->MaxMetres = 500;  // the far corners are out of range and stay 0
  plat::ScopedScriptedMessages quiet;
  c->SetThreadCount(1);
  ASSERT_EQ(c->Run(), 1);
  // Copies, because the second Run writes into the same tables.
  const auto total = c->m_pTotalHours;
  const auto each = c->m_ppTurbineHours;
  c->SetThreadCount(0);
  ASSERT_EQ(c->Run(), 1);
  EXPECT_EQ(c->m_pTotalHours, total);
  EXPECT_EQ(c->m_ppTurbineHours, each);
  // The total counts overlapping periods once, each turbine fully.
  double sum = 0, most = 0;
  for (size_t i = 0; i < total.size(); ++i) {
    float parts = 0;
    for (int32_t k = 0; k < c->m_nTurbines; ++k) parts += each[i * c->m_nTurbines + k];
    // Merging can only shorten the time, never lengthen it; the small allowance covers rounding in
    // the float sums.
    EXPECT_LE(total[i], parts + 1e-4f);
    sum += total[i];
    most = std::max<double>(most, total[i]);
  }
  EXPECT_GT(most, 5.0);
}

TEST_F(ShadowMap, MapsTooLargeAreRefusedBeforeAllocation) {
  // 65536 * 65536 is 2^32 points. 40000 * 40000 = 1.6e9 points still fit in a signed 32-bit
  // number, but two turbines make 3.2e9 cells, which do not. A map without turbines is accepted.
  struct Case {
    int64_t nx, ny, turbines;
    bool fits;
  } cases[] = {{60, 60, 5, true},
               {65536, 65536, 1, false},   // points beyond 32 bits
               {40000, 40000, 2, false},   // point-turbine cells beyond 32 bits
               {1, 1, 0, true}};
  for (const Case& c : cases) {
    plat::ScopedScriptedMessages m;
    EXPECT_EQ(CQVShadowMapCalc::CheckMapSize(c.nx, c.ny, c.turbines), c.fits) << c.nx;
    EXPECT_EQ(m->Texts().size(), c.fits ? 0u : 1u);
  }
}

TEST(ShadowMapMerge, OverlapsOfOneDayCountOnce) {
  std::vector<CShadowList> lists(2);
  lists[0].AddTail(CShadow(5, 0, 7.0, 7.3, 50));
  lists[0].AddTail(CShadow(6, 0, 7.0, 7.1, 50));
  lists[1].AddTail(CShadow(5, 0, 7.2, 7.6, 50));
  lists[1].AddTail(CShadow(6, 0, 7.2, 7.3, 50));
  CShadowList out;
  // Day 5 joins into 7.0 to 7.6, or 0.6 h, while the two periods of day 6 stay apart at 0.1 h
  // each, which makes three periods and 0.8 h.
  EXPECT_NEAR(CQVShadowMapCalc::MergeShadows(lists, out), 0.6 + 0.2, 1e-12);
  ASSERT_EQ(out.GetCount(), 3u);
  EXPECT_EQ(out[0].m_dEnd, 7.6);
}

}  // namespace
