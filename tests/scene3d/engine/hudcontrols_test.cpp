// The on-screen control panel: its description file, the panels drawn headless where the
// placement rule puts them with the pictures' own colours, and its buttons acting on the
// camera ahead of the terrain picker.
#include "scene3d/engine/hudcontrols.h"

#include "platform/messagebox.h"
#include "scene3d/engine/guistate.h"
#include "scene3d/engine/pickhandlers.h"
#include "scene3d/engine/qvheightgrid.h"
#include "scene3d/engine/qvviewer.h"
#include "scene3d/engine/viewmanipulator.h"
#include "scene3d/headless/headlessrenderer.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osgDB/ReadFile>
#include <osgViewer/Viewer>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using E = osgGA::GUIEventAdapter;

std::string ExeDir() { return std::string(QV_STAGED_EXE_DIR); }

TEST(ControlFile, TheAuthoredFileHoldsThreePanelsAndTheWholeVocabulary) {
  std::vector<ControlPanel> panels;
  std::string error;
  int line = 0;
  ASSERT_TRUE(ReadControlFile(ExeDir() + "/QvSceneControl.dat", panels, error, line)) << line;
  ASSERT_EQ(panels.size(), 3u);
  EXPECT_EQ(panels[0].name, "HUDControlPan");
  EXPECT_EQ(panels[1].name, "HUDControlSide");
  EXPECT_EQ(panels[2].name, "HUDControlPlan");
  std::set<std::string> names;
  for (const ControlPanel& p : panels) {
    EXPECT_TRUE(std::filesystem::exists(ExeDir() + "/" + p.picture)) << p.picture;
    for (const ControlButton& b : p.buttons) {
      names.insert(b.name);
      // Steps need frame kind 2, sticks press kind 4, the toggle press kind 1.
      if (b.name.find("stick") != std::string::npos) EXPECT_EQ(b.pressKind, 4) << b.name;
      if (b.name == "Animate") EXPECT_EQ(b.pressKind, 1);
      EXPECT_EQ(b.mouseMask, 1) << b.name;
    }
  }
  for (const char* n : {"Animate", "Previous", "Next", "North", "Target", "Horizontal", "Eyeheight",
                        "Joyup", "Joydown", "Dirright", "Dirleft", "Sideright", "Sideleft", "Heightup",
                        "Heightdown", "Pitchup", "Pitchdown", "Zoomin", "Zoomout", "Joystick", "Dirstick",
                        "Heightstick", "Pitchstick", "Zoomstick", "Sidestick"})
    EXPECT_TRUE(names.count(n)) << n;
}

TEST(ControlFile, ShortLinesAndMissingFilesBuildNoPanel) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages msgs;
  GUIState gui;
  osg::ref_ptr<HUDControls> none = new HUDControls(&gui, 1000, 700);
  EXPECT_FALSE(none->Load(dir.Path()));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_EQ(msgs->Texts()[0], "Could not open control data file:\n" + dir.Path() + "/QvSceneControl.dat");
  EXPECT_EQ(none->getNumChildren(), 0u);
  // A button line with 7 of its 12 values, on line 10.
  dir.Write("QvSceneControl.dat",
            "panels\r\nPanels 1\r\nPanel HUDControlPan\r\nPicture p.png\r\nWidth 64\r\nHeight 64\r\n"
            "Regions 1\r\nBase 0 0 64 64\r\nButtons 1\r\nNorth 1 0 0 2 0 4\r\n");
  msgs->Clear();
  osg::ref_ptr<HUDControls> bad = new HUDControls(&gui, 1000, 700);
  EXPECT_FALSE(bad->Load(dir.Path()));
  ASSERT_EQ(msgs->Texts().size(), 1u);
  EXPECT_NE(msgs->Texts()[0].find(dir.Path() + "/QvSceneControl.dat"), std::string::npos);
  EXPECT_NE(msgs->Texts()[0].find("line 10"), std::string::npos) << msgs->Texts()[0];
  EXPECT_EQ(bad->getNumChildren(), 0u);
  EXPECT_FALSE(gui.FindNode("HUDControlPan"));
  // Counts beyond the file stop at its end: the panel is kept with what was there.
  dir.Write("QvSceneControl.dat",
            "panels\r\nPanels 2\r\nPanel HUDControlPan\r\nPicture p.png\r\nWidth 64\r\nHeight 64\r\n"
            "Regions 0\r\nButtons 5\r\nNorth 1 0 0 2 0 4 4 20 20 0 0\r\n");
  msgs->Clear();
  osg::ref_ptr<HUDControls> cut = new HUDControls(&gui, 1000, 700);
  EXPECT_TRUE(cut->Load(dir.Path()));
  ASSERT_EQ(cut->getNumChildren(), 1u);
  EXPECT_EQ(cut->GetPanel("HUDControlPan")->GetButtons().size(), 1u);
  EXPECT_EQ(gui.FindNode("HUDControl"), cut.get());
  // The picture is missing: white buttons, no message.
  EXPECT_TRUE(msgs->Texts().empty());
}

TEST(ControlButton, SticksClampTheirDeflectionToTheirRange) {
  ControlButton b;
  b.x = 100;
  b.y = 0;
  b.width = 40;
  b.height = 40;
  b.rangeX = b.rangeY = 40;
  Button stick(b);
  EXPECT_EQ(stick.m_nCentreX, 120);
  EXPECT_TRUE(stick.ComputeDeflection(180, 20));  // 60 to the right of the centre
  EXPECT_EQ(stick.m_nDeflectionX, 40);
  EXPECT_EQ(stick.m_nDeflectionY, 0);
  EXPECT_FALSE(stick.ComputeDeflection(110, 35));
  EXPECT_EQ(stick.m_nDeflectionX, -9);  // -10 + 0.5 truncated towards zero
  EXPECT_EQ(stick.m_nDeflectionY, 15);
  EXPECT_FLOAT_EQ(stick.m_fInvRangeX2, 1.0f / 1600);
  b.rangeX = b.rangeY = 0;
  Button still(b);
  EXPECT_TRUE(still.ComputeDeflection(180, 20));
  EXPECT_EQ(still.m_nDeflectionX, 0);
  EXPECT_EQ(still.m_fInvRangeX, 0);
  EXPECT_EQ(still.m_fInvRangeY2, 0);
  EXPECT_NE(LabelFontFile().find("LiberationSans"), std::string::npos) << LabelFontFile();
}

// The pan panel drawn over a red scene in a 1000 by 700 window at scale 1.
struct PanelFixture : ::testing::Test {
  static constexpr int kW = 1000, kH = 700;
  HeadlessRenderer renderer;
  GUIState gui;
  osg::ref_ptr<HUDControls> controls;
  osg::ref_ptr<osg::Group> root = new osg::Group;
  ControlPanel pan;
  void SetUp() override {
    ASSERT_TRUE(renderer.Init(kW, kH)) << renderer.GetError();
    renderer.GetViewer()->getCamera()->setClearColor({1, 0, 0, 1});
    controls = new HUDControls(&gui, kW, kH);
    ASSERT_TRUE(controls->Load(ExeDir(), 1.0));
    std::vector<ControlPanel> panels;
    std::string error;
    int line = 0;
    ASSERT_TRUE(ReadControlFile(ExeDir() + "/QvSceneControl.dat", panels, error, line));
    pan = panels[0];
    gui.ShowItem("HUDControlSide", false);
    gui.ShowItem("HUDControlPlan", false);
    root->addChild(controls.get());
    renderer.SetScene(root.get());
  }
  std::array<int, 3> At(int x, int y) {
    const std::vector<uint8_t> rgba = renderer.Colour();
    const size_t k = (size_t(y) * kW + size_t(x)) * 4;
    return {rgba[k], rgba[k + 1], rgba[k + 2]};
  }
};

TEST_F(PanelFixture, ButtonsShowTheirPartOfThePictureWhereThePlacementPutsThem) {
  ASSERT_TRUE(renderer.Render(1));
  osg::ref_ptr<osg::Image> picture = osgDB::readImageFile(ExeDir() + "/" + pan.picture);
  ASSERT_TRUE(picture);
  ASSERT_EQ(pan.height, 256);
  const double s = (int(128 * 1.0 + 0.5) + 0.5) / pan.height;
  EXPECT_DOUBLE_EQ(s, 0.501953125);
  HUDControl* panel = controls->GetPanel("HUDControlPan");
  ASSERT_TRUE(panel);
  EXPECT_DOUBLE_EQ(panel->GetScale(), s);
  const int hw = pan.width / 2;
  int onCentreLine = 0;
  for (const ControlButton& b : pan.buttons) {
    const int cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    // The window pixel whose centre lies over the picture pixel's centre.
    const int wx = int(kW / 2 + (cx + 0.5 - hw) * s), wy = int((cy + 0.5) * s);
    const unsigned char* want = picture->data(cx, cy);
    const auto got = At(wx, wy);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], 3) << b.name << " channel " << c;
    if (b.x == hw) {
      // Starts on the window's centre line: it covers column 500, the scene shows in 499.
      ++onCentreLine;
      const auto in = At(kW / 2, wy), out = At(kW / 2 - 1, wy);
      EXPECT_LT(in[0], 100) << b.name;
      EXPECT_EQ(out[0], 255) << b.name;
      EXPECT_EQ(out[1], 0) << b.name;
    }
  }
  EXPECT_GE(onCentreLine, 1);
  // A resized window keeps the panel centred at its pixel size.
  controls->Resize(800, 600);
  double l, r, bottom, top, n, f;
  ASSERT_TRUE(panel->getProjectionMatrixAsOrtho(l, r, bottom, top, n, f));
  EXPECT_DOUBLE_EQ(l, -400);
  EXPECT_DOUBLE_EQ(r, 400);
  EXPECT_DOUBLE_EQ(top, 600);
}

TEST_F(PanelFixture, AClickOnAButtonActsAndDoesNotReachTheTerrain) {
  // A flat 50 m grid and its ground quad for the terrain picker.
  QVHeightGrid grid;
  auto* tile = new QVHeightTile;
  ASSERT_TRUE(tile->SetPosts(101, 81, 0, 0, 100, 100, std::vector<float>(101 * 81, 50.0f)));
  grid.AddTile(tile);
  osg::ref_ptr<QVViewer> viewer = new QVViewer(&gui);
  viewer->SetHeightGrid(&grid);
  auto* g = new osg::Geometry;
  auto* v = new osg::Vec3Array;
  for (auto [x, y] : {std::pair{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}) v->push_back(osg::Vec3(x, y, 50));
  g->setVertexArray(v);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  osg::ref_ptr<osg::Geode> ground = new osg::Geode;
  ground->addDrawable(g);
  root->addChild(ground.get());
  viewer->SetTerrainHandler(&renderer, ground.get());
  std::vector<HUDControl*> panels;
  for (unsigned i = 0; i < controls->getNumChildren(); ++i) panels.push_back(dynamic_cast<HUDControl*>(controls->getChild(i)));
  viewer->SetControlHandlers(&renderer, panels);
  gui.m_bGoToPoint = true;
  ViewManipulator& m = *viewer->GetViewManipulator();
  m.SetEyePosition(4000, 3000);
  m.SetHeading(90);
  m.SetPitch(-60);  // the ground fills the view behind the panel
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  camera->setViewMatrix(m.getInverseMatrix());
  viewer->UpdateProjection(camera, kW, kH);
  auto click = [&](double x, double y) {
    osg::ref_ptr<E> e = new E;
    e->setEventType(E::PUSH);
    e->setInputRange(0, 0, kW, kH);
    e->setMouseYOrientation(E::Y_INCREASING_UPWARDS);
    e->setX(x);
    e->setY(y);
    e->setButtonMask(E::LEFT_MOUSE_BUTTON);
    const bool taken = viewer->GetManipulators()->handle(*e, *viewer);
    osg::ref_ptr<E> up = new E(*e);
    up->setEventType(E::RELEASE);
    up->setButtonMask(0);
    viewer->GetManipulators()->handle(*up, *viewer);
    return taken;
  };
  const double s = controls->GetPanel("HUDControlPan")->GetScale();
  auto windowOf = [&](const char* name) {
    for (const ControlButton& b : pan.buttons)
      if (b.name == name) return std::pair{kW / 2 + (b.x + b.width / 2 - pan.width / 2) * s, (b.y + b.height / 2) * s};
    return std::pair{0.0, 0.0};
  };
  const osg::Vec3d eye = m.GetEye();
  auto [nx, ny] = windowOf("North");
  EXPECT_TRUE(click(nx, ny));
  EXPECT_EQ(m.GetHeading(), 0);
  EXPECT_EQ(m.GetEye(), eye);  // the terrain picker never saw it
  auto [zx, zy] = windowOf("Zoomin");
  const double angle = m.GetIncludedAngle();
  EXPECT_TRUE(click(zx, zy));
  EXPECT_DOUBLE_EQ(m.GetIncludedAngle(), angle - gui.DeltaIncAng);
  // The toggle: animate-mode on, then off.
  auto [ax, ay] = windowOf("Animate");
  EXPECT_TRUE(click(ax, ay));
  EXPECT_TRUE(viewer->m_bAnimateMode);
  EXPECT_TRUE(click(ax, ay));
  EXPECT_FALSE(viewer->m_bAnimateMode);
  // Between the buttons the click goes on to the terrain picker: the eye moves.
  camera->setViewMatrix(m.getInverseMatrix());
  viewer->UpdateProjection(camera, kW, kH);
  EXPECT_TRUE(click(kW / 2 + (192 - pan.width / 2) * s, 100 * s));
  EXPECT_NE(m.GetEye(), eye);
}

}  // namespace
