#include "radar/wedgehorizon.h"

#include "foundation/threading/parallelfor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>

namespace qvradar {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void WedgeHorizon::Clear() {
  std::vector<int16_t>().swap(m_Max);
  std::vector<int16_t>().swap(m_Group);
  std::vector<int16_t>().swap(m_Span);
  std::vector<double>().swap(m_Edge);
  std::vector<double>().swap(m_Slant);
  m_nWedges = m_nRings = m_nGroups = m_nSpans = 0;
}

void WedgeHorizon::Build(const std::vector<int32_t>& heights, const std::vector<int32_t>& xs,
                         const std::vector<int32_t>& ys, double e, double n, double zr, size_t budget,
                         unsigned threads) {
  Prepare(xs, ys, e, n, budget);
  if (Empty()) return;
  const size_t nx = xs.size(), ny = ys.size();
  // Bands of rows, each in order, taken by a stride of about 0.618 of them: the bands at
  // work at once lie far apart, their wedges and rings mostly differ, and the cores seldom
  // write to the same memory.
  constexpr size_t kBand = 16;
  const size_t bands = (ny + kBand - 1) / kBand;
  size_t stride = std::max<size_t>(1, static_cast<size_t>(0.618 * double(bands)));
  while (std::gcd(stride, bands) != 1) ++stride;
  qvma::ParallelFor(
      bands,
      [&](size_t b) {
        const size_t band = b * stride % bands, j0 = band * kBand, j1 = std::min(ny, j0 + kBand);
        // Each row's directions once: a row's northern neighbour's are the next row's own.
        thread_local std::vector<double> here, north;
        Directions(int32_t(j0), here);
        for (size_t j = j0; j < j1; ++j) {
          const bool last = j + 1 == ny;
          if (!last) Directions(int32_t(j + 1), north);
          AddRow(int32_t(j), heights.data() + j * nx, last ? nullptr : heights.data() + (j + 1) * nx, zr, here, north);
          here.swap(north);
        }
      },
      threads);
  Finish();
}

void WedgeHorizon::Finish() {
  std::vector<double>().swap(m_Slant);
  if (Empty()) return;
  m_nGroups = ((m_nRings - 1) >> kGroupShift) + 1;
  m_nSpans = ((m_nRings - 1) >> kSpanShift) + 1;
  m_Group.assign(size_t(m_nWedges) * m_nGroups, INT16_MIN);
  m_Span.assign(size_t(m_nWedges) * m_nSpans, INT16_MIN);
  for (int32_t w = 0; w < m_nWedges; ++w)
    for (int32_t r = 0; r < m_nRings; ++r) {
      const int16_t v = m_Max[size_t(w) * m_nRings + r];
      int16_t& g = m_Group[size_t(w) * m_nGroups + (r >> kGroupShift)];
      int16_t& span = m_Span[size_t(w) * m_nSpans + (r >> kSpanShift)];
      g = std::max(g, v), span = std::max(span, v);
    }
}

void WedgeHorizon::Prepare(const std::vector<int32_t>& xs, const std::vector<int32_t>& ys, double e,
                           double n, size_t budget) {
  Clear();
  const int32_t nx = static_cast<int32_t>(xs.size()), ny = static_cast<int32_t>(ys.size());
  if (nx < 2 || ny < 2) return;
  m_xs = &xs, m_ys = &ys, m_e = e, m_n = n;
  const double step = std::max<double>(xs[1] - xs[0], ys[1] - ys[0]);
  double far = 0;
  for (const double x : {double(xs.front()), double(xs.back())})
    for (const double y : {double(ys.front()), double(ys.back())}) far = std::max(far, std::hypot(x - e, y - n));
  // Rings a few steps wide, as many wedges as the budget leaves, and at least a few.
  m_Ring = 4 * step;
  m_nRings = static_cast<int32_t>(std::ceil((far + 1) / m_Ring)) + 1;
  while (m_Ring < far && budget / size_t(m_nRings) < 72) {
    m_Ring *= 2;
    m_nRings = static_cast<int32_t>(std::ceil((far + 1) / m_Ring)) + 1;
  }
  // Each wedge keeps its rings, their groups and spans, and its edge.
  // The budget counts 32-bit values; a wedge's are 16 bits each.
  const size_t perWedge = size_t(m_nRings) + (size_t(m_nRings - 1) >> kGroupShift) + 1 +
                          (size_t(m_nRings - 1) >> kSpanShift) + 1 + kEdgeValues;
  m_nWedges = static_cast<int32_t>(std::clamp<size_t>(2 * budget / perWedge, 8, 1 << 20));
  m_Max.assign(size_t(m_nWedges) * m_nRings, INT16_MIN);
  m_Edge.resize(2 * size_t(m_nWedges) + 2);
  m_Slant.resize(2 * size_t(m_nWedges));
  for (int32_t w = 0; w <= m_nWedges; ++w) {
    const double a = 2 * kPi * w / m_nWedges - kPi, c = std::cos(a), s = std::sin(a);
    m_Edge[2 * size_t(w)] = c, m_Edge[2 * size_t(w) + 1] = s;
    if (w < m_nWedges) m_Slant[2 * size_t(w)] = s / c, m_Slant[2 * size_t(w) + 1] = c / s;
  }
}

void WedgeHorizon::Directions(int32_t j, std::vector<double>& out) const {
  const std::vector<int32_t>& xs = *m_xs;
  const double dy = double((*m_ys)[size_t(j)]) - m_n;
  out.resize(xs.size());
  for (size_t i = 0; i < xs.size(); ++i) out[i] = std::atan2(dy, double(xs[i]) - m_e);
}

void WedgeHorizon::AddRow(int32_t j, const int32_t* row, const int32_t* next, double zr,
                          const std::vector<double>& here, const std::vector<double>& north) {
  if (Empty()) return;
  const std::vector<int32_t>& xs = *m_xs;
  const int32_t nx = static_cast<int32_t>(xs.size());
  const double dy = double((*m_ys)[size_t(j)]) - m_n;
  const double dy1 = next ? double((*m_ys)[size_t(j) + 1]) - m_n : 0.0;
  // Grid lines within 1 m of the radar are never cut.
  if (std::fabs(dy) > 1.0)
    for (int32_t i = 0; i + 1 < nx; ++i)
      AddSegment(false, dy, double(xs[size_t(i)]) - m_e, double(xs[size_t(i) + 1]) - m_e, here[size_t(i)],
                 here[size_t(i) + 1], row[i], row[i + 1], zr);
  if (!next) return;
  for (int32_t i = 0; i < nx; ++i) {
    const double q = double(xs[size_t(i)]) - m_e;
    if (std::fabs(q) > 1.0) AddSegment(true, q, dy, dy1, here[size_t(i)], north[size_t(i)], row[i], next[i], zr);
  }
}

void WedgeHorizon::AddSegment(bool column, double q, double u0, double u1, double t0, double t1, int32_t h0,
                              int32_t h1, double zr) {
  const Segment segment{q, u0, u1, double(h0), (double(h1) - double(h0)) / (u1 - u0), zr, column};
  if (column && q < 0) {
    // West of the radar a column meets the wedges' seam (due west) in the radar's row: the
    // directions run down to -pi south of it and from pi north of it.
    if (u0 < 0 && u1 > 0) {
      AddPiece(segment, u0, 0.0, t0, -kPi);
      AddPiece(segment, 0.0, u1, kPi, t1);
      return;
    }
    if (u1 == 0) t1 = -kPi;
  }
  AddPiece(segment, u0, u1, t0, t1);
}

// The piece a .. b of the segment (a < b), its ends' directions from the radar ta and tb
// (one way round, without the seam between them).
void WedgeHorizon::AddPiece(const Segment& g, double a, double b, double ta, double tb) {
  const double lo = std::min(ta, tb), hi = std::max(ta, tb);
  const double uLo = ta <= tb ? a : b, uHi = ta <= tb ? b : a;  // the ends at lo and hi
  const int32_t wedges = m_nWedges;
  const double width = 2 * kPi / wedges, q = g.q, aq = std::fabs(q);
  // Each wedge takes its rays and those a little beyond either edge, far more than the
  // rounding of a point's wedge and of its crossings' places.
  constexpr double kTurn = 1e-9;
  const int32_t wLo = static_cast<int32_t>(std::floor((lo - kTurn + kPi) / width));
  const int32_t wHi = static_cast<int32_t>(std::floor((hi + kTurn + kPi) / width));
  // Where edge w (counted on past either end of the wedges) meets the line, its rise over
  // the radar and its distance from it: within the piece by its ray, else at the piece's
  // end on its side.
  struct Place {
    double u, rise, d, slope;
  };
  const double* slant = m_Slant.data() + (g.column ? 0 : 1);
  auto edgeAt = [&](int32_t w) {
    const double A = w * width - kPi;
    double u;
    if (!(A > lo)) {
      u = uLo;
    } else if (!(A < hi)) {
      u = uHi;
    } else {
      const int32_t v = w < 0 ? w + wedges : w >= wedges ? w - wedges : w;
      u = std::clamp(q * slant[2 * size_t(v)], a, b);
    }
    const double rise = (g.h0 + g.per * (u - g.u0)) * 1e-3 - g.zr, d = std::sqrt(q * q + u * u);
    return Place{u, rise, d, rise / d};
  };
  const double steep = std::fabs(g.per) * 1e-3;  // the rise's change a metre along
  const double perRing = 1 / m_Ring;
  Place start = edgeAt(wLo);
  for (int32_t w = wLo; w <= wHi; ++w) {
    const Place end = edgeAt(w + 1);
    const Place& f = start.u <= end.u ? start : end;
    const Place& t = start.u <= end.u ? end : start;
    // The ray's slope over the part: where the terrain lies below the radar, the drop is
    // linear and positive and the distance convex, so the slope is steepest at an end;
    // elsewhere at most the highest rise over the nearest distance.
    const double nearest = f.u <= 0 && t.u >= 0 ? aq : std::min(f.d, t.d), farthest = std::max(f.d, t.d);
    const double top = std::max(f.rise, t.rise);
    const double slope = top < 0 ? std::max(f.slope, t.slope) : top / nearest;
    // The part grown by kTurn at its distance along the line (and a micrometre): there the
    // slope changes by at most (steep + |rise| / d) / d a metre.
    const double grow = 1e-6 + 2 * kTurn * farthest * farthest / aq;
    const double least = std::max(aq, nearest - grow), perLeast = 1 / least;
    const double rise = std::max(std::fabs(f.rise), std::fabs(t.rise)) + steep * grow;
    const double change = grow * (steep + rise * perLeast) * perLeast;
    // A crossing's rounded place may lie a little beyond its segment: a margin as the
    // pyramid's slopes have. The rings by a product, inside the micrometre's margin.
    const int16_t value = CoarseValue(SlopeUnits(slope + change + 1e-5 * perLeast));
    const int32_t r0 = std::max(0, static_cast<int32_t>((least - 1e-6) * perRing));
    const int32_t r1 = std::min(m_nRings - 1, static_cast<int32_t>((farthest + grow + 1e-6) * perRing));
    Keep(w < 0 ? w + wedges : w >= wedges ? w - wedges : w, r0, r1, value);
    start = end;
  }
}

void WedgeHorizon::Keep(int32_t wedge, int32_t r0, int32_t r1, int16_t value) {
  // Rounding up keeps the order, so the highest kept value is the highest value's.
  for (int32_t r = r0; r <= r1; ++r) {
    std::atomic_ref<int16_t> slot(m_Max[size_t(wedge) * m_nRings + r]);
    int16_t seen = slot.load(std::memory_order_relaxed);
    while (value > seen && !slot.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
  }
}

int32_t WedgeHorizon::WedgeOf(double dx, double dy) const {
  const double width = 2 * kPi / m_nWedges;
  const int32_t w = static_cast<int32_t>(std::floor((std::atan2(dy, dx) + kPi) / width));
  return ((w % m_nWedges) + m_nWedges) % m_nWedges;
}

}  // namespace qvradar
