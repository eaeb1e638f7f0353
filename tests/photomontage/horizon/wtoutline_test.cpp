#include "photomontage/horizon/wtoutline.h"

#include "datadocs/turbines/wturbgeom.h"
#include "photomontage/horizon/turbineschematic.h"
#include "platform/messagebox.h"
#include "tests/photomontage/horizon/horizonfixture.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

namespace {

// A part row of the given sections, each an octagon of radius 1 around (0, i, 0) in the x-z
// plane (or, flat, around (0, 0, i) in the x-y plane), at an origin and with order keys.
void AddOctagonPart(CWTurbGeom& g, int32_t row, int32_t sections, bool flat, float offsetY,
                    std::array<int32_t, 3> keys) {
  g.m_nPartRows = std::max(g.m_nPartRows, row + 1);
  g.AllocPartSections(row, 8, sections);
  CWTurbGeom::PartRow& r = g.m_parts[row];
  for (int32_t i = 0; i < sections; ++i)
    for (int32_t j = 0; j < 8; ++j) {
      CWTurbGeom::PartPoint& p = r.points[static_cast<size_t>(i) * 8 + j];
      const double t = j * 45 * M_PI / 180;
      p.x = static_cast<float>(std::sin(t));
      p.y = flat ? static_cast<float>(std::cos(t)) : static_cast<float>(i);
      p.z = flat ? static_cast<float>(i) : static_cast<float>(std::cos(t)) * (1 + 0.5f * i);
    }
  r.offsetX = 0, r.offsetY = offsetY, r.referenceHeight = 80;
  r.positionXYZ = keys;
}

TEST(TurbineOutline, SimpleBoxesSpanEachRowsExtremesWithTheirOwnEdgeRules) {
  plat::ScopedScriptedMessages messages;
  CWTurbGeom g;
  AddOctagonPart(g, 0, 4, false, 0, {1, 1, 1});
  // A hidden edge flag on point 1 of row 1 and a smooth corner on point 2 of row 1.
  g.m_parts[0].points[8 + 1].smoothBlend = 1;
  g.m_parts[0].points[8 + 2].smoothCorner = 1;
  for (const bool simple : {false, true}) {
    SCOPED_TRACE(simple);
    auto s = std::make_unique<CTurbineSchematic>();
    CWTOutline o(*s);
    o.m_bSimpleBoxes = simple;
    ASSERT_GT(o.BuildOutline(g), 0);
    o.GetOutlineResults();
    const int32_t per = simple ? 4 : 8;
    EXPECT_EQ(s->m_nParts, 1);
    EXPECT_EQ(s->m_PartRing[0], per + 1);
    EXPECT_EQ(s->m_PartLastPanel[0] - s->m_PartFirstPanel[0] + 1, 3 * per);
    EXPECT_EQ(s->m_PartLastVertex[0] - s->m_PartFirstVertex[0] + 1, 3 * per * 5);
    EXPECT_EQ(o.m_nPointsNeeded, 35 + 3 * per * 5);
    // First band 2, last band 8; the middle band's panel 1 loses edge 4 to the flag, and
    // only the full shape loses edge 3 of panel 1 to the smooth corner of point 2.
    const int32_t f = s->m_PartFirstPanel[0];
    EXPECT_EQ(s->m_EdgeMask[f], 2);
    EXPECT_EQ(s->m_EdgeMask[f + 2 * per], 8);
    EXPECT_EQ(s->m_EdgeMask[f + per + 1], simple ? 7 : 3);
    EXPECT_EQ(s->m_EdgeMask[f + per], 15);
    if (!simple) continue;
    // Each box's corners are the row's extremes in x and z, at the row's y, wound as the
    // octagon (clockwise seen along y) and starting at the corner nearest its first point.
    for (int32_t band = 0; band < 3; ++band)
      for (int32_t j = 0; j < 4; ++j) {
        const int32_t v = s->m_PartFirstVertex[0] + (band * 4 + j) * 5;
        const double rz = 1 + 0.5 * band;
        EXPECT_NEAR(std::fabs(s->m_X[v]), 1, 1e-5);
        EXPECT_NEAR(std::fabs(s->m_Z[v] - 80), rz, 1e-5);
        EXPECT_NEAR(s->m_Y[v], band, 1e-5);
      }
    const int32_t v0 = s->m_PartFirstVertex[0];
    EXPECT_GT(s->m_X[v0], 0);  // nearest the octagon's first point (0, 1) is the top right
    EXPECT_GT(s->m_Z[v0], 80);
    EXPECT_GT(s->m_X[v0 + 5], 0);  // then down the right side, as the octagon turns
    EXPECT_LT(s->m_Z[v0 + 5], 80);
    for (int32_t k = 1; k <= s->m_nVisibleCount; ++k)
      EXPECT_NEAR(std::hypot(s->m_NX[k], s->m_NY[k], s->m_NZ[k]), 1, 1e-9) << k;
  }
  // A flat row's box lies in the x-y plane at the row's height.
  CWTurbGeom plate;
  AddOctagonPart(plate, 0, 2, true, 0, {1, 1, 1});
  auto s = std::make_unique<CTurbineSchematic>();
  CWTOutline o(*s);
  o.m_bSimpleBoxes = true;
  ASSERT_GT(o.BuildOutline(plate), 0);
  o.GetOutlineResults();
  for (int32_t v = s->m_PartFirstVertex[0]; v <= s->m_PartLastVertex[0]; ++v) {
    EXPECT_NEAR(std::fabs(s->m_X[v]), 1, 1e-5);
    EXPECT_NEAR(std::fabs(s->m_Y[v]), 1, 1e-5);
    EXPECT_TRUE(std::fabs(s->m_Z[v] - 80) < 1e-5 || std::fabs(s->m_Z[v] - 81) < 1e-5) << s->m_Z[v];
  }
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(TurbineParts, OrderAndFacingFollowTheKeysTheRowAndTheYaw) {
  auto s = std::make_unique<CTurbineSchematic>();
  s->m_nParts = 3;
  const int32_t keys[3][3] = {{1, 2, 1}, {2, 1, 1}, {1, 1, 2}};
  std::copy(&keys[0][0], &keys[0][0] + 9, &s->m_PartKeys[0][0]);
  struct Case {
    int32_t row;
    bool below;
    std::array<int32_t, 3> order;
  } cases[] = {
      {2, false, {2, 0, 1}}, {0, false, {2, 0, 1}}, {2, true, {0, 1, 2}}, {6, false, {2, 1, 0}},
      {5, true, {1, 0, 2}},  // every key turned
  };
  for (const Case& c : cases) {
    s->OrderParts(c.row, c.below);
    EXPECT_EQ((std::array<int32_t, 3>{s->m_PartOrder[0], s->m_PartOrder[1], s->m_PartOrder[2]}), c.order)
        << c.row << " " << c.below;
  }
  // Equal keys keep their order.
  for (auto& k : s->m_PartKeys) k[0] = k[1] = k[2] = 1;
  s->OrderParts(3, false);
  EXPECT_EQ((std::array<int32_t, 3>{s->m_PartOrder[0], s->m_PartOrder[1], s->m_PartOrder[2]}),
            (std::array<int32_t, 3>{0, 1, 2}));
  // Parts beside the tower (bottom-top key 0): one towards the viewer, one to the right.
  s->m_PartKeys[0][2] = s->m_PartKeys[1][2] = 0;
  s->m_PartCentre[0][0] = 0, s->m_PartCentre[0][1] = -3;
  s->m_PartCentre[1][0] = 3, s->m_PartCentre[1][1] = 0.1f;
  struct Facing {
    double yaw;
    int32_t front, right;
  } facings[] = {{0, 1, -1}, {60, 1, 1}, {100, -1, 1}, {-120, -1, -1}, {400, 1, 1}};
  for (const Facing& f : facings) {
    s->FaceParts(f.yaw);
    EXPECT_EQ(s->m_nFacedParts, 2);
    EXPECT_EQ(s->m_PartFacing[0], f.front) << f.yaw;
    EXPECT_EQ(s->m_PartFacing[1], f.right) << f.yaw;
    EXPECT_EQ(s->m_PartFacing[2], 0);
  }
}

// Seen from above, a part beside the tower behind it is drawn before the tower and one in
// front of it after the tower; from below they are drawn with the other parts, before it.
TEST(TurbineParts, PartsBesideTheTowerGoBehindOrInFrontOfIt) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(hztest::MakeGrid(dir / "flat.gth", 41, 41, 0, 0, 50, [](double, double) { return 0.0; }));
  CWTurbGeom g;
  g.m_bTower = true;
  g.SetTowerSectionCount(2);
  g.m_tower[0] = {0, 4};
  g.m_tower[1] = {78, 2};
  g.m_fHubHeight = 80;
  AddOctagonPart(g, 0, 2, false, 0, {1, 1, 1});   // the nacelle
  AddOctagonPart(g, 1, 2, false, -6, {1, 1, 0});  // beside the tower, towards the viewer
  AddOctagonPart(g, 2, 2, false, 6, {1, 1, 0});   // beside it, away from the viewer
  for (int32_t p = 1; p <= 2; ++p) g.m_parts[p].referenceHeight = 10;
  for (const double eye : {300.0, 2.0}) {
    SCOPED_TRACE(eye);
    CGridData grid;
    CHorizonModel m;
    m.UseCurvature = 0;
    m.ViewEasting = 1000, m.ViewNorthing = 100, m.ViewEyeHeight = eye;
    m.ViewDirection = 0, m.ViewIncAngle = 40, m.ViewPitch = eye > 100 ? -20 : 0;
    m.ShowMarker = m.ShowIdent = 0;
    hztest::Prepare(m, grid, dir / "flat.gth");
    m.m_Geometries = {&g};
    m.m_Schematic.SchematicType = 2;
    m.m_Schematic.YawAngle = 0;
    CHorizonModel::Turbine t;
    t.e = 1000, t.n = 600, t.hub = 80, t.diameter = 100, t.type = 1;
    m.FillTurbines({t});
    hztest::RecordingSink sink;
    m.DrawTurbines(sink, 0);
    const CTurbineSchematic& s = m.m_Schematic;
    ASSERT_TRUE(s.IsOutline());
    ASSERT_EQ(s.m_nFacedParts, 2);
    EXPECT_EQ(s.m_PartFacing[1], 1);
    EXPECT_EQ(s.m_PartFacing[2], -1);
    // Which drawing each fill is: the tower, or a part by its panels' first points.
    auto whose = [&](const std::vector<std::pair<int32_t, int32_t>>& fill) {
      if (fill.size() == static_cast<size_t>(s.m_nLastTower + 1) && fill[0].first == s.m_PX[0] &&
          fill[0].second == s.m_PY[0])
        return 9;
      for (int32_t p = 0; p < s.m_nParts; ++p)
        for (int32_t v = s.m_PartFirstVertex[p]; v < s.m_PartLastVertex[p]; v += 5)
          if (fill.size() == 5 && fill[0].first == s.m_PX[v] && fill[0].second == s.m_PY[v]) return p;
      return -1;
    };
    std::vector<int32_t> order;
    for (const auto& f : sink.fills) {
      const int32_t w = whose(f);
      if (w >= 0 && (order.empty() || order.back() != w)) order.push_back(w);
    }
    if (eye > 100)
      EXPECT_EQ(order, (std::vector<int32_t>{2, 9, 1, 0}));
    else
      EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 9}));
  }
  EXPECT_TRUE(messages->Texts().empty());
}

}  // namespace
