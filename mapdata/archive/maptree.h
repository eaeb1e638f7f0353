#pragma once
// Lays out the tiles of a new archive: the levels, the split of the source image into
// tiles at the finest level, each tile's pixels and extent, and the joining of up to four
// tiles under one tile of the next coarser level. Also collects a tree into level indexes.
#include "foundation/referenced.h"
#include "mapdata/archive/levelindex.h"
#include "mapdata/archive/maptile.h"

#include <cstdint>
#include <vector>

namespace qvma {

using LevelList = std::vector<smrt::ref_ptr<LevelIndex>>;

// The tile split along one axis of s pixels: n = 2^h tiles of t = s >> h pixels, the last
// r = s - n t tiles one pixel larger; h grows while h < maxHalvings and the tile is larger
// than maxTile.
struct AxisSplit {
  int32_t halvings = 0;
  std::vector<int32_t> pixels;  // per tile
};
AxisSplit SplitAxis(uint32_t size, int32_t maxTile, int32_t maxHalvings);

// Tile edges along one axis: edge k = first + d x (pixels of tiles 0..k-1), d = (last -
// first) / size; edge n is last exactly.
void MakeCumulativeScale(uint32_t size, int32_t tiles, const int32_t* tilePixels, double* edges,
                         double first, double last);

class MapTree {
 public:
  // The root tile of the layout (null when a tile cannot be allocated); sets the number
  // of levels and the tiles across and down at the finest level. Method 3 builds the full
  // pyramid; method 2 two levels, the finest tiles all children of one overview tile.
  smrt::ref_ptr<MapTile> Build(int32_t method, int32_t& levels, uint32_t& tilesAcross,
                               uint32_t& tilesDown, int32_t maxTileWidth, int32_t sizeLimit,
                               int32_t maxLevels, int32_t finestBits, int32_t coarserBits,
                               int32_t finestFormat, int32_t coarserFormat, int32_t kind,
                               int32_t rowAlignment, uint32_t width, uint32_t height, double W,
                               double S, double E, double N);

  // Adds the tile and its subtree to the level list (emptied first for a level-0 tile);
  // with sort set, back at level 0 every level is sorted by row and column. False for a
  // null tile or a child that is not a tile.
  static bool CollectLevels(LevelList& levels, MapTile* tile, bool sort);

  int32_t m_nMethod = 3;
  int32_t m_nSizeLimit = 2000;
  int32_t m_nKind = 2;
  int32_t m_nRowAlignment = 4;
  int32_t m_nFinestFormat = 0;
  int32_t m_nCoarserFormat = 0;
  int32_t m_nFinestBits = 0;
  int32_t m_nCoarserBits = 0;
  uint32_t m_nWidth = 0;
  uint32_t m_nHeight = 0;
  double m_dWest = 0, m_dSouth = 0, m_dEast = 0, m_dNorth = 0;
};

}  // namespace qvma
