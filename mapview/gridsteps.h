#pragma once
// The grid of a map view: steps that suit the scale, the passes of each grid mode, the
// multiples of a step inside a range and the figures of the lines. Multiples round
// toward minus infinity, so a region below 0 gets its lines as one above 0 does.
#include "platform/logfont.h"

#include <cstdint>
#include <string>
#include <vector>

struct GridSteps {
  int32_t major = 1000;       // metres, at least 1
  int32_t rulerMinor = 200;   // metres; 0: the rulers show no minor cells
  int32_t subdivisions = 10;  // ticks per ruler cell
  int32_t minor = 200;        // the grid's minor step, major / 5 (at least 1)
};

// The scale a denominator stands for: its magnitude (fit mode is negative), at least 1.
int32_t ScaleMagnitude(int32_t denominator);

// The automatic steps for a scale denominator (its magnitude; 0 counts as 1).
GridSteps ChooseGridSteps(int32_t scale);

// The first multiple of step at or above low, and the last at or below high, as indices
// (index x step = metres). step must be positive.
int32_t FirstGridIndex(int32_t low, int32_t step);
int32_t LastGridIndex(int32_t high, int32_t step);

struct GridPass {
  int32_t step = 1000;  // metres
  bool minor = false;   // dotted, minor colour, no figures
};
// The passes of a grid mode in drawing order (none for mode 0 or an unknown mode).
std::vector<GridPass> GridPasses(int32_t mode, const GridSteps& automatic, int32_t userMajorKm,
                                 int32_t userMinorMetres, bool userMinor);

// Whether a line at a coordinate (metres) carries a figure in label mode 1 or 2 with the
// interval in kilometres (below 1 counts as 1), and the figure's text.
bool GridLineHasFigure(int64_t metres, int32_t labelMode, int32_t labelKm);
std::string GridFigure(int64_t metres, int32_t labelMode);

// The grid figures' font of a new view and of "Reset to Defaults": Courier New, bold,
// height -51 logical units.
plat::LogFont DefaultGridFont();
