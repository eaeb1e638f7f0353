/*
 * Runs CNoiseCalculation on turbine files written to a temporary folder and compares its grid and
 * house levels, to the last bit, with levels taken directly from a CQVNoise object. The fixture
 * NoiseRunTest owns the layouts, settings, region, messages and progress recorder; Calculation
 * hands out a run pointing at them, and Reference prepares the matching CQVNoise. Since the run
 * reads the fixture through pointers, a test may change the settings or layouts up to the moment
 * it calls Run. The other tests cover the messages that stop a run, the parts switched off, thread
 * counts, cancelling and the transfer of settings by Configure.
 */
#include "designer/noise/noisecalculation.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvnoisereceiver.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/isoattenuation.h"
#include "designer/noise/qvnoise.h"
#include "foundation/geometry/mapregion.h"
#include "mapview/progress/progresscallback.h"
#include "platform/messagebox.h"
#include "tests/designer/noise/noisetypes.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

using noisetest::SampleOctaves;
using noisetest::SetNoiseTable;

namespace {

// Each row holds a wind speed, the broadband level, a further value and the octave levels; an
// empty octave list makes a type without octave data. The save is checked with EXPECT because
// ASSERT cannot be used in a function that returns a value.
std::string WriteNoiseType(const qvtest::TempDir& dir, const std::string& name, float hub,
                           const std::vector<noisetest::NoiseRow>& rows) {
  CWTurbData t;
  t.m_header.Title = name;
  SetNoiseTable(t, hub, rows);
  const std::string path = dir / (name + ".WTD");
  EXPECT_TRUE(t.OnSaveDocument(path));
  return path;
}

// The same shift in every band raises or lowers the level and keeps the shape of the spectrum. For
// type A the shifts follow the broadband levels: 100.5 - 103.8 = -3.3 and 105.0 - 103.8 = 1.2.
std::vector<float> NoiseShifted(float by) {
  std::vector<float> v = SampleOctaves();
  for (float& x : v) x += by;
  return v;
}

// Stands in for the progress window: it keeps what was reported and lets a test act in the middle
// of a run.
struct NoiseRecordingProgress : CProgressCallback {
  std::vector<int> percents;
  std::vector<std::string> texts;
  std::function<void()> onReport;
  void Progress(int percent, int, const std::string& text) override {
    percents.push_back(percent);
    texts.push_back(text);
    // Called after the report is stored, so a hook that looks at percents.size() already counts
    // the current one.
    if (onReport) onReport();
  }
};

// Members are destroyed in reverse order, so the settings go before the project they were built
// with, and the temporary folder goes last.
struct NoiseRunTest : ::testing::Test {
  qvtest::TempDir dir;
  CQVProject project;
  std::unique_ptr<CQVNoiseData> settings;
  CLayout turbines, houses;
  CWTurbList list;
  CMapRegion region;
  std::string typeA, typeB, typeFlat;
  plat::ScopedScriptedMessages msgs;
  NoiseRecordingProgress progress;

  // Besides the framework, StopsWithItsMessagesAndNoResults calls this directly. The settings are
  // built anew each time, but the layouts are not emptied here, so a repeated call adds further
  // turbines and houses.
  void SetUp() override {
    settings = std::make_unique<CQVNoiseData>(&project);
    typeA = WriteNoiseType(dir, "A", 80.0f,
                           {{6.0f, 100.5f, 0.0f, NoiseShifted(-3.3f)},
                            {8.0f, 103.8f, 1.0f, SampleOctaves()},
                            {10.0f, 105.0f, 0.0f, NoiseShifted(1.2f)}});
    typeB = WriteNoiseType(
        dir, "B", 105.0f,
        {{7.0f, 102.0f, 0.0f, NoiseShifted(-2.0f)}, {8.0f, 104.6f, 0.0f, NoiseShifted(0.8f)}});
    typeFlat = WriteNoiseType(dir, "Flat", 60.0f, {{8.0f, 101.0f, 0.0f, {}}});
    turbines.SetSectionName("TURBINES");
    const int32_t at[][2] = {{300, 200}, {700, 250}, {1100, 300}, {1500, 900}, {1900, 1300}};
    // Turbines 1, 3 and 5 get type A and turbines 2 and 4 type B, because the layout counts from 1
    // and i from 0. This makes A the first type in the list and B the second.
    for (int i = 0; i < 5; ++i)
      turbines.AddLocation(at[i][0], at[i][1])->m_strFile = i % 2 ? typeB : typeA;
    ASSERT_TRUE(list.InitFromLayout(&turbines, true, true));
    houses.SetSectionName("HOUSES");
    const int32_t hx[][2] = {{0, 0},       {600, 700},  {1250, 320},
                             {2400, 1800}, {900, 1500}, {3000, 100}};
    for (const auto& h : hx) houses.AddLocation(h[0], h[1]);
    auto receiver = std::make_unique<CQVNoiseReceiver>();
    receiver->m_fHeight = 5.0f;
    receiver->m_fPorosity = 0.2f;
    // Both switches are needed for the receiver's own values to count. The receiver at house 3
    // gets a height without its switch, so it must have no effect.
    receiver->m_bUseHeight = receiver->m_bUsePorosity = 1;
    houses.GetAt(2)->m_objectList.Add(std::move(receiver));
    auto unused = std::make_unique<CQVNoiseReceiver>();
    unused->m_fHeight = 9.0f;
    houses.GetAt(3)->m_objectList.Add(std::move(unused));
    // With 100 m spacing and nodes on both edges this makes 21 columns and 16 rows.
    region.SetRegion(0, 0, 2000, 1500);
    region.SetGridSpacing(100.0);

    CQVNoiseData& s = *settings;
    s.NoiseModel = 1;
    s.SpreadingModel = 1;
    s.GroundModel = 1;
    s.PorositySource = 1.0f;
    s.PorosityMiddle = 0.5f;
    s.PorosityReceiver = 0.8f;
    s.UseReceiverData = 1;
    s.UseBaseLevel = 1;
    // Below the floor of 1 dB(A) on purpose; the grid test checks that the run uses 1.
    s.BaseLevelNoise = 0.5f;
    s.UseDistanceLimit = 1;
    s.DistanceLimit = 1200;
    s.UseRefConditions = 1;
    // Types A and B both have a row at 8 m/s. 6 m/s is in A alone and 7 m/s in B alone, and a run
    // at reference conditions needs the speed in every type used.
    s.WindSpeed = 8.0f;
    float iso[8];
    // Row 6, 7 is 10 C and 70 % humidity.
    ISOAttenuation().GetCoefficients(6, 7, iso);
    std::copy(iso, iso + 8, s.OctAttenuation.begin());
  }

  // The result holds bare pointers into the fixture and must not outlive it. A thread count of 0
  // means all cores.
  CNoiseCalculation Calculation(unsigned threads = 0) {
    CNoiseCalculation c;
    c.m_pSettings = settings.get();
    c.m_pTurbineList = &list;
    c.m_pTurbines = &turbines;
    c.m_pHouses = &houses;
    c.m_pRegion = &region;
    c.m_pProgress = &progress;
    c.m_nThreads = threads;
    c.m_nRowPauseMs = 0;
    return c;
  }

  // The run's noise object, set up the way the run documents it.
  void Reference(CQVNoise& noise) {
    // The order matters: the settings first, then the turbine data, then InitTurbines, which must
    // return 1 before levels are asked for.
    CNoiseCalculation::Configure(*settings, noise);
    noise.SetTurbineList(&list);
    ASSERT_EQ(noise.InitTurbines(), 1);
  }

  // Element 0 is a filler, as CalcLevelAt reads its first turbine from element 1. A caller gets
  // turbine k alone by passing e.data() + k - 1 and a count of 1: for k = 3 the array starts at
  // element 2, and its element 1 is turbine 3.
  void Coordinates(std::vector<double>& e, std::vector<double>& n) {
    e.assign(1, 0.0);
    n.assign(1, 0.0);
    for (int i = 1; i <= turbines.GetCount(); ++i) {
      e.push_back(turbines.GetAt(i)->m_nEasting);
      n.push_back(turbines.GetAt(i)->m_nNorthing);
    }
  }
};

}  // namespace

TEST_F(NoiseRunTest, StopsWithItsMessagesAndNoResults) {
  // The expected message is a function of the fixture because several texts contain paths in the
  // temporary folder, known only once SetUp has run.
  struct Case {
    const char* name;
    std::function<void(NoiseRunTest&, CNoiseCalculation&)> setUp;
    plat::Answer answer;
    std::function<std::string(NoiseRunTest&)> lastMessage;
  };
  const Case cases[] = {
      {"no turbines", [](NoiseRunTest& t, CNoiseCalculation&) { t.turbines.RemoveAll(); },
       plat::IdOk,
       [](NoiseRunTest&) { return std::string("There are no turbines in the layout"); }},
      {"no turbines group", [](NoiseRunTest&, CNoiseCalculation& c) { c.m_pTurbines = nullptr; },
       plat::IdOk,
       [](NoiseRunTest&) { return std::string("There are no turbines in the layout"); }},
      {"octaves missing in a layout type",
       [](NoiseRunTest&, CNoiseCalculation& c) { c.m_nFirstTypeWithoutOctaves = 2; }, plat::IdOk,
       [](NoiseRunTest& t) {
         return "Octave data is not specified in the turbine file\n\n" + t.typeB +
                "\n\nOnly broadband calculations can be made.";
       }},
      {"octaves missing in the single file",
       [](NoiseRunTest& t, CNoiseCalculation& c) {
         // In single-file mode the message names the chosen file, not a file from the layout.
         t.settings->UseSpecifiedTurb = 1;
         c.m_strTurbineFile = t.typeFlat;
         c.m_nFirstTypeWithoutOctaves = 1;
       },
       plat::IdOk,
       [](NoiseRunTest& t) {
         return "Octave data is not specified in the turbine file\n\n" + t.typeFlat +
                "\n\nOnly broadband calculations can be made.";
       }},
      {"ISO broadband without ground, answered No",
       [](NoiseRunTest& t, CNoiseCalculation&) {
         // Spreading 0 is broadband. Together with the ISO model set in SetUp and no ground model
         // it raises a question instead of an error, and No ends the run.
         t.settings->SpreadingModel = 0;
         t.settings->GroundModel = 0;
       },
       plat::IdNo,
       [](NoiseRunTest&) {
         return std::string(
             "Use of the ISO 9613 noise model with broadband spreading and no ground attenuation\n"
             "is unusual and the result will be 3dB lower than the Danish model because hard "
             "ground\n"
             "is not included as a default in the ISO 9613 model.\n\nDo you want to continue?");
       }},
      {"ISO broadband with the alternative ground, answered No",
       [](NoiseRunTest& t, CNoiseCalculation&) {
         t.settings->SpreadingModel = 0;
         t.settings->GroundModel = 2;
       },
       plat::IdNo,
       [](NoiseRunTest&) {
         return std::string(
             "Use of the ISO 9613 noise model with broadband spreading and the\n"
             "alternate ground attenuation model is not generally recommended.\n\n"
             "Do you want to continue?");
       }},
      {"unreadable single file",
       [](NoiseRunTest& t, CNoiseCalculation& c) {
         t.settings->UseSpecifiedTurb = 1;
         c.m_strTurbineFile = t.dir.Write("bad.wtd", "not turbine data\r\n");
       },
       plat::IdOk,
       [](NoiseRunTest& t) { return "Error reading turbine file\n\n" + (t.dir / "bad.wtd"); }},
      {"reference speed not tabulated",
       [](NoiseRunTest& t, CNoiseCalculation&) { t.settings->WindSpeed = 6.0f; }, plat::IdOk,
       [](NoiseRunTest&) {
         return std::string("Reference wind speed not found in all turbine data.");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh settings undo what the previous case changed. The layouts may grow from case to case,
    // so the checks below do not depend on the number of turbines or houses.
    SetUp();
    msgs->Clear();
    CNoiseCalculation calc = Calculation();
    // Runs after the calculation is built so that a case can change either the run's own members
    // or the fixture's data behind its pointers.
    c.setUp(*this, calc);
    msgs->QueueAnswer(c.answer);
    CHouseNoiseResults h;
    CComputedNoiseGrid g;
    // Stale counts from an imagined earlier run: a stopped run must clear them, not just leave its
    // results alone.
    h.m_nHouses = 3;
    g.m_nRows = 3;
    EXPECT_FALSE(calc.Run(h, g));
    ASSERT_FALSE(msgs->Texts().empty());
    // The last text alone is compared, so a case may show other messages before the one that ends
    // the run.
    EXPECT_EQ(msgs->Texts().back(), c.lastMessage(*this));
    EXPECT_EQ(h.m_bValid, 0);
    EXPECT_EQ(h.m_nHouses, 0);
    EXPECT_TRUE(h.m_levels.empty());
    EXPECT_EQ(g.m_nRows, 0);
    EXPECT_TRUE(g.m_rows.empty());
  }
  // A Yes goes on with the run.
  SetUp();
  msgs->Clear();
  settings->SpreadingModel = 0;
  settings->GroundModel = 0;
  msgs->QueueAnswer(plat::IdYes);
  CHouseNoiseResults h;
  CComputedNoiseGrid g;
  EXPECT_TRUE(Calculation().Run(h, g));
  // Exactly one message: the question itself, with nothing after it.
  ASSERT_EQ(msgs->Messages().size(), 1u);
  EXPECT_EQ(msgs->Messages()[0].buttons, plat::Buttons::YesNo);
  EXPECT_EQ(msgs->Messages()[0].icon, plat::Icon::Question);
  EXPECT_EQ(g.m_nRows, 16);
}

TEST_F(NoiseRunTest, GridNodesRunFromTheSouthWestCorner) {
  CHouseNoiseResults h;
  CComputedNoiseGrid g;
  ASSERT_TRUE(Calculation().Run(h, g));
  EXPECT_TRUE(msgs->Texts().empty());
  ASSERT_EQ(g.m_nColumns, 21);
  ASSERT_EQ(g.m_nRows, 16);
  ASSERT_EQ(g.m_rows.size(), 16u);
  EXPECT_EQ(g.m_dWest, 0.0);
  EXPECT_EQ(g.m_dSouth, 0.0);
  EXPECT_EQ(g.m_dSpacing, 100.0);
  CQVNoise noise;
  Reference(noise);
  // 0.5 was set in SetUp.
  EXPECT_EQ(noise.m_fBaseLevel, 1.0f);  // a base level below 1 dB(A) counts as 1
  std::vector<double> e, n;
  Coordinates(e, n);
  // Counting the differences gives one failure for the whole grid instead of up to 336. The level
  // is computed in double and stored as float, so the reference is cast before the exact
  // comparison.
  int differing = 0;
  for (int j = 0; j < 16; ++j)
    for (int i = 0; i < 21; ++i)
      differing += g.GetRow(j)[i] != static_cast<float>(noise.CalcLevelAt(5, e.data(), n.data(),
                                                                          100.0 * i, 100.0 * j));
  EXPECT_EQ(differing, 0);
  // The turbines stand along the south edge: row 0 is the loud one.
  EXPECT_GT(g.GetRow(0)[7], g.GetRow(15)[7] + 10.0f);
  // Beyond the distance limit only the base level is left.
  EXPECT_NEAR(g.GetRow(15)[0], 1.0f, 1e-6);

  // Progress: position 2, then j + 3 after each row, out of rows + 3.
  ASSERT_EQ(progress.percents.size(), 17u);
  // 16 rows + 3 = 19 steps, so the reports start at 10 % and the last row brings 94 %; the run
  // itself does not report 100 %.
  EXPECT_EQ(progress.percents[0], 2 * 100 / 19);
  for (int j = 0; j < 16; ++j) EXPECT_EQ(progress.percents[size_t(j) + 1], (j + 3) * 100 / 19);
  for (const auto& t : progress.texts) EXPECT_EQ(t, "Calculating:");
}

TEST_F(NoiseRunTest, HouseLevelsTotalAndPerTurbine) {
  CHouseNoiseResults h;
  CComputedNoiseGrid g;
  ASSERT_TRUE(Calculation().Run(h, g));
  EXPECT_EQ(h.m_bValid, 1);
  EXPECT_EQ(h.m_nTurbines, 5);
  EXPECT_EQ(h.m_nHouses, 6);
  ASSERT_EQ(h.m_levels.size(), 6u);
  std::vector<double> e, n;
  Coordinates(e, n);
  CQVNoise run;
  Reference(run);
  for (int j = 1; j <= 6; ++j) {
    SCOPED_TRACE(j);
    const float* got = h.GetHouse(j);
    ASSERT_NE(got, nullptr);
    // Six values for a house: the total at index 0 and turbines 1 to 5 at their own numbers.
    ASSERT_EQ(h.m_levels[size_t(j - 1)].size(), 6u);
    // A copy for each house, so the receiver values of house 2 and the limits switched off below
    // do not reach the next house.
    CQVNoise noise(run);
    if (j == 2) {  // the receiver's own height and porosity
      noise.m_fReceiverHeight = 5.0f;
      noise.m_fGroundReceiver = 0.2f;
    }
    const double x = houses.GetAt(j)->m_nEasting, y = houses.GetAt(j)->m_nNorthing;
    EXPECT_EQ(got[0], static_cast<float>(noise.CalcLevelAt(5, e.data(), n.data(), x, y)));
    // Each turbine alone, with its own type, no distance limit and no base level.
    noise.m_bUseBaseLevel = 0;
    noise.SetDistanceLimit(0, 0);
    for (int k = 1; k <= 5; ++k) {
      // A single type replaces the list for this call, because the turbine is passed as number 1
      // and the list would give it the data of turbine 1.
      noise.SetTurbineData(list.GetTurbineData(k));
      const double alone = noise.CalcLevelAt(1, e.data() + k - 1, n.data() + k - 1, x, y);
      EXPECT_EQ(got[k], static_cast<float>(alone)) << k;
      // Holds at house 6 too: its total has no turbine within the limit, but the separate levels
      // ignore the limit.
      EXPECT_GT(got[k], 0.0f) << k;
    }
  }
  EXPECT_EQ(h.GetHouse(0), nullptr);
  EXPECT_EQ(h.GetHouse(7), nullptr);
  // House 6 lies beyond the limit from every turbine: its total is the base level alone.
  EXPECT_NEAR(h.GetHouse(6)[0], 1.0f, 1e-6);

  // Without the receiver switch the run's receiver height and porosity hold at house 2.
  settings->UseReceiverData = 0;
  CHouseNoiseResults plain;
  ASSERT_TRUE(Calculation().Run(plain, g));
  // House 2 changes because its receiver had both switches on; house 3 stays the same because its
  // receiver had none set.
  EXPECT_NE(plain.GetHouse(2)[0], h.GetHouse(2)[0]);
  EXPECT_EQ(plain.GetHouse(3)[0], h.GetHouse(3)[0]);
}

TEST_F(NoiseRunTest, SingleFileModeUsesOneTypeForAll) {
  settings->UseSpecifiedTurb = 1;
  // Type Flat has no octave data, so the run has to be broadband; the Danish model avoids the
  // questions asked for ISO.
  settings->SpreadingModel = 0;
  settings->NoiseModel = 0;
  CNoiseCalculation calc = Calculation();
  // The list is not needed in this mode, and a null pointer must be accepted.
  calc.m_pTurbineList = nullptr;
  calc.m_strTurbineFile = typeFlat;
  CHouseNoiseResults h;
  CComputedNoiseGrid g;
  ASSERT_TRUE(calc.Run(h, g));
  CWTurbData flat;
  ASSERT_TRUE(flat.OnOpenDocument(typeFlat));
  CQVNoise noise;
  CNoiseCalculation::Configure(*settings, noise);
  // The noise object works on the data of flat, which therefore has to stay alive until the last
  // level below.
  noise.SetTurbineData(&flat);
  ASSERT_EQ(noise.InitTurbines(), 1);
  std::vector<double> e, n;
  Coordinates(e, n);
  // Row 4, column 9 is the node at (900, 400).
  EXPECT_EQ(g.GetRow(4)[9], static_cast<float>(noise.CalcLevelAt(5, e.data(), n.data(), 900, 400)));
  noise.m_bUseBaseLevel = 0;
  noise.SetDistanceLimit(0, 0);
  // House 4 with turbine 5 alone: the offset of 4 puts that turbine at element 1.
  EXPECT_EQ(h.GetHouse(4)[5],
            static_cast<float>(noise.CalcLevelAt(1, e.data() + 4, n.data() + 4, 2400, 1800)));
}

TEST_F(NoiseRunTest, UncheckedPartsAreLeftEmpty) {
  // Grid and houses are both calculated unless switched off, which the earlier tests rely on.
  settings->CalculateGrid = 0;
  CHouseNoiseResults h;
  CComputedNoiseGrid g;
  ASSERT_TRUE(Calculation().Run(h, g));
  EXPECT_EQ(g.m_nRows, 0);
  EXPECT_EQ(g.m_nColumns, 0);
  EXPECT_EQ(h.m_nHouses, 6);
  // Progress still starts at 2 out of rows + 3.
  ASSERT_EQ(progress.percents.size(), 1u);
  EXPECT_EQ(progress.percents[0], 2 * 100 / 19);

  settings->CalculateGrid = 1;
  settings->CalculateHouse = 0;
  ASSERT_TRUE(Calculation().Run(h, g));
  // h still holds the six houses of the first run, so this also checks that the old results are
  // dropped.
  EXPECT_EQ(h.m_bValid, 0);
  EXPECT_EQ(h.m_nHouses, 0);
  EXPECT_EQ(g.m_nRows, 16);

  settings->CalculateHouse = 1;
  houses.RemoveAll();
  // No houses is not an error: the run succeeds and the house results are merely not valid.
  ASSERT_TRUE(Calculation().Run(h, g));
  EXPECT_EQ(h.m_bValid, 0);
  EXPECT_EQ(h.m_nTurbines, 0);
}

TEST_F(NoiseRunTest, OneThreadAndAllCoresGiveTheSameBits) {
  // 4000 m by 3000 m at 50 m gives 81 by 61 nodes, and 40 more houses join the six of SetUp, so
  // there is enough work to spread over several threads.
  region.SetRegion(-500, -400, 3500, 2600);
  region.SetGridSpacing(50.0);
  for (int k = 0; k < 40; ++k) houses.AddLocation(-400 + 97 * k, 2500 - 61 * k);
  for (int spreading : {0, 1}) {
    SCOPED_TRACE(spreading);
    settings->SpreadingModel = spreading;
    // Ground models 0 and 2 would bring up the ISO broadband questions, so the broadband pass uses
    // 3.
    settings->GroundModel = spreading ? 1 : 3;
    CHouseNoiseResults h1, hAll, h3;
    CComputedNoiseGrid g1, gAll, g3;
    ASSERT_TRUE(Calculation(1).Run(h1, g1));
    ASSERT_TRUE(Calculation(0).Run(hAll, gAll));
    ASSERT_TRUE(Calculation(3).Run(h3, g3));
    ASSERT_EQ(g1.m_nRows, 61);
    ASSERT_EQ(g1.m_nColumns, 81);
    ASSERT_EQ(h1.m_nHouses, 46);
    // Compared as bytes, since results that depend on the order of summation differ in the last
    // bits.
    for (const auto* g : {&gAll, &g3}) {
      ASSERT_EQ(g->m_rows.size(), g1.m_rows.size());
      for (size_t j = 0; j < g1.m_rows.size(); ++j)
        ASSERT_EQ(std::memcmp(g->m_rows[j].data(), g1.m_rows[j].data(), g1.m_rows[j].size() * 4), 0)
            << j;
    }
    for (const auto* h : {&hAll, &h3}) {
      ASSERT_EQ(h->m_levels.size(), h1.m_levels.size());
      for (size_t j = 0; j < h1.m_levels.size(); ++j)
        ASSERT_EQ(std::memcmp(h->m_levels[j].data(), h1.m_levels[j].data(), 6 * 4), 0) << j;
    }
  }
}

TEST_F(NoiseRunTest, ACancelEndsTheRunWithoutResults) {
  progress.onReport = [this] {
    // The third report is the opening one plus two rows. With one thread the run must notice the
    // cancel before it reports another row.
    if (progress.percents.size() == 3) progress.Cancel();
  };
  CHouseNoiseResults h;
  CComputedNoiseGrid g;
  EXPECT_FALSE(Calculation(1).Run(h, g));
  EXPECT_EQ(h.m_nHouses, 0);
  EXPECT_TRUE(g.m_rows.empty());
  EXPECT_EQ(progress.percents.size(), 3u);
  // A cancel is the user's own choice, so no message follows.
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST_F(NoiseRunTest, ConfigureTakesTheRunSettings) {
  CQVNoiseData& s = *settings;
  s.NoiseModel = 2;  // unknown models leave the Danish model
  s.SpreadingModel = 0;
  s.LineOfSight = 0;
  s.AttenuationBroad = 0.004f;
  s.UseBaseLevel = 0;
  // Kept in the settings although the base level is off; the run must then see 0, not 35 and not
  // the floor of 1.
  s.BaseLevelNoise = 35.0f;
  s.UseRefConditions = 0;
  s.Height = 45.0f;
  s.WindSpeed = 7.5f;
  s.UseExponent = 1;
  s.Exponent = 0.21f;
  s.Z0 = 0.3f;
  s.GroundModel = 2;
  // Outside the range of a porosity factor; it has to arrive as 1.
  s.PorositySource = 1.5f;
  CQVNoise noise;
  CNoiseCalculation::Configure(s, noise);
  EXPECT_EQ(noise.m_nNoiseModel, 0);
  // The two sides number the spreading differently: broadband is 0 in the settings and 1 in the
  // noise object.
  EXPECT_EQ(noise.m_nSpreading, 1);
  EXPECT_EQ(noise.m_bLineOfSight, 0);
  EXPECT_EQ(noise.m_fAttenuation, 0.004f);
  EXPECT_EQ(noise.m_bUseBaseLevel, 0);
  EXPECT_EQ(noise.m_fBaseLevel, 0.0f);
  EXPECT_EQ(noise.m_bUseDistanceLimit, 1);
  EXPECT_EQ(noise.m_nDistanceLimit, 1200);
  EXPECT_EQ(noise.m_bUseReferenceSpeed, 0);
  EXPECT_EQ(noise.m_fHeight, 45.0f);
  EXPECT_EQ(noise.m_fWindSpeed, 7.5f);
  EXPECT_EQ(noise.m_bUseExponent, 1);
  EXPECT_EQ(noise.m_fExponent, 0.21f);
  EXPECT_EQ(noise.m_fRoughness, 0.3f);
  // The ground model passes through unchanged even though the noise model fell back to 0.
  EXPECT_EQ(noise.m_nGroundModel, 2);
  EXPECT_EQ(noise.m_fGroundSource, 1.0f);
  EXPECT_EQ(noise.m_fGroundReceiver, 0.8f);
  EXPECT_EQ(noise.m_bUseReceiverData, 1);
  EXPECT_EQ(noise.m_octaveAttenuation[7], s.OctAttenuation[7]);
  s.UseBaseLevel = 1;
  s.BaseLevelNoise = 35.0f;
  // A second call on the same object must replace the values of the first, here the base level of
  // 0.
  CNoiseCalculation::Configure(s, noise);
  EXPECT_EQ(noise.m_fBaseLevel, 35.0f);
}
