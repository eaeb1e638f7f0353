#pragma once
// The layout's eighteen marker shapes, drawn by the designer's layout view and by the
// photomontage's horizon view: about p (logical units, y up) with half-size r in the
// selected pen and brush. Shape 14 is the sector of a direction and angle (degrees,
// clockwise from north). Returns the extent about p; an unknown shape draws nothing.
#include "platform/ui/drawing/dc.h"

#include <cstdint>

plat::Rect DrawMarkerSymbol(plat::DC& dc, int32_t shape, int32_t r, double direction, double angle,
                            plat::Point p);
