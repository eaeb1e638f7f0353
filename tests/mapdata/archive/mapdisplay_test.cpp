/*
 * Drives the path from map files to drawn tiles: a MapGroup opens the archives of its maps, a
 * MapDisplay stacks groups and picks the tiles for a region, and each tile loads its bitmap
 * through its archive. MapControl sits on top, building and checking archives and passing requests
 * to its display. Loaded bitmaps are counted in one FrameStore shared by the whole process, so
 * tests that check its size clear their display at the end. BeginDraw() and EndDraw() enclose the
 * loading and keep the archive files open meanwhile.
 */
#include "mapdata/archive/mapdisplay.h"

#include "foundation/images/dibworld.h"
#include "mapdata/archive/framestore.h"
#include "mapdata/archive/imageholder.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/mapgroup.h"
#include "mapdata/archive/maptile.h"
#include "mapdata/archive/levelindex.h"
#include "mapdata/archive/maparchiveinfo.h"
#include "platform/crt.h"
#include "tests/mapdata/archive/archivefixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvma::MapDisplay;
using qvma::MapGroup;

using qvtest::Region;

// Two maps: a large one (1700 x 1250 at 0.5 m from 1000, 5000) and a small one inside it
// (600 x 400 at 0.5 m from 1100, 4900), each with its archive.
class MapDisplayTest : public ::testing::Test {
 protected:
  // Building archives is slow work, so it is done once and all tests of the suite share the files.
  // A test that needs a damaged or changed file writes one under another name and leaves these as
  // they are.
  static void SetUpTestSuite() {
    dir = new qvtest::TempDir;
    // At 0.5 m a pixel the large map covers 850 x 625 m, that is x 1000 to 1850 and y 4375 to
    // 5000. The small one covers x 1100 to 1400 and y 4700 to 4900. The regions and expected edges
    // below come from these numbers.
    large = qvtest::MakeMapTiff(*dir / "large.tif", 1700, 1250);
    small = qvtest::MakeMapTiff(*dir / "small.tif", 600, 400, 1100, 4900);
    qvtest::MakeMapArchive(large);
    qvtest::MakeMapArchive(small);
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  static qvtest::TempDir* dir;
  static std::string large, small;
};
qvtest::TempDir* MapDisplayTest::dir = nullptr;
std::string MapDisplayTest::large, MapDisplayTest::small;

TEST_F(MapDisplayTest, GroupsOpenAllOrNothing) {
  smrt::ref_ptr<MapGroup> group = new MapGroup;
  EXPECT_TRUE(group->OpenMapArchives());  // no maps: nothing to open
  ASSERT_TRUE(group->AddMaps({large, small}, false));
  ASSERT_TRUE(group->OpenMapArchives()) << group->m_error.GetSubject();
  EXPECT_EQ(group->m_Archives.size(), 2u);
  EXPECT_DOUBLE_EQ(group->m_Extent.XMin(), 1000);
  // The group's extent is the union of its maps. The small map lies inside the large one and adds
  // nothing to it.
  EXPECT_DOUBLE_EQ(group->m_Extent.XMax(), 1850);

  // A name that is no archive fails the whole group, also after earlier archives opened.
  group->m_archiveFiles.push_back(*dir / "other.map");
  // The two lists run side by side, archive name and map name at the same index, so an entry goes
  // into both.
  group->m_files.push_back(*dir / "other.map");
  EXPECT_FALSE(group->OpenMapArchives());
  EXPECT_EQ(group->m_error.GetError(), 10003);
  // The archives opened before the bad name are dropped too, so callers never see a group that is
  // half open.
  EXPECT_TRUE(group->m_Archives.empty());

  // TERA in capitals counts as an archive name.
  std::string bytes = qvtest::ReadAll(*dir / "small.mapa");
  bytes.replace(0, 4, "tera");  // a terrain archive's ident
  dir->Write("copy.TERA", bytes);
  group->m_archiveFiles = {*dir / "large.mapa", *dir / "copy.TERA"};
  group->m_files = {large, small};
  EXPECT_TRUE(group->OpenMapArchives()) << group->m_error.GetSubject();
}

TEST_F(MapDisplayTest, CoveredFlagGreyFlagAndHiddenGroups) {
  smrt::ref_ptr<MapGroup> group = new MapGroup;
  ASSERT_TRUE(group->AddMaps({large}, false));
  ASSERT_TRUE(group->OpenMapArchives());
  auto* tiles = group->GenerateDisplayVect(0.5, Region(1010, 4900, 1020, 4910));
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->size(), 1u);
  // The flag speaks of this one request. Here a single tile holds the whole region; the next
  // region also lies inside the map but needs two tiles, and the flag goes back to false.
  EXPECT_TRUE(group->m_bCovered);
  tiles = group->GenerateDisplayVect(0.5, Region(1200, 4900, 1300, 4910));
  EXPECT_EQ(tiles->size(), 2u);
  EXPECT_FALSE(group->m_bCovered);

  // The flag reaches archives that are already open. Images loaded afterwards have equal red,
  // green and blue values, as the first pixel shows.
  group->SetDisplayFlag(1);
  EXPECT_TRUE(group->m_Archives[0]->m_bGrey);
  qvma::MapTile* tile = group->m_Archives[0]->m_Levels[0]->FindTile(0, 0);
  uint8_t* pixels = group->m_Archives[0]->LoadImage(tile, nullptr, 0);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels[0], pixels[1]);
  EXPECT_EQ(pixels[1], pixels[2]);
  // LoadImage() hands over a new array, which the caller has to delete.
  delete[] pixels;

  group->m_displayed = 0;
  // A group that is not displayed answers with a null pointer instead of an empty list, so callers
  // must test the pointer first.
  EXPECT_EQ(group->GenerateDisplayVect(0.5, Region(1010, 4900, 1020, 4910)), nullptr);
  EXPECT_EQ(group->GetLastMapArchive(), nullptr);
}

TEST_F(MapDisplayTest, UpperGroupsHideTheTilesTheyCover) {
  MapDisplay display;
  ASSERT_TRUE(display.AddMapGroup("large", 1, 1, 10000, 0, 0, {large}));
  ASSERT_TRUE(display.AddMapGroup("small", 1, 1, 10000, 0, 0, {small}));
  // A map that does not exist makes the call fail, and the error text names the method in which it
  // happened.
  EXPECT_FALSE(display.AddMapGroup("bad", 1, 1, 10000, 0, 0, {*dir / "none.tif"}));
  EXPECT_NE(display.m_Error.GetWhere().find("MapDisplay::AddMapGroup()"), std::string::npos);

  // At 2 m a screen pixel both archives show their root tile; the small root lies inside
  // the large one, which is drawn under it.
  const qv::GeoRegion all = Region(1000, 4375, 1850, 5000);
  auto* v = display.GenerateDisplayVect(10000, all, false, 2.0);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->size(), 2u);
  EXPECT_DOUBLE_EQ((*v)[0]->West(), 1000);  // lower group first
  EXPECT_DOUBLE_EQ((*v)[1]->West(), 1100);
  // The same request gives back the same vector. It belongs to the display, so the caller does not
  // delete it.
  EXPECT_EQ(display.GenerateDisplayVect(10000, all, false, 2.0), v);

  // A region inside the small map's tile: the top group covers it, so only its tiles.
  v = display.GenerateDisplayVect(10000, Region(1110, 4850, 1120, 4860), false, 0.5);
  ASSERT_NE(v, nullptr);
  ASSERT_EQ(v->size(), 1u);
  EXPECT_DOUBLE_EQ((*v)[0]->West(), 1100);

  const qv::GeoRegion& extent = display.ComputeExtent();
  EXPECT_DOUBLE_EQ(extent.XMax(), 1850);
  EXPECT_DOUBLE_EQ(extent.YMin(), 4375);

  display.SetLevelSwitch(1.5);
  EXPECT_DOUBLE_EQ(display.m_Groups[0]->m_Archives[0]->m_dLevelSwitch, 1.5);
  display.SetLevelSwitch(1.0);
  // Both 1.0 and 2.0 are ignored, so the 1.5 set before them is still in place. The two checks
  // look at different groups to show that the value reaches both.
  display.SetLevelSwitch(2.0);
  EXPECT_DOUBLE_EQ(display.m_Groups[1]->m_Archives[0]->m_dLevelSwitch, 1.5);
}

TEST_F(MapDisplayTest, GreyScaleSwitchesEveryGroup) {
  MapDisplay display;
  ASSERT_TRUE(display.AddMapGroup("large", 1, 1, 10000, 0, 0, {large}));
  ASSERT_TRUE(display.AddMapGroup("small", 1, 1, 10000, 0, 0, {small}));
  display.SetGreyScale(1);
  // The setting goes to the groups already in the display, and 0 takes it back again.
  for (const auto& g : display.m_Groups) EXPECT_TRUE(g->m_Archives[0]->m_bGrey);
  display.SetGreyScale(0);
  for (const auto& g : display.m_Groups) EXPECT_FALSE(g->m_Archives[0]->m_bGrey);
}

TEST_F(MapDisplayTest, MaximumScaleOfDisplayModeTwo) {
  MapDisplay display;
  ASSERT_TRUE(display.AddMapGroup("detail", 1, 2, 10000, 25000, 0, {large}));
  const qv::GeoRegion all = Region(1000, 4375, 1850, 5000);
  EXPECT_NE(display.GenerateDisplayVect(10000, all, true, 2.0), nullptr);
  // The limit of 25000 is still included, so the group shows at exactly that scale and is gone at
  // 50000.
  EXPECT_NE(display.GenerateDisplayVect(25000, all, true, 2.0), nullptr);
  EXPECT_EQ(display.GenerateDisplayVect(50000, all, true, 2.0), nullptr);
}

TEST_F(MapDisplayTest, DrawBracketHoldsArchivesOpen) {
  MapDisplay display;
  ASSERT_TRUE(display.AddMapGroup("large", 1, 1, 10000, 0, 0, {large}));
  qvma::MapArchive& archive = *display.m_Groups[0]->m_Archives[0];
  display.BeginDraw();
  auto* v = display.GenerateDisplayVect(10000, Region(1000, 4375, 1850, 5000), false, 0.5);
  ASSERT_NE(v, nullptr);
  // The tiles are loaded inside the bracket; without a load there would be no reason for the file
  // to be open or for the store to hold anything.
  for (auto& tile : *v) ASSERT_NE(tile->GetDIB(), nullptr);
  EXPECT_TRUE(archive.IsContainerOpen());
  display.EndDraw();
  EXPECT_FALSE(archive.IsContainerOpen());
  // EndDraw() closes the files but keeps the bitmaps, so a later draw can use them again. Only
  // Clear() gives the memory back.
  EXPECT_GT(qvma::FrameStore::Instance().m_nMemory, 0);
  display.Clear();
  // Zero can be expected only if no other display in the process still holds bitmaps.
  EXPECT_EQ(qvma::FrameStore::Instance().m_nMemory, 0);
}

TEST_F(MapDisplayTest, MapControlChecksAndBuildsArchives) {
  qvma::MapControl control;
  EXPECT_TRUE(control.HasMapArchive(large));
  EXPECT_TRUE(control.IsMapArchiveCurrent(large, true));
  EXPECT_TRUE(control.IsMapArchiveCurrent(large, false));

  // A map changed after its archive: usable, but not current with the time check.
  const std::string map = qvtest::MakeMapTiff(*dir / "later.tif", 300, 200);
  ASSERT_TRUE(control.CreateMapArchive(map, 0, 5, nullptr));
  const auto t = std::filesystem::last_write_time(*dir / "later.mapa");
  // The map is dated ten seconds after its archive, so the result does not depend on how finely
  // the file system keeps time.
  std::filesystem::last_write_time(map, t + std::chrono::seconds(10));
  EXPECT_FALSE(control.IsMapArchiveCurrent(map, true));
  EXPECT_TRUE(control.IsMapArchiveCurrent(map, false));

  // An archive whose index does not read is neither current nor usable.
  dir->Write("broken.mapa", "mapa and nothing else");
  std::filesystem::copy_file(map, *dir / "broken.tif");
  // HasMapArchive() is content with a file of the right name, even one it could not read.
  // IsMapArchiveCurrent() has to read the index and so refuses it.
  EXPECT_TRUE(control.HasMapArchive(*dir / "broken.tif"));
  EXPECT_FALSE(control.IsMapArchiveCurrent(*dir / "broken.tif", false));

  EXPECT_FALSE(control.CreateMapArchive(*dir / "none.tif", 0, 5, nullptr));
  EXPECT_EQ(control.GetErrorBase().GetError(), 10002);
  // The error text grows by one line for each caller it passes through, so the outer method is
  // found after the place of the failure.
  EXPECT_NE(control.GetErrorBase().GetWhere().find("\nCalled from MapControl::CreateMapArchive()"),
            std::string::npos);

  qvma::MapGroupSettings settings;
  settings.name = "maps";
  settings.mapFiles = {large};
  ASSERT_TRUE(control.AddMapGroup(settings));
  ASSERT_NE(
      control.GetDisplay()->GenerateDisplayVect(1, Region(1000, 4375, 1850, 5000), false, 2.0),
      nullptr);
  double w, s, e, n;
  // The region only touches the map at its north-east corner. A shared point counts as an overlap,
  // which gives an extent of width 0 and a true result.
  EXPECT_TRUE(control.GetTileExtent(0, Region(1850, 5000, 1900, 5100), w, s, e, n));
  EXPECT_DOUBLE_EQ(w, 1850);  // a corner: degenerate but not empty
  EXPECT_DOUBLE_EQ(e, 1850);
  EXPECT_FALSE(control.GetTileExtent(0, Region(1900, 5000, 1950, 5100), w, s, e, n));
  // On failure the outputs are set to 0, so the 1850 of the call before does not remain.
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(control.GetTileExtent(5, Region(1000, 4375, 1850, 5000), w, s, e, n));
}

}  // namespace

namespace {

// A photograph kept as a one-archive map group: its tiles and size through the control.
TEST(MapControlFirstGroup, TilesAndSizeOfTheFirstArchive) {
  qvtest::TempDir dir;
  const std::string map = qvtest::MakeMapTiff(dir / "photo.tif", 1700, 1250);
  ASSERT_FALSE(qvtest::MakeMapArchive(map).empty());
  qvma::MapControl control;
  // With no group added yet, the calls answer with null and 0 and do not reach for a first
  // archive.
  EXPECT_EQ(control.GetFirstGroupTile(0, 0, 0), nullptr);
  EXPECT_EQ(control.GetFirstImageWidth(), 0);
  qvma::MapGroupSettings group;
  group.name = "Default";
  group.mapFiles = {map};
  ASSERT_TRUE(control.AddMapGroup(group));
  EXPECT_EQ(control.GetFirstImageWidth(), 1700);
  EXPECT_EQ(control.GetFirstImageHeight(), 1250);
  qvma::MapArchive* archive = control.GetDisplay()->m_Groups[0]->m_Archives[0].get();
  // Level 0 is the single root tile, and the last level has the full resolution and the most
  // tiles.
  const uint32_t last = uint32_t(archive->GetNumLevels() - 1);
  const qvma::LevelIndex& level = *archive->m_Levels[last];
  ASSERT_GT(level.m_nColumns, 1u);
  qvma::MapTile* tile = control.GetFirstGroupTile(last, level.m_nColumns - 1, level.m_nRows - 1);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile, level.FindTile(int32_t(level.m_nColumns - 1), int32_t(level.m_nRows - 1)));
  // Each index is tried one past its end, with the others valid, so every bound is checked on its
  // own.
  EXPECT_EQ(control.GetFirstGroupTile(last, level.m_nColumns, 0), nullptr);
  EXPECT_EQ(control.GetFirstGroupTile(last, 0, level.m_nRows), nullptr);
  EXPECT_EQ(control.GetFirstGroupTile(last + 1, 0, 0), nullptr);

  std::ostringstream log;
  plat::RedirectLog(&log);
  archive->m_Info->List();
  // The log must be switched back before the local stream is destroyed, or later output would go
  // to a dead object.
  plat::RedirectLog(nullptr);
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(log.str().rfind("Levels=" + std::to_string(archive->GetNumLevels()) + " ncol=", 0), 0u);
  EXPECT_NE(log.str().find(" nxc=1700 nyc=1250 w=1000 s=4375 e=1850 n=5000\n"), std::string::npos)
      << log.str();
}

}  // namespace

// The tiles decoded a batch at a time on every core hold the bitmaps their own loads make,
// grey or not, counted alike in the frame store; a tile whose image does not match its
// record is left unloaded, so that its own load refuses it as before.
TEST_F(MapDisplayTest, TilesDecodedTogetherEqualTheirOwnLoads) {
  for (const int32_t grey : {0, 1}) {
    SCOPED_TRACE(grey ? "grey" : "colour");
    auto tilePixels = [](qvma::MapTile& tile) {
      CDIBWorld* dib = tile.GetDIB();
      // A tile that does not load gives an empty string, so it cannot pass for one with pixels.
      if (!dib) return std::string();
      return std::string(reinterpret_cast<const char*>(dib->GetBits()),
                         size_t(dib->GetRowLength()) * size_t(dib->GetHeight()));
    };
    const qv::GeoRegion region = Region(1000, 4375, 1850, 5000);
    std::vector<std::string> own;
    int64_t ownMemory = 0;
    {
      MapDisplay display;
      ASSERT_TRUE(display.AddMapGroup("large", 1, 1, 10000, 0, 0, {large}));
      display.SetGreyScale(grey);
      display.BeginDraw();
      auto* v = display.GenerateDisplayVect(10000, region, false, 0.5);
      ASSERT_NE(v, nullptr);
      ASSERT_GT(v->size(), 4u);
      for (auto& tile : *v) own.push_back(tilePixels(*tile));
      // Taken while every tile is loaded, before Clear() empties the store.
      ownMemory = qvma::FrameStore::Instance().m_nMemory;
      display.EndDraw();
      display.Clear();
    }
    MapDisplay display;
    ASSERT_TRUE(display.AddMapGroup("large", 1, 1, 10000, 0, 0, {large}));
    display.SetGreyScale(grey);
    display.BeginDraw();
    auto* v = display.GenerateDisplayVect(10000, region, false, 0.5);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->size(), own.size());
    std::vector<qvma::MapTile*> tiles;
    for (auto& tile : *v) tiles.push_back(tile.get());
    // The list has more than four tiles, so index 1 exists and has neighbours on both sides. They
    // must load although this one fails in the same batch.
    qvma::MapTile& damaged = *tiles[1];
    damaged.m_nWidth += 1;  // its image no longer matches its record
    qvma::LoadTileDIBs(tiles);
    for (size_t i = 0; i < tiles.size(); ++i) {
      if (i == 1) continue;
      ASSERT_TRUE(tiles[i]->m_ImageHolder && tiles[i]->m_ImageHolder->HasImage()) << i;
      CDIBWorld* held = tiles[i]->m_ImageHolder->GetImage();
      // The same pointer shows that GetDIB() used the bitmap from the batch; equal pixels alone
      // would not rule out a second load.
      EXPECT_EQ(tiles[i]->GetDIB(), held) << i;  // not loaded again
      EXPECT_EQ(tilePixels(*tiles[i]), own[i]) << i;
      double w = 0, n = 0, e = 0, s = 0;
      held->GetWorldEdges(&w, &n, &e, &s);
      EXPECT_DOUBLE_EQ(w, tiles[i]->West()) << i;
      EXPECT_DOUBLE_EQ(n, tiles[i]->North()) << i;
    }
    EXPECT_FALSE(damaged.m_ImageHolder && damaged.m_ImageHolder->HasImage());
    EXPECT_EQ(damaged.GetDIB(), nullptr);
    EXPECT_EQ(damaged.m_ImageHolder->m_Error.GetError(), 15479);
    damaged.m_nWidth -= 1;
    // With its width put right the tile loads normally, so the earlier failure does not stick. The
    // store then holds exactly as much as after the single loads, with nothing counted twice.
    EXPECT_EQ(tilePixels(damaged), own[1]);
    EXPECT_EQ(qvma::FrameStore::Instance().m_nMemory, ownMemory);
    display.EndDraw();
    display.Clear();
  }
}
