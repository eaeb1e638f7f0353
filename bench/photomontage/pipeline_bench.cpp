// The photomontage's turbine pipeline: 30 sample turbines at 1 to 6 km across a 6000 x 4000
// photograph's window, fog on, blur level 2 and two exclusion zones. The rendering of the
// image files is timed on one core and on every core (the renderer's row bands); the
// compositing of those files into the picture runs on the calling thread in render order
// either way, and is timed after each. Before the timings the two runs' files and pictures
// are compared byte for byte. No outside tool does this work, so no ratio is printed.
#include "foundation/errors/logstream.h"
#include "foundation/images/dibimage.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/render/qvmontagerender.h"
#include "platform/messagebox.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kTurbines = 30;
constexpr int32_t kWidth = 6000, kHeight = 4000;

struct Pipeline {
  std::unique_ptr<CQvMontageData> run;
  CHorizonModel view;
  CQvMontageRender pipe;
  std::string folder;
  explicit Pipeline(const std::string& name, unsigned threads) {
    plat::ScopedScriptedMessages quiet;  // the run has no project
    run = std::make_unique<CQvMontageData>(nullptr);
    run->BlurLevel = 2;
    run->m_nFogModel = 1;
    run->Density = 1e-4;
    run->DirectionType = 0;
    // Two foreground zones in photograph pixels (y up), across the lower middle.
    for (int z = 0; z < 2; ++z) {
      auto c = std::make_unique<CMapContour>(1.0, 5);
      c->AllocatePoints();
      const double x0 = 1500 + z * 2000;
      const double xs[5] = {x0, x0 + 1200, x0 + 1000, x0 + 300, x0 - 100};
      const double ys[5] = {0, 0, 1900, 2100, 1200};
      for (int i = 0; i < 5; ++i) c->m_Eastings[i] = xs[i], c->m_Northings[i] = ys[i];
      run->m_ExcZones.AddContour(std::move(c));
    }
    run->UpdateZoneExtents();
    view.ViewEasting = 0, view.ViewNorthing = 0, view.m_dEyeHeight = 10;
    view.ViewDirection = 0, view.ViewIncAngle = 60, view.ViewPitch = 0;
    for (int t = 0; t < kTurbines; ++t) {
      CHorizonModel::Turbine w;
      const double d = 1000 + t * 5000.0 / (kTurbines - 1);
      const double a = (-25 + 50.0 * ((t * 7) % kTurbines) / (kTurbines - 1)) * M_PI / 180;
      w.e = d * std::sin(a), w.n = d * std::cos(a), w.hub = 80, w.diameter = 80;
      w.ident = t + 1, w.bladeAngle = t * 17;
      view.m_Turbines.push_back(w);
      pipe.m_TurbineFiles.push_back(QV_SAMPLES_DIR "/Sample/Turbines/QV2000.WTD");
    }
    folder = (fs::temp_directory_path() / ("qvpipelinebench-" + name + std::to_string(::getpid()))).string();
    fs::create_directories(folder);
    pipe.m_pView = &view;
    pipe.m_pRunData = run.get();
    pipe.m_strProjectFolder = folder;
    pipe.m_nPhotoWidth = kWidth, pipe.m_nPhotoHeight = kHeight;
    pipe.GetRenderer().SetThreads(threads);
  }
  ~Pipeline() { fs::remove_all(folder); }
  // The turbine files only.
  void Render() { pipe.RenderTurbines(nullptr); }
  // Every rendered turbine into a fresh copy of the photograph.
  void Composite(CDIBImage& picture, const CDIBImage& photo) {
    picture.CreateFrom(24, &photo, true, false, false, false);
    pipe.SetupExclusionZones(&picture);
    for (int32_t k : pipe.m_Rendered) pipe.AddTurbineToDIB(picture, k, 0);
  }
};

const CDIBImage& Photo() {
  static CDIBImage photo;
  if (photo.IsNull()) photo.CreateImage(24, kWidth, kHeight, 2, 150, 180, 210);
  return photo;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_Render(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  Pipeline p("render", threads);
  for (auto _ : state) p.Render();
  state.counters["rendered"] = static_cast<double>(p.pipe.m_Rendered.size());
  state.counters["cores"] = threads == 1 ? 1 : qvma::UsableCores();
}
BENCHMARK(BM_Render)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Composite(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  Pipeline p("composite", threads);
  p.Render();
  CDIBImage picture;
  for (auto _ : state) p.Composite(picture, Photo());
  state.counters["rendered"] = static_cast<double>(p.pipe.m_Rendered.size());
  state.counters["cores"] = threads == 1 ? 1 : qvma::UsableCores();
}
BENCHMARK(BM_Composite)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  SetTraceLevel(2);  // the run's progress notes would drown the timings
  {
    Pipeline one("one", 1), all("all", 0);
    one.Render();
    all.Render();
    int same = 0, files = 0;
    for (const auto& e : fs::directory_iterator(fs::path(one.folder) / "Photomontage/Turbines")) {
      ++files;
      same += ReadAll(e.path()) == ReadAll(fs::path(all.folder) / "Photomontage/Turbines" / e.path().filename());
    }
    CDIBImage a, b;
    one.Composite(a, Photo());
    all.Composite(b, Photo());
    bool pictures = true;
    for (int32_t y = 0; y < kHeight && pictures; ++y)
      pictures = std::equal(a.GetImageRow(y), a.GetImageRow(y) + 3 * kWidth, b.GetImageRow(y));
    std::printf("%zu of %d turbines rendered into %d image files; all cores give the bytes of one "
                "core: files %s, picture %s\n",
                one.pipe.m_Rendered.size(), kTurbines, files, same == files ? "yes" : "NO",
                pictures ? "yes" : "NO");
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
