#pragma once
// Small grids written through CGridData for the export and document tests.
#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct GridShape {
  std::string type = "GTH2";
  int dataType = 2;
  int32_t x0 = 0, y0 = 0, dx = 10, dy = 10, divisor = 1;
  int32_t valueScale = 1;
  int16_t noData = 0;  // 0 keeps the type's own
  int flags = -1;      // header layout flags (bit 0 raster); -1 keeps the type's own
  std::string title;
};

// A grid of the shape with the rows given south first (stored values, any type T matching
// the data type). Returns the path.
template <typename T>
std::string MakeGrid(const std::string& path, const GridShape& shape,
                     const std::vector<std::vector<T>>& rows) {
  const int32_t ny = static_cast<int32_t>(rows.size());
  const int32_t nx = static_cast<int32_t>(rows[0].size());
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, shape.type, shape.dataType, nx, ny, 1));
  EXPECT_TRUE(g.SetXYZGrid(shape.x0, shape.y0, 1, shape.x0 + shape.dx * (nx - 1),
                           shape.y0 + shape.dy * (ny - 1), 1, shape.dx, shape.dy, 1, nx, ny, 1,
                           shape.divisor));
  g.Header().valueScale = shape.valueScale;
  if (shape.noData != 0) g.SetNoData(shape.noData);
  if (shape.flags >= 0) g.Header().flags = static_cast<uint8_t>(shape.flags);
  if (!shape.title.empty()) g.SetTitle(shape.title);
  for (int32_t r = 1; r <= ny; ++r) EXPECT_TRUE(g.WriteRow(r, rows[r - 1].data()));
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

// LF text as the writers put it on disk.
inline std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace qvtest
