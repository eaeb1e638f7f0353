/*
 * Runs the model on files in a temporary folder and compares what it writes with independent
 * answers. A test writes a grid under the base path, sets the model up from the fixture's fields,
 * runs one direction and reads the component files back, so grids and field changes must come
 * first. In the two mode tests the grid holds a single cosine, and one complex amplitude per
 * height is set against the reference script. Other tests pin the byte layout, the error numbers
 * and the messages of failed runs.
 */
#include "windflow/model/qvstreammodel.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"
#include "tests/windflow/model/flowref.h"
#include "tests/windflow/model/modelgrids.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <complex>
#include <cstring>
#include <vector>

namespace {

using C = std::complex<double>;

// The order of members matters: base is built from dir, so dir must be declared first, and it is
// destroyed last, after the model that worked in its folder.
struct ModelRun {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  QvStreamModel model;
  std::string base = dir / "QVSTREAM001";
  int ni = 64, nj = 64;
  float spacing = 50, H = 100, L = 800, ampl = 1, z0l = 0.03f, z0u = 0.03f;
  std::vector<float> heights{10, 50, 100};

  void SetUp() {
    model.SetUp("QVSTREAM", "One mode", ni, nj, ni * spacing, nj * spacing, H, L, ampl, z0l, z0u,
                static_cast<int>(heights.size()), heights.data());
  }
  // (2 / (ni nj)) times the sum of f e^{-2 pi i (m x / ni + n y / nj)}: the mode's complex amplitude.
  C Mode(const std::vector<float>& f, int m, int n) const {
    // For f = A cos(theta) of the same mode the sum is A ni nj / 2, hence the factor 2, and the
    // result is A. A mean would come out doubled: a constant 5 gives 10 at m = n = 0.
    C s = 0;
    for (int y = 0; y < nj; ++y)
      for (int x = 0; x < ni; ++x)
        s += double(f[size_t(y) * ni + x]) * std::polar(1.0, -2 * M_PI * (double(m) * x / ni + double(n) * y / nj));
    return 2.0 * s / double(ni * nj);
  }
  // The transfer factors of the mode at each height from the reference script.
  std::vector<double> Transfer(int m, int n) {
    // Wavenumbers and heights go to the script as multiples of L: with 800 m over a 3200 m side
    // dkx is 2 pi / 4 = 1.571, and a height of 10 m becomes 0.0125.
    const double dkx = 2 * M_PI * L / (ni * spacing), dky = 2 * M_PI * L / (nj * spacing);
    std::vector<double> in{L, z0l, z0u, 0.4, m * dkx, n * dky, double(heights.size())};
    for (float z : heights) in.push_back(z / L);
    return flowtest::RunReference("transfer", in, dir.Path());
  }
};

double Rel(C got, C want) { return std::abs(got - want) / std::abs(want); }

TEST(QvStreamModel, TerrainModesMatchTheTransferFunction) {
  for (const int n0 : {0, 2}) {
    ModelRun r;
    const int m0 = 3;
    const float A = 10;
    ASSERT_TRUE(flowtest::WriteModelGrid(r.base + ".FTH", "FTH1", r.ni, r.nj, r.spacing, [&](int i, int j) {
      return A * float(std::cos(2 * M_PI * (double(m0) * i / r.ni + double(n0) * j / r.nj)));
    }));
    r.SetUp();
    ASSERT_TRUE(r.model.Run(270.0f, r.base)) << r.model.GetErrorText();
    const std::vector<double> ref = r.Transfer(m0, n0);
    // Six numbers per height: the real and imaginary parts for FHU, then FHV, then FRU.
    ASSERT_EQ(ref.size(), 6 * r.heights.size());
    for (size_t k = 0; k < r.heights.size(); ++k) {
      // Levels count from 1. The check takes the response as linear in the terrain, so H / A = 10
      // scales the result of a 10 m cosine to the height H = 100.
      const C fu = r.Mode(flowtest::ReadComponentLevel(r.base + ".FHU", r.ni, r.nj, int(k) + 1), m0, n0) *
                   double(r.H / A);
      EXPECT_LT(Rel(fu, C(ref[6 * k], ref[6 * k + 1])), 1e-3) << "FHU at " << r.heights[k] << " m, ky " << n0;
      // Rel divides by the wanted amplitude, so this component is compared just for the mode that
      // varies along j.
      if (n0 != 0) {
        const C fv = r.Mode(flowtest::ReadComponentLevel(r.base + ".FHV", r.ni, r.nj, int(k) + 1), m0, n0) *
                     double(r.H / A);
        EXPECT_LT(Rel(fv, C(ref[6 * k + 2], ref[6 * k + 3])), 1e-3) << "FHV at " << r.heights[k] << " m";
      }
    }
    // Terrain only: no roughness component.
    EXPECT_FALSE(plat::File().Open(r.base + ".FRU", plat::OpenMode::Read));
  }
}

TEST(QvStreamModel, RoughnessModeMatchesTheTransferFunction) {
  ModelRun r;
  r.H = 0;
  r.ampl = 2;
  const int m0 = 4;
  const double B = 0.5;
  // The logarithm of z0 / z0l to base ampl = 2 is a cosine of amplitude B, so z0 swings between
  // about 0.021 and 0.042, and dividing the response by B gives it per unit.
  ASSERT_TRUE(flowtest::WriteModelGrid(r.base + ".FTR", "FTR1", r.ni, r.nj, r.spacing, [&](int i, int) {
    return float(r.z0l * std::pow(2.0, B * std::cos(2 * M_PI * m0 * i / r.ni)));
  }));
  r.SetUp();
  ASSERT_TRUE(r.model.Run(270.0f, r.base)) << r.model.GetErrorText();
  EXPECT_FALSE(plat::File().Open(r.base + ".FHU", plat::OpenMode::Read));
  const std::vector<double> ref = r.Transfer(m0, 0);
  ASSERT_EQ(ref.size(), 6 * r.heights.size());
  for (size_t k = 0; k < r.heights.size(); ++k) {
    const std::vector<float> fru = flowtest::ReadComponentLevel(r.base + ".FRU", r.ni, r.nj, int(k) + 1);
    ASSERT_FALSE(fru.empty());
    // Taking a constant off a row changes just the m = 0 sums, because the wave m0 = 4 adds up to
    // zero along it; the shift to column IU therefore leaves this amplitude alone.
    EXPECT_LT(Rel(r.Mode(fru, m0, 0) / B, C(ref[6 * k + 4], ref[6 * k + 5])), 1e-3) << r.heights[k];
    // Every row is taken relative to its value at column IU.
    for (int j = 0; j < r.nj; ++j) EXPECT_EQ(fru[size_t(j) * r.ni + r.model.IU - 1], 0.0f);
  }
}

TEST(QvStreamModel, FlatTerrainAndTheComponentLayout) {
  ModelRun r;
  r.ni = 256;
  r.nj = 128;
  r.heights = {0, 25};
  ASSERT_TRUE(flowtest::WriteModelGrid(r.base + ".FTH", "FTH1", r.ni, r.nj, r.spacing, [](int, int) { return 40.0f; }));
  r.SetUp();
  ASSERT_TRUE(r.model.Run(0.0f, r.base)) << r.model.GetErrorText();
  const std::string bytes = qvtest::ReadAll(r.base + ".FHU");
  auto word = [&](size_t at) {
    int32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  // Has to stop the test on failure: the last header word read below ends at byte 256.
  ASSERT_GE(bytes.size(), 256u);
  EXPECT_EQ(bytes.substr(0, 12), "IIDAGD01FHU1");
  EXPECT_EQ(bytes.substr(96, 20), "01-JAN-1997 12:00:00");
  EXPECT_EQ(bytes.substr(16, 8), "One mode");
  EXPECT_EQ(word(120), 1024);
  EXPECT_EQ(word(124), 128 * 2 + 3);
  EXPECT_EQ(word(132), 0x00040004);
  EXPECT_EQ(word(168), 256);
  EXPECT_EQ(word(176), 2);
  EXPECT_EQ(word(248), 4);
  EXPECT_EQ(word(252), 3);
  // Levels, the dimension block, the axes and the heights.
  EXPECT_EQ(bytes.size(), 256u + 2 * 256 * 128 * 4 + 256 + 4 * (256 + 128 + 2));
  // The axes follow the 256-byte header and two levels of 256 x 128 floats, at byte 262400. After
  // a block of 256 bytes come 256 x values, 128 y values and 2 heights, so float 385 is the second
  // height.
  const size_t axes = 256 + 2 * 256 * 128 * 4;
  EXPECT_EQ(word(axes), 256);
  float x0, h1;
  std::memcpy(&x0, bytes.data() + axes + 256, 4);
  std::memcpy(&h1, bytes.data() + axes + 256 + 4 * (256 + 128 + 1), 4);
  EXPECT_EQ(x0, -128 * 50.0f);
  EXPECT_EQ(h1, 25.0f);
  for (int k = 1; k <= 2; ++k)
    for (float v : flowtest::ReadComponentLevel(r.base + ".FHV", r.ni, r.nj, k)) ASSERT_EQ(v, 0.0f);
  // The height listing: 0 m gives a = 0 and 1/a = 0.
  const std::string res = qvtest::ReadAll(r.base + ".res");
  EXPECT_NE(res.find("   1  0.0000e+00    0.00       0.000e+00   0.000e+00   0.000e+00   0.000e+00\r\n"),
            std::string::npos)
      << res;
  const std::string flo = qvtest::ReadAll(r.base + ".flo");
  EXPECT_NE(flo.find(" dwdir=    0.00\r\n"), std::string::npos);
  EXPECT_NE(flo.find("         NI        NJ\r\n        256       128\r\n"), std::string::npos);
}

struct Refusal {
  const char* name;
  int ni, nj, nk;
  float lx, bigl, z0l;
  int32_t number;
  const char* message;
};

class QvStreamModelRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(QvStreamModelRefuses, WithItsErrorAndNoComponents) {
  const Refusal& c = GetParam();
  ModelRun r;
  r.ni = c.ni;
  r.nj = c.nj;
  r.heights.assign(size_t(c.nk), 10.0f);
  r.L = c.bigl;
  r.z0l = c.z0l;
  // Called directly because the fixture's own SetUp derives lx from ni and spacing. The Aspect
  // case needs them to disagree: 6400 / 64 = 100 m in x against 50 m in y.
  r.model.SetUp("QVSTREAM", "T", c.ni, c.nj, c.lx, c.nj * 50.0f, 100, c.bigl, 1, c.z0l, 0.03f, c.nk,
                r.heights.data());
  EXPECT_FALSE(r.model.Run(270, r.base));
  EXPECT_EQ(r.model.m_nError, c.number);
  EXPECT_NE(r.model.GetErrorText().find(c.message), std::string::npos) << r.model.GetErrorText();
  EXPECT_FALSE(plat::File().Open(r.base + ".FHU", plat::OpenMode::Read));
  EXPECT_EQ(r.msgs->Texts().back(), "Error");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QvStreamModelRefuses,
    ::testing::Values(Refusal{"NotPowerOfTwo", 100, 64, 3, 5000, 800, 0.03f, -6, "(ni not a power of two"},
                      Refusal{"TwentyOneHeights", 64, 64, 21, 3200, 800, 0.03f, -8, "(nk < 1 or nk > nkmax)"},
                      Refusal{"TooWide", 2048, 64, 3, 102400, 800, 0.03f, -3, "(ni > nimax)"},
                      Refusal{"TooLong", 64, 2048, 3, 3200, 800, 0.03f, -4, "(nj > njmax)"},
                      Refusal{"Aspect", 64, 64, 3, 6400, 800, 0.03f, -1, "Aspect ratio error"},
                      Refusal{"NoLengthScale", 64, 64, 3, 3200, 0, 0.03f, -2, "(bigl <= 0)"},
                      Refusal{"NoRoughness", 64, 64, 3, 3200, 800, 0, -5, "(z0l <= 0.0f)"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(QvStreamModel, TruncatedHeightGridFailsTheDirection) {
  ModelRun r;
  ASSERT_TRUE(flowtest::WriteModelGrid(r.base + ".FTH", "FTH1", r.ni, r.nj, r.spacing, [](int i, int) { return float(i); }));
  // Keeps the 256-byte header and 1000 bytes of data: a row of 64 floats takes 256 bytes, so three
  // rows are whole and the fourth ends after 232.
  ASSERT_EQ(0, ::truncate((r.base + ".FTH").c_str(), 256 + 1000));
  r.SetUp();
  EXPECT_FALSE(r.model.Run(270, r.base));
  const std::vector<std::string> texts = r.msgs->Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Grid check g");
  EXPECT_EQ(texts.back(), "Error");
  EXPECT_FALSE(plat::File().Open(r.base + ".FHU", plat::OpenMode::Read));
}

// The link sends .FHV to a device that can be opened but reports a full disk on writing, so the
// failure comes from the write and not from the open.
TEST(QvStreamModel, ComponentWriteFailureFailsTheDirection) {
  ModelRun r;
  ASSERT_TRUE(flowtest::WriteModelGrid(r.base + ".FTH", "FTH1", r.ni, r.nj, r.spacing, [](int i, int) { return float(i); }));
  // A file layer that takes no bytes.
  ASSERT_EQ(0, ::symlink("/dev/full", (r.base + ".FHV").c_str()));
  r.SetUp();
  EXPECT_FALSE(r.model.Run(270, r.base));
  // A file-exception number (10001 to 10014): which cause depends on when stdio noticed.
  EXPECT_GT(r.model.m_nError, 10000);
  EXPECT_LE(r.model.m_nError, 10014);
  EXPECT_NE(r.model.GetErrorText().find("QvStreamRunFiles::WriteComponentGrid"), std::string::npos);
  EXPECT_NE(r.model.GetErrorText().find(r.base + ".FHV"), std::string::npos) << r.model.GetErrorText();
}

TEST(QvStreamModel, InnerLayerDepthSolvesItsEquation) {
  QvStreamModel m;
  float h[1] = {10};
  m.SetUp("R", "T", 64, 64, 3200, 3200, 100, 800, 1, 0.03f, 0.05f, 1, h);
  // The depth comes back in units of L = 800 m and is put back into lm ln(0.135 lm / z0u + 1) =
  // 0.32 L a. For a = 2 the right side is 512 and lm is about 93 m. z0u = 0.05 differs from z0l,
  // so mixing them up would show.
  for (double a : {0.01, 0.3, 2.0, 40.0}) {
    float l = 0;
    ASSERT_TRUE(m.InnerLayerDepth(a, 0.135, l));
    const double lm = double(l) * 800;
    EXPECT_NEAR(lm * std::log(0.135 * lm / 0.05 + 1), 2 * 0.16 * 800 * a, 2e-5 * 2 * 0.16 * 800 * a);
  }
}

}  // namespace
