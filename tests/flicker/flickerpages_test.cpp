// The run-data sheet's and option dialogs' values and checks.
#include "flicker/flickerpages.h"

#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

// The values of a case are west, south, east, north, the origin's east and north, the spacing, and
// whether the bounds are relative to the origin. The first case adds the origin: -4000 + 4000 = 0
// and 4000 + 4000 = 8000. The case with south at -1 also has a height of 1001, no multiple of 50,
// and still gets the message about the location, so that check comes first. East equal to West is
// refused too.
TEST(ShadeMapPage, RelativeBoundsAreCheckedInOrderAndStoredAbsolute) {
  CQvShadeSheetData d;
  struct Case {
    CQvShadeMapValues shown;
    std::string message;
    int control;
  } cases[] = {
      {{-4000, -4000, 4000, 4000, 4000, 4000, 50, true}, "", 0},
      {{0, 0, 8010, 8000, 4000, 4000, 50, false},
       "The distance West to East must be a multiple of the grid spacing", idcShadeSpacing},
      {{0, 0, 8000, 8010, 4000, 4000, 50, false},
       "The distance South to North must be a multiple of the grid spacing", idcShadeSpacing},
      {{-200, 0, 800, 1000, 100, 0, 50, true}, "Absolute location cannot be less than 0",
       idcShadeWest},
      {{0, -1, 800, 1000, 100, 0, 50, true}, "Absolute location cannot be less than 0",
       idcShadeSouth},
      {{500, 0, 500, 1000, 0, 0, 50, false}, "East must be greater than West", idcShadeWest},
      {{0, 900, 500, 100, 0, 0, 50, false}, "North must be greater than South", idcShadeSouth},
      // The origin may lie outside the region.
      {{100, 100, 200, 200, 0, 0, 50, false}, "", 0},
  };
  for (const Case& c : cases) {
    // A case without a problem has an empty message and control 0; otherwise control names the
    // field the message belongs to.
    const CQvShadeProblem p = CheckShadeMap(c.shown, &d);
    EXPECT_EQ(p.message, c.message) << c.shown.west << " " << c.shown.east;
    EXPECT_EQ(p.control, c.control);
  }
  CQvShadeSheetData first;
  // A problem converts to true, so false means the values were accepted. The first case is stored
  // once more into a fresh struct, because d has been through all the others.
  ASSERT_FALSE(CheckShadeMap(cases[0].shown, &first));
  EXPECT_EQ(first.West, 0);
  EXPECT_EQ(first.East, 8000);
  EXPECT_EQ(first.South, 0);
  EXPECT_EQ(first.North, 8000);
  // Switching the display shows the same region both ways.
  first.OriginEast = 413000, first.OriginNorth = 5613000;
  // The region reaches 4000 m from the origin on each side, so its relative bounds are -4000 and
  // 4000: 409000 - 413000 and 5617000 - 5613000.
  first.West = 409000, first.East = 417000, first.South = 5609000, first.North = 5617000;
  const CQvShadeMapValues rel = ShownShadeMap(first, true), abs = ShownShadeMap(first, false);
  EXPECT_EQ(rel.west, -4000);
  EXPECT_EQ(rel.north, 4000);
  EXPECT_EQ(abs.west, 409000);
  CQvShadeSheetData back;
  // rel carries the origin and the relative flag along with the bounds, which is all the check
  // needs to get back to absolute values in an empty struct.
  ASSERT_FALSE(CheckShadeMap(rel, &back));
  EXPECT_EQ(back.West, 409000);
  EXPECT_EQ(back.North, 5617000);
}

TEST(ShadeFilePage, TheLayoutMustBeNamedShortEnoughAndThere) {
  qvtest::TempDir dir;
  dir.Write("Site/Layout1.QVL", "x");
  dir.Write("Other/Far.QVL", "x");
  const std::string base = dir / "Site";
  std::string layout;
  EXPECT_EQ(CheckShadeFilePage(base, &layout).message, "A layout file must be specified");
  // The name alone has 304 characters, over the limit before the folder is put in front of it.
  layout = std::string(300, 'a') + ".QVL";
  // rfind with position 0 matches only at the very start, so this checks how the message begins
  // and leaves the long path after it open.
  EXPECT_EQ(CheckShadeFilePage(base, &layout).message.rfind(
                "The full file path must be less than 260 characters long:\n\n" + base, 0),
            0u);
  layout = "Missing.QVL";
  const CQvShadeProblem p = CheckShadeFilePage(base, &layout);
  EXPECT_EQ(p.message, "Could not find layout file\n\nMissing.QVL");
  EXPECT_EQ(p.control, idcShadeLayout);
  layout = base + "/Layout1.QVL";
  // The check also rewrites the name through the pointer: a full path to a file in the project
  // folder is stored as the bare file name.
  EXPECT_FALSE(CheckShadeFilePage(base, &layout));
  EXPECT_EQ(layout, "Layout1.QVL");
  // A layout in another folder keeps its way there from the project folder.
  layout = dir / "Other/Far.QVL";
  EXPECT_FALSE(CheckShadeFilePage(base, &layout));
  // The stored way uses backslashes, although the path was given with forward slashes.
  EXPECT_EQ(layout, "..\\Other\\Far.QVL");
}

TEST(ShadeRanges, BoundsAreInclusiveAsSinglePrecisionFieldsHoldThem) {
  // The bound itself is allowed and the next tenth above it is not; the chord below shows the same
  // at its lower end.
  EXPECT_TRUE(InShadeRange(180.0f, shaderange::kSunHeight));
  EXPECT_FALSE(InShadeRange(180.1f, shaderange::kSunHeight));
  EXPECT_TRUE(InShadeRange(0.1f, shaderange::kChord));
  EXPECT_FALSE(InShadeRange(0.09f, shaderange::kChord));
  EXPECT_TRUE(InShadeRange(3000, shaderange::kYear));
  EXPECT_FALSE(InShadeRange(0, shaderange::kYear));
  // The number stored as the distance mode picks the field that belongs to it: 0 for metres, 3 for
  // chords.
  EXPECT_EQ(ShadeModeField(0), idcShadeMetres);
  EXPECT_EQ(ShadeModeField(3), idcShadeChords);
  EXPECT_TRUE(IsOfferedVisibilityMode(1));
  EXPECT_TRUE(IsOfferedVisibilityMode(3));
  // A run can hold mode 2, as the reference tests set it, but the dialog does not offer it.
  EXPECT_FALSE(IsOfferedVisibilityMode(0));
  EXPECT_FALSE(IsOfferedVisibilityMode(2));
}

TEST(ShadeSheetValues, GoBackIntoTheRunAsTheyCame) {
  plat::ScopedScriptedMessages quiet;
  CQVProject project;
  CFlikData run(&project), copy(&project);
  run.LayoutFile = "Layout1.QVL", run.UseSpecifiedGeom = 1, run.TurbineAveChord = 2.5f;
  // Values such as a sun height of 3 and a spacing of 25 differ from a new run's 2 and 50, so copy
  // cannot match just by keeping its own defaults.
  run.MaxMode = 2, run.MaxBTips = 12, run.MinimumSunHeight = 3.0f, run.ShadowYear = 2025;
  run.West = 409000, run.OriginNorth = 5613000, run.GridSpacing = 25, run.UseCurvature = 0;
  // Takes the run through the sheet's values and back. The bare layout name must come through
  // without the project folder being added.
  StoreShadeSheetValues(ShadeSheetValues(run, "/p"), copy);
  EXPECT_EQ(copy.LayoutFile, "Layout1.QVL");
  EXPECT_EQ(copy.UseSpecifiedGeom, 1);
  EXPECT_FLOAT_EQ(copy.TurbineAveChord, 2.5f);
  EXPECT_EQ(copy.MaxMode, 2);
  EXPECT_EQ(copy.MaxBTips, 12);
  EXPECT_EQ(copy.ShadowYear, 2025);
  EXPECT_EQ(copy.West, 409000);
  EXPECT_EQ(copy.OriginNorth, 5613000);
  EXPECT_EQ(copy.GridSpacing, 25);
  EXPECT_EQ(copy.UseCurvature, 0);
}

TEST(ShadeRealWorld, ChecksOnOkInOrder) {
  CQvShadeRealWorldValues v;
  // With None specified set, the missing file name is no problem.
  v.none = 1;
  EXPECT_FALSE(CheckShadeRealWorld("/p", &v));
  v.none = 0;
  v.ShadowYear = 2025;
  // Checked in this order: file name, data year against the 2025 set above, then what the period
  // allows. Period 0 is hourly, 1 daily and 2 monthly. Daily data rule out the wind angle and
  // monthly data the wind speed. The test writes no met.txt, yet the name is accepted, so unlike
  // the layout its presence is not checked.
  struct Case {
    std::string file;
    int32_t dataYear, ignore, period, angle, speed;
    std::string message;
    int control;
  } cases[] = {
      {"", 2025, 0, 0, 1, 1, "Please specify a data file or set the None specified flag",
       idcRealFile},
      {"met.txt", 2024, 0, 0, 1, 1,
       "The calculation year is not the same as the real data year.\n"
       "Change them to match or switch on the ignore data year check.",
       idcRealDataYear},
      {"met.txt", 2024, 1, 0, 1, 1, "", 0},
      {"met.txt", 2025, 0, 1, 1, 0,
       "The calculation is being made with a daily data period,\n"
       "therefore wind direction angle cannot be used.",
       idcRealWindAngle},
      {"met.txt", 2025, 0, 2, 0, 1,
       "The calculation is being made with a monthly data period,\n"
       "therefore wind speed cannot be used.",
       idcRealWindSpeed},
      {"met.txt", 2025, 0, 0, 1, 1, "", 0},  // hourly takes both
  };
  // All fields are set anew for each case, as v is shared and the check may rewrite the file name.
  for (const Case& c : cases) {
    v.TimeSeries = c.file, v.DataYear = c.dataYear, v.IgnoreYear = c.ignore, v.Period = c.period;
    v.UseWindAngle = c.angle, v.UseWindSpeed = c.speed;
    const CQvShadeProblem p = CheckShadeRealWorld("/p", &v);
    EXPECT_EQ(p.message, c.message) << c.file << c.period;
    EXPECT_EQ(p.control, c.control);
  }
  v.TimeSeries = "/p/Data/met.txt";
  EXPECT_FALSE(CheckShadeRealWorld("/p", &v));
  EXPECT_EQ(v.TimeSeries, ".\\Data\\met.txt");
  v.TimeSeries = std::string(270, 'm');
  EXPECT_EQ(CheckShadeRealWorld("/p", &v).message.rfind(
                "The full data file path must be less than 260 characters long:\n\n/p/", 0),
            0u);
  EXPECT_EQ(RealWorldVisibilityCheckText(1), "Use sunlight hours");
  EXPECT_EQ(RealWorldVisibilityRangeText(0), "Sunlight visibility can vary from 0% to 100%:");
}

TEST(ShadeListDialog, EnablingFollowsTheGroupingAndTheListSwitches) {
  CQvShadeListChoice c;
  // Grouping 2 puts the houses together in the merged text, grouping 1 the turbines. With no list
  // chosen yet, the shutdown and date choices stay off.
  c.grouping = 2;
  CQvShadeListEnabling e = ShadeListEnabling(c);
  EXPECT_FALSE(e.houseButtons);
  EXPECT_FALSE(e.windowButtons);
  EXPECT_TRUE(e.turbineButtons);
  EXPECT_FALSE(e.shutdown);
  EXPECT_FALSE(e.dateDisplay);
  EXPECT_EQ(e.mergedText, "List merged times for all houses");
  // Both switches are added to the same choice, still with grouping 2. Choosing one house opens
  // the window buttons here, but not under grouping 1 below.
  c.eachEvent = 1;
  c.oneHouse = 1;
  e = ShadeListEnabling(c);
  EXPECT_TRUE(e.houseButtons);
  EXPECT_TRUE(e.houseCombo);
  EXPECT_TRUE(e.windowButtons);
  EXPECT_FALSE(e.windowEdit);
  EXPECT_TRUE(e.dateDisplay);
  c = {};
  c.grouping = 1;
  c.oneHouse = 1;
  e = ShadeListEnabling(c);
  EXPECT_TRUE(e.houseCombo);
  EXPECT_FALSE(e.windowButtons);  // grouped by house: no window choice
  EXPECT_EQ(e.mergedText, "List merged times for all turbines");
  c = {};
  c.grouping = 2;
  // Enabling goes in steps: merged times allow the shutdown list, and only once that is switched
  // on can its format be edited.
  c.merged = 1;
  e = ShadeListEnabling(c);
  EXPECT_TRUE(e.shutdown);
  EXPECT_FALSE(e.format);
  c.shutdown = 1;
  EXPECT_TRUE(ShadeListEnabling(c).format);
  // A window number above the count is brought down to it; one within it stays.
  EXPECT_EQ(ClampShadeWindow(5, 3), 3);
  EXPECT_EQ(ClampShadeWindow(2, 3), 2);
  EXPECT_STREQ(kShadeShutdownDefault, "%d-%m;%R:%r;%S:%s;%B:%b;%E:%e");
  const CQvShadeGraphEnabling g = ShadeGraphEnabling(false, true, true, false);
  EXPECT_FALSE(g.windowButtons);
  EXPECT_FALSE(g.windowEdit);
  EXPECT_TRUE(g.turbineCombo);
  EXPECT_FALSE(g.realWorld);
  // The grid's name drops the folder and keeps the run's base name. The flag chooses between the
  // two extensions.
  EXPECT_EQ(ShadeMapGridName("/p/ShadowFlicker/KSMP001.QVK", false), "KSMP001.KGM");
  EXPECT_EQ(ShadeMapGridName("KSMP001.QVK", true), "KSMP001.KTM");
}
