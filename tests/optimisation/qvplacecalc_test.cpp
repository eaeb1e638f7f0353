/*
 * Runs the layout optimiser from set-up to write-back on small generated sites and checks what it
 * refuses, what it lists and where the turbines end. Site::Build fills the run data, rose, layout
 * and turbine list and gives the calculation pointers to them, so a test changes them after Build
 * and before Prepare, which calls Initialise and then Setup. Run does the search and UpdateLayout
 * writes its result to the layout. Questions raised on the way are answered from a queue that is
 * filled beforehand.
 */
#include "optimisation/qvplacecalc.h"

#include "placefixture.h"
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

using qvplacetest::Site;

// Each of the five has a neighbour nearer than 240 m, three rotor diameters of 80 m, so the start
// is crowded: the first two are 112 m apart.
const std::vector<std::pair<int32_t, int32_t>> kFive = {
    {900, 900}, {1000, 950}, {1100, 1000}, {950, 1150}, {1200, 1100}};

// Steps are checked in Initialise and fixed turbines in Setup. With 12 sectors, 31 steps make 372,
// over 360, while 30 would just fit. Fixed numbers count from 1, so 6 lies outside a layout of
// five.
TEST(PlaceCalc, RefusesRunsItCannotMake) {
  struct Case {
    const char* what;
    int32_t steps;
    std::vector<int32_t> fixed;
    bool initialises;
    std::string text;
  } cases[] = {
      {"no steps", 0, {}, false,
       "The number of integration steps per wind sector is below 1\nSet at least one step per wind sector in the Energy Yield default file.\n"},
      {"over 360", 31, {}, false,
       "The number of integration steps around the compass is greater than 360\nReduce the number of steps per wind sector in the Energy Yield default file.\n"},
      {"fixed twice", 1, {2, 2}, true, "Fixed turbine numbers are invalid"},
      {"fixed outside", 1, {6}, true, "Fixed turbine numbers are invalid"},
  };
  for (const Case& c : cases) {
    Site s;
    s.Build(kFive);
    s.data.StepsPerSector = c.steps;
    s.data.m_fixedTurbines = c.fixed;
    EXPECT_EQ(s.calc.Initialise(), c.initialises) << c.what;
    if (c.initialises) {
      EXPECT_FALSE(s.calc.Setup()) << c.what;
    }
    // Build clears the messages at its end, so the one left is the refusal itself.
    ASSERT_EQ(s.msgs->Texts().size(), 1u) << c.what;
    EXPECT_EQ(s.msgs->Texts()[0], c.text) << c.what;
  }
}

TEST(PlaceCalc, RefusesARotorOfNoSize) {
  Site s;
  s.Build(kFive);
  const std::string flat = qvplacetest::SaveTurbine(s.dir, 0, "Flat.WTD");
  CLayout* g = s.layout.FindLayout("TURBINES");
  g->GetAt(3)->m_strFile = flat;
  // The turbine list was made in Build with the old type, so it has to be made again after the
  // file name in the layout changes.
  ASSERT_TRUE(s.turbines.InitFromLayout(g, true, true));
  s.msgs->Clear();
  ASSERT_TRUE(s.calc.Initialise());
  EXPECT_FALSE(s.calc.Setup());
  ASSERT_EQ(s.msgs->Texts().size(), 1u);
  // The message counts turbines and not types: the flat rotor belongs to turbine 3 alone.
  EXPECT_EQ(s.msgs->Texts()[0], "Turbine 3 has a rotor diameter of 0 or less");
}

// The same calculation object goes through all three stages: no wake file, which fails; the file
// in place, which reads it; and the file removed, which must still work from the table held in
// memory. A failed Setup can therefore be repeated once the file is there.
TEST(PlaceCalc, WakeTableIsReadOnceAndKept) {
  Site s;
  s.Build(kFive);
  qvtest::TempDir program;
  s.calc.m_strProgramFolder = program.Path();
  ASSERT_TRUE(s.calc.Initialise());
  EXPECT_FALSE(s.calc.Setup());
  ASSERT_EQ(s.msgs->Texts().size(), 1u);
  EXPECT_EQ(s.msgs->Texts()[0], "Error reading wake data");
  ASSERT_TRUE(plat::CopyFile(plat::JoinPath(qvtest::ProgramFolder(), "wake.dat"), program / "wake.dat", false));
  EXPECT_TRUE(s.Prepare());
  ASSERT_TRUE(plat::RemoveFile(program / "wake.dat"));
  s.msgs->Clear();
  EXPECT_TRUE(s.Prepare());
  EXPECT_TRUE(s.msgs->Texts().empty());
}

TEST(PlaceCalc, DensityBelowStandardGivesNoPowerBelowTheCurve) {
  Site s;
  s.Build(kFive);
  s.data.Altitude = 1000;  // a density ratio near 0.9
  ASSERT_TRUE(s.Prepare());
  // The type list counts from 1, while the curves below are asked for with 0.
  EXPECT_NEAR(s.turbines.GetTypeData(1)->m_fDensityRatio, 0.907, 0.01);
  const float* P = s.calc.GetYield().Power(0);
  // Speeds are scaled by the cube root of the density ratio, about 0.968. So 5 m/s looks up 4.84
  // m/s, above the curve's start at 4, and gives power.
  EXPECT_EQ(P[4], 0.0f);  // 4 m/s looks up 3.87 m/s, below the curve
  EXPECT_GT(P[5], 0.0f);
  EXPECT_EQ(P[26], 0.0f);  // above cut-out
  const float* C = s.calc.GetYield().Thrust(0);
  EXPECT_NEAR(C[1], 0.05f, 1e-6);  // below the thrust curve
  // The thrust curve is flat at 0.8 below 10 m/s, so the density can't move this value.
  EXPECT_NEAR(C[5], 0.8f, 1e-5);
}

TEST(PlaceCalc, TestConstraintsWritesTheStartListingOnly) {
  Site s;
  s.Build({{1000, 1000}, {1100, 1000}});
  s.data.OptType = 1;
  ASSERT_TRUE(s.Prepare());
  // Set before Run, the stop keeps the start listing and ends the run there, still with the result
  // 1 and no message.
  s.calc.SetStop(true);
  EXPECT_EQ(s.calc.Run(), 1);
  EXPECT_TRUE(s.msgs->Texts().empty());
  const std::string L = s.Listing();
  EXPECT_NE(L.find("Starting locations and yield\n\n"), std::string::npos);
  EXPECT_EQ(L.find("Ending locations"), std::string::npos);
  // 100 m apart with a 240 m inner limit: the first turbine's spacing is 0.
  EXPECT_NE(L.find("   1     1000     1000  1.000  0.000  1.000  1.000  1.000  0.000  0.000\n"), std::string::npos) << L;
  // The pair's penalty falls on the earlier turbine alone, so the second keeps 1.000 and the last
  // column adds up to 1.000 and not 0.
  EXPECT_NE(L.find("   2     1100     1000  1.000  1.000  1.000  1.000  1.000  1.000  1.000\n"), std::string::npos) << L;
  EXPECT_NE(L.find("\nTotal                   2.000                                     1.000\n"), std::string::npos) << L;
}

// The second turbine's east of 2500 is past the limit of 2000. Two messages are due, the cause
// first and then the general one, of which only the beginning is compared.
TEST(PlaceCalc, TurbineOutsideTheLimitEndsTheRun) {
  Site s;
  s.Build({{1000, 1000}, {2500, 1000}});
  ASSERT_TRUE(s.Prepare());
  EXPECT_EQ(s.calc.Run(), 0);
  ASSERT_EQ(s.msgs->Texts().size(), 2u);
  EXPECT_EQ(s.msgs->Texts()[0],
            "The layout has at least one turbine outside the overall limit.\n\nPlease modify the layout or boundary and re-start.");
  EXPECT_EQ(s.msgs->Texts()[1].rfind("   Optimise unsuccessful\n\n", 0), 0u);
}

TEST(PlaceCalc, ConstraintRunSeparatesCrowdedTurbines) {
  Site s;
  // The three stand 50 to 71 m apart, well within 240 m, so the restarts have to spread them
  // before a valid layout exists.
  s.Build({{1000, 1000}, {1050, 1000}, {1000, 1050}});
  s.data.OptType = 1;
  s.data.NoOfStarts = 6;
  s.data.RandomStart = 300;
  s.data.RandomStep = 50;
  ASSERT_TRUE(s.Prepare());
  s.msgs->QueueAnswer(plat::IdYes);  // the start scores zero
  EXPECT_EQ(s.calc.Run(), 1) << (s.msgs->Texts().empty() ? "" : s.msgs->Texts().back());
  EXPECT_TRUE(s.calc.IsValid());
  const auto& e = s.calc.GetEast();
  const auto& n = s.calc.GetNorth();
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      EXPECT_GE(std::hypot(e[i] - e[j], n[i] - n[j]), 240.0) << i << j;
  s.calc.UpdateLayout();
  int32_t x, y;
  // The layout counts from 1 and the result vectors from 0, so turbine 2 is compared with element
  // 1.
  s.layout.FindLayout("TURBINES")->GetLocation(2, x, y);
  EXPECT_EQ(x, e[1]);
  EXPECT_EQ(y, n[1]);
}

// The run on one, two and every core: the same listing (the time aside) and positions.
struct Result {
  std::string listing;
  std::vector<int32_t> e, n;
  int32_t evaluations;
  // The defaulted comparison takes in every member, so a field added here is compared as well. The
  // evaluation count is part of it: the same answer reached with other work counts as a
  // difference.
  bool operator==(const Result&) const = default;
};

// Makes one complete run and copies out its result before the site goes. 0 threads stands for
// every core, and a stopAt of 0 leaves the run without a pump. The adjustment comes after the
// default CalcLevel, so a case can replace it.
Result RunOn(unsigned threads, const std::function<void(Site&)>& adjust, int32_t stopAt = 0) {
  Site s;
  s.Build(kFive);
  s.data.CalcLevel = 1;
  adjust(s);
  s.calc.m_nThreads = threads;
  int32_t pumps = 0;
  if (stopAt)
    s.calc.m_pump = [&] {
      // Stop is called once, at the given call of the pump. For the results to match, the run must
      // reach that call at the same point of the search whatever the number of threads.
      if (++pumps == stopAt) s.calc.Stop();
    };
  EXPECT_TRUE(s.Prepare());
  s.msgs->QueueAnswer(plat::IdYes);
  s.calc.Run();
  s.calc.UpdateLayout();
  Result r{s.Listing(), s.calc.GetEast(), s.calc.GetNorth(), s.calc.GetEvaluations()};
  return r;
}

TEST(PlaceCalc, ResultsDoNotDependOnTheCoreCount) {
  const struct {
    const char* what;
    std::function<void(Site&)> adjust;
    int32_t stopAt;
  } cases[] = {
      {"yield, level 0", [](Site& s) { s.data.CalcLevel = 0; }, 0},
      {"yield, level 2", [](Site& s) { s.data.CalcLevel = 2; s.data.NoOfStarts = 1; s.data.NoOfCalcs = 120; }, 0},
      {"minimise separation", [](Site& s) { s.data.OptType = 2; }, 0},
      {"maximise separation", [](Site& s) { s.data.OptType = 3; }, 0},
      {"matrix searches", [](Site& s) { s.data.MatrixStart = s.data.MatrixEnd = 1; s.data.NoOfStarts = 1; }, 0},
      {"cost of energy with parking",
       [](Site& s) {
         // In this mode turbines may be parked, here down to 3 of the five.
         s.data.OptMode = 1;
         s.data.MinimumTurbines = 3;
         s.data.FixedCost = 20;
       },
       0},
      {"stopped by the pump", [](Site& s) { s.data.NoOfStarts = 5; }, 400},
      {"stopped in a matrix search", [](Site& s) { s.data.MatrixStart = 1; s.data.NoOfStarts = 1; }, 60},
  };
  for (const auto& c : cases) {
    const Result one = RunOn(1, c.adjust, c.stopAt);
    // Two empty listings would compare equal, so the reference run must have written something.
    EXPECT_FALSE(one.listing.empty()) << c.what;
    EXPECT_EQ(RunOn(2, c.adjust, c.stopAt), one) << c.what;
    EXPECT_EQ(RunOn(0, c.adjust, c.stopAt), one) << c.what;
  }
}

TEST(PlaceCalc, YieldRunImprovesTheStartAndListsTheEnd) {
  Site s;
  s.Build(kFive);
  s.data.CalcLevel = 1;
  ASSERT_TRUE(s.Prepare());
  EXPECT_EQ(s.calc.Run(), 1);
  const std::string L = s.Listing();
  EXPECT_NE(L.find("\nEnding locations and yield\n\n"), std::string::npos);
  EXPECT_NE(L.find("\nCost of energy index"), std::string::npos);
  EXPECT_GT(s.calc.GetScale(), 0);  // the final total yield
}

}  // namespace

namespace {

// Minimum cost of energy on a layout of two types whose first turbine stands outside the
// overall limit and stays parked (no restarts): the write-back drops it, and every kept
// turbine keeps the type, ident and height it had.
TEST(PlaceCalc, KeptTurbinesKeepTheirOwnTypesWhenParkedOnesAreDropped) {
  // Turbine 1 is outside the limit, which ends a yield run, but in this mode it is parked and the
  // run goes on.
  Site s;
  s.Build({{2500, 1000}, {1000, 1000}, {1300, 1000}, {1000, 1400}});
  const std::string small = qvplacetest::SaveTurbine(s.dir, 60, "Small.WTD");
  CLayout* g = s.layout.FindLayout("TURBINES");
  g->GetAt(2)->m_strFile = small;
  // Heights of 70, 80, 90 and 100 m tell the turbines apart after the write-back.
  for (int i = 1; i <= 4; ++i) g->GetAt(i)->m_nHeight = 60 + 10 * i;
  ASSERT_TRUE(s.turbines.InitFromLayout(g, true, true));
  // Idents and file names are copied now, because the write-back changes which turbine each number
  // stands for.
  std::vector<std::pair<int32_t, std::string>> before;
  for (int i = 2; i <= 4; ++i) before.emplace_back(g->GetAt(i)->m_nIdent, g->GetAt(i)->m_strFile);
  s.data.OptMode = 1;
  s.data.MinimumTurbines = 2;
  s.data.FixedCost = 20;
  // With no restarts nothing moves the parked turbine back inside the limit, so exactly one is
  // dropped.
  s.data.NoOfStarts = 0;
  ASSERT_TRUE(s.Prepare());
  ASSERT_EQ(s.calc.Run(), 1) << (s.msgs->Texts().empty() ? "" : s.msgs->Texts().back());
  s.calc.UpdateLayout();
  ASSERT_EQ(g->GetCount(), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(g->GetAt(i)->m_nIdent, before[size_t(i - 1)].first) << i;
    EXPECT_EQ(g->GetAt(i)->m_strFile, before[size_t(i - 1)].second) << i;
    // Each kept turbine moves up one place: new number 1 is the old 2 and must still have 80 m.
    EXPECT_EQ(g->GetAt(i)->m_nHeight, 60 + 10 * (i + 1)) << i;
  }
}

}  // namespace

namespace {

// A flat site of 0 m with one cone of a hill at (1000, 1000), of a slope of 50 % and the
// height given (200 m: 400 m in radius), as an int16 site grid of 50 m cells.
std::string HillSite(const qvtest::TempDir& dir, double height) {
  const std::string path = dir / "HILL.GTH";
  // 41 points at 50 m span 0 to 2000 m, the same square as the overall limit.
  const int32_t n = 41, step = 50;
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, "GTH1", 2, n, n, 1));
  EXPECT_TRUE(g.SetXYZGrid(0, 0, 1, (n - 1) * step, (n - 1) * step, 1, step, step, 1, n, n, 1, 1));
  std::vector<int16_t> row(static_cast<size_t>(n));
  for (int32_t r = 0; r < n; ++r) {
    for (int32_t c = 0; c < n; ++c) {
      const double d = std::hypot(c * step - 1000.0, r * step - 1000.0);
      // Falling 1 m for every 2 m of distance makes the 50 % slope: 200 m from the top of a 200 m
      // hill the height is 100. The maximum keeps the ground flat past the foot.
      row[c] = static_cast<int16_t>(std::lround(std::max(0.0, height - d / 2)));
    }
    EXPECT_TRUE(g.WriteRow(r + 1, row.data()));
  }
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

// The restarts move the turbines at random right to the end: the run's result is never a
// point nobody evaluated, nor one that breaks the run's limits (a turbine on the hill's
// slope) while a valid point was found; no message is due.
TEST(PlaceCalc, TheResultIsTheBestValidLayoutWhenTheLastBreaksTheLimits) {
  for (int32_t start : {100, 500, 700, 900}) {
    SCOPED_TRACE(start);
    Site s;
    // The corners are about 990 m from the top, well off the hill, so the start already meets the
    // gradient limit and a valid layout is known from the beginning.
    s.Build({{300, 300}, {1700, 300}, {300, 1700}, {1700, 1700}});
    s.data.GradientApply = 1;
    s.data.GradientMaximum = 10;
    s.data.GradientMargin = 5;
    s.data.NoOfCalcs = 200;
    s.data.RandomStart = start;  // still moving after the last of the three restarts
    s.data.RandomStep = 10;
    s.calc.m_strSiteGrid = HillSite(s.dir, 200);
    ASSERT_TRUE(s.Prepare());
    EXPECT_EQ(s.calc.Run(), 1) << ::testing::PrintToString(s.msgs->Texts());
    EXPECT_TRUE(s.msgs->Texts().empty()) << s.msgs->Texts()[0];
    EXPECT_TRUE(s.calc.IsValid());
    for (double f : s.calc.GetGradientFactors()) EXPECT_GE(f, 0.95);
    const auto& e = s.calc.GetEast();
    const auto& n = s.calc.GetNorth();
    // The foot of the hill is at 400 m. The 20 m of slack is less than one 50 m grid cell.
    for (size_t k = 0; k < e.size(); ++k) EXPECT_GE(std::hypot(e[k] - 1000, n[k] - 1000), 380) << k;
  }
}

// Where no valid point was found the run says so, and goes on with its result.
TEST(PlaceCalc, NoValidLayoutFoundIsSaid) {
  Site s;
  s.Build({{900, 900}, {1100, 900}, {900, 1100}, {1100, 1100}});
  s.data.GradientApply = 1;
  s.data.GradientMaximum = 10;
  s.data.GradientMargin = 5;
  s.data.NoOfCalcs = 200;
  s.data.RandomStart = 300;
  s.data.RandomStep = 100;
  // A height of 2000 m gives a radius of 4000 m, so even the farthest corner, 1414 m from the top,
  // is on the slope. With a maximum of 10 and a margin of 5 no position can pass.
  s.calc.m_strSiteGrid = HillSite(s.dir, 2000);  // a slope of 50 % everywhere
  ASSERT_TRUE(s.Prepare());
  s.msgs->QueueAnswer(plat::IdYes);  // the start scores zero
  s.calc.Run();
  const std::vector<std::string> texts = s.msgs->Texts();
  // Searched for among all the messages, since the question about the start comes as well.
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "A valid layout was not found during optimisation.\n\n"
                      "The final layout will probably be unsatisfactory."),
            texts.end())
      << ::testing::PrintToString(texts);
  EXPECT_FALSE(s.calc.IsValid());
}

}  // namespace
