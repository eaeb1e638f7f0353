#pragma once
// A grid file exported by the grid viewer's generic exporter, for the tests that check
// the export, or a reader of the exported formats, against GDAL.
#include "gridviewer/genericgrid.h"

#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>

#include <string>

namespace qvtest {

// Exports the grid file in the format (a CGenericGrid code) to out; returns out.
inline std::string ExportGrid(const std::string& grid, const std::string& out, int code) {
  CGridData g;
  EXPECT_TRUE(g.OpenGrid(grid, "", 0));
  CGenericGrid exporter(&g);
  EXPECT_TRUE(exporter.Export(out, code));
  return out;
}

}  // namespace qvtest
