// The convex hull: the worked examples, repeated and collinear points, and GEOS (through
// OGR) on random sets, grids, sheared grids and sets with repeats. The angle split.
#include "terrain/inputs/projection/convexhull.h"

#include "terrain/inputs/projection/angledms.h"

#include <gtest/gtest.h>
#include <ogr_api.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace {

using Pt = CConvexHull::Point;
using Polygon = std::vector<std::pair<double, double>>;

// Takes a set through the whole sequence of SetPoints, Compute and GetVertices. The count from
// Compute includes the repeated first vertex, so the arrays are sized by it and a triangle comes
// back as four points.
Polygon Hull(const std::vector<Pt>& points) {
  CConvexHull h;
  h.SetPoints(static_cast<int32_t>(points.size()), points.data());
  const int32_t n = h.Compute();
  std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
  EXPECT_EQ(h.GetVertices(x.data(), y.data()), n);
  h.Clear();
  Polygon p;
  for (int32_t i = 0; i < n; ++i)
    p.push_back({x[static_cast<size_t>(i)], y[static_cast<size_t>(i)]});
  return p;
}

// Twice the signed area of a closed polygon (first vertex repeated last or not).
double Area(const Polygon& p) {
  double a = 0;
  for (size_t i = 0; i + 1 < p.size(); ++i)
    a += p[i].first * p[i + 1].second - p[i + 1].first * p[i].second;
  // The loop leaves out the edge from the last vertex to the first, which matters only when the
  // polygon is not already closed.
  if (!p.empty() && p.front() != p.back())
    a += p.back().first * p.front().second - p.front().first * p.back().second;
  // Counter-clockwise polygons come out positive: a square of side 4 sums to 32 and returns 16, or
  // -16 when listed clockwise.
  return a / 2;
}

double SegmentDistance(std::pair<double, double> q, std::pair<double, double> a,
                       std::pair<double, double> b) {
  const double dx = b.first - a.first, dy = b.second - a.second;
  const double l = dx * dx + dy * dy;
  // t is the position along a to b of the point nearest to q. A segment of no length takes t = 0
  // and so gives the distance to a, without dividing by zero.
  double t = l > 0 ? ((q.first - a.first) * dx + (q.second - a.second) * dy) / l : 0;
  // Beyond either end the nearest point is the end itself, not a point on the extended line.
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(q.first - a.first - t * dx, q.second - a.second - t * dy);
}

TEST(ConvexHull, WorkedExamples) {
  // Three points: the last in angle order, the pivot, the other, and the last again.
  EXPECT_EQ(Hull({{0, 0, 0}, {10, 1, 0}, {3, 8, 0}}), (Polygon{{3, 8}, {0, 0}, {10, 1}, {3, 8}}));
  // A square and its centre: the centre is dropped by the inner box; the pivot is the
  // south-east corner (smallest northing, largest easting).
  CConvexHull h;
  const std::vector<Pt> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}};
  h.SetPoints(5, square.data());
  // The centre is already gone after SetPoints, before Compute has run.
  EXPECT_EQ(h.m_nCount, 4);
  EXPECT_EQ(Hull(square), (Polygon{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  // Points on one straight line are all kept by the inner box.
  const std::vector<Pt> line = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}};
  // The same object is filled again, and the count of 4 shows that the square's points were
  // replaced, not added to.
  h.SetPoints(4, line.data());
  EXPECT_EQ(h.m_nCount, 4);
  EXPECT_EQ(h.m_dBoxWest, 0);
  EXPECT_EQ(h.m_dBoxNorth, 0);
  h.Clear();
  // After Clear nothing is left of the line, and an empty set gives 0 vertices.
  EXPECT_EQ(h.Compute(), 0);
  // One and two points.
  EXPECT_EQ(Hull({{4, 4, 0}}), (Polygon{{4, 4}, {4, 4}}));
  // The pivot is the point with the smaller northing, (0, 0), so the outline starts and closes at
  // the other one.
  EXPECT_EQ(Hull({{0, 0, 0}, {4, 4, 0}}), (Polygon{{4, 4}, {0, 0}, {4, 4}}));
}

TEST(ConvexHull, GridListedTwiceShuffledGivesTheSquaresOutline) {
  std::vector<Pt> points;
  for (int copy = 0; copy < 2; ++copy)
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < 5; ++i) points.push_back({double(i), double(j), 0});
  // A fixed seed keeps the shuffles the same from run to run, so a failing trial can be repeated.
  std::mt19937 rng(3);
  for (int trial = 0; trial < 20; ++trial) {
    std::shuffle(points.begin(), points.end(), rng);
    const Polygon p = Hull(points);
    EXPECT_DOUBLE_EQ(Area(p), 16.0);
    for (auto corner : Polygon{{0, 0}, {4, 0}, {4, 4}, {0, 4}})
      EXPECT_NE(std::find(p.begin(), p.end(), corner), p.end());
    // Grid points along a side may stay in the outline, so the number of vertices is not checked;
    // each must lie on the border and differ from the next one.
    for (size_t i = 0; i + 1 < p.size(); ++i) {
      EXPECT_TRUE(p[i].first == 0 || p[i].first == 4 || p[i].second == 0 || p[i].second == 4);
      EXPECT_NE(p[i], p[i + 1]);
    }
    EXPECT_EQ(p.front(), p.back());
  }
}

TEST(ConvexHull, AgreesWithGeos) {
  if (!OGRGetGEOSVersion(nullptr, nullptr, nullptr)) GTEST_SKIP() << "GDAL without GEOS";
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> u(0, 1000);
  std::vector<std::vector<Pt>> sets;
  // This makes 6 * 8 = 48 random sets; the sheared grids add 4 * 3 * 3 = 36 and the sets with
  // repeats 30, in all 114.
  for (int n : {5, 12, 40, 150, 600, 3000})
    for (int k = 0; k < 8; ++k) {
      std::vector<Pt> s;
      for (int i = 0; i < n; ++i) s.push_back({u(rng), u(rng), 0});
      sets.push_back(s);
    }
  for (int nx : {2, 3, 7, 20})
    for (int ny : {2, 5, 13})
      for (double shear : {0.0, 0.37, -1.5}) {
        std::vector<Pt> s;
        // Offsets the size of projected coordinates leave fewer digits for the 25 m steps, which
        // tests the collinear cases harder than a grid at the origin.
        for (int j = 0; j < ny; ++j)
          for (int i = 0; i < nx; ++i)
            s.push_back({300000 + 25.0 * i + shear * 25.0 * j, 6e6 + 25.0 * j, 0});
        std::shuffle(s.begin(), s.end(), rng);
        sets.push_back(s);
      }
  for (int k = 0; k < 30; ++k) {
    std::vector<Pt> s;
    for (int i = 0; i < 20 + 7 * k; ++i) {
      // Rounding to multiples of 50 puts the points on a 21 x 21 lattice, so many fall in line or
      // coincide even before each is listed one to three times.
      const Pt p{std::round(u(rng) / 50) * 50, std::round(u(rng) / 50) * 50, 0};
      for (int c = 0; c <= i % 3; ++c) s.push_back(p);
    }
    std::shuffle(s.begin(), s.end(), rng);
    sets.push_back(s);
  }
  int compared = 0;
  for (const std::vector<Pt>& s : sets) {
    OGRGeometryH mp = OGR_G_CreateGeometry(wkbMultiPoint);
    for (const Pt& p : s) {
      OGRGeometryH g = OGR_G_CreateGeometry(wkbPoint);
      OGR_G_SetPoint_2D(g, 0, p.x, p.y);
      // The collection takes over the point, so destroying mp later frees it too.
      OGR_G_AddGeometryDirectly(mp, g);
    }
    OGRGeometryH hull = OGR_G_ConvexHull(mp);
    OGR_G_DestroyGeometry(mp);
    ASSERT_TRUE(hull);
    // A set without area has a line or a point as its hull, with no ring to compare.
    if (wkbFlatten(OGR_G_GetGeometryType(hull)) != wkbPolygon) {
      OGR_G_DestroyGeometry(hull);
      continue;
    }
    Polygon geos;
    // The ring belongs to hull, so its vertices and the area are copied out before hull is
    // destroyed.
    OGRGeometryH ring = OGR_G_GetGeometryRef(hull, 0);
    for (int i = 0; i < OGR_G_GetPointCount(ring); ++i)
      geos.push_back({OGR_G_GetX(ring, i), OGR_G_GetY(ring, i)});
    const double geosArea = OGR_G_Area(hull);
    OGR_G_DestroyGeometry(hull);

    const Polygon ours = Hull(s);
    SCOPED_TRACE(s.size());
    EXPECT_NEAR(Area(ours), geosArea, 1e-9 * geosArea);
    EXPECT_GT(Area(ours), 0);  // counter-clockwise
    // Hull vertices are input points taken over unchanged, so they can be looked up by exact
    // equality.
    for (const auto& v : geos) EXPECT_NE(std::find(ours.begin(), ours.end(), v), ours.end());
    double extent = 0;
    for (const auto& v : geos) extent = std::max({extent, std::fabs(v.first), std::fabs(v.second)});
    // The other way round only the distance is checked, because our outline may keep points along
    // an edge that GEOS leaves out.
    for (const auto& v : ours) {
      double d = 1e300;
      for (size_t i = 0; i + 1 < geos.size(); ++i)
        d = std::min(d, SegmentDistance(v, geos[i], geos[i + 1]));
      EXPECT_LE(d, 1e-9 * extent);
    }
    ++compared;
  }
  // Skipped sets do not count, so this keeps the test from passing with hardly anything compared;
  // of the 114 sets at most 13 may drop out.
  EXPECT_GT(compared, 100);
}

TEST(AngleSplit, DegreesMinutesSecondsAndRadians) {
  CAngleDMS a;
  // The sign goes into a flag and the parts stay positive: -12.5 splits into 12 degrees and 30
  // minutes, while m_dDegrees keeps its sign.
  a.m_dDegrees = -12.5;
  a.m_bRadians = 1;
  a.Split();
  EXPECT_EQ(a.m_bNegative, 1);
  EXPECT_EQ(a.m_nDegrees, 12);
  EXPECT_EQ(a.m_nMinutes, 30);
  EXPECT_NEAR(a.m_dSeconds, 0, 1e-9);
  EXPECT_EQ(a.m_dDegrees, -12.5);
  EXPECT_NEAR(a.m_dRadians, -0.218166, 1e-6);
  CAngleDMS b;
  // The parts are truncated, not rounded up to a full degree: 0.999999 * 60 = 59.99994 gives 59
  // minutes, and 0.99994 * 60 = 59.9964 seconds remain.
  b.m_dDegrees = 0.999999;
  b.Split();
  EXPECT_EQ(b.m_bNegative, 0);
  EXPECT_EQ(b.m_nDegrees, 0);
  EXPECT_EQ(b.m_nMinutes, 59);
  EXPECT_NEAR(b.m_dSeconds, 59.9964, 1e-4);
  // Radians were not asked for here, so the field stays 0.
  EXPECT_EQ(b.m_dRadians, 0);
}

}  // namespace
