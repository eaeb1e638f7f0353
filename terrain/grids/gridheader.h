#pragma once
// The fields of a grid file's header block in the version-1 layout, read from and written
// into the block field by field (little-endian); bytes not named here stay as read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qvgd {

constexpr size_t kGridHeaderSize = 256;

class GridHeader {
 public:
  GridHeader() = default;
  virtual ~GridHeader() = default;

  // Fields from a version-1 block of at least 256 bytes.
  void Unpack(const uint8_t* block);
  // Writes the fields into a block of at least 256 bytes in the version-1 layout.
  void Pack(uint8_t* block) const;
  // Writes the fields in the version-2 layout (real coordinates, unpadded records).
  void PackVersion2(uint8_t* block) const;
  // A zeroed 256-byte version-1 block made from a version-2 block of at least 256 bytes.
  static std::vector<uint8_t> ConvertVersion2(const uint8_t* v2);
  // False when a real coordinate of a version-2 block has no int32 form in the version-1
  // header (not a number, or out of range at the block's divisors).
  static bool Version2CoordinatesFit(const uint8_t* v2);

  char magic[8] = {'I', 'I', 'D', 'A', 'G', 'D', '0', '1'};
  char typeCode[4] = {0, 0, 0, 0};
  uint8_t alignment = 8;
  char title[80] = {};
  uint32_t headerLength = 256;
  uint32_t recordLength = 0;
  uint32_t recordCount = 0;
  uint8_t flags = 0;  // bit 0: values are cell centres
  int16_t noData = 0;
  uint16_t dataType = 2;
  uint16_t valueSize = 2;
  int32_t rowLength = 0;
  int32_t valueScale = 1;
  int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0, z0 = 1, z1 = 1;
  int32_t nx = 0, ny = 0, nz = 1;
  int32_t dx = 0, dy = 0, dz = 0;
  int32_t divisor = 1;
  int32_t levelDivisor = 0;
  int32_t numDimensions = 0;
  int32_t axisType = 0;
  int32_t trailingRecords = 0;

  // The level divisor's factor: m for m > 0, 1 / (-m) for m < 0, 1 for 0.
  double LevelFactor() const;

 private:
  // Bytes 0 to 133, which both versions share.
  void PackCommon(uint8_t* block) const;
};

// Value size of a data type 0 to 6 (0 for anything else).
int ValueSizeOf(int dataType);

}  // namespace qvgd
