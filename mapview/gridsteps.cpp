/*
 * Works out which grid lines a map view draws and what they are labelled. ChooseGridSteps turns
 * the scale into steps in metres, GridPasses turns those or the user's own steps into an ordered
 * list of passes, and the index functions give the lines of a step that fall within a range. All
 * results depend on the arguments alone.
 */
#include "mapview/gridsteps.h"

#include "mapview/rulerticks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int32_t ScaleMagnitude(int32_t denominator) {
  // Widened first, because the magnitude of INT32_MIN does not fit in 32 bits; the clamp then
  // gives INT32_MAX.
  int64_t v = std::llabs(static_cast<int64_t>(denominator));
  return static_cast<int32_t>(std::clamp<int64_t>(v, 1, INT32_MAX));
}

GridSteps ChooseGridSteps(int32_t scale) {
  int64_t v = ScaleMagnitude(scale);
  int64_t m = 1, d = 1;
  // The two loops bring v into 10000 to 100000 and keep the power of ten in m or d. Scale 250000
  // gives v 25000 and m 10, hence major 10000, ruler minor 5000 and minor 2000.
  while (v > 100000) {
    v /= 10;
    m *= 10;
  }
  while (v < 10000) {
    v *= 10;
    d *= 10;
  }
  int64_t major = 1000, rulerMinor = 200, subdivisions = 10;
  if (v > 65000) {
    major = 2000;
    rulerMinor = 0;
  } else if (v > 35000) {
    rulerMinor = 0;
  } else if (v > 14000) {
    rulerMinor = 500;
    subdivisions = 5;
  }
  GridSteps s;
  int64_t mj = m * major / d;
  s.major = static_cast<int32_t>(mj < 1 ? 1 : mj);
  s.rulerMinor = static_cast<int32_t>(m * rulerMinor / d);
  s.subdivisions = static_cast<int32_t>(subdivisions);
  s.minor = s.major / 5 < 1 ? 1 : s.major / 5;
  return s;
}

int32_t FirstGridIndex(int32_t low, int32_t step) {
  // A ceiling division: with step 1000, low 1000 gives index 1 and low 1001 gives 2.
  return static_cast<int32_t>(FloorDiv(static_cast<int64_t>(low) - 1, step) + 1);
}

int32_t LastGridIndex(int32_t high, int32_t step) {
  return static_cast<int32_t>(FloorDiv(high, step));
}

std::vector<GridPass> GridPasses(int32_t mode, const GridSteps& automatic, int32_t userMajorKm,
                                 int32_t userMinorMetres, bool userMinor) {
  std::vector<GridPass> passes;
  auto automaticStep = [](int32_t s) { return s < 1 ? 1000 : s; };
  switch (mode) {
    case 1:
      passes.push_back({automaticStep(automatic.major), false});
      break;
    case 2:
      // The minor pass comes first, so the major lines are drawn over it.
      passes.push_back({automaticStep(automatic.minor), true});
      passes.push_back({automaticStep(automatic.major), false});
      break;
    case 3: {
      if (userMinor) passes.push_back({userMinorMetres < 1 ? 1000 : userMinorMetres, true});
      int64_t major = static_cast<int64_t>(userMajorKm) * 1000;
      // Above 2147483 km the metres no longer fit in 32 bits, and the step falls back to 1000.
      if (major <= 0 || major > INT32_MAX) major = 1000;
      passes.push_back({static_cast<int32_t>(major), false});
      break;
    }
    default:
      break;
  }
  return passes;
}

bool GridLineHasFigure(int64_t metres, int32_t labelMode, int32_t labelKm) {
  if (labelMode != 1 && labelMode != 2) return false;
  int64_t interval = static_cast<int64_t>(labelKm < 1 ? 1 : labelKm) * 1000;
  return metres % interval == 0;
}

std::string GridFigure(int64_t metres, int32_t labelMode) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(labelMode == 2 ? metres / 1000 : metres));
  return buf;
}

plat::LogFont DefaultGridFont() {
  plat::LogFont lf;
  lf.lfHeight = -51;
  lf.lfWeight = plat::FW_BOLD;
  lf.lfOutPrecision = 1;
  lf.lfClipPrecision = 2;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x31;
  lf.lfFaceName = "Courier New";
  return lf;
}
