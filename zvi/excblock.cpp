/*
 * Sorts zones into a grid of square blocks so that point and sight-line queries look at few zones.
 * SetBlocks must come first, as it fixes the block size, the edges and the empty lists;
 * SetExcZoneBlocks then files pointers to the zones under the blocks their extents touch. Point
 * and line queries turn coordinates into block indices through the same clamped ColumnOf and RowOf
 * as the filing, so positions outside the rectangle meet the zones filed in the outer blocks.
 */
#include "zvi/excblock.h"

#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/contours/zonerules.h"

#include <algorithm>
#include <cmath>

namespace {

// The range is checked before the cast, because converting a double that does not fit an int32_t
// is undefined.
int32_t ClampIndex(double position, int32_t count) {
  if (!(position > 0)) return 0;  // NaN too
  if (position >= count - 1) return count - 1;
  return static_cast<int32_t>(position);
}

// Gives width / s + 1 columns, rounded down: a width of 1000 with blocks of 500 makes 3, so a
// point exactly on the far edge still has a block of its own.
int64_t BlocksFor(int64_t width, int64_t height, int64_t s) {
  return ((width + s) / s) * ((height + s) / s);
}

}  // namespace

void ExcBlock::Clear() {
  m_Blocks.clear();
  m_dBlockX.clear();
  m_dBlockY.clear();
  m_nBlockCols = m_nBlockRows = m_nBlockCount = 0;
  m_nBlockSize = kDefaultBlockSize;
}

void ExcBlock::FreeAll() {
  Clear();
  m_Blocks.shrink_to_fit();
  m_dBlockX.shrink_to_fit();
  m_dBlockY.shrink_to_fit();
}

int32_t ExcBlock::SetBlocks(int32_t blockSize, const CMapRegion& region) {
  return SetBlocks(blockSize, region.GetXMin(), region.GetXMax(), region.GetYMin(),
                   region.GetYMax());
}

int32_t ExcBlock::SetBlocks(int32_t blockSize, int32_t west, int32_t east, int32_t south,
                            int32_t north) {
  if (blockSize > 0) m_nBlockSize = blockSize;
  const int64_t width = std::max<int64_t>(int64_t(east) - west, 0);
  const int64_t height = std::max<int64_t>(int64_t(north) - south, 0);
  int64_t s = m_nBlockSize;
  // The square root gives a first size and the loop then grows it by about 1/64 a turn. For a
  // square 2048000 wide and blocks of 500, 4097 x 4097 blocks are too many; the root gives 1000,
  // still 2049 x 2049, and the next size, 1015, gives 2018 x 2018 and fits.
  if (BlocksFor(width, height, s) > kMaxBlocks) {
    s = std::max<int64_t>(s, static_cast<int64_t>(std::sqrt(double(width + 1) * double(height + 1) /
                                                            double(kMaxBlocks))));
    while (BlocksFor(width, height, s) > kMaxBlocks) s += std::max<int64_t>(s / 64, 1);
    m_nBlockSize = static_cast<int32_t>(s);
  }
  m_nBlockCols = static_cast<int32_t>((width + s) / s);
  m_nBlockRows = static_cast<int32_t>((height + s) / s);
  m_nBlockCount = m_nBlockCols * m_nBlockRows;
  // One more edge than there are blocks, so that the last block has its far edge too.
  m_dBlockX.resize(m_nBlockCols + 1);
  m_dBlockY.resize(m_nBlockRows + 1);
  for (int32_t i = 0; i <= m_nBlockCols; ++i) m_dBlockX[i] = west + double(i) * double(s);
  for (int32_t i = 0; i <= m_nBlockRows; ++i) m_dBlockY[i] = south + double(i) * double(s);
  m_Blocks.assign(m_nBlockCount, ZoneVector());
  return m_nBlockCount;
}

int32_t ExcBlock::SetExcZoneBlocks(CMapConList& zones) {
  if (!HasBlocks()) return 0;
  const int32_t n = zones.GetCount();
  for (int32_t i = 0; i < n; ++i) {
    CMapContour* z = zones.GetContour(i);
    z->CalcExtents();
    // A zone without vertices is not filed, though it still counts in the returned number.
    if (!z->m_Eastings.empty() && !z->m_Northings.empty()) AddZoneToBlocks(z);
  }
  return n;
}

int32_t ExcBlock::ColumnOf(double x) const {
  return ClampIndex((x - m_dBlockX[0]) / double(m_nBlockSize), m_nBlockCols);
}

int32_t ExcBlock::RowOf(double y) const {
  return ClampIndex((y - m_dBlockY[0]) / double(m_nBlockSize), m_nBlockRows);
}

void ExcBlock::AddZoneToBlocks(CMapContour* zone) {
  const int32_t c0 = ColumnOf(zone->m_dMinEasting), c1 = ColumnOf(zone->m_dMaxEasting);
  const int32_t r0 = RowOf(zone->m_dMinNorthing), r1 = RowOf(zone->m_dMaxNorthing);
  // Zones are appended in list order, which GetZoneHeight relies on when zones overlap. A zone
  // that lies wholly outside the rectangle lands in the outer blocks.
  for (int32_t r = r0; r <= r1; ++r)
    for (int32_t c = c0; c <= c1; ++c) m_Blocks[c + m_nBlockCols * r].push_back(zone);
}

const ExcBlock::ZoneVector* ExcBlock::GetBlockAt(int32_t column, int32_t row) const {
  if (column < 0 || row < 0 || column >= m_nBlockCols || row >= m_nBlockRows) return nullptr;
  const ZoneVector& v = m_Blocks[column + m_nBlockCols * row];
  return v.empty() ? nullptr : &v;
}

const ExcBlock::ZoneVector* ExcBlock::GetBlock(double x, double y) const {
  if (!HasBlocks()) {
    plat::MessageBox("ExcBlock::SetExcZoneBlocks()\nBlocks have not been set");
    return nullptr;
  }
  return GetBlockAt(ColumnOf(x), RowOf(y));
}

// Looking in one block is enough, since a zone holding the point has extents that reach that
// block.
double ExcBlock::GetZoneHeight(double x, double y) const {
  const ZoneVector* zones = GetBlock(x, y);
  if (!zones) return -1.0;
  return qvzone::ZoneHeightAt(
      zones->size(), [zones](size_t i) { return (*zones)[i]; }, x, y,
      qvzone::NegativeZone::PassOver);
}

int32_t ExcBlock::GetLineBlocks(double xa, double ya, double xb, double yb,
                                BlockList& list) const {
  list.clear();
  if (!HasBlocks()) {
    plat::MessageBox("ExcBlock::SetExcZoneBlocks()\nm_dBlockX and/or m_dBlockX are NULL");
    return 0;
  }
  double x1 = xa, y1 = ya, x2 = xb, y2 = yb;
  // The walk below goes from west to east, so the ends are swapped when needed; both coordinates
  // move together to keep the slope.
  if (xb <= xa) std::swap(x1, x2), std::swap(y1, y2);
  const double s = m_nBlockSize;
  const int32_t c1 = ColumnOf(x1), c2 = ColumnOf(x2);
  const int32_t r1 = RowOf(y1), r2 = RowOf(y2);
  const int32_t t = (r2 >= r1) ? 1 : -1;
  auto listRows = [&](int32_t c, int32_t from, int32_t to) {
    for (int32_t r = from;; r += t) {
      list.emplace_back(c, r);
      if (r == to) break;
    }
  };
  if (c1 == c2) {
    listRows(c1, r1, r2);
    return static_cast<int32_t>(list.size());
  }
  if (r1 == r2) {
    for (int32_t c = c1; c <= c2; ++c) list.emplace_back(c, r1);
    return static_cast<int32_t>(list.size());
  }
  const double m = (y2 - y1) / (x2 - x1);
  std::vector<std::pair<int32_t, int32_t>> corners;
  int32_t r = r1;
  // At the edge between columns k - 1 and k the line's row rk is found, and column k - 1 gets the
  // rows from r to rk. The next column starts at rk, so the blocks join up.
  for (int32_t k = c1 + 1; k <= c2; ++k) {
    const double yk = (m_dBlockX[k] - x1) * m + y1;
    const double q = (yk - m_dBlockY[0]) / s;
    // Between the rows of the two ends: the clamped ends keep the walk inside the blocks.
    int32_t rk = ClampIndex(q, m_nBlockRows);
    rk = (t > 0) ? std::clamp(rk, r1, r2) : std::clamp(rk, r2, r1);
    // A whole q means that the line passes through a block corner. With blocks of 500 from 0, the
    // line from (250, 250) to (750, 750) has q = 1 at the first edge. The walk lists (0, 0), (0,
    // 1) and (1, 1), and the corner loop adds (1, 0).
    if (rk > 0 && q == double(rk)) corners.emplace_back(k - 1, rk - 1);
    listRows(k - 1, r, rk);
    r = rk;
  }
  listRows(c2, r, r2);
  for (const auto& [k, j] : corners) {
    const std::pair<int32_t, int32_t> four[4] = {{k, j}, {k, j + 1}, {k + 1, j}, {k + 1, j + 1}};
    for (const auto& b : four) {
      if (b.first >= m_nBlockCols || b.second >= m_nBlockRows) continue;
      if (std::find(list.begin(), list.end(), b) == list.end()) list.push_back(b);
    }
  }
  return static_cast<int32_t>(list.size());
}
