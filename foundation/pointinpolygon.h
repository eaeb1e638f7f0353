#pragma once
// Where a point lies against a closed polygon (the closing edge from the last vertex back to
// the first is implied): 1 inside, 0 on the outline, -1 outside. Exact for points on
// vertices and on horizontal edges; a polygon of no points holds nothing.
#include <cstddef>

int PointInPolygon(double px, double py, size_t n, const double* x, const double* y);
