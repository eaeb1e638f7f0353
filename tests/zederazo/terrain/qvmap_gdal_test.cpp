// Contour gridding against GDAL: gdal_contour's contours of an analytic hill, read through
// the shapefile import and gridded, give the hill back; roughness regions gridded from a
// contour file equal gdal_rasterize's burn of the same polygons.
#include "zederazo/terrain/qvmap.h"

#include "mapdata/formats/arcattributechoice.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "tests/support/tempdir.h"
#include "tests/zederazo/terrain/contourfixture.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A failed ASSERT leaves only this helper, not the calling test, which goes on. The callers
// therefore need their own checks on the files the tool should have written.
void RunTool(const std::vector<std::string>& args) {
  plat::Process p;
  ASSERT_TRUE(p.Start(args)) << args[0];
  ASSERT_TRUE(p.Wait(120000));
  EXPECT_EQ(p.ExitCode(), 0u) << args[0];
}

// The hill sampled every 5 m over 0 .. 1000 m, pixel centres on the 5 m lattice.
void WriteHillTiff(const std::string& path) {
  GDALAllRegister();
  const int n = 201;
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), n, n, 1, GDT_Float64,
                               nullptr);
  ASSERT_NE(ds, nullptr);
  // The origin is the outer corner of the top left pixel, half a pixel outside the first sample:
  // -2.5 + 2.5 = 0 east and 1002.5 - 2.5 = 1000 north. The last step is negative because rows run
  // southwards.
  double gt[6] = {-2.5, 5, 0, 1002.5, 0, -5};
  GDALSetGeoTransform(ds, gt);
  std::vector<double> row(n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) row[static_cast<size_t>(c)] = qvtest::HillHeight(5.0 * c, 1000 - 5.0 * r);
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, r, n, 1, row.data(), n, 1,
                           GDT_Float64, 0, 0),
              CE_None);
  }
  // Closing writes out what GDAL still holds in memory; gdal_contour runs as another process and
  // would otherwise find an unfinished file.
  GDALClose(ds);
}

TEST(QVMapGdal, GdalContoursGridBackIntoTheHill) {
  qvtest::TempDir dir;
  WriteHillTiff(dir / "hill.tif");
  // Contours lie 5 m apart in height, and each carries its height in the ELEV attribute. The
  // tolerances at the end of the test follow from this interval.
  RunTool({"gdal_contour", "-q", "-i", "5", "-a", "ELEV", dir / "hill.tif", dir / "c.shp"});
  CMapRegion region = qvtest::Region(0, 0, 1000, 1000, 25);
  plat::ScopedScriptedMessages messages;
  ScopedScriptedAttributeChoice choice;
  for (int k = 0; k < 4; ++k) choice.QueueAnswer(2);  // ID, ELEV
  CQVMap map;
  ASSERT_TRUE(map.CreateOutputGrid(region, dir / "h.grd", "Hill", 1, 1, 1, 0));
  ASSERT_TRUE(map.Fill(1251, {dir / "c.shp"})) << map.GetErrorNumber();
  ASSERT_TRUE(map.CloseGrid(true));
  ASSERT_FALSE(choice.Requests().empty());
  const auto v = qvtest::ReadGridValues(dir / "h.grd");
  // 1000 / 25 + 1 = 41 nodes each way, stored row by row from the south.
  ASSERT_EQ(v.size(), 41u * 41u);
  int inside = 0, half = 0;
  double worst = 0;
  for (int j = 0; j < 41; ++j) {
    for (int i = 0; i < 41; ++i) {
      const double h = qvtest::HillHeight(25.0 * i, 25.0 * j);
      if (h < 5) continue;  // outside the outermost contour
      ++inside;
      const double d = std::fabs(v[static_cast<size_t>(j) * 41 + i] - h);
      // 2.5 m is half the contour interval. At least 95 percent of the nodes must come this close,
      // and no node may be off by more than one full interval.
      if (d <= 2.5) ++half;
      worst = std::max(worst, d);
    }
  }
  // Makes sure enough nodes were compared; with none inside, the two checks below would pass
  // without proving anything.
  EXPECT_GT(inside, 500);
  EXPECT_GE(half, inside * 95 / 100);
  EXPECT_LE(worst, 5.0);
}

struct Polygon {
  std::vector<std::pair<double, double>> pts;  // closed: the first point repeated
  double z0;
};

// Shortest distance from a point to any polygon edge. The position along the edge is clamped to 0
// .. 1 so that beyond an end the corner counts: for the edge (450, 450) to (500, 450) and the
// point (510, 450), t is 1.2, becomes 1, and the distance is 10. Two equal neighbouring points
// would divide by zero, so the polygons must not contain them.
double EdgeDistance(const std::vector<Polygon>& polys, double x, double y) {
  double best = 1e30;
  for (const Polygon& p : polys) {
    for (size_t k = 0; k + 1 < p.pts.size(); ++k) {
      const auto [ax, ay] = p.pts[k];
      const auto [bx, by] = p.pts[k + 1];
      const double dx = bx - ax, dy = by - ay;
      const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      best = std::min(best, std::hypot(x - ax - t * dx, y - ay - t * dy));
    }
  }
  return best;
}

// The polygons overlap, so their order matters: gdal_rasterize burns them in turn and a later one
// replaces an earlier one. Both files are written from the same list in the same order to keep the
// results comparable.
TEST(QVMapGdal, RoughnessRegionsEqualGdalRasterize) {
  qvtest::TempDir dir;
  const std::vector<Polygon> polys = {
      {{{105.5, 95.25}, {640, 120}, {700, 610.5}, {130, 560}, {105.5, 95.25}}, 0.4},
      {{{400, 300}, {900, 340}, {650, 880}, {400, 300}}, 0.0002},
      {{{20, 700}, {300, 690}, {310, 990}, {20, 700}}, 0.1},
      {{{450, 450}, {500, 450}, {500, 500}, {450, 500}, {450, 450}}, 1.5},  // edges on nodes
  };
  // The contour file.
  CMapConData set;
  set.m_nDataType = CMapConList::dtRoughness;
  set.m_nContourType = CMapConList::ctRegion;
  // The value for nodes outside all polygons; it must equal the -init value given to
  // gdal_rasterize below.
  set.m_dDefaultValue = 0.03;
  for (const Polygon& p : polys) {
    auto c = std::make_unique<CMapContour>(p.z0, 0, static_cast<int32_t>(p.pts.size()),
                                           CMapConList::ctRegion);
    for (auto [x, y] : p.pts) {
      c->m_Eastings.push_back(x);
      c->m_Northings.push_back(y);
    }
    c->CalcExtents();
    set.AddContour(std::move(c));
    // Registers the contour by its index, so it has to follow AddContour, which makes it the last
    // one. The value is taken from p because c has been moved away.
    set.RegisterContour(p.z0, 0, static_cast<size_t>(set.GetCount() - 1));
  }
  ASSERT_EQ(set.WriteFile(dir / "r.ctr", 1201, 0), 1);
  // The same polygons as a shapefile, through GeoJSON.
  {
    // The stream lives in its own block so that the file is closed and complete before ogr2ogr
    // reads it.
    std::ofstream js(dir / "r.geojson");
    js << "{\"type\":\"FeatureCollection\",\"features\":[";
    for (size_t k = 0; k < polys.size(); ++k) {
      js << (k ? "," : "") << "{\"type\":\"Feature\",\"properties\":{\"Z0\":" << polys[k].z0
         << "},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[";
      for (size_t m = 0; m < polys[k].pts.size(); ++m)
        js << (m ? "," : "") << "[" << polys[k].pts[m].first << "," << polys[k].pts[m].second << "]";
      js << "]]}}";
    }
    js << "]}";
  }
  RunTool({"ogr2ogr", "-q", "-f", "ESRI Shapefile", dir / "r.shp", dir / "r.geojson"});
  const int n = 101;  // 0 .. 1000 at 10 m
  // The extent reaches 5 m, half a pixel, beyond the region on each side. That puts pixel centres
  // on the grid nodes 0, 10 .. 1000 and gives 1010 / 10 = 101 pixels each way.
  RunTool({"gdal_rasterize", "-q", "-a", "Z0", "-l", "r", "-init", "0.03", "-ot", "Float64", "-te",
           "-5", "-5", "1005", "1005", "-tr", "10", "10", dir / "r.shp", dir / "r.tif"});

  CMapRegion region = qvtest::Region(0, 0, 1000, 1000, 10);
  CQVMap map;
  ASSERT_TRUE(map.CreateRoughnessGrid(region, dir / "r.grd", "Rough", 300));
  map.SetContourTypeOverride(3);
  ASSERT_TRUE(map.Fill(1201, {dir / "r.ctr"}));
  ASSERT_TRUE(map.CloseGrid(true));
  const auto ours = qvtest::ReadGridValues(dir / "r.grd");
  ASSERT_EQ(ours.size(), static_cast<size_t>(n * n));

  GDALAllRegister();
  GDALDatasetH ds = GDALOpen((dir / "r.tif").c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  std::vector<double> burnt(static_cast<size_t>(n) * n);
  ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, n, n, burnt.data(), n, n,
                         GDT_Float64, 0, 0),
            CE_None);
  GDALClose(ds);
  int compared = 0, skipped = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // On an edge, rounding alone may decide whether a node is inside, so the two programs may
      // differ there without either being wrong.
      if (EdgeDistance(polys, 10.0 * i, 10.0 * j) <= 0.001) {
        ++skipped;
        continue;
      }
      ++compared;
      // The raster starts in the north and the grid in the south, so row j = 0 is compared with
      // raster row 100.
      const double g = burnt[static_cast<size_t>(n - 1 - j) * n + i];
      // The grid holds roughness as whole ten-thousandths: 0.4 is 4000 and 0.0002 is 2. Rounding
      // is needed because the product may fall just below the whole number.
      EXPECT_EQ(ours[static_cast<size_t>(j) * n + i], static_cast<int32_t>(std::lround(g * 10000)))
          << i << " " << j;
    }
  }
  // The 50 m square alone has 20 nodes on its edges, so fewer skips would mean that EdgeDistance
  // no longer finds them.
  EXPECT_GT(skipped, 10);
  EXPECT_GT(compared, 9000);
}

}  // namespace
