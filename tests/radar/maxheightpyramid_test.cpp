#include "radar/maxheightpyramid.h"

#include "tests/radar/adversarialdem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Every level's maxima against the nodes themselves, for lattices of odd and even sizes,
// and the pyramid's size against the lattice's.
TEST(MaxHeightPyramid, BlocksHoldTheHighestNodeOfEveryRectangle) {
  std::mt19937 rng(7);
  for (auto [nx, ny] : {std::pair{2, 2}, {5, 3}, {64, 64}, {97, 33}, {130, 257}}) {
    SCOPED_TRACE(std::to_string(nx) + " x " + std::to_string(ny));
    const std::vector<int32_t> mm = radartest::AdversarialDem(nx, ny, rng);
    std::vector<const int32_t*> rows;
    for (int32_t j = 0; j < ny; ++j) rows.push_back(mm.data() + size_t(j) * nx);
    qvradar::MaxHeightPyramid p;
    p.Build(rows, nx, ny);
    ASSERT_LE(p.Finest(), p.Coarsest());
    EXPECT_LE(p.Bytes(), mm.size() * sizeof(int32_t) / 3);
    // The coarsest block holds the whole lattice.
    EXPECT_EQ(p.MaxOver(p.Coarsest(), 0, nx - 1, 0, ny - 1), *std::max_element(mm.begin(), mm.end()));
    auto any = [&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(rng); };
    for (int t = 0; t < 300; ++t) {
      int32_t c0 = any(nx), c1 = any(nx), r0 = any(ny), r1 = any(ny);
      if (c0 > c1) std::swap(c0, c1);
      if (r0 > r1) std::swap(r0, r1);
      for (int32_t level = p.Finest(); level <= p.Coarsest(); ++level) {
        // The nodes of the blocks that the rectangle touches.
        const int32_t side = 1 << level;
        int32_t want = INT32_MIN;
        for (int32_t j = r0 / side * side; j < std::min(ny, (r1 / side + 1) * side); ++j)
          for (int32_t i = c0 / side * side; i < std::min(nx, (c1 / side + 1) * side); ++i)
            want = std::max(want, mm[size_t(j) * nx + i]);
        ASSERT_EQ(p.MaxOver(level, c0, c1, r0, r1), want) << level;
      }
    }
  }
  qvradar::MaxHeightPyramid none;
  const int32_t one = 5;
  none.Build({&one}, 1, 1);
  EXPECT_LT(none.Coarsest(), none.Finest());
  EXPECT_EQ(none.Bytes(), 0u);
}

// A march whose passes are judged from the pyramid's bound: it tests exactly the steps no
// block could pass, each once and in order, and stops at the first that ends it.
TEST(MaxHeightPyramid, MarchDecidesEveryStepOnceInOrder) {
  std::mt19937 rng(11);
  const int32_t nx = 150, ny = 90;
  const std::vector<int32_t> mm = radartest::AdversarialDem(nx, ny, rng);
  std::vector<const int32_t*> rows;
  for (int32_t j = 0; j < ny; ++j) rows.push_back(mm.data() + size_t(j) * nx);
  qvradar::MaxHeightPyramid p;
  p.Build(rows, nx, ny);
  struct Walker {
    const std::vector<int32_t>& mm;
    int32_t nx, first, dir, threshold, stopAt;
    double slope;
    std::vector<int32_t> tested;
    int32_t Line(int32_t k) const { return first + k * dir; }
    int32_t Cell(int32_t k) const { return std::clamp(int32_t(k * slope), 0, 88); }
    bool Passes(int32_t, int32_t, int32_t top) const { return top < threshold; }
    bool Exact(int32_t k) {
      tested.push_back(k);
      return k == stopAt;
    }
  };
  for (int t = 0; t < 200; ++t) {
    const bool forward = t % 2 == 0;
    const int32_t first = forward ? int32_t(rng() % 40) : 149 - int32_t(rng() % 40);
    const int32_t n = 1 + int32_t(rng() % 100);
    Walker w{mm, nx, first, forward ? 1 : -1, int32_t(rng() % 200000) - 20000, int32_t(rng() % 120), (rng() % 100) / 120.0, {}};
    const bool ended = qvradar::MarchBlocks(p, w, 1, n, true);
    ASSERT_TRUE(std::is_sorted(w.tested.begin(), w.tested.end()));
    ASSERT_EQ(std::adjacent_find(w.tested.begin(), w.tested.end()), w.tested.end());
    // Every step whose own nodes rise to the threshold was tested (until the end).
    for (int32_t k = 1; k <= n && (!ended || k <= w.stopAt); ++k) {
      const int32_t line = w.Line(k), q = w.Cell(k);
      const int32_t top = std::max(mm[size_t(q) * nx + line], mm[size_t(q + 1) * nx + line]);
      if (top >= w.threshold)
        ASSERT_TRUE(std::binary_search(w.tested.begin(), w.tested.end(), k)) << "step " << k;
    }
    EXPECT_EQ(ended, w.stopAt >= 1 && w.stopAt <= n &&
                         std::binary_search(w.tested.begin(), w.tested.end(), w.stopAt));
  }
}

}  // namespace
