// The shadow flicker calculations on one core and on every core, with their results
// compared: (a) the windows of a layout over a year on a 400 x 400 grid at 25 m with the
// rotor-edge horizon and curvature, (b) a flicker map of 60 x 60 points at 25 m. No outside
// tool does this work.
//   shadow_bench [--windows=N] [--turbines=N] [--map=N] [benchmark options]
#include "bench/outsidetool.h"
#include "flicker/calc/shadowcalc.h"
#include "flicker/calc/shadowmapcalc.h"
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
#include <unistd.h>

namespace {

int g_windows = 50, g_turbines = 10, g_map = 60;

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

std::string ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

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
  s.windowsPerHouse = std::max(1, g_windows / s.houses), s.houseRadius = 900;
  s.visibilityMode = 3, s.curvature = 1;
  auto r = flktest::MakeRun(folder.path, s);
  Figures f;
  f.what = "windows";
  auto run = [&](unsigned threads, std::string& dump, double& seconds) {
    plat::ScopedScriptedMessages quiet;
    CQVShadowCalc calc(r->project.get());
    calc.m_pFlikData = r->run.get();
    calc.m_pLayout = r->layout.get();
    if (!calc.Initialise(1)) return false;
    flktest::UseHills(calc.m_Terrain, *r->run);
    calc.SetThreadCount(threads);
    const auto t0 = std::chrono::steady_clock::now();
    if (!calc.Calculate()) return false;
    seconds = qvbench::SecondsSince(t0);
    dump = ReadBytes(calc.GetDumpPath());
    f.items = double(calc.m_nWindows) * calc.m_nTurbines;
    char size[120];
    std::snprintf(size, sizeof size, "%d windows x %d turbines, %d x %d grid at %d m",
                  calc.m_nWindows, calc.m_nTurbines, s.points, s.points, s.spacing);
    f.size = size;
    return true;
  };
  for (auto _ : state) {
    std::string one, all;
    if (!run(1, one, f.one) || !run(0, all, f.all)) {
      state.SkipWithError("the calculation failed");
      return;
    }
    state.SetIterationTime(f.all);
    // Row 2 holds the creation time.
    f.same = one.size() == all.size() && one.size() > 32 && one.compare(32, std::string::npos, all, 32) == 0;
    f.ran = true;
  }
  g_figures.push_back(f);
}

void BM_Map(benchmark::State& state) {
  Folder folder("map");
  flktest::RunSettings s;
  s.points = g_map, s.spacing = 25, s.turbines = 5, s.houses = 1, s.windowsPerHouse = 1;
  auto r = flktest::MakeRun(folder.path, s);
  Figures f;
  f.what = "map points";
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
    f.same = t1 == tn && e1 == en;
    f.ran = true;
  }
  g_figures.push_back(f);
}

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
    rest.push_back(argv[i]);
  }
  int argsLeft = int(rest.size());
  benchmark::Initialize(&argsLeft, rest.data());
  benchmark::RegisterBenchmark("ShadowWindows", BM_Windows)
      ->Iterations(1)->Unit(benchmark::kSecond)->UseManualTime();
  benchmark::RegisterBenchmark("ShadowMap", BM_Map)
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
    std::printf("  1 core / %u cores %6.2f; results %s\n", n, f.one / f.all,
                f.same ? "identical" : "DIFFERENT");
  }
  return 0;
}
