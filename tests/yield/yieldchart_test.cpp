// The results graph's data for the results dialog's choices: kind, x values, series and
// the built-in axis titles, over a three-row fixture of result arrays.
#include "yield/yieldchart.h"

#include <gtest/gtest.h>

namespace {

// Index 0 of each array is a filler, so rows run from 1 to 3 and the expected lists below start at
// the second element. Each value is exact in binary floating point (10.5, 11.25, 8.75), which lets
// the test compare floats widened to double with EXPECT_EQ.
CQVYieldResultArrays ThreeRows() {
  CQVYieldResultArrays r;
  r.rows = 3;
  r.x = {0, 101, 102, 105};
  r.speed = {0, 4.5f, 7.0f, 12.5f};
  r.base = {0, 10.5f, 11.25f, 9.0f};
  r.net = {0, 9.5f, 10.0f, 8.75f};
  r.topo = {0, 2.5f, -1.0f, 0.0f};
  r.wake = {0, -9.5f, -11.0f, -2.75f};
  return r;
}

}  // namespace

TEST(YieldChart, KindXValuesSeriesAndTitlesFollowTheChoices) {
  const struct {
    bool stepping;
    int against, type;
    bool combination;
    std::vector<double> x, first, second;
    const char *xTitle, *yTitle, *firstName;
  } cases[] = {
      {false, 0, 0, true, {}, {10.5, 11.25, 9.0}, {9.5, 10.0, 8.75}, "Turbine", "Yield (GWh)", "Basic         "},
      {false, 1, 1, false, {101, 102, 105}, {2.5, -1.0, 0.0}, {-9.5, -11.0, -2.75}, "Wind Direction",
       "Change in Yield (%)", "Topographic   "},
      {false, 2, 2, false, {101, 102, 105}, {102.5, 99.0, 100.0}, {90.5, 89.0, 97.25}, "Wind Direction",
       "Efficiency (%)", "Topographic   "},
      {true, 0, 0, false, {1, 2, 3}, {10.5, 11.25, 9.0}, {9.5, 10.0, 8.75}, "Point", "Power (kW)", "Basic         "},
      {true, 1, 1, false, {101, 102, 105}, {2.5, -1.0, 0.0}, {-9.5, -11.0, -2.75}, "Wind Direction",
       "Change in Power (%)", "Topographic   "},
      {true, 2, 0, false, {4.5, 7.0, 12.5}, {10.5, 11.25, 9.0}, {9.5, 10.0, 8.75}, "Wind Speed", "Power (kW)",
       "Basic         "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stepping " << c.stepping << " against " << c.against << " type " << c.type);
    CQVYieldChoices choices;
    choices.against = c.against;
    choices.graphType = c.type;
    const CQVYieldChartData d = YieldChartData(ThreeRows(), c.stepping, choices);
    EXPECT_EQ(d.combination, c.combination);
    EXPECT_EQ(d.x, c.x);
    // The combination chart labels its rows by number and leaves x empty. The fixture's own x
    // values (101, 102, 105) must not show up as labels.
    if (c.combination) EXPECT_EQ(d.categories, (std::vector<std::string>{"1", "2", "3"}));
    else EXPECT_TRUE(d.categories.empty());
    EXPECT_EQ(d.series[0], c.first);
    EXPECT_EQ(d.series[1], c.second);
    // Titles carry six blanks on either side and series names have trailing blanks, so a change in
    // padding fails here too.
    EXPECT_EQ(d.xTitle, std::string("      ") + c.xTitle + "      ");
    EXPECT_EQ(d.yTitle, std::string("      ") + c.yTitle + "      ");
    EXPECT_EQ(d.names[0], c.firstName);
    EXPECT_EQ(d.names[1], c.type == 0 ? "Net    " : "Wake   ");
  }
}

TEST(YieldChart, NoRowsGiveAnEmptyChart) {
  const CQVYieldChartData d = YieldChartData(CQVYieldResultArrays{}, false, CQVYieldChoices{});
  EXPECT_TRUE(d.x.empty());
  EXPECT_TRUE(d.series[0].empty());
  EXPECT_TRUE(d.series[1].empty());
}
