#include "photomontage/horizon/quadvisibility.h"

#include "photomontage/horizon/horizonmodel.h"
#include "platform/messagebox.h"
#include "tests/photomontage/horizon/horizonfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A ridge running north-south along x = 500 on a 21 × 21 grid at 50 m, seen from the west.
class Visibility : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(hztest::MakeGrid(dir / "ridge.gth", 21, 21, 0, 0, 50,
                                 [](double x, double) { return 200 - std::fabs(x - 500) * 0.4; }));
    m.UseCurvature = 0;
    m.ViewEasting = -3000;
    m.ViewNorthing = 500;
    m.ViewEyeHeight = 10;
    m.ViewDirection = 90;
    hztest::Prepare(m, grid, dir / "ridge.gth");
  }
  qvtest::TempDir dir;
  CGridData grid;
  CHorizonModel m;
};

TEST_F(Visibility, NormalsFacingAndRidgeEdges) {
  m.m_Visibility.PrepareVisibility(1);
  const CQuadCells& c = m.m_Visibility.Cells();
  ASSERT_EQ(c.cols, 20);
  ASSERT_EQ(c.rows, 20);
  // West flank rises eastwards at 0.4: normal (-0.4, 0, 1) normalised; it faces the viewer.
  const double len = std::sqrt(1 + 0.16);
  EXPECT_NEAR(c.nx[3 * 20 + 2], -0.4 / len, 1e-6);
  EXPECT_NEAR(c.ny[3 * 20 + 2], 0, 1e-6);
  EXPECT_NEAR(c.nz[3 * 20 + 2], 1 / len, 1e-6);
  EXPECT_EQ(c.facing[3 * 20 + 2], 1);
  EXPECT_EQ(c.facing[3 * 20 + 15], 0);  // the east flank looks away
  // The crest (column 10) is a ridge; edges inside a flank and on the border are not.
  const int32_t vc = 0, vr = 10;
  EXPECT_TRUE(m.m_Visibility.IsRidgeEdge(10, 4, 10, 5, vc, vr, 1));
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(5, 4, 5, 5, vc, vr, 1));
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(0, 4, 0, 5, vc, vr, 1));
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(20, 4, 20, 5, vc, vr, 1));
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(3, 0, 4, 0, vc, vr, 1));
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(3, 20, 4, 20, vc, vr, 1));
  // From the east the same crest is a ridge seen the other way round.
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(10, 4, 10, 5, 19, vr, 1));
  // No arrays for a step that was never prepared.
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(10, 4, 10, 6, vc, vr, 2));
}

TEST_F(Visibility, CoarseStepsAlignToTheViewpointCellAndTheListGrows) {
  m.ViewEasting = 375;  // cell 7
  m.ViewNorthing = 275; // cell 5
  m.TransformTerrain();
  m.m_Visibility.PrepareVisibility(2);
  const CQuadStepVis* s2 = m.m_Visibility.GetStepVis(2);
  ASSERT_NE(s2, nullptr);
  EXPECT_EQ(s2->m_nC0, 1);
  EXPECT_EQ(s2->m_nC1, 19);
  EXPECT_EQ(s2->m_nR0, 1);
  EXPECT_EQ(s2->m_nR1, 19);
  EXPECT_EQ(s2->m_Cells.cols, 12);
  // Moving the viewpoint re-aligns at the next update.
  m.ViewEasting = 425;  // cell 8
  m.TransformTerrain();
  m.m_Visibility.PrepareVisibility(2);
  EXPECT_EQ(s2->m_nC0, 0);
  EXPECT_EQ(s2->m_nC1, 20);
  // Twenty distinct steps, more than the dozen a fixed list would hold.
  for (int32_t k = 1; k <= 20; ++k) m.m_Visibility.PrepareVisibility(1 << k);
  EXPECT_EQ(m.m_Visibility.GetStepCount(), 20);
  for (int32_t k = 1; k <= 20; ++k) EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(10, 0, 10, 1 << k, 8, 5, 1 << k));
  m.m_Visibility.ReleaseVisibility();
  EXPECT_EQ(m.m_Visibility.GetStepCount(), 0);
  EXPECT_FALSE(m.m_Visibility.IsRidgeEdge(10, 4, 10, 5, 0, 10, 1));
}

TEST_F(Visibility, TheRidgeVisibilityAngleDecidesFacing) {
  // The flank's normal leans 21.8 degrees from the vertical towards the west: from a low
  // viewpoint far west it faces the eye by about 20 degrees.
  for (const auto& [angle, facing] : {std::pair{0, 1}, std::pair{15, 1}, std::pair{30, 0}}) {
    m.m_nRidgeDef[1] = angle;
    m.m_Visibility.ReleaseVisibility();
    m.m_Visibility.PrepareVisibility(1);
    EXPECT_EQ(m.m_Visibility.Cells().facing[3 * 20 + 2], facing) << angle;
  }
}

}  // namespace
