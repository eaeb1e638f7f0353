#pragma once
// The highest working height over square blocks of a height lattice, in the lattice's own
// millimetres, and the walk of a sight line across the grid's columns and rows that passes
// a run of crossings in one step where the highest node under them cannot change the
// line's answer. Where a block cannot decide, the walk halves it, down to the single grid
// line, which the engine's own crossing test decides: the answers are those of the
// crossing-by-crossing walk, bit for bit.
//
// Block b of level L stands for nodes b 2^L - 1 .. (b + 1) 2^L in each direction: one node
// of overlap each side, so that the crossings of both families along a stretch of the line
// (which read the nodes on either side of it) fall in the block of the stretch's lines.
// Levels start at 4 x 4 (blocks of 2 x 2 would decide no more than two single crossing
// tests do); all levels take about a twelfth of the lattice's size.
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
  static constexpr int32_t kFinest = 2;

  // Builds every level from the lattice; row r of nx heights starts at rows[r]. A lattice
  // smaller than 2 x 2 gets no levels.
  void Build(const std::vector<const int32_t*>& rows, int32_t nx, int32_t ny, unsigned threads = 0);
  void Clear();
  // The finest and coarsest level; Coarsest() < Finest() when there are none.
  int32_t Finest() const { return kFinest; }
  int32_t Coarsest() const { return kFinest + static_cast<int32_t>(m_Levels.size()) - 1; }
  int32_t Columns() const { return m_nx; }
  int32_t Rows() const { return m_ny; }
  size_t Bytes() const;

  // The highest node of the fewest blocks of a level (Finest() .. Coarsest()) that together
  // stand for every node of columns c0 .. c1 and rows r0 .. r1 (inside the lattice,
  // c0 <= c1, r0 <= r1).
  int32_t MaxOver(int32_t level, int32_t c0, int32_t c1, int32_t r0, int32_t r1) const {
    const Level& l = m_Levels[size_t(level - kFinest)];
    const int32_t b0 = First(c0, level, l.nx), b1 = Last(c1, level, b0, l.nx);
    const int32_t j0 = First(r0, level, l.ny), j1 = Last(r1, level, j0, l.ny);
    const int32_t* row = l.max.data() + size_t(j0) * l.nx;
    if (b1 - b0 <= 1 && j1 - j0 <= 1) {
      // Most stretches: at most two blocks each way, read without branching.
      const int32_t* next = row + size_t(j1 - j0) * l.nx;
      return std::max(std::max(row[b0], row[b1]), std::max(next[b0], next[b1]));
    }
    int32_t best = INT32_MIN;
    for (int32_t j = j0; j <= j1; ++j, row += l.nx)
      for (int32_t b = b0; b <= b1; ++b) best = std::max(best, row[b]);
    return best;
  }

private:
  struct Level {
    int32_t nx = 0, ny = 0;
    std::vector<int32_t> max;
  };
  // The first block that stands for node n, and the last needed from block first to node n.
  static int32_t First(int32_t n, int32_t level, int32_t blocks) {
    return std::min((n + 1) >> level, blocks - 1);
  }
  static int32_t Last(int32_t n, int32_t level, int32_t first, int32_t blocks) {
    const int32_t side = 1 << level;
    return std::min(std::max(first, ((n + side - 1) >> level) - 1), blocks - 1);
  }
  int32_t m_nx = 0, m_ny = 0;
  std::vector<Level> m_Levels;
};

// A family of crossings along one sight line: steps first .. last, on grid lines of one
// direction. The walker tells where each step is and decides single steps and runs:
//   int32_t Line(int32_t k)      the grid line of step k (lines move one way, a step apart
//                                or, where the engine leaves a line out, two);
//   int32_t Cell(int32_t k)      the cell across the line that step k reads (it reads nodes
//                                Cell and Cell + 1 of its line), monotone in k;
//   double Along(int32_t k)      its share of the way along the line, increasing with k;
//   int32_t StepNear(double a)   about the step whose Along is a (any value that does not
//                                fall as a grows: it only shares the steps out);
//   bool Passes(k1, k2, maxMM)   true when no step of k1 .. k2 can change the answer, given
//                                that no node they read is above maxMM;
//   bool Exact(int32_t k)        the engine's own test of step k; true ends the walk.
template <class Family>
struct Crossings {
  Family& f;
  int32_t first, last;
  bool linesAreColumns;  // else lines are rows and cells columns
  int32_t Count() const { return last - first + 1; }
};

namespace detail {

// Widens the column and row ranges by the nodes that steps k0 .. k1 of a family read.
template <class Family>
inline __attribute__((always_inline)) void Extend(const Crossings<Family>& c, int32_t k0, int32_t k1, int32_t range[4]) {
  const int32_t l0 = c.f.Line(k0), l1 = c.f.Line(k1), q0 = c.f.Cell(k0), q1 = c.f.Cell(k1);
  int32_t* lines = c.linesAreColumns ? range : range + 2;
  int32_t* cells = c.linesAreColumns ? range + 2 : range;
  lines[0] = std::min({lines[0], l0, l1}), lines[1] = std::max({lines[1], l0, l1});
  cells[0] = std::min({cells[0], q0, q1}), cells[1] = std::max({cells[1], q0 + 1, q1 + 1});
}

}  // namespace detail

// Walks both families of crossings of one sight line together, stretch by stretch along the
// lines of the longer one: a stretch takes that family's steps in one block of lines and
// the other family's steps up to about the next one, so both are passed with one look at
// the blocks (the region and the bound come from the steps taken, whichever they are). Every step is decided exactly once, by a pass or by Exact. Returns true when
// Exact ended the walk.
template <class A, class B>
bool MarchBlocks(const MaxHeightPyramid& pyramid, Crossings<A> a, Crossings<B> b) {
  // Pass the longer family as the one whose lines set the stretches.
  if (b.Count() > a.Count()) return MarchBlocks(pyramid, b, a);
  const int32_t finest = pyramid.Finest(), coarsest = pyramid.Coarsest();
  if (coarsest < finest) {
    for (int32_t k = a.first; k <= a.last; ++k)
      if (a.f.Exact(k)) return true;
    for (int32_t k = b.first; k <= b.last; ++k)
      if (b.f.Exact(k)) return true;
    return false;
  }
  const int32_t dir = a.Count() > 1 && a.f.Line(a.first + 1) < a.f.Line(a.first) ? -1 : 1;
  int32_t level = finest;
  int32_t bNext = b.first;  // the other family's first step not yet decided
  // The first stretch starts at the point, where the line is closest to the ground: its
  // block seldom passes, so its steps are tested straight away.
  bool first = true;
  for (int32_t k = a.first; k <= a.last;) {
    // A block much longer than the steps left would only bring in heights beyond them.
    while (level > finest && (int64_t{1} << level) > 2 * int64_t{a.last - k + 1}) --level;
    const int32_t line = a.f.Line(k);
    const int32_t block = line >> level;
    const int32_t edge = dir > 0 ? ((block + 1) << level) - 1 : block << level;
    int32_t kEnd = std::min(a.last, k + (edge - line) * dir);
    while (kEnd > k && (a.f.Line(kEnd) >> level) != block) --kEnd;
    const int32_t bEnd =
        kEnd == a.last ? b.last : std::clamp(b.f.StepNear(a.f.Along(kEnd + 1)), bNext - 1, b.last);
    const bool pass = !first && [&] {
      int32_t range[4] = {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};  // columns, rows
      detail::Extend(a, k, kEnd, range);
      if (bEnd >= bNext) detail::Extend(b, bNext, bEnd, range);
      range[1] = std::min(range[1], pyramid.Columns() - 1);
      range[3] = std::min(range[3], pyramid.Rows() - 1);
      const int32_t top = pyramid.MaxOver(level, range[0], range[1], range[2], range[3]);
      return a.f.Passes(k, kEnd, top) && (bEnd < bNext || b.f.Passes(bNext, bEnd, top));
    }();
    first = false;
    if (pass) {
      k = kEnd + 1, bNext = bEnd + 1;
      // A coarser block only where the next steps start one, else it would stand for the
      // lines already passed.
      if (level < coarsest && k <= a.last) {
        const int32_t mask = (2 << level) - 1, next = a.f.Line(k) & mask;
        if (next == (dir > 0 ? 0 : mask)) ++level;
      }
    } else if (level > finest) {
      --level;
    } else {
      for (; k <= kEnd; ++k)
        if (a.f.Exact(k)) return true;
      for (; bNext <= bEnd; ++bNext)
        if (b.f.Exact(bNext)) return true;
    }
  }
  return false;
}

}  // namespace qvradar
