#include "gridviewer/heightmodification.h"

#include "foundation/files/saturate.h"
#include "foundation/geometry/pointinpolygon.h"
#include "foundation/threading/parallelfor.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

bool HoldsPoint(const CMapContour& c, double x, double y) {
  if (c.m_nPoints < 1 || c.m_Eastings.size() < static_cast<size_t>(c.m_nPoints) ||
      c.m_Northings.size() < static_cast<size_t>(c.m_nPoints))
    return false;
  if (x < c.m_dMinEasting || x > c.m_dMaxEasting || y < c.m_dMinNorthing || y > c.m_dMaxNorthing)
    return false;
  return PointInPolygon(x, y, c.m_Eastings.data(), c.m_Northings.data(), c.m_nPoints) != -1;
}

double HeightOf(const CMapContour& c, bool roughness) {
  return roughness ? c.m_dValue : c.m_dValue2;
}

// The stored value after setting or adding v (stored units); false leaves the point.
template <typename T>
bool ModifiedValue(T& cell, double v, int32_t mode, bool hasNoData, const uint8_t* rawNoData) {
  const bool missing = hasNoData && std::memcmp(&cell, rawNoData, sizeof(T)) == 0;
  if (mode == kHeightModAdd && missing) return false;  // a hole is no ground to build on
  if constexpr (std::is_integral_v<T>) {
    const int64_t w = RoundToInt32(v);
    const int64_t sum = mode == kHeightModAdd ? w + cell : w;
    cell = static_cast<T>(
        std::clamp<int64_t>(sum, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
  } else {
    cell = mode == kHeightModAdd ? static_cast<T>(v + cell) : static_cast<T>(v);
  }
  return true;
}

// Where one boundary meets the horizontal line through a row, found as PointInPolygon
// finds it for any point of that line: the crossings it counts, the vertices on the line
// and the edges along it. A point's answer then needs no pass over the edges.
struct RowCrossings {
  std::vector<double> counted;                  // sorted
  std::vector<double> touch;                    // vertices on the line, sorted
  std::vector<std::pair<double, double>> flat;  // an edge along the line: its two ends
};

void CrossingsAt(const CMapContour& c, double py, RowCrossings& out) {
  out.counted.clear();
  out.touch.clear();
  out.flat.clear();
  const int32_t n = c.m_nPoints;
  const double* x = c.m_Eastings.data();
  const double* y = c.m_Northings.data();
  for (int32_t j = 0; j < n; ++j) {
    const int32_t k = j + 1 == n ? 0 : j + 1;
    const double d1 = y[k] - py;
    const double d0 = y[j] - py;
    if (d1 * d0 < 0) {
      out.counted.push_back(x[j] - (x[k] - x[j]) * d0 / (d1 - d0));
    } else if (d0 == 0) {
      out.touch.push_back(x[j]);
      if (d1 == 0) out.flat.emplace_back(x[k], x[j]);
      const int32_t p = j == 0 ? n - 1 : j - 1;
      const double dp = y[p] - py;
      if ((d1 >= 0 && dp < 0) || (dp >= 0 && d1 < 0)) out.counted.push_back(x[j]);
    }
  }
  std::sort(out.counted.begin(), out.counted.end());
  std::sort(out.touch.begin(), out.touch.end());
}

// PointInPolygon's answer for a point of the line; points come in ascending x, and below
// counts the crossings at or left of the last one.
int Classify(const RowCrossings& rc, double px, size_t& below) {
  while (below < rc.counted.size() && rc.counted[below] <= px) ++below;
  if (below > 0 && rc.counted[below - 1] == px) return 0;
  if (!rc.touch.empty() && std::binary_search(rc.touch.begin(), rc.touch.end(), px)) return 0;
  for (const auto& [xk, xj] : rc.flat)
    if ((xk - px) * (xj - px) <= 0) return 0;
  return (rc.counted.size() - below) % 2 ? 1 : -1;
}

template <typename T>
bool ModifyPoint(T* row, int32_t i, const CMapContour& c, int32_t mode, bool roughness,
                 const HeightModRows& g) {
  T cell;
  std::memcpy(&cell, row + i, sizeof cell);
  if (!ModifiedValue(cell, g.valueFactor * HeightOf(c, roughness), mode, g.hasNoData, g.rawNoData))
    return false;
  std::memcpy(row + i, &cell, sizeof cell);
  return true;
}

// Rows are independent: bands of them go to the cores, each counting its own changes, so
// the result is that of one core.
constexpr int32_t kBandRows = 16;

template <class Band>
int64_t InBands(const HeightModRows& g, const Band& band) {
  const size_t bands = static_cast<size_t>((g.ny + kBandRows - 1) / kBandRows);
  std::vector<int64_t> changed(bands, 0);
  qvma::ParallelFor(
      bands,
      [&](size_t b) {
        const int32_t first = static_cast<int32_t>(b) * kBandRows;
        changed[b] = band(first, std::min(g.ny, first + kBandRows));
      },
      g.threads);
  int64_t total = 0;
  for (int64_t n : changed) total += n;
  return total;
}

// Point by point through every boundary: the plain way, for axes that do not ascend.
template <typename T>
int64_t ApplyRowsPlain(const CMapConList& set, int32_t mode, bool roughness,
                       const HeightModRows& g) {
  const int32_t count = set.GetCount();
  return InBands(g, [&](int32_t firstRow, int32_t endRow) {
    int64_t changed = 0;
    for (int32_t r = firstRow; r < endRow; ++r) {
      if (!g.rows[r]) continue;
      auto* row = static_cast<T*>(g.rows[r]);
      for (int32_t i = 0; i < g.nx; ++i) {
        // The last boundary of the set that holds the point wins.
        for (int32_t k = count - 1; k >= 0; --k) {
          const CMapContour* c = set.GetContour(static_cast<size_t>(k));
          if (!c || !HoldsPoint(*c, g.xAxis[i], g.yAxis[r])) continue;
          if (ModifyPoint(row, i, *c, mode, roughness, g)) ++changed;
          break;
        }
      }
    }
    return changed;
  });
}

// Row by row: each boundary's crossings of the row once, then its columns in order; the
// last boundary holding a point owns it.
template <typename T>
int64_t ApplyRows(const CMapConList& set, int32_t mode, bool roughness, const HeightModRows& g) {
  const float* xs = g.xAxis;
  if (!std::is_sorted(xs, xs + g.nx)) return ApplyRowsPlain<T>(set, mode, roughness, g);
  const int32_t count = set.GetCount();
  return InBands(g, [&](int32_t firstRow, int32_t endRow) {
    std::vector<int32_t> owner(static_cast<size_t>(g.nx));
    RowCrossings rc;
    int64_t changed = 0;
    for (int32_t r = firstRow; r < endRow; ++r) {
      if (!g.rows[r]) continue;
      const double y = g.yAxis[r];
      std::fill(owner.begin(), owner.end(), -1);
      bool any = false;
      for (int32_t k = 0; k < count; ++k) {
        const CMapContour* c = set.GetContour(static_cast<size_t>(k));
        if (!c || c->m_nPoints < 1 || c->m_Eastings.size() < static_cast<size_t>(c->m_nPoints) ||
            c->m_Northings.size() < static_cast<size_t>(c->m_nPoints) || y < c->m_dMinNorthing ||
            y > c->m_dMaxNorthing)
          continue;
        const float* first = std::lower_bound(xs, xs + g.nx, c->m_dMinEasting,
                                              [](float v, double e) { return double(v) < e; });
        const float* last = std::upper_bound(first, xs + g.nx, c->m_dMaxEasting,
                                             [](double e, float v) { return e < double(v); });
        if (first == last) continue;
        CrossingsAt(*c, y, rc);
        size_t below = 0;
        for (const float* x = first; x != last; ++x)
          if (Classify(rc, *x, below) != -1) {
            owner[static_cast<size_t>(x - xs)] = k;
            any = true;
          }
      }
      if (!any) continue;
      auto* row = static_cast<T*>(g.rows[r]);
      for (int32_t i = 0; i < g.nx; ++i)
        if (owner[static_cast<size_t>(i)] >= 0 &&
            ModifyPoint(row, i, *set.GetContour(static_cast<size_t>(owner[static_cast<size_t>(i)])),
                        mode, roughness, g))
          ++changed;
    }
    return changed;
  });
}

}  // namespace

bool ReadBoundaryFile(CMapConList& set, const std::string& path) {
  set.m_nDataType = CMapConList::dtBoundary;
  set.m_nContourType = CMapConList::ctRegion;
  int32_t error = 0;
  if (set.ReadFile(path, CMapConList::fmtOwn, false, -1, -1) < 0)
    error = set.m_nError;
  else if (set.m_nDataType != CMapConList::dtBoundary)
    error = CMapConList::errDataType;  // a height or roughness file is no set of boundaries
  else if (set.m_nContourType != CMapConList::ctRegion)
    error = CMapConList::errContourType;
  if (error == 0) return true;
  set.m_nError = error;
  if (error == CMapConList::errDataType)
    plat::MessageBox("The file being appended is not a boundary file.");
  else if (error == CMapConList::errContourType)
    plat::MessageBox("The file being appended is not of region contour type.");
  else
    plat::MessageBox("Error reading " + path + "\n\n" + set.GetErrorText());
  return false;
}

int32_t CountZeroHeightBoundaries(const CMapConList& set) {
  int32_t n = 0;
  for (int32_t k = 0; k < set.GetCount(); ++k)
    if (set.GetContour(static_cast<size_t>(k))->m_dValue2 == 0.0) ++n;
  return n;
}

void SetZeroHeightBoundaries(CMapConList& set, double height) {
  for (int32_t k = 0; k < set.GetCount(); ++k) {
    CMapContour* c = set.GetContour(static_cast<size_t>(k));
    if (c->m_dValue2 == 0.0) c->m_dValue2 = height;
  }
}

bool FindBoundaryHeight(const CMapConList* set, bool roughness, double x, double y,
                        double& height) {
  if (!set) return false;
  bool found = false;
  for (int32_t k = 0; k < set->GetCount(); ++k) {
    const CMapContour* c = set->GetContour(static_cast<size_t>(k));
    if (!c || !HoldsPoint(*c, x, y)) continue;
    height = HeightOf(*c, roughness);
    found = true;
  }
  return found;
}

int64_t ApplyHeightModification(const CMapConList& set, int32_t mode, bool roughness,
                                const HeightModRows& rows) {
  if (!rows.rows || !rows.xAxis || !rows.yAxis || rows.nx < 1 || rows.ny < 1) return 0;
  switch (rows.dataType) {
    case 2:
      return ApplyRows<int16_t>(set, mode, roughness, rows);
    case 3:
      return ApplyRows<int32_t>(set, mode, roughness, rows);
    case 4:
      return ApplyRows<float>(set, mode, roughness, rows);
    case 5:
      return ApplyRows<double>(set, mode, roughness, rows);
    default:
      return 0;  // byte grids keep their values
  }
}
