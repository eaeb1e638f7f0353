#pragma once
// The tiles of one archive level by column and row: row 0 the northernmost, columns from
// the west; the tile of (column, row) sits at row x columns + column when the level is
// complete.
#include "mapdata/archive/maptile.h"
#include "mapdata/objects/object.h"

#include <cstdint>
#include <vector>

namespace qvma {

class LevelIndex : public qv::Object {
 public:
  explicit LevelIndex(uint32_t level = 0) : m_nLevel(level) {}
  ~LevelIndex() override = default;

  const char* ClassName() const override { return "LevelIndex"; }
  Object* Clone() const override { return nullptr; }

  // Drops every tile, then ResetCounts.
  virtual void Clear();
  virtual void ResetCounts();

  // Appends the tile and widens the column and row counts to cover it.
  void AddTile(MapTile* tile);
  // The tile at its sorted place, else the first with that column and row; null if none.
  MapTile* FindTile(int32_t column, int32_t row) const;
  // Orders the tiles by row, then column; drops null entries; of two tiles with one
  // column and row the later stays.
  void SortOnColRow();
  // Sums of the widths of row 0 and of the heights of column 0 (missing tiles add 0).
  int64_t GetTotalWidth() const;
  int64_t GetTotalHeight() const;
  void ListMaps(int32_t highestLevel) const;

  std::vector<smrt::ref_ptr<MapTile>> m_Tiles;
  uint32_t m_nLevel = 0;
  uint32_t m_nColumns = 0;
  uint32_t m_nRows = 0;
};

}  // namespace qvma
