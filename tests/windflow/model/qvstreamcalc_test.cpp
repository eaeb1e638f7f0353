/*
 * Runs the flow calculation from project grids to site results on a made-up hill with patches of
 * roughness. FlowRun writes the project grids and fills the run data. For each direction it then
 * turns them into model grids, runs the model and combines the components into files in the Dump
 * folder, and SiteVel gathers those of all directions into the .FTV grid and the .FRF listing. The
 * steps share the run data: preparing a grid stores scales and roughness values there, which
 * SetModelParameters passes to the model.
 */
#include "windflow/model/qvstreamcalc.h"

#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvflowdata.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"
#include "windflow/model/qvstreammodel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int32_t kEast = 10000, kNorth = 20000;

// A project grid of float values round the site, 50 m apart.
void WriteProjectGrid(const std::string& path, const char* type, const std::function<float(double, double)>& f) {
  // 181 points 50 m apart span 9000 m, from 4500 m on one side of the site to 4500 m on the other,
  // so column and row 90 fall on the centre.
  const int n = 181, d = 50, x0 = kEast - 4500, y0 = kNorth - 4500;
  CGridData g;
  ASSERT_TRUE(g.CreateGrid(path, type, 4, n, n, 1));
  ASSERT_TRUE(g.SetXYZGrid(x0, y0, 1, x0 + (n - 1) * d, y0 + (n - 1) * d, 1, d, d, 1, n, n, 1, 1));
  std::vector<float> row(n);
  for (int r = 0; r < n; ++r) {
    // f gets metres east and north of the site centre, not map coordinates.
    for (int c = 0; c < n; ++c) row[c] = f(x0 + c * d - kEast, y0 + r * d - kNorth);
    ASSERT_TRUE(g.WriteRow(r + 1, row.data()));
  }
  ASSERT_TRUE(g.CloseGrid(true));
}

// A complete run in a temporary folder. data holds a pointer to project, so project is declared
// before it and outlives it.
struct FlowRun {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  CQVFlowData data{&project};
  std::string dump = dir / "Dump", results = dir / "Results";

  // The model grid is square, ni points each way. rc is the roughness method: with 0 no roughness
  // grid is prepared, and 1 and 2 differ in the last argument given to PrepareModelGrid.
  FlowRun(int ni, int spacing, int rc, std::vector<float> directions, std::vector<float> heights) {
    ::mkdir(dump.c_str(), 0755);
    ::mkdir(results.c_str(), 0755);
    data.m_strRunName = "RUN";
    data.m_header.Title = "Flow test";
    data.NoOfWEPoints = data.NoOfSNPoints = ni;
    data.WESpacing = data.SNSpacing = spacing;
    data.WEOrigin = kEast;
    data.SNOrigin = kNorth;
    data.RoughnessCalculation = rc;
    data.m_directions = directions;
    data.NoOfDirections = int32_t(directions.size());
    data.m_heights = heights;
    data.NoOfHeights = int32_t(heights.size());
    project.GetMapRegion().SetRegion(kEast - 1500, kNorth - 1500, kEast + 1500, kNorth + 1500);
    project.GetMapRegion().SetGridSpacing(100);
    // A round hill: 250 m high at the centre, falling to 100 m far away. At 500 m from the centre
    // it is 100 + 150 x exp(-0.309) = 210 m.
    WriteProjectGrid(dir / "SMPFLO.GTH", "GTH1", [](double x, double y) {
      return float(100 + 150 * std::exp(-(x * x + y * y) / (900.0 * 900.0)));
    });
    // A rough patch of 0.6 m east of the centre, smooth ground of 0.03 m in the west and 0.2 m
    // elsewhere. It is not symmetric, so the wind direction makes a difference.
    WriteProjectGrid(dir / "SMPFLO.GTR", "GTR1", [](double x, double y) {
      if (x > 300 && x < 900 && y > -400 && y < 500) return 0.6f;
      return x < -500 ? 0.03f : 0.2f;
    });
  }
  // Direction 1 gives QVSTREAM001. The grids of a direction share this name and differ in their
  // extension.
  std::string Base(int d) const {
    char name[24];
    std::snprintf(name, sizeof name, "QVSTREAM%03d", d);
    return dump + "/" + name;
  }
  // index counts from 1, as in the file names. The order is fixed: both model grids must exist and
  // have left their scales in data before SetModelParameters, and the components must be written
  // before they can be combined.
  bool Direction(CQvStreamCalc& calc, int index) {
    const float dir = data.m_directions[size_t(index - 1)];
    const std::string base = Base(index);
    if (!calc.PrepareModelGrid(dir_ / "SMPFLO.GTH", base + ".FTH", dir, false, true)) return false;
    if (data.RoughnessCalculation > 0 &&
        !calc.PrepareModelGrid(dir_ / "SMPFLO.GTR", base + ".FTR", dir, true, data.RoughnessCalculation == 1))
      return false;
    calc.SetModelParameters();
    return calc.RunDirection(base, index, dir) && calc.CombineComponents(base);
  }
  bool Run(CQvStreamCalc& calc) {
    for (int d = 1; d <= data.NoOfDirections; ++d)
      if (!Direction(calc, d)) return false;
    // The name with number 000 belongs to no direction. SiteVel gets it with its length and finds
    // the files of the numbered directions from it, so it can run only after the loop has written
    // them.
    const std::string first = Base(0);
    return calc.SiteVel(results + "/RUN", first, first.size());
  }
  // Direction has a local dir, the wind angle, which hides the folder of that name.
  const qvtest::TempDir& dir_ = dir;
};

// The bytes of a grid with its header's date and time blanked.
std::string Undated(const std::string& path) {
  // Bytes 96 to 115 hold the date and time, which differ between runs of equal results. A file too
  // short to hold them is returned as it is, since replace throws when its start lies beyond the
  // end.
  std::string b = qvtest::ReadAll(path);
  if (b.size() >= 116) b.replace(96, 20, 20, ' ');
  return b;
}

TEST(QvStreamCalc, AllCoresEqualOneCoreBitForBit) {
  for (const int rc : {1, 2}) {
    FlowRun run(256, 25, rc, {300.0f}, {10, 40, 80});
    std::vector<std::string> one;
    const std::vector<std::string> ext{".FHU", ".FHV", ".FRU", ".FVV"};
    // One thread has to come first: its files are the reference for the second pass, where 0 means
    // all cores.
    for (unsigned threads : {1u, 0u}) {
      CQvStreamCalc calc(&run.data);
      calc.SetThreadCount(threads);
      ASSERT_TRUE(run.Run(calc)) << ::testing::PrintToString(run.msgs->Texts());
      std::vector<std::string> files;
      for (const std::string& e : ext) files.push_back(Undated(run.Base(1) + e));
      files.push_back(Undated(run.results + "/RUN.FTV"));
      // The listing is plain text without a time, so it is compared as it stands.
      files.push_back(qvtest::ReadAll(run.results + "/RUN.FRF"));
      if (threads == 1) {
        one = files;
        continue;
      }
      for (size_t k = 0; k < files.size(); ++k) {
        // Keeps two empty files from passing as equal.
        ASSERT_GT(files[k].size(), 100u) << k;
        // Compared inside EXPECT_TRUE so that a difference does not print the binary contents.
        EXPECT_TRUE(files[k] == one[k]) << "file " << k << " with roughness method " << rc;
      }
    }
  }
}

TEST(QvStreamCalc, FlatTerrainGivesOneEverywhere) {
  FlowRun run(64, 100, 0, {270.0f, 0.0f}, {10, 50});
  // The project grid still holds the hill; this setting is what makes the terrain flat to the
  // model.
  run.data.HeightCalculation = 0;
  CQvStreamCalc calc(&run.data);
  ASSERT_TRUE(run.Run(calc)) << ::testing::PrintToString(run.msgs->Texts());
  EXPECT_EQ(run.data.LengthScaleFactor, 2000.0f);
  EXPECT_EQ(run.data.HeightScaleFactor, 200.0f);
  CGridData g;
  ASSERT_TRUE(g.OpenGrid(run.results + "/RUN.FTV", "FTV", CDAFile::modeRead));
  // One level per direction and height, 2 x 2 = 4, with the heights running fastest, as in the
  // listing below.
  EXPECT_EQ(g.GetNz(), 4);
  std::vector<float> level(size_t(g.GetNx()) * g.GetNy());
  for (int k = 1; k <= 4; ++k) {
    g.SetLevel(k);
    ASSERT_TRUE(g.ReadLevel(level.data()));
    for (float v : level) ASSERT_NEAR(v, 1.0f, 1e-6f);
  }
  const std::string frf = qvtest::ReadAll(run.results + "/RUN.FRF");
  EXPECT_EQ(frf, run.results + "/RUN.FRF - Anemometer Normalisation Velocity\r\n"
                 "     Dir  Height UpstrZ0  RefVel\r\n"
                 " 270.000   10.00  0.0400  1.0000\r\n 270.000   50.00  0.0400  1.0000\r\n"
                 "   0.000   10.00  0.0400  1.0000\r\n   0.000   50.00  0.0400  1.0000\r\n");
}

// Every level of the site grid is divided by its speed-up at the run's anemometer, which
// the listing gives: on the hill's flank the site grid reads 1 there and not at the
// centre; an anemometer off the model grid leaves the centre's value as the reference.
TEST(QvStreamCalc, SiteGridReadsOneAtTheAnemometer) {
  struct Case {
    int32_t east, north;
    bool onGrid;
  };
  // The first anemometer stands 500 m from the centre, on the hill's flank; the second is 900 km
  // away and so off the model grid.
  for (const Case c : {Case{kEast + 400, kNorth - 300, true}, Case{kEast + 900000, kNorth, false}}) {
    FlowRun run(64, 50, 0, {270.0f, 30.0f}, {10, 50});
    run.data.East = c.east, run.data.North = c.north;
    CQvStreamCalc calc(&run.data);
    ASSERT_TRUE(run.Run(calc)) << ::testing::PrintToString(run.msgs->Texts());
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(run.results + "/RUN.FTV", "FTV", CDAFile::modeRead));
    ASSERT_EQ(g.GetNz(), 4);
    std::istringstream frf(qvtest::ReadAll(run.results + "/RUN.FRF"));
    std::string line;
    // Skips the title and the column headings. After them the listing has one line per level, in
    // the grid's order, so it is read in step with k.
    std::getline(frf, line);
    std::getline(frf, line);
    for (int k = 1; k <= 4; ++k) {
      g.SetLevel(k);
      const double there = g.GetValueAt(double(c.east), double(c.north));
      const double centre = g.GetValueAt(double(kEast), double(kNorth));
      if (c.onGrid) {
        EXPECT_NEAR(there, 1.0, 1e-5) << k;
        EXPECT_GT(std::abs(centre - 1.0), 0.01) << k;
      } else {
        EXPECT_NEAR(centre, 1.0, 1e-5) << k;
      }
      double dir = 0, height = 0, z0 = 0, ref = 0;
      ASSERT_TRUE(frf >> dir >> height >> z0 >> ref) << k;
      EXPECT_GT(ref, c.onGrid ? 0.5 : 1.01) << k;  // the hill's top speeds the wind up
    }
  }
}

TEST(QvStreamCalc, ModelGridsFollowTheWindAndBlendToTheEdge) {
  FlowRun run(64, 100, 1, {270.0f, 0.0f}, {10});
  CQvStreamCalc calc(&run.data);
  for (const float dir : {270.0f, 0.0f}) {
    // Both directions write to the same file name, so it is read back before the next turn
    // replaces it.
    ASSERT_TRUE(calc.PrepareModelGrid(run.dir / "SMPFLO.GTH", run.Base(1) + ".FTH", dir, false, true));
    CGridData g;
    ASSERT_TRUE(g.OpenGrid(run.Base(1) + ".FTH", "FTH", CDAFile::modeRead));
    std::vector<float> v(64 * 64);
    ASSERT_TRUE(g.ReadLevel(v.data()));
    // Column 32, row 32 is the origin; 5 points downwind lies 500 m east (270) or south (0).
    const float hill = float(100 + 150 * std::exp(-(500.0 * 500.0) / (900.0 * 900.0)));
    // Row 32, column 37 of a 64-wide grid, where the hill is about 210 m high.
    EXPECT_NEAR(v[32 * 64 + 37], hill, 0.5f) << dir;
    EXPECT_NEAR(v[32 * 64 + 32], 250.0f, 0.01f);
    // Beyond the outer region: the edge height; never the -999 of an unset point.
    for (int c = 0; c < 64; ++c) EXPECT_EQ(v[c], run.data.EdgeHeight);
    for (float x : v) ASSERT_GE(x, run.data.MinimumHeight);
  }
  // Half of 0.8 times the 3200 m from centre to edge (32 x 100 m), which is 1280 m.
  EXPECT_EQ(run.data.LengthScaleFactor, 0.5f * 0.8f * 3200);
  EXPECT_NEAR(run.data.HeightScaleFactor, 250.0f - 100.0f, 2.0f);
  // Roughness lengths above 1 m everywhere: mean ln z0 >= 0.
  WriteProjectGrid(run.dir / "ROUGH.GTR", "GTR1", [](double, double) { return 2.0f; });
  ASSERT_TRUE(calc.PrepareModelGrid(run.dir / "ROUGH.GTR", run.Base(1) + ".FTR", 270.0f, true, true));
  // ln 2 = 0.69 is not negative, so the reference falls back to the edge roughness and the
  // amplitude to 1.1.
  EXPECT_EQ(run.data.Z0Reference, run.data.EdgeRoughness);
  EXPECT_EQ(run.data.Z0Amplitude, 1.1f);
  // An amplitude below 1.1 set in the run data is raised to 1.1 on its way to the model.
  run.data.Z0Amplitude = 1.02f;
  calc.SetModelParameters();
  EXPECT_EQ(calc.Model().AMPLZ0, 1.1f);
  // A missing project grid.
  EXPECT_FALSE(calc.PrepareModelGrid(run.dir / "NONE.GTH", run.Base(1) + ".FTH", 270.0f, false, true));
  EXPECT_EQ(run.msgs->Texts().back().find(run.dir / "NONE.GTH open errno : "), 0u);
}

TEST(QvStreamCalc, MissingSpeedUpGridKeepsTheEarlierResults) {
  FlowRun run(32, 100, 0, {0, 60, 120, 180, 240, 300}, {10});
  CQvStreamCalc calc(&run.data);
  ASSERT_TRUE(run.Run(calc));
  const std::string ftv = qvtest::ReadAll(run.results + "/RUN.FTV");
  const std::string frf = qvtest::ReadAll(run.results + "/RUN.FRF");
  ASSERT_FALSE(ftv.empty());
  // The fifth of six directions is taken away, so SiteVel can still read four before it fails. The
  // earlier results must then be unchanged to the byte, not half replaced.
  ASSERT_EQ(0, std::remove((run.Base(5) + ".FVV").c_str()));
  run.data.m_heights = {10};
  const std::string first = run.Base(0);
  EXPECT_FALSE(calc.SiteVel(run.results + "/RUN", first, first.size()));
  EXPECT_EQ(run.msgs->Texts().back(), "Could not open FVV file");
  EXPECT_EQ(qvtest::ReadAll(run.results + "/RUN.FTV"), ftv);
  EXPECT_EQ(qvtest::ReadAll(run.results + "/RUN.FRF"), frf);
}

// A pump that stops the calculation once the roughness rows have begun.
struct StopInRoughness : CQvStreamCalcUI {
  // Has to be set before the calculation starts, as Pump calls through it.
  CQvStreamCalc* calc = nullptr;
  std::string caption;
  // rowsAtStop takes the first position reported for the roughness rows, with -1 meaning none yet;
  // rows follows the latest one.
  int64_t rowsAtStop = -1, rows = 0;
  void StartProgress(const std::string& text, int64_t) override { caption = text; }
  void Pump() override {
    // StartProgress sets the caption, so the stop waits for the roughness stage. IsStopped keeps
    // later calls from stopping again.
    if (caption == "Roughness changes" && !calc->IsStopped()) calc->Stop();
  }
  void MoveProgress(int64_t position, const std::string& text) override {
    if (text != "Roughness changes") return;
    if (rowsAtStop < 0) rowsAtStop = position;
    rows = position;
  }
};

TEST(QvStreamCalc, StopDuringRoughnessRowsEndsWithinARowPerWorker) {
  FlowRun run(512, 12, 2, {300.0f}, {10, 40});
  CQvStreamCalc calc(&run.data);
  StopInRoughness ui;
  ui.calc = &calc;
  calc.SetUI(&ui);
  EXPECT_FALSE(run.Direction(calc, 1));
  // Without a reported row the limits below would say nothing.
  ASSERT_GE(ui.rowsAtStop, 0);
  EXPECT_LT(ui.rows, 512);
  // Workers may finish rows already begun, with 64 more as a margin: 8 cores allow 72 rows after
  // the first report, far from the 512 of a full run.
  EXPECT_LE(ui.rows - ui.rowsAtStop, int64_t(std::thread::hardware_concurrency()) + 64);
  EXPECT_TRUE(calc.IsStopped());
}

}  // namespace
