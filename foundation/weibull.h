#pragma once
// The gamma function and the Weibull fit used wherever the suite describes a wind-speed
// distribution (mean speed A * Gamma(1 + 1/k)).
#include <cstdint>

// Gamma(x) for x > 0 by the fifth-degree polynomial of Gamma(1 + t) on [0, 1] (error below
// 5e-5) and the recursion down to (1, 2]; 1 for x <= 0.
double GammaFunction(double x);

// Fits the Weibull shape k and scale A to a table of n wind-speed bins. binConvention tells
// what the speeds stand for: 1 bin centres, 2 bin starts, 3 bin ends. Speeds below
// minSpeed (at least 0.01) take no part; negative frequencies count as 0.
// Returns true when a fit was made; otherwise k is 2 and A is 0 (also for a table too short
// for its convention, an unknown convention or missing arrays).
bool FitWeibull(int32_t binConvention, int32_t n, float minSpeed, const float* speeds,
                const float* frequencies, float* k, float* A);
