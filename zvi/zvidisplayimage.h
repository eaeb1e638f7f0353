#pragma once
// The coloured pictures of a ZVI result: the display image of the visible part of the
// result grid (colours by count group or wind-farm group, the display circle, fading
// towards the edge) and the colour test that shows every colour at eleven fades. Both
// are made on a CDIBWorld in map coordinates; the view draws them over the map with a
// bitwise AND, so white means no colour.
#include "foundation/files/saturate.h"  // LightenChannel, for the legend too
#include <cstddef>
#include <cstdint>
#include <vector>

class CDIBImage;
class CDIBWorld;
class CQvSightCalc;
class CZVIData;

struct CZVIColourEntry {
  uint8_t red = 255, green = 255, blue = 255;
  uint8_t code = 0;  // 1 filled; 64 + hatch style for a hatched group; 0 no colour
};

// A result grid as the display reads it: columns x rows cells from the south-west
// corner, cells of Resolution metres.
struct CZVIResultGrid {
  int32_t columns = 0, rows = 0;
  int32_t west = 0, south = 0;  // edges in metres
  std::vector<int16_t> cells;   // row after row from the south
  int32_t At(int32_t column, int32_t row) const {
    return cells[static_cast<size_t>(row) * columns + column];
  }
};

// The calculation object's grid, its edges half a cell outside the outer points.
CZVIResultGrid ZVIResultGridOf(const CZVIData& run, const CQvSightCalc& calc);
// One entry per group (wind-farm groups in group display, else the eight count groups),
// then the white entry n. withIntensity lightens the colours.
std::vector<CZVIColourEntry> BuildZVIColourTable(const CZVIData& run, bool withIntensity);
// Cell value to entry index; size max(257, B + 1), unmatched values give n.
std::vector<int32_t> BuildZVIValueTable(const CZVIData& run, int32_t n);
// Rebuilds the 24-bit display image for the visible region (metres) drawn at the
// drawing size in pixels over the visible width and height. False, with the image
// freed, when the region misses the display rectangle or the image cannot be made. Rows
// are filled on every core (threads 0) or on at most that many, with the same pixels.
bool BuildZVIDisplayImage(CDIBWorld& image, const CZVIData& run, const CZVIResultGrid& grid,
                          int32_t visibleWest, int32_t visibleSouth, int32_t visibleEast,
                          int32_t visibleNorth, int32_t drawWidth, int32_t drawHeight,
                          unsigned threads = 0);
// The colour test over the display rectangle: 8-bit with its colour table, or 24-bit
// where the colours at eleven fades do not fit in 256 entries (five wind farms and more
// shown by groups). With a background map the image takes its size. False, with the
// image freed, when East is not east of West or the image cannot be made.
bool BuildZVITestImage(CDIBWorld& image, const CZVIData& run,
                       const CDIBImage* background = nullptr);
