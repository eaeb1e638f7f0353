// "Calculate noise levels" over a 500 x 500 grid from 50 turbines with the ISO 9613 model
// and the general ground method, broadband and octave spreading, without the row pause,
// on one core and on every core. The runs must give the same bits; the ratio of the
// one-core time to the every-core time is printed for each spreading.
#include "datadocs/layout/layout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/isoattenuation.h"
#include "designer/noise/noisecalculation.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Times the noise grid calculation over one shared site, once for each pairing of spreading model
// and thread count, and then sets the runs against each other. The site is built on first use and
// kept to the end of the process, with its spreading setting changed before each benchmark. Every
// benchmark leaves its mean time and last grid in a map under a text key. After the benchmarks
// have finished, main looks up the one-core and all-core entries of each spreading and prints
// times, ratio and a bit comparison.
constexpr int32_t kNodes = 500;
constexpr int32_t kTurbines = 50;

// ready stays false when the constructor returns early, so a failed save or list load reaches the
// benchmark as a skip. project is declared before settings, which is built with its address, so
// settings is destroyed first.
struct NoiseBenchSite {
  std::string folder;
  CQVProject project;
  std::unique_ptr<CQVNoiseData> settings;
  CLayout turbines;
  CWTurbList list;
  CMapRegion region;
  bool ready = false;

  NoiseBenchSite() {
    folder =
        (std::filesystem::temp_directory_path() / ("qvbench-noise-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/QV2000.WTD";
    {
      CWTurbData t;
      t.m_header.Title = "QV 2000";
      t.m_fHubHeight = 80;
      t.m_fDiameter = 80;
      t.m_nNoiseSpeeds = 1;
      // The only noise speed equals settings->WindSpeed below, 8.0; change the two together.
      t.m_noiseSpeed[0] = 8.0f;
      t.m_soundPower[0] = 103.8f;
      t.m_nOctaves = 8;
      const float octaves[8] = {81.0f, 89.5f, 94.3f, 97.4f, 97.0f, 94.6f, 89.8f, 80.1f};
      std::copy(octaves, octaves + 8, t.m_octaveLevel[0].begin());
      if (!t.OnSaveDocument(path)) return;
    }
    // Integer division starts a new row every ten turbines: i = 0 stands at 600, 1200 and i = 49
    // at 4380, 2720, both inside the region set below.
    turbines.SetSectionName("TURBINES");
    // Ten columns of five at 420 m by 380 m, in the middle of a 4990 m square.
    for (int32_t i = 0; i < kTurbines; ++i)
      turbines.AddLocation(600 + 420 * (i % 10), 1200 + 380 * (i / 10))->m_strFile = path;
    if (!list.InitFromLayout(&turbines, true, true)) return;
    // 499 steps of 10 m make 4990 m, which has 500 nodes a side with both edges counted.
    region.SetRegion(0, 0, 10 * (kNodes - 1), 10 * (kNodes - 1));
    region.SetGridSpacing(10.0);
    settings = std::make_unique<CQVNoiseData>(&project);
    settings->CalculateHouse = 0;
    settings->NoiseModel = 1;
    settings->GroundModel = 1;
    settings->PorositySource = settings->PorosityMiddle = settings->PorosityReceiver = 0.5f;
    settings->UseRefConditions = 1;
    settings->WindSpeed = 8.0f;
    float iso[8];
    ISOAttenuation().GetCoefficients(6, 7, iso);
    std::copy(iso, iso + 8, settings->OctAttenuation.begin());
    // The rate counter and the printed heading use kNodes, so a region that came to another node
    // count must not be timed.
    ready = region.GetNumX() == kNodes && region.GetNumY() == kNodes;
  }
  // The error_code form reports a failed removal without throwing; an exception leaving a
  // destructor would end the process.
  ~NoiseBenchSite() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// Built at the first call, which comes before any clock is started, and destroyed after main
// returns, when the folder goes too.
NoiseBenchSite& Site() {
  static NoiseBenchSite site;
  return site;
}

struct NoiseBenchRun {
  double seconds = 0;
  CComputedNoiseGrid grid;
};
// Keys look like "broadband 1" or "octave all". BM_NoiseGrid and main both spell them out, so they
// must change together.
std::map<std::string, NoiseBenchRun> g_noiseRuns;

// range(0): spreading (0 broadband, 1 octaves); range(1): threads (0 every core).
void BM_NoiseGrid(benchmark::State& state) {
  NoiseBenchSite& site = Site();
  if (!site.ready) {
    state.SkipWithError("could not set up the site");
    return;
  }
  // The settings outlive each benchmark, so the spreading left by the one before has to be
  // overwritten here.
  site.settings->SpreadingModel = static_cast<int32_t>(state.range(0));
  CNoiseCalculation calc;
  calc.m_pSettings = site.settings.get();
  calc.m_pTurbineList = &site.list;
  calc.m_pTurbines = &site.turbines;
  calc.m_pRegion = &site.region;
  calc.m_nThreads = static_cast<unsigned>(state.range(1));
  calc.m_nRowPauseMs = 0;
  const std::string key =
      std::string(state.range(0) ? "octave" : "broadband") + (state.range(1) == 1 ? " 1" : " all");
  // The reference stays good while other keys are added, as std::map does not move its elements.
  NoiseBenchRun& run = g_noiseRuns[key];
  double total = 0;
  for (auto _ : state) {
    CHouseNoiseResults houses;
    const auto t0 = std::chrono::steady_clock::now();
    // run.grid is filled anew by each iteration and the last one is what main compares.
    const bool ok = calc.Run(houses, run.grid);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!ok) {
      state.SkipWithError("the run failed");
      return;
    }
    state.SetIterationTime(s);
    total += s;
  }
  run.seconds = total / static_cast<double>(state.iterations());
  // One iteration is 500 x 500 x 50 = 12,500,000 turbine-nodes; kIsRate divides the total by the
  // measured time.
  state.counters["turbine-nodes/s"] =
      benchmark::Counter(double(kNodes) * kNodes * kTurbines * double(state.iterations()),
                         benchmark::Counter::kIsRate);
}

// memcmp compares bit patterns, so 0.0 and -0.0 count as different while equal NaN patterns count
// as the same.
bool SameGrid(const CComputedNoiseGrid& a, const CComputedNoiseGrid& b) {
  if (a.m_nRows != b.m_nRows || a.m_nColumns != b.m_nColumns || a.m_rows.size() != b.m_rows.size())
    return false;
  for (size_t j = 0; j < a.m_rows.size(); ++j)
    if (std::memcmp(a.m_rows[j].data(), b.m_rows[j].data(), a.m_rows[j].size() * sizeof(float)))
      return false;
  return true;
}

}  // namespace

BENCHMARK(BM_NoiseGrid)
    ->ArgNames({"octave", "threads"})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

int main(int argc, char** argv) {
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nNoise grid %d x %d, %d turbines, ISO 9613 general ground, %u cores:\n", kNodes,
              kNodes, kTurbines, std::max(1u, std::thread::hardware_concurrency()));
  for (const char* spreading : {"broadband", "octave"}) {
    // find adds no entry for a benchmark that a filter left out; that spreading is then passed
    // over.
    const auto one = g_noiseRuns.find(std::string(spreading) + " 1");
    const auto all = g_noiseRuns.find(std::string(spreading) + " all");
    if (one == g_noiseRuns.end() || all == g_noiseRuns.end() || all->second.seconds <= 0) continue;
    std::printf("  %-10s 1 core %8.3f s  all cores %8.3f s  1 core / all cores %6.2f  results %s\n",
                spreading, one->second.seconds, all->second.seconds,
                one->second.seconds / all->second.seconds,
                SameGrid(one->second.grid, all->second.grid) ? "identical" : "DIFFERENT");
  }
  return 0;
}
