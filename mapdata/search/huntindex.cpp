/*
 * Finds table intervals by bisection, with one template serving both number types, and computes
 * curve slopes by weighting the slopes of neighbouring segments.
 */
#include "mapdata/search/huntindex.h"

#include <cmath>

namespace {

template <typename T>
int32_t Hunt(const T* v, int32_t n, T x) {
  if (n <= 1) return (n == 1 && x == v[0]) ? 0 : -1;
  // The product is positive only when x lies beyond both ends on the same side; x equal to an end
  // value gives 0 and goes on to the bisection.
  if ((v[0] - x) * (v[n - 1] - x) > 0) {
    return std::fabs(v[n - 1] - x) < std::fabs(v[0] - x) ? n - 1 : -1;
  }
  const bool ascending = v[n - 1] >= v[0];
  // lo stays on the side of values not above x and hi on the side above it, so one loop serves
  // both directions. For 30, 20, 10 and x = 20, lo moves from 2 to 1, hi stays 0, and 0 is
  // returned.
  int32_t lo = ascending ? 0 : n - 1;
  int32_t hi = ascending ? n - 1 : 0;
  while (std::abs(hi - lo) > 1) {
    const int32_t mid = (hi + lo) / 2;
    if (v[mid] > x)
      hi = mid;
    else
      lo = mid;
  }
  return ascending ? lo : hi;
}

constexpr float kEpsilon = 1.1920929e-7f;

}  // namespace

int32_t HuntIndex(const double* values, int32_t count, double x) { return Hunt(values, count, x); }

int32_t HuntIndexFloat(const float* values, int32_t count, float x) {
  return Hunt(values, count, x);
}

bool AkimaSlopes(const float* x, const float* y, float* s, int32_t a, int32_t b) {
  if (b <= a) return false;
  const float direction = (x[a + 1] - x[a]) < 0 ? -1.0f : 1.0f;
  for (int32_t i = a; i < b; ++i) {
    const float dx = x[i + 1] - x[i];
    if (dx * direction <= kEpsilon) return false;
    // Segment slopes are stored two places up, leaving room for two extrapolated slopes at each
    // end.
    s[i + 2] = (y[i + 1] - y[i]) / dx;
  }
  if (b == a + 1) {
    s[a] = s[b] = s[a + 2];
    return true;
  }
  // The end slopes continue the trend linearly: first segments of slope 1 and 3 give -1 and -3
  // before them.
  s[a + 1] = 2 * s[a + 2] - s[a + 3];
  s[a] = 3 * s[a + 2] - 2 * s[a + 3];
  s[b + 2] = 2 * s[b + 1] - s[b];
  s[b + 3] = 3 * s[b + 1] - 2 * s[b];
  // Must run upwards: each result overwrites s[k], which later steps no longer read.
  for (int32_t k = a; k <= b; ++k) {
    const float m1 = s[k], m2 = s[k + 1], m3 = s[k + 2], m4 = s[k + 3];
    const float w1 = std::fabs(m2 - m1), w2 = std::fabs(m4 - m3);
    // The side whose slopes change less weighs more: 0, 0, 1, 2 gives 0. When neither side
    // changes, the plain mean avoids a division by zero.
    s[k] = (w1 + w2 <= kEpsilon) ? (m2 + m3) / 2 : (m2 * w2 + m3 * w1) / (w1 + w2);
  }
  return true;
}
