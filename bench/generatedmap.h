#pragma once
// What the map benchmarks share: a generated RGB GeoTIFF that compresses about as a
// scanned map does (made in a child process), and the peak memory of the process.
#include <cpl_string.h>
#include <gdal.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qvbench {

inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// A tiled, uncompressed size x size RGB GeoTIFF with 0.5 m pixels from (500000, 6000000),
// written block by block; with worldFile a ".tfw" beside it.
inline bool MakeGeneratedGeoTiff(const std::string& path, int size, bool worldFile = false) {
  GDALAllRegister();
  char** options = nullptr;
  options = CSLSetNameValue(options, "TILED", "YES");
  options = CSLSetNameValue(options, "BIGTIFF", "IF_SAFER");
  if (worldFile) options = CSLSetNameValue(options, "TFW", "YES");
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), size, size, 3, GDT_Byte, options);
  CSLDestroy(options);
  if (!ds) return false;
  double gt[6] = {500000, 0.5, 0, 6000000, 0, -0.5};
  GDALSetGeoTransform(ds, gt);
  const int rows = 256;
  std::vector<uint8_t> buffer(size_t(size) * rows);
  bool ok = true;
  for (int b = 0; b < 3 && ok; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(ds, b + 1);
    GDALSetRasterColorInterpretation(band, GDALColorInterp(GCI_RedBand + b));
    for (int y0 = 0; y0 < size && ok; y0 += rows) {
      const int n = std::min(rows, size - y0);
      for (int y = 0; y < n; ++y)
        for (int x = 0; x < size; ++x) {
          // Smooth structure plus a little noise.
          const uint32_t yy = uint32_t(y0 + y), h = (uint32_t(x) * 2654435761u) ^ (yy * 40503u);
          buffer[size_t(y) * size + x] =
              uint8_t(((x >> 3) * (b + 1) + (yy >> 2) * (3 - b) + ((h >> 13) & 31)) & 255);
        }
      ok = GDALRasterIO(band, GF_Write, 0, y0, size, n, buffer.data(), size, n, GDT_Byte, 0, 0) ==
           CE_None;
    }
  }
  GDALClose(ds);
  return ok;
}

// MakeGeneratedGeoTiff in a child process, so that the peak memory the benchmark reports is
// its own code's. False when the child failed.
inline bool GenerateMapInChild(const std::string& path, int size, bool worldFile = false) {
  const pid_t child = fork();
  if (child == 0) _exit(MakeGeneratedGeoTiff(path, size, worldFile) ? 0 : 1);
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
         WEXITSTATUS(status) == 0;
}

}  // namespace qvbench
