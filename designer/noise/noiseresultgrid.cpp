/*
 * Copies a computed noise grid row by row into a binary grid file through CGridData, and builds
 * the path for a named run's result. The grid object is created first, then given its title and
 * extent, filled from south to north and finally closed. A failure returns false with a grid error
 * text.
 */
#include "designer/noise/noiseresultgrid.h"

#include "designer/noise/noiseresults.h"
#include "foundation/geometry/mapregion.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

bool WriteNoiseResultGrid(const std::string& path, const CComputedNoiseGrid& grid,
                          const CMapRegion& region, std::string& errorText) {
  errorText.clear();
  CGridData g;
  const int32_t nx = grid.m_nColumns, ny = grid.m_nRows;
  if (nx < 1 || ny < 1 || static_cast<int32_t>(grid.m_rows.size()) != ny) {
    errorText = g.GetErrorText(15011);
    return false;
  }
  if (!g.CreateGridVersion(1, path, "NOI1", 4, nx, ny, 1, 0, 256)) {
    errorText = g.GetErrorText(g.GetGridError());
    return false;
  }
  g.SetTitle(path);
  g.SetRealGrid(nx, ny, 1, region.GetXMin(), region.GetYMin(), region.GetXMax(), region.GetYMax());
  for (int32_t r = 1; r <= ny; ++r) {
    const auto& row = grid.m_rows[static_cast<size_t>(r - 1)];
    if (static_cast<int32_t>(row.size()) < nx || !g.WriteRow(r, row.data())) {
      // A row shorter than nx is caught before WriteRow could read past its end; the grid may then
      // hold no error code, so 15104 stands in.
      errorText = g.GetErrorText(g.GetGridError() ? g.GetGridError() : 15104);
      g.DiscardGrid();
      return false;
    }
  }
  if (!g.CloseGrid(true)) {
    errorText = g.GetErrorText(g.GetGridError());
    return false;
  }
  return true;
}

std::string NoiseResultGridPath(const std::string& projectFolder, const std::string& runName) {
  return plat::JoinPath(projectFolder, "Noise/Results/" + runName + ".NOI");
}
