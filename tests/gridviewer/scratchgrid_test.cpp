/*
 * Tests how CQvMeshScratchGrid rounds an extent to 100 m, what grid it writes and when that grid
 * leaves the disk. The file is read back through CGridData, so header and heights are checked as
 * stored. TMPDIR points into a TempDir meanwhile, which shows where the folder is made.
 */
#include "gridviewer/scratchgrid.h"

#include "platform/paths.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Both edges carry points, so a count is the rounded span over 100 plus one: 12300 to 23500 is 112
// steps and 113 columns. Truncation toward zero would turn the west edge of -150 into -100, not
// -200.
TEST(ScratchGrid, ExtentIsRoundedOutwardToWholeHundredMetres) {
  struct Case {
    double west, south, east, north;
    int32_t w, s, e, n, columns, rows;
  } cases[] = {
      {12345, 500, 23456, 1000, 12300, 500, 23500, 1000, 113, 6},
      {12300, 600.5, 12400, 699.9, 12300, 600, 12400, 700, 2, 2},
      {-150, -250, -50, -1, -200, -300, 0, 0, 3, 4},  // below the origin: still outward
  };
  for (const Case& c : cases) {
    const auto e = CQvMeshScratchGrid::RoundedExtent(c.west, c.south, c.east, c.north);
    EXPECT_EQ(e.west, c.w) << c.west;
    EXPECT_EQ(e.south, c.s) << c.south;
    EXPECT_EQ(e.east, c.e) << c.east;
    EXPECT_EQ(e.north, c.n) << c.north;
    EXPECT_EQ(e.columns, c.columns) << c.west;
    EXPECT_EQ(e.rows, c.rows) << c.south;
  }
}

TEST(ScratchGrid, ZeroHeightGridInAPrivateFolderThatGoesWithIt) {
  qvtest::TempDir tmp;
  // Set before Create, so that the scratch folder is made inside tmp.
  setenv("TMPDIR", tmp.Path().c_str(), 1);
  std::string path, folder;
  {
    CQvMeshScratchGrid scratch;
    ASSERT_TRUE(scratch.Create(12345, 6543210, 13456, 6544321));
    path = scratch.Path();
    folder = plat::FolderPart(path);
    EXPECT_EQ(folder.rfind(tmp.Path() + "/", 0), 0u) << path;
    EXPECT_EQ(path.substr(path.size() - 14), "/QVMESHTMP.GTH");
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    CGridData grid;
    ASSERT_TRUE(grid.OpenGrid(path, {}, CDAFile::modeRead));
    EXPECT_EQ(grid.GetMagic(), "IIDAGD01");
    EXPECT_EQ(grid.GetTypeCode(), "GTH1");
    EXPECT_EQ(grid.GetTitle(), "QVMESHTMP.GTH scratch file - zero height");
    const auto& h = grid.Header();
    EXPECT_EQ(h.nx, 13);  // 12300 .. 13500
    EXPECT_EQ(h.ny, 13);  // 6543200 .. 6544400
    EXPECT_EQ(h.x0, 12300);
    EXPECT_EQ(h.y1, 6544400);
    EXPECT_EQ(h.dx, 100);
    EXPECT_EQ(h.dy, 100);
    // Filled with -1 so that a row ReadRow left untouched could not pass for zero height.
    std::vector<int16_t> row(13, -1);
    for (int32_t r = 1; r <= 13; ++r) {
      ASSERT_EQ(grid.ReadRow(r, row.data()), 13);
      for (int16_t v : row) ASSERT_EQ(v, 0) << r;
    }
    grid.DiscardGrid();

    // A second grid replaces the first, folder and all.
    ASSERT_TRUE(scratch.Create(0, 0, 1000, 1000));
    EXPECT_FALSE(plat::PathExists(path));
    EXPECT_FALSE(plat::PathExists(folder));
    path = scratch.Path();
    folder = plat::FolderPart(path);
  }
  EXPECT_FALSE(plat::PathExists(path));
  EXPECT_FALSE(plat::PathExists(folder));
  unsetenv("TMPDIR");
}

// Refuses a span without width, a south above north, and 1e9 m, which at 100 m would need 10000001
// points each way. One object takes all three calls, so Exists covers them together.
TEST(ScratchGrid, EmptyOrAbsurdExtentMakesNothing) {
  CQvMeshScratchGrid scratch;
  EXPECT_FALSE(scratch.Create(100, 0, 100, 500));
  EXPECT_FALSE(scratch.Create(0, 500, 100, 0));
  EXPECT_FALSE(scratch.Create(0, 0, 1e9, 1e9));
  EXPECT_FALSE(scratch.Exists());
}

}  // namespace
