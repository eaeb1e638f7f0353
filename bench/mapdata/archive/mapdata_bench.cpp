// Map archive creation and reading on a generated RGB GeoTIFF.
//   mapdata_bench [--size=N] [benchmark options]   (N pixels a side, 20000 by default)
// Reports megapixels per second for creation, tiles per second for reading a screen-sized
// window at each level, and the peak memory of the process. Beside the creation, in the
// same run and from the same source, GDAL builds the nearest thing it has: gdal_translate to
// a tiled GeoTIFF (GDAL's GeoTIFF has no PNG compression: DEFLATE with the horizontal
// predictor, PNG's own coding, at zlib's default level as our tiles) plus gdaladdo to the
// same number of levels (2 x 2 averaging as ours), on one core and on all cores, and the
// same into a GeoPackage of PNG tiles; each ratio GDAL time / ours is printed.
#include "bench/generatedmap.h"
#include "bench/outsidetool.h"

#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/maptile.h"
#include "mapdata/archive/maptree.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

int g_size = 20000;
std::string g_folder;
std::string g_tiff;
std::string g_archive;
double g_createSeconds = 0;

using qvbench::PeakMegabytes;

void BM_CreateArchive(benchmark::State& state) {
  double total = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    qvma::MapArchiveCreate creator;
    if (!creator.New(g_tiff, 5, nullptr)) {
      state.SkipWithError(creator.GetErrorMessage().c_str());
      return;
    }
    g_archive = creator.GetArchiveName();
    total += qvbench::SecondsSince(t0);
  }
  g_createSeconds = total / double(state.iterations());
  const double pixels = double(g_size) * g_size;
  state.counters["Mpixel/s"] =
      benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["archive_MB"] = double(std::filesystem::file_size(g_archive)) / 1e6;
}

// A 1920 x 1080 screen window in the middle of the map at the resolution that selects the
// level (each finer level halves the map units a screen pixel).
void BM_ReadWindow(benchmark::State& state) {
  const int level = int(state.range(0));
  smrt::ref_ptr<qvma::MapArchive> archive = new qvma::MapArchive;
  if (g_archive.empty() || !archive->OpenArchive(g_archive)) {
    state.SkipWithError("no archive");
    return;
  }
  if (level >= archive->GetNumLevels()) {
    state.SkipWithError("level not in this archive");
    return;
  }
  archive->m_Root->UpdateResolution();
  const double resolution = archive->m_Root->m_dResolutionX / double(1 << level);
  const qv::GeoRegion extent = archive->GetExtent();
  const double cx = (extent.XMin() + extent.XMax()) / 2, cy = (extent.YMin() + extent.YMax()) / 2;
  qv::GeoRegion window;
  window.Set2D(cx - 960 * resolution, cy - 540 * resolution, cx + 960 * resolution,
               cy + 540 * resolution);
  size_t tiles = 0;
  std::vector<uint8_t> buffer;
  for (auto _ : state) {
    archive->m_bInDraw = true;
    const auto vect = archive->GenerateDisplayVect(window, resolution);
    for (const auto& tile : vect) {
      const size_t size = size_t((tile->m_nWidth * 3 + 3) / 4 * 4) * size_t(tile->m_nHeight);
      if (buffer.size() < size) buffer.resize(size);
      uint8_t* pixels = archive->LoadImage(tile.get(), buffer.data(), buffer.size());
      if (pixels != buffer.data()) {
        state.SkipWithError("tile not loaded");
        return;
      }
      benchmark::DoNotOptimize(pixels);
      ++tiles;
    }
    archive->CloseArchive(false);
  }
  state.counters["level"] = double(archive->m_nActiveLevel - 1);
  state.counters["tiles/s"] = benchmark::Counter(double(tiles), benchmark::Counter::kIsRate);
  state.counters["peak_MB"] = PeakMegabytes();
}

// The levels an archive of a square map of this size has.
int ArchiveLevels() { return qvma::SplitAxis(uint32_t(g_size), 800, 6).halvings + 1; }

struct GdalRun {
  const char* label;
  double seconds = 0;
};
std::vector<GdalRun> g_gdalRuns;

// gdal_translate of the source into a tiled file of the given creation options, then
// gdaladdo with 2 x 2 averaging to as many levels as our archive has (the full image and
// one overview per coarser level). Tiles about as large as ours, on a multiple of 16.
void BM_GdalPyramid(benchmark::State& state, const char* label, bool geopackage, bool allCores) {
  const int levels = ArchiveLevels();
  const int tile = ((g_size >> (levels - 1)) + 15) / 16 * 16;
  const std::string target = g_folder + (geopackage ? "/gdal.gpkg" : "/gdal.tif");
  std::vector<std::string> translate = {"gdal_translate", "-q"};
  auto co = [&translate](const std::string& option) {
    translate.push_back("-co");
    translate.push_back(option);
  };
  if (geopackage) {
    translate.insert(translate.end(), {"-of", "GPKG"});
    co("TILE_FORMAT=PNG");
    co("BLOCKSIZE=" + std::to_string(std::min(tile, 4096)));
  } else {
    translate.insert(translate.end(), {"-of", "GTiff"});
    co("TILED=YES");
    co("BLOCKXSIZE=" + std::to_string(tile));
    co("BLOCKYSIZE=" + std::to_string(tile));
    co("COMPRESS=DEFLATE");
    co("PREDICTOR=2");
    co("ZLEVEL=6");
    co("BIGTIFF=IF_SAFER");
    if (allCores) co("NUM_THREADS=ALL_CPUS");
  }
  translate.push_back(g_tiff);
  translate.push_back(target);
  std::vector<std::string> addo = {"gdaladdo", "-q", "-r", "average"};
  addo.insert(addo.end(), {"--config", "GDAL_NUM_THREADS", allCores ? "ALL_CPUS" : "1"});
  if (!geopackage)
    addo.insert(addo.end(), {"--config", "COMPRESS_OVERVIEW", "DEFLATE", "--config",
                             "PREDICTOR_OVERVIEW", "2", "--config", "ZLEVEL_OVERVIEW", "6"});
  addo.push_back(target);
  for (int k = 1; k < levels; ++k) addo.push_back(std::to_string(1 << k));
  double total = 0;
  for (auto _ : state) {
    std::error_code ec;
    std::filesystem::remove(target, ec);
    const double a = qvbench::RunQuiet(translate);
    const double b = a < 0 ? -1 : qvbench::RunQuiet(addo);
    if (b < 0) {
      state.SkipWithError(a < 0 ? "gdal_translate did not run" : "gdaladdo did not run");
      return;
    }
    state.SetIterationTime(a + b);
    total += a + b;
    state.counters["translate_s"] = a;
    state.counters["addo_s"] = b;
  }
  const double pixels = double(g_size) * g_size;
  state.counters["Mpixel/s"] =
      benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  std::error_code ec;
  state.counters["file_MB"] = double(std::filesystem::file_size(target, ec)) / 1e6;
  std::filesystem::remove(target, ec);
  g_gdalRuns.push_back({label, total / double(state.iterations())});
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--size=", 7) == 0)
      g_size = std::atoi(argv[i] + 7);
    else
      rest.push_back(argv[i]);
  }
  if (g_size < 16) g_size = 16;
  g_folder =
      (std::filesystem::temp_directory_path() / ("qvbench-mapdata-" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(g_folder);
  g_tiff = g_folder + "/source.tif";
  std::clog.setstate(std::ios::badbit);  // the archive code's trace lines
  std::cout << "Generating " << g_size << " x " << g_size << " RGB GeoTIFF..." << std::endl;
  if (!qvbench::GenerateMapInChild(g_tiff, g_size)) {
    std::cerr << "cannot write " << g_tiff << "\n";
    return 1;
  }
  GDALAllRegister();
  GDALSetCacheMax64(int64_t(64) << 20);  // GDAL's block cache would otherwise take 5% of RAM
  int n = int(rest.size());
  benchmark::Initialize(&n, rest.data());
  benchmark::RegisterBenchmark("CreateArchive", BM_CreateArchive)
      ->Iterations(1)
      ->Unit(benchmark::kSecond)
      ->UseRealTime();
  for (const auto& [name, label, geopackage, allCores] :
       {std::tuple{"GdalTiffPyramid/one_core", "GeoTIFF DEFLATE+predictor, one core", false, false},
        {"GdalTiffPyramid/all_cores", "GeoTIFF DEFLATE+predictor, all cores", false, true},
        {"GdalGpkgPngPyramid/one_core", "GeoPackage PNG tiles, one core", true, false}})
    benchmark::RegisterBenchmark(name, BM_GdalPyramid, label, geopackage, allCores)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseManualTime();
  const int levels = ArchiveLevels();
  for (int level = 0; level < levels; ++level)
    benchmark::RegisterBenchmark("ReadScreenWindow/level", BM_ReadWindow)
        ->Arg(level)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_createSeconds > 0 && !g_gdalRuns.empty()) {
    std::printf("\nArchive of %d x %d pixels, %d levels, GDAL time / our time:\n", g_size, g_size,
                levels);
    for (const GdalRun& run : g_gdalRuns)
      qvbench::PrintRatio(run.label, run.seconds, g_createSeconds);
  }
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
