#pragma once
// The model half of the grid viewer's contour file export: the count of the roughness
// values along the grid's edge (the default roughness proposed), and the export itself,
// which traces the loaded plane into a contour set and writes it as the suite's own
// contour file or as a WAsP map. Roughness grids shown with their roughness-change
// contours give stepped lines (WAsP) or closed, nested roughness areas (own format).
#include "terrain/levels/drawcontour.h"

#include <cstdint>
#include <string>
#include <vector>

class CMapConData;

// A value of the grid's edge (raw units) and the number of edge points holding it.
struct EdgeValue {
  double value = 0;
  int32_t count = 0;
};

// Counts the values of the first and last row, then of the first and last column (a
// single row or column once; corners count twice), reading the rows by their value type;
// points holding the no-data value (grid.hasNoData) are left out. The most frequent
// value (the first on a tie) goes to the front. Returns the number of distinct values.
int32_t CountEdgeValues(std::vector<EdgeValue>& table, const ContourGrid& grid);

struct ContourExportJob {
  // The loaded plane with the grid's own first and last points (metres) as x0..y1 and its
  // no-data value; lines never cross cells with a missing corner.
  ContourGrid grid;
  double valueScale = 1.0;  // raw units per contour unit
  bool roughness = false;   // a roughness grid shown with its roughness-change contours
  int32_t outputType = 0;   // 0 own contour file, 1 WAsP map
  std::string path;
  std::string title;
  double defaultValue = 0;     // raw; missing roughness points count as this value
  std::vector<double> levels;  // raw, for heights
  int32_t west = 0, south = 0, east = 0, north = 0;  // the view's map region
};

// The coincidence tolerance of line ends: 1.1 units, or a quarter of the smaller spacing
// when that is less.
double EndTolerance(const ContourGrid& grid);

// Traces the job into the set (cleared first) as the export writes it; for roughness in
// the own format the areas are closed and nested. False with the error text when the
// areas cannot be closed (nothing is kept then).
bool MakeExportSet(const ContourExportJob& job, CMapConData& set, std::string& error,
                   ContourOutput* progress = nullptr);
// MakeExportSet, then the write. False with the error text (the region conversion's or
// the writer's); nothing is written then.
bool ExportContourFile(const ContourExportJob& job, std::string& error,
                       ContourOutput* progress = nullptr);
