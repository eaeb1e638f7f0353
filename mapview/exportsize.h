#pragma once
// The arithmetic of a map image export's size: output pixels from a resolution and scale
// or from a background map's own pixels, the device resolution the view draws the export
// at, and the size from which the user is warned. Sizes are 64-bit where they multiply.
#include <cstdint>

// Pixels for the region at a resolution (pixels per centimetre of output) and a scale
// denominator: x = resolution x 100 / scale pixels a metre, each side round(metres x x).
// Both 0 for a scale below 1.
void ExportSizeFromResolution(double regionWidthM, double regionHeightM, double resolution,
                              int32_t scale, int32_t* width, int32_t* height);
// The resolution (pixels per centimetre) at which pixelWidth pixels span the region at the
// scale: scale x (pixelWidth / region width) / 100; 0 for a region without width.
double ResolutionFromPixels(int32_t scale, int32_t pixelWidth, double regionWidthM);
// The pixels per inch, and that times 100, a view draws an export at: round(resolution x
// 2.54) and round(resolution x 100 x 2.54).
int32_t ExportPixelsPerInch(double resolution);
int32_t ExportPixelsPerInch100(double resolution);
// More than 65 535 000 pixels: the export may fail for lack of memory and the user is asked.
bool IsVeryLargeExport(int64_t width, int64_t height);
