#include "gridviewer/heightmodification.h"

#include "foundation/pointinpolygon.h"
#include "foundation/saturate.h"
#include "platform/messagebox.h"
#include "terrain/contours/mapconlist.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>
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
    cell = static_cast<T>(std::clamp<int64_t>(sum, std::numeric_limits<T>::min(),
                                              std::numeric_limits<T>::max()));
  } else {
    cell = mode == kHeightModAdd ? static_cast<T>(v + cell) : static_cast<T>(v);
  }
  return true;
}

template <typename T>
int64_t ApplyRows(const CMapConList& set, int32_t mode, bool roughness, const HeightModRows& g) {
  // Boundaries by the rows they reach; visited last first, so the first that holds a
  // point is the one that wins.
  const int32_t count = set.GetCount();
  std::vector<const CMapContour*> active;
  active.reserve(static_cast<size_t>(count));
  int64_t changed = 0;
  for (int32_t r = 0; r < g.ny; ++r) {
    const double y = g.yAxis[r];
    active.clear();
    for (int32_t k = count - 1; k >= 0; --k) {
      const CMapContour* c = set.GetContour(static_cast<size_t>(k));
      if (c && c->m_nPoints > 0 && y >= c->m_dMinNorthing && y <= c->m_dMaxNorthing)
        active.push_back(c);
    }
    if (active.empty() || !g.rows[r]) continue;
    auto* row = static_cast<T*>(g.rows[r]);
    for (int32_t i = 0; i < g.nx; ++i) {
      const double x = g.xAxis[i];
      for (const CMapContour* c : active) {
        if (!HoldsPoint(*c, x, y)) continue;
        T cell;
        std::memcpy(&cell, row + i, sizeof cell);
        const double v = g.valueFactor * HeightOf(*c, roughness);
        if (ModifiedValue(cell, v, mode, g.hasNoData, g.rawNoData)) {
          std::memcpy(row + i, &cell, sizeof cell);
          ++changed;
        }
        break;
      }
    }
  }
  return changed;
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
