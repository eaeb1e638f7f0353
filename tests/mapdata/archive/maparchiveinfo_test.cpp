/*
 * Checks that a MapArchiveInfo writes its fields into a fixed 120-byte little-endian record and
 * reads them back unchanged, and that Clear() restores the defaults.
 */
#include "mapdata/archive/maparchiveinfo.h"

#include "mapdata/archive/lebytes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace le = qvma::le;

TEST(MapArchiveInfo, RecordLayoutAndRoundTrip) {
  smrt::ref_ptr<qvma::MapArchiveInfo> info = new qvma::MapArchiveInfo;
  info->m_nLevels = 2;
  info->m_nTilesAcross = 2;
  info->m_nTilesDown = 2;
  info->m_nTileWidth = 800;
  info->m_nTileHeight = 600;
  info->m_nBuildMode = 3;
  info->m_nMaxTilePixels = 800;
  info->m_nOverviewLimit = 2000;
  info->m_nMaxLevels = 7;
  info->m_nCreationSetting = 3;
  info->m_nKind = 2;
  info->m_nColourMode = 3;
  info->m_nSourceWidth = 1600;
  info->m_nSourceHeight = 1200;
  info->m_Region.Set2D(1000.5, 2000, 2600.5, 3200);

  uint8_t record[120];
  ASSERT_EQ(info->GetRecord(record), 120);
  EXPECT_EQ(std::memcmp(record, "IIMX4200", 8), 0);
  // The leading 108 counts the bytes after its own field: 120 less the 8-byte tag and the 4-byte
  // length. The test never sets the 0 in twelfth place or the 4 after the colour mode, so these
  // come from a new object.
  const int32_t ints[] = {108, 2, 2, 2, 800, 600, 3, 800, 2000, 7, 3, 0, 2, 3, 4, 1600, 1200};
  for (int i = 0; i < 17; ++i) EXPECT_EQ(le::GetI32(record + 8 + 4 * i), ints[i]) << i;
  EXPECT_EQ(int16_t(le::Get16(record + 76)), 100);
  EXPECT_EQ(int16_t(le::Get16(record + 78)), 100);
  EXPECT_EQ(int16_t(le::Get16(record + 80)), 3);
  EXPECT_EQ(int16_t(le::Get16(record + 82)), -999);
  EXPECT_EQ(le::GetI32(record + 84), 0);
  EXPECT_EQ(le::GetDouble(record + 88), 1000.5);
  EXPECT_EQ(le::GetDouble(record + 96), 2000);
  EXPECT_EQ(le::GetDouble(record + 104), 2600.5);
  EXPECT_EQ(le::GetDouble(record + 112), 3200);

  smrt::ref_ptr<qvma::MapArchiveInfo> back = new qvma::MapArchiveInfo;
  back->SetFromRecord(record);
  uint8_t again[120];
  // Writing the copy out again and comparing all 120 bytes catches a field that SetFromRecord()
  // drops or misplaces, without naming each one.
  back->GetRecord(again);
  EXPECT_EQ(std::memcmp(record, again, 120), 0);
  EXPECT_EQ(back->m_Region.XMax(), 2600.5);

  back->Clear();
  EXPECT_EQ(back->m_nLevels, 0);
  EXPECT_EQ(back->m_nRowAlignment, 4);
  EXPECT_EQ(back->m_nShort82, -999);
  EXPECT_TRUE(back->m_Region.IsEmpty2D());
}

}  // namespace
