/*
 * Checks the bundled sample run in two ways: that the writer function still makes the bundled
 * file, and that the ceilings calculated from it agree with GDAL. The second test copies the
 * samples to a temporary folder, turns the site's terrain into a GeoTIFF for GDAL's viewshed, and
 * compares the two along one grid row per radar. The radars' result grids are then merged, and the
 * rest of the test looks at the merged ceilings.
 */
#include "radar/samplerun.h"

#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"
#include "radar/qvechocalc.h"
#include "radar/radardata.h"
#include "terrain/grids/griddata.h"
#include "tests/radar/demtiff.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

const char* const kRun = "Sample/Radar/SMP01.QVD";

}  // namespace

TEST(SampleRadarRun, TheBundledRunIsWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleRadarRun, kRun);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(SampleRadarRun, TheBundledRunsCeilingsVaryOverTheSite) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  qvtest::CopySamples(dir);
  // The Results folder that the radar program makes at its start.
  std::filesystem::create_directories(dir / "Sample/Radar/Results");
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(dir / "Sample/Sample.QVP"));
  CRadarData run(&project);
  ASSERT_TRUE(run.OnOpenDocument(dir / kRun)) << msgs->Texts().size();
  ASSERT_EQ(run.NoOfRadars, 2);
  ASSERT_EQ(run.NoOfIntZones, 1);
  // Sets up the result file names used by WriteResultGrid further down. It takes the run's own
  // file name, so the run has to be open first.
  ASSERT_TRUE(run.SetResultFileNames(project.GetFolder(), run.GetFileName()));

  // The site's terrain as GDAL sees it, for its viewshed in ground mode.
  CGridData terrain;
  ASSERT_TRUE(terrain.OpenGrid(dir / "Sample/SampleHill.GTH", "GTH", CDAFile::modeRead));
  // Cell size and south-west corner of the terrain grid in metres. The corner is needed to turn
  // map positions into indices of GDAL's grid.
  const int32_t tn = terrain.GetNx(), d = 50, tx0 = 409000, ty0 = 5609000;
  ASSERT_EQ(terrain.GetNy(), tn);
  std::vector<double> metres;
  std::vector<int32_t> row(tn);
  // Grid rows are numbered from 1. The values are hundredths of a metre, so 12345 becomes 123.45.
  for (int32_t r = 1; r <= tn; ++r) {
    ASSERT_EQ(terrain.ReadRow(r, row.data()), tn);
    for (int32_t v : row) metres.push_back(v / 100.0);
  }
  terrain.CloseGrid();
  ASSERT_TRUE(radartest::WriteDemTiff(dir / "dem.tif", tx0, ty0, d, tn, tn, metres,
                                      radartest::SphereSrs(run.RadiusKM)));

  CQvEchoCalc calc;
  calc.SetRunData(&run, &project);
  std::vector<std::string> files;
  for (int32_t k = 0; k < run.NoOfRadars; ++k) {
    // The radar is selected before Initialise, which gets true for the first radar and false for
    // the other.
    run.SelectRadar(k);
    ASSERT_TRUE(calc.Initialise(k == 0)) << (msgs->Texts().empty() ? "" : msgs->Texts()[0]);
    ASSERT_TRUE(calc.Run("Calculating for radar number " + std::to_string(k + 1) + "\n"));
    ASSERT_TRUE(calc.WriteResultGrid(run.RadarResultFile[k], 0));
    files.push_back(run.RadarResultFile[k]);
    // Along the radar's own row the ceilings are GDAL's ground-mode heights (the row
    // crosses no zone); the refraction factor 4/3 is GDAL's curvature coefficient 0.75.
    const int32_t E = run.RadarEasting[k], N = run.RadarNorthing[k];
    const std::string view = dir / ("view" + std::to_string(k) + ".tif");
    ASSERT_TRUE(radartest::RunViewshed(dir / "dem.tif", view, E, N, run.RadarHeight[k],
                                       1.0 / run.RefractFactor));
    int32_t gx = 0, gy = 0;
    const std::vector<double> gdal = radartest::ReadTiffSouthFirst(view, gx, gy);
    ASSERT_EQ(gx, tn);
    // Row and column of the run's own grid, which has its own corner. The + 1 counts the grid
    // points at both ends.
    const int32_t j = (N - run.South) / run.Resolution,
                  columns = (run.East - run.West) / run.Resolution + 1;
    int32_t hidden = 0;
    for (int32_t i = 0; i < columns; ++i) {
      const int32_t e = run.West + i * run.Resolution;
      // The same point in GDAL's grid, stored row by row from the south. Heights below the ground
      // are raised to 0 before the comparison.
      const double theirs = std::max(0.0, gdal[size_t((N - ty0) / d) * tn + (e - tx0) / d]);
      const double cells = std::abs(e - E) / double(d);
      // Ceilings are tenths of a metre. The tolerance is one such tenth plus a millimetre per cell
      // of distance, so 100 cells away it is about 0.2 m.
      EXPECT_NEAR(calc.CeilingAt(i, j) / 10.0, theirs, 0.1 + 1e-6 + 0.001 * cells)
          << k << ": " << e;
      // More than 10 tenths, so a point counts as hidden when its ceiling is above 1 m. The count
      // guards against a flat row that would agree with GDAL trivially.
      hidden += calc.CeilingAt(i, j) > 10;
    }
    EXPECT_GT(hidden, columns / 10) << k << ": the hills hide part of the radar's row";
    EXPECT_EQ(calc.CeilingAt((E - run.West) / run.Resolution, j), 0) << k;
  }
  // From here on calc holds the merged ceilings of both radars, no longer those of the last one.
  ASSERT_TRUE(calc.MergeResults(run.NoOfRadars, files, run.DisplayType, run.CeilingType,
                                run.Ceiling, nullptr, nullptr, nullptr, 0));
  ASSERT_TRUE(calc.WriteResultGrid(run.m_strMergedResultFile, run.DisplayType));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  // The forest holds its 25 m everywhere inside; the hills shade much of the land from
  // both radars, and some of it down to the ground is seen.
  const auto& c = calc.GetCeilings();
  // 250 tenths are the 25 m of the forest.
  EXPECT_GE(calc.CeilingAt((413600 - run.West) / 50, (5611750 - run.South) / 50), 250);
  const auto seen = std::count(c.begin(), c.end(), int16_t{0});
  // Between a twentieth and a half of the points must have a ceiling of 0, and the highest ceiling
  // must be above 200 m.
  EXPECT_GT(seen, int64_t(c.size()) / 20);
  EXPECT_LT(seen, int64_t(c.size()) / 2);
  EXPECT_GT(*std::max_element(c.begin(), c.end()), 2000);
}
