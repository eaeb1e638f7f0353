// The visibility sweep: turbine tips over large grids of generated hills, the sight lines
// walked over the height pyramid's blocks and crossing by crossing (the reference), each on
// one core and on every core, with the grids compared; GDAL's viewshed for the same points;
// and the exclusion-zone walls through the block index against the scan of every zone.
//
// Flags (before Google Benchmark's own): --sizes=N,N,... grids of points across (1001,2000,
// 4000), --turbines=N (100), --reference-turbines=N tips of the reference and one-core runs
// on grids above 2000 across (10; all on the others), --reference=0 leaves the reference
// runs out, --gdal-points=N viewsheds timed (all turbines; their mean stands for the
// others), --zones=N (200), --zone-size=N grid of the zone comparison (400).
#include "bench/generatedmap.h"
#include "bench/outsidetool.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "foundation/threading/parallelfor.h"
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

std::vector<int> g_sizes = {1001, 2000, 4000};
int g_turbines = 100, g_zones = 200, g_gdalPoints = -1, g_zoneSize = 400, g_referenceTurbines = 10;
int g_referenceRuns = 1;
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
  std::unique_ptr<CQVLayout> layout;  // every turbine
  std::unique_ptr<CQVLayout> subset;  // the first of them, for the long runs
  std::string grid;
  int size = 0;
  std::vector<std::pair<int32_t, int32_t>> turbines;

  Site(int points, int turbineCount, int subsetCount, const std::string& name) : size(points) {
    folder = (fs::temp_directory_path() / ("qvzvibench-" + name + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    project = std::make_unique<CQVProject>();
    project->m_strProjectName = "Bench";
    data = std::make_unique<CZVIData>(project.get());
    layout = std::make_unique<CQVLayout>(project.get());
    subset = std::make_unique<CQVLayout>(project.get());
    CLayout* group = layout->AddLayout("TURBINES");
    CLayout* first = subset->AddLayout("TURBINES");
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
      if (t < subsetCount) first->AddLocation(x, y);
      turbines.emplace_back(x, y);
    }
    const Hills hills(double(points - 1) * kSpacing, 2026);
    // The terrain once, in whole millimetres, for our grid and GDAL's GeoTIFF alike.
    std::vector<int32_t> mm(size_t(points) * points);
    qvma::ParallelFor(size_t(points), [&](size_t r) {
      for (int i = 0; i < points; ++i)
        mm[r * points + i] = static_cast<int32_t>(std::lround(hills(i * kSpacing, double(r) * kSpacing) * 1000));
    });
    grid = folder + "/terrain.gth";
    CGridData g;
    g.CreateGrid(grid, "GTH2", 3, points, points, 1);
    g.SetXYZGrid(0, 0, 1, (points - 1) * kSpacing, (points - 1) * kSpacing, 1, kSpacing, kSpacing, 1,
                 points, points, 1, 1);
    g.Header().valueScale = 1000;
    g.SetModified();
    for (int r = 0; r < points; ++r) g.WriteRow(r + 1, &mm[size_t(r) * points]);
    g.CloseGrid(true);
    zvitest::WriteGeoTiff(folder + "/dem.tif", 0, 0, kSpacing, points, [&](double x, double y) {
      return mm[size_t(std::lround(y / kSpacing)) * points + size_t(std::lround(x / kSpacing))] / 1000.0;
    });
  }
  ~Site() {
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // A sweep of the layout's tips: the result grid's cells, the seconds, crossings, tests
  // made and the pyramid's bytes.
  struct Outcome {
    std::vector<int32_t> cells;
    double seconds = 0;
    int64_t crossings = 0, tests = 0;
    size_t pyramid = 0;
  };
  bool Run(CQVLayout* tips, qvradar::WalkMode mode, unsigned threads, Outcome& out) {
    CQvSightCalc calc(project.get());
    calc.SetRunData(data.get());
    calc.SetLayout(tips);
    calc.SetThreadCount(threads);
    calc.SetWalkMode(mode);
    CGridData g;
    if (!g.OpenGrid(grid, {}, CDAFile::modeRead) || !calc.InitCalculationFromGrid(g)) return false;
    g.CloseGrid();
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.CalculateZVI("ZVI")) return false;
    out.seconds = qvbench::SecondsSince(t0);
    out.crossings = calc.GetCrossings();
    out.tests = calc.GetTests();
    out.pyramid = calc.GetPyramidBytes();
    out.cells.clear();
    for (int32_t r = 0; r < calc.GetResultRows(); ++r)
      for (int32_t c = 0; c < calc.GetResultColumns(); ++c) out.cells.push_back(calc.GetResult(c, r));
    return true;
  }
};

// One size's figures, printed after the benchmarks.
struct SizeFigures {
  int size = 0, tips = 0, subsetTips = 0, gdalRuns = 0;
  double blocksAll = 0, blocksOne = 0, referenceAll = 0, referenceOne = 0;
  double blocksAllSubset = 0;  // the subset's tips, when the long runs sweep fewer
  double gdal = 0, peakMB = 0, latticeMB = 0, pyramidMB = 0;
  int64_t crossings = 0, blockTests = 0, referenceTests = 0;
  bool same = false;
};
std::vector<SizeFigures> g_figures;
struct {
  double index = 0, scan = 0;
  bool same = false;
} g_zoneFig;

void BM_SweepTips(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  const int subsetCount = size > 2000 ? std::min(g_referenceTurbines, g_turbines) : g_turbines;
  Site site(size, g_turbines, subsetCount, "tips");
  CQVLayout* longRuns = subsetCount < g_turbines ? site.subset.get() : site.layout.get();
  SizeFigures f;
  f.size = size, f.tips = g_turbines, f.subsetTips = subsetCount;
  for (auto _ : state) {
    Site::Outcome all, one, refAll, refOne, sub;
    using qvradar::WalkMode;
    if (!site.Run(site.layout.get(), WalkMode::Blocks, 0, all) ||
        !site.Run(longRuns, WalkMode::Blocks, 1, one) ||
        (g_referenceRuns && !site.Run(longRuns, WalkMode::Reference, 0, refAll)) ||
        (g_referenceRuns && !site.Run(longRuns, WalkMode::Reference, 1, refOne)) ||
        (subsetCount < g_turbines && !site.Run(longRuns, WalkMode::Blocks, 0, sub))) {
      state.SkipWithError("the sweep failed");
      return;
    }
    state.SetIterationTime(all.seconds);
    f.blocksAll = all.seconds, f.blocksOne = one.seconds;
    f.referenceAll = refAll.seconds, f.referenceOne = refOne.seconds;
    f.blocksAllSubset = subsetCount < g_turbines ? sub.seconds : all.seconds;
    f.crossings = all.crossings, f.blockTests = all.tests;
    f.referenceTests = refAll.tests;
    const std::vector<int32_t>& blocks = subsetCount < g_turbines ? sub.cells : all.cells;
    f.same = one.cells == blocks &&
             (!g_referenceRuns || (refAll.cells == blocks && refOne.cells == blocks));
    f.latticeMB = double(size) * size * (4 + 8) / 1e6;  // millimetres and metres
    f.pyramidMB = double(all.pyramid) / 1e6;
  }
  f.peakMB = qvbench::PeakMegabytes();
  // GDAL's viewshed, one run per turbine point, summed.
  const int runs = g_gdalPoints < 0 ? g_turbines : std::min(g_gdalPoints, g_turbines);
  double total = 0;
  const std::string radius = std::to_string((size - 1) / 2 * kSpacing);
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
  f.gdal = total, f.gdalRuns = runs;
  g_figures.push_back(f);
}

void BM_ZoneWalls(benchmark::State& state) {
  Site site(g_zoneSize, 10, 10, "zones");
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
  for (auto _ : state) {
    Site::Outcome index, scan;
    site.data->m_bZoneMethodFlag = false;
    const bool a = site.Run(site.layout.get(), qvradar::WalkMode::Blocks, 0, index);
    site.data->m_bZoneMethodFlag = true;
    const bool b = site.Run(site.layout.get(), qvradar::WalkMode::Blocks, 0, scan);
    if (!a || !b) {
      state.SkipWithError("the sweep failed");
      return;
    }
    state.SetIterationTime(index.seconds + scan.seconds);
    g_zoneFig.index = index.seconds, g_zoneFig.scan = scan.seconds;
    g_zoneFig.same = index.cells == scan.cells;
  }
}

bool TakeList(const char* arg, const char* name, std::vector<int>& values) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  values.clear();
  for (const char* p = arg + n + 1; p && *p; p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : nullptr)
    if (const int v = std::atoi(p); v >= 16) values.push_back(v);
  return true;
}

void PrintSize(const SizeFigures& f) {
  std::printf("\nZVI sweep: %d turbine tips over %d x %d points at %d m, %u cores:\n", f.tips, f.size,
              f.size, kSpacing, qvma::UsableCores());
  std::printf("  blocks, all cores      %9.3f s for %d tips\n", f.blocksAll, f.tips);
  if (f.subsetTips < f.tips)
    std::printf("  (the runs below sweep the first %d tips; blocks on all cores take %.3f s for them)\n",
                f.subsetTips, f.blocksAllSubset);
  std::printf("  blocks, 1 core         %9.3f s\n", f.blocksOne);
  if (g_referenceRuns)
    std::printf("  reference, all cores   %9.3f s\n"
                "  reference, 1 core      %9.3f s\n"
                "  reference / blocks: all cores %6.2f, 1 core %6.2f\n",
                f.referenceAll, f.referenceOne, f.referenceAll / f.blocksAllSubset,
                f.referenceOne / f.blocksOne);
  std::printf("  grids of the %s runs %s; 1 core / all cores, blocks %6.2f\n",
              g_referenceRuns ? "four" : "two", f.same ? "identical" : "DIFFERENT",
              f.blocksOne / f.blocksAllSubset);
  std::printf("  %.3g grid-line crossings; tests made: blocks %.3g (%d tips)", double(f.crossings),
              double(f.blockTests), f.tips);
  if (g_referenceRuns) std::printf(", reference %.3g (%d tips)", double(f.referenceTests), f.subsetTips);
  std::printf("\n  height lattice %.1f MB (millimetres and metres), pyramid %.2f MB (%.3f of the "
              "millimetre lattice), peak %.0f MB\n",
              f.latticeMB, f.pyramidMB, f.pyramidMB / (f.latticeMB / 3), f.peakMB);
  if (f.gdal > 0 && f.gdalRuns > 0) {
    std::printf("  gdal_viewshed, %d runs summed: %9.3f s\n", f.gdalRuns, f.gdal);
    const double perTip = f.gdal / f.gdalRuns;
    qvbench::PrintRatio("gdal_viewshed against blocks, all cores", perTip * f.tips, f.blocksAll);
    qvbench::PrintRatio("gdal_viewshed against blocks, 1 core", perTip * f.subsetTips, f.blocksOne);
    if (g_referenceRuns) {
      qvbench::PrintRatio("gdal_viewshed against reference, all cores", perTip * f.subsetTips, f.referenceAll);
      qvbench::PrintRatio("gdal_viewshed against reference, 1 core", perTip * f.subsetTips, f.referenceOne);
    }
    if (f.gdalRuns != f.tips || f.subsetTips != f.tips)
      std::printf("  (for other numbers of tips than it ran, gdal_viewshed's time is its mean per run "
                  "times the number)\n");
  }
}

}  // namespace

BENCHMARK(BM_ZoneWalls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  using qvbench::TakeFlag;
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && (TakeList(argv[i], "--sizes", g_sizes) || TakeFlag(argv[i], "--turbines", g_turbines) ||
                  TakeFlag(argv[i], "--zones", g_zones) || TakeFlag(argv[i], "--gdal-points", g_gdalPoints) ||
                  TakeFlag(argv[i], "--zone-size", g_zoneSize) ||
                  TakeFlag(argv[i], "--reference-turbines", g_referenceTurbines) ||
                  TakeFlag(argv[i], "--reference", g_referenceRuns)))
      continue;
    rest.push_back(argv[i]);
  }
  g_turbines = std::max(1, g_turbines);
  g_referenceTurbines = std::max(1, g_referenceTurbines);
  for (int size : g_sizes)
    benchmark::RegisterBenchmark("BM_SweepTips", BM_SweepTips)
        ->Arg(size)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime();
  int n = static_cast<int>(rest.size());
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const SizeFigures& f : g_figures) PrintSize(f);
  if (g_zoneFig.index > 0)
    std::printf("\nZone walls, %d zones, 10 turbines over %d x %d points, all cores:\n"
                "  block index %9.3f s  scan %9.3f s  scan / index %6.2f  grids %s\n",
                g_zones, g_zoneSize, g_zoneSize, g_zoneFig.index, g_zoneFig.scan,
                g_zoneFig.scan / g_zoneFig.index, g_zoneFig.same ? "identical" : "DIFFERENT");
  return 0;
}
