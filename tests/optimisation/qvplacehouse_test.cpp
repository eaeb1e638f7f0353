/*
 * The factors that houses impose on turbine positions are checked here: one from the distance to
 * each house, one from the noise level there. HouseSite adds houses to the shared Site. Make
 * places everything and sets the calculation order, the test then fills the run data, and
 * SetupHouses followed by the noise set-up must read that data before factors or levels are asked
 * for. Expected levels come from the designer's noise model and from ISO 9613 terms worked in the
 * test. The last two tests go through the whole calculation's Prepare instead, with the house
 * object attached to it.
 */
#include "optimisation/qvplacehouse.h"

#include "designer/noise/isoattenuation.h"
#include "foundation/threading/workerpool.h"
#include "tests/designer/noise/iso9613ref.h"
#include "tests/designer/noise/noisetypes.h"
#include "tests/optimisation/placefixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace noisetest::iso;

// The group pointer and the positions are filled by Make, which appends to x and y, so it is to be
// called once per object. Both vectors count from 0, while turbine and house numbers count from 1.
struct HouseSite : qvplacetest::Site {
  CQvPlaceHouse houses;
  CLayout* group = nullptr;
  std::vector<double> x, y;

  // Turbines at the positions (calculation order is layout order), houses at theirs.
  void Make(const std::vector<std::pair<int32_t, int32_t>>& turbineAt,
            const std::vector<std::pair<int32_t, int32_t>>& houseAt) {
    Build(turbineAt);
    group = layout.AddLayout("HOUSES");
    for (auto [e, n] : houseAt) group->AddLocation(e, n);
    for (auto [e, n] : turbineAt) x.push_back(e), y.push_back(n);
    // Turbine numbers start at 1, so three turbines give the order 1, 2, 3. No worker pool is
    // passed; a test that wants one calls SetCalculationOrder again.
    std::vector<int32_t> order;
    for (size_t k = 0; k < turbineAt.size(); ++k) order.push_back(int32_t(k) + 1);
    houses.SetCalculationOrder(order, nullptr);
  }
  // ISO 9613 octave spreading over the general ground, the sample turbine's 8 m/s row.
  void IsoOctaves() {
    noisetest::SetNoiseTable(*turbines.GetTurbineData(1), 80.0f,
                             {{8.0f, 103.8f, 2.0f, noisetest::SampleOctaves()}});
    data.NoiseApply = 1;
    data.NoiseModel = 1;
    data.SpreadingModel = 2;
    data.LineOfSight = 1;
    data.GroundModel = 1;
    // These porosities and the 2 m receiver height are repeated in the designer's SetGroundModel
    // call and in the hand-worked ground term below, so they must change together.
    data.PorositySource = 1.0f, data.PorosityMiddle = 0.5f, data.PorosityReceiver = 0.8f;
    data.HeightReceiver = 2.0f;
    data.UseRefConditions = 1;
    data.WindSpeed = 8.0f;
    data.NoOfOctaves = 8;
    // Fills the attenuation per metre of each octave band, which the hand-worked levels multiply
    // by the distance.
    ASSERT_EQ(ISOAttenuation().GetCoefficients(6, 7, data.OctAttenuation.data()), 1);
  }
  // The first "movable" turbines in calculation order can move and the rest are fixed. Changed
  // limits or margins reach the houses only when this runs again.
  bool Setup(int32_t movable) {
    return houses.SetupHouses(data, layout) &&
           houses.SetupNoise(data, &turbines, int32_t(x.size()), movable, x.data(), y.data());
  }
};

// Within the band the factor is 1 - t^2, where t is the distance still missing to the outer edge
// divided by the margin's size. For 500 m and margin 20, a distance of 510 gives t = (520 - 510) /
// 20 = 0.5 and a factor of 0.75.
TEST(PlaceHouse, SeparationFactorFollowsTheMarginBand) {
  struct Case {
    int32_t margin, individual;
    double distance, factor;
  };
  // Minimum 500: a positive margin puts the band outside it, a negative one inside.
  const Case cases[] = {
      {20, 0, 500, 0.0},  {20, 0, 510, 0.75}, {20, 0, 519.999, 1.0 - 0.001 * 0.001 / 400},
      {20, 0, 520, 1.0},  {-20, 0, 480, 0.0}, {-20, 0, 490, 0.75},
      {-20, 0, 500, 1.0}, {20, 1, 710, 0.75},  // the house's own 700 m
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.margin << " " << c.distance);
    HouseSite s;
    s.Make({{100, 100}}, {{1000, 1000}});
    s.data.HouseApply = 1;
    s.data.HouseMinimum = 500;
    s.data.HouseMargin = c.margin;
    s.data.HouseUseIndividual = c.individual;
    // Set in every case but used only when the individual flag is 1; the other cases show that 500
    // still holds despite it.
    s.data.m_houseSeparation = {700};
    ASSERT_TRUE(s.houses.SetupHouses(s.data, s.layout));
    EXPECT_NEAR(s.houses.HouseFactor(1000 + c.distance, 1000), c.factor, 1e-9);
  }
  // Two houses multiply; separation off or no houses gives 1.
  HouseSite s;
  // The houses are 1020 m apart, so easting 1510 is 510 m from both and each contributes 0.75.
  s.Make({{100, 100}}, {{1000, 1000}, {2020, 1000}});
  s.data.HouseApply = 1, s.data.HouseMinimum = 500, s.data.HouseMargin = 20;
  ASSERT_TRUE(s.houses.SetupHouses(s.data, s.layout));
  EXPECT_NEAR(s.houses.HouseFactor(1510, 1000), 0.75 * 0.75, 1e-9);
  s.data.HouseApply = 0;
  ASSERT_TRUE(s.houses.SetupHouses(s.data, s.layout));
  // The point is the first house itself, distance 0, which would give 0 if separation still
  // applied.
  EXPECT_EQ(s.houses.HouseFactor(1000, 1000), 1.0);
  HouseSite none;
  none.Make({{100, 100}}, {});
  none.data.HouseApply = 1;
  ASSERT_TRUE(none.houses.SetupHouses(none.data, none.layout));
  EXPECT_EQ(none.houses.GetHouseCount(), 0);
  EXPECT_EQ(none.houses.HouseFactor(100, 100), 1.0);
  // No noise set-up has run on this object; without houses the factor must be 1 all the same.
  EXPECT_EQ(none.houses.NoiseFactor(1, none.x.data(), none.y.data()), 1.0);
}

TEST(PlaceHouse, IndividualListsOfAnotherLengthStopTheSetUp) {
  HouseSite s;
  s.Make({{100, 100}}, {{1000, 1000}, {2000, 1000}});
  s.data.HouseApply = 1;
  s.data.HouseUseIndividual = 1;
  s.data.m_houseSeparation = {500};
  EXPECT_FALSE(s.houses.SetupHouses(s.data, s.layout));
  ASSERT_EQ(s.msgs->Texts().size(), 1u);
  EXPECT_EQ(s.msgs->Texts()[0],
            "House separation distances\n\nThe number of houses in the layout does not match the "
            "number set up with limits\n\nReturn to the run data editing dialog and select the "
            "Houses page to check.");
  s.msgs->Clear();
  // Turning separation off lets SetupHouses pass despite its short list, so the refusal that
  // follows comes from the noise list: three limits for two houses.
  s.data.HouseApply = 0;
  s.data.NoiseUseIndividual = 1;
  s.data.m_houseNoiseLimit = {35, 40, 45};
  ASSERT_TRUE(s.houses.SetupHouses(s.data, s.layout));
  EXPECT_FALSE(s.houses.SetNoiseSettings(s.data, false));
  ASSERT_EQ(s.msgs->Texts().size(), 1u);
  EXPECT_NE(s.msgs->Texts()[0].find("Noise maximum limits\n\n"), std::string::npos);
  EXPECT_NE(s.msgs->Texts()[0].find("select the Noise page"), std::string::npos);
  // An octave count other than 0 and 8 is said, and the settings go on.
  s.msgs->Clear();
  // The three-entry list is still there, so individual limits go off first; otherwise the length
  // check would refuse before the octave count is seen.
  s.data.NoiseUseIndividual = 0;
  s.data.NoOfOctaves = 5;
  EXPECT_TRUE(s.houses.SetNoiseSettings(s.data, false));
  EXPECT_EQ(s.msgs->Texts(), std::vector<std::string>{"Number of octaves can only be 0 or 8"});
}

TEST(PlaceHouse, NoiseBandSitsAboveOrBelowTheLimit) {
  HouseSite s;
  s.Make({{100, 100}}, {{1000, 1000}, {1500, 1000}});
  s.data.NoiseLimit = 40;
  s.data.NoiseMargin = 5;
  ASSERT_TRUE(s.houses.SetupHouses(s.data, s.layout));
  ASSERT_TRUE(s.houses.SetNoiseSettings(s.data, false));
  EXPECT_EQ(s.houses.GetLowerLimit(1), 40);
  EXPECT_EQ(s.houses.GetUpperLimit(1), 45);
  // A negative margin puts the band below the limit: house 2 with its own 42 gets 42 - 5 = 37 up
  // to 42. SetNoiseSettings alone takes up the change, without another SetupHouses.
  s.data.NoiseMargin = -5;
  s.data.NoiseUseIndividual = 1;
  s.data.m_houseNoiseLimit = {35, 42};
  ASSERT_TRUE(s.houses.SetNoiseSettings(s.data, false));
  EXPECT_EQ(s.houses.GetLowerLimit(2), 37);
  EXPECT_EQ(s.houses.GetUpperLimit(2), 42);
}

// The level at one house from the turbine alone, against the designer's own model set the
// same way, and against the standard worked by hand.
TEST(PlaceHouse, MovableTurbineGivesTheDesignersLevelAndTheStandards) {
  for (double dp : {400.0, 700.0}) {
    SCOPED_TRACE(dp);
    HouseSite s;
    s.Make({{1000, 1000}}, {{int32_t(1000 + dp), 1000}});
    s.IsoOctaves();
    ASSERT_TRUE(s.Setup(1)) << s.Listing();
    s.houses.ComputeLevels(1, s.x.data(), s.y.data());
    const double level = s.houses.GetHouseLevel(1);

    CQVNoise designer;
    designer.m_nNoiseModel = 1;
    designer.m_nSpreading = 2;
    designer.m_bLineOfSight = 1;
    designer.m_bUseReferenceSpeed = 1;
    designer.m_fWindSpeed = 8.0f;
    designer.SetOctaveAttenuation(s.data.OctAttenuation.data());
    designer.SetGroundModel(1, 1.0f, 0.5f, 0.8f, 2.0f, 0);
    designer.SetTurbineData(s.turbines.GetTurbineData(1));
    ASSERT_EQ(designer.InitTurbines(), 1);
    // The designer counts turbines from 1, so element 0 is only a filler, unlike the x and y
    // handed to ComputeLevels.
    const double e[2] = {0, 1000}, n[2] = {0, 1000};
    EXPECT_NEAR(level, designer.CalcLevelAt(1, e, n, 1000 + dp, 1000), 0.01);

    // The slant distance uses the full 80 m hub height and not the 78 m above the receiver: 400 m
    // along the ground gives about 407.9 m.
    const double hs = 80, hr = 2, d = std::sqrt(dp * dp + hs * hs);
    double agr[8], bands[8];
    Iso2GeneralAgr(dp, hs, hr, 1.0, 0.5, 0.8, agr);
    for (int b = 0; b < 8; ++b)
      bands[b] = noisetest::SampleOctaves()[size_t(b)] + 2.0 - Iso2Divergence(d) -
                 s.data.OctAttenuation[size_t(b)] * d - agr[b];
    EXPECT_NEAR(level, NoisePowerSum(bands, 8), 0.05);
  }
}

// A fixed turbine adds its level without ground term and base level; the movable one is
// judged against the headroom left above it.
TEST(PlaceHouse, FixedTurbinesAreTheBackground) {
  // Turbine 1 is movable and 400 m from the house; turbine 2 is fixed and 300 m away on the other
  // side.
  HouseSite s;
  s.Make({{1000, 1000}, {1700, 1000}}, {{1400, 1000}});
  s.IsoOctaves();
  s.data.UseBaseLevel = 1;
  s.data.BaseLevelNoise = 20;
  ASSERT_TRUE(s.Setup(1));
  // The last argument chooses whether the fixed turbines count. The base level is in the result
  // either way, which is why it is taken out again below.
  s.houses.ComputeLevels(1, s.x.data(), s.y.data(), false);
  const double movable = s.houses.GetHouseLevel(1);
  s.houses.ComputeLevels(1, s.x.data(), s.y.data(), true);
  const double total = s.houses.GetHouseLevel(1);

  const double hs = 80, d = std::sqrt(300.0 * 300 + hs * hs);
  double bands[8];
  for (int b = 0; b < 8; ++b)
    bands[b] = noisetest::SampleOctaves()[size_t(b)] + 2.0 - Iso2Divergence(d) -
               s.data.OctAttenuation[size_t(b)] * d;
  const double fixed = NoisePowerSum(bands, 8);
  // The base level is added once, to the total.
  const double withoutBase = 10 * std::log10(std::pow(10, movable / 10) - std::pow(10, 2.0));
  // Levels add as powers: the 20 dB base is 10^2 = 100, removed from the movable part and added
  // back once, so a base counted twice would show.
  EXPECT_NEAR(total, 10 * std::log10(std::pow(10, withoutBase / 10) + std::pow(10, fixed / 10) +
                                     std::pow(10, 2.0)),
              0.05);

  // The factor with a 2 dB band: below L- it is 1, inside the band 1 - t^2, from L+ on 0.
  struct Case {
    double limitBelowTotal, factor;
  };
  // With the limit 1.5 dB below the total and a 2 dB band, t = 1.5 / 2 = 0.75 and the factor is
  // 0.4375. At 2.5 dB the total is past the band, and at -0.5 it is still under the limit.
  for (const Case& c : {Case{-0.5, 1.0}, Case{1.0, 0.75}, Case{1.5, 1 - 0.75 * 0.75}, Case{2.5, 0.0}}) {
    SCOPED_TRACE(c.limitBelowTotal);
    s.data.NoiseLimit = static_cast<float>(total - c.limitBelowTotal);
    s.data.NoiseMargin = 2;
    ASSERT_TRUE(s.Setup(1));
    EXPECT_NEAR(s.houses.NoiseFactor(1, s.x.data(), s.y.data()), c.factor, 1e-5);
  }
}

// The levels come out the same on every core count.
TEST(PlaceHouse, LevelsOnThePoolMatchOneCore) {
  auto levels = [](qvma::WorkerPool* pool) {
    HouseSite s;
    std::vector<std::pair<int32_t, int32_t>> houses;
    for (int i = 0; i < 30; ++i) houses.push_back({200 + 60 * i, 1800 - 50 * i});
    s.Make({{800, 800}, {1200, 900}, {1000, 1300}}, houses);
    // Replaces the order Make set without a pool, and comes before Setup so that set-up and levels
    // both run with the pool.
    s.houses.SetCalculationOrder({1, 2, 3}, pool);
    s.IsoOctaves();
    EXPECT_TRUE(s.Setup(2));
    s.houses.ComputeLevels(2, s.x.data(), s.y.data());
    std::vector<double> out;
    for (int h = 1; h <= s.houses.GetHouseCount(); ++h) out.push_back(s.houses.GetHouseLevel(h));
    return out;
  };
  qvma::WorkerPool pool(4);
  // The doubles are compared exactly, so even a different order of summing between threads would
  // fail.
  EXPECT_EQ(levels(nullptr), levels(&pool));
}

// The listing's house levels are the run's own whether the noise limit applies or not: a
// run with the limit off prepares the noise as one with it on, however the runs follow.
TEST(PlaceHouse, ListedHouseNoiseIsPreparedInEveryRun) {
  HouseSite s;
  s.Make({{1000, 1000}, {1140, 1000}, {1000, 1140}}, {{1140, 1140}, {1500, 1200}, {700, 900}});
  s.IsoOctaves();
  s.data.OptType = 1;
  s.calc.m_pHouses = &s.houses;
  auto listed = [&s](int32_t apply) {
    // Set here on each call because IsoOctaves has already switched the noise limit on.
    s.data.NoiseApply = apply;
    s.listing.clear();
    EXPECT_TRUE(s.Prepare()) << ::testing::PrintToString(s.msgs->Texts());
    // With the stop set beforehand, Run must still return 1 and write the house table.
    s.calc.SetStop(true);
    EXPECT_EQ(s.calc.Run(), 1);
    const std::string L = s.Listing();
    std::vector<double> levels;
    // The heading with its line break is 25 characters long, so reading starts at the first house
    // row; the loop ends at the first text that is not a whole number.
    std::istringstream in(L.substr(L.find("House  Total Noise db(A)\n") + 25));
    for (int32_t ident; in >> ident;) {
      double level;
      in >> level;
      levels.push_back(level);
    }
    return levels;
  };
  // The calls run from left to right, and that order is the test: off after off, on after off,
  // then off after on must all list the same levels.
  const std::vector<double> off = listed(0), again = listed(0), on = listed(1), after = listed(0);
  ASSERT_EQ(off.size(), 3u);
  for (size_t h = 0; h < 3; ++h) {
    SCOPED_TRACE(h);
    // Equality alone would also pass for levels that were never worked out, so a plausible range
    // is required too.
    EXPECT_TRUE(std::isfinite(off[h]) && off[h] > 20 && off[h] < 80) << off[h];
    EXPECT_EQ(off[h], on[h]);
    EXPECT_EQ(again[h], on[h]);
    EXPECT_EQ(after[h], on[h]);
  }
  EXPECT_TRUE(s.msgs->Texts().empty());
}

// A type without noise data stops every run's set-up and says which type, unless the run
// uses its own specified turbine.
TEST(PlaceHouse, ATypeWithoutNoiseDataIsNamed) {
  struct Case {
    int32_t apply, specified;
    bool ok;
  };
  for (const Case& c : {Case{1, 0, false}, Case{0, 0, false}, Case{1, 1, true}}) {
    SCOPED_TRACE(testing::Message() << c.apply << " " << c.specified);
    HouseSite s;
    s.Make({{1000, 1000}, {1400, 1000}}, {{1200, 1300}});
    const std::string other = qvplacetest::SaveTurbine(s.dir, 80, "Curve.WTD");
    s.layout.FindLayout("TURBINES")->GetAt(2)->m_strFile = other;
    // The types are loaded again because turbine 2 now has another file. The noise table goes in
    // afterwards, and only for type 1, which leaves type 2 without data.
    ASSERT_TRUE(s.turbines.InitFromLayout(s.layout.FindLayout("TURBINES"), true, true));
    s.IsoOctaves();  // the first type's noise
    // Has to follow IsoOctaves, which sets this flag to 1 and would undo the case's value.
    s.data.NoiseApply = c.apply;
    s.data.UseNoiseSpec = c.specified;
    s.calc.m_pHouses = &s.houses;
    s.msgs->Clear();
    EXPECT_EQ(s.Prepare(), c.ok);
    if (c.ok) {
      EXPECT_TRUE(s.msgs->Texts().empty()) << ::testing::PrintToString(s.msgs->Texts());
    } else {
      EXPECT_EQ(s.msgs->Texts(), std::vector<std::string>{"Initialising noise : turbine 2 data is NULL."});
    }
  }
}

}  // namespace
