#pragma once
// A small optimisation site for the engine's tests: a turbine type with power and thrust
// curves, a Weibull rose, a layout of turbines and a run file, with the staged wake table.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "optimisation/qvplacecalc.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qvplacetest {

// A 2 MW type, 80 m rotor at 70 m: power from 4 to 25 m/s, thrust coefficients 0.8 to 0.1.
inline std::string SaveTurbine(const qvtest::TempDir& dir, float diameter = 80,
                               const std::string& name = "T.WTD") {
  CWTurbData t;
  t.m_header.Title = "QV test 2000";
  t.m_fHubHeight = 70;
  t.m_fDiameter = diameter;
  t.m_fSweptArea = 3.14159265f * diameter * diameter / 4;
  t.m_fCutIn = 4;
  t.m_fCutOut = 25;
  t.m_fRatedSpeed = 13;
  t.m_fRatedPower = 2000;
  t.m_nDensityCorrection = 1;
  for (int v = 4; v <= 25; ++v) {
    t.m_powerSpeed.push_back(static_cast<float>(v));
    t.m_power.push_back(v >= 13 ? 2000.0f : 2000.0f * (v * v * v - 64) / (2197 - 64));
  }
  t.m_nPowerPoints = static_cast<int32_t>(t.m_power.size());
  t.m_bPowerCurve = true;
  for (int v = 3; v <= 25; ++v) {
    const float ct = v < 10 ? 0.8f : std::max(0.1f, 0.8f - 0.06f * (v - 9));
    t.m_thrustSpeed.push_back(static_cast<float>(v));
    t.m_storedThrustCoeff.push_back(ct);
    t.m_storedThrust.push_back(static_cast<float>(ct * 1.225 * 0.5 * t.m_fSweptArea * v * v / 1000));
  }
  t.m_nThrustPoints = static_cast<int32_t>(t.m_thrustSpeed.size());
  t.m_thrust = t.m_storedThrust;
  t.m_thrustCoeff = t.m_storedThrustCoeff;
  t.m_fThrustMarker = 1;
  EXPECT_TRUE(t.OnSaveDocument(dir / name));
  return dir / name;
}

struct Site {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  CQVOptimData data{nullptr};
  CQVRoseData rose{nullptr};
  CQVLayout layout{nullptr};
  CWTurbList turbines;
  CQvPlaceCalc calc;
  std::vector<std::string> listing;

  // Turbines at the positions, a 12-sector Weibull rose (A 8, k 2) at 70 m, the overall
  // limit (0, 0)-(2000, 2000).
  void Build(const std::vector<std::pair<int32_t, int32_t>>& at, int32_t sectors = 12) {
    const std::string type = SaveTurbine(dir);
    CLayout* g = layout.AddLayout("TURBINES");
    for (auto [e, n] : at) g->AddLocation(e, n)->m_strFile = type;
    ASSERT_TRUE(turbines.InitFromLayout(g, true, true));
    ASSERT_TRUE(rose.CreateFromParameters(0, 2, 8766, sectors, 0.1f, 1, 0.0f, 7.0f, 8.0f, 2.0f));
    rose.ReferenceHeight = 70;
    data.OverallLimit = {0, 0, 2000, 2000};
    data.StepsPerSector = 1;
    data.NoOfStarts = 3;
    data.NoOfCalcs = 300;
    data.RandomStart = 100;
    data.RandomStep = 30;
    data.MinorAxis = data.MajorAxis = 3;
    data.SpacingMargin = 1;
    data.Output = 1;
    calc.m_pData = &data;
    calc.m_pLayout = &layout;
    calc.m_pRose = &rose;
    calc.m_pTurbines = &turbines;
    calc.m_strProgramFolder = qvtest::ProgramFolder();
    calc.m_strProjectFolder = dir.Path();
    calc.m_nRegionEast = 3000;
    calc.m_nRegionNorth = 3000;
    calc.m_listing = [this](const std::string& s) { listing.push_back(s); };
    msgs->Clear();
  }
  bool Prepare() { return calc.Initialise() && calc.Setup(); }
  std::string Listing(bool withoutTime = true) const {
    std::string all;
    for (const std::string& s : listing)
      if (!withoutTime || s.rfind("Time     :", 0) != 0) all += s;
    return all;
  }
};

}  // namespace qvplacetest
