// The radar ceiling of one radar amid an N x N result lattice at 50 m, swept on one thread
// and on every core, beside gdal_viewshed in ground mode on the same terrain.
//   radar_bench [--size=N] [benchmark options]   (N nodes a side, 2000 by default)
#include "bench/outsidetool.h"
#include "datadocs/project/qvproject.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "radar/qvechocalc.h"
#include "radar/radardata.h"
#include "tests/radar/demtiff.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>
#include <unistd.h>

namespace {

constexpr int32_t kSpacing = 50;
constexpr float kRadarHeight = 30;
int32_t g_size = 2000;
std::string g_folder;
std::unique_ptr<CQVProject> g_project;
std::unique_ptr<CRadarData> g_run;
double g_seconds[2] = {0, 0};  // one thread, all cores
double g_initialise = 0;
double g_gdalSeconds = 0;

// Rolling hills of whole metres: a few broad rises and ridges, so that much of the land is
// hidden from a radar in a valley.
std::vector<int32_t> Terrain(int32_t n) {
  std::vector<int32_t> mm(size_t(n) * n);
  for (int32_t j = 0; j < n; ++j)
    for (int32_t i = 0; i < n; ++i) {
      const double x = double(i) / n, y = double(j) / n;
      const double h = 150 + 60 * std::sin(9 * x + 2 * y) * std::cos(7 * y - x) +
                       40 * std::sin(23 * x * y + 1) + 25 * std::cos(31 * x - 17 * y);
      mm[size_t(j) * n + i] = static_cast<int32_t>(std::lround(h)) * 1000;
    }
  return mm;
}

void BM_Sweep(benchmark::State& state, unsigned threads) {
  plat::ScopedScriptedMessages quiet;
  CQvEchoCalc calc;
  calc.SetRunData(g_run.get(), g_project.get());
  calc.SetThreadCount(threads);
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.Initialise(true)) {
      state.SkipWithError("Initialise failed");
      return;
    }
    g_initialise = qvbench::SecondsSince(t0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!calc.Run("")) {
      state.SkipWithError("Run failed");
      return;
    }
    const double s = qvbench::SecondsSince(t1);
    state.SetIterationTime(s);
    g_seconds[threads == 0] = s;
  }
  state.counters["nodes"] = double(calc.GetResultColumns()) * calc.GetResultRows();
}

void BM_GdalViewshed(benchmark::State& state) {
  const int32_t c = (g_size / 2) * kSpacing;
  for (auto _ : state) {
    const double s = qvbench::RunQuiet({"gdal_viewshed", "-q", "-om", "GROUND", "-ox", std::to_string(c),
                                        "-oy", std::to_string(c), "-oz", std::to_string(kRadarHeight),
                                        "-cc", "0.75", g_folder + "/dem.tif", g_folder + "/vs.tif"});
    if (s < 0) {
      state.SkipWithError("gdal_viewshed did not run");
      return;
    }
    state.SetIterationTime(s);
    g_gdalSeconds = s;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      g_size = std::atoi(argv[i] + 7);
    else
      rest.push_back(argv[i]);
  }
  if (g_size < 16) g_size = 16;
  g_folder = (std::filesystem::temp_directory_path() / ("qvbench-radar-" + std::to_string(getpid())))
                 .string();
  std::filesystem::create_directories(g_folder);
  const int32_t n = g_size, far = (n - 1) * kSpacing, centre = (n / 2) * kSpacing;
  const std::vector<int32_t> mm = Terrain(n);
  std::vector<double> metres(mm.begin(), mm.end());
  for (double& m : metres) m /= 1000;
  if (!radartest::WriteHeightGrid(g_folder + "/hills.gth", 0, 0, kSpacing, n, n, mm) ||
      !radartest::WriteDemTiff(g_folder + "/dem.tif", 0, 0, kSpacing, n, n, metres,
                               radartest::SphereSrs(6370))) {
    std::fprintf(stderr, "cannot write the terrain in %s\n", g_folder.c_str());
    return 1;
  }
  g_project = std::make_unique<CQVProject>();
  g_project->SetPathName(g_folder + "/BENCH.QVP");
  g_project->m_strProjectName = "BENCH";
  g_project->m_strAbbreviation = "BCH";
  g_project->m_heightFiles = {"hills.gth"};
  g_run = std::make_unique<CRadarData>(g_project.get());
  CRadarData& run = *g_run;
  run.West = run.South = 0;
  run.East = run.North = far;
  run.Resolution = run.HeightResolution = kSpacing;
  run.RefractFactor = 4.0 / 3.0;
  run.NoOfRadars = 1;
  run.RadarEasting[0] = run.RadarNorthing[0] = centre;
  run.RadarHeight[0] = kRadarHeight;
  run.SelectRadar(0);

  int argsLeft = int(rest.size());
  benchmark::Initialize(&argsLeft, rest.data());
  benchmark::RegisterBenchmark("RadarSweep/one_thread", BM_Sweep, 1u)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  benchmark::RegisterBenchmark("RadarSweep/all_cores", BM_Sweep, 0u)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  benchmark::RegisterBenchmark("GdalViewshed/ground", BM_GdalViewshed)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\nOne radar amid %d x %d nodes at %d m (height lattice build %.3f s):\n", n, n,
              kSpacing, g_initialise);
  if (g_seconds[0] > 0 && g_seconds[1] > 0)
    std::printf("  sweep on one thread %9.3f s, on all %u usable cores %9.3f s, speed-up %.2f\n",
                g_seconds[0], qvma::UsableCores(), g_seconds[1], g_seconds[0] / g_seconds[1]);
  qvbench::PrintRatio("gdal_viewshed -om GROUND against our sweep on all cores", g_gdalSeconds,
                      g_seconds[1]);
  qvbench::PrintRatio("gdal_viewshed -om GROUND against our sweep on one thread", g_gdalSeconds,
                      g_seconds[0]);
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
