#pragma once
// Rules both visibility programs apply to their zones (region contours whose m_dValue2 is a
// height above ground and whose m_Heights, when filled, are the ground under each vertex):
// the zone height at a point, the wall crossings of a sight segment and the ground under
// each vertex of a zone.
#include "terrain/contours/mapcontour.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace qvzone {

// Heights nearer to 0 than this count as 0 (a float's epsilon, kept from the files' 7 digits).
constexpr double kZeroHeight = 1.1920928955078125e-07;
constexpr double kTinyLength = 2.220446049250313e-16;

// 1 inside, 0 on the outline, -1 outside; -1 also outside the zone's extents or without points.
int PointInZone(const CMapContour& zone, double x, double y);

// How a zone of negative height that contains the point is taken.
enum class NegativeZone {
  Ends,      // the search ends: no zone height
  PassOver,  // the search goes on with the zone below it
};

// The height of the zone that holds (x, y), zones taken from the last (count - 1) to the
// first through zoneAt(i) (a pointer, null entries passed over): a height of 0 or more is
// the answer, one above -kZeroHeight gives 0, a lower one as the policy says.
// -1.0 when no zone gives a height.
template <class ZoneAt>
double ZoneHeightAt(size_t count, ZoneAt zoneAt, double x, double y, NegativeZone policy) {
  for (size_t i = count; i-- > 0;) {
    const CMapContour* z = zoneAt(i);
    if (!z || PointInZone(*z, x, y) < 0) continue;
    const double h = z->m_dValue2;
    if (h >= 0.0) return h;
    if (h > -kZeroHeight) return 0.0;
    if (policy == NegativeZone::Ends) return -1.0;
  }
  return -1.0;
}

// A sight segment in the horizontal: from (x0, y0) along the unit direction (cosA, sinA)
// for the length d.
struct SightSegment {
  double x0 = 0, y0 = 0;
  double cosA = 1, sinA = 0;
  double d = 0;
};

// Calls visit(along, top) for each edge of the zone (stored order, k - 1 to k) that the
// segment crosses at 0 <= along <= d, with top = vertex foot + |height| interpolated at the
// crossing. Edges with both ends on one side of the line, both before its start, both past
// its end or (nearly) parallel to it are passed over. Feet are m_Heights, 0 where missing.
// visit returns true to stop; the answer is whether it did.
template <class Visit>
bool ForEachWallCrossing(const CMapContour& zone, const SightSegment& seg, Visit visit) {
  const int32_t n = static_cast<int32_t>(zone.m_Eastings.size());
  if (n < 2 || zone.m_Northings.size() < static_cast<size_t>(n)) return false;
  const double hAbs = std::fabs(zone.m_dValue2);
  const bool feet = zone.m_Heights.size() >= static_cast<size_t>(n);
  auto at = [&](int32_t k, double& s, double& a, double& top) {
    const double dx = zone.m_Eastings[k] - seg.x0;
    const double dy = zone.m_Northings[k] - seg.y0;
    s = dy * seg.cosA - dx * seg.sinA;
    a = dx * seg.cosA + dy * seg.sinA;
    top = (feet ? zone.m_Heights[k] : 0.0) + hAbs;
  };
  double s0, a0, t0;
  at(0, s0, a0, t0);
  for (int32_t k = 1; k < n; ++k) {
    double s1, a1, t1;
    at(k, s1, a1, t1);
    const bool skip = (s0 < 0 && s1 < 0) || (s0 > 0 && s1 > 0) || (a0 < 0 && a1 < 0) ||
                      (a0 > seg.d && a1 > seg.d) || std::fabs(s1 - s0) <= kTinyLength;
    if (!skip) {
      const double b = -s0 / (s1 - s0);
      const double c = a0 + (a1 - a0) * b;
      if (c >= 0 && c <= seg.d && visit(c, t0 + (t1 - t0) * b)) return true;
    }
    s0 = s1, a0 = a1, t0 = t1;
  }
  return false;
}

// A height lattice of whole millimetres held row by row (row 0 southern), with its first
// point and spacings in metres.
struct MmLattice {
  const int32_t* const* rows = nullptr;
  int32_t nx = 0, ny = 0;
  double x0 = 0, y0 = 0, dx = 1, dy = 1;
};

// Bilinear height in metres at (x, y), first along the row, then between the rows; points on
// the last column or row take it (clamped). False, with 0, outside the lattice.
bool InterpolateLattice(const MmLattice& grid, double x, double y, double& metres);

// Fills every zone's m_Heights with the ground under each vertex: the lattice height plus,
// when curved, e - ((x - refX)^2 + (y - refY)^2) * f / c; 0 outside the lattice.
struct CurvatureTerm {
  bool on = false;
  double refX = 0, refY = 0, e = 0, f = 0, c = 1;
  double At(double x, double y) const {
    return on ? e - ((x - refX) * (x - refX) + (y - refY) * (y - refY)) * f / c : 0.0;
  }
};
void InterpolateVertexHeights(CMapContour& zone, const MmLattice& grid, const CurvatureTerm& curve);

}  // namespace qvzone
