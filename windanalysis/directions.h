#pragma once
// Folding a value into one period by a floored modulo: the same result for every finite
// value, however large, where adding or subtracting the period in a loop never ends on NaN
// and runs for ages on 1e30.
#include <cmath>

namespace qvwind {

// value - start brought into [0, period); a value that is no number gives 0.
inline double FloorMod(double value, double start, double period) {
  double r = std::fmod(value - start, period);
  if (!std::isfinite(r)) return 0.0;
  if (r < 0) r += period;
  return r >= period ? 0.0 : r;
}

}  // namespace qvwind
