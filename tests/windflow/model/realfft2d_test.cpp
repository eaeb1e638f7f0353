/*
 * Compares the in-place transform RealFFT2D with FFTW, with itself on different numbers of cores
 * and with fields whose spectrum is known. A buffer starts as n2 rows of n1 floats packed together
 * and ends a forward call (-1) as n2 rows of n1 / 2 + 1 complex numbers; the inverse (+1) packs
 * the rows again. It therefore needs two floats per row more than the field.
 */
#include "windflow/model/realfft2d.h"

#include <fftw3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The random values fill the first n1 n2 floats and the spare 2 n2 stay zero: 32768 of 33024 for
// 256 x 128. A fixed seed repeats the field.
std::vector<float> RandomField(int n1, int n2, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
  std::vector<float> v(static_cast<size_t>(n2) * (n1 + 2), 0.0f);
  for (size_t k = 0; k < static_cast<size_t>(n1) * n2; ++k) v[k] = dist(gen);
  return v;
}

struct Size {
  int n1, n2;
};

class RealFftSizes : public ::testing::TestWithParam<Size> {};

// FFTW's r2c with n0 = N2, n1 = N1 has the same layout and kernel; the inverse is its c2r.
TEST_P(RealFftSizes, MatchesFftwForwardAndInverse) {
  const auto [n1, n2] = GetParam();
  std::vector<float> data = RandomField(n1, n2, 7u + n1 + n2);
  std::vector<float> input(data.begin(), data.begin() + static_cast<size_t>(n1) * n2);
  // For n1 = 256 a row has 129 complex numbers, 258 floats, so spectrum[k] lines up with data[2k]
  // and data[2k + 1].
  const size_t half = static_cast<size_t>(n1 / 2 + 1);
  fftwf_complex* spectrum = fftwf_alloc_complex(half * n2);
  float* real = fftwf_alloc_real(static_cast<size_t>(n1) * n2);
  std::memcpy(real, input.data(), input.size() * sizeof(float));
  // FFTW_ESTIMATE leaves the arrays alone while planning; a measuring flag would overwrite the
  // input already copied into real.
  fftwf_plan fwd = fftwf_plan_dft_r2c_2d(n2, n1, real, spectrum, FFTW_ESTIMATE);
  fftwf_execute(fwd);
  ASSERT_TRUE(RealFFT2D(data.data(), n1, n2, -1, 0));
  double largest = 0;
  for (size_t k = 0; k < half * n2; ++k) largest = std::max(largest, std::hypot(double(spectrum[k][0]), double(spectrum[k][1])));
  double worst = 0;
  for (size_t k = 0; k < half * n2; ++k)
    worst = std::max(worst, std::hypot(double(data[2 * k]) - spectrum[k][0], double(data[2 * k + 1]) - spectrum[k][1]));
  EXPECT_LT(worst, 5e-5 * largest) << n1 << " x " << n2;

  // The inverse of the same spectrum, against c2r (which overwrites its input).
  fftwf_plan inv = fftwf_plan_dft_c2r_2d(n2, n1, spectrum, real, FFTW_ESTIMATE);
  // Starts from RealFFT2D's own spectrum, so the loop checks a round trip as well: at 8 x 2 an
  // input of 0.5 must return as 8.
  std::vector<float> ours = data;
  fftwf_execute(inv);
  ASSERT_TRUE(RealFFT2D(ours.data(), n1, n2, +1, -1));
  double peak = 0, diff = 0;
  for (size_t k = 0; k < static_cast<size_t>(n1) * n2; ++k) {
    peak = std::max(peak, std::fabs(static_cast<double>(real[k])));
    diff = std::max(diff, std::fabs(static_cast<double>(ours[k]) - real[k]));
    // Unscaled: the inverse of the forward is N1 N2 times the input.
    EXPECT_NEAR(ours[k], input[k] * n1 * n2, 2e-5 * n1 * n2 * std::log2(double(n1) * n2) + 1e-4);
  }
  EXPECT_LT(diff, 5e-5 * peak);
  fftwf_destroy_plan(fwd);
  fftwf_destroy_plan(inv);
  fftwf_free(spectrum);
  fftwf_free(real);
}

// Lines of a pass are shared out; the result must not depend on how.
TEST_P(RealFftSizes, AllCoresEqualOneCoreBitForBit) {
  const auto [n1, n2] = GetParam();
  std::vector<float> a = RandomField(n1, n2, 3), b = a;
  ASSERT_TRUE(RealFFT2D(a.data(), n1, n2, -1, 0, 1));
  ASSERT_TRUE(RealFFT2D(b.data(), n1, n2, -1, 0, 0));
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
  ASSERT_TRUE(RealFFT2D(a.data(), n1, n2, +1, -1, 1));
  ASSERT_TRUE(RealFFT2D(b.data(), n1, n2, +1, -1, 0));
  // Compares the field alone; the 2 n2 floats after it hold no result of an inverse.
  EXPECT_EQ(0, std::memcmp(a.data(), b.data(), sizeof(float) * n1 * n2));
}

// 4 x 4 and 8 x 2 use the lengths just above the refused n1 = 2 and n2 = 1, and 32 x 64 has more
// rows than columns.
INSTANTIATE_TEST_SUITE_P(Sizes, RealFftSizes,
                         ::testing::Values(Size{4, 4}, Size{8, 2}, Size{256, 128}, Size{1024, 1024},
                                           Size{32, 64}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.n1) + "x" + std::to_string(info.param.n2);
                         });

TEST(RealFft, ConstantAndCosineFieldsGiveSingleCoefficients) {
  const int n1 = 16, n2 = 8;
  const size_t stride = n1 + 2;
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<float> v(stride * n2, 0.0f);
    for (int y = 0; y < n2; ++y)
      for (int x = 0; x < n1; ++x)
        v[static_cast<size_t>(y) * n1 + x] = kind == 0 ? 2.5f : static_cast<float>(std::cos(2 * M_PI * x / n1));
    ASSERT_TRUE(RealFFT2D(v.data(), n1, n2, -1, 0));
    const int m0 = kind == 0 ? 0 : 1;
    // The constant sums to 320 over 16 x 8 points. The cosine splits between m = 1 and m = -1, and
    // just the first is stored, with 64.
    const float expected = kind == 0 ? 2.5f * n1 * n2 : n1 * n2 / 2.0f;
    for (int r = 0; r < n2; ++r)
      for (int m = 0; m <= n1 / 2; ++m) {
        const float re = v[r * stride + 2 * m], im = v[r * stride + 2 * m + 1];
        if (r == 0 && m == m0) {
          EXPECT_NEAR(re, expected, 1e-3f);
          EXPECT_NEAR(im, 0.0f, 1e-3f);
        } else {
          EXPECT_NEAR(std::hypot(re, im), 0.0f, 1e-3f) << "r " << r << " m " << m;
        }
      }
  }
  // Real input: the zero and Nyquist columns of row 0 are real.
  std::vector<float> v = RandomField(n1, n2, 11);
  ASSERT_TRUE(RealFFT2D(v.data(), n1, n2, -1, 0));
  EXPECT_EQ(v[1], 0.0f);
  EXPECT_NEAR(v[n1 + 1], 0.0f, 1e-5f);
}

TEST(RealFft, RefusesLengthsThatAreNotPowersOfTwo) {
  std::vector<float> v(200 * 12, 1.0f);
  EXPECT_FALSE(RealFFT2D(v.data(), 100, 8, -1, 0));
  // 2 and 1 are powers of two but too short. A transform would have put a sum into v[0], so its
  // old value shows that the refusal came first.
  EXPECT_FALSE(RealFFT2D(v.data(), 2, 8, -1, 0));
  EXPECT_FALSE(RealFFT2D(v.data(), 8, 1, -1, 0));
  EXPECT_EQ(v[0], 1.0f);
}

}  // namespace
