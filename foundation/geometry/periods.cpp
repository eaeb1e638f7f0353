#include "foundation/geometry/periods.h"

#include "foundation/files/saturate.h"

#include <cmath>
#include <limits>

namespace qvgeo {

double NearPeriod(double value, double centre, double period, int32_t* periods) {
  if (!std::isfinite(value) || !std::isfinite(centre) || !std::isfinite(period) || period == 0)
    return std::numeric_limits<double>::quiet_NaN();
  period = std::fabs(period);
  const double offset = value - centre;
  if (std::fabs(offset) <= kNearPeriods * period) return value;
  // Two values near the ends of the range are farther apart than a double holds: their
  // remainders are, and lie within two periods of each other.
  const double apart = std::isfinite(offset)
                           ? offset
                           : std::fmod(value, period) - std::fmod(centre, period);
  const double rest = std::fmod(apart, period);
  if (periods) {
    const double taken = std::trunc((offset - rest) / period);
    *periods = SaturatingAdd(*periods, SaturateToInt32(taken));
  }
  return centre + rest;
}

int32_t StepInto(int64_t value, int64_t low, int64_t high, int64_t period) {
  if (period <= 0) return SaturateToInt32(static_cast<double>(value));
  // Beyond these no int32_t or its bounds can be; the differences below stay within 64 bits.
  constexpr int64_t kFar = int64_t{1} << 40;
  const auto clampFar = [](int64_t v) { return v < -kFar ? -kFar : v > kFar ? kFar : v; };
  value = clampFar(value);
  low = clampFar(low);
  high = clampFar(high);
  if (value < low) value += (low - value + period - 1) / period * period;
  if (value > high) value -= (value - high + period - 1) / period * period;
  return static_cast<int32_t>(value < std::numeric_limits<int32_t>::min()   ? std::numeric_limits<int32_t>::min()
                              : value > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                            : value);
}

}  // namespace qvgeo
