#pragma once
// The highest working height over square blocks of a height lattice, in the lattice's own
// millimetres, and the walk of a sight line across the grid's columns and rows that passes
// a run of crossings in one step where the highest node under them cannot change the
// line's answer. Where a block cannot decide, the walk halves it, down to the single grid
// line, which the engine's own crossing test decides: the answers are those of the
// crossing-by-crossing walk, bit for bit. The ZVI builds it over the working heights; the
// radar over each node's steepest slope from the radar, in whole slope units, whose bound
// needs no distance along the line.
//
// Block b of level L stands for nodes b 2^L - 1 .. (b + 1) 2^L in each direction: one node
// of overlap each side, so that the crossings of both families along a stretch of the line
// (which read the nodes on either side of it) fall in the block of the stretch's lines.
// Levels start at 4 x 4 (blocks of 2 x 2 would decide no more than two single crossing
// tests do); all levels take about a twelfth of the lattice's size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace qvradar {

// How a sweep finds its answers: by the horizon sweep round the viewpoint (which walks a
// node's sight line over the blocks only where its answer is too close to call), by walking
// every sight line over the blocks of the height pyramid, or crossing by crossing as the
// reference the tests compare them with. All give the same answers.
enum class WalkMode { Sweep, Blocks, Reference };

class MaxHeightPyramid {
public:
  static constexpr int32_t kFinest = 2;

  // Builds every level from the lattice; row r of nx heights starts at rows[r]. A lattice
  // smaller than 2 x 2 gets no levels.
  void Build(const std::vector<const int32_t*>& rows, int32_t nx, int32_t ny, unsigned threads = 0);
  // The same from values made a row at a time: row(j, out) writes row j's nx values, on any
  // thread, so that a lattice derived from another need not be held whole.
  void Build(const std::function<void(int32_t, int32_t*)>& row, int32_t nx, int32_t ny,
             unsigned threads = 0);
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
  [[gnu::always_inline]] int32_t MaxOver(int32_t level, int32_t c0, int32_t c1, int32_t r0, int32_t r1) const {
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
//   bool Exact(int32_t k)        the engine's own test of step k; true ends the walk;
//   bool ExactRun(k1, k2)        (optional) Exact of steps k1 .. k2 in order, in one call.
template <class Family>
struct Crossings {
  Family f;  // a copy, so that the walk keeps its fields at hand
  int32_t first, last;
  bool linesAreColumns;  // else lines are rows and cells columns
  int32_t Count() const { return last - first + 1; }
};

// Walks both families of crossings of one sight line together, stretch by stretch along the
// lines of the longer one: a stretch takes that family's steps in one block of lines and
// the other family's steps up to about the next one, so both are passed with one look at
// the blocks (the region and the bound come from the steps taken, whichever they are). Every step is decided exactly once, by a pass or by Exact. Returns true when
// Exact ended the walk.
template <class A, class B>
bool MarchBlocks(const MaxHeightPyramid& pyramid, Crossings<A> a, Crossings<B> b,
                 int64_t* looks = nullptr, bool testFirst = true) {
  // Pass the longer family as the one whose lines set the stretches.
  if (b.Count() > a.Count()) return MarchBlocks(pyramid, b, a, looks, testFirst);
  const int32_t finest = pyramid.Finest(), coarsest = pyramid.Coarsest();
  int32_t k = a.first, bNext = b.first;  // the first steps not yet decided
  // Tests the steps up to kEnd and bEnd one by one; true when one ends the walk.
  // A walker with ExactRun(k1, k2) tests a run of steps in one call, as Exact would one
  // by one.
  auto exact = [&](int32_t kEnd, int32_t bEnd) {
    if constexpr (requires { a.f.ExactRun(k, kEnd); } && requires { b.f.ExactRun(bNext, bEnd); }) {
      if (k <= kEnd && a.f.ExactRun(k, kEnd)) return true;
      k = std::max(k, kEnd + 1);
      if (bNext <= bEnd && b.f.ExactRun(bNext, bEnd)) return true;
      bNext = std::max(bNext, bEnd + 1);
      return false;
    } else {
      for (; k <= kEnd; ++k)
        if (a.f.Exact(k)) return true;
      for (; bNext <= bEnd; ++bNext)
        if (b.f.Exact(bNext)) return true;
      return false;
    }
  };
  if (coarsest < finest) return exact(a.last, b.last);
  const bool columns = a.linesAreColumns;
  const int32_t lineLimit = (columns ? pyramid.Columns() : pyramid.Rows()) - 1;
  const int32_t cellLimit = (columns ? pyramid.Rows() : pyramid.Columns()) - 1;
  const int32_t dir = a.Count() > 1 && a.f.Line(a.first + 1) < a.f.Line(a.first) ? -1 : 1;
  int32_t level = finest;
  // The first stretch starts at the point, where the line is closest to the ground: where
  // its block seldom passes (testFirst), its steps are tested straight away.
  bool first = testFirst;
  while (k <= a.last) {
    // A block much longer than the steps left would only bring in heights beyond them.
    while (level > finest && (int64_t{1} << level) > 2 * int64_t{a.last - k + 1}) --level;
    const int32_t line = a.f.Line(k);
    const int32_t block = line >> level;
    const int32_t edge = dir > 0 ? ((block + 1) << level) - 1 : block << level;
    int32_t kEnd = std::min(a.last, k + (edge - line) * dir);
    while (kEnd > k && (a.f.Line(kEnd) >> level) != block) --kEnd;
    const int32_t bEnd =
        kEnd == a.last ? b.last : std::clamp(b.f.StepNear(a.f.Along(kEnd + 1)), bNext - 1, b.last);
    if (first) {
      first = false;
      if (exact(kEnd, bEnd)) return true;
      continue;
    }
    // The nodes the stretch's steps read: along the lines and across them.
    const int32_t lineEnd = a.f.Line(kEnd), q0 = a.f.Cell(k), q1 = a.f.Cell(kEnd);
    int32_t lo = std::min(line, lineEnd), hi = std::max(line, lineEnd);
    int32_t across0 = std::min(q0, q1), across1 = std::max(q0, q1) + 1;
    const bool withB = bEnd >= bNext;
    if (withB) {
      const int32_t m0 = b.f.Line(bNext), m1 = b.f.Line(bEnd), c0 = b.f.Cell(bNext), c1 = b.f.Cell(bEnd);
      across0 = std::min(across0, std::min(m0, m1)), across1 = std::max(across1, std::max(m0, m1));
      lo = std::min(lo, std::min(c0, c1)), hi = std::max(hi, std::max(c0, c1) + 1);
    }
    hi = std::min(hi, lineLimit), across1 = std::min(across1, cellLimit);
    const int32_t top = columns ? pyramid.MaxOver(level, lo, hi, across0, across1)
                                : pyramid.MaxOver(level, across0, across1, lo, hi);
    if (looks) ++*looks;
    if (a.f.Passes(k, kEnd, top) && (!withB || b.f.Passes(bNext, bEnd, top))) {
      k = kEnd + 1, bNext = bEnd + 1;
      // A coarser block only where the next steps start one, else it would stand for the
      // lines already passed.
      if (level < coarsest && k <= a.last) {
        const int32_t mask = (2 << level) - 1, next = a.f.Line(k) & mask;
        if (next == (dir > 0 ? 0 : mask)) ++level;
      }
    } else if (level > finest) {
      --level;
    } else if (exact(kEnd, bEnd)) {
      return true;
    }
  }
  return false;
}

}  // namespace qvradar
