// Gaps of converted tiles filled from overlapping tiles of the same spacing, then single
// remaining gaps closed by the means of their neighbours. Both work in the grid's own
// value type, so 32-bit grids are read and written as 32-bit rows.
#include "terrain/inputs/contours/qvmap.h"

#include <cstdint>
#include <vector>

namespace {

// Reported when a row read returns any count other than the full number of columns.
constexpr int32_t kRowUnreadable = 15115;

// (a + b) / 2 in integers, truncated toward zero.
template <typename T>
T Mean(T a, T b) {
  // The sum is made in 64 bits because two large 32-bit values would overflow their own type. 7
  // and 10 give 8, -3 and 0 give -1.
  return static_cast<T>((static_cast<int64_t>(a) + static_cast<int64_t>(b)) / 2);
}

}  // namespace

// Minus one whole unit as the grid stores it: a 32-bit grid with value scale 100 marks a gap with
// -100, while a 16-bit grid, or a scale of 1 or less, gives -1. Both passes compare stored values
// with it.
int64_t CQVMap::GapValue() const {
  if (GetDataType() == 3) {
    const int64_t scale = Header().valueScale > 1 ? Header().valueScale : 1;
    return -scale;
  }
  return -1;
}

bool CQVMap::FillGapsFromFiles(const std::vector<std::string>& paths) {
  if (!IsGridOpen()) return false;
  switch (GetDataType()) {
    case 2:
      return FillGapsTyped<int16_t>(paths, static_cast<int16_t>(GapValue()));
    case 3:
      return FillGapsTyped<int32_t>(paths, static_cast<int32_t>(GapValue()));
    default:
      return FailMap(errFillType);
  }
}

// Takes the files in the order given, and the first one with a value at a gap wins, because the
// point is then no longer a gap for later files. A file without an overlap is skipped. A failure
// stops the run, but rows already written from earlier files stay changed.
template <typename T>
bool CQVMap::FillGapsTyped(const std::vector<std::string>& paths, T gap) {
  // Three characters leave the digit out, so GTH1 and GTH2 share the prefix GTH.
  const std::string prefix = GetTypeCode().substr(0, 3);
  const int32_t nx = GetNx();
  std::vector<T> target(static_cast<size_t>(nx));
  for (const std::string& path : paths) {
    CGridData input;
    if (!input.OpenGrid(path, prefix, CDAFile::modeRead)) return FailMap(input.GetGridError());
    // Rows of another value type would be read as this grid's.
    if (input.GetDataType() != GetDataType()) {
      input.CloseGrid(false);
      return FailMap(15117);
    }
    OverlapWindow w;
    if (!GetOverlapWindow(input, w)) {
      input.CloseGrid(false);
      continue;
    }
    std::vector<T> source(static_cast<size_t>(input.GetNx()));
    for (int32_t j = w.row0, sj = w.srcRow; j <= w.row1; ++j, ++sj) {
      if (input.ReadRow(sj, source.data()) != input.GetNx() || ReadRow(j, target.data()) != nx) {
        input.CloseGrid(false);
        return FailMap(kRowUnreadable);
      }
      // Columns count from 1 and both ends are included. With col0 1 and srcCol 5, target element
      // 0 takes source element 4.
      for (int32_t k = w.col0, sk = w.srcCol; k <= w.col1; ++k, ++sk) {
        T& t = target[static_cast<size_t>(k - 1)];
        if (t == gap && sk >= 1 && sk <= input.GetNx()) t = source[static_cast<size_t>(sk - 1)];
      }
      if (!WriteRow(j, target.data())) m_nError = GetGridError();
    }
    input.CloseGrid(false);
  }
  ClearRowCache();
  return true;
}

bool CQVMap::FillSingleGaps() {
  if (!IsGridOpen()) return false;
  switch (GetDataType()) {
    case 2:
      return FillSingleGapsTyped<int16_t>(static_cast<int16_t>(GapValue()));
    case 3:
      return FillSingleGapsTyped<int32_t>(static_cast<int32_t>(GapValue()));
    default:
      return FailMap(errFillType);
  }
}

// Slides a window of three rows northward and writes the middle one when it changed. Rows 1 and ny
// lack a neighbour on one side, so they get the horizontal test alone.
template <typename T>
bool CQVMap::FillSingleGapsTyped(T gap) {
  const int32_t nx = GetNx(), ny = GetNy();
  const size_t n = static_cast<size_t>(nx);
  std::vector<T> lower(n), middle(n), upper(n);
  auto read = [&](int32_t j, std::vector<T>& row) {
    if (ReadRow(j, row.data()) == nx) return true;
    m_nError = kRowUnreadable;
    return false;
  };
  auto write = [&](int32_t j, const std::vector<T>& row) {
    if (!WriteRow(j, row.data())) m_nError = GetGridError();
  };
  auto horizontal = [&](std::vector<T>& row, size_t k) {
    if (k == 0 || k + 1 >= n || row[k] != gap) return false;
    if (row[k - 1] == gap || row[k + 1] == gap) return false;
    row[k] = Mean(row[k - 1], row[k + 1]);
    return true;
  };
  auto edgeRow = [&](int32_t j, std::vector<T>& row) {
    bool changed = false;
    // The call stands before the || so that it still runs once changed is true; the other way
    // round, filling would stop after the first gap.
    for (size_t k = 1; k + 1 < n; ++k) changed = horizontal(row, k) || changed;
    if (changed) write(j, row);
  };
  if (!read(1, lower)) return false;
  edgeRow(1, lower);
  if (!read(2, middle)) return false;
  for (int32_t t = 3; t <= ny; ++t) {
    if (!read(t, upper)) return false;
    bool changed = false;
    for (size_t k = 0; k < n; ++k) {
      // The horizontal mean goes first, and the vertical one is tried only if the point is still a
      // gap. Values filled here serve as neighbours for the next column and the next row.
      changed = horizontal(middle, k) || changed;
      if (middle[k] == gap && lower[k] != gap && upper[k] != gap) {
        middle[k] = Mean(lower[k], upper[k]);
        changed = true;
      }
    }
    if (changed) write(t - 1, middle);
    // The two swaps move the window up one row without copying; upper is left with the oldest row,
    // which the next read overwrites.
    std::swap(lower, middle);
    std::swap(middle, upper);
  }
  edgeRow(ny, middle);
  ClearRowCache();
  return true;
}
