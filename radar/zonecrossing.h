#pragma once
// Where the line of sight from a point to an observer (the radar, or a ZVI turbine) passes
// through an interference zone's wall. The zone's vertices are taken along the segment
// (a) and across it (p); every pair of consecutive vertices in stored order whose edge the
// segment crosses strictly between its ends yields the distance of the crossing from the
// point and the wall top interpolated there. The last vertex is not joined to the first:
// zones are stored closed, their first point repeated last.
#include <cmath>
#include <cstdint>

namespace qvradar {

// The segment from (x, y) toward the observer at distance length, unit vector (ux, uy).
struct SightSegment {
  double x = 0, y = 0, ux = 0, uy = 0, length = 0;
  // False for a segment too short to have a direction (point at the observer).
  bool Set(double px, double py, double ox, double oy) {
    x = px;
    y = py;
    length = std::hypot(ox - px, oy - py);
    if (length < 2.220446049250313e-16) return false;
    ux = (ox - px) / length;
    uy = (oy - py) / length;
    return true;
  }
};

// Calls yield(along, top) for each crossing with 0 < along < length. Pairs are skipped
// when both vertices lie on one side of the line, both behind the point, both beyond the
// observer, or the edge runs along the line.
template <class Yield>
void ForEachZoneCrossing(const SightSegment& s, const double* xv, const double* yv,
                         const double* tops, int32_t n, Yield&& yield) {
  if (n < 2) return;
  double a1 = (xv[0] - s.x) * s.ux + (yv[0] - s.y) * s.uy;
  double p1 = (yv[0] - s.y) * s.ux - (xv[0] - s.x) * s.uy;
  for (int32_t v = 1; v < n; ++v) {
    const double a2 = (xv[v] - s.x) * s.ux + (yv[v] - s.y) * s.uy;
    const double p2 = (yv[v] - s.y) * s.ux - (xv[v] - s.x) * s.uy;
    const bool skip = (p1 < 0 && p2 < 0) || (p1 > 0 && p2 > 0) || (a1 < 0 && a2 < 0) ||
                      (a1 > s.length && a2 > s.length) ||
                      std::fabs(p2 - p1) <= 2.220446049250313e-16;
    if (!skip) {
      const double phi = -p1 / (p2 - p1);
      const double along = a1 + phi * (a2 - a1);
      if (along > 0 && along < s.length) yield(along, tops[v - 1] + phi * (tops[v] - tops[v - 1]));
    }
    a1 = a2;
    p1 = p2;
  }
}

}  // namespace qvradar
