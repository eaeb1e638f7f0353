#include "platform/paths.h"
#include "tests/support/pyreference.h"
#include "tests/support/tempdir.h"
#include "yield/yieldrebin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>

// Random sector columns of 5 to 40 occupied positions re-binned onto bins of 0.5 to
// 2 m/s give numpy's interpolation of the cumulative amounts, within 1e-6 of the total.
TEST(YieldRebin, EqualsNumpysInterpolationOfTheCumulativeAmounts) {
  qvtest::TempDir dir;
  // The script starts in a folder that exists (an earlier test's may be gone).
  plat::SetCurrentFolder(dir.Path());
  std::mt19937 random(79);
  for (int trial = 0; trial < 20; ++trial) {
    const int n = std::uniform_int_distribution<int>(5, 40)(random);
    const float width = std::uniform_real_distribution<float>(0.5f, 2.0f)(random);
    std::vector<float> x(static_cast<size_t>(n)), w(static_cast<size_t>(n));
    float at = std::uniform_real_distribution<float>(0.5f, 2.0f)(random);
    for (int k = 0; k < n; ++k) {
      at += std::uniform_real_distribution<float>(0.2f, 1.5f)(random);
      x[size_t(k)] = at;
      w[size_t(k)] = std::uniform_real_distribution<float>(0.0f, 100.0f)(random);
    }
    const int m = int(at / width) + 3;
    std::vector<float> c(static_cast<size_t>(m));
    for (int k = 0; k < m; ++k) c[size_t(k)] = width * (float(k) + 0.5f);
    const std::vector<float> got = YieldRebin(x, w, c, width);
    std::vector<double> in{double(n), double(width), double(m)};
    for (const auto* v : {&x, &w, &c}) in.insert(in.end(), v->begin(), v->end());
    const std::vector<double> ref = qvtest::RunPythonReference(QV_REBINREF_SCRIPT, "rebin", in, dir.Path());
    ASSERT_EQ(ref.size(), got.size()) << trial;
    const double total = std::accumulate(w.begin(), w.end(), 0.0);
    for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], ref[k], 1e-6 * total) << trial << " " << k;
  }
}

// One occupied position spreads over the bins that one bin width centred on it overlaps;
// empty columns give nothing.
TEST(YieldRebin, OnePositionAndEmptyColumns) {
  const std::vector<float> c{0.5f, 1.5f, 2.5f, 3.5f};
  const std::vector<float> got = YieldRebin({0, 2.25f, 0}, {0, 10, 0}, c, 1.0f);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_FLOAT_EQ(got[0], 0);
  EXPECT_FLOAT_EQ(got[1], 2.5f);
  EXPECT_FLOAT_EQ(got[2], 7.5f);
  EXPECT_FLOAT_EQ(got[3], 0);
  EXPECT_EQ(YieldRebin({0, 0}, {0, 0}, c, 1.0f), std::vector<float>(4, 0.0f));
}
