/*
 * Moves a grid's header between its 256-byte block and its fields, in two layouts that share their
 * first 134 bytes. Version 1 holds coordinates as whole numbers to be divided by a divisor,
 * version 2 holds them as doubles. Unpack knows the version-1 offsets alone, so a version-2 block
 * passes through ConvertVersion2 first, and Version2CoordinatesFit tells beforehand whether its
 * coordinates survive that. The offsets in the readers and writers must change together.
 */
#include "terrain/grids/gridheader.h"

#include "foundation/files/saturate.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace qvgd {
namespace {

template <typename T>
T Get(const uint8_t* b, size_t offset) {
  // Copying through memcpy keeps the read valid at an offset not aligned for T. The bytes are
  // taken in the machine's own order.
  T v;
  std::memcpy(&v, b + offset, sizeof v);
  return v;
}
template <typename T>
void Put(uint8_t* b, size_t offset, T v) {
  std::memcpy(b + offset, &v, sizeof v);
}

// Spacing from two real bounds and a count, in integer units of a divisor.
int32_t SpacingOf(double lo, double hi, uint32_t n, double divisor) {
  // A single point has no spacing, and n - 1 would be zero (or wrap for n = 0). Otherwise bounds
  // 10 and 12 with 5 points and divisor 100 give 100 * 2 / 4 = 50.
  if (n < 2) return 0;
  return RoundToInt32(divisor * (hi - lo) / (n - 1));
}

}  // namespace

int ValueSizeOf(int dataType) {
  static const int sizes[7] = {0, 1, 2, 4, 4, 8, 8};
  return dataType >= 0 && dataType <= 6 ? sizes[dataType] : 0;
}

double GridHeader::LevelFactor() const {
  if (levelDivisor > 0) return levelDivisor;
  // The cast comes before the minus, so the lowest int32 is negated without overflow. A divisor of
  // -4 gives 0.25.
  if (levelDivisor < 0) return 1.0 / -static_cast<double>(levelDivisor);
  return 1.0;
}

// Values are taken as stored, with no range checks. Bytes 13 to 15, 96 to 115, 129 and 204 to 247
// have no field.
void GridHeader::Unpack(const uint8_t* b) {
  std::memcpy(magic, b, 8);
  std::memcpy(typeCode, b + 8, 4);
  alignment = b[12];
  std::memcpy(title, b + 16, 80);
  headerLength = Get<uint32_t>(b, 116);
  recordLength = Get<uint32_t>(b, 120);
  recordCount = Get<uint32_t>(b, 124);
  flags = b[128];
  noData = Get<int16_t>(b, 130);
  dataType = Get<uint16_t>(b, 132);
  valueSize = Get<uint16_t>(b, 134);
  rowLength = Get<int32_t>(b, 136);
  valueScale = Get<int32_t>(b, 140);
  x0 = Get<int32_t>(b, 144);
  x1 = Get<int32_t>(b, 148);
  y0 = Get<int32_t>(b, 152);
  y1 = Get<int32_t>(b, 156);
  z0 = Get<int32_t>(b, 160);
  z1 = Get<int32_t>(b, 164);
  nx = Get<int32_t>(b, 168);
  ny = Get<int32_t>(b, 172);
  nz = Get<int32_t>(b, 176);
  dx = Get<int32_t>(b, 180);
  dy = Get<int32_t>(b, 184);
  dz = Get<int32_t>(b, 188);
  divisor = Get<int32_t>(b, 192);
  levelDivisor = Get<int32_t>(b, 196);
  numDimensions = Get<int32_t>(b, 200);
  axisType = Get<int32_t>(b, 248);
  trailingRecords = Get<int32_t>(b, 252);
}

// Bytes without a field (13 to 15, 96 to 115, 129) are not touched, so they keep what the caller's
// block held.
void GridHeader::PackCommon(uint8_t* b) const {
  std::memcpy(b, magic, 8);
  std::memcpy(b + 8, typeCode, 4);
  b[12] = alignment;
  std::memcpy(b + 16, title, 80);
  Put<uint32_t>(b, 116, headerLength);
  Put<uint32_t>(b, 120, recordLength);
  Put<uint32_t>(b, 124, recordCount);
  b[128] = flags;
  Put<int16_t>(b, 130, noData);
  Put<uint16_t>(b, 132, dataType);
}

void GridHeader::Pack(uint8_t* b) const {
  PackCommon(b);
  Put<uint16_t>(b, 134, valueSize);
  Put<int32_t>(b, 136, rowLength);
  Put<int32_t>(b, 140, valueScale);
  Put<int32_t>(b, 144, x0);
  Put<int32_t>(b, 148, x1);
  Put<int32_t>(b, 152, y0);
  Put<int32_t>(b, 156, y1);
  Put<int32_t>(b, 160, z0);
  Put<int32_t>(b, 164, z1);
  Put<int32_t>(b, 168, nx);
  Put<int32_t>(b, 172, ny);
  Put<int32_t>(b, 176, nz);
  Put<int32_t>(b, 180, dx);
  Put<int32_t>(b, 184, dy);
  Put<int32_t>(b, 188, dz);
  Put<int32_t>(b, 192, divisor);
  Put<int32_t>(b, 196, levelDivisor);
  Put<int32_t>(b, 200, numDimensions);
  // Clears the 44 bytes between the dimension count and the axis type, whatever the block held
  // there.
  std::memset(b + 204, 0, 44);
  Put<int32_t>(b, 248, axisType);
  Put<int32_t>(b, 252, trailingRecords);
}

void GridHeader::PackVersion2(uint8_t* b) const {
  PackCommon(b);
  // Offset 134 holds the dimension count here but the value size in version 1. Value size and row
  // length are not stored in this layout; ConvertVersion2 derives them again.
  Put<uint16_t>(b, 134, static_cast<uint16_t>(numDimensions));
  Put<uint32_t>(b, 136, static_cast<uint32_t>(nx));
  Put<uint32_t>(b, 140, static_cast<uint32_t>(ny));
  Put<uint32_t>(b, 144, static_cast<uint32_t>(nz));
  Put<int32_t>(b, 148, valueScale);
  Put<int32_t>(b, 152, divisor);
  Put<int32_t>(b, 156, levelDivisor);
  // A divisor below 1 counts as 1, which also keeps the division from meeting zero. With divisor
  // 100 an x0 of 1250 is stored as 12.5.
  const double d = divisor < 1 ? 1.0 : divisor;
  const double m = levelDivisor == 0 ? 1.0 : levelDivisor;
  Put<double>(b, 160, x0 / d);
  Put<double>(b, 168, y0 / d);
  Put<double>(b, 176, z0 / m);
  Put<double>(b, 184, x1 / d);
  Put<double>(b, 192, y1 / d);
  Put<double>(b, 200, z1 / m);
  // Clears the rest of the block up to byte 256; axis type and trailing record count have no place
  // in this layout.
  std::memset(b + 208, 0, 48);
}

bool GridHeader::Version2CoordinatesFit(const uint8_t* v2) {
  const int32_t divisor = Get<int32_t>(v2, 152);
  const int32_t levelDivisor = Get<int32_t>(v2, 156);
  const double d = divisor < 1 ? 1.0 : divisor;
  // The value tested already has the rounding half added: a product of 2147483646.4 passes,
  // 2147483646.5 does not.
  auto fits = [](double v) { return v >= -2147483648.0 && v < 2147483647.0; };  // false for NaN
  // These are x0, y0, x1 and y1, scaled by the same divisor as in ConvertVersion2.
  for (size_t offset : {160, 168, 184, 192})
    if (!fits(Get<double>(v2, offset) * d + 0.5)) return false;
  for (size_t offset : {176, 200})
    if (!fits(Get<double>(v2, offset) * levelDivisor + 0.5)) return false;
  return true;
}

std::vector<uint8_t> GridHeader::ConvertVersion2(const uint8_t* v2) {
  // Starting from zeros matters: bytes 204 to 255 are not written below, so axis type and trailing
  // records unpack as 0.
  std::vector<uint8_t> out(kGridHeaderSize, 0);
  uint8_t* b = out.data();
  std::memcpy(b, v2, 128);
  std::memcpy(b, "IIDAGD01", 8);
  // Flags, no-data value and data type sit at the same offsets in both versions.
  std::memcpy(b + 128, v2 + 128, 6);
  const uint16_t dataType = Get<uint16_t>(v2, 132);
  const uint32_t nx = Get<uint32_t>(v2, 136);
  const uint32_t ny = Get<uint32_t>(v2, 140);
  const uint32_t nz = Get<uint32_t>(v2, 144);
  const int32_t valueScale = Get<int32_t>(v2, 148);
  const int32_t divisor = Get<int32_t>(v2, 152);
  const int32_t levelDivisor = Get<int32_t>(v2, 156);
  const double x0 = Get<double>(v2, 160), y0 = Get<double>(v2, 168), z0 = Get<double>(v2, 176);
  const double x1 = Get<double>(v2, 184), y1 = Get<double>(v2, 192), z1 = Get<double>(v2, 200);
  const int valueSize = ValueSizeOf(dataType);
  // A divisor below 1 is read as 1; converting with it keeps the coordinates.
  const double d = divisor < 1 ? 1.0 : divisor;

  Put<uint16_t>(b, 134, static_cast<uint16_t>(valueSize));
  // Row length counts the values alone: 300 columns of data type 2 take 2 * 300 = 600 bytes.
  Put<int32_t>(b, 136, static_cast<int32_t>(static_cast<uint64_t>(valueSize) * nx));
  Put<int32_t>(b, 140, valueScale);
  Put<int32_t>(b, 144, RoundToInt32(x0 * d));
  Put<int32_t>(b, 148, RoundToInt32(x1 * d));
  Put<int32_t>(b, 152, RoundToInt32(y0 * d));
  Put<int32_t>(b, 156, RoundToInt32(y1 * d));
  Put<int32_t>(b, 160, RoundToInt32(z0 * levelDivisor));
  Put<int32_t>(b, 164, RoundToInt32(z1 * levelDivisor));
  Put<int32_t>(b, 168, static_cast<int32_t>(nx));
  Put<int32_t>(b, 172, static_cast<int32_t>(ny));
  Put<int32_t>(b, 176, static_cast<int32_t>(nz));
  // Spacings come from the real bounds, not from the rounded integers above. Bounds 0 and 10 with
  // 4 columns and divisor 100 give 1000 / 3, rounded to 333.
  Put<int32_t>(b, 180, SpacingOf(x0, x1, nx, d));
  Put<int32_t>(b, 184, SpacingOf(y0, y1, ny, d));
  Put<int32_t>(b, 188, SpacingOf(z0, z1, nz, levelDivisor));
  Put<int32_t>(b, 192, divisor);
  Put<int32_t>(b, 196, levelDivisor);
  Put<int32_t>(b, 200, Get<uint16_t>(v2, 134));
  // The alignment bytes and the record length stay as the version-2 file has them.
  std::memcpy(b + 12, v2 + 12, 2);
  std::memcpy(b + 120, v2 + 120, 4);
  return out;
}

}  // namespace qvgd
