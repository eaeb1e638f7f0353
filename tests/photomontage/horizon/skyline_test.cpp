// The engine's final horizon against an outside ray-march of the sample grid (numpy).
#include "photomontage/horizon/horizonmodel.h"

#include "tests/photomontage/horizon/horizonfixture.h"
#include "tests/support/tempdir.h"
#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

// The grid's rows in metres as text, read through the grid file's own reader.
bool DumpGrid(const std::string& grid, const std::string& out) {
  // Any failed open, short row or write error gives false, so the ray-march never starts from half
  // a grid.
  CGridData g;
  if (!g.OpenGrid(grid, {}, CDAFile::modeRead) || g.GetDataType() != 3) return false;
  const int32_t nx = g.GetNx(), ny = g.GetNy();
  std::vector<int32_t> xs(nx), ys(ny), row(nx);
  if (!g.ReadXCoordinates(xs.data()) || !g.ReadYCoordinates(ys.data())) return false;
  std::ofstream f(out);
  // The text holds the two counts, then the x line, the y line and one line for each row, in the
  // reader's row order from 1 to ny.
  f << nx << ' ' << ny << '\n';
  for (int32_t x : xs) f << x << ' ';
  f << '\n';
  for (int32_t y : ys) f << y << ' ';
  f << '\n';
  for (int32_t r = 1; r <= ny; ++r) {
    if (g.ReadRow(r, row.data()) != nx) return false;
    for (int32_t v : row) f << v / g.GetValueScale() << ' ';
    f << '\n';
  }
  return static_cast<bool>(f);
}

// One pass with neither curvature nor refraction, one with both and k = 0.85. Each takes a new
// grid and model, so nothing carries over.
TEST(HorizonSkyline, TheFinalHorizonFollowsARayMarchOfTheSampleGrid) {
  qvtest::TempDir dir;
  const std::string dump = dir / "grid.txt";
  ASSERT_TRUE(DumpGrid(hztest::SampleGrid(), dump));
  struct Case {
    int32_t curvature, refraction;
    double k;
  } cases[] = {{0, 0, 0.0}, {1, 1, 0.85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.curvature);
    CGridData grid;
    CHorizonModel m;
    hztest::SetSampleView(m);
    m.UseCurvature = c.curvature;
    m.UseRefraction = c.refraction;
    m.ViewHorizon = 1;
    hztest::Prepare(m, grid, hztest::SampleGrid());
    hztest::RecordingSink sink;
    // What the sink records is not looked at; the drawing pass runs here so that the horizon
    // heights can be asked for below.
    m.DrawWireframe(sink);
    std::string cmd = std::string("/usr/bin/python3 ") + QV_SKYLINE_SCRIPT + " " + dump + " " +
                      std::to_string(m.ViewEasting) + " " + std::to_string(m.ViewNorthing) + " " +
                      std::to_string(m.ViewEyeHeight) + " " + std::to_string(c.k) + " " +
                      std::to_string(m.RadiusKM);
    std::vector<int32_t> xs;
    for (int i = -18; i <= 18; i += 2) {
      // Horizontal positions are 500 units a degree, so this takes 19 bearings from 18 degrees
      // left to 18 degrees right of the view direction. The script gets x / 500 after truncation,
      // so both sides use the same bearing.
      const int32_t x = static_cast<int32_t>(m.ViewDirection * 500) + i * 500;
      xs.push_back(x);
      cmd += " " + std::to_string(x / 500.0);
    }
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::vector<double> slopes;
    char line[100];
    while (std::fgets(line, sizeof line, p)) slopes.push_back(std::atof(line));
    const int status = pclose(p);
    // Exit status 77 is the script's sign that numpy is missing. The skip returns from the whole
    // test, so the second case is not run either.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
      GTEST_SKIP() << "numpy is missing (python3-numpy comes with scripts/install-deps.sh)";
    ASSERT_EQ(status, 0);
    // One slope must come back for each bearing before they are compared by index.
    ASSERT_EQ(slopes.size(), xs.size());
    for (size_t i = 0; i < xs.size(); ++i)
      EXPECT_NEAR(m.HorizonHeightAt(xs[i]), slopes[i] * CHorizonModel::kUnitsPerRadian, 10)
          << "bearing " << xs[i] / 500.0;
  }
}

}  // namespace
