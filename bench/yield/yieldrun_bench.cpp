// A 200-turbine run (20 x 10, 5 by 4 rotor diameters) over 36 sectors of 10 direction
// steps and 30 speed bins with its dump written (52 MB): the calculation on one core and
// on every core with the ratio and whether the dumps came out the same, the results read
// back from the dump, and the averaging of three such dumps, both in MB of dump read per
// second. No outside tool does this work.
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
#include "yield/qvpowerlist.h"
#include "yield/qvturbulencelist.h"
#include "yield/qvwindlist.h"
#include "yield/qvyieldave.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

// The turbines number 20 x 10 = 200 and the directions 36 x 10 = 360. kBins also serves as the
// last wind speed, which works because the bins start at 0 and are 1 wide.
constexpr int kAcross = 20, kDown = 10, kSectors = 36, kSteps = 10, kBins = 30;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The site shared by all benchmarks, with its files in a temporary folder. The project is declared
// first because layout, rose and run are given its address: it is built before them and destroyed
// after them.
struct BenchSite {
  std::string folder;
  CQVProject project;
  CQVLayout layout{&project};
  CWTurbList types;
  CQVRoseData rose{&project};
  CQVYieldData run{&project};

  BenchSite() {
    folder = plat::JoinPath(plat::TempFolder(), "qv_yieldrun_bench_" + std::to_string(::getpid()));
    plat::CreateFolders(plat::JoinPath(folder, "Dump"));
    const std::string table = qvbench::YieldBenchWakeTable(QV_EXE_DIR);
    // The temporary stream closes at the end of the statement, so the table is complete on disk
    // before a run looks for it.
    std::ofstream(plat::JoinPath(folder, "wake.dat"), std::ios::binary) << table;
    const std::string file = qvbench::WriteYieldBenchTurbine(folder);
    CLayout* g = layout.AddLayout("TURBINES");
    // Spacings of 400 and 320 are 5 and 4 diameters of 80. The turbines reach from 400000 to
    // 407600 east and from 5600000 to 5602880 north, so the three anemometers below stand outside
    // the array.
    for (int j = 0; j < kDown; ++j)
      for (int i = 0; i < kAcross; ++i)
        g->AddLocation(400000 + i * 400, 5600000 + j * 320)->m_strFile = file;
    CLayout* a = layout.AddLayout("ANEMOMETERS");
    a->AddLocation(399000, 5600000, 0, "West");
    a->AddLocation(409000, 5601500, 0, "East");
    a->AddLocation(404000, 5604000, 0, "North");
    // Has to follow the loop above, which gives each location its turbine file.
    types.InitFromLayout(g, true, true);
    rose.CreateFromParameters(2, 2, 8766, kSectors, 0.1f, 1, 0, 7.5f, 8.5f, 2.1f);
    rose.ReferenceHeight = 80;
    run.SetPathName(plat::JoinPath(folder, "BENCH.QVY"));
    run.StepsPerSector = kSteps;
    run.FirstWindSpeed = 0;
    run.LastWindSpeed = kBins;
    run.BinWidth = 1;
    run.AverageType = 2;
    run.AveragePower = 2;
    // The three entries in each list below go together by position. The coordinates repeat those
    // of the ANEMOMETERS layout and must change with them; the confidences add up to 100.
    run.NoOfRoses = 3;
    run.m_use = {1, 1, 1};
    run.m_east = {399000, 409000, 404000};
    run.m_north = {5600000, 5601500, 5604000};
    run.m_confidence = {60, 30, 10};
    run.m_roseFiles = {"A.QVR", "B.QVR", "C.QVR"};
  }
  ~BenchSite() { std::filesystem::remove_all(folder); }
  // The suffix follows BENCH directly, so 001.YDU gives Dump/BENCH001.YDU and the default gives
  // Dump/BENCH.YDU.
  std::string Dump(const std::string& suffix = ".YDU") const {
    return plat::JoinPath(folder, "Dump/BENCH" + suffix);
  }
};

// Built on the first call, so a run that starts no benchmark writes no files, and destroyed at
// program exit, which removes the folder. Sharing one site lets later benchmarks read the dump an
// earlier one wrote.
BenchSite& Site() {
  static BenchSite site;
  return site;
}

double Seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Puts spaces over bytes 96 to 115 so that they do not count when dumps are compared. The length
// stays the same, so it still serves as the dump size. A dump shorter than 116 bytes comes back as
// it is.
std::string DumpWithoutDate(const std::string& path) {
  std::string b = ReadBytes(path);
  if (b.size() >= 116) b.replace(96, 20, 20, ' ');
  return b;
}

// Keyed by the thread argument, where 0 stands for every core.
std::map<int, double> g_calc;
std::map<int, std::string> g_dumps;
double g_fromDump = 0, g_average = 0, g_dumpBytes = 0;
bool g_averageSame = true;

// Runs once for each thread argument, both times writing to the same dump path. The bytes are
// therefore kept in g_dumps after each run, and the last dump stays on disk for the benchmarks
// that follow.
void BM_CalculateWithDump(benchmark::State& state) {
  BenchSite& s = Site();
  const unsigned threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    CQVYieldCalc calc;
    calc.m_nThreads = threads;
    calc.m_nWriteDump = 1;
    s.run.m_nMultiAnemometer = 0;
    calc.SetInputs(&s.run, &s.layout, &s.rose, nullptr, &s.types);
    calc.SetWakeDataFolder(s.folder);
    const auto t0 = std::chrono::steady_clock::now();
    // Setting up the run is timed together with the calculation, and Calculate is called only if
    // InitRun succeeded.
    if (!calc.InitRun(true, false, true) || !calc.Calculate()) {
      state.SkipWithError("the yield run failed");
      return;
    }
    const double t = Seconds(t0);
    state.SetIterationTime(t);
    g_calc[int(threads)] = t;
  }
  // Read after the loop, so loading the dump back is not part of the time.
  g_dumps[int(threads)] = DumpWithoutDate(s.Dump());
  g_dumpBytes = double(g_dumps[int(threads)].size());
}

// Depends on BM_CalculateWithDump having run in the same process: it left the dump on disk and its
// size in g_dumpBytes.
void BM_CalcFromDump(benchmark::State& state) {
  BenchSite& s = Site();
  for (auto _ : state) {
    CQVYieldCalc calc;
    calc.m_nUseDump = 1;
    calc.SetInputs(&s.run, &s.layout, &s.rose, nullptr, &s.types);
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.InitRun(true, false, true) || !calc.CalcFromDump()) {
      state.SkipWithError("reading the dump failed");
      return;
    }
    const double t = Seconds(t0);
    state.SetIterationTime(t);
    // With two iterations the last one stays, so the MB/s counter is for that pass, while the
    // reported time is the mean of both.
    g_fromDump = t;
  }
  state.counters["MB/s"] = g_dumpBytes / 1e6 / g_fromDump;
}

void BM_AverageThreeRuns(benchmark::State& state) {
  BenchSite& s = Site();
  // Three copies of one dump stand in for the runs of the three anemometers. They are made before
  // the averaging, whose result is read back from the path they are copied from.
  for (const char* n : {"001.YDU", "002.YDU", "003.YDU"})
    std::filesystem::copy_file(s.Dump(), s.Dump(n), std::filesystem::copy_options::overwrite_existing);
  std::string bytes[2];
  for (auto _ : state) {
    for (unsigned threads : {1u, 0u}) {
      CQVYieldAve ave;
      ave.m_nThreads = threads;
      ave.SetInputs(&s.run, &s.layout, &s.rose);
      const auto t0 = std::chrono::steady_clock::now();
      if (!ave.AverageAnemometers()) {
        state.SkipWithError("the averaging failed");
        return;
      }
      const double t = Seconds(t0);
      // Only the pass on every core goes into the benchmark's time; the single-thread pass is
      // there for the comparison.
      if (threads == 0) {
        state.SetIterationTime(t);
        g_average = t;
      }
      // The comparison is the index: one thread fills bytes[0] and every core bytes[1].
      bytes[threads == 0] = DumpWithoutDate(s.Dump());
    }
  }
  g_averageSame = bytes[0] == bytes[1];
  // All three dumps are read, so the amount is three times the size of one.
  state.counters["MB/s"] = 3 * g_dumpBytes / 1e6 / g_average;
}

// The dump's listings for every turbine, each one pass over the whole dump.
std::map<int, double> g_listing;
// The order must match the branches on which in BM_Listings and the arguments 0 to 2 it is
// registered with.
const char* kListingNames[3] = {"power or energy", "turbulence", "wind distribution"};

// Loads the results from the dump once, outside the timing, and then times one kind of listing,
// chosen by the argument. The lists are given the address of calc, so it is declared outside the
// loop and outlives them.
void BM_Listings(benchmark::State& state) {
  BenchSite& s = Site();
  CQVYieldCalc calc;
  calc.m_nUseDump = 1;
  calc.SetInputs(&s.run, &s.layout, &s.rose, nullptr, &s.types);
  if (!calc.InitRun(true, false, true) || !calc.CalcFromDump()) {
    state.SkipWithError("reading the dump failed");
    return;
  }
  const int which = int(state.range(0));
  CLayout* turbines = s.layout.FindLayout("TURBINES");
  for (auto _ : state) {
    // The clock starts before the list is built, so InitFiles is timed along with GetData.
    const auto t0 = std::chrono::steady_clock::now();
    bool ok = false;
    if (which == 0) {
      CQVPowerList l;
      l.InitFiles(&calc, &s.run, &s.rose, turbines);
      l.m_options.total = 0;
      ok = l.GetData();
    } else if (which == 1) {
      CQVTurbulenceList l;
      l.InitFiles(&calc, &s.run, turbines);
      l.m_options.oneTurbine = 0;
      ok = l.GetData();
    } else {
      CQVWindList l;
      l.InitFiles(&calc, &s.run, &s.rose, turbines, &s.types);
      ok = l.GetData();
    }
    if (!ok) {
      state.SkipWithError("the listing failed");
      return;
    }
    const double t = Seconds(t0);
    state.SetIterationTime(t);
    g_listing[which] = t;
  }
  state.counters["MB/s"] = g_dumpBytes / 1e6 / g_listing[which];
}

// Benchmarks run in the order they are registered, and the later ones need the dump this one
// writes. It therefore stays first, with one thread before every core.
BENCHMARK(BM_CalculateWithDump)->ArgName("threads")->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(BM_CalcFromDump)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AverageThreeRuns)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Listings)->ArgName("listing")->DenseRange(0, 2)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // An unknown or misspelt flag ends the program here, before the site is built.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\n%d turbines, %d sectors x %d steps, %d speed bins, on %u cores:\n", kAcross * kDown,
              kSectors, kSteps, kBins, std::max(1u, std::thread::hardware_concurrency()));
  // Both thread counts are needed for the ratio. Testing with count first also avoids operator[]
  // adding an empty entry for a run that did not take place.
  if (g_calc.count(1) && g_calc.count(0))
    std::printf("  calculation with dump: 1 core %.3f s, every core %.3f s, ratio %.2f, dumps %s\n",
                g_calc[1], g_calc[0], g_calc[1] / g_calc[0],
                g_dumps[1] == g_dumps[0] ? "identical" : "DIFFER");
  if (g_fromDump > 0)
    std::printf("  results from the %.1f MB dump: %.3f s, %.0f MB/s\n", g_dumpBytes / 1e6, g_fromDump,
                g_dumpBytes / 1e6 / g_fromDump);
  if (g_average > 0)
    std::printf("  averaging three runs: %.3f s, %.0f MB/s read, one core and every core %s\n",
                g_average, 3 * g_dumpBytes / 1e6 / g_average, g_averageSame ? "identical" : "DIFFER");
  // Holds only the listings that finished, in the order of their numbers, so a filtered or failed
  // one leaves no line.
  for (const auto& [which, t] : g_listing)
    std::printf("  %s listing of every turbine: one pass, %.1f MB read in %.3f s, %.0f MB/s\n",
                kListingNames[which], g_dumpBytes / 1e6, t, g_dumpBytes / 1e6 / t);
  return 0;
}
