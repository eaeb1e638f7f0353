#pragma once
// The values the photomontage view's option dialogs exchange, and their checks: border
// masks, line widths, the colour groups, and the markers and identifiers dialog's modes.
#include "platform/logfont.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A border mask: bit 0 the screen, bit 1 exports, bit 2 prints.
std::array<int32_t, 3> UnpackBorderMask(int32_t mask);
int32_t PackBorderMask(const std::array<int32_t, 3>& boxes);

// Wire frame, turbines, markers, each screen, export, print; tenths of a millimetre, 0
// meaning one pixel.
using CMontageLineWidths = std::array<int32_t, 9>;
constexpr CMontageLineWidths kDefaultLineWidths = {0, 0, 2, 2, 2, 2, 2, 2, 2};
constexpr int32_t kMaxLineWidth = 100;
// The wire frame's, turbines' or markers' width (kind 0, 1, 2) for the target: a bitmap
// export takes the export width, printing the print width, anything else the screen's.
int32_t LineWidthForTarget(const CMontageLineWidths& widths, int32_t kind, bool exporting, bool printing);
// A length in tenths of a millimetre in a target's logical units, truncated; 0 stays 0
// (the thinnest pen).
int32_t TenthsMMToLogical(int32_t tenths, double pixelsPerTenthMM, double logicalPerPixel);

// Turbine colour groups 1 to 8 counted by their order in the layout; 0 to 0 is unused.
constexpr int32_t kColourGroups = 8;
constexpr int32_t kMaxGroupTurbine = 100000;
// The first group (0-based) whose last number is below its first; -1 when none is.
int32_t FindReversedColourGroup(const std::vector<int32_t>& first, const std::vector<int32_t>& last);

// The markers and identifiers dialog: markers (0) or umbrellas (1), the start and end
// point bases (0 turbine radius, 1 view height) and the end base kept while umbrellas are
// chosen (-1 for none).
struct CMarkerModes {
  int32_t type = 0;
  int32_t startBase = 0;
  int32_t endBase = 1;
  int32_t savedEndBase = -1;
  // Opening: umbrellas always measure the end point from the view's top.
  void Open();
  void ChooseMarkers();
  void ChooseUmbrellas();
};
constexpr int32_t kMaxIdentifierGap = 30;

// The controls shown and hidden and the labels of the dialog in a mode.
struct CMarkerLabels {
  std::vector<int> shown, hidden;
  std::vector<std::pair<int, std::string>> texts;  // control id, text
};
CMarkerLabels MarkerDialogLabels(const CMarkerModes& modes);

// The identifier font on a target: its height, kept in tenths of a millimetre, in the
// target's logical units; everything else as it is.
plat::LogFont IdentifierFontOnTarget(const plat::LogFont& font, double pixelsPerTenthMM, double logicalPerPixel);
