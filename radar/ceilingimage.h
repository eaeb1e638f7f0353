#pragma once
// What the ceilings lattice becomes on the map and in the listings: the palette of bands
// or radar groups with the table from a result value to its entry, the georeferenced
// 24-bit ceiling image of a map rectangle, the points per band or group, and the legend's
// band rows. Band values are whole metres (results are tenths); group values are masks.
#include "radar/radarstatistics.h"

#include "foundation/images/dibimage.h"

#include <cstdint>
#include <vector>

class CDIBWorld;
class CQvEchoCalc;
class CRadarData;

// Entries in display order, then one white entry for values not displayed. Each entry's
// rgbReserved is its draw byte: 1 solid, 64 to 67 hatched, 0 not drawn.
struct CCeilingPalette {
  std::vector<RGBQuad> entries;
  std::vector<int32_t> table;  // value -> entry; `count` for values not displayed
  int32_t count = 0;           // entries before the white one
};

// The largest To of the run's bands (metres; 0 without bands).
int32_t LargestBandTo(const CRadarData& run);
// Fills the palette and value table for the run's display (groups in group display, else
// the eight band slots). Returns the number of entries before the white one.
int32_t BuildCeilingPalette(const CRadarData& run, CCeilingPalette& palette);
// Builds the ceiling image of the map rectangle (metres) drawn at width x height pixels:
// the part inside the run's region, white where nothing is displayed. False, and the
// image destroyed, when the rectangle misses the region, the lattice is empty or the image
// cannot be made.
bool BuildCeilingImage(const CRadarData& run, const CQvEchoCalc& calc, CDIBWorld& image,
                       int32_t west, int32_t south, int32_t east, int32_t north, int32_t width,
                       int32_t height);
// Points per band (bands tried from the last, the first covering a value counts) or per
// group (every group whose mask equals the value). Without a lattice the counts are
// zeroed and the total is 0.
CRadarPointCounts CountCeilingPoints(const CRadarData& run, const CQvEchoCalc& calc);

// The legend's band rows: band 0 and every band whose To is above 0, and the width of a
// band label in characters (digits of the largest To, or 2 x digits + 4 where a counted
// band has From unlike To; 0 without rows).
int32_t CountBandRows(const CRadarData& run, int32_t* labelCharacters);
// A band's From and To and its colour moved toward white by its intensity. False for a
// band outside the run's slots.
bool GetBandInfo(const CRadarData& run, int32_t band, int32_t* from, int32_t* to, int32_t* red,
                 int32_t* green, int32_t* blue);
