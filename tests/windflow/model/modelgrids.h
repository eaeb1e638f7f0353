#pragma once
// Model grids as the run driver writes them (float values, x and y axes in metres about
// the domain centre) and the component grids read back, for the flow model's tests.
#include "platform/files.h"
#include "terrain/grids/griddata.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace flowtest {

inline bool WriteModelGrid(const std::string& path, const char* type, int ni, int nj, float spacing,
                           const std::function<float(int, int)>& value) {
  CGridData g;
  const int32_t dims[3] = {ni, nj, 1};
  if (!g.CreateGrid(path, type, 4, ni, nj, 1, 4, 256, 3, dims)) return false;
  g.SetXYZGrid(1, 1, 1, ni, nj, 1, 1, 1, 1, ni, nj, 1, 1);
  std::vector<float> xs(ni), ys(nj), row(ni);
  for (int i = 0; i < ni; ++i) xs[i] = (i - ni / 2) * spacing;
  for (int j = 0; j < nj; ++j) ys[j] = (j - nj / 2) * spacing;
  const float zero = 0;
  if (!g.FillAllRecords(&zero) || !g.WriteXCoordinates(xs.data()) || !g.WriteYCoordinates(ys.data()) ||
      !g.WriteLevelCoordinates(&zero))
    return false;
  for (int j = 0; j < nj; ++j) {
    for (int i = 0; i < ni; ++i) row[i] = value(i, j);
    if (!g.WriteRow(j + 1, row.data())) return false;
  }
  return g.CloseGrid(true);
}

// Level k (1-based) of a component grid: ni nj floats after the 256-byte header.
inline std::vector<float> ReadComponentLevel(const std::string& path, int ni, int nj, int k) {
  plat::File f;
  std::vector<float> v(static_cast<size_t>(ni) * nj);
  if (!f.Open(path, plat::OpenMode::Read) ||
      !f.Seek(256 + int64_t{k - 1} * ni * nj * 4) || f.Read(v.data(), v.size() * 4) != v.size() * 4)
    return {};
  return v;
}

}  // namespace flowtest
