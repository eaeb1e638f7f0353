#pragma once
// Outside grids written by GDAL's own drivers from generated hills: a CDED 1:50000 tile
// (USGSDEM with PRODUCT=CDED50K) from a NAD83 geographic raster, a USGS DEM from a UTM
// raster and a Surfer ASCII grid (GSAG). Whole-metre heights.
#include <gdal.h>
#include <cpl_string.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <string>
#include <vector>

namespace qvtest {

inline double HillAt(double x, double y) {
  return 400 + 150 * std::sin(x * 7.1) * std::cos(y * 5.3) + 40 * std::sin(x * 23.0 + y * 17.0);
}

// Writes a raster of nx x ny Int16 pixels from origin (x0, y0 north-west) and pixel size
// into the driver's format with its options; false when GDAL refuses.
inline bool WriteHillRaster(const std::string& path, const char* driver, const char* srs, int nx,
                            int ny, double x0, double y0, double dx, double dy, double scaleX,
                            double scaleY, const std::vector<std::string>& options = {}) {
  GDALAllRegister();
  GDALDriverH mem = GDALGetDriverByName("MEM");
  GDALDatasetH ds = GDALCreate(mem, "", nx, ny, 1, GDT_Int16, nullptr);
  if (!ds) return false;
  double gt[6] = {x0, dx, 0, y0, 0, -dy};
  GDALSetGeoTransform(ds, gt);
  OGRSpatialReferenceH ref = OSRNewSpatialReference(nullptr);
  OSRSetFromUserInput(ref, srs);
  char* wkt = nullptr;
  OSRExportToWkt(ref, &wkt);
  GDALSetProjection(ds, wkt);
  CPLFree(wkt);
  OSRDestroySpatialReference(ref);
  std::vector<int16_t> values(static_cast<size_t>(nx) * ny);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i)
      values[static_cast<size_t>(j) * nx + i] = static_cast<int16_t>(
          std::lround(HillAt((x0 + (i + 0.5) * dx) * scaleX, (y0 - (j + 0.5) * dy) * scaleY)));
  GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, 0, nx, ny, values.data(), nx, ny, GDT_Int16,
               0, 0);
  char** opts = nullptr;
  for (const std::string& o : options) opts = CSLAddString(opts, o.c_str());
  CPLPushErrorHandler(CPLQuietErrorHandler);
  GDALDatasetH out = GDALCreateCopy(GDALGetDriverByName(driver), path.c_str(), ds, FALSE, opts,
                                    nullptr, nullptr);
  CPLPopErrorHandler();
  CSLDestroy(opts);
  GDALClose(ds);
  if (!out) return false;
  GDALClose(out);
  return true;
}

// A CDED 1:50000 tile whose north-west corner is at the whole degrees given (west
// negative), 15 minutes a side.
inline bool WriteCdedTile(const std::string& path, int westDegrees, int northDegrees) {
  const std::string topLeft = std::to_string(-westDegrees) + "d00w," + std::to_string(northDegrees) + "d00n";
  const double px = 0.75 / 3600;
  return WriteHillRaster(path, "USGSDEM", "EPSG:4269", 1240, 1240, westDegrees - 20 * px,
                         northDegrees + 20 * px, px, px, 20.0, 20.0,
                         {"PRODUCT=CDED50K", "TOPLEFT=" + topLeft});
}

}  // namespace qvtest
