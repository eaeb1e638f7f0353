/*
 * Builds closed regions out of traced lines in two stages run by Convert. JoinRings takes the
 * lines out of the set, keeps those that already close and walks the others end to end into rings,
 * with EndIndex finding the ends nearby and ChooseContinuation picking the branch. OrderRegions
 * then sorts the rings by containment through PlacingOrder and refills the set. A failure in
 * either stage goes through Fail, which empties the set and stores the error. DropDefaultRegions
 * is a separate step that relies on the outermost-first order.
 */
#include "gridviewer/steptoregion.h"

#include "foundation/geometry/pointinpolygon.h"
#include "foundation/threading/parallelfor.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

constexpr double kZero = 2.220446049250313e-16;
constexpr double kPi = 3.14159265358979323846;
// A line borders one area on each side, so it can serve in two rings; these bits mark which of its
// sides are taken.
enum : uint8_t { kLeftUsed = 1, kRightUsed = 2 };

// The line ends of the open contours filed by squares of the tolerance's size, so that the
// ends near a point are found among the nine squares round it.
class EndIndex {
 public:
  struct End {
    size_t contour;
    bool last;
  };
  // Squares as wide as the tolerance put two coinciding points at most one square apart on each
  // axis: at 1.1, eastings 10.9 and 11.5 fall in squares 9 and 10. Each line needs at least one
  // point and a correct m_nPoints.
  EndIndex(const std::vector<std::unique_ptr<CMapContour>>& lines, double tolerance)
      : m_dCell(tolerance > 0 ? tolerance : 1.0) {
    m_Map.reserve(2 * lines.size());
    for (size_t k = 0; k < lines.size(); ++k) {
      const CMapContour& c = *lines[k];
      const size_t n = static_cast<size_t>(c.m_nPoints);
      m_Map[Key(Square(c.m_Eastings[0]), Square(c.m_Northings[0]))].push_back({k, false});
      m_Map[Key(Square(c.m_Eastings[n - 1]), Square(c.m_Northings[n - 1]))].push_back({k, true});
    }
  }
  template <class F>
  void Near(double x, double y, const F& f) const {
    const int64_t sx = Square(x), sy = Square(y);
    for (int64_t ix = sx - 1; ix <= sx + 1; ++ix)
      for (int64_t iy = sy - 1; iy <= sy + 1; ++iy) {
        auto it = m_Map.find(Key(ix, iy));
        if (it == m_Map.end()) continue;
        // Ends found here are merely near, and different squares may share a key, so f must test
        // the coordinates itself.
        for (const End& e : it->second) f(e);
      }
  }

 private:
  int64_t Square(double v) const { return static_cast<int64_t>(std::floor(v / m_dCell)); }
  static uint64_t Key(int64_t ix, int64_t iy) {
    return static_cast<uint64_t>(ix) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(iy);
  }
  double m_dCell;
  std::unordered_map<uint64_t, std::vector<End>> m_Map;
};

// Takes over both point lists. Their size is read before they are moved, and the extents are
// calculated once the points are in the region.
std::unique_ptr<CMapContour> RegionOf(double value, std::vector<double>&& x,
                                      std::vector<double>&& y) {
  auto region = std::make_unique<CMapContour>(value, 0.0, static_cast<int32_t>(x.size()),
                                              CMapConList::ctRegion);
  region->m_Eastings = std::move(x);
  region->m_Northings = std::move(y);
  region->CalcExtents();
  return region;
}

}  // namespace

int CStepToRegion::Direction(double x0, double y0, double x1, double y1) {
  const double dx = x1 - x0, dy = y1 - y0;
  // Only the signs count, not the slope: a step of 1 east and 100 north is north-east, code 3. The
  // codes run anticlockwise.
  const int sx = dx > kZero ? 1 : (dx < -kZero ? -1 : 0);
  const int sy = dy > kZero ? 1 : (dy < -kZero ? -1 : 0);
  static const int kCode[3][3] = {
      // sy: -1, 0, +1
      {7, 6, 5},  // sx -1
      {0, 0, 4},  // sx 0
      {1, 2, 3},  // sx +1
  };
  return kCode[sx + 1][sy + 1];
}

// Files each candidate under the direction of its first step, then tries the directions in turn
// from the back direction. A later candidate with the same direction replaces the earlier one. The
// result points into candidates, so it is good only until that list changes.
const CStepToRegion::Candidate* CStepToRegion::ChooseContinuation(
    bool left, int backDirection, const std::vector<Candidate>& candidates) {
  const Candidate* filed[8] = {};
  for (const Candidate& c : candidates) {
    const CMapContour& k = *c.contour;
    const size_t n = static_cast<size_t>(k.m_nPoints);
    if (n < 2) continue;
    const size_t from = c.forward ? 0 : n - 1, to = c.forward ? 1 : n - 2;
    filed[Direction(k.m_Eastings[from], k.m_Northings[from], k.m_Eastings[to], k.m_Northings[to])] =
        &c;
  }
  // A ring heading east has back direction 6; with the region on the left it tries 5 (north-west),
  // 4 (north), 3 and so on. Turn 0 is left out, so a line leading straight back is not chosen.
  // Adding 8 keeps the remainder from being negative: 0 - 1 gives 7.
  for (int turn = 1; turn < 8; ++turn) {
    const int d = ((left ? backDirection - turn : backDirection + turn) % 8 + 8) % 8;
    if (filed[d]) return filed[d];
  }
  return nullptr;
}

// Adds up the turns between successive bearings, taken clockwise from north. A simple closed ring
// comes to +2 pi clockwise and -2 pi anticlockwise; the square (0,0), (0,1), (1,1), (1,0), (0,0)
// makes four turns of +pi/2. The last point has to repeat the first.
bool CStepToRegion::IsClockwise(const double* x, const double* y, size_t n) {
  if (n < 2) return false;
  double sum = 0, firstBearing = 0, last = 0;
  bool started = false, lastHasLength = false;
  for (size_t i = 0; i + 1 < n; ++i) {
    const double dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
    lastHasLength = dx != 0 || dy != 0;
    // A step without length has no bearing; atan2(0, 0) would pass for due north and add false
    // turns.
    if (!lastHasLength) continue;
    double b = std::atan2(dx, dy);
    if (b < 0) b += 2 * kPi;
    if (started) {
      double turn = b - last;
      // Takes the short way round: from 350 to 10 degrees is +20, not -340.
      if (turn > kPi) turn -= 2 * kPi;
      if (turn < -kPi) turn += 2 * kPi;
      sum += turn;
    } else {
      firstBearing = b;
      started = true;
    }
    last = b;
  }
  if (started && lastHasLength) {
    double turn = firstBearing - last;
    if (turn > kPi) turn -= 2 * kPi;
    if (turn < -kPi) turn += 2 * kPi;
    sum += turn;
  }
  return sum > 0;
}

bool CStepToRegion::IsClockwise(const CMapContour& c) {
  return IsClockwise(c.m_Eastings.data(), c.m_Northings.data(),
                     std::min(c.m_Eastings.size(), c.m_Northings.size()));
}

bool CStepToRegion::TouchesEdge(const CMapContour& c, double west, double south, double east,
                                double north) {
  // Easting and northing are tested separately, so a point on the extension of an edge counts too.
  for (size_t k = 0; k < c.m_Eastings.size() && k < c.m_Northings.size(); ++k)
    if (c.m_Eastings[k] == west || c.m_Eastings[k] == east || c.m_Northings[k] == south ||
        c.m_Northings[k] == north)
      return true;
  return false;
}

bool CStepToRegion::Fail(CMapConList& set, int32_t error, const std::string& text) {
  m_nError = error;
  m_strError = text;
  set.m_Contours.clear();
  // The current contour may be one of those just deleted.
  set.m_pCurrent = nullptr;
  return false;
}

bool CStepToRegion::Convert(CMapConList& set, double tolerance) {
  return JoinRings(set, tolerance) && OrderRegions(set);
}

bool CStepToRegion::JoinRings(CMapConList& set, double tolerance) {
  m_nError = 0;
  m_strError.clear();
  // A test on each axis, not of distance: at 1.1, points 1 apart both ways coincide although they
  // lie 1.41 apart. At a tolerance of 0 not even equal points would.
  auto coincide = [tolerance](double ax, double ay, double bx, double by) {
    return std::fabs(ax - bx) < tolerance && std::fabs(ay - by) < tolerance;
  };

  // 1. Closed lines enclose the area on their inner side.
  std::vector<std::unique_ptr<CMapContour>> regions, open;
  for (std::unique_ptr<CMapContour>& c : set.m_Contours) {
    const size_t n = std::min(c->m_Eastings.size(), c->m_Northings.size());
    // EndIndex, the walk below and ChooseContinuation go by m_nPoints, so it is set to what both
    // lists hold.
    c->m_nPoints = static_cast<int32_t>(n);
    if (n < 2) continue;
    if (!coincide(c->m_Eastings[0], c->m_Northings[0], c->m_Eastings[n - 1],
                  c->m_Northings[n - 1])) {
      open.push_back(std::move(c));
      continue;
    }
    // Makes the ring close exactly, not just within the tolerance.
    c->m_Eastings[0] = c->m_Eastings[n - 1];
    c->m_Northings[0] = c->m_Northings[n - 1];
    // The inside of a clockwise line is on its right, so a line with 0.03 left and 0.4 right
    // becomes a region of 0.4 when clockwise and of 0.03 otherwise.
    const double value = IsClockwise(*c) ? c->m_dValue2 : c->m_dValue;
    if (value < 0) continue;  // the outside of the outline
    c->m_dValue = value;
    c->m_dValue2 = 0;
    c->m_nContourType = CMapConList::ctRegion;
    regions.push_back(std::move(c));
  }
  set.m_Contours.clear();
  set.m_pCurrent = nullptr;

  // 2. Open lines joined into rings, each side of a line used once. Sides beyond the
  // outline are no area and never start or continue a ring.
  std::vector<uint8_t> used(open.size(), 0);
  for (size_t k = 0; k < open.size(); ++k) {
    if (open[k]->m_dValue < 0) used[k] |= kLeftUsed;
    if (open[k]->m_dValue2 < 0) used[k] |= kRightUsed;
  }
  // The index stores positions in open, which must keep its order from here on.
  const EndIndex ends(open, tolerance);
  // Used bits are never cleared, so the cursors need only move forward. Right sides start rings
  // once no unused left side remains.
  size_t leftCursor = 0, rightCursor = 0;
  std::vector<double> rx, ry;
  std::vector<Candidate> candidates;
  for (;;) {
    while (leftCursor < open.size() && (used[leftCursor] & kLeftUsed)) ++leftCursor;
    bool left = true;
    size_t start = leftCursor;
    if (start == open.size()) {
      while (rightCursor < open.size() && (used[rightCursor] & kRightUsed)) ++rightCursor;
      if (rightCursor == open.size()) break;
      start = rightCursor;
      left = false;
    }
    const CMapContour& first = *open[start];
    const double c = left ? first.m_dValue : first.m_dValue2;
    used[start] |= left ? kLeftUsed : kRightUsed;
    rx = first.m_Eastings;
    ry = first.m_Northings;
    // Each pass takes up one more unused side or fails, so the walk must end.
    while (!coincide(rx.back(), ry.back(), rx.front(), ry.front())) {
      const double lx = rx.back(), ly = ry.back();
      candidates.clear();
      ends.Near(lx, ly, [&](const EndIndex::End& e) {
        const CMapContour& k = *open[e.contour];
        const size_t n = static_cast<size_t>(k.m_nPoints);
        // When both ends of a line lie near the ring's end, only its first point counts, so the
        // line is not offered in both directions.
        const bool firstMeets = coincide(k.m_Eastings[0], k.m_Northings[0], lx, ly);
        if (!e.last) {
          if (!firstMeets) return;
          const bool ok = left ? (!(used[e.contour] & kLeftUsed) && k.m_dValue == c)
                               : (!(used[e.contour] & kRightUsed) && k.m_dValue2 == c);
          if (ok) candidates.push_back({&k, true, e.contour});
        } else if (!firstMeets && coincide(k.m_Eastings[n - 1], k.m_Northings[n - 1], lx, ly)) {
          // Walked backwards, a line has its sides exchanged: the ring's left is the line's right,
          // so value and used bit come from the other side.
          const bool ok = left ? (!(used[e.contour] & kRightUsed) && k.m_dValue2 == c)
                               : (!(used[e.contour] & kLeftUsed) && k.m_dValue == c);
          if (ok) candidates.push_back({&k, false, e.contour});
        }
      });
      // At least two points are present, since shorter lines were left out above; m - 2 is
      // therefore a valid index.
      const size_t m = rx.size();
      const int back = Direction(lx, ly, rx[m - 2], ry[m - 2]);
      const Candidate* next = ChooseContinuation(left, back, candidates);
      if (!next) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "A roughness area boundary (%.4f) ends at %.2f, %.2f without a "
                      "continuation.",
                      c, lx, ly);
        return Fail(set, errOpenRing, text);
      }
      const CMapContour& k = *next->contour;
      const size_t index = next->index;
      if (next->forward) {
        rx.insert(rx.end(), k.m_Eastings.begin(), k.m_Eastings.end());
        ry.insert(ry.end(), k.m_Northings.begin(), k.m_Northings.end());
      } else {
        rx.insert(rx.end(), k.m_Eastings.rbegin(), k.m_Eastings.rend());
        ry.insert(ry.end(), k.m_Northings.rbegin(), k.m_Northings.rend());
      }
      // A left ring going forward or a right ring going backward uses up the line's left side; the
      // other two cases use its right.
      used[index] |= (left == next->forward) ? kLeftUsed : kRightUsed;
    }
    // A ring that went round the outside of its area runs the wrong way and is dropped.
    rx.back() = rx.front();
    ry.back() = ry.front();
    const bool clockwise = IsClockwise(rx.data(), ry.data(), rx.size());
    // Round its own area a left ring runs anticlockwise and a right ring clockwise, so the two
    // flags differ in a ring that is kept.
    if (left != clockwise) regions.push_back(RegionOf(c, std::move(rx), std::move(ry)));
    rx.clear();
    ry.clear();
  }

  set.m_Contours = std::move(regions);
  set.m_pCurrent = set.m_Contours.empty() ? nullptr : set.m_Contours.back().get();
  return true;
}

bool CStepToRegion::OrderRegions(CMapConList& set) {
  // 3. Outermost first.
  std::vector<std::unique_ptr<CMapContour>> regions = std::move(set.m_Contours);
  set.m_Contours.clear();
  std::vector<CMapContour*> list;
  for (auto& r : regions) list.push_back(r.get());
  std::vector<size_t> order;
  // order holds positions in regions, which keeps ownership until the refill. PlacingOrder puts
  // the innermost first, hence the reverse walk below; when it fails, order still holds the
  // regions it could place, and the message counts the rest.
  if (!PlacingOrder(list, order, m_nThreads)) {
    char text[160];
    std::snprintf(text, sizeof text, "%zu roughness areas overlap and cannot be nested.",
                  regions.size() - order.size());
    return Fail(set, errOverlap, text);
  }
  set.ResetLevelRange();
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    set.WidenLevels(regions[*it]->m_dValue);
    set.AddContour(std::move(regions[*it]));
  }
  return true;
}

// Repeatedly places the regions that hold no unplaced one. For A round B round C, holds is 2, 1,
// 0: C goes first, which lowers A to 1 and B to 0, then B, then A. One point stands for each
// region, which presumes rings that do not cross.
bool CStepToRegion::PlacingOrder(const std::vector<CMapContour*>& regions,
                                 std::vector<size_t>& order, uint32_t threads) {
  const size_t n = regions.size();
  // containedBy[a]: the regions that contain a's first point, found for each a on its own
  // (on every core); holds[b]: how many regions not yet placed b contains. The boxes are
  // compared before the points are tested.
  std::vector<std::vector<size_t>> containedBy(n);
  qvma::ParallelFor(
      n,
      [&](size_t a) {
        // Each call writes only containedBy[a], so the threads need no lock; holds takes counts
        // from many regions and is therefore filled afterwards.
        const CMapContour& A = *regions[a];
        if (A.m_Eastings.empty()) return;
        const double px = A.m_Eastings[0], py = A.m_Northings[0];
        for (size_t b = 0; b < n; ++b) {
          if (a == b) continue;
          const CMapContour& B = *regions[b];
          if (!(px > B.m_dMinEasting && px < B.m_dMaxEasting && py > B.m_dMinNorthing &&
                py < B.m_dMaxNorthing))
            continue;
          if (PointInPolygon(px, py, B.m_Eastings.data(), B.m_Northings.data(),
                             static_cast<int32_t>(B.m_Eastings.size())) == 1)
            containedBy[a].push_back(b);
        }
      },
      threads);
  std::vector<size_t> holds(n, 0);
  for (const std::vector<size_t>& by : containedBy)
    for (size_t b : by) ++holds[b];
  std::vector<bool> placed(n, false);
  order.clear();
  order.reserve(n);
  while (order.size() < n) {
    const size_t before = order.size();
    for (size_t a = 0; a < n; ++a) {
      if (placed[a] || holds[a] != 0) continue;
      placed[a] = true;
      order.push_back(a);
      for (size_t b : containedBy[a]) --holds[b];
    }
    if (order.size() == before) return false;  // rings that hold each other
  }
  return true;
}

void CStepToRegion::DropDefaultRegions(CMapConList& set, double west, double south, double east,
                                       double north) {
  const double v = set.m_dDefaultValue;
  auto& list = set.m_Contours;
  // With a default of 0.03, the values 0.03, 0.03, 0.4, 0.03 lose the first two wherever they lie,
  // and the fourth only if it touches an edge. Otherwise it stays, since it may lie inside a
  // region of another value.
  size_t lead = 0;
  while (lead < list.size() && list[lead]->m_dValue == v) ++lead;
  list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(lead));
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::unique_ptr<CMapContour>& c) {
                              return c->m_dValue == v && TouchesEdge(*c, west, south, east, north);
                            }),
             list.end());
  // The earlier current contour may have been erased, so the pointer is set anew.
  set.m_pCurrent = list.empty() ? nullptr : list.back().get();
}
