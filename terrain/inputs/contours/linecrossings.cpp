/*
 * Finds where contours cross a line of constant easting or northing and derives values along that
 * line. A scan clears and refills m_list, which must then be sorted before it is clipped,
 * interpolated or asked for side values. BuildBoundaryRing runs such scans on the four edges of a
 * rectangle and keeps the result in m_ring, which later scans can add as extra crossings where
 * contours are sparse. InterpolateCrossings alters m_list while it works, so a new line needs a
 * new scan. RotateContours turns the contours and the ring together, which keeps them consistent.
 */
#include "terrain/inputs/contours/linecrossings.h"

#include "foundation/geometry/pointinpolygon.h"
#include "terrain/contours/mapcondata.h"

#include <algorithm>
#include <cmath>

namespace {

// About the rounding step of a double at 1.0; a denominator this small is treated as zero.
constexpr double kTiny = 2.22e-16;

}  // namespace

void CLineCrossings::Add(double pos, double value) {
  // Reserved once, at the first entry. Clearing the list keeps its capacity, so later lines reuse
  // the memory.
  if (m_list.capacity() == 0)
    m_list.reserve(std::max<size_t>(100, static_cast<size_t>(m_pData->GetCount())));
  m_list.push_back({pos, value});
}

int CLineCrossings::CompareCrossings(const Entry& a, const Entry& b) {
  if (a.pos < b.pos) return -1;
  if (a.pos > b.pos) return 1;
  return 0;
}

// Needs a sorted list and ascending positions, as i only moves forward. With crossings at 10
// (value 1) and 20 (value 2), position 15 gets ahead 2 and behind 1, position 5 gets 1 for both
// and position 25 gets 2 for both.
void CLineCrossings::SideValuesAt(int32_t n, const double* positions, double* ahead,
                                  double* behind) const {
  const size_t count = m_list.size();
  size_t i = 0;
  for (int32_t q = 0; q < n; ++q) {
    if (count == 0) {
      ahead[q] = behind[q] = kUnknown;
      continue;
    }
    while (i < count && m_list[i].pos < positions[q]) ++i;
    if (i == count) {
      ahead[q] = behind[q] = m_list.back().value;
      continue;
    }
    ahead[q] = m_list[i].value;
    behind[q] = i == 0 ? m_list[i].value : m_list[i - 1].value;
  }
}

// Only positions are compared and std::sort is not stable, so entries at the same position may
// come out in either order.
void CLineCrossings::SortCrossings() {
  std::sort(m_list.begin(), m_list.end(),
            [](const Entry& a, const Entry& b) { return CompareCrossings(a, b) < 0; });
}

int32_t CLineCrossings::CrossingsAtEasting(double x, bool useRing) {
  return CrossingsOfLine(x, true, useRing);
}

int32_t CLineCrossings::CrossingsAtNorthing(double y, bool useRing) {
  return CrossingsOfLine(y, false, useRing);
}

// alongEasting: the line is one of constant easting, so c (across) is the easting and p
// (along) the northing.
int32_t CLineCrossings::CrossingsOfLine(double line, bool alongEasting, bool useRing) {
  m_list.clear();
  const double t = m_pData->m_dSetting1;
  // Set once a stepped contour's extent reaches the line. The boundary ring is then left out,
  // since its blended values would soften the steps.
  bool steppedSpans = false;
  const int count = m_pData->GetCount();
  for (int ci = 0; ci < count; ++ci) {
    const CMapContour& con = *m_pData->GetContour(static_cast<size_t>(ci));
    const double lo = alongEasting ? con.m_dMinEasting : con.m_dMinNorthing;
    const double hi = alongEasting ? con.m_dMaxEasting : con.m_dMaxNorthing;
    // The stored extents reject most contours cheaply, so they must be up to date whenever points
    // have been changed.
    if (line < lo || line > hi) continue;
    const bool stepped = con.m_nContourType == CMapConList::ctStepped;
    if (stepped) steppedSpans = true;
    const int32_t n = std::min<int32_t>(
        con.m_nPoints, static_cast<int32_t>(std::min(con.m_Eastings.size(), con.m_Northings.size())));
    const double* c = alongEasting ? con.m_Eastings.data() : con.m_Northings.data();
    const double* p = alongEasting ? con.m_Northings.data() : con.m_Eastings.data();
    // A stepped crossing: passing from the high side to the low side puts the first value
    // before the position on a line of constant easting and after it on one of constant
    // northing, so the first value always lies left of the contour.
    auto stepCrossing = [&](double pos, bool highToLow) {
      const bool firstBefore = highToLow == alongEasting;
      // The two entries lie 0.01 apart so that sorting by position alone keeps their order, and
      // the value jumps within that short span.
      Add(pos, firstBefore ? con.m_dValue : con.m_dValue2);
      Add(pos + 0.01, firstBefore ? con.m_dValue2 : con.m_dValue);
    };
    // 1 or -1 for a point at least t to either side of the line, 0 for one closer than that, which
    // counts as lying on it.
    auto sideOf = [&](int32_t k) {
      const double d = c[k] - line;
      return d >= t ? 1 : (d <= -t ? -1 : 0);
    };
    int prevSide = 0;  // the last strict side walked (stepped contours)
    int32_t k = 0;
    while (k < n) {
      const int s = sideOf(k);
      if (s == 0) {
        // An ordinary contour gives one entry for each point on the line, so a stretch along the
        // line keeps its whole length at the contour's value.
        if (!stepped) {
          Add(p[k], con.m_dValue);
          ++k;
          continue;
        }
        int32_t last = k;
        while (last + 1 < n && sideOf(last + 1) == 0) ++last;
        const int after = last + 1 < n ? sideOf(last + 1) : 0;
        if (last > k) {
          // Along the line: at the run's last point, towards the side after it.
          if (after != 0) stepCrossing(p[last], after < 0);
          else if (prevSide != 0) stepCrossing(p[last], prevSide > 0);
        } else if (prevSide != 0) {
          // A single point on the line: the side the contour came from gives the direction, and
          // the side after it serves only when the contour starts here.
          stepCrossing(p[k], prevSide > 0);
        } else if (after != 0) {
          stepCrossing(p[k], after < 0);
        }
        if (after != 0) prevSide = after;
        k = last + 1;
        continue;
      }
      int32_t j = k + 1;
      while (j < n && sideOf(j) == s) ++j;
      // The contour ends on this side without reaching the line again.
      if (j >= n) break;
      // The next point lies on the line itself. It is left to the branch above, otherwise the same
      // crossing would be added twice.
      if (sideOf(j) == 0) {
        prevSide = s;
        k = j;
        continue;
      }
      const double dc = c[j] - c[j - 1];
      const double pos = std::fabs(dc) <= t ? 0.5 * (p[j - 1] + p[j])
                                            : p[j - 1] + (p[j] - p[j - 1]) * (line - c[j - 1]) / dc;
      if (stepped) stepCrossing(pos, s > 0);
      else Add(pos, con.m_dValue);
      prevSide = -s;
      k = j;
    }
  }
  if (useRing && !steppedSpans) {
    const size_t rn = m_ring.size();
    for (size_t k = 0; k < rn; ++k) {
      const RingPoint& r = m_ring[k];
      const double ck = alongEasting ? r.e : r.n;
      const double pk = alongEasting ? r.n : r.e;
      // A ring point on the line is entered itself; the segments touching it are skipped, here and
      // through the test of cq below, so that they add no second entry.
      if (std::fabs(ck - line) < t) {
        Add(pk, r.value);
        continue;
      }
      if (k == 0) continue;
      const RingPoint& q = m_ring[k - 1];
      const double cq = alongEasting ? q.e : q.n;
      const double pq = alongEasting ? q.n : q.e;
      if (std::fabs(cq - line) < t) continue;
      if ((cq - line > 0) == (ck - line > 0)) continue;
      const double dc = ck - cq;
      if (std::fabs(dc) <= t) {
        Add(0.5 * (pq + pk), 0.5 * (q.value + r.value));
      } else {
        // Unlike a contour, the ring changes value along its length, so the value is interpolated
        // as well as the position.
        const double f = (line - cq) / dc;
        Add(pq + (pk - pq) * f, q.value + (r.value - q.value) * f);
      }
    }
  }
  return static_cast<int32_t>(m_list.size());
}

// Linear between two entries; entries closer than the tolerance give their mean, which avoids
// dividing by almost nothing.
double CLineCrossings::Interp(const Entry& lo, const Entry& hi, double at) const {
  const double dp = hi.pos - lo.pos;
  if (std::fabs(dp) <= m_pData->m_dSetting1) return 0.5 * (lo.value + hi.value);
  return lo.value + (hi.value - lo.value) * (at - lo.pos) / dp;
}

// Fits a sorted list to the edge from a to b. Afterwards last is the entry at b, with kUnknown
// when no crossing lies at or beyond b, and first is the entry at a, or -1 when none lies at or
// before a. Entries outside first to last may remain in the list and must be ignored.
void CLineCrossings::ClipToEdge(double a, double b, int& first, int& last) {
  // No crossing range meets the edge: a lone kUnknown entry at b is left.
  if (m_list.empty() || b < m_list.front().pos || a > m_list.back().pos) {
    m_list.clear();
    Add(b, kUnknown);
    first = -1;
    last = 0;
    return;
  }
  const int n = static_cast<int>(m_list.size());
  int i = 0;
  while (i < n && m_list[i].pos < a) ++i;
  // The entry before a is overwritten by an interpolated one at a. Entries at 0 (value 10) and 40
  // (value 20) with a at 10 give {10, 12.5} in place of the first.
  if (i < n && m_list[i].pos == a) {
    first = i;
  } else if (i == 0) {
    first = -1;
  } else {
    // i < n here: the last position is at least a.
    m_list[i - 1] = {a, Interp(m_list[i - 1], m_list[i], a)};
    first = i - 1;
  }
  int k = std::max(i, 0);
  while (k < n && m_list[k].pos < b) ++k;
  if (k < n) {
    // The entry before k may be the one just placed at a. It lies on the same straight piece, so
    // the value at b comes out the same.
    if (m_list[k].pos != b) {
      // k is above 0: the first position is at most b.
      m_list[k] = {b, Interp(m_list[k - 1], m_list[k], b)};
    }
    last = k;
  } else {
    Add(b, kUnknown);
    last = static_cast<int>(m_list.size()) - 1;
  }
}

// Walks the rectangle anticlockwise from the south-west corner. Each corner belongs to two edges:
// the first scan pushes it, possibly as kUnknown, and the next scan settles it with its own entry
// or with the nearest known values on both edges. The default value is used only when these give
// nothing.
void CLineCrossings::BuildBoundaryRing(double west, double south, double east, double north,
                                       double defaultValue) {
  std::vector<RingPoint> ring;
  ring.reserve(std::max<size_t>(100, static_cast<size_t>(m_pData->GetCount())));
  // A value below zero counts as not set.
  auto known = [](double v) { return v >= 0; };
  // Settles a corner c from a (the scanned edge's entry at the corner, when aAt), p (the
  // ring point on the other edge, dp away) and q (the scanned edge's next entry, dq away).
  auto settle = [&](double& c, bool aAt, double a, bool hasP, double p, double dp, bool hasQ,
                    double q, double dq, bool onlyCorner) {
    // When both edges know the corner they share it equally; when only the scanned edge does, its
    // value is taken.
    if (aAt && known(a)) {
      c = known(c) ? 0.5 * (a + c) : a;
      return;
    }
    if (known(c)) return;
    // The scanned edge holds nothing but its corner, so the default is taken without looking at
    // the neighbour on the other edge.
    if (onlyCorner) {
      c = defaultValue;
      return;
    }
    const bool pk = hasP && known(p), qk = hasQ && known(q);
    if (pk && qk) {
      // Weighted by distance: p 10 at 30 away and q 20 at 10 away give 10 + 10 * 30 / 40 = 17.5.
      const double sum = dp + dq;
      c = p + (q - p) * (sum > 0 ? dp / sum : 0.5);
    } else if (pk) {
      c = p;
    } else {
      c = qk ? q : defaultValue;
    }
  };
  int first = 0, last = 0;

  // South edge, west to east.
  CrossingsAtNorthing(south, false);
  SortCrossings();
  ClipToEdge(west, east, first, last);
  // The south edge has no entry at its west end. The corner is held open here and settled last,
  // from the west edge.
  if (first == -1) ring.push_back({west, south, kUnknown});
  for (int i = std::max(first, 0); i <= last; ++i) ring.push_back({m_list[i].pos, south, m_list[i].value});

  // East edge, south to north; the corner (east, south) is the last ring point.
  CrossingsAtEasting(east, false);
  SortCrossings();
  ClipToEdge(south, north, first, last);
  {
    RingPoint& c = ring.back();
    const bool hasP = ring.size() >= 2;
    const RingPoint p = hasP ? ring[ring.size() - 2] : RingPoint{};
    const int qi = first >= 0 ? first + 1 : 0;
    const bool hasQ = qi <= last;
    settle(c.value, first >= 0, first >= 0 ? m_list[first].value : 0, hasP, p.value, east - p.e,
           hasQ, hasQ ? m_list[qi].value : 0, hasQ ? m_list[qi].pos - south : 0, false);
  }
  // An entry at the corner itself has gone into settle above, so it is not pushed again.
  for (int i = first >= 0 ? first + 1 : 0; i <= last; ++i)
    ring.push_back({east, m_list[i].pos, m_list[i].value});

  // North edge, east to west; the corner (east, north) is the last ring point.
  CrossingsAtNorthing(north, false);
  SortCrossings();
  ClipToEdge(west, east, first, last);
  {
    RingPoint& c = ring.back();
    const RingPoint p = ring.size() >= 2 ? ring[ring.size() - 2] : RingPoint{};
    // The list ascends while this edge is walked backwards, so the neighbour of the corner is the
    // entry before last.
    const int qi = last - 1;
    const bool hasQ = qi >= std::max(first, 0);
    settle(c.value, true, m_list[last].value, ring.size() >= 2, p.value, north - p.n, hasQ,
           hasQ ? m_list[qi].value : 0, hasQ ? east - m_list[qi].pos : 0,
           last - std::max(first, 0) == 0);
  }
  // Stops short of first, whose entry is the north-west corner pushed below; with first at -1 all
  // entries down to 0 are taken.
  for (int i = last - 1; i > first && i >= 0; --i) ring.push_back({m_list[i].pos, north, m_list[i].value});
  ring.push_back({west, north, first >= 0 ? m_list[first].value : kUnknown});

  // West edge, north to south; the corner (west, north) is the last ring point.
  CrossingsAtEasting(west, false);
  SortCrossings();
  ClipToEdge(south, north, first, last);
  {
    RingPoint& c = ring.back();
    const RingPoint p = ring.size() >= 2 ? ring[ring.size() - 2] : RingPoint{};
    const int qi = last - 1;
    const bool hasQ = qi >= std::max(first, 0);
    settle(c.value, true, m_list[last].value, ring.size() >= 2, p.value, p.e - west, hasQ,
           hasQ ? m_list[qi].value : 0, hasQ ? north - m_list[qi].pos : 0,
           last - std::max(first, 0) == 0);
  }
  for (int i = last - 1; i > first && i >= 0; --i) ring.push_back({west, m_list[i].pos, m_list[i].value});

  // The corner (west, south), the first ring point, from the west edge's entries.
  {
    // m_list still holds the west edge here, which is why it is cleared only afterwards. The
    // neighbour on the south edge is the second ring point.
    RingPoint& c = ring.front();
    const bool hasP = ring.size() >= 2;
    const RingPoint p = hasP ? ring[1] : RingPoint{};
    const int qi = first >= 0 ? first + 1 : 0;
    const bool hasQ = qi <= last && qi < static_cast<int>(m_list.size());
    settle(c.value, first >= 0, first >= 0 ? m_list[first].value : 0, hasP, p.value, p.e - west,
           hasQ, hasQ ? m_list[qi].value : 0, hasQ ? m_list[qi].pos - south : 0, false);
  }
  m_list.clear();

  m_ring.clear();
  m_ring.reserve(ring.size() + 1);
  // The last point is repeated in front, so that pairing each point with the one before it also
  // covers the segment that closes the ring.
  m_ring.push_back(ring.back());
  m_ring.insert(m_ring.end(), ring.begin(), ring.end());
}

// Where two neighbouring crossings have the same value and the flanks outside them slope opposite
// ways, a summit or hollow lies between; a point is added there so that the curve is not flat.
// Positions must be sorted and distinct, as they are divided by. New points go to the end of the
// list, so the caller has to sort again.
void CLineCrossings::AddCrestPoints() {
  const size_t n = m_list.size();
  if (n < 4) return;
  const double interval = m_pData->m_dSetting2;
  for (size_t i = 0; i + 3 < n; ++i) {
    // Copies, since push_back below may move the list. The loop runs to the old size and so never
    // examines added points.
    const Entry e0 = m_list[i], e1 = m_list[i + 1], e2 = m_list[i + 2], e3 = m_list[i + 3];
    if (!(std::fabs(e2.value - e1.value) < 1.0)) continue;
    // The strictly negative product also ensures that g and h differ in sign, so g - h below is
    // not zero.
    if (!((e1.value - e0.value) * (e3.value - e2.value) < -0.001)) continue;
    const double g = (e1.value - e0.value) / (e1.pos - e0.pos);
    const double h = (e3.value - e2.value) / (e3.pos - e2.pos);
    // The flanks are prolonged to where they meet, and a quarter of the height gained there is
    // used, at most 0.7 of the interval. Positions 0, 10, 30, 40 with values 10, 20, 20, 10 and
    // interval 10 give g 1, h -1, l 20 and r 2.5: a point at 20 with value 22.5.
    double l = (g * e1.pos - h * e2.pos) / (g - h);
    const double r = std::clamp(0.25 * g * (l - e1.pos), -0.7 * interval, 0.7 * interval);
    const double m = 0.33 * (e2.pos - e1.pos);
    // Keeps the point roughly in the middle third, away from both crossings, however uneven the
    // flanks are.
    if (l - e1.pos < m) l = e1.pos + m;
    else if (e2.pos - l < m) l = e2.pos - m;
    m_list.push_back({l, e1.value + r});
  }
}

// A cubic between two crossings leaves their range when a tangent points the other way or
// is much steeper than the interval (a lone hill's steep flank at the end of a long empty
// stretch dips the curve far below both contours). Such tangents are flattened or scaled
// down until the interval's curve runs monotonically from one crossing to the other (the
// Fritsch-Carlson bound); an interval between equal crossings stays level. Tangents that
// keep their interval monotonic are not touched.
void CLineCrossings::KeepBetweenKnots(int K, const double* ms) {
  double* T = m_tangent.data();
  // Neighbouring intervals share a tangent. A later interval only shrinks it or sets it to zero,
  // so the bound already met by the earlier one still holds.
  for (int k = 0; k < K; ++k) {
    const double m = ms[k];
    if (m == 0) {
      T[k] = T[k + 1] = 0;
      continue;
    }
    if (T[k] / m < 0) T[k] = 0;
    if (T[k + 1] / m < 0) T[k + 1] = 0;
    const double a = T[k] / m, b = T[k + 1] / m, r = a * a + b * b;
    // With m 1 and tangents 6 and 8, r is 100 and f 0.3, so the tangents become 1.8 and 2.4.
    if (r > 9) {
      const double f = 3 / std::sqrt(r);
      T[k] = f * a * m;
      T[k + 1] = f * b * m;
    }
  }
}

// Cleans the list, adds crest points, builds strictly ascending knots and evaluates either
// straight pieces or a smooth cubic at each position. Fewer than two usable knots leave kNoValue
// everywhere.
void CLineCrossings::InterpolateCrossings(int32_t n, const double* positions, double* values,
                                          double* slopes, bool linear) {
  for (int32_t i = 0; i < n; ++i) {
    values[i] = kNoValue;
    if (slopes) slopes[i] = 0;
  }
  if (m_list.size() < 2) return;
  const double t = m_pData->m_dSetting1;
  // Duplicates, judged against the entry before in the list as it stood.
  {
    size_t out = 1;
    double prev = m_list[0].pos;
    for (size_t i = 1; i < m_list.size(); ++i) {
      // prev moves on even past a dropped entry: with t 1, positions 0, 0.8 and 1.6 keep only 0,
      // although 1.6 lies further than t from it.
      const double here = m_list[i].pos;
      if (!(std::fabs(here - prev) <= t)) m_list[out++] = m_list[i];
      prev = here;
    }
    m_list.resize(out);
  }
  AddCrestPoints();
  // Crest points were appended at the end, and the knots need ascending order.
  SortCrossings();
  m_knotP.clear();
  m_knotZ.clear();
  m_knotP.push_back(m_list[0].pos);
  m_knotZ.push_back(m_list[0].value);
  for (size_t i = 1; i < m_list.size(); ++i) {
    // Knots end up more than t apart, which keeps the slope divisions below away from zero.
    if (m_list[i].pos - m_list[i - 1].pos > t) {
      m_knotP.push_back(m_list[i].pos);
      m_knotZ.push_back(m_list[i].value);
    }
  }
  const int K = static_cast<int>(m_knotP.size()) - 1;  // intervals
  if (K < 1) return;
  const double* P = m_knotP.data();
  const double* Z = m_knotZ.data();
  // m_slope[k + 2] is the slope of interval k, k from -2 to K + 1.
  m_slope.assign(static_cast<size_t>(K) + 4, 0.0);
  // Shifted by two so that ms[-2] and ms[-1] can hold the slopes extrapolated before the first
  // interval.
  double* ms = m_slope.data() + 2;
  for (int k = 0; k < K; ++k) ms[k] = (Z[k + 1] - Z[k]) / (P[k + 1] - P[k]);
  auto interval = [&](double x) {
    // Bracketing: the last knot belongs to the last interval.
    int k = static_cast<int>(std::upper_bound(P, P + K + 1, x) - P) - 1;
    return std::clamp(k, 0, K - 1);
  };
  if (linear) {
    for (int32_t i = 0; i < n; ++i) {
      const double x = positions[i];
      // Linear mode holds the end values outside the knots, with slope 0; the cubic leaves
      // kNoValue there.
      if (x < P[0]) {
        values[i] = Z[0];
      } else if (x > P[K]) {
        values[i] = Z[K];
      } else {
        const int k = interval(x);
        values[i] = Z[k] + ms[k] * (x - P[k]);
        if (slopes) slopes[i] = ms[k];
      }
    }
    return;
  }
  m_tangent.assign(static_cast<size_t>(K) + 1, 0.0);
  if (K == 1) {
    m_tangent[0] = m_tangent[1] = ms[0];
  } else {
    // Akima's method needs two slopes on either side of each knot, so the end slopes are continued
    // in a straight line: 2 and 3 at the start give 1 and then 0 before them.
    ms[-1] = 2 * ms[0] - ms[1];
    ms[-2] = 3 * ms[0] - 2 * ms[1];
    ms[K] = 2 * ms[K - 1] - ms[K - 2];
    ms[K + 1] = 3 * ms[K - 1] - 2 * ms[K - 2];
    for (int k = 0; k <= K; ++k) {
      const double w1 = std::fabs(ms[k + 1] - ms[k]);
      const double w2 = std::fabs(ms[k - 1] - ms[k - 2]);
      const double den = w1 + w2;
      // The side whose slopes change less gets more weight. Slopes 0, 0, 1, 3 around a knot give
      // w1 2, w2 0 and tangent 0, so a level stretch stays level up to its end. When neither side
      // changes, the plain mean avoids 0 / 0.
      m_tangent[k] = den <= kTiny ? 0.5 * (ms[k - 1] + ms[k]) : (w1 * ms[k - 1] + w2 * ms[k]) / den;
    }
  }
  KeepBetweenKnots(K, ms);
  const double* T = m_tangent.data();
  for (int32_t i = 0; i < n; ++i) {
    const double x = positions[i];
    if (x < P[0] || x > P[K]) continue;
    const int k = interval(x);
    const double h = P[k + 1] - P[k];
    if (h < kTiny) {
      values[i] = 0;
      continue;
    }
    const double dz = (Z[k + 1] - Z[k]) / h;
    // Coefficients of the cubic that meets value and tangent at both knots. When both tangents
    // equal dz, c and b vanish and the piece is straight.
    const double c = (3 * dz - 2 * T[k] - T[k + 1]) / h;
    const double b = (T[k] - 2 * dz + T[k + 1]) / (h * h);
    const double e = x - P[k];
    values[i] = Z[k] + T[k] * e + c * e * e + b * e * e * e;
    if (slopes) slopes[i] = T[k] + 2 * c * e + 3 * b * e * e;
  }
}

// Positive degrees turn anticlockwise with easting to the right and northing up: 90 degrees about
// the origin takes (1, 0) to (0, 1).
void CLineCrossings::RotateContours(double degrees, double centreE, double centreN) {
  const double th = degrees * M_PI / 180.0;
  const double cs = std::cos(th), sn = std::sin(th);
  auto turn = [&](double& e, double& n) {
    // Both offsets are taken before e is overwritten, since the new n needs the old e.
    const double de = e - centreE, dn = n - centreN;
    e = centreE + de * cs - dn * sn;
    n = centreN + dn * cs + de * sn;
  };
  const int count = m_pData->GetCount();
  for (int ci = 0; ci < count; ++ci) {
    CMapContour& con = *m_pData->GetContour(static_cast<size_t>(ci));
    const size_t np = std::min(con.m_Eastings.size(), con.m_Northings.size());
    for (size_t k = 0; k < np; ++k) turn(con.m_Eastings[k], con.m_Northings[k]);
    // The line scan and RegionValueAt skip contours by their extents, so stale ones would lose
    // crossings.
    con.CalcExtents();
  }
  for (RingPoint& r : m_ring) turn(r.e, r.n);
}

void CLineCrossings::SetClipMargin(CMapConData& data, int32_t west, int32_t south, int32_t east,
                                   int32_t north, int32_t percent) {
  if (!(west < east && south < north && percent >= 0)) return;
  // The margin is a percentage of each side's length: 1000 to 3000 with 10 percent gives 200 and
  // clips at 800 and 3200. An empty rectangle or a negative percentage leaves data untouched.
  const int64_t f = static_cast<int64_t>(east - west) * percent / 100;
  const int64_t g = static_cast<int64_t>(north - south) * percent / 100;
  auto fit = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
  };
  data.m_nClipWest = fit(west - f);
  data.m_nClipEast = fit(east + f);
  data.m_nClipSouth = fit(south - g);
  data.m_nClipNorth = fit(north + g);
  data.m_nClip = 1;
}

// The search does not stop at the first hit, so where regions overlap the last one in the list
// wins. A point in none gets the default value and type, and data of another contour type gives 0
// for both.
double CLineCrossings::RegionValueAt(double e, double n, int32_t& cls) const {
  cls = 0;
  if (m_pData->m_nContourType != CMapConList::ctRegion) return 0;
  double value = m_pData->m_dDefaultValue;
  cls = m_pData->m_nDefaultType;
  const int count = m_pData->GetCount();
  for (int ci = 0; ci < count; ++ci) {
    const CMapContour& con = *m_pData->GetContour(static_cast<size_t>(ci));
    if (e < con.m_dMinEasting || e > con.m_dMaxEasting || n < con.m_dMinNorthing ||
        n > con.m_dMaxNorthing)
      continue;
    const int32_t np = static_cast<int32_t>(
        std::min<size_t>({static_cast<size_t>(std::max(con.m_nPoints, 0)), con.m_Eastings.size(),
                          con.m_Northings.size()}));
    if (PointInPolygon(e, n, con.m_Eastings.data(), con.m_Northings.data(), np) >= 0) {
      value = con.m_dValue;
      // The class is kept as a double; adding 0.5 before the cast makes 2.9999 a 3 rather than a
      // 2.
      cls = static_cast<int32_t>(con.m_dValue2 + 0.5);
    }
  }
  return value;
}
