#pragma once
// Whether a point lies in a closed polygon (the edge from the last vertex back to the first
// is implied): 1 inside, 0 on the boundary, -1 outside. Fewer than three vertices give -1
// for every point not on them.
#include <cstdint>

int PointInPolygon(double px, double py, const double* x, const double* y, int32_t n);
// The same test on single-precision vertex arrays, in the argument order of the
// optimiser's boundaries.
int PointInPolygon(int32_t n, const float* x, float px, const float* y, float py);

// The unit vector (ux, uy) and length of the edge from every vertex i to the next (the last
// joining the first); a zero-length edge gives (1, 0) and length 0. Returns n.
int32_t PolygonEdgeVectors(int32_t n, const float* x, const float* y, float* ux, float* uy,
                           float* length);
// The smallest distance from the point to the outline, from the edge vectors above;
// 1e20 for no vertices.
float PolygonDistance(int32_t n, const float* x, const float* y, const float* ux,
                      const float* uy, const float* length, float px, float py);

// The smallest and largest x and y of n points; they stay 1e20 and -1e20 for n = 0.
void GetPointsExtent(int32_t n, const float* x, const float* y, float& xMin, float& yMin,
                     float& xMax, float& yMax);
