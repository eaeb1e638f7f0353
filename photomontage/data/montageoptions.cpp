/*
 * Converts option values between their stored and dialog forms and tracks the marker dialog's
 * mode. Widths and font heights are kept in tenths of a millimetre and pass through
 * TenthsMMToLogical for a given target. CMarkerModes holds the mode, and MarkerDialogLabels turns
 * it into control lists without changing it, so it has to be called again after a mode change.
 */
#include "photomontage/data/montageoptions.h"

#include <algorithm>

std::array<int32_t, 3> UnpackBorderMask(int32_t mask) {
  return {(mask & 1) ? 1 : 0, (mask & 2) ? 1 : 0, (mask & 4) ? 1 : 0};
}

// Any non-zero box counts as set. Boxes {1, 0, 1} give 1 + 4 = 5; bits above the third do not
// survive unpacking and repacking.
int32_t PackBorderMask(const std::array<int32_t, 3>& b) {
  return (b[0] ? 1 : 0) | (b[1] ? 2 : 0) | (b[2] ? 4 : 0);
}

int32_t LineWidthForTarget(const CMontageLineWidths& widths, int32_t kind, bool exporting, bool printing) {
  const int32_t k = std::clamp(kind, 0, 2);
  // Three widths per kind: turbines (1) when printing take index 3 + 2 = 5. Exporting wins if both
  // flags are set.
  return widths[static_cast<size_t>(3 * k + (exporting ? 1 : printing ? 2 : 0))];
}

int32_t TenthsMMToLogical(int32_t tenths, double pixelsPerTenthMM, double logicalPerPixel) {
  if (tenths == 0) return 0;
  // Truncation is towards zero, so a short length can also become 0: 2 * 0.2 * 1.0 = 0.4 gives 0.
  return static_cast<int32_t>(static_cast<double>(tenths) * pixelsPerTenthMM * logicalPerPixel);
}

plat::LogFont IdentifierFontOnTarget(const plat::LogFont& font, double pixelsPerTenthMM, double logicalPerPixel) {
  plat::LogFont f = font;
  // A negative height keeps its sign through the conversion.
  f.lfHeight = TenthsMMToLogical(font.lfHeight, pixelsPerTenthMM, logicalPerPixel);
  return f;
}

int32_t FindReversedColourGroup(const std::vector<int32_t>& first,
                                const std::vector<int32_t>& last) {
  // Only pairs present in both lists are compared. Equal numbers pass, so a single-turbine group
  // and an unused 0 to 0 are accepted.
  const size_t n = std::min(first.size(), last.size());
  for (size_t i = 0; i < n; ++i)
    if (last[i] < first[i]) return static_cast<int32_t>(i);
  return -1;
}

void CMarkerModes::Open() {
  if (type == 1) endBase = 1;
}

void CMarkerModes::ChooseMarkers() {
  type = 0;
  // -1 means nothing is kept, so choosing markers twice leaves the end base alone. From end base
  // 0, choosing umbrellas saves 0 and sets 1; choosing markers then brings back 0 and clears the
  // saved value.
  if (savedEndBase != -1) {
    endBase = savedEndBase;
    savedEndBase = -1;
  }
}

void CMarkerModes::ChooseUmbrellas() {
  // Chosen again while umbrellas are up, the end base the markers had stays kept.
  if (type != 1) savedEndBase = endBase;
  type = 1;
  endBase = 1;
}

// Both modes list the same thirteen controls, split differently between shown and hidden, so each
// switch undoes the other. A control added to one mode's lists needs a place in the other's. Any
// type but 0 is treated as umbrellas.
CMarkerLabels MarkerDialogLabels(const CMarkerModes& m) {
  CMarkerLabels l;
  if (m.type == 0) {
    l.shown = {3425, 3432, 3433, 3434, 3427, 3429, 3430, 3431, 3428};
    l.hidden = {3441, 3440, 3439, 3446};
    l.texts = {
        {3431, m.endBase == 1 ? "End point below top of view (% of view height):"
                              : "End point from hub height (% of radius):"},
        {3434, m.startBase == 1 ? "Start point below top of view (% of view height):"
                                : "Start point from hub height (% of radius):"},
        {3437, "for markers:"},
        {3438, "for identifiers:"},
        {3421, "Show markers:"},
        {3422, "Draw if turbine is not visible:"},
        {3423, "Show identifiers:"},
        {3424, "Draw if turbine is not visible:"},
        {3447, "Draw markers and identifiers on top of turbine outline :"},
        {3448, "Draw main wind farm with umbrellas :"}};
  } else {
    l.shown = {3441, 3440, 3439, 3446, 3431, 3428};
    l.hidden = {3425, 3432, 3433, 3434, 3427, 3429, 3430};
    l.texts = {{3431, "Location below top of view (% of view height):"},
               {3437, "for umbrellas:"},
               {3438, "for labels:"},
               {3421, "Show umbrellas:"},
               {3422, "Draw if wind farm is not visible:"},
               {3423, "Show labels:"},
               {3424, "Draw if wind farm is not visible:"},
               {3447, "Draw umbrellas and labels on top of turbine outline :"},
               {3448, "Draw main wind farm with markers :"}};
  }
  return l;
}
