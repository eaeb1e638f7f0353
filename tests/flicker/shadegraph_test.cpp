// The shadow graph's series, rows and titles over a small hand-made set of results.
#include "flicker/shadegraph.h"

#include "datadocs/settings/graphtitles.h"
#include "flicker/calc/shadowcalc.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Houses 3 (one window), 7 (two windows) and 12 (none); turbines 5 and 9, only 5 casting
// shadow: on window 1 on days 10, 11, 12 and 14 (twice on day 14).
struct ShadeGraph : ::testing::Test {
  void SetUp() override {
    auto house = [this](int32_t ident, int32_t first, int32_t count) {
      ShadowHouse h;
      // The last index is inclusive, so a house without windows ends before it starts: house 12
      // gets first 3 and last 3 + 0 - 1 = 2, and a loop from first to last runs no times.
      h.ident = ident, h.firstWindow = first, h.lastWindow = first + count - 1, h.windowCount = count;
      calc.m_Terrain.m_Houses.push_back(std::move(h));
    };
    house(3, 0, 1);
    house(7, 1, 2);
    house(12, 3, 0);
    calc.m_Terrain.m_Turbines.push_back({5, 411000, 5611000});
    calc.m_Terrain.m_Turbines.push_back({9, 411500, 5611500});
    calc.m_nWindows = 3, calc.m_nHouses = 3, calc.m_nTurbines = 2;
    // One list for each pair of window and turbine, 3 * 2 = 6. The lists not filled below stay
    // empty, which leaves turbine 9 and the windows of house 7 without shadow.
    calc.m_pShadows.resize(6);
    CShadowList& l = calc.m_pShadows[calc.WindowIndex(0, 0)];
    for (int32_t d : {10, 11, 12}) l.AddTail(CShadow(d, d, 17.0 + d / 100.0, 17.5 + d / 100.0, 1));
    l.AddTail(CShadow(14, 14, 8.0, 8.5, 1));
    l.AddTail(CShadow(14, 14, 18.0, 19.0, 1, 0.5));
    calc.m_grpTurbineWindows.SetCount(2);
    calc.m_grpTurbineWindows.m_pMergedLists[0].AddTail(CShadow(10, 10, 17, 18, 1));
    calc.m_nDays = 365;
    for (int32_t d = 1; d <= 365; ++d) {
      // Entry 0 is day 1, so day d stands at d - 1. The small daily drift lets each value tell its
      // day: sunrise on day 100 is 6.1, sunset on day 365 is 18.365.
      calc.m_dSunrise.push_back(6.0 + d / 1000.0);
      calc.m_dSunset.push_back(18.0 + d / 1000.0);
    }
  }
  CQVShadowCalc calc;
};

// Blank cells are NaN, which equals nothing, not even itself, so EXPECT_EQ cannot find them.
bool Null(double v) { return std::isnan(v); }

}  // namespace

TEST_F(ShadeGraph, RunsOfDaysOutlineTheirBandAndCountTheirRows) {
  ShadeGraphChoice ch;
  ch.sunriseSunset = false;
  const ShadeGraphData g = MakeShadeGraph(calc, ch);
  // Days 10 to 12 one series of 2 + 4 + 4 rows; day 14 (the later event) a second of 2.
  ASSERT_EQ(g.series, 2);
  EXPECT_EQ(g.rows, 10);
  // Each series takes two columns, the day and the hour.
  ASSERT_EQ(g.columns.size(), 4u);
  const auto& x = g.columns[0];
  const auto& y = g.columns[1];
  const double s10 = 17.10, e10 = 17.60, s11 = 17.11, e11 = 17.61, s12 = 17.12, e12 = 17.62;
  const double want[10][2] = {{10, e10}, {10, s10},                          // day 10, end first
                              {11, s11}, {11, e11}, {10, e10}, {11, e11},    // day 11, then the top
                              {12, e12}, {12, s12}, {11, s11}, {12, s12}};   // day 12, then the bottom
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(x[size_t(r)], want[r][0]) << r;
    // The hours come from sums such as 17.5 + 0.11, which need not match the literal 17.61 to the
    // last bit; the days are whole numbers and are compared exactly.
    EXPECT_NEAR(y[size_t(r)], want[r][1], 1e-12) << r;
  }
  // Day 14 keeps its later event; the flag runs on over the series (start first after
  // three days drawn).
  EXPECT_EQ(g.columns[2][0], 14);
  EXPECT_EQ(g.columns[3][0], 18.0);
  EXPECT_EQ(g.columns[3][1], 19.0);
  // All columns share one row count, so the shorter series is filled up with blanks from row 2 to
  // the end of the longest.
  for (int r = 2; r < 10; ++r) EXPECT_TRUE(Null(g.columns[2][size_t(r)]) && Null(g.columns[3][size_t(r)])) << r;

  // With sunrise and sunset: two more series over the year.
  ch.sunriseSunset = true;
  const ShadeGraphData sun = MakeShadeGraph(calc, ch);
  EXPECT_EQ(sun.series, 4);
  EXPECT_EQ(sun.rows, 365);
  ASSERT_EQ(sun.columns.size(), 8u);
  // Sunrise has columns 4 and 5 and sunset 6 and 7, after the shadow series. Row 99 is day 100.
  EXPECT_EQ(sun.columns[4][99], 100);
  EXPECT_DOUBLE_EQ(sun.columns[5][99], 6.1);
  EXPECT_DOUBLE_EQ(sun.columns[7][364], 18.365);
  EXPECT_TRUE(Null(sun.columns[1][10]));
}

TEST_F(ShadeGraph, SelectionsRealWorldShareAndEmptyGraphs) {
  // With 367 entries a day number from 1 to 366 can be the index itself.
  std::array<double, 367> start{}, end{};
  GetWindowEventBars(calc, 0, 0, true, start, end);
  // The real-world share shortens the event about its middle: 18 to 19 with share 0.5 keeps half
  // an hour around 18.5, so 18.25 to 18.75.
  EXPECT_DOUBLE_EQ(start[14], 18.25);
  EXPECT_DOUBLE_EQ(end[14], 18.75);
  EXPECT_EQ(end[13], 0.0);

  // House, window and turbine are positions counted from 1, not idents, and 0 means all. The
  // expected windows are indexes from 0 over all houses: house 2 (ident 7) starts at index 1, so
  // its window 2 is 1 + 2 - 1 = 2. House 4 is past the end and gives no windows.
  struct Case {
    int32_t house, window, turbine;
    std::vector<int32_t> windows;
    int32_t series;  // without sunrise and sunset
  } cases[] = {{0, 0, 0, {0, 1, 2}, 2},  {1, 0, 0, {0}, 2},      {1, 1, 1, {0}, 2},
               {1, 1, 2, {0}, 0},        {2, 0, 0, {1, 2}, 0},   {2, 2, 0, {2}, 0},
               {3, 0, 0, {}, 0},         {4, 0, 0, {}, 0}};
  for (const Case& c : cases) {
    ShadeGraphChoice ch;
    ch.house = c.house, ch.window = c.window, ch.turbine = c.turbine, ch.sunriseSunset = false;
    EXPECT_EQ(ShadeGraphWindows(calc, ch), c.windows) << c.house << "/" << c.window;
    EXPECT_EQ(MakeShadeGraph(calc, ch).series, c.series) << c.house << "/" << c.window << "/" << c.turbine;
  }
  // A house without windows has the empty axes, sunrise and sunset or not.
  ShadeGraphChoice none;
  none.house = 3;
  const ShadeGraphData g = MakeShadeGraph(calc, none);
  // Even without a series there is one pair of columns, with two rows of blanks.
  EXPECT_EQ(g.series, 0);
  EXPECT_EQ(g.rows, 2);
  ASSERT_EQ(g.columns.size(), 2u);
  EXPECT_TRUE(Null(g.columns[0][0]) && Null(g.columns[1][1]));
}

TEST_F(ShadeGraph, TitlesAndTheirCodes) {
  // The choice holds positions but the titles show idents, so turbine 2 prints as 9. A range
  // prints as first to last, while the only window of a house prints as 1 and not as 1 to 1.
  struct Case {
    int32_t house, window, turbine;
    const char* text;
  } cases[] = {{0, 0, 0, "H 3 to 12 W (all) T 5 to 9"},
               {1, 0, 0, "H 3 W 1 T 5 to 9"},
               {2, 0, 2, "H 7 W 1 to 2 T 9"},
               {2, 2, 1, "H 7 W 2 T 5"}};
  for (const Case& c : cases) {
    ShadeGraphChoice ch;
    ch.house = c.house, ch.window = c.window, ch.turbine = c.turbine;
    EXPECT_EQ(ExpandShadeTitleCodes("H %h W %w T %t", calc, ch), c.text);
  }
  // "\t" fills to the next stop of four.
  EXPECT_EQ(ExpandShadeTitleCodes("a\\nb\\tc%h%h", calc, {}), "a\nb   c3 to 123 to 12");

  QVGraphTitles t;
  ShadeGraphChoice ch;
  ch.house = 2, ch.window = 1, ch.turbine = 1;
  const std::string six(6, ' ');
  EXPECT_EQ(BuildShadeMainTitle(t, "Run title", calc, ch), six + "Run title" + six);
  t.Sub1Show = 1;
  EXPECT_EQ(BuildShadeMainTitle(t, "Run title", calc, ch),
            six + "Run title" + six + "\n" + six + "Shadow Times on House 7, Window 1 from Turbine 5" + six);
  ch.window = 0, ch.turbine = 0;
  EXPECT_EQ(BuildShadeMainTitle(t, "R", calc, ch),
            six + "R" + six + "\n" + six + "Shadow Times on House 7, All Windows from All Turbines" + six);
  ch.house = 0;
  t.MainCustom = 1, t.Main = "Flicker at %h";
  t.Sub2Show = 1, t.Sub2 = "second";  // not custom: not shown
  EXPECT_EQ(BuildShadeMainTitle(t, "R", calc, ch),
            six + "Flicker at 3 to 12" + six + "\n" + six + "Shadow Times on All Houses from All Turbines" + six);
  t.Sub2Custom = 1;
  EXPECT_EQ(BuildShadeMainTitle(t, "R", calc, ch).substr(BuildShadeMainTitle(t, "R", calc, ch).rfind('\n')),
            "\n" + six + "second" + six);
  EXPECT_EQ(ShadeAxisTitle(t, false, calc, ch), six + "Day of the Year" + six);
  t.YAxisCustom = 1, t.Yaxis = "Turbines %t";
  EXPECT_EQ(ShadeAxisTitle(t, true, calc, ch), six + "Turbines 5 to 9" + six);
}

TEST(ShadeWindowSteps, NextPreviousFirstLastAndTheirEnabling) {
  // Houses 1 (2 windows), 2 (none), 3 (1 window), 4 (none).
  const std::vector<int32_t> counts = {2, 0, 1, 0};
  using S = ShadeWindowStep;
  // Window 0 stands for the whole house; from there Next and Previous go by house and stop at the
  // ends, so 4/0 stays. From a numbered window they go round: Next from 4/1 gives 1/1, Previous
  // from 1/1 gives 3/1, the last house that has a window.
  struct Case {
    S step;
    int32_t house, window, toHouse, toWindow;
  } cases[] = {
      {S::Next, 1, 1, 1, 2},      {S::Next, 1, 2, 2, 1},      {S::Next, 3, 1, 4, 1},
      {S::Next, 4, 1, 1, 1},      {S::Next, 1, 0, 2, 0},      {S::Next, 4, 0, 4, 0},
      {S::Previous, 1, 2, 1, 1},  {S::Previous, 3, 1, 2, 0},  {S::Previous, 1, 1, 3, 1},
      {S::Previous, 2, 1, 1, 2},  {S::Previous, 1, 0, 1, 0},  {S::Previous, 3, 0, 2, 0},
      {S::First, 3, 1, 1, 1},     {S::First, 3, 0, 1, 0},     {S::Last, 1, 1, 3, 1},
      {S::Last, 1, 0, 4, 0},      {S::Next, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int32_t h = c.house, w = c.window;
    StepShadeWindow(counts, c.step, h, w);
    EXPECT_EQ(h, c.toHouse) << int(c.step) << " from " << c.house << "/" << c.window;
    EXPECT_EQ(w, c.toWindow) << int(c.step) << " from " << c.house << "/" << c.window;
  }
  // The enabling is stricter than the step itself: Previous from 1/1 would go round to 3/1, yet
  // back is off there.
  struct Enabled {
    int32_t house, window;
    bool forward, back;
  } enabled[] = {{0, 0, false, false}, {1, 0, true, false}, {4, 0, false, true}, {1, 1, true, false},
                 {1, 2, true, true},   {4, 1, true, true},  {3, 1, true, true}};
  const std::vector<int32_t> last = {2, 1};
  for (const Enabled& e : enabled) {
    EXPECT_EQ(CanStepShadeWindow(counts, true, e.house, e.window), e.forward) << e.house << "/" << e.window;
    EXPECT_EQ(CanStepShadeWindow(counts, false, e.house, e.window), e.back) << e.house << "/" << e.window;
  }
  // The last window of the last house ends the steps forward; a step past it goes round to
  // window 1 of the first house with windows.
  EXPECT_FALSE(CanStepShadeWindow(last, true, 2, 1));
  int32_t h = 2, w = 1;
  StepShadeWindow(last, ShadeWindowStep::Next, h, w);
  EXPECT_EQ(std::make_pair(h, w), std::make_pair(1, 1));
  EXPECT_TRUE(CanStepShadeWindow(last, false, 2, 1));
}
