/*
 * Runs whole imports from small generated files and checks the grid, the listing beside it and the
 * returned result together. The WAsP cases turn Weibull parameters into mean speeds, and the field
 * cases resample MeteoDyn and WindSim speeds. Both divide each level by a reference speed, at the
 * anemometer for WAsP and at the centre of the area for the fields, so the reference point reads
 * 1. Levels count from 1, with height running fastest within a sector or direction, and the
 * listing rows keep that order. The failing imports check that existing results survive and that
 * no new ones appear.
 */
#include "windflow/import/importconvert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <sstream>
#include <vector>

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "foundation/weibull.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/import/importfixtures.h"
#include "tests/windflow/import/importtest.h"
#include "tests/windflow/model/flowref.h"

namespace {

using importtest::Lines;
using importtest::ReadLevel;
using importtest::RecordingUI;

TEST(WaspConversion, OneFileOfTwelveSectorsOnA40By40Grid) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  qvtest::WaspLayout w;
  w.nx = w.ny = 40;
  CQVWaspImport in;
  in.files = {dir.Write("h50.wrg", qvtest::WaspFile(w))};
  // On the east edge: the last cell, fx = 1.
  in.anemometerEast = 1000 + 39 * 25;
  // The points start at 2000 and lie 25 m apart, so this is row 10.
  in.anemometerNorth = 2000 + 10 * 25;
  in.gridPath = dir / "RUN001.FTV";
  in.title = "WAsP run";
  CQVWaspResult result;
  RecordingUI ui;
  ASSERT_TRUE(ConvertWasp(in, result, ui));
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ui.range, 12 + 10);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(in.gridPath, "FTV", CDAFile::modeRead));
  EXPECT_EQ(g.GetTypeCode(), "FTV1");
  EXPECT_EQ(g.GetNz(), 12);
  EXPECT_EQ(g.GetNx() * g.GetNy(), 1600);
  // Closed before ReadLevel goes to the same path.
  g.CloseGrid();
  for (int s = 1; s <= 12; ++s) {
    const std::vector<float> level = ReadLevel(in.gridPath, s);
    // The mean of a Weibull distribution is A times gamma(1 + 1/k). The file holds A in tenths and
    // k in hundredths, so 1/k is 100 / K100: a stored 200 means k = 2 and gives gamma(1.5).
    const double v = w.A10(39, 10, s - 1) * 0.1 * GammaFunction(static_cast<float>(1.0 + 100.0 / w.K100(39, 10, s - 1)));
    EXPECT_NEAR(result.normalisation[static_cast<size_t>(s - 1)][0], v, 1e-5);
    // Points run eastward along each row, so row 10, column 39 is 10 x 40 + 39 = 439. This is the
    // anemometer's own point, divided by itself.
    EXPECT_NEAR(level[static_cast<size_t>(10 * 40 + 39)], 1.0, 1e-6) << s;
  }
  const std::vector<std::string> listing = Lines(qvtest::ReadAll(dir / "RUN001.FRF"));
  // A title, a line of column names and one row for each of the 12 sectors.
  ASSERT_EQ(listing.size(), 14u);
  EXPECT_EQ(listing[0], dir / "RUN001.FRF" + " - WAsP Anemometer Normalisation Velocity");
  EXPECT_EQ(listing[1], "     Dir  Height UpstrZ0  RefVel");
  // Row 3 is the second sector, 360 / 12 = 30 degrees. The first 24 characters are three columns
  // of eight, which leaves out the reference speed.
  EXPECT_EQ(listing[3].substr(0, 24), "  30.000   50.00  0.0000");
  // The rose at the anemometer: the captured point's own values.
  EXPECT_NEAR(result.weibullA[0], w.A10(39, 10, 0) * 0.1, 1e-9);
  EXPECT_NEAR(result.weibullK[0], w.K100(39, 10, 0) * 0.01, 1e-9);
  EXPECT_NEAR(result.frequency[0], w.F10(0) * 0.001, 1e-9);
  // One height gives no pair to take an exponent from, so the shear stays 0.
  EXPECT_EQ(result.shear[0], 0.0);
}

// Two heights: levels sector-major, the layout checks, and the shear exponent against
// numpy from the files' own speeds at the anemometer.
TEST(WaspConversion, TwoHeightsGiveSectorMajorLevelsAndTheShearExponent) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  qvtest::WaspLayout lo, up;
  lo.sectors = up.sectors = 36;
  up.height = 100;
  CQVWaspImport in;
  in.files = {dir.Write("h50.wrg", qvtest::WaspFile(lo)), dir.Write("h100.rsf", qvtest::WaspFile(up))};
  // 1050 and 2025 are column 2, row 1 of the 25 m grid, which is the point (2, 1) used in the
  // checks below.
  in.anemometerEast = 1050;
  in.anemometerNorth = 2025;
  in.gridPath = dir / "RUN002.FTV";
  // These three are positions in the file list, not metres: 0 is the 50 m file and 1 the 100 m
  // file.
  in.lowerHeight = 0;
  in.upperHeight = 1;
  in.roseHeight = 1;
  CQVWaspResult result;
  RecordingUI ui;
  ASSERT_TRUE(ConvertWasp(in, result, ui)) << (ui.messages.empty() ? "" : ui.messages[0]);
  EXPECT_FLOAT_EQ(result.roseHeight, 100.0f);
  // Level 2 is sector 1 at 100 m: the point east of the anemometer over the anemometer's.
  const std::vector<float> level2 = ReadLevel(in.gridPath, 2);
  // The layout is five points wide, so 1 x 5 + 3 is column 3 of row 1. Both speeds come from the
  // 100 m file, since every level is divided by the speed at its own height.
  EXPECT_NEAR(level2[1 * 5 + 3], CQVWaspRSFGrid::MeanSpeed(up.A10(3, 1, 0) * 0.1, up.K100(3, 1, 0) * 0.01) /
                                     CQVWaspRSFGrid::MeanSpeed(up.A10(2, 1, 0) * 0.1, up.K100(2, 1, 0) * 0.01),
              1e-5);
  // Two heading lines, then 36 sectors x 2 heights.
  EXPECT_EQ(Lines(qvtest::ReadAll(dir / "RUN002.FRF")).size(), 2u + 72u);
  for (int s : {0, 17, 35}) {
    const double v1 = CQVWaspRSFGrid::MeanSpeed(lo.A10(2, 1, s) * 0.1, lo.K100(2, 1, s) * 0.01);
    const double v2 = CQVWaspRSFGrid::MeanSpeed(up.A10(2, 1, s) * 0.1, up.K100(2, 1, s) * 0.01);
    const std::vector<double> ref = flowtest::RunReference("shear", {v1, v2, 50, 100}, dir.Path());
    ASSERT_EQ(ref.size(), 1u);
    EXPECT_NEAR(result.shear[static_cast<size_t>(s)], ref[0], 1e-6) << s;
  }

  // The heights must rise, and every file must share the first one's layout.
  in.files = {in.files[1], in.files[0]};
  ASSERT_FALSE(ConvertWasp(in, result, ui));
  EXPECT_EQ(ui.messages.back(), "The reference height in file :\n\n" + in.files[1] +
                                    "\n\nmust be greater than the previous file");
  qvtest::WaspLayout other = up;
  other.sectors = 12;
  // After the swap, files[1] is the 50 m file. The heights therefore rise again, from 50 to 100,
  // and only the sector count can be at fault.
  in.files = {in.files[1], dir.Write("twelve.wrg", qvtest::WaspFile(other))};
  ASSERT_FALSE(ConvertWasp(in, result, ui));
  EXPECT_EQ(ui.messages.back(), "The number of sectors in file :\n\n" + in.files[1] + "\n\nis different from the first file");
}

// A sector without wind is reported but does not end the import, so the conversion still returns
// true.
TEST(WaspConversion, ZeroSpeedsAndAWeakAnemometerSector) {
  plat::ScopedScriptedMessages msgs;
  qvtest::TempDir dir;
  qvtest::WaspLayout w;
  w.sectors = 2;
  std::string text = qvtest::WaspFile(w);
  // Every record's sector 1 A becomes 0: no speed anywhere, nothing to divide by.
  size_t at = text.find('\n') + 1;
  // The loop ends when the last newline puts the position at the text's size, so the text must end
  // with a newline. Without one, npos + 1 would wrap to 0 and start again.
  while (at < text.size()) {
    // The new value is as wide as the old one, because a change in length would shift the fixed
    // columns after it.
    text.replace(at + 72 + 4, 4, "   0");
    at = text.find('\n', at) + 1;
  }
  CQVWaspImport in;
  in.files = {dir.Write("zero.wrg", text)};
  // This lies between grid points, unlike the anemometers in the tests above.
  in.anemometerEast = 1030;
  in.anemometerNorth = 2030;
  in.gridPath = dir / "RUN003.FTV";
  CQVWaspResult result;
  RecordingUI ui;
  ASSERT_TRUE(ConvertWasp(in, result, ui));
  // 1 takes the place of the zero speed as divisor, and the listing below shows the same 1.0000.
  EXPECT_EQ(result.normalisation[0][0], 1.0f);
  ASSERT_EQ(ui.messages.size(), 1u);
  // 20 is every point of the default 5 x 4 layout. Sector 2 keeps its speeds and is not listed.
  EXPECT_EQ(ui.messages[0], "WAsP Resource File 1 has the following zero velocity points\n\n"
                            "Sector    Number of zero velocity points\n   1                  20");
  EXPECT_EQ(Lines(qvtest::ReadAll(dir / "RUN003.FRF"))[2], "   0.000   50.00  0.0000  1.0000");
}

// Settings shared by the field imports. The point counts must agree with the edges and the cell:
// 240 / 20 + 1 = 13 and 140 / 20 + 1 = 8. The centre is (1120, 2060), column 6 of row 3, and is
// not the anemometer's place. Each test adds its own files.
struct FieldRun {
  qvtest::TempDir dir;
  CQVFieldImport in;
  FieldRun() {
    in.directions = {0, 120, 240};
    in.heights = {50, 80};
    in.west = 1000;
    in.south = 2000;
    in.east = 1240;
    in.north = 2140;
    in.cell = 20;
    in.nx = 13;
    in.ny = 8;
    in.anemometerEast = 1100;
    in.anemometerNorth = 2060;
    in.title = "Imported run";
    in.projectName = "Sample";
    in.gridPath = dir / "RUN010.FTV";
  }
};

// Both kinds on one fixture field: levels direction-major, centre values 1, the listing
// in level order, and nothing new left behind by a failed conversion.
TEST(FieldConversion, MeteoDynAndWindSimRunsWithTheirListings) {
  plat::ScopedScriptedMessages msgs;
  const std::vector<double> xs = qvtest::UnevenAxis(990, 30, 10), ys = qvtest::UnevenAxis(1995, 30, 7);
  for (int kind = 0; kind < 2; ++kind) {
    FieldRun run;
    qvtest::WindSimLayout ws = qvtest::SmallWindSim();
    // Declared before the source that is built on it, so it is destroyed after it.
    CQVWindSimGrid grid;
    std::unique_ptr<CQVFieldSource> source;
    // The files go in height by height, with direction running fastest, while the levels come out
    // the other way round. Index 2 is therefore 240 degrees at 50 m, the file that is replaced
    // further down.
    for (float h : run.in.heights)
      for (float d : run.in.directions)
        run.in.files.push_back(kind == 0 ? run.dir.Write(qvtest::MeteoDynName(int(d), int(h)),
                                                         qvtest::MeteoDynField(xs, ys, d, h))
                                         : run.dir.Write(qvtest::WindSimLayout::velocityName(int(d), int(h)),
                                                         ws.velocities(d, h)));
    if (kind == 0) {
      source = std::make_unique<CQVMeteoDynSource>();
    } else {
      std::istringstream log(ws.dtmLog()), geo(ws.viewGeo());
      // dtm.log has to be read first, because view.geo is checked against its point count.
      ASSERT_EQ(grid.ReadDtmLog(log), "");
      ASSERT_EQ(grid.ReadViewGeo(geo), "");
      source = std::make_unique<CQVWindSimSource>(grid);
    }
    const CQVFieldImportKind& k = kind == 0 ? MeteoDynImportKind() : WindSimImportKind();
    RecordingUI ui;
    ASSERT_TRUE(ConvertFieldImport(run.in, k, *source, ui)) << (ui.messages.empty() ? "" : ui.messages[0]);
    EXPECT_EQ(ui.range, 6 + 20);
    EXPECT_EQ(ui.last, 6 + 20);
    for (int32_t level = 1; level <= 6; ++level) {
      // Level 4 gives d = 3 / 2 = 1 and h = 3 % 2 = 1, which is 120 degrees at 80 m.
      const int d = (level - 1) / 2, h = (level - 1) % 2;
      const std::vector<float> values = ReadLevel(run.in.gridPath, level);
      EXPECT_NEAR(values[static_cast<size_t>(3 * 13 + 6)], 1.0, 1e-6) << kind << level;
      const double centre = qvtest::FieldSpeed(1120, 2060, run.in.directions[d], run.in.heights[h]);
      const double corner = qvtest::FieldSpeed(1000 + 12 * 20, 2000, run.in.directions[d], run.in.heights[h]);
      // Index 12 is the last point of the southernmost row, at (1240, 2000).
      EXPECT_NEAR(values[12], corner / centre, 2e-6) << kind << level;
    }
    const std::vector<std::string> listing = Lines(qvtest::ReadAll(run.dir / "RUN010.FRF"));
    ASSERT_EQ(listing.size(), 8u);
    EXPECT_EQ(listing[0], run.dir / "RUN010.FRF" +
                              (kind == 0 ? " - MeteoDyn" : " - WindSim") + " Anemometer Normalisation Velocity");
    // Level n is on listing row n + 1, so row 3 is level 2, the first direction at its second
    // height.
    EXPECT_EQ(listing[3].substr(0, 24), "    0.00   80.00  0.0000");
    EXPECT_EQ(listing[4].substr(0, 24), "  120.00   50.00  0.0000");

    // A conversion that fails at the third file leaves the earlier results as they were.
    const std::string grid0 = qvtest::ReadAll(run.in.gridPath), list0 = qvtest::ReadAll(run.dir / "RUN010.FRF");
    // One point makes no grid for MeteoDyn, and the WindSim text is cut short.
    const std::string bad = kind == 0 ? "X\r\n1 5 0 6 0 0 0\r\n" : ws.velocities(0, 80, 3);
    qvtest::TempDir other;
    // The replacement goes into a second folder, so the good file of the same name is not
    // overwritten.
    run.in.files[2] = other.Write(kind == 0 ? "bad_FIELD_240_SURFER_H50.DAT" : "VELOCITY_3D_240_050.vec", bad);
    ASSERT_FALSE(ConvertFieldImport(run.in, k, *source, ui));
    ASSERT_FALSE(ui.messages.empty());
    if (kind == 1) {
      EXPECT_EQ(ui.messages.back(), "Error - unexpected end of WindSim file :\n\n" + run.in.files[2]);
    }
    EXPECT_EQ(qvtest::ReadAll(run.in.gridPath), grid0);
    EXPECT_EQ(qvtest::ReadAll(run.dir / "RUN010.FRF"), list0);
    // A file with a speed that is no number is refused the same way, its point named after
    // its path, and the conversion writes nothing.
    std::string nan = kind == 0 ? qvtest::MeteoDynField(xs, ys, 240, 50) : ws.velocities(240, 50);
    if (kind == 0) {
      // The second point's speed, its fourth column.
      const size_t start = nan.find('\n', nan.find('\n') + 1) + 1, end = nan.find('\r', start);
      // The slice stops before the carriage return, so the line keeps its ending. The seven
      // columns are put back with single spaces between them.
      std::istringstream columns(nan.substr(start, end - start));
      std::vector<std::string> c(7);
      for (std::string& v : c) columns >> v;
      c[3] = "nan";
      std::string line;
      for (const std::string& v : c) line += (line.empty() ? "" : " ") + v;
      nan.replace(start, end - start, line);
    } else {
      // Skips the first line and the first 12-character field of the second, then overwrites the
      // next field at its full width.
      nan.replace(nan.find('\n') + 1 + 12, 12, "         nan");
    }
    run.in.files[2] = other.Write(kind == 0 ? "nan_FIELD_240_SURFER_H50.DAT" : "VELOCITY_3D_240_050.vec", nan);
    ASSERT_FALSE(ConvertFieldImport(run.in, k, *source, ui));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find(run.in.files[2]), std::string::npos) << ui.messages.back();
    EXPECT_NE(ui.messages.back().find(kind == 0 ? "Data line 2, the point at " : "Line 2, point 3: "),
              std::string::npos)
        << ui.messages.back();
    EXPECT_EQ(qvtest::ReadAll(run.in.gridPath), grid0);
    EXPECT_EQ(qvtest::ReadAll(run.dir / "RUN010.FRF"), list0);
    // With the earlier results gone, the same bad file shows that a failure creates neither file.
    std::filesystem::remove(run.in.gridPath);
    std::filesystem::remove(run.dir / "RUN010.FRF");
    EXPECT_FALSE(ConvertFieldImport(run.in, k, *source, ui));
    EXPECT_FALSE(std::filesystem::exists(run.in.gridPath));
    EXPECT_FALSE(std::filesystem::exists(run.dir / "RUN010.FRF"));
  }
}

// A centre speed of 0.005 is too weak to divide by. The level keeps the plain speed, where a
// division would have made it 1 everywhere, and the listing gives the divisor used, 1.
TEST(FieldConversion, WeakCentreIsListedAsOne) {
  plat::ScopedScriptedMessages msgs;
  FieldRun run;
  run.in.directions = {90};
  run.in.heights = {50};
  std::string text = "X Y Z V D T I\r\n";
  // Nine points, 120 m and 70 m apart, span exactly the area from 1000 to 1240 and 2000 to 2140.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) text += qvtest::Fmt("%.0f %.0f 0 %.4f 0 0 0\r\n", 1000 + 120.0 * i, 2000 + 70.0 * j, 0.005);
  run.in.files = {run.dir.Write("weak_FIELD_090_SURFER_H50.DAT", text)};
  CQVMeteoDynSource source;
  RecordingUI ui;
  ASSERT_TRUE(ConvertFieldImport(run.in, MeteoDynImportKind(), source, ui));
  EXPECT_NEAR(ReadLevel(run.in.gridPath, 1)[0], 0.005, 1e-7);
  EXPECT_EQ(Lines(qvtest::ReadAll(run.dir / "RUN010.FRF"))[2], "   90.00   50.00  0.0000  1.0000");
}

TEST(FieldConversion, RunSettingsOfAnImportedRun) {
  FieldRun run;
  CQVProject project;
  CQVFlowData data(&project);
  run.in.east = 1241;  // the centre falls on a half metre
  FillRunData(data, run.in, WindSimImportKind());
  EXPECT_EQ(data.m_header.Format, 3);
  EXPECT_EQ(data.m_header.Title, "Imported run");
  // (1000 + 1241) / 2 = 1120.5 goes up to 1121. The odd width of 241 becomes 242, while the even
  // 140 stays as it is.
  EXPECT_EQ(data.WEOrigin, 1121);
  EXPECT_EQ(data.WEExtent, 242);
  EXPECT_EQ(data.SNOrigin, 2070);
  EXPECT_EQ(data.SNExtent, 140);
  EXPECT_EQ(data.NoOfDirections, 3);
  EXPECT_EQ(data.NoOfHeights, 2);
  EXPECT_EQ(data.Height2, 2);
  EXPECT_EQ(data.InnerRegion, 98);
  EXPECT_EQ(data.OuterRegion, 99);
  EXPECT_EQ(data.East, 1100);
  EXPECT_EQ(data.NoOfRoses, 1);
  EXPECT_EQ(data.GetProjectName(), "Sample");
  run.in.heights = {50};
  FillRunData(data, run.in, MeteoDynImportKind());
  EXPECT_EQ(data.m_header.Format, 4);
  // The same object is filled a second time, so the 2 left by the first import has to be replaced
  // once there is only one height.
  EXPECT_EQ(data.Height2, 1);
}

}  // namespace
