// The run-data sheet's values without windows: what the pages get from a run and what
// the run gets back, the cumulative tables with their out-of-date answer, and the pages'
// checks.
#include "zvi/qvsightpagechecks.h"
#include "zvi/qvsightsheetdata.h"
#include "zvi/zvicalcsettings.h"
#include "zvi/zvidisplaylist.h"

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"
#include "tests/zvi/zvifixture.h"

#include <gtest/gtest.h>

namespace {

// The default hub height of 60 is also what the first test expects in a freed table entry, so a
// farm that must be told apart from a free entry passes its own, as a.qvl does with 80.
CZVIFarm Farm(const std::string& file, int32_t own = 0, float hub = 60.0f) {
  CZVIFarm f;
  f.LayoutFile = file;
  f.UseSpecifiedGeom = own;
  f.TurbineHuhHeight = hub;
  return f;
}

// Farm k of the run goes to index k of the tables, with the main wind farm at 0. The count given
// to Load is that of the additional farms, so 2 covers indexes 0 to 2.
TEST(ZviFarmTables, LoadCopiesInUseAndFreesTheRest) {
  std::vector<CZVIFarm> farms = {Farm("main.qvl"), Farm("a.qvl", 1, 80.0f), Farm("b.qvl")};
  CZVIFarmTables t;
  // Planted beyond the count, so that the check on entry 5 shows Load resetting entries it does
  // not fill, where a name from an earlier run could otherwise linger.
  t.LayoutFile[5] = "stale.qvl";
  t.Load(2, farms);
  EXPECT_EQ(t.LayoutFile[0], "main.qvl");
  EXPECT_EQ(t.LayoutFile[1], "a.qvl");
  EXPECT_EQ(t.HubHeight[1], 80.0f);
  EXPECT_EQ(t.UseSpecifiedGeom[1], 1);
  EXPECT_EQ(t.LayoutFile[5], "");
  EXPECT_EQ(t.HubHeight[5], 60.0f);
  // A count beyond the run's wind farms leaves the extra entries free.
  t.Load(4, farms);
  // Indexes 3 and 4 have no farm in a vector of three, so Load has to stop at the vector's end as
  // well as at the count.
  EXPECT_EQ(t.LayoutFile[3], "");
}

// Store sizes the run's vector to the main wind farm plus the count, so a count of 2 gives 3
// entries. It answers true when an additional farm was changed or added. Names are compared with
// regard to case, and leaving out the last farm does not count as a change.
TEST(ZviFarmTables, StoreAnswersWhetherTheResultsAreOutOfDate) {
  const std::vector<CZVIFarm> run = {Farm("main.qvl"), Farm("a.qvl"), Farm("b.qvl")};
  CZVIFarmTables t;
  t.Load(2, run);
  struct Case {
    const char* what;
    // The edit gets the count as well as the tables because the two are held apart: "one fewer"
    // lowers the count and leaves the tables as they are.
    std::function<void(CZVIFarmTables&, int32_t&)> edit;
    bool changed;
    size_t farms;
  } const cases[] = {
      {"nothing", [](CZVIFarmTables&, int32_t&) {}, false, 3},
      {"a hub height", [](CZVIFarmTables& x, int32_t&) { x.HubHeight[2] = 61.0f; }, true, 3},
      {"an override", [](CZVIFarmTables& x, int32_t&) { x.UseSpecifiedGeom[1] = 1; }, true, 3},
      {"a file's case", [](CZVIFarmTables& x, int32_t&) { x.LayoutFile[1] = "A.qvl"; }, true, 3},
      {"one fewer", [](CZVIFarmTables&, int32_t& n) { n = 1; }, false, 2},
      {"one more", [](CZVIFarmTables& x, int32_t& n) { n = 3, x.LayoutFile[3] = "c.qvl"; }, true, 4},
      // The main wind farm is the Definition page's, never the cumulative page's.
      {"the main entry", [](CZVIFarmTables& x, int32_t&) { x.LayoutFile[0] = "x.qvl"; }, false, 3},
  };
  for (const Case& c : cases) {
    // Tables, count and run are copied afresh for each case, so no edit reaches the next one.
    CZVIFarmTables edited = t;
    int32_t n = 2;
    c.edit(edited, n);
    std::vector<CZVIFarm> farms = run;
    EXPECT_EQ(edited.Store(n, farms), c.changed) << c.what;
    EXPECT_EQ(farms.size(), c.farms) << c.what;
    // Holds for the case that renames entry 0 too: Store drops that edit and leaves the run's own
    // name.
    EXPECT_EQ(farms[0].LayoutFile, "main.qvl") << c.what;
  }
}

TEST(ZviFarmTables, DeleteMovesTheLaterOnesUp) {
  CZVIFarmTables t;
  for (int k = 1; k <= 4; ++k) t.LayoutFile[k] = "f" + std::to_string(k);
  // A name far beyond the used entries shows that the shift runs on over the free ones: entry 254
  // must take it from 255.
  t.LayoutFile[255] = "last";
  t.Delete(2);
  EXPECT_EQ(t.LayoutFile[1], "f1");
  EXPECT_EQ(t.LayoutFile[2], "f3");
  EXPECT_EQ(t.LayoutFile[3], "f4");
  // Entry 4 is now free because it took over the empty entry 5.
  EXPECT_EQ(t.LayoutFile[4], "");
  EXPECT_EQ(t.LayoutFile[254], "last");
  EXPECT_EQ(t.LayoutFile[255], "last");  // keeps its value
  CZVIFarmTables copy;
  // The order of these two calls matters: the second expects no change because the first has
  // already brought the copy into line with the tables.
  EXPECT_TRUE(t.StoreTo(3, 4, copy));
  EXPECT_FALSE(t.StoreTo(3, 3, copy));
}

// Methods 0 and 1 are their own choices whatever the flags say. Method 3 covers two choices: 2
// when either flag is set and 3 when neither is. Method 2 without flags is shown as choice 3.
TEST(ZviSheetValues, ExclusionChoiceBothWays) {
  struct Case {
    int32_t method;
    bool height, zone;
    int32_t choice;
  } const load[] = {{0, true, true, 0}, {1, true, true, 1}, {3, true, false, 2},
                    {3, false, true, 2}, {3, false, false, 3}, {2, false, false, 3}};
  for (const Case& c : load)
    EXPECT_EQ(ExclusionChoice(c.method, c.height, c.zone), c.choice) << c.method;
  plat::ScopedScriptedMessages quiet;
  // No project is needed, as just the exclusion values of this run are used.
  CZVIData run(nullptr);
  struct Store {
    int32_t choice, method;
    bool flags;
    // The 300 and 1 passed in are stored for choices 2 and 3, while 0 and 1 end with 500 and 0.
    // The rows share one run, so those first two are checked before any row has stored 300 and 1.
    int32_t block, turbs;
  } const store[] = {{0, 0, true, 500, 0}, {1, 1, true, 500, 0}, {2, 3, true, 300, 1},
                     {3, 3, false, 300, 1}};
  for (const Store& s : store) {
    ApplyExclusionChoice(s.choice, 300, 1, run);
    EXPECT_EQ(run.ExcBoundary, s.method) << s.choice;
    // Choices 2 and 3 both store method 3, so these flags are what keeps them apart when the run
    // is loaded again.
    EXPECT_EQ(run.m_bTurbineHeightFlag, s.flags) << s.choice;
    EXPECT_EQ(run.m_bZoneMethodFlag, s.flags) << s.choice;
    EXPECT_EQ(run.ExcBlockSize, s.block) << s.choice;
    EXPECT_EQ(run.ExcTurbs, s.turbs) << s.choice;
  }
}

// The run holds a line break as two characters, a backslash and an n, which keeps the title on one
// line. The edit field needs a carriage return and line feed instead.
TEST(ZviSheetValues, TitleLineBreaksRoundTrip) {
  EXPECT_EQ(TitleForEdit("Visibility\\nof turbines"), "Visibility\r\nof turbines");
  EXPECT_EQ(TitleForStore("Visibility\r\nof turbines"), "Visibility\\nof turbines");
  // Two breaks in a row must stay two, and a lone backslash at the end is not half a break, so it
  // has to come through unchanged.
  EXPECT_EQ(TitleForStore(TitleForEdit("a\\n\\nb\\")), "a\\n\\nb\\");
}

// Each failing row breaks one rule and keeps the others, so the message shows which check caught
// it. For example, 4001 leaves a remainder of 1 when divided by 50, while 4050 is exactly 54 times
// 75 and fails just because 75 is not a multiple of 50.
TEST(ZviPageChecks, DefinitionGrid) {
  struct Case {
    int32_t e, n, radius, res, hres;
    const char* message;
    // The control the problem is reported against, 0 when there is none: 3105 when the radius
    // takes part, 3108 when the two resolutions do not fit each other.
    int control;
  } const cases[] = {
      {4000, 4000, 4000, 50, 50, "", 0},
      {4001, 4001, 4001, 50, 50, "Resolution must divide exactly into radius", 3105},
      {3999, 4000, 4000, 50, 50, "Radius creates negative locations", 3105},
      {4000, 3999, 4000, 50, 50, "Radius creates negative locations", 3105},
      {4000, 4000, 4000, 25, 50, "ZVI resolution must not be less than the height data resolution", 3108},
      {5000, 5000, 4050, 75, 50, "ZVI resolution must be a multiple of the height data resolution", 3108},
  };
  for (const Case& c : cases) {
    const CQvEchoPageProblem p = CheckZVIGrid(c.e, c.n, c.radius, c.res, c.hres);
    EXPECT_EQ(p.message, c.message) << c.radius << " " << c.res;
    EXPECT_EQ(p.control, c.control) << c.message;
  }
}

TEST(ZviPageChecks, Region) {
  struct Case {
    int32_t west, south, east, north;
    bool relative;
    int32_t spacing, specify, radius;
    const char* message;
    int control;
  } const cases[] = {
      {-4000, -4000, 4000, 4000, true, 50, 0, 0, "", 0},
      {0, 0, 8000, 8000, false, 50, 0, 0, "", 0},
      {-4001, -4000, 4000, 4000, true, 50, 0, 0, "Absolute location cannot be less than 0", 3502},
      {0, -1, 8000, 8000, false, 50, 0, 0, "Absolute location cannot be less than 0", 3503},
      {8000, 0, 8000, 8000, false, 50, 0, 0, "East must be greater than West", 3502},
      {0, 9000, 8000, 8000, false, 50, 0, 0, "North must be greater than South", 3503},
      {0, 0, 8010, 8000, false, 50, 0, 0, "Spacing must divide exactly into (east - west)", 3502},
      {0, 0, 8000, 8010, false, 50, 0, 0, "Spacing must divide exactly into (north - south)", 3503},
      {0, 0, 8000, 8000, false, 50, 1, 0, "Display radius must be greater than zero", 3512},
      // A spacing that never passed its own check is refused, not divided by.
      {0, 0, 8000, 8000, false, 0, 0, 0, "Spacing must divide exactly into (east - west)", 3502},
  };
  for (const Case& c : cases) {
    // The centre keeps its default, which the InitialiseRegion results below show to be 4000 each
    // way. A relative west of -4001 is therefore -1 in absolute terms and is refused, while -4000
    // lands on 0 and passes.
    CZVIRegionValues v;
    v.West = c.west, v.South = c.south, v.East = c.east, v.North = c.north;
    v.Relative = c.relative, v.Spacing = c.spacing;
    // The radius is checked just when it is specified: the passing rows have a radius of 0 with
    // the choice off.
    v.SpecifyCircleRad = c.specify, v.DisplayRadius = c.radius;
    const CQvEchoPageProblem p = CheckZVIRegion(v);
    EXPECT_EQ(p.message, c.message) << c.west << "," << c.east;
    EXPECT_EQ(p.control, c.control) << c.message;
  }
  CZVIRegionValues v;
  v.Relative = false;
  // Absolute edges are the centre less and plus the radius: 4000 - 4000 = 0 and 4000 + 4000 =
  // 8000.
  InitialiseRegion(&v, 4000);
  EXPECT_EQ((std::array{v.West, v.South, v.East, v.North}), (std::array{0, 0, 8000, 8000}));
  v.Relative = true;
  // Relative edges are offsets from the centre, so they are the radius itself with either sign.
  InitialiseRegion(&v, 1000);
  EXPECT_EQ((std::array{v.West, v.South, v.East, v.North}), (std::array{-1000, -1000, 1000, 1000}));
}

// Gives each test a project in its own temporary folder and a run with one wind farm. The second
// layout is on disk but not in the run until a test adds it.
class ZviSheetRun : public ::testing::Test {
 protected:
  void SetUp() override {
    project = zvitest::MakeProject(dir);
    folder = project->GetFolder();
    std::vector<std::pair<int32_t, int32_t>> twenty;
    // The number of turbines matters: the automatic groups below split these 20 into four groups
    // of 5.
    for (int i = 0; i < 20; ++i) twenty.emplace_back(3000 + 50 * i, 4000);
    zvitest::WriteLayout(project.get(), folder + "/wf1.QVL", twenty);
    zvitest::WriteLayout(project.get(), folder + "/wf2.QVL", {{5000, 5000}, {5100, 5000}});
    run = std::make_unique<CZVIData>(project.get());
    run->ResetData();
    run->Farms.resize(1);
    run->Farms[0].LayoutFile = "wf1.QVL";
  }
  // Members are destroyed in reverse order, so the run goes before the project it points to, and
  // the folder goes last.
  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
  std::string folder;
  std::unique_ptr<CZVIData> run;
};

TEST_F(ZviSheetRun, LoadThenStoreUnchangedNeedsNoRecalculation) {
  run->ExcBoundary = 3;
  run->CountNumber = 3;
  run->LegendTitle = "Seen\\nfrom here";
  // Taken before the first load, so that both passes are compared with the untouched run.
  const CZVICalcSettings before = CalcSettingsOf(*run);
  for (int form : {1, 2}) {
    CQvSightSheetData d;
    LoadSheetData(*run, form, false, d);
    EXPECT_EQ(d.singleTurbine, 1);
    // Count number 3 is shown as a single turbine at a position counted from 0, hence 2. Storing
    // adds the 1 back.
    EXPECT_EQ(d.turbinePosition, 2);
    EXPECT_EQ(d.Title, "Seen\r\nfrom here");
    EXPECT_FALSE(StoreSheetData(d, *run));
    EXPECT_FALSE(NeedsRecalculation(before, *run)) << form;
    EXPECT_EQ(run->LegendTitle, "Seen\\nfrom here");
    EXPECT_EQ(run->CountNumber, 3);
  }
}

// The form given to LoadSheetData decides which values StoreSheetData writes: form 2 takes the
// title but not the viewing height, form 1 the reverse. Edits to the other form's values are
// dropped without notice.
TEST_F(ZviSheetRun, CalculationValuesOnlyWithTheParameterForm) {
  CQvSightSheetData d;
  LoadSheetData(*run, 2, false, d);
  d.ViewHeight = 2.5f;   // a calculation value the display form does not take
  d.Title = "Other";
  StoreSheetData(d, *run);
  EXPECT_EQ(run->ViewHeight, 2.0f);
  EXPECT_EQ(run->LegendTitle, "Other");
  CQvSightSheetData p;
  LoadSheetData(*run, 1, false, p);
  p.ViewHeight = 2.5f;
  p.Title = "Ignored";
  p.singleTurbine = 0;
  StoreSheetData(p, *run);
  EXPECT_EQ(run->ViewHeight, 2.5f);
  EXPECT_EQ(run->LegendTitle, "Other");
  EXPECT_EQ(run->CountNumber, 0);
}

// Shape packs two choices: 1 for circular and 2 for per farm. So 3 loads as both, and clearing
// circular stores 2.
TEST_F(ZviSheetRun, RegionAndShapeFromTheRegionPage) {
  run->Mode = 1;
  run->Shape = 3;
  run->SpecifyCircleRad = 0;
  run->Radius = 3000;
  CQvSightSheetData d;
  LoadSheetData(*run, 2, false, d);
  EXPECT_EQ(d.circular, 1);
  EXPECT_EQ(d.perFarm, 1);
  EXPECT_EQ(d.displayRadius, 3000);
  d.circular = 0;
  d.displayRadius = 1234;  // not specified: the ZVI radius is stored
  StoreSheetData(d, *run);
  EXPECT_EQ(run->Shape, 2);
  EXPECT_EQ(run->DisplayCircleRad, 3000);
  // Outside mode 1 the per-farm choice does not apply, so the stored 2 loads as 0 and goes back as
  // shape 0. The same sheet data is reused, so Load must also overwrite the old 1.
  run->Mode = 0;
  LoadSheetData(*run, 2, false, d);
  EXPECT_EQ(d.perFarm, 0);
  StoreSheetData(d, *run);
  EXPECT_EQ(run->Shape, 0);
}

// With the new-run argument true, Load works the region out from the centre and radius: 5000 -
// 2000 = 3000 for west and 6000 + 2000 = 8000 for north.
TEST_F(ZviSheetRun, NewRunRegionIsTheSquareAroundTheCentre) {
  run->CentreEast = 5000, run->CentreNorth = 6000, run->Radius = 2000, run->RadiusCalcWT = 0;
  CQvSightSheetData d;
  LoadSheetData(*run, 1, true, d);
  StoreSheetData(d, *run);
  EXPECT_EQ((std::array{run->West, run->South, run->East, run->North}),
            (std::array{3000, 4000, 7000, 8000}));
}

TEST_F(ZviSheetRun, AdditionalFarmSymbolsNeverStandAtTheCentre) {
  run->Farms.resize(2);
  run->Farms[1].LayoutFile = "wf2.QVL";
  run->Farms[0].SymbolPosition = 1;
  run->Farms[1].SymbolPosition = 1;
  CQvSightSheetData d;
  LoadSheetData(*run, 2, false, d);
  EXPECT_EQ(d.SymbolPosition[0], 1);
  EXPECT_EQ(d.SymbolPosition[1], 0);
  // Put back by hand after loading, so that Store has to enforce the rule as well as Load.
  d.SymbolPosition[1] = 1;
  d.FarmLabel[1] = "East";
  StoreSheetData(d, *run);
  EXPECT_EQ(run->Farms[1].SymbolPosition, 0);
  EXPECT_EQ(run->Farms[1].QuorvaneLabel, "East");
}

TEST_F(ZviSheetRun, AutomaticGroupsFromTheLayouts) {
  plat::ScopedScriptedMessages msgs;
  CQvSightSheetData d;
  LoadSheetData(*run, 1, false, d);
  d.CountType = 0;
  ASSERT_TRUE(ComputeAutoGroups(d));
  EXPECT_EQ(d.autoTotal, 20);
  const std::pair<int, int> want[] = {{1, 5}, {6, 10}, {11, 15}, {16, 20}};
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(d.groups[g].From, want[g].first) << g;
    EXPECT_EQ(d.groups[g].To, want[g].second) << g;
  }
  // A cumulative run with a missing additional layout keeps the groups, automatic.
  d.Mode = 1;
  d.additional = 1;
  d.farms.LayoutFile[1] = "gone.QVL";
  // Turned on so that the check below shows the failed call turning it off.
  d.GroupsCustom = 1;
  msgs->Clear();
  EXPECT_FALSE(ComputeAutoGroups(d));
  EXPECT_EQ(d.GroupsCustom, 0);
  EXPECT_EQ(d.groups[3].To, 20);
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Could not find layout file\n\ngone.QVL");
  d.farms.LayoutFile[1] = "wf2.QVL";
  d.CountType = 2;
  // The second group now ends at 2, where the twenty turbines gave 10.
  ASSERT_TRUE(ComputeAutoGroups(d));
  EXPECT_EQ(d.groups[0].From, 1);
  EXPECT_EQ(d.groups[1].To, 2);
}

TEST_F(ZviSheetRun, LayoutEntryChecks) {
  EXPECT_EQ(CheckLayoutEntry(folder, "", 3101).message, "A layout file must be specified");
  EXPECT_EQ(CheckLayoutEntry(folder, "nothere.QVL", 3801).message,
            "Could not find layout file\n\nnothere.QVL");
  // The control passed in comes back with the problem, which lets several pages share the check.
  EXPECT_EQ(CheckLayoutEntry(folder, "nothere.QVL", 3801).control, 3801);
  EXPECT_FALSE(CheckLayoutEntry(folder, "wf1.qvl", 3101));  // found without regard to case
  const std::string deep(300, 'x');
  // This name matches no file either, so the message shows that the length is checked before the
  // file is looked for.
  EXPECT_EQ(CheckLayoutEntry(folder, deep, 3101).message.rfind(
                "The full file path must be less than 260 characters long:\n\n", 0),
            0u);
  // A layout in the project folder is stored by name alone, without the folder.
  EXPECT_EQ(StoredLayoutName(folder, folder + "/wf1.QVL"), "wf1.QVL");
}

}  // namespace
