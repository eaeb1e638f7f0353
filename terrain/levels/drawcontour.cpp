#include "terrain/levels/drawcontour.h"

#include "foundation/files/saturate.h"
#include "foundation/geometry/mapregion.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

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
[[gnu::always_inline]] inline int CellCode(double a, double b, double c, double d, double r) {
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
  [[gnu::always_inline]] ContourPoint Crossing(int edge, double r) const {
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

// A corner holding the grid's no-data value (a no-data value that is not a number matches
// values that are not numbers).
inline bool IsNoData(double v, double noData) {
  return v == noData || (std::isnan(v) && std::isnan(noData));
}
inline bool AnyNoData(double a, double b, double c, double d, double noData) {
  return IsNoData(a, noData) || IsNoData(b, noData) || IsNoData(c, noData) ||
         IsNoData(d, noData);
}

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

// The edge a trace starts on in a cell of the code whose pieces seen are traced already:
// a saddle whose upper piece is traced starts on its lower piece.
inline int StartEdge(int code, uint8_t seen) {
  if (code == 7 && (seen & SegmentBit(code, CD))) return AB;
  return code == 2 ? AB : (code <= 4 ? BD : CD);
}

// Marks of the walk over filed cells: a cell without a saddle is done with its one piece.
inline uint8_t MarkBits(int code, int edge) { return code == 7 ? SegmentBit(code, edge) : 3; }

// ------------------------------------------------------------------------ levels on cores

// A list that grows without a call on the way: a vector used up to n, trimmed to n when
// done.
template <class T>
struct Growing {
  std::vector<T> v;
  size_t n = 0;
  [[gnu::always_inline]] void Add(const T& x) {
    if (n == v.size()) Grow();
    v[n++] = x;
  }
  [[gnu::noinline]] void Grow() { v.resize(std::max<size_t>(16, 2 * v.size())); }
  std::vector<T>& Done() {
    v.resize(n);
    return v;
  }
};

size_t ThreadCount(int32_t wanted) {
  if (wanted >= 1) return std::min<size_t>(static_cast<size_t>(wanted), 256);
  return std::max<unsigned>(1, std::thread::hardware_concurrency());
}

// Runs task(t) for t = 0 .. n - 1, t = 0 on the calling thread, and returns when all have
// ended. A thread that cannot be started leaves its share to the others: tasks take their
// work from shared counters. Nothing may leave a worker; tasks handle their own failures.
template <class Task>
void RunOnThreads(size_t n, const Task& task) {
  struct Joiner {
    std::vector<std::thread> pool;
    ~Joiner() {
      for (std::thread& t : pool) t.join();
    }
  } joiner;
  try {
    joiner.pool.reserve(n > 1 ? n - 1 : 0);
    for (size_t t = 1; t < n; ++t)
      joiner.pool.emplace_back([&task, t] {
        try {
          task(t);
        } catch (...) {
        }
      });
  } catch (...) {
  }
  task(0);
}

// Rows [0, rows) split into bands of about equal height, in order.
struct Bands {
  int32_t rows = 0;
  size_t count = 1;
  int32_t Begin(size_t b) const {
    return static_cast<int32_t>(static_cast<int64_t>(rows) * static_cast<int64_t>(b) /
                                static_cast<int64_t>(count));
  }
  int32_t End(size_t b) const { return Begin(b + 1); }
};

template <class Body>
void ForBands(const Bands& bands, size_t threads, const Body& body) {
  std::atomic<size_t> next{0};
  RunOnThreads(std::min(threads, bands.count), [&](size_t) {
    for (size_t b = next++; b < bands.count; b = next++) body(bands.Begin(b), bands.End(b), b);
  });
}

// What one level's walk hands over, held until the calling thread passes it on: lines,
// labels and pumps in their order.
class LevelBuffer final : public ContourOutput {
 public:
  explicit LevelBuffer(bool printing) : m_bPrinting(printing) {}
  void Polyline(const ContourPoint* points, size_t count) override {
    m_Points.insert(m_Points.end(), points, points + count);
    m_Events.push_back(static_cast<uint64_t>(count) << 2 | kLine);
  }
  void Label(const ContourLabel& label) override {
    m_Labels.push_back(label);
    m_Events.push_back(kLabel);
  }
  void PumpMessages() override {
    if (!m_Events.empty() && (m_Events.back() & 3) == kPump)
      m_Events.back() += 4;
    else
      m_Events.push_back(4 | kPump);
  }
  bool IsPrinting() const override { return m_bPrinting; }
  // Empties the buffer for the next level; it keeps its memory.
  void Clear() {
    m_Points.clear();
    m_Labels.clear();
    m_Events.clear();
  }

  void Replay(ContourOutput* out) const {
    size_t point = 0, label = 0;
    for (const uint64_t e : m_Events) {
      const uint64_t n = e >> 2;
      switch (e & 3) {
        case kLine:
          out->Polyline(m_Points.data() + point, n);
          point += n;
          break;
        case kLabel:
          out->Label(m_Labels[label++]);
          break;
        default:
          for (uint64_t k = 0; k < n; ++k) out->PumpMessages();
          break;
      }
    }
  }

 private:
  enum : uint64_t { kLine = 0, kLabel = 1, kPump = 2 };
  bool m_bPrinting;
  std::vector<ContourPoint> m_Points;
  std::vector<ContourLabel> m_Labels;
  std::vector<uint64_t> m_Events;  // count << 2 | kind
};

// Hands tasks 0 to count - 1 on in order on the calling thread while the cores work on
// them. aside(k, t, buffer) works task k on thread t into a buffer (made by make() or
// handed on before; when it throws, the task is left to the calling thread); direct(k)
// works task k straight into the output on the calling thread, and pass(buffer) hands a
// buffer on. The calling thread works the task it would wait for when no one has taken
// it, and otherwise helps with the next; workers stay within a window ahead of the task
// being handed on. Buffers handed on are used again, so that the workers seldom ask for
// memory: in a process of many threads that costs every core. An exception of direct or
// pass reaches the caller once every thread has ended.
template <class Make, class Aside, class Direct, class Pass>
void InOrder(size_t count, size_t threads, const Make& make, const Aside& aside,
             const Direct& direct, const Pass& pass) {
  using Buffer = typename decltype(make())::element_type;
  enum State : uint8_t { kOpen, kTaken, kReady, kFailed };
  struct Slot {
    State state = kOpen;
    std::unique_ptr<Buffer> buffer;
  };
  std::vector<Slot> slots(count);
  std::vector<std::unique_ptr<Buffer>> spare;
  spare.reserve(2 * threads + 1);  // never more than the window and the one being handed on
  std::mutex lock;
  std::condition_variable changed;
  size_t nextTake = 0, nextPass = 0;
  bool stop = false;
  const size_t window = 2 * threads;
  std::exception_ptr failed;
  // Works task k aside on thread t; called and returning with the lock held.
  auto workAside = [&](std::unique_lock<std::mutex>& held, size_t t) {
    const size_t k = nextTake++;
    slots[k].state = kTaken;
    std::unique_ptr<Buffer> buffer;
    if (!spare.empty()) {
      buffer = std::move(spare.back());
      spare.pop_back();
    }
    held.unlock();
    try {
      if (!buffer) buffer = make();
      aside(k, t, *buffer);
    } catch (...) {
      buffer.reset();
    }
    held.lock();
    slots[k].state = buffer ? kReady : kFailed;
    slots[k].buffer = std::move(buffer);
    changed.notify_all();
    return slots[k].state == kReady;
  };

  RunOnThreads(count > 1 ? threads : 1, [&](size_t t) {
    std::unique_lock<std::mutex> held(lock);
    if (t > 0) {
      for (;;) {
        changed.wait(held, [&] { return stop || nextTake >= count || nextTake < nextPass + window; });
        if (stop || nextTake >= count) return;
        if (!workAside(held, t)) return;  // this thread leaves the rest to the others
      }
    }
    try {
      while (nextPass < count) {
        Slot& s = slots[nextPass];
        if (s.state != kTaken) {
          if (s.state == kOpen) {
            nextTake = nextPass + 1;
            s.state = kTaken;
          }
          std::unique_ptr<Buffer> buffer = std::move(s.buffer);
          held.unlock();
          if (buffer)
            pass(*buffer);
          else
            direct(nextPass);
          held.lock();
          if (buffer) spare.push_back(std::move(buffer));
          ++nextPass;
          changed.notify_all();
        } else if (nextTake < count && nextTake < nextPass + window) {
          workAside(held, 0);
        } else {
          changed.wait(held);
        }
      }
    } catch (...) {
      failed = std::current_exception();
      if (!held.owns_lock()) held.lock();
      stop = true;
      changed.notify_all();
    }
  });
  if (failed) std::rethrow_exception(failed);
}

// A level walked on a worker, and what the walk left in its drawing object.
struct TracedLevel {
  explicit TracedLevel(bool printing) : output(printing) {}
  LevelBuffer output;
  int32_t level = 0;  // index in the levels given
  size_t traces = 0;
  int32_t cutLines = 0;
  int32_t labelX = 0, labelY = 0, directionX = 0, directionY = 0, labelReady = 0;
};

// The test levels between a bound either side, for counting the levels below a value.
class LevelTable {
 public:
  explicit LevelTable(const std::vector<double>& tests) : m_n(tests.size()) {
    m_Bounds.reserve(m_n + 2);
    m_Bounds.push_back(-std::numeric_limits<double>::infinity());
    m_Bounds.insert(m_Bounds.end(), tests.begin(), tests.end());
    m_Bounds.push_back(std::numeric_limits<double>::infinity());
  }
  size_t Size() const { return m_n; }
  // The number of tests below v, from the number g below a neighbouring value: mostly the
  // same or one more or one less, found without branching.
  size_t Below(size_t g, double v) const {
    const double* b = m_Bounds.data();
    if (!(v > b[0])) return 0;  // not a number, or the lowest value there is
    const size_t h = g + (b[g + 1] < v) - !(b[g] < v);
    if (b[h] < v && !(b[h + 1] < v)) return h;
    return static_cast<size_t>(std::lower_bound(b + 1, b + 1 + m_n, v) - (b + 1));
  }

 private:
  size_t m_n;
  std::vector<double> m_Bounds;  // b[k + 1] is test k
};

// Calls f(cell, lo, hi) for each cell of the rows j0 to j1 - 1 that a level crosses, in
// scan order. A level crosses a cell when one corner lies above its test and another does
// not (a value that is not a number lies above none); with the tests ascending these are
// the levels from lo, the number of tests below the lowest corner, up to hi (not
// included), the number below the highest. After each row, rowEnd() says whether to go
// on. south and north hold a row of counts each.
template <class T, class Index, class F, class R>
void ForCrossedCells(const ContourGrid& grid, const LevelTable& table, int32_t j0, int32_t j1,
                     std::vector<Index>& south, std::vector<Index>& north, const F& f,
                     const R& rowEnd) {
  const T* const* rows = reinterpret_cast<const T* const*>(grid.rows);
  const size_t nc = static_cast<size_t>(grid.nc), cellsX = nc - 1;
  {
    const T* row = rows[j0];
    size_t g = 0;
    for (size_t i = 0; i < nc; ++i) south[i] = static_cast<Index>(g = table.Below(g, row[i]));
  }
  for (int32_t j = j0; j < j1; ++j) {
    // Each point starts from the one below it, so that the points of a row do not wait
    // for each other.
    const T* row = rows[j + 1];
    Index* s = south.data();
    Index* u = north.data();
    for (size_t i = 0; i < nc; ++i) u[i] = static_cast<Index>(table.Below(s[i], row[i]));
    // Blocks of a fixed number of cells, which the compiler turns into vector code; most
    // blocks lie wholly between two levels and are passed over.
    constexpr size_t kBlock = 32;
    const size_t base = static_cast<size_t>(j) * cellsX;
    size_t i0 = 0;
    for (; i0 + kBlock <= cellsX; i0 += kBlock) {
      Index lo[kBlock], hi[kBlock];
      for (size_t k = 0; k < kBlock; ++k) {
        const size_t i = i0 + k;
        lo[k] = std::min(std::min(s[i], u[i]), std::min(s[i + 1], u[i + 1]));
        hi[k] = std::max(std::max(s[i], u[i]), std::max(s[i + 1], u[i + 1]));
      }
      if (std::memcmp(lo, hi, sizeof lo) == 0) continue;
      for (size_t k = 0; k < kBlock; ++k)
        if (lo[k] != hi[k]) f(base + i0 + k, lo[k], hi[k]);
    }
    for (size_t i = i0; i < cellsX; ++i) {
      const Index lo = std::min(std::min(s[i], u[i]), std::min(s[i + 1], u[i + 1]));
      const Index hi = std::max(std::max(s[i], u[i]), std::max(s[i + 1], u[i + 1]));
      if (lo != hi) f(base + i, lo, hi);
    }
    std::swap(south, north);
    if (!rowEnd()) return;
  }
}

// The cells of a grid filed under the levels that cross them, in bands of rows on the
// cores: each band holds a list of cells for each level, in scan order.
template <class Index>
class LevelCells {
 public:
  LevelCells(const ContourGrid& grid, const std::vector<double>& tests, size_t threads)
      : m_Grid(grid), m_Table(tests), m_Threads(threads) {
    m_Bands.rows = grid.nr - 1;
    // Small grids are filed on one core.
    const size_t cells = static_cast<size_t>(grid.nc - 1) * static_cast<size_t>(grid.nr - 1);
    if (cells < (size_t{1} << 16)) m_Threads = 1;
    m_Bands.count = std::max<size_t>(
        1, std::min<size_t>(static_cast<size_t>(m_Bands.rows), m_Threads > 1 ? 4 * m_Threads : 1));
  }

  // Files the cells of the levels first to last - 1 in one pass over the grid. False when
  // more than one level would hold more cells than the budget (nothing is kept then).
  // Throws std::bad_alloc.
  bool File(size_t first, size_t last, size_t budget) {
    const size_t width = last - first;
    m_First = first;
    m_Width = width;
    m_Lists.clear();
    m_Lists.shrink_to_fit();
    std::vector<Growing<uint32_t>> growing(m_Bands.count * width);
    std::atomic<size_t> held{0};
    std::atomic<bool> over{false}, failed{false};
    const Index lower = static_cast<Index>(first), upper = static_cast<Index>(last);
    Pass([&](int32_t j0, int32_t j1, size_t b, auto scan) {
      Growing<uint32_t>* lists = growing.data() + b * width;
      size_t mine = 0;
      scan(
          j0, j1,
          [&](size_t c, Index lo, Index hi) {
            lo = std::max(lo, lower);
            hi = std::min(hi, upper);
            for (Index p = lo; p < hi; ++p) lists[p - lower].Add(static_cast<uint32_t>(c));
            mine += hi > lo ? static_cast<size_t>(hi - lo) : 0;
          },
          [&] {
            if (width > 1 && held.fetch_add(mine) + mine > budget) over = true;
            mine = 0;
            return !over;
          });
    }, failed);
    if (failed) throw std::bad_alloc();
    if (over) return false;
    m_Lists.reserve(growing.size());
    for (Growing<uint32_t>& list : growing) m_Lists.push_back(std::move(list.Done()));
    return true;
  }

  // The number of cells of each level, in one pass. Throws std::bad_alloc.
  std::vector<size_t> Count() {
    const size_t n = m_Table.Size();
    std::vector<uint32_t> bandCounts(m_Bands.count * (n + 1), 0);
    std::atomic<bool> failed{false};
    // A cell adds one to its first level and takes one off past its last.
    Pass([&](int32_t j0, int32_t j1, size_t b, auto scan) {
      uint32_t* d = bandCounts.data() + b * (n + 1);
      scan(
          j0, j1,
          [d](size_t, Index lo, Index hi) {
            ++d[lo];
            --d[hi];
          },
          [] { return true; });
    }, failed);
    if (failed) throw std::bad_alloc();
    std::vector<size_t> total(n, 0);
    for (size_t b = 0; b < m_Bands.count; ++b) {
      uint32_t sum = 0;
      for (size_t p = 0; p < n; ++p) total[p] += sum += bandCounts[b * (n + 1) + p];
    }
    return total;
  }

  // The filed lists of level p (first <= p < last), one a band, in band order.
  std::vector<const std::vector<uint32_t>*> CellsOf(size_t p) const {
    std::vector<const std::vector<uint32_t>*> lists;
    for (size_t b = 0; b < m_Bands.count; ++b) lists.push_back(&m_Lists[b * m_Width + p - m_First]);
    return lists;
  }

  void Release() {
    m_Lists.clear();
    m_Lists.shrink_to_fit();
  }

 private:
  // Runs body(j0, j1, band, scan) for each band on the cores, scan(j0, j1, f) calling
  // ForCrossedCells for rows within the band. A band that runs out of memory sets failed.
  template <class Body>
  void Pass(const Body& body, std::atomic<bool>& failed) {
    ForBands(m_Bands, m_Threads, [&](int32_t j0, int32_t j1, size_t b) {
      try {
        std::vector<Index> south(static_cast<size_t>(m_Grid.nc)), north(south.size());
        auto scan = [&](int32_t r0, int32_t r1, const auto& f, const auto& rowEnd) {
          switch (m_Grid.valueType) {
            case 2:
              ForCrossedCells<int16_t>(m_Grid, m_Table, r0, r1, south, north, f, rowEnd);
              break;
            case 3:
              ForCrossedCells<int32_t>(m_Grid, m_Table, r0, r1, south, north, f, rowEnd);
              break;
            case 4:
              ForCrossedCells<float>(m_Grid, m_Table, r0, r1, south, north, f, rowEnd);
              break;
            default:
              ForCrossedCells<double>(m_Grid, m_Table, r0, r1, south, north, f, rowEnd);
              break;
          }
        };
        body(j0, j1, b, scan);
      } catch (...) {
        failed = true;
      }
    });
  }

  const ContourGrid& m_Grid;
  LevelTable m_Table;
  size_t m_Threads;
  Bands m_Bands;
  size_t m_First = 0, m_Width = 0;
  std::vector<std::vector<uint32_t>> m_Lists;  // band by band, level by level
};

// Splits the levels into runs whose cells together stay within the budget (at least one
// level a run): the first level of each run, and the end.
std::vector<size_t> Batches(const std::vector<size_t>& total, size_t budget) {
  std::vector<size_t> bounds{0};
  size_t sum = 0;
  for (size_t p = 0; p < total.size(); ++p) {
    if (p > bounds.back() && sum + total[p] > budget) {
      bounds.push_back(p);
      sum = 0;
    }
    sum += total[p];
  }
  bounds.push_back(total.size());
  return bounds;
}

}  // namespace

// Kept by each thread for its walks; complete before the templates below, which hold
// vectors of them.
struct CDrawContour::WalkScratch {
  struct Row {
    const uint32_t* cells = nullptr;  // the level's cells in the row, ascending
    uint32_t count = 0;
    uint32_t first = 0;  // the number of the first of them
  };
  std::vector<Row> rows;
  std::vector<uint8_t> marks;  // pieces traced in each of the level's cells
  Growing<ContourPoint> first, second;
};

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
  m_bBorderSteps = 0;
  m_bAllLevels = 0;
  m_bLimit = 0;
  m_dMin = m_dMax = 0;
  m_dLabelScale = 1.0;
  m_dValueDivisor = 1.0;
  m_dClassDivisor = 10000.0;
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
  m_nThreads = 0;
  m_bFullScan = 0;
  m_pDraw = nullptr;
  m_Points.clear();
  m_bPointsFailed = false;
}

// ------------------------------------------------------------------------ choosing

void CDrawContour::DrawGridLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                                  int32_t count, const ContourView* view) {
  if (!out || !levels || count < 1) return;
  if (m_nLineType == 1 || m_nLineType == 2) {
    TraceLevels(out, grid, levels, count);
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
  try {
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
  } catch (const std::bad_alloc&) {
    m_nError = errNoMemory;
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

  // One row of cells from row j; crossesNone(q) passes over the q-th cell of the row.
  auto drawRow = [&](ContourOutput* to, int32_t j, const auto& crossesNone) {
    const int32_t j2 = std::min(j + s, r1);
    Cell cell{};
    cell.ya = grid.y0 + j * dy;
    cell.h = (j2 - j) * dy;
    int32_t q = 0;
    for (int32_t i = c0; i < c1; i += s, ++q) {
      if (crossesNone(q)) continue;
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
          to->Polyline(p, 2);
        }
      }
    }
    if (m_bPumpMessages) to->PumpMessages();
  };
  if (m_bFullScan) {
    for (int32_t j = r0; j < r1; j += s) drawRow(out, j, [](int32_t) { return false; });
    return;
  }

  // Cells that no level crosses draw nothing and are passed over, found as the tracing
  // files its cells; bands of rows are drawn on the cores and handed on in order.
  std::vector<double> sorted;
  for (const double t : tests)
    if (!std::isnan(t)) sorted.push_back(t);
  std::sort(sorted.begin(), sorted.end());
  const LevelTable table(sorted);
  const int32_t rowCount = (r1 - r0 + s - 1) / s, colCount = (c1 - c0 + s - 1) / s;
  size_t threads = ThreadCount(m_nThreads);
  if (static_cast<int64_t>(rowCount) * colCount < (int64_t{1} << 16)) threads = 1;
  const size_t bands = threads > 1 ? std::min<size_t>(static_cast<size_t>(rowCount), 16 * threads) : 1;
  const T* const* rows = reinterpret_cast<const T* const*>(grid.rows);
  auto drawBand = [&](ContourOutput* to, size_t band) {
    const int32_t k0 = static_cast<int32_t>(static_cast<int64_t>(rowCount) * static_cast<int64_t>(band) / static_cast<int64_t>(bands));
    const int32_t k1 = static_cast<int32_t>(static_cast<int64_t>(rowCount) * static_cast<int64_t>(band + 1) / static_cast<int64_t>(bands));
    std::vector<uint32_t> south(static_cast<size_t>(colCount) + 1), north(south.size());
    auto countRow = [&](int32_t j, const uint32_t* guess, uint32_t* counts) {
      const T* row = rows[j];
      size_t g = 0;
      for (int32_t q = 0; q <= colCount; ++q) {
        g = table.Below(guess ? guess[q] : g, static_cast<double>(row[q < colCount ? c0 + q * s : c1]));
        counts[q] = static_cast<uint32_t>(g);
      }
    };
    countRow(r0 + k0 * s, nullptr, south.data());
    for (int32_t k = k0; k < k1; ++k) {
      const int32_t j = r0 + k * s;
      countRow(std::min(j + s, r1), south.data(), north.data());
      const uint32_t* a = south.data();
      const uint32_t* c = north.data();
      drawRow(to, j, [a, c](int32_t q) {
        const uint32_t lo = std::min(std::min(a[q], a[q + 1]), std::min(c[q], c[q + 1]));
        const uint32_t hi = std::max(std::max(a[q], a[q + 1]), std::max(c[q], c[q + 1]));
        return lo == hi;
      });
      std::swap(south, north);
    }
  };
  const bool printing = out->IsPrinting();
  InOrder(
      bands, threads, [&] { return std::make_unique<LevelBuffer>(printing); },
      [&](size_t band, size_t, LevelBuffer& buffer) {
        buffer.Clear();
        drawBand(&buffer, band);
      },
      [&](size_t band) { drawBand(out, band); },
      [&](const LevelBuffer& buffer) { buffer.Replay(out); });
}

// ------------------------------------------------------------------------ level walk

void CDrawContour::TraceLevel(ContourOutput* out, const ContourGrid& grid, double level) {
  TraceOrLabelLevels(out, grid, &level, 1, true);
}

void CDrawContour::LabelLevel(ContourOutput* out, const ContourGrid& grid, double level) {
  TraceOrLabelLevels(out, grid, &level, 1, false);
}

void CDrawContour::TraceLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                               int32_t count) {
  TraceOrLabelLevels(out, grid, levels, count, true);
}

void CDrawContour::LabelLevels(ContourOutput* out, const ContourGrid& grid, const double* levels,
                               int32_t count) {
  TraceOrLabelLevels(out, grid, levels, count, false);
}

void CDrawContour::TraceOrLabelLevels(ContourOutput* out, const ContourGrid& grid,
                                      const double* levels, int32_t count, bool draw) {
  if (!out || !levels || count < 1) return;
  try {
    int32_t done = 0;
    const size_t cellsX = grid.nc > 1 ? static_cast<size_t>(grid.nc - 1) : 0;
    const size_t cellsY = grid.nr > 1 ? static_cast<size_t>(grid.nr - 1) : 0;
    if (!m_bFullScan && grid.rows && cellsX > 0 && cellsY > 0 && grid.valueType >= 2 &&
        grid.valueType <= 5 && cellsX * cellsY <= std::numeric_limits<uint32_t>::max()) {
      // The test levels in their order, without those that are not numbers (they cross
      // nothing); levels whose tests do not ascend are walked one by one over every cell.
      std::vector<double> table;
      std::vector<int32_t> position(static_cast<size_t>(count), -1);
      bool ascending = true;
      for (int32_t k = 0; k < count && ascending; ++k) {
        const double r = NudgedLevel(levels[k]);
        if (std::isnan(r)) continue;
        ascending = table.empty() || !(r < table.back());
        position[static_cast<size_t>(k)] = static_cast<int32_t>(table.size());
        table.push_back(r);
      }
      m_pDraw = out;
      if (ascending && table.size() <= std::numeric_limits<uint8_t>::max())
        done = TraceFiled<uint8_t>(out, grid, levels, count, table, position, draw);
      else if (ascending && table.size() <= std::numeric_limits<uint16_t>::max())
        done = TraceFiled<uint16_t>(out, grid, levels, count, table, position, draw);
    }
    for (int32_t k = done; k < count; ++k) {
      out->BeginLevel(k);
      TraceOrLabel(out, grid, levels[k], draw);
    }
  } catch (const std::bad_alloc&) {
    m_nError = errNoMemory;
  }
}

// Files the cells under their levels and walks the levels on the cores, in runs of levels
// whose cells fit the budget. Returns the number of levels passed on to out; fewer than
// count when memory ran out for the cells (the rest is left to the plain walk).
template <class Index>
int32_t CDrawContour::TraceFiled(ContourOutput* out, const ContourGrid& grid,
                                 const double* levels, int32_t count,
                                 const std::vector<double>& table,
                                 const std::vector<int32_t>& position, bool draw) {
  const size_t threads = ThreadCount(m_nThreads);
  const size_t cells = static_cast<size_t>(grid.nc - 1) * static_cast<size_t>(grid.nr - 1);
  // About two bytes a cell for the filed cells, unless a single level crosses more.
  const size_t budget = std::max<size_t>(size_t{1} << 22, cells / 2);
  LevelCells<Index> filed(grid, table, threads);
  // Mostly every level is filed in one pass; otherwise the levels are counted first and
  // filed a run at a time.
  std::vector<size_t> bounds{0, table.size()};
  bool filedAll = false;
  try {
    filedAll = filed.File(0, table.size(), budget);
    if (!filedAll) bounds = Batches(filed.Count(), budget);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  std::vector<int32_t> levelAt(table.size() + 1, count);  // the level of each test
  for (int32_t k = 0; k < count; ++k)
    if (position[static_cast<size_t>(k)] >= 0)
      levelAt[static_cast<size_t>(position[static_cast<size_t>(k)])] = k;

  const bool printing = out->IsPrinting();
  // The workers' drawing objects start as copies of this one, taken here.
  std::unique_ptr<CDrawContour> proto;
  if (threads > 1) {
    proto = std::make_unique<CDrawContour>(*this);
    proto->m_pDraw = nullptr;
    proto->m_pOutput = nullptr;
    proto->m_Points = std::vector<ContourPoint>();
    proto->m_nCutLines = 0;
  }
  // What each thread's walks use again level after level: visited marks and the points
  // of the line being walked.
  std::vector<WalkScratch> scratch(threads);
  auto scratchOf = [&](size_t t) -> WalkScratch& { return scratch[t]; };

  int32_t done = 0;
  for (size_t batch = 0; batch + 1 < bounds.size(); ++batch) {
    const size_t first = bounds[batch], last = bounds[batch + 1];
    if (!filedAll) {
      try {
        filed.File(first, last, std::numeric_limits<size_t>::max());
      } catch (const std::bad_alloc&) {
        return done;
      }
    }
    // The levels of this run: up to the one of the next run's first test.
    const int32_t begin = done, end = last < table.size() ? levelAt[last] : count;
    auto walkInto = [&](CDrawContour& dc, ContourOutput* to, int32_t k, WalkScratch& walk) {
      const int32_t p = position[static_cast<size_t>(k)];
      const CellLists lists =
          p < 0 ? CellLists() : filed.CellsOf(static_cast<size_t>(p));
      return dc.WalkCells(to, grid, levels[k], draw, lists, walk);
    };
    auto traceAside = [&](int32_t k, size_t t, TracedLevel& traced) {
      traced.output.Clear();
      traced.level = k;
      CDrawContour dc(*proto);
      traced.traces = walkInto(dc, &traced.output, k, scratchOf(t));
      traced.cutLines = dc.m_nCutLines;
      traced.labelX = dc.m_nLabelX;
      traced.labelY = dc.m_nLabelY;
      traced.directionX = dc.m_nDirectionX;
      traced.directionY = dc.m_nDirectionY;
      traced.labelReady = dc.m_bLabelReady;
    };
    auto passOn = [&](const TracedLevel& traced) {
      out->BeginLevel(traced.level);
      traced.output.Replay(out);
      if (traced.cutLines > 0) {
        m_nError = errTraceLimit;
        m_nCutLines += traced.cutLines;
      }
      if (m_bLabelTracking && traced.traces > 0) {
        m_nLabelX = traced.labelX;
        m_nLabelY = traced.labelY;
        m_nDirectionX = traced.directionX;
        m_nDirectionY = traced.directionY;
        m_bLabelReady = traced.labelReady;
      }
    };

    InOrder(
        static_cast<size_t>(end - begin), threads,
        [&] { return std::make_unique<TracedLevel>(printing); },
        [&](size_t k, size_t t, TracedLevel& traced) {
          traceAside(begin + static_cast<int32_t>(k), t, traced);
        },
        [&](size_t k) {
          out->BeginLevel(begin + static_cast<int32_t>(k));
          walkInto(*this, out, begin + static_cast<int32_t>(k), scratchOf(0));
        },
        passOn);
    done = end;
  }
  filed.Release();
  return done;
}

size_t CDrawContour::WalkCells(ContourOutput* out, const ContourGrid& grid, double level,
                               bool draw, const CellLists& cells, WalkScratch& scratch) {
  switch (grid.valueType) {
    case 2:
      return grid.hasNoData ? WalkCellsT<int16_t, true>(out, grid, level, draw, cells, scratch)
                            : WalkCellsT<int16_t, false>(out, grid, level, draw, cells, scratch);
    case 3:
      return grid.hasNoData ? WalkCellsT<int32_t, true>(out, grid, level, draw, cells, scratch)
                            : WalkCellsT<int32_t, false>(out, grid, level, draw, cells, scratch);
    case 4:
      return grid.hasNoData ? WalkCellsT<float, true>(out, grid, level, draw, cells, scratch)
                            : WalkCellsT<float, false>(out, grid, level, draw, cells, scratch);
    default:
      return grid.hasNoData ? WalkCellsT<double, true>(out, grid, level, draw, cells, scratch)
                            : WalkCellsT<double, false>(out, grid, level, draw, cells, scratch);
  }
}

// The walk of TraceLevelT over the filed cells of the level only: the same starts in the
// same order, the same lines, labels and pumps. The marks are kept for the level's cells
// alone, found through the cells of each row: a walk's neighbour to the left or right is
// the cell before or after in its row, one above or below is looked up in that row. A walk
// carries the corners it shares with the next cell along.
template <class T, bool Holes>
size_t CDrawContour::WalkCellsT(ContourOutput* out, const ContourGrid& grid, double level,
                                bool draw, const CellLists& cells, WalkScratch& scratch) {
  const T* const* rows = reinterpret_cast<const T* const*>(grid.rows);
  const int32_t cellsX = grid.nc - 1, cellsY = grid.nr - 1;
  const size_t stride = static_cast<size_t>(cellsX);
  const double dx = (grid.x1 - grid.x0) / cellsX;
  const double dy = (grid.y1 - grid.y0) / cellsY;
  const double r = NudgedLevel(level);
  auto index = [stride](int32_t i, int32_t j) {
    return static_cast<size_t>(j) * stride + static_cast<size_t>(i);
  };

  // The level's cells by row, numbered in scan order; a mark a cell.
  std::vector<WalkScratch::Row>& byRow = scratch.rows;
  byRow.assign(static_cast<size_t>(cellsY), WalkScratch::Row{});
  uint32_t numbered = 0;
  for (const std::vector<uint32_t>* list : cells) {
    const uint32_t* c = list->data();
    const uint32_t* end = c + list->size();
    while (c < end) {
      const uint32_t row = static_cast<uint32_t>(*c / stride);
      const uint32_t rowEnd = static_cast<uint32_t>((row + 1) * stride);
      const uint32_t* next = c;
      while (next < end && *next < rowEnd) ++next;
      byRow[row] = {c, static_cast<uint32_t>(next - c), numbered};
      numbered += static_cast<uint32_t>(next - c);
      c = next;
    }
  }
  scratch.marks.assign(numbered, 0);
  uint8_t* const marks = scratch.marks.data();
  // The number of the cell in its row, or -1 when it is not among the level's cells.
  auto find = [&byRow](size_t row, uint32_t cell) -> int64_t {
    const WalkScratch::Row& in = byRow[row];
    const uint32_t* at = std::lower_bound(in.cells, in.cells + in.count, cell);
    return at < in.cells + in.count && *at == cell ? in.first + (at - in.cells) : -1;
  };

  auto cellAt = [&](int32_t i, int32_t j) {
    const T* south = rows[j];
    const T* north = rows[j + 1];
    return Cell{static_cast<double>(south[i]), static_cast<double>(south[i + 1]),
                static_cast<double>(north[i]), static_cast<double>(north[i + 1]),
                grid.x0 + i * dx,              grid.y0 + j * dy,
                dx,                            dy};
  };
  auto inside = [cellsX, cellsY](int32_t i, int32_t j) {
    return i >= 0 && j >= 0 && i < cellsX && j < cellsY;
  };
  constexpr bool holes = Holes;
  const double noData = grid.noData;
  auto holed = [&](int32_t i, int32_t j) {
    const Cell c = cellAt(i, j);
    return AnyNoData(c.a, c.b, c.c, c.d, noData);
  };

  const bool tracking = m_bLabelTracking != 0;
  double remaining = m_dDash;
  bool penDown = true;
  Growing<ContourPoint>& first = scratch.first;
  Growing<ContourPoint>& second = scratch.second;
  size_t traces = 0;
  for (int32_t j = 0; j < cellsY; ++j) {
    const WalkScratch::Row row = byRow[static_cast<size_t>(j)];
    for (uint32_t k = 0; k < row.count; ++k) {
      const uint32_t number = row.first + k;
      const int32_t i = static_cast<int32_t>(row.cells[k] - static_cast<size_t>(j) * stride);
      if (holes && holed(i, j)) continue;
      for (;;) {  // a saddle may start two lines
        const uint8_t seen = marks[number];
        if (seen == 3) break;
        const Cell startCell = cellAt(i, j);
        const int code = CellCode(startCell.a, startCell.b, startCell.c, startCell.d, r);
        if (code <= 1) break;
        const int startEdge = StartEdge(code, seen);
        const ContourPoint start = startCell.Crossing(startEdge, r);
        const int32_t bi = i + kStepI[startEdge], bj = j + kStepJ[startEdge];
        const int beyondEntry = kOpposite[startEdge];
        if (tracking) AnchorLabel(start);
        int32_t segments = 0;
        bool cut = false;
        // Walks from a cell entered through an edge (the cell's number given, or -1 to find
        // it); true when it ran off the grid. What the loop uses is held in locals, so that
        // it stays in registers.
        auto walk = [&](int32_t ci, int32_t cj, int64_t at, int entry,
                        Growing<ContourPoint>& pts, bool closing) {
          const T* const* const table = rows;
          const WalkScratch::Row* const rowsOf = byRow.data();
          const double level = r, x0 = grid.x0, y0 = grid.y0, w = dx, h = dy;
          const int32_t lastX = cellsX, lastY = cellsY, closeI = bi, closeJ = bj;
          const int closeEntry = beyondEntry;
          const bool track = tracking;
          int32_t count = segments;
          const T* south = table[cj];
          const T* north = table[cj + 1];
          double a = south[ci], b = south[ci + 1], c = north[ci], d = north[ci + 1];
          if (at < 0) at = find(static_cast<size_t>(cj), static_cast<uint32_t>(index(ci, cj)));
          bool offGrid = false;
          for (;;) {
            if (at < 0) break;  // not a cell of the level: no crossing either
            const int code = CellCode(a, b, c, d, level);
            const int exit = kExit[code][entry];
            if (exit < 0) break;
            const uint8_t bits = MarkBits(code, entry);
            uint8_t& seen = marks[at];
            if (seen & bits) {
              offGrid = true;
              break;
            }
            const Cell cell{a, b, c, d, x0 + ci * w, y0 + cj * h, w, h};
            const ContourPoint p = cell.Crossing(exit, level);
            seen = static_cast<uint8_t>(seen | bits);
            pts.Add(p);
            if (track) TrackLabelSpace(SaturateToInt32(p.x), SaturateToInt32(p.y));
            if (++count >= kSegmentLimit) {
              cut = true;
              break;
            }
            // On into the neighbour, with the two corners it shares.
            const size_t here = static_cast<size_t>(cj) * static_cast<size_t>(lastX) +
                                static_cast<size_t>(ci);
            switch (exit) {
              case AB:
                if (cj == 0) offGrid = true;
                if (offGrid) break;
                --cj;
                north = south;
                south = table[cj];
                c = a;
                d = b;
                a = south[ci];
                b = south[ci + 1];
                at = find(static_cast<size_t>(cj), static_cast<uint32_t>(here - lastX));
                break;
              case CD:
                if (cj + 1 == lastY) offGrid = true;
                if (offGrid) break;
                ++cj;
                south = north;
                north = table[cj + 1];
                a = c;
                b = d;
                c = north[ci];
                d = north[ci + 1];
                at = find(static_cast<size_t>(cj), static_cast<uint32_t>(here + lastX));
                break;
              case AC: {
                if (ci == 0) offGrid = true;
                if (offGrid) break;
                --ci;
                b = a;
                d = c;
                a = south[ci];
                c = north[ci];
                const WalkScratch::Row& in = rowsOf[cj];
                at = at > in.first && in.cells[at - 1 - in.first] == here - 1 ? at - 1 : -1;
                break;
              }
              default: {
                if (ci + 1 == lastX) offGrid = true;
                if (offGrid) break;
                ++ci;
                a = b;
                c = d;
                b = south[ci + 1];
                d = north[ci + 1];
                const WalkScratch::Row& in = rowsOf[cj];
                at = at + 1 < in.first + in.count && in.cells[at + 1 - in.first] == here + 1
                         ? at + 1
                         : -1;
                break;
              }
            }
            // A cell with a missing corner ends the line as the grid's edge does.
            if (!offGrid && holes && AnyNoData(a, b, c, d, noData)) offGrid = true;
            if (offGrid) break;
            entry = kOpposite[exit];
            if (closing && ci == closeI && cj == closeJ) {
              const int ncode = CellCode(a, b, c, d, level);
              if (ncode > 1 && kExit[ncode][entry] == closeEntry && at >= 0) {
                pts.Add(start);
                ++count;
                marks[at] = static_cast<uint8_t>(marks[at] | MarkBits(ncode, entry));
                if (track)
                  TrackLabelSpace(SaturateToInt32(start.x), SaturateToInt32(start.y));
                break;
              }
            }
          }
          segments = count;
          return offGrid;
        };
        first.n = second.n = 0;
        first.Add(start);
        if (walk(i, j, number, startEdge, first, true) && inside(bi, bj) &&
            !(holes && holed(bi, bj))) {
          second.Add(start);
          walk(bi, bj, -1, beyondEntry, second, false);
        }
        if (cut) {
          m_nError = errTraceLimit;
          ++m_nCutLines;
        }
        if (draw) EmitTrace(out, first.v.data(), first.n, second.v.data(), second.n, remaining, penDown);
        if (tracking) DrawLevelLabel(level / m_dValueDivisor, out);
        ++traces;
        if (marks[number] == seen) break;
      }
    }
    if (m_bPumpMessages) out->PumpMessages();
  }
  return traces;
}

void CDrawContour::TraceOrLabel(ContourOutput* out, const ContourGrid& grid, double level,
                                bool draw) {
  if (!grid.rows || grid.nc < 2 || grid.nr < 2) return;
  m_pDraw = out;
  switch (grid.valueType) {
    case 2:
      if (grid.hasNoData)
        TraceLevelT<int16_t, true>(out, grid, level, draw);
      else
        TraceLevelT<int16_t, false>(out, grid, level, draw);
      break;
    case 3:
      if (grid.hasNoData)
        TraceLevelT<int32_t, true>(out, grid, level, draw);
      else
        TraceLevelT<int32_t, false>(out, grid, level, draw);
      break;
    case 4:
      if (grid.hasNoData)
        TraceLevelT<float, true>(out, grid, level, draw);
      else
        TraceLevelT<float, false>(out, grid, level, draw);
      break;
    case 5:
      if (grid.hasNoData)
        TraceLevelT<double, true>(out, grid, level, draw);
      else
        TraceLevelT<double, false>(out, grid, level, draw);
      break;
    default:
      break;
  }
}

template <class T, bool Holes>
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
  constexpr bool holes = Holes;
  auto holed = [&](int32_t i, int32_t j) {
    return holes && AnyNoData(v(i, j), v(i + 1, j), v(i, j + 1), v(i + 1, j + 1), grid.noData);
  };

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
      if (!crossed || holed(i, j)) continue;
      for (;;) {  // a saddle may start two lines
        const uint8_t seen = visited[index(i, j)];
        if (seen == 3) break;
        const Cell startCell = cellAt(i, j);
        const int code = codeAt(startCell);
        if (code <= 1 || seen == kFull[code]) break;
        const int startEdge = StartEdge(code, seen);
        const ContourPoint start = startCell.Crossing(startEdge, r);
        const int32_t bi = i + kStepI[startEdge], bj = j + kStepJ[startEdge];
        const int beyondEntry = kOpposite[startEdge];
        if (m_bLabelTracking) AnchorLabel(start);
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
              TrackLabelSpace(SaturateToInt32(p.x), SaturateToInt32(p.y));
            if (++segments >= kSegmentLimit) {
              cut = true;
              return false;
            }
            const int32_t ni = ci + kStepI[exit], nj = cj + kStepJ[exit];
            const int nentry = kOpposite[exit];
            if (!inside(ni, nj) || holed(ni, nj)) return true;
            const int ncode = closing && ni == bi && nj == bj ? codeAt(cellAt(ni, nj)) : 0;
            if (ncode > 1 && kExit[ncode][nentry] == beyondEntry) {
              pts.push_back(start);
              ++segments;
              visited[index(ni, nj)] |= SegmentBit(ncode, nentry);
              if (m_bLabelTracking)
                TrackLabelSpace(SaturateToInt32(start.x), SaturateToInt32(start.y));
              return false;
            }
            ci = ni;
            cj = nj;
            entry = nentry;
          }
        };
        first.assign(1, start);
        second.clear();
        if (walk(i, j, startEdge, first, true) && inside(bi, bj) && !holed(bi, bj)) {
          second.assign(1, start);
          walk(bi, bj, beyondEntry, second, false);
        }
        if (cut) {
          m_nError = errTraceLimit;
          ++m_nCutLines;
        }
        if (draw)
          EmitTrace(out, first.data(), first.size(), second.data(), second.size(), remaining,
                    penDown);
        if (m_bLabelTracking) DrawLevelLabel(level / m_dValueDivisor, out);
        if (visited[index(i, j)] == seen) break;
      }
    }
    if (m_bPumpMessages) out->PumpMessages();
  }
}

void CDrawContour::EmitTrace(ContourOutput* out, const ContourPoint* first, size_t firstCount,
                             const ContourPoint* second, size_t secondCount, double& remaining,
                             bool& penDown) {
  if (m_nLineType == 1 || m_nLineType == 2) {
    // The pattern runs on along the line in the order it was walked.
    for (size_t k = 1; k < firstCount; ++k)
      DrawDashedSegment(out, remaining, penDown, first[k - 1].x, first[k - 1].y, first[k].x,
                        first[k].y);
    for (size_t k = 1; k < secondCount; ++k)
      DrawDashedSegment(out, remaining, penDown, second[k - 1].x, second[k - 1].y, second[k].x,
                        second[k].y);
    return;
  }
  if (secondCount < 2) {
    if (firstCount >= 2) out->Polyline(first, firstCount);
    return;
  }
  std::vector<ContourPoint> line(std::reverse_iterator<const ContourPoint*>(second + secondCount),
                                 std::reverse_iterator<const ContourPoint*>(second));
  line.insert(line.end(), first + 1, first + firstCount);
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
  // The flags of the rows, in bands on the cores for large grids.
  Bands bands{cellsY, 1};
  size_t threads = ThreadCount(m_nThreads);
  if (flags.size() < (size_t{1} << 16)) threads = 1;
  if (threads > 1) bands.count = std::min<size_t>(static_cast<size_t>(cellsY), 4 * threads);
  ForBands(bands, threads, [&](int32_t j0, int32_t j1, size_t) {
    for (int32_t j = j0; j < j1; ++j) {
      for (int32_t i = 0; i < cellsX; ++i) {
        const T a = rows[j][i], b = rows[j][i + 1], c = rows[j + 1][i], d = rows[j + 1][i + 1];
        uint8_t f = (Differ(a, b) ? kLower : 0) | (Differ(a, c) ? kLeft : 0) |
                    (Differ(c, d) ? kUpper : 0) | (Differ(b, d) ? kRight : 0);
        if (f == 7 || f == 11 || f == 13 || f == 14 || f == 15) f |= kJunction;
        flags[index(i, j)] = f;
      }
    }
  });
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
  const double divisor = m_pOutput->GetDataType() == 2
                             ? (m_dClassDivisor != 0 ? m_dClassDivisor : 1.0)
                             : (m_dValueDivisor != 0 ? m_dValueDivisor : 1.0);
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

// ------------------------------------------------------------------------ contour sets

// Stores the lines of a many-level trace as contours of the level they belong to.
class CDrawContour::LevelStore final : public ContourOutput {
 public:
  LevelStore(CDrawContour& dc, const double* levels, ContourOutput* progress)
      : m_dc(dc), m_pLevels(levels), m_pProgress(progress) {}
  void BeginLevel(int32_t index) override { m_dc.m_dLeftValue = m_pLevels[index]; }
  void Polyline(const ContourPoint* points, size_t count) override {
    m_dc.ResetPoints();
    for (size_t k = 0; k < count; ++k) m_dc.AddPoint(points[k].x, points[k].y);
    m_dc.StoreLine();
    m_dc.ResetPoints();
  }
  void PumpMessages() override {
    if (m_pProgress) m_pProgress->PumpMessages();
  }

 private:
  CDrawContour& m_dc;
  const double* m_pLevels;
  ContourOutput* m_pProgress;
};

void CDrawContour::MakeContours(ContourLineStore* output, const ContourGrid& grid,
                                const double* levels, int32_t count, double scale,
                                ContourOutput* progress) {
  if (!output) return;
  const double divisor = std::fabs(scale) > kEps ? scale : 1.0;
  m_dValueDivisor = divisor;
  m_dClassDivisor = divisor;
  m_bSkipDuplicates = 1;
  m_pOutput = output;
  m_pDraw = nullptr;
  ResetPoints();
  m_dLeftValue = m_dRightValue = 0;
  if (m_bClassBoundaries) {
    TraceClassBoundaries(progress, grid);
    if (m_bBorderSteps) TraceBorderSteps(grid);
  } else if (levels && count > 0) {
    // One line a polyline of the walk; the level walk never draws on its own.
    const int32_t lineType = m_nLineType, labels = m_bLabelTracking;
    m_nLineType = 0;
    m_bLabelTracking = 0;
    LevelStore store(*this, levels, progress);
    TraceLevels(&store, grid, levels, count);
    m_nLineType = lineType;
    m_bLabelTracking = labels;
  }
  m_Points.clear();
  m_pOutput = nullptr;
  m_pDraw = nullptr;
}

void CDrawContour::TraceBorderSteps(const ContourGrid& grid) {
  if (!grid.rows || grid.nc < 2 || grid.nr < 2) return;
  switch (grid.valueType) {
    case 2:
      BorderStepsT<int16_t>(grid);
      break;
    case 3:
      BorderStepsT<int32_t>(grid);
      break;
    case 4:
      BorderStepsT<float>(grid);
      break;
    case 5:
      BorderStepsT<double>(grid);
      break;
    default:
      break;
  }
}

template <class T>
void CDrawContour::BorderStepsT(const ContourGrid& grid) {
  const T* const* rows = reinterpret_cast<const T* const*>(grid.rows);
  const int32_t nc = grid.nc, nr = grid.nr;
  const double dx = (grid.x1 - grid.x0) / (nc - 1), dy = (grid.y1 - grid.y0) / (nr - 1);
  const double x0 = grid.x0, y0 = grid.y0, x1 = grid.x1, y1 = grid.y1;
  bool found = false;
  int firstSide = 0;
  ContourPoint first{};
  ResetPoints();
  // A cut: the stretch before it ends there, the next begins there with the value after.
  auto cut = [&](double x, double y, T after, int side) {
    if (!found) {
      found = true;
      firstSide = side;
      first = {x, y};
    } else {
      AddPoint(x, y);
      FlushLine();
    }
    m_dLeftValue = static_cast<double>(after);
    m_dRightValue = kOutside;
    ResetPoints();
    AddPoint(x, y);
  };
  for (int32_t i = 0; i + 1 < nc; ++i)
    if (Differ(rows[0][i], rows[0][i + 1])) cut(x0 + dx / 2 + i * dx, y0, rows[0][i + 1], 0);
  if (found) AddPoint(x1, y0);
  for (int32_t j = 0; j + 1 < nr; ++j)
    if (Differ(rows[j][nc - 1], rows[j + 1][nc - 1]))
      cut(x1, y0 + dy / 2 + j * dy, rows[j + 1][nc - 1], 1);
  if (found) AddPoint(x1, y1);
  for (int32_t i = nc - 1; i > 0; --i)
    if (Differ(rows[nr - 1][i], rows[nr - 1][i - 1]))
      cut(x1 - dx / 2 - (nc - 1 - i) * dx, y1, rows[nr - 1][i - 1], 2);
  if (found) AddPoint(x0, y1);
  for (int32_t j = nr - 2; j >= 0; --j)
    if (Differ(rows[j + 1][0], rows[j][0])) cut(x0, y1 - dy / 2 - (nr - 2 - j) * dy, rows[j][0], 3);
  if (!found) {
    ResetPoints();
    return;
  }
  // The last stretch runs on round the corners to the first cut.
  AddPoint(x0, y0);
  if (firstSide >= 1) AddPoint(x1, y0);
  if (firstSide >= 2) AddPoint(x1, y1);
  if (firstSide == 3) AddPoint(x0, y1);
  AddPoint(first.x, first.y);
  FlushLine();
}

// ------------------------------------------------------------------------ labels

void CDrawContour::LevelIndexRange(int32_t& first, int32_t& last, const double* levels,
                                   int32_t count, int32_t labelInterval, double divisor) {
  if (!levels || count < 1 || labelInterval < 1) return;
  double interval = 0;
  if (count >= 2 && levels[1] - levels[0] > 0) {
    interval = levels[1] - levels[0];
    first = RoundToInt32(levels[0] / interval);
    last = RoundToInt32(levels[count - 1] / interval);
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
    LabelLevels(out, grid, labelled.data(), n);
    m_bLabelTracking = 0;
  }
}

void CDrawContour::AnchorLabel(const ContourPoint& start) {
  m_nLabelX = SaturateToInt32(start.x);
  m_nLabelY = SaturateToInt32(start.y);
  m_nDirectionX = m_nDirectionY = -999;
  m_bLabelReady = 0;
}

// Crossings reach the label code saturated into whole numbers: a grid holding NaN or values
// beyond the 32-bit range gives crossings with no int32 form.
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
    const long whole = RoundToInt32(value);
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

int32_t CDrawContour::MarkerHalfSize(const CMapRegion& region) {
  const int32_t zoom = std::max<int32_t>(region.GetReduction(), 1);
  return std::max<int32_t>(10 / zoom + 1, 2);
}

void CDrawContour::DrawContourDataLevels(ContourOutput* out, const CMapRegion& region,
                                         const ContourDataSource& data, const double* levels,
                                         int32_t count, const CMapContour* selected) {
  if (!out) return;
  const double half = selected ? MarkerHalfSize(region) : 0;
  if (data.GetDataType() == 3 || data.GetDataType() == 4) return;
  const double perUnit = region.GetMetresPerUnit() > 0 ? region.GetMetresPerUnit() : 1.0;
  const double originX = region.GetOriginX(), originY = region.GetOriginY();
  // Whole metres, then whole logical units, both rounded half away from zero (positions
  // west and south of the origin are below zero).
  auto logical = [perUnit](double metres, double origin) {
    return static_cast<double>(RoundToInt32((RoundToInt32(metres) - origin) / perUnit));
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
          m_nLabelX = SaturateToInt32(pt.x);
          m_nLabelY = SaturateToInt32(pt.y);
          m_nDirectionX = m_nDirectionY = -999;
          m_bLabelReady = 0;
        }
      } else {
        if (dashed)
          DrawDashedSegment(out, remaining, penDown, line.back().x, line.back().y, pt.x, pt.y);
        if (m_bLabelTracking)
          TrackLabelSpace(SaturateToInt32(pt.x), SaturateToInt32(pt.y));
      }
      line.push_back(pt);
    }
    if (!dashed && line.size() >= 2) out->Polyline(line.data(), line.size());
    if (selected && data.IsContour(k, selected)) {
      // Outlines in the contour pen: solid where the drawing cuts its own dashes.
      for (const ContourPoint& p : line) {
        const ContourPoint square[5] = {{p.x - half, p.y - half},
                                        {p.x + half, p.y - half},
                                        {p.x + half, p.y + half},
                                        {p.x - half, p.y + half},
                                        {p.x - half, p.y - half}};
        out->Polyline(square, 5);
      }
    }
    if (m_bLabelTracking) DrawLevelLabel(value, out);
    if (m_bPumpMessages) out->PumpMessages();
  }
}

void CDrawContour::DrawLabelledContourData(ContourOutput* out, const CMapRegion& region,
                                           const ContourDataSource& data, const double* levels,
                                           int32_t count, int32_t labelInterval,
                                           const CMapContour* selected) {
  if (!out || !levels || count < 1 || labelInterval == 0) return;
  const int32_t k = labelInterval > 0 ? labelInterval : -labelInterval;
  int32_t first = 0, last = count - 1;
  LevelIndexRange(first, last, levels, count, k);
  const int32_t allLevels = m_bAllLevels;
  m_bAllLevels = 0;
  m_bLabelTracking = labelInterval > 0 ? 1 : 0;
  for (int32_t j = 0; j < count; ++j) {
    const bool multiple = (first + j) % k == 0;
    if (multiple == (labelInterval > 0)) DrawContourDataLevels(out, region, data, &levels[j], 1, selected);
  }
  m_bLabelTracking = 0;
  m_bAllLevels = allLevels;
}
