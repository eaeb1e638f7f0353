// The 3D run-data sheet's page checks and transfers, without windows.
#include "scene3d/data/scenepagechecks.h"

#include "scene3d/data/qvscenedata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

// Exercises the checks and transfers behind the run-data sheet as plain functions on value
// structs, so no window is needed. A check returns a CQvScenePageProblem that tests false when
// nothing is wrong and otherwise carries the message and, for many, the control it concerns.
// Several functions also change the values they are given: they shorten a path, turn to another
// wind farm or reset a viewpoint. The tests therefore look at the struct after the call as well as
// at the problem.
TEST(ScenePageChecks, AFullPathOf260CharactersIsRefusedAnd259Accepted) {
  const std::string folder = "/p";
  for (const size_t length : {259u, 260u}) {
    // The 1 is for the separator: 256 letters after "/p/" make 259 characters, 257 make 260.
    const std::string name(length - folder.size() - 1, 'a');
    std::string full;
    const CQvScenePageProblem p = CheckSceneFilePath(folder, name, idcSceneTerrainFile, &full);
    EXPECT_EQ(full.size(), length);
    EXPECT_EQ(bool(p), length == 260) << length;
    if (p) {
      EXPECT_EQ(p.message, "The full file path must be less than 260 characters long:\n\n" + full);
      EXPECT_EQ(p.control, idcSceneTerrainFile);
    }
  }
}

// A run colour is laid out as red, green, blue, alpha from the high byte down, a screen colour as
// blue, green, red. 0xA0AADCFF thus loses its FF and becomes 0xDCAAA0.
TEST(ScenePageChecks, ColoursTurnRedIntoTheLowByteAndComeBackOpaque) {
  EXPECT_EQ(SceneColourToScreen(0xA0AADCFFu), 0xDCAAA0u);
  EXPECT_EQ(SceneColourToScreen(0x283C8CFFu), 0x8C3C28u);
  EXPECT_EQ(SceneColourFromScreen(0x8C3C28u), 0x283C8CFFu);
  // A run colour with another alpha comes back with FF.
  EXPECT_EQ(SceneColourFromScreen(SceneColourToScreen(0x11223300u)), 0x112233FFu);
}

TEST(ScenePageChecks, TheSunNeedsADirectionAndADayTheMonthHas) {
  struct Case {
    int32_t x, y, z, month, day;
    const char* message;
  };
  // An empty message stands for no problem. The values hold no year, so 29 February passes in all
  // cases, and a vector of three zeros is refused because it has no direction.
  const Case cases[] = {
      {1000, -1000, 1000, 2, 29, ""},
      {1000, -1000, 1000, 2, 30, "Invalid day for February"},
      {1000, -1000, 1000, 4, 31, "Invalid day for April"},
      {1000, -1000, 1000, 6, 31, "Invalid day for June"},
      {1000, -1000, 1000, 9, 31, "Invalid day for September"},
      {1000, -1000, 1000, 11, 31, "Invalid day for November"},
      {1000, -1000, 1000, 12, 31, ""},
      {0, 0, 0, 1, 1, "Sun location cannot be at wind farm"},
  };
  for (const Case& c : cases) {
    CQvSceneSunValues v;
    v.xSun = c.x;
    v.ySun = c.y;
    v.zSun = c.z;
    v.month = c.month;
    v.day = c.day;
    // The checks hold whichever direction is chosen.
    for (const int32_t type : {0, 1}) {
      v.directionType = type;
      EXPECT_EQ(CheckSceneSun(v).message, c.message) << c.month << " " << c.day;
    }
  }
  CQvSceneSunValues v;
  v.zSun = v.xSun = v.ySun = 0;
  EXPECT_EQ(CheckSceneSun(v).control, idcSceneSunAltitude);
  // Latitude and longitude both 0 count as a position not yet given; one value other than 0 is
  // enough to make it one.
  EXPECT_FALSE(SceneProjectHasPosition(0, 0));
  EXPECT_TRUE(SceneProjectHasPosition(-2.5, 0));
}

TEST(ScenePageChecks, LightingPresetsSetTheirPercentagesAndCustomKeepsThem) {
  CQvSceneSunValues v;
  v.sunType = 3;
  ApplySceneLightingPreset(v);
  // Packs three percentages below 100 into one number: ambient 50, diffuse 40 and specular 0 give
  // 500000 + 4000 + 0.
  EXPECT_EQ(v.ambient * 10000 + v.diffuse * 100 + v.specular, 504000);
  // The values of preset 3 are still in v, so the same sum afterwards shows that type 0 writes
  // nothing.
  v.sunType = 0;
  ApplySceneLightingPreset(v);
  EXPECT_EQ(v.ambient * 10000 + v.diffuse * 100 + v.specular, 504000);
  v.sunType = 2;
  ApplySceneLightingPreset(v);
  EXPECT_EQ(v.specular, 30);
}

TEST(ScenePageChecks, FogStartMustLieBelowItsEndAndTheSkyImageIsRequiredOnlyForTheImageSky) {
  CQvSceneFogValues fog;
  // Equal values are refused too: the start must be strictly less.
  fog.start = fog.end = 500;
  EXPECT_EQ(CheckSceneFog(fog).message, "Start must be less than end");
  EXPECT_EQ(CheckSceneFog(fog).control, idcSceneFogStart);
  fog.start = 0;
  fog.end = 10;
  EXPECT_FALSE(CheckSceneFog(fog));

  CQvSceneSkyValues sky;
  EXPECT_FALSE(CheckSceneSky("/p", sky));
  sky.skyType = 1;
  EXPECT_EQ(CheckSceneSky("/p", sky).message, "A sky image file must be specified");
  // The check rewrites a path under the project folder in place, relative and with backslashes.
  // The test creates no such image, so a name is enough to pass.
  sky.imageFile = "/p/Sky/dome.png";
  EXPECT_FALSE(CheckSceneSky("/p", sky));
  EXPECT_EQ(sky.imageFile, ".\\Sky\\dome.png");
}

TEST(ScenePageChecks, TheHomePageKeepsViewpointAndTargetOnTheTerrainRegion) {
  // The order is west, south, east, north. The centre is (3000, 4000), and the default viewpoint
  // lies halfway from the south edge to it, at north (2000 + 4000) / 2 = 3000.
  const CQvSceneRegion r{1000, 2000, 5000, 6000};
  // All zero: the default location and the centre.
  CQvSceneHomeValues v;
  PlaceSceneHomeOnRegion(v, r);
  EXPECT_DOUBLE_EQ(v.east, 3000);
  EXPECT_DOUBLE_EQ(v.north, 3000);
  EXPECT_DOUBLE_EQ(v.eastTarget, 3000);
  EXPECT_DOUBLE_EQ(v.northTarget, 4000);
  // A target outside is moved to the centre; leaving then says nothing.
  v.eastTarget = 9000;
  v.east = 1000;  // on the edge counts as inside
  PlaceSceneHomeOnRegion(v, r);
  EXPECT_DOUBLE_EQ(v.eastTarget, 3000);
  EXPECT_DOUBLE_EQ(v.east, 1000);
  EXPECT_FALSE(CheckSceneHomeOnRegion(v, r));
  // Leaving with the viewpoint outside, then the target outside.
  v.north = 7000;
  v.northTarget = 100;
  // One call reports one problem, the viewpoint before the target, and has already reset it on
  // return. A caller must ask again until nothing is reported, here on the third call.
  CQvScenePageProblem p = CheckSceneHomeOnRegion(v, r);
  EXPECT_EQ(p.message, "The viewpoint is not on the map region and is being reset.");
  EXPECT_TRUE(p.information);
  EXPECT_DOUBLE_EQ(v.north, 3000);
  p = CheckSceneHomeOnRegion(v, r);
  EXPECT_EQ(p.message, "The target is not on the map region and is being reset.");
  EXPECT_DOUBLE_EQ(v.northTarget, 4000);
  EXPECT_FALSE(CheckSceneHomeOnRegion(v, r));
}

TEST(ScenePageChecks, TheTerrainPageSetsAZeroHomeOnceAndLeavesAnyOther) {
  const CQvSceneRegion r{0, 0, 4000, 8000};
  CQvSceneHomeValues v;
  const CQvScenePageProblem p = SetSceneHomeFromTerrain(v, r);
  EXPECT_EQ(p.message,
            "The home viewpoint and target have been set.\n\n"
            "The target is at the centre of the region and the\n"
            "viewpoint is between the target and the south edge.");
  EXPECT_DOUBLE_EQ(v.north, 2000);
  EXPECT_DOUBLE_EQ(v.northTarget, 4000);
  // The first call left values other than 0, and that alone keeps the second from doing anything.
  EXPECT_FALSE(SetSceneHomeFromTerrain(v, r));
  CQvSceneHomeValues other;
  // A single value other than 0 makes the home count as set, so the remaining zeros are left as
  // they are.
  other.northTarget = 1;
  EXPECT_FALSE(SetSceneHomeFromTerrain(other, r));
  EXPECT_DOUBLE_EQ(other.east, 0);
}

TEST(ScenePageChecks, HomeValuesAreShownRounded) {
  // The second argument is the scale: -12.3456 times 1000 rounds to -12346, which gives three
  // decimals. A half goes up, as 1234.5 to 1235 shows.
  EXPECT_DOUBLE_EQ(SceneRoundTo(-12.3456, 1000), -12.346);
  EXPECT_DOUBLE_EQ(SceneRoundTo(45.0004, 1000), 45.0);
  EXPECT_DOUBLE_EQ(SceneRoundTo(40.005, 100), 40.01);
  EXPECT_DOUBLE_EQ(SceneRoundMetres(1234.5), 1235);
}

TEST(ScenePageChecks, TheFirstWindFarmWithoutItsFilesIsTurnedTo) {
  CQvSceneFarmValues v;
  EXPECT_FALSE(CheckSceneFarms(v));  // no wind farms: nothing to check
  v.count = 4;
  for (size_t i = 0; i < 4; ++i) v.layouts[i] = "L" + std::to_string(i) + ".QVL";
  v.layouts[2].clear();
  // The current wind farm counts from 1 while the arrays count from 0, so the gap at layouts[2] is
  // reported as wind farm 3 and current moves from 4 to 3.
  v.current = 4;
  CQvScenePageProblem p = CheckSceneFarms(v);
  EXPECT_EQ(p.message, "A layout file must be specified for wind farm 3");
  EXPECT_EQ(v.current, 3);
  v.layouts[2] = "L2.QVL";
  // Only a wind farm with its use box set needs a turbine file; the others have none here and
  // pass.
  v.useTurbine[1] = 1;
  p = CheckSceneFarms(v);
  EXPECT_EQ(p.message, "A turbine file must be specified for wind farm 2\nor un-check the use box");
  EXPECT_EQ(p.control, idcSceneTurbineFile);
  EXPECT_EQ(v.current, 2);
}

TEST(ScenePageChecks, TheCurrentWindFarmsFilesAreCheckedInThePagesOrder) {
  qvtest::TempDir dir;
  // Only the layout exists on disk. T.WTD is never written, so it is reported when the use box is
  // set and ignored when it is not.
  dir.Write("Layout1.QVL", "x");
  const std::string p = dir.Path();
  EXPECT_EQ(CheckSceneFarm(p, "", "", false).message, "A layout file must be specified");
  EXPECT_EQ(CheckSceneFarm(p, "Gone.QVL", "", false).message, "Could not find layout file\n\nGone.QVL");
  EXPECT_EQ(CheckSceneFarm(p, "Layout1.QVL", "", true).message,
            "Specify a wind turbine file or un-check the use box");
  EXPECT_EQ(CheckSceneFarm(p, "Layout1.QVL", "T.WTD", true).message, "Could not find turbine file\n\nT.WTD");
  EXPECT_FALSE(CheckSceneFarm(p, "Layout1.QVL", "T.WTD", false));
  EXPECT_FALSE(CheckSceneFarm(p, "Layout1.QVL", "", false));
}

TEST(ScenePageChecks, WindFarmsGoBackOnlyWhenTheyChanged) {
  QvSceneData run;
  run.m_nNoOfQuorvanes = 2;
  run.m_LayoutFiles = {"A.QVL", "B.QVL"};
  run.m_TurbineFiles = {"", "T.WTD"};
  run.m_UseTurbineFile = {0, 1};
  run.m_Display = {1, 1};
  CQvSceneFarmValues v;
  SceneFarmsIn(run, v);
  EXPECT_EQ(v.count, 2);
  // Slot 2 lies past the two wind farms of the run and keeps its default, shown.
  EXPECT_EQ(v.display[2], 1);
  EXPECT_EQ(v.layouts[1], "B.QVL");
  // Another case is the same file.
  v.layouts[0] = "a.qvl";
  EXPECT_FALSE(SceneFarmsOut(v, run));
  EXPECT_EQ(run.m_LayoutFiles[0], "A.QVL");
  // One real change sends the whole set back, including the layout name in its new spelling, which
  // the last line of the test finds in the run.
  v.bladeAngle = 30;
  EXPECT_TRUE(SceneFarmsOut(v, run));
  EXPECT_DOUBLE_EQ(run.m_dBladeAngle, 30);
  // A smaller count also cuts the run's lists, so B.QVL goes.
  v.count = 1;
  EXPECT_TRUE(SceneFarmsOut(v, run));
  EXPECT_EQ(run.m_nNoOfQuorvanes, 1);
  EXPECT_EQ(run.m_LayoutFiles, std::vector<std::string>{"a.qvl"});
}

TEST(ScenePageChecks, ObjectKindsAreRequiredWithFilesAndChangeOnlyWhenTheirFilesDo) {
  CQvSceneObjectValues v;
  EXPECT_FALSE(CheckSceneObjects(v));
  v.notRequired[2] = false;
  // The selected kind is not the faulty one: the check goes through the kinds and finds the hedges
  // at index 2.
  v.selected = 0;
  const CQvScenePageProblem p = CheckSceneObjects(v);
  EXPECT_EQ(p.message, "Check the no hedge files flag or select some hedge files");
  EXPECT_EQ(p.control, 3128);

  const std::string folder = "/p";
  std::vector<std::string> names;
  v.notRequired[0] = false;
  v.files[0] = {".\\Objects\\Forests\\F1.qof"};
  // The sheet's relative name and the run's full path are compared as the same file, whatever the
  // slashes and letter case.
  EXPECT_FALSE(SceneObjectKindChanged(folder, v, 0, {"/p/Objects/Forests/f1.QOF"}, &names));
  EXPECT_TRUE(SceneObjectKindChanged(folder, v, 0, {}, &names));
  EXPECT_EQ(names, v.files[0]);
  // Not required: the run's list is emptied.
  v.notRequired[0] = true;
  // The sheet still holds a file for this kind, but the flag outweighs it and the names handed
  // back are empty.
  EXPECT_TRUE(SceneObjectKindChanged(folder, v, 0, {"/p/Objects/Forests/F1.qof"}, &names));
  EXPECT_TRUE(names.empty());
}
