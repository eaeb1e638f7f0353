/*
 * Tests the rules behind the import pages by calling their functions directly: which chosen files
 * form a set, how an output grid is laid over the data, what stops the user leaving a page, and
 * what the run and rose then hold. The field tests lead from file names through CheckFieldFileSet
 * to a region initialised from files in a temporary folder; the WAsP tests lead from grid headers
 * to a rose read back from disk. Many message texts are compared in full, so a change of wording,
 * double space or line break fails here. The expected sizes follow from the layouts in the
 * fixtures header.
 */
#include "windflow/import/importpages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datadocs/settings/qvflowdata.h"
#include "datadocs/settings/qvrosedata.h"
#include "platform/messagebox.h"
#include "windflow/import/importconvert.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/import/importfixtures.h"

namespace {

namespace fs = std::filesystem;

// Builds both the input and the expected list, in the order given. The test does not create these
// paths, so the set must be judged from the names.
std::vector<std::string> WindSimNames(const std::vector<std::pair<int, int>>& dirHeights) {
  std::vector<std::string> names;
  for (auto [d, h] : dirHeights) names.push_back("/w/run/" + qvtest::WindSimLayout::velocityName(d, h));
  return names;
}

TEST(FieldFileSet, OrderedByHeightThenDirectionWithWhatIsMissingOrUneven) {
  // Twelve directions at three heights, one missing: named, and Initialise stays off.
  std::vector<std::string> chosen;
  // Heights out of order and directions falling, so the ordered result cannot come from the input
  // order. 3 x 12 names less the one for 120 degrees at 80 m leaves 35.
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
  // Height is the outer key: indexes 0 to 11 are the twelve directions at 50 m, and index 12
  // starts the 80 m block.
  EXPECT_EQ(set.files[0], "/m/" + qvtest::MeteoDynName(0, 50));
  EXPECT_EQ(set.files[12], "/m/" + qvtest::MeteoDynName(0, 80));
  EXPECT_EQ(set.heights, (std::vector<float>{50, 80, 100}));

  // 0, 90, 180, 270 and 45: a warning, the set complete; a second file of one
  // combination is dropped.
  std::vector<std::string> five = WindSimNames({{270, 50}, {0, 50}, {90, 50}, {45, 50}, {180, 50}});
  // Same direction and height as a file already listed but from another folder; the list expected
  // below keeps the earlier /w/run/ one.
  five.push_back("/other/" + qvtest::WindSimLayout::velocityName(90, 50));
  set = CheckFieldFileSet(five, true);
  // Uneven spacing warns without blocking: the set is complete although its message is not empty,
  // so callers must test the flag and not the text.
  EXPECT_TRUE(set.complete);
  EXPECT_EQ(set.message,
            "There are 5 directions and 1 heights.\n\nThe directions are not evenly spaced around the "
            "compass.\n\nCheck that all files have been included.");
  EXPECT_EQ(set.files, WindSimNames({{0, 50}, {45, 50}, {90, 50}, {180, 50}, {270, 50}}));
  // A complete set is not enough for WindSim: the same set with an empty dtm.log path keeps
  // Initialise off.
  EXPECT_TRUE(FieldInitialiseEnabled(true, "dtm.log", set));
  EXPECT_FALSE(FieldInitialiseEnabled(true, "", set));

  // 37 directions.
  std::vector<std::pair<int, int>> many;
  // Steps of 9 degrees give 0 to 324, so all 37 directions are distinct and the count is what goes
  // over the limit of 36.
  for (int d = 0; d < 37; ++d) many.push_back({d * 9, 50});
  set = CheckFieldFileSet(WindSimNames(many), true);
  EXPECT_FALSE(set.complete);
  EXPECT_EQ(set.message, "There are 37 directions and 1 heights.\n\nThe number of directions must not be more than 36.");

  // Even and complete: no message. Names without the markers are no combination.
  set = CheckFieldFileSet(WindSimNames({{0, 50}, {120, 50}, {240, 50}, {240, 80}, {0, 80}, {120, 80}}), true);
  EXPECT_TRUE(set.complete);
  EXPECT_EQ(set.message, "");
  EXPECT_EQ(set.files.size(), 6u);
  set = CheckFieldFileSet({"/w/notes.txt"}, true);
  EXPECT_FALSE(set.complete);
  EXPECT_TRUE(set.files.empty());
}

// The axis takes whole cells from the anchor both ways and stops before leaving the data. For
// anchor 1528, low 1003.4 and cell 25, 20 cells fit below (1528 - 500 = 1028) and 18 above (1528 +
// 450 = 1978), giving 20 + 18 + 1 = 39 points.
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
    const CQVOutputAxis a = StepOutputAxis(c.anchor, c.low, c.high, c.cell);
    EXPECT_EQ(a.low, c.outLow) << c.anchor;
    EXPECT_EQ(a.high, c.outHigh) << c.anchor;
    EXPECT_EQ(a.count, c.count) << c.anchor;
  }
  // A cell of 0 must give an empty axis instead of a division by zero.
  EXPECT_EQ(StepOutputAxis(1000, 0, 2000, 0).count, 0);
}

// A WindSim result tree on disk with three directions at two heights. The temporary folder is the
// first member, so it exists before the files are written and is removed after the other members
// are gone.
struct WindSimFolder {
  qvtest::TempDir dir;
  qvtest::WindSimLayout ws = qvtest::SmallWindSim();
  std::string dtmLog;
  CQVFieldFileSet set;
  // Passing false leaves the antall_elementy line out of dtm.log while the other files stay valid,
  // which isolates that one fault.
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
  const std::vector<CQVImportMessage> shown = InitialiseWindSimRegion(f.dtmLog, f.set, grid, region);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].information && shown[1].information);
  // The extents are the origin plus the last offsets, 1000 + 240 and 2000 + 140. The spacings are
  // the minimum and maximum stated in dtm.log, not measured from the axes.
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
  // The output grid differs from the 7 x 5 source: 240 / 20 + 1 = 13 columns and 140 / 20 + 1 = 8
  // rows.
  EXPECT_EQ(region.nx, 13);
  EXPECT_EQ(region.ny, 8);
  // The seventh of 13 columns is the exact middle; 8 rows have no middle one, and the lower of the
  // two candidates, index 3, is expected.
  EXPECT_EQ(region.anemometerEast, 1000 + 6 * 20);
  EXPECT_EQ(region.anemometerNorth, 2000 + 3 * 20);
  EXPECT_EQ(grid.m_x.size(), 7u);
  // The title comes from the folder above results, so the folder names made by WindSimFolder
  // matter here.
  EXPECT_EQ(DefaultFieldTitle(f.set.files[0], true), "WindSim : windfield");

  // An anemometer inside the output grid stays where it is.
  CQVFieldRegion inside;
  // The south-east corner of the output grid, which checks that points on the edge count as
  // inside.
  inside.anemometerEast = 1240;
  inside.anemometerNorth = 2000;
  InitialiseWindSimRegion(f.dtmLog, f.set, grid, inside);
  EXPECT_EQ(inside.anemometerEast, 1240);
  EXPECT_EQ(inside.anemometerNorth, 2000);

  // No antall_elementy: the fault list, nothing more, the region not set.
  WindSimFolder bad(false);
  // A fresh region, so that set can be true only if the failed call turned it on.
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
  // Even steps, unlike the WindSim layout, so one spacing of 25 can be reported and the output
  // grid matches the data point for point.
  for (int i = 0; i < 41; ++i) xs.push_back(1000 + 25 * i);
  for (int j = 0; j < 21; ++j) ys.push_back(2000 + 25 * j);
  std::vector<std::string> files;
  for (int d : {0, 180}) files.push_back(dir.Write(qvtest::MeteoDynName(d, 50), qvtest::MeteoDynField(xs, ys, d, 50)));
  CQVFieldFileSet set = CheckFieldFileSet(files, false);
  ASSERT_TRUE(set.complete);
  CQVFieldRegion region;
  // Inside the data, so the anemometer is not moved and the second text must not mention it, as
  // checked below.
  region.anemometerEast = 1500;
  region.anemometerNorth = 2250;
  std::vector<CQVImportMessage> shown = InitialiseMeteoDynRegion(set, region);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text.substr(0, 120),
            "The MeteoDyn data has a regional extent \nfrom     1000.0 West to      2000.0 East with a spacing of     25.000 and\nfrom ");
  EXPECT_NE(shown[0].text.find("There are 41 x 21 points, giving a total of 861 points.\n\nThere are 2 directions and 1 heights"),
            std::string::npos);
  EXPECT_NE(shown[1].text.find("The West -East  grid varies from 1000 to 2000 with a spacing of 25\n"), std::string::npos);
  EXPECT_EQ(shown[1].text.find("anemometer"), std::string::npos);
  EXPECT_TRUE(region.set);
  EXPECT_EQ(region.nx, 41);
  EXPECT_EQ(region.ny, 21);
  // The title uses the part of the name before _FIELD_; a name without that marker leaves it
  // empty.
  EXPECT_EQ(DefaultFieldTitle(files[0], false), "MeteoDyn : Site");
  EXPECT_EQ(DefaultFieldTitle("/m/plain.dat", false), "MeteoDyn : ");

  // The second file lies 25 m further west.
  std::vector<double> shifted = xs;
  // Both side limits move by 25 m, yet one message is expected, for West, so the comparison ends
  // at the first difference.
  for (double& x : shifted) x -= 25;
  // Overwrites the second file under its old name, so the set built earlier still applies and now
  // refers to shifted data.
  dir.Write(qvtest::MeteoDynName(180, 50), qvtest::MeteoDynField(shifted, ys, 180, 50));
  CQVFieldRegion again;
  shown = InitialiseMeteoDynRegion(set, again);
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
  // Zero width: east equal to west is refused, not just east below west.
  CQVFieldRegion flat = ok;
  flat.east = 0;
  CQVFieldRegion thin = ok;
  thin.north = -1;
  struct Case {
    bool windSim;
    // The first three rows pass the flat region as well, so they also show that a missing dtm.log
    // is reported before missing files, and missing files before a bad region.
    std::string dtm;
    size_t files;
    const CQVFieldRegion* region;
    std::string message;
    int control;
  } cases[] = {
      {true, "", 0, &flat, "Please select a WindSim DTM.LOG file (\\dtm folder)", idcWSimDtmLog},
      {true, "d.log", 0, &flat, "At least one WindSim file must be specified", idcWSimBrowse},
      {false, "", 0, &flat, "At least one MeteoDyn file must be specified", idcMetDBrowse},
      {false, "", 2, &flat, "East must be greater than West", 0},
      {true, "d.log", 2, &thin, "North must be greater than South", 0},
      {true, "d.log", 2, &ok, "", 0},
  };
  for (const Case& c : cases) {
    const CQVImportProblem p = CheckFieldSpecStore(c.windSim, c.dtm, c.files, *c.region);
    EXPECT_EQ(p.message, c.message);
    // The control is the field that belongs to the fault; 0 means there is none, as for the region
    // limits and for success.
    EXPECT_EQ(p.control, c.control) << c.message;
  }
  EXPECT_EQ(CheckFieldSpecNext(false, 0, true).message, "At least one MeteoDyn file must be specified");
  EXPECT_EQ(CheckFieldSpecNext(true, 3, false).message, "The grid region has not been initialised.");
  // A problem converts to bool and is false when nothing stops the user.
  EXPECT_FALSE(CheckFieldSpecNext(true, 3, true));
}

TEST(FieldPages, NextRunNamesAndTheModuleFolder) {
  qvtest::TempDir dir;
  EXPECT_EQ(NextRunName(dir.Path(), 'F', "SMP").baseName, "FSMP001");
  // The next number is one above the highest in use, not the first gap: 1, 2 and 10 lead to 11.
  // The lower-case name counts, and FSMP999.QVR does not because of its extension.
  for (const char* n : {"FSMP001.QVF", "FSMP002.QVF", "fsmp010.qvf", "FSMP999.QVR"}) dir.Write(n, "x");
  const CQVRunName next = NextRunName(dir.Path(), 'F', "SMP");
  EXPECT_EQ(next.baseName, "FSMP011");
  EXPECT_EQ(next.path, dir / "FSMP011.QVF");
  dir.Write("FSMP999.QVF", "x");
  // Past 999 the number grows to four digits instead of wrapping round to a name in use.
  EXPECT_EQ(NextRunName(dir.Path(), 'F', "SMP").baseName, "FSMP1000");
  // With '*' no letter goes in front, and the FSMP files do not count towards the SMP numbers.
  EXPECT_EQ(NextRunName(dir.Path(), '*', "SMP").baseName, "SMP001");
  EXPECT_EQ(CheckRunFolder(dir.Path(), dir / "RUN.QVF"), "");
  // A subfolder is refused too: the run file must lie directly in the folder.
  EXPECT_EQ(CheckRunFolder(dir.Path(), dir / "Results/RUN.QVF"),
            "Wind Flow run file must be created in the project's \\ZedeRazo folder");
  EXPECT_EQ(CheckRunFolder(dir.Path(), "/elsewhere/RUN.QVF"),
            "Wind Flow run file must be created in the project's \\ZedeRazo folder");
  EXPECT_EQ(ImportGridPath("/p", "FSMP001"), "/p/ZedeRazo/Results/FSMP001.FTV");
}

}  // namespace

namespace {

// Writes a WAsP grid in which height and column count can vary; the rest keeps the layout's
// defaults, so files differ just where a test wants them to.
std::string WaspAt(qvtest::TempDir& dir, const std::string& name, double height, int nx = 5) {
  qvtest::WaspLayout w;
  w.height = height;
  w.nx = nx;
  return dir.Write(name, qvtest::WaspFile(w));
}

TEST(WaspPages, InitialiseReadsTheHeadersInListOrderAndHeightsMustRise) {
  qvtest::TempDir dir;
  const std::string h50 = WaspAt(dir, "h50.wrg", 50), h80 = WaspAt(dir, "h80.wrg", 80),
                    h100 = WaspAt(dir, "h100.wrg", 100), wide = WaspAt(dir, "wide.wrg", 120, 6);
  CQVWaspRegion region;
  // The 80 m file comes first on purpose: files are taken in list order and not sorted, so 50 m
  // after 80 m is an error.
  std::vector<CQVImportMessage> shown = InitialiseWaspRegion({h80, h50, h100}, region);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_TRUE(shown[0].information);
  EXPECT_EQ(shown[0].text,
            "The RSF data has an origin at easting 1000, northing 2000 with a grid spacing of 25\n\n"
            "There are 5 x 4 points, giving a total of 20 stored along rows.\n\n"
            "There are 12 sectors for each point.");
  EXPECT_EQ(shown[1].text, "The reference height in file :\n\n" + h50 + "\n\nmust be greater than the previous file");
  EXPECT_TRUE(region.set);  // marked, whatever the pass found
  // The pass stops at the faulty file: 100 m would be a valid step up from 80 but is not added.
  EXPECT_EQ(region.heights, (std::vector<float>{80}));

  shown = InitialiseWaspRegion({h50, h80, h100}, region);
  ASSERT_EQ(shown.size(), 1u);
  // The same region is used again, so this also shows that a new pass replaces the earlier heights
  // instead of adding to them.
  EXPECT_EQ(region.heights, (std::vector<float>{50, 80, 100}));
  // The limits are the outermost points, so 5 columns span 4 steps and 4 rows span 3.
  EXPECT_EQ(region.east, 1000 + 4 * 25);
  EXPECT_EQ(region.north, 2000 + 3 * 25);
  EXPECT_EQ(region.sectors, 12);

  // At 120 m the wide file passes the height rule, which leaves its sixth column as the one
  // difference.
  shown = InitialiseWaspRegion({h50, wide}, region);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, "The number of West-East points in file :\n\n" + wide + "\n\nis different from the first file");
  EXPECT_NE(InitialiseWaspRegion({dir / "none.wrg"}, region)[0].text.find("none.wrg"), std::string::npos);
}

TEST(WaspPages, LeaveChecksAndHeightChoices) {
  // A valid region from 1000 to 1100 and 2000 to 2075; the table varies the set flag and the
  // anemometer around it. 999 and 2076 each miss by one metre, while the corner 1100, 2075 is
  // accepted.
  CQVWaspRegion r;
  r.set = true;
  r.west = 1000;
  r.east = 1100;
  r.south = 2000;
  r.north = 2075;
  struct Case {
    size_t files;
    bool set;
    int32_t east, north;
    std::string message;
    int control;
  } cases[] = {
      {0, true, 1000, 2000, "At least one WAsP RSF file must be specified", idcWaspBrowse},
      {1, false, 1000, 2000, "The grid region has not been initialised.", 0},
      {1, true, 999, 2000, "The anemometer location must be in the grid region", idcWaspEasting},
      {1, true, 1050, 2076, "The anemometer location must be in the grid region", idcWaspEasting},
      {1, true, 1100, 2075, "", 0},  // on the east edge
  };
  for (const Case& c : cases) {
    CQVWaspRegion region = r;
    region.set = c.set;
    const CQVImportProblem p = CheckWaspSpecLeave(c.files, region, c.east, c.north);
    EXPECT_EQ(p.message, c.message);
    EXPECT_EQ(p.control, c.control);
  }
  CQVWaspRegion flat = r;
  flat.east = flat.west;
  // The anemometer lies on the flat region's own corner, so the message must come from the region
  // limits and not from the location.
  EXPECT_EQ(CheckWaspSpecLeave(1, flat, 1000, 2000).message, "East must be greater than West");

  // Fewer files after a choice: the choices stay within the new list.
  int32_t lower = 1, upper = 2, rose = 2;
  ClampWaspHeightChoices(2, lower, upper, rose);
  EXPECT_EQ(std::vector<int32_t>({lower, upper, rose}), std::vector<int32_t>({1, 1, 1}));
  // After such a clamp lower and upper can be equal, which this check refuses when there are two
  // files.
  EXPECT_EQ(CheckWaspOutLeave(2, 1, 1, "r.QVF", "w.QVR").message, "The upper height must be greater than the lower");
  EXPECT_EQ(CheckWaspOutLeave(1, 0, 0, "", "w.QVR").message, "Please select a Wind Flow output file");
  EXPECT_EQ(CheckWaspOutLeave(2, 0, 1, "r.QVF", "").message, "Please select a wind rose output file");
  EXPECT_FALSE(CheckWaspOutLeave(2, 0, 1, "r.QVF", "w.QVR"));
}

TEST(WaspPages, RunSettingsAndTheRoseAtTheAnemometer) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  CQVWaspRunValues v;
  v.region.set = true;
  v.region.sectors = 12;
  v.region.nx = 5;
  v.region.ny = 4;
  v.region.west = 1000;
  v.region.east = 1101;  // an odd sum: the centre rounded up
  v.region.south = 2000;
  v.region.north = 2075;
  v.region.spacing = 25;
  v.region.heights = {50};
  v.anemometerEast = 1050;
  v.anemometerNorth = 2025;
  v.runTitle = "WAsP run";
  v.roseTitle = "WAsP rose";
  v.projectName = "SAMPLE";
  v.roseFile = ".\\WindData\\WSMP001.QVR";
  CQVFlowData run(nullptr);
  FillWaspRunData(run, v);
  EXPECT_EQ(run.m_header.Format, 2);
  EXPECT_EQ(run.NoOfDirections, 12);
  EXPECT_FLOAT_EQ(run.m_directions[1], 30.0f);
  // (1000 + 1101) / 2 = 1050.5 becomes 1051 and (2000 + 2075) / 2 = 2037.5 becomes 2038;
  // truncation would fail both lines.
  EXPECT_EQ(run.WEOrigin, 1051);
  EXPECT_EQ(run.SNOrigin, 2038);
  // Heights in the run data are numbered from 1, so a single height gives 1 for both.
  EXPECT_EQ(run.Height1, 1);
  EXPECT_EQ(run.Height2, 1);
  EXPECT_EQ(run.ProfileSpec, 2);
  EXPECT_EQ(run.RoseFile, ".\\WindData\\WSMP001.QVR");
  EXPECT_EQ(run.NoOfRoses, 1);
  EXPECT_EQ(run.m_east[0], 1050);

  CQVWaspResult result;
  result.sectors = 12;
  result.roseHeight = 50;
  for (size_t i = 0; i < 12; ++i) {
    // 1 + 2 + ... + 12 = 78, so the frequencies add up to 1. The values differ by sector so that a
    // shifted or swapped sector shows up in the checks below.
    result.frequency[i] = (i + 1) / 78.0;
    result.weibullA[i] = 6.0 + 0.1 * i;
    result.weibullK[i] = 2.0;
    result.meanSpeed[i] = 5.0 + 0.1 * i;
    result.shear[i] = 0.1 + 0.01 * i;
  }
  // The rose path is relative to the folder handed to WriteWaspRose, so WindData is made there
  // before the first write.
  fs::create_directories(dir / "WindData");
  struct Case {
    int32_t profile;
    size_t heights;
    int32_t type;
    float value;  // the first sector's exponent or Z0
  } cases[] = {{0, 1, 1, 0.0f}, {1, 1, 2, 0.04f}, {2, 1, 3, 0.143f}, {0, 2, 3, 0.1f}};
  // With one height the profile choice 0, 1 or 2 sets the stored type 1, 2 or 3. With two heights
  // choice 0 gives type 3 instead, and the value is the result's own shear, 0.1 for the first
  // sector.
  for (const Case& c : cases) {
    v.profile = c.profile;
    // Both entries are 50 because the count is what matters here; the shear is already in the
    // result.
    v.region.heights.assign(c.heights, 50.0f);
    ASSERT_TRUE(WriteWaspRose(v, result, dir.Path(), nullptr)) << (msgs->Texts().empty() ? "" : msgs->Texts().back());
    // A new document reads the file back, so the checks cover what was stored and not what was in
    // memory. Each pass writes the same file again.
    CQVRoseData rose(nullptr);
    ASSERT_TRUE(rose.OnOpenDocument(dir / "WindData/WSMP001.QVR"));
    EXPECT_EQ(rose.NoOfSectors, 12);
    EXPECT_EQ(rose.GetRoseLayout(), 2);
    EXPECT_EQ(rose.DistributionType, 2);
    EXPECT_EQ(rose.HoursInYear, 8760);
    EXPECT_EQ(rose.ProfileType, c.type) << c.profile;
    EXPECT_NEAR(rose.GetProfileValue(0), c.value, 1e-6) << c.profile;
    EXPECT_FLOAT_EQ(rose.ReferenceHeight, 50.0f);
    // Twelve sectors are 30 degrees wide and the first is centred on north, so it starts at -15.
    EXPECT_NEAR(rose.m_sectorStart[0], -15.0f, 1e-5);
    EXPECT_NEAR(rose.m_turbulence[3], 0.1f, 1e-6);
    EXPECT_NEAR(rose.m_frequency[11], 12 / 78.0, 1e-5);
    EXPECT_NEAR(rose.m_weibullScale[4], 6.4, 1e-5);
    EXPECT_EQ(rose.m_header.Title, "WAsP rose");
  }
}

}  // namespace
