#include "terrain/levels/drawcontour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace makecontours_test {

template <class T>
struct Grid {
  std::vector<std::vector<T>> rows;
  std::vector<const void*> table;
  ContourGrid grid;
  Grid(int32_t nc, int32_t nr, const std::function<double(int32_t, int32_t)>& f, double x0 = 0,
       double y0 = 0, double dx = 1, double dy = 1) {
    rows.assign(static_cast<size_t>(nr), std::vector<T>(static_cast<size_t>(nc)));
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i) rows[j][i] = static_cast<T>(f(i, j));
    for (auto& r : rows) table.push_back(r.data());
    grid.valueType = std::is_same_v<T, int16_t> ? 2 : std::is_same_v<T, int32_t> ? 3 : 5;
    grid.rows = table.data();
    grid.nc = nc;
    grid.nr = nr;
    grid.x0 = x0;
    grid.y0 = y0;
    grid.x1 = x0 + dx * (nc - 1);
    grid.y1 = y0 + dy * (nr - 1);
  }
};

struct Set : ContourLineStore {
  int32_t dataType = 1, contourType = 1;
  struct Line {
    int32_t type;
    double value, second;
    std::vector<double> x, y;
  };
  std::vector<Line> lines;
  int32_t GetDataType() const override { return dataType; }
  int32_t GetContourType() const override { return contourType; }
  void AppendContour(int32_t type, double v, double s, const std::vector<double>& x,
                     const std::vector<double>& y) override {
    lines.push_back({type, v, s, x, y});
  }
};

struct Lines : ContourOutput {
  std::vector<std::vector<ContourPoint>> lines;
  int pumps = 0;
  void Polyline(const ContourPoint* p, size_t n) override { lines.emplace_back(p, p + n); }
  void PumpMessages() override { ++pumps; }
};

double Cone(int32_t i, int32_t j) { return 1000 - 40 * std::hypot(i - 12.3, j - 9.7); }

TEST(MakeContoursTest, HeightModeStoresTheWalkLevelByLevel) {
  // Raw values in tenths of a metre, from the grid's own first point (not whole units).
  Grid<int32_t> g(
      25, 21, [](int32_t i, int32_t j) { return 10 * Cone(i, j); }, 1000.25, 2000.5, 12.5, 10.0);
  // In the order given, and ascending (filed in one pass).
  for (const std::vector<double>& levels :
       {std::vector<double>{9000, 6000, 8000, 700}, std::vector<double>{8000, 8500, 9000}})
    for (int32_t threads : {1, 0}) {
      SCOPED_TRACE(threads);
      Set set;
      CDrawContour dc;
      dc.m_nThreads = threads;
      Lines progress;
      dc.MakeContours(&set, g.grid, levels.data(), static_cast<int32_t>(levels.size()), 10.0,
                      &progress);
      EXPECT_GT(progress.pumps, 0);
      // The same lines as the walk draws, each with its level / scale, level by level.
      std::vector<double> expectedValues;
      std::vector<std::vector<ContourPoint>> expected;
      for (double level : levels) {
        Lines walked;
        CDrawContour plain;
        plain.TraceLevel(&walked, g.grid, level);
        for (auto& l : walked.lines) {
          expected.push_back(l);
          expectedValues.push_back(level / 10.0);
        }
      }
      ASSERT_EQ(set.lines.size(), expected.size());
      ASSERT_FALSE(expected.empty());
      for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_EQ(set.lines[k].type, 1);
        EXPECT_DOUBLE_EQ(set.lines[k].value, expectedValues[k]);
        EXPECT_EQ(set.lines[k].second, 0.0);
        ASSERT_EQ(set.lines[k].x.size(), expected[k].size()) << k;
        for (size_t p = 0; p < expected[k].size(); ++p) {
          EXPECT_EQ(set.lines[k].x[p], expected[k][p].x);
          EXPECT_EQ(set.lines[k].y[p], expected[k][p].y);
        }
      }
      // Points stay real: the rings around the top are closed on their first point.
      const Set::Line& ring = set.lines.front();
      EXPECT_EQ(ring.x.front(), ring.x.back());
      EXPECT_EQ(ring.y.front(), ring.y.back());
      EXPECT_NE(ring.x.front(), std::trunc(ring.x.front()));
    }
  // No output: nothing happens; a scale of 0 counts as 1.
  const std::vector<double> levels = {9000};
  CDrawContour dc;
  dc.MakeContours(nullptr, g.grid, levels.data(), 1, 10.0);
  Set unscaled;
  dc.MakeContours(&unscaled, g.grid, levels.data(), 1, 0.0);
  ASSERT_FALSE(unscaled.lines.empty());
  EXPECT_EQ(unscaled.lines[0].value, 9000);
}

// A −999 hole of one point in a height grid.
double Holed(int32_t i, int32_t j) { return i == 6 && j == 5 ? -999 : 100 + 10 * i + j; }

// True when a point lies strictly inside one of the four cells around the hole point.
bool InHoleCells(double x, double y) { return x > 5 && x < 7 && y > 4 && y < 6; }

TEST(MakeContoursTest, NoDataCellsEndLinesAsTheEdgeDoes) {
  Grid<int16_t> g(13, 11, Holed);
  std::vector<double> levels;
  for (double l = -990; l <= 250; l += 10) levels.push_back(l);
  levels.push_back(165.5);
  for (int32_t threads : {1, 0}) {
    SCOPED_TRACE(threads);
    // Off (the display's way): rings round the hole at every level between.
    Set through;
    CDrawContour dc;
    dc.m_nThreads = threads;
    dc.MakeContours(&through, g.grid, levels.data(), static_cast<int32_t>(levels.size()), 1.0);
    size_t inside = 0;
    for (const auto& l : through.lines)
      for (size_t p = 0; p < l.x.size(); ++p) inside += InHoleCells(l.x[p], l.y[p]);
    EXPECT_GT(inside, 0u);
    // On: no line enters the hole's cells, and the lines through them stop at their sides.
    ContourGrid holed = g.grid;
    holed.hasNoData = 1;
    holed.noData = -999;
    Set cut;
    dc.MakeContours(&cut, holed, levels.data(), static_cast<int32_t>(levels.size()), 1.0);
    ASSERT_FALSE(cut.lines.empty());
    size_t ends = 0;
    for (const auto& l : cut.lines) {
      EXPECT_GE(l.value, 100);
      for (size_t p = 0; p < l.x.size(); ++p)
        EXPECT_FALSE(InHoleCells(l.x[p], l.y[p])) << l.value << ": " << l.x[p] << " " << l.y[p];
      const double ex = l.x.back(), ey = l.y.back();
      if (ex > 5 - 1e-9 && ex < 7 + 1e-9 && ey > 4 - 1e-9 && ey < 6 + 1e-9) ++ends;
    }
    EXPECT_GT(ends, 0u);
    // The level through the hole's cells (165.5 crosses column 6) is cut in two there.
    size_t pieces = 0;
    for (const auto& l : cut.lines) pieces += l.value == 165.5;
    EXPECT_EQ(pieces, 2u);
  }
}

TEST(MakeContoursTest, StepModeStoresBoundariesAndOutlineStretches) {
  // Two classes split at x = 2.5 on a 6 x 4 grid: one boundary from south to north.
  Grid<int16_t> g(
      6, 4, [](int32_t i, int32_t) { return i < 3 ? 300 : 1000; }, 100, 200, 10, 10);
  Set set;
  set.dataType = 2;
  set.contourType = 2;
  CDrawContour dc;
  dc.m_bClassBoundaries = 1;
  dc.MakeContours(&set, g.grid, nullptr, 0, 10000.0);
  ASSERT_EQ(set.lines.size(), 1u);
  const Set::Line& b = set.lines[0];
  EXPECT_EQ(b.type, 2);
  const bool northward = b.y.back() > b.y.front();
  EXPECT_DOUBLE_EQ(b.value, northward ? 0.03 : 0.1);  // value on the left
  EXPECT_DOUBLE_EQ(b.second, northward ? 0.1 : 0.03);
  EXPECT_DOUBLE_EQ(b.x.front(), 125);

  // With the outline, two stretches covering it, each ending at both cuts.
  Set closed;
  closed.dataType = 2;
  closed.contourType = 2;
  dc.m_bBorderSteps = 1;
  dc.MakeContours(&closed, g.grid, nullptr, 0, 1000.0);  // the grid's own scale divides
  ASSERT_EQ(closed.lines.size(), 3u);
  const Set::Line& east = closed.lines[1];
  const Set::Line& west = closed.lines[2];
  const std::vector<double> ex = {125, 150, 150, 125}, ey = {200, 200, 230, 230};
  const std::vector<double> wx = {125, 100, 100, 125}, wy = {230, 230, 200, 200};
  EXPECT_EQ(east.x, ex);
  EXPECT_EQ(east.y, ey);
  EXPECT_DOUBLE_EQ(east.value, 1.0);
  EXPECT_DOUBLE_EQ(east.second, CDrawContour::kOutside / 1000.0);
  EXPECT_EQ(west.x, wx);
  EXPECT_EQ(west.y, wy);
  EXPECT_DOUBLE_EQ(west.value, 0.3);
}

TEST(MakeContoursTest, BorderStepsWalkTheOutlineAnticlockwise) {
  struct Case {
    const char* what;
    std::function<double(int32_t, int32_t)> f;
    std::vector<std::vector<double>> x, y;  // the stretches in order
    std::vector<double> values;
  };
  const std::vector<Case> cases = {
      {"one value", [](int32_t, int32_t) { return 7; }, {}, {}, {}},
      // The first cut on the east side: the last stretch runs round three corners.
      {"east side",
       [](int32_t, int32_t j) { return j < 2 ? 1 : 2; },
       {{3, 3, 0, 0}, {0, 0, 3, 3}},
       {{1.5, 3, 3, 1.5}, {1.5, 0, 0, 1.5}},
       {2, 1}},
      // A one-point island of another value in the top row cuts twice there.
      {"top row",
       [](int32_t i, int32_t j) { return i == 1 && j == 3 ? 5 : 4; },
       {{1.5, 0.5}, {0.5, 0, 0, 3, 3, 1.5}},
       {{3, 3}, {3, 3, 0, 0, 3, 3}},
       {5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Grid<int32_t> g(4, 4, c.f);
    Set set;
    set.dataType = 2;
    set.contourType = 2;
    CDrawContour dc;
    dc.m_pOutput = &set;
    dc.m_dClassDivisor = 1;
    dc.TraceBorderSteps(g.grid);
    ASSERT_EQ(set.lines.size(), c.x.size());
    for (size_t k = 0; k < c.x.size(); ++k) {
      EXPECT_EQ(set.lines[k].x, c.x[k]) << k;
      EXPECT_EQ(set.lines[k].y, c.y[k]) << k;
      EXPECT_EQ(set.lines[k].value, c.values[k]) << k;
      EXPECT_EQ(set.lines[k].second, CDrawContour::kOutside);
    }
  }
}

}  // namespace makecontours_test
