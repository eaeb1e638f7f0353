/*
 * Writes small height grids from known formulas and checks that lookups give the formula's value
 * back, so expected heights don't depend on the code under test. Grid files go through the tile
 * loader, are shifted to local coordinates and are then queried by position; the tile tests skip
 * the files and set posts directly. Curvature is checked with no tiles loaded, where the height is
 * just the correction. The last test compares random points and the posts themselves with an
 * independent interpolator run as a separate process.
 */
#include "scene3d/engine/terrain/qvheightgrid.h"

#include "foundation/errors/errorlist.h"
#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A height grid file of nx by ny posts from (x0, y0) at spacing d, in millimetres.
bool WriteGrid(const std::string& path, int32_t nx, int32_t ny, int32_t x0, int32_t y0, int32_t d,
               const std::function<double(double, double)>& height) {
  // A failing step returns false at once, so callers assert on the result before using the file.
  // The upper limits name the last post, not the end of a further cell: 11 posts at 100 m reach
  // 1000 m past x0.
  CGridData g;
  if (!g.CreateGrid(path, "GTH", 3, nx, ny, 1)) return false;
  if (!g.SetXYZGrid(x0, y0, 0, x0 + d * (nx - 1), y0 + d * (ny - 1), 1, d, d, 1, nx, ny, 1, 1))
    return false;
  g.Header().valueScale = 1000;
  std::vector<int32_t> row(nx);
  // Rows are numbered from 1 and run from south to north, so j = 0 at y0 is row 1. A height of
  // 100.1234 m is stored as 100123.
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t i = 0; i < nx; ++i)
      row[i] = static_cast<int32_t>(std::lround(height(x0 + double(i) * d, y0 + double(j) * d) * 1000));
    if (!g.WriteRow(j + 1, row.data())) return false;
  }
  return g.CloseGrid(true);
}

// A smooth surface in metres east and north of the test's south-west corner.
double Hill(double x, double y) { return 100 + 0.01 * x - 0.02 * y + 30 * std::sin(x / 700) * std::cos(y / 900); }
// The same surface in the absolute coordinates of the files: 500000, 6000000 maps to Hill(0, 0),
// which is 100.
double HillAt(double e, double n) { return Hill(e - 500000, n - 6000000); }

struct GridFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture don't mix their files in the
    // common temp directory.
    dir = fs::temp_directory_path() /
          ("qvheightgrid_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const char* name) const { return (dir / name).string(); }
};

// Two tiles side by side (east one overlapping the west one's last column), read and moved
// to the region's south-west corner as the run's load does.
TEST_F(GridFixture, LookupFollowsThePostsAfterTheOriginMoves) {
  // The west tile spans 500000 to 501000 and the east one 501000 to 502000, so the column at
  // 501000 is in both.
  ASSERT_TRUE(WriteGrid(Path("a.grd"), 11, 11, 500000, 6000000, 100, HillAt));
  ASSERT_TRUE(WriteGrid(Path("b.grd"), 11, 11, 501000, 6000000, 100, [](double x, double y) {
    return HillAt(x, y) + 1;  // the later tile wins where they overlap
  }));
  QVHeightGrid grid;
  grid.m_Curvature.m_bCurvature = false;
  grid.m_strBaseFolder = dir.string();
  ASSERT_TRUE(grid.LoadTiles({"a.grd", "b.grd"}));
  ASSERT_EQ(grid.TileCount(), 2u);
  // From here on positions are relative to the corner: 300 in a query is 500300 in the file.
  grid.MoveOrigin(500000, 6000000);
  EXPECT_DOUBLE_EQ(grid.m_xMin, 0);
  EXPECT_DOUBLE_EQ(grid.m_xMax, 2000);
  EXPECT_DOUBLE_EQ(grid.m_yMax, 1000);

  int32_t col = -1, row = -1;
  // The query sits on a post, so 1e-3 only has to cover rounding to millimetres and float
  // precision. 300 / 100 gives column 3, 400 / 100 row 4.
  EXPECT_NEAR(grid.GetHeight(300, 400, col, row), HillAt(500300, 6000400), 1e-3);
  EXPECT_EQ(col, 3);
  EXPECT_EQ(row, 4);
  EXPECT_NEAR(grid.GetHeight(1000, 500), HillAt(501000, 6000500) + 1, 1e-3);
  // On the east edge: last cell, u = 1.
  EXPECT_NEAR(grid.GetHeight(2000, 1000, col, row), HillAt(502000, 6001000) + 1, 1e-3);
  // The point is 10 spacings into the east tile, but 11 posts bound cells 0 to 9, so the index
  // stays at 9. Cells count from the tile's own corner, not the region's.
  EXPECT_EQ(col, 9);
  EXPECT_EQ(row, 9);
  // Outside every tile: the default height, the cell left as it was.
  col = row = 77;
  EXPECT_EQ(grid.GetHeight(2000.5, 10, col, row), 0.0);
  EXPECT_EQ(col, 77);
}

TEST_F(GridFixture, ReadFailuresDropEveryTileAndRecordTheError) {
  ASSERT_TRUE(WriteGrid(Path("a.grd"), 5, 5, 0, 0, 10, Hill));
  std::ofstream(Path("junk.grd")) << "not a grid";
  QVHeightGrid grid;
  GetErrorList().ClearError();
  EXPECT_FALSE(grid.ReadHeightGrid(""));
  EXPECT_EQ(GetErrorList().GetError(), 10021);
  EXPECT_EQ(GetErrorList().GetWhere(), "QVHeightGrid::ReadHeightGrid()");
  GetErrorList().ClearError();
  // The good tile comes first, so a count of 0 shows that tiles read before the failure are
  // dropped too.
  EXPECT_FALSE(grid.LoadTiles({Path("a.grd"), Path("junk.grd")}));
  EXPECT_EQ(grid.TileCount(), 0u);
  EXPECT_EQ(GetErrorList().GetSubject(), Path("junk.grd"));
  EXPECT_EQ(GetErrorList().GetWhere(), "QVHeightTile::GetHeightTile()");
  EXPECT_FALSE(grid.LoadTiles({Path("missing.grd")}));
}

TEST(QVHeightTile, TrianglesAgreeOnTheDiagonalAndMeetThePosts) {
  QVHeightTile t;
  // Posts run east first, then north: h00 = 1, h10 = 3, h01 = 7, h11 = 20.
  ASSERT_TRUE(t.SetPosts(2, 2, 0, 0, 10, 10, {1.0f, 3.0f, 7.0f, 20.0f}));
  int32_t c, r;
  for (double s : {0.0, 0.25, 0.5, 0.999, 1.0}) {
    const double onDiagonal = 1 * (1 - s) + 20 * s;
    EXPECT_NEAR(t.GetValue(10 * s, 10 * s, c, r), onDiagonal, 1e-9) << s;
    // A hair north of the diagonal is in the upper triangle, where the height must still agree. At
    // s = 1 that point would lie outside the tile, so it is skipped.
    if (s < 1) EXPECT_NEAR(t.GetValue(10 * s, 10 * s + 1e-9, c, r), onDiagonal, 1e-6) << s;
  }
  // Lower triangle (u > v) is the plane through h00, h10, h11; upper through h00, h01, h11.
  EXPECT_NEAR(t.GetValue(8, 2, c, r), 1 + (3 - 1) * 0.8 + (20 - 3) * 0.2, 1e-9);
  // This comes to 1 + 4.8 + 2.6 = 8.4. The lower triangle's plane would give 15 here, so the point
  // tells the two apart.
  EXPECT_NEAR(t.GetValue(2, 8, c, r), 1 + (7 - 1) * 0.8 + (20 - 7) * 0.2, 1e-9);
  // Without the triangles the lookup is bilinear: 7.75 at the centre, the mean of all four posts,
  // where the diagonal would give 10.5.
  t.m_bInterpolate = false;
  EXPECT_NEAR(t.GetValue(5, 5, c, r), (1 + 3 + 7 + 20) / 4.0, 1e-9);
  EXPECT_EQ(t.GetValue(-1, 5, c, r), 0.0);
  t.FreeHeights();
  EXPECT_EQ(t.GetValue(5, 5, c, r), 0.0);
}

// Curvature over a 20 km square, R 6370: the offset is the height shift, the drop 10 km from
// the centre r² / 2R, times 1 - 2k with refraction.
TEST(QVHeightGrid, CurvatureOffsetAndDrop) {
  struct Case {
    bool refraction;
    double shift, offset, drop;
  };
  const double drop = 1e8 / 12740000.0;
  // In the last case, with no shift, the offset comes from the region: 2e8 is the squared distance
  // from centre to corner, so 1.1 times the corner's drop of 15.7 m gives about 17.27 m.
  for (const Case& k : {Case{false, 5000, 5000, drop}, Case{true, 5000, 5000, drop * 0.85},
                        Case{false, 3000, 3000, drop}, Case{false, 0, 1.1 * 2e8 / 12740000.0, drop}}) {
    QVHeightGrid grid;  // no tiles: the default height plus the correction
    grid.m_Curvature.m_bRefraction = k.refraction;
    grid.m_Curvature.m_dHeightShift = k.shift;
    qv::GeoRegion region;
    region.Set2D(0, 0, 20000, 20000);
    grid.ComputeCurvature(region);
    EXPECT_NEAR(grid.m_Curvature.m_dOffset, k.offset, 1e-9);
    EXPECT_NEAR(grid.GetHeight(10000, 10000), k.offset, 1e-9);
    // Subtracting two heights cancels the offset and leaves the drop alone.
    EXPECT_NEAR(grid.GetHeight(10000, 10000) - grid.GetHeight(20000, 10000), k.drop, 1e-9);
  }
  EXPECT_NEAR(drop, 7.85, 0.005);
  QVHeightGrid flat;
  flat.m_Curvature.m_bCurvature = false;
  qv::GeoRegion region;
  region.Set2D(0, 0, 20000, 20000);
  flat.ComputeCurvature(region);
  EXPECT_EQ(flat.GetHeight(20000, 0), 0.0);
}

// The bilinear lookup against scipy's RegularGridInterpolator on the same posts.
TEST_F(GridFixture, BilinearMatchesScipy) {
  if (!fs::exists("/usr/bin/python3")) GTEST_SKIP() << "no python3";
  const int32_t nx = 201, ny = 151;
  // Unequal counts and spacings make swapped axes show up as wrong heights.
  const double x0 = 1000, y0 = 2000, dx = 25, dy = 40;
  std::vector<float> h(static_cast<size_t>(nx) * ny);
  std::mt19937 rng(83);
  std::uniform_real_distribution<double> noise(-5, 5);
  std::ofstream posts(Path("posts.txt"));
  // Nine significant digits bring a float back exactly, so both sides interpolate the same posts.
  // The query points are doubles and need 17.
  posts.precision(9);
  posts << nx << ' ' << ny << '\n' << x0 << ' ' << y0 << ' ' << dx << ' ' << dy << '\n';
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) {
      h[static_cast<size_t>(j) * nx + i] = static_cast<float>(Hill(i * dx, j * dy) + noise(rng));
      posts << h[static_cast<size_t>(j) * nx + i] << '\n';
    }
  posts.close();
  QVHeightTile tile;
  ASSERT_TRUE(tile.SetPosts(nx, ny, x0, y0, dx, dy, h));
  tile.m_bInterpolate = false;
  std::vector<std::pair<double, double>> pts;
  std::uniform_real_distribution<double> ux(x0, x0 + dx * (nx - 1)), uy(y0, y0 + dy * (ny - 1));
  for (int n = 0; n < 10000; ++n) pts.emplace_back(ux(rng), uy(rng));
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) pts.emplace_back(x0 + i * dx, y0 + j * dy);
  std::ofstream ptsFile(Path("points.txt"));
  ptsFile.precision(17);
  for (const auto& [x, y] : pts) ptsFile << x << ' ' << y << '\n';
  ptsFile.close();
  const std::string cmd = std::string("/usr/bin/python3 ") + QV_GRIDREF_SCRIPT + " " + Path("posts.txt") + " " +
                          Path("points.txt") + " > " + Path("ref.txt");
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream ref(Path("ref.txt"));
  size_t n = 0;
  double worst = 0;
  // Values are matched to points by their place in the output. Short or unreadable output ends the
  // loop early, which the count check below catches and the maximum alone would miss.
  for (double v; ref >> v && n < pts.size(); ++n) {
    int32_t c, r;
    worst = std::max(worst, std::abs(tile.GetValue(pts[n].first, pts[n].second, c, r) - v));
  }
  EXPECT_EQ(n, pts.size());
  EXPECT_LT(worst, 1e-4);
}

}  // namespace
