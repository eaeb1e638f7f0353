// The contour export checked against GDAL's own tools on the same grids: gdal_contour for
// the lines, OGR's WAsP driver for the map files, gdal_rasterize and gdal_polygonize for
// the roughness areas.
#include "gridviewer/contourexport.h"

#include "platform/process.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/contours/mapcontour.h"
#include "tests/support/tempdir.h"

#include <cpl_error.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace contourexport_gdal_test {

struct Pt {
  double x, y;
};

// A grid of real values (row 0 south) on points from (x0, y0) at spacing d.
struct RealGrid {
  int32_t nc, nr;
  double x0, y0, d;
  std::vector<std::vector<double>> rows;
  // A copied vector of row pointers would still point at the source's rows, so Grid() refills this
  // table whenever it is called. It is mutable because Grid() is const.
  mutable std::vector<const void*> table;  // made by Grid(): copies of the grid move
  RealGrid(int32_t c, int32_t r, double ox, double oy, double spacing,
           const std::function<double(int32_t, int32_t)>& f)
      : nc(c), nr(r), x0(ox), y0(oy), d(spacing) {
    rows.assign(static_cast<size_t>(nr), std::vector<double>(static_cast<size_t>(nc)));
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i) rows[j][i] = f(i, j);
  }
  // The returned grid borrows the table and the row buffers, so this object must stay alive and
  // unchanged while an export job uses it.
  ContourGrid Grid() const {
    table.clear();
    for (auto& row : rows) table.push_back(row.data());
    ContourGrid g;
    // Goes with the double rows here, as 2 goes with the int16_t rows that RoughGrid puts in their
    // place; the type and the row pointers must change together.
    g.valueType = 5;
    g.rows = table.data();
    g.nc = nc;
    g.nr = nr;
    g.x0 = x0;
    g.y0 = y0;
    // The far corner is the last point itself, not an outer cell edge: 25 columns at 12.5 end 300
    // past x0, not 312.5.
    g.x1 = x0 + d * (nc - 1);
    g.y1 = y0 + d * (nr - 1);
    return g;
  }
  double X1() const { return x0 + d * (nc - 1); }
  double Y1() const { return y0 + d * (nr - 1); }
};

// A tool that cannot be started, does not finish within the wait or exits with another code than 0
// gives false, so a machine without the GDAL tools fails these tests instead of skipping them.
bool RunTool(const std::vector<std::string>& argv) {
  plat::Process p;
  if (!p.Start(argv)) return false;
  return p.Wait(120000) && p.ExitCode() == 0;
}

// The grid as a GeoTIFF whose pixel centres are the grid points.
void WriteTiff(const std::string& path, const RealGrid& g, GDALDataType type = GDT_Float64) {
  GDALAllRegister();
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), g.nc, g.nr, 1, type, nullptr);
  // The assertion leaves just this helper. The calling test runs on and then fails when a tool
  // cannot read the file.
  ASSERT_NE(ds, nullptr);
  // The origin of a geotransform is the outer corner of the north-west pixel, so half a cell is
  // added on both axes. For the cone, 500000.25 - 6.25 gives 499994 in the west and 6100250.5 +
  // 6.25 gives 6100256.75 in the north. The row step is negative because the rows run southwards.
  double gt[6] = {g.x0 - g.d / 2, g.d, 0, g.Y1() + g.d / 2, 0, -g.d};
  GDALSetGeoTransform(ds, gt);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  for (int32_t k = 0; k < g.nr; ++k) {
    // Raster row 0 is the northernmost, which is the last one here: with 21 rows, k = 0 takes
    // rows[20]. The row is copied because GDALRasterIO wants a writable buffer even when it writes
    // to the file.
    std::vector<double> row = g.rows[static_cast<size_t>(g.nr - 1 - k)];
    EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, k, g.nc, 1, row.data(), g.nc, 1, GDT_Float64, 0, 0),
              CE_None);
  }
  // Closing flushes the raster to disk; the tools run as separate processes and need the finished
  // file.
  GDALClose(ds);
}

// Calls f(feature) for every feature of the first layer of a vector file.
void ForFeatures(const std::string& path, const std::function<void(OGRFeatureH)>& f,
                 const char* const* drivers = nullptr) {
  // The WAsP driver reports the map file's unknown projection line; that is expected.
  struct Quiet {
    // Tying the handler to a scope restores it on the early return of a failed assertion as well.
    Quiet() { CPLPushErrorHandler(CPLQuietErrorHandler); }
    ~Quiet() { CPLPopErrorHandler(); }
  } quiet;
  GDALAllRegister();
  // A null driver list lets GDAL try its drivers in turn, while a named one keeps the map file
  // from being opened as some other format.
  GDALDatasetH vec = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, drivers, nullptr, nullptr);
  ASSERT_NE(vec, nullptr) << path;
  OGRLayerH layer = GDALDatasetGetLayer(vec, 0);
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    f(feature);
    // The geometry belongs to the feature and dies with it here, so a callback has to copy the
    // points it wants to keep.
    OGR_F_Destroy(feature);
  }
  GDALClose(vec);
}

// Collections and polygons hold their vertices in child geometries, so these are walked
// recursively until a geometry without children yields its points. The parts are joined into one
// flat list, which suits the vertex matching but loses where one line ends and the next begins.
void AddPoints(OGRGeometryH g, std::vector<Pt>& to) {
  if (OGR_G_GetGeometryCount(g) > 0) {
    for (int n = 0; n < OGR_G_GetGeometryCount(g); ++n) AddPoints(OGR_G_GetGeometryRef(g, n), to);
    return;
  }
  for (int n = 0; n < OGR_G_GetPointCount(g); ++n)
    to.push_back({OGR_G_GetX(g, n), OGR_G_GetY(g, n)});
}

// The vertices of gdal_contour's lines at one level (nudged as the tracing nudges).
std::vector<Pt> GdalLevel(const qvtest::TempDir& dir, const std::string& tif, double level,
                          const char* noData, int k) {
  // The number k keeps the shapefiles of several levels apart within one directory.
  const std::string shp = dir / ("level" + std::to_string(k) + ".shp");
  char text[64];
  // Seventeen significant digits carry a double through text unchanged, so the tool contours at
  // exactly the nudged value.
  std::snprintf(text, sizeof text, "%.17g", NudgedLevel(level));
  std::vector<std::string> argv = {"gdal_contour", "-q", "-f", "ESRI Shapefile"};
  // WriteTiff stores no missing value in the file, so the tool must be told of it here.
  if (noData) argv.insert(argv.end(), {"-snodata", noData});
  argv.insert(argv.end(), {"-fl", text, tif, shp});
  // A fatal assertion is not allowed in a function that returns a value. If the tool fails, the
  // run goes on, ForFeatures reports the file it cannot open and the returned list is empty.
  EXPECT_TRUE(RunTool(argv));
  std::vector<Pt> points;
  ForFeatures(shp, [&](OGRFeatureH f) { AddPoints(OGR_F_GetGeometryRef(f), points); });
  return points;
}

// Each point of from has a point of in within the tolerance; returns how many do not.
size_t Unmatched(const std::vector<Pt>& from, const std::vector<Pt>& in, double tolerance,
                 const char* what) {
  // The distance is tested per axis, so the tolerance is a square and not a circle. An empty from
  // gives 0 whatever in holds, which is why callers compare in both directions: one finds stray
  // points, the other finds gaps.
  size_t missing = 0;
  for (const Pt& p : from) {
    const bool hit = std::any_of(in.begin(), in.end(), [&](const Pt& q) {
      return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
    });
    // Misses past the third are counted but not printed: with five of them, three messages appear
    // and 5 is returned.
    if (!hit && ++missing <= 3) ADD_FAILURE() << what << ": unmatched " << p.x << " " << p.y;
  }
  return missing;
}

// Gathers the vertices of all contours at one level into one list, the same flat form that
// GdalLevel returns, so the two can be matched point by point.
std::vector<Pt> PointsOf(const CMapConList& set, double value) {
  std::vector<Pt> points;
  for (int k = 0; k < set.GetCount(); ++k) {
    const CMapContour& c = *set.GetContour(k);
    if (std::fabs(c.m_dValue - value) > 1e-9) continue;
    for (size_t p = 0; p < c.m_Eastings.size(); ++p)
      points.push_back({c.m_Eastings[p], c.m_Northings[p]});
  }
  return points;
}

// One surface and the levels to trace on it. With hole set, -999 is treated as missing both in the
// export job and in gdal_contour.
struct LineCase {
  const char* what;
  RealGrid grid;
  std::vector<double> levels;
  bool hole;
};

// Takes gdal_contour's vertices as the reference and holds three results against them for each
// level: the set traced in memory, the own file read back and the WAsP map read by OGR.
TEST(ContourExportGdalTest, LinesLieOnGdalContoursInEveryOutput) {
  const double x0 = 500000.25, y0 = 6100000.5;
  // The surfaces aim at hard spots. The cone's top lies between nodes, so level 980 is a tiny ring
  // round the single node (12, 10), which has about 983. In "saddle cells" the centre is the
  // middle of a cell whose corners are 0.25 and -0.25 crosswise, so level 0 can be joined in two
  // ways. In "hole", levels such as 125 and 160 equal node values exactly.
  const std::vector<LineCase> cases = {
      {"cone",
       RealGrid(25, 21, x0, y0, 12.5,
                [](int32_t i, int32_t j) { return 1000 - 40 * std::hypot(i - 12.3, j - 9.7); }),
       {500, 700, 850, 950, 980},
       false},
      {"saddle",
       RealGrid(
           21, 19, x0, y0, 10,
           [](int32_t i, int32_t j) { return (i - 10.4) * (i - 10.4) - (j - 9.3) * (j - 9.3); }),
       {-40, -10, 0, 5, 30},
       false},
      {"saddle cells",
       RealGrid(21, 19, x0, y0, 10, [](int32_t i, int32_t j) { return (i - 10.5) * (j - 9.5); }),
       {-20, -1, 0, 3},
       false},
      {"hole",
       RealGrid(13, 11, x0, y0, 10,
                [](int32_t i, int32_t j) { return i == 6 && j == 5 ? -999 : 100 + 10 * i + j; }),
       {125, 155.5, 160, 165.5, 172},
       true},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.what);
    qvtest::TempDir dir;
    const std::string tif = dir / "grid.tif";
    WriteTiff(tif, c.grid);
    ContourExportJob job;
    // The job borrows the rows of the case's grid; the cases vector is const and outlives the job.
    job.grid = c.grid.Grid();
    job.grid.hasNoData = c.hole ? 1 : 0;
    job.grid.noData = -999;
    job.levels = c.levels;
    job.title = c.what;
    // Traced in memory without going through a file, so a mismatch here points at the tracing and
    // one found only in the files at their writing or reading.
    CMapConData set;
    std::string error;
    ASSERT_TRUE(MakeExportSet(job, set, error)) << error;
    // The own file read back, and the WAsP map through OGR.
    job.path = dir / "lines.cth";
    ASSERT_TRUE(ExportContourFile(job, error)) << error;
    CMapConData own;
    own.m_nDataType = CMapConList::dtHeight;
    own.m_nContourType = CMapConList::ctNormal;
    ASSERT_GT(own.ReadFile(job.path, CMapConList::fmtOwn, false, 0, 0), 0);
    // The same job is written a second time; only the path and the output type change.
    job.path = dir / "lines.map";
    job.outputType = 1;
    ASSERT_TRUE(ExportContourFile(job, error)) << error;
    // Keyed by the exact height. The levels are whole or half numbers, which doubles hold exactly,
    // so the lookup further down can use the level itself. A height read back differently would
    // leave that lookup empty, and its crossings would then be reported as unmatched.
    std::map<double, std::vector<Pt>> wasp;
    const char* const waspDriver[] = {"WAsP", nullptr};
    ForFeatures(
        job.path,
        [&](OGRFeatureH f) {
          // A failed assertion in this callback skips one feature; ForFeatures still destroys it
          // and reads on.
          OGRGeometryH g = OGR_F_GetGeometryRef(f);
          ASSERT_NE(g, nullptr);
          // Heights come as the lines' z or as their one field.
          const double z =
              OGR_F_GetFieldCount(f) > 0 ? OGR_F_GetFieldAsDouble(f, 0) : OGR_G_GetZ(g, 0);
          AddPoints(g, wasp[z]);
        },
        waspDriver);

    for (size_t k = 0; k < c.levels.size(); ++k) {
      SCOPED_TRACE(c.levels[k]);
      std::vector<Pt> ref =
          GdalLevel(dir, tif, c.levels[k], c.hole ? "-999" : nullptr, static_cast<int>(k));
      // gdal_contour carries lines half a cell past the outer points and into the hole's
      // cells; those ends cross no edge between two points and are left out.
      std::vector<Pt> crossings;
      // Leaves the vertices that lie on an edge between two valid points, since just those can be
      // expected from the tracing.
      for (const Pt& p : ref) {
        const double e = 1e-9;
        if (p.x < c.grid.x0 - e || p.x > c.grid.X1() + e || p.y < c.grid.y0 - e ||
            p.y > c.grid.Y1() + e)
          continue;
        // In grid units the hole at (6, 5) spoils the block from 5 to 7 by 4 to 6. The test is
        // strict, so a vertex on the rim stays: (5, 4.5) lies between two valid points and is
        // kept, while (5.5, 5) lies on an edge that ends at the hole and is dropped.
        const double i = (p.x - c.grid.x0) / c.grid.d, j = (p.y - c.grid.y0) / c.grid.d;
        if (c.hole && i > 5 + 1e-9 && i < 7 - 1e-9 && j > 4 + 1e-9 && j < 6 - 1e-9) continue;
        crossings.push_back(p);
      }
      const std::vector<Pt> traced = PointsOf(set, c.levels[k]);
      EXPECT_EQ(traced.empty(), crossings.empty());
      // A millionth of the spacing, 0.0000125 for the cone's 12.5, leaves room for little more
      // than rounding. The file checks below use fixed, wider tolerances in map units instead:
      // 0.01 for the own file and 0.5 for the WAsP map.
      const double cell = 1e-6 * c.grid.d;
      EXPECT_EQ(Unmatched(traced, crossings, cell, "traced"), 0u);
      EXPECT_EQ(Unmatched(crossings, traced, cell, "gdal_contour"), 0u);
      const std::vector<Pt> read = PointsOf(own, c.levels[k]);
      EXPECT_EQ(Unmatched(read, crossings, 0.01, "own file"), 0u);
      EXPECT_EQ(Unmatched(crossings, read, 0.01, "own file"), 0u);
      const std::vector<Pt>& map = wasp[c.levels[k]];
      EXPECT_EQ(Unmatched(map, crossings, 0.5, "WAsP map"), 0u);
      EXPECT_EQ(Unmatched(crossings, map, 0.5, "WAsP map"), 0u);
      if (c.hole)  // no line runs into the hole's cells
        for (const Pt& p : traced) {
          // A traced vertex may end on the rim of the block, as at i = 5, but none may lie inside
          // it.
          const double i = (p.x - c.grid.x0) / c.grid.d, j = (p.y - c.grid.y0) / c.grid.d;
          EXPECT_FALSE(i > 5 && i < 7 && j > 4 && j < 6) << p.x << " " << p.y;
        }
    }
  }
}

// Classes (roughness in metres) of a smooth field with islands, and one missing point.
int16_t RoughClass(int32_t i, int32_t j) {
  // The first matching rule wins, so the order of the tests shapes the classes. Node (21, 14) is
  // 0.67 from this centre and gets 300, while (26, 14) at 4.7 falls in the ring and gets 5000.
  // Values are ten-thousandths of a metre, so 5000 is 0.5 m.
  const double r = std::hypot(i - 21.3, j - 14.6);
  if (r < 2.6) return 300;  // island of the west class in the 0.5 ring
  if (r < 6.3) return 5000;
  // Has to precede the west test: node (3, 22) is 3.2 from this centre and gets 1000, though 3 +
  // 0.4 * 22 = 11.8 would otherwise make it 300.
  if (std::hypot(i - 6.2, j - 22.1) < 3.4) return 1000;  // island of the default
  if (i + 0.4 * j < 12) return 300;
  if (j > 24) return 2000;
  return 1000;
}

struct RoughGrid {
  // The grid points into the table and the table into these rows, so a copy of this object would
  // still refer to the source's memory. Use it in place.
  std::vector<std::vector<int16_t>> rows;
  std::vector<const void*> table;
  ContourGrid grid;
  // Used for the position, spacing and size of the grid. Its values lack the missing point set
  // below, so compare classes through At() instead.
  RealGrid real;
  RoughGrid(int32_t nc, int32_t nr, double x0, double y0, double d)
      : real(nc, nr, x0, y0, d, [](int32_t i, int32_t j) { return RoughClass(i, j); }) {
    rows.assign(static_cast<size_t>(nr), std::vector<int16_t>(static_cast<size_t>(nc)));
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i) rows[j][i] = RoughClass(i, j);
    rows[14][26] = -999;  // counts as the default (0.1): a one-point island in the 0.5 ring
    for (auto& r : rows) table.push_back(r.data());
    // Takes the extent from the real grid and then replaces the type and the rows, because the
    // table that came with it points at doubles.
    grid = real.Grid();
    grid.valueType = 2;
    grid.rows = table.data();
    grid.hasNoData = 1;
    grid.noData = -999;
  }
  // The class at a node, missing counted as the default.
  double At(int32_t i, int32_t j) const {
    // A stored 5000 gives 0.5, and the missing point gives 1000 / 10000 = 0.1, the same default
    // that the jobs pass as 1000.
    const int16_t v = rows[j][i];
    return (v == -999 ? 1000 : v) / 10000.0;
  }
};

std::string FieldName(OGRFeatureH f, int k) {
  std::string name = OGR_Fld_GetNameRef(OGR_F_GetFieldDefnRef(f, k));
  // Lower case lets the caller look for "right" whatever the driver's capitals. The cast matters
  // because tolower is undefined for negative char values.
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name;
}

// Checks the two roughness values of each exported line against the grid itself: beside the middle
// of a segment, the nearest node on either side must have the class the line states for that side.
TEST(ContourExportGdalTest, WaspRoughnessLinesHaveTheNodeClassesOnEachSide) {
  RoughGrid g(40, 32, 600000.5, 6200000.25, 20);
  qvtest::TempDir dir;
  ContourExportJob job;
  job.grid = g.grid;
  // Turns stored classes into metres, so 300 stands for 0.03; the default below is given in stored
  // units too.
  job.valueScale = 10000;
  job.roughness = true;
  job.outputType = 1;
  job.defaultValue = 1000;
  job.path = dir / "rough.map";
  std::string error;
  ASSERT_TRUE(ExportContourFile(job, error)) << error;
  const char* const waspDriver[] = {"WAsP", nullptr};
  size_t segments = 0;
  ForFeatures(
      job.path,
      [&](OGRFeatureH f) {
        ASSERT_GE(OGR_F_GetFieldCount(f), 2);
        int left = 0, right = 1;
        // Which of the first two fields is the left one is decided by name, so the test does not
        // depend on the driver's field order.
        if (FieldName(f, 0).find("right") != std::string::npos) std::swap(left, right);
        const double lv = OGR_F_GetFieldAsDouble(f, left), rv = OGR_F_GetFieldAsDouble(f, right);
        std::vector<Pt> pts;
        AddPoints(OGR_F_GetGeometryRef(f), pts);
        for (size_t k = 0; k + 1 < pts.size(); ++k) {
          const double mx = (pts[k].x + pts[k + 1].x) / 2, my = (pts[k].y + pts[k + 1].y) / 2;
          const double dx = pts[k + 1].x - pts[k].x, dy = pts[k + 1].y - pts[k].y;
          // A segment without length has no direction and therefore no sides.
          if (dx == 0 && dy == 0) continue;
          // The nearest node on each side of the segment's middle.
          double best[2] = {1e300, 1e300}, value[2] = {-1, -1};
          // The search covers the node nearest the middle and two more each way, cut off at the
          // grid's border.
          const int32_t ci = static_cast<int32_t>(std::lround((mx - g.real.x0) / g.real.d));
          const int32_t cj = static_cast<int32_t>(std::lround((my - g.real.y0) / g.real.d));
          for (int32_t j = std::max(0, cj - 2); j <= std::min(g.real.nr - 1, cj + 2); ++j)
            for (int32_t i = std::max(0, ci - 2); i <= std::min(g.real.nc - 1, ci + 2); ++i) {
              const double nx = g.real.x0 + i * g.real.d - mx, ny = g.real.y0 + j * g.real.d - my;
              // The sign of the cross product tells the side as seen along the segment. Going
              // north with dx = 0 and dy = 10, a node 10 to the east gives 0 * 0 - 10 * 10 = -100,
              // which is the right.
              const double cross = dx * ny - dy * nx;
              // A node on the segment's own line belongs to neither side.
              if (std::fabs(cross) < 1e-9) continue;
              const int side = cross > 0 ? 0 : 1;
              const double dist = std::hypot(nx, ny);
              // If no node turns up on a side, its value stays -1, which no roughness equals, so
              // the comparison below fails rather than passing unnoticed.
              if (dist < best[side]) best[side] = dist, value[side] = g.At(i, j);
            }
          ++segments;
          EXPECT_NEAR(lv, value[0], 1e-6) << mx << " " << my;
          EXPECT_NEAR(rv, value[1], 1e-6) << mx << " " << my;
        }
      },
      waspDriver);
  // Guards against a map with few or no lines, for which the loop above would pass without
  // checking anything.
  EXPECT_GT(segments, 50u);
}

// A polygon's area clipped to a rectangle.
double ClippedArea(OGRGeometryH g, OGRGeometryH rect) {
  // The intersection is a new geometry that must be destroyed here. A null result counts as area
  // 0.
  OGRGeometryH cut = OGR_G_Intersection(g, rect);
  const double a = cut ? OGR_G_Area(cut) : 0;
  if (cut) OGR_G_DestroyGeometry(cut);
  return a;
}

OGRGeometryH Rectangle(double x0, double y0, double x1, double y1) {
  OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
  OGR_G_AddPoint_2D(ring, x0, y0);
  OGR_G_AddPoint_2D(ring, x1, y0);
  OGR_G_AddPoint_2D(ring, x1, y1);
  OGR_G_AddPoint_2D(ring, x0, y1);
  // The ring must end on its first point to be closed.
  OGR_G_AddPoint_2D(ring, x0, y0);
  OGRGeometryH poly = OGR_G_CreateGeometry(wkbPolygon);
  // Hands the ring over to the polygon, so it is not destroyed separately. The caller owns the
  // polygon.
  OGR_G_AddGeometryDirectly(poly, ring);
  return poly;
}

// Tests the region file in two ways: burnt into a raster it must give back the class at nodes away
// from borders, and its area per class must agree with gdal_polygonize.
TEST(ContourExportGdalTest, RegionsBurnBackIntoTheClassesAndMatchGdalPolygonize) {
  RoughGrid g(40, 32, 600000.5, 6200000.25, 20);
  qvtest::TempDir dir;
  ContourExportJob job;
  job.grid = g.grid;
  job.valueScale = 10000;
  job.roughness = true;
  job.defaultValue = 1000;
  job.path = dir / "rough.ctr";
  std::string error;
  ASSERT_TRUE(ExportContourFile(job, error)) << error;
  CMapConData regions;
  regions.m_nDataType = CMapConList::dtRoughness;
  regions.m_nContourType = CMapConList::ctRegion;
  ASSERT_GT(regions.ReadFile(job.path, CMapConList::fmtOwn, false, 0, 0), 0);
  EXPECT_EQ(regions.m_nContourType, CMapConList::ctRegion);

  // The regions as polygons in file order.
  GDALAllRegister();
  const std::string shp = dir / "regions.shp";
  {
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("ESRI Shapefile"), shp.c_str(), 0, 0, 0,
                                 GDT_Unknown, nullptr);
    ASSERT_NE(ds, nullptr);
    OGRLayerH layer = GDALDatasetCreateLayer(ds, "regions", nullptr, wkbPolygon, nullptr);
    OGRFieldDefnH field = OGR_Fld_Create("class", OFTReal);
    // Six decimals keep classes such as 0.03 intact in the shapefile's text fields.
    OGR_Fld_SetPrecision(field, 6);
    OGR_Fld_SetWidth(field, 16);
    OGR_L_CreateField(layer, field, TRUE);
    OGR_Fld_Destroy(field);
    // Features are written in file order because gdal_rasterize burns them in that order and a
    // nested region has to overwrite the one around it.
    for (int k = 0; k < regions.GetCount(); ++k) {
      const CMapContour& c = *regions.GetContour(k);
      OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
      for (size_t p = 0; p < c.m_Eastings.size(); ++p)
        OGR_G_AddPoint_2D(ring, c.m_Eastings[p], c.m_Northings[p]);
      OGRGeometryH poly = OGR_G_CreateGeometry(wkbPolygon);
      OGR_G_AddGeometryDirectly(poly, ring);
      OGRFeatureH f = OGR_F_Create(OGR_L_GetLayerDefn(layer));
      OGR_F_SetFieldDouble(f, 0, c.m_dValue);
      // The feature takes over the polygon and its ring, so destroying the feature frees all
      // three.
      OGR_F_SetGeometryDirectly(f, poly);
      EXPECT_EQ(OGR_L_CreateFeature(layer, f), OGRERR_NONE);
      OGR_F_Destroy(f);
    }
    // The shapefile must be closed before gdal_rasterize opens it from another process.
    GDALClose(ds);
  }
  // Burnt at the grid points, later regions over earlier, the default where none lies.
  const RealGrid& r = g.real;
  const std::string burnt = dir / "burnt.tif";
  // The extent reaches half a cell past the outer points, which puts pixel centres on the nodes.
  // West to east it runs from 599990.5 to 600790.5, and 800 / 20 gives the 40 columns.
  char te[4][32], tr[32];
  std::snprintf(te[0], 32, "%.6f", r.x0 - r.d / 2);
  std::snprintf(te[1], 32, "%.6f", r.y0 - r.d / 2);
  std::snprintf(te[2], 32, "%.6f", r.X1() + r.d / 2);
  std::snprintf(te[3], 32, "%.6f", r.Y1() + r.d / 2);
  std::snprintf(tr, 32, "%.6f", r.d);
  ASSERT_TRUE(RunTool({"gdal_rasterize", "-q", "-a", "class", "-init", "0.1", "-ot", "Float64",
                       "-te", te[0], te[1], te[2], te[3], "-tr", tr, tr, shp, burnt}));
  GDALDatasetH ds = GDALOpen(burnt.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  std::vector<double> raster(static_cast<size_t>(r.nc) * static_cast<size_t>(r.nr));
  ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, r.nc, r.nr, raster.data(), r.nc,
                         r.nr, GDT_Float64, 0, 0),
            CE_None);
  GDALClose(ds);
  size_t checked = 0;
  // Every point off the boundaries: those whose neighbours within a cell share its class,
  // away from the outline that the outer regions run along.
  for (int32_t j = 1; j + 1 < r.nr; ++j)
    for (int32_t i = 1; i + 1 < r.nc; ++i) {
      // A border may pass anywhere between two nodes of different class, so a node counts only if
      // the 3 by 3 block round it has one class.
      bool inner = true;
      for (int32_t b = -1; b <= 1; ++b)
        for (int32_t a = -1; a <= 1; ++a) inner = inner && g.At(i + a, j + b) == g.At(i, j);
      if (!inner) continue;
      ++checked;
      // The raster starts in the north: of 32 rows, node row j = 1 is raster row 30.
      const double burntValue = raster[static_cast<size_t>(r.nr - 1 - j) * r.nc + i];
      EXPECT_NEAR(burntValue, g.At(i, j), 1e-9) << i << " " << j;
    }
  // Out of 38 * 30 = 1140 candidate nodes, more than 600 must have been compared for the loop to
  // mean anything.
  EXPECT_GT(checked, 600u);

  // Per class, the area of the regions (each less the regions nested straight inside it)
  // against gdal_polygonize of the classed grid, both within the points' rectangle.
  RealGrid classes(r.nc, r.nr, r.x0, r.y0, r.d,
                   [&](int32_t i, int32_t j) { return 10000 * g.At(i, j); });
  const std::string tif = dir / "classes.tif";
  // As Int16 the products of 10000 and a class become whole numbers, so pixels of one class are
  // equal and polygonize joins them.
  WriteTiff(tif, classes, GDT_Int16);
  const std::string polys = dir / "polys.shp";
  ASSERT_TRUE(
      RunTool({"gdal_polygonize.py", "-q", tif, "-f", "ESRI Shapefile", polys, "polys", "DN"}));
  // Pixels stretch half a cell beyond the outer points, so both sets of areas are cut to the
  // rectangle through the points before they are compared.
  OGRGeometryH rect = Rectangle(r.x0, r.y0, r.X1(), r.Y1());
  std::map<int, double> gdalArea, boundary;
  ForFeatures(polys, [&](OGRFeatureH f) {
    const int cls = OGR_F_GetFieldAsInteger(f, 0);
    OGRGeometryH geom = OGR_F_GetGeometryRef(f);
    gdalArea[cls] += ClippedArea(geom, rect);
    // The outline includes the edges of holes and is not clipped. It serves only for the tolerance
    // at the end.
    OGRGeometryH outline = OGR_G_Boundary(geom);
    boundary[cls] += OGR_G_Length(outline);
    OGR_G_DestroyGeometry(outline);
  });
  // Shape k belongs to contour k of the regions; the later loops rely on that shared index.
  std::vector<OGRGeometryH> shapes;
  for (int k = 0; k < regions.GetCount(); ++k) {
    const CMapContour& c = *regions.GetContour(k);
    OGRGeometryH ring = OGR_G_CreateGeometry(wkbLinearRing);
    for (size_t p = 0; p < c.m_Eastings.size(); ++p)
      OGR_G_AddPoint_2D(ring, c.m_Eastings[p], c.m_Northings[p]);
    OGRGeometryH poly = OGR_G_CreateGeometry(wkbPolygon);
    OGR_G_AddGeometryDirectly(poly, ring);
    shapes.push_back(poly);
  }
  // A region's parent: the smallest earlier region holding its first point.
  std::map<int, double> ours;
  double topLevel = 0;
  std::vector<double> areas(shapes.size());
  for (size_t k = 0; k < shapes.size(); ++k) areas[k] = ClippedArea(shapes[k], rect);
  // Starts as the full areas and loses the nested ones below. The full areas are kept beside it
  // because choosing a parent and summing the top level need them unreduced.
  std::vector<double> own = areas;
  for (size_t k = 0; k < shapes.size(); ++k) {
    const CMapContour& c = *regions.GetContour(static_cast<int>(k));
    OGRGeometryH first = OGR_G_CreateGeometry(wkbPoint);
    OGR_G_AddPoint_2D(first, c.m_Eastings[0], c.m_Northings[0]);
    long parent = -1;
    // Looks at earlier regions only, so an outer region has to come before those inside it;
    // otherwise the inner one would count as top level.
    for (size_t p = 0; p < k; ++p)
      if (OGR_G_Contains(shapes[p], first) &&
          (parent < 0 || areas[p] < areas[static_cast<size_t>(parent)]))
        parent = static_cast<long>(p);
    OGR_G_DestroyGeometry(first);
    // Only the direct parent is reduced: the 0.5 ring loses the island within it, while a region
    // around the ring loses the ring's full area once.
    if (parent >= 0)
      own[static_cast<size_t>(parent)] -= areas[k];
    else
      topLevel += areas[k];
  }
  for (size_t k = 0; k < shapes.size(); ++k) {
    // Rounding is needed because a product such as 0.03 * 10000 may fall just below 300 and would
    // be cut to 299.
    ours[static_cast<int>(
        std::lround(regions.GetContour(static_cast<int>(k))->m_dValue * 10000))] += own[k];
    OGR_G_DestroyGeometry(shapes[k]);
  }
  ours[1000] += OGR_G_Area(rect) - topLevel;  // the default where no region lies
  OGR_G_DestroyGeometry(rect);
  // Must come before the loop, where looking up an absent class in ours would add it with area 0.
  ASSERT_EQ(ours.size(), gdalArea.size());
  for (const auto& [cls, area] : gdalArea) {
    SCOPED_TRACE(cls);
    // Polygonize follows pixel edges in steps where the regions have their own borders, so the
    // areas may differ by up to a band one cell wide along the class's whole outline.
    EXPECT_NEAR(ours[cls], area, boundary[cls] * r.d);
    EXPECT_GT(area, 0);
  }
}

}  // namespace contourexport_gdal_test
