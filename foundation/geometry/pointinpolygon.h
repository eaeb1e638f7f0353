#pragma once
// Whether a point lies in a closed polygon (the edge from the last vertex back to the first
// is implied): 1 inside, 0 on the boundary, -1 outside. Fewer than three vertices give -1
// for every point not on them.
#include <cstdint>

int PointInPolygon(double px, double py, const double* x, const double* y, int32_t n);
