/*
 * Answers two point queries, one against a zone's outline and one against a lattice of millimetre
 * heights, each rejecting points outside the extents before any detailed work.
 */
#include "terrain/contours/zonerules.h"

#include "foundation/geometry/pointinpolygon.h"

#include <algorithm>

namespace qvzone {

int PointInZone(const CMapContour& zone, double x, double y) {
  if (zone.m_nPoints <= 0 || zone.m_Eastings.empty()) return -1;
  if (x > zone.m_dMaxEasting || x < zone.m_dMinEasting || y > zone.m_dMaxNorthing ||
      y < zone.m_dMinNorthing)
    return -1;
  // The shortest of the three lengths bounds the outline, so neither array is read past its end.
  const size_t n = std::min({static_cast<size_t>(zone.m_nPoints), zone.m_Eastings.size(),
                             zone.m_Northings.size()});
  return PointInPolygon(x, y, zone.m_Eastings.data(), zone.m_Northings.data(), static_cast<int32_t>(n));
}

bool InterpolateLattice(const MmLattice& g, double x, double y, double& metres) {
  metres = 0.0;
  if (g.nx < 1 || g.ny < 1) return false;
  const double u = (x - g.x0) / g.dx;
  const double v = (y - g.y0) / g.dy;
  // The negated comparisons also turn away NaN, which would pass a plain u < 0 test.
  if (!(u >= 0) || !(v >= 0) || u > g.nx - 1 || v > g.ny - 1) return false;
  // On the last column or row the cell to the east or north is the last one.
  const int32_t q = std::min(static_cast<int32_t>(u), std::max(g.nx - 2, 0));
  const int32_t r = std::min(static_cast<int32_t>(v), std::max(g.ny - 2, 0));
  const int32_t q1 = std::min(q + 1, g.nx - 1);
  const int32_t r1 = std::min(r + 1, g.ny - 1);
  const double fu = u - q, fv = v - r;
  const double h0 = g.rows[r][q] + (g.rows[r][q1] - g.rows[r][q]) * fu;
  const double h1 = g.rows[r1][q] + (g.rows[r1][q1] - g.rows[r1][q]) * fu;
  metres = (h0 + (h1 - h0) * fv) / 1000.0;
  return true;
}

}  // namespace qvzone
