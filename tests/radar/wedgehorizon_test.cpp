#include "radar/wedgehorizon.h"

#include "tests/radar/adversarialdem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Every node within a grid step of a point of a ray from the radar counts in the ring of its
// distance in the wedge of the ray's direction, and in that ring's group and span: rays at
// random angles (those about the wedges' seam behind the radar among them) and distances,
// radars on nodes, between them and outside the lattice, lattices of unequal steps; the
// wedges stay within their budget.
TEST(WedgeHorizon, RingsStandAboveEveryNodeWithinAStepOfTheirRays) {
  std::mt19937 rng(11);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int32_t nx = std::uniform_int_distribution<int32_t>(2, 90)(rng);
    const int32_t ny = std::uniform_int_distribution<int32_t>(2, 90)(rng);
    const int32_t sx = std::array{10, 25, 50}[size_t(trial % 3)], sy = trial % 4 == 0 ? 2 * sx : sx;
    std::vector<int32_t> xs(nx), ys(ny);
    for (int32_t i = 0; i < nx; ++i) xs[size_t(i)] = -300 + i * sx;
    for (int32_t j = 0; j < ny; ++j) ys[size_t(j)] = 700 + j * sy;
    const std::vector<int32_t> values = radartest::AdversarialDem(nx, ny, rng);
    double e = uniform(xs.front() - 2 * sx, xs.back() + 2 * sx), n = uniform(ys.front() - 2 * sy, ys.back() + 2 * sy);
    if (trial % 3 == 1) e = xs[size_t(nx / 2)], n = ys[size_t(ny / 2)];  // on a node
    const size_t budget = size_t(nx) * ny / 5;
    qvradar::WedgeHorizon h;
    h.Build([&](int32_t j, int32_t* out) { std::copy_n(values.data() + size_t(j) * nx, nx, out); }, xs, ys, e, n,
            budget);
    ASSERT_FALSE(h.Empty());
    const size_t perWedge = size_t(h.RingCount()) + ((h.RingCount() - 1) >> qvradar::WedgeHorizon::kGroupShift) + 1 +
                            ((h.RingCount() - 1) >> qvradar::WedgeHorizon::kSpanShift) + 1 +
                            qvradar::WedgeHorizon::kEdgeValues;
    EXPECT_LE(h.Bytes(), (std::max<size_t>(budget, 8 * perWedge) + qvradar::WedgeHorizon::kEdgeValues) * sizeof(int32_t));
    // Eight rings or groups in one look stand as each does alone, those past a wedge's last
    // never: against limits at, just under and beyond the values kept.
    for (int32_t w = 0; w < 8; ++w) {
      const int32_t wedge = h.WedgeOf(std::cos(w * 0.8), std::sin(w * 0.8));
      const int16_t* rings = h.Rings(wedge);
      const int16_t* groups = h.Groups(wedge);
      const int32_t groupCount = ((h.RingCount() - 1) >> qvradar::WedgeHorizon::kGroupShift) + 1;
      for (int32_t first = 0; first < h.RingCount(); first += 8)
        for (const int32_t kept : {int32_t(rings[first]), rings[first] - 1, -INT16_MAX, INT16_MAX - 1}) {
          const int32_t coarse = std::clamp(kept, -INT16_MAX, INT16_MAX - 1);  // Coarse's range
          uint32_t ringBits = 0, groupBits = 0;
          for (int32_t b = 0; b < 8; ++b) {
            if (first + b < h.RingCount() && rings[first + b] > coarse) ringBits |= 1u << b;
            if (first + b < groupCount && groups[first + b] > coarse) groupBits |= 1u << b;
          }
          ASSERT_EQ(h.RingsStanding(rings, first, coarse), ringBits) << "rings from " << first;
          if (first < groupCount) ASSERT_EQ(h.GroupsStanding(groups, first, coarse), groupBits) << "groups from " << first;
        }
    }
    const double step = std::max(sx, sy);
    for (int ray = 0; ray < 400; ++ray) {
      const double theta = ray % 10 == 0 ? M_PI - uniform(-1e-9, 1e-9) : uniform(-M_PI, M_PI);
      const double c = std::cos(theta), s = std::sin(theta);
      const double far = std::hypot(std::max(std::fabs(xs.front() - e), std::fabs(xs.back() - e)),
                                    std::max(std::fabs(ys.front() - n), std::fabs(ys.back() - n)));
      const double d = uniform(0, far);
      const int16_t* rings = h.Rings(h.WedgeOf(c, s));
      const int16_t* groups = h.Groups(h.WedgeOf(c, s));
      const int16_t* spans = h.Spans(h.WedgeOf(c, s));
      // Found from a neighbouring point's wedge, before it, at it or after it.
      const int16_t* nearRings = h.Rings(h.WedgeNear(c, s, h.WedgeOf(c, s) + ray % 3 - 1));
      for (int32_t j = 0; j < ny; ++j)
        for (int32_t i = 0; i < nx; ++i) {
          const double dx = xs[size_t(i)] - e, dy = ys[size_t(j)] - n;
          if (std::hypot(dx - d * c, dy - d * s) > step) continue;
          const int32_t ring = static_cast<int32_t>(std::hypot(dx, dy) / h.RingWidth());
          ASSERT_LT(ring, h.RingCount());
          // The ring stands above every limit the node's own value does.
          const int32_t below = qvradar::WedgeHorizon::Coarse(values[size_t(j) * nx + i] - 1);
          ASSERT_GT(rings[ring], below) << "node " << i << ", " << j << " ray " << theta;
          ASSERT_GT(nearRings[ring], below) << "node " << i << ", " << j << " ray " << theta;
          ASSERT_GE(groups[ring >> qvradar::WedgeHorizon::kGroupShift], rings[ring]);
          ASSERT_GE(spans[ring >> qvradar::WedgeHorizon::kSpanShift], rings[ring]);
        }
    }
  }
}

// A value kept in 16 bits stands above every limit the full value does: about zero, about
// every power of two where the rounding steps change, and where the value is too steep to
// keep (against the limits just under it, which a value kept at the highest must not pass).
TEST(WedgeHorizon, CoarseValuesStandAboveEveryLimitTheirValuesDo) {
  using H = qvradar::WedgeHorizon;
  std::vector<int32_t> values = {INT32_MIN, INT32_MIN + 1, -INT32_MAX, 0, INT32_MAX - 1, INT32_MAX};
  // About zero and each power of two (where the codes' steps change), either sign.
  for (int32_t b = 0; b < 31; ++b)
    for (int32_t d = -3; d <= 3; ++d) {
      const int64_t v = (int64_t(1) << b) + d;
      if (v >= 0 && v <= INT32_MAX) values.push_back(int32_t(v)), values.push_back(-int32_t(v));
    }
  // About slopes of 1/32, where the highest code begins.
  for (int32_t d = -70; d <= 70; d += 7) values.push_back((8191 << 6) + d), values.push_back(-(8191 << 6) + d);
  std::mt19937 rng(5);
  for (int i = 0; i < 2000; ++i) values.push_back(int32_t(rng()) >> (i % 31));
  for (const int32_t v : values) {
    const int16_t kept = H::CoarseValue(v);
    for (const int64_t d : {int64_t(1), int64_t(2), int64_t(1000), int64_t(1) << 20, int64_t(1) << 30}) {
      if (int64_t(v) - d < INT32_MIN) continue;
      ASSERT_GT(kept, H::Coarse(int32_t(int64_t(v) - d))) << "value " << v << " limit " << int64_t(v) - d;
    }
    // The order kept, and up to slopes of 1/64 no coarser than 13 significant bits: a limit
    // a part in a thousand above the value passes it.
    ASSERT_GE(kept, H::Coarse(v)) << v;
    const int64_t above = int64_t(v) + std::max<int64_t>(1, std::llabs(v) / 1000);
    if (std::llabs(v) < (int64_t(1) << 18)) {
      ASSERT_LE(kept, H::Coarse(int32_t(above))) << v;
    }
  }
}

}  // namespace
