// Editing arithmetic: conversions, picking, the nearest turbine, distance and bearing,
// rectangle corners and nudge steps, on small layouts built here.
#include "designer/layout/layoutedit.h"

#include "datadocs/layout/layout.h"

#include <gtest/gtest.h>

namespace {

CMapRegion Region() {
  CMapRegion r;
  r.SetRegion(1000, 2000, 3000, 4000);
  r.SetScale(10000);
  return r;
}

TEST(LayoutEdit, ConversionsAddTheHalfBeforeCuttingTowardZero) {
  EXPECT_EQ(LogicalToMap(3, 0, 0.5), 2);
  EXPECT_EQ(LogicalToMap(-3, 0, 0.5), -1);
  EXPECT_EQ(LogicalToMap(-5, 100, 0.5), 98);
  EXPECT_EQ(LogicalToMap(7, 0, 2.0), 14);
  EXPECT_EQ(MapToLogical(1003, 1000, 2.0), 2);   // 1.5 + 0.5
  EXPECT_EQ(MapToLogical(997, 1000, 2.0), -1);   // -1.5 + 0.5 = -1.0
  EXPECT_EQ(MapToLogical(995, 1000, 2.0), -2);   // -2.5 + 0.5 = -2.0
  const CMapRegion r = Region();
  const CLogicalPoint p = MapPointToLogical(r, 2000, 3000);
  int32_t e = 0, n = 0;
  LogicalPointToMap(r, p, &e, &n);
  EXPECT_EQ(e, 2000);
  EXPECT_EQ(n, 3000);
  EXPECT_TRUE(RegionContains(r, p));
  EXPECT_FALSE(RegionContains(r, MapPointToLogical(r, 3500, 3000)));
}

TEST(LayoutEdit, PickingTakesTheLowestPositionAndTextBoxesTheirExtents) {
  const CMapRegion r = Region();
  CLayout list;
  list.AddLocation(2000, 3000);
  list.AddLocation(2005, 3000);  // overlaps the first
  list.AddLocation(2500, 3500);
  const MapRect pick{-30, 30, 30, -30};
  CLogicalPoint hit;
  const CLogicalPoint at = MapPointToLogical(r, 2004, 3000);
  EXPECT_EQ(HitTestLocations(list, 1, 3, r, at, pick, false, &hit), 1);
  EXPECT_EQ(hit, MapPointToLogical(r, 2000, 3000));
  EXPECT_EQ(HitTestLocations(list, 2, 3, r, at, pick, false, &hit), 2);
  EXPECT_EQ(HitTestLocations(list, 1, 3, r, MapPointToLogical(r, 1500, 2500), pick, false, &hit), 0);
  // A text box is picked over its stored extent, not the pick square.
  list.GetAt(3)->m_rect = {-200, 100, 200, -100};
  EXPECT_EQ(HitTestLocations(list, 1, 3, r, MapPointToLogical(r, 2650, 3550), pick, true, &hit), 3);
  EXPECT_EQ(HitTestLocations(list, 3, 3, r, MapPointToLogical(r, 2500, 3700), pick, true, &hit), 0);
  // A feature's vertices are picked within 20 units.
  const MapRect narrow = NarrowPick(pick);
  EXPECT_EQ(narrow.right - narrow.left, 20);
  EXPECT_EQ(narrow.top - narrow.bottom, 20);
  EXPECT_EQ(NarrowPick(MapRect{-5, 5, 5, -5}).left, -5);
}

TEST(LayoutEdit, NearestTurbineSkipsTheObjectItselfAndKeepsTheFirstOfEquals) {
  CLayout turbines, houses;
  turbines.AddLocation(0, 0, 7);
  turbines.AddLocation(300, 0, 8);
  turbines.AddLocation(-300, 0, 9);
  houses.AddLocation(0, 400);
  // Turbine 1 is as far from 2 as from 3: the earlier wins; never itself.
  CNearestTurbine t = NearestTurbineDistance(&turbines, &turbines, 1);
  EXPECT_EQ(t.ident, 8);
  EXPECT_FLOAT_EQ(t.distance, 300.0f);
  t = NearestTurbineDistance(&turbines, &houses, 1);
  EXPECT_EQ(t.ident, 7);
  EXPECT_FLOAT_EQ(t.distance, 400.0f);
  // With one turbine: the house's distance to it, and 0 for the turbine itself.
  CLayout one;
  one.AddLocation(0, 0, 5);
  t = NearestTurbineDistance(&one, &houses, 1);
  EXPECT_EQ(t.ident, 5);
  EXPECT_FLOAT_EQ(t.distance, 400.0f);
  t = NearestTurbineDistance(&one, &one, 1);
  EXPECT_EQ(t.ident, 5);
  EXPECT_FLOAT_EQ(t.distance, 0.0f);
  // Nothing to measure against.
  t = NearestTurbineDistance(nullptr, &houses, 1);
  EXPECT_EQ(t.ident, 0);
  t = NearestTurbineDistance(&turbines, &houses, 0);
  EXPECT_EQ(t.ident, 0);
  t = NearestTurbine(&one, 1, 10, 10);
  EXPECT_EQ(t.ident, 0);
  EXPECT_FLOAT_EQ(t.distance, 0.0f);
}

TEST(LayoutEdit, DistanceAndBearingFromGridNorthClockwise) {
  const struct { int32_t e, n; double distance, angle; } rows[] = {
      {1000, 2000, 1000.0, 0.0}, {0, 1000, 1000.0, 270.0}, {2000, 1000, 1000.0, 90.0},
      {1000, 0, 1000.0, 180.0},  {2000, 2000, 1414.2135, 45.0},
  };
  for (const auto& row : rows) {
    const CDistanceAngle d = MeasureDistanceAngle(1000, 1000, row.e, row.n);
    EXPECT_NEAR(d.distance, row.distance, 1e-3) << row.e << "," << row.n;
    EXPECT_NEAR(d.angle, row.angle, 1e-9) << row.e << "," << row.n;
  }
}

TEST(LayoutEdit, DraggingARectangleCornerKeepsItARectangle) {
  CLayout v;
  // A feature before the rectangle, then corners 1-4: SW, NW, NE, SE.
  v.AddLocation(5, 5, 1);
  v.AddLocation(0, 0, 1);
  v.AddLocation(0, 100, 2);
  v.AddLocation(100, 100, 3);
  v.AddLocation(100, 0, 4);
  // Corner 3 (north-east) to (150, 80): the south-west corner stays.
  ASSERT_TRUE(MoveRectangleCorner(v, 4, 150, 80));
  const int32_t want[4][2] = {{0, 0}, {0, 80}, {150, 80}, {150, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v.GetAt(2 + i)->m_nEasting, want[i][0]) << i;
    EXPECT_EQ(v.GetAt(2 + i)->m_nNorthing, want[i][1]) << i;
  }
  // Corner 1 dragged past the opposite one: the rectangle turns over but stays ordered.
  ASSERT_TRUE(MoveRectangleCorner(v, 2, 200, 120));
  EXPECT_EQ(v.GetAt(2)->m_nEasting, 150);
  EXPECT_EQ(v.GetAt(2)->m_nNorthing, 80);
  EXPECT_EQ(v.GetAt(4)->m_nEasting, 200);
  EXPECT_EQ(v.GetAt(4)->m_nNorthing, 120);
  EXPECT_EQ(v.GetAt(1)->m_nEasting, 5);  // the other feature is untouched
  EXPECT_FALSE(MoveRectangleCorner(v, 9, 0, 0));
}

TEST(LayoutEdit, NudgeStepsOfTheTwelveCommands) {
  const struct { int32_t id, de, dn; } rows[] = {
      {32923, 0, 1},   {32924, 0, -1},  {32925, -1, 0},  {32926, 1, 0},
      {32927, 0, 10},  {32930, 10, 0},  {32931, 0, 100}, {32932, 0, -100},
      {32934, 100, 0},
  };
  for (const auto& row : rows) {
    int32_t de = 9, dn = 9;
    ASSERT_TRUE(NudgeStep(row.id, &de, &dn)) << row.id;
    EXPECT_EQ(de, row.de) << row.id;
    EXPECT_EQ(dn, row.dn) << row.id;
  }
  int32_t de = 0, dn = 0;
  EXPECT_FALSE(NudgeStep(32922, &de, &dn));
  EXPECT_FALSE(NudgeStep(32935, &de, &dn));
}

}  // namespace
