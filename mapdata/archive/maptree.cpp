/*
 * Cuts a picture into a grid of tiles and joins them into a tree whose root, at level 0, covers
 * the whole picture. SplitAxis finds the pixel counts along each axis and MakeCumulativeScale the
 * matching map edges; Build makes the finest tiles from both. It then merges neighbours two by two
 * until one tile is left, or with method 2 puts a single overview tile over all of them.
 * CollectLevels walks a finished tree and enters its tiles in one index per level.
 */
#include "mapdata/archive/maptree.h"

#include "mapdata/archive/archivelog.h"

#include <algorithm>
#include <new>
#include <ostream>

namespace qvma {

// Halves the size until a tile fits or the halvings run out, then hands the leftover pixels one
// each to the last tiles, so the counts add up to the size. For 2003 pixels and a limit of 800,
// 2003 becomes 1001 and then 500: 4 tiles of 500, 501, 501 and 501. Rounding down lets a tile
// exceed the limit by one: 1601 gives 800 and 801. A limit of at least 1 keeps the halvings at 31
// or fewer, within the range of the shifts.
AxisSplit SplitAxis(uint32_t size, int32_t maxTile, int32_t maxHalvings) {
  AxisSplit split;
  uint32_t tile = size;
  while (split.halvings < maxHalvings && int64_t(tile) > maxTile) {
    tile >>= 1;
    ++split.halvings;
  }
  const uint32_t n = 1u << split.halvings;
  const uint32_t base = size >> split.halvings;
  const uint32_t remainder = size - n * base;
  split.pixels.assign(n, int32_t(base));
  for (uint32_t i = n - remainder; i < n; ++i) split.pixels[i] = int32_t(base + 1);
  return split;
}

// Needs room for tiles + 1 edges. Each edge comes from the running pixel sum, so rounding does not
// build up, and the last is set exactly. With 500, 501, 501 and 501 pixels from 0 to 4006 the
// edges are 0, 1000, 2002, 3004 and 4006. The scale may also run downwards.
void MakeCumulativeScale(uint32_t size, int32_t tiles, const int32_t* tilePixels, double* edges,
                         double first, double last) {
  const double d = size ? (last - first) / size : 0;
  int64_t sum = 0;
  for (int32_t k = 0; k < tiles; ++k) {
    edges[k] = first + d * double(sum);
    sum += tilePixels[k];
  }
  edges[tiles] = last;
}

namespace {

void LogEdges(const char* label, const std::vector<double>& edges) {
  ArchiveLog() << label;
  for (double e : edges) ArchiveLog() << " " << e;
  ArchiveLog() << "\n";
}

void LogCounts(const char* label, const std::vector<int32_t>& counts) {
  ArchiveLog() << label;
  for (int32_t c : counts) ArchiveLog() << " " << c;
  ArchiveLog() << "\n";
}

}  // namespace

smrt::ref_ptr<MapTile> MapTree::Build(int32_t method, int32_t& levels, uint32_t& tilesAcross,
                                      uint32_t& tilesDown, int32_t maxTileWidth, int32_t sizeLimit,
                                      int32_t maxLevels, int32_t finestBits, int32_t coarserBits,
                                      int32_t finestFormat, int32_t coarserFormat, int32_t kind,
                                      int32_t rowAlignment, uint32_t width, uint32_t height,
                                      double W, double S, double E, double N) {
  m_nMethod = method;
  m_nSizeLimit = sizeLimit;
  m_nKind = kind;
  m_nRowAlignment = rowAlignment;
  m_nFinestFormat = finestFormat;
  m_nCoarserFormat = coarserFormat;
  m_nFinestBits = finestBits;
  m_nCoarserBits = coarserBits;
  m_nWidth = width;
  m_nHeight = height;
  m_dWest = W;
  m_dSouth = S;
  m_dEast = E;
  m_dNorth = N;
  // Zeroed first and filled in only on success, so a null return leaves no half-valid counts.
  levels = 0;
  tilesAcross = tilesDown = 0;

  ArchiveLog() << "\nBuilding Map Tree: xcol=" << width << " yrow=" << height << " W,S,E,N = " << W
               << ", " << S << ", " << E << ", " << N << "\n";
  // Each halving adds a level, so a limit of 1 level allows none and the picture stays one tile,
  // whatever its size.
  const int32_t halvings = maxLevels > 1 ? maxLevels - 1 : 0;
  const AxisSplit xs = SplitAxis(width, maxTileWidth, halvings);
  const AxisSplit ys = SplitAxis(height, maxTileWidth, halvings);
  const int32_t nx = int32_t(xs.pixels.size());
  const int32_t ny = int32_t(ys.pixels.size());
  ArchiveLog() << "numxlev, nxtile = " << xs.halvings + 1 << ", " << nx << "\n"
               << "numylev, nytile = " << ys.halvings + 1 << ", " << ny << "\n";
  LogCounts("num x pixels    =", xs.pixels);
  LogCounts("num y pixels    =", ys.pixels);
  std::vector<double> west(size_t(nx) + 1), north(size_t(ny) + 1);
  MakeCumulativeScale(width, nx, xs.pixels.data(), west.data(), W, E);
  // Runs from north to south, so row 0 is the northernmost row and edge j + 1 is the south side of
  // row j.
  MakeCumulativeScale(height, ny, ys.pixels.data(), north.data(), N, S);
  LogEdges("West edges      =", west);
  LogEdges("North edges     =", north);

  auto NewTile = [&](int32_t level, int32_t column, int32_t row, int32_t format,
                     int32_t bits) -> smrt::ref_ptr<MapTile> {
    smrt::ref_ptr<MapTile> tile = new (std::nothrow) MapTile;
    // The caller then gives up the whole tree; the tiles made so far are freed by their counted
    // pointers.
    if (!tile) return nullptr;
    tile->m_nLevel = level;
    tile->m_nColumn = column;
    tile->m_nRow = row;
    tile->m_nPixelFormat = format;
    tile->m_nBitsPerPixel = bits;
    tile->m_nKind = kind;
    tile->m_nRowAlignment = rowAlignment;
    return tile;
  };
  // The axis with more halvings sets the depth. A picture of 2003 by 1001 pixels with a limit of
  // 800 is halved twice across and once down, giving 4 by 2 tiles and 3 levels, the finest being
  // level 2.
  const int32_t numLevels = std::max(xs.halvings, ys.halvings) + 1;
  int32_t level = method == 2 ? 1 : numLevels - 1;
  std::vector<smrt::ref_ptr<MapTile>> current;
  current.reserve(size_t(nx) * size_t(ny));
  ArchiveLog() << "Building level=" << level << ", xnew=" << nx << ", ynew=" << ny << "\n";
  // Stored row by row; the merging below finds a tile at row * c + column and relies on this
  // order.
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t i = 0; i < nx; ++i) {
      smrt::ref_ptr<MapTile> tile = NewTile(level, i, j, finestFormat, finestBits);
      if (!tile) return nullptr;
      tile->m_nWidth = xs.pixels[size_t(i)];
      tile->m_nHeight = ys.pixels[size_t(j)];
      tile->Extent().Set2D(west[size_t(i)], north[size_t(j) + 1], west[size_t(i) + 1],
                           north[size_t(j)]);
      tile->UpdateResolution();
      tile->List(level, false);
      current.push_back(tile);
    }
  }

  int32_t c = nx, r = ny;
  if (method == 2) {
    // Two levels: one overview tile over every finest tile, sized as the full pyramid's
    // root would be (each axis halved once per halving of its tile count), and at least
    // halved when the picture is a single tile.
    int32_t w = xs.pixels.front(), h = ys.pixels.front();
    // For 4 by 2 tiles of 500 by 500 pixels, the first pass goes to 2 by 1 without shrinking. In
    // the second there is only one row, so the height drops to 250, and the root is 500 by 250.
    for (int32_t cc = nx, rr = ny; cc * rr > 1; cc = std::max(cc / 2, 1), rr = std::max(rr / 2, 1)) {
      if (cc < 2) w /= 2;
      if (rr < 2) h /= 2;
    }
    if (nx * ny == 1) {
      w /= 2;
      h /= 2;
    }
    ArchiveLog() << "Building level=0, xnew=1, ynew=1\n";
    smrt::ref_ptr<MapTile> root = NewTile(0, 0, 0, coarserFormat, coarserBits);
    if (!root) return nullptr;
    // Halving a size of 1 gives 0, which would leave the tile without pixels and without a
    // resolution.
    root->m_nWidth = std::max(w, 1);
    root->m_nHeight = std::max(h, 1);
    root->Extent().Set2D(W, S, E, N);
    root->UpdateResolution();
    for (auto& tile : current) root->AddChild(tile.get());
    root->List(1, false);
    levels = 2;
    tilesAcross = uint32_t(nx);
    tilesDown = uint32_t(ny);
    return root;
  }
  // Tile counts are powers of two, so they halve evenly: 4 by 2 becomes 2 by 1 and then 1 by 1. An
  // axis that has reached 1 stays there while the other goes on.
  while (current.size() > 1) {
    const int32_t c2 = c >= 2 ? c / 2 : 1;
    const int32_t r2 = r >= 2 ? r / 2 : 1;
    --level;
    ArchiveLog() << "Building level=" << level << ", xnew=" << c2 << ", ynew=" << r2 << "\n";
    std::vector<smrt::ref_ptr<MapTile>> next;
    next.reserve(size_t(c2) * size_t(r2));
    for (int32_t v = 0; v < r2; ++v) {
      for (int32_t u = 0; u < c2; ++u) {
        // On an axis with a single tile there is no second neighbour; -1 makes the lookup below
        // return null for it.
        const int32_t c0 = c >= 2 ? 2 * u : u, c1 = c >= 2 ? 2 * u + 1 : -1;
        const int32_t r0 = r >= 2 ? 2 * v : v, r1 = r >= 2 ? 2 * v + 1 : -1;
        auto at = [&](int32_t col, int32_t row) -> MapTile* {
          if (col < 0 || row < 0) return nullptr;
          return current[size_t(row) * size_t(c) + size_t(col)].get();
        };
        MapTile* nw = at(c0, r0);
        MapTile* ne = at(c1, r0);
        MapTile* sw = at(c0, r1);
        MapTile* se = at(c1, r1);
        // The child farthest to the south and east that exists. It supplies those two edges, the
        // northwest child the others.
        MapTile* last = se ? se : ne ? ne : sw ? sw : nw;
        smrt::ref_ptr<MapTile> tile = NewTile(level, u, v, coarserFormat, coarserBits);
        if (!tile) return nullptr;
        // On a merged axis the tile keeps one child's pixel count over about twice the ground. On
        // an axis not merged the ground stays the same, so the pixels are halved to coarsen both
        // directions alike: two tiles of 500 by 500 side by side give one of 500 by 250.
        tile->m_nWidth = c >= 2 ? nw->m_nWidth : nw->m_nWidth / 2;
        tile->m_nHeight = r >= 2 ? nw->m_nHeight : nw->m_nHeight / 2;
        tile->Extent().Set2D(nw->West(), last->South(), last->East(), nw->North());
        tile->UpdateResolution();
        // Child order is northwest, northeast, southwest, southeast, and GetIndexRecord writes the
        // children in the order they have in the group.
        for (MapTile* child : {nw, ne, sw, se}) {
          if (child) tile->AddChild(child);
        }
        tile->List(level, false);
        next.push_back(tile);
      }
    }
    current.swap(next);
    // Changed only after the whole level is built, since the lookup uses c as the row length of
    // the finer level.
    c = c2;
    r = r2;
  }
  levels = numLevels;
  tilesAcross = uint32_t(nx);
  tilesDown = uint32_t(ny);
  return current.empty() ? nullptr : current.front();
}

bool MapTree::CollectLevels(LevelList& levels, MapTile* tile, bool sort) {
  if (!tile) return false;
  // The root starts the lists afresh, so they can be reused for another tree. Starting from a tile
  // of a deeper level adds to what is there.
  if (tile->m_nLevel == 0) levels.clear();
  if (tile->m_nLevel < 0) return false;
  // Fills in every level up to the tile's own, so a level's position in the list equals its
  // number.
  while (levels.size() <= size_t(tile->m_nLevel)) {
    smrt::ref_ptr<LevelIndex> index = new (std::nothrow) LevelIndex(uint32_t(levels.size()));
    if (!index) return false;
    levels.push_back(index);
  }
  levels[size_t(tile->m_nLevel)]->AddTile(tile);
  for (size_t i = 0; i < tile->GetNumChildren(); ++i) {
    MapTile* child = tile->GetChildTile(i);
    // A failure stops the walk and leaves the lists partly filled. Children are called without
    // sorting, because the levels are complete only when the root's loop has ended.
    if (!child || !CollectLevels(levels, child, false)) return false;
  }
  // Sorting is done once, at the root; a walk started from a deeper level is not sorted even when
  // asked to.
  if (tile->m_nLevel == 0 && sort) {
    ArchiveLog() << "\nlevelVect sort - size = " << levels.size() << "\n"
                 << "levelVect ordered\n";
    for (auto& level : levels) level->SortOnColRow();
  }
  return true;
}

}  // namespace qvma
