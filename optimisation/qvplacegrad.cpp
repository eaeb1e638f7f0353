/*
 * Turns a terrain height grid into a raster of slope factors, held as bytes from 0 (too steep) to
 * 100 (full value), and answers lookups by map position. Setup reads the heights, gets slopes at
 * the grid points from ComputeSlopes, then interpolates them onto points kCell apart and grades
 * them against the maximum and margin. Factor finds the nearest raster point through CellByte. The
 * limit acts only after a successful Setup with the gradient option on, since an empty raster
 * gives factor 1 everywhere.
 */
#include "optimisation/qvplacegrad.h"

#include "designer/rundata/qvoptimdata.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rounds towards minus infinity where C++ division truncates towards zero: -1 / 100 gives -1 here,
// not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

void CQvPlaceGrad::Clear() {
  m_bytes.clear();
  m_bytes.shrink_to_fit();
  m_slopes.clear();
  m_nCols = m_nRows = 0;
}

void CQvPlaceGrad::ComputeSlopes(const std::vector<int64_t>& h, int64_t nx, int64_t ny,
                                 int32_t sx, int32_t sy, std::vector<int32_t>& slopes) {
  slopes.assign(static_cast<size_t>(nx * ny), 0);
  auto at = [&](int64_t r, int64_t c) { return static_cast<double>(h[static_cast<size_t>(r * nx + c)]); };
  for (int64_t r = 0; r < ny; ++r)
    for (int64_t c = 0; c < nx; ++c) {
      double gn, ge;
      if (r == 0)
        gn = (at(1, c) - at(0, c)) / (100.0 * sy);
      else if (r == ny - 1)
        gn = (at(r, c) - at(r - 1, c)) / (100.0 * sy);
      else
        gn = (at(r + 1, c) - at(r - 1, c)) / (100.0 * 2 * sy);
      if (c == 0)
        ge = (at(r, 1) - at(r, 0)) / (100.0 * sx);
      else if (c == nx - 1)
        ge = (at(r, c) - at(r, c - 1)) / (100.0 * sx);
      else
        ge = (at(r, c + 1) - at(r, c - 1)) / (100.0 * 2 * sx);
      // Capped at 3.0, so stored values run from 0 to 30000; a slope of 0.05 is stored as about
      // 500.
      const double s = std::min(std::sqrt(gn * gn + ge * ge), 3.0);
      slopes[static_cast<size_t>(r * nx + c)] = static_cast<int32_t>(s * 10000);
    }
}

bool CQvPlaceGrad::Setup(const CQVOptimData& data, const std::string& path) {
  Clear();
  if (!data.GradientApply) return true;
  CGridData grid;
  if (!grid.OpenGrid(path, {}, CDAFile::modeRead | CDAFile::shareDenyWrite)) {
    // Cause 11: another program holds the file.
    if (grid.GetDAError() == 11 || grid.GetGridError() == 11)
      plat::MessageBox("Grid data file is locked by other user :\n\n" + path);
    else
      plat::MessageBox("Error opening grid data file :\n\n" + path);
    return false;
  }
  // Clears the raster dimensions already set and returns false, so callers can return its result
  // directly.
  auto fail = [&](const std::string& why) {
    plat::MessageBox("Error opening grid data file :\n\n" + path + "\n\n" + why);
    grid.CloseGrid();
    Clear();
    return false;
  };
  m_nx = grid.GetNx();
  m_ny = grid.GetNy();
  m_nWest = static_cast<int32_t>(std::lround(grid.GetX0()));
  m_nSouth = static_cast<int32_t>(std::lround(grid.GetY0()));
  m_nSx = static_cast<int32_t>(std::lround(grid.GetDx()));
  m_nSy = static_cast<int32_t>(std::lround(grid.GetDy()));
  if (m_nx < 2 || m_ny < 2) return fail("The grid has fewer than 2 x 2 points.");
  if (m_nSx <= 0 || m_nSy <= 0) return fail("The grid spacing is below 1 m.");

  // Heights in hundredths of a metre.
  const double scale = grid.Header().valueScale == 0 ? 1.0 : grid.Header().valueScale;
  const bool wide = grid.GetDataType() == 3;
  const size_t valueBytes = wide ? 4 : 2;
  // Must precede the reads: the row buffer and the memcpy decoding both rely on this width.
  if (static_cast<size_t>(grid.GetValueSize()) != valueBytes)
    return fail("The grid does not hold whole-number heights.");
  std::vector<uint8_t> row(static_cast<size_t>(m_nx) * valueBytes);
  std::vector<int64_t> heights(static_cast<size_t>(m_nx * m_ny));
  // ReadRow counts rows from 1, while heights is indexed from 0, starting at the south edge.
  for (int64_t r = 1; r <= m_ny; ++r) {
    if (grid.ReadRow(static_cast<int32_t>(r), row.data()) != m_nx) {
      const int32_t e = grid.GetGridError() ? grid.GetGridError() : grid.GetDAError();
      return fail(grid.GetErrorText(e));
    }
    for (int64_t c = 0; c < m_nx; ++c) {
      double v;
      if (wide) {
        int32_t x;
        std::memcpy(&x, &row[static_cast<size_t>(c) * 4], 4);
        v = x;
      } else {
        int16_t x;
        std::memcpy(&x, &row[static_cast<size_t>(c) * 2], 2);
        v = x;
      }
      // With a scale of 10, a stored 1234 means 123.4 m and becomes 12340.
      heights[static_cast<size_t>((r - 1) * m_nx + c)] = std::llround(v * 100.0 / scale);
    }
  }
  grid.CloseGrid();
  std::vector<int32_t> slopes;
  ComputeSlopes(heights, m_nx, m_ny, m_nSx, m_nSy, slopes);
  heights.clear();
  heights.shrink_to_fit();

  const float m = data.GradientMargin, smax = data.GradientMaximum;
  // The margin's sign picks the side of the maximum: for a maximum of 10, margin 2 grades from 10
  // to 12 and margin -2 from 8 to 10.
  const float lower = m >= 0 ? smax : smax + m;
  const float upper = m >= 0 ? smax + m : smax;
  float band = upper - lower;
  // A negligible band becomes a hard step at lower, which also avoids dividing by almost zero
  // below.
  if (band < 0.001f) band = 0;

  m_nCols = (m_nx - 1) * m_nSx / kCell + 1;
  m_nRows = (m_ny - 1) * m_nSy / kCell + 1;
  m_bytes.assign(static_cast<size_t>(m_nCols * m_nRows), 0);
  for (int64_t i = 0; i < m_nRows; ++i) {
    const double fy = static_cast<double>(i) * kCell / m_nSy;
    // Keeps iy + 1 on the grid; a point on the last grid line then gets ty = 1.
    const int64_t iy = std::min(static_cast<int64_t>(fy), m_ny - 2);
    const double ty = fy - iy;
    for (int64_t j = 0; j < m_nCols; ++j) {
      const double fx = static_cast<double>(j) * kCell / m_nSx;
      const int64_t ix = std::min(static_cast<int64_t>(fx), m_nx - 2);
      const double tx = fx - ix;
      auto s = [&](int64_t r, int64_t c) { return static_cast<double>(slopes[static_cast<size_t>(r * m_nx + c)]); };
      const double a = s(iy, ix) + (s(iy, ix + 1) - s(iy, ix)) * tx;
      const double b = s(iy + 1, ix) + (s(iy + 1, ix + 1) - s(iy + 1, ix)) * tx;
      const double slope = (a + (b - a) * ty) / 100.0;  // percent
      uint8_t byte;
      if (slope <= lower)
        byte = 100;
      else if (slope >= upper || band == 0)
        byte = 0;
      else {
        const double t = (slope - lower) / band;
        // Quadratic fall: halfway through the band t is 0.5 and the byte 75.
        byte = static_cast<uint8_t>((1 - t * t) * 100);
      }
      m_bytes[static_cast<size_t>(i * m_nCols + j)] = byte;
    }
  }
  if (m_bKeepSlopes) m_slopes = std::move(slopes);
  return true;
}

// Adding half a cell picks the nearest raster point; -1 means off the raster.
int32_t CQvPlaceGrad::CellByte(int32_t easting, int32_t northing) const {
  // Floor division: a point more than half a cell west or south of the grid is outside,
  // as it is east and north.
  const int64_t c = FloorDiv(static_cast<int64_t>(easting) + kCell / 2 - m_nWest, kCell);
  const int64_t r = FloorDiv(static_cast<int64_t>(northing) + kCell / 2 - m_nSouth, kCell);
  if (c < 0 || c >= m_nCols || r < 0 || r >= m_nRows) return -1;
  return m_bytes[static_cast<size_t>(r * m_nCols + c)];
}

double CQvPlaceGrad::Factor(int32_t easting, int32_t northing) const {
  if (m_bytes.empty()) return 1;
  const int32_t b = CellByte(easting, northing);
  // Covers both off-raster (-1) and too steep (0).
  if (b <= 0) return 0;
  if (b >= 100) return 1;
  return b / 100.0;
}
