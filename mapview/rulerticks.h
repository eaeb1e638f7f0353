#pragma once
// Where a ruler's cells, figures and ticks go: one cell per minor step of the map range
// in the window, the full coordinate at each major step and the offset within the major
// cell between them. Indices round toward minus infinity, so coordinates below 0 get
// the same cells as those above.
#include <cstdint>
#include <string>
#include <vector>

struct RulerRange {
  int32_t mapStart = 0, mapEnd = 0;  // map units; the vertical ruler runs north to south
  int32_t majorStep = 1, minorStep = 1;
  int32_t subdivisions = 1;
  int32_t deviceStart = 0, deviceEnd = 0;
  double pixelsPerUnit = 0;  // (device end - start) / (map end - start)
};

struct RulerCell {
  int64_t index = 0;     // index x minor step = the coordinate at the cell's start
  double position = 0;   // device position of the cell's start along the bar
  bool major = false;    // full coordinate, major colour, tick across the whole bar
  int64_t value = 0;     // the figure's number
  std::string figure;    // "%ld"
};

struct RulerLayout {
  std::vector<RulerCell> cells;
  double step = 0;       // device pixels from one cell to the next (signed)
  int32_t cellSize = 0;  // the step rounded
};

// Keeps the range (major at least 1; minor becomes major when not positive or larger);
// pixelsPerUnit is computed. False (inactive) when start equals end or the device range
// is empty.
bool MakeRulerRange(RulerRange& range, int32_t mapStart, int32_t mapEnd, int32_t majorStep,
                    int32_t minorStep, int32_t subdivisions, int32_t deviceStart,
                    int32_t deviceEnd);
// The cells from the one holding the start to one past the end, shifted by deviceShift
// along the bar; offset in map units (thumb tracking).
RulerLayout LayoutRuler(const RulerRange& range, double offset, int32_t deviceShift);
// a / b and a mod b rounded toward minus infinity (b > 0).
int64_t FloorDiv(int64_t a, int64_t b);
int64_t FloorMod(int64_t a, int64_t b);
