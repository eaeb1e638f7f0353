/*
 * Point tests and outline distances for closed polygons held as separate x and y arrays. Both
 * point tests share one crossing count, in double or single precision. The distance function
 * doesn't look at the next vertex itself: it relies on unit vectors and lengths worked out
 * beforehand from the same vertices, so these have to be made again whenever a vertex moves.
 */
#include "foundation/geometry/pointinpolygon.h"

#include <algorithm>

#include <cmath>

namespace {

template <typename T>
int Classify(T px, T py, const T* x, const T* y, int32_t n) {
  if (n <= 0 || !x || !y) return -1;
  // Crossings to the right of the point are counted; an odd number means inside. For the square
  // (0,0) (4,0) (4,4) (0,4) and the point (2,2), the edge at x = 4 counts and the one at x = 0
  // does not, which gives 1.
  int crossings = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j + 1 == n ? 0 : j + 1;
    const T d1 = y[k] - py;
    const T d0 = y[j] - py;
    T c;
    if ((d1 < 0 && d0 > 0) || (d1 > 0 && d0 < 0)) {
      // The edge crosses the point's horizontal line strictly between its ends.
      c = x[j] - (x[k] - x[j]) * d0 / (d1 - d0);
    } else if (d0 != 0) {
      continue;
    } else {
      // Vertex j lies on the line.
      c = x[j];
      if (c == px) return 0;
      if (d1 == 0 && (x[k] - px) * (c - px) <= 0) return 0;
      const int32_t p = j == 0 ? n - 1 : j - 1;
      // A neighbour on the line counts as above it, so a horizontal run between a lower and an
      // upper edge is counted at one of its ends, not at both.
      const T dp = y[p] - py;
      // Counts only where the polygon passes through the line, not where it touches it.
      if (!((d1 >= 0 && dp < 0) || (dp >= 0 && d1 < 0))) continue;
    }
    if (c > px)
      ++crossings;
    else if (c == px)
      return 0;
  }
  return (crossings % 2) ? 1 : -1;
}

}  // namespace

int PointInPolygon(double px, double py, const double* x, const double* y, int32_t n) {
  return Classify(px, py, x, y, n);
}

int PointInPolygon(int32_t n, const float* x, float px, const float* y, float py) {
  return Classify(px, py, x, y, n);
}

int32_t PolygonEdgeVectors(int32_t n, const float* x, const float* y, float* ux, float* uy,
                           float* length) {
  for (int32_t i = 0; i < n; ++i) {
    const int32_t k = i + 1 == n ? 0 : i + 1;
    const float dx = x[k] - x[i], dy = y[k] - y[i];
    const float l = std::sqrt(dx * dx + dy * dy);
    if (l > 0) {
      ux[i] = dx / l;
      uy[i] = dy / l;
    } else {
      // With length 0 and this direction, PolygonDistance still gets the plain distance to the
      // vertex.
      ux[i] = 1;
      uy[i] = 0;
    }
    length[i] = l;
  }
  return n;
}

float PolygonDistance(int32_t n, const float* x, const float* y, const float* ux,
                      const float* uy, const float* length, float px, float py) {
  float best = 1e20f;
  for (int32_t i = 0; i < n; ++i) {
    const float dx = px - x[i], dy = py - y[i];
    // Position along the edge and distance across it. For the edge (0,0) to (10,0) and the point
    // (13,4) they are 13 and 4, past the end by 3, so the distance is 5.
    const float along = ux[i] * dx + uy[i] * dy;
    const float across = ux[i] * dy - uy[i] * dx;
    float d;
    if (along < 0)
      d = std::sqrt(across * across + along * along);
    else if (along > length[i])
      d = std::sqrt(across * across + (along - length[i]) * (along - length[i]));
    else
      d = std::fabs(across);
    if (d < best) best = d;
  }
  return best;
}

void GetPointsExtent(int32_t n, const float* x, const float* y, float& xMin, float& yMin,
                     float& xMax, float& yMax) {
  xMin = yMin = 1e20f;
  xMax = yMax = -1e20f;
  for (int32_t i = 0; i < n; ++i) {
    xMin = std::min(xMin, x[i]), xMax = std::max(xMax, x[i]);
    yMin = std::min(yMin, y[i]), yMax = std::max(yMax, y[i]);
  }
}
