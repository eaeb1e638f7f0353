/*
 * Checks how CContourControl turns a data range, an interval and optional limits into tables of
 * line levels and shading bands, on linear and logarithmic scales. The tests write the control's
 * public fields, call a method that computes and read the same object back. Several fields serve
 * both ways: the call overwrites intervals and limits with the values it settled on, so a second
 * call on one control starts from what the first left behind. Questions to the user go to a
 * scripted message box, with its answer queued before the call that asks.
 */
#include "terrain/levels/contourcontrol.h"

#include "platform/messagebox.h"
#include "terrain/levels/colourscale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<double> Levels(const CContourControl& c) { return c.m_pLineLevels; }

// The tolerance is 1e-9 at 0 and grows with the value, to about 1e-6 at 1000. A wrong count
// returns from this helper alone; the calling test runs on.
void ExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i)
    EXPECT_NEAR(got[i], want[i], 1e-9 * (1 + std::fabs(want[i]))) << i;
}

TEST(ContourControlTest, LinearLineLevels) {
  struct Case {
    const char* name;
    double dataMin, dataMax, interval;
    int32_t limit;
    double lineMin, lineMax;
    std::vector<double> levels;
    double chosenInterval;
  };
  // An interval of 0 asks for a round one. Given 10, the range 12 to 57 takes the multiples inside
  // it, 20 to 50; 12 to 19 holds none, so its neighbours 10 and 20 are used. With the limit on, 0
  // to 100 counts and the data range 500 to 900 does not.
  const Case cases[] = {
      {"round interval chosen",
       0,
       1000,
       0,
       0,
       0,
       0,
       {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
       100},
      {"interval within the data", 12, 57, 10, 0, 0, 0, {20, 30, 40, 50}, 10},
      {"narrow data gets two levels", 12, 19, 10, 0, 0, 0, {10, 20}, 10},
      {"limited range", 500, 900, 10, 1, 0, 100, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, 10},
      {"empty data range",
       5,
       5,
       0,
       0,
       0,
       0,
       {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0},
       0.1},
      {"negative data", -57, -12, 10, 0, 0, 0, {-50, -40, -30, -20}, 10},
      {"fine data",
       0,
       0.37,
       0,
       0,
       0,
       0,
       {0, 0.02, 0.04, 0.06, 0.08, 0.1, 0.12, 0.14, 0.16, 0.18, 0.2, 0.22, 0.24, 0.26, 0.28, 0.3,
        0.32, 0.34, 0.36},
       0.02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ScopedScriptedMessages messages;
    CContourControl cc;
    cc.m_dDataMin = c.dataMin;
    cc.m_dDataMax = c.dataMax;
    cc.m_dLineInterval = c.interval;
    cc.m_bLimit = c.limit;
    cc.m_dLineMin = c.lineMin;
    cc.m_dLineMax = c.lineMax;
    cc.SetLevels(false);
    ExpectNear(Levels(cc), c.levels);
    EXPECT_EQ(cc.m_nLineLevelCount, static_cast<int32_t>(c.levels.size()));
    EXPECT_NEAR(cc.m_dLineInterval, c.chosenInterval, 1e-12);
    EXPECT_NEAR(cc.m_dLineMin, c.levels.front(), 1e-9);
    EXPECT_NEAR(cc.m_dLineMax, c.levels.back(), 1e-9);
    EXPECT_TRUE(messages->Texts().empty());
  }
}

TEST(ContourControlTest, LevelsAreKeptInRawUnits) {
  CContourControl cc;
  cc.m_dDataMin = 0;
  cc.m_dDataMax = 10;
  cc.m_dRawMin = 0;
  cc.m_dRawMax = 1000;
  cc.m_dUnitFactor = 100;
  cc.m_bScaled = 1;
  cc.m_dLineInterval = 1;
  cc.SetLevels(false);
  ExpectNear(Levels(cc), {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
  // Without the scaled switch the factor is not in force.
  cc.m_bScaled = 0;
  cc.SetLevels(false);
  // SetLevels overwrites the factor field itself, so the 100 set above is gone from the control.
  EXPECT_DOUBLE_EQ(cc.m_dUnitFactor, 1.0);
  EXPECT_DOUBLE_EQ(cc.m_pLineLevels.back(), 10.0);
}

TEST(ContourControlTest, OverOneHundredLevelsAsks) {
  plat::ScopedScriptedMessages messages;
  CContourControl cc;
  cc.m_dDataMin = 0;
  cc.m_dDataMax = 100;
  cc.m_bLimit = 1;
  cc.m_dLineMin = 0;
  cc.m_dLineMax = 100;
  cc.m_dLineInterval = 0.5;
  // From 0 to 100 in steps of 0.5 makes 201 levels; the answer No keeps them all.
  messages->QueueAnswer(plat::IdNo);
  cc.SetLevels(true);
  EXPECT_EQ(cc.m_nLineLevelCount, 201);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(
      messages->Texts()[0],
      "There are over 100 contour intervals.\n\nDo you want the contour levels reset to defaults?");
  EXPECT_EQ(messages->Messages()[0].buttons, plat::Buttons::YesNo);

  messages->QueueAnswer(plat::IdYes);
  cc.m_bShading = 1;
  cc.SetLevels(true);
  EXPECT_EQ(cc.m_bLimit, 0);
  EXPECT_DOUBLE_EQ(cc.m_dLineInterval, 10);  // data range 0 to 100: round interval 10
  EXPECT_EQ(cc.m_nLineLevelCount, 11);
  EXPECT_DOUBLE_EQ(cc.m_dShadeInterval, 10);
  EXPECT_DOUBLE_EQ(cc.m_dShadeMax, 100);
  EXPECT_GT(cc.m_nShadeCount, 0);

  // Neither forced nor visible: no question.
  messages->Clear();
  cc.m_bVisible = 0;
  cc.m_bLimit = 1;
  // The line limits are not set again: the reset left them at 0 and 100, and the count of 201
  // below rests on that.
  cc.m_dLineInterval = 0.5;
  cc.SetLevels(false);
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_EQ(cc.m_nLineLevelCount, 201);
}

TEST(ContourControlTest, ResetLevelsHandsTheLineSettingsToTheShading) {
  CContourControl cc;
  cc.m_dDataMin = 0;
  cc.m_dDataMax = 1000;
  cc.m_dLineInterval = 7;
  cc.m_bLimit = 1;
  cc.m_dShadeInterval = 33;
  // Needs no SetLevels call first: it replaces the 7 by the round interval for 0 to 1000, then
  // overwrites the shading's own interval, the 33, and its limits.
  cc.ResetLevels();
  EXPECT_EQ(cc.m_bLimit, 0);
  EXPECT_DOUBLE_EQ(cc.m_dLineInterval, 100);
  EXPECT_DOUBLE_EQ(cc.m_dShadeInterval, 100);
  EXPECT_DOUBLE_EQ(cc.m_dShadeMin, 0);
  EXPECT_DOUBLE_EQ(cc.m_dShadeMax, 1000);
}

// A control shading 0 to 100 in steps of 20 with the built-in scale of the given number.
void SetUpShading(CContourControl& cc, int32_t scale) {
  // The scale number counts from one, the index passed here from zero. The call makes that scale
  // the current one.
  cc.m_ColourScales.GetScale(scale - 1);
  cc.m_bShading = 1;
  cc.m_nStartIndex = 20;
  cc.m_nEndIndex = 236;
  cc.m_dShadeMin = 0;
  cc.m_dShadeMax = 100;
  cc.m_dShadeInterval = 20;
}

TEST(ContourControlTest, ShadingTableWithExtraBands) {
  CContourControl cc;
  SetUpShading(cc, 1);
  cc.ComputeShadeLevels();
  ASSERT_EQ(cc.m_nShadeCount, 10);
  ExpectNear(cc.m_pShadeLevels, {-40, -20, 0, 20, 40, 60, 80, 100, 120, 140});
  // Five intervals share 236 - 20 = 216 indices, 43.2 each: level 20 gets 63.2, rounded to 63, and
  // level 60 gets 149.6, rounded to 150. Level -20 would come to -23.2 and level 120 to 279.2, so
  // they are held at 0 and 255.
  EXPECT_EQ(cc.m_pColourIndices,
            (std::vector<int32_t>{0, 0, 20, 63, 106, 150, 193, 236, 255, 255}));
  const CColourScale* s = cc.m_ColourScales.GetCurrent();
  for (int k = 0; k < 10; ++k)
    EXPECT_EQ(cc.m_ppShadeColours[k], s->GetColours()[cc.m_pColourIndices[k]]);

  // Limits make the outer entries transparent.
  cc.m_nShadeFlags = 3;
  cc.ComputeShadeLevels();
  ASSERT_EQ(cc.m_nShadeCount, 8);  // no extra bands with both limits
  ExpectNear(cc.m_pShadeLevels, {-20, 0, 20, 40, 60, 80, 100, 120});
  EXPECT_EQ(cc.m_ppShadeColours[0], 0x00FFFFFFu);
  // An entry colours the band from its level up to the next, so level 100 at entry 6 already lies
  // beyond the upper limit.
  EXPECT_EQ(cc.m_ppShadeColours[6], 0x00FFFFFFu);
  EXPECT_EQ(cc.m_ppShadeColours[7], 0x00FFFFFFu);
  EXPECT_EQ(cc.m_ppShadeColours[1] >> 24, 0xFFu);

  // Lightened towards white over a background map; grey without a scale.
  cc.m_nShadeFlags = 0;
  // With the flags back at 0, entry 3 is level 20 with index 63 again; with both limits it would
  // be level 40.
  cc.m_bBackgroundMap = 1;
  cc.m_nIntensity = 50;
  cc.m_ColourScales.Clear();
  cc.ComputeShadeLevels();
  EXPECT_EQ(cc.m_ppShadeColours[3], 0xFF9F9F9Fu);  // 63 + 192 x 50 / 100
  EXPECT_EQ(cc.m_ppShadeColours[9], 0xFFFFFFFFu);
}

TEST(ContourControlTest, SeaBandOfASeaColourScale) {
  CContourControl cc;
  SetUpShading(cc, 3);
  cc.m_nStartIndex = 0;
  cc.ComputeShadeLevels();
  ASSERT_GE(cc.m_nShadeCount, 4);
  EXPECT_DOUBLE_EQ(cc.m_pShadeLevels[1], 0);
  // The sea band is a thin step from 0 to 0.01, put in between the ordinary levels 0 and 20.
  EXPECT_DOUBLE_EQ(cc.m_pShadeLevels[2], 0.01);
  EXPECT_DOUBLE_EQ(cc.m_pShadeLevels[3], 20);
  EXPECT_DOUBLE_EQ(cc.m_pShadeLevels[0], -20);
  EXPECT_EQ(cc.m_pColourIndices[0], 0);
  EXPECT_EQ(cc.m_pColourIndices[1], 0);
  EXPECT_EQ(cc.m_pColourIndices[2], 1);
  EXPECT_EQ(cc.m_ppShadeColours[1], 0xFF80C0FFu);  // the water colour
  // m = 5 intervals, g = 47.2, no bands below, one above, one more for the sea band.
  EXPECT_EQ(cc.m_nShadeCount, 5 + 1 + 0 + 1 + 1 + 2);
  EXPECT_EQ(cc.m_pColourIndices[3], 47);
}

TEST(ContourControlTest, SettingsWithoutSenseGiveNoHugeTables) {
  plat::ScopedScriptedMessages messages;
  CContourControl cc;
  SetUpShading(cc, 1);
  cc.m_dShadeInterval = -20;  // steps as 20
  cc.ComputeShadeLevels();
  EXPECT_EQ(cc.m_nShadeCount, 10);
  cc.m_dShadeInterval = 1e-9;
  cc.ComputeShadeLevels();
  EXPECT_EQ(cc.m_nShadeCount, 0);
  // A few bands far from zero: the multiples of the interval leave the integer range.
  cc.m_dShadeMin = 1e20;
  // Only ten bands, so a check of their number alone would let this through; but 1e20 / 1e7 is
  // 1e13, far above the 2147483647 a 32-bit integer holds.
  cc.m_dShadeMax = 1e20 + 1e8;
  cc.m_dShadeInterval = 1e7;
  cc.ComputeShadeLevels();
  EXPECT_EQ(cc.m_nShadeCount, 0);
  cc.m_dShadeMin = 0;
  cc.m_dShadeMax = 100;
  cc.m_dShadeInterval = 1e-9;
  cc.m_dDataMin = 0;
  cc.m_dDataMax = 1e6;
  cc.m_dLineInterval = 1e-9;
  messages->QueueAnswer(plat::IdNo);
  cc.SetLevels(true);
  // 1e6 / 1e-9 asks for 1e15 levels. Unlike the shading table, which stays empty, the line table
  // is cut off at a million.
  EXPECT_EQ(cc.m_nLineLevelCount, 1000000);
  EXPECT_EQ(messages->Texts().size(), 1u);
}

// Data ranges no steps bring into a decade or a multiple end at once: an infinite height,
// a range wider than a double holds, a range far beyond an interval's multiples. Sane
// ranges far from zero keep their levels, chosen as before.
TEST(ContourControlTest, RangesBeyondTheStepsEndAtOnce) {
  plat::ScopedScriptedMessages messages;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double dataMin, dataMax, interval;
    int32_t limit;
    double lineMin, lineMax;
    int32_t levels;  // -1: any number, but a finite table
  };
  // The width of -1e308 to 1e308 overflows to infinity although both ends are finite. With
  // interval 1, a range from 1e300 starts at a multiple too large to count and gives nothing,
  // while 0 to 1e300 starts at 0 and runs into the cap of a million.
  const Case cases[] = {
      {0, inf, 0, 0, 0, 0, 0},
      {-inf, 10, 0, 0, 0, 0, 0},
      {-1e308, 1e308, 0, 0, 0, 0, 0},
      {0, 0, 0, 1, -1e308, 1e308, 0},
      {1e300, 2e300, 1, 0, 0, 0, 0},
      {-2e300, -1e300, 1, 0, 0, 0, 0},
      {0, 1e300, 1, 0, 0, 0, 1000000},
      {1e40, 1e41, 0, 0, 0, 0, -1},
      {5e-40, 6e-39, 0, 0, 0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dataMin) + " " + std::to_string(c.dataMax));
    CContourControl cc;
    cc.m_dDataMin = c.dataMin;
    cc.m_dDataMax = c.dataMax;
    cc.m_dLineInterval = c.interval;
    cc.m_bLimit = c.limit;
    cc.m_dLineMin = c.lineMin;
    cc.m_dLineMax = c.lineMax;
    cc.m_bVisible = 0;  // no question over the count
    cc.SetLevels(false);
    if (c.levels >= 0) EXPECT_EQ(cc.m_nLineLevelCount, c.levels);
    EXPECT_LE(cc.m_nLineLevelCount, 1000000);
    for (double l : cc.m_pLineLevels) EXPECT_TRUE(std::isfinite(l));
  }
  CContourControl far;
  far.m_dDataMin = 1e40;
  far.m_dDataMax = 1.9e41;
  far.ComputeLineLevels();
  // The width of 1.8e41 takes steps of 1e40, from 1e40 to 19e40.
  EXPECT_DOUBLE_EQ(far.m_dLineInterval, 1e40);
  EXPECT_EQ(far.m_nLineLevelCount, 19);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(ContourControlTest, LogarithmicTables) {
  int32_t n = 0;
  // Three steps in each of the five decades from 1e-4 to 10, plus the closing 10, make 16; five
  // steps make 26. Asking for ends repeats the first and last value, which adds two.
  std::vector<double> t3 = BuildLogLevelTable(3, n, false);
  EXPECT_EQ(n, 16);
  ExpectNear(t3,
             {1e-4, 2e-4, 5e-4, 1e-3, 2e-3, 5e-3, 0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10});
  std::vector<double> t5 = BuildLogLevelTable(5, n, false);
  EXPECT_EQ(n, 26);
  ExpectNear(t5, {1e-4, 2e-4, 3e-4, 5e-4, 7e-4, 1e-3, 2e-3, 3e-3, 5e-3, 7e-3, 0.01, 0.02, 0.03,
                  0.05, 0.07, 0.1,  0.2,  0.3,  0.5,  0.7,  1,    2,    3,    5,    7,    10});
  std::vector<double> e3 = BuildLogLevelTable(3, n, true);
  EXPECT_EQ(n, 18);
  EXPECT_EQ(e3[0], e3[1]);
  EXPECT_EQ(e3[16], e3[17]);
  BuildLogLevelTable(5, n, true);
  EXPECT_EQ(n, 28);
}

TEST(ContourControlTest, LogarithmicLineLevels) {
  struct Case {
    const char* name;
    double rawMin, rawMax, interval;
    std::vector<double> levels;
  };
  // Interval 1 stands for whole decades: 0.0002 to 1.5 holds 0.001 to 1, while 0.03 to 0.5 holds
  // 0.1 alone, so 1 is added. The intervals 1e-4 and 2e-4 pick a fixed table, which comes back
  // whole whatever the range.
  const Case cases[] = {
      {"one decade", 0.03, 0.5, 1, {0.1, 1}},
      {"the 1-2-3-5-7 table", 0.03, 0.5, 1e-4,
       BuildLogLevelTable(5, *std::make_unique<int32_t>().get(), false)},
      {"the 1-2-5 table", 0.03, 0.5, 2e-4,
       BuildLogLevelTable(3, *std::make_unique<int32_t>().get(), false)},
      {"decades over a wide range", 0.0002, 1.5, 1, {0.001, 0.01, 0.1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CContourControl cc;
    cc.m_bLogarithmic = 1;
    cc.m_dRawMin = c.rawMin;
    cc.m_dRawMax = c.rawMax;
    cc.m_dLineInterval = c.interval;
    cc.SetLevels(false);
    ExpectNear(Levels(cc), c.levels);
  }
  // Only values at or below 1e-4: the full range.
  CContourControl cc;
  cc.m_bLogarithmic = 1;
  cc.m_dRawMin = 0;
  cc.m_dRawMax = 1e-4;
  cc.m_dLineInterval = 1;
  cc.SetLevels(false);
  EXPECT_DOUBLE_EQ(cc.m_dRawMin, 1e-4);
  EXPECT_DOUBLE_EQ(cc.m_dRawMax, 10);
  ExpectNear(Levels(cc), {1e-4, 1e-3, 1e-2, 0.1, 1, 10});
}

TEST(ContourControlTest, LogarithmicShading) {
  CContourControl cc;
  cc.m_bLogarithmic = 1;
  cc.m_bShading = 1;
  cc.m_ColourScales.GetScale(4);  // roughness scale, with a sea colour
  cc.m_nStartIndex = 0;
  cc.m_nEndIndex = 255;
  cc.m_dShadeMin = 0;  // clamped to 1e-4
  cc.m_dShadeMax = 10;
  cc.m_dShadeInterval = 1;
  cc.ComputeLogShadeLevels();
  EXPECT_DOUBLE_EQ(cc.m_dShadeMin, 1e-4);
  // Sea band from -4; log10(10) + e lies above 1, so the last multiple is 2: m = 6,
  // g = 42.5, no band below, none above.
  ASSERT_EQ(cc.m_nShadeCount, 9);
  ExpectNear(cc.m_pShadeLevels, {1e-5, 1e-4, 1e-3, 1e-2, 0.1, 1, 10, 100, 1000});
  // Halves round up: 42.5 becomes 43, 127.5 becomes 128 and 212.5 becomes 213.
  EXPECT_EQ(cc.m_pColourIndices, (std::vector<int32_t>{0, 0, 43, 85, 128, 170, 213, 255, 255}));

  cc.m_dShadeInterval = 2e-4;  // the 1-2-5 table with ends
  cc.m_nStartIndex = 20;
  cc.m_nEndIndex = 236;
  cc.ComputeLogShadeLevels();
  ASSERT_EQ(cc.m_nShadeCount, 18);
  // The repeated end values serve as the bands outside the table: entries 0 and 17 take the outer
  // indices, while the table proper runs from 20 at entry 1 to 236 at entry 16.
  EXPECT_EQ(cc.m_pColourIndices[0], 0);
  EXPECT_EQ(cc.m_pColourIndices[1], 20);
  EXPECT_EQ(cc.m_pColourIndices[16], 236);
  EXPECT_EQ(cc.m_pColourIndices[17], 255);
  EXPECT_TRUE(cc.UsesClassBoundaries());
}

TEST(ContourControlTest, EditSettingsThroughTheInstalledEditor) {
  CContourControl cc;
  cc.m_dDataMin = 0;
  cc.m_dDataMax = 100;
  int calls = 0;
  // The editor is installed for the class, not for cc, and holds a reference to calls. It must be
  // taken out before the test ends, or a later EditSettings would write to a dead variable.
  CContourControl::SetSettingsEditor([&](ContourSettings& s) {
    ++calls;
    EXPECT_EQ(s.Grid, 1);
    EXPECT_NE(s.ColourScales, nullptr);
    s.Interval = 25;
    s.ShadeDisplay = 1;
    s.IntervalType = 1;  // label interval x line interval
    s.Display = 0;
    s.EndLimit = 1;
    s.Block = 1;
    s.Transparency = 20;
    return true;
  });
  cc.EditSettings();
  CContourControl::SetSettingsEditor(nullptr);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(cc.m_bChanged, 1);
  EXPECT_EQ(cc.m_bShadeChanged, 1);
  EXPECT_EQ(cc.m_bBlendChanged, 1);
  // 6 is 2 + 4: the end limit gives 2, its part of the 3 that stands for both limits, and the
  // block setting gives 4.
  EXPECT_EQ(cc.m_nShadeFlags, 6);
  EXPECT_DOUBLE_EQ(cc.m_dShadeInterval, 125);
  EXPECT_EQ(cc.m_bVisible, 1);  // shading on, lines off
  // EditSettings has rebuilt both tables by the time it returns; no SetLevels call follows.
  ExpectNear(Levels(cc), {0, 25, 50, 75, 100});
  EXPECT_GT(cc.m_nShadeCount, 0);
}

}  // namespace
