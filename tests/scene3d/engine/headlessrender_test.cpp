#include "scene3d/headless/headlessrenderer.h"

#include "scene3d/data/qvscenedata.h"
#include "scene3d/engine/glsupport.h"
#include "scene3d/engine/qvheightgrid.h"
#include "scene3d/engine/scenelights.h"

#include <gtest/gtest.h>
#include <osg/Fog>
#include <osg/GL>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osgViewer/Viewer>

#include <cmath>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSize = 101;  // odd, so one pixel centre lies on the view axis

// A renderer with a 30-degree perspective camera and fixed near and far planes.
struct RenderFixture : ::testing::Test {
  HeadlessRenderer renderer;
  void SetUp() override {
    ASSERT_TRUE(renderer.Init(kSize, kSize)) << renderer.GetError();
    osg::Camera* camera = renderer.GetViewer()->getCamera();
    camera->setComputeNearFarMode(osg::CullSettings::DO_NOT_COMPUTE_NEAR_FAR);
    camera->setProjectionMatrixAsPerspective(30.0, 1.0, 1.0, 20000.0);
    camera->setClearColor(osg::Vec4(0.2f, 0.2f, 0.4f, 1.0f));
  }
  // The RGB bytes of the pixel on the view axis.
  std::array<int, 3> Centre() {
    const std::vector<uint8_t> rgba = renderer.Colour();
    const size_t k = (static_cast<size_t>(kSize / 2) * kSize + kSize / 2) * 4;
    return {rgba[k], rgba[k + 1], rgba[k + 2]};
  }
};

// A white, unlit square facing the camera at eye distance z, big enough to fill the view.
osg::Node* WhiteQuad(double z) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> v = new osg::Vec3Array;
  const float s = static_cast<float>(z);
  const float zz = static_cast<float>(-z);
  v->push_back({-s, -s, zz});
  v->push_back({s, -s, zz});
  v->push_back({s, s, zz});
  v->push_back({-s, s, zz});
  g->setVertexArray(v.get());
  osg::ref_ptr<osg::Vec4Array> c = new osg::Vec4Array;
  c->push_back({1, 1, 1, 1});
  g->setColorArray(c.get(), osg::Array::BIND_OVERALL);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(g.get());
  return geode.release();
}

// Each fog mode at three distances against the fixed-function fog equations.
TEST_F(RenderFixture, FogFollowsTheFogEquations) {
  QvSceneData run;
  unsigned colour = 0;
  ASSERT_EQ(std::sscanf("000000ff", "%08x", &colour), 1);
  run.m_FogColour = colour;
  run.m_dFogDensity = 0.001;
  run.m_dFogStart = 100;
  run.m_dFogEnd = 2000;
  renderer.GetViewer()->getCamera()->setViewMatrix(osg::Matrixd::identity());
  for (int mode : {1, 2, 3}) {
    for (double z : {50.0, 700.0, 1500.0}) {
      run.m_nFogMode = mode;
      osg::ref_ptr<osg::Group> root = new osg::Group;
      osg::StateSet* state = root->getOrCreateStateSet();
      state->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
      state->setAttributeAndModes(CreateFog(run), osg::StateAttribute::ON);
      root->addChild(WhiteQuad(z));
      renderer.SetScene(root.get());
      ASSERT_TRUE(renderer.Render());
      const double d = run.m_dFogDensity;
      double f = mode == 1   ? std::exp(-d * z)
                 : mode == 2 ? std::exp(-(d * z) * (d * z))
                             : (run.m_dFogEnd - z) / (run.m_dFogEnd - run.m_dFogStart);
      f = std::clamp(f, 0.0, 1.0);
      const auto px = Centre();
      for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(px[ch], 255 * f, 2.0) << "mode " << mode << " z " << z << " channel " << ch;
    }
  }
}

// From the dome's centre: level, the horizon colour; straight up, the overhead colour.
TEST_F(RenderFixture, ColourSkyFromItsCentre) {
  QVHeightGrid grid;
  grid.m_Curvature.m_bCurvature = false;
  grid.Set2D(0, 0, 2000, 2000);
  QvSceneData run;
  run.m_nSkyType = 0;
  run.m_ColourHorizon = 0xA0AADCFF;
  run.m_ColourOverhead = 0x283C8CFF;
  osg::ref_ptr<osg::Group> root = new osg::Group;
  root->addChild(CreateSky(run, &grid, ""));
  renderer.SetScene(root.get());
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  camera->setViewMatrixAsLookAt({1000, 1000, 0}, {1000, 2000, 0}, {0, 0, 1});
  ASSERT_TRUE(renderer.Render());
  auto px = Centre();
  EXPECT_NEAR(px[0], 160, 2);
  EXPECT_NEAR(px[1], 170, 2);
  EXPECT_NEAR(px[2], 220, 2);
  camera->setViewMatrixAsLookAt({1000, 1000, 0}, {1000, 1000, 1000}, {0, 1, 0});
  ASSERT_TRUE(renderer.Render());
  px = Centre();
  EXPECT_NEAR(px[0], 40, 2);
  EXPECT_NEAR(px[1], 60, 2);
  EXPECT_NEAR(px[2], 140, 2);
}

// The start-up probe reads the version of the context it realizes: the same number as the
// version string of a context made by hand, and 0 when no surface can be made.
TEST(OpenGLVersion, TheProbeReadsTheContextsVersionAndZeroWithoutOne) {
  float expected = 0.0f;
  {
    // One renderer at a time: they share the one surfaceless display.
    HeadlessRenderer own;
    ASSERT_TRUE(own.Init(4, 4)) << own.GetError();
    ASSERT_TRUE(own.MakeCurrent());
    // "4.5 (Compatibility Profile) Mesa ..." is 4.5: its first number.
    const char* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(text, nullptr);
    while (*text && (*text < '0' || *text > '9')) ++text;
    expected = std::strtof(text, nullptr);
  }
  ASSERT_GT(expected, 1.0f);
  EXPECT_FLOAT_EQ(GetOpenGLVersion([] { return std::make_unique<HeadlessRenderer>(); }), expected);

  struct NoSurface : HeadlessRenderer {
    bool Init(int, int) override { return false; }
  };
  EXPECT_EQ(GetOpenGLVersion([] { return std::make_unique<NoSurface>(); }), 0.0f);
  EXPECT_EQ(GetOpenGLVersion(nullptr), 0.0f);
}

}  // namespace
