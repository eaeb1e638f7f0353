// The layout optimiser on a generated site: one restart of 1000 evaluations of the energy
// yield with wakes, flow speed-ups, the slope limit and three boundaries, and a matrix
// search over 10 turbines, each on one core and on every core (with the results compared),
// the same restart with 30 houses under a noise limit, and the slope grid's set-up beside
// gdaldem slope on the same heights.
//
// Flags (before Google Benchmark's own): --turbines=N (100; 50 to 200 is the usual range),
// --size=N height-grid points across at 25 m (401), --matrix=N turbines of the matrix
// search (10), --calcs=N evaluations of the restart (1000).
#include "bench/outsidetool.h"
#include "foundation/threading/parallelfor.h"
#include "optimisation/qvplacecalc.h"
#include "optimisation/qvplacehouse.h"
#include "platform/messagebox.h"
#include "tests/optimisation/placesite.h"

#include <benchmark/benchmark.h>
#include <gdal_priv.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The defaults hold unless main takes a flag, which happens before a benchmark reads them. With
// 401 points at kStep 25 m the site is (401 - 1) * 25 = 10000 m across.
int g_turbines = 100, g_size = 401, g_matrix = 10, g_calcs = 1000;
constexpr int kStep = 25;

// Filled in by the benchmark bodies and printed by main once they have all ended. In the arrays,
// index 0 is the run on one thread and index 1 the run on every core. A time still at zero means
// that the benchmark did not run or failed its set-up.
struct Figures {
  double restart[2] = {0, 0}, matrix[2] = {0, 0}, houses[2] = {0, 0};
  bool housesSame = false;
  int64_t houseEvaluations = 0;
  int64_t evaluations[2] = {0, 0}, matrixEvaluations[2] = {0, 0};
  bool restartSame = false, matrixSame = false;
  double slopeOurs = 0, slopeGdal = 0;
  int64_t pairsPerEvaluation = 0;
} g_fig;

// A site in its own temporary folder, with every object the calculation works on. calc holds raw
// pointers to the members beside it and its callbacks capture this, so a BenchSite must stay where
// it was built: don't copy or move it.
struct BenchSite {
  std::string folder;
  CQVOptimData data{nullptr};
  CQVRoseData rose{nullptr};
  CQVLayout layout{nullptr};
  CWTurbList turbines;
  CQvPlaceCalc calc;
  std::string listing;
  int64_t pumps = 0;

  // A threads value of 0 asks for every core. The process id in the folder name keeps concurrent
  // runs of the program apart.
  BenchSite(int count, unsigned threads, const std::string& name) {
    folder = (fs::temp_directory_path() / ("qvplacebench-" + name + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    const int32_t extent = (g_size - 1) * kStep;
    const std::string grid = folder + "/BENSIT.GTH";
    if (!fs::exists(grid)) qvplacesite::WriteHeightGrid(grid, g_size, kStep);
    qvplacesite::WriteFlowGrid(folder, extent);
    qvplacesite::SaveTurbine(folder + "/T.WTD");
    CLayout* g = layout.AddLayout("TURBINES");
    for (auto [e, n] : qvplacesite::GridLayout(count, extent)) g->AddLocation(e, n)->m_strFile = folder + "/T.WTD";
    // The turbine list is built from the layout, so the locations and their turbine files have to
    // be in place first.
    turbines.InitFromLayout(g, true, true);
    rose.CreateFromParameters(0, 2, 8766, 12, 0.1f, 1, 0.0f, 7.0f, 8.0f, 2.0f);
    rose.ReferenceHeight = 70;
    data.FlowFile = ".\\ZedeRazo\\Flow.ZRU";
    data.StepsPerSector = 5;
    data.CalcLevel = 1;
    // For the default extent this runs from 500 to 9500 m both ways.
    data.OverallLimit = {500, 500, extent - 500, extent - 500};
    data.MinorAxis = data.MajorAxis = 3;
    data.SpacingMargin = 1;
    data.GradientApply = 1;
    data.GradientMaximum = 15;
    data.GradientMargin = 5;
    // By default lo is 1000, mid 5000 and hi 9000. The insets need an extent above 2000 m, so a
    // --size above 81, for lo to stay below hi.
    const float lo = 1000, hi = static_cast<float>(extent - 1000), mid = extent / 2.0f;
    // A diamond through the middles of the four sides, with a fifth corner at (1300, 8700) that
    // pushes its north-west side outwards. The two boundaries below give opposite corners in their
    // first and third points and leave the others at zero.
    data.AddBoundary(1, 1, 100, {{lo, mid}, {mid, lo}, {hi, mid}, {mid, hi}, {lo + 300, hi - 300}});
    data.AddBoundary(2, 1, 100, {{lo, lo}, {0, 0}, {hi, hi}, {0, 0}});
    data.AddBoundary(2, 0, 50, {{mid - 150, mid - 150}, {0, 0}, {mid + 150, mid + 150}, {0, 0}});
    data.NoOfStarts = 1;
    data.NoOfCalcs = g_calcs;
    data.RandomStart = 0;
    calc.m_pData = &data;
    calc.m_pLayout = &layout;
    calc.m_pRose = &rose;
    calc.m_pTurbines = &turbines;
    calc.m_strProgramFolder = QV_BENCH_EXE_DIR;
    calc.m_strProjectFolder = folder;
    calc.m_strSiteGrid = grid;
    calc.m_nRegionEast = extent;
    calc.m_nRegionNorth = extent;
    calc.m_nThreads = threads;
    calc.m_listing = [this](const std::string& s) {
      // The elapsed time differs from run to run, so it is kept out of the listing; otherwise the
      // comparison of one core with all cores would never match.
      if (s.rfind("Time     :", 0) != 0) listing += s;
    };
    // The benchmarks take the number of pump calls as the number of evaluations.
    calc.m_pump = [this] { ++pumps; };
  }
  ~BenchSite() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
  // Setup runs only if Initialise succeeded. Changes to data, and AddHouses, belong between the
  // constructor and this call, which stays outside the timed part.
  bool Prepare() { return calc.Initialise() && calc.Setup(); }
};

// Runs the site's calculation and returns its seconds; the listing and positions are kept.
double Time(BenchSite& s) {
  const auto t0 = std::chrono::steady_clock::now();
  s.calc.Run();
  return qvbench::SecondsSince(t0);
}

void BM_Restart(benchmark::State& state) {
  for (auto _ : state) {
    std::string listings[2];
    std::vector<int32_t> east[2];
    for (int k = 0; k < 2; ++k) {
      // Each pass builds a new site, so that both runs begin from the same layout and not from the
      // positions the first one ended with. The site is destroyed at the end of the pass, which
      // clears the folder before the next one uses the same name.
      BenchSite s(g_turbines, k == 0 ? 1 : 0, "restart");
      if (!s.Prepare()) {
        state.SkipWithError("set-up failed");
        return;
      }
      // Drops whatever set-up may have counted, leaving only the calls made during Run.
      s.pumps = 0;
      g_fig.restart[k] = Time(s);
      g_fig.evaluations[k] = s.pumps;
      listings[k] = s.listing;
      east[k] = s.calc.GetEast();
    }
    g_fig.restartSame = listings[0] == listings[1] && east[0] == east[1];
    // 12 sectors of 5 steps give 60 directions, times 5 speed bins, times the turbine pairs: for
    // 100 turbines 300 * 4950 = 1485000. Starting with 60LL makes the whole product 64-bit.
    g_fig.pairsPerEvaluation = 60LL * 5 * g_turbines * (g_turbines - 1) / 2;
    state.SetIterationTime(g_fig.restart[1]);
  }
}

void BM_MatrixSearch(benchmark::State& state) {
  for (auto _ : state) {
    std::string listings[2];
    for (int k = 0; k < 2; ++k) {
      BenchSite s(g_matrix, k == 0 ? 1 : 0, "matrix");
      // Switches the site from the single restart set by the constructor to the matrix search.
      // calc reads data through its pointer, so the change reaches Prepare.
      s.data.NoOfStarts = 0;
      s.data.MatrixStart = 1;
      if (!s.Prepare()) {
        state.SkipWithError("set-up failed");
        return;
      }
      s.pumps = 0;
      g_fig.matrix[k] = Time(s);
      g_fig.matrixEvaluations[k] = s.pumps;
      listings[k] = s.listing;
    }
    g_fig.matrixSame = listings[0] == listings[1];
    state.SetIterationTime(g_fig.matrix[1]);
  }
}

// 30 houses along the site's edges, ISO 9613 octave bands over the general ground with the
// run's specified turbine, the limit set so that the start layout is near it.
void AddHouses(BenchSite& s, CQvPlaceHouse& houses) {
  const int32_t extent = (g_size - 1) * kStep;
  CLayout* g = s.layout.AddLayout("HOUSES");
  for (int i = 0; i < 30; ++i) {
    // Multiplying before dividing makes the last house land exactly on the end: with an extent of
    // 10000 the positions run 300, 971 and so on to 9700. The first 15 houses lie along the south
    // edge at 200 m, the other 15 along the east edge at 9800 m.
    const int32_t along = 300 + (extent - 600) * (i % 15) / 14;
    g->AddLocation(i < 15 ? along : extent - 200, i < 15 ? 200 : along);
  }
  CQVOptimData& d = s.data;
  d.NoiseApply = 1;
  d.UseNoiseSpec = 1;
  d.NoiseLimit = 40;
  d.NoiseMargin = 3;
  d.NoiseModel = 1;
  d.SpreadingModel = 2;
  d.LineOfSight = 1;
  d.GroundModel = 1;
  d.PorositySource = d.PorosityMiddle = d.PorosityReceiver = 0.5f;
  d.SoundPowerLevel = 104;
  d.OctNoise = {84, 91, 96, 98, 98, 95, 90, 81};
  d.OctAttenuation = {0.0001f, 0.0004f, 0.001f, 0.0019f, 0.0037f, 0.0097f, 0.0328f, 0.117f};
  // Only the pointer is stored, so the caller has to keep houses alive until Run has returned.
  s.calc.m_pHouses = &houses;
}

void BM_HouseNoise(benchmark::State& state) {
  for (auto _ : state) {
    std::string listings[2];
    for (int k = 0; k < 2; ++k) {
      BenchSite s(g_turbines, k == 0 ? 1 : 0, "houses");
      CQvPlaceHouse houses;
      AddHouses(s, houses);
      if (!s.Prepare()) {
        state.SkipWithError("set-up failed");
        return;
      }
      s.pumps = 0;
      g_fig.houses[k] = Time(s);
      // Both passes write here, so the count from the run on all cores is the one printed.
      g_fig.houseEvaluations = s.pumps;
      listings[k] = s.listing;
    }
    g_fig.housesSame = listings[0] == listings[1];
    state.SetIterationTime(g_fig.houses[1]);
  }
}

void BM_SlopeGrid(benchmark::State& state) {
  const std::string folder = (fs::temp_directory_path() / ("qvplacebench-slope" + std::to_string(::getpid()))).string();
  fs::create_directories(folder);
  const std::string grid = folder + "/SIT.GTH", tif = folder + "/heights.tif", out = folder + "/slope.tif";
  const std::vector<double> z = qvplacesite::WriteHeightGrid(grid, g_size, kStep);
  GDALAllRegister();
  {
    GDALDriver* drv = GetGDALDriverManager()->GetDriverByName("GTiff");
    // The dataset is closed at the end of this block, which flushes the file to disk before
    // gdaldem reads it.
    std::unique_ptr<GDALDataset> ds(drv->Create(tif.c_str(), g_size, g_size, 1, GDT_Float32, nullptr));
    // GDAL places the origin at the outer corner of the first pixel, half a step beyond the height
    // point. By default that is (-12.5, 10012.5), which puts the first pixel's centre at (0,
    // 10000). The negative step makes rows run southwards.
    double gt[6] = {-kStep / 2.0, double(kStep), 0, (g_size - 0.5) * kStep, 0, -double(kStep)};
    ds->SetGeoTransform(gt);
    std::vector<float> row(static_cast<size_t>(g_size));
    for (int r = 0; r < g_size; ++r) {  // north first
      // z is taken with its southern row first, so raster row 0 reads row 400 of the default grid.
      for (int c = 0; c < g_size; ++c) row[c] = static_cast<float>(z[static_cast<size_t>(g_size - 1 - r) * g_size + c]);
      if (ds->GetRasterBand(1)->RasterIO(GF_Write, 0, r, g_size, 1, row.data(), g_size, 1, GDT_Float32, 0, 0) != CE_None)
        state.SkipWithError("GeoTIFF write failed");
    }
  }
  CQVOptimData data(nullptr);
  data.GradientApply = 1;
  for (auto _ : state) {
    CQvPlaceGrad grad;
    const auto t0 = std::chrono::steady_clock::now();
    if (!grad.Setup(data, grid)) state.SkipWithError("slope set-up failed");
    g_fig.slopeOurs = qvbench::SecondsSince(t0);
    // This time covers the whole gdaldem process, including its start and the writing of the
    // output file, while ours covers Setup alone.
    g_fig.slopeGdal = qvbench::RunQuiet({"gdaldem", "slope", "-q", "-p", "-alg", "ZevenbergenThorne", tif, out});
    state.SetIterationTime(g_fig.slopeOurs);
  }
  std::error_code ec;
  fs::remove_all(folder, ec);
}

bool TakeFlag(const char* arg, const char* name, int& value) {
  const size_t n = std::strlen(name);
  // Once the first n characters match, arg[n] is at worst the terminator, so reading it stays in
  // bounds. With "--size=201", n is 6 and the number is read from index 7. Text that is not a
  // number gives 0.
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  value = std::atoi(arg + n + 1);
  return true;
}

}  // namespace

// One iteration is enough because each body already does both runs. Manual time reports only what
// SetIterationTime was given, the run on all cores, and leaves out set-up and the run on one core.
BENCHMARK(BM_Restart)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_MatrixSearch)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HouseNoise)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SlopeGrid)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    // These flags are taken out before Google Benchmark parses the rest; argv[0] is always kept as
    // the program name.
    if (i > 0 && (TakeFlag(argv[i], "--turbines", g_turbines) || TakeFlag(argv[i], "--size", g_size) ||
                  TakeFlag(argv[i], "--matrix", g_matrix) || TakeFlag(argv[i], "--calcs", g_calcs)))
      continue;
    rest.push_back(argv[i]);
  }
  int n = static_cast<int>(rest.size());
  plat::SetMessageService(std::make_unique<plat::ScriptedMessageService>());
  benchmark::Initialize(&n, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const unsigned cores = qvma::UsableCores();
  std::printf("\nOptimiser restart: %d turbines, 12 x 5 directions, 5 speed bins, flow grid, slope limit, "
              "3 boundaries, %u cores:\n", g_turbines, cores);
  if (g_fig.restart[1] > 0) {
    std::printf("  1 core %8.3f s  all cores %8.3f s  1 core / all cores %5.2f  results %s\n",
                g_fig.restart[0], g_fig.restart[1], g_fig.restart[0] / g_fig.restart[1],
                g_fig.restartSame ? "identical" : "DIFFERENT");
    // Seconds for one evaluation; the max avoids dividing by zero. If 1000 evaluations took 2 s
    // this is 0.002, giving 742.5 million pair tests a second and 120 s for the default run.
    const double perEval = g_fig.restart[1] / std::max<int64_t>(1, g_fig.evaluations[1]);
    std::printf("  %lld evaluations, %.3g wake-pair tests per second on all cores\n"
                "  a default run (60 restarts of 1000 evaluations): about %.0f s on all cores\n",
                static_cast<long long>(g_fig.evaluations[1]), g_fig.pairsPerEvaluation / perEval,
                60 * 1000 * perEval);
  }
  if (g_fig.matrix[1] > 0)
    std::printf("\nMatrix search over %d turbines:\n  1 core %8.3f s  all cores %8.3f s  1 core / all cores %5.2f"
                "  %lld evaluations  results %s\n",
                g_matrix, g_fig.matrix[0], g_fig.matrix[1], g_fig.matrix[0] / g_fig.matrix[1],
                static_cast<long long>(g_fig.matrixEvaluations[1]), g_fig.matrixSame ? "identical" : "DIFFERENT");
  if (g_fig.houses[1] > 0)
    std::printf("\nThe restart with 30 houses under a noise limit (octave bands, ISO 9613 ground):\n"
                "  1 core %8.3f s  all cores %8.3f s  1 core / all cores %5.2f  %lld evaluations  results %s\n",
                g_fig.houses[0], g_fig.houses[1], g_fig.houses[0] / g_fig.houses[1],
                static_cast<long long>(g_fig.houseEvaluations), g_fig.housesSame ? "identical" : "DIFFERENT");
  std::printf("\nSlope grid of %d x %d heights at %d m:\n  ours %8.4f s\n", g_size, g_size, kStep, g_fig.slopeOurs);
  qvbench::PrintRatio("gdaldem slope -p (ZevenbergenThorne) against ours", g_fig.slopeGdal, g_fig.slopeOurs);
  return 0;
}
