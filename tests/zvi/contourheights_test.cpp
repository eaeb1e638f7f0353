// A project of contour height files: the ZVI height grid is gridded from the contours.
#include "platform/privatetemp.h"
#include "tests/terrain/inputs/contourfixture.h"
#include "tests/zvi/sightfixture.h"
#include "zvi/qvsightcalc.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using zvitest::SightRun;

TEST(SightHeights, ContourHeightFilesBuildTheHeightGrid) {
  qvtest::TempDir dir;
  SightRun run(dir);
  run.Square(1000, 1000, 500, 50, 25);
  run.data->UseCurvature = 0;
  run.turbines->AddLocation(1010, 990);
  run.project->m_heightFiles = {qvtest::WriteProgramHill(dir / "hill.cth")};
  run.project->m_nHeightFileType = 1;
  run.project->m_dDefaultHeight = 0;
  plat::ScopedScriptedMessages msgs;
  run.data->SetCurrentFarm(0);
  ASSERT_TRUE(run.calc->InitCalculation(true)) << ::testing::PrintToString(msgs->Texts());
  EXPECT_TRUE(msgs->Texts().empty()) << msgs->Texts()[0];
  // 41 x 41 points from (500, 500) at 25 m, the hill's top in the middle.
  EXPECT_GT(run.calc->GetHeightMM(20, 20), 850000);
  for (int32_t j = 0; j <= 40; j += 5)
    for (int32_t i = 0; i <= 40; i += 5)
      qvtest::ExpectHillHeight(500 + 25 * i, 500 + 25 * j, run.calc->GetHeightMM(i, j) / 1000.0);
  const std::string temp = plat::PrivateTempFolder();
  EXPECT_TRUE(temp.empty() || std::filesystem::is_empty(temp));
}

}  // namespace
