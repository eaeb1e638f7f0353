// Gaps of grid tiles filled from overlapping tiles, and single gaps closed by the means of
// their neighbours, in 16-bit and 32-bit grids.
#include "terrain/inputs/contours/qvmap.h"

#include "tests/support/tempdir.h"
#include "tests/terrain/inputs/contourfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qvtest::ReadGridValues;

// A height grid over the region with the values given row by row from the south; value
// scale 100 makes it a 32-bit grid.
std::string GapTile(const qvtest::TempDir& dir, const std::string& name, const CMapRegion& region,
                    const std::vector<int32_t>& values, int32_t valueScale = 1) {
  CQVMap map;
  EXPECT_TRUE(map.CreateOutputGrid(region, dir / name, "Tile", CQVMap::kindHeight, valueScale, 1, 0));
  const int32_t nx = region.GetNumX(), ny = region.GetNumY();
  for (int32_t j = 0; j < ny; ++j) {
    std::vector<int32_t> row32(values.begin() + j * nx, values.begin() + (j + 1) * nx);
    std::vector<int16_t> row16(row32.begin(), row32.end());
    EXPECT_TRUE(map.WriteRow(j + 1, map.GetDataType() == 3 ? static_cast<const void*>(row32.data())
                                                           : row16.data()));
  }
  EXPECT_TRUE(map.CloseGrid(true));
  return dir / name;
}

// The cross-check of a set: each file completed from the others, then its single gaps.
void CrossCheck(const std::vector<std::string>& files) {
  for (size_t i = 0; i < files.size(); ++i) {
    CQVMap map;
    ASSERT_TRUE(map.OpenGrid(files[i], "GTH", CDAFile::modeReadWrite));
    std::vector<std::string> others;
    for (size_t k = 0; k < files.size(); ++k)
      if (k != i) others.push_back(files[k]);
    EXPECT_TRUE(map.FillGapsFromFiles(others)) << map.GetErrorNumber();
    EXPECT_TRUE(map.FillSingleGaps());
    EXPECT_TRUE(map.CloseGrid(true));
  }
}

// Two tiles of 4 x 2 points overlapping in two columns: A's east column is a gap, B's west
// column too; each takes the other's values there. A third tile lies apart.
TEST(GridGaps, OverlappingTilesFillEachOther) {
  qvtest::TempDir dir;
  for (int32_t scale : {1, 100}) {
    const int32_t g = scale == 1 ? -1 : -100;
    const std::string a = GapTile(dir, "a.GTH", qvtest::Region(0, 0, 150, 50, 50),
                                  {10, 11, 12, g, 20, 21, 22, g}, scale);
    const std::string b = GapTile(dir, "b.GTH", qvtest::Region(100, 0, 250, 50, 50),
                                  {g, 13, 14, 15, g, 23, 24, 25}, scale);
    const std::string c = GapTile(dir, "c.GTH", qvtest::Region(1000, 0, 1150, 50, 50),
                                  {g, 1, g, 2, 3, 4, 5, 6}, scale);
    CrossCheck({a, b, c});
    EXPECT_EQ(ReadGridValues(a), (std::vector<int32_t>{10, 11, 12, 13, 20, 21, 22, 23})) << scale;
    EXPECT_EQ(ReadGridValues(b), (std::vector<int32_t>{12, 13, 14, 15, 22, 23, 24, 25})) << scale;
    // Apart from the others: only its gap between 1 and 2 closes (a two-row grid has edge
    // rows alone, so the gap in the first column stays).
    EXPECT_EQ(ReadGridValues(c), (std::vector<int32_t>{g, 1, 1, 2, 3, 4, 5, 6})) << scale;
  }
}

TEST(GridGaps, SingleGapsFromNeighbours) {
  qvtest::TempDir dir;
  const int32_t _ = -1;
  // 5 x 4, southern row first.
  const std::vector<int32_t> before = {
      100, _,   103, _, _,    //
      _,   50,  _,   60, 7,   //
      30,  -3,  _,   0, _,    //
      40,  8,   _,   _, 9,    //
  };
  const std::vector<int32_t> after = {
      100, 101, 103, _,  _,  // row 1 horizontally only
      65,  50,  55,  60, 7,  // the first column from below and above
      30,  -3,  -1,  0,  8,  // (-3 + 0) / 2 truncates to -1 again; the last column vertically
      40,  8,   _,   _,  9,  // row ny horizontally only: two adjacent gaps stay
  };
  const std::string path = GapTile(dir, "s.GTH", qvtest::Region(0, 0, 200, 150, 50), before);
  CQVMap map;
  ASSERT_TRUE(map.OpenGrid(path, "GTH", CDAFile::modeReadWrite));
  ASSERT_TRUE(map.FillSingleGaps());
  ASSERT_TRUE(map.CloseGrid(true));
  EXPECT_EQ(ReadGridValues(path), after);
}

TEST(GridGaps, OneRowAndClosedGrids) {
  qvtest::TempDir dir;
  const std::string path = GapTile(dir, "r.GTH", qvtest::Region(0, 0, 100, 0, 50), {4, -1, 8});
  CQVMap map;
  ASSERT_TRUE(map.OpenGrid(path, "GTH", CDAFile::modeReadWrite));
  EXPECT_FALSE(map.FillSingleGaps());
  EXPECT_EQ(map.GetErrorNumber(), 15115);
  ASSERT_TRUE(map.CloseGrid(true));
  EXPECT_EQ(ReadGridValues(path), (std::vector<int32_t>{4, 6, 8}));
  CQVMap closed;
  EXPECT_FALSE(closed.FillGapsFromFiles({path}));
  EXPECT_FALSE(closed.FillSingleGaps());
  // A file that is not a grid of the type ends the filling with its error.
  CQVMap open;
  ASSERT_TRUE(open.OpenGrid(path, "GTH", CDAFile::modeReadWrite));
  EXPECT_FALSE(open.FillGapsFromFiles({dir.Write("not.GTH", "text")}));
  EXPECT_NE(open.GetErrorNumber(), 0);
  open.CloseGrid(false);
}

}  // namespace
