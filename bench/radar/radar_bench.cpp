// The radar ceiling of one radar amid N x N result lattices at 50 m: the walk over the
// height pyramid's blocks and the cut-by-cut walk (the reference), each on one thread and
// on every core, with the lattices compared, beside gdal_viewshed in ground mode on the
// same terrain.
//   radar_bench [--sizes=N,N,...] [--reference=0] [--repeats=R] [benchmark options]
// N nodes a side (2000,4000 by default); --reference=0 leaves the reference runs out. The
// blocks on every core and gdal_viewshed, each under a second, run R times (3 by default)
// and the least time of each is kept: a shared machine's other work only adds to them.
#include "bench/generatedmap.h"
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

// For each lattice size, writes one synthetic terrain both as the project's height grid and as a
// GeoTIFF, then runs the radar calculation over it in up to three walk modes, on all cores and on
// one. The ceilings of every run are compared with those of the first, and gdal_viewshed is timed
// on the GeoTIFF. Each size leaves one record in a global list, which main prints once the
// benchmarks have finished. The command line's own flags are taken out before Google Benchmark
// sees the rest.
constexpr int32_t kSpacing = 50;
constexpr float kRadarHeight = 30;
std::vector<int> g_sizes = {2000, 4000};
int g_reference = 1;
int g_repeats = 3;
// Set by --blocks=; 0 leaves out the blocks walk on every core. The blocks walk on one core goes
// with the reference runs instead.
int g_blocks = 1;

// Rolling hills of whole metres: a few broad rises and ridges, so that much of the land is
// hidden from a radar in a valley.
std::vector<int32_t> Terrain(int32_t n) {
  // Heights are millimetres but whole metres, from the rounding before the factor of 1000. The
  // three waves add at most 125 m to either side of 150, so values stay within 25000 to 275000.
  // Each task writes only its own row, so the terrain doesn't depend on the number of threads.
  std::vector<int32_t> mm(size_t(n) * n);
  qvma::ParallelFor(size_t(n), [&](size_t j) {
    for (int32_t i = 0; i < n; ++i) {
      const double x = double(i) / n, y = double(j) / n;
      const double h = 150 + 60 * std::sin(9 * x + 2 * y) * std::cos(7 * y - x) +
                       40 * std::sin(23 * x * y + 1) + 25 * std::cos(31 * x - 17 * y);
      mm[j * n + i] = static_cast<int32_t>(std::lround(h)) * 1000;
    }
  });
  return mm;
}

// One terrain with its temporary folder, project and run, shared by all the sweeps of a size. The
// run is declared after the project it points to, so it is destroyed first.
struct Site {
  int32_t n = 0;
  std::string folder;
  std::unique_ptr<CQVProject> project;
  std::unique_ptr<CRadarData> run;
  bool ok = false;

  explicit Site(int32_t size) : n(size) {
    // Process id and size are both in the name, so concurrent processes and different sizes don't
    // write into each other's folder.
    folder = (std::filesystem::temp_directory_path() /
              ("qvbench-radar-" + std::to_string(getpid()) + "-" + std::to_string(size)))
                 .string();
    std::filesystem::create_directories(folder);
    // For 2000 nodes the far edge is 99950 m and the radar stands at 50000 m, exactly on node
    // 1000. BM_Radar repeats the centre's formula for gdal_viewshed, so the two have to change
    // together.
    const int32_t far = (n - 1) * kSpacing, centre = (n / 2) * kSpacing;
    const std::vector<int32_t> mm = Terrain(n);
    std::vector<double> metres(mm.begin(), mm.end());
    for (double& m : metres) m /= 1000;
    // Both files hold the same heights, one in millimetres and one in metres. A failure doesn't
    // stop the constructor; the caller has to test ok before sweeping.
    ok = radartest::WriteHeightGrid(folder + "/hills.gth", 0, 0, kSpacing, n, n, mm) &&
         radartest::WriteDemTiff(folder + "/dem.tif", 0, 0, kSpacing, n, n, metres,
                                 radartest::SphereSrs(6370));
    project = std::make_unique<CQVProject>();
    project->SetPathName(folder + "/BENCH.QVP");
    project->m_strProjectName = "BENCH";
    project->m_strAbbreviation = "BCH";
    project->m_heightFiles = {"hills.gth"};
    run = std::make_unique<CRadarData>(project.get());
    CRadarData& r = *run;
    r.West = r.South = 0;
    r.East = r.North = far;
    r.Resolution = r.HeightResolution = kSpacing;
    // An effective earth radius of 4/3 cuts the curvature drop to 3/4, which is the 0.75 given to
    // gdal_viewshed as -cc. Changing one without the other would compare different horizons.
    r.RefractFactor = 4.0 / 3.0;
    r.NoOfRadars = 1;
    r.RadarEasting[0] = r.RadarNorthing[0] = centre;
    r.RadarHeight[0] = kRadarHeight;
    r.SelectRadar(0);
  }
  ~Site() {
    // The error_code overload reports a failed removal instead of throwing, which in a destructor
    // would end the program.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  struct Outcome {
    std::vector<int16_t> ceilings;
    double seconds = 0, initialise = 0;
    int64_t tests = 0, walked = 0;
    size_t pyramid = 0;
  };
  // Runs one complete calculation with a calculator of its own, so no lattice or pyramid carries
  // over between modes. Threads of 0 means every core. On failure it returns false with the
  // outcome only partly filled.
  bool Sweep(qvradar::WalkMode mode, unsigned threads, Outcome& out) {
    plat::ScopedScriptedMessages quiet;
    CQvEchoCalc calc;
    calc.SetRunData(run.get(), project.get());
    calc.SetThreadCount(threads);
    // Set before Initialise, since the preparation depends on the mode: the blocks walk needs
    // wedges built as well.
    calc.SetWalkMode(mode);
    // Preparation and walk are timed apart; only the walk goes into seconds, the figure that is
    // compared and repeated.
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.Initialise(true)) return false;
    out.initialise = qvbench::SecondsSince(t0);
    const auto t1 = std::chrono::steady_clock::now();
    if (!calc.Run("")) return false;
    out.seconds = qvbench::SecondsSince(t1);
    out.tests = calc.GetTests();
    out.walked = calc.GetWalked();
    out.pyramid = calc.GetPyramidBytes();
    out.ceilings = calc.GetCeilings();
    return true;
  }
};

// Times of stages that were switched off stay 0, as does gdal when no run of gdal_viewshed
// succeeded.
struct SizeFigures {
  int32_t n = 0;
  double sweepAll = 0, sweepOne = 0, blocksAll = 0, blocksOne = 0, referenceAll = 0, referenceOne = 0, gdal = 0;
  double initialise = 0, blocksInitialise = 0;
  int64_t walked = 0, sweepTests = 0, blockTests = 0, referenceTests = 0;
  double pyramidMB = 0, blocksPyramidMB = 0, peakMB = 0;
  bool same = false;
  uint64_t digest = 0;  // of the blocks lattice, to compare builds by
};
std::vector<SizeFigures> g_figures;

// FNV-1a over the ceilings: two builds that print the same digest made the same lattice.
uint64_t Digest(const std::vector<int16_t>& ceilings) {
  // Each ceiling goes in low byte first, by shifts, so the digest doesn't depend on the machine's
  // byte order: 258 feeds 2, then 1.
  uint64_t h = 1469598103934665603ull;
  for (const int16_t c : ceilings)
    for (const int shift : {0, 8}) h = (h ^ ((uint16_t(c) >> shift) & 0xff)) * 1099511628211ull;
  return h;
}

void BM_Radar(benchmark::State& state) {
  // Built outside the timing loop. The terrain and both files are thus made once per size, and the
  // folder lasts until gdal_viewshed has run.
  Site site(static_cast<int32_t>(state.range(0)));
  if (!site.ok) {
    state.SkipWithError("cannot write the terrain");
    return;
  }
  SizeFigures f;
  f.n = site.n;
  for (auto _ : state) {
    Site::Outcome all, one, blocks, blocksOne, refAll, refOne;
    using qvradar::WalkMode;
    // This run counts as the first repeat, so the loop below starts at 1. Its lattice is the one
    // all the others are compared with, and its preparation time is the one reported.
    bool repeated = site.Sweep(WalkMode::Sweep, 0, all), sameAgain = true;
    for (int r = 1; r < g_repeats && repeated; ++r) {
      Site::Outcome again;
      repeated = site.Sweep(WalkMode::Sweep, 0, again);
      sameAgain = sameAgain && again.ceilings == all.ceilings;
      // Only the time is lowered; the lattice and counters of the first run stay.
      all.seconds = std::min(all.seconds, again.seconds);
    }
    for (int r = 0; r < g_repeats && repeated; ++r) {
      Site::Outcome again;
      repeated = site.Sweep(WalkMode::Sweep, 1, again);
      sameAgain = sameAgain && again.ceilings == all.ceilings;
      // The first pass has to be taken outright, because one.seconds starts at 0 and no time would
      // be below it. The move comes after the comparison, which still needs the lattice.
      if (r == 0 || again.seconds < one.seconds) one = std::move(again);
    }
    // Evaluation stops at the first failure. The size is then skipped without a record, so the
    // final report has no section for it.
    if (!repeated || (g_blocks && !site.Sweep(WalkMode::Blocks, 0, blocks)) ||
        (g_reference && (!site.Sweep(WalkMode::Blocks, 1, blocksOne) || !site.Sweep(WalkMode::Reference, 0, refAll) ||
                         !site.Sweep(WalkMode::Reference, 1, refOne)))) {
      state.SkipWithError("the sweep failed");
      return;
    }
    // The benchmark uses manual time, so this least all-cores sweep is the only time Google
    // Benchmark reports for the size, though the pass runs all the modes.
    state.SetIterationTime(all.seconds);
    f.sweepAll = all.seconds, f.sweepOne = one.seconds, f.initialise = all.initialise;
    f.blocksAll = blocks.seconds, f.blocksOne = blocksOne.seconds, f.blocksInitialise = blocks.initialise;
    f.referenceAll = refAll.seconds, f.referenceOne = refOne.seconds;
    f.walked = all.walked, f.sweepTests = all.tests, f.blockTests = blocks.tests, f.referenceTests = refAll.tests;
    f.pyramidMB = all.pyramid / 1e6, f.blocksPyramidMB = blocks.pyramid / 1e6;
    f.digest = Digest(all.ceilings);
    // Runs that were switched off left empty lattices, so each comparison is made only if its flag
    // is on.
    f.same = sameAgain && one.ceilings == all.ceilings && (!g_blocks || blocks.ceilings == all.ceilings) &&
             (!g_reference || (blocksOne.ceilings == all.ceilings && refAll.ceilings == all.ceilings &&
                               refOne.ceilings == all.ceilings));
  }
  f.peakMB = qvbench::PeakMegabytes();
  const int32_t c = (site.n / 2) * kSpacing;
  for (int r = 0; r < std::max(1, g_repeats); ++r) {
    const double seconds =
        qvbench::RunQuiet({"gdal_viewshed", "-q", "-om", "GROUND", "-ox", std::to_string(c), "-oy", std::to_string(c),
                           "-oz", std::to_string(kRadarHeight), "-cc", "0.75", site.folder + "/dem.tif",
                           site.folder + "/vs.tif"});
    // A time of 0 or less counts as a failed run and is passed over. Times of 0, 1.2 and 1.0 s
    // give 1.2 and then 1.0.
    if (seconds > 0) f.gdal = r == 0 || f.gdal <= 0 ? seconds : std::min(f.gdal, seconds);
  }
  g_figures.push_back(f);
}

// Returns false and leaves the list alone unless the argument is the name followed by '='.
// Otherwise the numbers replace the defaults: --sizes=500,8,1000 gives 500 and 1000, as values
// under 16 are dropped. atoi stops at the comma, and strchr finds the start of the next number.
bool TakeList(const char* arg, const char* name, std::vector<int>& values) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  values.clear();
  for (const char* p = arg + n + 1; p && *p; p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : nullptr)
    if (const int v = std::atoi(p); v >= 16) values.push_back(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Keeps the program name and whatever isn't one of this program's flags, for Google Benchmark to
  // parse.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && TakeList(argv[i], "--sizes", g_sizes)) continue;
    if (i > 0 && std::strncmp(argv[i], "--repeats=", 10) == 0) {
      // At least 1, so the loop over one-core sweeps always yields a result; text that isn't a
      // number gives 1 too.
      g_repeats = std::max(1, std::atoi(argv[i] + 10));
      continue;
    }
    if (i > 0 && std::strncmp(argv[i], "--reference=", 12) == 0) {
      g_reference = std::atoi(argv[i] + 12);
      continue;
    }
    if (i > 0 && std::strncmp(argv[i], "--blocks=", 9) == 0) {
      g_blocks = std::atoi(argv[i] + 9);
      continue;
    }
    rest.push_back(argv[i]);
  }
  int argsLeft = int(rest.size());
  benchmark::Initialize(&argsLeft, rest.data());
  // Registered at run time because the sizes come from the command line. One iteration is enough,
  // as BM_Radar does its own repeats.
  for (int size : g_sizes)
    benchmark::RegisterBenchmark("RadarSweep", BM_Radar)
        ->Arg(size)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  for (const SizeFigures& f : g_figures) {
    std::printf("\nOne radar amid %d x %d nodes at %d m, %u usable cores (height lattice build %.3f s; with the "
                "wedges the blocks walk reads, %.3f s):\n",
                f.n, f.n, kSpacing, qvma::UsableCores(), f.initialise, f.blocksInitialise);
    std::printf("  horizon sweep, all cores %9.3f s (least of %d)\n  horizon sweep, 1 core   %9.3f s (least of %d)\n",
                f.sweepAll, g_repeats, f.sweepOne, g_repeats);
    if (g_blocks) std::printf("  blocks walk, all cores   %9.3f s\n", f.blocksAll);
    if (g_reference)
      std::printf("  blocks walk, 1 core      %9.3f s\n  reference, all cores     %9.3f s\n"
                  "  reference, 1 core        %9.3f s\n",
                  f.blocksOne, f.referenceAll, f.referenceOne);
    // With the defaults that is 2 x 3 sweeps, 1 blocks run and 3 reference-group runs, 10 in all.
    std::printf("  lattices of the %d runs %s; 1 core / all cores, sweep %6.2f\n",
                2 * g_repeats + g_blocks + (g_reference ? 3 : 0), f.same ? "identical" : "DIFFERENT", f.sweepOne / f.sweepAll);
    std::printf("  lattice digest %016llx\n", static_cast<unsigned long long>(f.digest));
    // The node count is widened before multiplying, since n x n passes the int32_t range from
    // 46341 nodes a side.
    std::printf("  points the sweep left to their walk: %lld of %lld (%.2g), tests made there %.3g; blocks walk %.3g",
                static_cast<long long>(f.walked), static_cast<long long>(f.n) * f.n,
                double(f.walked) / (double(f.n) * f.n), double(f.sweepTests), double(f.blockTests));
    if (g_reference) std::printf(", reference %.3g", double(f.referenceTests));
    // Four bytes a node: 4000 x 4000 nodes make 64 MB, and the copy by columns is not in that
    // figure.
    std::printf("\n  height lattice %.1f MB (and its copy by columns), pyramid %.2f MB (with the blocks walk's wedges "
                "%.2f MB), peak %.0f MB\n",
                4.0 * f.n * f.n / 1e6, f.pyramidMB, f.blocksPyramidMB, f.peakMB);
    if (f.gdal > 0) std::printf("  gdal_viewshed -om GROUND %9.3f s (least of %d)\n", f.gdal, g_repeats);
    else std::printf("  gdal_viewshed did not run (is gdal-bin installed?)\n");
    qvbench::PrintRatio("gdal_viewshed against the sweep, all cores", f.gdal, f.sweepAll);
    qvbench::PrintRatio("gdal_viewshed against the sweep, 1 core", f.gdal, f.sweepOne);
    qvbench::PrintRatio("gdal_viewshed against the blocks walk, all cores", f.gdal, f.blocksAll);
    if (g_reference) {
      qvbench::PrintRatio("gdal_viewshed against the blocks walk, 1 core", f.gdal, f.blocksOne);
      qvbench::PrintRatio("gdal_viewshed against reference, all cores", f.gdal, f.referenceAll);
      qvbench::PrintRatio("gdal_viewshed against reference, 1 core", f.gdal, f.referenceOne);
    }
  }
  return 0;
}
