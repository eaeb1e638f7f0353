// Map archive creation and reading on a generated RGB GeoTIFF.
//   mapdata_bench [--size=N] [benchmark options]   (N pixels a side, 20000 by default)
// Reports megapixels per second for creation, tiles per second for reading a screen-sized
// window at each level, and the peak memory of the process.
#include "bench/support/generatedmap.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/maptile.h"
#include "mapdata/archive/maptree.h"

#include <benchmark/benchmark.h>
#include <gdal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

int g_size = 20000;
std::string g_folder;
std::string g_tiff;
std::string g_archive;

using qvbench::PeakMegabytes;

void BM_CreateArchive(benchmark::State& state) {
  for (auto _ : state) {
    qvma::MapArchiveCreate creator;
    if (!creator.New(g_tiff, 5, nullptr)) {
      state.SkipWithError(creator.GetErrorMessage().c_str());
      return;
    }
    g_archive = creator.GetArchiveName();
  }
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
  // Generated in a child process, so that the peak memory reported is the archive code's.
  const pid_t child = fork();
  if (child == 0) _exit(qvbench::MakeGeneratedGeoTiff(g_tiff, g_size) ? 0 : 1);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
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
  // The levels the archive of a square map of this size has.
  const int levels = qvma::SplitAxis(uint32_t(g_size), 800, 6).halvings + 1;
  for (int level = 0; level < levels; ++level)
    benchmark::RegisterBenchmark("ReadScreenWindow/level", BM_ReadWindow)
        ->Arg(level)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(g_folder, ec);
  return 0;
}
