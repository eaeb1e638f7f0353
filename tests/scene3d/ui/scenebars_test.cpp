// The video bar driving a controller's playback of a path, with frame events at fixed
// times: which buttons work when, the speed box, seeking with Begin, End and the slider,
// and the time shown; the view bar's clamped and wrapped values and its read-only modes.
#include "scene3d/ui/scenebars.h"

#include "scene3d/data/animationdata.h"
#include "scene3d/engine/animation/animationplay.h"
#include "scene3d/engine/view/guistate.h"
#include "scene3d/engine/terrain/qvheightgrid.h"
#include "scene3d/engine/view/qvviewer.h"
#include "scene3d/engine/view/viewmanipulator.h"
#include "tests/support/qtapp.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <gtest/gtest.h>
#include <osgGA/GUIEventAdapter>

#include <map>

namespace {

using E = osgGA::GUIEventAdapter;

// Joins a real viewer and a real bar over flat ground at height zero, with two paths to play. Time
// passes only through Frame, so each position can be worked out from the path's speed.
struct BarFixture : ::testing::Test {
  QVHeightGrid grid;
  GUIState gui;
  osg::ref_ptr<QVViewer> viewer;
  AnimationData data;
  CVideoBar bar;
  QAction record{"Record"};
  int redraws = 0;
  void SetUp() override {
    auto* tile = new QVHeightTile;
    ASSERT_TRUE(tile->SetPosts(101, 101, 0, 0, 100, 100, std::vector<float>(101 * 101, 0.0f)));
    grid.AddTile(tile);
    viewer = new QVViewer(&gui);
    viewer->SetHeightGrid(&grid);
    auto* a = new qv::Animation;
    a->AddPoint(1000, 1000, 0);
    a->AddPoint(2000, 1000, 0);  // 1000 m at 50 m/s: 20 s
    // Without this the path would start again at its end; the tests need it to stop at 2000.
    a->Continuous = false;
    data.GetGroup().AddChild(a);
    auto* loop = new qv::Animation;  // a 400 m square, 8 s a round
    // The first point is repeated at the end to close the square: four sides of 100 m, and 400 m
    // at 50 m/s take 8 s.
    for (auto [e, n] : {std::pair{3000, 3000}, {3100, 3000}, {3100, 3100}, {3000, 3100}, {3000, 3000}})
      loop->AddPoint(e, n, 0);
    data.GetGroup().AddChild(loop);
    // Paths are counted from 1: 1 is the straight path and 2 the square.
    data.m_nSelected = 1;
    viewer->SetAnimationData(&data);
    bar.SetViewer([this] { return viewer.get(); }, [this] { ++redraws; });
    bar.SetRecordAction(&record);
  }
  // Sends one frame event with the time t in seconds, which moves the camera, then hands the
  // player to the bar. Without the second step the slider and the time would not follow.
  void Frame(double t) {
    osg::ref_ptr<E> e = new E;
    e->setEventType(E::FRAME);
    e->setTime(t);
    viewer->GetManipulators()->handle(*e, *viewer);
    bar.SetPlayer(viewer->GetPlayer());
  }
  // The ids are the bar's own: 3600 Play, 3601 Stop, 3604 Pause, 3605 Record and 3606 Hide, with
  // 3602 and 3603 for Begin and End. The slider 3607 and the speed box 3609 are not actions and
  // are asked separately.
  std::map<int, bool> Enabled() {
    std::map<int, bool> on;
    for (int id : {3600, 3601, 3602, 3603, 3604, 3605, 3606}) on[id] = bar.Action(id)->isEnabled();
    on[3607] = bar.Slider()->isEnabled();
    on[3609] = bar.SpeedBox()->isEnabled();
    return on;
  }
  double X() { return viewer->GetViewManipulator()->GetEye().x(); }
};

TEST_F(BarFixture, ButtonsWorkOnlyWhenTheyCan) {
  using M = std::map<int, bool>;
  // Before a player: Play, Record and Hide.
  EXPECT_EQ(Enabled(), (M{{3600, 1}, {3601, 0}, {3602, 0}, {3603, 0}, {3604, 0}, {3605, 1},
                          {3606, 1}, {3607, 0}, {3609, 0}}));
  bar.OnPlay();
  ASSERT_NE(viewer->GetPlayer(), nullptr);
  EXPECT_EQ(redraws, 1);
  // While playing, Stop, Pause and the speed box come on and Record goes off. Begin, End and the
  // slider stay off until the playback is paused.
  EXPECT_EQ(Enabled(), (M{{3600, 1}, {3601, 1}, {3602, 0}, {3603, 0}, {3604, 1}, {3605, 0},
                          {3606, 1}, {3607, 0}, {3609, 1}}));
  bar.Action(3604)->trigger();  // Pause
  EXPECT_TRUE(viewer->GetPlayer()->m_bPaused);
  EXPECT_EQ(Enabled(), (M{{3600, 1}, {3601, 1}, {3602, 1}, {3603, 1}, {3604, 1}, {3605, 0},
                          {3606, 1}, {3607, 1}, {3609, 1}}));
  bar.OnStop();
  EXPECT_EQ(viewer->GetPlayer(), nullptr);
  // While recording only Stop and Hide.
  EXPECT_TRUE(bar.OnRecord());
  EXPECT_FALSE(bar.OnRecord());
  // Starts the recording at the viewer and not through the bar, so the bar has to be given the new
  // player before its buttons can be right.
  viewer->Record();
  bar.SetPlayer(viewer->GetPlayer());
  EXPECT_EQ(Enabled(), (M{{3600, 0}, {3601, 1}, {3602, 0}, {3603, 0}, {3604, 0}, {3605, 0},
                          {3606, 1}, {3607, 0}, {3609, 0}}));
  // Hide is refused while a player exists.
  bool hidden = false;
  bar.SetHideRequest([&] { hidden = true; });
  bar.OnHide();
  EXPECT_FALSE(hidden);
  bar.OnStop();
  // Stop has removed the player, so the same call now gets through to the hide request.
  bar.OnHide();
  EXPECT_TRUE(hidden);
}

TEST_F(BarFixture, SpeedEndBeginAndTheSliderSeek) {
  bar.OnPlay();
  // The first frame only sets the start of the clock; distance counts from time 100.
  Frame(100);
  EXPECT_EQ(bar.SpeedBox()->text(), "50");  // the path's own speed
  Frame(101);
  EXPECT_DOUBLE_EQ(X(), 1050);
  // The slider runs from 0 to 10000 over the path: 50 m of 1000 m is 500.
  EXPECT_EQ(bar.Slider()->value(), 500);
  EXPECT_EQ(bar.TimeLabel()->text(), "1.0 secs");
  // 0 and 2000 change nothing; 80 is taken from the next frame on.
  for (const char* typed : {"0", "2000", "fast"}) bar.OnSpeedText(typed);
  EXPECT_DOUBLE_EQ(viewer->GetPlayer()->m_dSpeed, 50);
  bar.OnSpeedText("80");
  Frame(102);
  // One second at the new speed from where the camera was: 1050 + 80 = 1130. The distance already
  // covered is not worked out again.
  EXPECT_DOUBLE_EQ(X(), 1130);
  // Back to 50, because the times below are distance over speed: 1000 m / 50 m/s = 20.0 secs.
  bar.OnSpeedText("50");
  bar.Action(3604)->trigger();  // Pause
  bar.OnEnd();
  EXPECT_EQ(bar.TimeLabel()->text(), "20.0 secs");
  EXPECT_EQ(bar.Slider()->value(), 10000);
  // Seeking changes the label and the slider at once, but the camera moves only with the next
  // frame.
  Frame(103);
  EXPECT_DOUBLE_EQ(X(), 2000);
  // A quarter of the slider is 250 m: 5.0 secs at 50 m/s, and 1000 + 250 = 1250 for the camera.
  bar.Slider()->setValue(2500);
  EXPECT_EQ(bar.TimeLabel()->text(), "5.0 secs");
  Frame(104);
  EXPECT_DOUBLE_EQ(X(), 1250);
  EXPECT_EQ(bar.Slider()->value(), 2500);
  bar.OnBegin();
  EXPECT_EQ(bar.TimeLabel()->text(), "0.0 secs");
  Frame(105);
  EXPECT_DOUBLE_EQ(X(), 1000);
  // Resumed from the sought place.
  bar.Action(3604)->trigger();
  EXPECT_FALSE(viewer->GetPlayer()->m_bPaused);
  // The first frame after the pause starts the clock again, so the seconds since 105 are not
  // played; only the step from 110 to 111 moves the camera by 50 m.
  Frame(110);
  Frame(111);
  EXPECT_DOUBLE_EQ(X(), 1050);
  bar.OnStop();
  EXPECT_EQ(bar.TimeLabel()->text(), "");
  EXPECT_EQ(bar.Slider()->value(), 0);
}

TEST_F(BarFixture, AContinuousPathTwoAndAHalfTimesRoundShowsTheSliderAtTheMiddle) {
  data.m_nSelected = 2;
  bar.OnPlay();
  Frame(0);
  Frame(20);  // 1000 m along a 400 m round
  // 1000 m is two rounds of 400 m and 200 m more. The bar shows the place within the round: 200 /
  // 400 is 5000 on the slider, and 200 m at 50 m/s is 4.0 secs.
  EXPECT_EQ(bar.Slider()->value(), 5000);
  EXPECT_EQ(bar.TimeLabel()->text(), "4.0 secs");
}

TEST(ViewBar, ValuesAreClampedWrappedAndRounded) {
  struct Case { ViewBarValues in, shown; };
  // The values run east, north, direction, included angle, height, pitch. Directions wrap, 405 to
  // 45 and -90 to 270, while the others are held to their limits, such as 1 to 170 for the angle
  // and -90 to 80 for the pitch. Halves round away from zero: -12.3455 gives -12.346. In the last
  // case 359.999 rounds to 360.00 and must still come out as 0, so wrapping before rounding is not
  // enough.
  const Case cases[] = {
      {{-5, 2e8, 405, 0.5, 20000, -120}, {0, 1e7, 45, 1, 10000, -90}},
      {{1234.5, 99.4, 360, 200, 12.345, 90}, {1235, 99, 0, 170, 12.35, 80}},
      {{10, 10, -90, 40.00049, 2, -12.3455}, {10, 10, 270, 40, 2, -12.346}},
      {{10, 10, 359.999, 40, 2, 0.0005}, {10, 10, 0, 40, 2, 0.001}},
  };
  for (const Case& c : cases) {
    const ViewBarValues v = c.in.Shown();
    EXPECT_DOUBLE_EQ(v.east, c.shown.east);
    EXPECT_DOUBLE_EQ(v.north, c.shown.north);
    EXPECT_DOUBLE_EQ(v.direction, c.shown.direction) << c.in.direction;
    EXPECT_DOUBLE_EQ(v.includedAngle, c.shown.includedAngle);
    EXPECT_DOUBLE_EQ(v.height, c.shown.height);
    EXPECT_DOUBLE_EQ(v.pitch, c.shown.pitch) << c.in.pitch;
  }
  CViewBar bar;
  // Direction and pitch are out of range here too, which shows that the boxes get the corrected
  // values, each with its own number of decimals.
  bar.Show({411700, 5611900, 405, 40, 150, -120}, "ID  3 : Mill");
  EXPECT_EQ(bar.Box(CViewBar::idDirection)->text(), "45.00");
  EXPECT_EQ(bar.Box(CViewBar::idPitch)->text(), "-90.000");
  EXPECT_EQ(bar.Box(CViewBar::idEast)->text(), "411700");
  EXPECT_EQ(bar.StatusLabel()->text(), "ID  3 : Mill");
  // Typed values go to the camera once they are in range.
  ViewBarValues got;
  bar.SetUpdate([&](const ViewBarValues& v) { got = v; });
  bar.Box(CViewBar::idHeight)->setText("75.5");
  bar.OnUpdate();
  EXPECT_DOUBLE_EQ(got.height, 75.5);
  // Only the height was typed; the east comes back from its box as it was shown.
  EXPECT_DOUBLE_EQ(got.east, 411700);
  // Playback: nothing typed; the plan: only the place.
  bar.SetPlayback(true);
  EXPECT_TRUE(bar.Box(CViewBar::idEast)->isReadOnly());
  EXPECT_TRUE(bar.Box(CViewBar::idPitch)->isReadOnly());
  EXPECT_FALSE(bar.PlanCheck()->isEnabled());
  bar.SetPlayback(false);
  // In the plan the place can still be typed but the direction cannot, and the plan box stays
  // enabled so that the user can switch back.
  bar.SetPlan(true);
  EXPECT_FALSE(bar.Box(CViewBar::idEast)->isReadOnly());
  EXPECT_TRUE(bar.Box(CViewBar::idDirection)->isReadOnly());
  EXPECT_TRUE(bar.PlanCheck()->isEnabled());
  bar.Reset();
  EXPECT_EQ(bar.Box(CViewBar::idIncAngle)->text(), "40.000");
  EXPECT_EQ(bar.Box(CViewBar::idHeight)->text(), "20.00");
  EXPECT_FALSE(bar.PlanCheck()->isChecked());
}

}  // namespace
