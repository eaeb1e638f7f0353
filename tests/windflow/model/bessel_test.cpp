#include "windflow/model/bessel.h"

#include "tests/windflow/model/flowref.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace {

using C = std::complex<double>;

C OnRay(double x) { return C(x / std::sqrt(2.0), x / std::sqrt(2.0)); }

double Rel(std::complex<float> got, C want) { return std::abs(C(got) - want) / std::abs(want); }

// K0 and K1 from scipy at each x, in the order the script writes them.
void Reference(const std::vector<double>& xs, std::vector<C>& k0, std::vector<C>& k1) {
  qvtest::TempDir dir;
  const std::vector<double> v = flowtest::RunReference("kv", xs, dir.Path());
  ASSERT_EQ(v.size(), 4 * xs.size());
  for (size_t k = 0; k < xs.size(); ++k) {
    k0.emplace_back(v[4 * k], v[4 * k + 1]);
    k1.emplace_back(v[4 * k + 2], v[4 * k + 3]);
  }
}

TEST(Bessel, ReferenceItselfIsKelvinFunctions) {
  qvtest::TempDir dir;
  const std::vector<double> v = flowtest::RunReference("kvcheck", {0.001, 0.05, 0.7, 3.2, 11.0, 39.0}, dir.Path());
  ASSERT_EQ(v.size(), 1u);
  EXPECT_LT(v[0], 1e-9);
}

TEST(Bessel, TablePointsMatchScipy) {
  Bessel b;
  std::vector<double> xs;
  for (int m = 1; m <= Bessel::kPoints; ++m) xs.push_back(Bessel::PointModulus(m));
  std::vector<C> k0, k1;
  Reference(xs, k0, k1);
  ASSERT_EQ(k0.size(), xs.size());
  for (size_t k = 0; k < xs.size(); ++k) {
    const Bessel::Result r = b.Evaluate(2, std::complex<float>(OnRay(xs[k])));
    EXPECT_LT(Rel(r.K0, k0[k]), 2e-5) << "K0 at " << xs[k];
    EXPECT_LT(Rel(r.K1, k1[k]), 2e-5) << "K1 at " << xs[k];
  }
  EXPECT_EQ(b.m_nError, 0);
}

// Between the points, below the tables and above them.
TEST(Bessel, InterpolationAndClosedFormsStayWithinOneInTenThousand) {
  Bessel b;
  std::vector<double> xs;
  for (int k = 0; k < 2000; ++k) xs.push_back(0.001 * std::pow(1e5, k / 1999.0));
  std::vector<C> k0, k1;
  Reference(xs, k0, k1);
  ASSERT_EQ(k0.size(), xs.size());
  double worst0 = 0, worst1 = 0;
  for (size_t k = 0; k < xs.size(); ++k) {
    const Bessel::Result r = b.Evaluate(2, std::complex<float>(OnRay(xs[k])));
    worst0 = std::max(worst0, Rel(r.K0, k0[k]));
    worst1 = std::max(worst1, Rel(r.K1, k1[k]));
    if (Rel(r.K0, k0[k]) > 1e-4 || Rel(r.K1, k1[k]) > 1e-4)
      ADD_FAILURE() << "x " << xs[k] << " K0 " << Rel(r.K0, k0[k]) << " K1 " << Rel(r.K1, k1[k]);
  }
  EXPECT_LT(worst0, 1e-4);
  EXPECT_LT(worst1, 1e-4);
}

TEST(Bessel, ModesAndClosedFormsAtTheEnds) {
  Bessel b;
  const std::complex<float> z(std::complex<float>(OnRay(2.3)));
  const Bessel::Result both = b.Evaluate(2, z), k0 = b.Evaluate(0, z), k1 = b.Evaluate(1, z);
  EXPECT_EQ(k0.K0, both.K0);
  EXPECT_EQ(k0.K1, both.K0);
  EXPECT_EQ(k1.K0, both.K1);
  // Below the tables: the leading small-argument forms.
  const C small = OnRay(0.004);
  const Bessel::Result s = b.Evaluate(2, std::complex<float>(small));
  const C lg = std::log(small / 2.0) + 0.5772157;
  EXPECT_LT(Rel(s.K0, -lg), 1e-6);
  EXPECT_LT(Rel(s.K1, 1.0 / small + small / 2.0 * (lg - 1.0)), 1e-6);
  // Above them: the leading asymptotic form of K0.
  const C big = OnRay(55.0);
  const Bessel::Result a = b.Evaluate(0, std::complex<float>(big));
  EXPECT_LT(Rel(a.K0, std::sqrt(M_PI / (2.0 * big)) * std::exp(-big) * (1.0 - 1.0 / (8.0 * big))), 1e-5);
}

// BESINU and BESKNU over the whole plane against scipy (iv, kv): moduli on both sides of
// the switches to the expansions (8 for K, 11 for I), arguments all round, the imaginary
// axis included, where I's e^-z half is as large as its e^z half. The difference is
// measured against the function's size or its envelope, whichever is larger, so that the
// zeros of I along the imaginary axis do not blow it up: at most 1e-8 for I, 1e-6 for K
// (the expansion's smallest term near |z| = 8 is about e^-16).
TEST(Bessel, GeneralRoutinesAgreeWithScipyEverywhere) {
  Bessel b;
  std::vector<C> zs;
  for (double r : {0.05, 0.6, 1.0, 2.5, 5.0, 7.9, 8.0, 8.1, 10.9, 11.0, 11.5, 15.0, 24.0, 40.0})
    for (int k = -23; k <= 24; ++k) zs.push_back(std::polar(r, k * M_PI / 24.0));
  std::vector<double> in;
  for (const C& z : zs) in.insert(in.end(), {z.real(), z.imag()});
  qvtest::TempDir dir;
  const std::vector<double> v = flowtest::RunReference("ivkv", in, dir.Path());
  ASSERT_EQ(v.size(), 8 * zs.size());
  double worst[4] = {0, 0, 0, 0};
  for (size_t k = 0; k < zs.size(); ++k) {
    const C z = zs[k];
    const double a = std::abs(z);
    const double envelope[4] = {std::exp(std::abs(z.real())) / std::sqrt(2 * M_PI * a),
                                std::exp(std::abs(z.real())) / std::sqrt(2 * M_PI * a),
                                std::sqrt(M_PI / (2 * a)) * std::exp(-z.real()),
                                std::sqrt(M_PI / (2 * a)) * std::exp(-z.real())};
    const C got[4] = {b.BESINU(0, z), b.BESINU(1, z), b.BESKNU(0, z), b.BESKNU(1, z)};
    for (int f = 0; f < 4; ++f) {
      const C want(v[8 * k + 2 * f], v[8 * k + 2 * f + 1]);
      const double e = std::abs(got[f] - want) / std::max(std::abs(want), envelope[f]);
      worst[f] = std::max(worst[f], e);
      EXPECT_LT(e, f < 2 ? 1e-8 : 1e-6) << "IIKK"[f] << (f % 2) << " at " << z;
    }
  }
  std::printf("largest differences from scipy: I0 %.2e, I1 %.2e, K0 %.2e, K1 %.2e\n", worst[0],
              worst[1], worst[2], worst[3]);
  EXPECT_EQ(b.m_nError, 0);
}

TEST(Bessel, AccuracyExponentIsClamped) {
  Bessel b;
  for (auto [in, out] : {std::pair{0, 3}, {-4, 3}, {20, 14}, {5, 5}}) {
    int v = in;
    b.SetUp(v);
    EXPECT_EQ(v, out);
    EXPECT_FLOAT_EQ(b.EMAX, static_cast<float>(std::pow(10.0, -out)));
  }
}

}  // namespace
