#include "datadocs/settings/qvrosedata.h"

#include "foundation/weibull.h"
#include "tests/datadocs/settings/settingsfixture.h"
#include "tests/support/pyreference.h"

#include <cmath>

namespace {

struct RoseMomentTest : ddtest::SettingsTest {
  CQVRoseData rose{project.get()};

  // n sectors of one distribution, no table.
  void Sectors(int32_t type, int32_t n) {
    ASSERT_TRUE(rose.CreateFromParameters(1, type, 8766, n, 0.1f, 3, 0.14f, 7.0f, 8.0f, 2.0f));
  }
  // One sector with a frequency table of the given speeds and hours.
  void Table(int32_t position, const std::vector<float>& v, const std::vector<float>& f) {
    Sectors(3, 1);
    rose.DistributionType = 3;
    rose.BinPosition = position;
    rose.NoOfWindSpeeds = static_cast<int32_t>(v.size());
    rose.m_binSpeed = v;
    rose.m_table = f;
  }
  std::vector<double> Reference(const std::string& mode, const std::vector<double>& in) {
    return qvtest::RunPythonReference(QV_ROSEREF_SCRIPT, mode, in, dir.Path());
  }
};

}  // namespace

TEST_F(RoseMomentTest, ProfileFactorFollowsTheLogarithmicAndPowerProfiles) {
  Sectors(2, 4);
  rose.ReferenceHeight = 40.0f;
  rose.ProfileType = 2;
  rose.m_z0.assign(4, 0.05f);
  EXPECT_FLOAT_EQ(rose.GetProfileFactor(40.0f, 1), 1.0f);
  EXPECT_EQ(rose.GetProfileFactor(0.05f, 1), 0.0f);
  EXPECT_EQ(rose.GetProfileFactor(0.01f, 1), 0.0f);
  const double expected = (std::log10(80.0) - std::log10(0.05)) / (std::log10(40.0) - std::log10(0.05));
  EXPECT_NEAR(rose.GetProfileFactor(80.0f, 2), expected, 1e-6);
  rose.ReferenceHeight = 0.0f;
  EXPECT_EQ(rose.GetProfileFactor(80.0f, 2), 1.0f);

  rose.ReferenceHeight = 40.0f;
  rose.ProfileType = 3;
  rose.m_exponent.assign(4, 0.0f);
  for (float z : {10.0f, 40.0f, 120.0f}) EXPECT_EQ(rose.GetProfileFactor(z, 0), 1.0f) << z;
  rose.m_exponent[3] = 0.2f;
  EXPECT_NEAR(rose.GetProfileFactor(80.0f, 3), std::pow(2.0, 0.2), 1e-6);
  rose.ProfileType = 1;
  EXPECT_EQ(rose.GetProfileFactor(80.0f, 3), 1.0f);
}

TEST_F(RoseMomentTest, RayleighAndWeibullSectorsMatchTheWorkedValuesAndScipy) {
  Sectors(2, 4);
  const std::vector<std::pair<float, float>> weibull = {{8, 2}, {6.5f, 1.6f}, {11, 2.8f}, {4, 1.2f}};
  std::vector<double> in;
  for (size_t i = 0; i < weibull.size(); ++i) {
    rose.m_weibullScale[i] = weibull[i].first;
    rose.m_weibullShape[i] = weibull[i].second;
    in.insert(in.end(), {weibull[i].first, weibull[i].second});
  }
  EXPECT_NEAR(rose.GetMeanCubedSpeed(0), GammaFunction(2.5) * 512, 1e-3);
  const std::vector<double> ref = Reference("weibull", in);
  ASSERT_EQ(ref.size(), weibull.size());
  // The gamma polynomial is good to 5e-5.
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_NEAR(rose.GetMeanCubedSpeed(i) / ref[size_t(i)], 1.0, 1e-4) << i;

  rose.DistributionType = 1;
  const std::vector<double> means = {5, 3.2, 8.75, 12};
  for (size_t i = 0; i < means.size(); ++i) rose.m_meanSpeed[i] = float(means[i]);
  EXPECT_NEAR(rose.GetMeanCubedSpeed(0), GammaFunction(2.5) * std::pow(5 / GammaFunction(1.5), 3),
              1e-3);
  const std::vector<double> rayleigh = Reference("rayleigh", means);
  ASSERT_EQ(rayleigh.size(), means.size());
  // Gamma(1.5) enters cubed, so its error does too.
  for (int32_t i = 0; i < 4; ++i)
    EXPECT_NEAR(rose.GetMeanCubedSpeed(i) / rayleigh[size_t(i)], 1.0, 3e-4) << i;
}

TEST_F(RoseMomentTest, TableSectorsTakeTheirBinSpeedsByPosition) {
  const std::vector<float> v = {1, 2, 3, 4.5f, 6, 8, 10.5f};
  const std::vector<float> f = {30, 120, 400, 650, 500, 220, 40};
  for (int32_t position : {1, 2, 3}) {
    Table(position, v, f);
    std::vector<double> in = {double(position), double(v.size())};
    in.insert(in.end(), v.begin(), v.end());
    in.insert(in.end(), f.begin(), f.end());
    const std::vector<double> ref = Reference("table", in);
    ASSERT_EQ(ref.size(), 1u) << position;
    EXPECT_NEAR(rose.GetMeanCubedSpeed(0) / ref[0], 1.0, 1e-6) << position;
  }
  // The last bin of bin starts reaches half a bin past the last speed; the first bin of
  // bin ends starts at half the first speed.
  Table(2, {4, 6}, {0, 1});
  EXPECT_FLOAT_EQ(rose.GetMeanCubedSpeed(0), 7 * 7 * 7);
  Table(3, {4, 6}, {1, 0});
  EXPECT_FLOAT_EQ(rose.GetMeanCubedSpeed(0), 2 * 2 * 2);
}

TEST_F(RoseMomentTest, TableEdgesOneBinNoFrequencyAndUnknownPositions) {
  // One bin of a table of bin starts has no next bin: it takes its own speed.
  Table(2, {5}, {10});
  EXPECT_FLOAT_EQ(rose.GetMeanCubedSpeed(0), 125);
  // A position the tables do not know reads the speeds as bin centres.
  Table(7, {4, 6}, {1, 1});
  EXPECT_FLOAT_EQ(rose.GetMeanCubedSpeed(0), (64 + 216) / 2.0f);
  Table(1, {4, 6}, {0, 0});
  EXPECT_EQ(rose.GetMeanCubedSpeed(0), 0.0f);
  Table(1, {}, {});
  EXPECT_EQ(rose.GetMeanCubedSpeed(0), 0.0f);
}
