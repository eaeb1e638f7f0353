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

// Sums, differences and products of whole numbers from files (region bounds, identifiers,
// member positions): a result beyond the type's range gives the nearest bound.
template <typename T>
inline T SaturatingAdd(T a, T b) {
  T r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <typename T>
inline T SaturatingSub(T a, T b) {
  T r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <typename T>
inline T SaturatingMul(T a, T b) {
  T r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// A colour channel (0 to 255) moved toward white by an intensity in percent, as bands and
// groups are shown: 255 + (c - 255) * intensity / 100 in whole numbers. Intensities come
// from run files, so the product is formed in 64 bits and the channel kept to 0..255.
inline uint8_t LightenChannel(int32_t channel, int32_t intensity) {
  const int64_t v = 255 + (int64_t{channel} - 255) * intensity / 100;
  return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}
