#include "foundation/geometry/pointinpolygon.h"

int PointInPolygon(double px, double py, const double* x, const double* y, int32_t n) {
  if (n <= 0 || !x || !y) return -1;
  int crossings = 0;
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j + 1 == n ? 0 : j + 1;
    const double d1 = y[k] - py;
    const double d0 = y[j] - py;
    double c;
    if (d1 * d0 < 0) {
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
      const double dp = y[p] - py;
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
