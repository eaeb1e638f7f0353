/*
 * Derives export file names, viewing distances and vector dialog states. The naming functions
 * share ExportExtensionStart, so they agree on where an extension begins, and they insert their
 * text at that point. They work on strings alone and do not look at the disk.
 */
#include "photomontage/data/montageexport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

std::string MontageLegendFileName(const std::string& imagePath) {
  const size_t dot = ExportExtensionStart(imagePath);
  if (dot == imagePath.size()) return imagePath + "Leg.bmp";
  return imagePath.substr(0, dot) + "Leg" + imagePath.substr(dot);
}

size_t ExportExtensionStart(const std::string& path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("/\\");
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path.size();
  return dot;
}

std::string ViewpointExportName(const std::string& path, int32_t ident) {
  char number[16];
  // Three digits are a minimum width: 7 gives "007", while 1234 keeps all four.
  std::snprintf(number, sizeof number, "%03d", static_cast<int>(ident));
  const size_t ext = ExportExtensionStart(path);
  return path.substr(0, ext) + number + path.substr(ext);
}

std::string ViewpointLabelName(const std::string& labelPath, int32_t ident) {
  char number[16];
  std::snprintf(number, sizeof number, "%03d", static_cast<int>(ident));
  size_t at = ExportExtensionStart(labelPath);
  // For "viewLeg.png" the extension starts at 7 and "Leg" precedes it, so the number goes in at 4.
  // The at >= 3 test keeps the subtraction from wrapping on short names.
  if (at >= 3 && labelPath.compare(at - 3, 3, "Leg") == 0) at -= 3;
  return labelPath.substr(0, at) + number + labelPath.substr(at);
}

CViewingDistances MontageViewingDistances(double includedAngleDegrees, double width) {
  // The floor keeps both divisors above zero. An angle of 90 degrees and a width of 100 give 50
  // flat and about 63.7 curved.
  const double a = std::max(0.1, includedAngleDegrees) * M_PI / 180.0;
  return {width / (2.0 * std::tan(a / 2.0)), width / a};
}

std::string ViewingDistanceText(double includedAngleDegrees, double distance, bool curved,
                                bool inches) {
  char text[256];
  std::snprintf(text, sizeof text, "For an included angle of %.2lf %s %.1lf%s",
                includedAngleDegrees,
                curved ? "degrees the viewing distance for curved projection is"
                       : "degrees the viewing distance for flat projection is",
                distance, inches ? " in." : " cm.");
  return text;
}

void CVectorOutputState::Open() {
  // The format is settled first because the next test depends on it: any kind other than 2 ends
  // with direct printing off.
  if (kind != 2) format = 1;
  if (format == 1) directPrint = 0;
}

void CVectorOutputState::ChooseFormat(int32_t f) {
  format = f;
  if (format == 1) directPrint = 0;
}
