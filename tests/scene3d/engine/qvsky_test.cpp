/*
 * Checks the sky dome's geometry, colours and texture coordinates, then the fog and sun lights
 * built from the scene data. The dome tests look at the node that Create returns and also call
 * FillArrays on a separate Dome, which lets them pick radius and centre and read single vertices
 * by row * 37 + column. The light tests fill a QvSceneData, build the nodes and read the values
 * back from the OSG objects.
 */
#include "scene3d/engine/scene/qvsky.h"

#include "scene3d/data/qvscenedata.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/scene/scenelights.h"

#include <gtest/gtest.h>
#include <osg/Fog>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/LightSource>
#include <osg/PositionAttitudeTransform>

#include <cmath>

namespace {

// A flat 20 km square grid, curvature off, so the dome's centre height is 0.
struct SkyFixture : ::testing::Test {
  QVHeightGrid grid;
  void SetUp() override {
    grid.m_Curvature.m_bCurvature = false;
    grid.Set2D(0, 0, 20000, 20000);
  }
};

// The dome has 13 rows of 37 vertices, 10 degrees apart, with the last column closing on the
// first. Row 1 is the horizon and row 12 the zenith.
TEST_F(SkyFixture, ColourDomeShadesRowsAndClosesAtTheZenith) {
  QVSky sky(&grid, "");
  // The two colours are packed as RGBA, horizon first: 0xA0AADCFF is 160, 170, 220 and 0x283C8CFF
  // is 40, 60, 140.
  osg::ref_ptr<osg::Geode> geode = sky.Create(0, 0, 0, 0xA0AADCFF, 0x283C8CFF);
  ASSERT_TRUE(geode);
  EXPECT_EQ(geode->getName(), "Sky");
  const auto* geometry = geode->getDrawable(0)->asGeometry();
  ASSERT_NE(geometry, nullptr);
  // One strip joins each pair of neighbouring rows, taking 2 * 37 = 74 indices. It starts with the
  // upper row, hence index 37 for the first strip.
  EXPECT_EQ(geometry->getNumPrimitiveSets(), 12u);
  EXPECT_EQ(geometry->getPrimitiveSet(0)->getNumIndices(), 74u);
  EXPECT_EQ(geometry->getPrimitiveSet(0)->index(0), 37u);
  EXPECT_EQ(geometry->getTexCoordArray(0), nullptr);

  QVSky::Dome dome;
  sky.FillArrays(dome, 14142.0, 10000, 10000, 0);
  // Row 0 has the same colour as the horizon row, so shading starts above row 1.
  for (int r : {0, 1}) {
    EXPECT_FLOAT_EQ(dome.colours[r * 37][0], 160 / 255.0f);
    EXPECT_FLOAT_EQ(dome.colours[r * 37][1], 170 / 255.0f);
    EXPECT_FLOAT_EQ(dome.colours[r * 37][2], 220 / 255.0f);
  }
  EXPECT_FLOAT_EQ(dome.colours[12 * 37][0], 40 / 255.0f);
  EXPECT_FLOAT_EQ(dome.colours[12 * 37][1], 60 / 255.0f);
  EXPECT_FLOAT_EQ(dome.colours[12 * 37][2], 140 / 255.0f);
  // The channels don't blend in step: at row 10 blue has reached its zenith value while red is
  // still on its way down to 40.
  EXPECT_FLOAT_EQ(dome.colours[10 * 37][2], 140 / 255.0f);
  EXPECT_GT(dome.colours[10 * 37][0], 40 / 255.0f);
  // The whole top row falls on one point, a radius above the centre's height.
  for (int c = 0; c < 37; ++c) {
    EXPECT_NEAR(dome.vertices[12 * 37 + c][0], 10000, 1e-3);
    EXPECT_NEAR(dome.vertices[12 * 37 + c][1], 10000, 1e-3);
    EXPECT_NEAR(dome.vertices[12 * 37 + c][2], 14142, 1e-3);
  }
  // Column 9 of the horizon row looks east, its normal back at the centre.
  EXPECT_NEAR(dome.vertices[37 + 9][0], 10000 + 14142, 1e-2);
  EXPECT_NEAR(dome.normals[37 + 9][0], -1, 1e-6);
  // The dome's radius is half the grid's diagonal.
  const auto* v = static_cast<const osg::Vec3Array*>(geometry->getVertexArray());
  EXPECT_NEAR((*v)[12 * 37].z(), std::sqrt(2.0) * 10000, 0.01);
}

TEST_F(SkyFixture, ImageSkyWithoutItsImageKeepsWhiteAndTextureCoordinates) {
  QVSky sky(&grid, "/nonexistent/sky.png");
  // The image can't be loaded, yet the dome is still built, with texture coordinates. The 30 is
  // the rotation that the vertex check at the end relies on.
  osg::ref_ptr<osg::Geode> geode = sky.Create(1, 0, 30, 0xA0AADCFF, 0x283C8CFF);
  ASSERT_TRUE(geode);
  EXPECT_NE(geode->getDrawable(0)->asGeometry()->getTexCoordArray(0), nullptr);
  QVSky::Dome dome;
  for (int type : {0, 1, 7}) {
    // Setting the member directly changes the mapping for the next FillArrays without building a
    // new node.
    sky.m_nImageType = type;
    sky.FillArrays(dome, 1000, 0, 0, 0);
    EXPECT_EQ(dome.colours[5][0], 1.0f);
    const int k = 1 * 37 + 18;  // horizon, offset 180 degrees
    if (type == 1) {
      EXPECT_NEAR(dome.texCoords[k][0], 0.5, 1e-6);
      // Here distance from the image's centre grows with the angle from the zenith, so the horizon
      // at 90 degrees lands at 0.5 - 0.45 = 0.05 and the zenith in the middle.
      EXPECT_NEAR(dome.texCoords[k][1], 0.5 - 90.0 / 200, 1e-6);
      EXPECT_NEAR(dome.texCoords[12 * 37][1], 0.5, 1e-6);
    } else {
      // The panorama strip; unknown image types map as it does.
      EXPECT_NEAR(dome.texCoords[k][0], 0.5, 1e-6);
      EXPECT_NEAR(dome.texCoords[k][1], 0.03, 1e-6);
      EXPECT_NEAR(dome.texCoords[0][0], 0.0005, 1e-6);
      EXPECT_NEAR(dome.texCoords[0][1], 0.0, 1e-6);
      EXPECT_NEAR(dome.texCoords[36][0], 0.9995, 1e-6);
    }
  }
  // The rotation turns the strip's left edge (column 0) to 30 degrees east of north.
  EXPECT_NEAR(dome.vertices[37][0], 1000 * std::sin(30 * M_PI / 180), 1e-3);
  EXPECT_EQ(QVSky(nullptr, "").Create(0, 0, 0, 0, 0), nullptr);
}

TEST(SceneLights, FogModesAndColour) {
  QvSceneData run;
  EXPECT_EQ(CreateFog(run), nullptr);
  run.m_FogColour = 0x336699AA;
  run.m_dFogDensity = 0.002;
  run.m_dFogStart = 100;
  run.m_dFogEnd = 900;
  // Mode 4 is not a known one and leaves the fog at OSG's own default, which is read from a fresh
  // object instead of being assumed here.
  const std::pair<int, osg::Fog::Mode> modes[] = {
      {1, osg::Fog::EXP}, {2, osg::Fog::EXP2}, {3, osg::Fog::LINEAR}, {4, osg::ref_ptr<osg::Fog>(new osg::Fog)->getMode()}};
  for (const auto& [mode, want] : modes) {
    run.m_nFogMode = mode;
    osg::ref_ptr<osg::Fog> fog = CreateFog(run);
    ASSERT_TRUE(fog);
    EXPECT_EQ(fog->getMode(), want) << mode;
    EXPECT_FLOAT_EQ(fog->getDensity(), 0.002f);
    EXPECT_FLOAT_EQ(fog->getEnd(), 900.0f);
    EXPECT_FLOAT_EQ(fog->getColor().r(), 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(fog->getColor().b(), 0x99 / 255.0f);
    // The AA in the colour's last byte is ignored; fog is opaque.
    EXPECT_FLOAT_EQ(fog->getColor().a(), 1.0f);
  }
}

TEST(SceneLights, SunLightsAndTheHeadingTransform) {
  QvSceneData run;
  run.m_nSunDirectionType = 0;
  run.m_nXSun = 0;
  run.m_nYSun = -1000;
  run.m_nZSun = 1000;  // elevation 45 degrees
  run.m_nSpecular = 50;
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  osg::ref_ptr<osg::Node> sun = CreateSun(run, state.get());
  auto* group = dynamic_cast<osg::Group*>(sun.get());
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->getNumChildren(), 2u);
  const osg::Light* l0 = dynamic_cast<osg::LightSource*>(group->getChild(0))->getLight();
  const osg::Light* l1 = dynamic_cast<osg::LightSource*>(group->getChild(1))->getLight();
  // The position is scaled to unit length: 0, -1000, 1000 becomes 0, -0.707, 0.707. A w of 0 makes
  // the light directional.
  EXPECT_NEAR(l0->getPosition().y(), -std::sqrt(0.5), 1e-6);
  EXPECT_EQ(l0->getPosition().w(), 0.0f);
  // Specular light takes some of the diffuse: 0.326 at 50 percent, against the full 0.4 checked
  // below with specular at 0.
  EXPECT_NEAR(l0->getDiffuse().r(), 0.40 - 0.074, 1e-6);
  EXPECT_NEAR(l0->getSpecular().r(), 0.5, 1e-6);
  EXPECT_NEAR(l1->getAmbient().r(), 0.6, 1e-6);
  EXPECT_NEAR(l1->getPosition().z(), std::sqrt(0.5), 1e-6);  // 90 degrees less elevation
  EXPECT_EQ(state->getMode(GL_LIGHT0), osg::StateAttribute::ON);
  EXPECT_EQ(state->getMode(GL_LIGHT1), osg::StateAttribute::ON);

  run.m_nSpecular = 0;
  // With a heading function the lights hang under a transform that has an update callback. The
  // light itself then points level along -y, whatever sun position the run holds.
  osg::ref_ptr<osg::Node> behind = CreateSun(run, state.get(), [] { return 90.0; });
  auto* pat = dynamic_cast<osg::PositionAttitudeTransform*>(behind.get());
  ASSERT_NE(pat, nullptr);
  EXPECT_NE(pat->getUpdateCallback(), nullptr);
  const osg::Light* l = dynamic_cast<osg::LightSource*>(pat->getChild(0)->asGroup()->getChild(0))->getLight();
  EXPECT_EQ(l->getPosition(), osg::Vec4(0, -1, 0, 0));
  EXPECT_NEAR(l->getDiffuse().r(), 0.4, 1e-6);
}

}  // namespace
