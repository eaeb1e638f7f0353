// The hourly averaging against numpy and Python's datetime: a seeded 10-minute series over
// 30 days with directions wrapping through north and records missing, read with each time
// location.
#include "datadocs/timeseries/timeseries.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace {

// One hour as the reference script prints it, in the order of the fields: the key, then the speed,
// the direction and the length.
struct Mean {
  int32_t key;
  double speed, direction, length;
};

// Runs the reference script through a pipe and appends its rows to the vector. Lines that do not
// parse into all four numbers are passed over, and the result is true only if the script exits
// with 0 and the vector is not empty.
bool RunReference(const std::string& data, int shift, std::vector<Mean>* out) {
  const std::string cmd = std::string(QV_SYSTEM_PYTHON3) + " " + QV_AVERAGING_REFERENCE + " " +
                          data + " " + std::to_string(shift);
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  char line[256];
  while (std::fgets(line, sizeof line, p)) {
    Mean m{};
    if (std::sscanf(line, "%d %lf %lf %lf", &m.key, &m.speed, &m.direction, &m.length) == 4)
      out->push_back(m);
  }
  return pclose(p) == 0 && !out->empty();
}

// Python's exit status is the answer: a failed import ends with a nonzero status, and its error
// text is thrown away.
bool HaveNumpy() {
  const std::string cmd = std::string(QV_SYSTEM_PYTHON3) + " -c 'import numpy' 2>/dev/null";
  return std::system(cmd.c_str()) == 0;
}

TEST(TimeSeriesReference, HourlyMeansMatchNumpy) {
  if (!HaveNumpy()) GTEST_SKIP() << "python3-numpy is not installed";
  qvtest::TempDir dir;
  std::mt19937 rng(20041);
  std::uniform_real_distribution<double> unit(0, 1);
  std::string text;
  double direction = 300;
  for (int day = 0; day < 30; ++day)
    for (int minute = 0; minute < 1440; minute += 10) {
      // Each step lies between -11.25 and +13.75 degrees, with a slight drift upwards that carries
      // the series through north. Adding 360 keeps the argument of fmod positive: 5 - 11.25 + 360
      // gives 353.75, not -6.25.
      direction = std::fmod(direction + 25 * (unit(rng) - 0.45) + 360, 360);
      // Skipped after the direction has moved on, so the wind keeps turning during a gap.
      if (unit(rng) < 0.05) continue;  // a missing record
      char line[96];
      // 30 days of 2004 from 15 February: through the leap day and into March.
      const int d = 15 + day, month = d > 29 ? 3 : 2, mday = d > 29 ? d - 29 : d;
      // Day 14 gives d = 29, written as 29 February; day 15 gives d = 30, written as 1 March.
      std::snprintf(line, sizeof line, "2004 %d %d %d %d %.3f %.2f\n", month, mday, minute / 60,
                    minute % 60, 2 + 10 * unit(rng), direction);
      text += line;
    }
  const std::string path = dir.Write("MAST.TXT", text);
  for (int location : {0, 1, 2}) {
    CTimeSeries ts;
    ASSERT_TRUE(ts.SetDefinition(0, location, 0, 0, 1, 7, 0, 0, 10));
    const int32_t codes[7] = {101, 102, 103, 104, 105, 4, 21};
    // Only column 7, the direction, has real limits, 0 to 360. The other columns get a range so
    // wide that no value written here falls outside it.
    for (int32_t i = 1; i <= 7; ++i)
      ts.SetColumn(i, i, 0, codes[i - 1], i == 7 ? 0.0f : -1e20f, i == 7 ? 360.0f : 1e20f);
    ts.m_nDateMode = 1;
    ts.m_nAveragingMode = 3;
    ASSERT_TRUE(ts.ReadData(path));
    std::vector<Mean> want;
    // The shift is half the 10-minute interval: 5 for location 0, -5 for location 2 and none for
    // location 1.
    ASSERT_TRUE(RunReference(path, location == 0 ? 5 : location == 2 ? -5 : 0, &want));
    ASSERT_EQ(ts.m_nSamples, static_cast<int32_t>(want.size())) << location;
    int compared = 0;
    for (size_t s = 0; s < want.size(); ++s) {
      ASSERT_EQ(ts.m_keys[s], want[s].key) << location << " " << s;
      EXPECT_NEAR(ts.m_values[6][s], want[s].speed, 1e-4) << want[s].key;
      // Directions that nearly cancel leave a mean angle which tiny rounding can swing, so such
      // hours are compared by key and speed only.
      if (want[s].length < 0.1) continue;
      // The remainder folds the difference into -180 to 180, so 359.9995 against 0.0002 counts as
      // 0.0007 degrees.
      const double diff = std::fabs(std::remainder(ts.m_values[7][s] - want[s].direction, 360.0));
      EXPECT_LT(diff, 1e-3) << want[s].key;
      ++compared;
    }
    // Thirty days hold about 720 hours. The floor of 600 stops the test from passing with most
    // directions skipped.
    EXPECT_GT(compared, 600);
  }
}

}  // namespace
