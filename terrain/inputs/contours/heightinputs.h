#pragma once
// A project's height files as grids the grid builder can open. Grid files (file type 0)
// stand as they are. Contour files (file type 1), which the builder cannot open, are
// gridded first into one temporary grid over the build's region, in the build's
// coordinate divisor and value scale, with the default height where no contour reaches;
// the temporary grid goes when this object goes.
#include "terrain/inputs/contours/tempgrids.h"

#include <cstdint>
#include <string>
#include <vector>

class CMapRegion;

class CHeightInputGrids {
 public:
  enum : int32_t { typeGrids = 0, typeContours = 1 };

  // False, with the contour reader's or the grid's error text in error, when the contours
  // cannot be gridded; other file types pass through unchanged.
  bool Prepare(int32_t fileType, const std::vector<std::string>& files, const CMapRegion& region,
               double defaultHeight, int32_t divisor, int32_t valueScale, std::string& error);
  const std::vector<std::string>& Paths() const { return m_paths; }

 private:
  qvgrid::TempGridList m_temps;
  std::vector<std::string> m_paths;
};
