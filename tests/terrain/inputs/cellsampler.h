#pragma once
// A plain bilinear sampler between cell centres for checking the ArcInfo readers: the
// cell pair at the edge is used beyond the last centres, and a node whose stencil gives a
// missing cell any weight has no value.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace qvtest {

struct CellSampler {
  int nx = 0, ny = 0;
  double x0 = 0, y0 = 0;  // centre of the south-west cell
  double dx = 0, dy = 0;
  std::vector<double> values;  // south row first
  std::vector<char> missing;

  double V(int i, int j) const { return values[static_cast<size_t>(j) * nx + i]; }
  bool M(int i, int j) const { return missing[static_cast<size_t>(j) * nx + i] != 0; }

  bool At(double x, double y, double& out) const {
    const double fx = (x - x0) / dx, fy = (y - y0) / dy;
    const int i = std::clamp(static_cast<int>(std::floor(fx)), 0, nx - 2);
    const int j = std::clamp(static_cast<int>(std::floor(fy)), 0, ny - 2);
    const double a = fx - i, b = fy - j;
    const double w[4] = {(1 - a) * (1 - b), a * (1 - b), (1 - a) * b, a * b};
    const int ci[4] = {i, i + 1, i, i + 1}, cj[4] = {j, j, j + 1, j + 1};
    out = 0;
    for (int k = 0; k < 4; ++k) {
      if (std::fabs(w[k]) <= 1e-9) continue;
      if (M(ci[k], cj[k])) return false;
      out += w[k] * V(ci[k], cj[k]);
    }
    return true;
  }
};

}  // namespace qvtest
