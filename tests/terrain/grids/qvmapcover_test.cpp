/*
 * Checks how CQVMapCover turns a list of map files into rectangles in whole centimetres and
 * answers coverage questions from them. ContourFile and GridFile write small files with extents
 * given in metres; SetFileList then reads them as type 1201 for contours or 1101 for grids. The
 * rectangles it leaves are what IsCovered and CountNotCoveredCM work on, so it has to be called
 * first. Failures are read back as an error number, a subject and a location.
 */
#include "terrain/grids/qvmapcover.h"

#include "terrain/grids/griddata.h"
#include "terrain/contours/mapconlist.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An own contour file whose header extent is west, south, east, north.
std::string ContourFile(const qvtest::TempDir& dir, const std::string& name, double w, double s,
                        double e, double n) {
  CMapConList set;
  set.m_nDataType = set.m_nContourType = 1;
  auto c = std::make_unique<CMapContour>(10.0, 2);
  // Two points at opposite corners are enough to give the contour the wanted extent.
  c->m_Eastings = {w, e};
  c->m_Northings = {s, n};
  // This has to come before the move into the set, after which c is null.
  c->CalcExtents();
  set.AddContour(std::move(c));
  set.RegisterContour(10.0, 0.0, 0);
  EXPECT_EQ(set.WriteFile(dir / name, 1201, 0), 1);
  return dir / name;
}

// Writes a one-level grid whose first point is at (x0, y0). The last point is nx - 1 steps
// further, not nx: 3 columns at 50 m from 1000 end at 1100.
std::string GridFile(const qvtest::TempDir& dir, const std::string& name, int32_t x0, int32_t y0,
                     int32_t d, int32_t nx, int32_t ny, bool centred) {
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(dir / name, "GTH1", 2, nx, ny, 1));
  EXPECT_TRUE(
      g.SetXYZGrid(x0, y0, 1, x0 + d * (nx - 1), y0 + d * (ny - 1), 1, d, d, 1, nx, ny, 1, 1));
  if (centred) g.SetCellCentred(true);
  std::vector<int16_t> row(static_cast<size_t>(nx), 5);
  for (int32_t r = 1; r <= ny; ++r) EXPECT_TRUE(g.WriteRow(r, row.data()));
  EXPECT_TRUE(g.CloseGrid(true));
  return dir / name;
}

TEST(QVMapCover, ContourFilesCoverTheirHeaderExtent) {
  qvtest::TempDir dir;
  std::vector<std::string> files = {ContourFile(dir, "a.cth", 0, 0, 100, 100),
                                    ContourFile(dir, "b.cth", 100, 0, 200, 50)};
  CQVMapCover cover;
  ASSERT_TRUE(cover.SetFileList(1201, files));
  ASSERT_EQ(cover.GetRects().size(), 2u);
  EXPECT_EQ(cover.GetRects()[1].east, 20000);
  EXPECT_EQ(cover.GetRects()[1].north, 5000);
  // Edges are covered; the strip above the second file is not.
  EXPECT_TRUE(cover.IsCovered(10000, 10000));
  // The corner itself counts as covered, and one centimetre further east does not.
  EXPECT_TRUE(cover.IsCovered(20000, 5000));
  EXPECT_FALSE(cover.IsCovered(20001, 5000));
  // A 0..200 m by 0..100 m region at 50 m: 5 x 3 points, of which (150,100) and (200,100)
  // lie in no file.
  EXPECT_EQ(cover.CountNotCoveredCM(0, 0, 20000, 10000, 5000, 5000), 2);
  // A region with equal edges is still one point, and this one lies outside both files.
  EXPECT_EQ(cover.CountNotCoveredCM(25000, 25000, 25000, 25000, 1, 1), 1);
  EXPECT_EQ(cover.GetErrorText(), "There is no error in map coverage check");
}

TEST(QVMapCover, GridFilesAndCellCentredMargins) {
  qvtest::TempDir dir;
  CQVMapCover cover;
  ASSERT_TRUE(cover.SetFileList(1101, {GridFile(dir, "g.grd", 1000, 2000, 50, 3, 2, false),
                                       GridFile(dir, "c.grd", 1000, 2000, 50, 3, 2, true)}));
  ASSERT_EQ(cover.GetRects().size(), 2u);
  const auto& g = cover.GetRects()[0];
  EXPECT_EQ(g.west, 100000);
  EXPECT_EQ(g.east, 110000);
  EXPECT_EQ(g.north, 205000);
  const auto& c = cover.GetRects()[1];
  // A cell-centred grid reaches half a spacing beyond its outer points: 25 m is 2500 cm, so west
  // goes from 100000 to 97500 and east from 110000 to 112500.
  EXPECT_EQ(c.west, 97500);
  EXPECT_EQ(c.east, 112500);
  EXPECT_EQ(c.south, 197500);
  EXPECT_EQ(c.north, 207500);
}

// West and south of zero the centimetres are as exact as east and north of it (adding a
// half and truncating gave -99999 for -1000 m).
TEST(QVMapCover, GridsWestAndSouthOfZero) {
  qvtest::TempDir dir;
  CQVMapCover cover;
  ASSERT_TRUE(cover.SetFileList(1101, {GridFile(dir, "w.grd", -1000, -2000, 50, 3, 2, false),
                                       GridFile(dir, "c.grd", -1000, -2000, 50, 3, 2, true)}));
  ASSERT_EQ(cover.GetRects().size(), 2u);
  const auto& g = cover.GetRects()[0];
  EXPECT_EQ(g.west, -100000);
  EXPECT_EQ(g.east, -90000);
  EXPECT_EQ(g.south, -200000);
  EXPECT_EQ(g.north, -195000);
  const auto& c = cover.GetRects()[1];
  // The margin still points outwards below zero: -100000 - 2500 for the west edge, -195000 + 2500
  // for the north edge.
  EXPECT_EQ(c.west, -102500);
  EXPECT_EQ(c.north, -192500);
  EXPECT_TRUE(cover.IsCovered(-100000, -200000));
}

TEST(QVMapCover, Failures) {
  qvtest::TempDir dir;
  std::string good = GridFile(dir, "g.grd", 0, 0, 10, 2, 2, false);
  std::string bad = dir.Write("bad.grd", std::string(300, 'x'));
  CQVMapCover cover;
  EXPECT_FALSE(cover.SetFileList(1101, {good, bad, good}));
  // Reading stops at the first bad file: the rectangle of the file before it stays, and the good
  // file after it adds none.
  EXPECT_EQ(cover.GetRects().size(), 1u);
  EXPECT_EQ(cover.GetSubject(), bad);
  EXPECT_EQ(cover.GetLocation(), "CQVMapCover::ProcessQVGrid()");
  EXPECT_NE(cover.GetError(), 0);

  // The list is empty, so the type alone causes the refusal. The rectangle left from the previous
  // call must be gone as well.
  EXPECT_FALSE(cover.SetFileList(1211, {}));
  EXPECT_EQ(cover.GetError(), 15011);
  EXPECT_EQ(cover.GetSubject(), "Invalid file type");
  EXPECT_EQ(cover.GetLocation(), "CQVMapCover::SetFileList()");
  EXPECT_TRUE(cover.GetRects().empty());

  std::string notContour = dir.Write("x.cth", "title\n02\n0 1 0 0\n\n\n\n\n1 1\n");
  EXPECT_FALSE(cover.SetFileList(1201, {notContour}));
  EXPECT_EQ(cover.GetError(), 15204);
  EXPECT_EQ(cover.GetLocation(), "CQVMapCover::ProcessQVContour()");
  EXPECT_FALSE(cover.SetFileList(1201, {dir / "missing.cth"}));
  EXPECT_EQ(cover.GetError(), 2);
  EXPECT_EQ(cover.GetSubject(), dir / "missing.cth");

  // In turn: no east step, no north step, east edge before west, north edge before south. The
  // answer is -1 because 0 is a valid count, meaning that all points are covered.
  struct Range {
    int32_t x0, y0, x1, y1, dx, dy;
  } bads[] = {
      {0, 0, 10, 10, 0, 1}, {0, 0, 10, 10, 1, 0}, {10, 0, 0, 10, 1, 1}, {0, 10, 10, 0, 1, 1}};
  for (const auto& r : bads) {
    EXPECT_EQ(cover.CountNotCoveredCM(r.x0, r.y0, r.x1, r.y1, r.dx, r.dy), -1);
    EXPECT_EQ(cover.GetError(), 15011);
    EXPECT_EQ(cover.GetSubject(), "Invalid range or spacing");
  }
}

TEST(QVMapCover, EmptyListCoversNothing) {
  CQVMapCover cover;
  ASSERT_TRUE(cover.SetFileList(1201, {}));
  // Both ends of each axis count: 0 to 100 in steps of 10 is 11 points, and 11 x 11 = 121.
  EXPECT_EQ(cover.CountNotCoveredCM(0, 0, 100, 100, 10, 10), 121);
}

}  // namespace
