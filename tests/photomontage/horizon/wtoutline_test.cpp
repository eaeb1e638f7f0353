#include "photomontage/horizon/wtoutline.h"

#include "datadocs/turbines/wturbgeom.h"
#include "photomontage/horizon/turbineschematic.h"
#include "platform/messagebox.h"
#include "tests/photomontage/horizon/horizonfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Tower of two sections, a disc, a hub of three sections and blades of four.
void MakeGeometry(CWTurbGeom& g, int32_t blades) {
  g.m_bTower = true;
  g.SetTowerSectionCount(2);
  g.m_tower[0] = {0, 4};
  g.m_tower[1] = {78, 2};
  g.m_bDisc = true;
  g.m_fDiscFront = -1, g.m_fDiscRadius = 1.5, g.m_fDiscWidth = 0.5;
  g.m_bHub = true;
  g.SetHubSectionCount(3);
  g.m_hub[0].x = -3, g.m_hub[0].radius = 0;
  g.m_hub[1].x = -2, g.m_hub[1].radius = 1;
  g.m_hub[2].x = -1, g.m_hub[2].radius = 1.2f;
  g.m_bBlades = true;
  g.m_nBlades = blades;
  g.SetBladeSectionCount(4);
  for (int i = 0; i < 4; ++i) {
    g.m_blade[i].radius = 2 + 12.0f * i;
    g.m_blade[i].chord = 3 - 0.5f * i;
    g.m_blade[i].pitchAxis = 0.3f;
  }
  g.m_fHubHeight = 80;
}

TEST(TurbineOutline, BuildsEveryPartInOrder) {
  plat::ScopedScriptedMessages messages;
  CWTurbGeom g;
  MakeGeometry(g, 3);
  auto s = std::make_unique<CTurbineSchematic>();
  CWTOutline o(*s);
  const int32_t last = o.BuildOutline(g);
  const int32_t expected = 5 + 86 + (2 * 40 + 9) + 3 * 9 + 31 + 4;
  EXPECT_EQ(last, expected - 1);
  o.GetOutlineResults();
  EXPECT_EQ(s->m_nVertices, expected);
  EXPECT_EQ(s->m_nLastTower, 4);
  EXPECT_EQ(s->m_nPanels, 14);
  EXPECT_EQ(s->m_nVisibleCount, 14 + 17);
  EXPECT_EQ(s->m_nPerBlade, 9);
  EXPECT_EQ(s->m_nNoseSplit, 0);
  // The tower is a closed outline on the ground; the top marker 3 m over the hub.
  EXPECT_EQ(s->m_X[0], -2);
  EXPECT_EQ(s->m_X[4], s->m_X[0]);
  EXPECT_NEAR(s->m_Z[expected - 4], 83, 1e-4);
  // Every panel normal has unit length.
  for (int32_t k = 1; k <= s->m_nVisibleCount; ++k)
    EXPECT_NEAR(std::hypot(s->m_NX[k], s->m_NY[k], s->m_NZ[k]), 1, 1e-9) << k;
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(TurbineOutline, TwoBladesStandOppositeAndYawLeavesTheTowerAlone) {
  plat::ScopedScriptedMessages messages;
  CWTurbGeom g;
  MakeGeometry(g, 2);
  auto a = std::make_unique<CTurbineSchematic>(), b = std::make_unique<CTurbineSchematic>();
  CWTOutline oa(*a), ob(*b);
  ob.m_dYaw = 30;
  ASSERT_GT(oa.BuildOutline(g), 0);
  ASSERT_GT(ob.BuildOutline(g), 0);
  oa.GetOutlineResults();
  const int32_t first = a->m_nBeforeBlade + 1;
  for (int k = 0; k < 4; ++k) {  // leading-edge points, untwisted: point-symmetric in x, z
    EXPECT_NEAR(a->m_X[first + 9 + k], -a->m_X[first + k], 1e-4);
    EXPECT_NEAR(a->m_Z[first + 9 + k] - 80, -(a->m_Z[first + k] - 80), 1e-3);
  }
  for (int32_t v = 0; v <= 4; ++v) EXPECT_EQ(a->m_X[v], b->m_X[v]);
  EXPECT_NE(a->m_X[first], b->m_X[first]);
}

TEST(TurbineOutline, AGeometryOverTheLimitsIsRefusedWithTheMessage) {
  plat::ScopedScriptedMessages messages;
  CWTurbGeom g;
  // 45 bands of 10 points: the four-points-a-panel estimate (1835) passes, the five the
  // builder writes (2285) do not fit.
  g.m_nPartRows = 1;
  g.AllocPartSections(0, 10, 46);
  auto s = std::make_unique<CTurbineSchematic>();
  s->m_X[1999] = 42;
  CWTOutline o(*s);
  EXPECT_EQ(o.BuildOutline(g), 0);
  EXPECT_EQ(o.m_nPointsNeeded, 2285);
  EXPECT_EQ(s->m_X[1999], 42);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The maximum nunber of panels or points is too large\n\n"
            "The number of panels is 450 (maximum 500)\n"
            "The number of points is 2285 (maximum 2000)\n\n"
            "The schematic will have default geometry.");
}

}  // namespace

namespace {

TEST(TurbineOutline, TheHorizonViewDrawsTheOutlineModelOrFallsBackToTheScaledOne) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(hztest::MakeGrid(dir / "flat.gth", 41, 41, 0, 0, 50, [](double, double) { return 0.0; }));
  CGridData grid;
  CHorizonModel m;
  m.UseCurvature = 0;
  m.ViewEasting = 1000, m.ViewNorthing = 100, m.ViewEyeHeight = 2;
  m.ViewDirection = 0, m.ViewIncAngle = 40, m.ViewPitch = 0;
  m.ShowMarker = m.ShowIdent = 0;
  hztest::Prepare(m, grid, dir / "flat.gth");
  CWTurbGeom good, big;
  MakeGeometry(good, 3);
  MakeGeometry(big, 3);
  big.m_nPartRows = 1;
  big.AllocPartSections(0, 10, 46);
  m.m_Geometries = {&good, &big};
  CHorizonModel::Turbine t;
  t.e = 1000, t.n = 1500, t.hub = 80, t.diameter = 100, t.type = 1;
  m.FillTurbines({t});
  m.m_Schematic.SchematicType = 2;
  hztest::RecordingSink outline;
  m.DrawTurbines(outline, 1);
  EXPECT_TRUE(m.m_Schematic.IsOutline());
  EXPECT_EQ(m.m_Schematic.m_nVertices, 5 + 86 + 89 + 27 + 31 + 4);
  EXPECT_FALSE(outline.fills.empty());
  EXPECT_TRUE(messages->Texts().empty());

  m.m_Turbines[0].type = 2;
  hztest::RecordingSink fallback;
  m.DrawTurbines(fallback, 1);
  EXPECT_FALSE(m.m_Schematic.IsOutline());
  EXPECT_EQ(m.m_Schematic.SchematicType, 1);
  EXPECT_EQ(messages->Texts().size(), 1u);
  EXPECT_FALSE(fallback.fills.empty());
}

}  // namespace
