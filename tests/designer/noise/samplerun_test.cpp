// The bundled sample's noise run: what its writer makes, and the levels the calculation
// gives at the sample's houses and over its site map region.
#include "designer/noise/samplerun.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvnoisedata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/noise/noisecalculation.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/support/samplecopy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

const char* const kRun = "Sample/Noise/NSMP001.qvn";

TEST(SampleNoiseRun, TheBundledRunIsWhatTheCodeWrites) {
  plat::ScopedScriptedMessages msgs;
  qvtest::ExpectWriterMakesBundledFile(WriteSampleNoiseRun, kRun);
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(SampleNoiseRun, TheHousesLieAmongTheContoursOfTheSiteGrid) {
  const std::string site = std::string(QV_SAMPLES_DIR) + "/Sample";
  plat::ScopedScriptedMessages msgs;
  CQVProject project;
  ASSERT_TRUE(project.OnOpenDocument(site + "/Sample.QVP"));
  CQVLayout layout(&project);
  ASSERT_TRUE(layout.OnOpenDocument(site + "/Layout1.QVL"));
  CQVNoiseData settings(&project);
  ASSERT_TRUE(settings.OnOpenDocument(plat::JoinPath(QV_SAMPLES_DIR, kRun)));
  EXPECT_EQ(settings.NoiseModel, 1);
  CWTurbList types;
  ASSERT_TRUE(types.InitFromLayout(layout.FindLayout("TURBINES"), true, true));
  CNoiseCalculation calc;
  calc.m_pSettings = &settings;
  calc.m_pTurbineList = &types;
  calc.m_pTurbines = layout.FindLayout("TURBINES");
  calc.m_pHouses = layout.FindLayout("HOUSES");
  calc.m_pRegion = &project.GetMapRegion();
  calc.m_nRowPauseMs = 0;
  CHouseNoiseResults houses;
  CComputedNoiseGrid grid;
  ASSERT_TRUE(calc.Run(houses, grid));
  EXPECT_TRUE(msgs->Texts().empty()) << ::testing::PrintToString(msgs->Texts());
  ASSERT_EQ(houses.m_nHouses, 3);
  ASSERT_EQ(houses.m_nTurbines, 6);
  ASSERT_EQ(grid.m_dSpacing, 50.0);

  const CLayout* h = calc.m_pHouses;
  for (int32_t j = 1; j <= 3; ++j) {
    SCOPED_TRACE(h->GetAt(j)->m_strLabel);
    const float* levels = houses.GetHouse(j);
    std::printf("  %s: %.1f dB(A)\n", h->GetAt(j)->m_strLabel.c_str(), levels[0]);
    // Levels of a planning study: between 25 and 45 dB(A) at 1 to 1.5 km.
    EXPECT_GT(levels[0], 25.0f);
    EXPECT_LT(levels[0], 45.0f);
    // The total is the energy sum of the turbines alone.
    double sum = 0;
    for (int32_t k = 1; k <= 6; ++k) sum += std::pow(10.0, levels[k] / 10.0);
    EXPECT_NEAR(levels[0], 10 * std::log10(sum), 0.01);
    // The houses stand on grid nodes, where the grid holds the same level.
    const int32_t i = int32_t((h->GetAt(j)->m_nEasting - grid.m_dWest) / grid.m_dSpacing);
    const int32_t r = int32_t((h->GetAt(j)->m_nNorthing - grid.m_dSouth) / grid.m_dSpacing);
    EXPECT_NEAR(grid.GetRow(r)[i], levels[0], 1e-3);
  }
  // The display's 2 dB contours from 20 to 60 dB(A) run between the turbines and the
  // region's edges, over the houses.
  float lowest = 1000, highest = -1000;
  for (const auto& row : grid.m_rows)
    for (float v : row) lowest = std::min(lowest, v), highest = std::max(highest, v);
  std::printf("  grid: %.1f to %.1f dB(A)\n", lowest, highest);
  EXPECT_LT(lowest, 30.0f);
  EXPECT_GT(highest, 50.0f);
}

}  // namespace
