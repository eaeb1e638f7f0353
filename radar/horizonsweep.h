#pragma once
// The steepest rise, seen from one viewpoint over a height lattice, of the terrain that the
// sight line to each node of a result lattice crosses, for the radar's ceilings and the
// ZVI's sight lines alike. The terrain is what both walks read: heights linear along every
// grid line between its nodes; a sight line crosses every grid line strictly between the
// viewpoint and the node.
//
// Round the viewpoint four sectors (east, north, west, south, split by the diagonals of a
// grid cell) are swept outward, grid line by grid line across the sector. In a sector,
// a ray's direction u is its rise across the sector per step along it, and the slope of a
// crossing, times the ray's length per step along the sector, is (t - z) / s: t the terrain,
// z the viewpoint's height, s the crossing's distance along the sector. Over every grid
// segment that value is linear in u, so the highest of it over all segments swept so far is
// an upper envelope of line pieces in u, kept exactly as one and merged with each new line
// of the sector: each node asks it once, and the work for a node does not grow with the
// length of its sight line. A stretch of a line whose highest nodes, and the previous
// line's, stand below the envelope by more than every error leaves it as it is, with no
// merge: behind a ridge that is most of the land. Every value comes with a bound on its
// rounding and on the rounding of the crossing-by-crossing walks it stands for, so that a
// caller can tell when a node's answer is decided and when it must walk the node's line
// itself.
#include <atomic>
#include <cstdint>

namespace qvradar {

// The height lattice: regular node eastings xs and northings ys, heights in millimetres by
// rows (rows[j][i]) and by columns (columns[i * ny + j]), the same values.
struct SweepLattice {
  int32_t nx = 0, ny = 0;
  const int32_t* xs = nullptr;
  const int32_t* ys = nullptr;
  const int32_t* const* rows = nullptr;
  const int32_t* columns = nullptr;
};

// The nodes asked about: lattice columns b + I f (I < columns) and rows c + J f (J < rows).
struct SweepNodes {
  int32_t b = 0, c = 0, f = 1, columns = 0, rows = 0;
};

struct SweepView {
  double x = 0, y = 0, z = 0;  // the viewpoint, metres
  // Grid lines within `within` metres of the viewpoint are never crossed (0: only the lines
  // through it).
  double within = 0;
  // The rounding bound: a crossing's value is good to within (height + gradient * |steepness|)
  // / s + relative * |value|, steepness the terrain's rise per metre along its grid line.
  double height = 0, gradient = 0, relative = 0;
  // With `onlyUnsure`, a node whose eye, `eye` metres above it, stands below the steepest
  // crossing by far more than every error is not reported: a caller that wants only the
  // nodes that may see the viewpoint is spared the rest, most of the land behind a ridge.
  bool onlyUnsure = false;
  double eye = 0;
};

// A node's answer: the highest (t - z) / s over the crossings of its sight line (s the
// crossing's distance from the viewpoint along the node's sector, sPoint the node's), or
// kNoCrossing when the line crosses nothing; within slack of the value the walks would
// find. The slope of the steepest crossing from the viewpoint is sigma * sPoint / reach.
struct SweepFound {
  int32_t I = 0, J = 0;
  double sPoint = 0, sigma = 0, slack = 0;
  int32_t height = 0;  // the node's own, millimetres
};
inline constexpr double kNoCrossing = -1e300;

// Receives the nodes a line of a sector decided, from the worker threads, each node once.
class SweepVisitor {
public:
  virtual ~SweepVisitor() = default;
  virtual void Visit(const SweepFound* found, int32_t count) = 0;
};

class HorizonSweep {
public:
  // Sweeps every node on up to `threads` cores (0: all). Reads stop between lines and
  // returns false once it is set; adds one to progress for each line of a sector's part
  // swept, of Lines() in all.
  static bool Run(const SweepLattice& lattice, const SweepNodes& nodes, const SweepView& view,
                  SweepVisitor& visitor, unsigned threads = 0, const std::atomic<bool>* stop = nullptr,
                  std::atomic<int64_t>* progress = nullptr);
  // The most lines Run adds to progress.
  static int64_t Lines(const SweepLattice& lattice, const SweepView& view);
  // Parts each sector is swept in, side by side (on one core, one).
  static constexpr int32_t kParts = 16;
};

}  // namespace qvradar
