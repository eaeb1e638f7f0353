#pragma once
// Grid files written for the grid view tests, and a grid view in a test frame.
#include "foundation/ui/gridview/gridview.h"
#include "platform/registry.h"
#include "terrain/grids/griddata.h"
#include "tests/mapview/ui/testframe.h"
#include "tests/terrain/ui/configfolders.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// A grid of nx by ny points from (x0, y0) at (dx, dy), in units of 1 / divisor metres, of
// nz levels; further dimension sizes and their axis values for flow grids.
struct GridSpec {
  std::string typeCode = "GTH1";
  int dataType = 4;
  int32_t nx = 3, ny = 3, nz = 1;
  int32_t x0 = 0, y0 = 0, dx = 100, dy = 100;
  int32_t divisor = 1;
  int32_t valueScale = 1;
  int16_t noData = 0;
  bool cellCentred = false;
  std::vector<int32_t> dims;                // all entries (nx, ny, ...), empty for none
  std::vector<std::vector<float>> further;  // axis values of dimensions 3, 4 ...
};

// The raw value at column i, row j (from 0, row 0 the south row) of a level (from 1).
using GridValues = std::function<double(int32_t i, int32_t j, int32_t level)>;

inline std::string WriteGrid(const std::string& path, const GridSpec& s, const GridValues& f) {
  CGridData g;
  const bool axes = !s.dims.empty();
  EXPECT_TRUE(g.CreateGrid(path, s.typeCode, s.dataType, s.nx, s.ny, s.nz, axes ? 4 : 0, 256,
                           axes ? static_cast<int32_t>(s.dims.size()) : 0,
                           axes ? s.dims.data() : nullptr));
  EXPECT_TRUE(g.SetXYZGrid(s.x0, s.y0, 1, s.x0 + s.dx * (s.nx - 1), s.y0 + s.dy * (s.ny - 1), s.nz,
                           s.dx, s.dy, 1, s.nx, s.ny, s.nz, s.divisor));
  g.Header().valueScale = s.valueScale;
  g.SetNoData(s.noData);
  g.SetCellCentred(s.cellCentred);
  const size_t size = s.dataType == 2 ? 2 : s.dataType == 5 ? 8 : 4;
  std::vector<uint8_t> row(size * static_cast<size_t>(s.nx));
  for (int32_t level = 1; level <= s.nz; ++level) {
    g.SetLevel(level);
    for (int32_t j = 0; j < s.ny; ++j) {
      for (int32_t i = 0; i < s.nx; ++i) {
        const double v = f(i, j, level);
        uint8_t* at = row.data() + size * static_cast<size_t>(i);
        if (s.dataType == 2) {
          const int16_t x = static_cast<int16_t>(v);
          std::memcpy(at, &x, size);
        } else if (s.dataType == 3) {
          const int32_t x = static_cast<int32_t>(v);
          std::memcpy(at, &x, size);
        } else if (s.dataType == 4) {
          const float x = static_cast<float>(v);
          std::memcpy(at, &x, size);
        } else {
          std::memcpy(at, &v, size);
        }
      }
      EXPECT_TRUE(g.WriteRow(j + 1, row.data()));
    }
  }
  if (axes) {
    std::vector<float> xs, ys;
    for (int32_t i = 0; i < s.nx; ++i) xs.push_back(float(double(s.x0 + s.dx * i) / s.divisor));
    for (int32_t j = 0; j < s.ny; ++j) ys.push_back(float(double(s.y0 + s.dy * j) / s.divisor));
    EXPECT_TRUE(g.WriteXCoordinates(xs.data()));
    EXPECT_TRUE(g.WriteYCoordinates(ys.data()));
    for (size_t k = 0; k < s.further.size(); ++k)
      EXPECT_TRUE(g.WriteAxisVector(static_cast<int32_t>(k) + 3, s.further[k].data()));
  }
  EXPECT_TRUE(g.CloseGrid(true));
  return path;
}

// Views write their display settings back when they go: each test starts from none.
inline void ClearGridSettings() {
  for (const char* key : {"Grid", "GridKm", "GridMm", "GridMinor", "GridLabel", "GridLabelKm",
                          "GridMajorColour", "GridMinorColour", "ContourColour", "ShadeScale",
                          "GridFontFixed", "GridFontColour", "GridFont", "GridFace"})
    plat::WriteProfileString("GRID", key, "");
}

// A grid view of a grid file in a test frame. The setup runs on the view before its
// initial update (display flags, load on demand ...).
class GridFrame {
public:
  explicit GridFrame(const std::string& path, std::function<void(CGridView&)> setup = {},
                     int width = 800, int height = 600) {
    ClearGridSettings();
    CGridData* grid = &m_Grid;
    frame = std::make_unique<TestFrame>(width, height, [grid, path, setup] {
      auto view = std::make_unique<CGridView>();
      view->m_pGridData = grid;
      view->m_strGridPath = path;
      view->m_nGridMode = 0;  // no grid lines over the shading
      if (setup) setup(*view);
      return std::unique_ptr<CMapView>(std::move(view));
    });
  }
  CGridView& View() const { return *static_cast<CGridView*>(frame->View()); }
  CGridData& Grid() { return m_Grid; }

  ConfigFolders m_Config;  // drawing reads the default contour configuration
  CGridData m_Grid;        // outlives the view
  std::unique_ptr<TestFrame> frame;
};

}  // namespace qvtest
