#include "optimisation/qvplacesimplex.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

double Rosenbrock(const double* x, int n) {
  double s = 0;
  for (int i = 0; i + 1 < n; ++i)
    s += 100 * (x[i + 1] - x[i] * x[i]) * (x[i + 1] - x[i] * x[i]) + (1 - x[i]) * (1 - x[i]);
  return s;
}

TEST(PlaceSimplex, FindsTheRosenbrockMinimumInTwoAndFourVariables) {
  for (int n : {2, 4}) {
    CQvPlaceSimplex s;
    s.Allocate(n);
    std::vector<double> x(n);
    // The four-variable start (1.2, 1, -1.2, 1): from (-1.2, 1, -1.2, 1) the search settles
    // in the function's other minimum near (-0.776, 0.613, 0.382, 0.146).
    for (int i = 0; i < n; ++i) x[i] = i % 2 == 0 ? -1.2 : 1.0;
    if (n == 4) x[0] = 1.2;
    double ylo = 0;
    const int32_t fault = s.Minimise(n, x.data(), ylo, 1e-14, n + 1, 20000,
                                     [n](const double* p) { return Rosenbrock(p, n); });
    EXPECT_EQ(fault, 0) << n;
    for (int i = 0; i < n; ++i) EXPECT_NEAR(x[i], 1.0, 1e-4) << n;
    EXPECT_LT(ylo, 1e-8) << n;
  }
}

TEST(PlaceSimplex, SettlesInTheLocalMinimumOfFourVariableRosenbrock) {
  CQvPlaceSimplex s;
  s.Allocate(4);
  std::vector<double> x{-1.2, 1.0, -1.2, 1.0};
  double ylo = 0;
  EXPECT_EQ(s.Minimise(4, x.data(), ylo, 1e-14, 5, 20000, [](const double* p) { return Rosenbrock(p, 4); }), 0);
  EXPECT_NEAR(ylo, 3.70143, 1e-4);
  EXPECT_NEAR(x[0], -0.775659, 1e-4);
}

TEST(PlaceSimplex, RefusesBadArgumentsAndStopsInTheStepSearch) {
  CQvPlaceSimplex s;
  s.Allocate(2);
  std::vector<double> x{0.5, 0.5};
  double ylo = 7;
  auto f = [](const double* p) { return p[0] * p[0] + p[1] * p[1]; };
  EXPECT_EQ(s.Minimise(0, x.data(), ylo, 1e-6, 1, 100, f), 1);
  EXPECT_EQ(ylo, 0);
  EXPECT_EQ(s.Minimise(2, x.data(), ylo, 1e-17, 3, 100, f), 1);
  EXPECT_EQ(s.Minimise(2, x.data(), ylo, 1e-6, 2, 100, f), 1);
  EXPECT_EQ(s.Minimise(2, x.data(), ylo, 1e-6, 3, 0, f), 1);
  // A limit below 2n + 1 ends while the steps are chosen: start unchanged, value 0.
  ylo = 7;
  EXPECT_EQ(s.Minimise(2, x.data(), ylo, 1e-6, 3, 4, f), 2);
  EXPECT_EQ(ylo, 0);
  EXPECT_EQ(x[0], 0.5);
  EXPECT_EQ(x[1], 0.5);
}

TEST(PlaceSimplex, StepsOfFlatAndParabolicCoordinates) {
  CQvPlaceSimplex s;
  s.Allocate(2);
  // Flat along the second coordinate: the bracket walks up to 5. The parabola of the
  // first has its vertex at 0.3 from the start.
  std::vector<double> x{0.0, 0.0};
  double ylo;
  s.Minimise(2, x.data(), ylo, 1e-10, 3, 2000, [](const double* p) { return (p[0] - 0.3) * (p[0] - 0.3); });
  EXPECT_DOUBLE_EQ(s.GetSteps()[0], 0.3);
  EXPECT_DOUBLE_EQ(s.GetSteps()[1], 5.0);
  EXPECT_NEAR(x[0], 0.3, 1e-4);
  // A vertex at exactly the start gives 0.1; a small one keeps its sign at 0.1.
  x = {0.0, 0.0};
  s.Minimise(2, x.data(), ylo, 1e-10, 3, 2000,
             [](const double* p) { return p[0] * p[0] + (p[1] + 0.01) * (p[1] + 0.01); });
  EXPECT_DOUBLE_EQ(s.GetSteps()[0], 0.1);
  EXPECT_DOUBLE_EQ(s.GetSteps()[1], -0.1);
}

TEST(PlaceSimplex, ReportsProgressOneMoreThanAHundred) {
  CQvPlaceSimplex s;
  s.Allocate(2);
  std::vector<double> x{-1.2, 1.0};
  double ylo;
  std::vector<int32_t> counts;
  s.Minimise(2, x.data(), ylo, 1e-14, 3, 5000, [](const double* p) { return Rosenbrock(p, 2); },
             [&](int32_t icount, double) { counts.push_back(icount); });
  ASSERT_FALSE(counts.empty());
  for (int32_t c : counts) EXPECT_EQ(c % 100, 1);
}

}  // namespace
