/*
 * Turns a screen's pixel and physical sizes into resolution and scale figures and stores them in
 * the global settings. MeasureScreen picks the screen and the style's small icon width, one
 * Measure overload reads the sizes from the screen, and the other does the arithmetic on plain
 * numbers.
 */
#include "mapview/ui/display.h"

#include "foundation/files/saturate.h"
#include "foundation/globalvars.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <cmath>

void CDisplay::MeasureScreen(QWidget* window) {
  const QScreen* screen = window ? window->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  QStyle* style = QApplication::style();
  const int icon = style ? style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, window) : 16;
  GetGlobalVars().SetScreenMeasures(Measure(screen, icon));
}

qv::ScreenMeasures CDisplay::Measure(const QScreen* screen, int smallIconWidth) {
  if (!screen) return {};
  const QRect g = screen->geometry();
  const QSizeF mm = screen->physicalSize();
  return Measure(g.width(), g.height(), RoundToInt32(mm.width() * 10.0),
                 RoundToInt32(mm.height() * 10.0), screen->logicalDotsPerInchX(), smallIconWidth);
}

qv::ScreenMeasures CDisplay::Measure(int widthPixels, int heightPixels, int widthTenthMM,
                                     int heightTenthMM, double logicalDpi, int smallIconWidth) {
  qv::ScreenMeasures m;
  if (logicalDpi <= 0) logicalDpi = 96;
  // A screen that does not tell its size is taken at its logical resolution.
  if (widthTenthMM <= 0) widthTenthMM = RoundToInt32(widthPixels * 254.0 / logicalDpi);
  if (heightTenthMM <= 0) heightTenthMM = RoundToInt32(heightPixels * 254.0 / logicalDpi);
  // Truncated to whole pixels per inch: 1920 pixels over 5080 tenths of a millimetre give 1920 x
  // 254 / 5080 = 96.
  const int32_t ppi =
      widthTenthMM > 0 && widthPixels > 0
          ? static_cast<int32_t>(static_cast<uint32_t>(widthPixels) * 254u /
                                 static_cast<uint32_t>(widthTenthMM))
          : 0;
  m.PixPerInch = ppi;
  m.TenthMMPerInch = 254;
  m.ScreenWidthPixels = widthPixels;
  m.ScreenHeightPixels = heightPixels;
  m.ScreenWidthTenthMM = widthTenthMM;
  m.ScreenHeightTenthMM = heightTenthMM;
  m.ScreenScale = static_cast<int32_t>(ppi * 100 / 96.0 + 0.5);
  // 0.0625 is 1/16, so a 16 pixel icon counts as 100 percent and one of 24 pixels as 150.
  m.SmallIconScale = static_cast<int32_t>(smallIconWidth * 100 * 0.0625 + 0.5);
  // Steps of 4 pixels up to 32: 16 gives 0, 24 gives 2 and 32 gives 4.
  m.IconSizeLevel = smallIconWidth <= 32 ? (smallIconWidth - 16) / 4 : smallIconWidth <= 40 ? 5 : 6;
  m.SmallIconScaleFactor = m.SmallIconScale / 100.0;
  // Stays at 1 for coarse screens, so the factor only enlarges.
  m.PixelScaleFactor = ppi > 96 ? ppi / 96.0 : 1.0;
  return m;
}
