/*
 * Counts the edges that cross a horizontal ray running right from the point; an odd count means
 * inside.
 */
#include "foundation/pointinpolygon.h"

int PointInPolygon(double px, double py, size_t n, const double* x, const double* y) {
  if (n == 0) return -1;
  int crossings = 0;
  for (size_t j = 0; j < n; ++j) {
    const size_t k = (j + 1 == n) ? 0 : j + 1;
    const double d1 = y[k] - py;
    const double d0 = y[j] - py;
    double c;
    if (d1 * d0 < 0) {
      c = x[j] - (x[k] - x[j]) * d0 / (d1 - d0);
    } else if (d0 != 0) {
      continue;
    } else {
      // Vertex j lies on the horizontal through the point.
      c = x[j];
      if (c == px) return 0;
      if (d1 == 0 && (x[k] - px) * (c - px) <= 0) return 0;
      const size_t p = (j == 0) ? n - 1 : j - 1;
      const double dp = y[p] - py;
      // A vertex on the ray counts only when one neighbour is below and the other level or above,
      // so a peak or a dip adds no crossing.
      if (!((d1 >= 0 && dp < 0) || (dp >= 0 && d1 < 0))) continue;
    }
    if (c > px) {
      ++crossings;
    } else if (c == px) {
      return 0;
    }
  }
  return (crossings & 1) ? 1 : -1;
}
