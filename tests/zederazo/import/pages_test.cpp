/*
 * Takes wind field file names through the import steps without opening a window. CheckFieldFileSet
 * sorts the chosen names into a set, the Initialise functions read that set's files into a region,
 * and StepOutputAxis fits a line of whole cells inside the data. The check functions return their
 * message as a value, so the tests compare texts directly. A leading true selects WindSim and
 * false MeteoDyn in the calls that take such a flag. Tests that need files write them into a
 * temporary folder of their own.
 */
#include "zederazo/import/importpages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/zederazo/import/importfixtures.h"

namespace {

// Builds paths only and writes no file, which is enough because CheckFieldFileSet is expected to
// judge a set by its names. The given order is kept, so the same helper makes shuffled input and
// the sorted list expected back.
std::vector<std::string> WindSimNames(const std::vector<std::pair<int, int>>& dirHeights) {
  std::vector<std::string> names;
  for (auto [d, h] : dirHeights) names.push_back("/w/run/" + qvtest::WindSimLayout::velocityName(d, h));
  return names;
}

TEST(FieldFileSet, OrderedByHeightThenDirectionWithWhatIsMissingOrUneven) {
  // Twelve directions at three heights, one missing: named, and Initialise stays off.
  std::vector<std::string> chosen;
  // Heights come unsorted and directions descend, so the ascending order checked below can only
  // come from CheckFieldFileSet. 12 x 3 = 36 combinations less the one left out gives 35 files.
  for (int h : {100, 50, 80})
    for (int d = 330; d >= 0; d -= 30)
      if (!(h == 80 && d == 120)) chosen.push_back("/m/" + qvtest::MeteoDynName(d, h));
  CQVFieldFileSet set = CheckFieldFileSet(chosen, false);
  EXPECT_FALSE(set.complete);
  EXPECT_EQ(set.message,
            "There are 12 directions and 3 heights.\n\nThere are 1 files missing. The first 1 are :\n\n"
            "Height =  80.00,  direction = 120.00\n");
  EXPECT_FALSE(FieldInitialiseEnabled(false, {}, set));
  ASSERT_EQ(set.files.size(), 35u);
  // Height is the outer key and direction the inner one: entries 0 to 11 are the twelve directions
  // at 50, so entry 12 is direction 0 at 80. The gap at 80 and 120 comes later and does not shift
  // either entry.
  EXPECT_EQ(set.files[0], "/m/" + qvtest::MeteoDynName(0, 50));
  EXPECT_EQ(set.files[12], "/m/" + qvtest::MeteoDynName(0, 80));
  EXPECT_EQ(set.heights, (std::vector<float>{50, 80, 100}));

  // 0, 90, 180, 270 and 45: a warning, the set complete; a second file of one
  // combination is dropped.
  std::vector<std::string> five = WindSimNames({{270, 50}, {0, 50}, {90, 50}, {45, 50}, {180, 50}});
  // The folder differs but direction 90 and height 50 repeat. The path from /w/run, which came
  // first, must be the one that stays in the set.
  five.push_back("/other/" + qvtest::WindSimLayout::velocityName(90, 50));
  set = CheckFieldFileSet(five, true);
  EXPECT_TRUE(set.complete);
  // The gaps are 45, 45, 90, 90 and 90 degrees, hence the warning. Unlike a missing file, uneven
  // spacing leaves the set complete.
  EXPECT_EQ(set.message,
            "There are 5 directions and 1 heights.\n\nThe directions are not evenly spaced around the "
            "compass.\n\nCheck that all files have been included.");
  EXPECT_EQ(set.files, WindSimNames({{0, 50}, {45, 50}, {90, 50}, {180, 50}, {270, 50}}));
  EXPECT_TRUE(FieldInitialiseEnabled(true, "dtm.log", set));
  // For WindSim a complete set is not enough: with an empty dtm.log name Initialise stays off.
  EXPECT_FALSE(FieldInitialiseEnabled(true, "", set));

  // 37 directions.
  std::vector<std::pair<int, int>> many;
  // Steps of 9 degrees end at 324, so all 37 directions are distinct and exceed the limit by just
  // one. The spacing is uneven too, but only the limit is reported.
  for (int d = 0; d < 37; ++d) many.push_back({d * 9, 50});
  set = CheckFieldFileSet(WindSimNames(many), true);
  EXPECT_FALSE(set.complete);
  EXPECT_EQ(set.message, "There are 37 directions and 1 heights.\n\nThe number of directions must not be more than 36.");

  // Even and complete: no message. Names without the markers are no combination.
  set = CheckFieldFileSet(WindSimNames({{0, 50}, {120, 50}, {240, 50}, {240, 80}, {0, 80}, {120, 80}}), true);
  EXPECT_TRUE(set.complete);
  EXPECT_EQ(set.message, "");
  EXPECT_EQ(set.files.size(), 6u);
  // With no usable name the set is empty, and an empty set must not count as complete.
  set = CheckFieldFileSet({"/w/notes.txt"}, true);
  EXPECT_FALSE(set.complete);
  EXPECT_TRUE(set.files.empty());
}

TEST(FieldOutputGrid, StepsTheAnchorOntoWholeCellsInsideTheData) {
  struct Case {
    int64_t anchor;
    double low, high;
    int32_t cell;
    int64_t outLow, outHigh;
    int32_t count;
  } cases[] = {
      {1525, 1000.0, 2000.0, 25, 1000, 2000, 41},  // 41 points of 25 m
      {1528, 1003.4, 2000.0, 25, 1028, 1978, 39},  // never outside the data
      {5012, 4000.0, 6500.0, 25, 4012, 6487, 100},  // the WindSim middle column 5012.4
      {1100, 1000.0, 1240.0, 20, 1000, 1240, 13},
  };
  for (const Case& c : cases) {
    // The axis goes from the anchor in whole cells both ways and stops before it would leave the
    // data. For anchor 1528, 20 cells down reach 1028, as 1003 lies below 1003.4, and 18 cells up
    // reach 1978, as 2003 lies above 2000; with the anchor itself that makes 39 points.
    const CQVOutputAxis a = StepOutputAxis(c.anchor, c.low, c.high, c.cell);
    EXPECT_EQ(a.low, c.outLow) << c.anchor;
    EXPECT_EQ(a.high, c.outHigh) << c.anchor;
    EXPECT_EQ(a.count, c.count) << c.anchor;
  }
  // No step can be made with a cell of 0, so the axis must come back without points.
  EXPECT_EQ(StepOutputAxis(1000, 0, 2000, 0).count, 0);
}

// A small WindSim folder tree on disk with its file set already checked. The files exist only as
// long as this object, because dir owns the folder; keep the object alive while its paths are in
// use.
struct WindSimFolder {
  qvtest::TempDir dir;
  qvtest::WindSimLayout ws = qvtest::SmallWindSim();
  std::string dtmLog;
  CQVFieldFileSet set;
  // Passing false leaves the antall_elementy line out of dtm.log, which gives the fault case
  // below; everything else is written as usual.
  explicit WindSimFolder(bool withRows = true) {
    std::filesystem::create_directories(dir / "Hill/dtm");
    std::filesystem::create_directories(dir / "Hill/windfield/results");
    dtmLog = dir.Write("Hill/dtm/dtm.log", ws.dtmLog(withRows));
    dir.Write("Hill/dtm/view.geo", ws.viewGeo());
    std::vector<std::string> files;
    for (int h : {50, 80})
      for (int d : {0, 120, 240})
        files.push_back(dir.Write("Hill/windfield/results/" + qvtest::WindSimLayout::velocityName(d, h),
                                  ws.velocities(d, h)));
    set = CheckFieldFileSet(files, true);
  }
};

TEST(FieldRegion, WindSimInitialiseShowsTwoTextsAndCentresTheAnemometer) {
  WindSimFolder f;
  ASSERT_TRUE(f.set.complete);
  CQVWindSimGrid grid;
  CQVFieldRegion region;  // anemometer at 0, 0: no layout anemometer
  // The texts come back as a list in the order they are to be shown, and the grid and region are
  // filled through the references.
  const std::vector<CQVImportMessage> shown = InitialiseWindSimRegion(f.dtmLog, f.set, grid, region);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].information && shown[1].information);
  EXPECT_EQ(shown[0].text,
            "The WindSim data has a regional extent \nfrom     1000.0 West to      1240.0 East and\n"
            "from     2000.0 South to     2140.0 North\n\n"
            "The West -East  grid spacing varies from 20.00 to 60.00\n"
            "The South-North grid spacing varies from 20.00 to 60.00\n\n"
            "There are 7 x 5 points, giving a total of 35 points.\n\nThere are 3 directions and 2 heights");
  EXPECT_EQ(shown[1].text,
            "The data grid will be interpolated to a square cell based on the rounded minimum cell size.\n\n"
            "The West -East  grid varies from 1000 to 1240 with a spacing of 20\n"
            "The South-North grid varies from 2000 to 2140 with a spacing of 20\n\n"
            "There are 13 x 8 points, giving a total of 104 points.\n\n"
            "The analysis anemometer location will be set to a grid point near the centre of the data region.");
  EXPECT_TRUE(region.set);
  // The smallest spacing, 20, becomes the square cell: 240 / 20 + 1 = 13 points across and 140 /
  // 20 + 1 = 8 up.
  EXPECT_EQ(region.nx, 13);
  EXPECT_EQ(region.ny, 8);
  // Of the indices 0 to 12 the middle is 6, giving 1120. The 8 rows have no single middle, and the
  // lower of the two, index 3, is taken, giving 2060.
  EXPECT_EQ(region.anemometerEast, 1000 + 6 * 20);
  EXPECT_EQ(region.anemometerNorth, 2000 + 3 * 20);
  // The grid keeps the 7 uneven columns of the data, not the 13 of the output.
  EXPECT_EQ(grid.m_x.size(), 7u);
  EXPECT_EQ(DefaultFieldTitle(f.set.files[0], true), "WindSim : windfield");

  // An anemometer inside the output grid stays where it is.
  CQVFieldRegion inside;
  // This is the south-east corner of the output grid, so the test also fixes that points on the
  // limits count as inside.
  inside.anemometerEast = 1240;
  inside.anemometerNorth = 2000;
  InitialiseWindSimRegion(f.dtmLog, f.set, grid, inside);
  EXPECT_EQ(inside.anemometerEast, 1240);
  EXPECT_EQ(inside.anemometerNorth, 2000);

  // No antall_elementy: the fault list, nothing more, the region not set.
  WindSimFolder bad(false);
  CQVFieldRegion none;
  const std::vector<CQVImportMessage> fault = InitialiseWindSimRegion(bad.dtmLog, bad.set, grid, none);
  ASSERT_EQ(fault.size(), 1u);
  EXPECT_FALSE(fault[0].information);
  EXPECT_EQ(fault[0].text, "Error scanning dtm.log file - cannot proceed:\n\n"
                           "Line containing antall_elementy (number of y elements) not found.\n");
  EXPECT_FALSE(none.set);
  // A dtm.log that is not there.
  EXPECT_NE(InitialiseWindSimRegion(bad.dir / "none.log", bad.set, grid, none)[0].text.find("none.log"),
            std::string::npos);
}

TEST(FieldRegion, MeteoDynInitialiseComparesEveryFileWithTheFirst) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  // 41 points of 25 m from 1000 to 2000, 21 rows from 2000 to 2500.
  std::vector<double> xs, ys;
  for (int i = 0; i < 41; ++i) xs.push_back(1000 + 25 * i);
  for (int j = 0; j < 21; ++j) ys.push_back(2000 + 25 * j);
  std::vector<std::string> files;
  // Both files get the same points, so the comparison with the first file finds no difference
  // here.
  for (int d : {0, 180}) files.push_back(dir.Write(qvtest::MeteoDynName(d, 50), qvtest::MeteoDynField(xs, ys, d, 50)));
  CQVFieldFileSet set = CheckFieldFileSet(files, false);
  ASSERT_TRUE(set.complete);
  CQVFieldRegion region;
  region.anemometerEast = 1500;
  region.anemometerNorth = 2250;
  std::vector<CQVImportMessage> shown = InitialiseMeteoDynRegion(set, region);
  ASSERT_EQ(shown.size(), 2u);
  // Only the start is compared; the 120 characters end before the south and north figures.
  EXPECT_EQ(shown[0].text.substr(0, 120),
            "The MeteoDyn data has a regional extent \nfrom     1000.0 West to      2000.0 East with a spacing of     25.000 and\nfrom ");
  EXPECT_NE(shown[0].text.find("There are 41 x 21 points, giving a total of 861 points.\n\nThere are 2 directions and 1 heights"),
            std::string::npos);
  EXPECT_NE(shown[1].text.find("The West -East  grid varies from 1000 to 2000 with a spacing of 25\n"), std::string::npos);
  // The anemometer at 1500, 2250 lies inside the data and is not moved, so the sentence about
  // moving it must be absent.
  EXPECT_EQ(shown[1].text.find("anemometer"), std::string::npos);
  EXPECT_TRUE(region.set);
  EXPECT_EQ(region.nx, 41);
  EXPECT_EQ(region.ny, 21);
  EXPECT_EQ(DefaultFieldTitle(files[0], false), "MeteoDyn : Site");
  EXPECT_EQ(DefaultFieldTitle("/m/plain.dat", false), "MeteoDyn : ");

  // The second file lies 25 m further west.
  std::vector<double> shifted = xs;
  for (double& x : shifted) x -= 25;
  // Writing under the same name replaces files[1], so the set built earlier still names the right
  // files and need not be checked again.
  dir.Write(qvtest::MeteoDynName(180, 50), qvtest::MeteoDynField(shifted, ys, 180, 50));
  CQVFieldRegion again;
  shown = InitialiseMeteoDynRegion(set, again);
  // The west limit is now 975 against 1000. One fault text replaces the two information texts, and
  // the region stays unset.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, "The West limit in file :\n\n" + files[1] + "\n\nis different from the first file.");
  EXPECT_FALSE(again.set);
}

TEST(FieldPages, LeaveChecksInTheirOrder) {
  CQVFieldRegion ok;
  ok.west = 0;
  ok.east = 10;
  ok.south = 0;
  ok.north = 10;
  // East equals west here, so the check must refuse a width of zero as well as a negative one.
  CQVFieldRegion flat = ok;
  flat.east = 0;
  CQVFieldRegion thin = ok;
  thin.north = -1;
  struct Case {
    bool windSim;
    std::string dtm;
    size_t files;
    const CQVFieldRegion* region;
    std::string message;
    // The control the problem belongs to, or 0 when the limits are at fault or nothing is.
    int control;
  } cases[] = {
      {true, "", 0, &flat, "Please select a WindSim DTM.LOG file (\\dtm folder)", idcWSimDtmLog},
      {true, "d.log", 0, &flat, "At least one WindSim file must be specified", idcWSimBrowse},
      {false, "", 0, &flat, "At least one MeteoDyn file must be specified", idcMetDBrowse},
      {false, "", 2, &flat, "East must be greater than West", 0},
      {true, "d.log", 2, &thin, "North must be greater than South", 0},
      {true, "d.log", 2, &ok, "", 0},
  };
  // Several rows break more than one rule at once, so the message that comes back shows which
  // check runs first: the log, then the files, then the limits.
  for (const Case& c : cases) {
    const CQVImportProblem p = CheckFieldSpecStore(c.windSim, c.dtm, c.files, *c.region);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control) << c.message;
  }
  EXPECT_EQ(CheckFieldSpecNext(false, 0, true).message, "At least one MeteoDyn file must be specified");
  EXPECT_EQ(CheckFieldSpecNext(true, 3, false).message, "The grid region has not been initialised.");
  // A result without a problem converts to false, which lets a caller test it directly.
  EXPECT_FALSE(CheckFieldSpecNext(true, 3, true));
}

TEST(FieldPages, NextRunNamesAndTheModuleFolder) {
  qvtest::TempDir dir;
  EXPECT_EQ(NextRunName(dir.Path(), 'F', "SMP").baseName, "FSMP001");
  for (const char* n : {"FSMP001.QVF", "FSMP002.QVF", "fsmp010.qvf", "FSMP999.QVR"}) dir.Write(n, "x");
  // The next number follows the highest one in use and does not fill gaps: 1, 2 and 10 give 11.
  // The lower-case name counts, while the .QVR file with 999 does not.
  const CQVRunName next = NextRunName(dir.Path(), 'F', "SMP");
  EXPECT_EQ(next.baseName, "FSMP011");
  EXPECT_EQ(next.path, dir / "FSMP011.QVF");
  dir.Write("FSMP999.QVF", "x");
  // Three digits are a minimum width, not a limit, so 999 is followed by 1000.
  EXPECT_EQ(NextRunName(dir.Path(), 'F', "SMP").baseName, "FSMP1000");
  // With '*' the name has no leading letter, and the FSMP files do not count towards its number.
  EXPECT_EQ(NextRunName(dir.Path(), '*', "SMP").baseName, "SMP001");
  EXPECT_EQ(CheckRunFolder(dir.Path(), dir / "RUN.QVF"), "");
  // A subfolder is refused just like a foreign folder: the run file must lie directly in the given
  // one.
  EXPECT_EQ(CheckRunFolder(dir.Path(), dir / "Results/RUN.QVF"),
            "Wind Flow run file must be created in the project's \\ZedeRazo folder");
  EXPECT_EQ(CheckRunFolder(dir.Path(), "/elsewhere/RUN.QVF"),
            "Wind Flow run file must be created in the project's \\ZedeRazo folder");
  EXPECT_EQ(ImportGridPath("/p", "FSMP001"), "/p/ZedeRazo/Results/FSMP001.FTV");
}

}  // namespace
