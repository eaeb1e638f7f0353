// The photomontage export of a tiled photograph: a generated 12000 x 8000 photograph held
// as a tiled archive, 30 rendered turbines composited into it band by band, written as a
// JPEG picture with its world file, on one core and on every core (the bands' compositing).
// In the same run gdal_translate turns the same full-size picture, as a temporary bitmap,
// into JPEG: the share of the job an outside tool does, and the ratio is printed.
#include "bench/outsidetool.h"
#include "bench/photomontage/pipelinesetup.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/dibimage.h"
#include "foundation/images/geoimage.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/photo/photocontrol.h"
#include "photomontage/render/montagebandexport.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
// The bitmap, the turbine pipeline and the printed summary share this pair. At 3 bytes a pixel a
// row takes 36,000 bytes and the whole picture 288,000,000.
constexpr int32_t kWidth = 12000, kHeight = 8000;
const char* const kTurbineFile = QV_SAMPLES_DIR "/Sample/Turbines/QV2000.WTD";

// Seconds under a stage name and the thread argument, where 0 stands for all cores: "ours 1",
// "bands 0". The "ours" entries are overwritten by each iteration, while "bands" and "composite"
// add up over all of them.
std::map<std::string, double> g_seconds;
std::mutex g_lock;

const std::string& Folder() {
  static const std::string folder = [] {
    // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/export_bench_XXXXXX";
    return std::string(mkdtemp(name) ? name : "/tmp");
  }();
  return folder;
}

// The photograph as a bitmap: sky above a horizon, ground below, with texture.
const std::string& PhotoFile() {
  // Built on the first call only. The path comes back even when the bitmap cannot be created, so a
  // caller learns of that when it opens the file.
  static const std::string path = [] {
    const std::string file = Folder() + "/photo.bmp";
    qvma::GeoImage image;
    if (!image.Create(file, kWidth, kHeight, 24, false)) return file;
    std::vector<uint8_t> row(size_t(kWidth) * 3);
    for (int32_t y = 0; y < kHeight; ++y) {
      for (int32_t x = 0; x < kWidth; ++x) {
        uint8_t* p = &row[size_t(x) * 3];
        // The horizon waves between rows 3800 and 4200. At x = 0 the sine is 0, so row 3999 is
        // still sky and row 4000 is ground.
        const bool sky = y < kHeight / 2 + 200 * std::sin(x * 0.0007);
        // Ground blue runs from 60 to 99: x = 10, y = 5000 gives 5030 % 40 = 30, so 90. Sky red
        // climbs slowly from 150 at the top to 180 at row 4000, so no value leaves the byte range.
        p[0] = sky ? 230 : uint8_t(60 + (x * 3 + y) % 40), p[1] = sky ? 200 : 140,
        p[2] = sky ? uint8_t(150 + y * 60 / kHeight) : 90;  // B, G, R
      }
      image.WriteScanLines123(kHeight - 1 - y, 1, kWidth * 3, row.data());
    }
    image.Close();
    return file;
  }();
  return path;
}

// Holds the opened archive and the rendered turbines, so that the timed runs repeat the export
// alone and not this preparation.
struct Export {
  qvph::PhotoControl photo;
  pipelinebench::Pipeline pipe{"export", 0, kTurbineFile, kWidth, kHeight};
  bool ok = false;
  Export() {
    photo.m_maxTileSize = 1600;
    ok = photo.OpenArchive(PhotoFile());
    pipe.Render();
    // The order is copied from the list of rendered turbines, so Render has to come first.
    pipe.view.m_TurbineOrder = pipe.pipe.m_Rendered;
  }
  // Fills in the band exporter and lets it call back: one callback fetches a band's photograph,
  // the other draws turbines into it. Both hold e by reference and are stored in e itself, so they
  // are valid only during this call.
  bool Write(const std::string& output, unsigned threads) {
    CMontageBandExport e;
    e.m_nWidth = photo.GetWidth(), e.m_nHeight = photo.GetHeight();
    e.m_Bands = ArchiveExportBands(photo);
    e.m_nThreads = threads;
    // The tiles are copied only when the band's picture could be created. The time is added in
    // either case.
    e.m_Prepare = [this, &e, threads](size_t k, CDIBImage& band, std::string&) {
      const auto t0 = std::chrono::steady_clock::now();
      const bool made = band.CreateImage(24, e.m_nWidth, e.m_Bands[k].height, -1) &&
                        photo.CopyArchiveBand(band, int32_t(k), threads);
      g_seconds["bands " + std::to_string(threads)] += qvbench::SecondsSince(t0);
      return made;
    };
    const int32_t n = int32_t(pipe.view.m_Turbines.size());
    e.m_Composite = [this, &e, n, threads](size_t k, CDIBImage& band, int32_t left, int32_t right) {
      const auto t0 = std::chrono::steady_clock::now();
      const CMontageExportBand& b = e.m_Bands[k];
      // The row and column limits passed here are inclusive, hence the - 1 on the band's exclusive
      // upper bound and on the width: 12000 columns end at 11999. left and right narrow the work
      // to a part of the band.
      pipe.pipe.CompositeTurbines(band, n, 0, b.lower, e.m_nWidth - 1, b.upper - 1, e.m_nWidth, e.m_nHeight,
                                  left, right);
      // The time is taken before the lock, so waiting for another thread is not counted as
      // compositing.
      const double s = qvbench::SecondsSince(t0);
      std::lock_guard<std::mutex> lock(g_lock);
      g_seconds["composite " + std::to_string(threads)] += s;
    };
    e.m_Cuts = pipe.pipe.TurbineFreeCuts(n, e.m_nWidth);
    std::string error;
    const bool done = e.Write(output, error);
    if (!done) std::fprintf(stderr, "export_bench: %s\n", error.c_str());
    return done;
  }
};

Export& TheExport() {
  static Export e;
  return e;
}

void BM_ExportTiled(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  Export& e = TheExport();
  // An error set before the loop makes the range-for run no iterations, so Write is not reached
  // without an archive.
  if (!e.ok) state.SkipWithError("the photograph's archive could not be built");
  const std::string out = Folder() + "/export" + std::to_string(threads) + ".jpg";
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!e.Write(out, threads)) state.SkipWithError("the export failed");
    g_seconds["ours " + std::to_string(threads)] = qvbench::SecondsSince(t0);
  }
  state.counters["turbines"] = double(e.pipe.pipe.m_Rendered.size());
  state.counters["cores"] = threads == 1 ? 1 : qvma::UsableCores();
}
// The summary in main halves the accumulated "bands" and "composite" times, so its divisor must
// follow this iteration count. Real time is used because the worker threads' time would not show
// in the main thread's CPU time.
BENCHMARK(BM_ExportTiled)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// A file that cannot be opened gives an empty string, not an error.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  SetTraceLevel(2);
  RedirectLogStream(Folder() + "/export.log");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const std::string one = Folder() + "/export1.jpg", all = Folder() + "/export0.jpg";
  // Two absent files would compare equal, so the result must also be non-empty, for instance when
  // a filter left the benchmark out.
  const bool same = ReadAll(one) == ReadAll(all) && !ReadAll(one).empty();
  // PhotoFile is evaluated before RunQuiet starts its clock, so building the bitmap is never
  // charged to the tool. The time does include starting the process.
  const double tool = qvbench::RunQuiet({"gdal_translate", "-q", "-of", "JPEG", "-co", "QUALITY=90",
                                         PhotoFile(), Folder() + "/translated.jpg"});
  std::printf("\nTiled photograph %d x %d, %zu turbines rendered, %u cores; one core and all give "
              "the same file: %s\n",
              kWidth, kHeight, TheExport().pipe.pipe.m_Rendered.size(), qvma::UsableCores(),
              same ? "yes" : "NO");
  // Reading an absent key yields 0, which the test before the division catches. With 8 s on one
  // core and 2 s on all, the ratio is 4.00.
  std::printf("  export 1 core %8.3f s  all cores %8.3f s  1 core / all %6.2f\n", g_seconds["ours 1"],
              g_seconds["ours 0"], g_seconds["ours 0"] > 0 ? g_seconds["ours 1"] / g_seconds["ours 0"] : 0.0);
  if (tool > 0)
    qvbench::PrintRatio("gdal_translate BMP to JPEG / export, all cores", tool, g_seconds["ours 0"]);
  else
    std::printf("  gdal_translate did not run (gdal-bin comes with scripts/install-deps.sh)\n");
  std::printf("  of which the bands' photograph from the tiles: 1 core %8.3f s  all cores %8.3f s\n",
              g_seconds["bands 1"] / 2, g_seconds["bands 0"] / 2);
  // These are sums of the callbacks' own times, so with several threads they can exceed the
  // elapsed time of the export.
  std::printf("  and the turbines composited into the bands, summed over the bands: 1 core %8.3f s  all cores %8.3f s\n",
              g_seconds["composite 1"] / 2, g_seconds["composite 0"] / 2);
  // The export object is static and outlives main, so its photograph is cleared while the log and
  // the folder still exist. The log stream is restored before its file is deleted.
  TheExport().photo.Clear();
  RestoreLogStream();
  fs::remove_all(Folder());
  return 0;
}
