// The ceiling against GDAL's viewshed in ground mode on the same terrain: exact along the
// radar's row, and along its column and diagonals where its neighbours stand above its
// ground (GDAL then takes that ground as their horizon); elsewhere GDAL interpolates its
// horizon between neighbour cells, and the differences are printed.
#include "tests/radar/calcfixture.h"
#include "tests/radar/demtiff.h"

#include <cmath>
#include <cstdio>

using namespace radartest;

TEST_F(CalcTest, CeilingsAgreeWithGdalViewshedInGroundMode) {
  const int32_t n = 81, d = 50, E = 2000, N = 2000;
  std::vector<int32_t> mm = RoughMetres(n, n, 11, 1, 60);
  // The radar stands in a hollow: its eight neighbours are above its ground.
  const size_t centre = size_t(N / d) * n + E / d;
  mm[centre] = 0;
  std::vector<double> metres(mm.begin(), mm.end());
  for (double& m : metres) m /= 1000;
  project.m_heightFiles = {MakeHeightGrid(dir / "dem.gth", 0, 0, d, n, n, mm)};
  Region(0, 0, d * (n - 1), d * (n - 1), d, d);
  OneRadar(E, N, 20);
  ASSERT_TRUE(WriteDemTiff(dir / "dem.tif", 0, 0, d, n, n, metres, SphereSrs(run.RadiusKM)));

  for (bool curvature : {false, true}) {
    SCOPED_TRACE(curvature);
    run.UseCurvature = run.UseRefraction = curvature;
    run.RefractFactor = 4.0 / 3.0;
    ASSERT_TRUE(calc.Initialise(true)) << Messages();
    ASSERT_TRUE(calc.Run(""));
    const std::string out = dir / (curvature ? "vs1.tif" : "vs0.tif");
    ASSERT_TRUE(RunViewshed(dir / "dem.tif", out, E, N, 20, curvature ? 0.75 : 0.0));
    int32_t gx = 0, gy = 0;
    const std::vector<double> gdal = ReadTiffSouthFirst(out, gx, gy);
    ASSERT_EQ(gx, n);
    ASSERT_EQ(gy, n);
    double sum = 0, largest = 0;
    int others = 0, hidden = 0;
    for (int32_t j = 0; j < n; ++j)
      for (int32_t i = 0; i < n; ++i) {
        const double ours = calc.CeilingAt(i, j) / 10.0;
        const double theirs = std::max(0.0, gdal[size_t(j) * n + i]);
        const int32_t di = i - E / d, dj = j - N / d;
        const bool straight = di == 0 || dj == 0 || std::abs(di) == std::abs(dj);
        const double cells = std::max(std::abs(di), std::abs(dj));
        if (straight) {
          hidden += ours > 1.0;
          EXPECT_NEAR(ours, theirs, 0.1 + 1e-6 + (curvature ? 0.001 * cells : 0.0)) << i << "," << j;
        } else {
          sum += std::fabs(ours - theirs);
          largest = std::max(largest, std::fabs(ours - theirs));
          ++others;
        }
      }
    EXPECT_GT(hidden, 20);  // the rough ground hides much of the lines compared
    std::printf("gdal_viewshed %s curvature, off the row, column and diagonals: mean difference "
                "%.3f m, largest %.3f m over %d nodes\n",
                curvature ? "with" : "without", sum / others, largest, others);
  }
}
