#pragma once
// Contour files for the gridding tests: a round hill's contours and rectangles of
// roughness regions, written as the suite's own contour files; and grids read back whole.
#include "foundation/geometry/mapregion.h"
#include "terrain/contours/mapcondata.h"
#include "terrain/grids/griddata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qvtest {

// peak metres high at (cx, cy), falling as exp(-(r / width)^2).
inline double HillHeight(double e, double n, double cx = 500, double cy = 500, double peak = 100,
                         double width = 300) {
  const double r = std::hypot(e - cx, n - cy);
  return peak * std::exp(-(r / width) * (r / width));
}

// The hill's contours every `interval` metres from `interval` up, closed circles of 360
// points, as an own height contour file.
inline std::string WriteHillContours(const std::string& path, double interval = 5,
                                     double defaultHeight = 0, double cx = 500, double cy = 500,
                                     double peak = 100, double width = 300) {
  CMapConData set;
  set.m_nDataType = CMapConList::dtHeight;
  set.m_nContourType = CMapConList::ctNormal;
  set.m_dDefaultValue = defaultHeight;
  for (double h = interval; h < peak; h += interval) {
    const double r = width * std::sqrt(std::log(peak / h));
    auto c = std::make_unique<CMapContour>(h, 361);
    for (int k = 0; k <= 360; ++k) {
      const double a = (k % 360) * M_PI / 180.0;
      c->m_Eastings.push_back(cx + r * std::cos(a));
      c->m_Northings.push_back(cy + r * std::sin(a));
    }
    c->CalcExtents();
    set.AddContour(std::move(c));
    set.RegisterContour(h, 0, static_cast<size_t>(set.GetCount() - 1));
  }
  EXPECT_EQ(set.WriteFile(path, 1201, 0), 1);
  return path;
}

struct RegionRect {
  double w, s, e, n, z0;
};

// Roughness regions (closed rectangles, later ones on top) over a default roughness.
inline std::string WriteRoughnessRegions(const std::string& path, const std::vector<RegionRect>& rects,
                                         double defaultZ0) {
  CMapConData set;
  set.m_nDataType = CMapConList::dtRoughness;
  set.m_nContourType = CMapConList::ctRegion;
  set.m_dDefaultValue = defaultZ0;
  for (const RegionRect& r : rects) {
    auto c = std::make_unique<CMapContour>(r.z0, 0, 5, CMapConList::ctRegion);
    c->m_Eastings = {r.w, r.e, r.e, r.w, r.w};
    c->m_Northings = {r.s, r.s, r.n, r.n, r.s};
    c->CalcExtents();
    set.AddContour(std::move(c));
    set.RegisterContour(r.z0, 0, static_cast<size_t>(set.GetCount() - 1));
  }
  EXPECT_EQ(set.WriteFile(path, 1201, 0), 1);
  return path;
}

inline CMapRegion Region(int32_t w, int32_t s, int32_t e, int32_t n, double spacing) {
  CMapRegion region;
  region.SetRegion(w, s, e, n);
  region.SetGridSpacing(spacing);
  return region;
}

// Every value of level 1, the southern row first, widened to 32 bits.
inline std::vector<int32_t> ReadGridValues(const std::string& path) {
  CGridData g;
  std::vector<int32_t> out;
  if (!g.OpenGrid(path, "", CDAFile::modeRead)) return out;
  std::vector<uint8_t> row(static_cast<size_t>(g.GetNx()) * 8 + 8);
  for (int32_t j = 1; j <= g.GetNy(); ++j) {
    if (g.ReadRow(j, row.data()) != g.GetNx()) return {};
    for (int32_t i = 0; i < g.GetNx(); ++i) {
      if (g.GetValueSize() == 4) {
        int32_t v;
        std::memcpy(&v, row.data() + 4 * i, 4);
        out.push_back(v);
      } else {
        int16_t v;
        std::memcpy(&v, row.data() + 2 * i, 2);
        out.push_back(v);
      }
    }
  }
  return out;
}

// The programs' contour height projects: a 900 m hill at (cx, cy), contours every 50 m
// out to about 1020 m from the top. A height built from them at (e, n), in metres, is
// within one interval of the hill.
constexpr double kHillTop = 900, kHillWidth = 600, kHillInterval = 50;
inline std::string WriteProgramHill(const std::string& path, double cx = 1000, double cy = 1000) {
  return WriteHillContours(path, kHillInterval, 0, cx, cy, kHillTop, kHillWidth);
}
inline void ExpectHillHeight(double e, double n, double metres, double cx = 1000, double cy = 1000) {
  EXPECT_NEAR(metres, HillHeight(e, n, cx, cy, kHillTop, kHillWidth), kHillInterval) << e << " " << n;
}

}  // namespace qvtest
