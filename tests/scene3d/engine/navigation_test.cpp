// The camera manipulators and the navigation controller driven by synthetic events with
// fixed times, and the camera they make drawn headless against OpenGL's own matrices.
#include "scene3d/data/animationdata.h"
#include "scene3d/data/viewpoints.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/view/pickhandlers.h"
#include "scene3d/engine/view/planmanipulator.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/view/viewmanipulator.h"
#include "scene3d/headless/headlessrenderer.h"
#include "tests/scene3d/engine/glmatrices.h"

#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/ShapeDrawable>
#include <osgViewer/Viewer>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using namespace glref;
using E = osgGA::GUIEventAdapter;

// A flat grid 50 m high over x 0..10000, y 0..8000 (100 m posts).
struct NavFixture : ::testing::Test {
  QVHeightGrid grid;
  GUIState gui;
  osg::ref_ptr<QVViewer> viewer;
  double t = 0;
  void SetUp() override {
    auto* tile = new QVHeightTile;
    const int nx = 101, ny = 81;
    ASSERT_TRUE(tile->SetPosts(nx, ny, 0, 0, 100, 100, std::vector<float>(nx * ny, 50.0f)));
    grid.AddTile(tile);
    viewer = new QVViewer(&gui);
    viewer->SetHeightGrid(&grid);
  }
  ViewManipulator& View() { return *viewer->GetViewManipulator(); }
  PlanManipulator& Plan() { return *viewer->GetPlanManipulator(); }
  // A mouse event at window pixel (x, y) of a 1000 by 1000 window, y up.
  osg::ref_ptr<E> Mouse(E::EventType type, double x, double y, int buttons) {
    osg::ref_ptr<E> e = new E;
    e->setEventType(type);
    e->setInputRange(0, 0, 1000, 1000);
    e->setMouseYOrientation(E::Y_INCREASING_UPWARDS);
    e->setX(x);
    e->setY(y);
    e->setButtonMask(buttons);
    e->setTime(t += 0.04);
    return e;
  }
  bool Send(const osg::ref_ptr<E>& e) { return viewer->GetManipulators()->handle(*e, *viewer); }
};

TEST_F(NavFixture, HomeOfTheGridLooksNorthFromAQuarterUpItsSouthernEdge) {
  ViewManipulator& m = View();
  EXPECT_DOUBLE_EQ(m.GetEye().x(), 5000);
  EXPECT_DOUBLE_EQ(m.GetEye().y(), 2000);
  EXPECT_DOUBLE_EQ(m.GetEye().z(), 90);  // 50 m ground, 40 m eye height
  EXPECT_DOUBLE_EQ(m.GetHeading(), 0);
  EXPECT_DOUBLE_EQ(m.GetTargetPoint().y(), 4000);
  // The camera looks along +y: a point north of the eye lies on the view's -z axis.
  const osg::Vec3d ahead = osg::Vec3d(5000, 2100, 90) * m.getInverseMatrix();
  EXPECT_NEAR(ahead.x(), 0, 1e-9);
  EXPECT_NEAR(ahead.y(), 0, 1e-9);
  EXPECT_NEAR(ahead.z(), -100, 1e-9);
  // The plan's home: the grid's centre from 1000 m above the highest ground, zoom 1.
  EXPECT_DOUBLE_EQ(Plan().GetEye().x(), 5000);
  EXPECT_DOUBLE_EQ(Plan().GetEye().y(), 4000);
  EXPECT_DOUBLE_EQ(Plan().GetAltitude(), 1050);
}

TEST_F(NavFixture, HeadingPitchAngleAndEyeHeightStayInTheirRanges) {
  ViewManipulator& m = View();
  struct { double from, turn, heading; } turns[] = {{355, 10, 5}, {10, -20, 350}, {0, 720, 0}, {90, 45, 135}};
  for (const auto& c : turns) {
    m.SetHeading(c.from);
    m.Turn(c.turn);
    EXPECT_NEAR(m.GetHeading(), c.heading, 1e-9) << c.from << " + " << c.turn;
  }
  m.SetPitch(-120);
  EXPECT_EQ(m.GetPitch(), -90);
  m.SetPitch(85);
  EXPECT_EQ(m.GetPitch(), 80);
  m.ChangeIncludedAngle(-100);
  EXPECT_EQ(m.GetIncludedAngle(), 1);
  m.ChangeIncludedAngle(500);
  EXPECT_EQ(m.GetIncludedAngle(), 170);
  m.SetEyeHeight(-30);
  EXPECT_EQ(m.GetEyeHeight(), 1);
  EXPECT_DOUBLE_EQ(m.GetEye().z(), 51);
}

// A heading is brought into the turn as the steps of a turn bring it, bit for bit, from
// any number a file or a drag can give: far beyond a turn at once (the steps would take
// billions of turns at 1e12 and never end at 1e308), and 0 from no number at all.
TEST(NormaliseHeading, AsTheStepsOfATurnAndAtOnceBeyondThem) {
  auto steps = [](double d) {
    while (d >= 360) d -= 360;
    while (d < 0) d += 360;
    return d;
  };
  for (double d : {0.0, 359.99, 360.0, 725.5, -0.5, -1e-20, -720.0, 1234567.25, -98765.5}) {
    const double want = steps(d), got = NormaliseHeading(d);
    EXPECT_EQ(std::memcmp(&want, &got, sizeof got), 0) << d;
  }
  EXPECT_EQ(NormaliseHeading(1e12 + 90), 10);
  for (double d : {1e308, -1e308, 1e17, -3.3e15}) {
    const double h = NormaliseHeading(d);
    EXPECT_GE(h, 0) << d;
    EXPECT_LT(h, 360) << d;
  }
  EXPECT_EQ(NormaliseHeading(std::numeric_limits<double>::infinity()), 0);
  EXPECT_EQ(NormaliseHeading(std::nan("")), 0);
}

TEST_F(NavFixture, WalkingFollowsTheHeadingOverTheGround) {
  ViewManipulator& m = View();
  m.SetHeading(90);
  const osg::Vec3d start = m.GetEye();
  m.MoveForward(100);  // east
  EXPECT_NEAR(m.GetEye().x() - start.x(), 100, 1e-9);
  EXPECT_NEAR(m.GetEye().y() - start.y(), 0, 1e-9);
  m.MoveSideways(50);  // to the right of an eastward view: south
  EXPECT_NEAR(m.GetEye().y() - start.y(), -50, 1e-9);
  EXPECT_NEAR(m.GetEye().z(), start.z(), 1e-9);
}

TEST_F(NavFixture, MouseDragsTurnWalkAndLiftTheEye) {
  ViewManipulator& m = View();
  const osg::Vec3d start = m.GetEye();
  EXPECT_TRUE(Send(Mouse(E::PUSH, 500, 500, E::LEFT_MOUSE_BUTTON)));
  viewer->ClearRedraw();
  // The same position again: nothing moves, no redraw.
  EXPECT_TRUE(Send(Mouse(E::DRAG, 500, 500, E::LEFT_MOUSE_BUTTON)));
  EXPECT_FALSE(viewer->WantsFrame());
  // 0.1 to the right in normalised units (50 pixels of 1000): a turn to the left.
  EXPECT_TRUE(Send(Mouse(E::DRAG, 550, 500, E::LEFT_MOUSE_BUTTON)));
  EXPECT_NEAR(m.GetHeading(), 360 - 2.8647889756541, 1e-5);  // events hold floats
  EXPECT_EQ(m.GetEye(), start);
  EXPECT_TRUE(viewer->WantsFrame());
  Send(Mouse(E::RELEASE, 550, 500, 0));
  // The middle button only lifts the eye; never below 1 m above the ground.
  Send(Mouse(E::PUSH, 500, 500, E::MIDDLE_MOUSE_BUTTON));
  Send(Mouse(E::DRAG, 500, 600, E::MIDDLE_MOUSE_BUTTON));  // dy 0.2: 100 m down
  EXPECT_EQ(m.GetEyeHeight(), 1);
  EXPECT_EQ(m.GetEye().x(), start.x());
  // A drag without a press is left alone; the space key goes home.
  Send(Mouse(E::RELEASE, 500, 600, 0));
  EXPECT_FALSE(Send(Mouse(E::DRAG, 700, 600, E::LEFT_MOUSE_BUTTON)));
  osg::ref_ptr<E> space = new E;
  space->setEventType(E::KEYDOWN);
  space->setKey(E::KEY_Space);
  EXPECT_TRUE(Send(space));
  EXPECT_EQ(m.GetEye(), start);
}

TEST_F(NavFixture, ViewpointsOutsideTheTerrainStopAtItsEdge) {
  qv::Viewpoint vp;
  vp.Reset();
  vp.X() = -5000 * vp.Resolution();
  vp.Y() = 3000 * vp.Resolution();
  vp.H() = 25 * vp.Resolution();
  vp.Direction = -30;
  vp.Pitch = 95;
  vp.IncAngle = 60;
  viewer->GoToViewpoint(&vp);
  ViewManipulator& m = View();
  EXPECT_EQ(m.GetEye().x(), 0);
  EXPECT_EQ(m.GetEye().y(), 3000);
  EXPECT_DOUBLE_EQ(m.GetEye().z(), 75);
  EXPECT_DOUBLE_EQ(m.GetHeading(), 330);
  EXPECT_EQ(m.GetPitch(), 80);
  EXPECT_EQ(m.GetIncludedAngle(), 60);
}

TEST_F(NavFixture, PlanZoomStopsAtItsLimitsAndHomeResetsIt) {
  gui.m_bPlanView = true;
  PlanManipulator& p = Plan();
  for (int k = 0; k < 5; ++k) p.SetZoom(p.GetZoom() * 1.25);
  EXPECT_DOUBLE_EQ(p.GetZoom(), 3.0517578125);
  p.SetZoom(1000);
  EXPECT_EQ(p.GetZoom(), 100);
  p.SetZoom(0.1);
  EXPECT_EQ(p.GetZoom(), 0.5);
  p.MoveForward(300);
  p.MoveSideways(200);
  EXPECT_DOUBLE_EQ(p.GetEye().x(), 5200);
  EXPECT_DOUBLE_EQ(p.GetEye().y(), 4300);
  // The space key re-centres and keeps the zoom; the controller's home sets it back to 1.
  osg::ref_ptr<E> space = new E;
  space->setEventType(E::KEYDOWN);
  space->setKey(E::KEY_Space);
  EXPECT_TRUE(Send(space));
  EXPECT_DOUBLE_EQ(p.GetEye().x(), 5000);
  EXPECT_EQ(p.GetZoom(), 0.5);
  viewer->GoHome();
  EXPECT_EQ(p.GetZoom(), 1);
  // Every event of the perspective view's manipulator is declined in the plan view, and
  // the plan's declined while digitising.
  EXPECT_FALSE(View().handle(*Mouse(E::PUSH, 1, 1, E::LEFT_MOUSE_BUTTON), *viewer));
  gui.m_bEditPoints = true;
  EXPECT_FALSE(Send(Mouse(E::PUSH, 1, 1, E::LEFT_MOUSE_BUTTON)));
}

// The centre of the marker's pixels (red over black), origin bottom left.
bool MarkerAt(const std::vector<uint8_t>& rgba, int w, int h, double& x, double& y) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      if (rgba[(size_t(row) * w + col) * 4] > 128) {
        sx += col + 0.5;
        sy += row + 0.5;
        ++n;
      }
  if (n == 0) return false;
  x = sx / n;
  y = sy / n;
  return true;
}

osg::Node* Marker(osg::Vec3d centre, double radius) {
  auto* geode = new osg::Geode;
  auto* sphere = new osg::ShapeDrawable(new osg::Sphere(centre, radius));
  sphere->setColor({1, 0, 0, 1});
  geode->addDrawable(sphere);
  geode->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  return geode;
}

TEST_F(NavFixture, TheCameraDrawsAMarkerWhereOpenGLsMatricesPutIt) {
  constexpr int kW = 480, kH = 320;
  HeadlessRenderer renderer;
  ASSERT_TRUE(renderer.Init(kW, kH)) << renderer.GetError();
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  camera->setClearColor({0, 0, 0, 1});
  ViewManipulator& m = View();
  // The view bar's Update: headings brought into [0, 360), angles within their limits.
  viewer->SetCamera(4000, 3000, 30, -30, 500, -120);
  EXPECT_DOUBLE_EQ(m.GetHeading(), 330);
  EXPECT_DOUBLE_EQ(m.GetIncludedAngle(), m.m_dIncAngMax);
  EXPECT_DOUBLE_EQ(m.GetPitch(), m.m_dPitchMin);
  EXPECT_DOUBLE_EQ(m.GetEyeHeight(), 30);
  viewer->SetCamera(4000, 3000, 30, 725, 50, 0);
  EXPECT_DOUBLE_EQ(m.GetHeading(), 5);
  for (double heading : {0.0, 135.0, 330.0}) {
    for (double pitch : {-20.0, 0.0, 10.0}) {
      viewer->SetCamera(4000, 3000, 30, heading, 50, pitch);
      const osg::Vec3d eye = m.GetEye();
      EXPECT_NEAR(eye.x(), 4000, 1e-9);
      EXPECT_NEAR(eye.y(), 3000, 1e-9);
      // 400 m away, 8 degrees right of the heading and 4 below the pitch.
      const double az = (heading + 8) * M_PI / 180, el = (pitch - 4) * M_PI / 180;
      const osg::Vec3d at = eye + osg::Vec3d(std::sin(az) * std::cos(el), std::cos(az) * std::cos(el),
                                             std::sin(el)) * 400;
      renderer.SetScene(Marker(at, 1.5));
      viewer->UpdateProjection(camera, kW, kH);
      ASSERT_TRUE(renderer.Render(1));
      double x = 0, y = 0;
      ASSERT_TRUE(MarkerAt(renderer.Colour(), kW, kH, x, y)) << heading << " " << pitch;
      const double h = heading * M_PI / 180, p = pitch * M_PI / 180;
      const Vec3 e{eye.x(), eye.y(), eye.z()};
      const Vec3 look{e[0] + std::sin(h) * std::cos(p), e[1] + std::cos(h) * std::cos(p), e[2] + std::sin(p)};
      const double aspect = double(kW) / kH;
      const double fovy = 2 * std::atan(std::tan(25 * M_PI / 180) / aspect) * 180 / M_PI;
      const auto want = Perspective(fovy, aspect, LookAt(e, look, {0, 0, 1}, {at.x(), at.y(), at.z()}), kW, kH);
      EXPECT_NEAR(x, want[0], 1.0) << "heading " << heading << " pitch " << pitch;
      EXPECT_NEAR(y, want[1], 1.0) << "heading " << heading << " pitch " << pitch;
    }
  }
  // The plan view: straight down on the centre, bounds from the grid shrunk by the zoom.
  gui.m_bPlanView = true;
  viewer->GoHome();
  const osg::Vec3d at(6500, 3200, 50);
  renderer.SetScene(Marker(at, 20));
  for (double zoom : {1.0, 3.0517578125}) {
    Plan().SetZoom(zoom);
    viewer->UpdateProjection(camera, kW, kH);
    ASSERT_TRUE(renderer.Render(1));
    double x = 0, y = 0;
    ASSERT_TRUE(MarkerAt(renderer.Colour(), kW, kH, x, y)) << zoom;
    const double a = (double(kW) / kH) / (10000.0 / 8000.0);
    const double s = std::max(a, 1.0), s2 = std::max(1 / a, 1.0);
    const long l0 = long(0 / zoom * s), r0 = long(10000 / zoom * s);
    const long b0 = long(0 / zoom * s2), t0 = long(8000 / zoom * s2);
    const long cx = (r0 + l0) / 2, cy = (t0 + b0) / 2;
    const Vec3 eye{Plan().GetEye().x(), Plan().GetEye().y(), Plan().GetEye().z()};
    const Vec3 e{at.x() - eye[0], at.y() - eye[1], at.z() - eye[2]};
    const auto want = Ortho(l0 - cx, r0 - cx, b0 - cy, t0 - cy, e, kW, kH);
    EXPECT_NEAR(x, want[0], 1.0) << "zoom " << zoom;
    EXPECT_NEAR(y, want[1], 1.0) << "zoom " << zoom;
  }
}

}  // namespace

namespace {

// The flat grid's ground as one quad at 50 m, the terrain the picker looks at.
osg::Node* FlatGround() {
  auto* g = new osg::Geometry;
  auto* v = new osg::Vec3Array;
  for (auto [x, y] : {std::pair{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}) v->push_back(osg::Vec3(x, y, 50));
  g->setVertexArray(v);
  g->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 4));
  auto* geode = new osg::Geode;
  geode->addDrawable(g);
  auto* group = new osg::Group;
  group->addChild(geode);
  return group;
}

TEST_F(NavFixture, AClickOnTheTerrainInGoToModeMovesTheEyeThere) {
  constexpr int kW = 1000, kH = 1000;
  HeadlessRenderer renderer;
  ASSERT_TRUE(renderer.Init(kW, kH)) << renderer.GetError();
  osg::ref_ptr<osg::Group> root = new osg::Group;
  osg::ref_ptr<osg::Node> terrain = FlatGround();
  root->addChild(terrain.get());
  renderer.SetScene(root.get());
  TerrainHandler* picker = viewer->SetTerrainHandler(&renderer, terrain.get());
  ASSERT_TRUE(picker);
  EXPECT_EQ(viewer->SetTerrainHandler(&renderer, terrain.get()), picker);  // made once
  ViewManipulator& m = View();
  m.SetEyePosition(4000, 3000);
  m.SetHeading(20);
  m.SetPitch(-10);
  osg::Camera* camera = renderer.GetViewer()->getCamera();
  auto aim = [&] {
    camera->setViewMatrix(m.getInverseMatrix());
    viewer->UpdateProjection(camera, kW, kH);
  };
  // The window pixel of a ground point, from OpenGL's matrices for the camera.
  auto pixelOf = [&](double x, double y) {
    const osg::Vec3d eye = m.GetEye();
    const double h = m.GetHeading() * M_PI / 180, p = m.GetPitch() * M_PI / 180;
    const Vec3 e{eye.x(), eye.y(), eye.z()};
    const Vec3 look{e[0] + std::sin(h) * std::cos(p), e[1] + std::cos(h) * std::cos(p), e[2] + std::sin(p)};
    const double fovy = 2 * std::atan(std::tan(m.GetIncludedAngle() / 2 * M_PI / 180)) * 180 / M_PI;
    return Perspective(fovy, 1.0, LookAt(e, look, {0, 0, 1}, {x, y, 50}), kW, kH);
  };
  const double height = m.GetEyeHeight();
  struct Click {
    bool goTo;
    int buttons;
    double x, y;  // the ground point clicked
    bool moves;
  } clicks[] = {{false, E::LEFT_MOUSE_BUTTON, 4100, 3400, false},
                {true, E::RIGHT_MOUSE_BUTTON, 4100, 3400, false},
                {true, E::LEFT_MOUSE_BUTTON, 4100, 3400, true},
                {true, E::LEFT_MOUSE_BUTTON, 3950, 3700, true}};
  for (const Click& c : clicks) {
    gui.m_bGoToPoint = c.goTo;
    aim();
    const osg::Vec3d before = m.GetEye();
    const auto at = pixelOf(c.x, c.y);
    osg::ref_ptr<E> e = new E;
    e->setEventType(E::PUSH);
    e->setInputRange(0, 0, kW, kH);
    e->setMouseYOrientation(E::Y_INCREASING_UPWARDS);
    e->setX(at[0]);
    e->setY(at[1]);
    e->setButtonMask(c.buttons);
    e->setTime(t += 0.04);
    const bool taken = picker->handle(*e, *viewer);
    EXPECT_EQ(taken, c.moves) << c.x << " " << c.y;
    if (c.moves) {
      EXPECT_NEAR(m.GetEye().x(), c.x, 0.5);
      EXPECT_NEAR(m.GetEye().y(), c.y, 0.5);
      EXPECT_NEAR(m.GetEye().z(), 50 + height, 1e-9);
      EXPECT_TRUE(viewer->WantsFrame());
    } else {
      EXPECT_EQ(m.GetEye(), before);
    }
    Send(Mouse(E::RELEASE, 500, 500, 0));
  }
  // Through the chain: the picker goes ahead of the cameras and takes the click.
  gui.m_bGoToPoint = true;
  aim();
  const auto at = pixelOf(4200, 3900);
  osg::ref_ptr<E> e = Mouse(E::PUSH, at[0], at[1], E::LEFT_MOUSE_BUTTON);
  EXPECT_TRUE(Send(e));
  EXPECT_NEAR(m.GetEye().x(), 4200, 0.5);
  EXPECT_NEAR(m.GetEye().y(), 3900, 0.5);
  // The sky is no terrain: nothing taken by the picker.
  aim();
  EXPECT_FALSE(picker->handle(*Mouse(E::PUSH, 500, 990, E::LEFT_MOUSE_BUTTON), *viewer));
  // In the plan view the picker declines.
  gui.m_bPlanView = true;
  EXPECT_FALSE(picker->handle(*Mouse(E::PUSH, at[0], at[1], E::LEFT_MOUSE_BUTTON), *viewer));
}

}  // namespace

// The controller plays the document's selected path through the view manipulator: frame
// events at fixed times move the eye along it, a pause or hold keeps it where it is while
// the mouse may move it, a seek places it, resuming goes on from where it stopped, and a
// recording advances one frame interval a frame whatever the clock says.
struct PlaybackFixture : NavFixture {
  AnimationData data;
  void SetUp() override {
    NavFixture::SetUp();
    auto* a = new qv::Animation;
    a->AddPoint(1000, 1000, 0);
    a->AddPoint(2000, 1000, 0);  // 1000 m east at 50 m/s
    a->Continuous = false;
    a->EyeHeight = 120;
    a->ViewIncAngle = 30;
    a->ViewPitch = -5;
    data.GetGroup().AddChild(a);
    data.m_nSelected = 1;
    viewer->SetAnimationData(&data);
  }
  osg::ref_ptr<E> Frame(double time) {
    osg::ref_ptr<E> e = new E;
    e->setEventType(E::FRAME);
    e->setTime(time);
    return e;
  }
  double X() { return View().GetEye().x(); }
};

TEST_F(PlaybackFixture, PlayPauseSeekHoldResumeAndStop) {
  EXPECT_EQ(viewer->GetPlayer(), nullptr);
  viewer->Pause(true);  // nothing to pause
  viewer->Play();
  AnimationPlay* p = viewer->GetPlayer();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(viewer->IsContinuousUpdate());
  EXPECT_FALSE(gui.m_bShowControl);  // the panel is hidden while the path plays
  EXPECT_DOUBLE_EQ(View().GetIncludedAngle(), 30);
  EXPECT_TRUE(Send(Frame(10)));
  EXPECT_DOUBLE_EQ(X(), 1000);
  EXPECT_DOUBLE_EQ(View().GetEye().z(), 170);  // 50 m ground, 120 m up
  EXPECT_DOUBLE_EQ(View().GetHeading(), 90);
  EXPECT_DOUBLE_EQ(View().GetPitch(), -5);
  EXPECT_TRUE(Send(Frame(11)));
  EXPECT_DOUBLE_EQ(X(), 1050);
  // A mouse drag is not the camera's while the path plays.
  EXPECT_FALSE(Send(Mouse(E::PUSH, 500, 500, E::LEFT_MOUSE_BUTTON)));
  Send(Mouse(E::RELEASE, 500, 500, 0));

  viewer->Pause(true);
  EXPECT_DOUBLE_EQ(p->m_dPauseTime, 11);
  EXPECT_FALSE(viewer->IsContinuousUpdate());
  EXPECT_FALSE(Send(Frame(12)));
  EXPECT_DOUBLE_EQ(X(), 1050);
  // Paused, the user looks round.
  Send(Mouse(E::PUSH, 500, 500, E::LEFT_MOUSE_BUTTON));
  Send(Mouse(E::DRAG, 600, 500, E::LEFT_MOUSE_BUTTON));
  EXPECT_NE(View().GetHeading(), 90);
  Send(Mouse(E::RELEASE, 600, 500, 0));
  // A seek to 500 m places the eye there at the next frame.
  p->m_dSeekDistance = 500;
  p->m_dPauseTime = p->m_dStartTime + 500 / p->m_dSpeed;
  EXPECT_TRUE(Send(Frame(13)));
  EXPECT_DOUBLE_EQ(X(), 1500);
  EXPECT_DOUBLE_EQ(View().GetHeading(), 90);
  // Resumed from the sought place: Play after clearing the seek.
  p->m_dSeekDistance = -1;
  viewer->Play();
  EXPECT_EQ(viewer->GetPlayer(), p);
  EXPECT_FALSE(p->m_bPaused);
  EXPECT_TRUE(viewer->IsContinuousUpdate());
  Send(Frame(25));
  EXPECT_DOUBLE_EQ(X(), 1500);
  Send(Frame(26));
  EXPECT_DOUBLE_EQ(X(), 1550);
  // Held while the mouse is away: nothing moves until it is released.
  viewer->Hold(true);
  EXPECT_DOUBLE_EQ(p->m_dPauseTime, 26);
  EXPECT_FALSE(Send(Frame(30)));
  EXPECT_DOUBLE_EQ(X(), 1550);
  viewer->Hold(false);
  Send(Frame(31));
  EXPECT_DOUBLE_EQ(X(), 1550);
  Send(Frame(32));
  EXPECT_DOUBLE_EQ(X(), 1600);
  // The open path stays at its end.
  Send(Frame(100));
  EXPECT_DOUBLE_EQ(X(), 2000);
  EXPECT_FALSE(viewer->IsEndReached());  // only a recording reaches its end

  viewer->Stop();
  EXPECT_EQ(viewer->GetPlayer(), nullptr);
  EXPECT_EQ(data.GetPlayer(), nullptr);
  EXPECT_FALSE(viewer->IsContinuousUpdate());
  EXPECT_TRUE(gui.m_bShowControl);  // shown again, as it was shown before
  // The mouse has the camera again.
  EXPECT_TRUE(Send(Mouse(E::PUSH, 500, 500, E::LEFT_MOUSE_BUTTON)));
}

TEST_F(PlaybackFixture, RecordingStepsOneFrameIntervalAFrameAndEndsOnTheEndPoint) {
  data.m_nFramesPerSecond = 25;
  gui.m_bShowControl = false;  // hidden before: stays hidden after
  viewer->Record();
  AnimationPlay* p = viewer->GetPlayer();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->m_bRecording && p->m_bFixedTimeStep);
  EXPECT_DOUBLE_EQ(p->m_dFrameInterval, 0.04);
  // Frames at uneven times: frame k is 2 m along whatever the clock says.
  double t = 5;
  int k = 0;
  for (; k < 600 && !viewer->IsEndReached(); ++k) {
    Send(Frame(t));
    ASSERT_NEAR(X(), 1000 + (std::min)(2.0 * k, 1000.0), 1e-6) << k;
    t += k % 3 == 0 ? 0.5 : 0.01;
  }
  EXPECT_EQ(k, 501);  // 0 to 500: the last exactly on the end point
  EXPECT_DOUBLE_EQ(X(), 2000);
  viewer->Stop();
  EXPECT_FALSE(gui.m_bShowControl);
  // Play in the plan view, or without a selected path, starts nothing.
  gui.m_bPlanView = true;
  viewer->Play();
  EXPECT_EQ(viewer->GetPlayer(), nullptr);
  gui.m_bPlanView = false;
  data.m_nSelected = 2;
  viewer->Play();
  EXPECT_EQ(viewer->GetPlayer(), nullptr);
}
