#pragma once
// Little-endian fields of the archive records, written and read byte by byte so that
// the byte form does not depend on the host.
#include <cstdint>
#include <cstring>

namespace qvma::le {

inline void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void Put16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v);
  p[1] = uint8_t(v >> 8);
}
inline void Put64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = uint8_t(v >> (8 * i));
}
inline void PutI32(uint8_t* p, int32_t v) { Put32(p, uint32_t(v)); }
inline void PutI64(uint8_t* p, int64_t v) { Put64(p, uint64_t(v)); }
inline void PutDouble(uint8_t* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  Put64(p, bits);
}

inline uint32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
inline uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint64_t Get64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
inline int32_t GetI32(const uint8_t* p) { return int32_t(Get32(p)); }
inline int64_t GetI64(const uint8_t* p) { return int64_t(Get64(p)); }
inline double GetDouble(const uint8_t* p) {
  const uint64_t bits = Get64(p);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

}  // namespace qvma::le
