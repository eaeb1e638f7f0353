// The shadow graph as drawn: a fixture of events of one window and turbine on the chart's
// fixed scales, the bands' outlines, the gap between them and the sunrise and sunset curves.
#include "flicker/ui/qvshadeview.h"

#include "datadocs/settings/graphtitles.h"
#include "flicker/calc/shadowcalc.h"
#include "platform/ui/drawing/chartwidget.h"
#include "tests/support/qtapp.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct ShadeGraphDrawing : ::testing::Test {
  void SetUp() override {
    ShadowHouse h;
    h.ident = 1, h.firstWindow = h.lastWindow = 0, h.windowCount = 1;
    calc.m_Terrain.m_Houses.push_back(std::move(h));
    calc.m_Terrain.m_Turbines.push_back({1, 411000, 5611000});
    calc.m_Terrain.m_Turbines.push_back({2, 411500, 5611500});
    calc.m_nWindows = 1, calc.m_nHouses = 1, calc.m_nTurbines = 2;
    calc.m_pShadows.resize(2);
    CShadowList& l = calc.m_pShadows[0];
    for (int32_t d = 80; d <= 85; ++d) l.AddTail(CShadow(d, d, 17.5, 17.9, 1));
    l.AddTail(CShadow(200, 200, 19.0, 19.2, 1));
    calc.m_grpTurbineWindows.SetCount(2);
    calc.m_grpTurbineWindows.m_pMergedLists[0] = l;
    calc.m_nDays = 365;
    for (int32_t d = 1; d <= 365; ++d) {
      const double a = 2 * M_PI * (d - 172) / 365.0;
      calc.m_dSunrise.push_back(6.0 - 2.0 * std::cos(a));
      calc.m_dSunset.push_back(18.0 + 2.0 * std::cos(a));
    }
  }
  // The chart drawn, and the pixel of a value from the plot's corners on the fixed scales.
  QImage Draw(const ShadeGraphChoice& choice) {
    CQvShadeView::FillChart(chart, calc, choice, QVGraphTitles{}, "Fixture");
    const QPointF lo = chart.MapValue(0, 0, kW, kH), hi = chart.MapValue(366, 24, kW, kH);
    x0 = lo.x(), y0 = lo.y(), sx = (hi.x() - lo.x()) / 366.0, sy = (hi.y() - lo.y()) / 24.0;
    return chart.ToImage(kW, kH);
  }
  QPointF At(double day, double hour) const { return QPointF(x0 + sx * day, y0 + sy * hour); }
  // Pixels of the series' colour within r pixels of p.
  static int Ink(const QImage& img, QPointF p, int r = 2) {
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        const int x = int(std::lround(p.x())) + dx, y = int(std::lround(p.y())) + dy;
        if (!img.valid(x, y)) continue;
        const QRgb c = img.pixel(x, y);
        n += qBlue(c) > qRed(c) + 60 && qBlue(c) > qGreen(c) + 60;
      }
    return n;
  }
  static constexpr int kW = 900, kH = 600;
  CQVShadowCalc calc;
  plat::ChartWidget chart;
  double x0 = 0, y0 = 0, sx = 1, sy = 1;
};

}  // namespace

TEST_F(ShadeGraphDrawing, BandsAreOutlinedOnTheFixedScalesWithNothingBetween) {
  ShadeGraphChoice choice;
  choice.house = 1, choice.window = 1, choice.turbine = 1, choice.sunriseSunset = false;
  const QImage img = Draw(choice);
  ASSERT_GT(sx, 1.0);
  ASSERT_LT(sy, -1.0);
  for (int32_t d : {80, 81, 82, 83, 84, 85})
    for (double h : {17.5, 17.9}) EXPECT_GT(Ink(img, At(d, h)), 0) << d << " " << h;
  for (double h : {19.0, 19.2}) EXPECT_GT(Ink(img, At(200, h)), 0) << h;
  // The band's edges between the days, top and bottom.
  for (double d : {80.5, 82.5, 84.5})
    for (double h : {17.5, 17.9}) EXPECT_GT(Ink(img, At(d, h)), 0) << d << " " << h;
  // Days 86 to 199 carry no ink of the series' colour anywhere on the plot.
  int between = 0;
  for (double d = 86.5; d < 199; d += 0.5)
    for (double h = 0.5; h < 24; h += 0.25) between += Ink(img, At(d, h), 0);
  EXPECT_EQ(between, 0);
}

TEST_F(ShadeGraphDrawing, SunriseAndSunsetCurvesAndEmptyAxes) {
  ShadeGraphChoice choice;
  choice.house = 1, choice.window = 1, choice.turbine = 1;
  const QImage img = Draw(choice);
  for (int32_t d = 10; d <= 360; d += 10) {
    EXPECT_GT(Ink(img, At(d, calc.m_dSunrise[size_t(d - 1)])), 0) << "sunrise " << d;
    EXPECT_GT(Ink(img, At(d, calc.m_dSunset[size_t(d - 1)])), 0) << "sunset " << d;
  }
  // Turbine 2 casts no shadow: without the curves the plot holds no ink of a series, but
  // its axes are there on the same scales.
  choice.turbine = 2, choice.sunriseSunset = false;
  const QImage none = Draw(choice);
  EXPECT_GT(sx, 1.0);
  int ink = 0;
  for (int y = 0; y < none.height(); ++y)
    for (int x = 0; x < none.width(); ++x) ink += Ink(none, QPointF(x, y), 0);
  EXPECT_EQ(ink, 0);
  int labels = 0;
  for (int x = int(x0) - 10; x < int(x0 + 366 * sx) + 10; ++x)
    for (int y = int(y0) + 3; y < int(y0) + 22; ++y) labels += none.valid(x, y) && qGray(none.pixel(x, y)) < 128;
  EXPECT_GT(labels, 50);
}
