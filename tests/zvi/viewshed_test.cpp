// The engine against GDAL's viewshed on the same terrain: the turbine point, on a grid point,
// is GDAL's observer and every cell of ours its target.
#include "platform/process.h"
#include "tests/zvi/demfiles.h"
#include "tests/zvi/sightfixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

// Flags and cc must describe the same earth, or the two programs solve different problems:
// curvature alone goes with 1.0, curvature lessened by refraction with 0.85, and flat earth with
// 0.0. The turbine coordinates are multiples of the 25 m spacing, so the observer falls on a grid
// point.
struct ViewshedCase {
  const char* name;
  int32_t tx, ty;
  int32_t visiblePoint;  // 0 tip, 1 nacelle
  int32_t curvature, refraction;
  double cc;
};

TEST(SightViewshed, AgreesWithGdalViewshedInsideTheRadius) {
  const zvitest::Hills hills(60, 0, 0, 20000, 20, 170, 1217);
  const ViewshedCase cases[] = {{"tip, curved and refracted", 10000, 10000, 0, 1, 1, 0.85},
                                {"nacelle, curved", 6000, 13500, 1, 1, 0, 1.0},
                                {"nacelle, flat earth", 12975, 7025, 1, 0, 0, 0.0}};
  qvtest::TempDir dir;
  // 801 points 25 m apart span 0 to 20000 m, the same ground as the run's square of 10000 m around
  // (10000, 10000). Column a and row r therefore mean the same place in both results.
  const int nx = 801;
  ASSERT_TRUE(zvitest::WriteGeoTiff(dir / "dem.tif", 0, 0, 25, nx, hills));
  for (const ViewshedCase& c : cases) {
    zvitest::SightRun run(dir);
    run.Square(10000, 10000, 10000, 25, 25);
    run.data->VisiblePoint = c.visiblePoint;
    run.data->UseCurvature = c.curvature, run.data->UseRefraction = c.refraction;
    run.turbines->AddLocation(c.tx, c.ty);
    ASSERT_TRUE(run.Init(hills));
    ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
    const double hub = 80, dia = 90;
    // The observer height is above ground: 80 + 90 / 2 = 125 m for the tip, 80 m for the nacelle.
    const double ph = c.visiblePoint == 0 ? hub + dia / 2 : hub;
    plat::Process p;
    ASSERT_TRUE(p.Start({"gdal_viewshed", "-q", "-ox", std::to_string(c.tx), "-oy", std::to_string(c.ty),
                         "-oz", std::to_string(ph), "-tz", "2", "-md", "10000", "-cc",
                         std::to_string(c.cc), dir / "dem.tif", dir / "view.tif"}));
    ASSERT_TRUE(p.Wait(-1));
    ASSERT_EQ(p.ExitCode(), 0);
    const std::vector<int16_t> view = zvitest::ReadViewshed(dir / "view.tif", 0, 0, 25, nx);
    ASSERT_EQ(view.size(), size_t(nx) * nx);
    int64_t inside = 0, agree = 0, seen = 0;
    for (int r = 0; r < nx; ++r)
      for (int a = 0; a < nx; ++a) {
        const double ddx = a * 25.0 - c.tx, ddy = r * 25.0 - c.ty;
        // Stays 10 m inside the 10000 m limit given to GDAL, so cells on the rim cannot count as
        // disagreement.
        if (ddx * ddx + ddy * ddy > 9990.0 * 9990.0) continue;
        if (ddx == 0 && ddy == 0) continue;
        ++inside;
        const int16_t v = view[size_t(r) * nx + a];
        ASSERT_GE(v, 0) << "no viewshed at " << a << "," << r;
        const bool ours = run.calc->GetResult(a, r) > 0, theirs = v == 255;
        agree += ours == theirs;
        seen += ours;
      }
    const double share = double(agree) / double(inside);
    RecordProperty(c.name, std::to_string(share));
    std::printf("  %s: %.4f of %lld cells agree\n", c.name, share, static_cast<long long>(inside));
    EXPECT_GE(share, 0.99) << c.name;
    // Agreement alone would prove little if nearly all cells were hidden or nearly all visible, so
    // the visible share must lie between 2 and 98 percent.
    EXPECT_GT(seen, inside / 50) << c.name << ": the terrain should leave a fair part visible";
    EXPECT_LT(seen, inside * 98 / 100) << c.name;
  }
}

TEST(SightViewshed, FlatEarthDiscOfGdalToo) {
  qvtest::TempDir dir;
  const int nx = 1201;
  ASSERT_TRUE(zvitest::WriteGeoTiff(dir / "flat.tif", 0, 0, 25, nx, [](double, double) { return 50.0; }));
  plat::Process p;
  ASSERT_TRUE(p.Start({"gdal_viewshed", "-q", "-ox", "15000", "-oy", "15000", "-oz", "5", "-tz", "2",
                       "-md", "15000", "-cc", "0.85", dir / "flat.tif", dir / "view.tif"}));
  ASSERT_TRUE(p.Wait(-1));
  ASSERT_EQ(p.ExitCode(), 0);
  const std::vector<int16_t> view = zvitest::ReadViewshed(dir / "view.tif", 0, 0, 25, nx);
  ASSERT_EQ(view.size(), size_t(nx) * nx);
  // On level ground the sight line grazes the earth once, so the reach is the sum of two horizon
  // distances: about 8657 m for 5 m and 5475 m for 2 m, together 14132 m. That is less than the
  // 15000 m limit, so curvature ends the view and not the limit.
  const double radius = std::sqrt(2 * 6370000.0 * 5 / 0.85) + std::sqrt(2 * 6370000.0 * 2 / 0.85);
  double last = 0;
  for (int a = 601; a < nx; ++a)
    if (view[size_t(600) * nx + a] == 255) last = (a - 600) * 25.0;
  EXPECT_NEAR(last, radius, 25.0);
}

}  // namespace
