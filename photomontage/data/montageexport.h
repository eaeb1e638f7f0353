#pragma once
// What the photomontage output dialogs work out before a file is written: the legend
// image's name, the viewing distances of a printed photomontage, the pixel size of a
// wireframe export with its large-export question, and the vector dialog's states.
#include <cstdint>
#include <string>

// "Leg" before the name's last full stop, or "Leg.bmp" appended when it has none: the
// legend image written beside an exported photomontage.
std::string MontageLegendFileName(const std::string& imagePath);

// Flat width / (2 tan(a / 2)) and curved width / a, a the included angle in radians, at
// least 0.1 degree.
struct CViewingDistances {
  double flat, curved;
};
CViewingDistances MontageViewingDistances(double includedAngleDegrees, double width);
// The two texts the export dialog shows, ending " cm." or " in.".
std::string ViewingDistanceText(double includedAngleDegrees, double distance, bool curved,
                                bool inches);

// truncate(size in cm x pixels per cm + 0.5).
int32_t ExportPixels(double sizeCm, double pixelsPerCm);
// A wireframe export larger than 65535000 pixels asks before it goes on. The product is
// taken in 64 bits: in 32 bits 65536 x 65536 wraps to 0 and would not ask.
constexpr int64_t kLargeExportPixels = 65535000;
bool IsLargeExport(int32_t pixelWidth, int32_t pixelHeight);
std::string LargeExportQuestion(int32_t pixelWidth, int32_t pixelHeight);

// The vector output dialog: an SVG output takes the plain format and never prints
// directly; plain HP-GL never prints directly.
struct CVectorOutputState {
  int32_t kind = 2;  // 2 HP-GL, 3 SVG
  int32_t format = 0;  // 0 PCL 5 wrapped, 1 plain HP-GL/2
  int32_t directPrint = 0;
  void Open();
  void ChooseFormat(int32_t format);
  bool PathEnabled() const { return directPrint == 0; }
  bool DirectPrintEnabled() const { return format == 0; }
};
