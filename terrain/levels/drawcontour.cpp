#include "terrain/levels/drawcontour.h"

#include "foundation/mapregion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr double kEps = 2.220446049250313e-16;
constexpr size_t kInitialPoints = 1024;

// Cell edges of the level walk: AB lower, AC left, CD upper, BD right.
enum Edge : int { AB = 0, AC = 1, CD = 2, BD = 3 };
constexpr int kOpposite[4] = {CD, BD, AB, AC};
constexpr int kStepI[4] = {0, -1, 0, 1};
constexpr int kStepJ[4] = {-1, 0, 1, 0};

// Exit edge for a cell code and entry edge; -1 where the code has no crossing there.
constexpr int kExit[9][4] = {
    {-1, -1, -1, -1},         {-1, -1, -1, -1},
    /* 2 */ {AC, AB, -1, -1},
    /* 3 */ {BD, -1, -1, AB},
    /* 4 */ {-1, BD, -1, AC},
    /* 5 */ {-1, CD, AC, -1},
    /* 6 */ {CD, -1, AB, -1},
    /* 7 */ {AC, AB, BD, CD},
    /* 8 */ {-1, -1, BD, CD},
};

// Visited marks of the walk: one bit a piece of line in the cell; a saddle holds two
// pieces (AB-AC and CD-BD), so that the second is traced as well.
constexpr uint8_t kFull[9] = {1, 1, 1, 1, 1, 1, 1, 3, 1};
inline uint8_t SegmentBit(int code, int edge) {
  return code == 7 && (edge == CD || edge == BD) ? 2 : 1;
}

// The segments a cell's code draws, as pairs of edges.
struct Segments {
  int count;
  int edges[4];
};
constexpr Segments kSegments[9] = {
    {0, {}},       {0, {}},       {1, {AB, AC}},         {1, {AB, BD}}, {1, {AC, BD}},
    {1, {AC, CD}}, {1, {AB, CD}}, {2, {AB, AC, CD, BD}}, {1, {CD, BD}},
};

// The cell code of the level walk. A corner counts as above when its value exceeds the
// test level; a saddle whose B or C lies exactly on it is taken as the single corner case.
inline int CellCode(double a, double b, double c, double d, double r) {
  int code = 1 + (a > r) + 2 * (b > r) + 4 * (c > r);
  if (d > r) code = 9 - code;
  if (code == 7) {
    if (r == b) return 5;
    if (r == c) return 3;
  }
  return code;
}

// Corner values and position of one cell, and the crossings of a level on its edges.
struct Cell {
  double a, b, c, d;
  double xa, ya, w, h;
  ContourPoint Crossing(int edge, double r) const {
    switch (edge) {
      case AB:
        return {xa + w * (r - a) / (b - a), ya};
      case AC:
        return {xa, ya + h * (r - a) / (c - a)};
      case CD:
        return {xa + w * (r - c) / (d - c), ya + h};
      default:
        return {xa + w, ya + h * (r - b) / (d - b)};
    }
  }
};

template <class T>
struct Rows {
  const T* const* rows;
  double operator()(int32_t i, int32_t j) const { return static_cast<double>(rows[j][i]); }
};

// Class boundaries: edge flags of a cell, and the junction mark.
enum : uint8_t { kLower = 1, kLeft = 2, kUpper = 4, kRight = 8, kJunction = 64 };

template <class T>
inline bool Differ(T a, T b) {
  if constexpr (std::is_floating_point_v<T>)
    return std::fabs(static_cast<double>(a) - static_cast<double>(b)) > 1.1920929e-7;
  else
    return a != b;
}

int LowestFlag(uint8_t f, bool withRight) {
  if (f & kLower) return kLower;
  if (f & kLeft) return kLeft;
  if (f & kUpper) return kUpper;
  if (withRight && (f & kRight)) return kRight;
  return 0;
}

uint8_t OppositeFlag(int f) {
  switch (f) {
    case kLower:
      return kUpper;
    case kLeft:
      return kRight;
    case kUpper:
      return kLower;
    default:
      return kLeft;
  }
}

int32_t RoundHalfAway(double v) {
  return static_cast<int32_t>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

}  // namespace

double NudgedLevel(double level) {
  if (std::fabs(level) < 1.1920928955078125e-7) return 1.1920928955078125e-6;
  return level + std::fabs(level * 1e-5);
}

bool IsNearLevel(double value, const double* levels, int32_t count) {
  const double t = std::fabs(value) > 1e-6 ? std::fabs(value) / 1000 : kEps;
  for (int32_t k = 0; k < count; ++k)
    if (std::fabs(value - levels[k]) < t) return true;
  return false;
}

CDrawContour::CDrawContour() { Init(); }

CDrawContour::~CDrawContour() = default;

void CDrawContour::Init() {
  m_nLineType = 0;
  m_nWidth = 1;
  m_crColour = 0;
  m_bLabelTracking = 0;
  m_bDrawLabels = 1;
  m_nLabelDecimals = 0;
  m_bClassBoundaries = 0;
  m_bAllLevels = 0;
  m_bLimit = 0;
  m_dMin = m_dMax = 0;
  m_dLabelScale = 1.0;
  m_dValueDivisor = 1.0;
  m_bProgress = 1;
  m_bPumpMessages = 1;
  m_nStep = 1;
  m_nDrawMode = 3;
  m_dGap = 15.0;
  m_dDash = 30.0;
  m_nLabelX = m_nLabelY = 0;
  m_nDirectionX = m_nDirectionY = -999;
  m_bLabelReady = 0;
  m_pOutput = nullptr;
  m_dLeftValue = m_dRightValue = 0;
  m_bSkipDuplicates = 1;
  m_nError = 0;
  m_nCutLines = 0;
  m_pDraw = nullptr;
  m_Points.clear();
  m_bPointsFailed = false;
}

// ------------------------------------------------------------------------ choosing

void CDrawContour::DrawGridLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                                  int32_t count, const ContourView* view) {
  if (!out || !levels || count < 1) return;
  if (m_nLineType == 1 || m_nLineType == 2) {
    for (int32_t k = 0; k < count; ++k) TraceLevel(out, grid, levels[k]);
    return;
  }
  DrawGridSegments(out, grid, levels, count, view);
}

void CDrawContour::DrawGridSegments(ContourOutput* out, const ContourGrid& grid,
                                    const double* levels, int32_t count, const ContourView* view) {
  if (m_bClassBoundaries) {
    TraceClassBoundaries(out, grid);
    return;
  }
  if (!out || !grid.rows || grid.nc < 2 || grid.nr < 2 || !levels || count < 1) return;
  m_pDraw = out;
  switch (grid.valueType) {
    case 2:
      SegmentsT<int16_t>(out, grid, levels, count, view);
      break;
    case 3:
      SegmentsT<int32_t>(out, grid, levels, count, view);
      break;
    case 4:
      SegmentsT<float>(out, grid, levels, count, view);
      break;
    case 5:
      SegmentsT<double>(out, grid, levels, count, view);
      break;
    default:
      break;
  }
}

template <class T>
void CDrawContour::SegmentsT(ContourOutput* out, const ContourGrid& grid, const double* levels,
                             int32_t count, const ContourView* view) {
  const Rows<T> v{reinterpret_cast<const T* const*>(grid.rows)};
  const double dx = (grid.x1 - grid.x0) / (grid.nc - 1);
  const double dy = (grid.y1 - grid.y0) / (grid.nr - 1);
  int32_t r0 = 0, r1 = grid.nr - 1, c0 = 0, c1 = grid.nc - 1;
  const bool whole = !view || out->IsPrinting() || m_bAllLevels;
  if (!whole) {
    auto clampTo = [](double t, int32_t hi) {
      if (!(t > 0)) return 0;
      return t >= hi ? hi : static_cast<int32_t>(t);
    };
    r0 = clampTo(std::trunc((view->lower - grid.y0) / dy), grid.nr - 1);
    r1 = clampTo(std::trunc((view->upper - grid.y0) / dy) + 1, grid.nr - 1);
    c0 = clampTo(std::trunc((view->left - grid.x0) / dx), grid.nc - 1);
    c1 = clampTo(std::trunc((view->right - grid.x0) / dx) + 1, grid.nc - 1);
  }
  if (r0 >= r1 || c0 >= c1) return;

  int32_t s = 1;
  if (m_nStep >= 2) {
    s = m_nStep;
  } else if (m_nStep == 1 && !whole) {
    const bool wide = view->deviceWidth > view->deviceHeight;
    int32_t p = std::max<int32_t>(wide ? view->deviceWidth : view->deviceHeight, 100);
    int32_t c = wide ? c1 - c0 : r1 - r0;
    while (s < c && c / s > p) ++s;
    while (s > 1 && c / s < (8 * p) / 10) --s;
    if (s < 1) s = 1;
  }

  std::vector<double> tests(static_cast<size_t>(count));
  for (int32_t k = 0; k < count; ++k) tests[static_cast<size_t>(k)] = NudgedLevel(levels[k]);
  const double* rBegin = tests.data();
  const double* rEnd = rBegin + count;

  Cell cell{};
  for (int32_t j = r0; j < r1; j += s) {
    const int32_t j2 = std::min(j + s, r1);
    cell.ya = grid.y0 + j * dy;
    cell.h = (j2 - j) * dy;
    for (int32_t i = c0; i < c1; i += s) {
      const int32_t i2 = std::min(i + s, c1);
      cell.a = v(i, j);
      cell.b = v(i2, j);
      cell.c = v(i, j2);
      cell.d = v(i2, j2);
      const double lo = std::min(std::min(cell.a, cell.b), std::min(cell.c, cell.d));
      const double hi = std::max(std::max(cell.a, cell.b), std::max(cell.c, cell.d));
      const double* r = std::lower_bound(rBegin, rEnd, lo);
      if (r == rEnd || !(*r < hi)) continue;
      cell.xa = grid.x0 + i * dx;
      cell.w = (i2 - i) * dx;
      for (; r != rEnd && *r < hi; ++r) {
        const Segments& seg = kSegments[CellCode(cell.a, cell.b, cell.c, cell.d, *r)];
        for (int n = 0; n < seg.count; ++n) {
          ContourPoint p[2] = {cell.Crossing(seg.edges[2 * n], *r),
                               cell.Crossing(seg.edges[2 * n + 1], *r)};
          out->Polyline(p, 2);
        }
      }
    }
    if (m_bPumpMessages) out->PumpMessages();
  }
}

// ------------------------------------------------------------------------ level walk

void CDrawContour::TraceLevel(ContourOutput* out, const ContourGrid& grid, double level) {
  if (!out) return;
  TraceOrLabel(out, grid, level, true);
}

void CDrawContour::LabelLevel(ContourOutput* out, const ContourGrid& grid, double level) {
  if (!out) return;
  TraceOrLabel(out, grid, level, false);
}

void CDrawContour::TraceOrLabel(ContourOutput* out, const ContourGrid& grid, double level,
                                bool draw) {
  if (!grid.rows || grid.nc < 2 || grid.nr < 2) return;
  m_pDraw = out;
  switch (grid.valueType) {
    case 2:
      TraceLevelT<int16_t>(out, grid, level, draw);
      break;
    case 3:
      TraceLevelT<int32_t>(out, grid, level, draw);
      break;
    case 4:
      TraceLevelT<float>(out, grid, level, draw);
      break;
    case 5:
      TraceLevelT<double>(out, grid, level, draw);
      break;
    default:
      break;
  }
}

template <class T>
void CDrawContour::TraceLevelT(ContourOutput* out, const ContourGrid& grid, double level,
                               bool draw) {
  const Rows<T> v{reinterpret_cast<const T* const*>(grid.rows)};
  const int32_t cellsX = grid.nc - 1, cellsY = grid.nr - 1;
  const double dx = (grid.x1 - grid.x0) / cellsX;
  const double dy = (grid.y1 - grid.y0) / cellsY;
  const double r = NudgedLevel(level);
  std::vector<uint8_t> visited(static_cast<size_t>(cellsX) * static_cast<size_t>(cellsY), 0);
  auto index = [cellsX](int32_t i, int32_t j) {
    return static_cast<size_t>(j) * static_cast<size_t>(cellsX) + static_cast<size_t>(i);
  };
  auto inside = [cellsX, cellsY](int32_t i, int32_t j) {
    return i >= 0 && j >= 0 && i < cellsX && j < cellsY;
  };
  auto cellAt = [&](int32_t i, int32_t j) {
    return Cell{v(i, j),          v(i + 1, j),      v(i, j + 1), v(i + 1, j + 1),
                grid.x0 + i * dx, grid.y0 + j * dy, dx,          dy};
  };
  auto codeAt = [&](const Cell& c) { return CellCode(c.a, c.b, c.c, c.d, r); };

  double remaining = m_dDash;
  bool penDown = true;
  std::vector<ContourPoint> first, second;
  const T* const* rowTable = reinterpret_cast<const T* const*>(grid.rows);
  for (int32_t j = 0; j < cellsY; ++j) {
    const T* south = rowTable[j];
    const T* north = rowTable[j + 1];
    bool westSouth = static_cast<double>(south[0]) > r;
    bool westNorth = static_cast<double>(north[0]) > r;
    for (int32_t i = 0; i < cellsX; ++i) {
      // Most cells lie wholly on one side of the level: a cheap look first.
      const bool eastSouth = static_cast<double>(south[i + 1]) > r;
      const bool eastNorth = static_cast<double>(north[i + 1]) > r;
      const bool crossed =
          !(westSouth == eastSouth && westSouth == westNorth && westSouth == eastNorth);
      westSouth = eastSouth;
      westNorth = eastNorth;
      if (!crossed) continue;
      for (;;) {  // a saddle may start two lines
        const uint8_t seen = visited[index(i, j)];
        if (seen == 3) break;
        const Cell startCell = cellAt(i, j);
        const int code = codeAt(startCell);
        if (code <= 1 || seen == kFull[code]) break;
        int startEdge = code == 2 ? AB : (code <= 4 ? BD : CD);
        // A saddle whose upper piece is traced already starts on its lower piece.
        if (code == 7 && (seen & SegmentBit(code, CD))) startEdge = AB;
        const ContourPoint start = startCell.Crossing(startEdge, r);
        const int32_t bi = i + kStepI[startEdge], bj = j + kStepJ[startEdge];
        const int beyondEntry = kOpposite[startEdge];
        if (m_bLabelTracking) {
          m_nLabelX = static_cast<int32_t>(start.x);
          m_nLabelY = static_cast<int32_t>(start.y);
          m_nDirectionX = m_nDirectionY = -999;
          m_bLabelReady = 0;
        }
        int32_t segments = 0;
        bool cut = false;
        // Walks from a cell entered through an edge; true when it ran off the grid.
        auto walk = [&](int32_t ci, int32_t cj, int entry, std::vector<ContourPoint>& pts,
                        bool closing) {
          for (;;) {
            const Cell cell = cellAt(ci, cj);
            const int code = codeAt(cell);
            const int exit = kExit[code][entry];
            if (exit < 0) return false;
            // A piece traced already (after a line was cut short) ends this direction as
            // the grid's edge does.
            uint8_t& seen = visited[index(ci, cj)];
            if (seen & SegmentBit(code, entry)) return true;
            const ContourPoint p = cell.Crossing(exit, r);
            seen |= SegmentBit(code, entry);
            pts.push_back(p);
            if (m_bLabelTracking)
              TrackLabelSpace(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y));
            if (++segments >= kSegmentLimit) {
              cut = true;
              return false;
            }
            const int32_t ni = ci + kStepI[exit], nj = cj + kStepJ[exit];
            const int nentry = kOpposite[exit];
            if (!inside(ni, nj)) return true;
            const int ncode = closing && ni == bi && nj == bj ? codeAt(cellAt(ni, nj)) : 0;
            if (ncode > 1 && kExit[ncode][nentry] == beyondEntry) {
              pts.push_back(start);
              ++segments;
              visited[index(ni, nj)] |= SegmentBit(ncode, nentry);
              if (m_bLabelTracking)
                TrackLabelSpace(static_cast<int32_t>(start.x), static_cast<int32_t>(start.y));
              return false;
            }
            ci = ni;
            cj = nj;
            entry = nentry;
          }
        };
        first.assign(1, start);
        second.clear();
        if (walk(i, j, startEdge, first, true) && inside(bi, bj)) {
          second.assign(1, start);
          walk(bi, bj, beyondEntry, second, false);
        }
        if (cut) {
          m_nError = errTraceLimit;
          ++m_nCutLines;
        }
        if (draw) EmitTrace(out, first, second, remaining, penDown);
        if (m_bLabelTracking) DrawLevelLabel(level / m_dValueDivisor, out);
        if (visited[index(i, j)] == seen) break;
      }
    }
    if (m_bPumpMessages) out->PumpMessages();
  }
}

void CDrawContour::EmitTrace(ContourOutput* out, const std::vector<ContourPoint>& first,
                             const std::vector<ContourPoint>& second, double& remaining,
                             bool& penDown) {
  if (m_nLineType == 1 || m_nLineType == 2) {
    // The pattern runs on along the line in the order it was walked.
    for (const auto* part : {&first, &second})
      for (size_t k = 1; k < part->size(); ++k)
        DrawDashedSegment(out, remaining, penDown, (*part)[k - 1].x, (*part)[k - 1].y, (*part)[k].x,
                          (*part)[k].y);
    return;
  }
  if (second.size() < 2) {
    if (first.size() >= 2) out->Polyline(first.data(), first.size());
    return;
  }
  std::vector<ContourPoint> line(second.rbegin(), second.rend());
  line.insert(line.end(), first.begin() + 1, first.end());
  out->Polyline(line.data(), line.size());
}

void CDrawContour::DrawDashedSegment(ContourOutput* out, double& remaining, bool& penDown,
                                     double x1, double y1, double x2, double y2) {
  const double len = std::hypot(x2 - x1, y2 - y1);
  if (len < kEps || !out) return;
  double pos = 0;
  ContourPoint dashStart{x1, y1};
  while (len - pos >= remaining) {
    pos += remaining;
    const ContourPoint here{x1 + (x2 - x1) * pos / len, y1 + (y2 - y1) * pos / len};
    if (penDown) {
      ContourPoint piece[2] = {dashStart, here};
      out->Polyline(piece, 2);
      penDown = false;
      remaining = m_dGap;
    } else {
      penDown = true;
      dashStart = here;
      remaining = m_dDash;
    }
    if (remaining <= 0) break;  // a pattern without length draws the rest solid or not at all
  }
  remaining -= len - pos;
  if (penDown) {
    ContourPoint piece[2] = {dashStart, {x2, y2}};
    out->Polyline(piece, 2);
  }
}

// ------------------------------------------------------------------------ class boundaries

void CDrawContour::ResetPoints() {
  m_Points.clear();
  if (m_Points.capacity() == 0) {
    try {
      m_Points.reserve(kInitialPoints);
    } catch (const std::bad_alloc&) {
      m_nError = errNoMemory;
      m_bPointsFailed = true;
    }
  }
}

void CDrawContour::AddPoint(double x, double y) {
  if (m_bPointsFailed) return;
  const ContourPoint p{x, y};
  if (m_bSkipDuplicates && !m_Points.empty() && m_Points.back() == p) return;
  try {
    m_Points.push_back(p);
  } catch (const std::bad_alloc&) {
    m_nError = errNoMemory;
    m_bPointsFailed = true;
  }
}

void CDrawContour::TraceClassBoundaries(ContourOutput* out, const ContourGrid& grid) {
  if (!grid.rows || grid.nc < 2 || grid.nr < 2) return;
  m_pDraw = out;
  switch (grid.valueType) {
    case 2:
      ClassBoundariesT<int16_t>(out, grid);
      break;
    case 3:
      ClassBoundariesT<int32_t>(out, grid);
      break;
    case 4:
      ClassBoundariesT<float>(out, grid);
      break;
    case 5:
      ClassBoundariesT<double>(out, grid);
      break;
    default:
      break;
  }
  m_pDraw = nullptr;
}

template <class T>
void CDrawContour::ClassBoundariesT(ContourOutput* out, const ContourGrid& grid) {
  const T* const* rows = reinterpret_cast<const T* const*>(grid.rows);
  const int32_t cellsX = grid.nc - 1, cellsY = grid.nr - 1;
  const double dx = (grid.x1 - grid.x0) / cellsX;
  const double dy = (grid.y1 - grid.y0) / cellsY;
  std::vector<uint8_t> flags(static_cast<size_t>(cellsX) * static_cast<size_t>(cellsY), 0);
  auto index = [cellsX](int32_t i, int32_t j) {
    return static_cast<size_t>(j) * static_cast<size_t>(cellsX) + static_cast<size_t>(i);
  };
  for (int32_t j = 0; j < cellsY; ++j) {
    for (int32_t i = 0; i < cellsX; ++i) {
      const T a = rows[j][i], b = rows[j][i + 1], c = rows[j + 1][i], d = rows[j + 1][i + 1];
      uint8_t f = (Differ(a, b) ? kLower : 0) | (Differ(a, c) ? kLeft : 0) |
                  (Differ(c, d) ? kUpper : 0) | (Differ(b, d) ? kRight : 0);
      if (f == 7 || f == 11 || f == 13 || f == 14 || f == 15) f |= kJunction;
      flags[index(i, j)] = f;
    }
  }
  auto value = [&](int32_t i, int32_t j) { return static_cast<double>(rows[j][i]); };
  auto mid = [&](int32_t i, int32_t j, int edge) {
    const double xa = grid.x0 + i * dx, ya = grid.y0 + j * dy;
    switch (edge) {
      case kLower:
        return ContourPoint{xa + dx / 2, ya};
      case kLeft:
        return ContourPoint{xa, ya + dy / 2};
      case kUpper:
        return ContourPoint{xa + dx / 2, ya + dy};
      default:
        return ContourPoint{xa + dx, ya + dy / 2};
    }
  };
  auto centre = [&](int32_t i, int32_t j) {
    return ContourPoint{grid.x0 + i * dx + dx / 2, grid.y0 + j * dy + dy / 2};
  };
  auto beyond = [](int32_t& i, int32_t& j, int edge) {
    switch (edge) {
      case kLower:
        --j;
        break;
      case kLeft:
        --i;
        break;
      case kUpper:
        ++j;
        break;
      default:
        ++i;
        break;
    }
  };
  // The values to the left and right of a line that crosses the edge into the cell.
  auto entering = [&](int32_t i, int32_t j, int edge) {
    switch (edge) {
      case kLower:
        m_dLeftValue = value(i, j), m_dRightValue = value(i + 1, j);
        break;
      case kLeft:
        m_dLeftValue = value(i, j + 1), m_dRightValue = value(i, j);
        break;
      case kUpper:
        m_dLeftValue = value(i + 1, j + 1), m_dRightValue = value(i, j + 1);
        break;
      default:
        m_dLeftValue = value(i + 1, j), m_dRightValue = value(i + 1, j + 1);
        break;
    }
  };
  auto leaving = [&](int32_t i, int32_t j, int edge) {
    entering(i, j, edge);
    std::swap(m_dLeftValue, m_dRightValue);
  };
  // Walks on from a cell entered through an edge until the line ends.
  auto walk = [&](int32_t i, int32_t j, int entry) {
    for (;;) {
      if (i < 0 || j < 0 || i >= cellsX || j >= cellsY) return;
      uint8_t& f = flags[index(i, j)];
      if ((f & 15) == 0 || !(f & entry)) return;
      f = static_cast<uint8_t>(f & ~entry);
      if (f & kJunction) {
        AddPoint(centre(i, j).x, centre(i, j).y);
        return;
      }
      const int exit = LowestFlag(f, true);
      f = 0;
      if (!exit) return;
      const ContourPoint p = mid(i, j, exit);
      AddPoint(p.x, p.y);
      beyond(i, j, exit);
      entry = OppositeFlag(exit);
    }
  };

  for (int32_t j = 0; j < cellsY; ++j) {
    for (int32_t i = 0; i < cellsX; ++i) {
      uint8_t& f = flags[index(i, j)];
      while (f != 0) {
        if (f == kJunction) {
          f = 0;
          break;
        }
        ResetPoints();
        if (!(f & kJunction)) {
          const int edge = LowestFlag(f, false) ? LowestFlag(f, false) : kRight;
          const ContourPoint p = mid(i, j, edge);
          AddPoint(p.x, p.y);
          entering(i, j, edge);
          walk(i, j, edge);
          int32_t bi = i, bj = j;
          beyond(bi, bj, edge);
          if (bi >= 0 && bj >= 0 && bi < cellsX && bj < cellsY &&
              (flags[index(bi, bj)] & OppositeFlag(edge))) {
            std::reverse(m_Points.begin(), m_Points.end());
            std::swap(m_dLeftValue, m_dRightValue);
            walk(bi, bj, OppositeFlag(edge));
          }
        } else if ((j == 0 && (f & kLower)) || (i == 0 && (f & kLeft))) {
          // A boundary that comes in over the grid's border ends at the junction.
          const int edge = (j == 0 && (f & kLower)) ? kLower : kLeft;
          const ContourPoint p = mid(i, j, edge);
          AddPoint(p.x, p.y);
          AddPoint(centre(i, j).x, centre(i, j).y);
          entering(i, j, edge);
          f = static_cast<uint8_t>(f & ~edge);
        } else {
          const int edge = LowestFlag(f, true);
          f = static_cast<uint8_t>(f & ~edge);
          AddPoint(centre(i, j).x, centre(i, j).y);
          const ContourPoint p = mid(i, j, edge);
          AddPoint(p.x, p.y);
          leaving(i, j, edge);
          int32_t ni = i, nj = j;
          beyond(ni, nj, edge);
          walk(ni, nj, OppositeFlag(edge));
        }
        FlushLine();
      }
    }
    if (m_bPumpMessages && out) out->PumpMessages();
  }
}

void CDrawContour::FlushLine() {
  if (m_Points.empty()) return;
  if (m_pOutput)
    StoreLine();
  else if (m_pDraw && m_Points.size() >= 2)
    m_pDraw->Polyline(m_Points.data(), m_Points.size());
  ResetPoints();
}

void CDrawContour::StoreLine() {
  if (!m_pOutput || m_Points.empty()) return;
  const double divisor =
      m_pOutput->GetDataType() == 2 ? 10000.0 : (m_dValueDivisor != 0 ? m_dValueDivisor : 1.0);
  std::vector<double> eastings, northings;
  eastings.reserve(m_Points.size());
  northings.reserve(m_Points.size());
  for (const ContourPoint& p : m_Points) {
    eastings.push_back(p.x);
    northings.push_back(p.y);
  }
  const int32_t type = m_pOutput->GetContourType();
  if (type == 1)
    m_pOutput->AppendContour(1, m_dLeftValue / divisor, 0.0, eastings, northings);
  else
    m_pOutput->AppendContour(type, m_dLeftValue / divisor, m_dRightValue / divisor, eastings,
                             northings);
}

// ------------------------------------------------------------------------ labels

void CDrawContour::LevelIndexRange(int32_t& first, int32_t& last, const double* levels,
                                   int32_t count, int32_t labelInterval, double divisor) {
  if (!levels || count < 1 || labelInterval < 1) return;
  double interval = 0;
  if (count >= 2 && levels[1] - levels[0] > 0) {
    interval = levels[1] - levels[0];
    first = RoundHalfAway(levels[0] / interval);
    last = RoundHalfAway(levels[count - 1] / interval);
  } else {
    first = 0;
    last = count - 1;
    interval = std::fabs(levels[0]);
  }
  if (std::fabs(divisor) > kEps) interval /= std::fabs(divisor);
  int n = 0;
  if (interval > 0) {
    double scaled = interval;
    while (scaled < 100 && n < 30) {
      scaled *= 10;
      ++n;
    }
    long long e = std::llround(scaled);
    while (n >= 1 && e % 10 == 0) {
      --n;
      e /= 10;
    }
  }
  m_nLabelDecimals = static_cast<uint8_t>(n);
}

void CDrawContour::DrawLabelledLevels(ContourOutput* out, const ContourGrid& grid,
                                      const double* levels, int32_t count, int32_t labelInterval,
                                      double unitFactor, const ContourView* view) {
  if (!out || !levels || count < 1 || labelInterval < 1) return;
  const double divisor = std::fabs(unitFactor) <= kEps ? 1.0 : unitFactor;
  int32_t first = 0, last = count - 1;
  LevelIndexRange(first, last, levels, count, labelInterval, divisor);
  std::vector<double> labelled;
  for (int32_t j = 0; first + j <= last && j < count; ++j)
    if ((first + j) % labelInterval == 0) labelled.push_back(levels[j]);
  if (labelled.empty()) return;
  const int32_t n = static_cast<int32_t>(labelled.size());
  DrawGridLevels(out, grid, labelled.data(), n, view);
  if (m_bDrawLabels) {
    m_dValueDivisor = divisor;
    m_bLabelTracking = 1;
    for (double level : labelled) LabelLevel(out, grid, level);
    m_bLabelTracking = 0;
  }
}

void CDrawContour::TrackLabelSpace(int32_t x, int32_t y) {
  if (m_bLabelReady) return;
  const int32_t nearSpace = static_cast<int32_t>(m_dLabelScale * 30);
  const int32_t farSpace = static_cast<int32_t>(m_dLabelScale * 100);
  const int32_t ax = std::abs(x - m_nLabelX), ay = std::abs(y - m_nLabelY);
  if (ax <= nearSpace && ay <= nearSpace) return;
  // The first point beyond the near space gives the label its direction.
  if (m_nDirectionX == -999 && m_nDirectionY == -999) {
    m_nDirectionX = x;
    m_nDirectionY = y;
  }
  if (ax > farSpace || ay > farSpace) m_bLabelReady = 1;
}

std::string CDrawContour::FormatLevelLabel(double value) const {
  const int n = m_nLabelDecimals;
  const bool plus = m_nDrawMode == 2;
  char text[64];
  if (n > 0) {
    const double v = std::fabs(value) * std::pow(10.0, n) < 1 ? 0.0 : value;
    std::snprintf(text, sizeof text, plus ? " %.*f" : "  %.*f ", n, v);
  } else {
    // Rounded to the nearest whole number, halves away from zero below zero as above it.
    const long whole = static_cast<long>(std::floor(value + 0.5));
    std::snprintf(text, sizeof text, plus ? " %ld" : "  %ld ", whole);
  }
  return text;
}

void CDrawContour::DrawLevelLabel(double value, ContourOutput* out) {
  if (!m_bLabelReady) return;
  m_bLabelReady = 0;
  if (!out || m_nDirectionX == -999) return;
  const double dx = m_nDirectionX - m_nLabelX;
  const double dy = m_nDirectionY - m_nLabelY;
  const double len = std::hypot(dx, dy);
  if (len <= 0) return;
  ContourLabel label;
  label.value = value;
  label.text = FormatLevelLabel(value);
  label.anchorX = m_nLabelX;
  label.anchorY = m_nLabelY;
  label.directionX = m_nDirectionX;
  label.directionY = m_nDirectionY;
  double angle = std::atan2(dy, dx) * 180.0 / M_PI;
  if (angle < 0) angle += 360.0;
  label.angle = angle;
  const int32_t tenths = static_cast<int32_t>(angle * 10);
  label.escapement = out->IsPrinting() ? tenths : -tenths;
  label.fontHeight = static_cast<int32_t>(m_dLabelScale * 35);
  const double h = label.fontHeight;
  label.textX = m_nLabelX - (h / 2) * dy / len;
  label.textY = m_nLabelY + (h / 2) * dx / len;
  out->Label(label);
}

// ------------------------------------------------------------------------ contour data

void CDrawContour::DrawContourDataLevels(ContourOutput* out, const CMapRegion& region,
                                         const ContourDataSource& data, const double* levels,
                                         int32_t count) {
  if (!out) return;
  if (data.GetDataType() == 3 || data.GetDataType() == 4) return;
  const double perUnit = region.GetMetresPerUnit() > 0 ? region.GetMetresPerUnit() : 1.0;
  const double originX = region.GetOriginX(), originY = region.GetOriginY();
  auto logical = [perUnit](double metres, double origin) {
    return std::trunc((std::trunc(metres + 0.5) - origin) / perUnit + 0.5);
  };
  const bool dashed = m_nLineType == 1 || m_nLineType == 2;
  double remaining = m_dDash;
  bool penDown = true;
  std::vector<ContourPoint> line;
  for (size_t k = 0; k < data.GetContourCount(); ++k) {
    const double value = data.GetContourValue(k);
    if (m_bLimit && !(m_dMin <= value && value <= m_dMax)) continue;
    if (!m_bAllLevels && !IsNearLevel(value, levels, count)) continue;
    const size_t n = data.GetPointCount(k);
    const double* xs = data.GetEastings(k);
    const double* ys = data.GetNorthings(k);
    if (n == 0 || !xs || !ys) continue;
    line.clear();
    for (size_t p = 0; p < n; ++p) {
      const ContourPoint pt{logical(xs[p], originX), logical(ys[p], originY)};
      if (p == 0) {
        if (m_bLabelTracking) {
          m_nLabelX = static_cast<int32_t>(pt.x);
          m_nLabelY = static_cast<int32_t>(pt.y);
          m_nDirectionX = m_nDirectionY = -999;
          m_bLabelReady = 0;
        }
      } else {
        if (dashed)
          DrawDashedSegment(out, remaining, penDown, line.back().x, line.back().y, pt.x, pt.y);
        if (m_bLabelTracking)
          TrackLabelSpace(static_cast<int32_t>(pt.x), static_cast<int32_t>(pt.y));
      }
      line.push_back(pt);
    }
    if (!dashed && line.size() >= 2) out->Polyline(line.data(), line.size());
    if (m_bLabelTracking) DrawLevelLabel(value, out);
    if (m_bPumpMessages) out->PumpMessages();
  }
}

void CDrawContour::DrawLabelledContourData(ContourOutput* out, const CMapRegion& region,
                                           const ContourDataSource& data, const double* levels,
                                           int32_t count, int32_t labelInterval) {
  if (!out || !levels || count < 1 || labelInterval == 0) return;
  const int32_t k = labelInterval > 0 ? labelInterval : -labelInterval;
  int32_t first = 0, last = count - 1;
  LevelIndexRange(first, last, levels, count, k);
  const int32_t allLevels = m_bAllLevels;
  m_bAllLevels = 0;
  m_bLabelTracking = labelInterval > 0 ? 1 : 0;
  for (int32_t j = 0; j < count; ++j) {
    const bool multiple = (first + j) % k == 0;
    if (multiple == (labelInterval > 0)) DrawContourDataLevels(out, region, data, &levels[j], 1);
  }
  m_bLabelTracking = 0;
  m_bAllLevels = allLevels;
}
