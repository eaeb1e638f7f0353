/*
 * Checks the point test, which answers 1 inside, 0 on the boundary and -1 outside, and the routine
 * that finds the bounding box of a list of points.
 */
#include "foundation/geometry/pointinpolygon.h"

#include <gtest/gtest.h>

TEST(PointInPolygon, InsideOnTheBoundaryAndOutside) {
  // A square with a spike: (0,0) (10,0) (10,10) (5,5) (0,10).
  const double x[] = {0, 10, 10, 5, 0};
  const double y[] = {0, 0, 10, 5, 10};
  struct Case {
    double px, py;
    int expected;
  } cases[] = {
      {2, 2, 1},     {5, 8, -1},    {5, 5, 0},    {10, 5, 0},   {5, 0, 0},  {0, 0, 0},
      {-1, 5, -1},   {11, 0, -1},   {2.5, 7.5, 0}, {1, 8, 1},   {9, 8, 1},   {1, 9, 0},
      // Level with the spike's tip, where the boundary only touches the line.
      {2, 5, 1},     {8, 5, 1},     {-3, 10, -1}, {20, 10, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PointInPolygon(c.px, c.py, x, y, 5), c.expected) << c.px << "," << c.py;
}

// Two vertices enclose nothing, so a point off them is outside, but a point on a vertex still
// counts as boundary. With a count of 0 the answer is -1 whatever the arrays hold.
TEST(PointInPolygon, FewerThanThreeVertices) {
  const double x[] = {0, 10};
  const double y[] = {0, 10};
  EXPECT_EQ(PointInPolygon(5, 4, x, y, 2), -1);
  EXPECT_EQ(PointInPolygon(0, 0, x, y, 2), 0);
  EXPECT_EQ(PointInPolygon(5, 5, x, y, 0), -1);
}

TEST(PointsExtent, StartsOutsideEveryPoint) {
  float x0, y0, x1, y1;
  // With no points the bounds keep their inverted start values.
  GetPointsExtent(0, nullptr, nullptr, x0, y0, x1, y1);
  EXPECT_EQ(x0, 1e20f);
  EXPECT_EQ(x1, -1e20f);
  const float xs[] = {3, -1, 2}, ys[] = {5, 7, -4};
  GetPointsExtent(3, xs, ys, x0, y0, x1, y1);
  EXPECT_EQ(x0, -1);
  EXPECT_EQ(x1, 3);
  EXPECT_EQ(y0, -4);
  EXPECT_EQ(y1, 7);
}
