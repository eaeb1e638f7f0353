/*
 * Checks a three-axis box that stores its bounds relative to an origin and treats inverted bounds
 * as empty. Moving the origin rewrites the stored numbers so that the absolute box stays put.
 */
#include "foundation/geometry/georegion.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GeoRegionTest, EmptyRegionAndWidening) {
  qv::GeoRegion r;
  EXPECT_EQ(r.m_xMin, std::numeric_limits<double>::max());
  EXPECT_EQ(r.m_zMax, -std::numeric_limits<double>::max());
  EXPECT_TRUE(r.IsEmpty2D());
  r.Expand(1, 2, 3);
  r.Expand(-1, 5, 0);
  EXPECT_EQ(r.XMin(), -1);
  EXPECT_EQ(r.XMax(), 1);
  EXPECT_EQ(r.YMin(), 2);
  EXPECT_EQ(r.YMax(), 5);
  EXPECT_EQ(r.ZMin(), 0);
  EXPECT_EQ(r.ZMax(), 3);
}

TEST(GeoRegionTest, SetOriginKeepsAbsoluteBoundsAndSet2DLeavesZ) {
  qv::GeoRegion r;
  r.SetOrigin(100, 200, 300);
  r.Set(110, 220, 330, 150, 260, 390);
  // Stored as absolute minus origin: 110 - 100 = 10 and 390 - 300 = 90.
  EXPECT_EQ(r.m_xMin, 10);
  EXPECT_EQ(r.m_zMax, 90);
  r.SetOrigin(0, 0, 0);
  EXPECT_EQ(r.m_xMin, 110);
  EXPECT_EQ(r.m_yMax, 260);
  EXPECT_EQ(r.m_zMin, 330);
  r.Set2D(1, 2, 3, 4);
  EXPECT_EQ(r.m_xMin, 1);
  EXPECT_EQ(r.m_yMax, 4);
  EXPECT_EQ(r.m_zMin, 330);
  EXPECT_EQ(r.m_zMax, 390);
  r.Clear();
  EXPECT_EQ(r.m_originX, 0);
  EXPECT_TRUE(r.IsEmpty2D());
}

TEST(GeoRegionTest, IntersectTakesLargerMinimaAndSmallerMaxima) {
  qv::GeoRegion a, b;
  a.Set(0, 0, 5, 10, 10, 6);
  b.Set(4, -3, 0, 20, 8, 1);
  // On z the larger minimum is 5 and the smaller maximum is 1, so that axis comes out inverted
  // while x and y still overlap.
  const qv::GeoRegion c = a.Intersect(b);
  EXPECT_EQ(c.m_xMin, 4);
  EXPECT_EQ(c.m_yMin, 0);
  EXPECT_EQ(c.m_xMax, 10);
  EXPECT_EQ(c.m_yMax, 8);
  EXPECT_GT(c.m_zMin, c.m_zMax);  // z is empty
  EXPECT_FALSE(c.IsEmpty2D());

  qv::GeoRegion d;
  d.Set2D(50, 50, 60, 60);
  const qv::GeoRegion e = a.Intersect(d);
  // Disjoint boxes give an inverted x, 50 against 10.
  EXPECT_GT(e.m_xMin, e.m_xMax);
  EXPECT_TRUE(e.IsEmpty2D());
}

}  // namespace
