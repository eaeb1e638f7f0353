/*
 * Checks how screen measures are derived from pixel counts, physical size, logical resolution and
 * icon size. The arithmetic is tested on fixed numbers through the static Measure, and the real
 * primary screen is then used to check that MeasureScreen stores the same results in the global
 * settings.
 */
#include "mapview/ui/display.h"

#include "foundation/globalvars.h"
#include "tests/support/qtapp.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(Display, MeasuresFromPixelsAndPhysicalSize) {
  struct Case {
    int wpx, hpx, wmm10, hmm10;
    double logical;
    int icon;
    int ppi, scale, iconScale, level;
    double dpiScale;
  };
  // Physical sizes are in tenths of a millimetre: 5080 is 20 inches, so 1920 pixels give 96 per
  // inch and scale 100, and 2880 give 144 and 150. PixelScaleFactor follows the logical resolution
  // instead, 144 / 96 = 1.5. Icons are measured against 16 pixels, so 36 gives 225.
  const Case cases[] = {
      {1920, 1080, 5080, 2857, 96, 16, 96, 100, 100, 0, 1.0},
      {2880, 1620, 5080, 2857, 144, 24, 144, 150, 150, 2, 1.5},
      {1920, 1080, 5080, 2857, 96, 32, 96, 100, 200, 4, 1.0},
      {1920, 1080, 5080, 2857, 96, 36, 96, 100, 225, 5, 1.0},
      {1920, 1080, 5080, 2857, 96, 48, 96, 100, 300, 6, 1.0},
      {1280, 1024, 3764, 3010, 96, 16, 86, 90, 100, 0, 1.0},  // 86.4 dots per inch, truncated
      // No physical size: the logical resolution stands in (no division by 0).
      {1920, 1080, 0, 0, 120, 16, 120, 125, 100, 0, 1.25},
  };
  for (const Case& c : cases) {
    qv::ScreenMeasures m = CDisplay::Measure(c.wpx, c.hpx, c.wmm10, c.hmm10, c.logical, c.icon);
    EXPECT_EQ(m.PixPerInch, c.ppi) << c.wpx << " " << c.icon;
    EXPECT_EQ(m.TenthMMPerInch, 254);
    EXPECT_EQ(m.ScreenScale, c.scale) << c.wpx;
    EXPECT_EQ(m.SmallIconScale, c.iconScale) << c.icon;
    EXPECT_EQ(m.IconSizeLevel, c.level) << c.icon;
    EXPECT_DOUBLE_EQ(m.PixelScaleFactor, c.dpiScale) << c.wpx;
    EXPECT_DOUBLE_EQ(m.SmallIconScaleFactor, c.iconScale / 100.0);
    EXPECT_EQ(m.ScreenWidthPixels, c.wpx);
    EXPECT_GT(m.ScreenWidthTenthMM, 0);
  }
}

TEST(Display, MeasureScreenStoresIntoTheSettings) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  // With a null argument the primary screen is measured, as the comparisons below expect.
  CDisplay().MeasureScreen(nullptr);
  const qv::GlobalVars& gv = GetGlobalVars();
  EXPECT_EQ(gv.ScreenWidthPixels, screen->geometry().width());
  EXPECT_EQ(gv.ScreenHeightPixels, screen->geometry().height());
  EXPECT_GT(gv.PixPerInch, 0);
  qv::ScreenMeasures m = CDisplay::Measure(screen, 16);
  EXPECT_EQ(gv.PixPerInch, m.PixPerInch);
  EXPECT_EQ(gv.ScreenWidthTenthMM, m.ScreenWidthTenthMM);
}

}  // namespace
