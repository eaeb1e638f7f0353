#include "mapdata/objects/geom.h"

#include "mapdata/objects/group.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

// Metres to units round half away from zero, below zero as above it.
TEST(GeomTest, AddPointRoundsHalfAwayFromZero) {
  smrt::ref_ptr<qv::Geom> g(new qv::Geom);
  g->AddPoint(1.234, -2.7, 0);
  ASSERT_EQ(g->m_points.size(), 1u);
  EXPECT_EQ(g->m_points[0], (qv::PointInt{123, -270, 0}));
  EXPECT_TRUE(g->m_changed);
  g->m_units = 0;  // counts as 1
  g->AddPoint(-1.7, 2.5, 7.2);
  EXPECT_EQ(g->m_points[1], (qv::PointInt{-2, 3, 7}));
  double x, y, z;
  g->GetVertex(0, &x, &y, &z);  // divided by the units now in force (0 -> 1)
  EXPECT_EQ(x, 123);
  g->m_units = 100;
  g->GetVertex(0, &x, &y, &z);
  EXPECT_DOUBLE_EQ(x, 1.23);
  EXPECT_DOUBLE_EQ(y, -2.7);
  g->GetVertex(2, &x, &y, &z);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(z, 0);
}

// Coordinates of a file in far-off map units do not fit 32-bit centimetres: they take the
// nearest bound, never a value wrapped to the other sign.
TEST(GeomTest, AddPointSaturatesWhatDoesNotFit) {
  smrt::ref_ptr<qv::Geom> g(new qv::Geom);
  g->AddPoint(3e7, -3e7, std::nan(""));
  EXPECT_EQ(g->m_points[0], (qv::PointInt{INT32_MAX, INT32_MIN, 0}));
  g->AddPoint(21474836.46, -21474836.48, 0);  // the last values that fit
  EXPECT_EQ(g->m_points[1], (qv::PointInt{2147483646, INT32_MIN, 0}));
  EXPECT_EQ(qv::ScaleToUnits(-0.004, 100), 0);
  EXPECT_EQ(qv::ScaleToUnits(-0.005, 100), -1);  // half away from zero
  EXPECT_EQ(qv::ScaleToUnits(-1.7, 100), -170);
}

TEST(GeomTest, ClosePolygonOnlyForOpenPolygonsOfTwoOrMorePoints) {
  struct Case {
    int type;
    std::vector<qv::PointInt> pts;
    size_t expected;
  };
  const Case cases[] = {
      {5, {{0, 0, 0}}, 1},
      {5, {{0, 0, 0}, {5, 5, 0}, {0, 0, 0}}, 3},
      {5, {{0, 0, 0}, {5, 5, 0}, {0, 0, 1}}, 4},  // differs in z
      {3, {{0, 0, 0}, {5, 5, 0}}, 2},
      {5, {{0, 0, 0}, {5, 5, 0}}, 3},
  };
  for (const auto& c : cases) {
    qv::Geom g;
    g.m_geometryType = c.type;
    for (const auto& p : c.pts) g.AddPointInt(p.x, p.y, p.z);
    g.ClosePolygon();
    EXPECT_EQ(g.m_points.size(), c.expected);
    if (g.m_points.size() == c.expected && c.expected > c.pts.size()) {
      EXPECT_EQ(g.m_points.back(), c.pts.front());
    }
  }
}

TEST(GeomTest, RemoveAndInsertPoints) {
  qv::Geom g;
  for (int i = 0; i < 3; ++i) g.AddPointInt(i, 0, 0);
  g.m_changed = false;
  g.RemovePoint(3);  // equal to the count: nothing, changed stays clear
  EXPECT_EQ(g.m_points.size(), 3u);
  EXPECT_FALSE(g.m_changed);
  g.RemovePoint(0);
  EXPECT_EQ(g.m_points[0].x, 1);
  EXPECT_TRUE(g.m_changed);
  g.InsertPointRaw(2, {9, 9, 9});  // equal to the count: appends
  EXPECT_EQ(g.m_points.back().x, 9);
  g.InsertPointRaw(10, {8, 8, 8});  // beyond: nothing
  EXPECT_EQ(g.m_points.size(), 3u);
  g.InsertPoint(0, 0.5, 0, 0);
  EXPECT_EQ(g.m_points[0].x, 50);
  EXPECT_FALSE(g.RemoveLastPoint());
  EXPECT_EQ(g.m_points.size(), 3u);
  qv::Geom empty;
  EXPECT_TRUE(empty.RemoveLastPoint());
  EXPECT_TRUE(empty.m_changed);
}

TEST(GeomTest, ExtentOverATreeOfGroupsGeometriesAndPlainNodes) {
  smrt::ref_ptr<qv::Group> root(new qv::Group);
  smrt::ref_ptr<qv::Geom> a(new qv::Geom);
  a->AddPoint(10, 20, 1);
  a->AddPoint(-5, 40, 3);  // -500 units: rounded, not moved toward zero
  smrt::ref_ptr<qv::Group> inner(new qv::Group);
  smrt::ref_ptr<qv::Node> plain(new qv::Node);
  plain->m_x = 10000;  // 100 m
  plain->m_y = -200;
  plain->m_z = 0;
  smrt::ref_ptr<qv::Geom> none(new qv::Geom);  // no points: no contribution
  root->AddChild(a.get());
  root->AddChild(inner.get());
  inner->AddChild(plain.get());
  inner->AddChild(none.get());
  qv::GeoRegion r;
  qv::AccumulateNodeBounds(r, root.get());
  EXPECT_EQ(r.XMin(), -5);
  EXPECT_EQ(r.XMax(), 100);
  EXPECT_EQ(r.YMin(), -2);
  EXPECT_EQ(r.YMax(), 40);
  EXPECT_EQ(r.ZMin(), 0);
  EXPECT_EQ(r.ZMax(), 3);
  a->ComputeExtent();
  EXPECT_EQ(a->m_extent.XMin(), -5);
  EXPECT_EQ(a->m_extent.YMax(), 40);
  qv::AccumulateNodeBounds(r, nullptr);  // nothing happens
  EXPECT_EQ(r.XMax(), 100);
}

TEST(GeomTest, CopyTakesPointsAndComputesTheExtent) {
  qv::Geom g;
  g.m_name = "road";
  g.m_geometryType = 3;
  g.AddPoint(1, 2, 3);
  g.AddPoint(4, 5, 6);
  smrt::ref_ptr<qv::Object> c(g.Clone());
  auto* copy = dynamic_cast<qv::Geom*>(c.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->m_points, g.m_points);
  EXPECT_EQ(copy->m_name, "road");
  EXPECT_EQ(copy->m_geometryType, 3);
  EXPECT_FALSE(copy->m_changed);
  EXPECT_EQ(copy->m_extent.XMax(), 4);
  EXPECT_STREQ(copy->ClassName(), "Geom");
  EXPECT_TRUE(copy->IsSameKindAs(&g));
  qv::Node n;
  EXPECT_FALSE(copy->IsSameKindAs(&n));
  EXPECT_EQ(n.AsGeom(), nullptr);
  EXPECT_EQ(copy->AsGeom(), copy);
}

}  // namespace
