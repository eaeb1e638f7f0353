#pragma once
// The slope limit: the ground slope at every point of the site height grid, resampled once
// per run onto a 10 m grid of slope factors (one byte per cell: 100 allowed, 0 forbidden,
// between in the margin band), looked up for any position by its nearest cell.
#include <cstdint>
#include <string>
#include <vector>

class CQVOptimData;

class CQvPlaceGrad {
 public:
  static constexpr int32_t kCell = 10;  // metres

  // Frees the previous factor grid; with the slope limit applied reads the height grid at
  // path and builds the factor grid. False after "Grid data file is locked by other user
  // :\n\n" + path, or "Error opening grid data file :\n\n" + path (followed by the grid's
  // error text for an unreadable row, a grid below 2 x 2 points or a spacing that rounds to
  // 0 m).
  bool Setup(const CQVOptimData& data, const std::string& path);
  void Clear();

  bool HasGrid() const { return !m_bytes.empty(); }
  // The cell byte at a position (whole metres): -1 outside the grid (forbidden).
  int32_t CellByte(int32_t easting, int32_t northing) const;
  // The factor at a position: 1 without a grid, 0 outside it, byte / 100 (at most 1).
  double Factor(int32_t easting, int32_t northing) const;

  // The slope at every height-grid point in hundredths of a percent (capped at 30000),
  // row by row from the south; kept only when asked for (checks and benchmarks).
  bool m_bKeepSlopes = false;
  const std::vector<int32_t>& GetSlopes() const { return m_slopes; }

  int32_t GetWest() const { return m_nWest; }
  int32_t GetSouth() const { return m_nSouth; }
  int64_t GetColumns() const { return m_nCols; }
  int64_t GetRows() const { return m_nRows; }
  const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

  // The slopes of a height grid given in hundredths of a metre (nx x ny, row by row from
  // the south) with the spacings in metres: central differences inside, one-sided at the
  // edges, capped at 300 %, in hundredths of a percent.
  static void ComputeSlopes(const std::vector<int64_t>& heights, int64_t nx, int64_t ny,
                            int32_t sx, int32_t sy, std::vector<int32_t>& slopes);

 private:
  int32_t m_nWest = 0, m_nSouth = 0, m_nSx = 0, m_nSy = 0;
  int64_t m_nx = 0, m_ny = 0, m_nCols = 0, m_nRows = 0;
  std::vector<uint8_t> m_bytes;
  std::vector<int32_t> m_slopes;
};
