// Exports read back by GDAL: the grid points must be pixel centres with the same values,
// and missing points GDAL's no-data (or absent, for points).
#include "gridviewer/genericgrid.h"

#include "terrain/grids/griddata.h"
#include "tests/gridviewer/gridexport.h"
#include "tests/gridviewer/gridfixture.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <ogr_api.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

namespace {

using qvtest::GridShape;
using qvtest::MakeGrid;

// The expected picture of a grid: real values north row first, NaN for holes.
struct Expected {
  // The values use the layout ReadRaster produces, so cells can be compared index by index.
  int nx = 0, ny = 0;
  double west = 0, north = 0, dx = 0, dy = 0;  // outer edges and cell sizes
  std::vector<double> values;                  // north to south, west to east
  double tolerance = 0;
};

// What was read from an export, held north-up however the file stored it, with the transform in
// GDAL's order.
struct Raster {
  int nx = 0, ny = 0;
  double transform[6] = {};
  std::vector<double> values;
  bool hasNoData = false;
  double noData = 0;
};

bool ReadRaster(const std::string& path, Raster& r, const char* driver = nullptr) {
  // Naming one driver makes the open fail if the file is not valid in that format, where GDAL
  // might otherwise accept it as another.
  const char* const drivers[] = {driver, nullptr};
  GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY,
                               driver ? drivers : nullptr, nullptr, nullptr);
  if (!ds) return false;
  r.nx = GDALGetRasterXSize(ds);
  r.ny = GDALGetRasterYSize(ds);
  GDALGetGeoTransform(ds, r.transform);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  int has = 0;
  r.noData = GDALGetRasterNoDataValue(band, &has);
  r.hasNoData = has != 0;
  r.values.assign(static_cast<size_t>(r.nx) * static_cast<size_t>(r.ny), 0.0);
  const CPLErr err = GDALRasterIO(band, GF_Read, 0, 0, r.nx, r.ny, r.values.data(), r.nx, r.ny,
                                  GDT_Float64, 0, 0);
  GDALClose(ds);
  // XYZ rows running south to north come back bottom-up: turn them north-up.
  if (r.transform[5] > 0) {
    // Swaps rows from both ends up to the middle; with five rows, the third stays where it is.
    for (int j = 0; j < r.ny / 2; ++j)
      for (int i = 0; i < r.nx; ++i)
        std::swap(r.values[static_cast<size_t>(j * r.nx + i)],
                  r.values[static_cast<size_t>((r.ny - 1 - j) * r.nx + i)]);
    // The origin must move before the step changes sign. Five rows of 50 from a south edge at
    // 5999975 put the north edge at 6000225, and then the step becomes -50.
    r.transform[3] += r.ny * r.transform[5];
    r.transform[5] = -r.transform[5];
  }
  return err == CE_None;
}

void ExpectRaster(const Raster& r, const Expected& e, const std::string& what) {
  // The size checks are fatal because the loop below indexes the raster by the expected cells.
  ASSERT_EQ(r.nx, e.nx) << what;
  ASSERT_EQ(r.ny, e.ny) << what;
  EXPECT_NEAR(r.transform[0], e.west, 1e-6) << what;
  EXPECT_NEAR(r.transform[1], e.dx, 1e-6) << what;
  EXPECT_NEAR(r.transform[3], e.north, 1e-6) << what;
  EXPECT_NEAR(r.transform[5], -e.dy, 1e-6) << what;
  for (size_t i = 0; i < e.values.size(); ++i) {
    const double want = e.values[i], got = r.values[i];
    // NaN marks a hole and equals nothing, itself included, so it needs its own branch. The file
    // must declare a missing value and the cell must hold that or NaN.
    if (std::isnan(want)) {
      EXPECT_TRUE(r.hasNoData && (got == r.noData || std::isnan(got))) << what << " cell " << i;
    } else {
      // A valid cell must not equal the missing value either, or a reader would drop it.
      EXPECT_FALSE(r.hasNoData && got == r.noData) << what << " cell " << i;
      EXPECT_NEAR(got, want, e.tolerance) << what << " cell " << i;
    }
  }
}

// The GRD section of an E00 export read by its rules: 14-character fields five to a line,
// corners at the outer edges.
bool ReadE00Grid(const std::string& text, Raster& r) {
  std::istringstream in(text);
  std::string line;
  // If the section is absent, this loop uses up the text and the next read fails, so the result is
  // false.
  while (std::getline(in, line) && line.rfind("GRD  2", 0) != 0) {}
  if (!std::getline(in, line) || line.size() < 22) return false;
  r.nx = std::atoi(line.substr(0, 10).c_str());
  r.ny = std::atoi(line.substr(10, 10).c_str());
  // The flag sits in the 22nd column, hence the length check above.
  const bool integer = line[21] == '1';
  double corners[6];
  for (int k = 0; k < 3; ++k) {
    if (!std::getline(in, line) || line.size() < 42) return false;
    corners[2 * k] = std::atof(line.substr(0, 21).c_str());
    corners[2 * k + 1] = std::atof(line.substr(21, 21).c_str());
  }
  // Of the three pairs, the first gives the cell sizes, the second starts with the west edge and
  // the third ends with the north edge. The row step is negated to match a north-up raster.
  r.transform[0] = corners[2];
  r.transform[1] = corners[0];
  r.transform[3] = corners[5];
  r.transform[5] = -corners[1];
  r.hasNoData = true;
  r.noData = integer ? -2147483647.0 : -3.4028235e38;
  for (int row = 0; row < r.ny; ++row) {
    // Each grid row starts on a new line: six columns take one line of five fields and one with a
    // single field.
    for (int done = 0; done < r.nx;) {
      if (!std::getline(in, line)) return false;
      for (int k = 0; k < 5 && done < r.nx; ++k, ++done) {
        const double v = std::atof(line.substr(static_cast<size_t>(14 * k), 14).c_str());
        r.values.push_back(std::fabs(v - r.noData) < 1e30 ? r.noData : v);
      }
    }
  }
  // The end mark must follow straight after the last row, so surplus or lacking lines make the
  // read fail.
  return std::getline(in, line) && line.rfind("EOG", 0) == 0;
}

int CountDxfPoints(const std::string& path) {
  GDALDatasetH ds = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
  // -1 can never equal a count of valid cells, so an unreadable file fails the comparison.
  if (!ds) return -1;
  int points = 0;
  OGRLayerH layer = GDALDatasetGetLayer(ds, 0);
  OGR_L_ResetReading(layer);
  while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
    OGRGeometryH g = OGR_F_GetGeometryRef(f);
    // Flattening drops the height flag from the type, so points with a z count as well.
    if (g && wkbFlatten(OGR_G_GetGeometryType(g)) == wkbPoint) ++points;
    OGR_F_Destroy(f);
  }
  GDALClose(ds);
  return points;
}

// The grid member is the path of a file in the directory given to MakeCases, so that directory
// must outlive the case.
struct Case {
  const char* name;
  std::string grid;
  Expected expected;
};

// 16-bit heights at value scale 10 with holes inside the outer rows and columns, on
// square or oblong cells, and a float grid.
std::vector<Case> MakeCases(const qvtest::TempDir& dir) {
  std::vector<Case> cases;
  const int nx = 6, ny = 5;
  for (int dy : {50, 75}) {
    GridShape shape;
    shape.x0 = 300000;
    shape.y0 = 6000000;
    shape.dx = 50;
    shape.dy = dy;
    shape.valueScale = 10;
    std::vector<std::vector<int16_t>> rows(ny, std::vector<int16_t>(nx));
    Expected e;
    e.nx = nx;
    e.ny = ny;
    e.dx = 50;
    e.dy = dy;
    // Points are cell centres, so the edges lie half a cell out: 299975 in the west, and for the
    // oblong cells 6000000 + 300 + 37.5 = 6000337.5 in the north.
    e.west = shape.x0 - 25.0;
    e.north = shape.y0 + dy * (ny - 1) + dy / 2.0;
    e.tolerance = 1e-3;
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) rows[j][i] = static_cast<int16_t>(1000 + 37 * i - 113 * j);
    // The outer rows and columns stay complete because the XYZ export leaves missing points out,
    // and GDAL works out the extent from the points it finds.
    rows[1][2] = rows[3][4] = -9990;  // -999 m
    // Stored rows run from the south and the expected ones from the north. Stored values are
    // divided by the value scale, so 1000 becomes 100.0.
    for (int j = ny - 1; j >= 0; --j)
      for (int i = 0; i < nx; ++i)
        e.values.push_back(rows[j][i] == -9990 ? std::nan("") : rows[j][i] / 10.0);
    cases.push_back({dy == 50 ? "int16 square" : "int16 oblong",
                     MakeGrid(dir / (dy == 50 ? "sq.gth" : "ob.gth"), shape, rows), e});
  }
  GridShape shape;
  shape.type = "NOI1";
  shape.dataType = 4;
  shape.noData = -999;  // the missing value its NaN is read as
  shape.x0 = -500;
  shape.y0 = 100;
  shape.dx = 20;
  shape.dy = 20;
  std::vector<std::vector<float>> rows(4, std::vector<float>(5));
  Expected e;
  e.nx = 5;
  e.ny = 4;
  e.dx = e.dy = 20;
  e.west = -510;
  e.north = 100 + 60 + 10;
  e.tolerance = 1e-3;
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 5; ++i) rows[j][i] = 12.125f * static_cast<float>(i) - 3.5f * j * j;
  // This one NaN serves both as the missing point in the grid file and as the hole in the expected
  // values.
  rows[2][1] = std::numeric_limits<float>::quiet_NaN();
  for (int j = 3; j >= 0; --j)
    for (int i = 0; i < 5; ++i) e.values.push_back(rows[j][i]);
  cases.push_back({"float", MakeGrid(dir / "fl.grd", shape, rows), e});
  return cases;
}

TEST(GenericGridGdal, AsciiGridSurferAndXyzMatch) {
  GDALAllRegister();
  qvtest::TempDir dir;
  for (const Case& c : MakeCases(dir)) {
    Raster asc, grd, xyz;
    ASSERT_TRUE(ReadRaster(qvtest::ExportGrid(c.grid, dir / "x.asc", CGenericGrid::kArcInfoASCII), asc,
                           "AAIGrid"))
        << c.name;
    ExpectRaster(asc, c.expected, std::string(c.name) + " AAIGrid");
    ASSERT_TRUE(ReadRaster(qvtest::ExportGrid(c.grid, dir / "x.grd", CGenericGrid::kSurfer), grd, "GSAG"))
        << c.name;
    ExpectRaster(grd, c.expected, std::string(c.name) + " GSAG");
    const std::string xyzPath = qvtest::ExportGrid(c.grid, dir / "x.xyz", CGenericGrid::kXYZ);
    // One line per valid point and no heading: the 6 by 5 grids with two holes must give 28 lines,
    // the float grid 19.
    int lines = 0;
    for (char ch : qvtest::ReadAll(xyzPath)) lines += ch == '\n';
    int valid = 0;
    for (double v : c.expected.values) valid += !std::isnan(v);
    EXPECT_EQ(lines, valid) << c.name;
    ASSERT_TRUE(ReadRaster(xyzPath, xyz, "XYZ")) << c.name;
    ExpectRaster(xyz, c.expected, std::string(c.name) + " XYZ");
  }
}

TEST(GenericGridGdal, DxfHasOnePointPerValidCell) {
  GDALAllRegister();
  qvtest::TempDir dir;
  for (const Case& c : MakeCases(dir)) {
    int valid = 0;
    for (double v : c.expected.values) valid += !std::isnan(v);
    EXPECT_EQ(CountDxfPoints(qvtest::ExportGrid(c.grid, dir / "x.dxf", CGenericGrid::kDXF)), valid) << c.name;
  }
}

// GDAL's own E00 grid reader where it is built in; otherwise the GRD section read by its
// rules against GDAL's read of the ASCII grid export.
TEST(GenericGridGdal, E00GridMatchesAsciiGrid) {
  GDALAllRegister();
  qvtest::TempDir dir;
  for (const Case& c : MakeCases(dir)) {
    const std::string e00 = qvtest::ExportGrid(c.grid, dir / "x.e00", CGenericGrid::kE00);
    Raster grid;
    // Whether this driver exists depends on how GDAL was built, so the fallback keeps the export
    // tested either way.
    if (GDALGetDriverByName("E00GRID")) {
      ASSERT_TRUE(ReadRaster(e00, grid, "E00GRID")) << c.name;
    } else {
      ASSERT_TRUE(ReadE00Grid(qvtest::ReadAll(e00), grid)) << c.name;
    }
    ExpectRaster(grid, c.expected, std::string(c.name) + " E00");
    Raster asc;
    ASSERT_TRUE(ReadRaster(qvtest::ExportGrid(c.grid, dir / "x.asc", CGenericGrid::kArcInfoASCII), asc,
                           "AAIGrid"));
    // Both exports of one grid must agree on all six terms. The text reader never sets the two
    // rotation terms, which stay 0 from the struct's initialiser.
    for (int k = 0; k < 6; ++k) EXPECT_NEAR(grid.transform[k], asc.transform[k], 1e-6) << c.name;
  }
}

}  // namespace
