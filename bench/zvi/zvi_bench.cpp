// The visibility sweep: turbine tips over a large grid of generated hills on one core and
// on every core (with the grids compared), GDAL's viewshed for the same points, and the
// exclusion-zone walls through the block index against the scan of every zone.
//
// Flags (before Google Benchmark's own): --size=N grid points across (2000), --turbines=N
// (100), --zones=N (200), --gdal-points=N viewsheds timed (all turbines), --zone-size=N
// grid of the zone comparison (400).
#include "bench/outsidetool.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/zvi/demfiles.h"
#include "zvi/qvsightcalc.h"
#include "zvi/zvidata.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

int g_size = 2000, g_turbines = 100, g_zones = 200, g_gdalPoints = -1, g_zoneSize = 400;
constexpr int kSpacing = 25;

struct Hills {
  struct Hill {
    double x, y, h, s;
  };
  std::vector<Hill> hills;
  Hills(double size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, size), uh(20, 170), us(size / 40, size / 12);
    const int count = std::max(10, static_cast<int>(60 * (size / 20000.0) * (size / 20000.0)));
    for (int i = 0; i < count; ++i) hills.push_back({u(rng), u(rng), uh(rng), us(rng)});
  }
  double operator()(double x, double y) const {
    double z = 100;
    for (const Hill& h : hills)
      z += h.h * std::exp(-((x - h.x) * (x - h.x) + (y - h.y) * (y - h.y)) / (2 * h.s * h.s));
    return z;
  }
};

struct Site {
  std::string folder;
  std::unique_ptr<CQVProject> project;
  std::unique_ptr<CZVIData> data;
  std::unique_ptr<CQVLayout> layout;
  std::string grid;
  int size = 0;
  std::vector<std::pair<int32_t, int32_t>> turbines;

  Site(int points, int turbineCount, const std::string& name) : size(points) {
    folder = (fs::temp_directory_path() / ("qvzvibench-" + name + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    project = std::make_unique<CQVProject>();
    project->m_strProjectName = "Bench";
    data = std::make_unique<CZVIData>(project.get());
    layout = std::make_unique<CQVLayout>(project.get());
    CLayout* group = layout->AddLayout("TURBINES");
    const int32_t half = (points - 1) / 2 * kSpacing;
    data->CentreEast = data->CentreNorth = half;
    data->Radius = half, data->Resolution = data->HeightResolution = kSpacing;
    data->UseCurvature = data->UseRefraction = 1;
    data->CountType = 0, data->VisiblePoint = 0;
    data->Farms.resize(1);
    data->Farms[0].UseSpecifiedGeom = 1;
    data->Farms[0].TurbineHuhHeight = 80, data->Farms[0].TurbineDiameter = 90;
    data->SetCurrentFarm(0);
    // A wind farm on grid points in the middle fifth of the square.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(turbineCount))));
    const int32_t step = std::max(1, points / 5 / side) * kSpacing;
    for (int t = 0; t < turbineCount; ++t) {
      const int32_t x = half - side / 2 * step + (t % side) * step;
      const int32_t y = half - side / 2 * step + (t / side) * step;
      group->AddLocation(x, y);
      turbines.emplace_back(x, y);
    }
    const Hills hills(double(points - 1) * kSpacing, 2026);
    grid = folder + "/terrain.gth";
    CGridData g;
    g.CreateGrid(grid, "GTH2", 3, points, points, 1);
    g.SetXYZGrid(0, 0, 1, (points - 1) * kSpacing, (points - 1) * kSpacing, 1, kSpacing, kSpacing, 1,
                 points, points, 1, 1);
    g.Header().valueScale = 1000;
    g.SetModified();
    std::vector<int32_t> row(points);
    for (int r = 0; r < points; ++r) {
      for (int i = 0; i < points; ++i)
        row[i] = static_cast<int32_t>(std::lround(hills(i * kSpacing, r * kSpacing) * 1000));
      g.WriteRow(r + 1, row.data());
    }
    g.CloseGrid(true);
    zvitest::WriteGeoTiff(folder + "/dem.tif", 0, 0, kSpacing, points,
                          [&](double x, double y) { return std::lround(hills(x, y) * 1000) / 1000.0; });
  }
  ~Site() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Runs the sweep; the result grid's cells, and the seconds and crossings.
  bool Run(unsigned threads, std::vector<int32_t>& cells, double& seconds, int64_t& crossings) {
    CQvSightCalc calc(project.get());
    calc.SetRunData(data.get());
    calc.SetLayout(layout.get());
    calc.SetThreadCount(threads);
    CGridData g;
    if (!g.OpenGrid(grid, {}, CDAFile::modeRead) || !calc.InitCalculationFromGrid(g)) return false;
    g.CloseGrid();
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.CalculateZVI("ZVI")) return false;
    seconds = qvbench::SecondsSince(t0);
    crossings = calc.GetCrossings();
    cells.clear();
    for (int32_t r = 0; r < calc.GetResultRows(); ++r)
      for (int32_t c = 0; c < calc.GetResultColumns(); ++c) cells.push_back(calc.GetResult(c, r));
    return true;
  }
};

struct Figures {
  double one = 0, all = 0, gdal = 0, index = 0, scan = 0;
  int64_t crossings = 0;
  int gdalRuns = 0;
  bool same = false, zonesSame = false;
} g_fig;

void BM_SweepTips(benchmark::State& state) {
  Site site(g_size, g_turbines, "tips");
  std::vector<int32_t> cells[2];
  for (auto _ : state) {
    double s1 = 0, sAll = 0;
    int64_t crossings = 0;
    if (!site.Run(1, cells[0], s1, crossings) || !site.Run(0, cells[1], sAll, crossings)) {
      state.SkipWithError("the sweep failed");
      return;
    }
    state.SetIterationTime(s1 + sAll);
    g_fig.one = s1, g_fig.all = sAll, g_fig.crossings = crossings;
    g_fig.same = cells[0] == cells[1];
  }
  // GDAL's viewshed, one run per turbine point, summed.
  const int runs = g_gdalPoints < 0 ? g_turbines : std::min(g_gdalPoints, g_turbines);
  double total = 0;
  const std::string radius = std::to_string((g_size - 1) / 2 * kSpacing);
  for (int t = 0; t < runs; ++t) {
    const double s = qvbench::RunQuiet(
        {"gdal_viewshed", "-q", "-ox", std::to_string(site.turbines[t].first), "-oy",
         std::to_string(site.turbines[t].second), "-oz", "125", "-tz", "2", "-md", radius, "-cc",
         "0.85", site.folder + "/dem.tif", site.folder + "/view.tif"});
    if (s < 0) {
      total = -1;
      break;
    }
    total += s;
  }
  g_fig.gdal = total, g_fig.gdalRuns = runs;
}

void BM_ZoneWalls(benchmark::State& state) {
  Site site(g_zoneSize, 10, "zones");
  std::mt19937 rng(42);
  const double span = double(g_zoneSize - 1) * kSpacing;
  std::uniform_real_distribution<double> u(0, span), ur(0.2, 1.0);
  for (int z = 0; z < g_zones; ++z) {
    auto c = std::make_unique<CMapContour>(0.0, 0);
    c->m_dValue2 = (z % 3 == 0) ? -8.0 : 12.0;
    const double cx = u(rng), cy = u(rng), rad = span / 60;
    for (int k = 0; k <= 7; ++k) {
      const double a = 2 * M_PI * (k % 7) / 7, r = rad * (k % 7 ? ur(rng) : 1.0);
      c->m_Eastings.push_back(std::round(cx + r * std::cos(a)));
      c->m_Northings.push_back(std::round(cy + r * std::sin(a)));
    }
    c->m_Eastings.back() = c->m_Eastings.front(), c->m_Northings.back() = c->m_Northings.front();
    c->m_nPoints = 8;
    site.data->m_Zones.AddContour(std::move(c));
  }
  site.data->ExcBoundary = 3;
  site.data->UpdateZoneExtents();
  std::vector<int32_t> cells[2];
  for (auto _ : state) {
    double sIndex = 0, sScan = 0;
    int64_t crossings = 0;
    site.data->m_bZoneMethodFlag = false;
    const bool a = site.Run(0, cells[0], sIndex, crossings);
    site.data->m_bZoneMethodFlag = true;
    const bool b = site.Run(0, cells[1], sScan, crossings);
    if (!a || !b) {
      state.SkipWithError("the sweep failed");
      return;
    }
    state.SetIterationTime(sIndex + sScan);
    g_fig.index = sIndex, g_fig.scan = sScan, g_fig.zonesSame = cells[0] == cells[1];
  }
}

}  // namespace

BENCHMARK(BM_SweepTips)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ZoneWalls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  using qvbench::TakeFlag;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && (TakeFlag(argv[i], "--size", g_size) || TakeFlag(argv[i], "--turbines", g_turbines) ||
                  TakeFlag(argv[i], "--zones", g_zones) || TakeFlag(argv[i], "--gdal-points", g_gdalPoints) ||
                  TakeFlag(argv[i], "--zone-size", g_zoneSize)))
      continue;
    rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::printf("\nZVI sweep: %d turbine tips over %d x %d points at %d m, %u cores:\n", g_turbines,
              g_size, g_size, kSpacing, cores);
  if (g_fig.all > 0)
    std::printf("  1 core %9.3f s  all cores %9.3f s  1 core / all cores %6.2f  grids %s\n"
                "  %.3g grid-line crossings, %.3g per second on all cores\n",
                g_fig.one, g_fig.all, g_fig.one / g_fig.all, g_fig.same ? "identical" : "DIFFERENT",
                double(g_fig.crossings), double(g_fig.crossings) / g_fig.all);
  if (g_fig.gdal > 0) {
    std::printf("  gdal_viewshed, %d runs summed: %9.3f s\n", g_fig.gdalRuns, g_fig.gdal);
    qvbench::PrintRatio("gdal_viewshed (summed) against all cores", g_fig.gdal, g_fig.all);
    if (g_fig.gdalRuns > 0)
      qvbench::PrintRatio("gdal_viewshed (summed) against 1 core, same points", g_fig.gdal,
                          g_fig.one * g_fig.gdalRuns / g_turbines);
  }
  if (g_fig.index > 0)
    std::printf("\nZone walls, %d zones, 10 turbines over %d x %d points, all cores:\n"
                "  block index %9.3f s  scan %9.3f s  scan / index %6.2f  grids %s\n",
                g_zones, g_zoneSize, g_zoneSize, g_fig.index, g_fig.scan, g_fig.scan / g_fig.index,
                g_fig.zonesSame ? "identical" : "DIFFERENT");
  return 0;
}
