// The base yield of one turbine on one Weibull sector against scipy's Weibull distribution:
// the hours of each speed bin from the distribution's CDF at the bin's edges, times the
// power curve (numpy's linear interpolation) at the bin's centre.
#include "designer/yield/qvyieldcalc.h"
#include "tests/designer/yield/yieldfixture.h"
#include "platform/messagebox.h"
#include "yield/qvwindlist.h"

#include <filesystem>

#include <cstdio>
#include <sstream>
#include <string>

using yieldtest::Site;

namespace {

// The script's printed number; empty when the system's python3 or its scipy is missing.
std::string RunPython(const std::string& script) {
  std::string out;
  FILE* p = ::popen(("/usr/bin/python3 -c '" + script + "' 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  return ::pclose(p) == 0 ? out : std::string();
}

}  // namespace

TEST(YieldReference, BaseYieldIsScipysWeibullBinSum) {
  yieldtest::TurbineDesign design;
  design.densityCorrection = 0;  // the reference density: no correction
  design.cutOut = 25;            // on a bin edge
  Site s(design);
  s.Add(1000, 1000);
  ASSERT_TRUE(s.LoadTypes());
  ASSERT_TRUE(s.rose.CreateFromParameters(2, 2, 8766, 1, 0.1f, 1, 0, 7, 7.8f, 2.2f));
  s.rose.ReferenceHeight = design.hub;
  s.settings.FirstWindSpeed = 0;
  s.settings.LastWindSpeed = 30;
  s.settings.BinWidth = 1;
  plat::ScopedScriptedMessages msgs;
  CQVYieldCalc calc;
  calc.m_nWakes = 0;
  s.Give(calc);
  ASSERT_TRUE(calc.InitRun(true, false, false));
  ASSERT_TRUE(calc.Calculate()) << ::testing::PrintToString(msgs->Texts());

  const CWTurbData& t = *s.types.GetTurbineData(1);
  std::ostringstream speeds, power;
  for (size_t i = 0; i < t.m_power.size(); ++i) {
    speeds << (i ? "," : "") << t.m_powerSpeed[i];
    power << (i ? "," : "") << t.m_power[i];
  }
  const std::string script =
      "import numpy as np\n"
      "from scipy.stats import weibull_min\n"
      "v = np.array([" + speeds.str() + "]); p = np.array([" + power.str() + "])\n"
      "w = weibull_min(2.2, scale=7.8)\n"
      "e = sum(8766 * (w.cdf(b + 1) - w.cdf(b)) * (np.interp(b + 0.5, v, p) if b + 0.5 <= 25 else 0)"
      " for b in range(30))\n"
      "print(repr(e / 1e6))\n";
  const std::string out = RunPython(script);
  ASSERT_FALSE(out.empty()) << "scipy comes with scripts/install-deps.sh";
  const double reference = std::stod(out);
  EXPECT_NEAR(calc.GetSectorBaseEnergy(1), reference, 1e-6 * reference);
}

// One turbine on a flat site with its hub at the rose's reference height, one Weibull
// sector: its own wind rose from the wind distribution listing holds in every bin the
// year's hours times scipy's Weibull probability of the run's bin, and fits the shape back.
TEST(YieldReference, PerTurbineRoseIsScipysWeibullBins) {
  yieldtest::TurbineDesign design;
  Site s(design);
  s.Add(1000, 1000);
  ASSERT_TRUE(s.LoadTypes());
  ASSERT_TRUE(s.rose.CreateFromParameters(2, 2, 8766, 1, 0.1f, 1, 0, 7, 7.8f, 2.2f));
  s.rose.ReferenceHeight = design.hub;
  s.settings.FirstWindSpeed = 0;
  s.settings.LastWindSpeed = 30;
  s.settings.BinWidth = 1;
  std::filesystem::create_directories(s.dir / "Dump");
  plat::ScopedScriptedMessages msgs;
  CQVYieldCalc calc;
  calc.m_nWakes = 0;
  s.Give(calc);
  calc.m_nWriteDump = 1;
  ASSERT_TRUE(calc.InitRun(true, false, false));
  ASSERT_TRUE(calc.Calculate()) << ::testing::PrintToString(msgs->Texts());
  CQVWindList list;
  ASSERT_TRUE(list.InitFiles(&calc, &s.settings, &s.rose, s.group, &s.types));
  ASSERT_TRUE(list.GetData()) << ::testing::PrintToString(msgs->Texts());
  const CQVRoseData* rose = list.Rose(1);
  ASSERT_NE(rose, nullptr);
  const int32_t S = calc.GetBinCount();
  ASSERT_EQ(S, 30);
  std::ostringstream edges;
  for (int32_t b = 1; b <= S; ++b) {
    const double centre = calc.GetBinSpeed(b);
    edges << (b > 1 ? "," : "") << centre - 0.5;
    if (b == S) edges << "," << centre + 0.5;
  }
  const std::string out = RunPython(
      "import numpy as np\n"
      "from scipy.stats import weibull_min\n"
      "e = np.array([" + edges.str() + "])\n"
      "print(\" \".join(repr(x) for x in 8766 * np.diff(weibull_min(2.2, scale=7.8).cdf(e))))\n");
  ASSERT_FALSE(out.empty()) << "scipy comes with scripts/install-deps.sh";
  std::istringstream in(out);
  for (int32_t b = 0; b < S; ++b) {
    double expected = 0;
    ASSERT_TRUE(in >> expected) << b;
    const double got = rose->m_table[size_t(b)];
    if (expected > 1e-3) EXPECT_NEAR(got, expected, 1e-4 * expected) << "bin " << b + 1;
    else EXPECT_NEAR(got, expected, 1e-6) << "bin " << b + 1;
  }
  EXPECT_NEAR(rose->m_weibullShape[0], 2.2, 1e-3);
}
