// The ArcInfo ASCII, E00 and generic XYZ readers against GDAL: a hill grid with a no-data
// hole is exported by the grid viewer's writer in the three forms; GDAL's AAIGrid and XYZ
// drivers read the ASCII and XYZ files, and our readers must give GDAL's band sampled
// bilinearly at every node (the XYZ reader: at its node), no-data where a missing cell
// weighs in. GDAL has no E00 grid driver here: the E00 reader must equal the ASCII reader
// node for node.
#include "gridviewer/genericgrid.h"
#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/arce00grid.h"
#include "terrain/inputs/formats/arcgrid.h"
#include "terrain/inputs/formats/gengrid.h"

#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/gridviewer/gridexport.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/cellsampler.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int32_t kWideNoData = -32000;
constexpr int kNx = 40, kNy = 30;

// Tenths of a metre; the hole is the grid type's own missing value (-999 m).
std::string MakeHill(const qvtest::TempDir& dir) {
  qvtest::GridShape shape;
  shape.x0 = 10003;  // 1000.3 m at divisor 10
  shape.y0 = 20001;
  shape.dx = shape.dy = 255;  // 25.5 m
  shape.divisor = 10;
  shape.valueScale = 10;
  std::vector<std::vector<int16_t>> rows(kNy, std::vector<int16_t>(kNx));
  for (int j = 0; j < kNy; ++j)
    for (int i = 0; i < kNx; ++i)
      rows[j][i] = static_cast<int16_t>(
          std::lround(10 * (250 + 90 * std::sin(i / 6.0) * std::cos(j / 5.0) + 2.5 * i)));
  for (auto [i, j] : {std::pair{12, 9}, std::pair{13, 9}, std::pair{12, 10}, std::pair{30, 22}})
    rows[j][i] = -9990;
  return qvtest::MakeGrid(dir / "hill.gth", shape, rows);
}

// GDAL's band as a sampler between pixel centres; pixels of the band's no-data missing.
bool GdalSampler(const std::string& path, const char* driver, qvtest::CellSampler& s) {
  const char* const drivers[] = {driver, nullptr};
  // The ASCII grid driver keeps single precision unless asked for doubles.
  const char* const wide[] = {"DATATYPE=Float64", nullptr};
  const bool ascii = std::string(driver) == "AAIGrid";
  GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY, drivers,
                               ascii ? wide : nullptr, nullptr);
  if (!ds) return false;
  s.nx = GDALGetRasterXSize(ds);
  s.ny = GDALGetRasterYSize(ds);
  double gt[6];
  GDALGetGeoTransform(ds, gt);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  int has = 0;
  const double noData = GDALGetRasterNoDataValue(band, &has);
  std::vector<double> v(static_cast<size_t>(s.nx) * s.ny);
  const bool ok = GDALRasterIO(band, GF_Read, 0, 0, s.nx, s.ny, v.data(), s.nx, s.ny, GDT_Float64,
                               0, 0) == CE_None;
  GDALClose(ds);
  s.dx = gt[1];
  s.dy = std::fabs(gt[5]);
  s.x0 = gt[0] + gt[1] / 2;
  const bool northUp = gt[5] < 0;
  s.y0 = northUp ? gt[3] + gt[5] * (s.ny - 0.5) : gt[3] + gt[5] / 2;
  s.values.clear();
  s.missing.clear();
  for (int j = 0; j < s.ny; ++j) {
    const int line = northUp ? s.ny - 1 - j : j;
    for (int i = 0; i < s.nx; ++i) {
      const double x = v[static_cast<size_t>(line) * s.nx + i];
      s.values.push_back(x);
      s.missing.push_back(has && x == noData);
    }
  }
  return ok;
}

TEST(GridFormatsGdal, AsciiAndE00ReadersSampleGdalsBand) {
  GDALAllRegister();
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  const std::string hill = MakeHill(dir);
  const std::string asc = qvtest::ExportGrid(hill, dir / "hill.asc", CGenericGrid::kArcInfoASCII);
  const std::string e00 = qvtest::ExportGrid(hill, dir / "hill.e00", CGenericGrid::kE00);
  qvtest::CellSampler gdal;
  ASSERT_TRUE(GdalSampler(asc, "AAIGrid", gdal));
  ASSERT_EQ(gdal.nx, kNx);
  ASSERT_EQ(gdal.ny, kNy);

  std::ifstream ascIn(asc, std::ios::binary);
  CArcGrid a;
  a.m_nQuiet = 1;
  ASSERT_EQ(a.ReadHeader(&ascIn), 0);
  EXPECT_EQ(a.m_nCoordinateScale, 100);
  EXPECT_EQ(a.m_nStorageType, 3);
  // In hundredths the nodes are the cell centres; in metres they lie between them.
  for (int32_t scale : {100, 1}) {
    SCOPED_TRACE(scale);
    const int32_t nx = scale == 100 ? a.m_nColumns100 : a.m_nColumns;
    const int32_t ny = scale == 100 ? a.m_nRows100 : a.m_nRows;
    const double west = scale == 100 ? a.m_nWest100 / 100.0 : a.m_nOriginEast;
    const double south = scale == 100 ? a.m_nSouth100 / 100.0 : a.m_nOriginNorth;
    const double step = scale == 100 ? a.m_nSpacing100 / 100.0 : a.m_nSpacing;
    CGridRows rows;
    ASSERT_TRUE(rows.Allocate(nx, ny, 3, kWideNoData));
    int32_t count = 0;
    ASSERT_EQ(a.ReadData(&ascIn, rows, scale, 3, count), 0);
    EXPECT_EQ(count, kNx * kNy);
    int missing = 0;
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i) {
        double want;
        if (!gdal.At(west + step * i, south + step * j, want)) {
          ++missing;
          EXPECT_EQ(rows.Get(j, i), kWideNoData) << i << "," << j;
          continue;
        }
        EXPECT_NEAR(rows.Get(j, i), want * 100, 0.5 + 1e-6) << i << "," << j;
      }
    EXPECT_GE(missing, 4);
  }

  // The E00 reader on the same grid: its whole-metre nodes, node for node the ASCII
  // reader's in metres.
  std::ifstream e00In(e00, std::ios::binary);
  CArcE00Grid e;
  ASSERT_EQ(e.ReadHeader(&e00In), 0);
  ASSERT_EQ(e.m_nColumns, a.m_nColumns);
  ASSERT_EQ(e.m_nRows, a.m_nRows);
  EXPECT_EQ(e.m_nWest, a.m_nWest);
  EXPECT_EQ(e.m_nSouth, a.m_nSouth);
  CGridRows fromE00, fromAscii;
  ASSERT_TRUE(fromE00.Allocate(e.m_nColumns, e.m_nRows, 2, kWideNoData));
  ASSERT_TRUE(fromAscii.Allocate(a.m_nColumns, a.m_nRows, 2, kWideNoData));
  int32_t count = 0;
  ASSERT_EQ(e.ReadData(&e00In, fromE00, count), 0);
  ASSERT_EQ(a.ReadData(&ascIn, fromAscii, 1, 2, count), 0);
  for (int32_t j = 0; j < e.m_nRows; ++j)
    for (int32_t i = 0; i < e.m_nColumns; ++i)
      ASSERT_EQ(fromE00.Get(j, i), fromAscii.Get(j, i)) << i << "," << j;
}

TEST(GridFormatsGdal, XyzReaderPlacesGdalsPixels) {
  GDALAllRegister();
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  const std::string xyz = qvtest::ExportGrid(MakeHill(dir), dir / "hill.xyz", CGenericGrid::kXYZ);
  qvtest::CellSampler gdal;
  ASSERT_TRUE(GdalSampler(xyz, "XYZ", gdal));
  std::ifstream in(xyz, std::ios::binary);
  CGenGrid g;
  g.m_nQuiet = 1;
  g.m_dSpacing = g.m_dSpacing2 = 25.5;
  ASSERT_EQ(g.ReadHeader(&in), 0);
  EXPECT_EQ(g.m_nOffGrid, 0);
  EXPECT_EQ(g.m_nCoordinateScale, 100);
  EXPECT_EQ(g.m_nStorageType, 3);
  ASSERT_EQ(g.m_nColumns100, gdal.nx);
  ASSERT_EQ(g.m_nRows100, gdal.ny);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns100, g.m_nRows100, 3, kWideNoData));
  int32_t count = 0;
  ASSERT_EQ(g.ReadData(&in, rows, 100, 3, count), 0);
  EXPECT_EQ(count, kNx * kNy - 4);
  for (int32_t j = 0; j < gdal.ny; ++j)
    for (int32_t i = 0; i < gdal.nx; ++i) {
      double want;
      // At the node itself: a pixel of its own, or a hole.
      if (!gdal.At(g.m_nWest100 / 100.0 + 25.5 * i, g.m_nSouth100 / 100.0 + 25.5 * j, want))
        EXPECT_EQ(rows.Get(j, i), kWideNoData) << i << "," << j;
      else
        EXPECT_NEAR(rows.Get(j, i), want * 100, 0.5 + 1e-6) << i << "," << j;
    }
}

}  // namespace
