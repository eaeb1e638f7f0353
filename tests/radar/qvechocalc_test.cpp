#include "radar/qvechocalc.h"

#include "tests/radar/adversarialdem.h"
#include "tests/radar/calcfixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

using namespace radartest;

namespace {

// An independent line of sight: the segment from the point to the radar cut by every grid
// column and row strictly between them, each cut parametrised along the segment, over the
// calculation's own millimetre heights.
int16_t OracleCeiling(const CQvEchoCalc& calc, double E, double N, double Zr, int32_t i, int32_t r,
                      bool zones) {
  const auto& xs = calc.GetHeightEastings();
  const auto& ys = calc.GetHeightNorthings();
  const auto& H = calc.GetHeights();
  const int32_t nx = calc.GetHeightColumns(), ny = calc.GetHeightRows();
  const double x = xs[i], y = ys[r];
  const double G = H[size_t(r) * nx + i] / 1000.0 - (zones ? calc.GetZoneHeights()[size_t(r) * nx + i] / 1000.0 : 0);
  double best = 0;
  auto consider = [&](double s, double t) { best = std::max(best, Zr - (Zr - t) / (1 - s) - G); };
  for (int32_t c = 0; c < nx; ++c) {
    if (!((xs[c] > x && xs[c] < E) || (xs[c] < x && xs[c] > E)) || std::fabs(E - xs[c]) <= 1) continue;
    const double s = (xs[c] - x) / (E - x), yc = y + s * (N - y);
    const int32_t m = std::clamp(int32_t(std::floor((yc - ys[0]) / (ys[1] - ys[0]))), 0, ny - 2);
    const double f = (yc - ys[m]) / (ys[m + 1] - ys[m]);
    consider(s, (H[size_t(m) * nx + c] * (1 - f) + H[size_t(m + 1) * nx + c] * f) / 1000.0);
  }
  for (int32_t q = 0; q < ny; ++q) {
    if (!((ys[q] > y && ys[q] < N) || (ys[q] < y && ys[q] > N)) || std::fabs(N - ys[q]) <= 1) continue;
    const double s = (ys[q] - y) / (N - y), xc = x + s * (E - x);
    const int32_t m = std::clamp(int32_t(std::floor((xc - xs[0]) / (xs[1] - xs[0]))), 0, nx - 2);
    const double f = (xc - xs[m]) / (xs[m + 1] - xs[m]);
    consider(s, (H[size_t(q) * nx + m] * (1 - f) + H[size_t(q) * nx + m + 1] * f) / 1000.0);
  }
  return static_cast<int16_t>(std::trunc(10 * std::min(best, 3200.0)));
}

// The radar's altitude in the working frame, from the working heights around it.
double OracleAltitude(const CQvEchoCalc& calc, double E, double N, double Hr) {
  const auto& xs = calc.GetHeightEastings();
  const auto& ys = calc.GetHeightNorthings();
  const auto& H = calc.GetHeights();
  const int32_t nx = calc.GetHeightColumns();
  const int32_t i = int32_t((E - xs[0]) / (xs[1] - xs[0])), j = int32_t((N - ys[0]) / (ys[1] - ys[0]));
  const double fx = (E - xs[i]) / (xs[1] - xs[0]), fy = (N - ys[j]) / (ys[1] - ys[0]);
  auto h = [&](int32_t a, int32_t b) { return H[size_t(b) * nx + a] / 1000.0; };
  return h(i, j) * (1 - fx) * (1 - fy) + h(i + 1, j) * fx * (1 - fy) + h(i, j + 1) * (1 - fx) * fy +
         h(i + 1, j + 1) * fx * fy + Hr;
}

}  // namespace

TEST_F(CalcTest, InitialiseRefusesRegionsItCannotSweep) {
  struct Case {
    const char* name;
    int32_t w, s, e, n, res, hres;
    const char* message;
  } cases[] = {
      {"resolution 0", 0, 0, 1000, 1000, 0, 50, "must be at least 1"},
      {"height resolution 0", 0, 0, 1000, 1000, 50, 0, "must be at least 1"},
      {"50 over 20", 0, 0, 1000, 1000, 50, 20, "must be a multiple of the height data resolution"},
      {"finer radar resolution", 0, 0, 1000, 1000, 25, 50, "must not be less than the height data"},
      {"East at West", 500, 0, 500, 1000, 50, 50, "East must be greater than West"},
      {"North below South", 0, 900, 1000, 800, 50, 50, "North must be greater than South"},
      {"too many nodes", 0, 0, 2000000000, 2000000000, 1, 1, "too large"},
  };
  OneRadar(100, 100, 10);
  for (const Case& c : cases) {
    Region(c.w, c.s, c.e, c.n, c.res, c.hres);
    msgs->Clear();
    EXPECT_FALSE(calc.Initialise(true)) << c.name;
    EXPECT_NE(Messages().find(c.message), std::string::npos) << c.name << ": " << Messages();
    EXPECT_TRUE(calc.GetCeilings().empty()) << c.name;
  }
  CQvEchoCalc bare;
  EXPECT_FALSE(bare.Initialise(true));
  EXPECT_FALSE(bare.Run(""));
}

TEST_F(CalcTest, ResultNodesLieOnHeightNodesForAnyRegion) {
  struct Case {
    int32_t w, s, e, n, res, hres, radarE, radarN;
  } cases[] = {
      {25, 0, 1025, 500, 50, 50, 500, 250},     // West 25 at Resolution 50
      {-1030, -480, 0, 20, 100, 25, -2000, 300},  // below zero, radar outside the region
      {0, 0, 1000, 1000, 50, 50, 500, 1000},     // a radar on the top row
      {0, 0, 1000, 1000, 50, 50, 1000, 1000},    // and in the top corner
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    Region(c.w, c.s, c.e, c.n, c.res, c.hres);
    OneRadar(c.radarE, c.radarN, 10);
    ASSERT_TRUE(InitialiseFlat(100)) << Messages();
    const auto& xs = calc.GetHeightEastings();
    const auto& ys = calc.GetHeightNorthings();
    EXPECT_LE(xs.front(), std::min(c.w, c.radarE));
    EXPECT_GE(xs.back(), std::max(c.e, c.radarE));
    EXPECT_GE(ys.back(), std::max(c.n, c.radarN));
    for (int32_t x : calc.GetResultEastings())
      EXPECT_TRUE(std::find(xs.begin(), xs.end(), x) != xs.end()) << x;
    for (int32_t y : calc.GetResultNorthings())
      EXPECT_TRUE(std::find(ys.begin(), ys.end(), y) != ys.end()) << y;
    EXPECT_EQ(calc.GetResultEastings().front(), c.w);
    ASSERT_TRUE(calc.Run("Calculating"));
    // Flat ground: nothing hides anything.
    EXPECT_TRUE(std::all_of(calc.GetCeilings().begin(), calc.GetCeilings().end(),
                            [](int16_t v) { return v == 0; }));
  }
}

TEST_F(CalcTest, QuestionsBeforeBuildingTheHeights) {
  Region(0, 0, 1000, 1000, 50, 50);
  OneRadar(500, 500, 10);
  project.m_heightFiles.clear();
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(calc.Initialise(true));
  EXPECT_EQ(Messages(), "Warning - there is no project resource height data.\n\nContinue?\n");

  // A height file covering the west half only: the count, the coverage, the question.
  std::vector<int32_t> mm(11 * 21, 5000);
  project.m_heightFiles = {MakeHeightGrid(dir / "west.gth", 0, 0, 50, 11, 21, mm)};
  msgs->Clear();
  msgs->QueueAnswer(plat::IdOk);
  msgs->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(calc.Initialise(true));
  EXPECT_EQ(msgs->Texts()[0].substr(0, 76),
            "210 points in the square calculation region are not in the\nregion covered by");
  EXPECT_EQ(msgs->Texts()[1], "Continue creating the calculation region?");
  EXPECT_EQ(host.coverageShown, 1);
  // Later radars are not asked again; missing points take the default height.
  msgs->Clear();
  project.m_dDefaultHeight = 7;
  ASSERT_TRUE(calc.Initialise(false)) << Messages();
  EXPECT_TRUE(msgs->Texts().empty());
  EXPECT_EQ(calc.GetHeights()[0], 5000);
  EXPECT_EQ(calc.GetHeights()[20], 7000);
}

TEST_F(CalcTest, ZoneWallSeenFromTheRadarsRow) {
  // Flat ground 0, no curvature, a 10 m radar at (0, 500) and a 30 m zone whose near wall
  // crosses the radar's row at 1025, between the node columns 1000 and 1050.
  Region(0, 0, 2000, 1000, 50, 50);
  OneRadar(0, 500, 10);
  AddSquareZone(run, 1025, 0, 2100, 1000, 30);
  const double F = 1025, Fn = 1050;
  for (int32_t boundary : {3, 1}) {
    SCOPED_TRACE(boundary);
    run.IntBoundary = boundary;
    ASSERT_TRUE(InitialiseFlat()) << Messages();
    ASSERT_TRUE(calc.Run(""));
    for (int32_t x = 1100; x <= 2000; x += 50) {
      const double expected = 10 + 20 * x / (boundary == 3 ? F : Fn);
      EXPECT_NEAR(CeilingAt(x, 500), expected, 0.1) << x;
    }
    // In front of the wall nothing hides the ground.
    EXPECT_EQ(CeilingAt(1000, 500), 0);
  }
}

TEST_F(CalcTest, CurvatureOverFlatTerrain) {
  Region(0, 0, 30000, 200, 100, 100);
  OneRadar(0, 100, 10);
  run.UseCurvature = run.UseRefraction = 1;
  run.RefractFactor = 4.0 / 3.0;
  ASSERT_TRUE(InitialiseFlat()) << Messages();
  EXPECT_GE(calc.GetEarth().w, 5000.0);
  ASSERT_TRUE(calc.Run(""));
  const double kR2 = 4.0 / 3.0 * 6370 * 2000.0;
  const double dh = std::sqrt(kR2 * 10);
  for (int32_t d = 0; d <= 30000; d += 100) {
    const double expected = d <= dh ? 0.0 : (d - dh) * (d - dh) / kR2;
    EXPECT_NEAR(CeilingAt(d, 100), expected, 0.11) << d;
  }
}

TEST_F(CalcTest, EveryCeilingMatchesAnIndependentLineOfSight) {
  const int32_t nx = 41, ny = 31;
  project.m_heightFiles = {MakeHeightGrid(dir / "rough.gth", 0, 0, 50, nx, ny, RoughMetres(nx, ny, 7, 0, 80))};
  Region(0, 0, 2000, 1500, 50, 50);
  for (bool curvature : {false, true}) {
    SCOPED_TRACE(curvature);
    run.UseCurvature = run.UseRefraction = curvature;
    OneRadar(1033, 717, 25);  // off every node
    ASSERT_TRUE(calc.Initialise(true)) << Messages();
    ASSERT_TRUE(calc.Run(""));
    const double Zr = OracleAltitude(calc, 1033, 717, 25);
    int differing = 0;
    for (int32_t J = 0; J < calc.GetResultRows(); ++J)
      for (int32_t I = 0; I < calc.GetResultColumns(); ++I) {
        const int16_t oracle = OracleCeiling(calc, 1033, 717, Zr, I, J, false);
        const int16_t got = calc.CeilingAt(I, J);
        EXPECT_LE(std::abs(got - oracle), 1) << I << "," << J;
        differing += got != oracle;
      }
    EXPECT_LT(differing, calc.GetResultRows() * calc.GetResultColumns() / 20);
  }
}

TEST_F(CalcTest, OneThreadAndAllCoresGiveTheSameLattice) {
  const int32_t nx = 61, ny = 61;
  project.m_heightFiles = {MakeHeightGrid(dir / "rough.gth", 0, 0, 25, nx, ny, RoughMetres(nx, ny, 3, 0, 60))};
  Region(0, 0, 1500, 1500, 50, 25);
  run.UseCurvature = run.UseRefraction = 1;
  AddSquareZone(run, 300, 300, 700, 600, 40);
  AddSquareZone(run, 900, 200, 1300, 1100, 15);
  OneRadar(611, 833, 30);
  std::vector<int16_t> lattices[2];
  for (unsigned threads : {1u, 0u}) {
    calc.SetThreadCount(threads);
    ASSERT_TRUE(calc.Initialise(true)) << Messages();
    ASSERT_TRUE(calc.Run("Calculating for radar number 1\n"));
    lattices[threads == 0] = calc.GetCeilings();
    // The blocks and wedges the walk passes over add at most a third of the heights.
    EXPECT_LE(calc.GetPyramidBytes(), calc.GetHeights().size() * sizeof(int32_t) / 3);
  }
  EXPECT_EQ(lattices[0], lattices[1]);
  // The walls and zones raise ceilings behind them.
  EXPECT_GT(*std::max_element(lattices[0].begin(), lattices[0].end()), 400);
  EXPECT_EQ(host.text, "Calculating for radar number 1\n");
  EXPECT_EQ(host.lastPosition, calc.GetResultColumns());
}

TEST_F(CalcTest, AStopFromThePumpEndsWithinOneBlockOfColumnsPerWorker) {
  Region(0, 0, 20000, 20000, 50, 50);
  OneRadar(10000, 10000, 10);
  const unsigned threads = 3;
  calc.SetThreadCount(threads);
  calc.SetWalkMode(qvradar::WalkMode::Blocks);
  ASSERT_TRUE(InitialiseFlat()) << Messages();
  int32_t doneAtStop = -1;
  host.onPump = [&] {
    if (doneAtStop < 0 && calc.GetColumnsDone() >= 1) {
      calc.Stop();
      doneAtStop = calc.GetColumnsDone();
    }
  };
  EXPECT_FALSE(calc.Run(""));
  ASSERT_GE(doneAtStop, 1);
  EXPECT_LE(calc.GetColumnsDone(), doneAtStop + int32_t(threads) * CQvEchoCalc::kSweepBlock);
  EXPECT_LT(calc.GetColumnsDone(), calc.GetResultColumns());
  EXPECT_EQ(host.ended, 1);
  EXPECT_FALSE(calc.IsRunning());
}

// The horizon sweep reads the stop request between the lines of each part of its sectors:
// stopped from the first pump, it leaves nearly every point unswept. The radar stands 50 m
// under the flat ground, which hides every point it sweeps.
TEST_F(CalcTest, AStopFromThePumpEndsTheHorizonSweepWithinALineOfEachPart) {
  Region(0, 0, 20000, 20000, 20, 20);
  OneRadar(10000, 10000, -50, 1);
  calc.SetThreadCount(3);
  ASSERT_TRUE(InitialiseFlat()) << Messages();
  host.onPump = [&] { calc.Stop(); };
  EXPECT_FALSE(calc.Run(""));
  const std::vector<int16_t>& c = calc.GetCeilings();
  const auto unswept = std::count(c.begin(), c.end(), int16_t{0});
  EXPECT_GT(unswept, int64_t(c.size()) * 9 / 10);
  EXPECT_EQ(host.ended, 1);
  EXPECT_FALSE(calc.IsRunning());
  // Run again to its end: every point but the radar's neighbours lies in the ground's shadow.
  host.onPump = nullptr;
  ASSERT_TRUE(calc.Run(""));
  EXPECT_LT(std::count(c.begin(), c.end(), int16_t{0}), 10);
  EXPECT_EQ(host.lastPosition, calc.GetResultColumns());
}

TEST_F(CalcTest, RadarAboveSeaLevelAndPointsAboveTheRadar) {
  // A ridge of 100 m at column 500 between the radar at 0 and the points beyond.
  const int32_t nx = 21, ny = 3;
  std::vector<int32_t> mm(size_t(nx) * ny, 0);
  for (int32_t j = 0; j < ny; ++j) mm[size_t(j) * nx + 10] = 100000;
  project.m_heightFiles = {MakeHeightGrid(dir / "ridge.gth", 0, 0, 50, nx, ny, mm)};
  Region(0, 0, 1000, 100, 50, 50);
  struct Case {
    int32_t asl;
    float height;
    double at1000;  // ray over the ridge's top at 500 to 1000
  } cases[] = {{0, 50, 150}, {1, 50, 150}, {1, 200, 0}, {0, 200, 0}};
  for (const Case& c : cases) {
    OneRadar(0, 50, c.height, c.asl);
    ASSERT_TRUE(calc.Initialise(true)) << Messages();
    ASSERT_TRUE(calc.Run(""));
    EXPECT_NEAR(CeilingAt(1000, 50), c.at1000, 0.1) << c.asl << " " << c.height;
    EXPECT_EQ(CeilingAt(0, 50), 0);  // at the radar
    EXPECT_EQ(CeilingAt(500, 50), 0);  // on the ridge, above the radar
  }
}

TEST_F(CalcTest, ResultGridsMergeAndInterpolate) {
  Region(0, 0, 1000, 500, 50, 50);
  run.NoOfRadars = 2;
  run.RadarEasting[0] = 0, run.RadarNorthing[0] = 250, run.RadarHeight[0] = 10;
  run.RadarEasting[1] = 1000, run.RadarNorthing[1] = 250, run.RadarHeight[1] = 10;
  run.RadarRadius[1] = 300;
  ASSERT_TRUE(run.SetResultFileNames(dir.Path(), "RUN.QVD"));
  std::filesystem::create_directories(dir / "Radar/Results");
  // Two fabricated sweeps: radar 1 sees 20 m everywhere, radar 2 50 m.
  ASSERT_TRUE(calc.PrepareResultLattice());
  for (int32_t k = 0; k < 2; ++k) {
    std::fill(calc.GetCeilings().begin(), calc.GetCeilings().end(), int16_t(k == 0 ? 200 : 500));
    ASSERT_TRUE(calc.WriteResultGrid(run.RadarResultFile[k], 0));
  }
  const std::vector<std::string> files = {run.RadarResultFile[0], run.RadarResultFile[1]};
  ASSERT_TRUE(calc.MergeResults(2, files, 0, 0, 100, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(calc.CeilingAt(5, 5), 200);
  // Group merge: radar 1 at or below 30 m, radar 2 not; at or above: radar 2 only.
  ASSERT_TRUE(calc.MergeResults(2, files, 1, 0, 30, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(calc.CeilingAt(5, 5), 1);
  ASSERT_TRUE(calc.MergeResults(2, files, 1, 1, 50, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(calc.CeilingAt(5, 5), 2);  // 50 m counts with CeilingType 1
  // Circle limits: radar 2 counts only within 300 m of (1000, 250).
  ASSERT_TRUE(calc.MergeResults(2, files, 1, 1, 50, run.RadarEasting.data(),
                                run.RadarNorthing.data(), run.RadarRadius.data(), 0));
  EXPECT_EQ(calc.CeilingAt(20, 5), 2);
  EXPECT_EQ(calc.CeilingAt(0, 5), 0);
  ASSERT_TRUE(calc.WriteResultGrid(dir / "merged.RAD", 1));
  CGridData merged;
  ASSERT_TRUE(merged.OpenGrid(dir / "merged.RAD", "RAD", CDAFile::modeRead));
  EXPECT_EQ(merged.Header().valueScale, 1);
  EXPECT_EQ(merged.GetTitle(), (dir / "merged.RAD").substr(0, 80));
  merged.CloseGrid(false);

  ASSERT_TRUE(calc.ReadResultGrid(run.RadarResultFile[1]));
  EXPECT_EQ(calc.CeilingAt(3, 3), 500);

  run.SpecifyCircleRad = 2;
  std::vector<int32_t> out;
  ASSERT_TRUE(calc.CeilingsAtPoints({500, 900, 2000}, {250, 260, 250}, out));
  EXPECT_EQ(out, (std::vector<int32_t>{200, 32000, 200, 500, 32000, 32000}));

  // A grid of another size is refused by all three.
  CQvEchoCalc other;
  CRadarData small(&project);
  small.West = 0, small.East = 500, small.South = 0, small.North = 500;
  other.SetRunData(&small, &project);
  ASSERT_TRUE(other.PrepareResultLattice());
  ASSERT_TRUE(other.WriteResultGrid(dir / "small.R01", 0));
  EXPECT_FALSE(calc.ReadResultGrid(dir / "small.R01"));
  msgs->Clear();
  EXPECT_FALSE(calc.MergeResults(1, {dir / "small.R01"}, 0, 0, 0, nullptr, nullptr, nullptr, 0));
  EXPECT_NE(Messages().find("does not match"), std::string::npos);
  msgs->Clear();
  EXPECT_FALSE(calc.MergeResults(1, {dir / "none.R01"}, 0, 0, 0, nullptr, nullptr, nullptr, 0));
  EXPECT_EQ(Messages(), "Could not open the result file for merging:\n\n" + dir / "none.R01" + "\n");
}

TEST_F(CalcTest, WallFeetFromAReferencePoint) {
  // Heights 0, 1, 2 ... m eastward on nodes 100 m apart; the last column interpolates too.
  const int32_t nx = 5, ny = 3;
  std::vector<int32_t> mm(size_t(nx) * ny);
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) mm[size_t(j) * nx + i] = i * 1000;
  const std::vector<int32_t> xs = {0, 100, 200, 300, 400}, ys = {0, 100, 200};
  CMapContour zone(0.0, 5.0, 4, CMapConList::ctRegion);
  zone.m_Eastings = {150, 400, 400, 999};
  zone.m_Northings = {50, 200, 0, 100};
  std::vector<double> out;
  CQvEchoCalc::InterpolateVertexHeights(mm, nx, ny, xs, ys, zone, 0, 0, {}, out);
  EXPECT_EQ(out, (std::vector<double>{1.5, 4, 4, 4}));
  EarthCurvature earth{true, 5000, 1.0, 12740000};
  CQvEchoCalc::InterpolateVertexHeights(mm, nx, ny, xs, ys, zone, 150, 50, earth, out);
  EXPECT_DOUBLE_EQ(out[0], 1.5 + 5000);
  EXPECT_DOUBLE_EQ(out[2], 4 + 5000 - (250.0 * 250 + 50 * 50) / 12740000);
}

// The horizon sweep and the walk over the pyramid's blocks against the cut-by-cut walk, cell
// for cell, on random terrains with spikes, plateaus, steps and a valley below sea level; random radars inside
// and outside the region, standing on the ground or at an altitude; curvature and refraction
// on and off with small earths; zones of both signs with and without walls; one core and
// all cores.
TEST_F(CalcTest, SweepAndBlocksWalkGiveTheReferenceCeilingsOnRandomTerrains) {
  std::mt19937 rng(43);
  auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
  int64_t cells = 0, hidden = 0, capped = 0;
  for (int trial = 0; trial < 24; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int32_t hres = std::array{10, 25, 50}[size_t(pick(0, 2))];
    const int32_t res = hres * pick(1, 2);
    const int32_t margin = 8 * res;
    const int32_t W = pick(-20, 20) * res, S = pick(-20, 20) * res;
    const int32_t E = W + pick(12, 60) * res + pick(0, res - 1), N = S + pick(12, 60) * res + pick(0, res - 1);
    Region(W, S, E, N, res, hres);
    // The terrain covers the region and everything within the margin around it.
    const int32_t x0 = W - 2 * margin, y0 = S - 2 * margin;
    const int32_t nx = (E - W + 4 * margin) / hres + 2, ny = (N - S + 4 * margin) / hres + 2;
    std::vector<int32_t> dem = AdversarialDem(nx, ny, rng);
    run.UseCurvature = pick(0, 1);
    run.UseRefraction = pick(0, 1);
    run.RadiusKM = std::array{6370, 400, 40}[size_t(pick(0, 2))];
    run.RefractFactor = 0.9 + pick(0, 8) / 10.0;
    run.IntBoundary = std::array{0, 1, 3}[size_t(pick(0, 2))];
    run.m_IntZones.Clear();
    run.m_IntZones.m_Contours.clear();
    const double zoneHeights[] = {25, -10, 0, 60, -1e-9, 8};
    for (int z = pick(0, 5); z > 0; --z) {
      const double cx = pick(W - margin / 2, E + margin / 2), cy = pick(S - margin / 2, N + margin / 2);
      const double r = pick(res, 12 * res);
      const int corners = pick(3, 8);
      auto c = std::make_unique<CMapContour>(0.0, zoneHeights[pick(0, 5)], corners + 1, CMapConList::ctRegion);
      for (int k = 0; k <= corners; ++k) {
        const double a = 2 * M_PI * (k % corners) / corners, rr = r * (0.3 + 0.7 * (pick(0, 10) / 10.0));
        c->m_Eastings.push_back(std::round(cx + rr * std::cos(a)));
        c->m_Northings.push_back(std::round(cy + rr * std::sin(a)));
      }
      c->m_Eastings.back() = c->m_Eastings.front(), c->m_Northings.back() = c->m_Northings.front();
      run.m_IntZones.AddContour(std::move(c));
    }
    run.ComputeZoneExtents();
    run.NoOfRadars = pick(1, 2);
    for (int32_t k = 0; k < run.NoOfRadars; ++k) {
      run.RadarEasting[k] = pick(W - margin / 2, E + margin / 2);
      run.RadarNorthing[k] = pick(S - margin / 2, N + margin / 2);
      if (pick(0, 3) == 0) run.RadarEasting[k] = W + pick(0, (E - W) / res) * res;  // on a node column
      if (pick(0, 5) == 0) run.RadarNorthing[k] = S + pick(0, (N - S) / res) * res;  // on a node row
      run.RadarAboveSeaLevel[k] = pick(0, 3) == 0;
      run.RadarHeight[k] = float(run.RadarAboveSeaLevel[k] ? pick(-20, 300) : pick(0, 60));
      // Now and then a tower of rock beside the radar, so that ceilings behind it reach the cap.
      if (pick(0, 2) == 0) {
        const int32_t i = (run.RadarEasting[k] - x0) / hres + 1, j = (run.RadarNorthing[k] - y0) / hres;
        for (int32_t dj = 0; dj <= 1; ++dj) dem[size_t(j + dj) * nx + i] += 400000;
      }
    }
    project.m_heightFiles = {MakeHeightGrid(dir / "adversary.gth", x0, y0, hres, nx, ny, dem)};
    for (int32_t k = 0; k < run.NoOfRadars; ++k) {
      run.SelectRadar(k);
      std::vector<int16_t> lattices[kWays];
      ASSERT_NO_FATAL_FAILURE(CeilingsEachWay(k == 0, lattices));
      for (size_t c = 0; c < lattices[0].size(); ++c) {
        for (size_t w = 1; w < kWays; ++w)
          ASSERT_EQ(lattices[w][c], lattices[0][c]) << kWayNames[w] << ", node " << c % calc.GetResultColumns()
                                                    << "," << c / calc.GetResultColumns();
        hidden += lattices[0][c] > 0;
        capped += lattices[0][c] == CQvEchoCalc::kNoCeiling;
      }
      cells += int64_t(lattices[0].size());
    }
  }
  // The terrains hide some of the ground and leave some of it in sight.
  EXPECT_GT(hidden, cells / 10);
  EXPECT_LT(hidden, cells * 9 / 10);
  EXPECT_GT(capped, 0);
}

// Terrains where the shortcuts meet their own edge cases, the horizon sweep and the blocks
// walk against the cut-by-cut walk, one core and all cores: flat ground (nothing stands above the best ray),
// a single spike, a ridge whose top a whole-metre ray grazes exactly, a trench along a grid
// row from the radar between walls a step away (every ring of its lines stands above the ray
// for long runs, which go over the blocks), single nodes standing up from flat ground (read
// by crossings just beyond the stretch of their ring) and rough ground seen from the
// lattice's corner and edge, with curvature.
TEST_F(CalcTest, SweepAndBlocksWalkGiveTheReferenceCeilingsOnEdgeTerrains) {
  const int32_t n = 121, step = 10;  // 1200 m a side
  auto flat = [&](int32_t metres) { return std::vector<int32_t>(size_t(n) * n, metres * 1000); };
  struct Case {
    const char* name;
    std::vector<int32_t> mm;
    int32_t e, nn;
    float height;
    int32_t curvature;
  };
  std::vector<Case> cases;
  cases.push_back({"flat", flat(50), 600, 600, 10, 0});
  {
    std::vector<int32_t> mm = flat(50);
    mm[size_t(70) * n + 64] = 400000;
    cases.push_back({"spike", mm, 600, 600, 10, 0});
  }
  {
    // Ground at 0, a ridge 20 m high along column 60, the radar 20 m up: rays over the ridge
    // run level with its top.
    std::vector<int32_t> mm = flat(0);
    for (int32_t j = 0; j < n; ++j) mm[size_t(j) * n + 60] = 20000;
    cases.push_back({"grazing ridge", mm, 200, 600, 20, 0});
  }
  {
    std::vector<int32_t> mm = flat(100);
    for (int32_t i = 0; i < n; ++i) mm[size_t(60) * n + i] = (i % 7) * 100;
    cases.push_back({"trench", mm, 0, 600, 5, 0});
  }
  {
    // Single nodes standing up from flat ground: a crossing beside one reads it from a grid
    // step along its line, a ring of distance off when the line runs aslant.
    std::vector<int32_t> mm = flat(0);
    for (int32_t j = 0; j < n; ++j)
      for (int32_t i = 0; i < n; ++i)
        if ((i * 7 + j * 13) % 29 == 0) mm[size_t(j) * n + i] = 30000 + 1000 * ((i + j) % 5);
    cases.push_back({"scattered spikes", mm, 600, 600, 20, 0});
  }
  std::mt19937 rng(7);
  const std::vector<int32_t> rough = AdversarialDem(n, n, rng);
  cases.push_back({"corner", rough, 0, 0, 15, 1});
  cases.push_back({"edge", rough, 1200, 730, 25, 1});
  run.RadiusKM = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Region(0, 0, (n - 1) * step, (n - 1) * step, step, step);
    project.m_heightFiles = {MakeHeightGrid(dir / (std::string(c.name) + ".gth"), 0, 0, step, n, n, c.mm)};
    run.UseCurvature = c.curvature;
    OneRadar(c.e, c.nn, c.height);
    std::vector<int16_t> lattices[kWays];
    ASSERT_NO_FATAL_FAILURE(CeilingsEachWay(true, lattices));
    int64_t hidden = 0;
    for (size_t k = 0; k < lattices[0].size(); ++k) {
      for (size_t w = 1; w < kWays; ++w)
        ASSERT_EQ(lattices[w][k], lattices[0][k]) << kWayNames[w] << ", node " << k % n << "," << k / n;
      hidden += lattices[0][k] > 0;
    }
    // Flat ground is all in sight; every other terrain hides some of it.
    if (c.name == std::string("flat")) EXPECT_EQ(hidden, 0);
    else EXPECT_GT(hidden, 0);
  }
}
