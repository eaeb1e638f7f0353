#pragma once
// Interval search in monotonic tables and Akima slopes of tabulated curves.
#include <cstdint>

// The interval of a monotonic (ascending or descending) table that holds x. Ascending:
// i with v[i] <= x < v[i+1] (x == v[n-1] gives n-2); descending: i with v[i] > x >= v[i+1].
// Outside the table: n-1 when x is nearer the last value, else -1. n <= 1: 0 when n == 1
// and x == v[0], else -1.
int32_t HuntIndex(const double* values, int32_t count, double x);
int32_t HuntIndexFloat(const float* values, int32_t count, float x);

// Akima slopes at the points first..last of the curve (x, y). slopes must have room for
// indices first..last+3 (it is used as working space). Returns false, leaving the slopes
// unfinished, when the abscissae are not strictly monotonic.
bool AkimaSlopes(const float* x, const float* y, float* slopes, int32_t first, int32_t last);
