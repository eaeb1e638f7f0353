// The arbitrary XYZ reader: scan lines, the spacing estimate, the refusals, the
// interpolation against a plain one written from its rules, and all cores against one.
#include "terrain/inputs/formats/arbgrid.h"

#include "gridnodata.h"
#include "surveypoints.h"
#include "terrain/inputs/convert/gridrows.h"

#include "foundation/geometry/pointinpolygon.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The interpolation of a node as the rules state it, point by point over the range of
// scan lines, for comparison with the reader's.
double PlainInterpolate(const CArbGrid& g, double e, double n) {
  // The search window reaches three input steps from the node on each axis, with its edges
  // excluded by the strict comparisons below.
  const double we = 3 * g.m_dEastStep, wn = 3 * g.m_dNorthStep;
  int first = -1, last = -1;
  for (int k = 0; k < g.m_nLineCount; ++k) {
    // m_LineEnds[k] is the index just past the last point of scan line k, so a line starts where
    // the one before it ended. Here a and b are the first and last points of the line.
    const auto& a = g.m_Points[static_cast<size_t>(k == 0 ? 0 : g.m_LineEnds[k - 1])];
    const auto& b = g.m_Points[static_cast<size_t>(g.m_LineEnds[k] - 1)];
    // A line is passed over only when both of its ends lie beyond the same side of the window.
    // With ends on different sides it may still cross the window.
    const bool skip =
        (a.east < e - we && b.east < e - we) || (a.north < n - wn && b.north < n - wn) ||
        (a.east > e + we && b.east > e + we) || (a.north > n + wn && b.north > n + wn);
    if (skip) continue;
    // Just the first and last lines near the node are kept. Lines between them are searched too,
    // even those skipped here, and the test on each point sorts them out.
    if (first < 0) first = k;
    last = k;
  }
  if (first < 0) return 0;
  double t[8], v[8];
  // The huge squared distance marks a free slot, so any real point goes in ahead of it.
  std::fill(t, t + 8, 1e40);
  std::fill(v, v + 8, 0.0);
  int used = 0;
  const int from = first == 0 ? 0 : g.m_LineEnds[first - 1], to = g.m_LineEnds[last];
  for (int i = from; i < to; ++i) {
    const auto& p = g.m_Points[static_cast<size_t>(i)];
    if (!(p.east > e - we && p.east < e + we && p.north > n - wn && p.north < n + wn)) continue;
    const double d = (p.east - e) * (p.east - e) + (p.north - n) * (p.north - n);
    // A point on the node gives its value directly. Two such points would otherwise put a zero
    // factor into every weight and end in 0 / 0.
    if (d < 2.220446049250313e-16) return p.value;
    // The slots stay sorted by distance, nearest first. Of points equally far away, the one met
    // first keeps its place, so the order of the walk affects which eight are used.
    if (d >= t[7]) continue;
    int j = 7;
    while (j > 0 && t[j - 1] > d) t[j] = t[j - 1], v[j] = v[j - 1], --j;
    t[j] = d, v[j] = p.value;
    used = std::min(used + 1, 8);
  }
  if (!used) return 0;
  double sum = 0, weights = 0;
  for (int k = 0; k < used; ++k) {
    // Each weight is the product of the other slots' distances, which is inverse distance times a
    // common factor. For distances 2 and 4 the weights are as 4 to 2, so values 10 and 40 give (40
    // + 80) / 6 = 20. Free slots add the same factor to each weight and cancel out. The results
    // are compared exactly, so reordering this arithmetic can break the test.
    double w = 1;
    for (int j = 0; j < 8; ++j)
      if (j != k) w *= std::sqrt(t[j]);
    sum += w * v[k];
    weights += w;
  }
  return sum / weights;
}

// The stream ends with this function, so a later ReadData has to work from what ReadHeader kept.
int32_t Header(CArbGrid& g, const std::string& text) {
  std::istringstream in(text);
  return g.ReadHeader(&in);
}

TEST(ArbitraryXyzGrid, ScanLinesDirectionAndSpacing) {
  plat::ScopedScriptedMessages messages;
  struct Case {
    const char* name;
    bool alongEast, zigzag;
  } cases[] = {{"rows west to east", true, false},
               {"columns south to north", false, false},
               {"zigzag rows", true, true},
               {"zigzag columns", false, true}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CArbGrid g;
    g.m_nQuiet = 1;
    ASSERT_EQ(Header(g, qvtest::Survey(12, 20, 25, k.alongEast, k.zigzag, 0)), 0);
    EXPECT_EQ(g.m_nRowsAlongEast, k.alongEast ? 1 : 0);
    EXPECT_EQ(g.m_nLineCount, 12);
    EXPECT_EQ(g.m_nPointCount, 240);
    EXPECT_NEAR(g.m_dEastStep, 25, 1e-9);
    EXPECT_NEAR(g.m_dNorthStep, 25, 1e-9);
    EXPECT_EQ(g.m_nGridSpacing, 25);
    // The smallest coordinate is 1000 along the scan lines and 5000 across them, so west and south
    // swap with the direction.
    const int32_t west = k.alongEast ? 1000 : 5000, south = k.alongEast ? 5000 : 1000;
    EXPECT_EQ(g.m_nWest, west);
    EXPECT_EQ(g.m_nSouth, south);
    EXPECT_EQ(g.m_nColumns, k.alongEast ? 20 : 12);
    EXPECT_EQ(g.m_nRows, k.alongEast ? 12 : 20);
    EXPECT_EQ(g.GetTitle(),
              "ARBITRARY GRID DATA W=" + std::to_string(west) + ", S=" + std::to_string(south) +
                  ", E=" + std::to_string(g.m_nEast) + ", N=" + std::to_string(g.m_nNorth));
  }
}

TEST(ArbitraryXyzGrid, RefusalsAndQuestions) {
  plat::ScopedScriptedMessages messages;
  struct Case {
    const char* name;
    std::string text;
    int32_t error;
  } cases[] = {
      {"no points", "", 15244},
      {"two points", "0 0 1\n10 10 2\n", 15248},
      {"one position repeated", "5 5 1\n5 5 2\n5 5 3\n5 5 4\n", 15249},
      {"points on one straight line", "0 0 1\n10 10 1\n20 20 1\n10 10 1\n0 0 1\n10 10 1\n20 20 1\n",
       15248},
      {"one scan line", "0 0 1\n10 3 1\n20 -2 1\n30 4 1\n", 15248},
      {"a grid too large", "0 0 1\n50 0 1\n0 90000 1\n50 90000 1\n", 15251},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CArbGrid g;
    g.m_nQuiet = 1;
    // At a spacing of 1 the extent of 50 by 90000 needs about 51 x 90001 nodes, some 4.6 million.
    if (k.error == 15251) g.m_nGridSpacing = 1;
    EXPECT_EQ(Header(g, k.text), k.error);
    EXPECT_EQ(g.m_active, 0);
  }
  CArbGrid none;
  // No stream at all has its own error, distinct from 15244 for a stream without points.
  EXPECT_EQ(none.ReadHeader(nullptr), 15243);

  // An estimate of 2.7 m gives 2 and the question; No keeps 2, Yes makes 5.
  std::string fine;
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c)
      fine += std::to_string(c * 2.7) + " " + std::to_string(r * 2.7) + " 1\n";
  for (plat::Answer a : {plat::IdNo, plat::IdYes}) {
    messages->Clear();
    // The answer must be waiting before Header runs, because the question is asked inside that
    // call. The reader is not set quiet here.
    messages->QueueAnswer(a);
    CArbGrid g;
    ASSERT_EQ(Header(g, fine), 0);
    ASSERT_EQ(messages->Messages().size(), 1u);
    // Finding the text at position 0 means the message starts with it; whatever follows is left
    // open.
    EXPECT_EQ(
        messages->Messages()[0].text.rfind("The estimated input grid spacing is low at 2m.", 0),
        0u);
    EXPECT_EQ(g.m_nGridSpacing, a == plat::IdNo ? 2 : 5);
  }
  // Blank lines are reported unless quiet.
  messages->Clear();
  CArbGrid b;
  b.m_nGridSpacing = 10;
  ASSERT_EQ(Header(b, "0 0 1\n10 0 1\n\n0 10 1\n10 10 1\n"), 0);
  // The whole list is compared, so any further message would fail the test as well.
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"There are 1 blank lines in the file."});
}

TEST(ArbitraryXyzGrid, NodesInsideTheHullOnly) {
  plat::ScopedScriptedMessages messages;
  // A triangle of survey lines: nodes beyond its hypotenuse keep the no-data value, a
  // node on a point takes its value exactly.
  std::string text;
  char buf[96];
  // The rows shorten from 11 points to 1, at 20 m apart, which makes a right triangle with legs of
  // 200 m.
  for (int r = 0; r <= 10; ++r)
    for (int c = 0; c <= 10 - r; ++c) {
      std::snprintf(buf, sizeof buf, "%d %d %d\n", c * 20, r * 20, 100 + c * 7 + r * 3);
      text += buf;
    }
  CArbGrid g;
  g.m_nQuiet = 1;
  // Half the survey's spacing, so every second node on each axis falls on a survey position and
  // the others are interpolated.
  g.m_nGridSpacing = 10;
  ASSERT_EQ(Header(g, text), 0);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
  ASSERT_EQ(g.ReadData(rows), 0);
  for (int32_t r = 0; r < g.m_nRows; ++r)
    for (int32_t c = 0; c < g.m_nColumns; ++c) {
      const double x = c * 10.0, y = r * 10.0;
      // Nodes with x + y equal to 200 lie on the edge of the hull. Neither branch judges them;
      // only those that are survey points, such as (180, 20), are checked below.
      if (x + y > 200.0) {
        EXPECT_EQ(rows.Get(r, c), qvtest::kGridNoData) << c << "," << r;
      } else if (x + y < 200.0) {
        EXPECT_NE(rows.Get(r, c), qvtest::kGridNoData) << c << "," << r;
      }
      if (c % 2 == 0 && r % 2 == 0 && x + y <= 200.0) {
        // Node column 4, row 2 is survey column 2, row 1: 100 + 14 + 3 = 117.
        EXPECT_EQ(rows.Get(r, c), 100 + (c / 2) * 7 + (r / 2) * 3);
      }
    }
}

TEST(ArbitraryXyzGrid, InterpolationFollowsThePlainRules) {
  plat::ScopedScriptedMessages messages;
  for (bool alongEast : {true, false}) {
    CArbGrid g;
    g.m_nQuiet = 1;
    g.m_nGridSpacing = 10;
    // The second flag is the opposite of the first, so the two runs cover plain rows and zigzag
    // columns.
    ASSERT_EQ(Header(g, qvtest::Survey(30, 40, 25, alongEast, !alongEast, 6)), 0);
    int compared = 0;
    // The uneven steps keep most samples off the survey points, where the weights would not be
    // exercised. Interpolate is called directly, so no node rounding comes between the two
    // results.
    for (double y = g.m_nSouth; y <= g.m_nNorth; y += 7.3)
      for (double x = g.m_nWest; x <= g.m_nEast; x += 5.9, ++compared)
        ASSERT_EQ(g.Interpolate(x, y), PlainInterpolate(g, x, y)) << x << "," << y;
    // Guards against loops that ran over an empty or tiny extent and compared next to nothing.
    EXPECT_GT(compared, 10000);
    // The rows hold the same values, rounded, inside the hull.
    CGridRows rows;
    ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
    ASSERT_EQ(g.ReadData(rows), 0);
    for (int32_t r = 0; r < g.m_nRows; r += 3)
      for (int32_t c = 0; c < g.m_nColumns; c += 3) {
        const double x = g.m_nOriginEast + 10.0 * c, y = g.m_nOriginNorth + 10.0 * r;
        // PlainInterpolate knows nothing of the hull, so nodes left without data have no
        // counterpart to compare.
        if (rows.Get(r, c) == qvtest::kGridNoData) continue;
        EXPECT_EQ(rows.Get(r, c),
                  static_cast<int32_t>(std::trunc(PlainInterpolate(g, x, y) + 0.5)));
      }
  }
}

TEST(ArbitraryXyzGrid, AllCoresGiveTheRowsOfOne) {
  plat::ScopedScriptedMessages messages;
  const std::string text = qvtest::Survey(60, 80, 25, true, true, 8);
  std::vector<std::vector<int32_t>> results;
  // The single thread gives the reference in results[0]; the other two settings must match it at
  // every node, including those without data.
  for (unsigned threads : {1u, 0u, 3u}) {
    CArbGrid g;
    g.m_nQuiet = 1;
    g.m_nGridSpacing = 5;
    g.m_nThreads = threads;
    ASSERT_EQ(Header(g, text), 0);
    CGridRows rows;
    ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
    ASSERT_EQ(g.ReadData(rows), 0);
    std::vector<int32_t> all;
    for (int32_t r = 0; r < g.m_nRows; ++r)
      for (int32_t c = 0; c < g.m_nColumns; ++c) all.push_back(rows.Get(r, c));
    results.push_back(all);
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(results[0], results[2]);
}

TEST(ArbitraryXyzGrid, RoughnessAndTransformation) {
  plat::ScopedScriptedMessages messages;
  const std::string text = "0 0 0.03\n10 0 0.03\n20 0 0.03\n0 10 0.00001\n10 10 0.03\n20 10 -2\n";
  CArbGrid g;
  g.m_nQuiet = 1;
  g.m_nRoughness = 1;
  g.m_nGridSpacing = 10;
  ASSERT_EQ(Header(g, text), 0);
  CGridRows rows;
  ASSERT_TRUE(rows.Allocate(g.m_nColumns, g.m_nRows, 2, qvtest::kGridNoData));
  ASSERT_EQ(g.ReadData(rows), 0);
  // Roughness is stored in ten-thousandths: 0.03 x 10000 = 300. The next point, 0.00001, would
  // come to 0.1.
  EXPECT_EQ(rows.Get(0, 0), 300);
  EXPECT_EQ(rows.Get(1, 0), 1);  // below one unit: at least 1
  EXPECT_EQ(rows.Get(1, 2), 1);  // a negative length: -1, then at least 1

  CArbGrid t;
  t.m_nQuiet = 1;
  t.m_nGridSpacing = 10;
  t.m_Transform = {1, 1000.0f, 1.0f, 0.0f, 1.0f, 2.0f, 5.0f};
  ASSERT_EQ(Header(t, "0 0 10\n10 0 20\n0 10 30\n10 10 40\n"), 0);
  EXPECT_EQ(t.m_nWest, 1000);
  // The transformation moves the reported west edge to 1000, while the origin of the nodes stays
  // in the input's own coordinates.
  EXPECT_EQ(t.m_nOriginEast, 0);
  CGridRows tr;
  ASSERT_TRUE(tr.Allocate(t.m_nColumns, t.m_nRows, 2, qvtest::kGridNoData));
  ASSERT_EQ(t.ReadData(tr), 0);
  // The point at (10, 0) holds 20. The shift is added before the scaling, giving 50; scaling first
  // would give 45.
  EXPECT_EQ(tr.Get(0, 1), (5 + 20) * 2);
}

}  // namespace
