/*
 * Builds a convex hull with a Graham scan: choose a pivot, sort the points by direction around it,
 * then drop each point that would make the boundary turn right. SetPoints filters and stores the
 * input, Compute reorders it in place, and GetVertices copies the result, so they are called in
 * that order. All of them share m_pPoints, whose slot 0 is kept free for the vertex that closes
 * the polygon.
 */
#include "terrain/inputs/projection/convexhull.h"

#include <algorithm>
#include <cmath>

namespace {

// A direction's pseudo-angle from the pivot: 0 to 4 as the angle runs from 0 to 360 degrees.
double PseudoAngle(double dx, double dy) {
  const double d = std::fabs(dx) + std::fabs(dy);
  if (d == 0) return 0;
  // Needs no arctangent yet sorts like the true angle: east gives 0, north 1, west 2 and south 3.
  double t = dy / d;
  if (dx < 0)
    t = 2 - t;
  else if (dy < 0)
    t = t + 4;
  return t;
}

}  // namespace

void CConvexHull::FindInnerBox(int32_t n, const Point* p) {
  double minSum = 1e20, maxSum = -1e20, minDiff = 1e20, maxDiff = -1e20;
  int32_t sw = 0, ne = 0, nw = 0, se = 0;
  for (int32_t i = 0; i < n; ++i) {
    // The smallest and largest sums mark the south-west and north-east extremes, the differences
    // the north-west and south-east ones.
    const double sum = p[i].x + p[i].y, diff = p[i].x - p[i].y;
    if (sum < minSum) minSum = sum, sw = i;
    if (sum > maxSum) maxSum = sum, ne = i;
    if (diff < minDiff) minDiff = diff, nw = i;
    if (diff > maxDiff) maxDiff = diff, se = i;
  }
  // An all-zero box has no inside, so SetPoints then drops nothing.
  m_dBoxWest = m_dBoxEast = m_dBoxSouth = m_dBoxNorth = 0;
  if (n < 1) return;
  const Point &SW = p[sw], &NE = p[ne], &NW = p[nw], &SE = p[se];
  const double west = std::max(SW.x, NW.x), east = std::min(NE.x, SE.x);
  const double south = std::max(SW.y, SE.y), north = std::min(NE.y, NW.y);
  if (west > SE.x || west > NE.x || SW.x > east || NW.x > east || south > NW.y || south > NE.y ||
      SW.y > north || SE.y > north)
    return;
  m_dBoxWest = west;
  m_dBoxEast = east;
  m_dBoxSouth = south;
  m_dBoxNorth = north;
}

void CConvexHull::SetPoints(int32_t n, const Point* points) {
  FindInnerBox(n, points);
  m_pPoints.assign(1, Point{});
  for (int32_t i = 0; i < n; ++i) {
    const Point& q = points[i];
    if (q.x <= m_dBoxWest || q.x >= m_dBoxEast || q.y <= m_dBoxSouth || q.y >= m_dBoxNorth)
      m_pPoints.push_back(q);
  }
  m_nCount = static_cast<int32_t>(m_pPoints.size()) - 1;
  m_nCapacity = static_cast<int32_t>(m_pPoints.capacity());
}

void CConvexHull::SortByAngle() {
  const int32_t n = m_nCount;
  // Compute must have put the pivot in slot 1 before this call.
  const Point pivot = m_pPoints[1];
  struct Entry {
    double t, d;
    Point p;
  };
  std::vector<Entry> entries;
  entries.reserve(static_cast<size_t>(n));
  for (int32_t i = 1; i <= n; ++i) {
    const Point& q = m_pPoints[static_cast<size_t>(i)];
    const double dx = q.x - pivot.x, dy = q.y - pivot.y;
    entries.push_back({PseudoAngle(dx, dy), dx * dx + dy * dy, q});
  }
  // Within one direction the nearer point comes first, so that the scan keeps the
  // farther one rather than cut the corner it makes; the pivot (distance 0) stays first.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.t < b.t || (a.t == b.t && a.d < b.d);
  });
  m_pPoints.assign(1, Point{});
  for (const Entry& e : entries) {
    const Point& last = m_pPoints.back();
    // Equal points have equal direction and distance, so the sort makes them neighbours. The size
    // test keeps the placeholder in slot 0 from being taken for a real point.
    if (m_pPoints.size() > 1 && e.p.x == last.x && e.p.y == last.y) continue;
    m_pPoints.push_back(e.p);
  }
  m_nCount = static_cast<int32_t>(m_pPoints.size()) - 1;
}

int32_t CConvexHull::Compute() {
  if (m_nCount <= 0) return 0;
  std::vector<Point>& s = m_pPoints;
  int32_t pivot = 1;
  for (int32_t i = 2; i <= m_nCount; ++i) {
    const Point &q = s[static_cast<size_t>(i)], &p = s[static_cast<size_t>(pivot)];
    // The lowest point, the easternmost among ties, leaves every other direction above 0 and up to
    // 180 degrees, so the sorted order has no wrap-around.
    if (q.y < p.y || (q.y == p.y && q.x > p.x)) pivot = i;
  }
  std::swap(s[1], s[static_cast<size_t>(pivot)]);
  SortByAngle();
  const int32_t n = m_nCount;
  // The last point in angle order is on the hull, so its copy can close the polygon before the
  // scan runs.
  s[0] = s[static_cast<size_t>(n)];
  if (n < 3) return m_nCount = n + 1;
  int32_t m = 3;
  auto pop = [&](int32_t top, int32_t i) {
    const Point &a = s[static_cast<size_t>(top)], &b = s[static_cast<size_t>(top - 1)],
                &c = s[static_cast<size_t>(i)];
    const double dx1 = b.x - a.x, dy1 = b.y - a.y, dx2 = c.x - a.x, dy2 = c.y - a.y;
    // The cross product's sign tells the turn from b through a to c: l above r is a right turn,
    // and a is dropped.
    const double l = dx1 * dy2, r = dy1 * dx2;
    if (l > r) return true;
    if (l < r) return false;
    // On a straight line a stays only if it lies between the others: b at 0, a at 2 and c at 4
    // keep it.
    return !(dx1 * dx2 < 0 || dy1 * dy2 < 0);
  };
  for (int32_t i = 4; i <= n; ++i) {
    // The pivot is a vertex of every hull: the scan never goes below it.
    while (m > 1 && pop(m, i)) --m;
    ++m;
    std::swap(s[static_cast<size_t>(i)], s[static_cast<size_t>(m)]);
  }
  // From here m_nCount includes slot 0, so another Compute needs a new SetPoints first.
  return m_nCount = m + 1;
}

int32_t CConvexHull::GetVertices(double* eastings, double* northings) const {
  for (int32_t i = 0; i < m_nCount && static_cast<size_t>(i) < m_pPoints.size(); ++i) {
    eastings[i] = m_pPoints[static_cast<size_t>(i)].x;
    northings[i] = m_pPoints[static_cast<size_t>(i)].y;
  }
  return m_nCount;
}

void CConvexHull::Clear() {
  // Swapping with an empty vector releases the storage, which clear() need not do.
  std::vector<Point>().swap(m_pPoints);
  m_nCount = 0;
}
