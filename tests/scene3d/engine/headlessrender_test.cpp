#include "scene3d/headless/headlessrenderer.h"

#include "scene3d/data/qvscenedata.h"
#include "scene3d/engine/view/glsupport.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/scene/scenelights.h"

#include <gtest/gtest.h>
#include <osg/Fog>
#include <osg/GL>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/PagedLOD>
#include <osgViewer/Viewer>

#include <cmath>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <set>
#include <string>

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

// The CPUs every thread of the process may run on, from the kernel's own lists.
std::set<int> ThreadCpus() {
  std::set<int> cpus;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream in(task.path() / "status");
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("Cpus_allowed_list:", 0) != 0) continue;
      // "0-3,8,10-11"
      std::string list = line.substr(line.find(':') + 1);
      for (size_t at = 0; at < list.size();) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string part = list.substr(at, comma - at);
        const size_t dash = part.find('-');
        const int from = std::stoi(part), to = dash == std::string::npos ? from : std::stoi(part.substr(dash + 1));
        for (int c = from; c <= to; ++c) cpus.insert(c);
        at = comma + 1;
      }
    }
  }
  return cpus;
}

// A user or taskset narrowed the program to some CPUs: the viewer, its pager's threads and
// the renderer's own stay on them instead of moving the main thread to CPU 0 and the others
// onto every CPU.
TEST(Affinity, TheViewerKeepsTheCpusTheProcessWasGiven) {
  cpu_set_t before;
  ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
  std::vector<int> allowed;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &before)) allowed.push_back(c);
  if (allowed.size() < 3) GTEST_SKIP() << "needs three CPUs to narrow to two";
  // The last two, so that CPU 0 is not among them.
  cpu_set_t narrow;
  CPU_ZERO(&narrow);
  CPU_SET(allowed[allowed.size() - 1], &narrow);
  CPU_SET(allowed[allowed.size() - 2], &narrow);
  ASSERT_EQ(sched_setaffinity(0, sizeof narrow, &narrow), 0);
  std::set<int> seen;
  {
    HeadlessRenderer renderer;
    ASSERT_TRUE(renderer.Init(16, 16)) << renderer.GetError();
    // A paged tile that is asked for starts the pager's threads.
    osg::ref_ptr<osg::PagedLOD> page = new osg::PagedLOD;
    page->addChild(WhiteQuad(10.0), 0.0f, 1e9f);
    page->setFileName(1, "no-such-tile.osgb");
    page->setRange(1, 0.0f, 1e9f);
    renderer.SetScene(page.get());
    renderer.Render(5);
    seen = ThreadCpus();
  }
  sched_setaffinity(0, sizeof before, &before);
  EXPECT_EQ(seen, (std::set<int>{allowed[allowed.size() - 2], allowed.back()}));
}

}  // namespace
