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
#include "bench/photomontage/pipelinesetup.h"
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
using namespace pipelinebench;

const char* const kTurbineFile = QV_SAMPLES_DIR "/Sample/Turbines/QV2000.WTD";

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
  Pipeline p("render", threads, kTurbineFile);
  for (auto _ : state) p.Render();
  state.counters["rendered"] = static_cast<double>(p.pipe.m_Rendered.size());
  state.counters["cores"] = threads == 1 ? 1 : qvma::UsableCores();
}
BENCHMARK(BM_Render)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Composite(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  Pipeline p("composite", threads, kTurbineFile);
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
    Pipeline one("one", 1, kTurbineFile), all("all", 0, kTurbineFile);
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
