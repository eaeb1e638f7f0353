#pragma once
// Whole numbers from doubles that may come from files (shapefile coordinates, world files):
// a value beyond the 32-bit range gives the nearest bound, not a wrapped number.
#include <cmath>
#include <cstdint>
#include <limits>

// Truncates toward zero like a cast; NaN gives 0.
inline int32_t SaturateToInt32(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// The largest whole number not above the value (west and south edges that must hold
// points below zero); saturating, NaN gives 0.
inline int32_t FloorToInt32(double value) {
  if (!(value == value)) return 0;
  return SaturateToInt32(std::floor(value));
}

// Rounds half away from zero (-10.245 gives -10, -10.5 gives -11; the "+ 0.5 and cast" idiom
// would give -10 for -10.5 and truncate every negative value toward zero); beyond the 32-bit
// range gives the nearest bound, NaN gives 0.
inline int32_t RoundToInt32(double value) {
  if (!(value == value)) return 0;
  return SaturateToInt32(std::round(value));
}
