// Roughness maps into the created grid: change lines through the crossing lists of every
// grid row and column, dividing lines with seeds through a class grid and flood fills.
#include "foundation/geometry/mapregion.h"
#include "terrain/inputs/contours/linecrossings.h"
#include "terrain/inputs/contours/qvmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kEps = 2.220446049250313e-16;  // 2^-52
// A mark tells FillClassesFromSeeds which neighbour to ask first: m + 12 is the row step for the
// first pair (-13 gives -1, -11 gives +1) and m + 2 the column step for the second pair. All four
// are negative because 0 means not yet filled and 1 or more is a class number.
constexpr int16_t kBelowLow = -13, kAboveHigh = -11, kLeftNear = -3, kRightNear = -1;

// Every cell holding `from` 4-connected to (j, k) through such cells takes `to`; a work
// list keeps the call depth flat on large areas.
template <typename T>
void Flood(std::vector<T>& cells, int32_t nx, int32_t ny, int32_t j, int32_t k, T from, T to) {
  const auto at = [nx](int32_t r, int32_t c) { return static_cast<size_t>(r) * nx + c; };
  // With from equal to to, a painted cell would still match and the loop would never end.
  if (from == to || cells[at(j, k)] != from) return;
  std::vector<std::pair<int32_t, int32_t>> work{{j, k}};
  // Cells are painted when they join the list, not when they leave it, so none can be queued
  // twice.
  cells[at(j, k)] = to;
  while (!work.empty()) {
    const auto [r, c] = work.back();
    work.pop_back();
    const std::pair<int32_t, int32_t> next[4] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
    for (const auto& [nr, nc] : next) {
      if (nr < 0 || nr >= ny || nc < 0 || nc >= nx || cells[at(nr, nc)] != from) continue;
      cells[at(nr, nc)] = to;
      work.emplace_back(nr, nc);
    }
  }
}

}  // namespace

// Index of the interval of an ascending axis that holds p. For {0, 50, 100}, 75 gives 1 and 100
// also gives 1, so that index + 1 is a valid line too. Outside the axis the result is -1 near the
// first end and n - 1 near the last; NaN gives n - 1. Callers must reject both.
int32_t CQVMap::GridLineAtOrBelow(const std::vector<double>& axis, double p) {
  const int32_t n = static_cast<int32_t>(axis.size());
  if (n == 0) return -1;
  if (n == 1) return p == axis[0] ? 0 : -1;
  if (p < axis.front() || p > axis.back() || std::isnan(p))
    return std::fabs(p - axis.front()) <= std::fabs(p - axis.back()) ? -1 : n - 1;
  if (p == axis.back()) return n - 2;
  const auto it = std::upper_bound(axis.begin(), axis.end(), p);
  return static_cast<int32_t>(it - axis.begin()) - 1;
}

// Rows are numbered from 1 here, while the cell arrays count from 0. WriteRow gets a buffer of
// 32-bit values for data type 3 and of 16-bit values otherwise, hence the narrowed copy.
bool CQVMap::WriteStoredRow(int32_t j, const int32_t* values) {
  const int32_t nx = m_nNx;
  bool ok;
  if (GetDataType() == 3) {
    ok = WriteRow(j, values);
  } else {
    std::vector<int16_t> row(static_cast<size_t>(nx));
    for (int32_t i = 0; i < nx; ++i) row[static_cast<size_t>(i)] = static_cast<int16_t>(values[i]);
    ok = WriteRow(j, row.data());
  }
  // The pass goes on; the error stays for the caller to read.
  if (!ok) m_nError = GetGridError();
  return ok;
}

// Format 1241 carries values on the two sides of its lines and goes through RasteriseChangeLines;
// other formats mark their lines in a class grid that the seeds then fill. A true result means the
// map was read: a row that could not be written shows up in m_nError alone.
bool CQVMap::RasteriseRoughnessMap(const std::string& path) {
  if (!m_bCreated) return false;
  CMapConData& data = m_Contours;
  data.Clear();
  data.m_nClip = 0;
  data.m_nDataType = CMapConList::dtRoughness;
  const bool lines = m_nFormat == 1241;
  data.m_nContourType = lines ? CMapConList::ctStepped : CMapConList::ctNormal;
  if (data.ReadFile(path, m_nFormat, false, 0, 0) < 0) {
    // Taken before Clear, so the code reported does not depend on what Clear resets.
    const int32_t err = data.m_nError;
    data.Clear();
    return FailMap(err);
  }
  m_ClassTable.clear();
  m_ClassTable.reserve(static_cast<size_t>(2 * data.GetCount() + 29));
  if (lines) {
    RasteriseChangeLines();
  } else {
    const int32_t nx = m_nNx, ny = m_nNy;
    std::vector<int16_t> cells(static_cast<size_t>(nx) * ny, 0);
    for (int ci = 0; ci < data.GetCount(); ++ci) {
      const CMapContour& con = *data.GetContour(static_cast<size_t>(ci));
      // The stated point count may differ from the lengths of the arrays; the smallest of the
      // three bounds the loop, and a count of 0 or 1 gives no segment.
      const size_t n = std::min({static_cast<size_t>(std::max(con.m_nPoints, 0)),
                                 con.m_Eastings.size(), con.m_Northings.size()});
      for (size_t i = 1; i < n; ++i)
        MarkSegmentCrossings(cells, con.m_Eastings[i - 1], con.m_Northings[i - 1],
                             con.m_Eastings[i], con.m_Northings[i]);
    }
    FillClassesFromSeeds(cells);
    std::vector<int32_t> row(static_cast<size_t>(nx));
    const int32_t low16 = static_cast<int16_t>(m_nDefault);
    for (int32_t j = 0; j < ny; ++j) {
      for (int32_t k = 0; k < nx; ++k) {
        const int16_t c = cells[static_cast<size_t>(j) * nx + k];
        // Class numbers start at 1, so class c is entry c - 1 of the table. Cells no class has
        // reached take the default.
        row[static_cast<size_t>(k)] =
            c >= 1 ? static_cast<int16_t>(m_ClassTable[static_cast<size_t>(c - 1)]) : low16;
      }
      WriteStoredRow(j + 1, row.data());
    }
  }
  data.Clear();
  return true;
}

// A flood moves along grid edges, from node to neighbouring node. Marking one end of the edges
// that the segment crosses therefore closes the line to it, without needing a mark on both sides.
void CQVMap::MarkSegmentCrossings(std::vector<int16_t>& cells, double x1, double y1, double x2,
                                  double y2) const {
  const int32_t nx = m_nNx, ny = m_nNy;
  const double dx = x2 - x1, dy = y2 - y1;
  if (std::fabs(dx) < kEps && std::fabs(dy) < kEps) return;
  const int32_t spacing = m_pRegion ? static_cast<int32_t>(m_pRegion->GetSpacing()) : 1;
  const double h = spacing / 2;
  auto cell = [&](int32_t r, int32_t c) -> int16_t& { return cells[static_cast<size_t>(r) * nx + c]; };
  // along: the axis the crossings are taken on; across: the other one.
  auto mark = [&](const std::vector<double>& along, const std::vector<double>& across, double pa,
                  double pc, double qa, double qc, bool columns) {
    // The walk below goes up the ascending axis, so the end with the smaller coordinate must come
    // first.
    if (pa > qa) std::swap(pa, qa), std::swap(pc, qc);
    if (pa > along.back() || qa < along.front()) return;
    const auto first = std::lower_bound(along.begin(), along.end(), pa - kEps);
    for (auto it = first; it != along.end() && *it <= qa + kEps; ++it) {
      const int32_t k = static_cast<int32_t>(it - along.begin());
      // qa - pa cannot be zero: both calls below are made for an extent above kEps.
      const double c = pc + (qc - pc) * (*it - pa) / (qa - pa);
      const int32_t r = GridLineAtOrBelow(across, c);
      const int32_t last = static_cast<int32_t>(across.size()) - 1;
      // Drops crossings beyond the first or last line of the other axis, and keeps r + 1 within
      // the cells.
      if (r < 0 || r >= last) continue;
      // With a spacing of 50 and rows at 100 and 150, a crossing at 120 is 20 from the lower row
      // and marks it kBelowLow; one at 140 marks the upper row kAboveHigh.
      const bool near = std::fabs(c - across[static_cast<size_t>(r)]) <= h;
      if (columns) {
        if (near) cell(r, k) = kBelowLow;
        else cell(r + 1, k) = kAboveHigh;
      } else {
        if (near) cell(k, r) = kLeftNear;
        else cell(k, r + 1) = kRightNear;
      }
    }
  };
  // Both passes are needed: a steep segment may cross no column at all, a flat one no row.
  if (std::fabs(dx) > kEps) mark(m_Eastings, m_Northings, x1, y1, x2, y2, true);
  if (std::fabs(dy) > kEps) mark(m_Northings, m_Eastings, y1, x1, y2, x2, false);
  (void)ny;
}

// Works in three passes over the cells: floods from the seeds, then classes for the marked cells,
// then classes for cells that no flood reached. The order matters, since the marks must stand
// until the last flood is done.
void CQVMap::FillClassesFromSeeds(std::vector<int16_t>& cells) {
  const int32_t nx = m_nNx, ny = m_nNy;
  const double scale = m_nValueScale > 1 ? m_nValueScale : 1;
  auto at = [nx](int32_t r, int32_t c) { return static_cast<size_t>(r) * nx + c; };
  m_ClassTable.clear();
  const CMapSeedList& seeds = m_Contours.m_Seeds;
  for (int s = 0; s < seeds.GetCount(); ++s) {
    const CMapSeed& seed = *seeds.GetSeed(static_cast<size_t>(s));
    const double t = std::trunc(seed.m_dValue * scale + 0.5);
    // Casting a double beyond the 64-bit range is undefined, so the value is clamped first; NaN
    // and infinity become 0 before the limits apply.
    int64_t v = std::isfinite(t) ? static_cast<int64_t>(std::clamp(t, -9.0e18, 9.0e18)) : 0;
    v = v < m_nLowerLimit ? m_nLowerLimit : std::min<int64_t>(v, m_nUpperLimit);
    auto found = std::find(m_ClassTable.begin(), m_ClassTable.end(), static_cast<int32_t>(v));
    // For a new value this is the size before push_back, which is the index the entry then gets.
    // Seeds of equal value share one class.
    size_t index = static_cast<size_t>(found - m_ClassTable.begin());
    // The table grows past its first room rather than write beyond it.
    if (found == m_ClassTable.end()) m_ClassTable.push_back(static_cast<int32_t>(v));
    // The class number must fit the 16-bit cells.
    if (index + 1 > 32767) continue;
    const int16_t n = static_cast<int16_t>(index + 1);
    int32_t k = GridLineAtOrBelow(m_Eastings, seed.m_nEasting);
    int32_t r = GridLineAtOrBelow(m_Northings, seed.m_nNorthing);
    if (k < 0 || k >= nx - 1 || r < 0 || r >= ny - 1) continue;
    // The lower-left node of the seed's grid square may be marked or already filled. The node
    // above, the diagonal one and the right one are then tried in turn; if none is free, Flood
    // returns without painting.
    if (cells[at(r, k)] != 0) {
      if (cells[at(r + 1, k)] == 0) ++r;
      else if (cells[at(r + 1, k + 1)] == 0) ++r, ++k;
      else ++k;
    }
    Flood<int16_t>(cells, nx, ny, r, k, 0, n);
  }
  // Outside the grid the answer is 0, no class, so the neighbour searches need no edge tests.
  auto classAt = [&](int32_t r, int32_t c) -> int16_t {
    if (r < 0 || r >= ny || c < 0 || c >= nx) return 0;
    return cells[at(r, c)];
  };
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t k = 0; k < nx; ++k) {
      const int16_t m = cells[at(j, k)];
      if (m >= 0) continue;
      std::pair<int32_t, int32_t> order[4];
      if (m < -10) {
        // The side away from the line comes first: -13 looks at row j - 1, then j + 1, and -11 the
        // other way round. The neighbours in the same row are the last resort.
        order[0] = {j + m + 12, k}, order[1] = {j - m - 12, k};
        order[2] = {j, k + 1}, order[3] = {j, k - 1};
      } else {
        order[0] = {j, k + m + 2}, order[1] = {j, k - m - 2};
        order[2] = {j + 1, k}, order[3] = {j - 1, k};
      }
      int16_t v = 0;
      for (const auto& [r, c] : order)
        if (classAt(r, c) >= 1) {
          v = classAt(r, c);
          break;
        }
      // Written in place, so a mark resolved here can serve the next ones; without a classed
      // neighbour it becomes 0 and is left to the last pass.
      cells[at(j, k)] = v;
    }
  }
  // Also in place: a class found for one cell is passed on to the cells visited after it, so gaps
  // wider than one cell can close. What stays 0 gets the default.
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t k = 0; k < nx; ++k) {
      int16_t& c = cells[at(j, k)];
      if (c >= 1) continue;
      const std::pair<int32_t, int32_t> order[4] = {{j, k + 1}, {j, k - 1}, {j + 1, k}, {j - 1, k}};
      for (const auto& [r, q] : order)
        if (classAt(r, q) > 0) {
          c = classAt(r, q);
          break;
        }
    }
  }
}

// Each node has four candidate values, ahead and behind along its row and along its column. Where
// they settle on one value the node takes it; the rest are flooded from their neighbours.
void CQVMap::RasteriseChangeLines() {
  const int32_t nx = m_nNx, ny = m_nNy;
  const size_t cells = static_cast<size_t>(nx) * ny;
  // Row results are kept for the whole grid because the column pass below needs them for all rows
  // at once.
  std::vector<double> ahead(cells), behind(cells);
  CLineCrossings work(m_Contours);
  for (int32_t j = 0; j < ny; ++j) {
    work.CrossingsAtNorthing(m_Northings[static_cast<size_t>(j)], false);
    work.SortCrossings();
    work.SideValuesAt(nx, m_Eastings.data(), &ahead[static_cast<size_t>(j) * nx],
                      &behind[static_cast<size_t>(j) * nx]);
  }
  constexpr float kUndetermined = -1.0f;
  std::vector<float> e(cells, kUndetermined);
  std::vector<double> colAhead(static_cast<size_t>(ny)), colBehind(static_cast<size_t>(ny));
  for (int32_t k = 0; k < nx; ++k) {
    work.CrossingsAtEasting(m_Eastings[static_cast<size_t>(k)], false);
    work.SortCrossings();
    work.SideValuesAt(ny, m_Northings.data(), colAhead.data(), colBehind.data());
    for (int32_t j = 0; j < ny; ++j) {
      const size_t i = static_cast<size_t>(j) * nx + k;
      const float c = static_cast<float>(ahead[i]), b = static_cast<float>(behind[i]);
      const float d = static_cast<float>(colAhead[static_cast<size_t>(j)]);
      const float f = static_cast<float>(colBehind[static_cast<size_t>(j)]);
      auto same = [](float x, float y) { return std::fabs(x - y) <= 1e-5f; };
      float v = kUndetermined;
      if (d < 0) {
        // No value ahead in the column: the row decides, provided its two sides agree.
        if (same(c, b)) v = c;
      } else if (std::fabs(d - f) < 1e-5f) {
        // The column agrees with itself. If the row also agrees with itself but on another value,
        // say 0.03 against 0.1, the node stays undetermined.
        if (same(c, d)) v = c;
        else if (c < 0 || std::fabs(c - b) >= 1e-5f) v = d;
      } else if (c < 0 || same(c, b)) {
        v = c;
      } else if (std::fabs(b - d) < 1e-5f && std::fabs(c - f) > 1e-5f) {
        // All sides are in doubt, so a value that row and column share wins: row 0.03 and 0.1 with
        // column 0.1 and 0.5 gives 0.1.
        v = d;
      } else if (std::fabs(b - f) < 1e-5f && std::fabs(c - d) > 1e-5f) {
        v = f;
      } else if (same(c, d) || same(c, f)) {
        v = c;
      }
      e[i] = v;
    }
  }
  // Fallback for areas without a usable neighbour, starting with the first determined value. If
  // there is none, the whole grid ends up with the default.
  float running = kUndetermined;
  for (float v : e)
    if (v >= 0) {
      running = v;
      break;
    }
  auto fill = [&](int32_t j, int32_t k, float v) {
    // Flooding with the undetermined value would change nothing and would spoil running.
    if (v == kUndetermined) return;
    Flood<float>(e, nx, ny, j, k, kUndetermined, v);
    running = v;
  };
  auto value = [&](int32_t j, int32_t k) { return e[static_cast<size_t>(j) * nx + k]; };
  auto fillFromNeighbours = [&](int32_t j) {
    for (int32_t k = 0; k < nx; ++k) {
      if (value(j, k) != kUndetermined) continue;
      if (k > 0 && value(j, k - 1) > 0) fill(j, k, value(j, k - 1));
      else if (j > 0 && value(j - 1, k) > 0) fill(j, k, value(j - 1, k));
      else fill(j, k, running);
    }
  };
  // The edges are settled first, so open areas that touch them take their value from there before
  // the inner rows are swept.
  fillFromNeighbours(0);
  if (ny > 1) fillFromNeighbours(ny - 1);
  for (int32_t k : {0, nx - 1}) {
    for (int32_t j = 1; j < ny; ++j)
      if (value(j, k) == kUndetermined) fill(j, k, value(j - 1, k));
    // Both entries of the list are the same column here.
    if (nx == 1) break;
  }
  for (int32_t j = 0; j < ny; ++j) fillFromNeighbours(j);

  const float factor = m_nValueScale >= 2 ? static_cast<float>(m_nValueScale) : 1.0f;
  std::vector<int32_t> row(static_cast<size_t>(nx));
  for (int32_t j = 0; j < ny; ++j) {
    for (int32_t k = 0; k < nx; ++k) {
      const float v = value(j, k);
      int64_t s = m_nDefault;
      if (v != kUndetermined) {
        // Rounds to the nearest stored unit: 0.03 with a factor of 10000 gives 300.5, cut to 300.
        const double t = std::trunc(static_cast<double>(v * factor + 0.5f));
        s = std::clamp<int64_t>(static_cast<int64_t>(std::clamp(t, -9.0e18, 9.0e18)), m_nLowerLimit,
                                m_nUpperLimit);
      }
      row[static_cast<size_t>(k)] = GetDataType() == 3 ? static_cast<int32_t>(s)
                                                       : static_cast<int16_t>(s);
    }
    WriteStoredRow(j + 1, row.data());
  }
}
