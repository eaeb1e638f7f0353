// The levels walked over their filed cells, on one core and on several, against the plain
// walk over every cell: every line, point, label and pump must come out the same.
#include "terrain/levels/drawcontour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Everything the drawing hands over, in its order; or, for large drawings, a hash of it.
struct Recorder : ContourOutput {
  bool printing = false;
  // For large drawings the events are only hashed, which saves their memory. The side not in use
  // stays at its start value, so comparing both hash and events decides in either mode.
  bool hashOnly = false;
  std::vector<std::string> events;
  uint64_t hash = 1469598103934665603ull;
  size_t lines = 0, labels = 0, pumps = 0;
  // Bytes rather than values are compared, so 0.0 and -0.0 differ and a value that is not a number
  // equals its own copy.
  static std::string Bytes(const void* p, size_t n) {
    return std::string(static_cast<const char*>(p), n);
  }
  void Mix(const void* p, size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    // Exclusive or, then a multiplication that wraps at 64 bits: the order of the bytes counts, so
    // events in another order show up in the hash.
    for (size_t k = 0; k < n; ++k) hash = (hash ^ b[k]) * 1099511628211ull;
  }
  // An event of a kind and its bytes.
  void Add(char kind, const void* p, size_t n, const std::string& text = {}) {
    if (hashOnly) {
      Mix(&kind, 1);
      Mix(text.data(), text.size());
      Mix(p, n);
      return;
    }
    events.push_back(kind + text + Bytes(p, n));
  }
  void Polyline(const ContourPoint* p, size_t n) override {
    ++lines;
    Add('L', p, n * sizeof(ContourPoint));
  }
  void Label(const ContourLabel& l) override {
    ++labels;
    // The numbers go in one by one and the text by its content, so no padding or pointer is
    // compared.
    std::string e;
    for (double d : {l.value, l.angle, l.textX, l.textY}) e += Bytes(&d, sizeof d);
    for (int32_t n : {l.anchorX, l.anchorY, l.directionX, l.directionY, l.escapement, l.fontHeight})
      e += Bytes(&n, sizeof n);
    Add('T', e.data(), e.size(), l.text);
  }
  // A pump is an event of its own, so its place among the lines is compared, not just the count.
  void PumpMessages() override {
    ++pumps;
    Add('P', nullptr, 0);
  }
  bool IsPrinting() const override { return printing; }
};

// Takes the contours handed to m_pOutput, in order and bit for bit; both type values are 2 unless
// a test changes them.
struct RecordingStore : ContourLineStore {
  int32_t dataType = 2, contourType = 2;
  std::vector<std::string> contours;
  int32_t GetDataType() const override { return dataType; }
  int32_t GetContourType() const override { return contourType; }
  void AppendContour(int32_t type, double v, double s, const std::vector<double>& x,
                     const std::vector<double>& y) override {
    std::string e = std::to_string(type);
    e += Recorder::Bytes(&v, sizeof v) + Recorder::Bytes(&s, sizeof s);
    e += Recorder::Bytes(x.data(), x.size() * sizeof(double));
    e += Recorder::Bytes(y.data(), y.size() * sizeof(double));
    contours.push_back(e);
  }
};

// A grid of one value type built from doubles, row 0 south.
struct AnyGrid {
  int32_t type = 5;
  int32_t nc = 0, nr = 0;
  std::vector<int16_t> s;
  std::vector<int32_t> l;
  std::vector<float> f;
  std::vector<double> d;
  // rows points into the one filled store and grid points into rows. A copy of an AnyGrid would
  // still point into the original, so it is built in place and has to outlive every drawing of it.
  std::vector<const void*> rows;
  ContourGrid grid;

  AnyGrid(int32_t valueType, int32_t columns, int32_t rowCount, const std::vector<double>& values)
      : type(valueType), nc(columns), nr(rowCount) {
    const size_t n = values.size();
    // The store gets its full size before row addresses are taken, as a later resize could move
    // it.
    auto fill = [&](auto& store) {
      using T = typename std::decay_t<decltype(store)>::value_type;
      store.resize(n);
      // Integer types lose the fraction towards zero: 30.5 becomes 30. Converting a value that is
      // not a number to an integer is undefined, so the callers let Heights put them in only for
      // types 4 and 5.
      for (size_t k = 0; k < n; ++k) store[k] = static_cast<T>(values[k]);
      for (int32_t j = 0; j < nr; ++j) rows.push_back(store.data() + static_cast<size_t>(j) * nc);
    };
    switch (type) {
      case 2:
        fill(s);
        break;
      case 3:
        fill(l);
        break;
      case 4:
        fill(f);
        break;
      default:
        fill(d);
        break;
    }
    grid.valueType = type;
    grid.rows = rows.data();
    grid.nc = nc;
    grid.nr = nr;
    grid.x0 = -40.0 * nc;  // partly below zero, as drawing units often are
    grid.y0 = -25.0 * nr;
    // nc points span nc - 1 cells of 10 units: 41 columns are 400 wide, and a single column has x1
    // equal to x0.
    grid.x1 = grid.x0 + 10.0 * (nc - 1);
    grid.y1 = grid.y0 + 10.0 * (nr - 1);
  }
};

struct Shape {
  int32_t nc, nr;
  bool noNumbers;  // some values that are not numbers (float types only)
};

// Hills on half-metre steps, so that many values lie exactly on the levels, with saddle
// patches, flat areas on a level and off it, and no-data values.
std::vector<double> Heights(const Shape& shape, uint32_t seed, const std::vector<double>& levels,
                            bool floating) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> noise(-3, 3);
  std::uniform_int_distribution<int32_t> col(0, std::max(0, shape.nc - 1)),
      row(0, std::max(0, shape.nr - 1));
  // Apart from the patches and special values, the heights lie between offset - 3 and offset + 83,
  // about the span that Levels covers for the same offset. FiledWalkMatchesThePlainWalk repeats
  // this choice by seed to match the two.
  const double offset = (seed % 3 == 0) ? -50 : 10;
  std::vector<double> v(static_cast<size_t>(shape.nc) * static_cast<size_t>(shape.nr));
  auto at = [&](int32_t i, int32_t j) -> double& {
    return v[static_cast<size_t>(j) * shape.nc + static_cast<size_t>(i)];
  };
  for (int32_t j = 0; j < shape.nr; ++j)
    for (int32_t i = 0; i < shape.nc; ++i)
      at(i, j) = std::round(2 * (offset + 40 + 30 * std::sin(i / 7.3 + seed) * std::cos(j / 5.1) +
                                 10 * std::sin((i + j) / 3.7) + noise(rng))) /
                 2;
  const double onLevel = levels[levels.size() / 2];
  // One patch of each kind, at most 7 by 6 points, from a random corner and cut off at the grid's
  // edge; where two overlap, the later one wins.
  for (int patch = 0; patch < 4; ++patch) {
    const int32_t i0 = col(rng), j0 = row(rng);
    for (int32_t j = j0; j < std::min(shape.nr, j0 + 6); ++j)
      for (int32_t i = i0; i < std::min(shape.nc, i0 + 7); ++i) {
        // Two opposite corners of a cell lie 4 above the level and the other two 4 below, so the
        // level crosses all four sides and the crossings can be joined in two ways.
        if (patch == 0) at(i, j) = onLevel + ((i + j) % 2 ? 4 : -4);  // saddles
        if (patch == 1) at(i, j) = onLevel + ((i + j) % 2 ? 4 : 0);   // saddles touching it
        if (patch == 2) at(i, j) = onLevel;                           // flat on the level
        // Levels gives multiples of 0.5, so a quarter falls on none of them.
        if (patch == 3) at(i, j) = std::round(onLevel) + 0.25;        // flat off it
      }
  }
  // Written after the patches, so that holes can fall into them too. There is at least one; 41 x
  // 29 points get 20 draws, some of which may hit the same point.
  for (size_t k = 0; k < v.size() / 60 + 1; ++k) at(col(rng), row(rng)) = -9999;
  if (shape.noNumbers && floating)
    for (size_t k = 0; k < v.size() / 80 + 1; ++k)
      at(col(rng), row(rng)) = std::numeric_limits<double>::quiet_NaN();
  return v;
}

// Spreads the levels evenly over the terrain and rounds them to halves. With offset 10, a single
// level falls on 52, twenty run 14, 18 up to 90, and a hundred start 12.5, 13, 14, 15: their raw
// step of 0.8 exceeds the rounding step, so they stay ascending without repeats.
std::vector<double> Levels(int count, double offset) {
  std::vector<double> levels;
  const double lo = offset + 2, hi = offset + 82;
  for (int k = 0; k < count; ++k)
    levels.push_back(std::round(2 * (lo + (hi - lo) * (k + 0.5) / count)) / 2);
  return levels;
}

enum class Walk { kTrace, kTraceTracking, kLabel, kLabelled };

// The drawing and the fields it leaves in CDrawContour, so that a walk which draws the same but
// ends in another state is caught too.
struct Outcome {
  Recorder out;
  int32_t error = 0, cutLines = 0, labelX = 0, labelY = 0, dirX = 0, dirY = 0, ready = 0;
};

// Each call uses a fresh CDrawContour, so no fields carry over between drawings. The plain walk is
// the reference: m_bFullScan is on and, for kTrace and kLabel, each level gets its own call on the
// same object, so that fields left by one level are there for the next.
Outcome Draw(const ContourGrid& grid, const std::vector<double>& levels, Walk walk, int lineType,
            int32_t threads, bool plain, bool printing, bool hashOnly = false) {
  Outcome o;
  o.out.printing = printing;
  o.out.hashOnly = hashOnly;
  CDrawContour dc;
  dc.m_nThreads = threads;
  dc.m_bFullScan = plain ? 1 : 0;
  dc.m_nLineType = lineType;
  dc.m_dLabelScale = 0.05;
  dc.m_dDash = 7;
  dc.m_dGap = 3;
  const int32_t n = static_cast<int32_t>(levels.size());
  switch (walk) {
    case Walk::kTrace:
      if (plain) {
        for (double level : levels) dc.TraceLevel(&o.out, grid, level);
      } else {
        dc.TraceLevels(&o.out, grid, levels.data(), n);
      }
      break;
    // Here, as with kLabelled, plain and filed call the same method and differ in m_bFullScan
    // alone.
    case Walk::kTraceTracking:
      dc.m_bLabelTracking = 1;
      dc.TraceLevels(&o.out, grid, levels.data(), n);
      break;
    case Walk::kLabel:
      dc.m_bLabelTracking = 1;
      dc.m_dValueDivisor = 10;
      if (plain) {
        for (double level : levels) dc.LabelLevel(&o.out, grid, level);
      } else {
        dc.LabelLevels(&o.out, grid, levels.data(), n);
      }
      break;
    case Walk::kLabelled:
      dc.m_nLineType = lineType == 0 ? 1 : lineType;
      dc.DrawLabelledLevels(&o.out, grid, levels.data(), n, 2, 10.0);
      break;
  }
  o.error = dc.m_nError;
  o.cutLines = dc.m_nCutLines;
  o.labelX = dc.m_nLabelX;
  o.labelY = dc.m_nLabelY;
  o.dirX = dc.m_nDirectionX;
  o.dirY = dc.m_nDirectionY;
  o.ready = dc.m_bLabelReady;
  return o;
}

void ExpectSame(const Outcome& ref, const Outcome& got, const std::string& what) {
  EXPECT_EQ(ref.out.hash, got.out.hash) << what;
  EXPECT_EQ(ref.out.lines, got.out.lines) << what;
  EXPECT_EQ(ref.out.labels, got.out.labels) << what;
  EXPECT_EQ(ref.out.pumps, got.out.pumps) << what;
  ASSERT_EQ(ref.out.events.size(), got.out.events.size()) << what;
  // Compared inside ASSERT_TRUE, so a failure prints the event's number and not two strings of raw
  // bytes.
  for (size_t k = 0; k < ref.out.events.size(); ++k)
    ASSERT_TRUE(ref.out.events[k] == got.out.events[k]) << what << ": event " << k;
  EXPECT_EQ(ref.error, got.error) << what;
  EXPECT_EQ(ref.cutLines, got.cutLines) << what;
  EXPECT_EQ(ref.labelX, got.labelX) << what;
  EXPECT_EQ(ref.labelY, got.labelY) << what;
  EXPECT_EQ(ref.dirX, got.dirX) << what;
  EXPECT_EQ(ref.dirY, got.dirY) << what;
  EXPECT_EQ(ref.ready, got.ready) << what;
}

TEST(DrawContourLevelsTest, FiledWalkMatchesThePlainWalk) {
  const Shape shapes[] = {{1, 9, false},  {9, 1, false},  {2, 17, false}, {23, 2, false},
                          {2, 2, false},  {41, 29, true}, {64, 57, false}, {30, 70, true}};
  size_t lines = 0, labels = 0, runs = 0;
  uint32_t seed = 1;
  for (const Shape& shape : shapes)
    for (int count : {1, 20, 100})
      for (int32_t type : {2, 3, 4, 5}) {
        // Counted up before the skip, so skipped cases use up a seed too. Seeds 2 to 5 keep types
        // 2 and 5, seeds 6 to 9 keep types 3 and 4, and so on in turn.
        ++seed;
        if ((seed + seed / 4) % 2) continue;  // each shape and count with two value types
        const double offset = (seed % 3 == 0) ? -50 : 10;
        const std::vector<double> levels = Levels(count, offset);
        const AnyGrid g(type, shape.nc, shape.nr, Heights(shape, seed, levels, type >= 4));
        for (Walk walk : {Walk::kTrace, Walk::kTraceTracking, Walk::kLabel, Walk::kLabelled})
          for (int lineType : {0, 1, 2}) {
            // Dots and dashes differ only in the pattern drawn; labels draw no lines.
            if (walk != Walk::kTrace && lineType != 1) continue;
            const bool printing = seed % 3 == 0;
            const std::string what = "grid " + std::to_string(shape.nc) + "x" +
                                     std::to_string(shape.nr) + " type " + std::to_string(type) +
                                     " levels " + std::to_string(count) + " walk " +
                                     std::to_string(static_cast<int>(walk)) + " line type " +
                                     std::to_string(lineType);
            const Outcome ref = Draw(g.grid, levels, walk, lineType, 1, true, printing, true);
            for (int32_t threads : {1, 0, 3}) {
              // Three threads are tried on the shapes of 2000 values or more: 64 x 57 and 30 x 70.
              if (threads == 3 && shape.nc * shape.nr < 2000) continue;
              ExpectSame(ref, Draw(g.grid, levels, walk, lineType, threads, false, printing, true),
                         what + " threads " + std::to_string(threads));
            }
            lines += ref.out.lines;
            labels += ref.out.labels;
            // A pump after every row of every level.
            if (shape.nc >= 2 && shape.nr >= 2 && walk != Walk::kLabelled) {
              // 41 x 29 points with 20 levels make 28 x 20 = 560 pumps.
              EXPECT_EQ(ref.out.pumps, static_cast<size_t>(shape.nr - 1) * levels.size()) << what;
            }
            ++runs;
          }
      }
  // The cases draw and label something worth comparing.
  EXPECT_GT(lines, 10000u);
  EXPECT_GT(labels, 1000u);
  // Eight shapes, three counts, two types and six pairs of walk and line type make 288 runs.
  EXPECT_GT(runs, 250u);
}

TEST(DrawContourLevelsTest, CellSegmentsMatchThePlainScan) {
  // Whole grids, thinned views and fixed steps; printing draws every cell.
  struct View {
    bool given;
    ContourView view;
    int32_t step;
  };
  const View views[] = {{false, {}, 1},
                        {false, {}, 3},
                        {true, {-1e9, -1e9, 1e9, 1e9, 40, 30}, 1},
                        {true, {-1e9, -1e9, 1e9, 1e9, 7, 30}, 1},
                        {true, {0.3, 0.7, 0.6, 0.9, 300, 200}, 1},
                        {true, {-1e9, -1e9, 1e9, 1e9, 500, 400}, 0}};
  // The large grid is drawn in bands on the cores.
  const Shape shapes[] = {{2, 2, false}, {2, 40, false}, {57, 2, true}, {41, 37, true}, {300, 260, true}};
  uint32_t seed = 100;
  size_t lines = 0;
  for (const Shape& shape : shapes)
    for (int32_t type : {2, 5})
      for (int count : {1, 20, 100}) {
        ++seed;
        const bool large = shape.nc * shape.nr > 10000;
        if (large && count != 20) continue;
        const std::vector<double> levels = Levels(count, 10);
        const AnyGrid g(type, shape.nc, shape.nr, Heights(shape, seed, levels, type >= 4));
        for (const View& v : views)
          for (bool printing : {false, true}) {
            if (large && printing) continue;
            ContourView view = v.view;
            if (v.given) {  // fractions of the grid's rectangle
              auto at = [](double f, double a, double b) {
                // Values beyond -1 to 1 pass unchanged, so 1e9 still reaches past every edge; 0.3
                // across 41 columns lies 120 units in from x0.
                return f < -1 || f > 1 ? f : a + f * (b - a);
              };
              view.left = at(view.left, g.grid.x0, g.grid.x1);
              view.right = at(view.right, g.grid.x0, g.grid.x1);
              view.lower = at(view.lower, g.grid.y0, g.grid.y1);
              view.upper = at(view.upper, g.grid.y0, g.grid.y1);
            }
            auto draw = [&](int32_t threads, bool plain) {
              Recorder out;
              out.printing = printing;
              // Hashed for the 300 x 260 grid; the small ones keep their events, so a mismatch
              // names the first that differs.
              out.hashOnly = large;
              CDrawContour dc;
              dc.m_nThreads = threads;
              dc.m_bFullScan = plain ? 1 : 0;
              dc.m_nStep = v.step;
              dc.DrawGridSegments(&out, g.grid, levels.data(), count, v.given ? &view : nullptr);
              return out;
            };
            const Recorder ref = draw(1, true);
            lines += ref.lines;
            for (int32_t threads : {1, 0, 3}) {
              const Recorder got = draw(threads, false);
              const std::string what = std::to_string(shape.nc) + "x" + std::to_string(shape.nr) +
                                       " type " + std::to_string(type) + " levels " +
                                       std::to_string(count) + " threads " +
                                       std::to_string(threads);
              EXPECT_EQ(ref.hash, got.hash) << what;
              EXPECT_EQ(ref.lines, got.lines) << what;
              EXPECT_EQ(ref.pumps, got.pumps) << what;
              ASSERT_EQ(ref.events.size(), got.events.size()) << what;
              for (size_t k = 0; k < ref.events.size(); ++k)
                ASSERT_TRUE(ref.events[k] == got.events[k]) << what << " event " << k;
            }
          }
      }
  EXPECT_GT(lines, 100000u);
}

TEST(DrawContourLevelsTest, RoughGridsFiledInSeveralRuns) {
  // Every cell of a rough grid crosses most of its 400 levels: more cells than one filing
  // holds, so the levels are filed and walked a run at a time.
  const int32_t nc = 160, nr = 140;
  std::mt19937 rng(7);
  // Four independent corners span on average three fifths of the range, about 240 of the 400
  // levels. With 159 x 139 = 22101 cells, that makes some five million pairs of cell and level.
  std::uniform_int_distribution<int32_t> value(0, 400);
  std::vector<double> v(static_cast<size_t>(nc) * nr);
  for (double& x : v) x = value(rng);
  const AnyGrid g(2, nc, nr, v);
  std::vector<double> levels;
  for (int k = 0; k < 400; ++k) levels.push_back(k);
  const Outcome ref = Draw(g.grid, levels, Walk::kTrace, 0, 1, true, false, true);
  EXPECT_GT(ref.out.lines, 100000u);
  ExpectSame(ref, Draw(g.grid, levels, Walk::kTrace, 0, 1, false, false, true), "one core");
  ExpectSame(ref, Draw(g.grid, levels, Walk::kTrace, 0, 0, false, false, true), "every core");
}

TEST(DrawContourLevelsTest, LevelsOutOfOrderAndNotNumbers) {
  const Shape shape{35, 31, false};
  // Serves only to place the patches in the terrain; the levels drawn are those of the tables
  // below.
  const std::vector<double> base = Levels(20, 10);
  const AnyGrid g(5, shape.nc, shape.nr, Heights(shape, 4, base, true));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<std::vector<double>> tables = {
      {30, nan, 40, 50},          // a level that is not a number crosses nothing
      {50, 40, 30},               // descending: walked one by one
      {-inf, 20, 20, 35.5, inf},  // repeated levels and levels beyond every value
      {-1e-8, 5e-7, 30},          // tests near zero that do not ascend
  };
  for (size_t t = 0; t < tables.size(); ++t)
    for (Walk walk : {Walk::kTrace, Walk::kLabel}) {
      // The plain walk takes each level by itself and needs no order among them, so it can judge
      // the tables that are out of order.
      const Outcome ref = Draw(g.grid, tables[t], walk, 1, 1, true, false);
      for (int32_t threads : {1, 0})
        ExpectSame(ref, Draw(g.grid, tables[t], walk, 1, threads, false, false),
                   "table " + std::to_string(t));
    }
}

TEST(DrawContourLevelsTest, AnOutputThatThrowsStopsTheDrawing) {
  // The exception reaches the caller once every worker has ended; the next drawing works.
  struct Throwing : Recorder {
    size_t left = 0;
    void Polyline(const ContourPoint* p, size_t n) override {
      // As many calls as left says pass and the next one throws. The counter then wraps round to
      // its largest value, so a call made after the throw would be recorded and push lines above
      // 500.
      if (left-- == 0) throw std::runtime_error("full");
      Recorder::Polyline(p, n);
    }
  };
  const Shape shape{300, 260, false};
  const std::vector<double> levels = Levels(100, 10);
  const AnyGrid g(4, shape.nc, shape.nr, Heights(shape, 9, levels, true));
  for (int32_t threads : {1, 0}) {
    for (bool segments : {false, true}) {
      Throwing out;
      out.left = 500;
      CDrawContour dc;
      dc.m_nThreads = threads;
      if (segments)
        EXPECT_THROW(dc.DrawGridSegments(&out, g.grid, levels.data(), 100), std::runtime_error);
      else
        EXPECT_THROW(dc.TraceLevels(&out, g.grid, levels.data(), 100), std::runtime_error);
      // Exactly the lines before the throw, on one core as on all: nothing more may reach the
      // output once it has thrown.
      EXPECT_EQ(out.lines, 500u);
    }
    // A new CDrawContour draws the same grid in full, to show that the broken-off drawing left
    // nothing behind that outlives its object.
    const Outcome ref = Draw(g.grid, levels, Walk::kTrace, 0, 1, true, false, true);
    ExpectSame(ref, Draw(g.grid, levels, Walk::kTrace, 0, threads, false, false, true), "after");
  }
}

TEST(DrawContourLevelsTest, ClassBoundariesOnAnyNumberOfCores) {
  std::mt19937 rng(11);
  std::uniform_int_distribution<int32_t> cls(0, 3);
  for (int32_t type : {2, 4}) {
    const int32_t nc = 320, nr = 260;  // large enough for the flags to be found on the cores
    std::vector<double> v(static_cast<size_t>(nc) * nr);
    // Blocks of classes with a few single cells of another.
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i)
        v[static_cast<size_t>(j) * nc + i] = 0.03 * (1 + ((i / 9 + j / 7) % 3));
    // The blocks, nine columns by seven rows, use 0.03, 0.06 and 0.09; 0.12 comes in here alone.
    // Draws may hit the same cell twice or give it its old value, so fewer than 2000 cells change.
    for (int k = 0; k < 2000; ++k)
      v[static_cast<size_t>(rng() % (nc * nr))] = 0.03 * (1 + cls(rng));
    // As 16-bit integers the values would all be cut to 0, so they are stored in ten-thousandths:
    // 0.03 becomes 300, and the largest, 1200, still fits.
    if (type == 2)
      for (double& x : v) x = std::round(x * 10000);
    const AnyGrid g(type, nc, nr, v);
    RecordingStore refStore;
    Recorder refDrawn;
    {
      // The first object has a store in m_pOutput, the second has none. Both write to the same
      // recorder, so its event list joins the two runs, and the runs compared with it below have
      // to come in the same order.
      CDrawContour dc;
      dc.m_nThreads = 1;
      dc.m_bFullScan = 1;
      dc.m_pOutput = &refStore;
      dc.TraceClassBoundaries(&refDrawn, g.grid);
      CDrawContour draw;
      draw.m_nThreads = 1;
      draw.m_bFullScan = 1;
      draw.TraceClassBoundaries(&refDrawn, g.grid);
    }
    EXPECT_GT(refStore.contours.size(), 50u);
    for (int32_t threads : {1, 0}) {
      RecordingStore store;
      Recorder drawn;
      CDrawContour dc;
      dc.m_nThreads = threads;
      dc.m_pOutput = &store;
      dc.TraceClassBoundaries(&drawn, g.grid);
      CDrawContour draw;
      draw.m_nThreads = threads;
      draw.TraceClassBoundaries(&drawn, g.grid);
      EXPECT_EQ(store.contours, refStore.contours) << type << " " << threads;
      EXPECT_EQ(drawn.events, refDrawn.events) << type << " " << threads;
    }
  }
}

}  // namespace
