#include "radar/wedgehorizon.h"

#include "foundation/threading/parallelfor.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qvradar {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void WedgeHorizon::Clear() {
  std::vector<int16_t>().swap(m_Max);
  std::vector<int16_t>().swap(m_Group);
  std::vector<int16_t>().swap(m_Span);
  std::vector<double>().swap(m_Edge);
  m_nWedges = m_nRings = m_nGroups = m_nSpans = 0;
}

void WedgeHorizon::Build(const std::vector<int32_t>& heights, const std::vector<int32_t>& xs,
                         const std::vector<int32_t>& ys, double e, double n, double zr, size_t budget,
                         unsigned threads) {
  Prepare(xs, ys, e, n, budget);
  if (Empty()) return;
  const size_t nx = xs.size(), ny = ys.size();
  qvma::ParallelFor(
      ny,
      [&](size_t j) {
        AddRow(int32_t(j), heights.data() + j * nx, j + 1 < ny ? heights.data() + (j + 1) * nx : nullptr, zr);
      },
      threads);
  Finish();
}

void WedgeHorizon::Finish() {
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
  for (int32_t w = 0; w <= m_nWedges; ++w) {
    const double a = 2 * kPi * w / m_nWedges - kPi;
    m_Edge[2 * size_t(w)] = std::cos(a), m_Edge[2 * size_t(w) + 1] = std::sin(a);
  }
}

void WedgeHorizon::AddRow(int32_t j, const int32_t* row, const int32_t* next, double zr) {
  if (Empty()) return;
  const std::vector<int32_t>& xs = *m_xs;
  const int32_t nx = static_cast<int32_t>(xs.size());
  const double dy = double((*m_ys)[size_t(j)]) - m_n;
  // Grid lines within 1 m of the radar are never cut.
  if (std::fabs(dy) > 1.0)
    for (int32_t i = 0; i + 1 < nx; ++i)
      AddSegment(false, dy, double(xs[size_t(i)]) - m_e, double(xs[size_t(i) + 1]) - m_e, row[i], row[i + 1], zr);
  if (!next) return;
  const double dy1 = double((*m_ys)[size_t(j) + 1]) - m_n;
  for (int32_t i = 0; i < nx; ++i) {
    const double q = double(xs[size_t(i)]) - m_e;
    if (std::fabs(q) > 1.0) AddSegment(true, q, dy, dy1, row[i], next[i], zr);
  }
}

void WedgeHorizon::AddSegment(bool column, double q, double u0, double u1, int32_t h0, int32_t h1,
                              double zr) {
  auto angle = [&](double u) { return column ? std::atan2(u, q) : std::atan2(q, u); };
  if (column && q < 0) {
    // West of the radar a column meets the wedges' seam (due west) in the radar's row: the
    // angles run down to -pi south of it and from pi north of it.
    if (u0 < 0 && u1 > 0) {
      AddPiece(column, q, u0, 0.0, angle(u0), -kPi, u0, u1, h0, h1, zr);
      AddPiece(column, q, 0.0, u1, kPi, angle(u1), u0, u1, h0, h1, zr);
      return;
    }
    if (u1 == 0) {
      AddPiece(column, q, u0, u1, angle(u0), -kPi, u0, u1, h0, h1, zr);
      return;
    }
  }
  AddPiece(column, q, u0, u1, angle(u0), angle(u1), u0, u1, h0, h1, zr);
}

// The piece a .. b of the segment (a < b), its ends' directions from the radar ta and tb
// (one way round, without the seam between them).
void WedgeHorizon::AddPiece(bool column, double q, double a, double b, double ta, double tb, double u0,
                            double u1, int32_t h0, int32_t h1, double zr) {
  const double lo = std::min(ta, tb), hi = std::max(ta, tb);
  const double uLo = ta <= tb ? a : b, uHi = ta <= tb ? b : a;  // the ends at lo and hi
  const int32_t wedges = m_nWedges;
  const double width = 2 * kPi / wedges;
  // Each wedge takes its rays and those a little beyond either edge, far more than the
  // rounding of a point's wedge and of its crossings' places.
  constexpr double kTurn = 1e-9;
  const int32_t wLo = static_cast<int32_t>(std::floor((lo - kTurn + kPi) / width));
  const int32_t wHi = static_cast<int32_t>(std::floor((hi + kTurn + kPi) / width));
  // Where edge w (counted on past either end of the wedges) meets the line: within the
  // piece by its ray, else at the piece's end on its side.
  auto edgeAt = [&](int32_t w) {
    const double A = 2 * kPi * w / wedges - kPi;
    if (!(A > lo)) return uLo;
    if (!(A < hi)) return uHi;
    const size_t v = size_t(((w % wedges) + wedges) % wedges) * 2;
    const double c = m_Edge[v], s = m_Edge[v + 1];
    return column ? q * s / c : q * c / s;
  };
  const double per = (double(h1) - double(h0)) / (u1 - u0);  // mm a metre along the segment
  for (int32_t w = wLo; w <= wHi; ++w) {
    const double ea = edgeAt(w), eb = edgeAt(w + 1);
    double from = std::min(ea, eb), to = std::max(ea, eb);
    // kTurn at the edge's distance, along the line.
    const double grow = 1e-6 + 2 * kTurn * (q * q + std::max(from * from, to * to)) / std::fabs(q);
    from = std::max(a, from - grow), to = std::min(b, to + grow);
    if (from > to) continue;
    // The ray's slope over the part: where the terrain lies below the radar, the drop is
    // linear and positive and the distance convex, so the slope is steepest at an end;
    // elsewhere at most the highest rise over the nearest distance.
    const double rf = (h0 + per * (from - u0)) / 1000 - zr, rt = (h0 + per * (to - u0)) / 1000 - zr;
    const double df = std::sqrt(q * q + from * from), dt = std::sqrt(q * q + to * to);
    const double nearest = from <= 0 && to >= 0 ? std::fabs(q) : std::min(df, dt);
    const double slope = std::max(rf, rt) < 0 ? std::max(rf / df, rt / dt) : std::max(rf, rt) / nearest;
    // A crossing's rounded place may lie a little beyond the part: a margin as the
    // pyramid's slopes have.
    const int16_t value = CoarseValue(SlopeUnits(slope + 1e-5 / nearest));
    const int32_t r0 = std::max(0, static_cast<int32_t>((nearest - 1e-6) / m_Ring));
    const int32_t r1 = std::min(m_nRings - 1, static_cast<int32_t>((std::max(df, dt) + 1e-6) / m_Ring));
    Keep(((w % wedges) + wedges) % wedges, r0, r1, value);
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
