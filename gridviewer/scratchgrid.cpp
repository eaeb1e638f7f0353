/*
 * Makes and removes a temporary grid file of zero heights. Create clears any earlier one, checks
 * the extent, makes a new folder, writes the rows and closes the grid; it fills in m_strFolder and
 * m_strPath only when all that has worked. Remove acts on those two members and the destructor
 * calls it, so the object owns the file and its folder.
 */
#include "gridviewer/scratchgrid.h"

#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <vector>

CQvMeshScratchGrid::Extent CQvMeshScratchGrid::RoundedExtent(double west, double south,
                                                             double east, double north) {
  Extent e;
  // floor and ceil round outward for negative values too, where a plain cast would go towards
  // zero: west -50 gives -100. Both end points count, so 12300 to 12900 has 6 cells but 7 columns.
  e.west = static_cast<int32_t>(std::floor(west / 100.0)) * 100;
  e.south = static_cast<int32_t>(std::floor(south / 100.0)) * 100;
  e.east = static_cast<int32_t>(std::ceil(east / 100.0)) * 100;
  e.north = static_cast<int32_t>(std::ceil(north / 100.0)) * 100;
  e.columns = (e.east - e.west) / 100 + 1;
  e.rows = (e.north - e.south) / 100 + 1;
  return e;
}

bool CQvMeshScratchGrid::Create(double west, double south, double east, double north) {
  Remove();
  if (!(std::isfinite(west) && std::isfinite(south) && std::isfinite(east) &&
        std::isfinite(north)) ||
      east <= west || north <= south)
    return false;
  // Counts beyond what a 16-bit grid of this kind sensibly holds are refused, not sized.
  const double cells = (std::ceil(east / 100.0) - std::floor(west / 100.0) + 1) *
                       (std::ceil(north / 100.0) - std::floor(south / 100.0) + 1);
  // 2e9 is within the range of int32_t, so RoundedExtent can cast each rounded coordinate once
  // this has passed.
  if (cells > 1e8 || std::fabs(west) > 2e9 || std::fabs(east) > 2e9 || std::fabs(south) > 2e9 ||
      std::fabs(north) > 2e9)
    return false;
  const Extent e = RoundedExtent(west, south, east, north);

  std::string folder = plat::TempFolder() + "/qvmesh-XXXXXX";
  // mkdtemp writes the final name over the X's in folder itself, so the path is built only after
  // it.
  if (!mkdtemp(folder.data())) return false;
  chmod(folder.c_str(), 0700);
  const std::string path = folder + "/" + kFileName;

  CGridData grid;
  bool ok = grid.CreateGridVersion(1, path, "GTH1", 2, e.columns, e.rows, 1);
  if (ok) {
    grid.SetTitle(kTitle);
    ok = grid.SetXYZGrid(e.west, e.south, 1, e.east, e.north, 1, 100, 100, 1, e.columns, e.rows,
                         1, 1);
  }
  const std::vector<int16_t> zeros(static_cast<size_t>(e.columns), 0);
  for (int32_t r = 1; ok && r <= e.rows; ++r) ok = grid.WriteRow(r, zeros.data());
  if (ok) {
    grid.SetModified();
    ok = grid.CloseGrid(true);
  } else {
    grid.DiscardGrid();
  }
  if (!ok) {
    plat::RemoveFile(path);
    plat::RemoveFolder(folder);
    return false;
  }
  m_strFolder = folder;
  m_strPath = path;
  return true;
}

void CQvMeshScratchGrid::Remove() {
  if (!m_strPath.empty()) plat::RemoveFile(m_strPath);
  if (!m_strFolder.empty()) plat::RemoveFolder(m_strFolder);
  m_strPath.clear();
  m_strFolder.clear();
}
