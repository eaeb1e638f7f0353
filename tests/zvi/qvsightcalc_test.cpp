/*
 * Checks the visibility counts of CQvSightCalc from several sides. An independent calculation that
 * cuts sight lines with the height grid has to agree with the engine cell by cell, and the
 * engine's walk modes and thread counts have to agree with each other. Hand-worked cases cover
 * stopping, refused input, capped counts, the horizon, project heights and merged grids. A typical
 * test sets the square, the settings and the turbines, then calls Init, CalculateZVI and GetResult
 * in that order; where a setting changes between two calculations, Init is run again.
 */
#include "zvi/qvsightcalc.h"

#include "foundation/geometry/mapregion.h"
#include "foundation/geometry/pointinpolygon.h"
#include "terrain/grids/qvmapcover.h"
#include "tests/radar/adversarialdem.h"
#include "tests/zvi/sightfixture.h"
#include "tests/zvi/zonefixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace {

using zvitest::Hills;
using zvitest::SightRun;

// Visibility worked out directly: each observer-to-point line cut, in parametric form, with
// every grid column and row strictly between its ends, the terrain interpolated along the
// grid line; the earth's drop d^2 f / 2R taken from the observer; zones raise the ground and
// their outlines are walls on the terrain.
class Oracle {
 public:
  // run has to be initialised already, with at least two columns and rows, because the grid
  // positions are read from its calculation. References to its data and calculation are kept, so
  // run must outlive the oracle, and zones changed later would not reach ground.
  Oracle(const SightRun& run, std::function<double(double, double)> heights)
      : terrain(std::move(heights)), d(*run.data), c(*run.calc) {
    nx = c.GetHeightColumns(), ny = c.GetHeightRows();
    X = c.GetHeightEastings(), Y = c.GetHeightNorthings();
    dx = X[1] - X[0], dy = Y[1] - Y[0];
    // The terrain as stored (millimetres), before zones and curvature.
    const int32_t west = d.CentreEast - d.Radius, south = d.CentreNorth - d.Radius;
    raw.assign(ny, std::vector<double>(nx));
    ground.assign(ny, std::vector<double>(nx));
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i) {
        // Rounded to whole millimetres, so 12.34567 m becomes 12.346 m, as finer differences from
        // the stored heights would show up in the clearances.
        raw[j][i] = std::floor(terrain(west + i * dx, south + j * dy) * 1000 + 0.5) / 1000;
        const double z = ZoneHeight(X[i], Y[j]);
        // ZoneHeight gives -1 where no zone applies, hence the test for z >= 0. raw stays free of
        // zones because walls, and in some settings turbines, stand on the bare terrain.
        ground[j][i] = raw[j][i] + (d.ExcBoundary >= 1 && z >= 0 ? z : 0);
      }
    // The drop is the squared distance times curveK, with 2R in metres as 2000 * RadiusKM. For
    // 6370 km without refraction, 10 km gives 1e8 / 12740000 = 7.85 m; a coefficient of 0.075
    // leaves 0.85 of that, 6.67 m.
    curveK = d.UseCurvature ? (d.UseRefraction ? 1 - 2 * d.RefractCoeff : 1.0) / (2000.0 * d.RadiusKM) : 0;
  }

  std::function<double(double, double)> terrain;

  // Searches from the last zone back, so the later one wins where zones overlap. A negative zone
  // is passed over and the search goes on beneath it, except that a value only just below 0 counts
  // as height 0. PointInPolygon is below 0 only outside, so the outline belongs to the zone.
  double ZoneHeight(double x, double y) const {
    for (int32_t k = d.m_Zones.GetCount() - 1; k >= 0; --k) {
      const CMapContour* z = d.m_Zones.GetContour(k);
      if (PointInPolygon(x, y, z->m_Eastings.data(), z->m_Northings.data(), int32_t(z->m_Eastings.size())) < 0)
        continue;
      if (z->m_dValue2 >= 0) return z->m_dValue2;
      if (z->m_dValue2 > -1.1920928955078125e-07) return 0;
    }
    return -1;
  }
  // Unlike in ZoneHeight, the last zone that holds the point decides alone, even a negative one.
  // Where -12 lies over 15, ZoneHeight returns 15 but this returns false, so the two searches
  // cannot share one loop.
  bool InsideRaisedZone(double x, double y) const {
    if (d.ExcBoundary < 1) return false;
    for (int32_t k = d.m_Zones.GetCount() - 1; k >= 0; --k) {
      const CMapContour* z = d.m_Zones.GetContour(k);
      if (PointInPolygon(x, y, z->m_Eastings.data(), z->m_Northings.data(), int32_t(z->m_Eastings.size())) >= 0)
        return z->m_dValue2 >= 1.1920928955078125e-07;
    }
    return false;
  }
  // The cell index stops at nx - 2 and ny - 2, so a point on the far edge takes the last cell with
  // full weight and does not read past the grid: with 41 columns, u = 40 gives q = 39 and fu = 1.
  // The near edges have no such limit, so the point must not lie west or south of the grid.
  double Bilinear(const std::vector<std::vector<double>>& g, double x, double y) const {
    const double u = (x - X[0]) / dx, v = (y - Y[0]) / dy;
    const int32_t q = std::min<int32_t>(int32_t(u), nx - 2), r = std::min<int32_t>(int32_t(v), ny - 2);
    const double fu = u - q, fv = v - r;
    const double a = g[r][q] * (1 - fu) + g[r][q + 1] * fu, b = g[r + 1][q] * (1 - fu) + g[r + 1][q + 1] * fu;
    return a * (1 - fv) + b * fv;
  }

  // The smallest clearance of the line from observer (i, j) to a point ph above the turbine.
  double Clearance(int32_t i, int32_t j, double tx, double ty, double ph) const {
    const double xo = X[i], yo = Y[j];
    // Measured from the observer, whose own ground therefore has no drop; terrain, target and
    // walls are all lowered by it before they are compared with the line.
    auto drop = [&](double x, double y) { return ((x - xo) * (x - xo) + (y - yo) * (y - yo)) * curveK; };
    const double zo = ground[j][i] + d.ViewHeight;
    // Depending on the settings the turbine stands on the raised ground or on the bare terrain,
    // while the observer's ground includes the zone in either case.
    const bool raised = d.m_bTurbineHeightFlag || d.ExcBoundary == 1;
    const double zt = Bilinear(raised ? ground : raw, tx, ty) + ph - drop(tx, ty);
    auto line = [&](double s) { return zo + s * (zt - zo); };
    // Stays this large if nothing lies between the two ends, which then reads as clear.
    double best = 1e9;
    for (int32_t k = 0; k < nx; ++k) {
      const double s = (X[k] - xo) / (tx - xo);
      // The negated form also drops the NaN that arises when tx equals xo and the line runs along
      // this column. Leaving out both ends keeps the ground under the observer and the turbine
      // from blocking.
      if (!(s > 0 && s < 1)) continue;
      const double y = yo + s * (ty - yo);
      const int32_t r = std::clamp<int32_t>(int32_t((y - Y[0]) / dy), 0, ny - 2);
      // Along a grid column the surface is the straight join of neighbouring nodes, so rows r and
      // r + 1 are enough. The loop over rows below does the same with the axes exchanged.
      const double t = ground[r][k] + (ground[r + 1][k] - ground[r][k]) * (y - Y[r]) / dy - drop(X[k], y);
      best = std::min(best, line(s) - t);
    }
    for (int32_t k = 0; k < ny; ++k) {
      const double s = (Y[k] - yo) / (ty - yo);
      if (!(s > 0 && s < 1)) continue;
      const double x = xo + s * (tx - xo);
      const int32_t q = std::clamp<int32_t>(int32_t((x - X[0]) / dx), 0, nx - 2);
      const double t = ground[k][q] + (ground[k][q + 1] - ground[k][q]) * (x - X[q]) / dx - drop(x, Y[k]);
      best = std::min(best, line(s) - t);
    }
    // Below method 2 zones only raise the ground; from 2 on their outlines block as well.
    if (d.ExcBoundary < 2) return best;
    for (int32_t zi = 0; zi < d.m_Zones.GetCount(); ++zi) {
      const CMapContour* z = d.m_Zones.GetContour(zi);
      // Only a value of 0 gives no wall. A negative zone does not raise the ground, yet its
      // outline stands as high as its absolute value.
      if (z->m_dValue2 == 0) continue;
      for (size_t k = 1; k < z->m_Eastings.size(); ++k) {
        const double ax = z->m_Eastings[k - 1], ay = z->m_Northings[k - 1];
        const double bx = z->m_Eastings[k], by = z->m_Northings[k];
        // O + s (T - O) = A + t (B - A)
        const double ex = tx - xo, ey = ty - yo, fx = bx - ax, fy = by - ay;
        const double den = ex * fy - ey * fx;
        if (std::fabs(den) < 1e-12) continue;
        // Cross products solve the equation above. From O (0, 0) to T (10, 0), with a wall from A
        // (4, -2) to B (4, 2), den is 10 * 4 = 40, s is 16 / 40 = 0.4 and t is 20 / 40 = 0.5: the
        // wall is met in its middle, 4 m out.
        const double s = ((ax - xo) * fy - (ay - yo) * fx) / den;
        const double t = ((ax - xo) * ey - (ay - yo) * ex) / den;
        // Walls at the observer's or the target's own point count too.
        if (s < 0 || s > 1 || t < 0 || t > 1) continue;
        // The wall's foot runs straight between the terrain heights at its two vertices and does
        // not follow the ground between them. Both vertices have to lie inside the height grid for
        // Bilinear.
        const double fa = Bilinear(raw, ax, ay) - drop(ax, ay), fb = Bilinear(raw, bx, by) - drop(bx, by);
        best = std::min(best, line(s) - (fa + t * (fb - fa) + std::fabs(z->m_dValue2)));
      }
    }
    return best;
  }

  const CZVIData& d;
  const CQvSightCalc& c;
  int32_t nx = 0, ny = 0;
  std::vector<int32_t> X, Y;
  double dx = 1, dy = 1, curveK = 0;
  std::vector<std::vector<double>> raw, ground;
};

// The two setups with method 3 differ only in zoneFlag, which the oracle never reads, so the
// engine has to give the same counts with either value.
struct ZoneSetup {
  const char* name;
  int32_t method;
  bool turbineFlag, zoneFlag;
};

TEST(SightOracle, EngineAgreesWithDirectLineCuts) {
  const ZoneSetup setups[] = {{"no zones", 0, false, false},
                              {"release-4 zones", 1, true, true},
                              {"walls by index", 3, false, false},
                              {"walls by scan", 3, false, true}};
  const Hills hills(14, 9000, 19000, 1600, 20, 70, 5);
  int compared = 0, total = 0;
  for (int countType = 0; countType <= 2; ++countType) {
    for (const ZoneSetup& z : setups) {
      qvtest::TempDir dir;
      SightRun run(dir);
      // Count type 1 takes results every 50 m on heights every 25 m, so step becomes 2 and result
      // cell 3 lies on height node 6.
      run.Square(9800, 19800, 750, countType == 1 ? 50 : 25, 25);
      run.data->CountType = countType;
      run.data->CountTower = 1, run.data->CountNacelle = 2, run.data->CountBladeTip = 3;
      run.data->VisiblePoint = countType == 0 ? 2 : 1;
      run.data->ExcBoundary = z.method;
      run.data->m_bTurbineHeightFlag = z.turbineFlag, run.data->m_bZoneMethodFlag = z.zoneFlag;
      zvitest::AddZone(run.data->m_Zones, 15, {{9300, 19300}, {9620, 19310}, {9450, 19420}, {9610, 19590}, {9290, 19580}});
      zvitest::AddZone(run.data->m_Zones, -12, {{10100, 19900}, {10380, 19950}, {10230, 20240}});
      zvitest::AddBox(run.data->m_Zones, 40, 9905, 20210, 9980, 20290);
      run.data->UpdateZoneExtents();
      for (auto [x, y] : {std::pair{9811, 19797}, {9613, 20107}, {10093, 19533}, {10281, 20311}})
        run.turbines->AddLocation(x, y);
      ASSERT_TRUE(run.Init(hills));
      ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
      Oracle o(run, hills);
      const CZVIData& d = *run.data;
      const int32_t step = d.Resolution / d.HeightResolution;
      // The oracle takes the point heights from here and not from the run, so they have to match
      // the turbine that the fixture sets up.
      const double hub = 80, tip = 125;
      const double tower = 40;
      for (int32_t r = 0; r < run.calc->GetResultRows(); ++r) {
        for (int32_t a = 0; a < run.calc->GetResultColumns(); ++a) {
          ++total;
          const int32_t i = a * step, j = r * step;
          int32_t want = 0;
          bool sure = true;
          // An observer inside a raised zone is expected to see nothing, so no line is cut and
          // want stays 0.
          if (!o.InsideRaisedZone(o.X[i], o.Y[j])) {
            bool anyFarm = false;
            for (int32_t t = 0; t < run.turbines->GetCount(); ++t) {
              int32_t tx, ty;
              run.turbines->GetLocation(t + 1, tx, ty);
              auto seen = [&](double ph) {
                const double m = o.Clearance(i, j, tx, ty, ph);
                // Within 5 mm of grazing, rounding may decide the two calculations differently.
                // One such line is enough to leave the whole cell out.
                if (std::fabs(m) <= 0.005) sure = false;
                return m >= 0;
              };
              if (countType == 1) {
                const bool tw = seen(tower), na = seen(hub), ti = seen(tip);
                // Whoever sees the tower point is taken to see the nacelle and tip above it too,
                // so the weights 1, 2 and 3 add up to 6; nacelle and tip make 5, and the tip alone
                // 3.
                want += tw ? 6 : na ? 5 : ti ? 3 : 0;
              } else {
                const bool v = seen(countType == 0 ? tower : hub);
                // Type 0 counts the turbines seen; type 2 only notes whether there is one.
                want += countType == 0 && v;
                anyFarm = anyFarm || v;
              }
            }
            if (countType == 2) want = anyFarm;
          }
          if (!sure) continue;
          ++compared;
          ASSERT_EQ(run.calc->GetResult(a, r), want)
              << z.name << ", count type " << countType << ", cell " << a << "," << r;
        }
      }
    }
  }
  // Cells left out as too close to call must stay below 5 %, or the agreement would say little.
  EXPECT_GT(compared, total * 95 / 100);
}

TEST(SightThreads, AllCoresGiveTheOneCoreGrid) {
  const Hills hills(25, 0, 0, 4000, 20, 120, 9);
  for (int countType = 0; countType <= 2; ++countType) {
    std::vector<std::string> merged[2];
    // 0 asks for all cores. threads == 0 picks the slot in merged, 0 for one core and 1 for all,
    // and each slot receives the files of the two farms followed by their merged grid.
    for (unsigned threads : {1u, 0u}) {
      qvtest::TempDir dir;
      std::vector<std::string> files;
      for (int farm = 0; farm < 2; ++farm) {
        SightRun run(dir);
        run.Square(2000, 2000, 2000, 50, 25);
        run.data->CountType = countType;
        run.data->CountTower = 2, run.data->CountNacelle = 1, run.data->CountBladeTip = 4;
        run.data->ExcBoundary = 3;
        // Seeded anew for each run, so that the same 30 zones are drawn for both farms and both
        // thread counts.
        std::mt19937 rng(3);
        zvitest::AddRandomZones(run.data->m_Zones, rng, 30, 0, 4000, 0, 4000, 300);
        run.data->UpdateZoneExtents();
        for (int t = 0; t < 6; ++t) run.turbines->AddLocation(1000 + 411 * t + 700 * farm, 1300 + 237 * t);
        ASSERT_TRUE(run.Init(hills, threads));
        ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
        files.push_back(dir / ("farm" + std::to_string(farm) + ".zvi"));
        ASSERT_TRUE(run.calc->WriteResultGrid(files.back()));
        merged[threads == 0].push_back(qvtest::ReadAll(files.back()));
      }
      SightRun merge(dir);
      merge.Square(2000, 2000, 2000, 50, 25);
      merge.turbines->AddLocation(2000, 2000);
      ASSERT_TRUE(merge.Init(hills, threads));
      ASSERT_TRUE(merge.calc->MergeResultGrids(files, 0));
      ASSERT_TRUE(merge.calc->WriteResultGrid(dir / "merged.zvi"));
      merged[threads == 0].push_back(qvtest::ReadAll(dir / "merged.zvi"));
    }
    ASSERT_EQ(merged[0].size(), 3u);
    // substr throws if a file is shorter than the 256 bytes skipped, so one that breaks off in its
    // header fails as well.
    for (size_t k = 0; k < 3; ++k) {
      // The header title holds the path: compare the rows.
      EXPECT_EQ(merged[0][k].substr(256), merged[1][k].substr(256)) << "count type " << countType << " file " << k;
    }
  }
}

// Stops the calculation from its first Pump call. The rows done are read before Stop, as the base
// for counting those finished afterwards, and -1 remains if Pump never runs. calc is not owned and
// has to be set before the calculation starts.
struct StoppingUI : CSightCalcUI {
  CQvSightCalc* calc = nullptr;
  int32_t rowsAtStop = -1;
  int pumps = 0;
  void Pump() override {
    if (pumps++ == 0) {
      rowsAtStop = calc->GetRowsDone();
      calc->Stop();
    }
  }
};

TEST(SightThreads, StopFromThePumpEndsWithinOneRowPerWorker) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(5000, 5000, 5000, 25, 25);
  for (int t = 0; t < 40; ++t) run.turbines->AddLocation(3000 + 97 * t, 4000 + 61 * t);
  const Hills hills(20, 0, 0, 10000, 20, 150, 4);
  ASSERT_TRUE(run.Init(hills));
  StoppingUI ui;
  ui.calc = run.calc.get();
  run.calc->SetUI(&ui);
  EXPECT_FALSE(run.calc->CalculateZVI("ZVI"));
  // hardware_concurrency may return 0 if the number is unknown, hence the minimum of 1. Each
  // worker may finish the row in hand: with 8 workers and a stop at row 3, up to 11 rows are
  // allowed.
  const int32_t workers = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  EXPECT_GE(ui.rowsAtStop, 0);
  EXPECT_LE(run.calc->GetRowsDone(), ui.rowsAtStop + workers);
  EXPECT_LT(run.calc->GetRowsDone(), run.calc->GetResultRows());
  // Rows that were not reached must hold no negative marks either.
  for (int32_t v : run.Grid()) ASSERT_GE(v, 0);
}

TEST(SightGuards, ResolutionsAreCheckedFirst) {
  // radius is given only in the cases about size. At 1 m for both resolutions and a radius of 1e9,
  // both grids have 2 * 1e9 + 1 points a side, and the text shows that the result grid is checked
  // first. In the next case 100 m results give only 4001 a side, but 1 m heights give 400001.
  struct Case {
    int32_t resolution, heightResolution;
    const char* text;
    int32_t radius = 600;
  } cases[] = {{0, 0, "Please enter an integer between 1 and 1000."},
               {1, 1, "The calculation square of 2000000001 by 2000000001 result points is too large.",
                1000000000},
               {100, 1, "The calculation square of 400001 by 400001 height points is too large.", 200000},
               {20, 30, "ZVI resolution must not be less than the height data resolution"},
               {30, 20, "ZVI resolution must be a multiple of the height data resolution"}};
  for (const Case& c : cases) {
    qvtest::TempDir dir;
    SightRun run(dir);
    run.Square(1000, 1000, c.radius, c.resolution, c.heightResolution);
    run.turbines->AddLocation(1000, 1000);
    plat::ScopedScriptedMessages msgs;
    msgs->QueueAnswer(plat::IdYes);  // no project heights: go on
    run.data->SetCurrentFarm(0);
    EXPECT_FALSE(run.calc->InitCalculation(false));
    ASSERT_FALSE(msgs->Texts().empty());
    // Only the last text is compared, as the question about the missing heights may come before
    // it.
    EXPECT_EQ(msgs->Texts().back(), c.text);
  }
}

TEST(SightGuards, CountsAboveTheStoredLimitAreCappedWithOneNote) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(2000, 2000, 500, 100, 100);
  run.data->CountType = 1;
  // 120 turbines at 3 * 100 each make 36000 where all are fully seen, more than an int16_t holds.
  // The grid in memory keeps that number; writing caps it, so the file reads back as 32767.
  run.data->CountTower = run.data->CountNacelle = run.data->CountBladeTip = 100;
  run.data->UseCurvature = 0;
  for (int t = 0; t < 120; ++t) run.turbines->AddLocation(1555 + 7 * t, 1600 + 3 * (t % 50));
  // No height files: the default height everywhere, after the question.
  plat::ScopedScriptedMessages msgs;
  msgs->QueueAnswer(plat::IdYes);
  run.data->SetCurrentFarm(0);
  ASSERT_TRUE(run.calc->InitCalculation(true));
  ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
  EXPECT_EQ(run.calc->GetResult(3, 3), 36000);
  ASSERT_TRUE(run.calc->WriteResultGrid(dir / "capped.zvi"));
  EXPECT_TRUE(run.calc->WasCapped());
  // One question and one note, however many cells were capped.
  ASSERT_EQ(msgs->Texts().size(), 2u);
  EXPECT_EQ(msgs->Texts()[0], "Warning - there is no project resource height data.\n\nContinue?");
  EXPECT_NE(msgs->Texts()[1].find("32767"), std::string::npos);
  ASSERT_TRUE(run.calc->ReadResultGrid(dir / "capped.zvi"));
  EXPECT_EQ(run.calc->GetResult(3, 3), 32767);
}

TEST(SightGuards, CornerTurbineStandsOnItsTerrain) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(1000, 1000, 500, 50, 50);
  run.data->UseCurvature = 0;
  run.turbines->AddLocation(1500, 1500);  // north-eastern corner
  run.turbines->AddLocation(1500, 700);   // eastern edge
  ASSERT_TRUE(run.Init([](double x, double y) { return 200 + x / 100 + y / 1000; }));
  // Both turbines stand on the last column, with no cell to the east of them. The terrain is a
  // plane, which interpolation reproduces: 200 + 1500 / 100 + 1500 / 1000 = 216.5 m at the corner.
  EXPECT_NEAR(run.calc->GetTurbineGroundHeight(0), 200 + 15 + 1.5, 1e-3);
  EXPECT_NEAR(run.calc->GetTurbineGroundHeight(1), 200 + 15 + 0.7, 1e-3);
  EXPECT_TRUE(run.calc->CalculateZVI("ZVI"));
}

TEST(SightGuards, SingleTurbineAndCoarseResultGrid) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(1000, 1000, 500, 100, 25);
  // Selects one turbine, numbered from 1, for the count.
  run.data->CountNumber = 2;
  run.data->UseCurvature = 0;
  run.turbines->AddLocation(700, 700);
  run.turbines->AddLocation(1300, 1300);
  // A ridge between the turbines hides the first one from the north-east.
  ASSERT_TRUE(run.Init([](double x, double y) { return std::fabs(x - y) < 60 && x > 900 ? 400.0 : 100.0; }));
  EXPECT_EQ(run.calc->GetHeightColumns(), 41);
  EXPECT_EQ(run.calc->GetResultColumns(), 11);
  ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
  // Cell (10, 10) is at (1500, 1500), on the ridge itself and level with turbine 2 at 400 m, while
  // turbine 1 stands 300 m lower beyond the ridge's south-western end.
  EXPECT_EQ(run.calc->GetResult(10, 10), 1);  // next to turbine 2
  run.data->CountNumber = 1;
  ASSERT_TRUE(run.Init([](double x, double y) { return std::fabs(x - y) < 60 && x > 900 ? 400.0 : 100.0; }));
  ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
  EXPECT_EQ(run.calc->GetResult(10, 10), 0);  // turbine 1 is behind the ridge
  EXPECT_EQ(run.calc->GetResult(0, 0), 1);
}

TEST(SightFlat, HorizonDiscOfTheSphere) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(15000, 15000, 15000, 25, 25);
  run.data->VisiblePoint = 2, run.data->TowerPoint = 2, run.data->TowerPtMtr = 5;
  run.data->ViewHeight = 2;
  run.turbines->AddLocation(15000, 15000);
  ASSERT_TRUE(run.Init([](double, double) { return 50.0; }));
  ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
  // At the horizon the drop d * d * f / 2R equals the height, so d = sqrt(2R * h / f). The 5 m
  // point reaches 8657 m and the eye at 2 m reaches 5475 m, together about 14132 m, which still
  // fits in the square's 15000 m.
  const double twoR = 2 * 6370000.0, f = 0.85;
  const double radius = std::sqrt(twoR * 5 / f) + std::sqrt(twoR * 2 / f);
  EXPECT_NEAR(radius, 14130, 10);
  // Along eight directions the last visible cell lies within one cell of the radius.
  const int32_t mid = run.calc->GetResultColumns() / 2;
  for (auto [ux, uy] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) {
    double last = 0;
    for (int32_t k = 1; k < mid; ++k) {
      const int32_t a = mid + k * ux, r = mid + k * uy;
      // Keeps the furthest visible cell and does not stop at the first hidden one, so a stray
      // visible cell beyond the horizon fails the test. A diagonal step is 35.4 m long, and the
      // tolerance grows with it.
      if (run.calc->GetResult(a, r) > 0) last = 25.0 * k * std::hypot(ux, uy);
    }
    EXPECT_NEAR(last, radius, 25.0 * std::hypot(ux, uy)) << ux << "," << uy;
  }
}

}  // namespace

namespace {

// Keeps what ShowCoverage was given, so that it can be compared after InitCalculation. covered
// holds the rectangles of the latest call only, each as west, south, east, north, so index 2 is
// the eastern edge.
struct CoverageUI : CSightCalcUI {
  int shown = 0;
  std::vector<std::array<int32_t, 4>> covered;  // metres
  std::array<int32_t, 4> square{};
  void ShowCoverage(const CQVMapCover& cover, const CMapRegion& region) override {
    ++shown;
    covered.clear();
    for (const auto& r : cover.GetRects())
      covered.push_back({r.west / 100, r.south / 100, r.east / 100, r.north / 100});
    square = {region.GetXMin(), region.GetYMin(), region.GetXMax(), region.GetYMax()};
  }
};

TEST(SightHeights, ProjectHeightFilesBuildTheHeightGrid) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(1000, 1000, 500, 50, 25);
  run.data->UseCurvature = 0;
  run.turbines->AddLocation(1010, 990);
  // A project height grid over the south-western quarter of the square only.
  auto terrain = [](double x, double y) { return 150 + x / 50 + y / 100; };
  zvitest::WriteHeightGrid(dir / "west.gth", 400, 400, 25, 25, terrain);  // 400..1000
  run.project->m_heightFiles = {dir / "west.gth"};
  run.project->m_nHeightFileType = 0;
  run.project->m_dDefaultHeight = 80;
  CoverageUI ui;
  run.calc->SetUI(&ui);
  plat::ScopedScriptedMessages msgs;
  // Answers are used up in the order of the messages: first the one about uncovered points, then
  // the question whether to continue.
  msgs->QueueAnswer(plat::IdOk);
  msgs->QueueAnswer(plat::IdYes);
  run.data->SetCurrentFarm(0);
  ASSERT_TRUE(run.calc->InitCalculation(true));
  // The first text opens with the number of uncovered points, 41 * 41 - 21 * 21 = 1681 - 441 =
  // 1240.
  ASSERT_EQ(msgs->Texts().size(), 2u);
  // 41 x 41 height points, of which the south-western 21 x 21 are covered.
  EXPECT_EQ(msgs->Texts()[0].substr(0, 5), "1240 ");
  EXPECT_EQ(msgs->Texts()[1], "Continue creating the calculation region?");
  EXPECT_EQ(ui.shown, 1);
  ASSERT_EQ(ui.covered.size(), 1u);
  EXPECT_EQ(ui.covered[0][2], 1000);
  EXPECT_EQ(ui.square, (std::array<int32_t, 4>{500, 500, 1500, 1500}));
  // Covered points carry the file's heights, the others the project's default.
  EXPECT_EQ(run.calc->GetHeightMM(4, 4), std::lround(terrain(600, 600) * 1000));
  // Node 30 is at 500 + 30 * 25 = 1250 m, beyond the file's last point at 1000 m, so it gets the
  // default of 80 m. Node 4 at 600 m is covered and gets 150 + 12 + 6 = 168 m.
  EXPECT_EQ(run.calc->GetHeightMM(30, 30), 80000);
  // The built grid stays in the project folder.
  EXPECT_FALSE(qvtest::ReadAll(dir / "HilZVI.GTH").empty());
  // This time the question whether to continue is answered with no, which has to make
  // InitCalculation fail.
  msgs->QueueAnswer(plat::IdOk);
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(run.calc->InitCalculation(true));
}

TEST(SightMerge, SumsBitsMainOnlyAndMismatchedGrids) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(1000, 1000, 100, 50, 50);  // 5 x 5 results
  run.data->UseCurvature = 0;
  run.turbines->AddLocation(1000, 1000);
  ASSERT_TRUE(run.Init([](double, double) { return 100.0; }));
  // Writes a 5 x 5 grid of results to a file. Only the western origin can be moved, which is
  // enough to produce a grid that does not match; rows count from 1 in WriteRow but from 0 in
  // cell.
  auto write = [&](const std::string& name, int32_t origin, std::function<int16_t(int, int)> cell) {
    CGridData g;
    g.CreateGridVersion(1, dir / name, "ZVI1", 2, 5, 5, 1);
    g.SetXYZGrid(origin, 900, 1, origin + 200, 1100, 1, 50, 50, 1, 5, 5, 1, 1);
    for (int r = 0; r < 5; ++r) {
      int16_t row[5];
      for (int a = 0; a < 5; ++a) row[a] = cell(a, r);
      g.WriteRow(r + 1, row);
    }
    g.SetModified();
    g.CloseGrid(true);
    return dir / name;
  };
  const std::string a = write("a.Z01", 900, [](int c, int) { return int16_t(c < 2 ? 3 : 0); });
  const std::string b = write("b.Z02", 900, [](int, int r) { return int16_t(r < 3 ? 2 : 0); });
  // Mode 0 adds the counts. a holds 3 in columns 0 and 1, b holds 2 in rows 0 to 2, so (0, 0) gets
  // 3 + 2 = 5, (4, 0) only b's 2 and (4, 4) nothing.
  ASSERT_TRUE(run.calc->MergeResultGrids({a, b}, 0));
  EXPECT_EQ(run.calc->GetResult(0, 0), 5);
  EXPECT_EQ(run.calc->GetResult(4, 0), 2);
  EXPECT_EQ(run.calc->GetResult(4, 4), 0);
  // Each file now adds its own bit, 1 for the first and 2 for the second, whatever its count: (0,
  // 0) gets 1 + 2 = 3.
  ASSERT_TRUE(run.calc->MergeResultGrids({a, b}, 1));  // bit per wind farm
  EXPECT_EQ(run.calc->GetResult(0, 0), 3);
  EXPECT_EQ(run.calc->GetResult(4, 0), 2);
  // (4, 0) falls from 2 to 0 because the first file has nothing there.
  ASSERT_TRUE(run.calc->MergeResultGrids({a, b}, 3));  // and only where the main one is seen
  EXPECT_EQ(run.calc->GetResult(0, 0), 3);
  EXPECT_EQ(run.calc->GetResult(4, 0), 0);
  // A circle of 60 m round (900, 900) for the second file keeps its additions near that corner.
  const int32_t E[] = {1000, 900}, N[] = {1000, 900}, R[] = {1000, 60};
  // The first circle covers the whole square. Cell (1, 1) is 70.7 m from the second centre, beyond
  // its 60 m, and keeps only a's 3; (2, 1) is outside that circle too, and a holds 0 there.
  ASSERT_TRUE(run.calc->MergeResultGrids({a, b}, 0, E, N, R));
  EXPECT_EQ(run.calc->GetResult(0, 0), 5);
  EXPECT_EQ(run.calc->GetResult(1, 0), 5);  // 50 m from the circle's centre
  EXPECT_EQ(run.calc->GetResult(1, 1), 3);  // 71 m
  EXPECT_EQ(run.calc->GetResult(2, 1), 0);
  const std::string shifted = write("c.Z03", 950, [](int, int) { return int16_t(1); });
  // With its origin 50 m further east the grid's cells no longer lie on those of a, so the merge
  // has to refuse it.
  EXPECT_FALSE(run.calc->MergeResultGrids({a, shifted}, 0));
  EXPECT_FALSE(run.calc->MergeResultGrids({a, dir / "missing.Z04"}, 0));
}

}  // namespace

namespace {

// The horizon sweep and the sight lines over the pyramid's blocks against the
// crossing-by-crossing march, cell for cell: random terrains with spikes, plateaus, steps and a valley below sea level, random
// turbines, points, eye heights and squares, curvature and refraction on and off with small
// earths, zones of both signs by every method, every count type; one core, two (where the
// sweep takes the turbines side by side) and all cores.
TEST(SightWalks, SweepAndBlocksGiveTheReferenceCountsOnRandomTerrains) {
  // The fixed seed repeats the trials, though the standard leaves the distributions' method open
  // and another library may draw different ones. A pick that is added or moved changes everything
  // drawn after it.
  std::mt19937 rng(4343);
  auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
  int64_t cells = 0, seen = 0;
  for (int trial = 0; trial < 30; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int32_t hr = pick(0, 1) ? 10 : 25, step = pick(1, 2);
    // A multiple of both resolutions, so that result points fall on height points up to the edges:
    // hr = 25, step = 2 and a factor of 10 give a radius of 500 m, 41 height points and 21 result
    // points a side.
    const int32_t radius = hr * step * pick(10, 45);
    const int32_t cx = pick(-50, 50) * 100, cy = pick(-50, 50) * 100;
    const int32_t nx = 2 * radius / hr + 1;
    const std::vector<int32_t> dem = radartest::AdversarialDem(nx, nx, rng);
    const int32_t west = cx - radius, south = cy - radius;
    // Gives the nearest node's height in metres. The index is not limited, so only points inside
    // the square may be asked for.
    auto terrain = [&](double x, double y) {
      const auto i = static_cast<int32_t>(std::lround((x - west) / hr));
      const auto j = static_cast<int32_t>(std::lround((y - south) / hr));
      return dem[size_t(j) * nx + i] / 1000.0;
    };
    // Drawn once per trial, before the ways are run, so that all six calculate from the same
    // input.
    struct Settings {
      int32_t countType, visible, tower, countNumber, method, turbines;
      bool curvature, refraction, turbineFlag, zoneFlag;
      int32_t radiusKM;
      double refract, view, hub, diameter;
      std::vector<std::pair<int32_t, int32_t>> at;
      unsigned zoneSeed;
    } s;
    s.countType = pick(0, 2), s.visible = pick(0, 2), s.tower = pick(0, 2);
    s.method = pick(0, 3), s.turbineFlag = pick(0, 1), s.zoneFlag = pick(0, 1);
    s.curvature = pick(0, 1), s.refraction = pick(0, 1);
    // Small earths make the drop count in a small square: with a radius of 30 km it is 1e6 / 60000
    // = 16.7 m at 1 km. Refraction up to 0.45 keeps the factor 1 - 2 * 0.45 = 0.1 above 0.
    s.radiusKM = std::array{6370, 300, 30}[size_t(pick(0, 2))];
    s.refract = pick(0, 45) / 100.0;
    s.view = std::array{0.0, 1.5, 2.0, 25.0}[size_t(pick(0, 3))];
    s.hub = pick(20, 120), s.diameter = pick(10, 120);
    s.turbines = pick(1, 5);
    // About one trial in four asks for a single turbine, with the number one past the last among
    // the choices; 0 takes them all.
    s.countNumber = pick(0, 3) == 0 ? pick(1, s.turbines + 1) : 0;
    for (int t = 0; t < s.turbines; ++t) {
      int32_t x = pick(west, west + 2 * radius), y = pick(south, south + 2 * radius);
      if (pick(0, 3) == 0) x = west + pick(0, nx - 1) * hr;  // on a node column
      if (pick(0, 3) == 0) y = south + pick(0, nx - 1) * hr;
      s.at.emplace_back(x, y);
    }
    // Each way has run data of its own and draws the zones afresh, so the seed is kept here to
    // make them equal.
    s.zoneSeed = unsigned(rng());
    constexpr size_t kWays = 6;
    std::vector<int32_t> grids[kWays];
    // The reference has to stay first, because the other grids are compared with grids[0].
    const struct {
      qvradar::WalkMode mode;
      unsigned threads;
      const char* name;
    } ways[kWays] = {{qvradar::WalkMode::Reference, 1, "reference"},
                     {qvradar::WalkMode::Sweep, 1, "sweep, one core"},
                     {qvradar::WalkMode::Sweep, 0, "sweep, all cores"},
                     {qvradar::WalkMode::Sweep, 2, "sweep, turbines side by side on two cores"},
                     {qvradar::WalkMode::Blocks, 1, "blocks, one core"},
                     {qvradar::WalkMode::Blocks, 0, "blocks, all cores"}};
    for (size_t w = 0; w < kWays; ++w) {
      qvtest::TempDir dir;
      SightRun run(dir);
      run.Square(cx, cy, radius, hr * step, hr);
      CZVIData& d = *run.data;
      d.CountType = s.countType, d.VisiblePoint = s.visible, d.TowerPoint = s.tower, d.TowerPtMtr = 7;
      d.CountTower = 1, d.CountNacelle = 2, d.CountBladeTip = 4, d.CountNumber = s.countNumber;
      d.UseCurvature = s.curvature, d.UseRefraction = s.refraction;
      d.RadiusKM = s.radiusKM, d.RefractCoeff = s.refract;
      d.ViewHeight = float(s.view);
      d.Farms[0].TurbineHuhHeight = float(s.hub), d.Farms[0].TurbineDiameter = float(s.diameter);
      d.ExcBoundary = s.method, d.m_bTurbineHeightFlag = s.turbineFlag, d.m_bZoneMethodFlag = s.zoneFlag;
      std::mt19937 zoneRng(s.zoneSeed);
      zvitest::AddRandomZones(d.m_Zones, zoneRng, int(zoneRng() % 7), west, west + 2 * radius, south,
                              south + 2 * radius, radius / 3.0);
      d.UpdateZoneExtents();
      for (auto [x, y] : s.at) run.turbines->AddLocation(x, y);
      run.calc->SetWalkMode(ways[w].mode);
      ASSERT_TRUE(run.Init(terrain, ways[w].threads));
      ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
      grids[w] = run.Grid();
    }
    const int32_t cols = 2 * radius / (hr * step) + 1;
    for (size_t w = 1; w < kWays; ++w) {
      ASSERT_EQ(grids[0].size(), grids[w].size());
      for (size_t c = 0; c < grids[0].size(); ++c)
        ASSERT_EQ(grids[w][c], grids[0][c]) << ways[w].name << ", cell " << c % cols << "," << c / cols;
    }
    // Counted in the reference grid only, which the other five have just been shown to equal.
    for (size_t c = 0; c < grids[0].size(); ++c) seen += grids[0][c] > 0;
    cells += int64_t(grids[0].size());
  }
  // The terrains hide some observers and leave others in sight.
  EXPECT_GT(seen, cells / 10);
  EXPECT_LT(seen, cells * 9 / 10);
}

}  // namespace

namespace {

// Terrains where the horizon sweep's values meet the march's own rounding, against the
// crossing-by-crossing march cell for cell, on one core and all cores: flat ground, a single
// spike, a ridge along a grid column whose top the sight lines from the far column graze
// exactly (the march holds a line at terrain height clear), scattered spikes; tips on nodes,
// on grid lines and between them, eyes at the ground and 2 m up, no curvature so that the
// heights stay whole metres.
TEST(SightWalks, SweepGivesTheReferenceCountsOnEdgeTerrains) {
  const int32_t n = 121, step = 10;  // 1200 m a side from (0, 0)
  struct Case {
    const char* name;
    std::function<double(double, double)> height;
    int32_t x, y;
  };
  // Comparing doubles with == works here because the nodes lie at whole metres, which a double
  // holds exactly.
  auto spike = [](double x, double y) { return x == 640 && y == 700 ? 300.0 : 50.0; };
  // From a tip 40 m up at x = 0 to an eye on the ground at x = 1200, the line is at 20 m over x =
  // 600, exactly the ridge's height. With the eye at 2 m it passes at 21 m.
  auto ridge = [](double x, double) { return x == 600 ? 20.0 : 0.0; };
  // Spikes of 30 to 34 m on about one node in 29, with flat ground at 0 between them.
  auto spikes = [](double x, double y) {
    const auto i = static_cast<int32_t>(x / 10), j = static_cast<int32_t>(y / 10);
    return (i * 7 + j * 13) % 29 == 0 ? 30.0 + (i + j) % 5 : 0.0;
  };
  const Case cases[] = {{"flat", [](double, double) { return 50.0; }, 600, 600},
                        {"spike", spike, 600, 600},
                        {"grazing ridge, tip on the west edge", ridge, 0, 600},
                        {"grazing ridge, tip between nodes", ridge, 203, 517},
                        {"scattered spikes, tip on a grid line", spikes, 600, 455}};
  for (const Case& c : cases)
    for (const double eye : {0.0, 2.0}) {
      SCOPED_TRACE(std::string(c.name) + ", eye " + std::to_string(eye));
      std::vector<int32_t> grids[3];
      const struct {
        qvradar::WalkMode mode;
        unsigned threads;
      } ways[3] = {{qvradar::WalkMode::Reference, 1}, {qvradar::WalkMode::Sweep, 1}, {qvradar::WalkMode::Sweep, 0}};
      for (size_t w = 0; w < 3; ++w) {
        qvtest::TempDir dir;
        SightRun run(dir);
        run.Square(600, 600, 600, step, step);
        run.data->UseCurvature = run.data->UseRefraction = 0;
        run.data->ViewHeight = float(eye);
        // A tip 40 m above the ground: over the ridge from the west edge, lines to the east
        // edge at the ground run level with its top.
        run.data->Farms[0].TurbineHuhHeight = 20, run.data->Farms[0].TurbineDiameter = 40;
        run.data->CountType = 0, run.data->VisiblePoint = 0;
        run.turbines->AddLocation(c.x, c.y);
        run.calc->SetWalkMode(ways[w].mode);
        ASSERT_TRUE(run.Init(c.height, ways[w].threads));
        ASSERT_TRUE(run.calc->CalculateZVI("ZVI"));
        grids[w] = run.Grid();
      }
      int64_t seen = 0;
      for (size_t k = 0; k < grids[0].size(); ++k) {
        ASSERT_EQ(grids[1][k], grids[0][k]) << "one core, cell " << k % n << "," << k / n;
        ASSERT_EQ(grids[2][k], grids[0][k]) << "all cores, cell " << k % n << "," << k / n;
        // With one turbine and count type 0 a cell is 0 or 1, so the sum is the number of cells in
        // sight.
        seen += grids[0][k];
      }
      // Flat ground is all in sight; the others hide some of it.
      if (c.name == std::string("flat")) EXPECT_EQ(seen, int64_t(grids[0].size()));
      else EXPECT_LT(seen, int64_t(grids[0].size()));
    }
}

}  // namespace
