#pragma once
// The convex hull of a set of scattered points as a closed polygon, counter-clockwise from
// the southern-most point. Points strictly inside the box of the four diagonal extremes
// cannot lie on the hull and are dropped before the sort, so that large survey sets sort
// only the points near their edge. Points on a straight stretch of the boundary may stay
// as vertices; repeated points appear once.
#include <cstdint>
#include <vector>

class CConvexHull {
 public:
  struct Point {
    double x = 0, y = 0, value = 0;  // easting, northing, and the value that travels along
  };

  // Takes n points (easting, northing, value each), keeping in input order those that can
  // lie on the hull.
  void SetPoints(int32_t n, const Point* points);
  // Reorders the kept points into the hull; returns the number of polygon vertices, the
  // first repeated as the last (0 with no point held; one point gives 2, two give 3).
  int32_t Compute();
  // Copies the vertices into arrays of at least the count Compute returned; returns it.
  int32_t GetVertices(double* eastings, double* northings) const;
  // Frees the points; count 0.
  void Clear();

  // The inner box of the four diagonal extremes; all four 0 when the points do not
  // make one.
  void FindInnerBox(int32_t n, const Point* points);

  int32_t m_nCount = 0;     // points held; after Compute, polygon vertices
  int32_t m_nCapacity = 0;  // point slots allocated
  // Slot 0 is the closing copy of the last vertex; the points are in slots 1 .. count.
  std::vector<Point> m_pPoints;
  double m_dBoxWest = 0, m_dBoxEast = 0, m_dBoxSouth = 0, m_dBoxNorth = 0;

 private:
  // Puts the points after the pivot in order of their direction from it, nearer ones first
  // among points in one direction, and drops a point equal to the one before it.
  void SortByAngle();
};
