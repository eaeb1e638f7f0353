#include "radar/maxheightpyramid.h"

#include "tests/radar/adversarialdem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Lattice {
  int32_t nx, ny;
  std::vector<int32_t> mm;
  std::vector<const int32_t*> rows;
  Lattice(int32_t nx, int32_t ny, std::mt19937& rng) : nx(nx), ny(ny), mm(radartest::AdversarialDem(nx, ny, rng)) {
    for (int32_t j = 0; j < ny; ++j) rows.push_back(mm.data() + size_t(j) * nx);
  }
  int32_t At(int32_t i, int32_t j) const { return mm[size_t(j) * nx + i]; }
  // The highest node of a rectangle, clipped to the lattice.
  int32_t Max(int32_t c0, int32_t c1, int32_t r0, int32_t r1) const {
    int32_t best = INT32_MIN;
    for (int32_t j = std::max(0, r0); j <= std::min(ny - 1, r1); ++j)
      for (int32_t i = std::max(0, c0); i <= std::min(nx - 1, c1); ++i) best = std::max(best, At(i, j));
    return best;
  }
};

// Every level's answer stands above every node of the rectangle asked about, and comes from
// no further than a block and its overlap; the pyramid is small beside the lattice.
TEST(MaxHeightPyramid, BlocksStandAboveEveryNodeOfTheRectangle) {
  std::mt19937 rng(7);
  for (const auto& size : {std::pair{2, 2}, {5, 3}, {8, 8}, {64, 64}, {97, 33}, {130, 257}}) {
    // Plain names: the lambdas below capture them.
    const int nx = size.first, ny = size.second;
    SCOPED_TRACE(std::to_string(nx) + " x " + std::to_string(ny));
    const Lattice l(nx, ny, rng);
    qvradar::MaxHeightPyramid p, made;
    p.Build(l.rows, nx, ny);
    // The same pyramid from values made a row at a time, on every core.
    made.Build([&](int32_t j, int32_t* out) { std::copy(l.rows[size_t(j)], l.rows[size_t(j)] + nx, out); },
               nx, ny, 0);
    ASSERT_EQ(made.Coarsest(), p.Coarsest());
    ASSERT_LE(p.Finest(), p.Coarsest());
    EXPECT_LE(p.Bytes(), l.mm.size() * sizeof(int32_t) / 3);
    EXPECT_EQ(p.MaxOver(p.Coarsest(), 0, nx - 1, 0, ny - 1), l.Max(0, nx - 1, 0, ny - 1));
    auto any = [&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); };
    for (int t = 0; t < 400; ++t) {
      int32_t c0 = any(nx), c1 = any(nx), r0 = any(ny), r1 = any(ny);
      if (c0 > c1) std::swap(c0, c1);
      if (r0 > r1) std::swap(r0, r1);
      for (int32_t level = p.Finest(); level <= p.Coarsest(); ++level) {
        const int32_t got = p.MaxOver(level, c0, c1, r0, r1), reach = (1 << level) + 1;
        ASSERT_GE(got, l.Max(c0, c1, r0, r1)) << level;
        ASSERT_EQ(made.MaxOver(level, c0, c1, r0, r1), got) << level;
        ASSERT_LE(got, l.Max(c0 - reach, c1 + reach, r0 - reach, r1 + reach)) << level;
      }
    }
  }
  qvradar::MaxHeightPyramid none;
  const int32_t one = 5;
  none.Build({&one}, 1, 1);
  EXPECT_LT(none.Coarsest(), none.Finest());
  EXPECT_EQ(none.Bytes(), 0u);
}

// One family of a march: steps on lines first + k dir, reading the nodes of cell Cell(k)
// and the next; a step "matters" when a node it reads reaches the threshold.
struct Family {
  const Lattice& l;
  bool columns;
  int32_t first, dir;
  double slope, share;
  int32_t threshold, stopAt;
  std::vector<int32_t>* tested;  // the walk works on a copy
  int32_t Line(int32_t k) const { return first + k * dir; }
  int32_t Cell(int32_t k) const {
    return std::clamp(int32_t(5 + k * slope), 0, (columns ? l.ny : l.nx) - 2);
  }
  double Along(int32_t k) const { return k * share; }
  int32_t StepNear(double a) const { return int32_t(a / share); }
  int32_t Top(int32_t k) const {
    const int32_t line = Line(k), q = Cell(k);
    return columns ? std::max(l.At(line, q), l.At(line, q + 1)) : std::max(l.At(q, line), l.At(q + 1, line));
  }
  bool Passes(int32_t k1, int32_t k2, int32_t top) const {
    for (int32_t k = k1; k <= k2; ++k) EXPECT_GE(top, Top(k)) << "step " << k << " read above the bound";
    return top < threshold;
  }
  bool Exact(int32_t k) {
    tested->push_back(k);
    return k == stopAt;
  }
};

// Both families together: the bound handed to a pass stands above every node its steps
// read; each step is tested at most once, in order; every step that matters is tested
// (until the walk ends), and the walk ends exactly where a test ends it.
TEST(MaxHeightPyramid, MarchDecidesEveryStepOnceAndNeverPassesOneThatMatters) {
  std::mt19937 rng(11);
  const Lattice l(150, 120, rng);
  qvradar::MaxHeightPyramid p;
  p.Build(l.rows, l.nx, l.ny);
  for (int t = 0; t < 300; ++t) {
    SCOPED_TRACE(t);
    const bool forward = rng() % 2, up = rng() % 2;
    const int32_t nA = 1 + int32_t(rng() % 100), nB = int32_t(rng() % 80);
    const int32_t threshold = int32_t(rng() % 250000) - 30000;
    const int32_t stopAt = rng() % 4 == 0 ? 1 + int32_t(rng() % 100) : -1;
    std::vector<int32_t> testedA, testedB;
    Family a{l, true, forward ? int32_t(rng() % 40) : 149 - int32_t(rng() % 40), forward ? 1 : -1,
             (rng() % 100) / 150.0, 1.0 / (nA + 1), threshold, stopAt, &testedA};
    Family b{l, false, up ? int32_t(rng() % 30) : 119 - int32_t(rng() % 30), up ? 1 : -1,
             (rng() % 100) / 90.0, 1.0 / (nB + 1), threshold, -1, &testedB};
    const bool ended = qvradar::MarchBlocks(p, qvradar::Crossings<Family>{a, 1, nA, true},
                                            qvradar::Crossings<Family>{b, 1, nB, false});
    ASSERT_EQ(ended, !testedA.empty() && testedA.back() == stopAt);
    for (const Family* f : {&a, &b}) {
      ASSERT_TRUE(std::is_sorted(f->tested->begin(), f->tested->end()));
      ASSERT_EQ(std::adjacent_find(f->tested->begin(), f->tested->end()), f->tested->end());
    }
    if (ended) continue;
    for (const Family* f : {&a, &b})
      for (int32_t k = 1; k <= (f == &a ? nA : nB); ++k)
        if (f->Top(k) >= threshold)
          ASSERT_TRUE(std::binary_search(f->tested->begin(), f->tested->end(), k))
              << (f == &a ? "columns" : "rows") << " step " << k;
  }
}

}  // namespace
