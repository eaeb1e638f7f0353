// Height modification against gdal_rasterize: boundaries read from a boundary file, the
// same polygons written through OGR in file order and burnt into a GeoTIFF whose pixel
// centres are the grid points. Set mode equals burning each height in order (later over
// earlier, by attribute and by -burn), add mode of boundaries that do not overlap equals
// -add. Points near a boundary line and missing points are left out; the heights are off
// exact halves of a stored unit, so rounding cannot differ.
#include "gridviewer/heightmodification.h"

#include "foundation/files/saturate.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "terrain/contours/mapconlist.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kNx = 60, kNy = 50;
constexpr double kX0 = 1000, kY0 = 2000, kStep = 10;
constexpr int16_t kHole = -9990;  // -999 m in decimetres
constexpr double kFactor = 10;

struct Polygon {
  std::vector<double> x, y;
  double height;
};

// A concave L, a triangle over it, a slanted quadrilateral and a pentagon apart from the
// rest; the first three overlap.
std::vector<Polygon> Shapes() {
  return {
      {{1052.3, 1251.7, 1251.7, 1131.9, 1131.9, 1052.3},
       {2041.1, 2041.1, 2120.6, 2120.6, 2301.3, 2301.3},
       12.34},
      {{1101.2, 1233.3, 1160.8}, {2071.7, 2085.2, 2260.9}, -3.21},
      {{1190.4, 1330.1, 1301.6, 1211.9}, {2101.5, 2151.2, 2252.3, 2230.8}, 7.77},
      {{1405.5, 1532.2, 1561.1, 1480.3, 1390.6}, {2302.4, 2330.1, 2440.9, 2480.2, 2410.7}, 4.06},
  };
}

std::vector<std::vector<int16_t>> Ground() {
  std::vector<std::vector<int16_t>> rows(kNy, std::vector<int16_t>(kNx));
  for (int32_t j = 0; j < kNy; ++j)
    for (int32_t i = 0; i < kNx; ++i)
      rows[size_t(j)][size_t(i)] = (i + j) % 17 == 3 ? kHole : int16_t(1000 + 3 * i + 2 * j);
  return rows;
}

// The polygons through the boundary file, so both sides see the same coordinates.
void ReadBack(const qvtest::TempDir& dir, const std::vector<Polygon>& shapes, CMapConList& set) {
  CMapConList out;
  out.m_nDataType = CMapConList::dtBoundary;
  out.m_nContourType = CMapConList::ctRegion;
  for (const Polygon& p : shapes) {
    auto c =
        std::make_unique<CMapContour>(0.0, p.height, int32_t(p.x.size()), CMapConList::ctRegion);
    c->m_Eastings = p.x;
    c->m_Northings = p.y;
    c->CalcExtents();
    out.AddContour(std::move(c));
  }
  ASSERT_EQ(out.WriteFile(dir / "b.ctb", CMapConList::fmtOwn, 0), 1);
  ASSERT_TRUE(ReadBoundaryFile(set, dir / "b.ctb"));
  ASSERT_EQ(set.GetCount(), int(shapes.size()));
}

void WriteShapes(const std::string& path, const CMapConList& set) {
  GDALAllRegister();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), path.c_str(), 0, 0, 0,
                               GDT_Unknown, nullptr);
  ASSERT_NE(ds, nullptr);
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "b", nullptr, wkbPolygon, nullptr);
  OGRFieldDefnH h = OGR_Fld_Create("h", OFTReal);
  OGR_L_CreateField(layer, h, TRUE);
  OGR_Fld_Destroy(h);
  OGRFieldDefnH id = OGR_Fld_Create("id", OFTInteger);
  OGR_L_CreateField(layer, id, TRUE);
  OGR_Fld_Destroy(id);
  for (int k = 0; k < set.GetCount(); ++k) {
    const CMapContour& c = *set.GetContour(size_t(k));
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    for (int32_t n = 0; n < c.m_nPoints; ++n)
      OGR_G_AddPoint_2D(ring, c.m_Eastings[n], c.m_Northings[n]);
    OGR_G_AddPoint_2D(ring, c.m_Eastings[0], c.m_Northings[0]);
    OGRGeometryH poly = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(poly, ring);
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetGeometryDirectly(f, poly);
    OGR_F_SetFieldDouble(f, 0, c.m_dValue2);
    OGR_F_SetFieldInteger(f, 1, k);
    EXPECT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  }
  GDALClose(ds);
}

// The ground in metres, north row first, pixel centres on the grid points.
void WriteGround(const std::string& path, const std::vector<std::vector<int16_t>>& rows) {
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), kNx, kNy, 1, GDT_Float64, nullptr);
  ASSERT_NE(ds, nullptr);
  double gt[6] = {kX0 - kStep / 2, kStep, 0, kY0 + kStep * (kNy - 1) + kStep / 2, 0, -kStep};
  GDALSetGeoTransform(ds, gt);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  for (int32_t k = 0; k < kNy; ++k) {
    std::vector<double> row(kNx);
    for (int32_t i = 0; i < kNx; ++i)
      row[size_t(i)] = rows[size_t(kNy - 1 - k)][size_t(i)] / kFactor;
    EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, k, kNx, 1, row.data(), kNx, 1, GDT_Float64, 0, 0),
              CE_None);
  }
  GDALClose(ds);
}

// The raster's values, south row first.
std::vector<std::vector<double>> ReadRaster(const std::string& path) {
  std::vector<std::vector<double>> rows(kNy, std::vector<double>(kNx));
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  EXPECT_NE(ds, nullptr);
  if (!ds) return rows;
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  for (int32_t k = 0; k < kNy; ++k)
    EXPECT_EQ(GDALRasterIO(band, GF_Read, 0, k, kNx, 1, rows[size_t(kNy - 1 - k)].data(), kNx, 1,
                           GDT_Float64, 0, 0),
              CE_None);
  GDALClose(ds);
  return rows;
}

void RunTool(const std::vector<std::string>& args) {
  plat::Process p;
  ASSERT_TRUE(p.Start(args)) << args[0];
  ASSERT_TRUE(p.Wait(60000));
  EXPECT_EQ(p.ExitCode(), 0u) << args[0];
}

double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const double t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

bool NearALine(const CMapConList& set, double x, double y) {
  for (int k = 0; k < set.GetCount(); ++k) {
    const CMapContour& c = *set.GetContour(size_t(k));
    for (int32_t n = 0; n < c.m_nPoints; ++n) {
      const int32_t m = (n + 1) % c.m_nPoints;
      if (SegmentDistance(x, y, c.m_Eastings[n], c.m_Northings[n], c.m_Eastings[m],
                          c.m_Northings[m]) < 0.05)
        return true;
    }
  }
  return false;
}

// Ours, applied to the rows, against the burnt raster rounded to decimetres. Returns the
// number of points compared that a boundary changed.
int CompareWith(const CMapConList& set, int32_t mode,
                const std::vector<std::vector<double>>& burnt) {
  std::vector<std::vector<int16_t>> rows = Ground();
  const std::vector<std::vector<int16_t>> ground = rows;
  std::vector<void*> table;
  for (auto& r : rows) table.push_back(r.data());
  std::vector<float> xs(kNx), ys(kNy);
  for (int32_t i = 0; i < kNx; ++i) xs[size_t(i)] = float(kX0 + kStep * i);
  for (int32_t j = 0; j < kNy; ++j) ys[size_t(j)] = float(kY0 + kStep * j);
  HeightModRows g;
  g.dataType = 2;
  g.rows = table.data();
  g.nx = kNx;
  g.ny = kNy;
  g.xAxis = xs.data();
  g.yAxis = ys.data();
  g.valueFactor = kFactor;
  g.hasNoData = true;
  std::memcpy(g.rawNoData, &kHole, sizeof kHole);
  ApplyHeightModification(set, mode, false, g);
  int changed = 0;
  for (int32_t j = 0; j < kNy; ++j)
    for (int32_t i = 0; i < kNx; ++i) {
      if (ground[size_t(j)][size_t(i)] == kHole || NearALine(set, xs[size_t(i)], ys[size_t(j)]))
        continue;
      const int32_t expected = RoundToInt32(burnt[size_t(j)][size_t(i)] * kFactor);
      EXPECT_EQ(rows[size_t(j)][size_t(i)], expected) << "mode " << mode << " at " << i << "," << j;
      if (rows[size_t(j)][size_t(i)] != ground[size_t(j)][size_t(i)]) ++changed;
    }
  return changed;
}

TEST(HeightModificationGdal, SetModeEqualsBurningInFileOrder) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CMapConList set;
  ReadBack(dir, Shapes(), set);
  WriteShapes(dir / "b.shp", set);

  // By attribute, one run over the features in order.
  WriteGround(dir / "attr.tif", Ground());
  RunTool({"gdal_rasterize", "-q", "-a", "h", "-l", "b", dir / "b.shp", dir / "attr.tif"});
  EXPECT_GT(CompareWith(set, kHeightModSet, ReadRaster(dir / "attr.tif")), 100);

  // One boundary a run with its height burnt.
  WriteGround(dir / "burn.tif", Ground());
  for (int k = 0; k < set.GetCount(); ++k) {
    char height[32];
    std::snprintf(height, sizeof height, "%.17g", set.GetContour(size_t(k))->m_dValue2);
    RunTool({"gdal_rasterize", "-q", "-burn", height, "-where", "id = " + std::to_string(k), "-l",
             "b", dir / "b.shp", dir / "burn.tif"});
  }
  EXPECT_GT(CompareWith(set, kHeightModSet, ReadRaster(dir / "burn.tif")), 100);
}

TEST(HeightModificationGdal, AddModeOfSeparateBoundariesEqualsAdding) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  std::vector<Polygon> shapes = Shapes();
  shapes.erase(shapes.begin() + 1, shapes.begin() + 3);  // the L and the pentagon are apart
  CMapConList set;
  ReadBack(dir, shapes, set);
  WriteShapes(dir / "b.shp", set);
  WriteGround(dir / "add.tif", Ground());
  RunTool({"gdal_rasterize", "-q", "-add", "-a", "h", "-l", "b", dir / "b.shp", dir / "add.tif"});
  EXPECT_GT(CompareWith(set, kHeightModAdd, ReadRaster(dir / "add.tif")), 100);
}

}  // namespace
