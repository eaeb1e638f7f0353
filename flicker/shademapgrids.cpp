#include "flicker/shademapgrids.h"

#include "flicker/calc/shadowmapcalc.h"
#include "platform/paths.h"
#include "platform/savetemps.h"
#include "terrain/grids/griddata.h"

#include <unistd.h>

#include <vector>

std::string ShadeMapGridStem(const std::string& runPath) {
  std::string base = plat::FileNamePart(runPath);
  if (const size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
  return plat::JoinPath(plat::JoinPath(plat::FolderPart(runPath), "Results"), base);
}

namespace {

struct GridOut {
  std::unique_ptr<CGridData> grid;
  std::string path;
};

std::string GridMessage(const GridOut& g) {
  int32_t number = g.grid->GetGridError() ? g.grid->GetGridError() : g.grid->GetDAError();
  if (number == 0) number = 15104;
  return g.path + "\n\n" + g.grid->GetErrorText(number);
}

// Creates one grid over the map's points with the given levels. The header holds whole
// metres; the far corner follows from the origin and the spacing, so that the header's
// extent always agrees with its point counts.
bool CreateMapGrid(GridOut& g, const CQVShadowMapCalc& map, const char* typeCode, int32_t levels) {
  const CShadowTerrain& t = map.m_Terrain;
  const int32_t nx = t.m_nGridCols, ny = t.m_nGridRows;
  if (!g.grid->CreateGrid(g.path, typeCode, 4, nx, ny, levels)) return false;
  g.grid->SetTitle(g.path.substr(0, 80));
  const auto x0 = static_cast<int32_t>(t.m_dGridWest), y0 = static_cast<int32_t>(t.m_dGridSouth);
  const auto dx = static_cast<int32_t>(t.m_dGridDx), dy = static_cast<int32_t>(t.m_dGridDy);
  return g.grid->SetXYZGrid(x0, y0, 1, x0 + dx * (nx - 1), y0 + dy * (ny - 1), levels, dx, dy, 1, nx, ny,
                            levels, 1);
}

}  // namespace

bool WriteShadeMapGrids(const CQVShadowMapCalc& map, const std::string& runPath, std::string& message,
                        const ShadeGridMaker& make) {
  message.clear();
  const CShadowTerrain& t = map.m_Terrain;
  const int32_t nx = t.m_nGridCols, ny = t.m_nGridRows, nt = map.m_nTurbines;
  const std::string stem = ShadeMapGridStem(runPath);
  if (nx < 1 || ny < 1 || nt < 1 || map.m_pTotalHours.size() != size_t(nx) * size_t(ny) ||
      map.m_ppTurbineHours.size() != size_t(nx) * size_t(ny) * size_t(nt)) {
    message = stem + ".KGM\n\nThere is no flicker map to write.";
    return false;
  }
  plat::CreateFolders(plat::FolderPart(stem));
  const ShadeGridMaker maker = make ? make : [] { return std::make_unique<CGridData>(); };
  GridOut total{maker(), stem + ".KGM"}, each{maker(), stem + ".KTM"};
  auto fail = [&](const GridOut& g) {
    message = GridMessage(g);
    total.grid->DiscardGrid();
    each.grid->DiscardGrid();
    return false;
  };

  if (!CreateMapGrid(total, map, "KGM1", 1)) return fail(total);
  for (int32_t r = 0; r < ny; ++r)
    if (!total.grid->WriteRow(r + 1, map.m_pTotalHours.data() + size_t(r) * nx)) return fail(total);

  if (!CreateMapGrid(each, map, "KTM1", nt)) return fail(each);
  std::vector<float> row(static_cast<size_t>(nx));
  for (int32_t k = 0; k < nt; ++k) {
    each.grid->SetLevel(k + 1);
    for (int32_t r = 0; r < ny; ++r) {
      for (int32_t c = 0; c < nx; ++c)
        row[size_t(c)] = map.m_ppTurbineHours[(size_t(r) * nx + c) * nt + size_t(k)];
      if (!each.grid->WriteRow(r + 1, row.data())) return fail(each);
    }
  }

  // The larger grid goes into place first. Should the other then fail, the earlier
  // per-turbine grid comes back so that the two still match: until then it is kept under
  // a second, hidden name of this process's own (a link, so that the grid keeps its name
  // until the new one replaces it), which a later write removes should this one be killed.
  const bool hadOld = plat::IsPlainFile(each.path);
  const std::string old = plat::FindExisting(each.path).value_or(each.path);
  const std::string aside = hadOld ? plat::SaveTemporaryName(old) : std::string();
  if (hadOld && link(old.c_str(), aside.c_str()) != 0 && !plat::CopyFile(old, aside, true)) {
    plat::RemoveFile(aside);
    return fail(each);
  }
  if (!each.grid->CloseGrid(true)) {
    if (hadOld) plat::RemoveFile(aside);
    return fail(each);
  }
  if (!total.grid->CloseGrid(true)) {
    if (hadOld)
      plat::RenameReplace(aside, old);
    else
      plat::RemoveFile(each.path);
    return fail(total);
  }
  if (hadOld) plat::RemoveFile(aside);
  return true;
}
