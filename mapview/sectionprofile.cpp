#include "mapview/sectionprofile.h"

#include "mapview/heightgridsource.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A position closer than this to a grid line (in cells) lies on it, not across it.
constexpr double kOnLine = 1e-9;

// Cell and fraction of a position on an axis of n points (index space f), the cell kept
// inside the grid.
void SectionCell(double f, int32_t n, int32_t& cell, double& fraction) {
  cell = std::clamp(static_cast<int32_t>(std::floor(f)), 0, n - 2);
  fraction = f - cell;
}

}  // namespace

double SectionGrid::Cell(int32_t i, int32_t i2, int32_t j, int32_t j2, double u, double v) const {
  static const uint8_t kNoNoData[8] = {};
  return InterpolateGridCell(valueType, static_cast<const uint8_t*>(rows[j]),
                             static_cast<const uint8_t*>(rows[j2]), i + 1, i2 + 1, u, v, false,
                             false, kNoNoData);
}

bool CSectionProfile::CopyGrid(const CHeightGridSource& source) {
  m_Grid = SectionGrid{};
  if (!source.HasGridData()) return false;
  const void* const* rows = source.GetGridRows();
  const int32_t type = source.GetGridValueType();
  const int32_t nc = source.GetGridColumnCount();
  const int32_t nr = source.GetGridRowCount();
  // One row or one column has no cells to interpolate in.
  if (!rows || type < 2 || type > 5 || nc < 2 || nr < 2) return false;
  double x0, y0, xN, yN;
  source.GetGridCorners(x0, y0, xN, yN);
  const double cx = (xN - x0) / (nc - 1);
  const double cy = (yN - y0) / (nr - 1);
  if (!(cx > 0) || !(cy > 0) || !std::isfinite(cx) || !std::isfinite(cy)) return false;
  SectionGrid g;
  g.rows = rows;
  g.valueType = type;
  g.scale = source.GetGridValueScale() == 0 ? 1 : source.GetGridValueScale();
  g.columns = nc;
  g.rowCount = nr;
  g.x0 = x0;
  g.xN = xN;
  g.y0 = y0;
  g.yN = yN;
  g.cellX = cx;
  g.cellY = cy;
  m_Grid = g;
  return true;
}

double CSectionProfile::HeightAt(double x, double y) const {
  const SectionGrid& g = m_Grid;
  int32_t i, j;
  double u, v;
  SectionCell((x - g.x0) / g.cellX, g.columns, i, u);
  SectionCell((y - g.y0) / g.cellY, g.rowCount, j, v);
  return g.ToMetres(g.Cell(i, i + 1, j, j + 1, u, v));
}

double CSectionProfile::HeightOnRow(double x, int32_t j) const {
  const SectionGrid& g = m_Grid;
  int32_t i;
  double u;
  SectionCell((x - g.x0) / g.cellX, g.columns, i, u);
  j = std::clamp(j, 0, g.rowCount - 1);
  return g.ToMetres(g.Cell(i, i + 1, j, j, u, 0.0));
}

double CSectionProfile::HeightOnColumn(int32_t i, double y) const {
  const SectionGrid& g = m_Grid;
  int32_t j;
  double v;
  SectionCell((y - g.y0) / g.cellY, g.rowCount, j, v);
  i = std::clamp(i, 0, g.columns - 1);
  return g.ToMetres(g.Cell(i, i, j, j + 1, 0.0, v));
}

void CSectionProfile::Add(double x, double y, double height) {
  const size_t n = static_cast<size_t>(m_nSamples++);
  m_X[n] = x;
  m_Y[n] = y;
  m_Height[n] = height;
}

int32_t CSectionProfile::ComputeSection(const CHeightGridSource* source, int32_t x1, int32_t y1,
                                        int32_t x2, int32_t y2) {
  if (x1 == x2 && y1 == y2) return 0;
  // The previous samples stay unless this line can be sectioned; so does the grid.
  const SectionGrid previous = m_Grid;
  if (!source || !CopyGrid(*source)) {
    m_Grid = previous;
    return 0;
  }
  const SectionGrid& g = m_Grid;
  auto inside = [&g](int32_t x, int32_t y) {
    return x >= g.x0 && x <= g.xN && y >= g.y0 && y <= g.yN;
  };
  if (!inside(x1, y1) || !inside(x2, y2)) {
    m_Grid = previous;
    return 0;
  }

  const double dx = double(x2) - x1, dy = double(y2) - y1;
  // Lines crossed on each axis, the two ends and a reserve.
  const double bound = std::floor(std::fabs(dx) / g.cellX) + std::floor(std::fabs(dy) / g.cellY) +
                       kCapacityReserve;
  if (bound > std::numeric_limits<int32_t>::max() - kCapacityStep) {
    m_Grid = previous;
    return 0;
  }
  const int32_t needed = static_cast<int32_t>(bound);
  if (needed > m_nCapacity) {
    int32_t capacity = m_nCapacity;
    while (capacity < needed) capacity += kCapacityStep;
    for (std::vector<double>* a : {&m_X, &m_Y, &m_Distance, &m_Height, &m_Correction}) {
      std::vector<double>().swap(*a);
      a->assign(static_cast<size_t>(capacity), 0.0);
    }
    m_nCapacity = capacity;
  }
  m_nSamples = 0;

  Add(x1, y1, HeightAt(x1, y1));

  // Grid lines in index space: column k lies at x0 + k cx. The first line strictly
  // beyond the start in the direction of travel, and the test for one before the end.
  const double fx1 = (x1 - g.x0) / g.cellX, fx2 = (x2 - g.x0) / g.cellX;
  const double fy1 = (y1 - g.y0) / g.cellY, fy2 = (y2 - g.y0) / g.cellY;
  const int32_t kStep = dx > 0 ? 1 : -1;
  const int32_t mStep = dy > 0 ? 1 : -1;
  int32_t k = dx > 0 ? static_cast<int32_t>(std::floor(fx1 + kOnLine)) + 1
                     : static_cast<int32_t>(std::ceil(fx1 - kOnLine)) - 1;
  int32_t m = dy > 0 ? static_cast<int32_t>(std::floor(fy1 + kOnLine)) + 1
                     : static_cast<int32_t>(std::ceil(fy1 - kOnLine)) - 1;
  auto columnBefore = [&](int32_t c) {
    return dx > 0 ? c < fx2 - kOnLine : dx < 0 && c > fx2 + kOnLine;
  };
  auto rowBefore = [&](int32_t r) {
    return dy > 0 ? r < fy2 - kOnLine : dy < 0 && r > fy2 + kOnLine;
  };
  // Where along the line (0 at the start, 1 at the end) a row line is met.
  auto rowParameter = [&](int32_t r) { return (g.y0 + r * g.cellY - y1) / dy; };
  auto addRow = [&](int32_t r) {
    const double y = g.y0 + r * g.cellY;
    const double x = x1 + (y - y1) / dy * dx;
    Add(x, y, HeightOnRow(x, r));
  };

  while (columnBefore(k)) {
    const double x = g.x0 + k * g.cellX;
    const double t = (x - x1) / dx;
    // The row lines met before this column line come first.
    while (rowBefore(m) && rowParameter(m) < t) {
      addRow(m);
      m += mStep;
    }
    const double y = y1 + t * dy;
    Add(x, y, HeightOnColumn(k, y));
    k += kStep;
  }
  while (rowBefore(m)) {
    addRow(m);
    m += mStep;
  }

  Add(x2, y2, HeightAt(x2, y2));

  for (int32_t i = 0; i < m_nSamples; ++i) {
    const double ex = m_X[i] - x1, ny = m_Y[i] - y1;
    m_Distance[i] = i == 0 ? 0.0 : std::sqrt(ex * ex + ny * ny);
  }
  return m_nSamples;
}

double SectionCurvatureCoefficient(int32_t earthCurve, int32_t earthRefract, int32_t radiusKM,
                                   int32_t method, double factor, double coefficient) {
  // A radius or refraction factor that is not positive (a damaged profile) leaves out
  // what it would divide by.
  if (!earthCurve || radiusKM <= 0) return 0.0;
  double k = 1.0 / (double(radiusKM) * 2000.0);
  if (earthRefract) {
    if (method == 1)
      k *= 1.0 - 2.0 * coefficient;
    else if (factor > 0)
      k /= factor;
  }
  return k;
}
