#pragma once
// The screen's real resolution, measured once when a program's main frame is made and
// kept in the process's settings object, where map views take their pixels per inch and
// rulers the icon scale.
#include "foundation/globalvars.h"

class QScreen;
class QWidget;

class CDisplay {
public:
  virtual ~CDisplay() = default;
  // Measures the window's screen (the primary one without a window) and stores the
  // measures through qv::GlobalVars::SetScreenMeasures; values of 0 are not stored. A
  // screen without a physical size counts at its logical dots per inch.
  void MeasureScreen(QWidget* window);
  // The measures of a screen, without storing them; smallIconWidth in pixels.
  static qv::ScreenMeasures Measure(const QScreen* screen, int smallIconWidth);
  // The measures from pixel and physical sizes; a physical size of 0 is taken from the
  // logical dots per inch.
  static qv::ScreenMeasures Measure(int widthPixels, int heightPixels, int widthTenthMM,
                                    int heightTenthMM, double logicalDpi, int smallIconWidth);
};
