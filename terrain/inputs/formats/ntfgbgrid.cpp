/*
 * Reads a height grid from typed records that ReadRecord delivers one at a time. ReadHeader
 * normally goes on until it has met a section header and a grid header, in either order; ReadData
 * then takes the records that follow and places each data record along one column or row.
 */
#include "terrain/inputs/formats/ntfgbgrid.h"

#include "terrain/inputs/convert/gridrows.h"
#include "terrain/inputs/formats/gridreader.h"

#include <algorithm>

CNTFGBGrid::CNTFGBGrid() = default;

CNTFGBGrid::~CNTFGBGrid() = default;

int32_t CNTFGBGrid::ReadHeader(std::istream* file) {
  StartHeader(file);
  bool section = false, grid = false;
  while (!(section && grid)) {
    const int32_t type = ReadRecord();
    if (type < 0) return m_nError;
    if (type == 99) break;
    switch (type) {
      case 1:
        ParseVolumeHeader();
        m_strTitle = m_strDonor;
        SkipContinuations();
        break;
      case 2:
      case 5:
        ParseHeaderRecord(type);
        break;
      case 7:
        if (int32_t e = ParseSectionHeader()) return e;
        section = true;
        break;
      case 50:
        ReadGridHeader();
        grid = true;
        break;
      case 51:
        ReadGridRecord();
        // Heights cannot be placed before both headers are known, so a data record met here fails
        // the header.
        return m_nError = errBeforeSection;
      default:
        break;
    }
  }
  m_strTile = m_strSection;
  if (int32_t e = qvgrid::CheckGridSize(m_nGridColumns, m_nGridRows)) return m_nError = e;
  m_active = 1;
  return 0;
}

int32_t CNTFGBGrid::ReadData(CGridRows& rows, int32_t& countOut) {
  countOut = 0;
  if (!m_active) return 0;
  for (;;) {
    const int32_t type = ReadRecord();
    if (type < 0) return m_nError;
    if (type == 99) return 0;
    if (type == 50) {
      ReadGridHeader();
    } else if (type == 51) {
      if (int32_t e = ReadGridRecord()) return e;
      const int32_t held = static_cast<int32_t>(m_pGridValues.size());
      // With direction 1 the record is a column and its values run over the rows; otherwise it is
      // a row. The first column and row count from 1, hence the minus one. Values beyond the grid
      // are ignored, and nodes without a value are left as they were.
      if (m_nDirection == 1) {
        const int32_t n = std::min(held, m_nGridRows);
        for (int32_t i = 0; i < n; ++i)
          if (m_pGridValues[static_cast<size_t>(i)] != kNoGridValue)
            rows.Set(i, m_nFirstColumn - 1, Stored(m_pGridValues[static_cast<size_t>(i)]));
      } else {
        const int32_t n = std::min(held, m_nGridColumns);
        for (int32_t i = 0; i < n; ++i)
          if (m_pGridValues[static_cast<size_t>(i)] != kNoGridValue)
            rows.Set(m_nFirstRow - 1, i, Stored(m_pGridValues[static_cast<size_t>(i)]));
      }
      // Counts data records, not nodes.
      ++countOut;
    }
  }
}
