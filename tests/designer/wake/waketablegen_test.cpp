// The wake table the build staged in the program folder, checked against the model's own
// properties and against independent references.
#include "designer/wake/waketablegen.h"

#include "foundation/threading/parallelfor.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using qvwake::kWakeTableDistances;
using qvwake::kWakeTableThrusts;
using qvwake::kWakeTableTurbulences;

float WakeFileFloat(const std::string& bytes, size_t offset) {
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data()) + offset;
  const uint32_t bits =
      uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

class StagedWakeTable : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = qvtest::ReadAll(qvtest::ProgramFolder() + "/wake.dat");
    table_.clear();
    if (bytes_.size() != 26800) return;
    for (size_t i = 0; i < 6300; ++i) table_.push_back(WakeFileFloat(bytes_, 1600 + 4 * i));
  }
  void SetUp() override {
    ASSERT_EQ(table_.size(), 6300u) << "wake.dat missing in the program folder";
  }
  static float Entry(int k, int c, int i) { return table_[(size_t(k) * 7 + c) * 100 + i]; }

  static std::string bytes_;
  static std::vector<float> table_;
};

std::string StagedWakeTable::bytes_;
std::vector<float> StagedWakeTable::table_;

// The centre line of the one-equation form of the model (Gaussian profile throughout),
// dUc/dx = 16 eps (Uc^3 - Uc^2 - Uc + 1) / (Uc Ct), by RK4 at 0.001 D from 2 D; written out
// here from the model's constants rather than taken from the solver. Deficits at 1..100 D.
std::vector<double> OneEquationCentreLine(double ct, double ti) {
  auto eps = [&](double x, double u) {
    const double dc = 1.0 - u;
    const double f = x >= 5.5 ? 1.0 : 0.65 + std::cbrt((x - 4.5) / 23.32);
    const double b = std::sqrt(3.56 * ct / (8.0 * dc * (1.0 - dc / 2.0)));
    return f * (0.015 * b * dc + 0.16 * ti);
  };
  auto slope = [&](double x, double u) {
    return 16.0 * eps(x, u) * (u * u * u - u * u - u + 1.0) / (u * ct);
  };
  const double dm = std::min(0.95, ct - 0.05 - (16.0 * ct - 0.5) * ti / 10.0);
  std::vector<double> out(100, dm);
  double u = 1.0 - dm;
  const double h = 0.001;
  for (int n = 0; n < 98000; ++n) {
    const double x = 2.0 + n * h;
    const double k1 = slope(x, u);
    const double k2 = slope(x + h / 2, u + h / 2 * k1);
    const double k3 = slope(x + h / 2, u + h / 2 * k2);
    const double k4 = slope(x + h, u + h * k3);
    u += h / 6 * (k1 + 2 * k2 + 2 * k3 + k4);
    if ((n + 1) % 1000 == 0) out[2 + (n + 1) / 1000 - 1] = 1.0 - u;
  }
  return out;
}

}  // namespace

TEST_F(StagedWakeTable, HasTheFileLayoutAndADescription) {
  EXPECT_EQ(qvwake::kWakeTableFileBytes, 26800u);
  const std::string text = qvwake::WakeTableDescription();
  ASSERT_LT(text.size(), 1600u);
  EXPECT_EQ(bytes_.substr(0, text.size()), text);
  for (size_t i = text.size(); i < 1600; ++i) ASSERT_EQ(bytes_[i], '\0') << i;
  for (char ch : text) {
    const auto u = static_cast<unsigned char>(ch);
    ASSERT_TRUE(u == '\r' || u == '\n' || (u >= 32 && u < 127)) << int(u);
  }
  for (const char* part :
       {"Ainslie", "0.015 b Dc + 0.4^2 I", "23.32", "at most 0.95", "r = 30 D", "dr 0.02 D",
        "dx 0.0025 D from 2 to 3 D", "I = 0.05 k", "Ct = 0.2 c", "wakegen 1.0", "\r\n"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
}

// The raw float of the 2 D column is the limited start deficit; the 1 D entry repeats it; a
// start of 0 or less (every Ct 0 row) gives a row of zeros.
TEST_F(StagedWakeTable, StartColumnHoldsTheLimitedStartDeficit) {
  EXPECT_EQ(WakeFileFloat(bytes_, 1600 + 4 * ((7 * 1 + 4) * 100 + 1)), 0.6885f);
  for (int k = 0; k < kWakeTableTurbulences; ++k) {
    for (int c = 0; c < kWakeTableThrusts; ++c) {
      const double ct = c / 5.0, ti = k / 20.0;
      const double dm = std::min(0.95, ct - 0.05 - (16.0 * ct - 0.5) * ti / 10.0);
      const float start = WakeFileFloat(bytes_, 1600 + 4 * ((7 * k + c) * 100 + 1));
      if (dm > 0) {
        EXPECT_EQ(start, static_cast<float>(dm)) << k << " " << c;
        EXPECT_EQ(Entry(k, c, 0), start) << k << " " << c;
      } else {
        EXPECT_EQ(c, 0);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(Entry(k, c, i), 0.0f) << k << " " << i;
      }
    }
  }
}

TEST_F(StagedWakeTable, RowsFallWithDistanceAndTurbulenceAndRiseWithThrust) {
  for (int k = 0; k < kWakeTableTurbulences; ++k) {
    for (int c = 0; c < kWakeTableThrusts; ++c) {
      for (int i = 1; i < kWakeTableDistances; ++i) {
        if (i > 1) {
          ASSERT_LE(Entry(k, c, i), Entry(k, c, i - 1)) << k << " " << c << " " << i;
        }
        if (c > 0) {
          ASSERT_GE(Entry(k, c, i), Entry(k, c - 1, i)) << k << " " << c << " " << i;
        }
        if (k > 0) {
          ASSERT_LE(Entry(k, c, i), Entry(k - 1, c, i)) << k << " " << c << " " << i;
        }
      }
      if (c > 0) {
        EXPECT_GT(Entry(k, c, 99), 0.0f);
      }
    }
  }
}

// Reference values of an open implementation of the same model: its single-wake case
// (Ct 0.4, turbulence 0.10) at 4 D and its far-wake case (Ct 1.0, turbulence 0.25) at 100 D.
TEST_F(StagedWakeTable, AgreesWithAnOpenImplementation) {
  EXPECT_NEAR(Entry(2, 2, 3), 0.229031, 0.0005);
  EXPECT_NEAR(Entry(5, 5, 99), 0.007609, 0.0001);
}

// The one-equation form lies within 0.015 and within 5 % of every entry for Ct 0.2 to 1.0.
TEST_F(StagedWakeTable, AgreesWithTheOneEquationForm) {
  std::vector<std::vector<double>> lines(size_t(kWakeTableTurbulences) * 5);
  qvma::ParallelFor(lines.size(), [&](size_t n) {
    lines[n] = OneEquationCentreLine((n % 5 + 1) / 5.0, (n / 5) / 20.0);
  });
  for (size_t n = 0; n < lines.size(); ++n) {
    const int k = static_cast<int>(n / 5), c = static_cast<int>(n % 5) + 1;
    for (int i = 0; i < kWakeTableDistances; ++i) {
      const double e = Entry(k, c, i), d = std::fabs(lines[n][i] - e);
      ASSERT_LE(d, 0.015) << k << " " << c << " " << i;
      ASSERT_LE(d, 0.05 * e) << k << " " << c << " " << i;
    }
  }
}

// Halving both steps on the stiff rows (Ct 1.0 and 1.2 at turbulence 0 and 0.10) changes no
// entry by more than 0.0005.
TEST_F(StagedWakeTable, HalvedStepsChangeTheStiffRowsLittle) {
  const int rows[4][2] = {{0, 5}, {0, 6}, {2, 5}, {2, 6}};
  qvwake::WakeSolverSteps halved;
  halved.dx /= 2;
  halved.dr /= 2;
  std::vector<std::vector<double>> fine(4);
  qvma::ParallelFor(4, [&](size_t n) {
    fine[n] = qvwake::WakeCentreLine(qvwake::WakeTableThrust(rows[n][1]),
                                     qvwake::WakeTableTurbulence(rows[n][0]), halved);
  });
  for (size_t n = 0; n < 4; ++n)
    for (int i = 0; i < kWakeTableDistances; ++i)
      EXPECT_NEAR(fine[n][i], Entry(rows[n][0], rows[n][1], i), 0.0005) << n << " " << i;
}

// Solving the table again gives the staged bytes, and along the way the solver's profiles
// keep the momentum deficit, the integral of U (1 - U) r dr, within 1 % of Ct / 16 at every
// diameter from 2 to 100 D in every non-zero row.
TEST_F(StagedWakeTable, SolvingAgainConservesMomentumAndGivesTheSameBytes) {
  std::vector<double> worst(size_t(kWakeTableTurbulences) * kWakeTableThrusts, -1.0);
  std::vector<int> seen(worst.size(), 0);
  const std::vector<float> table =
      qvwake::BuildWakeTable(0, {}, [&](int k, int c, const qvwake::EddyViscosityWake& w) {
        const auto& def = w.Deficit();
        const double dr = w.Dr();
        double sum = 0.0;  // trapezoid rule; the integrand is 0 on the axis
        for (size_t j = 1; j < def.size(); ++j) {
          const double f = (1.0 - def[j]) * def[j] * j * dr;
          sum += j + 1 == def.size() ? f / 2 : f;
        }
        const double ct = w.Ct();
        const double dev = std::fabs(sum * dr - ct / 16) / (ct / 16);
        const size_t row = size_t(k) * kWakeTableThrusts + c;
        worst[row] = std::max(worst[row], dev);
        ++seen[row];
      });
  for (int k = 0; k < kWakeTableTurbulences; ++k) {
    for (int c = 1; c < kWakeTableThrusts; ++c) {
      const size_t row = size_t(k) * kWakeTableThrusts + c;
      EXPECT_EQ(seen[row], 99) << k << " " << c;
      EXPECT_LE(worst[row], 0.01) << k << " " << c;
    }
  }
  EXPECT_TRUE(qvwake::WakeTableFile(table) == bytes_);
}

// One core and all cores solve the same table, bit for bit (on coarse steps, to stay fast).
TEST(WakeTableGen, OneCoreAndAllCoresGiveTheSameTable) {
  const qvwake::WakeSolverSteps coarse{0.05, 0.1, 4, 10};
  const std::vector<float> one = qvwake::BuildWakeTable(1, coarse);
  const std::vector<float> all = qvwake::BuildWakeTable(0, coarse);
  ASSERT_EQ(one.size(), 6300u);
  ASSERT_EQ(all.size(), 6300u);
  EXPECT_EQ(std::memcmp(one.data(), all.data(), 6300 * sizeof(float)), 0);
  EXPECT_EQ(qvwake::WakeTableFile(one, coarse).size(), 26800u);
  EXPECT_TRUE(qvwake::WakeTableFile(std::vector<float>(6299), coarse).empty());
}

// A folder that does not exist is reported before any solving, and no file appears.
TEST(WakeTableGen, WriteReportsAMissingFolder) {
  qvtest::TempDir dir;
  const std::string path = dir / "missing/wake.dat";
  std::string error;
  EXPECT_FALSE(qvwake::WriteWakeTable(path, 0, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("10003"), std::string::npos) << error;
  EXPECT_TRUE(qvtest::ReadAll(path).empty());
}
