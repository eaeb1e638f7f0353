#pragma once
// What the photomontage output dialogs work out before a file is written: the legend
// image's name, the viewing distances of a printed photomontage and the vector dialog's
// states.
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
