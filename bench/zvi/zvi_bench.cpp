// The visibility sweep: turbine tips over large grids of generated hills, by the horizon
// sweep round each tip (ours), beside the walk of every sight line over the height
// pyramid's blocks and crossing by crossing (the reference), on one core and on every core,
// with the grids compared; GDAL's viewshed for the same points, one run after another and
// side by side on the cores we use (one process per tip, as many at once as cores), and
// GRASS's r.viewshed for one tip; and the exclusion-zone walls through the block index
// against the scan of every zone. Pin the whole run to cores with taskset: the outside
// tools run on the same ones.
//
// Flags (before Google Benchmark's own): --sizes=N,N,... grids of points across (1001,2000,
// 4000), --turbines=N (100), --reference-turbines=N tips of the one-core, blocks and
// reference runs on grids above 2000 across (10; all on the others), --reference=0 leaves
// the reference runs out, --blocks=0 the blocks walk, --gdal-points=N viewsheds run one
// after another (all turbines; their mean stands for the others), --repeats=R runs of the
// sweep on every core and of the side-by-side viewsheds, of which the least counts (3),
// --zones=N (200), --zone-size=N grid of the zone comparison (400), --outside=0 leaves the
// outside tools out, --quick=1 times only the sweep on one core.
#include "bench/generatedmap.h"
#include "bench/grassviewshed.h"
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
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// TakeList empties this list before it fills it again, so --sizes replaces these sizes and does
// not add to them.
std::vector<int> g_sizes = {1001, 2000, 4000};
int g_turbines = 100, g_zones = 200, g_gdalPoints = -1, g_zoneSize = 400, g_referenceTurbines = 10;
int g_referenceRuns = 1, g_blocks = 1, g_repeats = 3, g_outside = 1, g_quick = 0;
constexpr int kSpacing = 25;
// The outside tools get these as arguments, while our sweep takes the tip from the farm's
// geometry: hub 80 plus half of the 90 m diameter, 125. Change one and the other must follow, or
// the tools look from another height.
constexpr double kTipHeight = 125, kEyeHeight = 2, kRefraction = 0.15;

// Smooth Gaussian bumps on a base of 100 m. The fixed seed gives every run the same hills, so
// times can be compared; the call operator only reads the list, which lets many threads ask for
// heights at once.
struct Hills {
  struct Hill {
    double x, y, h, s;
  };
  std::vector<Hill> hills;
  Hills(double size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, size), uh(20, 170), us(size / 40, size / 12);
    // Keeps the density of hills steady as the square grows, 60 to a 20 km square: 1001 points at
    // 25 m span 25 km, and 60 * 1.25 * 1.25 gives 93. Small squares get at least 10.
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

// The terrain, wind farm and run data of one benchmark, in a temporary folder. The project is
// declared ahead of the data and layouts built on its pointer, so it outlives them when the
// members are destroyed in reverse.
struct Site {
  std::string folder;
  std::unique_ptr<CQVProject> project;
  std::unique_ptr<CZVIData> data;
  std::unique_ptr<CQVLayout> layout;  // every turbine
  std::unique_ptr<CQVLayout> subset;  // the first of them, for the long runs
  std::unique_ptr<CQVLayout> single;  // the first alone
  std::string grid;
  int size = 0;
  std::vector<std::pair<int32_t, int32_t>> turbines;

  Site(int points, int turbineCount, int subsetCount, const std::string& name) : size(points) {
    // The process number keeps two benchmark programs running at once out of each other's folder.
    // Two sites of one name within a process would share it, so one has to be gone before the next
    // is made.
    folder = (fs::temp_directory_path() / ("qvzvibench-" + name + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    project = std::make_unique<CQVProject>();
    project->m_strProjectName = "Bench";
    data = std::make_unique<CZVIData>(project.get());
    layout = std::make_unique<CQVLayout>(project.get());
    subset = std::make_unique<CQVLayout>(project.get());
    single = std::make_unique<CQVLayout>(project.get());
    CLayout* group = layout->AddLayout("TURBINES");
    CLayout* first = subset->AddLayout("TURBINES");
    CLayout* alone = single->AddLayout("TURBINES");
    // Divided before it is multiplied, so the centre falls on a grid point for even sizes too:
    // 2000 points give 999 * 25 = 24975, half a cell short of the true middle at 24987.5.
    const int32_t half = (points - 1) / 2 * kSpacing;
    data->CentreEast = data->CentreNorth = half;
    // The results are asked for at the terrain's own spacing. The radius reaches the edge of the
    // grid, or stops one spacing short of it on the east and north for even sizes.
    data->Radius = half, data->Resolution = data->HeightResolution = kSpacing;
    data->UseCurvature = data->UseRefraction = 1;
    data->RefractCoeff = float(kRefraction);
    data->ViewHeight = float(kEyeHeight);
    data->CountType = 0, data->VisiblePoint = 0;
    data->Farms.resize(1);
    data->Farms[0].UseSpecifiedGeom = 1;
    data->Farms[0].TurbineHuhHeight = 80, data->Farms[0].TurbineDiameter = 90;
    data->SetCurrentFarm(0);
    // A wind farm on grid points in the middle fifth of the square.
    const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(turbineCount))));
    // Integer division, then whole spacings, so each turbine stands on a grid point. For 100
    // turbines on 1001 points side is 10, 1001 / 5 / 10 is 20 and the step 500 m, which puts them
    // from 10000 to 14500 m each way. Where the division gives 0, one spacing is used.
    const int32_t step = std::max(1, points / 5 / side) * kSpacing;
    for (int t = 0; t < turbineCount; ++t) {
      const int32_t x = half - side / 2 * step + (t % side) * step;
      const int32_t y = half - side / 2 * step + (t / side) * step;
      group->AddLocation(x, y);
      if (t < subsetCount) first->AddLocation(x, y);
      if (t == 0) alone->AddLocation(x, y);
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
    // Turns a position back into its index: y = 75 gives row 3. Reading mm and not hills gives the
    // outside tools the very heights, rounding included, that were written to our grid.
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
    int64_t crossings = 0, tests = 0, walked = 0;
    size_t pyramid = 0;
  };
  // Sweeps with a fresh calculator, so no calculator state carries over from the run before;
  // callers pass 0 threads for every core. Both failures return before out is touched, so it keeps
  // what the caller had in it.
  bool Run(CQVLayout* tips, qvradar::WalkMode mode, unsigned threads, Outcome& out) {
    CQvSightCalc calc(project.get());
    calc.SetRunData(data.get());
    calc.SetLayout(tips);
    calc.SetThreadCount(threads);
    calc.SetWalkMode(mode);
    CGridData g;
    if (!g.OpenGrid(grid, {}, CDAFile::modeRead) || !calc.InitCalculationFromGrid(g)) return false;
    g.CloseGrid();
    // The clock starts after the terrain is read and the calculator prepared, and stops before the
    // cells are copied out, so the figure holds the calculation alone.
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.CalculateZVI("ZVI")) return false;
    out.seconds = qvbench::SecondsSince(t0);
    out.crossings = calc.GetCrossings();
    out.tests = calc.GetTests();
    out.walked = calc.GetWalked();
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
  double sweepAll = 0, sweepOne = 0, sweepAllSubset = 0, blocksAll = 0, referenceAll = 0, referenceOne = 0;
  double tipAll = 0, tipOne = 0;                 // the first tip alone
  // Seconds; zero where no run gave a time. gdal is -1 after a failed run, which PrintSize treats
  // as not run.
  double gdal = 0, gdalSideBySide = 0, gdalTip = 0, grassTip = 0;
  std::string grassWhy;
  double peakMB = 0, latticeMB = 0, pyramidMB = 0;
  int64_t walked = 0, lines = 0, blockTests = 0, referenceTests = 0;
  bool same = false;
};
std::vector<SizeFigures> g_figures;
struct {
  double index = 0, scan = 0;
  bool same = false;
} g_zoneFig;

// Builds one site, times the sweep and the other walks on it, compares their grids, then runs the
// outside tools on the same terrain and stores one SizeFigures. A failed sweep returns before the
// storing, so that size prints no table; a failed outside tool only loses its own figure.
void BM_SweepTips(benchmark::State& state) {
  const int size = static_cast<int>(state.range(0));
  // With the default flags a 4000 grid gives its long runs 10 tips, while 2000, not being above
  // the limit, keeps all 100.
  const int subsetCount = size > 2000 ? std::min(g_referenceTurbines, g_turbines) : g_turbines;
  Site site(size, g_turbines, subsetCount, "tips");
  CQVLayout* longRuns = subsetCount < g_turbines ? site.subset.get() : site.layout.get();
  SizeFigures f;
  f.size = size, f.tips = g_turbines, f.subsetTips = subsetCount;
  using qvradar::WalkMode;
  if (g_quick) {
    // Only the sweep on one core, least of the repeats: for trying changes to the engine.
    // The processor time of the run's threads beside the wall's time: the figure less moved
    // by other work on the machine (the sweep's thread starts within the count).
    auto counter = [](uint64_t config) {
      perf_event_attr a{};
      a.type = PERF_TYPE_SOFTWARE, a.size = sizeof a, a.config = config;
      // The counter starts stopped, so setting up is not counted, and inherit takes in threads
      // created after it is opened. Counting user space alone is what stricter kernel settings
      // still grant an ordinary user.
      a.disabled = 1, a.inherit = 1, a.exclude_kernel = 1, a.exclude_hv = 1;
      // Process 0 with processor -1 follows the caller on whatever core it runs. A refusal returns
      // -1, and the run then goes on with a processor time of 0.
      return static_cast<int>(syscall(SYS_perf_event_open, &a, 0, -1, -1, 0));
    };
    auto value = [](int fd) {
      uint64_t v = 0;
      return fd >= 0 && read(fd, &v, sizeof v) == sizeof v ? double(v) : 0.0;
    };
    double best = 0, processor = 0;
    for (int r = 0; r < g_repeats; ++r) {
      Site::Outcome one;
      const int c = counter(PERF_COUNT_SW_TASK_CLOCK);
      if (c >= 0) ioctl(c, PERF_EVENT_IOC_ENABLE, 0);
      const bool ok = site.Run(longRuns, WalkMode::Sweep, 1, one);
      if (c >= 0) ioctl(c, PERF_EVENT_IOC_DISABLE, 0);
      // The task clock counts nanoseconds, and it has to be read before the counter is closed.
      const double used = value(c) * 1e-9;
      if (c >= 0) close(c);
      if (!ok) break;
      best = r == 0 ? one.seconds : std::min(best, one.seconds);
      processor = r == 0 ? used : std::min(processor, used);
    }
    std::printf("quick: %d tips at %d, 1 core %.4f s, processor %.4f s in the run (least of %d)\n", subsetCount,
                size, best, processor, g_repeats);
    for (auto _ : state) state.SetIterationTime(best);
    return;
  }
  for (auto _ : state) {
    Site::Outcome all, one, sub, blocks, refAll, refOne;
    bool ok = true, same = true;
    for (int r = 0; r < g_repeats && ok; ++r) {
      Site::Outcome again;
      ok = site.Run(site.layout.get(), WalkMode::Sweep, 0, again);
      // The comma binds looser than the assignments, so the else covers both: a later repeat has
      // its cells compared with the first one's, and its time kept if it is less.
      if (r == 0) all = std::move(again);
      else same = same && again.cells == all.cells, all.seconds = std::min(all.seconds, again.seconds);
    }
    // The chain stops at the first failure. Runs switched off leave their Outcome at zero, and sub
    // is needed only when the long runs take fewer tips; otherwise all has already swept the same
    // tips on every core.
    ok = ok && site.Run(longRuns, WalkMode::Sweep, 1, one) &&
         (subsetCount == g_turbines || site.Run(longRuns, WalkMode::Sweep, 0, sub)) &&
         (!g_blocks || site.Run(longRuns, WalkMode::Blocks, 0, blocks)) &&
         (!g_referenceRuns || (site.Run(longRuns, WalkMode::Reference, 0, refAll) &&
                               site.Run(longRuns, WalkMode::Reference, 1, refOne)));
    // The first tip alone, least of three on every core and on one.
    for (int r = 0; r < 3 && ok; ++r) {
      Site::Outcome a, b;
      ok = site.Run(site.single.get(), WalkMode::Sweep, 0, a) && site.Run(site.single.get(), WalkMode::Sweep, 1, b);
      f.tipAll = r == 0 ? a.seconds : std::min(f.tipAll, a.seconds);
      f.tipOne = r == 0 ? b.seconds : std::min(f.tipOne, b.seconds);
    }
    if (!ok) {
      state.SkipWithError("the sweep failed");
      return;
    }
    state.SetIterationTime(all.seconds);
    f.sweepAll = all.seconds, f.sweepOne = one.seconds;
    // The one-core time can only be set against an all-cores time for the same tips.
    f.sweepAllSubset = subsetCount < g_turbines ? sub.seconds : all.seconds;
    f.blocksAll = blocks.seconds, f.referenceAll = refAll.seconds, f.referenceOne = refOne.seconds;
    f.walked = all.walked, f.lines = int64_t(all.cells.size()) * g_turbines;
    f.blockTests = blocks.tests, f.referenceTests = refAll.tests;
    // A grid made from 10 tips is no match for one made from 100, so the long runs are compared
    // with the all-cores sweep of their own tips.
    const std::vector<int32_t>& swept = subsetCount < g_turbines ? sub.cells : all.cells;
    f.same = same && one.cells == swept && (!g_blocks || blocks.cells == swept) &&
             (!g_referenceRuns || (refAll.cells == swept && refOne.cells == swept));
    // Worked out, not measured: 12 bytes a point, so 2000 across makes 48 MB.
    f.latticeMB = double(size) * size * (4 + 8) / 1e6;  // millimetres and metres
    f.pyramidMB = double(all.pyramid) / 1e6;
  }
  f.peakMB = qvbench::PeakMegabytes();
  if (!g_outside) {
    f.grassWhy = "left out (--outside=0)";
    g_figures.push_back(f);
    return;
  }
  // GDAL's viewshed, one run per turbine point: one after another (summed), then side by
  // side on the cores we run on, one process per tip.
  const std::string radius = std::to_string((size - 1) / 2 * kSpacing);
  // The command line of one tip's viewshed. The -cc value is the share of the earth's curvature
  // left after refraction, 1 - 0.15 = 0.85, which matches the coefficient given to our run data.
  auto gdalRun = [&](int t, const std::string& out) {
    return std::vector<std::string>{"gdal_viewshed", "-q", "-ox", std::to_string(site.turbines[size_t(t)].first),
                                    "-oy", std::to_string(site.turbines[size_t(t)].second), "-oz",
                                    std::to_string(kTipHeight), "-tz", std::to_string(kEyeHeight), "-md", radius,
                                    "-cc", std::to_string(1 - kRefraction), site.folder + "/dem.tif", out};
  };
  const int runs = g_gdalPoints < 0 ? g_turbines : std::min(g_gdalPoints, g_turbines);
  double total = 0;
  // Once a run fails the total is -1 and the loop ends, since a sum with a gap would give a false
  // mean. Each run writes over the same view.tif.
  for (int t = 0; t < runs && total >= 0; ++t) {
    const double seconds = qvbench::RunQuiet(gdalRun(t, site.folder + "/view.tif"));
    total = seconds < 0 ? -1 : total + seconds;
  }
  f.gdal = total, f.gdalRuns = runs;
  std::vector<std::vector<std::string>> sideBySide;
  // These runs overlap in time, so each tip needs an output file of its own.
  for (int t = 0; t < g_turbines; ++t) sideBySide.push_back(gdalRun(t, site.folder + "/view" + std::to_string(t) + ".tif"));
  for (int r = 0; r < g_repeats; ++r) {
    const double seconds = qvbench::RunQuietAll(sideBySide, qvma::UsableCores());
    // Zero means no time yet. A failed repeat is passed over and the least of the others stands.
    if (seconds > 0) f.gdalSideBySide = f.gdalSideBySide > 0 ? std::min(f.gdalSideBySide, seconds) : seconds;
  }
  for (int t = 0; t < g_turbines; ++t) std::filesystem::remove(site.folder + "/view" + std::to_string(t) + ".tif");
  for (int r = 0; r < 3; ++r) {
    const double seconds = qvbench::RunQuiet(gdalRun(0, site.folder + "/view.tif"));
    if (seconds > 0) f.gdalTip = f.gdalTip > 0 ? std::min(f.gdalTip, seconds) : seconds;
  }
  // GRASS's r.viewshed for the first tip, on the same DEM.
  qvbench::GrassViewshed grass;
  // Preparing is done once, ahead of the three runs; if it fails, Why supplies the reason that
  // PrintSize shows.
  if (grass.Prepare(site.folder, site.folder + "/dem.tif")) {
    for (int r = 0; r < 3; ++r) {
      const double seconds = grass.Run(site.turbines[0].first, site.turbines[0].second, kTipHeight, kEyeHeight,
                                       (size - 1) / 2 * kSpacing, kRefraction);
      if (seconds > 0) f.grassTip = f.grassTip > 0 ? std::min(f.grassTip, seconds) : seconds;
    }
    if (!(f.grassTip > 0)) f.grassWhy = "r.viewshed failed";
  } else {
    f.grassWhy = grass.Why();
  }
  g_figures.push_back(f);
}

// Runs the same sweep of 10 turbines twice, once for each way of finding the zones' walls, and
// checks that the two grids agree.
void BM_ZoneWalls(benchmark::State& state) {
  Site site(g_zoneSize, 10, 10, "zones");
  std::mt19937 rng(42);
  const double span = double(g_zoneSize - 1) * kSpacing;
  std::uniform_real_distribution<double> u(0, span), ur(0.2, 1.0);
  for (int z = 0; z < g_zones; ++z) {
    auto c = std::make_unique<CMapContour>(0.0, 0);
    // Every third zone, counting from the first, takes -8 and the others 12, so both signs are
    // met; of 200 zones 67 are negative.
    c->m_dValue2 = (z % 3 == 0) ? -8.0 : 12.0;
    const double cx = u(rng), cy = u(rng), rad = span / 60;
    for (int k = 0; k <= 7; ++k) {
      // Seven corners and a return to the first. k % 7 gives k = 0 and k = 7 the same angle and
      // the full radius, with no draw for either, so the ring closes. The others lie at 0.2 to 1
      // of the radius, which is 166.25 m on a 400 grid.
      const double a = 2 * M_PI * (k % 7) / 7, r = rad * (k % 7 ? ur(rng) : 1.0);
      c->m_Eastings.push_back(std::round(cx + r * std::cos(a)));
      c->m_Northings.push_back(std::round(cy + r * std::sin(a)));
    }
    c->m_Eastings.back() = c->m_Eastings.front(), c->m_Northings.back() = c->m_Northings.front();
    // Has to agree with the length of the lists: k runs from 0 to 7, which is eight points.
    c->m_nPoints = 8;
    site.data->m_Zones.AddContour(std::move(c));
  }
  site.data->ExcBoundary = 3;
  site.data->UpdateZoneExtents();
  for (auto _ : state) {
    Site::Outcome index, scan;
    // False takes the block index, true the scan of every zone. This flag is all that is changed
    // between the two runs, so the cells have to come out the same.
    site.data->m_bZoneMethodFlag = false;
    const bool a = site.Run(site.layout.get(), qvradar::WalkMode::Sweep, 0, index);
    site.data->m_bZoneMethodFlag = true;
    const bool b = site.Run(site.layout.get(), qvradar::WalkMode::Sweep, 0, scan);
    if (!a || !b) {
      state.SkipWithError("the sweep failed");
      return;
    }
    state.SetIterationTime(index.seconds + scan.seconds);
    g_zoneFig.index = index.seconds, g_zoneFig.scan = scan.seconds;
    g_zoneFig.same = index.cells == scan.cells;
  }
}

// Answers true once the name fits, whatever the values, so that main drops the argument. Numbers
// below 16, and text that atoi reads as 0, are passed over; if none is left the list is empty and
// no sweep is registered.
bool TakeList(const char* arg, const char* name, std::vector<int>& values) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  values.clear();
  // atoi stops at the comma, and strchr moves p just past it or ends the loop: 1001,2000 is read
  // at 1001, then at 2000, after which no comma is found.
  for (const char* p = arg + n + 1; p && *p; p = std::strchr(p, ',') ? std::strchr(p, ',') + 1 : nullptr)
    if (const int v = std::atoi(p); v >= 16) values.push_back(v);
  return true;
}

void PrintSize(const SizeFigures& f) {
  std::printf("\nZVI sweep: %d turbine tips over %d x %d points at %d m, %u cores:\n", f.tips, f.size, f.size,
              kSpacing, qvma::UsableCores());
  std::printf("  horizon sweep, all cores  %9.3f s for %d tips (least of %d)\n", f.sweepAll, f.tips, g_repeats);
  if (f.subsetTips < f.tips)
    std::printf("  (the runs below sweep the first %d tips; the sweep on all cores takes %.3f s for them)\n",
                f.subsetTips, f.sweepAllSubset);
  std::printf("  horizon sweep, 1 core     %9.3f s\n", f.sweepOne);
  if (g_blocks) std::printf("  blocks walk, all cores    %9.3f s\n", f.blocksAll);
  if (g_referenceRuns)
    std::printf("  reference, all cores      %9.3f s\n  reference, 1 core         %9.3f s\n", f.referenceAll,
                f.referenceOne);
  std::printf("  grids of the sweeps%s%s %s; 1 core / all cores, sweep %6.2f\n", g_blocks ? ", the blocks walk" : "",
              g_referenceRuns ? " and the reference" : "", f.same ? "identical" : "DIFFERENT",
              f.sweepOne / f.sweepAllSubset);
  std::printf("  sight lines the sweep left to their walk: %lld of %lld (%.2g)", static_cast<long long>(f.walked),
              static_cast<long long>(f.lines), f.lines ? double(f.walked) / double(f.lines) : 0.0);
  if (g_blocks) std::printf("; tests made by the blocks walk %.3g (%d tips)", double(f.blockTests), f.subsetTips);
  if (g_referenceRuns) std::printf(", reference %.3g", double(f.referenceTests));
  std::printf("\n  height lattice %.1f MB (millimetres and metres, and its copy by columns for the sweep %.1f MB), "
              "pyramid %.2f MB, peak %.0f MB\n",
              f.latticeMB, double(f.size) * f.size * 4 / 1e6, f.pyramidMB, f.peakMB);
  if (f.gdal > 0 && f.gdalRuns > 0) {
    // GDAL's mean per run is scaled to the tips of the run it is set against. With 100 turbines on
    // 4000 across that is perTip * 100 against the all-cores sweep and perTip * 10 against the
    // one-core sweep.
    const double perTip = f.gdal / f.gdalRuns;
    std::printf("  gdal_viewshed, %d runs one after another (one thread each): %9.3f s\n", f.gdalRuns, f.gdal);
    if (f.gdalSideBySide > 0)
      std::printf("  gdal_viewshed, %d runs side by side, %u at once:           %9.3f s (least of %d)\n", f.tips,
                  qvma::UsableCores(), f.gdalSideBySide, g_repeats);
    qvbench::PrintRatio("gdal_viewshed side by side against the sweep, all cores", f.gdalSideBySide, f.sweepAll);
    qvbench::PrintRatio("gdal_viewshed one after another against the sweep, all cores", perTip * f.tips, f.sweepAll);
    qvbench::PrintRatio("gdal_viewshed one after another against the sweep, 1 core", perTip * f.subsetTips, f.sweepOne);
    if (g_blocks)
      qvbench::PrintRatio("gdal_viewshed side by side against the blocks walk, all cores",
                          f.gdalSideBySide * f.subsetTips / f.tips, f.blocksAll);
    if (g_referenceRuns)
      qvbench::PrintRatio("gdal_viewshed one after another against the reference, 1 core", perTip * f.subsetTips,
                          f.referenceOne);
    if (f.gdalRuns != f.tips || f.subsetTips != f.tips)
      std::printf("  (for other numbers of tips than it ran, gdal_viewshed's time is its mean per run times the "
                  "number, and side by side its time for all the tips times the share)\n");
  } else {
    std::printf("  gdal_viewshed did not run (is gdal-bin installed?)\n");
  }
  std::printf("  the first tip alone: horizon sweep, all cores %.3f s, 1 core %.3f s (least of 3)\n", f.tipAll,
              f.tipOne);
  if (f.gdalTip > 0) {
    std::printf("  gdal_viewshed, the first tip:   %9.3f s (least of 3)\n", f.gdalTip);
    qvbench::PrintRatio("gdal_viewshed, one tip, against the sweep, 1 core", f.gdalTip, f.tipOne);
  }
  if (f.grassTip > 0) {
    std::printf("  GRASS r.viewshed, the first tip: %9.3f s (least of 3)\n", f.grassTip);
    qvbench::PrintRatio("r.viewshed, one tip, against the sweep, all cores", f.grassTip, f.tipAll);
    qvbench::PrintRatio("r.viewshed, one tip, against the sweep, 1 core", f.grassTip, f.tipOne);
  } else {
    std::printf("  GRASS r.viewshed did not run: %s\n", f.grassWhy.c_str());
  }
}

}  // namespace

// Registered before main starts, yet the zone count and grid size are read only when it runs, so
// the flags still reach it.
BENCHMARK(BM_ZoneWalls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseManualTime();

int main(int argc, char** argv) {
  using qvbench::TakeFlag;
  // What is left for Google Benchmark: the program name, kept by the i > 0 test, and the arguments
  // that are not ours. Ours are taken out first because the library would not know them.
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && (TakeList(argv[i], "--sizes", g_sizes) || TakeFlag(argv[i], "--turbines", g_turbines) ||
                  TakeFlag(argv[i], "--zones", g_zones) || TakeFlag(argv[i], "--gdal-points", g_gdalPoints) ||
                  TakeFlag(argv[i], "--zone-size", g_zoneSize) ||
                  TakeFlag(argv[i], "--reference-turbines", g_referenceTurbines) ||
                  TakeFlag(argv[i], "--reference", g_referenceRuns) || TakeFlag(argv[i], "--blocks", g_blocks) ||
                  TakeFlag(argv[i], "--repeats", g_repeats) || TakeFlag(argv[i], "--outside", g_outside) ||
                  TakeFlag(argv[i], "--quick", g_quick)))
      continue;
    rest.push_back(argv[i]);
  }
  // The first turbine is used whatever the flags say, and a least of no repeats would be an empty
  // figure, so these are held to at least 1.
  g_turbines = std::max(1, g_turbines);
  g_referenceTurbines = std::max(1, g_referenceTurbines);
  g_repeats = std::max(1, g_repeats);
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
  // The index time stays 0 when the zone benchmark failed or was filtered out, and then there is
  // nothing to print.
  if (g_zoneFig.index > 0)
    std::printf("\nZone walls, %d zones, 10 turbines over %d x %d points, all cores:\n"
                "  block index %9.3f s  scan %9.3f s  scan / index %6.2f  grids %s\n",
                g_zones, g_zoneSize, g_zoneSize, g_zoneFig.index, g_zoneFig.scan,
                g_zoneFig.scan / g_zoneFig.index, g_zoneFig.same ? "identical" : "DIFFERENT");
  return 0;
}
