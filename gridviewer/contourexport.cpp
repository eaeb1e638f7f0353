/*
 * Turns a grid into a set of contour lines or roughness regions and writes it as a map file.
 * ExportContourFile has MakeExportSet fill the set, then picks the format and writes it. For
 * roughness, MakeExportSet first replaces missing points by the default value, and for region
 * output it converts the stepped lines afterwards. CountEdgeValues and EndTolerance work on the
 * grid alone; the first finds the commonest value on the border, the second how far apart line
 * ends may lie in the region conversion.
 */
#include "gridviewer/contourexport.h"

#include "gridviewer/steptoregion.h"

#include "terrain/contours/mapcondata.h"
#include "terrain/contours/mapconlinestore.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

template <class T>
void CountEdgeT(std::vector<EdgeValue>& table, const ContourGrid& g) {
  // The rows are untyped pointers, so T must match the grid's valueType; the switches in the
  // callers see to that.
  const T* const* rows = reinterpret_cast<const T* const*>(g.rows);
  auto visit = [&](int32_t i, int32_t j) {
    const double v = static_cast<double>(rows[j][i]);
    // NaN never equals itself, so a grid that marks missing points with NaN needs the second test.
    if (g.hasNoData && (v == g.noData || (std::isnan(v) && std::isnan(g.noData)))) return;
    for (EdgeValue& e : table)
      if (e.value == v) {
        ++e.count;
        return;
      }
    table.push_back({v, 1});
  };
  for (int32_t j : {0, g.nr - 1}) {
    for (int32_t i = 0; i < g.nc; ++i) visit(i, j);
    // With a single row the first and last row are the same, and the break keeps it from being
    // walked twice; the column loop below does likewise.
    if (g.nr == 1) break;
  }
  for (int32_t i : {0, g.nc - 1}) {
    for (int32_t j = 0; j < g.nr; ++j) visit(i, j);
    if (g.nc == 1) break;
  }
}

// The rows with missing points set to the fill value, in a copy; empty when the grid has
// no missing points.
template <class T>
std::vector<T> FilledT(const ContourGrid& g, double fill) {
  const T* const* rows = reinterpret_cast<const T* const*>(g.rows);
  std::vector<T> copy;
  // This doesn't look at hasNoData, so the caller must have checked that noData means something.
  auto missing = [&](T v) {
    const double d = static_cast<double>(v);
    return d == g.noData || (std::isnan(d) && std::isnan(g.noData));
  };
  bool any = false;
  for (int32_t j = 0; j < g.nr && !any; ++j)
    for (int32_t i = 0; i < g.nc && !any; ++i) any = missing(rows[j][i]);
  if (!any) return copy;
  copy.resize(static_cast<size_t>(g.nc) * static_cast<size_t>(g.nr));
  // An integer grid drops the fraction of the fill value: 0.5 becomes 0.
  const T with = static_cast<T>(fill);
  for (int32_t j = 0; j < g.nr; ++j)
    for (int32_t i = 0; i < g.nc; ++i) {
      const T v = rows[j][i];
      copy[static_cast<size_t>(j) * static_cast<size_t>(g.nc) + static_cast<size_t>(i)] =
          missing(v) ? with : v;
    }
  return copy;
}

// The grid with missing points counted as the fill value: the copy's bytes and rows.
struct FilledGrid {
  // The grid's rows point into the rows vector, whose entries point into these bytes. A copy of
  // the struct would still point at the original's storage, so it is filled in place and must
  // outlive the use of its grid.
  std::vector<uint8_t> bytes;
  std::vector<const void*> rows;
  ContourGrid grid;
};

template <class T>
bool FillInto(FilledGrid& out, const ContourGrid& g, double fill) {
  std::vector<T> copy = FilledT<T>(g, fill);
  // No missing points: the caller goes on with the original grid and saves the copy.
  if (copy.empty()) return false;
  out.bytes.resize(copy.size() * sizeof(T));
  std::memcpy(out.bytes.data(), copy.data(), out.bytes.size());
  out.rows.resize(static_cast<size_t>(g.nr));
  for (int32_t j = 0; j < g.nr; ++j)
    out.rows[static_cast<size_t>(j)] =
        out.bytes.data() + static_cast<size_t>(j) * static_cast<size_t>(g.nc) * sizeof(T);
  out.grid = g;
  out.grid.rows = out.rows.data();
  // The fill value may equal noData, so the flag is cleared to have the filled points contoured
  // like the others.
  out.grid.hasNoData = 0;
  return true;
}

}  // namespace

// Fills the table with the distinct border values and returns their number, with the commonest
// first and the others in no set order. It is 0 without rows or for a value type not listed here.
int32_t CountEdgeValues(std::vector<EdgeValue>& table, const ContourGrid& grid) {
  table.clear();
  if (!grid.rows || grid.nc < 1 || grid.nr < 1) return 0;
  switch (grid.valueType) {
    case 2:
      CountEdgeT<int16_t>(table, grid);
      break;
    case 3:
      CountEdgeT<int32_t>(table, grid);
      break;
    case 4:
      CountEdgeT<float>(table, grid);
      break;
    case 5:
      CountEdgeT<double>(table, grid);
      break;
    default:
      break;
  }
  size_t best = 0;
  // The strict comparison lets the value met first win a tie.
  for (size_t k = 1; k < table.size(); ++k)
    if (table[k].count > table[best].count) best = k;
  if (best > 0) std::swap(table[0], table[best]);
  return static_cast<int32_t>(table.size());
}

// A quarter of the smaller grid spacing, at most 1.1: a spacing of 2 gives 0.5, while one of 10
// gives 1.1 rather than 2.5. A grid with a single row or column has no spacing to divide by and
// keeps 1.1.
double EndTolerance(const ContourGrid& g) {
  double tolerance = 1.1;
  if (g.nc > 1 && g.nr > 1) {
    const double dx = std::fabs(g.x1 - g.x0) / (g.nc - 1);
    const double dy = std::fabs(g.y1 - g.y0) / (g.nr - 1);
    tolerance = std::min(tolerance, std::min(dx, dy) / 4);
  }
  return tolerance;
}

bool MakeExportSet(const ContourExportJob& job, CMapConData& set, std::string& error,
                   ContourOutput* progress) {
  error.clear();
  set.Clear();
  // A scale of practically zero, or NaN, counts as 1, since the default value is divided by it.
  const double scale = std::fabs(job.valueScale) > 2.220446049250313e-16 ? job.valueScale : 1.0;
  if (job.roughness) {
    set.m_nDataType = CMapConList::dtRoughness;
    set.m_nContourType = CMapConList::ctStepped;
    // The set holds scaled values, whereas missing points are filled with the unscaled default,
    // because they join the raw grid values. With a scale of 10, a default of 5 is 0.5 here and 5
    // in the grid.
    set.m_dDefaultValue = job.defaultValue / scale;
  } else {
    set.m_nDataType = CMapConList::dtHeight;
    set.m_nContourType = CMapConList::ctNormal;
    set.m_dDefaultValue = 0;
  }
  set.m_nDefaultType = 0;
  set.m_strTitle = job.title;
  set.m_nOriginEasting = set.m_nOriginNorthing = 0;
  set.m_nWest = job.west;
  set.m_nSouth = job.south;
  set.m_nEast = job.east;
  set.m_nNorth = job.north;

  CMapConLineStore store(set);
  CDrawContour dc;
  dc.Init();
  const bool regions = job.roughness && job.outputType == 0;
  if (job.roughness) {
    dc.m_bClassBoundaries = 1;
    // Steps along the border are asked for only when the lines are to become regions.
    dc.m_bBorderSteps = regions ? 1 : 0;
    // Missing points are of the default roughness.
    FilledGrid filled;
    bool copied = false;
    if (job.grid.hasNoData) {
      switch (job.grid.valueType) {
        case 2:
          copied = FillInto<int16_t>(filled, job.grid, job.defaultValue);
          break;
        case 3:
          copied = FillInto<int32_t>(filled, job.grid, job.defaultValue);
          break;
        case 4:
          copied = FillInto<float>(filled, job.grid, job.defaultValue);
          break;
        case 5:
          copied = FillInto<double>(filled, job.grid, job.defaultValue);
          break;
        default:
          break;
      }
    }
    dc.MakeContours(&store, copied ? filled.grid : job.grid, nullptr, 0, scale, progress);
  } else {
    dc.MakeContours(&store, job.grid, job.levels.data(), static_cast<int32_t>(job.levels.size()),
                    scale, progress);
  }
  if (regions) {
    CStepToRegion steps;
    // The conversion works on the lines already in the set, so it must follow MakeContours;
    // dropping the default regions in turn needs the converted set.
    if (!steps.Convert(set, EndTolerance(job.grid))) {
      error = steps.m_strError;
      return false;
    }
    // The outline lies on the grid's outer points.
    steps.DropDefaultRegions(set, job.grid.x0, job.grid.y0, job.grid.x1, job.grid.y1);
    set.m_nContourType = CMapConList::ctRegion;
  }
  return true;
}

bool ExportContourFile(const ContourExportJob& job, std::string& error, ContourOutput* progress) {
  CMapConData set;
  // The set is finished before the file is touched, so a failed conversion leaves whatever is at
  // the path as it was.
  if (!MakeExportSet(job, set, error, progress)) return false;
  const int32_t format = job.outputType == 1 ? CMapConList::fmtWaspMap : CMapConList::fmtOwn;
  if (!set.WriteFile(job.path, format, 0)) {
    error = set.GetErrorText();
    return false;
  }
  return true;
}
