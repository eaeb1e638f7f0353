/*
 * Runs the boundary tracer on a small roughness grid with a CMapConLineStore as its output, then
 * checks that the traced line arrives in the CMapConData behind the store. The same set is saved
 * and read back to show that the result is a complete contour.
 */
#include "terrain/contours/mapconlinestore.h"

#include "terrain/contours/mapcondata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MapConLineStore, TracedBoundariesBecomeContoursOfTheSet) {
  // A block of roughness 0.1 in a field of 0.03, 6 x 6 cells of 10 m.
  std::vector<std::vector<float>> rows(6, std::vector<float>(6));
  // Holds pointers into rows, which is sized up front and must not be resized while the grid is in
  // use.
  std::vector<const void*> table;
  for (int j = 0; j < 6; ++j) {
    for (int i = 0; i < 6; ++i)
      rows[j][i] = (i == 2 || i == 3) && (j == 2 || j == 3) ? 0.1f : 0.03f;
    table.push_back(rows[j].data());
  }
  ContourGrid grid;
  grid.valueType = 4;
  grid.rows = table.data();
  grid.nc = grid.nr = 6;
  grid.x1 = grid.y1 = 50;

  CMapConData set;
  set.m_nDataType = 2;
  set.m_nContourType = 2;
  CMapConLineStore store(set);
  CDrawContour dc;
  dc.m_pOutput = &store;
  dc.TraceClassBoundaries(nullptr, grid);
  ASSERT_EQ(set.GetCount(), 1);
  const CMapContour* c = set.GetContour(0);
  EXPECT_EQ(c->m_nContourType, 2);
  EXPECT_EQ(c->m_nPoints, 9);
  EXPECT_EQ(c->m_Eastings.size(), 9u);
  // The block's outer points lie at 20 and 30 and their neighbours at 10 and 40, so the boundary
  // runs halfway, at 15 and 35.
  EXPECT_EQ(set.m_nWest, 15);
  EXPECT_EQ(set.m_nEast, 35);
  EXPECT_TRUE(set.HasLevelRange());

  // And they save as a contour file.
  qvtest::TempDir dir;
  ASSERT_EQ(set.WriteFile(dir / "r.ctr", 1201, 0), 1);
  CMapConData back;
  back.m_nDataType = 2;
  back.m_nContourType = 2;
  EXPECT_EQ(back.ReadFile(dir / "r.ctr", 1201, false, 0, 0), 1);
  EXPECT_EQ(back.GetContour(0)->m_nPoints, 9);
}

}  // namespace
