/*
 * Reads tiles of regular height posts, interpolates inside their cells and adds an earth-curvature
 * correction to the result. LoadRegion runs the whole chain: each path becomes a tile that
 * SetPosts validates and fills, AddTile widens the grid by it, then the extent is cut to the
 * region, the origin moved and the curvature computed. That order matters, because the curvature
 * centre is kept in grid coordinates and MoveOrigin does not shift it. GetHeight then works in the
 * moved frame, which the grid and its tiles share.
 */
#include "scene3d/engine/terrain/qvheightgrid.h"

#include "foundation/errors/errorlist.h"
#include "foundation/files/pathutil.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cfloat>
#include <cstring>
#include <limits>
#include <new>

namespace {

// One stored value of the grid's data type, before scaling.
double RawValue(const uint8_t* row, int type, int32_t i) {
  // The type sets width and stride together: value 5 starts at byte 20 for type 3 or 4, at byte 40
  // for type 5, and at byte 10 for a type without a case, which is read as 16-bit. memcpy avoids
  // reading the byte buffer through a pointer of another type.
  switch (type) {
    case 1: return row[i];
    case 3: {
      int32_t v;
      std::memcpy(&v, row + 4 * i, 4);
      return v;
    }
    case 4: {
      float v;
      std::memcpy(&v, row + 4 * i, 4);
      return v;
    }
    case 5: {
      double v;
      std::memcpy(&v, row + 8 * i, 8);
      return v;
    }
    default: {
      int16_t v;
      std::memcpy(&v, row + 2 * i, 2);
      return v;
    }
  }
}

}  // namespace

// An empty path returns before the tile is touched, so posts loaded earlier stay in use; with any
// other path the old posts are gone even when the read fails.
bool QVHeightTile::ReadHeightTile(const std::string& path) {
  if (path.empty()) {
    GetErrorList().AddError(10021, "", "QVHeightTile::ReadHeightTile()");
    return false;
  }
  m_bLoaded = GetHeightTile(path);
  return m_bLoaded;
}

void QVHeightTile::FreeHeights() {
  // Swapping with a temporary gives the memory back, whereas clear() would keep the capacity.
  std::vector<float>().swap(m_Heights);
  m_bLoaded = false;
}

bool QVHeightTile::GetHeightTile(const std::string& path) {
  static const char* const kWhere = "QVHeightTile::GetHeightTile()";
  FreeHeights();
  m_strPath = path;
  const std::string full = m_strBaseFolder.empty() ? path : MakeFullPath(m_strBaseFolder, path);
  CGridData g;
  if (!g.OpenGrid(full, {}, CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    // The grid's own error comes before the file access error; 15111 stands in when neither is
    // set.
    const int32_t e = g.GetGridError() ? g.GetGridError() : g.GetDAError();
    GetErrorList().AddError(e ? e : 15111, full.c_str(), kWhere);
    return false;
  }
  const int32_t nx = g.GetNx(), ny = g.GetNy();
  // A tile needs a cell to interpolate in; the counts come from the file.
  if (nx < 2 || ny < 2 || g.GetDx() <= 0 || g.GetDy() <= 0) {
    g.CloseGrid();
    GetErrorList().AddError(15111, full.c_str(), kWhere);
    return false;
  }
  std::vector<float> heights;
  try {
    // Both counts are widened before multiplying: 50000 by 50000 posts is 2.5e9, beyond the
    // int32_t range.
    heights.resize(static_cast<size_t>(nx) * static_cast<size_t>(ny));
  } catch (const std::bad_alloc&) {
    g.CloseGrid();
    GetErrorList().AddError(15015, "Allocating pHeight", kWhere);
    return false;
  }
  const double scale = g.GetValueScale();
  const int type = g.GetDataType();
  // Eight bytes per value is the widest type RawValue reads, so one buffer fits them all.
  std::vector<uint8_t> row(static_cast<size_t>(nx) * 8);
  for (int32_t j = 0; j < ny; ++j) {
    // ReadRow counts from 1 while the posts count from 0. A short row gives up before SetPosts, so
    // no partly filled tile is ever marked as loaded.
    if (g.ReadRow(j + 1, row.data()) != nx) {
      g.CloseGrid();
      GetErrorList().AddError(15116, full.c_str(), kWhere);
      return false;
    }
    for (int32_t i = 0; i < nx; ++i)
      heights[static_cast<size_t>(j) * nx + i] = static_cast<float>(RawValue(row.data(), type, i) / scale);
  }
  const double x0 = g.GetX0(), y0 = g.GetY0(), dx = g.GetDx(), dy = g.GetDy();
  g.CloseGrid();
  return SetPosts(nx, ny, x0, y0, dx, dy, std::move(heights));
}

// Checks everything before the first assignment, so refused input leaves the tile as it was. The
// coordinates start with origin 0 until Shift moves them.
bool QVHeightTile::SetPosts(int32_t nx, int32_t ny, double xmin, double ymin, double dx, double dy,
                            std::vector<float> heights) {
  if (nx < 2 || ny < 2 || dx <= 0 || dy <= 0 ||
      heights.size() != static_cast<size_t>(nx) * static_cast<size_t>(ny))
    return false;
  m_nx = nx;
  m_ny = ny;
  m_dx = dx;
  m_dy = dy;
  m_originX = m_originY = 0;
  m_xMin = m_inXMin = xmin;
  m_yMin = m_inYMin = ymin;
  // The posts bound the cells, so nx posts span nx - 1 steps: 5 posts from 100 at spacing 10 end
  // at 140.
  m_xMax = m_inXMax = xmin + dx * (nx - 1);
  m_yMax = m_inYMax = ymin + dy * (ny - 1);
  // At least 2 by 2 posts are certain here, so both iterators point at a value.
  const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  m_zMin = *lo;
  m_zMax = *hi;
  m_Heights = std::move(heights);
  m_bLoaded = true;
  return true;
}

bool QVHeightTile::Contains(double x, double y) const {
  return x >= m_inXMin && x <= m_inXMax && y >= m_inYMin && y <= m_inYMax;
}

// The offsets are the old origin minus the new one. Only the bounds move; the posts need no change
// because GetValue measures from m_xMin and m_yMin.
void QVHeightTile::Shift(double dx, double dy, double originX, double originY) {
  m_xMin += dx;
  m_xMax += dx;
  m_inXMin += dx;
  m_inXMax += dx;
  m_yMin += dy;
  m_yMax += dy;
  m_inYMin += dy;
  m_inYMax += dy;
  m_originX = originX;
  m_originY = originY;
}

double QVHeightTile::GetValue(double x, double y, int32_t& col, int32_t& row) const {
  col = row = 0;
  if (!m_bLoaded || !Contains(x, y)) return 0.0;
  const double fx = (x - m_xMin) / m_dx, fy = (y - m_yMin) / m_dy;
  int32_t i = std::max(0, static_cast<int32_t>(fx));
  int32_t j = std::max(0, static_cast<int32_t>(fy));
  // A point on the far edge belongs to the last cell. With 5 posts from 100 at spacing 10, x = 140
  // gives fx = 4, i goes back to 3 and u becomes 1, so the post at i + 1 still exists.
  if (i >= m_nx - 1) i = m_nx - 2;
  if (j >= m_ny - 1) j = m_ny - 2;
  const double u = fx - i, v = fy - j;
  const float* h = m_Heights.data();
  const size_t r0 = static_cast<size_t>(j) * m_nx, r1 = r0 + m_nx;
  const double h00 = h[r0 + i], h10 = h[r0 + i + 1], h01 = h[r1 + i], h11 = h[r1 + i + 1];
  col = i;
  row = j;
  if (m_bInterpolate) {
    // The cell splits along its diagonal from (0, 0) to (1, 1).
    if (u < v) {
      // Heights are taken along the vertical line at u, from the diagonal (d) up to the cell's top
      // edge. With h00 = 0, h10 = 10, h01 = 20, h11 = 40, u = 0.25 and v = 0.5, d is 10, the top
      // edge 25 and the result 15; bilinear would give 13.75. Near u = 1 the divisor vanishes, and
      // d is already the corner height.
      const double d = h00 * (1 - u) + h11 * u;
      if (1 - u < 0.000001) return d;
      return d + (h01 * (1 - u) + h11 * u - d) * (v - u) / (1 - u);
    }
    // Below the diagonal the line runs from the bottom edge (e) up to the diagonal. The same posts
    // with u = 0.5 and v = 0.25 give 5 + (20 - 5) * 0.5 = 12.5. Here v <= u, so near u = 0 the
    // point lies at the first post and e is enough.
    const double e = h00 * (1 - u) + h10 * u;
    if (u < 0.000001) return e;
    return e + (h00 * (1 - u) + h11 * u - e) * v / u;
  }
  const double a = h00 * (1 - u) + h10 * u, b = h01 * (1 - u) + h11 * u;
  return a + (b - a) * v;
}

QVHeightGrid::~QVHeightGrid() { ClearTiles(); }

void QVHeightGrid::Clear() {
  qv::GeoRegion::Clear();
  m_dDefaultHeight = 0.0;
}

// The posts are freed even if someone else still holds a tile. The grid's extent is not narrowed
// again.
void QVHeightGrid::ClearTiles() {
  for (auto& t : m_Tiles) t->FreeHeights();
  m_Tiles.clear();
}

// A failure drops every tile in the grid, including those added before this call.
bool QVHeightGrid::LoadTiles(const std::vector<std::string>& paths) {
  for (const std::string& p : paths) {
    if (!ReadHeightGrid(p)) {
      ClearTiles();
      return false;
    }
  }
  return true;
}

bool QVHeightGrid::ReadHeightGrid(const std::string& path) {
  if (path.empty()) {
    GetErrorList().AddError(10021, "", "QVHeightGrid::ReadHeightGrid()");
    return false;
  }
  smrt::ref_ptr<QVHeightTile> tile(new QVHeightTile);
  // The base folder has to be set before the read, which resolves the path against it.
  tile->m_strBaseFolder = m_strBaseFolder;
  if (!tile->ReadHeightTile(path)) return false;
  AddTile(tile.get());
  return true;
}

void QVHeightGrid::AddTile(QVHeightTile* tile) {
  // The grid's origin follows the tile's, so that the extent stays in the tile's frame.
  m_originX = tile->m_originX;
  // Bounds are compared as plain numbers, so the tiles need to share one origin; the last one
  // added decides the grid's.
  m_originY = tile->m_originY;
  m_xMin = std::min(m_xMin, tile->m_xMin);
  m_xMax = std::max(m_xMax, tile->m_xMax);
  m_yMin = std::min(m_yMin, tile->m_yMin);
  m_yMax = std::max(m_yMax, tile->m_yMax);
  m_zMin = std::min(m_zMin, tile->m_zMin);
  m_zMax = std::max(m_zMax, tile->m_zMax);
  m_Tiles.emplace_back(tile);
}

// Keeps origin plus coordinate constant: with origin 0 and m_xMin 500000, moving to 500000 makes
// m_xMin 0. The vertical origin is folded into the z range and reset.
void QVHeightGrid::MoveOrigin(double x0, double y0) {
  const double dx = m_originX - x0, dy = m_originY - y0;
  m_xMin += dx;
  m_xMax += dx;
  m_yMin += dy;
  m_yMax += dy;
  m_zMin += m_originZ;
  m_zMax += m_originZ;
  m_originX = x0;
  m_originY = y0;
  m_originZ = 0;
  for (auto& t : m_Tiles) t->Shift(dx, dy, x0, y0);
}

bool QVHeightGrid::LoadRegion(const std::vector<std::string>& paths, double west, double south,
                              double east, double north, const QVCurvature& settings) {
  if (!LoadTiles(paths)) return false;
  // The region replaces the extent the tiles gave, so GetHeight ignores posts beyond it. West
  // 500000 and east 502000 become 0 to 2000 after the move.
  m_xMin = west - m_originX;
  m_yMin = south - m_originY;
  m_xMax = east - m_originX;
  m_yMax = north - m_originY;
  MoveOrigin(west, south);
  m_Curvature = settings;
  // Results that came with the settings are cleared, since ComputeCurvature leaves them alone when
  // the region is inverted.
  m_Curvature.m_bComputed = false;
  m_Curvature.m_dOffset = m_Curvature.m_dCoefficient = 0.0;
  m_Curvature.m_dCentreX = m_Curvature.m_dCentreY = 0.0;
  ComputeCurvature(*this);
  return true;
}

void QVHeightGrid::ComputeCurvature(const qv::GeoRegion& region) {
  if (region.m_xMax < region.m_xMin || region.m_yMax < region.m_yMin) return;
  QVCurvature& c = m_Curvature;
  // The drop at distance r is r² / 2R in metres; 6370 km gives 2R = 12,740,000.
  const double twoR = c.m_nRadiusKM * 2000.0;
  if (c.m_bCurvature && twoR > 0) {
    const bool wideX = region.m_xMax > region.m_xMin, wideY = region.m_yMax > region.m_yMin;
    c.m_dCentreX = wideX ? (region.m_xMin + region.m_xMax) / 2 : 0.0;
    c.m_dCentreY = wideY ? (region.m_yMin + region.m_yMax) / 2 : 0.0;
    const double w = wideX ? (region.m_xMax - region.m_xMin) / 2 : 0.0;
    const double h = wideY ? (region.m_yMax - region.m_yMin) / 2 : 0.0;
    // The offset is 1.1 times the corner's drop without refraction, but at least m_dHeightShift. A
    // 200 km square has w = h = 100000 and gets about 1727, so the default 5000 wins.
    c.m_dOffset = std::max(1.1 * (w * w + h * h) / twoR, c.m_dHeightShift);
    c.m_dCoefficient = (c.m_bRefraction ? 1 - 2 * c.m_dRefractCoeff : 1.0) / twoR;
  } else {
    c.m_dOffset = 0;
    c.m_dCoefficient = 0;
  }
  c.m_bComputed = true;
}

double QVHeightGrid::GetHeight(double x, double y, int32_t& col, int32_t& row) const {
  // Without tiles the lookup gives the default height plus the correction, as outside them.
  double h = m_dDefaultHeight;
  if (x >= m_xMin && x <= m_xMax && y >= m_yMin && y <= m_yMax) {
    // The loop does not stop at a hit, so on a shared edge or overlap the tile added last gives
    // the height, column and row.
    for (const auto& t : m_Tiles)
      if (t->Contains(x, y)) h = t->GetValue(x, y, col, row);
  }
  const QVCurvature& c = m_Curvature;
  if (c.m_bCurvature && c.m_bComputed) {
    // With the default settings a point 10 km from the centre gets 5000 - 1e8 / 12,740,000, about
    // 4992.15.
    const double ex = x - c.m_dCentreX, ey = y - c.m_dCentreY;
    h += c.m_dOffset - (ex * ex + ey * ey) * c.m_dCoefficient;
  }
  return h;
}

double QVHeightGrid::GetHeight(double x, double y) const {
  int32_t col = 0, row = 0;
  return GetHeight(x, y, col, row);
}
