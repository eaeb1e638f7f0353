/*
 * Converts between a region's size in metres and an export's pixels, and from pixels per
 * centimetre to pixels per inch. The functions share no state.
 */
#include "mapview/exportsize.h"

#include "foundation/files/saturate.h"

void ExportSizeFromResolution(double regionWidthM, double regionHeightM, double resolution,
                              int32_t scale, int32_t* width, int32_t* height) {
  int32_t w = 0, h = 0;
  if (scale >= 1) {
    // At 40 pixels per centimetre and scale 10000, x is 0.4, so a side of 5000 m gives 2000
    // pixels.
    const double x = resolution * 100.0 / scale;
    w = RoundToInt32(regionWidthM * x);
    h = RoundToInt32(regionHeightM * x);
  }
  if (width) *width = w;
  if (height) *height = h;
}

double ResolutionFromPixels(int32_t scale, int32_t pixelWidth, double regionWidthM) {
  if (regionWidthM == 0.0) return 0.0;
  return scale * (pixelWidth / regionWidthM) / 100.0;
}

int32_t ExportPixelsPerInch(double resolution) { return RoundToInt32(resolution * 2.54); }

int32_t ExportPixelsPerInch100(double resolution) {
  return RoundToInt32(resolution * 100.0 * 2.54);
}

bool IsVeryLargeExport(int64_t width, int64_t height) { return width * height > 65535000; }
