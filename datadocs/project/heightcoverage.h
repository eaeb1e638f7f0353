#pragma once
// How much of a region the project's height files cover: the check every calculation and
// the site map make before heights are built from the files.
#include "terrain/grids/qvmapcover.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVProject;

enum class HeightCoverage {
  Covered,     // every point lies on a height file
  Uncovered,   // some do not: the count is given
  Failed,      // a file-type or argument error (shown)
  Unreadable,  // a height file could not be read (shown)
};

// Counts the points of the region (centimetres, corners and spacing) that no height file
// of the project covers; cover keeps the files' rectangles for the coverage display.
HeightCoverage CheckHeightCoverage(const CQVProject& project, int32_t westCM, int32_t southCM,
                                   int32_t eastCM, int32_t northCM, int32_t stepCM,
                                   CQVMapCover& cover, int64_t& missing);

// The same count for a list of files of one kind (CQVMapCover::typeGrid or typeContour).
HeightCoverage CheckFileCoverage(int32_t kind, const std::vector<std::string>& files,
                                 int32_t westCM, int32_t southCM, int32_t eastCM,
                                 int32_t northCM, int32_t stepCM, CQVMapCover& cover,
                                 int64_t& missing);

// The warning for missing points of the named region ("site map region", "square
// calculation region").
void ShowUncoveredWarning(int64_t missing, const std::string& regionName);
