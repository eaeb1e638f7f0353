/*
 * Checks how a map archive is opened, probed, searched for tiles and read as pixels, against an
 * archive built from a patterned TIFF. MapArchiveTest builds both files once per suite and shares
 * their paths through static fields, so its tests must leave those files unchanged. DamagedArchive
 * derives from it and writes altered copies under new names, which the open must refuse. The
 * MapArchiveLevels tests need no file and work on hand-made objects. Pixel checks recompute the
 * pattern at source coordinates, so a misplaced tile or a swapped channel fails.
 */
#include "mapdata/archive/maparchive.h"

#include "mapdata/archive/lebytes.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/archive/maparchiveinfo.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"
#include "tests/mapdata/archive/archivefixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace {

using qvma::MapArchive;
using qvma::MapTile;

// An archive of a 1700 x 1250 map: 4 x 2 finest tiles of 425 x 625, 3 levels.
class MapArchiveTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before the first test of a suite. DamagedArchive inherits it, so its
  // suite fills the same static fields afresh. The directory must come first, since the TIFF goes
  // into it and the archive is made from the TIFF.
  static void SetUpTestSuite() {
    dir = new qvtest::TempDir;
    tiff = qvtest::MakeMapTiff(*dir / "map.tif", 1700, 1250);
    archive = qvtest::MakeMapArchive(tiff);
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static qvtest::TempDir* dir;
  static std::string tiff, archive;
};
qvtest::TempDir* MapArchiveTest::dir = nullptr;
std::string MapArchiveTest::tiff;
std::string MapArchiveTest::archive;

using qvtest::Region;

// The root has 10 units a pixel and each further level halves that. The search divides the pixel
// size by the resolution asked for and steps down while the ratio exceeds 1.2, so a tile is
// stretched a little before a finer level is taken. Levels count from 1 here.
TEST(MapArchiveLevels, LevelChoiceFollowsTheSwitchRatio) {
  smrt::ref_ptr<MapArchive> a = new MapArchive;
  a->m_Info = new qvma::MapArchiveInfo;
  a->m_Info->m_nLevels = 4;
  a->m_Root = new MapTile;
  a->m_Root->m_nWidth = 100;
  a->m_Root->m_nHeight = 100;
  a->m_Root->Extent().Set2D(0, 0, 1000, 1000);          // 10 map units a pixel
  EXPECT_EQ(a->SetActiveLevelFromResolution(0.5), 4u);  // 20, 10, 5, 2.5: the last level
  EXPECT_EQ(a->SetActiveLevelFromResolution(10), 1u);   // x = 1
  EXPECT_EQ(a->SetActiveLevelFromResolution(5), 2u);    // 2 then 1
  EXPECT_EQ(a->SetActiveLevelFromResolution(8.2), 2u);  // 1.22 > 1.2
  EXPECT_EQ(a->SetActiveLevelFromResolution(8.4), 1u);  // 1.19
  // Zero yields 0, which is no level number; GenerateDisplayVect relies on a resolution of zero
  // changing nothing.
  EXPECT_EQ(a->SetActiveLevelFromResolution(0), 0u);
  // With one level there is nothing finer to step to, so even 0.01, a ratio of 1000, stays at 1.
  a->m_Info->m_nLevels = 1;
  for (double r : {0.01, 1.0, 100.0}) EXPECT_EQ(a->SetActiveLevelFromResolution(r), 1u) << r;
  a->m_Root.reset();
}

// The weights are 6968 red, 23434 green and 2366 blue out of 32768, with the fraction cut off: red
// 30, green 20, blue 10 gives 701380 >> 15 = 21. Source and destination are one buffer, so a pixel
// must be read whole before it is overwritten. The two padding bytes of the row come out as zero.
TEST(MapArchiveLevels, GreyOfBlueFirstPixels) {
  // BGR (blue 255, green 0, red 0) and an RGB pixel of the same colour give 18.
  uint8_t bgr[8] = {255, 0, 0, 10, 20, 30, 7, 7};
  qvma::ConvertRowsToGrey(bgr, bgr, 2, 1, 8, qvma::kBGR);
  EXPECT_EQ(std::vector<uint8_t>(bgr, bgr + 8),
            (std::vector<uint8_t>{18, 18, 18, 21, 21, 21, 0, 0}));
  uint8_t rgba[4] = {0, 0, 255, 99};
  qvma::ConvertRowsToGrey(rgba, rgba, 1, 1, 4, qvma::kRGBA);
  EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4), (std::vector<uint8_t>{18, 18, 18, 99}));
}

TEST_F(MapArchiveTest, OpensAndClosesBetweenUses) {
  ASSERT_FALSE(archive.empty());
  smrt::ref_ptr<MapArchive> a = new MapArchive;
  ASSERT_TRUE(a->OpenArchive(archive)) << a->GetErrorBase().GetSubject();
  EXPECT_EQ(a->GetNumLevels(), 3);
  ASSERT_EQ(a->m_Levels.size(), 3u);
  EXPECT_EQ(a->m_Levels[2]->m_nColumns, 4u);
  EXPECT_EQ(a->GetContainer()->GetState(), qvma::MapArchiveIO::kKept);
  // Tiles are addressed by level, column and row from zero, so level 2 is the finest of three,
  // while m_nActiveLevel calls the same level 3.
  smrt::ref_ptr<qvma::MapArchiveImage> image = a->GetImage(2, 3, 1, nullptr, 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->m_nWidth, 425u);
  EXPECT_EQ(a->GetContainer()->GetState(), qvma::MapArchiveIO::kKept);
  // The flag decides what a load leaves behind: unset, the container goes back to kKept; set, it
  // stays in kRead. Closing clears the flag, so a reopened archive does not start in the drawing
  // state.
  a->m_bInDraw = true;
  ASSERT_TRUE(a->GetImage(2, 0, 0, nullptr, 0));
  EXPECT_EQ(a->GetContainer()->GetState(), qvma::MapArchiveIO::kRead);
  a->CloseArchive(false);
  EXPECT_FALSE(a->m_bInDraw);
  EXPECT_FALSE(a->IsContainerOpen());
}

// The root spreads 850 m over 425 pixels, 2 m each, so a resolution of 0.5 gives the ratios 4, 2
// and 1 and picks the third level. Tiles are listed row by row from the north, columns running
// fastest.
TEST_F(MapArchiveTest, DisplayVectorOfARegion) {
  smrt::ref_ptr<MapArchive> a = new MapArchive;
  ASSERT_TRUE(a->OpenArchive(archive));
  // Extent 1000..1850 x 4375..5000; finest tiles 212.5 m x 312.5 m.
  const auto& inside = a->GenerateDisplayVect(Region(1010, 4900, 1020, 4910), 0.5);
  EXPECT_EQ(a->m_nActiveLevel, 3u);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_EQ(inside[0]->m_nColumn, 0);
  EXPECT_EQ(inside[0]->m_nRow, 0);

  // This region crosses the tile borders at x = 1212.5 and y = 4687.5, hence four tiles. The
  // displayed region is that of the whole tiles, not the 1200 to 1400 asked for.
  const auto& across = a->GenerateDisplayVect(Region(1200, 4600, 1400, 4800), 0.5);
  ASSERT_EQ(across.size(), 4u);  // columns 0..1, rows 0..1
  EXPECT_EQ(across[1]->m_nColumn, 1);
  EXPECT_EQ(across[2]->m_nRow, 1);
  EXPECT_DOUBLE_EQ(a->m_DisplayedRegion.XMin(), 1000);
  EXPECT_DOUBLE_EQ(a->m_DisplayedRegion.XMax(), 1425);

  // r = 0 keeps the active level.
  EXPECT_EQ(a->GenerateDisplayVect(Region(1000, 4375, 1850, 5000), 0).size(), 8u);
  // A coarse display takes the root.
  EXPECT_EQ(a->GenerateDisplayVect(Region(1000, 4375, 1850, 5000), 2.0).size(), 1u);
  EXPECT_EQ(a->m_nActiveLevel, 1u);
  // Touching along an edge only: nothing.
  EXPECT_TRUE(a->GenerateDisplayVect(Region(1850, 4400, 1900, 4500), 0.5).empty());
  EXPECT_TRUE(a->GenerateDisplayVect(Region(1100, 5000, 1200, 5100), 0.5).empty());
}

TEST_F(MapArchiveTest, LoadImageInDisplayLayoutAndGrey) {
  smrt::ref_ptr<MapArchive> a = new MapArchive;
  ASSERT_TRUE(a->OpenArchive(archive));
  MapTile* tile = a->m_Levels[2]->FindTile(1, 1);
  ASSERT_NE(tile, nullptr);
  // Rows are padded to a multiple of four bytes: 425 pixels take 1275 bytes, so a row occupies
  // 1276.
  const size_t row = (425 * 3 + 3) / 4 * 4;
  std::vector<uint8_t> buffer(row * 625);
  uint8_t* pixels = a->LoadImage(tile, buffer.data(), buffer.size());
  ASSERT_EQ(pixels, buffer.data());
  // Row order 2: the first row in memory is the bottom row; pixels are B, G, R.
  for (int y : {0, 1, 624}) {
    for (int x : {0, 5, 424}) {
      const uint8_t* p = pixels + size_t(624 - y) * row + size_t(x) * 3;
      EXPECT_EQ(p[0], qvtest::MapPattern(2, 425 + x, 625 + y));
      EXPECT_EQ(p[2], qvtest::MapPattern(0, 425 + x, 625 + y));
    }
  }
  // Without a buffer the caller gets a new one; four-byte layout on request.
  tile->m_nDisplayFormat = qvma::kBGRA;
  tile->m_nRowOrder = 1;
  uint8_t* wide = a->LoadImage(tile, nullptr, 0);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide[0], qvtest::MapPattern(2, 425, 625));
  EXPECT_EQ(wide[3], 255);
  // The array belongs to the caller once returned and needs the array form of delete.
  delete[] wide;

  // The row order is still 1 from above, so the first pixel in the buffer is the tile's top left
  // one.
  tile->m_nDisplayFormat = qvma::kBGR;
  a->m_bGrey = true;
  pixels = a->LoadImage(tile, buffer.data(), buffer.size());
  ASSERT_EQ(pixels, buffer.data());
  const int r = qvtest::MapPattern(0, 425, 625), g = qvtest::MapPattern(1, 425, 625),
            b = qvtest::MapPattern(2, 425, 625);
  EXPECT_EQ(pixels[0], (6968 * r + 23434 * g + 2366 * b) >> 15);
  EXPECT_EQ(pixels[1], pixels[0]);
}

// The outputs are west column, south row, east column, north row, both ends included. Rows count
// down from the north: 4905 lies 95 m below the top, giving row 190, and 4900 gives the edge 200,
// whose last row is 199.
TEST_F(MapArchiveTest, PixelWindowCoversTheRowsAskedFor) {
  smrt::ref_ptr<MapArchive> a = new MapArchive;
  ASSERT_TRUE(a->OpenArchive(archive));
  int32_t cw, rs, ce, rn;
  a->GetPixelWindow(1000, 4375, 1850, 5000, cw, rs, ce, rn);
  EXPECT_EQ(std::vector<int32_t>({cw, rs, ce, rn}), (std::vector<int32_t>{0, 1249, 1699, 0}));
  // A 10 m x 5 m window at 0.5 m pixels: 20 columns and 10 rows.
  a->GetPixelWindow(1100, 4900, 1110, 4905, cw, rs, ce, rn);
  EXPECT_EQ(ce - cw + 1, 20);
  EXPECT_EQ(rs - rn + 1, 10);
  EXPECT_EQ(cw, 200);
  EXPECT_EQ(rn, 190);
  // Windows (and extents from a file) far beyond the pixels stop at the 32-bit bounds.
  a->GetPixelWindow(-1e300, -1e300, 1e300, 1e300, cw, rs, ce, rn);
  EXPECT_EQ(std::vector<int32_t>({cw, rs, ce, rn}),
            (std::vector<int32_t>{INT32_MIN, INT32_MAX, INT32_MAX - 1, INT32_MIN}));
}

TEST_F(MapArchiveTest, ProbeResults) {
  // The nines show that the probe itself writes the counts, even when the file does not exist.
  int32_t n[5] = {9, 9, 9, 9, 9};
  EXPECT_EQ(MapArchive::ProbeArchive(*dir / "none.mapa", &n[0], &n[1], &n[2], &n[3], &n[4]), 0);
  EXPECT_EQ(n[0], 0);
  const std::string junk = dir->Write("junk.mapa", "not an archive");
  EXPECT_EQ(MapArchive::ProbeArchive(junk, &n[0], &n[1], &n[2], &n[3], &n[4]), 1);
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  ASSERT_TRUE(io->OpenCreate(*dir / "empty.mapa", "mapa"));
  io->Close(true);
  EXPECT_EQ(MapArchive::ProbeArchive(*dir / "empty.mapa", &n[0], &n[1], &n[2], &n[3], &n[4]), 3);
  EXPECT_EQ(MapArchive::ProbeArchive(archive, &n[0], &n[1], &n[2], &n[3], &n[4]), 23);
  EXPECT_EQ(n[1], 4);
}

// Copies the archive with one member's bytes or directory entry changed.
class DamagedArchive : public MapArchiveTest {
 protected:
  // Walks the good archive in order of position; each map entry is position to (size, name). The
  // named member is replaced by the record, or left out if the record is empty.
  std::string WithMember(const std::string& name, const std::vector<uint8_t>& record,
                         const char* file) {
    // A fresh container with every member of the good archive but the one replaced.
    smrt::ref_ptr<qvma::MapArchiveIO> in = new qvma::MapArchiveIO;
    // EXPECT is used because GoogleTest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(in->OpenRead(archive, "mapa"));
    const std::string all = qvtest::ReadAll(archive);
    const std::string path = *dir / file;
    smrt::ref_ptr<qvma::MapArchiveIO> out = new qvma::MapArchiveIO;
    EXPECT_TRUE(out->OpenCreate(path, "mapa"));
    for (const auto& [pos, entry] : in->GetPositionMap()) {
      const std::string& member = entry.second;
      if (member == name) {
        if (!record.empty()) out->WriteMAPX(member, int32_t(record.size()), record.data());
        continue;
      }
      // Copy the raw member bytes through a raw append.
      std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(0, std::ios::end);
      // The end is taken before the write, as it is where the copied member will begin.
      const int64_t at = f.tellp();
      f.write(all.data() + pos, entry.first);
      // Closing flushes the bytes to the file before the container reopens it and records their
      // position.
      f.close();
      out->Close(false);
      EXPECT_TRUE(out->OpenWrite(path, "mapa"));
      EXPECT_TRUE(out->AddFileReference(at, entry.first, member));
    }
    out->Close(true);
    return path;
  }
};

// One MapArchive object goes through every failing open, so a refusal must leave it fit for the
// next attempt.
TEST_F(DamagedArchive, BadTreesAndMissingMembersAreRefused) {
  smrt::ref_ptr<MapArchive> a = new MapArchive;
  // A root whose child is the root itself: refused, not followed forever.
  std::vector<uint8_t> root(96 + 12, 0);
  {
    smrt::ref_ptr<MapArchive> good = new MapArchive;
    ASSERT_TRUE(good->OpenArchive(archive));
    std::vector<uint8_t> full(96 + 48);
    good->m_Root->GetIndexRecord(full.data());
    std::memcpy(root.data(), full.data(), 96);
    // The record is a 96-byte fixed part plus 12 bytes a child. Offset 8 holds the length that
    // follows it, 108 - 12 = 96, and must agree with the new size. The child's twelve bytes stay
    // zero, which names the root.
    qvma::le::PutI32(root.data() + 8, 84 + 12);
    qvma::le::PutI32(root.data() + 92, 1);  // one child: (0, 0, 0)
  }
  EXPECT_FALSE(a->OpenArchive(WithMember("L00_X00_Y00.mapx", root, "cycle.mapa")));
  EXPECT_EQ(a->GetErrorBase().GetError(), 15477);

  // One absent image, for column 3, row 1 of the finest level, is noticed at open and not left
  // until that tile is drawn.
  EXPECT_FALSE(a->OpenArchive(WithMember("L02_X03_Y01.png", {}, "noimage.mapa")));
  EXPECT_EQ(a->GetErrorBase().GetError(), 15482);
  EXPECT_FALSE(
      a->OpenArchive(WithMember("ArchiveInfo.mapx", std::vector<uint8_t>(119, 0), "info.mapa")));
  EXPECT_EQ(a->GetErrorBase().GetError(), 15476);
  // Nothing of a half-read tree may survive a refused open.
  EXPECT_EQ(a->m_Root.get(), nullptr);
  EXPECT_TRUE(a->m_Levels.empty());

  EXPECT_FALSE(a->OpenArchive(*dir / "map.tif"));
  EXPECT_EQ(a->GetErrorBase().GetError(), 15014);
}

}  // namespace
