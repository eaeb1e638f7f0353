#pragma once
// One terrain as the calculation reads it (a project height grid) and as GDAL sees it (a
// GeoTIFF whose pixel centres are the height lattice's nodes), and gdal_viewshed's
// ground-mode heights read back node by node (row 0 south, as the calculation holds them).
// Shared by the comparison test and the benchmark.
#include "platform/process.h"
#include "terrain/grids/griddata.h"

#include <cpl_conv.h>
#include <gdal.h>
#include <ogr_srs_api.h>

#include <cstdint>
#include <string>
#include <vector>

namespace radartest {

// A "GTH2" height grid of whole millimetres (value scale 1000, coordinates in centimetres)
// with nodes x0 + i d, y0 + j d; heights row-major, row 0 south. False when it cannot be
// written.
inline bool WriteHeightGrid(const std::string& path, int32_t x0, int32_t y0, int32_t d, int32_t nx,
                            int32_t ny, const std::vector<int32_t>& mm) {
  CGridData g;
  if (!g.CreateGrid(path, "GTH2", 3, nx, ny, 1) ||
      !g.SetXYZGrid(x0 * 100, y0 * 100, 1, (x0 + d * (nx - 1)) * 100, (y0 + d * (ny - 1)) * 100, 1,
                    d * 100, d * 100, 1, nx, ny, 1, 100))
    return false;
  g.Header().valueScale = 1000;
  bool ok = true;
  for (int32_t j = 0; j < ny && ok; ++j) ok = g.WriteRow(j + 1, &mm[size_t(j) * nx]);
  return g.CloseGrid(true) && ok;
}

// A sphere of the run's earth radius, so that gdal_viewshed bends the ground as we do.
inline std::string SphereSrs(int32_t radiusKM) {
  return "+proj=tmerc +R=" + std::to_string(radiusKM * 1000) + " +units=m";
}

// Writes heights (metres, row 0 south) with nodes x0 + i d, y0 + j d as pixel centres.
inline bool WriteDemTiff(const std::string& path, int32_t x0, int32_t y0, int32_t d, int32_t nx,
                         int32_t ny, const std::vector<double>& metres, const std::string& srs) {
  GDALAllRegister();
  GDALDriverH drv = GDALGetDriverByName("GTiff");
  if (!drv) return false;
  GDALDatasetH ds = GDALCreate(drv, path.c_str(), nx, ny, 1, GDT_Float32, nullptr);
  if (!ds) return false;
  double gt[6] = {x0 - d / 2.0, double(d), 0, y0 + d * (ny - 1) + d / 2.0, 0, -double(d)};
  GDALSetGeoTransform(ds, gt);
  if (!srs.empty()) {
    OGRSpatialReferenceH ref = OSRNewSpatialReference(nullptr);
    char* wkt = nullptr;
    if (OSRSetFromUserInput(ref, srs.c_str()) == OGRERR_NONE && OSRExportToWkt(ref, &wkt) == OGRERR_NONE)
      GDALSetProjection(ds, wkt);
    CPLFree(wkt);
    OSRDestroySpatialReference(ref);
  }
  std::vector<float> row(nx);
  bool ok = true;
  for (int32_t r = 0; r < ny && ok; ++r) {
    const int32_t j = ny - 1 - r;
    for (int32_t i = 0; i < nx; ++i) row[i] = static_cast<float>(metres[size_t(j) * nx + i]);
    ok = GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, r, nx, 1, row.data(), nx, 1,
                      GDT_Float32, 0, 0) == CE_None;
  }
  GDALClose(ds);
  return ok;
}

// Band 1 as doubles, row 0 south; empty when the file cannot be read.
inline std::vector<double> ReadTiffSouthFirst(const std::string& path, int32_t& nx, int32_t& ny) {
  GDALAllRegister();
  std::vector<double> out;
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return out;
  nx = GDALGetRasterXSize(ds);
  ny = GDALGetRasterYSize(ds);
  out.resize(size_t(nx) * ny);
  std::vector<double> row(nx);
  for (int32_t r = 0; r < ny; ++r) {
    if (GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, r, nx, 1, row.data(), nx, 1, GDT_Float64,
                     0, 0) != CE_None) {
      out.clear();
      break;
    }
    std::copy(row.begin(), row.end(), out.begin() + size_t(ny - 1 - r) * nx);
  }
  GDALClose(ds);
  return out;
}

// gdal_viewshed -om GROUND for an observer Hr above the ground at (E, N); curvature
// coefficient cc (1/k, or 0 for none). True when it ran and exited with 0.
inline bool RunViewshed(const std::string& dem, const std::string& out, int32_t E, int32_t N,
                        double Hr, double cc) {
  plat::Process p;
  if (!p.Start({"gdal_viewshed", "-q", "-om", "GROUND", "-ox", std::to_string(E), "-oy",
                std::to_string(N), "-oz", std::to_string(Hr), "-cc", std::to_string(cc), dem, out}))
    return false;
  return p.Wait(-1) && p.ExitCode() == 0;
}

}  // namespace radartest
