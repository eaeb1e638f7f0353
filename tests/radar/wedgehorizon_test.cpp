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
    const double step = std::max(sx, sy);
    for (int ray = 0; ray < 400; ++ray) {
      const double theta = ray % 10 == 0 ? M_PI - uniform(-1e-9, 1e-9) : uniform(-M_PI, M_PI);
      const double c = std::cos(theta), s = std::sin(theta);
      const double far = std::hypot(std::max(std::fabs(xs.front() - e), std::fabs(xs.back() - e)),
                                    std::max(std::fabs(ys.front() - n), std::fabs(ys.back() - n)));
      const double d = uniform(0, far);
      const int32_t* rings = h.Rings(h.WedgeOf(c, s));
      const int32_t* groups = h.Groups(h.WedgeOf(c, s));
      const int32_t* spans = h.Spans(h.WedgeOf(c, s));
      // Found from a neighbouring point's wedge, before it, at it or after it.
      const int32_t* nearRings = h.Rings(h.WedgeNear(c, s, h.WedgeOf(c, s) + ray % 3 - 1));
      for (int32_t j = 0; j < ny; ++j)
        for (int32_t i = 0; i < nx; ++i) {
          const double dx = xs[size_t(i)] - e, dy = ys[size_t(j)] - n;
          if (std::hypot(dx - d * c, dy - d * s) > step) continue;
          const int32_t ring = static_cast<int32_t>(std::hypot(dx, dy) / h.RingWidth());
          ASSERT_LT(ring, h.RingCount());
          ASSERT_GE(rings[ring], values[size_t(j) * nx + i]) << "node " << i << ", " << j << " ray " << theta;
          ASSERT_GE(nearRings[ring], values[size_t(j) * nx + i]) << "node " << i << ", " << j << " ray " << theta;
          ASSERT_GE(groups[ring >> qvradar::WedgeHorizon::kGroupShift], rings[ring]);
          ASSERT_GE(spans[ring >> qvradar::WedgeHorizon::kSpanShift], rings[ring]);
        }
    }
  }
}

}  // namespace
