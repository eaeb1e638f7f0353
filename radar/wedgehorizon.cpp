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

void WedgeHorizon::Build(const std::function<void(int32_t, int32_t*)>& row, const std::vector<int32_t>& xs,
                         const std::vector<int32_t>& ys, double e, double n, size_t budget,
                         unsigned threads) {
  Prepare(xs, ys, e, n, budget);
  if (Empty()) return;
  qvma::ParallelFor(
      ys.size(),
      [&](size_t j) {
        thread_local std::vector<int32_t> values;
        values.resize(xs.size());
        row(int32_t(j), values.data());
        AddRow(int32_t(j), values.data());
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
  // A crossing reads the two nodes of its grid segment: neither is farther than a step
  // from the point of the line it stands for.
  m_Reach = 1.001 * step + 0.01;
  double far = 0;
  for (const double x : {double(xs.front()), double(xs.back())})
    for (const double y : {double(ys.front()), double(ys.back())}) far = std::max(far, std::hypot(x - e, y - n));
  // Rings a few steps wide, as many wedges as the budget leaves, and at least a few.
  m_Ring = 4 * step;
  m_nRings = static_cast<int32_t>(std::ceil((far + m_Reach) / m_Ring)) + 1;
  while (m_Ring < far && budget / size_t(m_nRings) < 72) {
    m_Ring *= 2;
    m_nRings = static_cast<int32_t>(std::ceil((far + m_Reach) / m_Ring)) + 1;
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

void WedgeHorizon::AddRow(int32_t j, const int32_t* values) {
  if (Empty()) return;
  const std::vector<int32_t>& xs = *m_xs;
  const int32_t nx = static_cast<int32_t>(xs.size());
  const double width = 2 * kPi / m_nWedges;
  const int32_t wedges = m_nWedges, rings = m_nRings;
  const double dy = double((*m_ys)[size_t(j)]) - m_n;
  for (int32_t i = 0; i < nx; ++i) {
    const double dx = double(xs[size_t(i)]) - m_e, rho = std::hypot(dx, dy);
    const int32_t ring = std::min(rings - 1, static_cast<int32_t>(rho / m_Ring));
    int32_t lo = 0, hi = wedges - 1;
    if (rho > 1.01 * m_Reach) {
      // The rays within a crossing's reach of the node.
      const double half = std::asin(std::min(1.0, m_Reach / rho)) * 1.0001 + 1e-9;
      const double theta = std::atan2(dy, dx) + kPi;
      lo = static_cast<int32_t>(std::floor((theta - half) / width));
      hi = static_cast<int32_t>(std::floor((theta + half) / width));
      if (hi - lo + 1 >= wedges) lo = 0, hi = wedges - 1;
    }
    // Rounding up keeps the order, so the highest kept value is the highest value's.
    const int16_t v = CoarseValue(values[size_t(i)]);
    for (int32_t w = lo; w <= hi; ++w) {
      const int32_t wedge = ((w % wedges) + wedges) % wedges;
      std::atomic_ref<int16_t> slot(m_Max[size_t(wedge) * rings + ring]);
      int16_t seen = slot.load(std::memory_order_relaxed);
      while (v > seen && !slot.compare_exchange_weak(seen, v, std::memory_order_relaxed)) {
      }
    }
  }
}

int32_t WedgeHorizon::WedgeOf(double dx, double dy) const {
  const double width = 2 * kPi / m_nWedges;
  const int32_t w = static_cast<int32_t>(std::floor((std::atan2(dy, dx) + kPi) / width));
  return ((w % m_nWedges) + m_nWedges) % m_nWedges;
}

}  // namespace qvradar
