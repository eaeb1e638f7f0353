// Playback along animation paths: the camera's place, height, heading and pitch at given
// frame times, with and without a terrain under it, and the recording's fixed steps.
#include "scene3d/engine/animation/animationplay.h"

#include "scene3d/engine/terrain/qvheightgrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

smrt::ref_ptr<qv::Animation> Path(std::initializer_list<std::pair<double, double>> points,
                                  bool continuous, double speed) {
  smrt::ref_ptr<qv::Animation> a(new qv::Animation);
  for (auto [e, n] : points) a->AddPoint(e, n, 0);
  a->Continuous = continuous;
  a->Speed = speed;
  return a;
}

double HeadingDiff(double a, double b) {
  double d = std::fmod(a - b + 540.0, 360.0) - 180.0;
  return std::fabs(d);
}

// A grid from 1000, 2000 sloping up to the east, 1 m in 5 m, origin at its corner.
struct SlopeGrid {
  SlopeGrid() {
    std::vector<float> h(151 * 101);
    for (int j = 0; j < 101; ++j)
      for (int i = 0; i < 151; ++i) h[static_cast<size_t>(j * 151 + i)] = 2.0f * static_cast<float>(i);
    auto* tile = new QVHeightTile;
    tile->SetPosts(151, 101, 1000, 2000, 10, 10, h);
    grid.AddTile(tile);
    grid.MoveOrigin(1000, 2000);
  }
  QVHeightGrid grid;
};

TEST(AnimationPlayback, TwoPointsOpenAndContinuous) {
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous);
    auto a = Path({{0, 0}, {100, 0}, {100, 0.004}}, continuous, 50);
    AnimationPlay p(a.get(), nullptr);
    EXPECT_EQ(p.GetCount(), 2);  // the repeat under 1 cm is dropped
    EXPECT_DOUBLE_EQ(p.m_dDuration, 2.0);
    AnimationStep s = p.Step(10.0);
    EXPECT_DOUBLE_EQ(s.east, 0);
    EXPECT_DOUBLE_EQ(s.fieldOfView, 40);
    EXPECT_DOUBLE_EQ(s.eyeHeight, 2);
    s = p.Step(11.0);
    EXPECT_NEAR(s.east, 50, 1e-9);
    EXPECT_NEAR(s.heading, 90, 1e-9);
    s = p.Step(12.5);
    EXPECT_NEAR(s.east, continuous ? 25 : 100, 1e-9);
  }
}

TEST(AnimationPlayback, RecordingStepsOneFrameIntervalWhateverTheClock) {
  // 100 m at 10 m/s and 25 frames a second: 0.4 m a frame, the last frame at the end.
  auto a = Path({{0, 0}, {60, 0}, {60, 40}}, false, 10);
  AnimationPlay p(a.get(), nullptr);
  p.m_bRecording = p.m_bFixedTimeStep = true;
  p.m_dFrameInterval = 1.0 / 25;
  double clock = 3.0;
  int k = 0;
  for (; k < 1000 && !p.m_bEndReached; ++k) {
    const AnimationStep s = p.Step(clock);
    clock += 0.013 * (k % 7 + 1);  // rendering times that vary
    const double d = 0.4 * k;
    const double wantE = d <= 60 ? d : 60, wantN = d <= 60 ? 0 : d - 60;
    ASSERT_NEAR(s.east, wantE, 1e-6) << k;
    ASSERT_NEAR(s.north, wantN, 1e-6) << k;
    if (p.m_bEndReached) {
      EXPECT_DOUBLE_EQ(s.east, 60);
      EXPECT_DOUBLE_EQ(s.north, 40);
    }
  }
  EXPECT_EQ(k, 251);
  EXPECT_TRUE(p.m_bRecordingStarted);

  // A continuous square loops: its last recorded frame is more than 1.5 intervals short.
  auto loop = Path({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}, true, 10);
  AnimationPlay q(loop.get(), nullptr);
  q.m_bRecording = q.m_bFixedTimeStep = true;
  q.m_dFrameInterval = 1.0 / 25;
  int frames = 0;
  AnimationStep last;
  for (double t = 0; frames < 2000 && !q.m_bEndReached; t += 0.1, ++frames) last = q.Step(t);
  EXPECT_EQ(frames, 1000);
  EXPECT_NEAR(last.east, 0.4, 1e-6);  // one frame short of the start: the video loops
  EXPECT_NEAR(last.north, 0, 1e-6);
}

TEST(AnimationPlayback, AContinuousSquareTurnsWithoutAJump) {
  auto a = Path({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}, true, 100);
  AnimationPlay p(a.get(), nullptr);
  // At the start: the mean of the last (west) and first (north) segments.
  AnimationStep s = p.Step(0);
  EXPECT_NEAR(s.heading, 315, 1e-9);
  double previous = s.heading;
  for (double t = 0.01; t < 8.5; t += 0.01) {
    s = p.Step(t);
    ASSERT_LT(HeadingDiff(s.heading, previous), 2.0) << t;
    previous = s.heading;
  }
  // Past two laps it is on the first side again.
  s = p.Step(8.49);
  EXPECT_NEAR(s.east, 0, 1e-6);
  EXPECT_NEAR(s.north, 49, 1e-6);
}

TEST(AnimationPlayback, ViewingRules) {
  SlopeGrid g;
  struct Case {
    const char* what;
    int lookAt, pitchFixed, eyeFixed;
    double eyeHeight, eyeMin, pathEast;  // the path runs north at this easting
    double heading, pitch, eye;
  };
  const double slope = std::atan2(5, 25) * 57.2957795130823;
  const Case cases[] = {
      {"travel, fixed pitch", 0, 1, 0, 2, 2, 1500, 0, -5, 2},
      {"compass, slope of the path", 1, 0, 0, 2, 2, 1500, 80, 0, 2},
      {"travel turned", 2, 1, 0, 2, 2, 1500, 30, -5, 2},
      {"target, ground ahead", 3, 0, 0, 2, 2, 1500, 90, slope, 2},
      {"altitude over ground at 100 m", 0, 1, 1, 300, 20, 1500, 0, -5, 200},
      {"altitude floor over ground at 290 m", 0, 1, 1, 300, 20, 2450, 0, -5, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto a = Path({{c.pathEast, 2100}, {c.pathEast, 2900}}, false, 50);
    a->LookAt = c.lookAt;
    a->ViewPitchFixed = c.pitchFixed;
    a->EyeHeightFixed = c.eyeFixed;
    a->EyeHeight = c.eyeHeight;
    a->EyeHeightMin = c.eyeMin;
    a->ViewPitch = -5;
    a->ViewDirection = 80;
    a->ViewAngle = 30;
    a->TargetEast = 190000;  // 1900 m east, level with the middle of the path
    a->TargetNorth = 250000;
    AnimationPlay p(a.get(), &g.grid);
    p.Step(0);
    const AnimationStep s = p.Step(8);  // 400 m along: north 2500
    EXPECT_NEAR(s.north, 2500, 1e-6);
    EXPECT_NEAR(s.heading, c.heading, 1e-6);
    EXPECT_NEAR(s.pitch, c.pitch, 1e-6);
    EXPECT_NEAR(s.eyeHeight, c.eye, 1e-6);
  }
  // Towards the target with its pitch: 100 m up over 400 m across.
  auto a = Path({{1500, 2100}, {1500, 2900}}, false, 50);
  a->LookAt = 3;
  a->ViewPitchFixed = 2;
  a->EyeHeight = 10;
  a->TargetEast = 190000, a->TargetNorth = 250000, a->TargetHeight = 5000;
  AnimationPlay p(a.get(), &g.grid);
  p.Step(0);
  const AnimationStep s = p.Step(8);
  // Ground 100 at the eye, 180 at the target: 180 + 50 - (10 + 100) = 120 up over 400 m.
  EXPECT_NEAR(s.pitch, std::atan2(120, 400) * 57.2957795130823, 1e-6);
}

TEST(AnimationPlayback, PausesSeeksAndEmptyPaths) {
  auto a = Path({{0, 0}, {100, 0}}, false, 10);
  AnimationPlay p(a.get(), nullptr);
  p.Step(0);
  EXPECT_NEAR(p.Step(2).east, 20, 1e-9);
  // Paused at 2 s and resumed at 7 s: the path goes on from 20 m.
  p.m_dPauseTime = 2;
  EXPECT_NEAR(p.Step(7).east, 20, 1e-9);
  EXPECT_NEAR(p.Step(8).east, 30, 1e-9);
  // A seek while paused puts the camera there and the path continues from it.
  p.m_dSeekDistance = 70;
  p.m_dPauseTime = p.m_dStartTime + 7;
  EXPECT_NEAR(p.Step(9).east, 70, 1e-9);
  p.m_dSeekDistance = -1;
  EXPECT_NEAR(p.Step(12).east, 70, 1e-9);
  EXPECT_NEAR(p.Step(13).east, 80, 1e-9);

  qv::Animation none;
  AnimationPlay q(&none, nullptr);
  const AnimationStep z = q.Step(1);
  EXPECT_EQ(z.east, 0);
  EXPECT_EQ(z.fieldOfView, 0);
  auto one = Path({{5, 6}}, false, 10);
  AnimationPlay r(one.get(), nullptr);
  const AnimationStep o = r.Step(3);
  EXPECT_EQ(o.east, 5);
  EXPECT_EQ(o.heading, 0);
  EXPECT_EQ(o.fieldOfView, 40);

  AnimationData data;
  EXPECT_EQ(CreatePlayer(data, nullptr), nullptr);
  data.GetGroup().AddChild(one.get());
  data.m_nSelected = 1;
  AnimationPlay* made = CreatePlayer(data, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(data.GetPlayer(), made);
  data.Reset();
  EXPECT_EQ(data.GetPlayer(), nullptr);
}

}  // namespace
