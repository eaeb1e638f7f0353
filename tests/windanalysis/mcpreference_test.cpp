// The fits and the output rose against outside references: numpy.polyfit for least
// squares, scipy.odr for the York fit, scipy's Weibull distribution for the sector Weibull
// values, and generated two-height series for the shear. Fixed-seed records are written as
// text, the reference script runs under the system python3 and its figures are read back.
#include "windanalysis/mcpcore.h"
#include "windanalysis/rawwinddata.h"
#include "windanalysis/yorkfit.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The exit code is 0 only if every import succeeds, and the interpreter's complaint is thrown
// away. A machine without the packages therefore skips the comparisons instead of failing them.
bool HaveScipy() {
  const std::string cmd =
      std::string(QV_SYSTEM_PYTHON3) + " -c 'import numpy, scipy.odr, scipy.stats' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

// Returns the script's output as lines split into words, without blank lines. A script that cannot
// be started or ends with an error gives no rows at all, so the row count each caller asserts
// first also catches a failed run.
std::vector<std::vector<std::string>> RunReference(const std::string& mode,
                                                   const std::string& data) {
  std::vector<std::vector<std::string>> rows;
  const std::string cmd =
      std::string(QV_SYSTEM_PYTHON3) + " " + QV_MCP_REFERENCE + " " + mode + " " + data;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return rows;
  char line[512];
  while (std::fgets(line, sizeof line, p)) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (!words.empty()) rows.push_back(words);
  }
  // A script that stops half way may already have printed good lines. They are dropped, so that
  // part of a result is never compared.
  if (pclose(p) != 0) rows.clear();
  return rows;
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary);
  f << text;
}

TEST(McpReference, LeastSquaresMatchesNumpyPolyfit) {
  if (!HaveScipy()) GTEST_SKIP() << "python3-numpy or python3-scipy is not installed";
  qvtest::TempDir dir;
  std::mt19937 rng(74);
  std::uniform_real_distribution<float> speed(1, 20), unit(0, 1);
  std::normal_distribution<float> noise(0, 0.7f);
  std::vector<int32_t> keys;
  std::vector<float> metSpeed, siteSpeed, direction;
  CMcpCore calendar;
  int32_t key = 2001010100;
  for (int s = 0; s < 12; ++s) {
    const int count = 20 + s * 180;  // 20 to 2000
    const float g = 0.6f + 0.08f * s, a = -1.0f + 0.18f * s;
    for (int i = 0; i < count; ++i) {
      const float v = speed(rng);
      keys.push_back(key);
      metSpeed.push_back(v);
      // Low speeds can fall below zero, as 0.6 * 1 - 1 = -0.4 in the first sector, and are cut to
      // 0. This bends the data slightly off the line but does no harm: both fits get the same
      // points, and the true line is not what is compared.
      siteSpeed.push_back(std::max(0.0f, g * v + a + noise(rng)));
      // Directions keep 1 degree clear of the sector edges. Sector s runs from 30s - 15 to 30s +
      // 15 and the values from 30s - 14 to 30s + 14, so rounding cannot move a record next door
      // and upset the pair counts.
      direction.push_back(30.0f * s - 14.0f + 28.0f * unit(rng));
      // Keys never repeat, and the site and met series share them, so each record finds its
      // partner.
      key = calendar.NextHour(key);
    }
  }
  CMcpCore core;
  core.m_nSectors = 12;
  core.m_fStartDirection = -15;
  core.m_fSectorWidth = 30;
  int32_t n = static_cast<int32_t>(keys.size()), m = n;
  std::vector<float> site = siteSpeed;
  ASSERT_TRUE(core.AnalyseConcurrent(n, keys.data(), site.data(), direction.data(), m, keys.data(),
                                     metSpeed.data(), direction.data()));
  std::string text;
  char line[96];
  for (int s = 0; s < 12; ++s) {
    std::vector<float> ys, xs;
    // The pairs are taken back from the core, so the reference fits exactly the points the core
    // used. They come as site then met, but are written as met then site, x before y. Nine digits
    // are enough to restore a float exactly.
    ASSERT_EQ(core.GetSectorPairs(s, ys, xs, false), 20 + s * 180);
    for (size_t i = 0; i < xs.size(); ++i) {
      std::snprintf(line, sizeof line, "%d %.9g %.9g\n", s, xs[i], ys[i]);
      text += line;
    }
  }
  const std::string data = dir.Path() + "/pairs.txt";
  Write(data, text);
  const auto rows = RunReference("polyfit", data);
  ASSERT_EQ(rows.size(), 12u);
  for (const auto& r : rows) {
    const size_t s = std::stoul(r[0]);
    const double slope = std::stod(r[1]), intercept = std::stod(r[2]);
    EXPECT_NEAR(core.m_gradient[s], slope, 1e-6 * std::fabs(slope)) << s;
    // The intercepts pass near zero, about -0.1 and 0.08 for sectors 5 and 6, where a purely
    // relative tolerance would become too tight; hence the floor of 1e-6.
    EXPECT_NEAR(core.m_intercept[s], intercept, std::max(1e-6 * std::fabs(intercept), 1e-6)) << s;
  }
}

// Chi-square of the residuals weighted by both deviations at the line a + b x.
double ChiSquare(const std::vector<double>& x, const std::vector<double>& y,
                 const std::vector<double>& sx, const std::vector<double>& sy, double a, double b) {
  double chi = 0;
  for (size_t i = 0; i < x.size(); ++i) {
    const double r = y[i] - a - b * x[i];
    // A deviation in x reaches y multiplied by the slope, so both add up as squares: 0.6 in y and
    // 0.5 in x at slope 1 give 0.36 + 0.25 = 0.61.
    chi += r * r / (sy[i] * sy[i] + b * b * sx[i] * sx[i]);
  }
  return chi;
}

TEST(McpReference, YorkFitMatchesScipyOdr) {
  if (!HaveScipy()) GTEST_SKIP() << "python3-numpy or python3-scipy is not installed";
  qvtest::TempDir dir;
  std::mt19937 rng(2026);
  std::uniform_real_distribution<double> unit(0, 1);
  struct Sector {
    int model;
    std::vector<float> x, y;
    std::vector<double> xd, yd, sx, sy;
    double b = 0, a = 0;
  };
  std::vector<Sector> sectors;
  for (int model : {1, 2})
    for (int k = 0; k < 6; ++k) {
      Sector s;
      s.model = model;
      const int count = 50 + 90 * k;  // 50 to 500
      const double g = 0.6 + 0.18 * k, c = -1.0 + 0.4 * k;
      const double metFraction = 0.06, siteFraction = 0.05, metDev = 0.5, siteDev = 0.6;
      for (int i = 0; i < count; ++i) {
        const double t = 3 + 12 * unit(rng);
        // Model 1 takes deviations as a fraction of the speed, with speeds under 2 counted as 2 so
        // that no weight runs away: 10 gives 0.6 for the met mast, 1 gives 0.12. Model 2 uses one
        // fixed deviation per mast.
        const double ex = model == 1 ? std::max(t, 2.0) * metFraction : metDev;
        const double ey = model == 1 ? std::max(g * t + c, 2.0) * siteFraction : siteDev;
        std::normal_distribution<double> nx(0, ex), ny(0, ey);
        s.x.push_back(static_cast<float>(t + nx(rng)));
        s.y.push_back(static_cast<float>(g * t + c + ny(rng)));
      }
      qvyork::FitYorkLine(count, s.x.data(), s.y.data(), model, metDev, siteDev, metFraction,
                          siteFraction, &s.b, &s.a);
      for (int i = 0; i < count; ++i) {
        s.xd.push_back(s.x[static_cast<size_t>(i)]);
        s.yd.push_back(s.y[static_cast<size_t>(i)]);
        // The deviations are worked out again from the noisy values, since a fit never sees the
        // true speeds. Both fits are judged with these same weights.
        s.sx.push_back(model == 1 ? std::max(s.xd.back(), 2.0) * metFraction : metDev);
        s.sy.push_back(model == 1 ? std::max(s.yd.back(), 2.0) * siteFraction : siteDev);
      }
      sectors.push_back(std::move(s));
    }
  std::string text;
  char line[128];
  for (size_t k = 0; k < sectors.size(); ++k)
    for (size_t i = 0; i < sectors[k].xd.size(); ++i) {
      std::snprintf(line, sizeof line, "%zu %.9g %.9g %.17g %.17g\n", k, sectors[k].xd[i],
                    sectors[k].yd[i], sectors[k].sx[i], sectors[k].sy[i]);
      text += line;
    }
  const std::string data = dir.Path() + "/points.txt";
  Write(data, text);
  const auto rows = RunReference("odr", data);
  ASSERT_EQ(rows.size(), sectors.size());
  for (const auto& r : rows) {
    const Sector& s = sectors[std::stoul(r[0])];
    const double b = std::stod(r[1]), a = std::stod(r[2]);
    const double ours = ChiSquare(s.xd, s.yd, s.sx, s.sy, s.a, s.b);
    const double theirs = ChiSquare(s.xd, s.yd, s.sx, s.sy, a, b);
    // The best line has the smallest chi-square, so ours may be lower than the reference but at
    // most 0.1 percent higher. This still judges the fit fairly where slope and intercept trade
    // off against each other.
    EXPECT_LE(ours, theirs * (1 + 1e-3)) << r[0] << " model " << s.model;
    EXPECT_NEAR(s.b, b, 0.005 * std::fabs(b)) << r[0] << " model " << s.model;
    EXPECT_NEAR(s.a, a, 0.05) << r[0] << " model " << s.model;
  }
}

TEST(McpReference, SectorWeibullValuesMatchScipy) {
  if (!HaveScipy()) GTEST_SKIP() << "python3-numpy or python3-scipy is not installed";
  qvtest::TempDir dir;
  std::string text;
  std::vector<double> A(12), k(12);
  char line[96];
  for (int s = 0; s < 12; ++s) {
    A[static_cast<size_t>(s)] = 5 + 6.0 * s / 11;
    // 5 and 12 share no factor, so (s * 5) % 12 visits 0 to 11 once each in mixed order. The shape
    // covers 1.5 to 3 out of step with the scale, which rises evenly from 5 to 11; sector 1 has a
    // shape of about 2.18.
    k[static_cast<size_t>(s)] = 1.5 + 1.5 * ((s * 5) % 12) / 11.0;
    // 730.5 hours is a twelfth of the 8766 given to SetUpRose below, so the sectors share the year
    // equally.
    std::snprintf(line, sizeof line, "%d %.17g %.17g 730.5 50\n", s, A[static_cast<size_t>(s)],
                  k[static_cast<size_t>(s)]);
    text += line;
  }
  const std::string data = dir.Path() + "/weibull.txt";
  Write(data, text);
  const auto rows = RunReference("weibull", data);
  ASSERT_EQ(rows.size(), 12u * 51);
  std::array<std::array<float, 36>, 100> table{};
  std::map<size_t, double> mean;
  for (const auto& r : rows) {
    // An H row carries sector, bin and hours, while the table is indexed by bin first. The other
    // rows carry a sector and its mean speed.
    if (r[0] == "H")
      table[std::stoul(r[2])][std::stoul(r[1])] = std::stof(r[3]);
    else
      mean[std::stoul(r[1])] = std::stod(r[2]);
  }
  CRawWindData raw;
  ASSERT_TRUE(raw.SetUpRose("SMP", "", 8766, 1, 0.14f, 0.1f, 0, 50, 1, 0, 12, -15));
  raw.SetHourTable(table);
  ASSERT_TRUE(raw.ComputeSectors());
  for (size_t s = 0; s < 12; ++s) {
    EXPECT_NEAR(raw.m_weibullShape[s], k[s], 1e-4 * k[s]) << s;
    // The scale is derived from the binned mean and a polynomial in the shape, so it is allowed
    // ten times the error of the shape.
    EXPECT_NEAR(raw.m_weibullScale[s], A[s], 1e-3 * A[s]) << s;
    EXPECT_NEAR(raw.m_meanSpeed[s], mean[s], 1e-3 * mean[s]) << s;
  }
}

// The second speed is a fixed multiple of the first, so the shear is known beforehand: 3 to the
// power 0.2 is about 1.246, and ln 1000 / ln 333.3 about 1.189. The highest second speed, 18 *
// 1.246 = 22.4, stays inside the rose's 30.
TEST(McpReference, ShearFromTwoHeightsOfKnownProfiles) {
  struct Case {
    const char* profile;
    double ratio;  // V2 / V1 at 30 m over 10 m
  } cases[] = {{"power law 0.2", std::pow(3.0, 0.2)},
               {"logarithmic over 0.03 m", std::log(30 / 0.03) / std::log(10 / 0.03)}};
  for (const Case& c : cases) {
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> speed(2, 18), direction(0, 360);
    CRawWindData raw;
    ASSERT_TRUE(raw.SetUpRose("SMP", "", 8766, 1, 0.14f, 0.1f, 0, 30, 1, 0, 12, -15));
    raw.SetColumns(0, 5, 1, 2, 3, 4, 5, 0, 0);
    raw.m_fHeight1 = 10;
    raw.m_fHeight2 = 30;
    raw.m_fSampleTime = 10;
    // About 20000 records fall in each of the 12 sectors. The shear comes from binned means, so it
    // takes many records for the binning error to average out.
    int32_t left = 240000;
    raw.AccumulateRecords([&](CRawWindData::Record& r) {
      if (left-- <= 0) return false;
      const float v1 = speed(rng);
      r.value = {v1, static_cast<float>(v1 * c.ratio), 0.1f * v1, 0.1f * v1, direction(rng), 0, 0};
      r.valid.fill(true);
      return true;
    });
    for (size_t s = 0; s < 12; ++s) {
      if (c.ratio == std::pow(3.0, 0.2)) {
        EXPECT_NEAR(raw.m_exponent[s], 0.2, 0.01) << c.profile << " " << s;
      } else {
        // Roughness is the exponential of a quotient with V1 / V2 - 1 below the line, here only
        // about -0.16, which magnifies small errors in the means. Hence a tolerance of 10 percent.
        EXPECT_NEAR(raw.m_z0[s], 0.03, 0.003) << c.profile << " " << s;
      }
      EXPECT_NEAR(raw.m_turbulence[s], 0.1, 1e-4) << c.profile << " " << s;
    }
  }
}

}  // namespace
