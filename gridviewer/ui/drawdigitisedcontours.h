#pragma once
// The digitised data over a map view: every contour of the set with at least one point
// as a polyline, then, while a contour is open, its points as a polyline with a square
// of 20 x 20 logical units around each. One-pixel solid pen in the given colour, hollow
// brush; the context's pen and brush are put back afterwards. Map metres become logical
// units of the region in use (relative to its centimetre origin, halves rounded away
// from zero).
#include "platform/ui/drawing/dc.h"

class CDigitisedPoints;
class CMapConList;
class CMapRegion;

// open: the contour being captured, or null when none is open.
void DrawDigitisedContours(plat::DC& dc, const CMapRegion& region, const CMapConList& set,
                           const CDigitisedPoints* open, plat::ColorRef colour);
