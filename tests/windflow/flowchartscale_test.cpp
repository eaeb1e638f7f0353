#include "windflow/flowchartscale.h"

#include <gtest/gtest.h>

TEST(FlowChartRamp, PiecesAndJoins) {
  struct Case {
    int32_t a;
    uint32_t rgb;
  } const cases[] = {
      {0, 0xFF000000u},   {47, 0xFF0000FFu},  {48, 0xFF005FFFu},  {112, 0xFF00FCFFu}, {113, 0xFF00FFFFu},
      {127, 0xFF00FF19u}, {128, 0xFF00FF00u}, {142, 0xFFFBFF00u}, {143, 0xFFFFFF00u}, {207, 0xFFFF6100u},
      {208, 0xFFFF0000u}, {249, 0xFFFFFBFBu}, {250, 0xFFE6E6E6u}, {255, 0xFFE6E6E6u},
  };
  // The pieces do not quite meet at their joins (112: green 252; 127: blue 25).
  for (const Case& c : cases) EXPECT_EQ(FlowChartRamp(c.a), c.rgb) << c.a;
  // a = 80: green (160 x 80 - 7680) div 65 + 95 = 173.
  EXPECT_EQ(FlowChartRamp(80), 0xFF00ADFFu);
}

TEST(FlowChartScale, DefaultsAndAutomaticFit) {
  const CQvChartCustomScale off;
  CQvChartScale s;
  EXPECT_EQ(SetFlowValueScale(s, 0, off, 0.8, 1.2), "");
  EXPECT_DOUBLE_EQ(s.minimum, 0.5);
  EXPECT_DOUBLE_EQ(s.maximum, 1.5);
  EXPECT_DOUBLE_EQ(s.step, 0.1);
  EXPECT_EQ(s.firstBand, 5);
  EXPECT_EQ(s.lastBand, 15);
  EXPECT_EQ(s.bandCount, 11);

  SetFlowValueScale(s, 0, off, 0.3, 2.4);
  EXPECT_NEAR(s.step, 0.3, 1e-12);
  EXPECT_LE(s.minimum, 0.3 + 1e-12);
  EXPECT_GE(s.maximum, 2.4);
  EXPECT_NEAR(s.maximum - s.minimum, 3.0, 1e-9);

  // Negative data count as 0; a spread beyond ten times ten steps keeps the default step.
  SetFlowValueScale(s, 1, off, -4, 150);
  EXPECT_DOUBLE_EQ(s.minimum, 0);
  EXPECT_DOUBLE_EQ(s.maximum, 100);
  EXPECT_DOUBLE_EQ(s.step, 1);
  // A far window is reached without stepping there one step at a time.
  SetFlowValueScale(s, 0, off, 1e12, 1e12 + 0.5);
  EXPECT_GE(s.maximum, 1e12 + 0.5);
  EXPECT_LE(s.minimum, 1e12);
  // Its band numbers pass 32 bits; the bands stay within the ramp, each with its start.
  for (double far : {1e12, 1e17, 1e300}) {
    SetFlowValueScale(s, 0, off, far, far * 1.0000001);
    EXPECT_GE(s.bandCount, 0) << far;
    EXPECT_LE(s.bandCount, kMaxChartDivisions + 2) << far;
    EXPECT_EQ(FlowChartBands(s).starts.size(), static_cast<size_t>(s.bandCount)) << far;
  }
}

TEST(FlowChartScale, CustomScaleAndItsDivisionLimit) {
  CQvChartScale s;
  SetFlowValueScale(s, 0, {}, 0.8, 1.2);
  const CQvChartScale before = s;
  EXPECT_EQ(SetFlowValueScale(s, 0, {true, 1, 2, 1e-9}, 0.8, 1.2), "The increment gives more than 100 divisions");
  EXPECT_EQ(s.bandCount, before.bandCount);
  EXPECT_EQ(s.minimum, before.minimum);
  EXPECT_EQ(s.step, before.step);

  EXPECT_EQ(SetFlowValueScale(s, 0, {true, 0, 10, 0.1}, 0.8, 1.2), "");
  EXPECT_EQ(s.bandCount, 101);
  EXPECT_EQ(s.firstBand, 0);
  EXPECT_EQ(s.lastBand, 100);
  const CQvChartBands bands = FlowChartBands(s);
  ASSERT_EQ(bands.starts.size(), 101u);
  EXPECT_DOUBLE_EQ(bands.starts[0], 0.0);
  EXPECT_NEAR(bands.starts[100], 10.0, 1e-9);
  EXPECT_EQ(bands.colours[0], FlowChartRamp(2));  // 255 div 101 = 2
  EXPECT_EQ(bands.colours[100], FlowChartRamp(202));
  for (uint32_t c : bands.colours) EXPECT_NE(c & 0xFFFFFFu, 0u);
}

TEST(FlowChartTitle, GeneratedCustomAndPlaceholders) {
  CQvChartTitleSettings t;
  EXPECT_EQ(FlowChartTitle(t, 0, 30, 60), "Normalised Wind Speed for 30.0 degs Direction, 60.0m Height");
  EXPECT_EQ(FlowChartTitle(t, 4, 30, 60), "Mean Watts/m2 for 60.0m Height");
  EXPECT_EQ(FlowChartTitle(t, 5, 30, 60), "Energy (GWh/yr) for 30.0 degs Direction");
  EXPECT_EQ(FlowChartTitle(t, 6, 30, 60), "Mean Energy (GWh/yr)");
  // A sub-title shows only with both its switches on; "%d" on a mean chart is the full circle.
  t.sub1 = "Sector %d at %h";
  EXPECT_EQ(FlowChartTitle(t, 2, 30, 60), "Mean Wind Speed for 60.0m Height");
  t.customSub1 = true;
  EXPECT_EQ(FlowChartTitle(t, 2, 30, 60), "Mean Wind Speed for 60.0m Height      \n      Sector 0 to 360 at 60.0");
  EXPECT_EQ(FlowChartTitle(t, 6, 30, 60), "Mean Energy (GWh/yr)      \n      Sector 0 to 360 at hub height");
  t.showSub1 = false;
  t.customMain = true;
  t.main = "Speed %d\\n\\tat %h";
  EXPECT_EQ(FlowChartTitle(t, 1, 22.5, 80), "Speed 22.5\n    at 80.0");
}
