#pragma once
// Small grids written through the grid writer, a sink that records what the engine draws,
// and the sample's grid seen from the sample viewpoint.
#include "datadocs/viewpoint.h"
#include "photomontage/data/samplemontage.h"
#include "photomontage/horizon/horizonmodel.h"
#include "photomontage/horizon/horizonsink.h"
#include "terrain/grids/griddata.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <cstdint>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace hztest {

// A grid of nx by ny nodes from (x0, y0) at spacing d, heights in metres from the function,
// stored as 32-bit values (or 16-bit with type 2) at the given value scale.
inline bool MakeGrid(const std::string& path, int32_t nx, int32_t ny, int32_t x0, int32_t y0,
                     int32_t d, const std::function<double(double, double)>& height,
                     int32_t scale = 1000, int type = 3) {
  CGridData g;
  if (!g.CreateGrid(path, "GTH", type, nx, ny, 1)) return false;
  if (!g.SetXYZGrid(x0, y0, 0, x0 + d * (nx - 1), y0 + d * (ny - 1), 1, d, d, 1, nx, ny, 1, 1))
    return false;
  g.Header().valueScale = scale;
  const double s = scale == 0 ? 1.0 : scale > 0 ? scale : 1.0 / -scale;
  std::vector<int32_t> r32(nx);
  std::vector<int16_t> r16(nx);
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t i = 0; i < nx; ++i) {
      const double v = std::round(height(x0 + double(i) * d, y0 + double(j) * d) * s);
      r32[i] = static_cast<int32_t>(std::clamp(v, -2147483648.0, 2147483647.0));
      r16[i] = static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0));
    }
    if (!g.WriteRow(j + 1, type == 3 ? static_cast<const void*>(r32.data()) : r16.data())) return false;
  }
  return g.CloseGrid(true);
}

// Every primitive as text, and the line segments on their own.
class RecordingSink : public CHorizonSink {
 public:
  using Segment = std::tuple<int32_t, int32_t, int32_t, int32_t>;
  std::vector<Segment> segments;
  std::vector<std::vector<std::pair<int32_t, int32_t>>> polylines, fills;
  int32_t penKind = -1;
  std::vector<std::pair<int32_t, uint32_t>> pens;
  void SetPen(int32_t kind, uint32_t colour, int32_t) override {
    penKind = kind;
    pens.emplace_back(kind, colour);
  }
  void SetBrush(uint32_t, bool) override {}
  void MoveToAngle(int32_t x, int32_t y) override { cx_ = x, cy_ = y; }
  void LineToAngle(int32_t x, int32_t y) override {
    segments.emplace_back(cx_, cy_, x, y);
    cx_ = x, cy_ = y;
  }
  void Polyline(const int32_t* x, const int32_t* y, int32_t n) override {
    polylines.emplace_back();
    for (int32_t i = 0; i < n; ++i) polylines.back().emplace_back(x[i], y[i]);
    CHorizonSink::Polyline(x, y, n);
  }
  void FillPolygon(const int32_t* x, const int32_t* y, int32_t n) override {
    fills.emplace_back();
    for (int32_t i = 0; i < n; ++i) fills.back().emplace_back(x[i], y[i]);
  }
  void Text(int32_t, int32_t, const std::string&) override {}
  void MarkerSymbol(int32_t, int32_t, int32_t, int32_t) override {}

 private:
  int32_t cx_ = 0, cy_ = 0;
};

// A model over a grid file with a viewpoint, transformed and windowed for 1200 × 800.
inline void Prepare(CHorizonModel& m, CGridData& grid, const std::string& path) {
  m.m_pGrid = &grid;
  m.m_strGridPath = path;
  ASSERT_TRUE(m.LoadTerrain());
  m.TransformTerrain();
  m.SetAngleWindow(1200, 800);
}

// A private copy of the sample's grid: the engine opens its grid for itself alone, and
// other tests read the bundled one at the same time.
inline std::string SampleGrid() {
  struct Copy {
    std::string path = testing::TempDir() + "SampleHill_" + std::to_string(::getpid()) + ".GTH";
    Copy() {
      std::filesystem::copy_file(std::string(QV_SAMPLES_DIR) + "/Sample/SampleHill.GTH", path,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    ~Copy() { std::filesystem::remove(path); }
  };
  static const Copy copy;
  return copy.path;
}

// The sample viewpoint's values in the model (curvature as the viewpoint set's defaults).
inline void SetSampleView(CHorizonModel& m) {
  CViewPoint v;
  SetSampleViewpoint(v);
  m.SetViewpoint(v);
}

}  // namespace hztest
