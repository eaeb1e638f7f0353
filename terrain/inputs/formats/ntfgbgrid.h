#pragma once
// Ordnance Survey NTF height grids of Great Britain: one tile, described by its section
// header (extent) and grid header (counts), its values in column or row records.
#include "terrain/inputs/formats/ntfgrid.h"

#include <cstdint>
#include <istream>

class CGridRows;

class CNTFGBGrid : public CNTFGrid {
 public:
  CNTFGBGrid();
  ~CNTFGBGrid() override;

  // Reads the records up to both the section and the grid header (or the volume end):
  // the title from the volume header, the product from the database header, the extent,
  // the counts. 0 on success (m_nGridColumns, m_nGridRows; the extent m_nXMin .. m_nYMax);
  // 15263 for a grid record before the headers, 15251 for a grid of more than 25000
  // points a side (after its message), or the record reader's error.
  int32_t ReadHeader(std::istream* file);
  // Reads on from where the header stopped: each grid record's values into the rows (a
  // column record at its column from the south, a row record at its row from the west),
  // only those the record held and only inside the rows. countOut counts the grid records.
  // 0 at the volume end; 15252 for a record outside the grid, or the record reader's error.
  int32_t ReadData(CGridRows& rows, int32_t& countOut);
};
