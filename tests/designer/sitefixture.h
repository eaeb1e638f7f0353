#pragma once
// Projects and height grids for the site-map and project document tests.
#include "datadocs/project/qvproject.h"
#include "foundation/geometry/mapregion.h"
#include "platform/paths.h"
#include "terrain/grids/dafile.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace dstest {

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : plat::ListFolder(folder)) names.push_back(e.name);
  std::sort(names.begin(), names.end());
  return names;
}

inline constexpr uint32_t kGridRead = CDAFile::modeRead | CDAFile::shareExclusive;

// An int16 height grid in whole metres over x0..x1, y0..y1 at the step, every point at
// the height (type code "GTH1" unless given).
inline std::string MakeHeightGrid(const std::string& path, int32_t x0, int32_t y0, int32_t x1,
                                  int32_t y1, int32_t step, int16_t height,
                                  const char* type = "GTH1", const std::string& title = {}) {
  const int32_t nx = (x1 - x0) / step + 1, ny = (y1 - y0) / step + 1;
  CGridData g;
  EXPECT_TRUE(g.CreateGrid(path, type, 2, nx, ny, 1));
  EXPECT_TRUE(g.SetXYZGrid(x0, y0, 1, x1, y1, 1, step, step, 1, nx, ny, 1, 1));
  if (!title.empty()) g.SetTitle(title);
  std::vector<int16_t> row(static_cast<size_t>(nx), height);
  for (int32_t r = 1; r <= ny; ++r) EXPECT_TRUE(g.WriteRow(r, row.data()));
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

// The values of a grid as heights in metres (value / scale), row by row from the south.
inline std::vector<std::vector<double>> ReadHeights(const std::string& path) {
  CGridData g;
  std::vector<std::vector<double>> rows;
  if (!g.OpenGrid(path, {}, kGridRead)) return rows;
  const double scale = g.GetValueScale();
  std::vector<uint8_t> buf(static_cast<size_t>(g.GetNx()) * g.GetValueSize());
  for (int32_t r = 1; r <= g.GetNy(); ++r) {
    g.ReadRow(r, buf.data());
    std::vector<double> row;
    for (int32_t c = 0; c < g.GetNx(); ++c) {
      double v = 0;
      if (g.GetDataType() == 3) {
        int32_t x;
        std::memcpy(&x, buf.data() + 4 * c, 4);
        v = x;
      } else {
        int16_t x;
        std::memcpy(&x, buf.data() + 2 * c, 2);
        v = x;
      }
      row.push_back(v / scale);
    }
    rows.push_back(row);
  }
  return rows;
}

// A project NH ("North Hill") in the folder, region 0..2000 m at 50 m, not written.
inline void SetUpProject(CQVProject& p, const std::string& folder, const std::string& abb = "NH") {
  p.SetPathName(folder + "/" + abb + ".QVP");
  p.m_strProjectName = "NORTHHILL";
  p.m_strAbbreviation = abb;
  p.m_header.Title = "North Hill";
  p.m_dDefaultHeight = 75;
}

}  // namespace dstest
