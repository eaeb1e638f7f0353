#include "terrain/levels/drawcontour.h"

#include "foundation/geometry/mapregion.h"
#include "platform/process.h"
#include "terrain/contours/mapcondatasource.h"
#include "terrain/contours/mapconlist.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Collects what the tracing hands over.
struct Collector : ContourOutput {
  std::vector<std::vector<ContourPoint>> lines;
  std::vector<ContourLabel> labels;
  int pumps = 0;
  void Polyline(const ContourPoint* p, size_t n) override { lines.emplace_back(p, p + n); }
  void Label(const ContourLabel& l) override { labels.push_back(l); }
  void PumpMessages() override { ++pumps; }
};

// A grid of values (row 0 south) with a table of rows for the tracing.
template <class T>
struct TestGrid {
  std::vector<std::vector<T>> rows;
  std::vector<const void*> table;
  ContourGrid grid;
  TestGrid(int32_t nc, int32_t nr, const std::function<double(int32_t, int32_t)>& f,
           double width = 0, double height = 0) {
    rows.assign(static_cast<size_t>(nr), std::vector<T>(static_cast<size_t>(nc)));
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i) rows[j][i] = static_cast<T>(f(i, j));
    for (auto& r : rows) table.push_back(r.data());
    grid.valueType = std::is_same_v<T, int16_t>   ? 2
                     : std::is_same_v<T, int32_t> ? 3
                     : std::is_same_v<T, float>   ? 4
                                                  : 5;
    grid.rows = table.data();
    grid.nc = nc;
    grid.nr = nr;
    grid.x1 = width > 0 ? width : nc - 1;
    grid.y1 = height > 0 ? height : nr - 1;
  }
};

struct Store : ContourLineStore {
  int32_t dataType = 2, contourType = 2;
  struct Contour {
    int32_t type;
    double value, second;
    std::vector<double> x, y;
  };
  std::vector<Contour> contours;
  int32_t GetDataType() const override { return dataType; }
  int32_t GetContourType() const override { return contourType; }
  void AppendContour(int32_t type, double v, double s, const std::vector<double>& x,
                     const std::vector<double>& y) override {
    contours.push_back({type, v, s, x, y});
  }
};

TEST(DrawContourTest, SaddleCutsOffTheLowCorners) {
  TestGrid<double> g(2, 2, [](int32_t i, int32_t j) { return (i + j) % 2 ? 10.0 : 0.0; });
  Collector out;
  CDrawContour dc;
  const double level = 5;
  dc.DrawGridSegments(&out, g.grid, &level, 1);
  ASSERT_EQ(out.lines.size(), 2u);
  const double r = 5.00005;                     // the level nudged up by 1e-5 of itself
  EXPECT_DOUBLE_EQ(out.lines[0][0].x, r / 10);  // AB
  EXPECT_DOUBLE_EQ(out.lines[0][0].y, 0);
  EXPECT_DOUBLE_EQ(out.lines[0][1].x, 0);  // AC
  EXPECT_DOUBLE_EQ(out.lines[0][1].y, r / 10);
  EXPECT_DOUBLE_EQ(out.lines[1][0].x, (r - 10) / -10);  // CD
  EXPECT_DOUBLE_EQ(out.lines[1][0].y, 1);
  EXPECT_DOUBLE_EQ(out.lines[1][1].x, 1);  // BD
  EXPECT_DOUBLE_EQ(out.lines[1][1].y, (r - 10) / -10);
  // The walk takes the same two pieces.
  Collector walked;
  dc.TraceLevel(&walked, g.grid, level);
  ASSERT_EQ(walked.lines.size(), 2u);
  EXPECT_EQ(walked.lines[0].size(), 2u);
  EXPECT_EQ(walked.lines[1].size(), 2u);
}

TEST(DrawContourTest, ValuesOnALevelCountAsBelowIt) {
  EXPECT_DOUBLE_EQ(NudgedLevel(0), 1.1920928955078125e-6);
  EXPECT_DOUBLE_EQ(NudgedLevel(-100), -99.999);
  EXPECT_DOUBLE_EQ(NudgedLevel(100), 100.001);
  TestGrid<int16_t> zeros(5, 5, [](int32_t, int32_t) { return 0; });
  Collector out;
  CDrawContour dc;
  const double level = 0;
  dc.DrawGridSegments(&out, zeros.grid, &level, 1);
  dc.TraceLevel(&out, zeros.grid, level);
  EXPECT_TRUE(out.lines.empty());
  // A grid point exactly on the level lies below it: the line passes just above it.
  TestGrid<int32_t> step(3, 2, [](int32_t i, int32_t) { return i * 10; });
  const double ten = 10;
  dc.DrawGridSegments(&out, step.grid, &ten, 1);
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_NEAR(out.lines[0][0].x, 1.00001, 1e-12);
}

TEST(DrawContourTest, RingsCloseAndEdgeLinesContinueFromTheirStart) {
  // A peak inside the grid: one closed ring.
  TestGrid<float> cone(11, 11, [](int32_t i, int32_t j) {
    return static_cast<float>(100 - 10 * std::hypot(i - 5.2, j - 4.9));
  });
  Collector out;
  CDrawContour dc;
  dc.TraceLevel(&out, cone.grid, 70);
  ASSERT_EQ(out.lines.size(), 1u);
  const auto& ring = out.lines[0];
  EXPECT_GT(ring.size(), 8u);
  EXPECT_EQ(ring.front(), ring.back());
  for (const auto& p : ring) EXPECT_NEAR(std::hypot(p.x - 5.2, p.y - 4.9), 3.0, 0.1);
  EXPECT_EQ(out.pumps, 10);  // after every row of cells

  // A ramp: the line starts on the first row, runs off the grid there and is continued
  // from the other side of its start up to the far edge.
  TestGrid<double> ramp(6, 5, [](int32_t i, int32_t j) { return i * 10 + j; });
  Collector line;
  dc.TraceLevel(&line, ramp.grid, 25);
  ASSERT_EQ(line.lines.size(), 1u);
  const auto& l = line.lines[0];
  ASSERT_EQ(l.size(), 5u);
  EXPECT_DOUBLE_EQ(l.front().y, 4);
  EXPECT_DOUBLE_EQ(l.back().y, 0);
  for (size_t k = 0; k < l.size(); ++k) {
    EXPECT_DOUBLE_EQ(l[k].y, 4.0 - static_cast<double>(k));
    EXPECT_NEAR(l[k].x, (NudgedLevel(25) - (4.0 - k)) / 10, 1e-12);
  }
}

TEST(DrawContourTest, LongLinesAreCutAtTheSegmentLimitAndSaySo) {
  const int32_t nr = CDrawContour::kSegmentLimit + 50;
  TestGrid<int16_t> tall(3, nr, [](int32_t i, int32_t) { return static_cast<int16_t>(i * 10); });
  Collector out;
  CDrawContour dc;
  dc.m_bPumpMessages = 0;
  dc.TraceLevel(&out, tall.grid, 5);
  EXPECT_EQ(dc.m_nError, CDrawContour::errTraceLimit);
  EXPECT_EQ(dc.m_nCutLines, 1);
  ASSERT_FALSE(out.lines.empty());
  EXPECT_EQ(out.lines[0].size(), static_cast<size_t>(CDrawContour::kSegmentLimit) + 1);
  // The cells after the cut start a line of their own.
  EXPECT_EQ(out.lines.size(), 2u);
  CDrawContour fine;
  TestGrid<int16_t> shortGrid(3, 100,
                              [](int32_t i, int32_t) { return static_cast<int16_t>(i * 10); });
  fine.TraceLevel(&out, shortGrid.grid, 5);
  EXPECT_EQ(fine.m_nError, 0);
}

TEST(DrawContourTest, DashPatternRunsAcrossSegments) {
  Collector out;
  CDrawContour dc;  // dash 30, gap 15
  double remaining = dc.m_dDash;
  bool penDown = true;
  dc.DrawDashedSegment(&out, remaining, penDown, 0, 0, 100, 0);
  ASSERT_EQ(out.lines.size(), 3u);
  EXPECT_DOUBLE_EQ(out.lines[0][1].x, 30);
  EXPECT_DOUBLE_EQ(out.lines[1][0].x, 45);
  EXPECT_DOUBLE_EQ(out.lines[1][1].x, 75);
  EXPECT_DOUBLE_EQ(out.lines[2][0].x, 90);
  EXPECT_DOUBLE_EQ(out.lines[2][1].x, 100);
  EXPECT_TRUE(penDown);
  EXPECT_DOUBLE_EQ(remaining, 20);
  dc.DrawDashedSegment(&out, remaining, penDown, 100, 0, 100, 50);
  ASSERT_EQ(out.lines.size(), 5u);
  EXPECT_DOUBLE_EQ(out.lines[3][1].y, 20);  // the dash ends 20 up the second segment
  EXPECT_DOUBLE_EQ(out.lines[4][0].y, 35);
  // Dashed pens trace the levels; only dashes come out.
  TestGrid<double> ramp(
      21, 21, [](int32_t i, int32_t) { return i; }, 2000, 2000);
  Collector dashed;
  dc.m_nLineType = 1;
  const double level = 10;
  dc.DrawGridLevels(&dashed, ramp.grid, &level, 1);
  // 2000 units of line, two thirds of it drawn; no piece longer than a dash.
  double drawn = 0;
  for (const auto& piece : dashed.lines) {
    const double len = std::hypot(piece[1].x - piece[0].x, piece[1].y - piece[0].y);
    EXPECT_LE(len, 30 + 1e-9);
    drawn += len;
  }
  EXPECT_NEAR(drawn, 2000.0 * 30 / 45, 30);
}

TEST(DrawContourTest, ThinnedToTheView) {
  TestGrid<double> ramp(
      1001, 11, [](int32_t i, int32_t) { return i; }, 1000, 10);
  const double level = 500.5;
  ContourView view{0, 0, 1000, 10, 100, 50};
  Collector out;
  CDrawContour dc;
  dc.DrawGridSegments(&out, ramp.grid, &level, 1, &view);
  // Every tenth row and column: one cell from 500 to 510, ten rows high.
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_NEAR(out.lines[0][0].x, NudgedLevel(level), 1e-9);
  EXPECT_DOUBLE_EQ(std::fabs(out.lines[0][1].y - out.lines[0][0].y), 10);
  // A view over part of the grid draws only the rows and columns it shows.
  ContourView corner{0, 0, 100, 10, 2000, 50};
  Collector none;
  dc.DrawGridSegments(&none, ramp.grid, &level, 1, &corner);
  EXPECT_TRUE(none.lines.empty());
  dc.m_bAllLevels = 1;
  dc.DrawGridSegments(&none, ramp.grid, &level, 1, &corner);
  EXPECT_EQ(none.lines.size(), 10u);
}

TEST(DrawContourTest, ClassBoundaryAroundABlock) {
  TestGrid<float> rough(
      6, 6,
      [](int32_t i, int32_t j) { return (i == 2 || i == 3) && (j == 2 || j == 3) ? 0.1f : 0.03f; },
      50, 50);
  Store store;
  CDrawContour dc;
  dc.m_pOutput = &store;
  dc.TraceClassBoundaries(nullptr, rough.grid);
  ASSERT_EQ(store.contours.size(), 1u);
  const auto& c = store.contours[0];
  ASSERT_EQ(c.x.size(), 9u);  // eight edge middles and the closing point
  EXPECT_EQ(c.x.front(), c.x.back());
  EXPECT_EQ(c.y.front(), c.y.back());
  for (size_t k = 0; k < c.x.size(); ++k) {
    // Middles of the edges of cells round the block: 15 or 35 across, 25 along the middle.
    bool onSide = (std::fabs(c.x[k] - 15) < 1e-9 || std::fabs(c.x[k] - 35) < 1e-9) && c.y[k] > 14 &&
                  c.y[k] < 36;
    bool onEnd = (std::fabs(c.y[k] - 15) < 1e-9 || std::fabs(c.y[k] - 35) < 1e-9) && c.x[k] > 14 &&
                 c.x[k] < 36;
    EXPECT_TRUE(onSide || onEnd) << c.x[k] << " " << c.y[k];
  }
  EXPECT_EQ(c.type, 2);
  // Raw values over 10000 for roughness data: one side inside, the other outside.
  EXPECT_NEAR(std::max(c.value, c.second), 0.1 / 10000, 1e-12);
  EXPECT_NEAR(std::min(c.value, c.second), 0.03 / 10000, 1e-12);

  // Drawn instead of stored: the same line.
  Collector out;
  CDrawContour draw;
  draw.TraceClassBoundaries(&out, rough.grid);
  ASSERT_EQ(out.lines.size(), 1u);
  EXPECT_EQ(out.lines[0].size(), 9u);
}

TEST(DrawContourTest, ClassBoundariesEndAtJunctions) {
  // Three classes meet in the middle cell: 1 to the west, 2 north-east, 3 south-east.
  TestGrid<int16_t> classes(4, 4, [](int32_t i, int32_t j) {
    return static_cast<int16_t>(i <= 1 ? 1 : (j >= 2 ? 2 : 3));
  });
  Store store;
  store.dataType = 1;
  store.contourType = 1;
  CDrawContour dc;
  dc.m_dValueDivisor = 1;
  dc.m_pOutput = &store;
  dc.TraceClassBoundaries(nullptr, classes.grid);
  ASSERT_EQ(store.contours.size(), 3u);
  int endsAtCentre = 0;
  for (const auto& c : store.contours) {
    EXPECT_EQ(c.type, 1);
    EXPECT_EQ(c.second, 0.0);
    auto atCentre = [](double x, double y) { return x == 1.5 && y == 1.5; };
    if (atCentre(c.x.front(), c.y.front()) || atCentre(c.x.back(), c.y.back())) ++endsAtCentre;
  }
  EXPECT_EQ(endsAtCentre, 3);
  // Left and right values follow the line's direction; the vertical boundary from the
  // south edge up to the junction has class 1 on its left.
  bool found = false;
  for (const auto& c : store.contours)
    if (c.x.front() == 1.5 && c.y.front() == 0) {
      found = true;
      EXPECT_EQ(c.value, 1.0);
    }
  EXPECT_TRUE(found);
}

TEST(DrawContourTest, LabelDecimalsAndLabelledLevels) {
  struct Case {
    double interval;
    int decimals;
  };
  for (const Case& c : {Case{10, 0}, Case{0.5, 1}, Case{0.25, 2}, Case{100, 0}, Case{0.1, 1},
                        Case{2.5, 1}, Case{0.001, 3}}) {
    CDrawContour dc;
    const double levels[] = {0, c.interval, 2 * c.interval};
    int32_t first = 0, last = 0;
    dc.LevelIndexRange(first, last, levels, 3, 1);
    EXPECT_EQ(dc.m_nLabelDecimals, c.decimals) << c.interval;
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 2);
  }
  CDrawContour dc;
  dc.m_nLabelDecimals = 2;
  EXPECT_EQ(dc.FormatLevelLabel(12.345), "  12.35 ");
  EXPECT_EQ(dc.FormatLevelLabel(-0.001), "  0.00 ");
  dc.m_nLabelDecimals = 0;
  EXPECT_EQ(dc.FormatLevelLabel(99.6), "  100 ");
  EXPECT_EQ(dc.FormatLevelLabel(-100), "  -100 ");
  EXPECT_EQ(dc.FormatLevelLabel(-99.6), "  -100 ");
  EXPECT_EQ(dc.FormatLevelLabel(-2.5), "  -3 ");  // halves away from zero, as 2.5 gives 3
  EXPECT_EQ(dc.FormatLevelLabel(2.5), "  3 ");
  dc.m_nDrawMode = 2;
  EXPECT_EQ(dc.FormatLevelLabel(50), " 50");

  // Interval 10 and label interval 5 over levels 40 to 120 label 50 and 100, each line once.
  TestGrid<double> ramp(
      31, 31, [](int32_t i, int32_t) { return i * 5.0; }, 3000, 3000);
  std::vector<double> levels;
  for (double l = 40; l <= 120; l += 10) levels.push_back(l * 10);  // raw, unit factor 10
  TestGrid<double> raw(
      31, 31, [](int32_t i, int32_t) { return i * 50.0; }, 3000, 3000);
  Collector out;
  CDrawContour labeller;
  labeller.DrawLabelledLevels(&out, raw.grid, levels.data(), static_cast<int32_t>(levels.size()), 5,
                              10);
  EXPECT_EQ(out.lines.size(), 2u * 30u);  // cell segments of the two labelled levels
  ASSERT_EQ(out.labels.size(), 2u);
  EXPECT_EQ(out.labels[0].text, "  50 ");
  EXPECT_EQ(out.labels[1].text, "  100 ");
  EXPECT_DOUBLE_EQ(out.labels[0].value, 50);
  // The walk starts on the first row's upper edge and first goes south: the label turns
  // that way and sits centred on the line.
  EXPECT_DOUBLE_EQ(out.labels[0].angle, 270);
  EXPECT_EQ(out.labels[0].escapement, -2700);
  EXPECT_EQ(out.labels[0].fontHeight, 35);
  EXPECT_DOUBLE_EQ(out.labels[0].textX, out.labels[0].anchorX + 17.5);
  EXPECT_EQ(out.labels[0].anchorY, 100);

  // Decimals follow the interval in label units: 5 raw units of factor 10 are 0.5.
  const double fine[] = {0, 5, 10};
  int32_t first = 0, last = 0;
  labeller.LevelIndexRange(first, last, fine, 3, 1, 10);
  EXPECT_EQ(labeller.m_nLabelDecimals, 1);
}

TEST(DrawContourTest, LabelsNeedRoomAlongTheLine) {
  CDrawContour dc;
  Collector out;
  // Anchored below zero, as most of a map's drawing is.
  dc.m_nLabelX = -5000;
  dc.m_nLabelY = -3000;
  dc.TrackLabelSpace(-4990, -3000);  // within the near space
  EXPECT_EQ(dc.m_nDirectionX, -999);
  dc.TrackLabelSpace(-4960, -2990);
  EXPECT_EQ(dc.m_nDirectionX, -4960);
  EXPECT_FALSE(dc.m_bLabelReady);
  dc.TrackLabelSpace(-4899, -2990);  // beyond 100 from the start
  EXPECT_TRUE(dc.m_bLabelReady);
  dc.DrawLevelLabel(20, &out);
  ASSERT_EQ(out.labels.size(), 1u);
  EXPECT_NEAR(out.labels[0].angle, std::atan2(10, 40) * 180 / M_PI, 1e-9);
  EXPECT_FALSE(dc.m_bLabelReady);

  // A small ring never leaves 100 units of its start: no label.
  TestGrid<double> cone(
      11, 11, [](int32_t i, int32_t j) { return 100 - 10 * std::hypot(i - 5.2, j - 4.9); }, 100,
      100);
  Collector ringOut;
  CDrawContour ringDc;
  ringDc.m_bLabelTracking = 1;
  ringDc.LabelLevel(&ringOut, cone.grid, 70);
  EXPECT_TRUE(ringOut.labels.empty());
  EXPECT_TRUE(ringOut.lines.empty());  // labelling draws nothing
  ringDc.m_dLabelScale = 0.1;
  ringDc.LabelLevel(&ringOut, cone.grid, 70);
  EXPECT_EQ(ringOut.labels.size(), 1u);
}

TEST(DrawContourTest, ContourValuesNearALevel) {
  const double levels[] = {50, 100, 150};
  EXPECT_TRUE(IsNearLevel(100.05, levels, 3));
  EXPECT_TRUE(IsNearLevel(99.95, levels, 3));
  EXPECT_FALSE(IsNearLevel(100.2, levels, 3));
  const double zero[] = {0};
  EXPECT_TRUE(IsNearLevel(0, zero, 1));
  EXPECT_FALSE(IsNearLevel(1e-7, zero, 1));
}

// Contours held in memory, as a contour data set hands them over.
struct Contours : ContourDataSource {
  int32_t dataType = 1;
  std::vector<double> values;
  std::vector<std::vector<double>> xs, ys;
  void Add(double v, std::vector<double> x, std::vector<double> y) {
    values.push_back(v);
    xs.push_back(std::move(x));
    ys.push_back(std::move(y));
  }
  int32_t GetDataType() const override { return dataType; }
  size_t GetContourCount() const override { return values.size(); }
  double GetContourValue(size_t k) const override { return values[k]; }
  size_t GetPointCount(size_t k) const override { return xs[k].size(); }
  const double* GetEastings(size_t k) const override { return xs[k].data(); }
  const double* GetNorthings(size_t k) const override { return ys[k].data(); }
};

TEST(DrawContourTest, ContourDataOnTheLevels) {
  CMapRegion region;
  region.SetRegion(1000, 2000, 3000, 4000);
  Contours data;
  data.Add(100.05, {1000, 1500.4, 1600}, {2000, 2500, 2600});  // within 1/1000 of 100
  data.Add(100.2, {1000, 1100}, {2000, 2100});
  data.Add(150, {1200, 1300}, {2000, 2000});
  data.Add(200, {1200, 2500}, {2100, 2100});
  const double levels[] = {100, 150, 200};
  Collector out;
  CDrawContour dc;
  dc.DrawContourDataLevels(&out, region, data, levels, 3);
  ASSERT_EQ(out.lines.size(), 3u);
  const double perUnit = region.GetMetresPerUnit();
  const double ox = region.GetOriginX(), oy = region.GetOriginY();
  EXPECT_DOUBLE_EQ(out.lines[0][0].x, std::round((1000 - ox) / perUnit));
  EXPECT_DOUBLE_EQ(out.lines[0][1].x, std::round((1500 - ox) / perUnit));
  EXPECT_EQ(out.pumps, 3);
  // Positions west and south of the origin round half away from zero as those east and
  // north of it: 1.7 units below zero are 2 below, not 1.
  Contours below;
  below.Add(100, {ox - 1.7 * perUnit, ox - 0.2 * perUnit, ox + 1.7 * perUnit},
            {oy - 2.6 * perUnit, oy - 2.4 * perUnit, oy + 2.6 * perUnit});
  Collector westSouth;
  dc.DrawContourDataLevels(&westSouth, region, below, levels, 3);
  ASSERT_EQ(westSouth.lines.size(), 1u);
  const std::vector<ContourPoint> expected = {{-2, -3}, {0, -2}, {2, 3}};
  ASSERT_EQ(westSouth.lines[0].size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_DOUBLE_EQ(westSouth.lines[0][k].x, expected[k].x) << k;
    EXPECT_DOUBLE_EQ(westSouth.lines[0][k].y, expected[k].y) << k;
  }
  // A range limit, and every contour with m_bAllLevels.
  Collector limited;
  dc.m_bLimit = 1;
  dc.m_dMin = 120;
  dc.m_dMax = 180;
  dc.DrawContourDataLevels(&limited, region, data, levels, 3);
  EXPECT_EQ(limited.lines.size(), 1u);
  Collector all;
  dc.m_bLimit = 0;
  dc.m_bAllLevels = 1;
  dc.DrawContourDataLevels(&all, region, data, levels, 3);
  EXPECT_EQ(all.lines.size(), 4u);
  // Labelled every second level (100 and 200 of the index range 2 to 4), the rest unlabelled.
  dc.m_bAllLevels = 0;
  dc.m_dLabelScale = 0.01;
  Collector labelled, rest;
  dc.DrawLabelledContourData(&labelled, region, data, levels, 3, 2);
  dc.DrawLabelledContourData(&rest, region, data, levels, 3, -2);
  EXPECT_EQ(labelled.lines.size(), 2u);
  ASSERT_EQ(labelled.labels.size(), 2u);
  EXPECT_DOUBLE_EQ(labelled.labels[0].value, 100.05);
  EXPECT_EQ(rest.lines.size(), 1u);
  EXPECT_TRUE(rest.labels.empty());
  EXPECT_EQ(dc.m_bAllLevels, 0);
  // Feature data is filled, not drawn as lines.
  data.dataType = 3;
  Collector features;
  dc.DrawContourDataLevels(&features, region, data, levels, 3);
  EXPECT_TRUE(features.lines.empty());
}

TEST(DrawContourTest, MarkerHalfSizeFromTheZoomRatio) {
  // The zoom ratio is the scale base over the divisor that fits the region.
  const struct {
    int32_t base, east, ratio, half;
  } cases[] = {{10000, 1000, 1, 11},   {10000, 50000, 2, 6},     {10000, 100000, 4, 3},
               {10000, 200000, 8, 2},  {40, 1000000, 40, 2}};
  for (const auto& c : cases) {
    CMapRegion region;
    region.SetScaleBase(c.base);
    region.SetRegion(0, 0, c.east, c.east);
    region.SetScale(10000);
    ASSERT_EQ(region.GetReduction(), c.ratio) << c.east;
    EXPECT_EQ(CDrawContour::MarkerHalfSize(region), c.half) << c.east;
  }
}

// The selected contour gets a square outline in its pen around each point, in the pass
// that draws its level; other contours and drawings without a selection are unchanged.
TEST(DrawContourTest, SelectedContourMarkedWithSquares) {
  CMapRegion region;
  region.SetRegion(0, 0, 50000, 50000);  // zoom ratio 2: squares of +-6 units
  region.SetScale(10000);
  const double perUnit = region.GetMetresPerUnit();
  CMapConList set;
  auto add = [&](double value, std::vector<double> xs, std::vector<double> ys) {
    auto c = std::make_unique<CMapContour>(value, static_cast<int32_t>(xs.size()));
    c->m_Eastings = std::move(xs);
    c->m_Northings = std::move(ys);
    return set.AddContour(std::move(c));
  };
  add(100, {0, 2000}, {0, 0});
  CMapContour* selected = add(150, {1000, 3000, 3000}, {1000, 1000, 5000});
  add(160, {0, 0}, {4000, 9000});
  const CMapConDataSource data(set);
  const double levels[] = {100, 150};

  CDrawContour plain;
  Collector before, after;
  plain.DrawContourDataLevels(&before, region, data, levels, 2);
  plain.DrawContourDataLevels(&after, region, data, levels, 2, selected);
  ASSERT_EQ(before.lines.size(), 2u);
  ASSERT_EQ(after.lines.size(), 2u + 3u);
  EXPECT_EQ(after.lines[0], before.lines[0]);
  EXPECT_EQ(after.lines[1], before.lines[1]);
  for (size_t p = 0; p < 3; ++p) {
    const double x = std::round(selected->m_Eastings[p] / perUnit);
    const double y = std::round(selected->m_Northings[p] / perUnit);
    const std::vector<ContourPoint> square = {
        {x - 6, y - 6}, {x + 6, y - 6}, {x + 6, y + 6}, {x - 6, y + 6}, {x - 6, y - 6}};
    EXPECT_EQ(after.lines[2 + p], square) << p;
  }
  // Dashed lines: the squares still follow each point, as whole outlines.
  CDrawContour dashed;
  dashed.m_nLineType = 1;
  Collector cut;
  dashed.DrawContourDataLevels(&cut, region, data, levels, 2, selected);
  size_t squares = 0;
  for (const auto& line : cut.lines) squares += line.size() == 5 ? 1 : 0;
  EXPECT_EQ(squares, 3u);
  // A selected contour whose level is not drawn gets no squares.
  Collector other;
  plain.DrawContourDataLevels(&other, region, data, levels, 2, set.GetContour(2));
  EXPECT_EQ(other.lines.size(), 2u);
  // Labelled passes: the squares come with the pass of the contour's level (index 3 of
  // an interval of 50 is not a multiple of 2).
  Collector labelled, rest;
  plain.m_dLabelScale = 0.01;
  plain.DrawLabelledContourData(&labelled, region, data, levels, 2, 2, selected);
  plain.DrawLabelledContourData(&rest, region, data, levels, 2, -2, selected);
  EXPECT_EQ(labelled.lines.size(), 1u);
  EXPECT_EQ(rest.lines.size(), 1u + 3u);
}

// ------------------------------------------------------------------ reference check

// Crossing points of one level, as found by gdal_contour or by the tracing.
using PointSets = std::map<int, std::vector<ContourPoint>>;

// Writes the grid as a GeoTIFF with pixel centres on the grid points and runs
// gdal_contour at the levels; returns the vertices of its lines by level index.
PointSets GdalContours(const qvtest::TempDir& dir, const TestGrid<double>& g,
                       const std::vector<double>& levels,
                       std::map<int, int>* lineCounts = nullptr) {
  GDALAllRegister();
  const std::string tif = dir / "grid.tif";
  const ContourGrid& cg = g.grid;
  const double dx = (cg.x1 - cg.x0) / (cg.nc - 1), dy = (cg.y1 - cg.y0) / (cg.nr - 1);
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), tif.c_str(), cg.nc, cg.nr, 1, GDT_Float64, nullptr);
  EXPECT_NE(ds, nullptr);
  double gt[6] = {cg.x0 - dx / 2, dx, 0, cg.y1 + dy / 2, 0, -dy};
  GDALSetGeoTransform(ds, gt);
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  for (int32_t k = 0; k < cg.nr; ++k) {
    std::vector<double> row = g.rows[static_cast<size_t>(cg.nr - 1 - k)];
    EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, k, cg.nc, 1, row.data(), cg.nc, 1, GDT_Float64, 0, 0),
              CE_None);
  }
  GDALClose(ds);

  PointSets sets;
  for (size_t k = 0; k < levels.size(); ++k) {
    // One run a level: the lines' coordinates come back as stored doubles.
    const std::string shp = dir / ("lines" + std::to_string(k) + ".shp");
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", NudgedLevel(levels[k]));
    plat::Process p;
    EXPECT_TRUE(p.Start({"gdal_contour", "-q", "-f", "ESRI Shapefile", "-fl", text, tif, shp}));
    EXPECT_TRUE(p.Wait(60000));
    EXPECT_EQ(p.ExitCode(), 0u);
    GDALDatasetH vec = GDALOpenEx(shp.c_str(), GDAL_OF_VECTOR, nullptr, nullptr, nullptr);
    EXPECT_NE(vec, nullptr);
    if (!vec) continue;
    OGRLayerH layer = GDALDatasetGetLayer(vec, 0);
    OGR_L_ResetReading(layer);
    while (OGRFeatureH f = OGR_L_GetNextFeature(layer)) {
      if (lineCounts) ++(*lineCounts)[static_cast<int>(k)];
      OGRGeometryH geom = OGR_F_GetGeometryRef(f);
      auto addPoints = [&](OGRGeometryH line) {
        for (int n = 0; n < OGR_G_GetPointCount(line); ++n)
          sets[static_cast<int>(k)].push_back({OGR_G_GetX(line, n), OGR_G_GetY(line, n)});
      };
      if (OGR_G_GetGeometryCount(geom) > 0)
        for (int n = 0; n < OGR_G_GetGeometryCount(geom); ++n)
          addPoints(OGR_G_GetGeometryRef(geom, n));
      else
        addPoints(geom);
      OGR_F_Destroy(f);
    }
    GDALClose(vec);
  }
  return sets;
}

// Each point of one set has a point of the other within the tolerance, both ways.
void ExpectSamePoints(const std::vector<ContourPoint>& ours, const std::vector<ContourPoint>& ref,
                      double tolerance, const char* what) {
  auto covered = [tolerance](const std::vector<ContourPoint>& from,
                             const std::vector<ContourPoint>& in) {
    size_t missing = 0;
    for (const ContourPoint& p : from) {
      bool hit = std::any_of(in.begin(), in.end(), [&](const ContourPoint& q) {
        return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance;
      });
      if (!hit && ++missing <= 3) ADD_FAILURE() << "unmatched " << p.x << " " << p.y;
    }
    return missing;
  };
  EXPECT_FALSE(ours.empty()) << what;
  EXPECT_EQ(covered(ours, ref), 0u) << what << ": traced points that gdal_contour lacks";
  EXPECT_EQ(covered(ref, ours), 0u) << what << ": gdal_contour points the tracing lacks";
}

// With sameLines, each level also has as many traced lines as gdal_contour has (grids
// without saddles, where both join the crossings alike).
void CheckAgainstGdal(const TestGrid<double>& g, const std::vector<double>& levels,
                      bool sameLines = false) {
  qvtest::TempDir dir;
  std::map<int, int> lineCounts;
  const PointSets ref = GdalContours(dir, g, levels, &lineCounts);
  const double cell = (g.grid.x1 - g.grid.x0) / (g.grid.nc - 1);
  CDrawContour dc;
  for (size_t k = 0; k < levels.size(); ++k) {
    SCOPED_TRACE(levels[k]);
    Collector segments, traced;
    dc.DrawGridSegments(&segments, g.grid, &levels[k], 1);
    dc.TraceLevel(&traced, g.grid, levels[k]);
    std::vector<ContourPoint> fromSegments, fromTrace;
    for (const auto& l : segments.lines)
      fromSegments.insert(fromSegments.end(), l.begin(), l.end());
    for (const auto& l : traced.lines) fromTrace.insert(fromTrace.end(), l.begin(), l.end());
    // gdal_contour carries lines on to the raster's border, half a cell beyond the
    // outermost grid points; those ends cross no cell edge and are left out.
    std::vector<ContourPoint> crossings;
    if (auto it = ref.find(static_cast<int>(k)); it != ref.end())
      for (const ContourPoint& p : it->second)
        if (p.x >= g.grid.x0 - 1e-9 && p.x <= g.grid.x1 + 1e-9 && p.y >= g.grid.y0 - 1e-9 &&
            p.y <= g.grid.y1 + 1e-9)
          crossings.push_back(p);
    ExpectSamePoints(fromSegments, crossings, 1e-6 * cell, "cell segments");
    ExpectSamePoints(fromTrace, crossings, 1e-6 * cell, "traced lines");
    if (sameLines) {
      EXPECT_EQ(static_cast<int>(traced.lines.size()), lineCounts[static_cast<int>(k)]);
    }
  }
}

TEST(DrawContourReferenceTest, ConeMatchesGdalContour) {
  TestGrid<double> cone(
      25, 21, [](int32_t i, int32_t j) { return 1000 - 40 * std::hypot(i - 12.3, j - 9.7); }, 2400,
      2000);
  CheckAgainstGdal(cone, {500, 600, 700, 800, 850, 900, 950, 980}, true);
}

TEST(DrawContourReferenceTest, SaddleMatchesGdalContour) {
  TestGrid<double> saddle(
      21, 19,
      [](int32_t i, int32_t j) {
        const double x = i - 10.4, y = j - 9.3;
        return x * x - y * y;
      },
      200, 180);
  CheckAgainstGdal(saddle, {-40, -10, 0, 5, 30});
  // Saddle cells proper: at level 0 the middle cell has A and D above, B and C below.
  TestGrid<double> cross(
      21, 19, [](int32_t i, int32_t j) { return (i - 10.5) * (j - 9.5); }, 200, 180);
  CheckAgainstGdal(cross, {-20, -1, 0, 3});
}

}  // namespace
