/*
 * Shades a contour grid in bands of colour between levels, and draws feature contours as filled or
 * outlined shapes. Shade turns levels into test values, lets VisibleCells choose nodes and step,
 * then either ShadePixels writes bands straight into an image or ShadeT paints cells through
 * BandFill and Run. Both paths cut mixed cells by the same rules, so a change to CellPolygon or
 * the level loops of ShadeT needs its twin in InCellPolygon or BandInCell. DrawFeatureContours
 * stands apart and uses no levels.
 */
#include "terrain/ui/display/shadecontour.h"

#include "foundation/geometry/mapregion.h"
#include "foundation/globalvars.h"
#include "foundation/ui/gdihatch.h"
#include "foundation/threading/parallelfor.h"
#include "foundation/ui/progressbar.h"
#include "mapdata/search/huntindex.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/levels/arealist.h"
#include "terrain/levels/linelist.h"
#include "terrain/ui/display/drawmessage.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QProgressBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <vector>

namespace {

int32_t TruncatedToInt(double v) { return static_cast<int32_t>(v); }

// The status-bar progress of the main window, when it has one.
class ShadeProgress {
 public:
  // Prefers the main window that holds the active window, then the first one among the top-level
  // windows. If no usable bar is found or it will not start, m_pBar stays null and the other
  // methods do nothing.
  explicit ShadeProgress(bool show) {
    if (!show || !qApp) return;
    QWidget* main = QApplication::activeWindow();
    auto* window = qobject_cast<QMainWindow*>(main ? main->window() : nullptr);
    if (!window)
      for (QWidget* w : QApplication::topLevelWidgets())
        if ((window = qobject_cast<QMainWindow*>(w))) break;
    if (!window) return;
    m_pBar = dynamic_cast<CProgressBar*>(window->findChild<QStatusBar*>());
    if (m_pBar && !m_pBar->Start("Drawing:", 100)) m_pBar = nullptr;
  }
  ~ShadeProgress() {
    if (!m_pBar) return;
    m_pBar->End();
  }
  void Set(int32_t percent) {
    if (m_pBar && m_pBar->GetProgressCtrl()) m_pBar->GetProgressCtrl()->setValue(percent);
  }

 private:
  CProgressBar* m_pBar = nullptr;
};

// The pen and brush of each band: a solid brush and a width-0 pen of its colour, chosen
// only when the colour changes. One colour per band: one fewer than the levels.
class BandFill {
 public:
  // colours holds 0xRRGGBB while the context wants a ColorRef: 0xFF8000 becomes Rgb(255, 128, 0).
  // The saved pen and brush are read after the stock ones are selected, so the context is left
  // with a black pen and a null brush.
  BandFill(plat::DC* dc, const uint32_t* colours, int32_t bands) : m_pDC(dc) {
    m_Colours.reserve(static_cast<size_t>(bands));
    for (int32_t k = 0; k < bands; ++k) {
      const uint32_t c = colours[k];
      m_Colours.push_back(plat::Rgb((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF));
    }
    m_pDC->SelectStockObject(plat::NULL_BRUSH);
    m_pDC->SelectStockObject(plat::BLACK_PEN);
    m_SavedPen = m_pDC->GetPen();
    m_SavedBrush = m_pDC->GetBrush();
  }
  ~BandFill() {
    m_pDC->SelectPen(m_SavedPen);
    m_pDC->SelectBrush(m_SavedBrush);
  }
  void Use(int32_t band) {
    const plat::ColorRef c = m_Colours[static_cast<size_t>(band)];
    if (m_bSelected && c == m_nCurrent) return;
    m_pDC->SelectPen({plat::PS_SOLID, 0, c});
    m_pDC->SelectBrush({plat::BS_SOLID, c, 0});
    m_nCurrent = c;
    m_bSelected = true;
  }
  void Polygon(int32_t band, const plat::Point* pts, int n) {
    Use(band);
    m_pDC->Polygon(pts, n);
  }
  void Rect(int32_t band, int32_t l, int32_t b, int32_t r, int32_t t) {
    const plat::Point pts[4] = {{l, b}, {r, b}, {r, t}, {l, t}};
    Polygon(band, pts, 4);
  }

 private:
  plat::DC* m_pDC;
  std::vector<plat::ColorRef> m_Colours;
  plat::ColorRef m_nCurrent = 0;
  bool m_bSelected = false;
  plat::Pen m_SavedPen;
  plat::Brush m_SavedBrush;
};

// A row of cells that share one band, filled as one rectangle: the later cells would
// cover the earlier ones' overlap with the same colour.
struct Run {
  int32_t band = -1, left = 0, right = 0, bottom = 0, top = 0;
  void Flush(BandFill& fill) {
    if (band >= 0) fill.Rect(band, left, bottom, right, top);
    band = -1;
  }
  void Add(BandFill& fill, int32_t b, int32_t l, int32_t bt, int32_t r, int32_t t) {
    // Cells reach past their right edge, so a neighbour starts inside the run: 100 to 160 followed
    // by 150 to 210 becomes 100 to 210. A cell that starts left of the run flushes it.
    if (band == b && bottom == bt && top == t && l >= left && l <= right) {
      right = std::max(right, r);
      return;
    }
    Flush(fill);
    band = b, left = l, right = r, bottom = bt, top = t;
  }
};

// The part of a cell on the other side of level L from corner A (Algorithms of the cell
// polygon); nothing when no corner lies there.
void CellPolygon(BandFill& fill, int32_t band, double a, double b, double c, double d, double x,
                 double y, double w, double h, double L) {
  // Each corner above L adds its weight, and a d above L flips the code, so a pattern and its
  // opposite share one case. With L = 20, b = 30 and the others 10 give 3, the triangle at b; b =
  // 10 and the others 30 give 6, then 9 - 6 = 3 again. Code 1 means all corners lie on one side
  // and nothing is painted.
  int code = 1 + (a > L) + 2 * (b > L) + 4 * (c > L);
  if (d > L) code = 9 - code;
  // Code 7 is the saddle, with b and c across from a and d. When b is exactly on L the part is cut
  // down to the triangle at c, without a strip reaching across the cell to point B; c on L leaves
  // only the triangle at b.
  if (code == 7) {
    if (L == b)
      code = 5;
    else if (L == c)
      code = 3;
  }
  // Linear interpolation of where L crosses each edge. These are lambdas because the division is
  // valid only when the edge's corners lie on different sides of L; each case calls just those for
  // the edges it cuts.
  auto pab = [&] { return plat::Point{TruncatedToInt(x + w * (L - a) / (b - a)), TruncatedToInt(y)}; };
  auto pac = [&] { return plat::Point{TruncatedToInt(x), TruncatedToInt(y + h * (L - a) / (c - a))}; };
  auto pcd = [&] { return plat::Point{TruncatedToInt(x + w * (L - c) / (d - c)), TruncatedToInt(y + h)}; };
  auto pbd = [&] { return plat::Point{TruncatedToInt(x + w), TruncatedToInt(y + h * (L - b) / (d - b))}; };
  const plat::Point B{TruncatedToInt(x + w), TruncatedToInt(y)}, C{TruncatedToInt(x), TruncatedToInt(y + h)},
      D{TruncatedToInt(x + w), TruncatedToInt(y + h)};
  switch (code) {
    case 2: {
      const plat::Point p[5] = {pab(), pac(), C, D, B};
      fill.Polygon(band, p, 5);
      break;
    }
    case 3: {
      const plat::Point p[3] = {pab(), pbd(), B};
      fill.Polygon(band, p, 3);
      break;
    }
    case 4: {
      const plat::Point p[4] = {pac(), pbd(), D, C};
      fill.Polygon(band, p, 4);
      break;
    }
    case 5: {
      const plat::Point p[3] = {pac(), pcd(), C};
      fill.Polygon(band, p, 3);
      break;
    }
    case 6: {
      const plat::Point p[4] = {pab(), pcd(), D, B};
      fill.Polygon(band, p, 4);
      break;
    }
    case 7: {
      const plat::Point p[6] = {pab(), pac(), C, pcd(), pbd(), B};
      fill.Polygon(band, p, 6);
      break;
    }
    case 8: {
      const plat::Point p[3] = {pcd(), pbd(), D};
      fill.Polygon(band, p, 3);
      break;
    }
    default:
      break;
  }
}

// The visible rows and columns and the step, as the line drawing chooses them.
struct Visit {
  int32_t r0 = 0, r1 = 0, c0 = 0, c1 = 0, step = 1;
};

Visit VisibleCells(const plat::DC& dc, const ContourGrid& g, const ContourView& clip, bool whole,
                   int32_t nStep) {
  Visit v;
  v.r1 = g.nr - 1;
  v.c1 = g.nc - 1;
  const double dx = (g.x1 - g.x0) / (g.nc - 1), dy = (g.y1 - g.y0) / (g.nr - 1);
  const double left = std::min(clip.left, clip.right), right = std::max(clip.left, clip.right);
  const double lower = std::min(clip.lower, clip.upper), upper = std::max(clip.lower, clip.upper);
  if (!whole) {
    auto clampTo = [](double t, int32_t hi) {
      if (!(t > 0)) return 0;
      return t >= hi ? hi : static_cast<int32_t>(t);
    };
    // Rows and columns run the other way when the drawing rectangle is turned.
    auto span = [&](double from, double to, double origin, double d, int32_t hi, int32_t& a,
                    int32_t& b) {
      double p = (from - origin) / d, q = (to - origin) / d;
      if (p > q) std::swap(p, q);
      // The first node is rounded down and the last goes one further, to keep partly visible
      // cells. With origin 0, spacing 50 and a clip from 120 to 260, p = 2.4 and q = 5.2 give
      // nodes 2 to 6. A clip well off the grid gives a equal to b, and Shade draws nothing.
      a = clampTo(std::trunc(p), hi);
      b = clampTo(std::trunc(q) + 1, hi);
    };
    span(lower, upper, g.y0, dy, g.nr - 1, v.r0, v.r1);
    span(left, right, g.x0, dx, g.nc - 1, v.c0, v.c1);
  }
  // A step of 2 or more is used as given, even for the whole grid. A step of 1 is fitted to the
  // screen unless the whole grid is drawn; 0 or less visits each node.
  if (nStep >= 2) {
    v.step = nStep;
  } else if (nStep == 1 && !whole) {
    plat::Size size{TruncatedToInt(right - left), TruncatedToInt(upper - lower)};
    plat::LogicalToDeviceSize(size, dc);
    const bool wide = size.cx > size.cy;
    // Aims at about one cell per device unit along the longer side, taken as at least 100. The
    // first loop raises s until the cells fit, the second lowers it while under 80 percent are
    // left. With p = 1000, 5000 cells give step 5; 1500 cells give 2, but 750 is under 800, so the
    // step returns to 1.
    const int32_t p = std::max<int32_t>(wide ? size.cx : size.cy, 100);
    const int32_t c = wide ? v.c1 - v.c0 : v.r1 - v.r0;
    int32_t s = 1;
    while (s < c && c / s > p) ++s;
    while (s > 1 && c / s < (8 * p) / 10) --s;
    v.step = std::max(s, 1);
  }
  return v;
}

template <class T>
void ShadeT(plat::DC* dc, const ContourGrid& g, BandFill& fill, const std::vector<double>& tests,
            const Visit& v, bool block, bool classes, ShadeProgress& progress) {
  const T* const* rows = reinterpret_cast<const T* const*>(g.rows);
  const int32_t count = static_cast<int32_t>(tests.size());
  const double dx = (g.x1 - g.x0) / (g.nc - 1), dy = (g.y1 - g.y0) / (g.nr - 1);
  std::vector<int32_t> cols;
  // Nodes are counted from v.c0, and v.c1 is added whatever the step so that the visible edge is
  // covered; the last cell may be narrower. Nodes 2 to 9 with step 3 give 2, 5, 8, 9.
  for (int32_t i = v.c0; i < v.c1; i += v.step) cols.push_back(i);
  cols.push_back(v.c1);
  const size_t n = cols.size();
  // An index outside the bands is brought to the first or last one, so no cell is left blank.
  // Shade's demand for two levels keeps the clamp bounds in order.
  auto bandOf = [&](double value) {
    return std::clamp(HuntIndex(tests.data(), count, value), 0, count - 2);
  };
  std::vector<int32_t> lower(n), upper(n);
  auto bandRow = [&](int32_t j, std::vector<int32_t>& out) {
    for (size_t q = 0; q < n; ++q) out[q] = bandOf(static_cast<double>(rows[j][cols[q]]));
  };
  bandRow(v.r0, lower);
  Run run;
  for (int32_t j = v.r0; j < v.r1; j += v.step) {
    const int32_t j2 = std::min(j + v.step, v.r1);
    bandRow(j2, upper);
    if (v.r1 > v.r0) progress.Set((j - v.r0) * 100 / (v.r1 - v.r0));
    const double y = g.y0 + j * dy, h = (j2 - j) * dy;
    const T* south = rows[j];
    const T* north = rows[j2];
    for (size_t q = 0; q + 1 < n; ++q) {
      const int32_t i = cols[q], i2 = cols[q + 1];
      const double x = g.x0 + i * dx, w = (i2 - i) * dx;
      const int32_t a = lower[q], b = lower[q + 1], c = upper[q], d = upper[q + 1];
      if (classes) {
        const int32_t x0 = TruncatedToInt(x), y0 = TruncatedToInt(y), x1 = TruncatedToInt(x + w + 1.5),
                      y1 = TruncatedToInt(y + h + 1.5);
        if (a == b && a == c && a == d) {
          run.Add(fill, a, x0, y0, x1, y1);
          continue;
        }
        // The pending run must be painted first: it overlaps this cell's left edge and would cover
        // it if flushed later.
        run.Flush(fill);
        // One bit per edge whose corners differ. 3, 6, 9 and 12 mean that a, c, b or d alone
        // stands apart from three equal corners: the common band fills the cell and the odd corner
        // gets a triangle to the edge midpoints. With a = 2 and b = c = d = 5, e is 1 + 2 = 3.
        // Other patterns, and block mode, split the cell into quarters.
        const int e = (a != b) + 2 * (a != c) + 4 * (c != d) + 8 * (b != d);
        const int32_t mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        if (!block && e == 3) {
          fill.Rect(d, x0, y0, x1, y1);
          const plat::Point t[3] = {{x0, y0}, {mx, y0}, {x0, my}};
          fill.Polygon(a, t, 3);
        } else if (!block && e == 6) {
          fill.Rect(a, x0, y0, x1, y1);
          const plat::Point t[3] = {{x0, my}, {mx, y1}, {x0, y1}};
          fill.Polygon(c, t, 3);
        } else if (!block && e == 9) {
          fill.Rect(a, x0, y0, x1, y1);
          const plat::Point t[3] = {{mx, y0}, {x1, y0}, {x1, my}};
          fill.Polygon(b, t, 3);
        } else if (!block && e == 12) {
          fill.Rect(a, x0, y0, x1, y1);
          const plat::Point t[3] = {{x1, my}, {x1, y1}, {mx, y1}};
          fill.Polygon(d, t, 3);
        } else {
          fill.Rect(a, x0, y0, x1, y1);
          fill.Rect(b, mx, y0, x1, my);
          fill.Rect(c, x0, my, mx, y1);
          fill.Rect(d, mx, my, x1, y1);
        }
        continue;
      }
      // The cell reaches 10 units beyond its right and upper edges, which the next cells
      // paint over, so no seam shows between cells.
      const int32_t ix = TruncatedToInt(x), iy = TruncatedToInt(y), r = TruncatedToInt(x + w + 0.5) + 10,
                    t = TruncatedToInt(y + h + 0.5) + 10;
      if (a == b && a == c && a == d) {
        run.Add(fill, a, ix, iy, r, t);
        continue;
      }
      run.Flush(fill);
      fill.Rect(a, ix, iy, r, t);
      if (block) {
        const int32_t mx = (r - 10 + ix) / 2, my = (t - 10 + iy) / 2;
        fill.Rect(b, mx, iy, r, my);
        fill.Rect(c, ix, my, mx, t);
        fill.Rect(d, mx, my, r, t);
        continue;
      }
      const double A = static_cast<double>(south[i]), B = static_cast<double>(south[i2]),
                   C = static_cast<double>(north[i]), D = static_cast<double>(north[i2]);
      const int32_t lo = std::min(std::min(a, b), std::min(c, d));
      const int32_t hi = std::max(std::max(a, b), std::max(c, d));
      // Higher levels are painted upward, then lower ones downward, each over the last. Take tests
      // 10, 20, 30, 40 and corners a = 25, b = 12, c = 35, d = 25 in bands 1, 0, 2, 1. Level 30
      // puts band 2 on the triangle at c, level 20 puts band 0 on the triangle at b, and level 10
      // has all corners on one side and paints nothing.
      for (int32_t k = a + 1; k <= hi; ++k)
        CellPolygon(fill, k, A, B, C, D, x, y, w, h, tests[static_cast<size_t>(k)]);
      if (lo < a)
        for (int32_t k = a; k >= lo; --k)
          CellPolygon(fill, k > 0 ? k - 1 : 0, A, B, C, D, x, y, w, h,
                      tests[static_cast<size_t>(k)]);
    }
    // Run does not paint when it is destroyed, so without this the uniform cells at the end of the
    // last row would be lost.
    run.Flush(fill);
    std::swap(lower, upper);
  }
  (void)dc;
}

// ------------------------------------------------------------ shading by pixel

// Whether point (x, y) of the unit cell (x east, y north, corners a = (0, 0) south-west,
// b east of it, c north of it, d north-east) lies in the part CellPolygon fills for level L:
// the side of the chords between the edge crossings away from corner A, or the corner
// triangle the chord cuts off.
bool InCellPolygon(double A, double B, double C, double D, double L, double x, double y) {
  // The same code as in CellPolygon, ties included. If the two drift apart, an image and a
  // printout of one grid show different shapes.
  int code = 1 + (A > L) + 2 * (B > L) + 4 * (C > L);
  if (D > L) code = 9 - code;
  if (code == 7) {
    if (L == B)
      code = 5;
    else if (L == C)
      code = 3;
  }
  // The side of the line from p to q that point (x, y) lies on, against that of corner r.
  auto sameSide = [&](double px, double py, double qx, double qy, double rx, double ry) {
    const double ex = qx - px, ey = qy - py;
    // Cross products whose sign tells the side. With L = 20, B = 30 and the other corners 10, the
    // chord runs from (0.5, 0) to (1, 0.5); corner b gives -0.25, point (0.9, 0.1) gives -0.15 and
    // is inside, point (0.2, 0.5) gives 0.4 and is outside.
    const double s = ex * (y - py) - ey * (x - px);
    const double t = ex * (ry - py) - ey * (rx - px);
    return (s > 0) == (t > 0);
  };
  const auto fab = [&] { return (L - A) / (B - A); };  // south edge, from a
  const auto fac = [&] { return (L - A) / (C - A); };  // west edge, from a
  const auto fcd = [&] { return (L - C) / (D - C); };  // north edge, from c
  const auto fbd = [&] { return (L - B) / (D - B); };  // east edge, from b
  switch (code) {
    case 2:  // all but the triangle at a
      return !sameSide(fab(), 0, 0, fac(), 0, 0);
    case 3:  // the triangle at b
      return sameSide(fab(), 0, 1, fbd(), 1, 0);
    case 4:  // the northern part, beyond the chord from the west to the east edge
      return sameSide(0, fac(), 1, fbd(), 0, 1);
    case 5:  // the triangle at c
      return sameSide(0, fac(), fcd(), 1, 0, 1);
    case 6:  // the eastern part, beyond the chord from the south to the north edge
      return sameSide(fab(), 0, fcd(), 1, 1, 0);
    case 7:  // all but the triangles at a and d
      return !sameSide(fab(), 0, 0, fac(), 0, 0) && !sameSide(fcd(), 1, 1, fbd(), 1, 1);
    case 8:  // the triangle at d
      return sameSide(fcd(), 1, 1, fbd(), 1, 1);
    default:
      return false;
  }
}

// The band the polygons of one cell leave at a point of it: the corner a's band, then the
// parts beyond each level up to the highest corner's, then those below down to the lowest,
// each painted over the ones before.
int32_t BandInCell(int32_t a, int32_t lo, int32_t hi, double A, double B, double C, double D,
                   const std::vector<double>& tests, double x, double y) {
  int32_t band = a;
  for (int32_t k = a + 1; k <= hi; ++k)
    if (InCellPolygon(A, B, C, D, tests[static_cast<size_t>(k)], x, y)) band = k;
  if (lo < a)
    for (int32_t k = a; k >= lo; --k)
      if (InCellPolygon(A, B, C, D, tests[static_cast<size_t>(k)], x, y)) band = k > 0 ? k - 1 : 0;
  return band;
}

// Where each pixel centre along one axis falls among the visited nodes: the cell (the
// index of its first node, -1 outside them) and the fraction across it.
void PixelCells(int32_t pixels, double origin, double scale, double gridOrigin, double spacing,
                const std::vector<int32_t>& nodes, std::vector<int32_t>& cell,
                std::vector<double>& fraction) {
  cell.assign(static_cast<size_t>(pixels), -1);
  fraction.assign(static_cast<size_t>(pixels), 0.0);
  const int32_t n = static_cast<int32_t>(nodes.size());
  for (int32_t p = 0; p < pixels; ++p) {
    // The pixel centre goes back through the mapping to logical units, then to node units, where g
    // = 8.5 is halfway between nodes 8 and 9.
    const double logical = (p + 0.5 - origin) / scale;
    const double g = (logical - gridOrigin) / spacing;
    if (!(g >= nodes.front() && g <= nodes.back())) continue;
    // The nodes grow evenly but for the last step: the cell by division, then fixed up.
    int32_t q = nodes.size() > 1 ? static_cast<int32_t>((g - nodes.front()) / (nodes[1] - nodes[0])) : 0;
    // A centre exactly on the last node takes the cell before it, with fraction 1. With nodes 2,
    // 5, 8, 9, g = 8.5 gives 6.5 / 3, so q = 2, and the fraction is 0.5 of the short last cell. At
    // least two nodes are needed, which Shade's range check ensures.
    q = std::clamp(q, 0, n - 2);
    while (q > 0 && g < nodes[static_cast<size_t>(q)]) --q;
    while (q + 2 < n && g >= nodes[static_cast<size_t>(q) + 1]) ++q;
    cell[static_cast<size_t>(p)] = q;
    fraction[static_cast<size_t>(p)] =
        (g - nodes[static_cast<size_t>(q)]) / (nodes[static_cast<size_t>(q) + 1] - nodes[static_cast<size_t>(q)]);
  }
}

// Shades straight into the pixels of an image the context paints on without a transform:
// each pixel centre takes the band the cell polygons give that point, so the cost goes
// with the pixels, not with the polygons. False (nothing drawn) for any other target.
template <class T>
bool ShadePixelsT(plat::DC& dc, const ContourGrid& g, const uint32_t* colours,
                  const std::vector<double>& tests, const Visit& v, bool block) {
  QPainter* painter = dc.Painter();
  // Direct writes bypass what the painter would apply, so no transform, clip, raster operation or
  // composition mode may be in force. These checks and the two below come before the first write,
  // so after false the caller can still draw polygons on an untouched image.
  if (!painter || dc.IsPrinting() || !painter->device() ||
      painter->device()->devType() != QInternal::Image || !dc.DeviceTransform().isIdentity() ||
      painter->hasClipping() || dc.GetROP2() != plat::R2_COPYPEN ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  auto* image = static_cast<QImage*>(painter->device());
  // An opaque pixel has the same 32-bit value in all three formats, since premultiplying by alpha
  // 0xFF changes nothing.
  if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32 &&
      image->format() != QImage::Format_ARGB32_Premultiplied)
    return false;
  const int32_t W = image->width(), H = image->height();
  if (W <= 0 || H <= 0) return true;
  // The unrounded mapping: device = origin + scale * logical.
  double ox = 0, oy = 0;
  dc.Map().LPtoDP(ox, oy);
  const double sx = dc.Map().ScaleX(), sy = dc.Map().ScaleY();
  if (!(std::fabs(sx) > 0) || !(std::fabs(sy) > 0)) return false;

  std::vector<int32_t> cols, rows;
  for (int32_t i = v.c0; i < v.c1; i += v.step) cols.push_back(i);
  cols.push_back(v.c1);
  for (int32_t j = v.r0; j < v.r1; j += v.step) rows.push_back(j);
  rows.push_back(v.r1);
  const double dx = (g.x1 - g.x0) / (g.nc - 1), dy = (g.y1 - g.y0) / (g.nr - 1);
  std::vector<int32_t> pixelCol, pixelRow;
  std::vector<double> tx, ty;
  PixelCells(W, ox, sx, g.x0, dx, cols, pixelCol, tx);
  PixelCells(H, oy, sy, g.y0, dy, rows, pixelRow, ty);

  const int32_t count = static_cast<int32_t>(tests.size());
  const T* const* values = reinterpret_cast<const T* const*>(g.rows);
  const size_t nc = cols.size(), nr = rows.size();
  // The band of every visited node, row by row.
  std::vector<int16_t> bands(nc * nr);
  qvma::ParallelFor(nr, [&](size_t r) {
    const T* row = values[rows[r]];
    for (size_t q = 0; q < nc; ++q)
      bands[r * nc + q] = static_cast<int16_t>(std::clamp(
          HuntIndex(tests.data(), count, static_cast<double>(row[cols[q]])), 0, count - 2));
  });
  std::vector<QRgb> rgb(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) rgb[static_cast<size_t>(k)] = 0xFF000000u | (colours[k] & 0xFFFFFF);

  // Each call writes one scan line and reads tables that no longer change. Pixels outside the
  // visited nodes have index -1 and keep what the image held.
  qvma::ParallelFor(static_cast<size_t>(H), [&](size_t py) {
    const int32_t r = pixelRow[py];
    if (r < 0) return;
    const int16_t* south = &bands[static_cast<size_t>(r) * nc];
    const int16_t* north = south + nc;
    const T* southValues = values[rows[static_cast<size_t>(r)]];
    const T* northValues = values[rows[static_cast<size_t>(r) + 1]];
    const double y = ty[py];
    auto* line = reinterpret_cast<QRgb*>(image->scanLine(static_cast<int>(py)));
    for (int32_t px = 0; px < W; ++px) {
      const int32_t q = pixelCol[static_cast<size_t>(px)];
      if (q < 0) continue;
      const int32_t a = south[q], b = south[q + 1], c = north[q], d = north[q + 1];
      int32_t band = a;
      if (a != b || a != c || a != d) {
        const double x = tx[static_cast<size_t>(px)];
        if (block) {
          band = x < 0.5 ? (y < 0.5 ? a : c) : (y < 0.5 ? b : d);
        } else {
          const int32_t i = cols[static_cast<size_t>(q)], i2 = cols[static_cast<size_t>(q) + 1];
          band = BandInCell(a, std::min(std::min(a, b), std::min(c, d)),
                            std::max(std::max(a, b), std::max(c, d)),
                            static_cast<double>(southValues[i]), static_cast<double>(southValues[i2]),
                            static_cast<double>(northValues[i]), static_cast<double>(northValues[i2]),
                            tests, x, y);
        }
      }
      line[px] = rgb[static_cast<size_t>(band)];
    }
  });
  return true;
}

bool ShadePixels(plat::DC& dc, const ContourGrid& g, const uint32_t* colours,
                 const std::vector<double>& tests, const Visit& v, bool block) {
  switch (g.valueType) {
    case 2:
      return ShadePixelsT<int16_t>(dc, g, colours, tests, v, block);
    case 3:
      return ShadePixelsT<int32_t>(dc, g, colours, tests, v, block);
    case 4:
      return ShadePixelsT<float>(dc, g, colours, tests, v, block);
    default:
      return ShadePixelsT<double>(dc, g, colours, tests, v, block);
  }
}

}  // namespace

void CShadeContour::DrawShades(plat::DC* dc, const ContourGrid& grid, const uint32_t* colours,
                               const double* levels, int32_t count, const ContourView& clip,
                               int32_t block) {
  if (m_bClassBoundaries) {
    DrawClassShades(dc, grid, colours, levels, count, clip, block);
    return;
  }
  Shade(dc, grid, colours, levels, count, clip, block, false);
}

void CShadeContour::DrawClassShades(plat::DC* dc, const ContourGrid& grid, const uint32_t* colours,
                                    const double* levels, int32_t count, const ContourView& clip,
                                    int32_t block) {
  Shade(dc, grid, colours, levels, count, clip, block, true);
}

void CShadeContour::Shade(plat::DC* dc, const ContourGrid& grid, const uint32_t* colours,
                          const double* levels, int32_t count, const ContourView& clip,
                          int32_t block, bool classes) {
  // Bad input draws nothing and reports nothing. Two nodes each way make one cell and keep nc - 1
  // and nr - 1, the divisors of the spacings, above 0; two levels make the first band.
  if (!dc || !grid.rows || grid.nc < 2 || grid.nr < 2 || !colours || !levels || count < 2) return;
  if (grid.valueType < 2 || grid.valueType > 5) return;
  std::vector<double> tests(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) {
    const double L = levels[k];
    // Class levels drop by a thousandth of their size, so a value stored slightly under its class
    // still falls into it: 0.03 is tested as 0.02997 and -10 as -10.01. A level of 0 stays 0.
    tests[static_cast<size_t>(k)] = classes ? L - std::fabs(L * 0.001) : NudgedLevel(L);
  }
  const bool whole = dc->IsPrinting() || m_bAllLevels;
  const Visit v = VisibleCells(*dc, grid, clip, whole, m_nStep);
  if (v.r0 >= v.r1 || v.c0 >= v.c1) return;
  // Class shading takes the polygon path, because ShadePixels has no form of its corner triangles.
  // The pixel path selects no pen or brush and shows no progress, as both are set up after it.
  if (!classes && ShadePixels(*dc, grid, colours, tests, v, block != 0)) return;
  BandFill fill(dc, colours, count - 1);
  ShadeProgress progress(m_bProgress != 0);
  switch (grid.valueType) {
    case 2:
      ShadeT<int16_t>(dc, grid, fill, tests, v, block != 0, classes, progress);
      break;
    case 3:
      ShadeT<int32_t>(dc, grid, fill, tests, v, block != 0, classes, progress);
      break;
    case 4:
      ShadeT<float>(dc, grid, fill, tests, v, block != 0, classes, progress);
      break;
    default:
      ShadeT<double>(dc, grid, fill, tests, v, block != 0, classes, progress);
      break;
  }
}

// ------------------------------------------------------------------------ features

namespace {

// A ColorRef keeps red in its low byte, ARGB above green, so the channels are moved and alpha is
// set to opaque: 0x0000FF becomes 0xFFFF0000.
uint32_t Argb(uint32_t colorRef) {
  return 0xFF000000u | (plat::GetRValue(colorRef) << 16) | (plat::GetGValue(colorRef) << 8) |
         plat::GetBValue(colorRef);
}

// The 8 x 8 pattern of a hatch brush: the colour on a transparent ground.
QImage HatchPattern(int32_t hatch, uint32_t argb) {
  QImage img(8, 8, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int i = 0; i < 8; ++i) {
    auto set = [&](int x, int y) { img.setPixel(x, y, argb); };
    switch (hatch) {
      case 0:  // horizontal
        set(i, 0);
        break;
      case 1:  // vertical
        set(0, i);
        break;
      case 2:  // forward diagonal
        set(i, i);
        break;
      case 3:  // backward diagonal
        set(7 - i, i);
        break;
      case 4:  // cross
        set(i, 0), set(0, i);
        break;
      default:  // diagonal cross
        set(i, i), set(7 - i, i);
        break;
    }
  }
  return img;
}

plat::DashStyle DashOf(int32_t style) {
  switch (style) {
    case 1:
      return plat::DashStyle::Dash;
    case 2:
      return plat::DashStyle::Dot;
    case 3:
      return plat::DashStyle::DashDot;
    case 4:
      return plat::DashStyle::DashDotDot;
    default:
      return plat::DashStyle::Solid;
  }
}

}  // namespace

// Draws in list order, so later contours lie over earlier ones. Each takes its look from its
// feature code through the area and line lists or, when the code is 0, from its own four
// attributes. The fill comes before the outline so that the outline stays on top.
void CShadeContour::DrawFeatureContours(plat::DC* dc, const CMapRegion* region,
                                        const CMapConList& data, const CMapContour* selected) {
  if (!dc) return;
  const CLineList lines;
  const CAreaList areas;
  const int32_t iconScale = GetGlobalVars().SmallIconScale;
  for (int k = 0; k < data.GetCount(); ++k) {
    const CMapContour* contour = data.GetContour(static_cast<size_t>(k));
    if (!contour) continue;
    // The smallest of the count and the two array lengths is used, and a negative count becomes 0,
    // so neither array is read past its end.
    const size_t n = std::min<size_t>({static_cast<size_t>(std::max(contour->m_nPoints, 0)),
                                       contour->m_Eastings.size(), contour->m_Northings.size()});
    if (n < 1) continue;
    int32_t c = contour->m_nFeatureLow;
    const bool own = c == 0;
    const int32_t areaWord = contour->m_nAttribute1, lineWord = contour->m_nAttribute3;
    if (own) c = (areaWord >= 1 ? 100 : 0) + (lineWord > 0 ? 1 : 0);

    std::vector<plat::GpPoint> pts;
    pts.reserve(n + 1);
    for (size_t p = 0; p < n; ++p) {
      const double e = contour->m_Eastings[p], nn = contour->m_Northings[p];
      if (region) {
        // Rounds to whole metres, then to whole drawing units. With origin 1000 and 2 metres per
        // unit, 1234.6 becomes 1235, then 235 / 2 = 117.5, and adding 0.5 and cutting gives 118. A
        // scale that is not positive counts as 1.
        const double per = region->GetMetresPerUnit() > 0 ? region->GetMetresPerUnit() : 1.0;
        pts.push_back({std::trunc((std::trunc(e + 0.5) - region->GetOriginX()) / per + 0.5),
                       std::trunc((std::trunc(nn + 0.5) - region->GetOriginY()) / per + 0.5)});
      } else {
        pts.push_back({std::round(e), std::round(nn)});
      }
    }
    pts.push_back(pts.front());
    dc->GpSetSmoothing(false);

    if (c >= 100) {
      int kind = -1;  // 0 solid, 2 hatch
      int32_t hatch = 0;
      uint32_t colour = 0;
      if (own) {
        // The part above the low byte selects the fill and the low byte the hatch: 1 is solid, 515
        // = 2 * 256 + 3 is hatch 3. Other selectors leave the area unfilled.
        kind = areaWord / 256 == 0 ? 0 : (areaWord / 256 == 2 ? 2 : -1);
        hatch = areaWord & 0xFF;
        colour = static_cast<uint32_t>(contour->m_nAttribute2);
      } else if (const CArea* area = areas.FindArea(c)) {
        if (area->m_nFillStyle == CArea::solidFill) {
          kind = 0;
        } else if (area->m_nFillStyle != CArea::noFill) {
          kind = 2;
          hatch = area->m_nFillStyle;
        }
        colour = area->GetColour();
      }
      const int np = static_cast<int>(pts.size());
      if (kind == 0) {
        dc->GpFillPolygon(Argb(colour), pts.data(), np);
      } else if (kind == 2) {
        // Up to a scale of 150 the 8 x 8 pattern is used, above it an image from CGdiHatch. When
        // no image comes back a message is raised, and the outline is still drawn.
        if (iconScale <= 150) {
          dc->GpFillPolygon(HatchPattern(hatch, Argb(colour)), pts.data(), np);
        } else {
          CGdiHatch holder;
          if (QImage* image = holder.HatchImage(hatch, Argb(colour)))
            dc->GpFillPolygon(*image, pts.data(), np);
          else
            ShowDrawMessage("Failure loading hatch image.", dc);
        }
      }
    }

    if (c % 100 > 0) {
      int32_t units = 0, dash = 0;
      uint32_t colour = 0;
      bool draw = true;
      if (own) {
        // The width units lie above the low byte and the dash in bits 1 to 7: 1029 = 4 * 256 + 5
        // gives 4 units, a pen 12 wide, and 514 % 128 = 2, a dotted line.
        units = lineWord / 256;
        dash = (lineWord / 2) % 128;
        colour = static_cast<uint32_t>(contour->m_nAttribute4);
      } else if (const CLine* line = lines.FindLine(c % 100)) {
        units = line->m_nWidth / 4 + 1;
        dash = line->m_nPenStyle;
        colour = line->GetColour();
        draw = dash != CLine::noLine;
      } else {
        draw = false;
      }
      if (draw) {
        plat::GpPen pen;
        pen.argb = Argb(colour);
        pen.width = 3.0 * units;
        pen.dash = DashOf(dash);
        // The selection replaces colour, width and dash alike. It applies only when a line is
        // drawn, so a selected contour without one gets just the squares below.
        if (contour == selected) {
          pen.argb = 0xFF000000u;
          pen.width = 6.0;
          pen.dash = plat::DashStyle::Solid;
        }
        // With an area the repeated first point is included and closes the outline; a line alone
        // leaves it out and ends at its own last point.
        const int np = static_cast<int>(c >= 100 ? pts.size() : pts.size() - 1);
        dc->GpDrawLines(pen, pts.data(), np);
      }
    }
    if (contour == selected) {
      // Only the n real points are marked, so the first is not painted twice; the offset of 12
      // centres each square of 24.
      for (size_t p = 0; p < n; ++p)
        dc->GpFillRectangle(0xFF000000u, pts[p].x - 12, pts[p].y - 12, 24, 24);
    }
  }
}
