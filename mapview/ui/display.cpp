#include "mapview/ui/display.h"

void CDisplay::MeasureScreen(QWidget* window) {}
qv::ScreenMeasures CDisplay::Measure(const QScreen* screen, int smallIconWidth) { return {}; }
qv::ScreenMeasures CDisplay::Measure(int widthPixels, int heightPixels, int widthTenthMM,
                                     int heightTenthMM, double logicalDpi, int smallIconWidth) {
  return {};
}
