// The shadow flicker calculations on one core and on every core, with their results
// compared: (a) the windows of a layout over a year on a 400 x 400 grid at 25 m with the
// rotor-edge horizon and curvature, (b) a flicker map of 60 x 60 points at 25 m. No outside
// tool does this work. (c) The sample run's own map, on its region at its 50 m spacing, on
// every core: its total grid written as the program writes it, exported as an ArcInfo ASCII
// grid and read by GDAL, whose region, cells and values at three points must be the run's
// and the grid's (too slow for a unit test, which does this at 300 m).
//   shadow_bench [--windows=N] [--turbines=N] [--map=N] [benchmark options]
#include "bench/outsidetool.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/calc/shadowcalc.h"
#include "flicker/calc/shadowmapcalc.h"
#include "flicker/flickerrun.h"
#include "flicker/shademapgrids.h"
#include "gridviewer/genericgrid.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "tests/flicker/calc/flickerfixture.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

// Runs three shadow flicker benchmarks and prints their figures after the last has finished. The
// windows and map benchmarks each calculate the same generated run twice inside one iteration, on
// one core and then on every core, and add a Figures entry with both times and whether the results
// matched. The sample benchmark calculates a copied project's map, writes it out and checks it
// through the GDAL command line tools, leaving its report in g_sample. Command line options change
// the sizes here before any benchmark starts.
int g_windows = 50, g_turbines = 10, g_map = 60;

// A temporary folder that lives as long as the object. Each benchmark declares it first, so it is
// removed last, after the objects that use its files, and also on an early return. The process
// number in the name keeps two running copies apart.
struct Folder {
  std::string path;
  explicit Folder(const char* what) {
    path = (std::filesystem::temp_directory_path() /
            ("qvbench-flicker-" + std::string(what) + "-" + std::to_string(getpid())))
               .string();
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A file that cannot be opened gives an empty string. The test for more than 32 bytes in
// BM_Windows keeps two such strings from counting as identical dumps.
std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// items is the work of one pass, while one and all are the seconds of the one-core and every-core
// passes, so main can derive both rates and the ratio.
struct Figures {
  const char* what = "";
  std::string size;
  double items = 0, one = 0, all = 0;
  bool same = false;
  bool ran = false;
};
std::vector<Figures> g_figures;

void BM_Windows(benchmark::State& state) {
  Folder folder("windows");
  flktest::RunSettings s;
  s.points = 400, s.spacing = 25, s.turbines = g_turbines, s.houses = 10;
  // Integer division over 10 houses: 50 windows give 5 a house, 55 also give 5, and 7 give the
  // minimum of 1, so 10 in all. The printed size takes the calculator's own count.
  s.windowsPerHouse = std::max(1, g_windows / s.houses), s.houseRadius = 900;
  s.visibilityMode = 3, s.curvature = 1;
  auto r = flktest::MakeRun(folder.path, s);
  Figures f;
  f.what = "windows";
  // One complete pass with a calculator of its own, so the second pass starts from nothing the
  // first one left. False means that a step failed and the outputs are not to be used.
  auto run = [&](unsigned threads, std::string& dump, double& seconds) {
    plat::ScopedScriptedMessages quiet;
    CQVShadowCalc calc(r->project.get());
    calc.m_pFlikData = r->run.get();
    calc.m_pLayout = r->layout.get();
    if (!calc.Initialise(1)) return false;
    // The hills go into the calculator's terrain after Initialise and before the clock starts, so
    // preparing them is not timed.
    flktest::UseHills(calc.m_Terrain, *r->run);
    calc.SetThreadCount(threads);
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.Calculate()) return false;
    seconds = qvbench::SecondsSince(t0);
    dump = ReadBytes(calc.GetDumpPath());
    // Work is counted in pairs: 50 windows and 10 turbines make 500.
    f.items = double(calc.m_nWindows) * calc.m_nTurbines;
    char size[120];
    std::snprintf(size, sizeof size, "%d windows x %d turbines, %d x %d grid at %d m",
                  calc.m_nWindows, calc.m_nTurbines, s.points, s.points, s.spacing);
    f.size = size;
    return true;
  };
  for (auto _ : state) {
    // The one-core pass comes first and 0 asks for every core. The dumps are compared from byte 32
    // on, because the creation time before that may differ between passes.
    std::string one, all;
    if (!run(1, one, f.one) || !run(0, all, f.all)) {
      state.SkipWithError("the calculation failed");
      return;
    }
    // Only the every-core time becomes the benchmark's reported time; the one-core time appears in
    // main's table.
    state.SetIterationTime(f.all);
    // Row 2 holds the creation time.
    f.same = one.size() == all.size() && one.size() > 32 && one.compare(32, std::string::npos, all, 32) == 0;
    f.ran = true;
  }
  // Reached only when both passes succeeded, since a failure returns from inside the loop.
  g_figures.push_back(f);
}

void BM_Map(benchmark::State& state) {
  Folder folder("map");
  flktest::RunSettings s;
  s.points = g_map, s.spacing = 25, s.turbines = 5, s.houses = 1, s.windowsPerHouse = 1;
  auto r = flktest::MakeRun(folder.path, s);
  Figures f;
  f.what = "map points";
  // Both the total hours and the hours by turbine are copied out, as the calculator ends with the
  // call.
  auto run = [&](unsigned threads, std::vector<float>& total, std::vector<float>& each,
                 double& seconds) {
    plat::ScopedScriptedMessages quiet;
    CQVShadowMapCalc calc(r->project.get());
    calc.m_pFlikData = r->run.get();
    calc.m_pLayout = r->layout.get();
    calc.m_fViewHeight = 2.0f;
    if (!calc.Initialise()) return false;
    flktest::UseHills(calc.m_Terrain, *r->run);
    calc.SetThreadCount(threads);
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.Run()) return false;
    seconds = qvbench::SecondsSince(t0);
    total = calc.m_pTotalHours;
    each = calc.m_ppTurbineHours;
    f.items = calc.m_nPoints;
    char size[120];
    std::snprintf(size, sizeof size, "%d x %d map at %d m, %d turbines", s.points, s.points,
                  s.spacing, calc.m_nTurbines);
    f.size = size;
    return true;
  };
  for (auto _ : state) {
    std::vector<float> t1, e1, tn, en;
    if (!run(1, t1, e1, f.one) || !run(0, tn, en, f.all)) {
      state.SkipWithError("the map failed");
      return;
    }
    state.SetIterationTime(f.all);
    // Exact equality of every float, with no tolerance: the thread count must not change even the
    // last bit of a sum.
    f.same = t1 == tn && e1 == en;
    f.ran = true;
  }
  g_figures.push_back(f);
}

// A command's standard output (our own temporary paths only).
std::string Output(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    // pclose waits for the command. A non-zero exit discards what was read, so callers see a
    // failed command as empty output and never parse half a result.
    if (pclose(p) != 0) out.clear();
  }
  return out;
}

struct SampleMapFigures {
  bool ran = false, gdalAgrees = false;
  double seconds = 0, points = 0;
  std::string what, report;
};
SampleMapFigures g_sample;

void BM_SampleMap(benchmark::State& state) {
  Folder folder("sample");
  std::error_code ec;
  // The map's grids are written under the run file's path, so the work is done on a copy and the
  // sample folder stays as it was.
  std::filesystem::copy(QV_SAMPLES_DIR "/Sample", folder.path + "/Sample", std::filesystem::copy_options::recursive, ec);
  if (ec) return state.SkipWithError("the sample could not be copied");
  plat::ScopedScriptedMessages quiet;
  // run and layout are constructed with the project's address, so it must be declared before them.
  CQVProject project;
  CFlikData run(&project);
  CQVLayout layout(&project);
  if (!project.OnOpenDocument(folder.path + "/Sample/Sample.QVP") ||
      !run.OnOpenDocument(folder.path + "/Sample/ShadowFlicker/KSMP001.QVK"))
    return state.SkipWithError("the sample run does not open");
  plat::SetCurrentFolder(project.GetFolder());
  // The returned text is empty on success.
  if (!ReadFlickerLayout(run, layout).empty()) return state.SkipWithError("the sample layout does not open");
  SampleMapFigures& f = g_sample;
  for (auto _ : state) {
    CQVShadowMapCalc map(&project);
    map.m_pFlikData = &run;
    map.m_pLayout = &layout;
    if (!map.Initialise()) return state.SkipWithError("the map does not start");
    // Only Run is timed; writing the grids comes after the clock has been read.
    const auto t0 = std::chrono::steady_clock::now();
    if (!map.Run()) return state.SkipWithError("the map failed");
    f.seconds = qvbench::SecondsSince(t0);
    state.SetIterationTime(f.seconds);
    f.points = map.m_nPoints;
    std::string message;
    if (!WriteShadeMapGrids(map, run.GetPathName(), message)) return state.SkipWithError(message.c_str());
  }
  const int32_t spacing = run.GridSpacing;
  // Both edges carry points, hence the + 1: a region 2000 m wide at 50 m has 41 columns.
  const int32_t columns = (run.East - run.West) / spacing + 1, rows = (run.North - run.South) / spacing + 1;
  char what[160];
  std::snprintf(what, sizeof what, "sample map KSMP001, %d x %d points at %d m, %d to %d E, %d to %d N", columns,
                rows, spacing, run.West, run.East, run.South, run.North);
  f.what = what;
  CGridData grid;
  if (!grid.OpenGrid(ShadeMapGridStem(run.GetPathName()) + ".KGM", "KGM", CDAFile::modeRead))
    return state.SkipWithError("the total grid does not open");
  const std::string asc = folder.path + "/total.asc";
  if (!CGenericGrid(&grid).Export(asc, CGenericGrid::kArcInfoASCII)) return state.SkipWithError("no ASCII export");
  // The quotes let the shell take a path with spaces as one argument.
  const std::string info = Output("gdalinfo '" + asc + "'");
  if (info.empty()) return state.SkipWithError("gdalinfo did not run");
  char size[64], origin[128], pixel[128];
  // These three texts are searched for literally in gdalinfo's output, so wording and decimals
  // must match its format. For a west edge of 400000, a north edge of 5600000 and 50 m spacing,
  // the origin is 399975, 5600025. The pixel height is negative because the raster's rows run from
  // north to south.
  std::snprintf(size, sizeof size, "Size is %d, %d", columns, rows);
  // Cells centred on the points: the first one's corner half a cell west and north.
  std::snprintf(origin, sizeof origin, "Origin = (%.15f,%.15f)", run.West - spacing / 2.0, run.North + spacing / 2.0);
  std::snprintf(pixel, sizeof pixel, "Pixel Size = (%.15f,%.15f)", double(spacing), -double(spacing));
  bool agrees = info.find(size) != std::string::npos && info.find(origin) != std::string::npos &&
                info.find(pixel) != std::string::npos;
  f.report = std::string("  gdalinfo: ") + (agrees ? "" : "NOT ") + size + ", " + origin + ", " + pixel + "\n";
  // Three points: the south-west corner, the most hours and the middle.
  std::vector<float> level(size_t(columns) * size_t(rows));
  if (!grid.ReadLevel(level.data())) return state.SkipWithError("the total grid does not read");
  // The level is stored row by row from the south-west, so an index splits into column and row by
  // remainder and quotient: with 41 columns, index 100 is column 18 of row 2. Of equal maxima the
  // first is taken.
  const auto most = size_t(std::max_element(level.begin(), level.end()) - level.begin());
  const std::pair<int, int> points[] = {
      {0, 0}, {int(most % size_t(columns)), int(most / size_t(columns))}, {columns / 2, rows / 2}};
  std::string spots;
  for (auto [c, r] : points)
    spots += std::to_string(run.West + spacing * c) + " " + std::to_string(run.South + spacing * r) + "\n";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // command below reads it.
  std::ofstream(folder.path + "/spots.txt") << spots;
  // One value comes back for each coordinate pair, in the order of points, which is how the loop
  // below matches them.
  std::istringstream values(Output("gdallocationinfo -valonly -geoloc '" + asc + "' < '" + folder.path + "/spots.txt'"));
  for (auto [c, r] : points) {
    double v = -1;
    const bool read = bool(values >> v);
    // The grid is read in two ways, by coordinate and from the level array, and GDAL's value must
    // agree with both.
    const double ours = grid.GetValueAt(double(run.West + spacing * c), double(run.South + spacing * r));
    const double stored = level[size_t(r) * size_t(columns) + size_t(c)];
    // The tolerance grows with the value, 0.001 at 0 h and 0.1 at 99 h, leaving room for rounding
    // in the ASCII text.
    const bool same = read && std::abs(v - ours) <= 1e-3 * (1 + v) && std::abs(v - stored) <= 1e-3 * (1 + v);
    agrees = agrees && same;
    char line[200];
    std::snprintf(line, sizeof line, "  point %d E %d N: gdallocationinfo %.3f, grid %.3f h%s\n", run.West + spacing * c,
                  run.South + spacing * r, read ? v : -1.0, ours, same ? "" : "  DIFFERENT");
    f.report += line;
  }
  // A map of zeros would agree at all three points without proving much, so the highest value must
  // also exceed 10 hours.
  agrees = agrees && level[most] > 10.0f;
  f.gdalAgrees = agrees;
  // Set before the disagreement is reported, so that main still prints the point by point report
  // in that case.
  f.ran = true;
  if (!agrees) state.SkipWithError("GDAL does not read the sample map as written");
}

// Accepts only the full name followed by an equals sign. For "--windows=80" n is 9, the sign is at
// index 9 and the number is read from index 10. Zero, a negative number or plain text becomes 1.
bool TakeInt(const char* arg, const char* name, int& value) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0 || arg[n] != '=') return false;
  value = std::max(1, std::atoi(arg + n + 1));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && (TakeInt(argv[i], "--windows", g_windows) ||
                  TakeInt(argv[i], "--turbines", g_turbines) || TakeInt(argv[i], "--map", g_map)))
      continue;
    // argv[0] and whatever TakeInt does not know are kept in order for the benchmark library.
    rest.push_back(argv[i]);
  }
  int argsLeft = int(rest.size());
  benchmark::Initialize(&argsLeft, rest.data());
  // One iteration is enough, since the first two benchmarks make both of their passes within it.
  benchmark::RegisterBenchmark("ShadowWindows", BM_Windows)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  benchmark::RegisterBenchmark("ShadowMap", BM_Map)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  benchmark::RegisterBenchmark("SampleMap", BM_SampleMap)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const unsigned n = qvma::UsableCores();
  for (const Figures& f : g_figures) {
    if (!f.ran) continue;
    std::printf("\n%s (%.0f %s):\n", f.size.c_str(), f.items,
                std::strcmp(f.what, "windows") == 0 ? "window-turbine pairs" : f.what);
    std::printf("  1 core        %9.3f s  %10.1f /s\n", f.one, f.items / f.one);
    std::printf("  %2u cores      %9.3f s  %10.1f /s\n", n, f.all, f.items / f.all);
    // Above 1 means that every core together was faster than one; 8 s against 2 s prints 4.00.
    std::printf("  1 core / %u cores %6.2f; results %s\n", n, f.one / f.all,
                f.same ? "identical" : "DIFFERENT");
  }
  if (g_sample.ran) {
    std::printf("\n%s (%.0f map points):\n", g_sample.what.c_str(), g_sample.points);
    std::printf("  %2u cores      %9.3f s  %10.1f /s\n", n, g_sample.seconds, g_sample.points / g_sample.seconds);
    std::printf("%s  GDAL reads the written map %s\n", g_sample.report.c_str(),
                g_sample.gdalAgrees ? "as the grid holds it" : "DIFFERENTLY");
  }
  return 0;
}
