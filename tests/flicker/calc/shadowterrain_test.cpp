/*
 * Checks the blade chords and the terrain geometry that decide whether a rotor can be seen from a
 * point. Most tests load a small grid with SetHeights and then ask a view of it for heights, rotor
 * angles or the horizon, with answers that can be worked out by hand. Node heights are in
 * millimetres and the views answer in metres. FlatView reads the grid as stored, while ViewAround
 * adds the Earth's curvature around a given point as it reads; the last test holds that against a
 * grid with the curvature written into it.
 */
#include "flicker/calc/shadowterrain.h"

#include <gtest/gtest.h>

#include <cmath>

#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturbgeom.h"
#include "flicker/calc/shadowcalc.h"
#include "photomontage/sun/sunposition.h"
#include "tests/flicker/calc/flickerfixture.h"
#include "tests/support/tempdir.h"

namespace {

using qvshadow::kDeg;

TEST(TurbineChords, LargestAndOuterChordOfTheBlade) {
  CWTurbGeom g;
  // A blade without sections gives zero for both chords.
  EXPECT_EQ(g.GetMaxChord(), 0.0f);
  EXPECT_EQ(g.GetOuterChord(), 0.0f);
  // The outer chord is taken at 0.9 of the last section's radius, here 0.9 x 20 = 18 m.
  const float radius[] = {1, 1.3f, 3.5f, 18, 20}, chord[] = {1, 1, 1.5f, 0.621f, 0.5f};
  g.SetBladeSectionCount(5);
  for (int i = 0; i < 5; ++i) g.m_blade[i].radius = radius[i], g.m_blade[i].chord = chord[i];
  EXPECT_FLOAT_EQ(g.GetMaxChord(), 1.5f);
  // The target 18 m is the section's own radius.
  EXPECT_FLOAT_EQ(g.GetOuterChord(), 0.621f);
  // Between sections the chord is interpolated; a negative chord never counts as largest.
  g.m_blade[3].radius = 17;
  // With sections at 17 and 20 m, 18 m lies a third of the way along: two thirds of 0.621 plus one
  // third of 0.5 is 0.5807.
  EXPECT_NEAR(g.GetOuterChord(), (1 * 0.621 + 1 * 0.5) / 3 + 0.621 * 1 / 3, 1e-6);
  for (auto& b : g.m_blade) b.chord = -1;
  EXPECT_EQ(g.GetMaxChord(), 0.0f);
}

TEST(TurbineChords, SampleTurbineBlade) {
  plat::ScopedScriptedMessages quiet;
  CWTurbData data;
  ASSERT_TRUE(data.OnOpenDocument(std::string(QV_SAMPLES_DIR) + "/Sample/Turbines/QV2000.WTD"));
  // The largest chord sits at the second section, not at the root. The outer one is read at 36 m,
  // 11 of the 15 m between the last two sections: 2.0 - 1.2 x 11 / 15 = 1.12.
  EXPECT_FLOAT_EQ(data.m_geometry.GetMaxChord(), 3.2f);
  // numpy.interp(0.9 * 40, [2, 10, 25, 40], [2.8, 3.2, 2.0, 0.8]) = 1.12
  EXPECT_NEAR(data.m_geometry.GetOuterChord(), 1.12, 1e-6);
}

// A grid with 50 m spacing from (1000, 2000) that rises 1 m per column eastwards and 1 cm per row
// northwards, so a height tells which node it came from: column 4, row 3 holds 4030 mm.
CHeightRows Slope(int32_t nx, int32_t ny) {
  CHeightRows g;
  g.nx = nx, g.ny = ny;
  for (int32_t i = 0; i < nx; ++i) g.xs.push_back(1000 + 50 * i);
  for (int32_t j = 0; j < ny; ++j) g.ys.push_back(2000 + 50 * j);
  // Heights are stored row by row from the south, node (i, j) at j * nx + i, so the column loop
  // has to be the inner one.
  for (int32_t j = 0; j < ny; ++j)
    for (int32_t i = 0; i < nx; ++i) g.heights.push_back(1000 * i + 10 * j);
  return g;
}

TEST(ShadowTerrain, BilinearHeightsAndCellsUpToTheEdges) {
  CShadowTerrain t;
  ASSERT_TRUE(t.SetHeights(Slope(5, 4)));
  const auto v = t.FlatView();
  // Halfway between nodes of 0 and 1000 mm: 500 mm, read as 0.5 m.
  EXPECT_DOUBLE_EQ(v.GetHeightAt(1025, 2000), 0.5);
  EXPECT_DOUBLE_EQ(v.GetHeightAt(1200, 2150), 4.03);  // the north-east corner, fraction 1
  EXPECT_DOUBLE_EQ(v.GetHeightAt(1201, 2150), 0.0);   // outside
  int32_t i, j;
  double fx, fy;
  ASSERT_TRUE(t.FindGridCell(1200, 2150, i, j, fx, fy));
  // Five columns make cells 0 to 3. A point on the east edge belongs to the last cell with
  // fraction 1, since cell 4 would need a sixth column; the north edge works the same way.
  EXPECT_EQ(i, 3);
  EXPECT_EQ(j, 2);
  EXPECT_DOUBLE_EQ(fx, 1.0);
  EXPECT_DOUBLE_EQ(fy, 1.0);
}

TEST(ShadowTerrain, RefusesARegionOneColumnOrRowWide) {
  // A single column or row forms no cell to interpolate in, so both shapes are refused with one
  // message.
  for (auto [nx, ny] : {std::pair{1, 50}, std::pair{50, 1}}) {
    plat::ScopedScriptedMessages m;
    CShadowTerrain t;
    EXPECT_FALSE(t.SetHeights(Slope(nx, ny)));
    ASSERT_EQ(m->Texts().size(), 1u);
    EXPECT_NE(m->Texts()[0].find("at least two grid points"), std::string::npos);
    // Nothing is read from a refused grid.
    EXPECT_EQ(t.FlatView().GetHeightAt(1000, 2000), 0.0);
  }
  // A run region of one column is refused before any grid is built.
  qvtest::TempDir dir;
  auto r = flktest::MakeRun(dir.Path(), {});
  r->run->East = r->run->West;
  plat::ScopedScriptedMessages m;
  CShadowTerrain t;
  EXPECT_FALSE(t.SetUpHeightData(*r->project, *r->run, true, nullptr));
  EXPECT_NE(m->Texts().back().find("at least two grid points"), std::string::npos);
}

TEST(ShadowTerrain, RotorFacingByTiltAndDirection) {
  CShadowTerrain t;
  ASSERT_TRUE(t.SetHeights(Slope(5, 4)));
  ShadowTurbine k;
  // The ground under the turbine (column 2, row 2) is 2.02 m high, so the hub stands at 52.02 m. Z
  // in the cases is on the same scale: 0 is below the hub and 100 above it.
  k.easting = 1100, k.northing = 2100, k.hubHeight = 50, k.diameter = 40;
  const auto v = t.FlatView();
  RotorAngles a;
  struct Case {
    double X, Y, Z, direction, tilt;
    bool faces;
  } cases[] = {
      {1100, 2000, 0, 0, 0, true},     // facing north at a turbine to the north
      {1100, 2000, 0, 180, 0, false},  // facing away
      {1100, 2000, 0, 0, 90, true},    // flat, facing up, hub above
      {1100, 2000, 100, 0, 90, false}, // flat, facing up, hub below
      {1100, 2000, 100, 0, -90, true}, // flat, facing down, hub below
      {1100, 2100, 0, 0, 0, false},    // straight below the hub
  };
  for (const Case& c : cases)
    EXPECT_EQ(v.GetRotorAngles(k, c.X, c.Y, c.Z, c.direction, c.tilt, a), c.faces)
        << c.Z << " " << c.direction << " " << c.tilt;
  // Asked again because a still holds whatever the last case left in it.
  ASSERT_TRUE(v.GetRotorAngles(k, 1100, 2000, 0, 0, 0, a));
  EXPECT_NEAR(a.bearing, 0.0, 1e-12);
  const double hub = 50 + v.GetHeightAt(1100, 2100);
  // By numbers: atan(52.02 / 100) is about 27.5 degrees, and the rotor radius of 20 m at a slant
  // distance of 112.7 m spans about 10.1 degrees.
  EXPECT_NEAR(a.hubElev, std::atan2(hub, 100), 1e-12);
  EXPECT_NEAR(a.radius, std::atan(20 / std::hypot(100, hub)), 1e-12);
}

TEST(ShadowTerrain, RidgeBeyondTheTurbineBlocksTheRotor) {
  CHeightRows g = Slope(40, 3);
  // The ridge is 400 m high at x = 2750, 750 m behind the turbine. From the eye at 2 m it reaches
  // about 12.8 degrees, while the rotor's top at 90 m reaches 5.0, so all of the rotor has the
  // ridge behind it.
  for (int32_t j = 0; j < 3; ++j)
    for (int32_t i = 0; i < 40; ++i) g.heights[size_t(j) * 40 + i] = i == 35 ? 400000 : 0;
  CShadowTerrain t;
  ASSERT_TRUE(t.SetHeights(g));
  ShadowTurbine k;
  k.easting = 2000, k.northing = 2050, k.hubHeight = 60, k.diameter = 60;
  double h;
  bool clear;
  // A sight line along a row: the walk crosses the columns only, and goes on past the hub.
  EXPECT_FALSE(t.FlatView().GetHorizonAtPoint(k, 2, 2000, 2050, 1000, 2050, 2, h, clear));
  // Flattens the ridge in the row of the sight line, then in the two outer rows. The terrain sees
  // the change once SetHeights is called again.
  g.heights[size_t(1) * 40 + 35] = 0;
  g.heights[35] = g.heights[80 + 35] = 0;
  ASSERT_TRUE(t.SetHeights(g));
  EXPECT_TRUE(t.FlatView().GetHorizonAtPoint(k, 2, 2000, 2050, 1000, 2050, 2, h, clear));
  EXPECT_TRUE(clear);
}

// The view's lift against the heights written into a copy of the grid, as the stored
// grid was once bent around each house in turn.
TEST(ShadowTerrain, CurvatureViewMatchesCurvatureWrittenIntoTheGrid) {
  qvtest::TempDir dir;
  flktest::RunSettings s;
  s.points = 60;
  auto r = flktest::MakeRun(dir.Path(), s);
  for (int refraction : {0, 1}) {
    r->run->UseRefraction = refraction;
    r->run->RefractCoeff = 0.13;
    CHeightRows g;
    g.nx = 60, g.ny = 40;
    for (int32_t i = 0; i < g.nx; ++i) g.xs.push_back(r->west + 40 * i);
    for (int32_t j = 0; j < g.ny; ++j) g.ys.push_back(r->south + 40 * j);
    // A level grid is loaded first because Hills works from a terrain and returns the heights used
    // from here on.
    g.heights.assign(size_t(g.nx) * g.ny, 0);
    CShadowTerrain base;
    base.SetHeights(g);
    g = flktest::Hills(base);
    CShadowTerrain viewed, written;
    ASSERT_TRUE(viewed.SetHeights(g));
    ASSERT_TRUE(written.SetHeights(g));
    viewed.SetCurvature(*r->run);
    written.SetCurvature(*r->run);
    // Without a lift both terrains would agree whatever the view did.
    ASSERT_GT(viewed.m_dCurveC, 0);
    // The centre lies between nodes in both directions, so the lift is not tested just for the
    // simple case of a house on a node.
    const int32_t E = r->west + 1211, N = r->south + 733;
    // Written into one grid before its view is taken. The other stays as it is and gets the same
    // centre through ViewAround.
    written.ApplyCurvature(E, N, true);
    const auto a = viewed.ViewAround(E, N);
    const auto b = written.FlatView();
    ShadowTurbine k;
    k.easting = r->west + 300, k.northing = r->south + 1200, k.hubHeight = 80, k.diameter = 90;
    for (int p = 0; p < 400; ++p) {
      // Spreads the points over the whole grid, which is 59 x 40 = 2360 m by 39 x 40 = 1560 m;
      // fmod folds them back inside.
      const double x = r->west + std::fmod(p * 37.31, 2360.0), y = r->south + std::fmod(p * 23.7, 1560.0);
      // Compared exactly, so both ways must add the same lift to every node that is used before
      // they interpolate.
      ASSERT_EQ(a.GetHeightAt(x, y), b.GetHeightAt(x, y)) << x << " " << y;
      Horizon ha, hb;
      const double z = a.GetHeightAt(x, y) + 2;
      ASSERT_EQ(a.GetHorizon(k, 3, x, y, z, ha), b.GetHorizon(k, 3, x, y, z, hb));
      ASSERT_EQ(ha.centre, hb.centre);
      ASSERT_EQ(ha.left, hb.left);
      ASSERT_EQ(ha.right, hb.right);
    }
    // The lift is c - k s / 2R, to the millimetre.
    const double k2 = refraction ? 1 - 2 * 0.13 : 1.0;
    // Sampled at corners, edges and inside. A node 1000 m from the centre lies 1000000 / 12740000
    // = 0.078 m lower than the centre, or 0.058 m with refraction, where the factor is 0.74.
    for (int32_t j : {0, 17, 39})
      for (int32_t i : {0, 30, 59}) {
        const double s2 = std::pow(g.xs[i] - E, 2.0) + std::pow(g.ys[j] - N, 2.0);
        EXPECT_NEAR(viewed.CurvatureLift(i, j, E, N) / 1000.0,
                    viewed.m_dCurveC - k2 * s2 / (2 * 6370000.0), 0.001);
      }
    written.ApplyCurvature(E, N, false);
    // Taking the curvature off must give back the exact heights, or errors would add up from house
    // to house.
    EXPECT_EQ(written.m_Grid.heights, g.heights);
  }
}

}  // namespace
