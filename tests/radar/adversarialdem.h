#pragma once
// Random terrains meant to catch a sight-line walk that skips what it must not: hills or
// rough ground, with single-node spikes, flat plateaus at whole metres (lines that graze
// them exactly), a valley below sea level and sheer steps. Millimetres, row-major, row 0
// south. Shared by the radar's and the ZVI's equality tests of their two walks.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace radartest {

inline std::vector<int32_t> AdversarialDem(int32_t nx, int32_t ny, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
  std::vector<double> m(size_t(nx) * ny, 0.0);
  auto at = [&](int32_t i, int32_t j) -> double& { return m[size_t(j) * nx + i]; };
  const int kind = pick(0, 3);
  const double base = pick(-20, 150);
  // Hills: Gaussian rises of random size.
  if (kind != 1) {
    const int hills = pick(3, 14);
    for (int h = 0; h < hills; ++h) {
      const double cx = unit(rng) * nx, cy = unit(rng) * ny, s = 1.5 + unit(rng) * nx / 5.0;
      const double height = -30 + unit(rng) * 180;
      for (int32_t j = 0; j < ny; ++j)
        for (int32_t i = 0; i < nx; ++i)
          at(i, j) += height * std::exp(-((i - cx) * (i - cx) + (j - cy) * (j - cy)) / (2 * s * s));
    }
  }
  // Rough ground: independent noise on every node.
  if (kind >= 1) {
    const double amplitude = kind == 1 ? 60 : 8;
    for (double& v : m) v += amplitude * unit(rng);
  }
  for (double& v : m) v += base;
  // Terraces: whole metres, or steps of ten.
  if (kind == 3)
    for (double& v : m) v = 10 * std::floor(v / 10);
  else if (pick(0, 1))
    for (double& v : m) v = std::round(v);
  // A valley below sea level.
  if (pick(0, 1)) {
    const double cx = unit(rng) * nx, cy = unit(rng) * ny, s = 2 + unit(rng) * nx / 6.0;
    const double depth = 20 + unit(rng) * 120;
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i)
        at(i, j) -= depth * std::exp(-((i - cx) * (i - cx) + (j - cy) * (j - cy)) / (2 * s * s));
  }
  // Plateaus: flat rectangles at a whole metre.
  for (int p = pick(0, 4); p > 0; --p) {
    const int32_t i0 = pick(0, nx - 1), j0 = pick(0, ny - 1);
    const int32_t i1 = std::min(nx - 1, i0 + pick(0, nx / 3)), j1 = std::min(ny - 1, j0 + pick(0, ny / 3));
    const double level = pick(-40, 220);
    for (int32_t j = j0; j <= j1; ++j)
      for (int32_t i = i0; i <= i1; ++i) at(i, j) = level;
  }
  // A sheer step along a random column or row.
  if (pick(0, 2) == 0) {
    const bool alongColumns = pick(0, 1);
    const int32_t edge = pick(1, (alongColumns ? nx : ny) - 1);
    const double rise = pick(-80, 80);
    for (int32_t j = 0; j < ny; ++j)
      for (int32_t i = 0; i < nx; ++i)
        if ((alongColumns ? i : j) >= edge) at(i, j) += rise;
  }
  // Spikes: single nodes far above their neighbours.
  for (int s = pick(0, 12); s > 0; --s) at(pick(0, nx - 1), pick(0, ny - 1)) += pick(20, 400);
  std::vector<int32_t> mm(m.size());
  for (size_t k = 0; k < m.size(); ++k) mm[k] = static_cast<int32_t>(std::lround(m[k] * 1000));
  return mm;
}

}  // namespace radartest
