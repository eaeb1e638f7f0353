// Height tiles, read as the grid reads them: a tile that reads has nx * ny posts, and every look-up inside it, edges
// included, lands in a cell of the tile.
#include <cstdint>
#include <string>

#include "fuzz/scene3d/scene3dfuzz.h"
#include "scene3d/engine/terrain/qvheightgrid.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupScene();
  QVHeightGrid grid;
  if (!grid.ReadHeightGrid(qvfuzz::WriteInput(data, size, "input.grd"))) return 0;
  QV_FUZZ_CHECK(grid.TileCount() == 1);
  const QVHeightTile* tile = grid.m_Tiles[0].get();
  QV_FUZZ_CHECK(tile->m_Heights.size() == static_cast<size_t>(tile->m_nx) * tile->m_ny);
  for (int k = 0; k <= 4; ++k) {
    const double x = tile->m_xMin + (tile->m_xMax - tile->m_xMin) * k / 4;
    const double y = tile->m_yMin + (tile->m_yMax - tile->m_yMin) * k / 4;
    int32_t col = -1, row = -1;
    tile->GetValue(x, y, col, row);
    QV_FUZZ_CHECK(col >= 0 && col <= tile->m_nx - 2 && row >= 0 && row <= tile->m_ny - 2);
  }
  return 0;
}
