#include "radar/horizonsweep.h"

#include "tests/radar/adversarialdem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <random>
#include <vector>

namespace {

// Every node's answer kept where its cell says, and how often it came.
struct CollectFound : qvradar::SweepVisitor {
  int32_t columns = 0;
  std::vector<qvradar::SweepFound> found;
  std::vector<std::atomic<int>> visits;
  CollectFound(int32_t c, int32_t r) : columns(c), found(size_t(c) * r), visits(size_t(c) * r) {}
  void Visit(const qvradar::SweepFound* f, int32_t count) override {
    for (int32_t k = 0; k < count; ++k) {
      const size_t at = size_t(f[k].J) * columns + f[k].I;
      found[at] = f[k];
      ++visits[at];
    }
  }
};

struct SweptLattice {
  int32_t nx = 0, ny = 0;
  std::vector<int32_t> xs, ys, mm, byColumns;
  std::vector<const int32_t*> rows;
  qvradar::SweepLattice View() const {
    return {nx, ny, xs.data(), ys.data(), rows.data(), byColumns.data()};
  }
};

SweptLattice MakeSweptLattice(int32_t nx, int32_t ny, int32_t x0, int32_t y0, int32_t dx, int32_t dy, std::vector<int32_t> mm) {
  SweptLattice l;
  l.nx = nx, l.ny = ny, l.mm = std::move(mm);
  for (int32_t i = 0; i < nx; ++i) l.xs.push_back(x0 + i * dx);
  for (int32_t j = 0; j < ny; ++j) l.ys.push_back(y0 + j * dy);
  l.byColumns.resize(l.mm.size());
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) l.byColumns[size_t(i) * ny + j] = l.mm[size_t(j) * nx + i];
  for (int32_t j = 0; j < ny; ++j) l.rows.push_back(l.mm.data() + size_t(j) * nx);
  return l;
}

// The steepest slope from (x, y, z) of the terrain where the segment to the node crosses a
// grid line strictly between them (none within `within` of the viewpoint), in long double;
// -inf where it crosses nothing.
long double SteepestSlope(const SweptLattice& l, long double x, long double y, long double z, long double within,
                          int32_t i, int32_t j) {
  const long double px = l.xs[size_t(i)], py = l.ys[size_t(j)];
  const long double reach = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
  const long double dx = l.xs[1] - l.xs[0], dy = l.ys[1] - l.ys[0];
  long double best = -INFINITY;
  auto height = [&](const int32_t* line, int32_t n, long double first, long double step, long double at) {
    const long double c = std::clamp<long double>(std::floor((at - first) / step), 0, n - 2);
    const auto m = static_cast<int32_t>(c);
    return (line[m] + (line[m + 1] - (long double)line[m]) * ((at - (first + m * step)) / step)) / 1000;
  };
  for (int32_t c = 0; c < l.nx; ++c) {
    const long double X = l.xs[size_t(c)];
    if (!(X > std::min(x, px) && X < std::max(x, px)) || !(std::fabs(X - x) > within)) continue;
    const long double t = (X - x) / (px - x), at = y + t * (py - y);
    const long double h = height(l.byColumns.data() + size_t(c) * l.ny, l.ny, l.ys[0], dy, at);
    best = std::max(best, (h - z) / (t * reach));
  }
  for (int32_t r = 0; r < l.ny; ++r) {
    const long double Y = l.ys[size_t(r)];
    if (!(Y > std::min(y, py) && Y < std::max(y, py)) || !(std::fabs(Y - y) > within)) continue;
    const long double t = (Y - y) / (py - y), at = x + t * (px - x);
    const long double h = height(l.rows[size_t(r)], l.nx, l.xs[0], dx, at);
    best = std::max(best, (h - z) / (t * reach));
  }
  return best;
}

// Each node of the result lattice comes once, and its steepest crossing agrees with a line
// of sight worked out alone within the slack it gives, which for nearly every node is far
// below what a tenth of a metre's ceiling or a sight line's verdict needs: viewpoints on
// nodes, on grid lines, just off them, between them, at the lattice's corners and edges; above, amid and below the terrain; lines within a metre left out or only the
// lines through it; steps of the result lattice and unequal grid steps.
TEST(HorizonSweep, EveryNodeGetsTheSteepestCrossingOfItsSightLine) {
  std::mt19937 rng(5);
  auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
  int64_t nodes = 0, loose = 0, crossing = 0;
  for (int trial = 0; trial < 60; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const int32_t nx = std::uniform_int_distribution<int32_t>(2, 70)(rng);
    const int32_t ny = std::uniform_int_distribution<int32_t>(2, 70)(rng);
    const int32_t dx = std::array{10, 25, 50}[size_t(trial % 3)], dy = trial % 4 == 0 ? 2 * dx : trial % 7 == 0 ? dx / 2 : dx;
    const int32_t x0 = -500 + 10 * (trial % 11), y0 = 600000 + 20 * (trial % 13);
    const SweptLattice l = MakeSweptLattice(nx, ny, x0, y0, dx, dy, radartest::AdversarialDem(nx, ny, rng));
    double x = uniform(l.xs.front(), l.xs.back()), y = uniform(l.ys.front(), l.ys.back());
    switch (trial % 8) {
      case 1: x = l.xs[size_t(nx / 2)], y = l.ys[size_t(ny / 2)]; break;        // on a node
      case 2: x = l.xs[size_t(nx / 3)]; break;                                // on a column
      case 3: y = l.ys[size_t(ny / 3)] + 0.5; break;                          // within a metre of a row
      case 4: x = l.xs.front(), y = l.ys.front(); break;                      // the corner
      case 5: x = l.xs.back(); break;                                         // the east edge
      case 6: y = l.ys.back(), x = l.xs.front() + 0.3 * dx; break;            // the north edge
      case 7: x = std::round(x) + 0.001; break;                               // just off whole metres
    }
    const double z = std::array{300.0, 60.0, -50.0}[size_t(trial % 5 % 3)] + uniform(-5, 5);
    const double within = trial % 2 ? 1.0 : 0.0;
    const int32_t f = std::array{1, 1, 2, 3}[size_t(trial % 4)];
    qvradar::SweepNodes n;
    n.f = f;
    n.b = std::min(nx - 1, int32_t(trial % 3)), n.c = std::min(ny - 1, int32_t(trial % 2));
    n.columns = (nx - 1 - n.b) / f + 1, n.rows = (ny - 1 - n.c) / f + 1;
    qvradar::SweepView view;
    view.x = x, view.y = y, view.z = z, view.within = within;
    const double unit = std::ldexp(1.0, -52), far = 1e6;
    view.height = 16 * unit * 1000, view.gradient = 16 * unit * far, view.relative = 32 * unit;
    CollectFound got(n.columns, n.rows);
    std::atomic<int64_t> progress{0};
    ASSERT_TRUE(qvradar::HorizonSweep::Run(l.View(), n, view, got, trial % 3 == 0 ? 1 : 0, nullptr, &progress));
    EXPECT_LE(progress.load(), qvradar::HorizonSweep::Lines(l.View(), view));
    for (int32_t J = 0; J < n.rows; ++J)
      for (int32_t I = 0; I < n.columns; ++I) {
        const size_t at = size_t(J) * n.columns + I;
        const int32_t i = n.b + I * f, j = n.c + J * f;
        ASSERT_EQ(got.visits[at].load(), 1) << "node " << i << "," << j;
        const qvradar::SweepFound& a = got.found[at];
        const long double slope = SteepestSlope(l, x, y, z, within, i, j);
        const long double px = l.xs[size_t(i)], py = l.ys[size_t(j)];
        const long double reach = std::sqrt((px - x) * (px - x) + (py - y) * (py - y));
        ++nodes;
        if (slope == -INFINITY) {
          EXPECT_EQ(a.sigma, qvradar::kNoCrossing) << "node " << i << "," << j;
          continue;
        }
        ++crossing;
        ASSERT_NE(a.sigma, qvradar::kNoCrossing) << "node " << i << "," << j;
        // The sweep's value over the node's distance along its sector, as a slope.
        const long double sigma = slope * reach / a.sPoint;
        EXPECT_NEAR(double(a.sigma), double(sigma), a.slack + 1e-12 * (1 + std::fabs(double(sigma))))
            << "node " << i << "," << j << " slack " << a.slack;
        // What the slack leaves in doubt at the node, in metres: nearly always far below the
        // tenth of a metre of a ceiling or any height a sight line's verdict turns on.
        loose += a.slack * a.sPoint > 1e-5;
      }
  }
  EXPECT_GT(crossing, nodes / 2);
  EXPECT_LT(loose, nodes / 1000) << loose << " of " << nodes;
}

// Long stretches of lines that stand wholly below the horizon already reached, which the
// sweep passes over a block at a time, and stretches that come near it or rise above it
// through a gap, each node against its sight line worked out alone.
TEST(HorizonSweep, NodesBehindAndBesideARidgeGetTheSteepestCrossingOfTheirLines) {
  // Wide enough that a part of a sector's far lines holds many blocks.
  constexpr int32_t n = 401, centre = n / 2;
  const struct {
    const char* name;
    double z;
    // Height in metres at (i, j), r the distance from the centre in nodes.
    double (*height)(int32_t i, int32_t j, double r);
  } cases[] = {
      {"a ring of ridge, low rolling land behind it", 150,
       [](int32_t i, int32_t j, double r) {
         return r > 29 && r < 34 ? 210.0 : 20 + 15 * std::sin(i * 0.21) * std::cos(j * 0.17);
       }},
      {"the ring with a notch, land beyond it rising", 150,
       [](int32_t i, int32_t j, double r) {
         const bool notch = std::abs(j - centre) < 3 && i > centre;
         return r > 29 && r < 34 && !notch ? 210.0 : 20 + 0.3 * r;
       }},
      {"level land at the eye's own height, with spikes", 100,
       [](int32_t i, int32_t j, double) { return (i * 7 + j * 13) % 97 == 0 ? 130.0 : 100.0; }},
      {"spikes behind the ring that rise above its horizon", 150,
       [](int32_t i, int32_t j, double r) {
         return r > 29 && r < 34 ? 210.0 : (i * 7 + j * 13) % 61 == 0 ? 200 + 2.5 * r : 20.0;
       }},
      {"terraces falling away from a hill top", 180,
       [](int32_t, int32_t, double r) { return 170 - 10 * std::floor(r / 8); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int32_t> mm(size_t(n) * n);
    for (int32_t j = 0; j < n; ++j)
      for (int32_t i = 0; i < n; ++i)
        mm[size_t(j) * n + i] = static_cast<int32_t>(
            std::lround(1000 * c.height(i, j, std::hypot(double(i - centre), double(j - centre)))));
    const SweptLattice l = MakeSweptLattice(n, n, 1000, 2000, 25, 25, std::move(mm));
    qvradar::SweepNodes nodes;
    nodes.columns = n, nodes.rows = n;
    qvradar::SweepView view;
    view.x = l.xs[size_t(centre)] + 3.3, view.y = l.ys[size_t(centre)] - 7.9, view.z = c.z;
    const double unit = std::ldexp(1.0, -52);
    view.height = 16 * unit * 1000, view.gradient = 16 * unit * 1e5, view.relative = 32 * unit;
    CollectFound got(n, n);
    ASSERT_TRUE(qvradar::HorizonSweep::Run(l.View(), nodes, view, got, 0));
    for (const std::atomic<int>& v : got.visits) ASSERT_EQ(v.load(), 1);
    // Every third node each way, against its line of sight alone.
    int64_t hidden = 0, asked = 0;
    for (int32_t j = 0; j < n; j += 3)
      for (int32_t i = 0; i < n; i += 3) {
        const size_t at = size_t(j) * n + i;
        ++asked;
        const qvradar::SweepFound& a = got.found[at];
        const long double slope = SteepestSlope(l, view.x, view.y, view.z, 0, i, j);
        if (slope == -INFINITY) {
          EXPECT_EQ(a.sigma, qvradar::kNoCrossing) << "node " << i << "," << j;
          continue;
        }
        const long double px = l.xs[size_t(i)], py = l.ys[size_t(j)];
        const long double reach = std::sqrt((px - view.x) * (px - view.x) + (py - view.y) * (py - view.y));
        const long double sigma = slope * reach / a.sPoint;
        ASSERT_NEAR(double(a.sigma), double(sigma), a.slack + 1e-12 * (1 + std::fabs(double(sigma))))
            << "node " << i << "," << j << " slack " << a.slack;
        hidden += (a.height / 1000.0 - view.z) / a.sPoint < a.sigma;
      }
    // Most of the land is behind the ridge or the terraces' edges where there is one.
    if (c.z > 100) {
      EXPECT_GT(hidden, asked / 4);
    }
  }
}

}  // namespace
