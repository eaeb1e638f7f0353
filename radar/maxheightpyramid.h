#pragma once
// The highest working height over square blocks of a height lattice (blocks of 4 x 4,
// 8 x 8, ... nodes), in the lattice's own millimetres, and the walk of a sight line across
// grid lines that passes a run of lines in one step where a block's highest node cannot
// change the line's answer. Where a block cannot decide, the walk halves it, down to the
// single grid line, which the engine's own crossing test decides: the answers are those of
// the line-by-line walk, bit for bit.
//
// Level L (Finest() .. Coarsest()) holds ceil(nx / 2^L) x ceil(ny / 2^L) maxima; blocks of
// 2 x 2 would decide no more than two single crossing tests do, so the levels start at 4 x 4
// and take about a twelfth of the lattice's size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qvradar {

// How a sweep walks its sight lines: over the blocks of the height pyramid, or crossing by
// crossing as the reference the tests compare it with. Both give the same answers.
enum class WalkMode { Blocks, Reference };

class MaxHeightPyramid {
public:
  // Builds every level from the lattice; row r of nx heights starts at rows[r]. A lattice
  // smaller than 2 x 2 gets no levels.
  void Build(const std::vector<const int32_t*>& rows, int32_t nx, int32_t ny, unsigned threads = 0);
  void Clear();
  static constexpr int32_t kFinest = 2;
  // The finest and coarsest level; Coarsest() < Finest() when there are none.
  int32_t Finest() const { return kFinest; }
  int32_t Coarsest() const { return kFinest + static_cast<int32_t>(m_Levels.size()) - 1; }
  int32_t Columns() const { return m_nx; }
  int32_t Rows() const { return m_ny; }
  size_t Bytes() const;

  // The highest node of the blocks of a level (Finest() .. Coarsest()) that hold any node of columns
  // c0 .. c1 and rows r0 .. r1 (inside the lattice, c0 <= c1, r0 <= r1).
  int32_t MaxOver(int32_t level, int32_t c0, int32_t c1, int32_t r0, int32_t r1) const {
    const Level& l = m_Levels[size_t(level - kFinest)];
    const int32_t b0 = c0 >> level, b1 = c1 >> level;
    int32_t best = INT32_MIN;
    for (int32_t r = r0 >> level, rEnd = r1 >> level; r <= rEnd; ++r) {
      const int32_t* row = l.max.data() + size_t(r) * l.nx;
      for (int32_t b = b0; b <= b1; ++b) best = std::max(best, row[b]);
    }
    return best;
  }

private:
  struct Level {
    int32_t nx = 0, ny = 0;
    std::vector<int32_t> max;
  };
  int32_t m_nx = 0, m_ny = 0;
  std::vector<Level> m_Levels;
};

// A march across grid lines, steps first .. last in order. The walker tells where each step
// is and decides single steps and runs of steps:
//   int32_t Line(int32_t k)      the grid line of step k (lines move one way, a step apart
//                                or, where the engine leaves a line out, two);
//   int32_t Cell(int32_t k)      the cell across the line that step k reads (it reads nodes
//                                Cell and Cell + 1 of its line), monotone in k;
//   bool Passes(k1, k2, maxMM)   true when no step of k1 .. k2 can change the answer, given
//                                that no node they read is above maxMM;
//   bool Exact(int32_t k)        the engine's own test of step k; true ends the march.
// linesAreColumns: lines are lattice columns and cells rows (a march across columns), else
// the reverse. Steps are decided in order, each once. Returns true when Exact ended the march.
template <class Walker>
bool MarchBlocks(const MaxHeightPyramid& pyramid, Walker& w, int32_t first, int32_t last,
                 bool linesAreColumns) {
  const int32_t finest = pyramid.Finest(), coarsest = pyramid.Coarsest();
  const int32_t cellLimit = (linesAreColumns ? pyramid.Rows() : pyramid.Columns()) - 1;
  // Where the finest blocks cannot decide, their steps are tested one by one up to here.
  int32_t exactTo = first - 1;
  int32_t level = finest;
  for (int32_t k = first; k <= last;) {
    if (k <= exactTo || coarsest < finest) {
      if (w.Exact(k)) return true;
      ++k;
      continue;
    }
    // The steps from k to the end of k's block of lines at this level.
    const int32_t line = w.Line(k);
    int32_t kEnd = k;
    if (k < last) {
      const int32_t dir = w.Line(k + 1) > line ? 1 : -1;
      const int32_t block = line >> level;
      const int32_t edge = dir > 0 ? ((block + 1) << level) - 1 : block << level;
      kEnd = std::min(last, k + (edge - line) * dir);
      while (kEnd > k && (w.Line(kEnd) >> level) != block) --kEnd;
    }
    const int32_t l0 = std::min(line, w.Line(kEnd)), l1 = std::max(line, w.Line(kEnd));
    const int32_t q0 = w.Cell(k), q1 = w.Cell(kEnd);
    // One cell of slack each way: the cells read lie between those of the run's ends.
    const int32_t a0 = std::max(0, std::min(q0, q1) - 1);
    const int32_t a1 = std::min(cellLimit, std::max(q0, q1) + 2);
    const int32_t top = linesAreColumns ? pyramid.MaxOver(level, l0, l1, a0, a1)
                                        : pyramid.MaxOver(level, a0, a1, l0, l1);
    if (w.Passes(k, kEnd, top)) {
      k = kEnd + 1;
      level = std::min(level + 1, coarsest);
    } else if (level > finest) {
      --level;
    } else {
      exactTo = kEnd;
    }
  }
  return false;
}

}  // namespace qvradar
