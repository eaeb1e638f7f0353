// The height grid built for a run from the project's height files, exported as an
// ArcInfo ASCII grid and sampled by GDAL and SciPy, against the shadow terrain's reads.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>

#include "flicker/calc/shadowterrain.h"
#include "gridviewer/genericgrid.h"
#include "terrain/grids/griddata.h"
#include "tests/flicker/calc/flickerfixture.h"
#include "tests/radar/demtiff.h"
#include "tests/support/tempdir.h"

namespace {

// Both sides start from the same built grid, so the test measures how heights are read between
// grid points, not how the grid was made from the project's file.
TEST(ShadowHeights, BuiltGridAgreesWithGdalAndScipy) {
  qvtest::TempDir dir;
  flktest::RunSettings s;
  // 41 points at 25 m span 1000 m, while the 40 points at 40 m in the height file span 39 * 40 =
  // 1560 m, enough to surround the region.
  s.points = 41, s.spacing = 25;
  auto r = flktest::MakeRun(dir.Path(), s);
  r->run->UseRefraction = 1;
  // The project's height file: hills at 40 m over more than the region.
  const int32_t nx = 40, x0 = r->west - 200, y0 = r->south - 200;
  std::vector<int32_t> mm(size_t(nx) * nx);
  for (int32_t j = 0; j < nx; ++j)
    for (int32_t i = 0; i < nx; ++i)
      mm[size_t(j) * nx + i] = static_cast<int32_t>(
          std::lround((120 + 35 * std::sin(i / 5.0) * std::cos(j / 7.0) + 0.4 * j) * 1000));
  ASSERT_TRUE(radartest::WriteHeightGrid(dir / "hills.gth", x0, y0, 40, nx, nx, mm));
  r->project->m_heightFiles = {dir / "hills.gth"};
  CShadowTerrain t;
  {
    plat::ScopedScriptedMessages quiet;
    ASSERT_TRUE(t.SetUpHeightData(*r->project, *r->run, true, nullptr));
    EXPECT_TRUE(quiet->Texts().empty()) << quiet->Texts()[0];
  }
  ASSERT_EQ(t.m_nGridCols, 41);
  {
    CGridData grid;
    plat::ScopedScriptedMessages quiet;
    ASSERT_TRUE(grid.OpenGrid(dir / "FLKFLK.GTH", "GTH", CDAFile::modeRead));
    // Works through a pointer to grid, which is declared first and so outlives it.
    CGenericGrid out(&grid);
    ASSERT_TRUE(out.Export(dir / "heights.asc", CGenericGrid::kArcInfoASCII));
  }
  // A fixed seed gives the same points on each run, so a failure can be repeated.
  std::mt19937 random(69);
  std::uniform_real_distribution<double> ex(t.m_dGridWest, t.m_dGridEast);
  std::uniform_real_distribution<double> ny(t.m_dGridSouth, t.m_dGridNorth);
  std::vector<std::pair<double, double>> points;
  std::ostringstream in;
  for (int i = 0; i < 1000; ++i) {
    // Stored as well as written out, so both sides use the same points. With 12 significant
    // digits, a coordinate of six whole digits keeps six decimals, far finer than the limits
    // below.
    points.emplace_back(ex(random), ny(random));
    in << std::setprecision(12) << points.back().first << " " << points.back().second << "\n";
  }
  // A pipe opened with "r" only carries the script's output, so the points reach it through a file
  // redirected to its input.
  const std::string input = dir.Write("points.txt", in.str());
  FILE* p = popen((std::string("/usr/bin/python3 ") + QV_HEIGHTREF_SCRIPT + " " + dir / "heights.asc" + " < " + input)
                      .c_str(),
                  "r");
  ASSERT_TRUE(p);
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
  // Closed only after the output has been read to its end, since pclose waits for the script and
  // returns its status.
  ASSERT_EQ(pclose(p), 0) << "python3-gdal and python3-scipy come with scripts/install-deps.sh";
  std::istringstream values(text);
  // Off the centre by different amounts east and south, so that swapped axes or a wrong sign would
  // show.
  const int32_t E = static_cast<int32_t>(r->cx) + 130, N = static_cast<int32_t>(r->cy) - 70;
  // Both views come from one terrain and are read side by side below, so making the curved view
  // must leave the flat heights unchanged.
  const auto flat = t.FlatView();
  const auto bent = t.ViewAround(E, N);
  // Refraction bends the light with the earth and cancels part of the drop, so k scales s2 / (2R).
  const double k = 1 - 2 * r->run->RefractCoeff, R = r->run->RadiusKM * 1000.0;
  const double L = t.m_Grid.xs.back() - t.m_Grid.xs.front();
  // A constant lift for the whole grid: the drop over the squared diagonal, 2 * L * L, rounded to
  // a whole metre. For L = 1000 m and a radius near 6371 km that is 0.157 m, which rounds to 0.
  const double c = std::trunc(L * L * 2 / (2 * R) + 0.5);
  double worst = 0, worstBent = 0;
  for (auto [x, y] : points) {
    double ref = 0;
    ASSERT_TRUE(values >> ref);
    worst = std::max(worst, std::fabs(flat.GetHeightAt(x, y) - ref));
    const double s2 = (x - E) * (x - E) + (y - N) * (y - N);
    worstBent = std::max(worstBent, std::fabs(bent.GetHeightAt(x, y) - (ref + c - k * s2 / (2 * R))));
  }
  EXPECT_LT(worst, 0.001);
  // With a radius near 6371 km the drop at 500 m is about 0.02 m before refraction, ten times this
  // limit, so leaving curvature out would fail.
  EXPECT_LT(worstBent, 0.002);
  std::printf("largest difference from GDAL and SciPy: %.6f m, with curvature %.6f m\n", worst,
              worstBent);
}

}  // namespace
