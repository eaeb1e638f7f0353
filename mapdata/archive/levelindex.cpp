/*
 * Keeps one level's tiles in a flat vector and looks them up by a place computed from column and
 * row. AddTile appends and widens the counts, so that place can be relied on once SortOnColRow has
 * run on a level without gaps. Before that, or with gaps, FindTile falls back to a scan, and the
 * width and height sums work through it in either state.
 */
#include "mapdata/archive/levelindex.h"

#include "mapdata/archive/archivelog.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace qvma {

void LevelIndex::Clear() {
  m_Tiles.clear();
  ResetCounts();
}

void LevelIndex::ResetCounts() {
  m_nLevel = 0;
  m_nColumns = 0;
  m_nRows = 0;
}

void LevelIndex::AddTile(MapTile* tile) {
  if (!tile) return;
  m_Tiles.emplace_back(tile);
  // A tile with a negative column or row is kept in the vector but not counted here, and FindTile
  // does not return it.
  if (tile->m_nColumn >= 0) m_nColumns = std::max(m_nColumns, uint32_t(tile->m_nColumn) + 1);
  if (tile->m_nRow >= 0) m_nRows = std::max(m_nRows, uint32_t(tile->m_nRow) + 1);
}

MapTile* LevelIndex::FindTile(int32_t column, int32_t row) const {
  if (column < 0 || row < 0) return nullptr;
  // With 4 columns, column 1 of row 2 is expected at 9. The tile there is still compared, since a
  // gap shifts the later ones forward.
  const uint64_t at = uint64_t(row) * m_nColumns + uint64_t(column);
  if (at < m_Tiles.size()) {
    MapTile* tile = m_Tiles[size_t(at)].get();
    if (tile && tile->m_nColumn == column && tile->m_nRow == row) return tile;
  }
  for (const auto& tile : m_Tiles) {
    if (tile && tile->m_nColumn == column && tile->m_nRow == row) return tile.get();
  }
  return nullptr;
}

void LevelIndex::SortOnColRow() {
  std::map<uint64_t, smrt::ref_ptr<MapTile>> ordered;
  for (size_t i = 0; i < m_Tiles.size(); ++i) {
    if (!m_Tiles[i]) {
      ArchiveLog() << "LevelIndex::SortOnColRow() : Map is NULL, i = " << i << "\n";
      continue;
    }
    // Keys stay distinct because AddTile keeps m_nColumns above the largest column: with 4
    // columns, (3, 0) gives 3 and (0, 1) gives 4.
    const uint64_t key =
        uint64_t(uint32_t(m_Tiles[i]->m_nRow)) * m_nColumns + uint32_t(m_Tiles[i]->m_nColumn);
    ordered[key] = m_Tiles[i];
  }
  m_Tiles.clear();
  m_Tiles.reserve(ordered.size());
  for (auto& [key, tile] : ordered) m_Tiles.push_back(tile);
}

int64_t LevelIndex::GetTotalWidth() const {
  int64_t total = 0;
  for (uint32_t c = 0; c < m_nColumns; ++c) {
    if (const MapTile* tile = FindTile(int32_t(c), 0)) total += tile->m_nWidth;
  }
  return total;
}

int64_t LevelIndex::GetTotalHeight() const {
  int64_t total = 0;
  for (uint32_t r = 0; r < m_nRows; ++r) {
    if (const MapTile* tile = FindTile(0, int32_t(r))) total += tile->m_nHeight;
  }
  return total;
}

void LevelIndex::ListMaps(int32_t highestLevel) const {
  if (int64_t(m_nLevel) > highestLevel) return;
  ArchiveLog() << "Level=" << m_nLevel << " cols=" << m_nColumns << " rows=" << m_nRows << "\n";
  for (size_t i = 0; i < m_Tiles.size(); ++i) {
    if (m_Tiles[i])
      m_Tiles[i]->List(highestLevel, false);
    else
      ArchiveLog() << "LevelIndex::ListMaps() : Map is NULL, i = " << i << "\n";
  }
}

}  // namespace qvma
