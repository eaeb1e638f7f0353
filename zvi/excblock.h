#pragma once
// A grid of square blocks over the calculation square, each listing the zones whose extents
// overlap it, so that a point is looked up in one block and a sight line only meets the
// zones of the blocks it crosses. It holds plain pointers to the zones: clear or rebuild it
// whenever the zones change. Read-only queries are safe from many threads at once.
#include <cstdint>
#include <utility>
#include <vector>

class CMapConList;
class CMapContour;
class CMapRegion;

class ExcBlock {
 public:
  using ZoneVector = std::vector<CMapContour*>;
  using BlockList = std::vector<std::pair<int32_t, int32_t>>;  // (column, row)
  static constexpr int32_t kDefaultBlockSize = 500;
  // Above this many blocks the block size grows: the answers stay the same, only slower.
  static constexpr int64_t kMaxBlocks = int64_t(1) << 22;

  ExcBlock() = default;
  ExcBlock(const ExcBlock&) = delete;
  ExcBlock& operator=(const ExcBlock&) = delete;

  // No blocks, no edges, block size 500.
  void Clear();
  // Clear, and the storage given back.
  void FreeAll();
  // Lays blocks of the size (0 or less keeps the current one) over the rectangle; a size
  // that would lay more than kMaxBlocks is enlarged. Returns the block count.
  int32_t SetBlocks(int32_t blockSize, int32_t west, int32_t east, int32_t south, int32_t north);
  int32_t SetBlocks(int32_t blockSize, const CMapRegion& region);
  // Recomputes each zone's extents and lists it in every block its extents overlap, in list
  // order. Returns the number of zones; 0 without blocks.
  int32_t SetExcZoneBlocks(CMapConList& zones);

  // The zones of the block holding the point (clamped to the outer blocks), or null. Without
  // blocks shows "ExcBlock::SetExcZoneBlocks()\nBlocks have not been set".
  const ZoneVector* GetBlock(double x, double y) const;
  const ZoneVector* GetBlockAt(int32_t column, int32_t row) const;
  // Height of the last-listed zone of the point's block that holds the point (negative zones
  // passed over, near-zero ones 0); -1.0 when none.
  double GetZoneHeight(double x, double y) const;
  // Fills the caller's list with the blocks the segment crosses, each once, in order along
  // it from its western end, with all four blocks at a corner it passes exactly through.
  // Ends outside the blocks are clamped to the outer blocks. Returns the count; without
  // blocks shows "ExcBlock::SetExcZoneBlocks()\nm_dBlockX and/or m_dBlockX are NULL" and
  // gives 0.
  int32_t GetLineBlocks(double xa, double ya, double xb, double yb, BlockList& list) const;

  bool HasBlocks() const { return m_nBlockCount > 0 && !m_dBlockX.empty(); }
  int32_t GetBlockColumns() const { return m_nBlockCols; }
  int32_t GetBlockRows() const { return m_nBlockRows; }
  int32_t GetBlockCount() const { return m_nBlockCount; }
  int32_t GetBlockSize() const { return m_nBlockSize; }
  const std::vector<double>& GetBlockX() const { return m_dBlockX; }
  const std::vector<double>& GetBlockY() const { return m_dBlockY; }

 private:
  void AddZoneToBlocks(CMapContour* zone);
  int32_t ColumnOf(double x) const;
  int32_t RowOf(double y) const;

  std::vector<double> m_dBlockX;
  std::vector<double> m_dBlockY;
  int32_t m_nBlockCols = 0;
  int32_t m_nBlockRows = 0;
  int32_t m_nBlockCount = 0;
  int32_t m_nBlockSize = kDefaultBlockSize;
  std::vector<ZoneVector> m_Blocks;
};
