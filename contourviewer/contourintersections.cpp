#include "contourviewer/contourintersections.h"

#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>

namespace {

constexpr double kShortestSquared = 2.220446049250313e-16;

size_t PointsOf(const CMapContour& c) {
  return std::min<size_t>({static_cast<size_t>(std::max(c.m_nPoints, 0)), c.m_Eastings.size(),
                           c.m_Northings.size()});
}

// A segment of contour A in its own frame: start p, unit direction u, length L.
struct FrameSegment {
  double px = 0, py = 0, ux = 0, uy = 0, length = 0;
};

// False for a segment of A too short to give a direction; the test skips it.
inline bool MakeFrame(double x0, double y0, double x1, double y1, FrameSegment& a) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double squared = dx * dx + dy * dy;
  if (squared < kShortestSquared) return false;
  a.length = std::sqrt(squared);
  a.ux = dx / a.length;
  a.uy = dy / a.length;
  a.px = x0;
  a.py = y0;
  return true;
}

// Whether the segment of B from q0 to q1 meets A's segment: t along A, s across it.
inline bool Meets(const FrameSegment& a, double q0x, double q0y, double q1x, double q1y) {
  const double t0 = (q0x - a.px) * a.ux + (q0y - a.py) * a.uy;
  const double s0 = (q0y - a.py) * a.ux - (q0x - a.px) * a.uy;
  const double t1 = (q1x - a.px) * a.ux + (q1y - a.py) * a.uy;
  const double s1 = (q1y - a.py) * a.ux - (q1x - a.px) * a.uy;
  if (s0 * s1 > 0) return false;
  if (t0 < 0 && t1 < 0) return false;
  if (t0 > a.length && t1 > a.length) return false;
  if (s0 * s1 < 0) {
    const double t = s0 / (s0 - s1) * (t1 - t0) + t0;
    return t >= 0 && t <= a.length;
  }
  if (s0 == 0 && s1 == 0) return true;
  if (s0 == 0) return t0 >= 0 && t0 <= a.length;
  return t1 >= 0 && t1 <= a.length;
}

// One segment of the data set for the index: its ends, its contour and the cells its
// widened box covers. Kept small: first touches of fresh memory cost more than the tests.
struct IndexedSegment {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int32_t contour = 0;
  int32_t cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
};

uint64_t PairKey(int32_t i, int32_t j) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(i)) << 32) | static_cast<uint32_t>(j);
}

}  // namespace

bool ContoursIntersect(const CMapContour* a, const CMapContour* b) {
  if (!a || !b) return false;
  const size_t na = PointsOf(*a), nb = PointsOf(*b);
  if (na == 0 || nb == 0) return false;
  for (size_t k = 1; k < na; ++k) {
    FrameSegment frame;
    if (!MakeFrame(a->m_Eastings[k - 1], a->m_Northings[k - 1], a->m_Eastings[k],
                   a->m_Northings[k], frame))
      continue;
    for (size_t m = 1; m < nb; ++m)
      if (Meets(frame, b->m_Eastings[m - 1], b->m_Northings[m - 1], b->m_Eastings[m],
                b->m_Northings[m]))
        return true;
  }
  return false;
}

std::vector<ContourPair> FindIntersectionsAllPairs(const CMapConList& set) {
  std::vector<ContourPair> pairs;
  const int32_t n = set.GetCount();
  for (int32_t i = 0; i < n; ++i)
    for (int32_t j = i + 1; j < n; ++j)
      if (ContoursIntersect(set.GetContour(static_cast<size_t>(i)),
                            set.GetContour(static_cast<size_t>(j))))
        pairs.push_back({i, j});
  return pairs;
}

std::vector<ContourPair> FindIntersections(const CMapConList& set) {
  const int32_t n = set.GetCount();
  size_t total = 0;
  for (int32_t k = 0; k < n; ++k)
    if (const CMapContour* c = set.GetContour(static_cast<size_t>(k)))
      total += std::max<size_t>(PointsOf(*c), 1) - 1;
  std::vector<IndexedSegment> segments;
  segments.reserve(total);
  double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
  for (int32_t k = 0; k < n; ++k) {
    const CMapContour* c = set.GetContour(static_cast<size_t>(k));
    if (!c) continue;
    const size_t m = PointsOf(*c);
    for (size_t p = 0; p < m; ++p) {
      const double x = c->m_Eastings[p], y = c->m_Northings[p];
      // Coordinates the cells cannot hold go the plain way.
      if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e100 || std::fabs(y) > 1e100)
        return FindIntersectionsAllPairs(set);
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
      if (p == 0) continue;
      IndexedSegment s;
      s.contour = k;
      s.x0 = c->m_Eastings[p - 1], s.y0 = c->m_Northings[p - 1], s.x1 = x, s.y1 = y;
      segments.push_back(s);
    }
  }
  if (segments.empty()) return {};

  // Boxes are widened by far more than the rounding of the exact test, so that two
  // segments it finds meeting always share a cell.
  const double magnitude =
      std::max({1.0, std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
  const double widen = 1e-7 * magnitude;
  const double originX = minX - 2 * widen, originY = minY - 2 * widen;
  const double spanX = maxX - minX + 4 * widen, spanY = maxY - minY + 4 * widen;

  std::vector<float> lengths;  // the cell size needs no more precision
  lengths.reserve(segments.size());
  for (const IndexedSegment& s : segments)
    lengths.push_back(static_cast<float>(std::sqrt((s.x1 - s.x0) * (s.x1 - s.x0) +
                                                   (s.y1 - s.y0) * (s.y1 - s.y0))));
  std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
  double cell = lengths[lengths.size() / 2];
  if (!(cell > 0)) cell = std::max(spanX, spanY) / std::sqrt(static_cast<double>(segments.size()));
  cell = std::max(cell, 4 * widen);

  // Few enough cells and filed entries for the memory of a few copies of the segments.
  const double cellBudget = 4.0 * static_cast<double>(segments.size()) + 64.0;
  const double entryBudget = 16.0 * static_cast<double>(segments.size()) + 1e6;
  int32_t nx = 1, ny = 1;
  size_t entries = 0;
  for (;;) {
    const double fx = std::floor(spanX / cell) + 1, fy = std::floor(spanY / cell) + 1;
    if (fx * fy > cellBudget) {
      cell *= 2;
      continue;
    }
    nx = static_cast<int32_t>(fx), ny = static_cast<int32_t>(fy);
    auto cellOf = [cell](double v, double origin, int32_t count) {
      const double f = std::floor((v - origin) / cell);
      return static_cast<int32_t>(std::clamp(f, 0.0, static_cast<double>(count - 1)));
    };
    double filed = 0;
    for (IndexedSegment& s : segments) {
      s.cx0 = cellOf(std::min(s.x0, s.x1) - widen, originX, nx);
      s.cx1 = cellOf(std::max(s.x0, s.x1) + widen, originX, nx);
      s.cy0 = cellOf(std::min(s.y0, s.y1) - widen, originY, ny);
      s.cy1 = cellOf(std::max(s.y0, s.y1) + widen, originY, ny);
      filed += static_cast<double>(s.cx1 - s.cx0 + 1) * (s.cy1 - s.cy0 + 1);
    }
    if (filed > entryBudget) {
      cell *= 2;
      continue;
    }
    entries = static_cast<size_t>(filed);
    break;
  }

  // The cells' segments in segment order (and so in contour order), counted then filed.
  const size_t cells = static_cast<size_t>(nx) * static_cast<size_t>(ny);
  std::vector<uint32_t> start(cells + 1, 0);
  for (const IndexedSegment& s : segments)
    for (int32_t cy = s.cy0; cy <= s.cy1; ++cy)
      for (int32_t cx = s.cx0; cx <= s.cx1; ++cx) ++start[static_cast<size_t>(cy) * nx + cx + 1];
  for (size_t c = 0; c < cells; ++c) start[c + 1] += start[c];
  std::vector<uint32_t> filed(entries);
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  for (uint32_t id = 0; id < segments.size(); ++id) {
    const IndexedSegment& s = segments[id];
    for (int32_t cy = s.cy0; cy <= s.cy1; ++cy)
      for (int32_t cx = s.cx0; cx <= s.cx1; ++cx) filed[next[static_cast<size_t>(cy) * nx + cx]++] = id;
  }

  std::unordered_set<uint64_t> found;
  std::vector<ContourPair> pairs;
  for (int32_t cy = 0; cy < ny; ++cy) {
    for (int32_t cx = 0; cx < nx; ++cx) {
      const size_t c = static_cast<size_t>(cy) * nx + cx;
      for (uint32_t e = start[c]; e < start[c + 1]; ++e) {
        const IndexedSegment& a = segments[filed[e]];
        FrameSegment frame;
        bool framed = false;
        for (uint32_t f = e + 1; f < start[c + 1]; ++f) {
          const IndexedSegment& b = segments[filed[f]];
          if (b.contour == a.contour) continue;
          // Each pair of segments once: in the first cell both boxes cover.
          if (std::max(a.cx0, b.cx0) != cx || std::max(a.cy0, b.cy0) != cy) continue;
          if (a.cx1 < b.cx0 || b.cx1 < a.cx0 || a.cy1 < b.cy0 || b.cy1 < a.cy0) continue;
          const uint64_t key = PairKey(a.contour, b.contour);
          if (!found.empty() && found.count(key)) continue;
          if (!framed) {
            // A segment of A too short to give a direction is skipped, as the loop does.
            if (!MakeFrame(a.x0, a.y0, a.x1, a.y1, frame)) break;
            framed = true;
          }
          if (Meets(frame, b.x0, b.y0, b.x1, b.y1)) {
            found.insert(key);
            pairs.push_back({a.contour, b.contour});
          }
        }
      }
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const ContourPair& l, const ContourPair& r) {
    return l.first != r.first ? l.first < r.first : l.second < r.second;
  });
  return pairs;
}

int32_t CheckIntersections(const CMapConList& set) {
  if (set.m_nDataType != CMapConList::dtHeight) {
    plat::MessageBox("Only height data can be checked.", {}, plat::Buttons::Ok,
                     plat::Icon::Information);
    return -1;
  }
  const std::vector<ContourPair> pairs = FindIntersections(set);
  for (const ContourPair& p : pairs) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "Intersection found between contour %d and contour %d\n"
                  "\nDo you want to continue finding intersections?",
                  static_cast<int>(p.first + 1), static_cast<int>(p.second + 1));
    if (plat::MessageBox(text, {}, plat::Buttons::YesNo, plat::Icon::Question) != plat::IdYes) {
      plat::MessageBox("The first of the intersecting contours has been selected.", {},
                       plat::Buttons::Ok, plat::Icon::Information);
      return p.first;
    }
  }
  if (pairs.empty())
    plat::MessageBox("No intersecting contours were found.", {}, plat::Buttons::Ok,
                     plat::Icon::Information);
  return -1;
}
