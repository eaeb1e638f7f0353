#pragma once
// Zones for the index and engine tests: closed region contours with a height.
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace zvitest {

// A closed zone through the points (the first repeated at the end), extents set.
inline CMapContour* AddZone(CMapConList& list, double height,
                            std::vector<std::pair<double, double>> pts) {
  auto z = std::make_unique<CMapContour>();
  z->m_nContourType = 3;
  z->m_dValue2 = height;
  pts.push_back(pts.front());
  for (const auto& p : pts) {
    z->m_Eastings.push_back(p.first);
    z->m_Northings.push_back(p.second);
  }
  z->m_nPoints = static_cast<int32_t>(pts.size());
  z->CalcExtents();
  return list.AddContour(std::move(z));
}

inline CMapContour* AddBox(CMapConList& list, double height, double w, double s, double e,
                           double n) {
  return AddZone(list, height, {{w, s}, {e, s}, {e, n}, {w, n}});
}

// Star-shaped (so often concave) zones around random centres, heights drawn from a mix of
// positive, negative, zero and near-zero values.
inline void AddRandomZones(CMapConList& list, std::mt19937& rng, int count, double west,
                           double east, double south, double north, double maxRadius) {
  std::uniform_real_distribution<double> ux(west - maxRadius, east + maxRadius);
  std::uniform_real_distribution<double> uy(south - maxRadius, north + maxRadius);
  std::uniform_real_distribution<double> ur(0.15, 1.0);
  std::uniform_int_distribution<int> nv(3, 11);
  const double heights[] = {12.5, 30.0, -8.0, 0.0, -1e-9, 4.0, 1e-9, 60.0};
  for (int i = 0; i < count; ++i) {
    const double cx = ux(rng), cy = uy(rng);
    const int n = nv(rng);
    std::vector<std::pair<double, double>> pts;
    for (int k = 0; k < n; ++k) {
      const double a = 2 * M_PI * k / n;
      const double r = maxRadius * ur(rng);
      pts.emplace_back(std::round(cx + r * std::cos(a)), std::round(cy + r * std::sin(a)));
    }
    AddZone(list, heights[i % 8], pts);
  }
}

}  // namespace zvitest
