#include "radar/wedgehorizon.h"

#include "tests/radar/adversarialdem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Every crossing of a grid line by a sight line from a point to the radar, the height there
// read off its grid segment, counts in the ring of its distance in the wedge of the point's
// direction, and in that ring's group and span: points at random, on nodes, on the wedges'
// edges and due west of the radar (the wedges' seam), radars on nodes, between them and
// outside the lattice, above and below the terrain, lattices of unequal steps; the wedges
// stay within their budget.
TEST(WedgeHorizon, RingsStandAboveEveryCrossingOfTheSightLinesInTheirWedge) {
  std::mt19937 rng(11);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  int64_t crossings = 0;
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int32_t nx = std::uniform_int_distribution<int32_t>(2, 90)(rng);
    const int32_t ny = std::uniform_int_distribution<int32_t>(2, 90)(rng);
    const int32_t sx = std::array{10, 25, 50}[size_t(trial % 3)], sy = trial % 4 == 0 ? 2 * sx : sx;
    std::vector<int32_t> xs(nx), ys(ny);
    for (int32_t i = 0; i < nx; ++i) xs[size_t(i)] = -300 + i * sx;
    for (int32_t j = 0; j < ny; ++j) ys[size_t(j)] = 700 + j * sy;
    const std::vector<int32_t> heights = radartest::AdversarialDem(nx, ny, rng);
    double e = uniform(xs.front() - 2 * sx, xs.back() + 2 * sx), n = uniform(ys.front() - 2 * sy, ys.back() + 2 * sy);
    if (trial % 3 == 1) e = xs[size_t(nx / 2)], n = ys[size_t(ny / 2)];  // on a node
    // A radar above the terrain, amid it or below it.
    const double zr = std::array{300.0, 60.0, -50.0}[size_t(trial % 5 % 3)] + uniform(-5, 5);
    const size_t budget = size_t(nx) * ny / 5;
    qvradar::WedgeHorizon h;
    h.Build(heights, xs, ys, e, n, zr, budget);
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
    const int32_t wedges = h.WedgeCount();
    for (int point = 0; point < 300; ++point) {
      double px = uniform(xs.front(), xs.back()), py = uniform(ys.front(), ys.back());
      if (point % 5 == 1) px = xs[size_t(std::uniform_int_distribution<int32_t>(0, nx - 1)(rng))],
                          py = ys[size_t(std::uniform_int_distribution<int32_t>(0, ny - 1)(rng))];
      if (point % 5 == 2 || point % 5 == 3) {
        // On an edge, or due west of the radar.
        const double a = point % 5 == 2 ? -M_PI + 2 * M_PI * std::uniform_int_distribution<int32_t>(0, wedges - 1)(rng) / wedges
                                        : M_PI;
        const double d = uniform(1, 1.5 * std::hypot(xs.back() - xs.front(), ys.back() - ys.front()));
        px = e + d * std::cos(a), py = point % 5 == 3 ? n : n + d * std::sin(a);
      }
      const double dx = px - e, dy = py - n, D = std::hypot(dx, dy);
      if (!(D > 1)) continue;
      const int32_t wedge = h.WedgeOf(dx, dy);
      const int16_t* rings = h.Rings(wedge);
      const int16_t* groups = h.Groups(wedge);
      const int16_t* spans = h.Spans(wedge);
      // Found from a neighbouring point's wedge, before it, at it or after it.
      const int16_t* nearRings = h.Rings(h.WedgeNear(dx, dy, wedge + point % 3 - 1));
      // Each grid line strictly between the point and the radar, more than 1 m from it.
      auto check = [&](bool column) {
        const std::vector<int32_t>& lines = column ? xs : ys;
        const std::vector<int32_t>& across = column ? ys : xs;
        const double from = column ? px : py, to = column ? e : n;
        for (size_t l = 0; l < lines.size(); ++l) {
          const double line = lines[l];
          if (!(std::min(from, to) < line && line < std::max(from, to)) || !(std::fabs(line - to) > 1)) continue;
          const double share = (line - from) / (to - from);
          const double along = (column ? py + (n - py) * share : px + (e - px) * share);
          if (along < across.front() || along > across.back()) continue;
          const size_t m = std::min(across.size() - 2, size_t((along - across.front()) / (across[1] - across[0])));
          const double f = (along - across[m]) / (across[1] - across[0]);
          const double h0 = column ? heights[m * size_t(nx) + l] : heights[l * size_t(nx) + m];
          const double h1 = column ? heights[(m + 1) * size_t(nx) + l] : heights[l * size_t(nx) + m + 1];
          const double t = (h0 + (h1 - h0) * f) / 1000;
          const double d = D * (1 - share);
          const int32_t ring = static_cast<int32_t>(d / h.RingWidth());
          ASSERT_LT(ring, h.RingCount());
          // The ring stands above every limit under the crossing's slope.
          const double units = (t - zr) / d / qvradar::kSlopeStep;
          if (!(std::fabs(units) < 2e9)) continue;
          const int32_t below = qvradar::WedgeHorizon::Coarse(int32_t(std::ceil(units)) - 1);
          ASSERT_GT(rings[ring], below) << (column ? "column " : "row ") << l << " point " << px << ", " << py;
          ASSERT_GT(nearRings[ring], below) << (column ? "column " : "row ") << l << " point " << px << ", " << py;
          ASSERT_GE(groups[ring >> qvradar::WedgeHorizon::kGroupShift], rings[ring]);
          ASSERT_GE(spans[ring >> qvradar::WedgeHorizon::kSpanShift], rings[ring]);
          ++crossings;
        }
      };
      check(true);
      check(false);
    }
  }
  EXPECT_GT(crossings, 100000);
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
