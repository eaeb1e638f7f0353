/*
 * Turns a run's boundaries into points relative to an origin and rates positions against them.
 * Setup checks and copies once and must come before any rating, because with no boundaries held
 * every position rates 1. PointFactor shifts a map position by the origin, RelativeFactor combines
 * the boundaries, and Factor hands each one to the rectangle or polygon formula. Rating changes no
 * member.
 */
#include "optimisation/qvplaceboundary.h"

#include "designer/rundata/qvoptimdata.h"
#include "foundation/geometry/pointinpolygon.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

void CQvPlaceBoundary::Clear() {
  m_bounds.clear();
  m_x.clear();
  m_y.clear();
  m_ux.clear();
  m_uy.clear();
  m_len.clear();
}

bool CQvPlaceBoundary::Setup(const CQVOptimData& d, int32_t originEast, int32_t originNorth) {
  Clear();
  m_nOriginEast = originEast;
  m_nOriginNorth = originNorth;
  const size_t count = std::min({static_cast<size_t>(std::max(d.NoOfBoundaries, 0)),
                                 d.m_type.size(), d.m_turbinesInside.size(), d.m_margin.size(),
                                 d.m_noOfPoints.size(), d.m_firstPoint.size()});
  const int64_t points = static_cast<int64_t>(std::min(d.m_pointEast.size(), d.m_pointNorth.size()));
  for (size_t b = 0; b < count; ++b) {
    Bound B;
    B.type = d.m_type[b];
    B.inside = d.m_turbinesInside[b];
    B.margin = d.m_margin[b];
    int32_t n = d.m_noOfPoints[b];
    // Point numbers in the run start at 1. With 6 points held, a range of 4 starting at 5 is cut
    // to 6 - 5 + 1 = 2 and then refused below.
    const int64_t first = d.m_firstPoint[b];
    // A point range the arrays do not hold counts only the points that are there.
    if (first < 1 || first > points) n = 0;
    else n = static_cast<int32_t>(std::min<int64_t>(std::max(n, 0), points - first + 1));
    if ((B.type == 2 && n < 4) || (B.type != 2 && n < 3)) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "Boundary %d has %d points: a rectangle needs 4 and a polygon at least 3.",
                    static_cast<int>(b + 1), static_cast<int>(n));
      plat::MessageBox(text);
      Clear();
      return false;
    }
    B.first = static_cast<int32_t>(m_x.size());
    B.count = B.type == 2 ? 4 : n;
    std::vector<float> x(n), y(n);
    for (int32_t i = 0; i < n; ++i) {
      x[i] = static_cast<float>(d.m_pointEast[first - 1 + i] - static_cast<float>(originEast));
      y[i] = static_cast<float>(d.m_pointNorth[first - 1 + i] - static_cast<float>(originNorth));
    }
    if (B.type == 2) {
      // Points 1 and 3 are opposite corners, given in either order.
      const float w = std::min(x[0], x[2]), e = std::max(x[0], x[2]);
      const float s = std::min(y[0], y[2]), nn = std::max(y[0], y[2]);
      // The corners run south-west, north-west, north-east, south-east, so Factor can take west
      // and south from the first and east and north from the third.
      x = {w, w, e, e};
      y = {s, nn, nn, s};
    }
    m_x.insert(m_x.end(), x.begin(), x.end());
    m_y.insert(m_y.end(), y.begin(), y.end());
    m_bounds.push_back(B);
  }
  m_ux.resize(m_x.size());
  m_uy.resize(m_x.size());
  m_len.resize(m_x.size());
  for (const Bound& B : m_bounds)
    PolygonEdgeVectors(B.count, &m_x[B.first], &m_y[B.first], &m_ux[B.first], &m_uy[B.first],
                       &m_len[B.first]);
  return true;
}

// A positive margin lays the band outside the rectangle and a negative one inside it; the inner
// and outer rectangles differ by the margin on each side.
float CQvPlaceBoundary::RectangleFactor(float px, float py, int32_t inside, int32_t d,
                                        float W, float S, float E, float N) {
  const float fd = static_cast<float>(d);
  float iw = W, is = S, ie = E, in = N, ow = W, os = S, oe = E, on = N;
  if (d >= 0) {
    ow = W - fd, os = S - fd, oe = E + fd, on = N + fd;
  } else {
    iw = W - fd, is = S - fd, ie = E + fd, in = N + fd;
  }
  // With margin 0 a point on the edge is in the inner rectangle but not the outer one, which
  // allows it for both kinds of boundary.
  const bool inInner = px >= iw && px <= ie && py >= is && py <= in;
  const bool inOuter = px > ow && px < oe && py > os && py < on;  // strictly: on counts out
  const float band = std::fabs(fd);
  if (inside == 1) {
    if (inInner) return 1;
    if (d == 0 || !inOuter) return 0;
    const float wx = std::max({iw - px, px - ie, 0.0f});
    const float wy = std::max({is - py, py - in, 0.0f});
    // The larger overshoot counts: 50 m east and 20 m north of the inner edges with a band of 100
    // gives w = 0.5 and a factor of 0.75.
    const float w = std::max(wx, wy) / band;
    return 1 - w * w;
  }
  if (!inOuter) return 1;
  if (d == 0 || inInner) return 0;
  const bool bx = px < iw || px > ie, by = py < is || py > in;
  const float dx = px < iw ? px - ow : oe - px;
  const float dy = py < is ? py - os : on - py;
  // Here w is the depth from the outer edge. In a corner the larger depth counts, so 20 and 60 in
  // a band of 100 give 1 - 0.36 = 0.64.
  float w = bx && by ? std::max(dx, dy) : (bx ? dx : dy);
  w /= band;
  return 1 - w * w;
}

// The sign of where is read as positive inside, 0 on the edge and negative outside. The distance
// is worked out only when sign and margin have not settled the answer, and D is then above 0.
float CQvPlaceBoundary::PolygonFactor(float px, float py, int32_t inside, int32_t margin,
                                      int32_t n, const float* x, const float* y,
                                      const float* ux, const float* uy, const float* length) {
  const int where = PointInPolygon(n, x, px, y, py);
  const float D = std::fabs(static_cast<float>(margin));
  auto distance = [&] { return PolygonDistance(n, x, y, ux, uy, length, px, py); };
  auto fall = [&](float t) { return 1 - t * t; };
  if (inside == 1) {
    if (margin > 0) {
      if (where >= 0) return 1;
      const float e = distance();
      return e > D ? 0 : fall(e / D);
    }
    if (margin == 0) return where >= 0 ? 1.0f : 0.0f;
    if (where <= 0) return 0;
    const float e = distance();
    return e > D ? 1 : fall((D - e) / D);
  }
  if (margin > 0) {
    if (where >= 0) return 0;
    const float e = distance();
    return e > D ? 1 : fall((D - e) / D);
  }
  if (margin == 0) return where > 0 ? 0.0f : 1.0f;
  if (where <= 0) return 1;
  const float e = distance();
  return e > D ? 0 : fall(e / D);
}

float CQvPlaceBoundary::Factor(const Bound& b, float px, float py) const {
  if (b.type == 2)
    return RectangleFactor(px, py, b.inside, b.margin, m_x[b.first], m_y[b.first],
                           m_x[b.first + 2], m_y[b.first + 2]);
  return PolygonFactor(px, py, b.inside, b.margin, b.count, &m_x[b.first], &m_y[b.first],
                       &m_ux[b.first], &m_uy[b.first], &m_len[b.first]);
}

float CQvPlaceBoundary::RelativeFactor(float px, float py) const {
  if (m_bounds.empty()) return 1;
  float a = 0;
  bool anyInclusion = false;
  // Inclusion boundaries are alternatives, so the best one counts, while exclusions multiply.
  // Inclusions of 0.4 and 0.75 with an exclusion of 0.5 give 0.375. A boundary whose inside is
  // neither 0 nor 1 takes no part.
  for (const Bound& b : m_bounds) {
    if (b.inside != 1) continue;
    anyInclusion = true;
    const float c = Factor(b, px, py);
    if (c > a) a = c;
    if (c > 0.9999f) {
      a = 1;
      break;
    }
  }
  if (!anyInclusion) a = 1;
  if (a < 1e-4f) return 0;
  for (const Bound& b : m_bounds) {
    if (b.inside != 0) continue;
    const float c = Factor(b, px, py);
    if (c < 1e-4f) return 0;
    a *= c;
  }
  return a;
}

float CQvPlaceBoundary::PointFactor(int32_t easting, int32_t northing) const {
  // Subtracting as integers keeps the difference exact before it becomes a float.
  return RelativeFactor(static_cast<float>(easting - m_nOriginEast),
                        static_cast<float>(northing - m_nOriginNorth));
}
