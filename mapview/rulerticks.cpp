/*
 * Fits a map range to a strip of device pixels and lists the cells to draw along it.
 * MakeRulerRange comes first, as LayoutRuler relies on its scale. LayoutRuler finds the first and
 * last cell by floored division, then walks from one to the other in the direction of the map
 * range.
 */
#include "mapview/rulerticks.h"

#include <cmath>
#include <cstdio>

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  // Division cuts toward zero, so an inexact quotient of mixed signs is one too high: -7 / 5 gives
  // -1, corrected to -2.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

bool MakeRulerRange(RulerRange& range, int32_t mapStart, int32_t mapEnd, int32_t majorStep,
                    int32_t minorStep, int32_t subdivisions, int32_t deviceStart,
                    int32_t deviceEnd) {
  if (mapStart == mapEnd || deviceStart >= deviceEnd) return false;
  range.mapStart = mapStart;
  range.mapEnd = mapEnd;
  range.majorStep = majorStep < 1 ? 1 : majorStep;
  range.minorStep = minorStep <= 0 || minorStep > range.majorStep ? range.majorStep : minorStep;
  range.subdivisions = subdivisions;
  range.deviceStart = deviceStart;
  range.deviceEnd = deviceEnd;
  // Negative when the map range descends; widening before the subtraction keeps far-apart map ends
  // from overflowing.
  range.pixelsPerUnit = static_cast<double>(deviceEnd - deviceStart) /
                        (static_cast<double>(mapEnd) - static_cast<double>(mapStart));
  return true;
}

RulerLayout LayoutRuler(const RulerRange& r, double offset, int32_t deviceShift) {
  RulerLayout out;
  const int64_t minor = r.minorStep < 1 ? 1 : r.minorStep;
  const int64_t start = static_cast<int64_t>(std::floor(offset + r.mapStart));
  const int64_t end = static_cast<int64_t>(std::floor(offset + r.mapEnd));
  int64_t first = FloorDiv(start, minor);
  const int64_t last = FloorDiv(end, minor);
  int direction = 1;
  if (r.mapEnd < r.mapStart) {
    direction = -1;
    ++first;  // the cell that holds the start runs south from the next index
  }
  out.step = static_cast<double>(minor) * r.pixelsPerUnit * direction;
  out.cellSize = static_cast<int32_t>(std::lround(out.step));
  const int64_t count = r.majorStep / minor;
  // Cells up to one past the end; a range the bar could never show gives none.
  const int64_t steps = (last + direction - first) * direction;
  // The step and cell size are already filled in when the cells are left out.
  if (steps < 0 || steps > 100000) return out;
  for (int64_t i = first;; i += direction) {
    RulerCell c;
    c.index = i;
    c.position = (static_cast<double>(i * minor) - r.mapStart - offset) * r.pixelsPerUnit +
                 r.deviceStart + deviceShift;
    int64_t within = count > 0 ? FloorMod(i, count) : 0;
    // With minor 250 and major 1000, index -1 has within 3 and shows 750, while index 4 shows
    // 4000.
    if (within != 0 && count != 1) {
      c.major = false;
      c.value = within * minor;
    } else {
      c.major = true;
      c.value = i * minor;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(c.value));
    c.figure = buf;
    out.cells.push_back(std::move(c));
    if (i == last + direction) break;
  }
  return out;
}
