// The binary grid file as the viewers open it: the store reads the axes and each level
// (at most four) and every row is walked; a plain grid reads rows into buffers of the
// size its header promises and looks values up across the extent.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/support/fuzzsupport.h"
#include "terrain/grids/dafile.h"
#include "terrain/grids/gridstore.h"

namespace {

volatile double g_sink;

void WalkStore(const std::string& path) {
  CGridStore s;
  if (!s.OpenGrid(path, {}, CDAFile::modeRead)) return;
  const int32_t nx = s.GetNx(), ny = s.GetNy();
  const int levels = std::min<int32_t>(s.GetLevelCount(), 4);
  for (int32_t level = 1; level <= levels; ++level) {
    if (!s.LoadData(level) || !s.HasRows()) continue;
    QV_FUZZ_CHECK(s.m_ppRows.size() >= static_cast<size_t>(ny));
    const size_t bytes = static_cast<size_t>(nx) * static_cast<size_t>(s.GetValueSize());
    double sum = 0;
    for (int32_t r = 0; r < ny; ++r) {
      const auto* row = static_cast<const uint8_t*>(s.GetRows()[r]);
      for (size_t i = 0; i < bytes; ++i) sum += row[i];
    }
    if (s.m_pX)
      for (int32_t i = 0; i < nx; ++i) sum += s.m_pX[i];
    if (s.m_pY)
      for (int32_t j = 0; j < ny; ++j) sum += s.m_pY[j];
    for (int k = 0; k <= 8; ++k)
      sum += s.GetValueAt(s.GetWest() + (s.GetEast() - s.GetWest()) * k / 8.0,
                          s.GetSouth() + (s.GetNorth() - s.GetSouth()) * k / 8.0);
    g_sink = sum + s.m_fMinValue + s.m_fMaxValue;
  }
  s.CloseGrid(false);
}

void WalkRows(const std::string& path) {
  CGridData g;
  if (!g.OpenGrid(path, {}, CDAFile::modeRead)) return;
  const int32_t nx = g.GetNx(), ny = g.GetNy();
  std::vector<uint8_t> row(static_cast<size_t>(std::max(nx, 0)) *
                           static_cast<size_t>(std::max(g.GetValueSize(), 0)));
  double sum = 0;
  for (int32_t r = 1; r <= ny && r <= 256; ++r)
    if (g.ReadRow(r, row.data()) > 0)
      for (uint8_t b : row) sum += b;
  for (int k = 0; k <= 16; ++k) {
    const double fx = g.GetWest() + (g.GetEast() - g.GetWest()) * k / 16.0;
    const double fy = g.GetSouth() + (g.GetNorth() - g.GetSouth()) * (16 - k) / 16.0;
    sum += g.GetValueAt(fx, fy) + g.GetScaledValueAt(fx, fy) + g.InterpolateAt(fx, fy);
  }
  g_sink = sum;
  g.CloseGrid(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string path = qvfuzz::WriteInput(data, size, "input.gth");
  WalkStore(path);
  WalkRows(path);
  return 0;
}
