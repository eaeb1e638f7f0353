// The turbine renderer: the sample turbine type at 16 distances from 500 m to 5 km, spread
// across a 6000 x 4000 photograph's window, 4 x 4 super-sampled with fog on, rendered on
// one core and on every core. Before the timings the two runs' image files are compared
// byte for byte. No outside tool renders turbines, so no ratio is printed.
//
// Flags (before Google Benchmark's own): --keep=FOLDER leaves the image files of one run
// there (Photomontage/Turbines) for a look.
#include "foundation/threading/parallelfor.h"
#include "photomontage/render/rend3d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kTurbines = 16;
constexpr int32_t kWidth = 6000, kHeight = 4000;
constexpr float kFov = 60;
std::string g_keep;

struct Run {
  int64_t rows = 0;
  int32_t panels = 0;
};

// Renders the 16 turbines into folder on `threads` cores (0: all).
Run RenderAll(const std::string& folder, unsigned threads) {
  auto r = std::make_unique<CRend3D>();
  r->REND_INIT(1);
  r->REND_VIEW_POINT(0, 0, 10, 0, 0, kFov);
  const double kx = (kWidth - 1) / (kFov * 500.0);
  r->REND_PLOT_INIT(0, 0, kWidth - 1, kHeight - 1, kx, -kx * (-kFov / 2) * 500, kx,
                    (kHeight - 1) * 0.3);
  r->REND_SOURCE_POINT(-0.4f, -0.6f, 0.5f);
  r->REND_LIGHT_INTENSITY(0.2f, 0.75f, 0.25f, 1.0f);
  r->REND_FOG(1, 1e-4f, 0, 10000, true, 192, 192, 200);
  int32_t counts[3];
  if (r->RendGeomInput(QV_SAMPLES_DIR "/Sample/Turbines/QV2000.WTD", counts) != 0) {
    std::fprintf(stderr, "The sample turbine type cannot be read\n");
    std::exit(1);
  }
  r->SetThreads(threads);
  Run run;
  run.panels = r->GetPanelCount();
  for (int t = 0; t < kTurbines; ++t) {
    const double d = 500 + t * 4500.0 / (kTurbines - 1);
    const double a = (-25 + 50.0 * t / (kTurbines - 1)) * M_PI / 180;
    r->RendGeomSetup(static_cast<float>(t * 17), 200, 0);
    const int32_t e = r->RendTurbine(folder, 10001 + t, ".\\Photomontage\\Dump\\PHWTFILE",
                                     d * std::sin(a), d * std::cos(a), 0, -100);
    if (e > 1) {
      std::fprintf(stderr, "Rendering failed with %d\n", e);
      std::exit(1);
    }
    if (e == 0) {
      char name[64];
      std::snprintf(name, sizeof name, "/Photomontage/Turbines/T001%04d.T01", t + 1);
      std::ifstream in(folder + name, std::ios::binary);
      int32_t head[5] = {};
      in.read(reinterpret_cast<char*>(head), sizeof head);
      run.rows += head[4];
    }
  }
  r->CloseSummary();
  return run;
}

std::string Folder(const char* name) {
  const fs::path p = fs::temp_directory_path() / ("qvrenderbench-" + std::string(name) + std::to_string(::getpid()));
  fs::create_directories(p);
  return p.string();
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_RenderTurbines(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  const std::string folder = Folder("timed");
  Run run;
  for (auto _ : state) run = RenderAll(folder, threads);
  fs::remove_all(folder);
  state.counters["panels"] = run.panels;
  state.counters["rows"] = static_cast<double>(run.rows);
  state.counters["cores"] = threads == 1 ? 1 : qvma::UsableCores();
}
BENCHMARK(BM_RenderTurbines)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--keep=", 7) == 0) g_keep = argv[i] + 7;
  {
    const std::string one = Folder("one"), all = g_keep.empty() ? Folder("all") : g_keep;
    const Run a = RenderAll(one, 1);
    RenderAll(all, 0);
    int same = 0, files = 0;
    for (const auto& e : fs::directory_iterator(fs::path(one) / "Photomontage/Turbines")) {
      ++files;
      same += ReadAll(e.path()) == ReadAll(fs::path(all) / "Photomontage/Turbines" / e.path().filename());
    }
    std::printf("%d panels, %lld rows in %d image files; all cores give the bytes of one core: %s\n",
                a.panels, static_cast<long long>(a.rows), files, same == files ? "yes" : "NO");
    fs::remove_all(one);
    if (g_keep.empty()) fs::remove_all(all);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
