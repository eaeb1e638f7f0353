#include "foundation/weibull.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Gamma(1 + t) for 0 <= t <= 1.
double GammaPoly(double t) {
  return 1.0 +
         t * (-0.5748646 + t * (0.9512363 + t * (-0.6998588 + t * (0.4245549 + t * -0.1010678))));
}

}  // namespace

double GammaFunction(double x) {
  if (x <= 0.0) return 1.0;
  if (x <= 1.0) return GammaPoly(x) / x;
  // Gamma(172) is beyond every double: the steps below, one per unit of x, would end there
  // (or never, past 2^53, where taking 1 off leaves x as it was).
  if (x >= 172.0) return std::numeric_limits<double>::infinity();
  double c = 1.0;
  while (x > 2.0) {
    x -= 1.0;
    c *= x;
  }
  return c * GammaPoly(x - 1.0);
}

bool FitWeibull(int32_t binConvention, int32_t n, float minSpeed, const float* speeds,
                const float* frequencies, float* k, float* A) {
  float dummyK = 0, dummyA = 0;
  if (!k) k = &dummyK;
  if (!A) A = &dummyA;
  *k = 2.0f;
  *A = 0.0f;
  // Conventions 1 and 2 extrapolate the last edge from the last two speeds.
  const int32_t needed = binConvention == 3 ? 1 : 2;
  if (binConvention < 1 || binConvention > 3 || n < needed || !speeds || !frequencies) return false;

  const double vmin = minSpeed < 0.01f ? 0.01 : static_cast<double>(minSpeed);
  std::vector<double> v(n + 1), s(n + 1), x(n + 1), y(n + 1);
  for (int32_t i = 0; i <= n; ++i) {
    double vi;
    switch (binConvention) {
      case 1:
        vi = i == 0  ? 0.0
             : i < n ? (double(speeds[i - 1]) + speeds[i]) / 2.0
                     : 1.5 * speeds[n - 1] - 0.5 * speeds[n - 2];
        break;
      case 2:
        vi = i < n ? double(speeds[i]) : 2.0 * speeds[n - 1] - double(speeds[n - 2]);
        break;
      default:
        vi = i == 0 ? 0.0 : double(speeds[i - 1]);
        break;
    }
    v[i] = vi < 0.0 ? 0.0 : vi;
    if (i == 0) {
      s[0] = 0.0;
    } else {
      const double f = frequencies[i - 1];
      s[i] = s[i - 1] + (f > 0.0 ? f : 0.0);
    }
  }
  const double total = s[n];
  if (!(total > 0.0)) return false;

  int32_t first = -1, last = -1;
  for (int32_t i = 1; i <= n; ++i) {
    const double F = s[i] / total;
    if (F > 1e-6 && F <= 0.999) {
      y[i] = std::log(std::log(1.0 / (1.0 - F)));
      last = i;
      if (v[i] >= vmin) {
        x[i] = std::log(v[i]);
        if (first < 0) first = i;
      }
    }
  }
  if (first < 0 || first >= last) return false;

  // Bins between first and last all qualify: F rises and so does v.
  const double t = last - first + 1;
  double sx = 0, sy = 0, sxy = 0, sxx = 0;
  for (int32_t i = first; i <= last; ++i) {
    sx += x[i];
    sy += y[i];
    sxy += x[i] * y[i];
    sxx += x[i] * x[i];
  }
  const double d = t * sxx - sx * sx;
  if (std::fabs(d) < std::numeric_limits<double>::epsilon()) return false;
  double slope = (t * sxy - sx * sy) / d;
  if (slope < 1.0) slope = 1.0;
  const double scale = std::exp(-((sy - slope * sx) / t) / slope);
  *k = static_cast<float>(slope);
  *A = static_cast<float>(scale);
  return true;
}
