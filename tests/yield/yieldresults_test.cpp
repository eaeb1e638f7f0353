/*
 * Calculates the sample run once per CalculatedSample and checks the printed results against the
 * calculation's own totals. The path is calculation, then result arrays for a set of choices, then
 * listing lines, whose numbers are parsed back out of the text. Rounding in the printed columns
 * therefore sets the tolerances. The remaining tests need no calculation: they build small runs
 * and layouts by hand to check percentage changes, title codes and the run's consistency messages.
 */
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/settings/graphtitles.h"
#include "designer/yield/qvyieldcalc.h"
#include "tests/yield/yieldsite.h"
#include "yield/qvyieldave.h"
#include "yield/yieldresults.h"

#include <cstdlib>

using yieldruntest::SampleSite;

namespace {

// Items of other kinds are left out, so the line positions used in the tests count text lines
// only.
std::vector<std::string> Texts(const std::vector<CListingItem>& items) {
  std::vector<std::string> out;
  for (const CListingItem& i : items)
    if (i.kind == CListingItem::Line) out.push_back(i.text);
  return out;
}

// The numbers of a columned line.
std::vector<double> Numbers(const std::string& line) {
  // strtod leaves end at p when no number starts there, and the scan then moves on by one
  // character. Otherwise it continues just behind the number, so a row "3  1.5  -0.2" gives 3, 1.5
  // and -0.2.
  std::vector<double> out;
  const char* p = line.c_str();
  while (*p) {
    char* end = nullptr;
    const double v = std::strtod(p, &end);
    if (end != p) {
      out.push_back(v);
      p = end;
    } else {
      ++p;
    }
  }
  return out;
}

// The site is declared first, so it is built before the calculation that uses its run and inputs
// and destroyed after it. The constructor uses EXPECT because the ASSERT macros return from the
// function, which a constructor does not allow.
struct CalculatedSample {
  SampleSite s;
  CQVYieldCalc calc;
  CQVYieldAve average;
  CalculatedSample() {
    plat::ScopedScriptedMessages msgs;
    EXPECT_TRUE(s.inputs.PrepareRun(s.run));
    EXPECT_TRUE(CalculateYieldRun(s.run, s.inputs, calc, average, s.wakeFolder));
    EXPECT_TRUE(msgs->Texts().empty());
  }
  // The arrays are rebuilt for every set of choices, and the same choices must go to both calls so
  // that the rows and the layout of the listing agree.
  std::vector<std::string> Body(const CQVYieldChoices& c) {
    const CQVYieldResultArrays r = BuildYieldResultArrays(calc, s.inputs.m_rose, s.inputs.Turbines(), c);
    return Texts(YieldResultsBody(s.run, calc, s.inputs.m_rose, s.inputs.Turbines(), c, r, false));
  }
};

}  // namespace

// The sample's listing against direction, against turbine and per turbine and sector: one
// row per sector or turbine whose net yields add up to the totals line, the totals line
// the calculation's wind-farm totals at the printed precision.
TEST(YieldResults, ListingsOfTheSampleRunAddUpToItsTotals) {
  CalculatedSample c;
  const int32_t sectors = c.calc.GetSectorCount(), T = c.calc.GetTurbineCount();
  // With a single sector or turbine the sum over rows would be the total itself and would test
  // nothing.
  ASSERT_GT(sectors, 1);
  ASSERT_GT(T, 1);

  const std::vector<std::string> head = YieldResultsHeader(c.s.run, c.calc.GetDumpDate());
  ASSERT_EQ(head.size(), 5u);
  EXPECT_EQ(head[1], "Run Name : YSMP001");
  EXPECT_EQ(head[3].rfind("Time     : ", 0), 0u);
  EXPECT_GT(head[3].size(), 20u);

  struct Case {
    int32_t against, selection;
    const char* title;
    int32_t rows;
  } cases[] = {{1, 0, "TOTAL ENERGY YIELD", sectors}, {0, 0, "TURBINE ENERGY YIELD", T}};
  for (const Case& k : cases) {
    CQVYieldChoices ch;
    ch.against = k.against;
    ch.selection = k.selection;
    const std::vector<std::string> body = c.Body(ch);
    // Five heading lines, the rows, a blank line and the totals line make rows + 7. The rows start
    // at index 5 and the blank line is at 5 + rows.
    ASSERT_EQ(body.size(), size_t(k.rows + 7)) << k.title;
    EXPECT_EQ(body[0], std::string(20, ' ') + k.title);
    double net = 0;
    for (int32_t i = 0; i < k.rows; ++i) {
      // A row starts with its direction or turbine, which the totals line lacks. The net yield is
      // therefore number 4 in a row but number 3 in the totals, and the wake loss is number 3 in a
      // row.
      const std::vector<double> v = Numbers(body[size_t(5 + i)]);
      ASSERT_EQ(v.size(), 5u) << body[size_t(5 + i)];
      net += v[4];
      // Wake losses are losses.
      EXPECT_LE(v[3], 0.0) << body[size_t(5 + i)];
    }
    EXPECT_EQ(body[size_t(5 + k.rows)], "");
    const std::vector<double> total = Numbers(body.back());
    ASSERT_EQ(total.size(), 4u) << body.back();
    // Allows a little over half a unit in the fourth decimal, the rounding of one printed number.
    EXPECT_NEAR(total[3], c.calc.GetTotalEnergy(), 0.6e-4) << body.back();
    EXPECT_NEAR(total[0], c.calc.GetTotalBaseEnergy(), 0.6e-4);
    // Every row and the total are rounded separately, so the allowance grows with their number: 12
    // rows would allow 13 times 0.6e-4, or 7.8e-4.
    EXPECT_NEAR(net, total[3], 0.6e-4 * (k.rows + 1)) << k.title;
  }

  // All turbines against direction: MWh per sector, the turbine's total last.
  CQVYieldChoices all;
  all.selection = 2;
  const std::vector<std::string> table = c.Body(all);
  // This table has no totals line: five heading lines and one row per turbine. A row holds the
  // turbine's identifier, one yield per sector and the turbine's total, hence sectors + 2 numbers.
  ASSERT_EQ(table.size(), size_t(T + 5));
  EXPECT_EQ(table[2], "Turbine  |Wind Direction (Yield in MWh)");
  const std::vector<double> first = Numbers(table[5]);
  ASSERT_EQ(first.size(), size_t(sectors + 2));
  EXPECT_EQ(first[0], c.s.inputs.Turbines()->GetLocationIdent(1));
  // The factor 1000 brings the calculated energy to the table's MWh, and both sides are cut to
  // whole numbers before comparing.
  EXPECT_EQ(long(first.back()), long(c.calc.GetTurbineEnergy(1) * 1000));

  // One turbine: its sector yields and their sum on the totals line.
  CQVYieldChoices one;
  one.selection = 1;
  // The choice is a position in the turbine list counted from 1, while the title shows the
  // identifier found at that position.
  one.turbine = 2;
  const std::vector<std::string> single = c.Body(one);
  EXPECT_EQ(single[0], std::string(20, ' ') + "ENERGY YIELD OF TURBINE " +
                           std::to_string(c.s.inputs.Turbines()->GetLocationIdent(2)));
  EXPECT_NEAR(Numbers(single.back())[3], c.calc.GetTurbineEnergy(2), 0.6e-4);
}

TEST(YieldResults, ChangesAndTitleCodes) {
  // A base of zero, or one as small as 1e-8, gives no change instead of a division by almost
  // nothing. From 2.0 to 1.5 the change is -0.5 / 2.0, or -25 percent.
  EXPECT_EQ(YieldChange(0.0f, 5.0f), 0.0f);
  EXPECT_EQ(YieldChange(1e-8f, 5.0f), 0.0f);
  EXPECT_FLOAT_EQ(YieldChange(2.0f, 1.5f), -25.0f);

  CQVProject project;
  CQVYieldData run(&project);
  QVGraphTitles titles;
  titles.MainCustom = 1;
  // The doubled backslashes put the two characters \n and \t into the title. The listing turns the
  // first into a line break and the second into four blanks, and %t into the turbine identifiers.
  titles.Main = "Yield of %t\\nsite\\tA";
  run.m_pGraphTitles = &titles;
  CLayout turbines;
  turbines.AddLocation(100, 200, 7);
  CQVYieldCalc calc;
  CQVYieldChoices c;
  EXPECT_EQ(YieldListingTitle(run, calc, &turbines, c, true), "Yield of 7\nsite    A");
  // Identifier 3 is added after 7, yet the title reads "3 to 7", so the range goes by value and
  // not by list order.
  turbines.AddLocation(300, 400, 3);
  EXPECT_EQ(YieldListingTitle(run, calc, &turbines, c, true), "Yield of 3 to 7\nsite    A");
}

// The run's roses against the layout's anemometers: the count, one message per moved rose,
// and no rose in use.
TEST(YieldResults, RunChecksAgainstTheAnemometers) {
  CQVProject project;
  CQVYieldData run(&project);
  run.NoOfRoses = 2;
  run.m_use = {1, 0};
  run.m_east = {1000, 2000};
  run.m_north = {5000, 6000};
  CLayout anemometers;
  anemometers.AddLocation(1000, 5000, 1);
  // With two roses and one anemometer only the count is reported. The second rose's missing
  // partner brings no message of its own.
  std::vector<std::string> m = YieldRunCheckMessages(run, &anemometers);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0],
            "The number of anemometer locations in the layout (1) does not match\n"
            "the number of wind rose locations in the energy yield run file (2).\n\n"
            "Please edit the run file or the layout.");
  // The counts now agree and the second position is off by 1 in easting. That rose is not in use
  // (m_use is 0), but its position is still checked.
  anemometers.AddLocation(2001, 6000, 2);
  m = YieldRunCheckMessages(run, &anemometers);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0],
            "Location 2 for the wind rose location stored in the run file\n"
            "and the anemometer location in the layout do not match.\n\n"
            "The wind rose location in the run file is 2000 east, 6000 north.\n"
            "The anemometer location in the layout is 2001 east, 6000 north.\n\n"
            "Please edit the run file or the layout.");
  run.m_east[1] = 2001;
  EXPECT_TRUE(YieldRunCheckMessages(run, &anemometers).empty());
  run.m_use = {0, 0};
  EXPECT_EQ(YieldRunCheckMessages(run, &anemometers),
            std::vector<std::string>{"There are no wind roses selected for use in the run file"});
}
