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
#include "tests/optimisation/placesite.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qvplacetest {

// The generated site's turbine type, saved in the folder.
inline std::string SaveTurbine(const qvtest::TempDir& dir, float diameter = 80,
                               const std::string& name = "T.WTD") {
  EXPECT_TRUE(qvplacesite::SaveTurbine(dir / name, diameter));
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
