#pragma once
// Map positions in centimetres to a region's logical units, relative to the region's own
// centimetre origin. A region set in centimetres (a band of an export, a grid's cells)
// keeps its exact origin there, while its whole-metre origin is rounded: positions taken
// through the metres would jog by up to half a metre.
#include <cstdint>

class CMapRegion;

// (centimetres - origin in centimetres) / centimetres per logical unit, rounded half away
// from zero.
int32_t LogicalXFromCM(const CMapRegion& region, double xCM);
int32_t LogicalYFromCM(const CMapRegion& region, double yCM);
