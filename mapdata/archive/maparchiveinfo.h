#pragma once
// The archive information record ("ArchiveInfo.mapx", magic "IIMX4200", 120 bytes): levels,
// tiles at the finest level, creation settings, source size and the map extent.
#include "foundation/geometry/georegion.h"
#include "foundation/referenced.h"

#include <cstdint>

namespace qvma {

class MapArchiveInfo : public smrt::Referenced {
 public:
  static constexpr int32_t kRecordBytes = 120;

  MapArchiveInfo() { Reset(); }
  ~MapArchiveInfo() override = default;
  virtual void Clear() { Reset(); }
  virtual void Reset();

  // Writes the record (length field 108) into 120 bytes; returns 120.
  int32_t GetRecord(uint8_t* destination);
  // Takes every field from a 120-byte record.
  void SetFromRecord(const uint8_t* source);
  // One line of levels, tiles, picture size and extent in the log (level 3).
  void List() const;

  char m_Magic[8];
  int32_t m_nLength;
  int32_t m_nLevels;
  int32_t m_nTilesAcross;
  int32_t m_nTilesDown;
  int32_t m_nTileWidth;   // source width / tiles across
  int32_t m_nTileHeight;  // source height / tiles down
  int32_t m_nBuildMode;
  int32_t m_nMaxTilePixels;
  int32_t m_nOverviewLimit;
  int32_t m_nMaxLevels;
  int32_t m_nCreationSetting;
  int32_t m_nReserved52;
  int32_t m_nKind;
  int32_t m_nColourMode;
  int32_t m_nRowAlignment;
  int32_t m_nSourceWidth;
  int32_t m_nSourceHeight;
  int16_t m_nShort76, m_nShort78, m_nShort80, m_nShort82;
  int32_t m_nReserved84;
  qv::GeoRegion m_Region;
};

}  // namespace qvma
