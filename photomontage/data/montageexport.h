#pragma once
// What the photomontage output dialogs work out before a file is written: the legend
// image's name, the viewing distances of a printed photomontage and the vector dialog's
// states.
#include <cstdint>
#include <string>

// "Leg" before the name's last full stop, or "Leg.bmp" appended when it has none: the
// legend image written beside an exported photomontage.
std::string MontageLegendFileName(const std::string& imagePath);

// Where a name's extension starts: at its last full stop after the last folder separator,
// else at its end (so "view.jpeg" keeps ".jpeg" whole, and a folder's dot is no extension).
size_t ExportExtensionStart(const std::string& path);
// An image name of the all-viewpoints export: the viewpoint's identifier as three digits
// before the extension ("view.png", 7: "view007.png").
std::string ViewpointExportName(const std::string& path, int32_t ident);
// Its label image: the number before "Leg" and the extension ("viewLeg.png": "view007Leg.png");
// a name without "Leg" before its extension takes the number before the extension.
std::string ViewpointLabelName(const std::string& labelPath, int32_t ident);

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
