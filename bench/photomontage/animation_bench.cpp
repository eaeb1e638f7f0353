// The animation's outputs. The frame writer: 24 frames of the blocks of 30 rendered
// turbines over a 6000 x 4000 photograph, each frame's blocks coded on one core and on
// every core. Tiled rendering: the 30 turbines composited into every 800-pixel tile of a
// 12000 x 8000 tiled photograph and written as a new tiled archive, on one core and on
// every core, beside gdal_translate tiling and deflating the same full-resolution picture
// (the outside tool's share of the work: tiling and coding the same pixels). Before the
// timings the one-core and all-core outputs are compared byte for byte.
#include "bench/photomontage/pipelinesetup.h"
#include "foundation/errors/logstream.h"
#include "foundation/images/dibimage.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/animation/animate.h"
#include "photomontage/photo/photocontrol.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

using namespace pipelinebench;

const char* const kTurbineFile = QV_SAMPLES_DIR "/Sample/Turbines/QV2000.WTD";

constexpr int32_t kFrames = 24;
constexpr int32_t kTiledWidth = 12000, kTiledHeight = 8000;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The rendered picture of the 6000 x 4000 pipeline with the turbines' blocks recorded.
struct Frames {
  Pipeline p{"frames", 0, kTurbineFile};
  CDIBImage picture, photo;
  CAnimate blocks;
  Frames() {
    photo.CreateImage(24, kWidth, kHeight, 2, 150, 180, 210);
    p.Render();
    blocks.AllocateFrames(kTurbines);
    p.pipe.m_pFrameWriter = &blocks;
    p.Composite(picture, photo);
    p.pipe.m_pFrameWriter = nullptr;
    blocks.MergeBlocks();
  }
  // Writes the 24 frames into an archive; its path.
  std::string Write(unsigned threads, const std::string& name) {
    CAnimate anim;
    anim.AllocateFrames(kTurbines);
    anim.SetFileNames((fs::path(p.folder) / name).string());
    anim.NoOfFrames = kFrames;
    anim.TimeStep = 0.1;
    anim.HorizontalOrig = blocks.HorizontalOrig, anim.VerticalOrig = blocks.VerticalOrig;
    anim.HorizontalLength = blocks.HorizontalLength, anim.VerticalLength = blocks.VerticalLength;
    anim.NoOfBlocks = blocks.NoOfBlocks;
    anim.m_nThreads = threads;
    for (int32_t f = 0; f < kFrames; ++f) anim.CopyDIB(picture, f);
    return anim.GetArchiveName();
  }
};

Frames& TheFrames() {
  static Frames frames;
  return frames;
}

void BM_FrameWriter(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  Frames& f = TheFrames();
  for (auto _ : state) f.Write(threads, "bench");
  state.counters["blocks"] = f.blocks.NoOfBlocks;
  state.counters["cores"] = threads == 1 ? 1 : qvma::UsableCores();
}
BENCHMARK(BM_FrameWriter)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The tiled photograph (built once from a generated picture) and the turbine files at its
// full resolution.
struct Tiled {
  Pipeline p{"tiled", 0, kTurbineFile, kTiledWidth, kTiledHeight};
  qvph::PhotoControl photo;
  std::string tif;
  Tiled() {
    GDALAllRegister();
    const std::string png = (fs::path(p.folder) / "Big.png").string();
    tif = (fs::path(p.folder) / "Big.tif").string();
    GDALDatasetH mem = GDALCreate(GDALGetDriverByName("MEM"), "", kTiledWidth, kTiledHeight, 3,
                                  GDT_Byte, nullptr);
    std::vector<uint8_t> row(static_cast<size_t>(kTiledWidth));
    for (int b = 1; b <= 3; ++b)
      for (int y = 0; y < kTiledHeight; ++y) {
        for (int x = 0; x < kTiledWidth; ++x) row[size_t(x)] = uint8_t((x / (3 + b) + y / (5 + b) + ((x ^ y) & 15)) & 255);
        if (GDALRasterIO(GDALGetRasterBand(mem, b), GF_Write, 0, y, kTiledWidth, 1, row.data(),
                         kTiledWidth, 1, GDT_Byte, 0, 0) != CE_None)
          return;
      }
    GDALClose(GDALCreateCopy(GDALGetDriverByName("PNG"), png.c_str(), mem, FALSE, nullptr, nullptr, nullptr));
    GDALClose(GDALCreateCopy(GDALGetDriverByName("GTiff"), tif.c_str(), mem, FALSE, nullptr, nullptr, nullptr));
    GDALClose(mem);
    photo.m_maxTileSize = 800;
    photo.m_folders.project = p.folder;
    photo.OpenPhoto(0, png, 1);
    p.Render();
  }
  std::string Output() const { return (fs::path(p.folder) / "Photomontage/Dump/PhotoArchRender.mapa").string(); }
  bool Run(unsigned threads) {
    p.pipe.m_nThreads = threads;
    return p.pipe.AddTurbinesToArchive(photo, kTurbines, true, 0, nullptr) != nullptr;
  }
};

Tiled& TheTiled() {
  static Tiled tiled;
  return tiled;
}

void BM_AddTurbinesToArchive(benchmark::State& state) {
  const unsigned threads = static_cast<unsigned>(state.range(0));
  Tiled& t = TheTiled();
  for (auto _ : state) t.Run(threads);
  state.counters["cores"] = threads == 1 ? 1 : qvma::UsableCores();
}
BENCHMARK(BM_AddTurbinesToArchive)->ArgName("threads")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_GdalTranslateTiles(benchmark::State& state) {
  Tiled& t = TheTiled();
  const std::string out = (fs::path(t.p.folder) / "gdal.tif").string();
  const std::string command = "gdal_translate -q -co TILED=YES -co BLOCKXSIZE=800 -co BLOCKYSIZE=800 "
                              "-co COMPRESS=DEFLATE '" + t.tif + "' '" + out + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("gdal_translate failed");
}
BENCHMARK(BM_GdalTranslateTiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Prints our all-core time against the outside tool's.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();
      if (name.find("BM_AddTurbinesToArchive/threads:0") == 0) ours_ = r.GetAdjustedRealTime();
      if (name.find("BM_GdalTranslateTiles") == 0) gdal_ = r.GetAdjustedRealTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (ours_ > 0 && gdal_ > 0)
      std::printf("AddTurbinesToArchive on all cores / gdal_translate tiling the same picture: %.2f\n",
                  ours_ / gdal_);
  }

 private:
  double ours_ = 0, gdal_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  SetTraceLevel(2);
  {
    Frames& f = TheFrames();
    const std::string a = ReadAll(f.Write(1, "one")), b = ReadAll(f.Write(0, "all"));
    std::printf("%d frames of %d blocks (%zu turbines rendered): archive %zu bytes, all cores "
                "give the bytes of one core: %s\n",
                kFrames, f.blocks.NoOfBlocks, f.p.pipe.m_Rendered.size(), a.size(),
                a == b && !a.empty() ? "yes" : "NO");
    Tiled& t = TheTiled();
    const bool one = t.Run(1);
    const std::string x = ReadAll(t.Output());
    const bool all = t.Run(0);
    int32_t levels = 0, columns = 0, rows = 0;
    t.photo.GetArchiveInfo(levels, columns, rows);
    std::printf("tiled photograph %d x %d in %d x %d tiles: rendered archive %zu bytes, all cores "
                "give the bytes of one core: %s\n",
                kTiledWidth, kTiledHeight, columns, rows, x.size(),
                one && all && x == ReadAll(t.Output()) ? "yes" : "NO");
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
