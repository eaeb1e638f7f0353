#pragma once
// Checks a drawing of contours against the grid they were traced from: the cells of the
// grid that a level crosses must show the contour's colour inside them, and cells far
// from every crossing must not. The grid is read by the test from its own file, so the
// expectation follows the data, whatever the grid holds.
#include "terrain/grids/griddata.h"

#include <QImage>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace qvtest {

// One level of a grid's values as the file stores them (the units contour levels are
// given in), row 0 the south row.
struct GridValues {
  int32_t nc = 0, nr = 0;
  double x0 = 0, y0 = 0, dx = 1, dy = 1;  // the first point and the spacing, metres
  std::vector<double> v;
  double At(int32_t c, int32_t r) const { return v[static_cast<size_t>(r) * nc + c]; }
};

// Reads level 1 of a grid file; empty (nc 0) when it cannot be read.
inline GridValues ReadGridValues(const std::string& path) {
  GridValues g;
  CGridData grid;
  if (!grid.OpenGrid(path, {}, CDAFile::modeRead)) return g;
  g.nc = grid.GetNx();
  g.nr = grid.GetNy();
  g.x0 = grid.GetX0();
  g.y0 = grid.GetY0();
  g.dx = g.nc > 1 ? (grid.GetX1() - g.x0) / (g.nc - 1) : 1;
  g.dy = g.nr > 1 ? (grid.GetY1() - g.y0) / (g.nr - 1) : 1;
  g.v.assign(static_cast<size_t>(g.nc) * g.nr, 0.0);
  for (int32_t r = 0; r < g.nr; ++r)
    for (int32_t c = 0; c < g.nc; ++c)
      g.v[static_cast<size_t>(r) * g.nc + c] =
          grid.GetValueAt(g.x0 + c * g.dx, g.y0 + r * g.dy);
  grid.CloseGrid();
  return g;
}

struct ContourCheck {
  int crossed = 0, crossedDrawn = 0;  // cells a level crosses, and those showing the colour
  int quiet = 0, quietDrawn = 0;      // cells with no crossing within one cell, and those
                                      // showing the colour all the same
};

// toPixel turns map metres into image pixels; isContour tells the contour's colour. Only
// cells that lie wholly inside the image and whose pixel square is at least 3 pixels wide
// count; a cell is crossed when its corners lie on both sides of a level.
inline ContourCheck CheckContours(const QImage& image, const GridValues& g,
                                  const std::vector<double>& levels,
                                  const std::function<QPointF(double, double)>& toPixel,
                                  const std::function<bool(QRgb)>& isContour) {
  ContourCheck out;
  if (g.nc < 2 || g.nr < 2 || levels.empty()) return out;
  // A level that a corner meets exactly may be drawn along the cell's edge or not: such
  // cells and their neighbours count neither way.
  auto crossedCell = [&](int32_t c, int32_t r, bool touching) {
    if (c < 0 || r < 0 || c >= g.nc - 1 || r >= g.nr - 1) return false;
    const double a = g.At(c, r), b = g.At(c + 1, r), d = g.At(c, r + 1), e = g.At(c + 1, r + 1);
    const double lo = std::min({a, b, d, e}), hi = std::max({a, b, d, e});
    for (double l : levels)
      if (touching ? lo <= l && hi >= l : lo < l && hi > l) return true;
    return false;
  };
  for (int32_t r = 0; r < g.nr - 1; ++r) {
    for (int32_t c = 0; c < g.nc - 1; ++c) {
      const QPointF p0 = toPixel(g.x0 + c * g.dx, g.y0 + r * g.dy);
      const QPointF p1 = toPixel(g.x0 + (c + 1) * g.dx, g.y0 + (r + 1) * g.dy);
      const int left = static_cast<int>(std::ceil(std::min(p0.x(), p1.x())));
      const int right = static_cast<int>(std::floor(std::max(p0.x(), p1.x())));
      const int top = static_cast<int>(std::ceil(std::min(p0.y(), p1.y())));
      const int bottom = static_cast<int>(std::floor(std::max(p0.y(), p1.y())));
      if (right - left < 3 || bottom - top < 3) continue;
      if (left < 0 || top < 0 || right >= image.width() || bottom >= image.height()) continue;
      bool drawn = false;
      for (int y = top; y <= bottom && !drawn; ++y)
        for (int x = left; x <= right && !drawn; ++x) drawn = isContour(image.pixel(x, y));
      if (crossedCell(c, r, false)) {
        ++out.crossed;
        out.crossedDrawn += drawn ? 1 : 0;
        continue;
      }
      bool near = false;
      for (int dr = -1; dr <= 1 && !near; ++dr)
        for (int dc = -1; dc <= 1 && !near; ++dc) near = crossedCell(c + dc, r + dr, true);
      if (near) continue;
      ++out.quiet;
      out.quietDrawn += drawn ? 1 : 0;
    }
  }
  return out;
}

}  // namespace qvtest
