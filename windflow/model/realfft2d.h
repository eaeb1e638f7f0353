#pragma once
// The two-dimensional real fast Fourier transform of the flow model: power-of-two lengths,
// radix-4 passes (one radix-2 pass for an odd power of two), single-precision twiddles by
// recurrence, unscaled. The real form is N2 rows of N1 values; the half-complex form is
// N2 rows of N1/2 + 1 complex values (row stride N1 + 2 floats), row r holding the
// second-dimension frequency r (r above N2/2 standing for r - N2). The array must hold
// N2 (N1 + 2) floats.
//
// The lines of each pass are independent and go to the cores; every line gets the same
// arithmetic whatever the thread count, so the result is identical to one core's.
#include <cstddef>

// sign -1: kernel exp(-2 pi i (m x / N1 + r y / N2)), +1 the conjugate. form 0: real input,
// half-complex output; form -1: half-complex input, real output. False, with the array
// untouched, for a length that is not a power of two or is below 4 (N1) or 2 (N2).
// threads: 0 every core, 1 the calling thread alone.
bool RealFFT2D(float* data, int n1, int n2, int sign, int form, unsigned threads = 0);

// The building blocks, on one contiguous line of n complex values (2 n floats).
void FftBitReverse(float* line, int n);
void FftButterflies(float* line, int n, int sign);
// Real-data fix-up of one row: forward turns the length-N1/2 complex transform of a row
// into its N1/2 + 1 coefficients (the row must hold N1 + 2 floats); backward packs the
// N1/2 + 1 coefficients into N1/2 complex values ready for the length-N1/2 transform,
// doubled so that an inverse after a forward gives N1 N2 times the input.
void FftRealFixup(float* row, int n1, int sign, bool forward);

// True for a power of two of at least `minimum`.
bool IsPowerOfTwo(int n, int minimum = 1);
