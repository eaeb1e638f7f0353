#pragma once
// A DEM as a GeoTIFF that GDAL's viewshed reads (pixel centres on the height points, a
// sphere of the earth's radius as its reference system), and the viewshed it writes.
#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zvitest {

// Heights of nx x nx points from (west, south) at the spacing; false when GDAL refuses.
inline bool WriteGeoTiff(const std::string& path, double west, double south, double spacing,
                         int nx, const std::function<double(double, double)>& height,
                         double sphereRadius = 6370000) {
  GDALAllRegister();
  GDALDriverH drv = GDALGetDriverByName("GTiff");
  if (!drv) return false;
  GDALDatasetH ds = GDALCreate(drv, path.c_str(), nx, nx, 1, GDT_Float32, nullptr);
  if (!ds) return false;
  const double north = south + spacing * (nx - 1);
  double gt[6] = {west - spacing / 2, spacing, 0, north + spacing / 2, 0, -spacing};
  GDALSetGeoTransform(ds, gt);
  OGRSpatialReferenceH srs = OSRNewSpatialReference(nullptr);
  const std::string proj4 =
      "+proj=tmerc +R=" + std::to_string(static_cast<long>(sphereRadius)) + " +units=m";
  OSRImportFromProj4(srs, proj4.c_str());
  char* wkt = nullptr;
  OSRExportToWkt(srs, &wkt);
  GDALSetProjection(ds, wkt);
  CPLFree(wkt);
  OSRDestroySpatialReference(srs);
  std::vector<float> row(nx);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  bool ok = true;
  for (int r = 0; r < nx && ok; ++r) {
    const double y = north - r * spacing;
    for (int i = 0; i < nx; ++i) row[i] = static_cast<float>(height(west + i * spacing, y));
    ok = GDALRasterIO(band, GF_Write, 0, r, nx, 1, row.data(), nx, 1, GDT_Float32, 0, 0) == CE_None;
  }
  GDALClose(ds);
  return ok;
}

// The viewshed's cells on the DEM's nx x nx points (pixel centres from (west, south) at the
// spacing), southern row first: its value, or -1 where it does not reach (it keeps only
// the window inside its distance). Empty when it cannot be read.
inline std::vector<int16_t> ReadViewshed(const std::string& path, double west, double south,
                                         double spacing, int nx) {
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return {};
  double gt[6];
  GDALGetGeoTransform(ds, gt);
  const int w = GDALGetRasterXSize(ds), h = GDALGetRasterYSize(ds);
  // The output's first column and top row on the DEM's points.
  const int col0 = static_cast<int>(std::lround((gt[0] + spacing / 2 - west) / spacing));
  const int top = static_cast<int>(std::lround((gt[3] - spacing / 2 - south) / spacing));
  std::vector<int16_t> cells(size_t(nx) * nx, -1);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  std::vector<uint8_t> row(w);
  for (int r = 0; r < h; ++r) {
    if (GDALRasterIO(band, GF_Read, 0, r, w, 1, row.data(), w, 1, GDT_Byte, 0, 0) != CE_None) {
      cells.clear();
      break;
    }
    const int y = top - r;
    if (y < 0 || y >= nx) continue;
    for (int i = 0; i < w; ++i)
      if (col0 + i >= 0 && col0 + i < nx) cells[size_t(y) * nx + col0 + i] = row[i];
  }
  GDALClose(ds);
  return cells;
}

}  // namespace zvitest
