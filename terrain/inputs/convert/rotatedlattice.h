#pragma once
// Values of a grid at the points of a regular lattice rotated about a centre: the flow
// model's direction-aligned grids are made from the project grids this way, and its
// speed-up grids go back onto the site region the same way.
#include <cstdint>

class CGridData;

// Point (i, j) of the lattice has x = xStart + i xStep, y = yStart + j yStep and lies at
// easting ec + (x - ec) cos a + (y - nc) sin a, northing nc - (x - ec) sin a + (y - nc) cos a
// (a clockwise rotation by `angle` degrees). It gets the bilinear value of the grid's
// current level there, in real units, when it lies within the grid's first and last
// columns and rows; other points keep what the caller put in output (index i + j nx).
// No-data values are interpolated like any other. The rows the lattice crosses are read
// once; lattice lines go to the cores (threads 0: all, 1: this thread alone), with the
// same values whatever the count.
void SampleGridOnRotatedLattice(CGridData& grid, float angle, float ec, float nc, int32_t nx,
                                float xStart, float xStep, int32_t ny, float yStart, float yStep,
                                float* output, unsigned threads = 0);
