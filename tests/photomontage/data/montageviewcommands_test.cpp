#include "photomontage/data/montageviewcommands.h"

#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <memory>
#include <string>

namespace {

std::string Text(const CMontageWireSwitches& s) {
  return std::to_string(s.wire) + std::to_string(s.horizon) + std::to_string(s.ridge);
}

}  // namespace

// Wire Frame, Horizon Only and Ridgelines pressed in turn from a starting state.
TEST(MontageViewCommands, TheWireFrameSwitchesFollowTheirCommands) {
  struct Case {
    const char* start;  // wire, horizon, ridge
    const char* presses;  // w wire frame, h horizon only, r ridge lines
    const char* end;
  } cases[] = {
      {"100", "hh", "000"},  // horizon only twice from the plain wireframe: nothing shown
      {"101", "w", "100"},   // wire frame with ridge lines on: they go, the wireframe stays
      {"110", "w", "100"},   // horizon only goes first
      {"100", "w", "000"},   {"000", "w", "100"},
      {"110", "r", "101"},   {"101", "r", "000"},
      {"101", "h", "110"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.start) + " " + k.presses);
    CMontageWireSwitches s{k.start[0] - '0', k.start[1] - '0', k.start[2] - '0'};
    for (const char* p = k.presses; *p; ++p) {
      if (*p == 'w') ToggleWireFrame(s);
      if (*p == 'h') ToggleHorizonOnly(s);
      if (*p == 'r') ToggleRidgeLines(s);
    }
    EXPECT_EQ(Text(s), k.end);
  }
}

TEST(MontageViewCommands, ProjectionCommandsSetTheTypeAndItsDerivedSwitches) {
  struct Case {
    int32_t command, type, level, tilted, cylindrical, plane, general;
  } cases[] = {{32861, 1, 1, 0, 1, 0, 0},
               {32863, 2, 0, 1, 1, 0, 1},
               {32862, 3, 1, 0, 0, 1, 1},
               {32864, 4, 0, 1, 0, 1, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.command);
    EXPECT_EQ(ProjectionForCommand(k.command), k.type);
    CMontageProjectionSwitches s{7, 7, 7, 7, 7};
    ASSERT_TRUE(SetProjectionSwitches(k.type, s));
    EXPECT_EQ(s.level, k.level);
    EXPECT_EQ(s.tilted, k.tilted);
    EXPECT_EQ(s.cylindrical, k.cylindrical);
    EXPECT_EQ(s.plane, k.plane);
    EXPECT_EQ(s.generalHorizon, k.general);
  }
  // Any other type leaves the switches as they are.
  CMontageProjectionSwitches s{0, 1, 0, 1, 0};
  for (int32_t type : {0, 5, -1}) EXPECT_FALSE(SetProjectionSwitches(type, s));
  EXPECT_EQ(s.level, 0);
  EXPECT_EQ(s.tilted, 1);
  EXPECT_EQ(s.plane, 1);
}

TEST(MontageViewCommands, TheWindDirectionAndYawAreBroughtIntoRange) {
  struct Case {
    float entered, view, wind, yaw;
  } cases[] = {{-30, 200, 330, -50},  // 330 - 200 - 180
               {500, 0, 140, -40},
               {360, 0, 0, 180},     // a yaw of exactly -180 becomes 180
               {180, 180, 180, 180},
               {10, 10, 10, 180},
               {359.5f, 0, 359.5f, 179.5f},
               {-720, 90, 0, 90}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.entered) + " " + std::to_string(k.view));
    const float wind = NormaliseWindDirection(k.entered);
    EXPECT_FLOAT_EQ(wind, k.wind);
    EXPECT_FLOAT_EQ(YawFromWindDirection(wind, k.view), k.yaw);
  }
  // Far beyond a turn (where a step of 360 leaves a float as it was) they come into range
  // at once; no number stays none.
  for (float far : {3e38f, -1e30f, 1e12f}) {
    const float wind = NormaliseWindDirection(far);
    EXPECT_GE(wind, 0) << far;
    EXPECT_LT(wind, 360) << far;
    const float yaw = YawFromWindDirection(far, 10);
    EXPECT_GT(yaw, -180) << far;
    EXPECT_LE(yaw, 180) << far;
  }
  EXPECT_TRUE(std::isnan(NormaliseWindDirection(std::numeric_limits<float>::infinity())));
  EXPECT_TRUE(std::isnan(YawFromWindDirection(0, -std::numeric_limits<float>::infinity())));
}

TEST(MontageViewCommands, ArrowCommandsNudgeTheSelectedZone) {
  struct Case {
    int32_t command, dx, dy;
  } cases[] = {{32923, 0, 1},    {32924, 0, -1},   {32925, -1, 0},   {32926, 1, 0},
               {32927, 0, 10},   {32928, 0, -10},  {32929, -10, 0},  {32930, 10, 0},
               {32931, 0, 100},  {32932, 0, -100}, {32933, -100, 0}, {32934, 100, 0}};
  for (const Case& k : cases) {
    int32_t dx = 7, dy = 7;
    ASSERT_TRUE(ZoneNudgeForCommand(k.command, dx, dy)) << k.command;
    EXPECT_EQ(dx, k.dx) << k.command;
    EXPECT_EQ(dy, k.dy) << k.command;
  }
  int32_t dx = 0, dy = 0;
  EXPECT_FALSE(ZoneNudgeForCommand(32922, dx, dy));
  EXPECT_FALSE(ZoneNudgeForCommand(32935, dx, dy));

  CMapConList zones;
  for (int z = 0; z < 2; ++z) {
    auto c = std::make_unique<CMapContour>(0.0, 4);
    c->m_Eastings = {10, 20, 20, 10};
    c->m_Northings = {30, 30, 40, 40};
    c->CalcExtents();
    zones.AddContour(std::move(c));
  }
  // Ctrl+Alt+Shift+Up raises every point of the selected zone by 100 pixels.
  ASSERT_TRUE(ZoneNudgeForCommand(32931, dx, dy));
  ASSERT_TRUE(MoveZone(zones, 1, dx, dy));
  const CMapContour& moved = *zones.GetContour(1);
  EXPECT_EQ(moved.m_Northings, (std::vector<double>{130, 130, 140, 140}));
  EXPECT_EQ(moved.m_Eastings, (std::vector<double>{10, 20, 20, 10}));
  EXPECT_DOUBLE_EQ(moved.m_dMinNorthing, 130);
  EXPECT_EQ(zones.GetContour(0)->m_Northings, (std::vector<double>{30, 30, 40, 40}));
  EXPECT_FALSE(MoveZone(zones, 2, 0, 1));
  EXPECT_FALSE(MoveZone(zones, -1, 0, 1));
}
