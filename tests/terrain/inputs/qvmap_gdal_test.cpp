// Contour gridding against GDAL: gdal_contour's contours of an analytic hill, read through
// the shapefile import and gridded, give the hill back; roughness regions gridded from a
// contour file equal gdal_rasterize's burn of the same polygons.
#include "terrain/inputs/contours/qvmap.h"

#include "mapdata/formats/arcattributechoice.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/contourfixture.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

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
  double gt[6] = {-2.5, 5, 0, 1002.5, 0, -5};
  GDALSetGeoTransform(ds, gt);
  std::vector<double> row(n);
  for (int r = 0; r < n; ++r) {
    for (int c = 0; c < n; ++c) row[static_cast<size_t>(c)] = qvtest::HillHeight(5.0 * c, 1000 - 5.0 * r);
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, r, n, 1, row.data(), n, 1,
                           GDT_Float64, 0, 0),
              CE_None);
  }
  GDALClose(ds);
}

TEST(QVMapGdal, GdalContoursGridBackIntoTheHill) {
  qvtest::TempDir dir;
  WriteHillTiff(dir / "hill.tif");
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
  ASSERT_EQ(v.size(), 41u * 41u);
  int inside = 0, half = 0;
  double worst = 0;
  for (int j = 0; j < 41; ++j) {
    for (int i = 0; i < 41; ++i) {
      const double h = qvtest::HillHeight(25.0 * i, 25.0 * j);
      if (h < 5) continue;  // outside the outermost contour
      ++inside;
      const double d = std::fabs(v[static_cast<size_t>(j) * 41 + i] - h);
      if (d <= 2.5) ++half;
      worst = std::max(worst, d);
    }
  }
  EXPECT_GT(inside, 500);
  EXPECT_GE(half, inside * 95 / 100);
  EXPECT_LE(worst, 5.0);
}

// Every vertex of a contour file as "east,north,level" lines, the points gdal_grid takes.
void WriteVertices(const std::string& contours, const std::string& csv) {
  CMapConData set;
  set.m_nDataType = CMapConList::dtHeight;
  set.m_nContourType = CMapConList::ctNormal;
  ASSERT_GT(set.ReadFile(contours, 1201, false, 0, 0), 0) << contours;
  std::ofstream out(csv);
  out.precision(12);
  out << "x,y,z\n";
  for (int k = 0; k < set.GetCount(); ++k) {
    const CMapContour& c = *set.GetContour(static_cast<size_t>(k));
    for (size_t m = 0; m < c.m_Eastings.size(); ++m)
      out << c.m_Eastings[m] << "," << c.m_Northings[m] << "," << c.m_dValue << "\n";
  }
}

// gdal_grid's linear interpolation (over the Delaunay triangles of the vertices) at the
// nodes of an nx by ny lattice from (west, south) at spacing d, south row first; -9999
// outside the triangles.
std::vector<double> GdalLinear(const qvtest::TempDir& dir, const std::string& contours, double west,
                               double south, double d, int nx, int ny) {
  WriteVertices(contours, dir / "v.csv");
  {
    std::ofstream vrt(dir / "v.vrt");
    vrt << "<OGRVRTDataSource><OGRVRTLayer name=\"v\"><SrcDataSource>" << (dir / "v.csv")
        << "</SrcDataSource><GeometryType>wkbPoint</GeometryType>"
           "<GeometryField encoding=\"PointFromColumns\" x=\"x\" y=\"y\" z=\"z\"/>"
           "</OGRVRTLayer></OGRVRTDataSource>";
  }
  auto num = [](double v) { return std::to_string(v); };
  RunTool({"gdal_grid", "-q", "-a", "linear:radius=0:nodata=-9999", "-zfield", "z", "-ot", "Float64",
           "-txe", num(west - d / 2), num(west + (nx - 0.5) * d), "-tye", num(south - d / 2),
           num(south + (ny - 0.5) * d), "-outsize", std::to_string(nx), std::to_string(ny), "-l", "v",
           dir / "v.vrt", dir / "linear.tif"});
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen((dir / "linear.tif").c_str(), GA_ReadOnly);
  EXPECT_NE(ds, nullptr);
  if (!ds) return {};
  double gt[6];
  GDALGetGeoTransform(ds, gt);
  std::vector<double> raw(static_cast<size_t>(nx) * ny), out(raw.size());
  EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, nx, ny, raw.data(), nx, ny,
                         GDT_Float64, 0, 0),
            CE_None);
  GDALClose(ds);
  for (int r = 0; r < ny; ++r) {
    const int j = gt[5] < 0 ? ny - 1 - r : r;  // the file's rows may run north or south
    for (int i = 0; i < nx; ++i)
      out[static_cast<size_t>(j) * nx + i] = raw[static_cast<size_t>(r) * nx + i];
  }
  return out;
}

// A contour file gridded by the contours (value scale 100) and compared node by node with
// gdal_grid's linear interpolation of its vertices: the largest difference inside the
// vertices' triangles, in metres.
struct Gridded {
  std::vector<double> heights;  // metres, south row first
  double largestDifference = 0;
  int compared = 0;
};
Gridded GridAndCompare(const qvtest::TempDir& dir, const std::string& contours, int32_t west,
                       int32_t south, int32_t east, int32_t north, double d, double defaultHeight) {
  Gridded g;
  CMapRegion region = qvtest::Region(west, south, east, north, d);
  CQVMap map;
  EXPECT_TRUE(map.CreateOutputGrid(region, dir / "h.grd", "Heights", 1, 100, 1,
                                   static_cast<int32_t>(defaultHeight * 100)));
  EXPECT_TRUE(map.Fill(1201, {contours})) << map.GetErrorNumber();
  EXPECT_TRUE(map.CloseGrid(true));
  const int nx = region.GetNumX(), ny = region.GetNumY();
  for (int32_t v : qvtest::ReadGridValues(dir / "h.grd")) g.heights.push_back(v / 100.0);
  EXPECT_EQ(g.heights.size(), static_cast<size_t>(nx) * ny);
  const std::vector<double> linear = GdalLinear(dir, contours, west, south, d, nx, ny);
  for (size_t k = 0; k < linear.size() && k < g.heights.size(); ++k) {
    if (linear[k] == -9999) continue;
    ++g.compared;
    g.largestDifference = std::max(g.largestDifference, std::fabs(g.heights[k] - linear[k]));
  }
  return g;
}

// A lone hill (110 to 200 m, contours 50 m apart) 5 km from the nearest other contour
// (100 m): between that contour and the hill the heights climb from 100 to 110 m and no
// lower, where the Akima curve, steered by its steep tangent at the hill's foot, dipped
// to -142 m; no node anywhere leaves the range of the contours and of the boundary (whose
// corners far from any contour take the default height, 0). The heights stay within a
// contour interval (10 m) of gdal_grid's linear interpolation of the same vertices.
TEST(QVMapGdal, ALoneHillFarFromTheOthersStaysBetweenItsContours) {
  qvtest::TempDir dir;
  CMapConData set;
  set.m_nDataType = CMapConList::dtHeight;
  set.m_nContourType = CMapConList::ctNormal;
  auto add = [&set](double level, std::vector<double> e, std::vector<double> n) {
    auto c = std::make_unique<CMapContour>(level, static_cast<int32_t>(e.size()));
    c->m_Eastings = std::move(e);
    c->m_Northings = std::move(n);
    c->CalcExtents();
    set.AddContour(std::move(c));
    set.RegisterContour(level, 0, static_cast<size_t>(set.GetCount() - 1));
  };
  add(90, {500, 500}, {-100, 10100});  // two straight contours across the region's west
  add(100, {1000, 1000}, {-100, 10100});
  for (double level = 110; level <= 200; level += 10) {
    const double r = 600 - (level - 110) * 5;
    std::vector<double> e, n;
    for (int k = 0; k <= 72; ++k) {
      e.push_back(7000 + r * std::cos((k % 72) * M_PI / 36));
      n.push_back(5000 + r * std::sin((k % 72) * M_PI / 36));
    }
    add(level, e, n);
  }
  ASSERT_EQ(set.WriteFile(dir / "lone.cth", 1201, 0), 1);
  const Gridded g = GridAndCompare(dir, dir / "lone.cth", 0, 0, 10000, 10000, 100, 0);
  ASSERT_EQ(g.heights.size(), 101u * 101u);
  double lowest = 1e9, highest = -1e9, lowestEast = 1e9;
  for (int j = 0; j <= 100; ++j) {
    for (int i = 0; i <= 100; ++i) {
      const double h = g.heights[static_cast<size_t>(j) * 101 + i];
      lowest = std::min(lowest, h);
      highest = std::max(highest, h);
      if (i > 10) lowestEast = std::min(lowestEast, h);  // east of the 100 m contour
    }
  }
  // The crest over the top contour rises at most 0.7 of the nominal interval (5 m).
  EXPECT_GE(lowest, 0 - 0.01);
  EXPECT_LE(highest, 200 + 3.5 + 0.01);
  EXPECT_GE(lowestEast, 100 - 0.01);
  EXPECT_GT(g.compared, 1000);
  EXPECT_LE(g.largestDifference, 10.0);
  std::printf("lone hill: heights %.2f to %.2f m; largest difference from gdal_grid linear %.2f m"
              " over %d nodes\n", lowest, highest, g.largestDifference, g.compared);
}

// The sample's contour file (10 m contours, 10 to 300 m) over its extent at 50 m: every
// node within a contour interval of gdal_grid's linear interpolation of the same vertices
// (before the tangents were held it was 19 m off), none below the default height nor
// above the highest contour with its crest. Where the two differ by a whole interval, a
// node lies between two crossings of one contour, which the contours keep at its level
// and a triangle across to the next contour does not.
TEST(QVMapGdal, TheSamplesContoursGridWithinAnIntervalOfGdalLinear) {
  qvtest::TempDir dir;
  const std::string contours = std::string(QV_SAMPLES_DIR) + "/Sample/Contours/SampleHill.CTH";
  const Gridded g = GridAndCompare(dir, contours, 409000, 5609000, 417000, 5617000, 50, 0);
  ASSERT_EQ(g.heights.size(), 161u * 161u);
  const auto [lo, hi] = std::minmax_element(g.heights.begin(), g.heights.end());
  EXPECT_GE(*lo, 0 - 0.01);
  EXPECT_LE(*hi, 300 + 3.5 + 0.01);
  EXPECT_GT(g.compared, 20000);
  EXPECT_LE(g.largestDifference, 10.0 + 0.01);
  std::printf("sample: heights %.2f to %.2f m; largest difference from gdal_grid linear %.2f m"
              " over %d nodes\n", *lo, *hi, g.largestDifference, g.compared);
}

struct Polygon {
  std::vector<std::pair<double, double>> pts;  // closed: the first point repeated
  double z0;
};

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
    set.RegisterContour(p.z0, 0, static_cast<size_t>(set.GetCount() - 1));
  }
  ASSERT_EQ(set.WriteFile(dir / "r.ctr", 1201, 0), 1);
  // The same polygons as a shapefile, through GeoJSON.
  {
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
      if (EdgeDistance(polys, 10.0 * i, 10.0 * j) <= 0.001) {
        ++skipped;
        continue;
      }
      ++compared;
      const double g = burnt[static_cast<size_t>(n - 1 - j) * n + i];
      EXPECT_EQ(ours[static_cast<size_t>(j) * n + i], static_cast<int32_t>(std::lround(g * 10000)))
          << i << " " << j;
    }
  }
  EXPECT_GT(skipped, 10);
  EXPECT_GT(compared, 9000);
}

}  // namespace
