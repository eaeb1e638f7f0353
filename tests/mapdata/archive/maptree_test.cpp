/*
 * Builds tile pyramids for maps of given sizes and checks how they are cut, linked and stored.
 * MapTree::Build() returns the root tile, which covers the whole map at level 0; the levels below
 * it divide it further, down to full resolution. CollectLevels() walks from the root and gathers
 * the tiles into one LevelIndex per level, where FindTile() looks them up by column and row. The
 * remaining tests cover the index record of a tile, the release of a tree and LevelIndex by
 * itself.
 */
#include "mapdata/archive/maptree.h"

#include "mapdata/archive/lebytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qvma::LevelList;
using qvma::MapTile;
using qvma::MapTree;

struct Layout {
  smrt::ref_ptr<MapTile> root;
  int32_t levels = 0;
  uint32_t across = 0, down = 0;
  LevelList list;
};

Layout Build(uint32_t w, uint32_t h, double W = 0, double S = 0, double E = 0, double N = 0) {
  Layout l;
  // An east or north of 0 stands for "not given" and becomes the pixel size, so that one pixel is
  // one unit. An extent that really ends at 0 cannot be passed through this helper.
  if (E == 0) E = w;
  if (N == 0) N = h;
  MapTree tree;
  l.root = tree.Build(3, l.levels, l.across, l.down, 800, 2000, 7, 24, 24, 6407, 6407, 2, 4, w, h,
                      W, S, E, N);
  if (l.root) MapTree::CollectLevels(l.list, l.root.get(), true);
  return l;
}

TEST(MapTree, TileSplits) {
  struct Case {
    uint32_t w, h;
    int32_t levels;
    std::vector<int32_t> columns, rows;
    int32_t rootWidth, rootHeight;
  };
  // The number of columns doubles from level to level. At 1700 pixels two columns would be 850
  // wide, so there are four of 425 and three levels, and the root measures 1700 / 4 by 1300 / 4.
  // At 1601 two columns are still enough, and the second takes the odd pixel.
  const std::vector<Case> cases = {
      {1600, 1200, 2, {800, 800}, {600, 600}, 800, 600},
      {1601, 500, 2, {800, 801}, {500}, 800, 250},
      {800, 640, 1, {800}, {640}, 800, 640},
      {1700, 1300, 3, {425, 425, 425, 425}, {650, 650}, 425, 325},
  };
  for (const auto& c : cases) {
    const Layout l = Build(c.w, c.h);
    ASSERT_TRUE(l.root) << c.w;
    EXPECT_EQ(l.levels, c.levels) << c.w;
    EXPECT_EQ(l.across, c.columns.size()) << c.w;
    EXPECT_EQ(l.down, c.rows.size()) << c.w;
    ASSERT_EQ(l.list.size(), size_t(c.levels));
    const auto& finest = *l.list.back();
    for (size_t i = 0; i < c.columns.size(); ++i)
      EXPECT_EQ(finest.FindTile(int32_t(i), 0)->m_nWidth, c.columns[i]) << c.w << " col " << i;
    for (size_t j = 0; j < c.rows.size(); ++j)
      EXPECT_EQ(finest.FindTile(0, int32_t(j))->m_nHeight, c.rows[j]) << c.w << " row " << j;
    EXPECT_EQ(l.root->m_nWidth, c.rootWidth) << c.w;
    EXPECT_EQ(l.root->m_nHeight, c.rootHeight) << c.w;
    EXPECT_EQ(l.root->m_nLevel, 0);
    EXPECT_EQ(l.root->West(), 0);
    EXPECT_EQ(l.root->East(), double(c.w));
    EXPECT_EQ(l.root->North(), double(c.h));
    EXPECT_EQ(l.root->South(), 0);
  }
}

TEST(MapTree, VeryWideMapStopsAt64ColumnsAndSevenLevels) {
  const Layout l = Build(200000, 500);
  ASSERT_TRUE(l.root);
  // Seven levels allow at most 2^6 = 64 columns, so the limit on levels wins over the tile size of
  // 800: the tiles are 200000 / 64 = 3125 wide.
  EXPECT_EQ(l.levels, 7);
  EXPECT_EQ(l.across, 64u);
  EXPECT_EQ(l.down, 1u);
  EXPECT_EQ(l.list.back()->FindTile(63, 0)->m_nWidth, 3125);
  EXPECT_EQ(l.list[5]->m_nColumns, 32u);
  EXPECT_EQ(l.list[0]->m_Tiles.size(), 1u);
  // One row all the way: each coarser level halves the height.
  EXPECT_EQ(l.root->m_nHeight, 500 >> 6);
}

TEST(MapTree, EdgesEndExactlyOnTheExtentAndChildrenJoinInOrder) {
  const Layout l = Build(1599, 1199, 1000.1, 2000.3, 1000.1 + 0.7 * 1599, 2000.3 + 0.3 * 1199);
  ASSERT_TRUE(l.root);
  const auto& finest = *l.list.back();
  const MapTile* se = finest.FindTile(1, 1);
  // Compared exactly, on purpose: the outer edges must be the extent itself and not a sum of tile
  // widths with its rounding error. Neighbours must likewise share the very same edge value, or
  // gaps could appear between them.
  EXPECT_EQ(se->East(), 1000.1 + 0.7 * 1599);
  EXPECT_EQ(se->South(), 2000.3);
  EXPECT_EQ(finest.FindTile(0, 0)->East(), finest.FindTile(1, 0)->West());
  EXPECT_EQ(finest.FindTile(1, 0)->m_nWidth, 800);   // the eastern column is the wider
  EXPECT_EQ(finest.FindTile(0, 1)->m_nHeight, 600);  // and the southern row
  ASSERT_EQ(l.root->GetNumChildren(), 4u);
  // Children are held row by row from the north, and from west to east within a row.
  const int expected[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) {
    const MapTile* child = l.root->GetChildTile(size_t(i));
    EXPECT_EQ(child->m_nColumn, expected[i][0]);
    EXPECT_EQ(child->m_nRow, expected[i][1]);
    EXPECT_EQ(child->GetParentTile(), l.root.get());
  }
}

TEST(MapTile, IndexRecordRoundTrip) {
  const Layout l = Build(1600, 1200, 10, 20, 1610, 1220);
  uint8_t record[96 + 12 * 4];
  ASSERT_EQ(l.root->GetIndexRecord(record), 96 + 48);
  // As in the archive's info record, the length leaves out the 8-byte tag and itself: 144 - 12 =
  // 132. Each child adds 12 bytes, its level, column and row.
  EXPECT_EQ(qvma::le::GetI32(record + 8), 84 + 48);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 8), "IIMX4201");
  EXPECT_EQ(qvma::le::GetI32(record + 80), 0);  // the root's parent triple
  EXPECT_EQ(qvma::le::GetI32(record + 84), 0);
  EXPECT_EQ(qvma::le::GetI32(record + 88), 0);
  EXPECT_EQ(qvma::le::GetI32(record + 92), 4);
  EXPECT_EQ(qvma::le::GetI32(record + 96 + 12 * 3), 1);      // child level
  EXPECT_EQ(qvma::le::GetI32(record + 96 + 12 * 3 + 4), 1);  // column
  EXPECT_EQ(qvma::le::GetI32(record + 96 + 12 * 3 + 8), 1);  // row

  const MapTile* child = l.root->GetChildTile(3);
  uint8_t childRecord[96];
  ASSERT_EQ(child->GetIndexRecord(childRecord), 96);
  // A child of the root has parent level 0, the same value the root stores for itself, so this
  // field does not tell the two apart.
  EXPECT_EQ(qvma::le::GetI32(childRecord + 80), 0);
  smrt::ref_ptr<MapTile> back = new MapTile;
  back->SetFromIndexRecord(childRecord);
  EXPECT_EQ(back->m_nLevel, 1);
  EXPECT_EQ(back->m_nColumn, 1);
  EXPECT_EQ(back->m_nRow, 1);
  EXPECT_EQ(back->m_nWidth, 800);
  EXPECT_EQ(back->m_nHeight, 600);
  EXPECT_EQ(back->m_nPixelFormat, 6407);
  EXPECT_EQ(back->m_nBitsPerPixel, 24);
  EXPECT_EQ(back->West(), child->West());
  EXPECT_EQ(back->South(), 20);
  EXPECT_EQ(back->East(), 1610);
  // The tile runs from 810 to 1610 over 800 pixels, which gives 1 unit a pixel.
  EXPECT_DOUBLE_EQ(back->m_dResolutionX, 1.0);
}

TEST(MapTile, ReleaseAllDismantlesTheTree) {
  Layout l = Build(3200, 2400);
  ASSERT_EQ(l.levels, 3);
  // These references keep the tiles alive after the tree lets go of them, so the loop below can
  // look at what is left in each.
  std::vector<smrt::ref_ptr<MapTile>> all;
  for (const auto& level : l.list)
    for (const auto& t : level->m_Tiles) all.push_back(t);
  l.list.clear();
  l.root->ReleaseAll();
  for (const auto& t : all) {
    EXPECT_EQ(t->GetNumChildren(), 0u);
    EXPECT_EQ(t->m_nWidth, 0);
    EXPECT_EQ(t->m_parent, nullptr);
    EXPECT_TRUE(t->Extent().IsEmpty2D());
  }
}

TEST(LevelIndex, FindTileCountsAndTotals) {
  qvma::LevelIndex index(2);
  std::vector<smrt::ref_ptr<MapTile>> tiles;
  // Tiles go in from last to first, so the sort below has real work to do.
  for (int r = 1; r >= 0; --r) {
    for (int c = 2; c >= 0; --c) {
      smrt::ref_ptr<MapTile> t = new MapTile;
      t->m_nColumn = c;
      t->m_nRow = r;
      t->m_nWidth = 10 + c;
      t->m_nHeight = 20 + r;
      index.AddTile(t.get());
      tiles.push_back(t);
    }
  }
  EXPECT_EQ(index.m_nColumns, 3u);
  EXPECT_EQ(index.m_nRows, 2u);
  index.SortOnColRow();
  EXPECT_EQ(index.m_Tiles[5]->m_nColumn, 2);
  EXPECT_EQ(index.m_Tiles[5]->m_nRow, 1);
  // In a full, sorted level a tile sits at row * columns + column, here 1 * 3 + 2 = 5.
  EXPECT_EQ(index.FindTile(2, 1), index.m_Tiles[5].get());
  EXPECT_EQ(index.GetTotalWidth(), 10 + 11 + 12);
  EXPECT_EQ(index.GetTotalHeight(), 20 + 21);
  // With a tile missing the search falls back to scanning.
  index.m_Tiles.erase(index.m_Tiles.begin() + 1);
  EXPECT_EQ(index.FindTile(2, 1)->m_nWidth, 12);
  EXPECT_EQ(index.FindTile(0, 1)->m_nHeight, 21);
  EXPECT_EQ(index.FindTile(1, 0), nullptr);
  EXPECT_EQ(index.GetTotalWidth(), 10 + 12);

  qvma::LevelIndex fresh;
  smrt::ref_ptr<MapTile> t = new MapTile;
  t->m_nColumn = 4;
  fresh.AddTile(t.get());
  // The count is the highest column plus one, not the number of tiles added.
  EXPECT_EQ(fresh.m_nColumns, 5u);
  EXPECT_EQ(fresh.m_nRows, 1u);
  smrt::ref_ptr<MapTile> empty = new MapTile;
  empty->UpdateResolution();
  // A tile with no pixels gets resolution 0, not the result of a division by zero.
  EXPECT_EQ(empty->m_dResolutionX, 0);
}

}  // namespace
