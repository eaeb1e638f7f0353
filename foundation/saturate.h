#pragma once
// Whole numbers from doubles that may come from files (shapefile coordinates, world files):
// a value beyond the 32-bit range gives the nearest bound, not a wrapped number.
#include <cstdint>
#include <limits>

// Truncates toward zero like a cast; NaN gives 0.
inline int32_t SaturateToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}
