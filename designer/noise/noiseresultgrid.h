#pragma once
// The Noise tool's result grid: the computed noise grid written as a binary grid of type
// "NOI1" (version 1, four-byte reals, one level, 256-byte header) over the map region's
// extent, south row first, titled with its path.
#include <string>

class CMapRegion;
struct CComputedNoiseGrid;

// Writes the grid; false with the grid file's error text when the file could not be
// created or written (nothing is left under the path by a failed create).
bool WriteNoiseResultGrid(const std::string& path, const CComputedNoiseGrid& grid,
                          const CMapRegion& region, std::string& errorText);
// Project folder + "\Noise\Results\" + run name + ".NOI", in this system's separators.
std::string NoiseResultGridPath(const std::string& projectFolder, const std::string& runName);
