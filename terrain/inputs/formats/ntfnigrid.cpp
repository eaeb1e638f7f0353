/*
 * Merges the tiles of one NTF file into a single grid in two passes over the stream. The header
 * pass reads to the volume end, joins the tiles' extents, takes the spacing from the first tile
 * and sets m_active only once the merged size is accepted. The data pass starts again from the
 * beginning, turns each tile's corner into a row and column offset and stores its values through
 * it. ReadData therefore does nothing until ReadHeader has succeeded.
 */
#include "terrain/inputs/formats/ntfnigrid.h"

#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/gridreader.h"

#include <algorithm>

CNTFNIGrid::CNTFNIGrid() { m_nVariant = NorthernIreland; }

CNTFNIGrid::~CNTFNIGrid() = default;

int32_t CNTFNIGrid::ReadHeader(std::istream* file) {
  StartHeader(file);
  m_nVariant = NorthernIreland;
  m_nProduct = 0;
  m_nEastSpacing = m_nNorthSpacing = 0;
  m_nColumns = m_nRows = 0;
  bool first = true;
  // Held in 64 bits because the difference of two int32 corners can exceed int32.
  int64_t west = 0, south = 0, east = 0, north = 0;
  for (;;) {
    const int32_t type = ReadRecord();
    if (type < 0) return m_nError;
    if (type == 99) break;
    if (type == 50) {
      ReadGridHeader();
      if (first) {
        west = m_nXMin, south = m_nYMin, east = m_nXMax, north = m_nYMax;
        if (m_nGridColumns >= 2 && m_nGridRows >= 2) {
          // The corners are themselves points, so n columns span n - 1 steps: 0 to 1000 with 21
          // columns gives a spacing of 50.
          m_nEastSpacing = static_cast<int32_t>((east - west) / (m_nGridColumns - 1));
          m_nNorthSpacing = static_cast<int32_t>((north - south) / (m_nGridRows - 1));
        }
        first = false;
      } else {
        west = std::min<int64_t>(west, m_nXMin);
        south = std::min<int64_t>(south, m_nYMin);
        east = std::max<int64_t>(east, m_nXMax);
        north = std::max<int64_t>(north, m_nYMax);
      }
    } else if (type == 51) {
      // The values are not used in this pass, but a bad record stops the read before m_active is
      // set.
      if (int32_t e = ReadGridRecord()) return e;
    }
  }
  int64_t columns = 0, rows = 0;
  if (m_nEastSpacing >= 1 && m_nNorthSpacing >= 1) {
    columns = (east - west) / m_nEastSpacing + 1;
    rows = (north - south) / m_nNorthSpacing + 1;
  }
  if (int32_t e = qvgrid::CheckGridSize(columns, rows)) return m_nError = e;
  m_nColumns = static_cast<int32_t>(columns);
  m_nRows = static_cast<int32_t>(rows);
  // The origin keeps the corner in file coordinates, because ReadData measures tile offsets from
  // it after the extent below has been transformed.
  m_nOriginEast = m_nXMin = static_cast<int32_t>(west);
  m_nOriginNorth = m_nYMin = static_cast<int32_t>(south);
  m_nXMax = static_cast<int32_t>(east);
  m_nYMax = static_cast<int32_t>(north);
  if (m_Transform.on) {
    auto x = [&](double v) { return SaturateToInt32(m_Transform.X(v) + 0.5); };
    auto y = [&](double v) { return SaturateToInt32(m_Transform.Y(v) + 0.5); };
    m_nXMin = x(m_nXMin), m_nXMax = x(m_nXMax);
    m_nYMin = y(m_nYMin), m_nYMax = y(m_nYMax);
  }
  m_strTile = m_strSection;
  m_active = 1;
  return 0;
}

int32_t CNTFNIGrid::ReadData(std::istream* file, CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active || !file || m_nEastSpacing < 1 || m_nNorthSpacing < 1) return 0;
  qvgrid::Rewind(*file);
  m_pFile = file;
  // A tile's place in the grid, which a damaged header may put beyond any row or column.
  int64_t rowOffset = 0, columnOffset = 0;
  for (;;) {
    const int32_t type = ReadRecord();
    if (type < 0) return m_nError;
    if (type == 99) return 0;
    if (type == 50) {
      ReadGridHeader();
      rowOffset = (int64_t{m_nYMin} - m_nOriginNorth) / m_nNorthSpacing;
      // A tile with its west edge at 1500, in a grid starting at 1000 with spacing 50, gets offset
      // 10, so its column 1 goes to column index 10.
      columnOffset = (int64_t{m_nXMin} - m_nOriginEast) / m_nEastSpacing;
      // Each tile counts its points once, however many records carry them.
      // A damaged header's negative counts add nothing.
      countOut = SaturatingAdd(
          countOut, SaturatingMul(std::max(0, m_nGridColumns), std::max(0, m_nGridRows)));
    } else if (type == 51) {
      if (int32_t e = ReadGridRecord()) return e;
      const size_t held = m_pGridValues.size();
      size_t k = 0;
      auto place = [&](int32_t row, int32_t column) {
        const int64_t r = int64_t{row} - 1 + rowOffset, c = int64_t{column} - 1 + columnOffset;
        if (k < held && m_pGridValues[k] != kNoGridValue && r >= 0 && r < rows.Rows() && c >= 0 &&
            c < rows.Columns())
          rows.Set(static_cast<int32_t>(r), static_cast<int32_t>(c), Stored(m_pGridValues[k]));
        // Advances for skipped values too, so that each later value still meets its own row and
        // column.
        ++k;
      };
      // Only as far as the record held values.
      if (m_nDirection == 1) {
        // In direction 1 the row runs fastest within a column; otherwise the column runs fastest
        // within a row.
        for (int32_t c = m_nFirstColumn; c <= m_nLastColumn && k < held; ++c)
          for (int32_t r = m_nFirstRow; r <= m_nLastRow && k < held; ++r) place(r, c);
      } else {
        for (int32_t r = m_nFirstRow; r <= m_nLastRow && k < held; ++r)
          for (int32_t c = m_nFirstColumn; c <= m_nLastColumn && k < held; ++c) place(r, c);
      }
    }
  }
}
