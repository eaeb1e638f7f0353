// Roughness maps rasterised into roughness grids: change lines and dividing lines with
// seeds, by hand-made grids and against gdal_rasterize of the same polygons.
#include "terrain/inputs/contours/qvmap.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/contourfixture.h"

#include <gdal.h>
#include <gdal_utils.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using qvtest::ReadGridValues;

struct ZoPt {
  double x, y;
};
struct ZoPolygon {
  std::vector<ZoPt> ring;  // anticlockwise, not closed
  double z0;
};

struct ZoLine {
  std::vector<ZoPt> pts;
  double left, right;
};

std::string WaspMap(const std::vector<ZoLine>& lines) {
  std::string s = "+ Test roughness\r\n         0.0         0.0         0.0         0.0\r\n"
                  "         1.0         1.0         1.0         1.0\r\n         1.0         0.0\r\n";
  char buf[100];
  for (const ZoLine& l : lines) {
    std::snprintf(buf, sizeof buf, "%12.5f%12.5f%12zu\r\n", l.left, l.right, l.pts.size());
    s += buf;
    for (const ZoPt& p : l.pts) {
      std::snprintf(buf, sizeof buf, "%12.1f%12.1f\r\n", p.x, p.y);
      s += buf;
    }
  }
  return s;
}

// Each edge shared by two polygons once, as a change line with the polygon it runs
// anticlockwise round on its left.
std::vector<ZoLine> SharedEdges(const std::vector<ZoPolygon>& polys) {
  std::vector<ZoLine> out;
  auto same = [](ZoPt a, ZoPt b) { return a.x == b.x && a.y == b.y; };
  for (size_t p = 0; p < polys.size(); ++p) {
    const auto& r = polys[p].ring;
    for (size_t i = 0; i < r.size(); ++i) {
      const ZoPt a = r[i], b = r[(i + 1) % r.size()];
      for (size_t q = p + 1; q < polys.size(); ++q) {
        const auto& s = polys[q].ring;
        for (size_t k = 0; k < s.size(); ++k)
          if (same(s[k], b) && same(s[(k + 1) % s.size()], a))
            out.push_back({{a, b}, polys[p].z0, polys[q].z0});
      }
    }
  }
  return out;
}

// The dividing lines with one seed per polygon at its vertices' mean.
std::string SeedFile(const std::vector<ZoLine>& lines, const std::vector<ZoPolygon>& polys) {
  std::string s = "Seeds\n";
  char buf[100];
  for (const ZoLine& l : lines) {
    s += "0 " + std::to_string(l.pts.size()) + "\n";
    for (const ZoPt& p : l.pts) {
      std::snprintf(buf, sizeof buf, "%.1f %.1f\n", p.x, p.y);
      s += buf;
    }
  }
  s += "0 0\n";
  for (size_t p = 0; p < polys.size(); ++p) {
    double x = 0, y = 0;
    for (const ZoPt& q : polys[p].ring) x += q.x, y += q.y;
    const double n = static_cast<double>(polys[p].ring.size());
    std::snprintf(buf, sizeof buf, "1 %zu %.0f %.0f\n", p + 1, x / n, y / n);
    s += buf;
  }
  s += "-1\n";
  for (size_t p = 0; p < polys.size(); ++p) {
    std::snprintf(buf, sizeof buf, "%zu %.6f\n", p + 1, polys[p].z0);
    s += buf;
  }
  return s;
}

// Rasterises the file into a new roughness grid (default in stored units) and reads it.
std::vector<int32_t> Rasterise(const qvtest::TempDir& dir, const CMapRegion& region, int32_t format,
                               const std::string& file, int32_t lower = 2, int32_t upper = 30000,
                               int32_t defaultValue = 15000) {
  CQVMap map;
  EXPECT_TRUE(map.CreateRoughnessGrid(region, dir / "out.grd", "Test", defaultValue));
  EXPECT_TRUE(map.FillFromFile(lower, upper, format, file)) << map.GetErrorNumber();
  EXPECT_TRUE(map.CloseGrid(true));
  return ReadGridValues(dir / "out.grd");
}

struct Probe : CQVMap {
  using CQVMap::MarkSegmentCrossings;
  const std::vector<int32_t>& Classes() const { return m_ClassTable; }
};

TEST(RoughRaster, GridLineAtOrBelow) {
  const std::vector<double> axis{0, 25, 50, 75};
  const std::pair<double, int32_t> cases[] = {{0, 0},   {24.9, 0}, {25, 1}, {74, 2}, {75, 2},
                                              {-5, -1}, {30, 1},   {80, 3}, {200, 3}};
  for (auto [p, i] : cases) EXPECT_EQ(CQVMap::GridLineAtOrBelow(axis, p), i) << p;
  EXPECT_EQ(CQVMap::GridLineAtOrBelow({10}, 10), 0);
  EXPECT_EQ(CQVMap::GridLineAtOrBelow({10}, 11), -1);
}

// One change line north through x = 60: 1.0 m west (its left), 0.03 m east; limits
// clamp 4.0 m to the upper limit and water to the lower.
TEST(RoughRaster, ChangeLineCellByCell) {
  qvtest::TempDir dir;
  const CMapRegion region = qvtest::Region(0, 0, 100, 100, 25);
  struct Case {
    double left, right;
    int32_t west, east;
  };
  const Case cases[] = {{1.0, 0.03, 10000, 300}, {4.0, 0.03, 30000, 300}, {1.0, 0.0, 10000, 2}};
  for (const Case& c : cases) {
    const std::string map =
        dir.Write("line.map", WaspMap({{{{60, -10}, {60, 110}}, c.left, c.right}}));
    const std::vector<int32_t> got = Rasterise(dir, region, 1241, map);
    ASSERT_EQ(got.size(), 25u);
    for (int j = 0; j < 5; ++j)
      for (int k = 0; k < 5; ++k)
        EXPECT_EQ(got[j * 5 + k], k <= 2 ? c.west : c.east) << j << "," << k << " " << c.left;
  }
  // A line that crosses nothing leaves the default everywhere.
  const std::string away = dir.Write("away.map", WaspMap({{{{500, 500}, {600, 600}}, 1.0, 0.1}}));
  EXPECT_EQ(Rasterise(dir, region, 1241, away), std::vector<int32_t>(25, 15000));
}

// A crossing exactly h = 12 m above a grid point marks that point's cell; 13 m marks the
// next point's.
TEST(RoughRaster, CrossingMarksByHalfSpacing) {
  qvtest::TempDir dir;
  const CMapRegion region = qvtest::Region(0, 0, 100, 100, 25);
  Probe map;
  ASSERT_TRUE(map.CreateRoughnessGrid(region, dir / "m.grd", "T", 0));
  std::vector<int16_t> cells(25, 0);
  map.MarkSegmentCrossings(cells, -10, 37, 110, 37);  // 12 above row 1
  map.MarkSegmentCrossings(cells, 13, -10, 13, 110);  // 13 right of column 0
  std::vector<int16_t> want(25, 0);
  for (int k = 0; k < 5; ++k) want[5 + k] = -13;
  for (int j = 0; j < 5; ++j) want[j * 5 + 1] = -1;
  EXPECT_EQ(cells, want);
  map.DiscardGrid();
}

TEST(RoughRaster, SeedsFillTheirSides) {
  qvtest::TempDir dir;
  const CMapRegion region = qvtest::Region(0, 0, 200, 200, 25);  // 9 x 9
  // A line north through x = 110; seeds 0.5 m west, 0.05 m east.
  const std::string two = dir.Write("two.rbs",
                                    "Seeds\n0 2\n110 -50\n110 250\n0 0\n"
                                    "1 1 30 40\n1 2 180 170\n-1\n1 0.5\n2 0.05\n");
  std::vector<int32_t> got = Rasterise(dir, region, 1243, two);
  ASSERT_EQ(got.size(), 81u);
  for (int j = 0; j < 9; ++j)
    for (int k = 0; k < 9; ++k) EXPECT_EQ(got[j * 9 + k], k <= 4 ? 5000 : 500) << j << "," << k;

  // One seed: its class reaches the marked cells and, through the last pass, the side
  // that has no seed is left with the default where no neighbour carries it on.
  const std::string one =
      dir.Write("one.rbs", "Seeds\n0 2\n110 -50\n110 250\n0 0\n1 1 30 40\n-1\n1 0.5\n");
  got = Rasterise(dir, region, 1243, one);
  for (int j = 0; j < 9; ++j) {
    for (int k = 0; k <= 4; ++k) EXPECT_EQ(got[j * 9 + k], 5000) << j << "," << k;
    EXPECT_EQ(got[j * 9 + 5], 5000) << j;  // takes its left neighbour in the last pass
    EXPECT_EQ(got[j * 9 + 6], 5000) << j;
  }

  // Same values share one class; above and below the limits they are clamped.
  const std::string clamp = dir.Write("clamp.rbs",
                                      "Seeds\n0 2\n110 -50\n110 250\n0 0\n"
                                      "1 1 30 40\n1 2 180 170\n-1\n1 7.5\n2 0.00001\n");
  got = Rasterise(dir, region, 1243, clamp);
  EXPECT_EQ(got[0], 30000);
  EXPECT_EQ(got[80], 2);
}

// Forty distinct seed values with three lines: more classes than the table's first room
// (2 x 3 + 29), every one kept. All lie in one area, so the first seed's class fills it.
TEST(RoughRaster, ManySeedClasses) {
  qvtest::TempDir dir;
  const CMapRegion region = qvtest::Region(0, 0, 975, 100, 25);  // 40 x 5
  std::string s = "Seeds\n0 2\n-50 -10\n-50 110\n0 2\n1025 -10\n1025 110\n0 2\n-60 -10\n-60 110\n0 0\n";
  for (int i = 0; i < 40; ++i)
    s += "1 " + std::to_string(i + 1) + " " + std::to_string(i * 20 + 5) + " 10\n";
  s += "-1\n";
  for (int i = 0; i < 40; ++i) s += std::to_string(i + 1) + " " + std::to_string(0.01 * (i + 1)) + "\n";
  Probe map;
  ASSERT_TRUE(map.CreateRoughnessGrid(region, dir / "out.grd", "Test", 15000));
  ASSERT_TRUE(map.FillFromFile(2, 30000, 1243, dir.Write("many.rbs", s)));
  EXPECT_EQ(map.Classes().size(), 40u);
  EXPECT_EQ(map.Classes().back(), 4000);
  ASSERT_TRUE(map.CloseGrid(true));
  EXPECT_EQ(ReadGridValues(dir / "out.grd"), std::vector<int32_t>(200, 100));
}

TEST(RoughRaster, UnreadableMapFails) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  const CMapRegion region = qvtest::Region(0, 0, 100, 100, 25);
  CQVMap map;
  ASSERT_TRUE(map.CreateRoughnessGrid(region, dir / "out.grd", "Test", 15000));
  EXPECT_FALSE(map.FillFromFile(2, 30000, 1241, dir / "missing.map"));
  EXPECT_NE(map.GetErrorNumber(), 0);
  EXPECT_EQ(map.m_Contours.GetCount(), 0);
  map.CloseGrid(true);
  EXPECT_EQ(ReadGridValues(dir / "out.grd"), std::vector<int32_t>(25, 15000));
}

// Five polygons tiling a 5 x 5 km square, as a shapefile with Z0 and burned by
// gdal_rasterize with pixel centres on the grid's points.
const std::vector<ZoPolygon>& FivePolygons() {
  static const std::vector<ZoPolygon> polys = {
      {{{0, 0}, {2000, 0}, {2400, 3200}, {1800, 5000}, {0, 5000}}, 0.03},
      {{{2400, 3200}, {3800, 3000}, {5000, 2800}, {5000, 5000}, {1800, 5000}}, 0.4},
      {{{2000, 0}, {3500, 0}, {3600, 1600}, {3800, 3000}, {2400, 3200}}, 1.0},
      {{{3600, 1600}, {5000, 1400}, {5000, 2800}, {3800, 3000}}, 0.1},
      {{{3500, 0}, {5000, 0}, {5000, 1400}, {3600, 1600}}, 0.0002},
  };
  return polys;
}

std::vector<double> GdalReference(const qvtest::TempDir& dir, int n) {
  GDALAllRegister();
  const std::string shp = dir / "poly.shp";
  GDALDriverH drv = GDALGetDriverByName("ESRI Shapefile");
  GDALDatasetH ds = GDALCreate(drv, shp.c_str(), 0, 0, 0, GDT_Unknown, nullptr);
  OGRLayerH layer = GDALDatasetCreateLayer(ds, "poly", nullptr, wkbPolygon, nullptr);
  OGRFieldDefnH fld = OGR_Fld_Create("Z0", OFTReal);
  OGR_L_CreateField(layer, fld, TRUE);
  OGR_Fld_Destroy(fld);
  for (const ZoPolygon& p : FivePolygons()) {
    OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
    OGR_F_SetFieldDouble(f, 0, p.z0);
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    for (const ZoPt& q : p.ring) OGR_G_AddPoint_2D(ring, q.x, q.y);
    OGR_G_AddPoint_2D(ring, p.ring[0].x, p.ring[0].y);
    OGRGeometryH poly = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(poly, ring);
    OGR_F_SetGeometryDirectly(f, poly);
    EXPECT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
    OGR_F_Destroy(f);
  }
  GDALClose(ds);
  const std::string tif = dir / "ref.tif";
  const char* args[] = {"-a", "Z0", "-tr", "25", "25", "-te", "-12.5", "-12.5", "5012.5", "5012.5",
                        "-ot", "Float64", "-at", "-init", "-1", nullptr};
  GDALRasterizeOptions* opts = GDALRasterizeOptionsNew(const_cast<char**>(args), nullptr);
  GDALDatasetH src = GDALOpenEx(shp.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  int err = 0;
  GDALDatasetH out = GDALRasterize(tif.c_str(), nullptr, src, opts, &err);
  GDALRasterizeOptionsFree(opts);
  GDALClose(src);
  std::vector<double> v(static_cast<size_t>(n) * n);
  if (!out) return {};
  // GDAL's rows run north to south; ours south to north.
  GDALRasterBandH band = GDALGetRasterBand(out, 1);
  for (int r = 0; r < n; ++r)
    EXPECT_EQ(GDALRasterIO(band, GF_Read, 0, n - 1 - r, n, 1, &v[static_cast<size_t>(r) * n], n, 1,
                           GDT_Float64, 0, 0),
              CE_None);
  GDALClose(out);
  return v;
}

// Distance from (x, y) to the segment a-b.
double SegmentDistance(double x, double y, ZoPt a, ZoPt b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}

TEST(RoughRaster, PolygonsAgainstGdalRasterize) {
  qvtest::TempDir dir;
  const int n = 201;
  const std::vector<double> ref = GdalReference(dir, n);
  ASSERT_EQ(ref.size(), static_cast<size_t>(n) * n);
  const std::vector<ZoLine> lines = SharedEdges(FivePolygons());
  ASSERT_EQ(lines.size(), 7u);
  const CMapRegion region = qvtest::Region(0, 0, 5000, 5000, 25);
  const std::string map = dir.Write("poly.map", WaspMap(lines));
  const std::string rbs = dir.Write("poly.rbs", SeedFile(lines, FivePolygons()));
  for (int32_t format : {1241, 1243}) {
    const std::vector<int32_t> got = Rasterise(dir, region, format, format == 1241 ? map : rbs);
    ASSERT_EQ(got.size(), ref.size());
    int compared = 0;
    for (int j = 0; j < n; ++j) {
      for (int k = 0; k < n; ++k) {
        const double x = 25.0 * k, y = 25.0 * j;
        bool near = false;
        for (const ZoLine& l : lines) near = near || SegmentDistance(x, y, l.pts[0], l.pts[1]) <= 25;
        if (near) continue;
        const double z = ref[static_cast<size_t>(j) * n + k];
        ASSERT_GE(z, 0) << j << "," << k;
        ++compared;
        EXPECT_EQ(got[static_cast<size_t>(j) * n + k], static_cast<int32_t>(std::trunc(z * 10000 + 0.5)))
            << format << " at " << x << "," << y;
      }
    }
    EXPECT_GT(compared, n * n * 8 / 10);
  }
}

}  // namespace
