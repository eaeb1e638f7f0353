// The annual yield with wakes of a 100-turbine layout (10 x 10, 5 by 4 rotor diameters)
// over 12 and 36 sectors of 5 direction steps and 30 speed bins: axisymmetric wakes from a
// wake table, sum of squares, Garrad Hassan turbulence, the hub alone and 24 rotor points.
// Each on one core and on every core; reports turbines x sectors x speed bins per second,
// then the ratio of the times and whether every result table came out the same.
#include "bench/yieldturbine.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Times complete yield runs on a generated wind farm for several sector counts, rotor point counts
// and thread counts. The site with its files, layout and turbine types is made once; each
// benchmark adds its own wind rose and sets the rotor points in the shared settings before it
// starts. Best time, energy and result values go into a nested map, first by case and then by
// threads. main walks that map at the end and prints a line for every case that has both a
// one-core and an every-core entry.
constexpr int kTurbinesAcross = 10;
constexpr int kBins = 30;

// The site, written once into a temporary folder.
struct BenchSite {
  std::string folder;
  // project comes before layout and settings because both are constructed with its address;
  // members are destroyed in reverse order, so it outlives them.
  CQVProject project;
  CQVLayout layout{&project};
  CWTurbList types;
  CQVYieldData settings{&project};

  BenchSite() {
    folder = plat::JoinPath(plat::TempFolder(), "qv_yield_bench_" + std::to_string(::getpid()));
    plat::CreateFolders(folder);
    {
      // The inner block ends the life of f before anything else uses the folder.
      plat::File f;
      const std::string table = qvbench::YieldBenchWakeTable(QV_EXE_DIR);
      f.Open(plat::JoinPath(folder, "wake.dat"), plat::OpenMode::Create);
      f.Write(table.data(), table.size());
    }
    const std::string file = qvbench::WriteYieldBenchTurbine(folder);
    // Turbines stand 400 m apart eastward and 320 m northward, so the last one is at 403600,
    // 5602880.
    CLayout* g = layout.AddLayout("TURBINES");
    for (int j = 0; j < kTurbinesAcross; ++j)
      for (int i = 0; i < kTurbinesAcross; ++i)
        g->AddLocation(400000 + i * 400, 5600000 + j * 320)->m_strFile = file;
    types.InitFromLayout(g, true, true);
    settings.SetPathName(plat::JoinPath(folder, "BENCH.QVY"));
    // Five steps in each sector make 60 wind directions for 12 sectors and 180 for 36.
    settings.StepsPerSector = 5;
    settings.FirstWindSpeed = 0;
    // Speeds from 0 to kBins in bins of width 1 give kBins bins, the number the work figures rely
    // on.
    settings.LastWindSpeed = kBins;
    settings.BinWidth = 1;
    settings.WakeDeficit = 1;
    settings.WakeCombination = 1;
    settings.Turbulence = 1;
  }
  // Files are removed by name before their folder, so a new file written by the constructor needs
  // its own line here.
  ~BenchSite() {
    plat::RemoveFile(plat::JoinPath(folder, "wake.dat"));
    plat::RemoveFile(plat::JoinPath(folder, "BENCH.WTD"));
    plat::RemoveFolder(folder);
  }
};

BenchSite& Site() {
  static BenchSite site;
  return site;
}

// Sectors and turbines are numbered from 1. The total comes first, then the turbines of each
// sector in turn: 12 sectors and 100 turbines give 1201 values.
std::vector<double> Results(const CQVYieldCalc& c) {
  std::vector<double> v = {c.GetTotalEnergy()};
  for (int s = 1; s <= c.GetSectorCount(); ++s)
    for (int n = 1; n <= c.GetTurbineCount(); ++n) v.push_back(c.GetEnergy(s, n));
  return v;
}

struct Outcome {
  // Larger than any real run, so the first time measured replaces it.
  double best = 1e30;
  double gwh = 0;
  std::vector<double> results;
};
// By (sectors, rotor points) and then threads (1 or 0 for every core).
std::map<std::pair<int, int>, std::map<int, Outcome>> g_outcomes;

void BM_YieldWithWakes(benchmark::State& state) {
  BenchSite& site = Site();
  const int sectors = static_cast<int>(state.range(0));
  const int points = static_cast<int>(state.range(1));
  const unsigned threads = static_cast<unsigned>(state.range(2));
  CQVRoseData rose(&site.project);
  rose.CreateFromParameters(2, 2, 8766, sectors, 0.1f, 1, 0, 7.5f, 8.5f, 2.1f);
  rose.ReferenceHeight = 80;
  // The settings are shared by all cases, so this must be set before every run.
  site.settings.NoOfTurbSectors = points;
  Outcome& out = g_outcomes[{sectors, points}][static_cast<int>(threads)];
  for (auto _ : state) {
    // A fresh calculator for each iteration keeps one run's tables out of the next.
    CQVYieldCalc calc;
    calc.m_nThreads = threads;
    calc.SetInputs(&site.settings, &site.layout, &rose, nullptr, &site.types);
    calc.SetWakeDataFolder(site.folder);
    // InitRun is inside the timed part; creating the calculator and handing it its inputs are not.
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.InitRun(false, false, false) || !calc.Calculate()) {
      state.SkipWithError("the yield run failed");
      return;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    out.best = std::min(out.best, s);
    out.gwh = calc.GetTotalEnergy();
    out.results = Results(calc);
  }
  // 100 turbines x 12 sectors x 30 bins make 36,000 units. Direction steps and rotor points are
  // not counted, so rates compare only between cases with the same points.
  const double work = double(kTurbinesAcross * kTurbinesAcross) * sectors * kBins;
  state.counters["turbine-sector-bins/s"] =
      benchmark::Counter(work * state.iterations(), benchmark::Counter::kIsRate);
}

const int64_t kEvery = 0;

BENCHMARK(BM_YieldWithWakes)
    ->ArgNames({"sectors", "points", "threads"})
    ->Args({12, 1, 1})
    ->Args({12, 1, kEvery})
    ->Args({36, 1, 1})
    ->Args({36, 1, kEvery})
    ->Args({12, 24, 1})
    ->Args({12, 24, kEvery})
    ->Args({36, 24, 1})
    ->Args({36, 24, kEvery})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Nothing has called Site() yet, so a mistyped option ends the program without writing any
  // files.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n100 turbines, 5 steps per sector, %d speed bins, on %u cores; best run:\n", kBins,
              std::max(1u, std::thread::hardware_concurrency()));
  // Map order, not run order: 12 sectors with 1 and 24 points, then 36 with 1 and 24.
  for (const auto& [key, byThreads] : g_outcomes) {
    const auto one = byThreads.find(1), every = byThreads.find(0);
    if (one == byThreads.end() || every == byThreads.end()) continue;
    const double work = double(kTurbinesAcross * kTurbinesAcross) * key.first * kBins;
    // Rates are work over best time, so 36,000 units in 0.5 s print as 72000 /s. The results are
    // compared with exact equality, value by value.
    std::printf(
        "  %2d sectors, %2d rotor points: 1 core %8.3f s (%9.0f /s), every core %8.3f s "
        "(%9.0f /s), ratio %5.2f, %.3f GWh, results %s\n",
        key.first, key.second, one->second.best, work / one->second.best, every->second.best,
        work / every->second.best, one->second.best / every->second.best, one->second.gwh,
        one->second.results == every->second.results ? "identical" : "DIFFER");
  }
  return 0;
}
