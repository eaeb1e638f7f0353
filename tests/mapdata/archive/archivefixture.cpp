/*
 * Writes three-band byte GeoTIFFs whose pixels follow a fixed formula, so that a test can work out
 * any value it expects, and builds archives from them. MakeMapTiff fills the raster row by row
 * from MapPattern and hands back its path, which MakeMapArchive takes as its input. Both give an
 * empty string on failure.
 */
#include "tests/mapdata/archive/archivefixture.h"

#include "mapdata/archive/maparchivecreate.h"

#include <gdal.h>

#include <vector>

namespace qvtest {

unsigned char MapPattern(int band, int x, int y) {
  // The sum is kept to its low 8 bits; band 0 at (7, 0) gives 21 + 1 * 37 = 58.
  return static_cast<unsigned char>(
      (x * (3 + band) + y * (5 + 2 * band) + ((x / 7) ^ (y / 11)) * 37) & 255);
}

std::string MakeMapTiff(const std::string& path, int w, int h, double west, double north,
                        double pixel) {
  GDALAllRegister();
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), w, h, 3, GDT_Byte, nullptr);
  if (!ds) return {};
  double gt[6] = {west, pixel, 0, north, 0, -pixel};
  GDALSetGeoTransform(ds, gt);
  std::vector<unsigned char> row(static_cast<size_t>(w));
  bool ok = true;
  for (int b = 0; b < 3; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(ds, b + 1);
    GDALSetRasterColorInterpretation(band, GDALColorInterp(GCI_RedBand + b));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) row[size_t(x)] = MapPattern(b, x, y);
      ok = ok &&
           GDALRasterIO(band, GF_Write, 0, y, w, 1, row.data(), w, 1, GDT_Byte, 0, 0) == CE_None;
    }
  }
  // Closing flushes the raster to disk, so the path is handed out only after it, also when a row
  // failed.
  GDALClose(ds);
  return ok ? path : std::string();
}

std::string MakeMapArchive(const std::string& tiffPath) {
  qvma::MapArchiveCreate creator;
  if (!creator.New(tiffPath, 5, nullptr)) return {};
  return creator.GetArchiveName();
}

}  // namespace qvtest
