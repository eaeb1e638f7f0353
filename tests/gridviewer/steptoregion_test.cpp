#include "gridviewer/steptoregion.h"

#include "gridviewer/contourexport.h"

#include "terrain/contours/mapcondata.h"
#include "terrain/contours/mapconlinestore.h"
#include "terrain/contours/mapcontour.h"
#include "terrain/levels/drawcontour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace steptoregion_test {

// A stepped contour: value on the left, second value on the right.
void AddLine(CMapConList& set, double left, double right, std::vector<double> x,
             std::vector<double> y) {
  auto c = std::make_unique<CMapContour>(left, right, static_cast<int32_t>(x.size()),
                                         CMapConList::ctStepped);
  c->m_Eastings = std::move(x);
  c->m_Northings = std::move(y);
  c->CalcExtents();
  set.AddContour(std::move(c));
}

std::vector<double> Values(const CMapConList& set) {
  std::vector<double> v;
  for (int k = 0; k < set.GetCount(); ++k) {
    EXPECT_EQ(set.GetContour(k)->m_nContourType, CMapConList::ctRegion);
    EXPECT_EQ(set.GetContour(k)->m_dValue2, 0.0);
    v.push_back(set.GetContour(k)->m_dValue);
  }
  return v;
}

TEST(StepToRegionTest, ClosedLinesTakeTheValueOfTheirInside) {
  // A square walked anticlockwise has its area on the left; clockwise on the right.
  struct Case {
    std::vector<double> x, y;
    double expected;
  };
  const std::vector<Case> cases = {
      {{0, 10, 10, 0, 0.5}, {0, 0, 10, 10, 0.5}, 1.0},  // ends within 1.1: closed
      {{0, 0, 10, 10, 0}, {0, 10, 10, 0, 0}, 2.0},
  };
  for (const Case& c : cases) {
    CMapConData set;
    AddLine(set, 1.0, 2.0, c.x, c.y);
    CStepToRegion steps;
    ASSERT_TRUE(steps.Convert(set));
    ASSERT_EQ(set.GetCount(), 1);
    EXPECT_EQ(set.GetContour(0)->m_dValue, c.expected);
    // The last point is copied over the first.
    EXPECT_EQ(set.GetContour(0)->m_Eastings.front(), set.GetContour(0)->m_Eastings.back());
  }
}

TEST(StepToRegionTest, OpenLinesJoinIntoOneRingPerArea) {
  // Two lines between (0,0) and (10,0) enclose a lens of 0.5 (inside) in 0.3 (outside);
  // the upper one runs east with the lens on its right, the lower one west with it on
  // its right as well. The ring of 0.3 goes round the outside of its area and is dropped.
  CMapConData set;
  AddLine(set, 0.3, 0.5, {0, 5, 10.5}, {0, 4, 0.3});
  AddLine(set, 0.3, 0.5, {10, 5, 0.2}, {0, -4, -0.4});
  CStepToRegion steps;
  ASSERT_TRUE(steps.Convert(set));
  ASSERT_EQ(Values(set), std::vector<double>{0.5});
  const CMapContour& ring = *set.GetContour(0);
  EXPECT_EQ(ring.m_nPoints, 6);
  EXPECT_TRUE(CStepToRegion::IsClockwise(ring));
  EXPECT_EQ(ring.m_Eastings.back(), ring.m_Eastings.front());

  // A tolerance below the gaps leaves the ends apart: the ring cannot be closed, and the
  // error names the point.
  CMapConData apart;
  AddLine(apart, 0.3, 0.5, {0, 5, 10.5}, {0, 4, 0.3});
  AddLine(apart, 0.3, 0.5, {10, 5, 0.2}, {0, -4, -0.4});
  ASSERT_FALSE(steps.Convert(apart, 0.25));
  EXPECT_EQ(steps.m_nError, CStepToRegion::errOpenRing);
  EXPECT_NE(steps.m_strError.find("10.50, 0.30"), std::string::npos) << steps.m_strError;
  EXPECT_EQ(apart.GetCount(), 0);
}

TEST(StepToRegionTest, OverlappingRingsAreAnError) {
  // Two closed squares, each holding the other's first point: no region can go first.
  CMapConData set;
  AddLine(set, 0.2, 0.1, {10, 10, 0, 0, 10, 10}, {8, 10, 10, 0, 0, 8});
  AddLine(set, 0.4, 0.1, {5, 15, 15, 5, 5}, {5, 5, 15, 15, 5});
  CStepToRegion steps;
  ASSERT_FALSE(steps.Convert(set));
  EXPECT_EQ(steps.m_nError, CStepToRegion::errOverlap);
  EXPECT_EQ(set.GetCount(), 0);
}

TEST(StepToRegionTest, ChooseContinuationTakesTheSharpestTurnToTheRegionSide) {
  // The ring arrives at (0,0) from the south (back direction 0, south); candidates leave
  // west, north and east.
  CMapContour west(1, 0, 2, 2), north(1, 0, 2, 2), east(1, 0, 2, 2);
  west.m_Eastings = {0, -5};
  west.m_Northings = {0, 0};
  north.m_Eastings = {0, 0};
  north.m_Northings = {0, 5};
  east.m_Eastings = {5, 0};  // entered backward at its last point
  east.m_Northings = {0, 0};
  const std::vector<CStepToRegion::Candidate> all = {
      {&west, true, 0}, {&north, true, 1}, {&east, false, 2}};
  // Left of a ring going north is west: the sharpest left turn.
  EXPECT_EQ(CStepToRegion::ChooseContinuation(true, 0, all)->contour, &west);
  EXPECT_EQ(CStepToRegion::ChooseContinuation(false, 0, all)->contour, &east);
  const std::vector<CStepToRegion::Candidate> ahead = {{&north, true, 1}};
  EXPECT_EQ(CStepToRegion::ChooseContinuation(true, 0, ahead)->contour, &north);
  EXPECT_EQ(CStepToRegion::ChooseContinuation(true, 0, {}), nullptr);
  struct Case {
    double dx, dy;
    int code;
  };
  for (const Case& c : {Case{0, -1, 0},
                        {1, -1, 1},
                        {1, 0, 2},
                        {1, 1, 3},
                        {0, 1, 4},
                        {-1, 1, 5},
                        {-1, 0, 6},
                        {-1, -1, 7},
                        {0, 0, 0},
                        {1e-17, 1, 4}})
    EXPECT_EQ(CStepToRegion::Direction(0, 0, c.dx, c.dy), c.code) << c.dx << " " << c.dy;
}

// A roughness grid with rows south first; raw values in ten-thousandths.
struct RoughGrid {
  std::vector<std::vector<int16_t>> rows;
  std::vector<const void*> table;
  ContourGrid grid;
  RoughGrid(int32_t nc, int32_t nr, const std::function<int16_t(int32_t, int32_t)>& f,
            double spacing = 10) {
    rows.assign(static_cast<size_t>(nr), std::vector<int16_t>(static_cast<size_t>(nc)));
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i) rows[j][i] = f(i, j);
    for (auto& r : rows) table.push_back(r.data());
    grid.valueType = 2;
    grid.rows = table.data();
    grid.nc = nc;
    grid.nr = nr;
    grid.x0 = 1000;
    grid.y0 = 2000;
    grid.x1 = 1000 + spacing * (nc - 1);
    grid.y1 = 2000 + spacing * (nr - 1);
  }
};

TEST(StepToRegionTest, TracedClassesBecomeNestedRegionsOutermostFirst) {
  // West half 0.03, east half 0.1 with an island of 0.5 holding an island of 0.03.
  RoughGrid g(20, 16, [](int32_t i, int32_t j) -> int16_t {
    const double r = std::hypot(i - 13.2, j - 7.6);
    if (r < 1.6) return 300;
    if (r < 4.2) return 5000;
    return i < 7 ? 300 : 1000;
  });
  ContourExportJob job;
  job.grid = g.grid;
  job.valueScale = 10000;
  job.roughness = true;
  job.defaultValue = 1000;
  CMapConData set;
  std::string error;
  ASSERT_TRUE(MakeExportSet(job, set, error)) << error;
  // 0.1, the default, comes first (it holds the island): dropped. Then the island of 0.5,
  // and the west area and the inner island of 0.03 (neither holds the other).
  EXPECT_EQ(Values(set), (std::vector<double>{0.5, 0.03, 0.03}));
  EXPECT_EQ(set.m_nContourType, CMapConList::ctRegion);
  // With 0.03 as the default, the west area and the inner island of 0.03 differ: the
  // leading one is dropped, the island inside 0.5 stays.
  job.defaultValue = 300;
  ASSERT_TRUE(MakeExportSet(job, set, error)) << error;
  EXPECT_EQ(Values(set), (std::vector<double>{0.1, 0.5, 0.03}));
}

TEST(StepToRegionTest, AllCoresNestTheRegionsAsOneCoreDoes) {
  // Many areas of five classes, nested several deep.
  const int16_t classes[5] = {300, 1000, 2000, 5000, 8000};
  RoughGrid g(90, 80, [&](int32_t i, int32_t j) -> int16_t {
    const double f = std::sin(0.31 * i + 0.9 * std::sin(0.17 * j)) + std::sin(0.27 * j) +
                     0.4 * std::sin(0.9 * i + 0.7 * j);
    const int k = static_cast<int>(std::floor((f + 2.4) / 4.8 * 5));
    return classes[std::clamp(k, 0, 4)];
  });
  auto regions = [&](uint32_t threads) {
    CMapConData set;
    set.m_nDataType = CMapConList::dtRoughness;
    set.m_nContourType = CMapConList::ctStepped;
    CMapConLineStore store(set);
    CDrawContour dc;
    dc.Init();
    dc.m_bClassBoundaries = 1;
    dc.m_bBorderSteps = 1;
    dc.MakeContours(&store, g.grid, nullptr, 0, 10000);
    CStepToRegion steps;
    steps.m_nThreads = threads;
    EXPECT_TRUE(steps.Convert(set, EndTolerance(g.grid))) << steps.m_strError;
    std::vector<std::vector<double>> out;
    for (int k = 0; k < set.GetCount(); ++k) {
      const CMapContour& c = *set.GetContour(static_cast<size_t>(k));
      std::vector<double> r = {c.m_dValue};
      r.insert(r.end(), c.m_Eastings.begin(), c.m_Eastings.end());
      r.insert(r.end(), c.m_Northings.begin(), c.m_Northings.end());
      out.push_back(std::move(r));
    }
    return out;
  };
  const auto one = regions(1);
  EXPECT_GT(one.size(), 30u);
  EXPECT_EQ(regions(0), one);
}

TEST(StepToRegionTest, WaterOfRoughnessZeroIsAnAreaLikeAnyOther) {
  // Water (0) in the west, 0.1 in the east with a lake: beyond the outline is no area, so
  // the water areas become regions although their value is 0.
  RoughGrid g(16, 12, [](int32_t i, int32_t j) -> int16_t {
    if (std::hypot(i - 11.1, j - 5.8) < 2.3) return 0;
    return i < 5 ? 0 : 1000;
  });
  ContourExportJob job;
  job.grid = g.grid;
  job.valueScale = 10000;
  job.roughness = true;
  job.defaultValue = 1000;
  CMapConData set;
  std::string error;
  ASSERT_TRUE(MakeExportSet(job, set, error)) << error;
  std::vector<double> values = Values(set);
  std::sort(values.begin(), values.end());
  EXPECT_EQ(values, (std::vector<double>{0.0, 0.0}));
  for (int k = 0; k < set.GetCount(); ++k)
    for (double x : set.GetContour(k)->m_Eastings) EXPECT_GE(x, g.grid.x0);
}

TEST(StepToRegionTest, DropDefaultRegionsKeepsInnerIslandsOfTheDefault) {
  CMapConData set;
  set.m_dDefaultValue = 0.2;
  auto add = [&](double v, std::vector<double> x, std::vector<double> y) {
    auto c = std::make_unique<CMapContour>(v, 0.0, static_cast<int32_t>(x.size()),
                                           CMapConList::ctRegion);
    c->m_Eastings = std::move(x);
    c->m_Northings = std::move(y);
    set.AddContour(std::move(c));
  };
  add(0.2, {0, 100, 100, 0}, {0, 0, 100, 100});    // leading default: dropped
  add(0.4, {0, 50, 50, 0}, {0, 0, 50, 50});        // another class
  add(0.2, {10, 20, 20, 10}, {10, 10, 20, 20});    // island of the default: kept
  add(0.2, {60, 100, 100, 60}, {60, 60, 80, 80});  // default at the east edge: dropped
  CStepToRegion steps;
  steps.DropDefaultRegions(set, 0, 0, 100, 100);
  EXPECT_EQ(Values(set), (std::vector<double>{0.4, 0.2}));
}

TEST(ContourExportTest, EdgeCountProposesTheMostFrequentValue) {
  // 0.03 on most of the border, 0.1 on a stretch of the south row.
  RoughGrid g(81, 81, [](int32_t i, int32_t j) -> int16_t {
    return j == 0 && i >= 10 && i < 30 ? 1000 : 300;
  });
  std::vector<EdgeValue> table;
  EXPECT_EQ(CountEdgeValues(table, g.grid), 2);
  EXPECT_EQ(table[0].value, 300);
  EXPECT_EQ(table[0].count, 4 * 81 - 20);  // corners counted twice
  EXPECT_EQ(table[1].count, 20);
  // The front value after the swap, though 0.1 comes first in the scan.
  RoughGrid first(5, 3,
                  [](int32_t i, int32_t j) -> int16_t { return i == 0 && j == 0 ? 1000 : 300; });
  EXPECT_EQ(CountEdgeValues(table, first.grid), 2);
  EXPECT_EQ(table[0].value, 300);
  EXPECT_EQ(table[1].value, 1000);
  EXPECT_EQ(table[1].count, 2);
  // One row: pass 1 visits it once; pass 2 its two end points.
  RoughGrid row(6, 1, [](int32_t, int32_t) -> int16_t { return 300; });
  CountEdgeValues(table, row.grid);
  EXPECT_EQ(table[0].count, 6 + 2);
  // Missing points are left out; 32-bit rows read as such.
  std::vector<int32_t> cells = {-999, 70000, 70000, -999};
  std::vector<const void*> rows = {cells.data(), cells.data() + 2};
  ContourGrid wide{3, rows.data(), 2, 2, 0, 0, 1, 1, 1, -999};
  EXPECT_EQ(CountEdgeValues(table, wide), 1);
  EXPECT_EQ(table[0].value, 70000);
  EXPECT_EQ(table[0].count, 4);
}

}  // namespace steptoregion_test
