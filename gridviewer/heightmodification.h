#pragma once
// Heights set or raised inside closed boundary contours (a quarry, a dam, a forest block),
// applied to the rows of a grid plane held in memory. The boundaries come from a boundary
// contour file (data type 4, region contours); each carries its height above ground as
// its second value, and its roughness as its level. Where boundaries overlap the last one
// of the set wins; a point on a boundary's line counts as inside it.
#include <cstdint>
#include <string>

class CMapConList;

// The rows of one plane lent for modification: data type 1 to 5 (byte grids are left as
// they are), row 0 the south row, the map coordinates of the columns and rows, the stored
// units per real unit, and the missing value as the rows hold it (8 bytes of the type).
struct HeightModRows {
  int32_t dataType = 0;
  void* const* rows = nullptr;
  int32_t nx = 0, ny = 0;
  const float* xAxis = nullptr;
  const float* yAxis = nullptr;
  double valueFactor = 1.0;
  bool hasNoData = false;
  uint8_t rawNoData[8] = {};
  uint32_t threads = 0;  // cores to use, 0 all (1 for a one-core reference)
};

enum : int32_t { kHeightModSet = 0, kHeightModAdd = 1 };

// Reads a boundary file (the suite's own contour format) into the set, replacing what it
// held. False with the message shown: "The file being appended is not a boundary file."
// (15204) for a file of another data type, "... not of region contour type." (15205) for
// other contours, else "Error reading " with the path and the set's error text.
bool ReadBoundaryFile(CMapConList& set, const std::string& path);

// Boundaries whose height (second value) is exactly 0, and giving all of them a height.
int32_t CountZeroHeightBoundaries(const CMapConList& set);
void SetZeroHeightBoundaries(CMapConList& set, double height);

// The height of the last boundary holding the point (its level for a roughness grid);
// false when none holds it or the set is empty or absent.
bool FindBoundaryHeight(const CMapConList* set, bool roughness, double x, double y, double& height);

// Sets (kHeightModSet) or adds (kHeightModAdd) the boundary heights, in stored units
// rounded half away from zero for integer grids, at every point a boundary holds. In add
// mode a point holding the missing value stays missing; integer results saturate at the
// type's range. Returns the number of points changed.
int64_t ApplyHeightModification(const CMapConList& set, int32_t mode, bool roughness,
                                const HeightModRows& rows);
