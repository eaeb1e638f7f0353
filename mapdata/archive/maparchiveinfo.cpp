/*
 * Converts the archive's information block between its fields and a fixed-layout byte record.
 * Reset gives a fresh block its defaults, GetRecord serialises the fields and SetFromRecord reads
 * them back at the same offsets, so the two must change together.
 */
#include "mapdata/archive/maparchiveinfo.h"

#include "foundation/errors/logstream.h"
#include "mapdata/archive/lebytes.h"

#include <cstring>
#include <ostream>

namespace qvma {

void MapArchiveInfo::Reset() {
  // Copies exactly eight characters, without the literal's terminating null.
  std::memcpy(m_Magic, "IIMX4200", 8);
  // The length excludes the 8-byte magic and the 4-byte length field itself.
  m_nLength = kRecordBytes - 12;
  m_nLevels = m_nTilesAcross = m_nTilesDown = m_nTileWidth = m_nTileHeight = 0;
  m_nBuildMode = m_nMaxTilePixels = m_nOverviewLimit = m_nMaxLevels = 0;
  m_nCreationSetting = m_nReserved52 = m_nKind = m_nColourMode = 0;
  m_nRowAlignment = 4;
  m_nSourceWidth = m_nSourceHeight = 0;
  m_nShort76 = 100;
  m_nShort78 = 100;
  m_nShort80 = 3;
  m_nShort82 = -999;
  m_nReserved84 = 0;
  m_Region.Clear();
}

// The caller's buffer must hold kRecordBytes. The length is set again first, so a value read from
// another record is not carried over.
int32_t MapArchiveInfo::GetRecord(uint8_t* d) {
  m_nLength = kRecordBytes - 12;
  // Zeroing first gives bytes that no field covers a fixed value.
  std::memset(d, 0, kRecordBytes);
  std::memcpy(d, m_Magic, 8);
  const int32_t ints[] = {m_nLength,        m_nLevels,     m_nTilesAcross,     m_nTilesDown,
                          m_nTileWidth,     m_nTileHeight, m_nBuildMode,       m_nMaxTilePixels,
                          m_nOverviewLimit, m_nMaxLevels,  m_nCreationSetting, m_nReserved52,
                          m_nKind,          m_nColourMode, m_nRowAlignment,    m_nSourceWidth,
                          m_nSourceHeight};
  // Array order is the file layout: entry i lands at 8 + 4 * i, so m_nReserved52, entry 11, sits
  // at 52, and the 17 entries end at 76, where the 16-bit fields start.
  for (size_t i = 0; i < sizeof ints / sizeof ints[0]; ++i) le::PutI32(d + 8 + 4 * i, ints[i]);
  le::Put16(d + 76, uint16_t(m_nShort76));
  le::Put16(d + 78, uint16_t(m_nShort78));
  le::Put16(d + 80, uint16_t(m_nShort80));
  le::Put16(d + 82, uint16_t(m_nShort82));
  le::PutI32(d + 84, m_nReserved84);
  le::PutDouble(d + 88, m_Region.XMin());
  le::PutDouble(d + 96, m_Region.YMin());
  le::PutDouble(d + 104, m_Region.XMax());
  le::PutDouble(d + 112, m_Region.YMax());
  return kRecordBytes;
}

void MapArchiveInfo::SetFromRecord(const uint8_t* s) {
  std::memcpy(m_Magic, s, 8);
  // Must list the fields in the same order as GetRecord.
  int32_t* ints[] = {&m_nLength,        &m_nLevels,     &m_nTilesAcross,     &m_nTilesDown,
                     &m_nTileWidth,     &m_nTileHeight, &m_nBuildMode,       &m_nMaxTilePixels,
                     &m_nOverviewLimit, &m_nMaxLevels,  &m_nCreationSetting, &m_nReserved52,
                     &m_nKind,          &m_nColourMode, &m_nRowAlignment,    &m_nSourceWidth,
                     &m_nSourceHeight};
  for (size_t i = 0; i < sizeof ints / sizeof ints[0]; ++i) *ints[i] = le::GetI32(s + 8 + 4 * i);
  m_nShort76 = int16_t(le::Get16(s + 76));
  m_nShort78 = int16_t(le::Get16(s + 78));
  m_nShort80 = int16_t(le::Get16(s + 80));
  // The cast restores the sign: -999 is stored as 64537 and would otherwise read back as that.
  m_nShort82 = int16_t(le::Get16(s + 82));
  m_nReserved84 = le::GetI32(s + 84);
  // The record holds only x and y bounds, so the earlier region is cleared before these are set.
  m_Region.Clear();
  m_Region.Set2D(le::GetDouble(s + 88), le::GetDouble(s + 96), le::GetDouble(s + 104),
                 le::GetDouble(s + 112));
}

void MapArchiveInfo::List() const {
  GetLogStream(3) << "Levels=" << m_nLevels << " ncol=" << m_nTilesAcross
                  << " nrow=" << m_nTilesDown << " nxc=" << m_nSourceWidth
                  << " nyc=" << m_nSourceHeight << " w=" << m_Region.XMin()
                  << " s=" << m_Region.YMin() << " e=" << m_Region.XMax()
                  << " n=" << m_Region.YMax() << "\n";
}

}  // namespace qvma
