/*
 * Tests how decoded tile bitmaps are grouped by frame, counted in kilobytes and dropped by size or
 * by age, and how reduced copies are kept for the screen. The fixture opens a real archive and
 * clears the process-wide frame store before and after each case, because its contents and limits
 * outlive a test. Time comes from a tick source that moves only when a test advances it, so the
 * ages are exact.
 */
#include "mapdata/archive/framestore.h"

#include "foundation/images/dibworld.h"
#include "mapdata/archive/imageholder.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maptile.h"
#include "mapdata/archive/screendibstore.h"
#include "mapdata/archive/ticktimer.h"
#include "tests/mapdata/archive/archivefixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace {

using qvma::FrameStore;
using qvma::MapTile;

// A controllable tick source for the ageing rules.
struct FakeClock {
  FakeClock() {
    now = 1000;
    qvma::TickTimer::SetTickSourceForTesting([] { return now; });
  }
  ~FakeClock() { qvma::TickTimer::SetTickSourceForTesting(nullptr); }
  // Static so that the captureless lambda can read it. All clocks therefore share one value, which
  // the constructor sets back to 1000.
  static inline int64_t now = 0;
};

class FrameStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tiff = qvtest::MakeMapTiff(dir / "map.tif", 1700, 1250);
    archive = new qvma::MapArchive;
    ASSERT_TRUE(archive->OpenArchive(qvtest::MakeMapArchive(tiff)));
    FrameStore& store = FrameStore::Instance();
    store.Clear();
    store.m_bAgeing = true;
    // Restarted under the fake clock, which the fixture's member has installed before SetUp runs;
    // a start taken from another tick source would not fit the ages below.
    store.m_Timer.Restart();
  }
  void TearDown() override {
    FrameStore::Instance().Clear();
    FrameStore::Instance().m_nMemoryLimit = 100000;
    FrameStore::Instance().m_nAgeFrom = 20000;
    archive->DeleteContents();
  }
  // Level 2 of the 1700 x 1250 map is cut into 4 x 2 tiles of 425 x 625, so c runs from 0 to 3 and
  // r from 0 to 1.
  MapTile* Finest(int c, int r) { return archive->m_Levels[2]->FindTile(c, r); }

  // Members are destroyed in reverse order: the archive reference goes before the directory
  // holding its file, and the fake clock goes last.
  FakeClock clock;
  qvtest::TempDir dir;
  std::string tiff;
  smrt::ref_ptr<qvma::MapArchive> archive;
};

// 796875 bytes make 796 after the integer division. Rows are taken without padding; with 1276-byte
// rows the result would be 797.
constexpr int64_t kTileKB = 425 * 625 * 3 / 1000;

TEST_F(FrameStoreTest, BitmapsCountOnceAndFramesAreReused) {
  FrameStore& store = FrameStore::Instance();
  store.NewFrame();
  store.NewFrame();  // the empty newest frame is used again
  EXPECT_EQ(store.m_nNextId, 1);
  CDIBWorld* dib = Finest(0, 0)->GetDIB();
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->GetWidth(), 425);
  EXPECT_EQ(store.m_nMemory, kTileKB);
  // The bitmap is the tile's pixels: bottom row first, B, G, R.
  EXPECT_EQ(dib->GetImageRow(0)[0], qvtest::MapPattern(2, 0, 0));
  // Byte 2 of pixel 4 in row 10 is the red value at (4, 10), so GetImageRow counts from the top of
  // the map.
  EXPECT_EQ(dib->GetImageRow(10)[3 * 4 + 2], qvtest::MapPattern(0, 4, 10));
  EXPECT_EQ(Finest(0, 0)->GetDIB(), dib);

  store.NewFrame();
  EXPECT_EQ(store.m_nNextId, 2);
  EXPECT_EQ(Finest(0, 0)->GetDIB(), dib);  // moved to the new frame, not counted again
  EXPECT_EQ(store.m_nMemory, kTileKB);
  EXPECT_EQ(Finest(0, 0)->m_nFrameLink, 2);

  store.Clear();
  EXPECT_EQ(store.m_nMemory, 0);
  EXPECT_FALSE(Finest(0, 0)->m_ImageHolder->HasImage());
  EXPECT_EQ(store.m_nNextId, 0);
}

TEST_F(FrameStoreTest, TrimAndAgeKeepTheNewestFrame) {
  FrameStore& store = FrameStore::Instance();
  store.m_nMemoryLimit = int32_t(kTileKB);  // one tile's worth
  store.NewFrame();
  ASSERT_NE(Finest(0, 0)->GetDIB(), nullptr);
  ASSERT_NE(Finest(1, 0)->GetDIB(), nullptr);
  // Two tiles make 1592 KB against a limit of 796, yet both stay because they belong to the newest
  // frame.
  store.TrimToLimit();  // only one frame: never evicted
  EXPECT_TRUE(Finest(1, 0)->m_ImageHolder->HasImage());
  store.NewFrame();
  ASSERT_NE(Finest(2, 0)->GetDIB(), nullptr);
  // The third tile brings the total to 2388 KB. The older frame goes as a whole, with both of its
  // tiles, which leaves 796.
  store.TrimToLimit();
  EXPECT_FALSE(Finest(0, 0)->m_ImageHolder->HasImage());
  EXPECT_FALSE(Finest(1, 0)->m_ImageHolder->HasImage());
  EXPECT_TRUE(Finest(2, 0)->m_ImageHolder->HasImage());
  EXPECT_EQ(store.m_nMemory, kTileKB);
  EXPECT_EQ(store.m_Frames.size(), 1u);

  // Ageing from 0 KB: a frame 200 s old is unloaded, the newest never.
  store.m_nMemoryLimit = 100000;
  // With the memory limit raised again, only age can remove a bitmap from here on.
  store.m_nAgeFrom = 0;
  store.NewFrame();
  ASSERT_NE(Finest(3, 0)->GetDIB(), nullptr);
  FakeClock::now += 199000;
  store.ReleaseAged();
  EXPECT_TRUE(Finest(2, 0)->m_ImageHolder->HasImage());
  // The limit is met at exactly 200 s. Tile (3, 0) is by now just as old, but its frame is the
  // newest and stays.
  FakeClock::now += 1000;
  store.ReleaseAged();
  EXPECT_FALSE(Finest(2, 0)->m_ImageHolder->HasImage());
  EXPECT_TRUE(Finest(3, 0)->m_ImageHolder->HasImage());
}

// With ageing off the tile still decodes its bitmap, but the store neither counts it nor opens a
// frame for it.
TEST_F(FrameStoreTest, AgeingOffCountsNothing) {
  FrameStore& store = FrameStore::Instance();
  store.m_bAgeing = false;
  store.NewFrame();
  ASSERT_NE(Finest(0, 1)->GetDIB(), nullptr);
  EXPECT_EQ(store.m_nMemory, 0);
  EXPECT_TRUE(store.m_Frames.empty());
  store.m_bAgeing = true;
}

TEST(ImageHolderDIB, TileWithoutArchiveGivesNoBitmap) {
  smrt::ref_ptr<MapTile> tile = new MapTile;
  tile->m_nWidth = 4;
  tile->m_nHeight = 4;
  EXPECT_EQ(tile->GetDIB(), nullptr);
  ASSERT_TRUE(tile->m_ImageHolder);
  EXPECT_EQ(tile->m_ImageHolder->m_Error.GetError(), 15479);
  EXPECT_FALSE(tile->m_ImageHolder->HasImage());
  tile->ReleaseAll();  // drops the holder and its reference back to the tile
  EXPECT_FALSE(tile->m_ImageHolder);
}

TEST(TickTimer, TotalsDoNotWrapAfter25Days) {
  FakeClock clock;
  qvma::TickTimer timer;
  // 30 days are 2592000000 ms, more than a 32-bit signed count can hold. The cast comes first so
  // that the product itself is computed in 64 bits.
  FakeClock::now += int64_t(30) * 24 * 3600 * 1000;  // 30 days
  EXPECT_EQ(timer.ElapsedSeconds(), 30 * 24 * 3600);
}

TEST(ScreenDIBStore, ReducedCopiesAreReusedAndAged) {
  FakeClock clock;
  qvma::FrameStore::Instance().m_bAgeing = false;
  smrt::ref_ptr<MapTile> tile = new MapTile;
  tile->m_nWidth = 1000;
  tile->m_nHeight = 500;
  tile->Extent().Set2D(0, 0, 1000, 500);
  CDIBWorld bitmap;
  ASSERT_TRUE(bitmap.CreateImage(24, 1000, 500));
  // Only the blue byte of each pixel gets a known value, so the check on the copy looks at a blue
  // byte.
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 1000; ++x) bitmap.GetImageRow(y)[3 * x] = uint8_t(x + 7 * y);

  smrt::ref_ptr<qvma::ScreenDIBStore> store = new qvma::ScreenDIBStore;
  // Asked for the bitmap's own width or a larger one, the store gives null: there is nothing to
  // reduce.
  EXPECT_EQ(store->GetScreenDIB(tile.get(), &bitmap, 1000), nullptr);
  EXPECT_EQ(store->GetScreenDIB(tile.get(), &bitmap, 1200), nullptr);
  CDIBWorld* copy = store->GetScreenDIB(tile.get(), &bitmap, 250);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetWidth(), 250);
  EXPECT_EQ(copy->GetHeight(), 125);
  EXPECT_EQ(copy->GetImageRow(1)[3], uint8_t(4 + 7 * 4));  // (1, 1) from (4, 4)
  // 750000 bits are 93.75 KB, rounded up to 94.
  EXPECT_EQ(store->m_nMemory, (24 * 250 * 125 + 7999) / 8000);
  EXPECT_EQ(store->GetScreenDIB(tile.get(), &bitmap, 250), copy);

  smrt::ref_ptr<MapTile> other = new MapTile;
  other->m_nWidth = 1000;
  other->m_nHeight = 500;
  FakeClock::now += 200000;
  ASSERT_NE(store->GetScreenDIB(other.get(), &bitmap, 500), nullptr);
  EXPECT_EQ(store->m_Holders.size(), 1u);  // the 200 s old copy is gone
  EXPECT_EQ(store->FindHolder(tile.get()), nullptr);
  store->Clear();
  EXPECT_EQ(store->m_nMemory, 0);
  qvma::FrameStore::Instance().m_bAgeing = true;
}

}  // namespace
