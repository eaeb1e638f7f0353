#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "designer/yield/qvyieldcalc.h"
#include "tests/yield/yieldsite.h"
#include "yield/qvwindlist.h"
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
  EXPECT_EQ(list.m_options.createFiles, 0);
  for (int32_t t = 1; t <= T; ++t) {
    const CQVRoseData* r = list.Rose(t);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->NoOfSectors, D);
    ASSERT_EQ(r->NoOfWindSpeeds, S);
    double sum = 0;
    for (float v : r->m_table) sum += v;
    EXPECT_NEAR(sum, hours, 1e-4 * hours) << t;
    EXPECT_GT(r->m_fOverallMean, 3.0f);
    EXPECT_GT(r->m_fOverallShape, 1.0f);
    const std::string path = list.RosePath(t);
    ASSERT_TRUE(plat::PathExists(path)) << path;
    CQVRoseData back(&s.project);
    ASSERT_TRUE(back.OnOpenDocument(path));
    EXPECT_EQ(back.NoOfSectors, D);
    ASSERT_EQ(back.m_table.size(), r->m_table.size());
    for (size_t k = 0; k < r->m_table.size(); ++k) EXPECT_NEAR(back.m_table[k], r->m_table[k], 0.01) << k;
  }
  const int32_t ident = s.inputs.Turbines()->GetLocationIdent(1);
  EXPECT_EQ(plat::FileNamePart(list.RosePath(1)), qvdd::Fmt("YSMP001%03ld.QVR", long(ident)));
  EXPECT_EQ(list.ListingLines(), T + 2);
  std::vector<std::string> lines;
  for (const CListingItem& i : list.Body())
    if (i.kind == CListingItem::Line) lines.push_back(i.text);
  ASSERT_EQ(int32_t(lines.size()), T + 2);
  EXPECT_EQ(lines[0], "  Turbine |Mean Wind  |Weibull  |Weibull");
  list.m_options.summary = 0;
  list.m_options.oneTurbine = 1;
  list.m_options.turbineNumber = 2;
  ASSERT_TRUE(list.GetData());
  lines.clear();
  for (const CListingItem& i : list.Body())
    if (i.kind == CListingItem::Line) lines.push_back(i.text);
  EXPECT_EQ(int32_t(lines.size()), list.ListingLines());
  EXPECT_EQ(list.ListingLines(), S + 7 + 2);
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
}
