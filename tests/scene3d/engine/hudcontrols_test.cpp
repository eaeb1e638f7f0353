// The on-screen control panel: its description file, the panels drawn headless where the
// placement rule puts them with the pictures' own colours, and its buttons acting on the
// camera ahead of the terrain picker.
#include "scene3d/engine/view/hudcontrols.h"

#include "platform/messagebox.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/pickhandlers.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/view/viewmanipulator.h"
#include "scene3d/headless/headlessrenderer.h"
#include "tests/support/tempdir.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osgDB/ReadFile>
#include <osgText/Text>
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

TEST(PanelPictures, EveryButtonCarriesItsNameAlongItsBottomEdge) {
  std::vector<ControlPanel> panels;
  std::string error;
  int line = 0;
  ASSERT_TRUE(ReadControlFile(ExeDir() + "/QvSceneControl.dat", panels, error, line));
  for (const ControlPanel& p : panels) {
    osg::ref_ptr<osg::Image> picture = osgDB::readImageFile(ExeDir() + "/" + p.picture);
    ASSERT_TRUE(picture) << p.picture;
    auto light = [&](int x, int y) {
      const unsigned char* c = picture->data(x, y);
      return std::min({c[0], c[1], c[2]}) >= 200;  // lighter than every face and the knobs
    };
    for (const ControlButton& b : p.buttons) {
      // The label's ink lies in the bottom strip; between it and the step mark at the top
      // the face has none of it.
      int inStrip = 0, above = 0;
      for (int y = b.y; y < b.y + b.height - 14; ++y)
        for (int x = b.x; x < b.x + b.width; ++x)
          if (light(x, y)) ++(y < b.y + 20 ? inStrip : above);
      EXPECT_GE(inStrip, 5) << p.name << " " << b.name;
      EXPECT_EQ(above, 0) << p.name << " " << b.name;
    }
  }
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

// The panel's buttons driven through the manipulator chain as the view delivers events:
// held sticks on every frame, hovering, keys, viewpoints, the plan panel and its regions.
struct PanelNavFixture : PanelFixture {
  QVHeightGrid grid;
  osg::ref_ptr<QVViewer> viewer;
  void SetUp() override {
    PanelFixture::SetUp();
    auto* tile = new QVHeightTile;
    ASSERT_TRUE(tile->SetPosts(101, 81, 0, 0, 100, 100, std::vector<float>(101 * 81, 50.0f)));
    grid.AddTile(tile);
    viewer = new QVViewer(&gui);
    viewer->SetHeightGrid(&grid);
    std::vector<HUDControl*> panels;
    for (unsigned i = 0; i < controls->getNumChildren(); ++i)
      panels.push_back(dynamic_cast<HUDControl*>(controls->getChild(i)));
    viewer->SetControlHandlers(&renderer, panels);
    viewer->GetViewManipulator()->SetEyePosition(4000, 3000);
  }
  // A button's window pixel (origin bottom left), offset from its centre.
  std::pair<double, double> At(const char* panel, const char* name, int dx = 0, int dy = 0) {
    for (const auto& b : controls->GetPanel(panel)->GetButtons())
      if (b->m_strName == name) return {kW / 2 + b->m_nCentreX + dx + 0.5, b->m_nCentreY + dy + 0.5};
    ADD_FAILURE() << name;
    return {0, 0};
  }
  Button* Find(const char* panel, const char* name) {
    for (const auto& b : controls->GetPanel(panel)->GetButtons())
      if (b->m_strName == name) return b.get();
    return nullptr;
  }
  bool Send(E::EventType type, std::pair<double, double> xy, double t, int mask = 0, int key = 0) {
    osg::ref_ptr<E> e = new E;
    e->setEventType(type);
    e->setInputRange(0, 0, kW, kH);
    e->setMouseYOrientation(E::Y_INCREASING_UPWARDS);
    e->setX(xy.first);
    e->setY(xy.second);
    e->setButtonMask(mask);
    e->setTime(t);
    if (key) e->setKey(key);
    return viewer->GetManipulators()->handle(*e, *viewer);
  }
  void Click(std::pair<double, double> xy) {
    Send(E::PUSH, xy, 0, E::LEFT_MOUSE_BUTTON);
    Send(E::RELEASE, xy, 0);
  }
};

TEST_F(PanelNavFixture, HeldSticksMoveTheCameraForTheTimeTheyAreHeld) {
  ViewManipulator& m = *viewer->GetViewManipulator();
  m.SetHeading(90);
  const double h0 = m.GetHeading(), eye0 = m.GetEyeHeight(), angle0 = m.GetIncludedAngle();
  const osg::Vec3d p0 = m.GetEye();
  // Joystick, full right: turns at the full pan rate, 0.1 s on the drag, 0.2 s more on the
  // next frame at the last pointer place; released, frames move nothing.
  EXPECT_TRUE(Send(E::PUSH, At("HUDControlPan", "Joystick"), 1.0, E::LEFT_MOUSE_BUTTON));
  EXPECT_TRUE(viewer->WantsFrame());
  EXPECT_DOUBLE_EQ(m.GetHeading(), h0);
  EXPECT_TRUE(Send(E::DRAG, At("HUDControlPan", "Joystick", 40), 1.1, E::LEFT_MOUSE_BUTTON));
  EXPECT_NEAR(m.GetHeading(), h0 + gui.VelPanMax * 0.1, 1e-5);
  EXPECT_TRUE(Send(E::FRAME, {0, 0}, 1.3));
  EXPECT_NEAR(m.GetHeading(), h0 + gui.VelPanMax * 0.3, 1e-5);
  EXPECT_NEAR((m.GetEye() - p0).length(), 0.0, 1e-9);  // no forward deflection
  EXPECT_TRUE(Send(E::RELEASE, At("HUDControlPan", "Joystick", 40), 1.35));
  EXPECT_FALSE(Send(E::FRAME, {0, 0}, 1.5));
  EXPECT_NEAR(m.GetHeading(), h0 + gui.VelPanMax * 0.3, 1e-5);
  // Half deflection is a quarter of the rate: the input is quadratic and signed.
  const Button* joy = Find("HUDControlPan", "Joystick");
  ASSERT_TRUE(joy);
  const int half = joy->m_nRangeY / 2;  // the deflection of a pixel is truncated from its offset + 0.5
  const double quarter = double(half) * half / (double(joy->m_nRangeY) * joy->m_nRangeY);
  Send(E::PUSH, At("HUDControlPan", "Joystick"), 2.0, E::LEFT_MOUSE_BUTTON);
  Send(E::DRAG, At("HUDControlPan", "Joystick", 0, -half - 1), 2.5, E::LEFT_MOUSE_BUTTON);
  Send(E::RELEASE, At("HUDControlPan", "Joystick", 0, -half - 1), 2.5);
  const osg::Vec3d heading(std::sin(m.GetHeading() * M_PI / 180), std::cos(m.GetHeading() * M_PI / 180), 0);
  const osg::Vec3d moved = m.GetEye() - p0;
  EXPECT_NEAR(moved * heading, -gui.VelForwardMax * quarter * 0.5, 1e-3);
  EXPECT_NEAR(moved.z(), 0.0, 1e-9);  // flat ground
  // Height stick up and zoom stick right, 0.1 s each at full deflection.
  Send(E::PUSH, At("HUDControlPan", "Heightstick"), 3.0, E::LEFT_MOUSE_BUTTON);
  Send(E::DRAG, At("HUDControlPan", "Heightstick", 0, 60), 3.1, E::LEFT_MOUSE_BUTTON);
  Send(E::RELEASE, At("HUDControlPan", "Heightstick", 0, 60), 3.1);
  EXPECT_NEAR(m.GetEyeHeight(), eye0 + gui.VelHeightMax * 0.1, 1e-4);
  Send(E::PUSH, At("HUDControlPan", "Zoomstick"), 4.0, E::LEFT_MOUSE_BUTTON);
  Send(E::DRAG, At("HUDControlPan", "Zoomstick", 30), 4.1, E::LEFT_MOUSE_BUTTON);
  Send(E::RELEASE, At("HUDControlPan", "Zoomstick", 30), 4.1);
  EXPECT_NEAR(m.GetIncludedAngle(), angle0 - gui.VelIncAngMax * 0.1, 1e-5);
  viewer->ClearRedraw();
  EXPECT_FALSE(viewer->WantsFrame());  // released: no frames asked for
  // The side panel's joystick moves sideways instead of turning.
  EXPECT_TRUE(Send(E::KEYDOWN, {0, 0}, 5.0, 0, 'c'));
  EXPECT_FALSE(gui.m_bPanControl);
  const double h1 = m.GetHeading();
  const osg::Vec3d p1 = m.GetEye();
  Send(E::PUSH, At("HUDControlSide", "Joystick"), 5.0, E::LEFT_MOUSE_BUTTON);
  Send(E::DRAG, At("HUDControlSide", "Joystick", 40), 5.1, E::LEFT_MOUSE_BUTTON);
  Send(E::RELEASE, At("HUDControlSide", "Joystick", 40), 5.1);
  const osg::Vec3d right(std::cos(h1 * M_PI / 180), -std::sin(h1 * M_PI / 180), 0);
  EXPECT_DOUBLE_EQ(m.GetHeading(), h1);
  EXPECT_NEAR((m.GetEye() - p1) * right, gui.VelSideMax * 0.1, 1e-3);
}

TEST_F(PanelNavFixture, HoverKeysAndViewpointsActThroughThePanel) {
  ViewManipulator& m = *viewer->GetViewManipulator();
  // Hovering: kind 4 acts on every move and frame and asks for frames until the pointer
  // moves to another button; kind 2 acts once as the pointer comes over it.
  Find("HUDControlPan", "Zoomin")->m_nHoverKind = 4;
  Find("HUDControlPan", "Pitchup")->m_nHoverKind = 2;
  const double angle = m.GetIncludedAngle(), pitch = m.GetPitch();
  EXPECT_TRUE(Send(E::MOVE, At("HUDControlPan", "Zoomin"), 0));
  EXPECT_DOUBLE_EQ(m.GetIncludedAngle(), angle - gui.DeltaIncAng);
  EXPECT_TRUE(viewer->IsContinuousUpdate());
  EXPECT_TRUE(Send(E::FRAME, {0, 0}, 0.04));
  EXPECT_DOUBLE_EQ(m.GetIncludedAngle(), angle - 2 * gui.DeltaIncAng);
  EXPECT_TRUE(Send(E::MOVE, At("HUDControlPan", "Pitchup"), 0.1));
  EXPECT_FALSE(viewer->IsContinuousUpdate());
  EXPECT_DOUBLE_EQ(m.GetIncludedAngle(), angle - 2 * gui.DeltaIncAng);
  EXPECT_DOUBLE_EQ(m.GetPitch(), pitch + gui.DeltaPitch);
  EXPECT_TRUE(Send(E::MOVE, At("HUDControlPan", "Pitchup", 3), 0.2));
  EXPECT_DOUBLE_EQ(m.GetPitch(), pitch + gui.DeltaPitch);
  EXPECT_FALSE(Send(E::FRAME, {0, 0}, 0.3));
  // Leaving the panel from a kind 4 button stops the frames too.
  Send(E::MOVE, At("HUDControlPan", "Zoomin"), 0.4);
  EXPECT_TRUE(viewer->IsContinuousUpdate());
  EXPECT_FALSE(Send(E::MOVE, {kW / 2.0, kH - 10.0}, 0.5));
  EXPECT_FALSE(viewer->IsContinuousUpdate());

  // F3 shows the statistics in the active 3D panel's text, c swaps the panels and moves
  // the text with them, F2 hides and shows the whole panel.
  osgText::Text* panText = controls->GetPanel("HUDControlPan")->GetTextLabel();
  osgText::Text* sideText = controls->GetPanel("HUDControlSide")->GetTextLabel();
  gui.m_Statistics = "Frequency   25.0\nFrame time  0.040\nUpdate time 0.002\n";
  EXPECT_TRUE(Send(E::KEYDOWN, {0, 0}, 1, 0, osgGA::GUIEventAdapter::KEY_F3));
  EXPECT_TRUE(gui.m_bStatistics);
  Send(E::MOVE, {10, kH - 10.0}, 1);
  EXPECT_EQ(panText->getText().createUTF8EncodedString(), gui.m_Statistics);
  EXPECT_EQ(sideText->getText().createUTF8EncodedString(), "");
  EXPECT_TRUE(Send(E::KEYDOWN, {0, 0}, 1, 0, 'C'));
  EXPECT_FALSE(gui.m_bPanControl);
  EXPECT_TRUE(gui.IsItemShown("HUDControlSide"));
  EXPECT_FALSE(gui.IsItemShown("HUDControlPan"));
  Send(E::MOVE, {10, kH - 10.0}, 1);
  EXPECT_EQ(sideText->getText().createUTF8EncodedString(), gui.m_Statistics);
  Send(E::KEYDOWN, {0, 0}, 1, 0, osgGA::GUIEventAdapter::KEY_F3);
  Send(E::MOVE, {10, kH - 10.0}, 1);
  EXPECT_EQ(sideText->getText().createUTF8EncodedString(), "");
  Send(E::KEYDOWN, {0, 0}, 1, 0, 'c');
  EXPECT_TRUE(gui.m_bPanControl);
  EXPECT_TRUE(Send(E::KEYDOWN, {0, 0}, 1, 0, osgGA::GUIEventAdapter::KEY_F2));
  EXPECT_FALSE(gui.m_bShowControl);
  EXPECT_FALSE(gui.IsItemShown("HUDControl"));
  Send(E::KEYDOWN, {0, 0}, 1, 0, osgGA::GUIEventAdapter::KEY_F2);
  EXPECT_TRUE(gui.IsItemShown("HUDControl"));
  EXPECT_FALSE(Send(E::KEYDOWN, {0, 0}, 1, 0, 'x'));

  // Previous and Next step through the viewpoints, both ends wrapping round.
  Click(At("HUDControlPan", "Next"));  // no viewpoint file: nothing moves
  EXPECT_EQ(m.GetEye().x(), 4000);
  ViewpointData points;
  for (auto [x, y] : {std::pair{2000, 1000}, {6000, 5000}, {3000, 7000}}) {
    auto* v = new qv::Viewpoint;
    v->X() = x * v->Resolution();
    v->Y() = y * v->Resolution();
    points.GetGroup().AddChild(v);
  }
  viewer->SetViewpointData(&points);
  std::vector<double> seen;
  for (const char* b : {"Next", "Next", "Next", "Next", "Previous", "Previous"}) {
    Click(At("HUDControlPan", b));
    seen.push_back(m.GetEye().x());
  }
  EXPECT_EQ(seen, (std::vector<double>{2000, 6000, 3000, 2000, 3000, 6000}));
}

TEST_F(PanelNavFixture, ThePlanPanelMovesThePlanAndItsRegionsHoldClicks) {
  // The pan panel's base region, in window pixels from the top: its edges belong to it.
  const double s = controls->GetPanel("HUDControlPan")->GetScale();
  const int left = kW / 2 + int((0 - 256) * s + 0.5), top = kH - int(256 * s + 0.5);
  struct Case {
    int x, y;
    bool over;
  };
  for (const Case& c : {Case{left, top, true}, Case{left - 1, top, false}, Case{left, top - 1, false},
                        Case{kW / 2, kH, true}, Case{kW / 2, kH / 2, false}})
    EXPECT_EQ(gui.IsOverControl(c.x, c.y), c.over) << c.x << "," << c.y;
  gui.TogglePlanView();
  ASSERT_TRUE(viewer->IsPlanView());
  EXPECT_TRUE(gui.IsOverControl(left, top));
  // Hidden (F2), the panel takes no clicks.
  gui.m_bShowControl = false;
  EXPECT_FALSE(gui.IsOverControl(left, top));
  gui.m_bShowControl = true;
  PlanManipulator& p = *viewer->GetPlanManipulator();
  p.SetCentreXY(5000, 4000);
  // A held step button acts on the press and again on every frame until released.
  const double y0 = p.GetEye().y();
  EXPECT_TRUE(Send(E::PUSH, At("HUDControlPlan", "Joyup"), 0, E::LEFT_MOUSE_BUTTON));
  EXPECT_DOUBLE_EQ(p.GetEye().y(), y0 + gui.DeltaForward);
  EXPECT_TRUE(Send(E::FRAME, {0, 0}, 0.04));
  EXPECT_DOUBLE_EQ(p.GetEye().y(), y0 + 2 * gui.DeltaForward);
  Send(E::RELEASE, At("HUDControlPlan", "Joyup"), 0.05);
  Send(E::FRAME, {0, 0}, 0.08);
  EXPECT_DOUBLE_EQ(p.GetEye().y(), y0 + 2 * gui.DeltaForward);
  // Zoom buttons by 1.25 and 0.8; the zoom stick at full deflection for 0.1 s at the
  // full zoom speed of 5 multiplies by 1.5 to the right and divides by 1.5 to the left.
  const double z0 = p.GetZoom();
  Click(At("HUDControlPlan", "Zoomin"));
  EXPECT_DOUBLE_EQ(p.GetZoom(), z0 * 1.25);
  Click(At("HUDControlPlan", "Zoomout"));
  EXPECT_DOUBLE_EQ(p.GetZoom(), z0);
  for (int side : {1, -1}) {
    Send(E::PUSH, At("HUDControlPlan", "Zoomstick"), 1, E::LEFT_MOUSE_BUTTON);
    Send(E::DRAG, At("HUDControlPlan", "Zoomstick", 30 * side), 1.1, E::LEFT_MOUSE_BUTTON);
    Send(E::RELEASE, At("HUDControlPlan", "Zoomstick", 30 * side), 1.1);
    EXPECT_NEAR(p.GetZoom(), side > 0 ? z0 * 1.5 : z0, 1e-6) << side;
  }
  // The side stick moves the plan east at the full sideways speed.
  const double x0 = p.GetEye().x();
  Send(E::PUSH, At("HUDControlPlan", "Sidestick"), 2, E::LEFT_MOUSE_BUTTON);
  Send(E::DRAG, At("HUDControlPlan", "Sidestick", 30), 2.1, E::LEFT_MOUSE_BUTTON);
  Send(E::RELEASE, At("HUDControlPlan", "Sidestick", 30), 2.1);
  EXPECT_NEAR(p.GetEye().x(), x0 + gui.VelSideMax * 0.1, 1e-3);
  // The plan panel has no viewpoint buttons, and the view's "Next" does nothing here.
  EXPECT_EQ(Find("HUDControlPlan", "Next"), nullptr);
}

}  // namespace
