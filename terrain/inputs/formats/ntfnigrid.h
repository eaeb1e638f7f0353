#pragma once
// Ordnance Survey NTF height grids of Northern Ireland: one or more tiles, each with its
// corners in its grid header, merged into one grid on the spacing of the first tile.
#include "terrain/inputs/formats/ntfgrid.h"

#include <cstdint>
#include <istream>

class CGridRows;

class CNTFNIGrid : public CNTFGrid {
 public:
  CNTFNIGrid();
  ~CNTFNIGrid() override;

  // Reads every record to the volume end: the tiles' corners widen the extent, the first
  // tile gives the spacings. 0 on success (m_nColumns, m_nRows; the extent m_nXMin ..
  // m_nYMax, transformed); 15252 for a record outside its tile, 15251 for a grid of more
  // than 25000 points a side (after its message), or the record reader's error. A first
  // tile of fewer than two columns or rows gives zero columns and rows.
  int32_t ReadHeader(std::istream* file);
  // Reads the file again from its start, each tile's records placed by the tile's offset
  // in the merged grid, only inside the rows. countOut counts the points of the tiles.
  int32_t ReadData(std::istream* file, CGridRows& rows, int32_t& countOut);

  int32_t m_nEastSpacing = 0, m_nNorthSpacing = 0;
  int32_t m_nColumns = 0, m_nRows = 0;
  // The south-west corner of the merged grid in the file's coordinates.
  int32_t m_nOriginEast = 0, m_nOriginNorth = 0;
};
