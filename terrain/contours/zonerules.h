#pragma once
// Rules both visibility programs apply to their zones (region contours whose m_dValue2 is a
// height above ground): the zone height at a point, and the bilinear height of a
// millimetre lattice at a point.
#include "terrain/contours/mapcontour.h"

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

}  // namespace qvzone
