#pragma once
// Where a printed map goes on the page: the printable rectangle inside the margins, the
// print scale (fitted to the page or the screen scale times the print percentage), the
// map's device rectangle by alignment, and the isotropic mapping that puts the region's
// left-top corner on it. Device rectangles are pixels from the page's top left (y down);
// logical rectangles keep the map's y-up convention.
#include "foundation/geometry/mapregion.h"

#include <cstdint>

class CMapRegion;

struct PrintDevice {
  int32_t horzRes = 0, vertRes = 0;  // page in pixels
  int32_t dpiX = 0, dpiY = 0;
};

struct PrintSettings {
  int32_t alignment = 4;  // mod 3: left, centre, right; div 3: top, middle, bottom
  float marginBottom = 2.0f, marginLeft = 2.0f, marginRight = 2.0f, marginTop = 2.0f;  // cm
  int32_t borderWidth = 1;
  int32_t percent = 100;
  int32_t fitToPage = 0;
};

// The printable rectangle: the margins at the device's resolution, truncated.
MapRect PrintMarginRect(const PrintDevice& device, const PrintSettings& settings);
// False when the margins leave no printable width or height, or the percentage is below 1.
bool CanPrint(const PrintDevice& device, const PrintSettings& settings);

struct PrintLayout {
  int32_t scale = 0;     // the scale the region took
  double factor = 0;     // device pixels per logical unit, both directions
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // the map's device rectangle
  int32_t width = 0, height = 0;
};

// Sets the region's print scale (fitted, or screenScale x percent / 100) and places the
// map. windowEast and windowNorth are the metres at the window's top-left corner: a map
// larger than the printable range prints from there onwards, whatever the alignment.
PrintLayout CalcPrintLayout(CMapRegion& region, int32_t screenScale, const PrintSettings& settings,
                            const PrintDevice& device, double windowEast, double windowNorth);

struct PrintMapping {
  int32_t windowExt = 1;    // (h, h)
  int32_t viewportExt = 1;  // (g, -g)
  int32_t windowOrgX = 0, windowOrgY = 0;  // viewport origin (0, 0)
  int32_t clipMargin = 1;   // device pixels around the map rectangle kept by the clip
};
PrintMapping CalcPrintMapping(const CMapRegion& region, const PrintLayout& layout,
                              int32_t borderWidth);

// The intersection of two logical rectangles; each one's bottom and top are ordered
// first, and the result keeps the y-up convention (top above bottom). An empty
// intersection has right <= left or top <= bottom.
MapRect IntersectMapRects(const MapRect& a, const MapRect& b);
bool IsEmptyMapRect(const MapRect& r);
