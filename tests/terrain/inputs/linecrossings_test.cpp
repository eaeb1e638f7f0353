// Crossings of grid lines with contours, the boundary ring, crest points and the
// interpolation along a line.
#include "terrain/inputs/contours/linecrossings.h"

#include "terrain/contours/mapcondata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Pts = std::vector<std::pair<double, double>>;

CMapContour* AddLine(CMapConData& set, double value, const Pts& pts, int32_t type = 1,
                     double value2 = 0) {
  auto c = std::make_unique<CMapContour>(value, value2, static_cast<int32_t>(pts.size()), type);
  for (auto [e, n] : pts) {
    c->m_Eastings.push_back(e);
    c->m_Northings.push_back(n);
  }
  c->CalcExtents();
  return set.AddContour(std::move(c));
}

std::vector<CLineCrossings::Entry> Sorted(CLineCrossings& lc) {
  lc.SortCrossings();
  return lc.Crossings();
}

TEST(LineCrossings, OneCrossingPerPassageOrTouch) {
  struct Case {
    const char* what;
    Pts pts;
    std::vector<double> positions;  // along the line of constant easting 10
  };
  const Case cases[] = {
      {"crosses between points", {{0, 0}, {20, 10}}, {5}},
      {"through a point", {{0, 0}, {10, 5}, {20, 10}}, {5}},
      {"touches and returns", {{0, 0}, {10, 5}, {0, 10}}, {5}},
      {"stays on one side", {{0, 0}, {9, 5}, {0, 10}}, {}},
      {"in and out again", {{0, 0}, {20, 4}, {0, 8}}, {2, 6}},
  };
  for (const Case& c : cases) {
    CMapConData set;
    AddLine(set, 50, c.pts);
    CLineCrossings lc(set);
    EXPECT_EQ(lc.CrossingsAtEasting(10, false), static_cast<int32_t>(c.positions.size())) << c.what;
    const auto list = Sorted(lc);
    for (size_t i = 0; i < list.size() && i < c.positions.size(); ++i) {
      EXPECT_NEAR(list[i].pos, c.positions[i], 1e-12) << c.what;
      EXPECT_EQ(list[i].value, 50) << c.what;
    }
  }
}

TEST(LineCrossings, SteppedContourPutsFirstValueOnItsLeft) {
  // Left value 1, right value 2; looking along the points.
  struct Case {
    Pts pts;
    bool eastingLine;
    double before, after;  // at the lower and the higher position along the line
  };
  const Case cases[] = {
      {{{20, 5}, {0, 5}}, true, 1, 2},    // westward across x = 10: left is south
      {{{0, 5}, {20, 5}}, true, 2, 1},    // eastward: left is north
      {{{5, 20}, {5, 0}}, false, 2, 1},   // southward across y = 10: left is east
      {{{5, 0}, {5, 20}}, false, 1, 2},   // northward: left is west
      {{{20, 5}, {10, 5}, {0, 5}}, true, 1, 2},  // through a point
  };
  for (const Case& c : cases) {
    CMapConData set;
    AddLine(set, 1, c.pts, CMapConList::ctStepped, 2);
    CLineCrossings lc(set);
    const int32_t n = c.eastingLine ? lc.CrossingsAtEasting(10, true) : lc.CrossingsAtNorthing(10, true);
    ASSERT_EQ(n, 2);
    const auto list = Sorted(lc);
    EXPECT_NEAR(list[1].pos - list[0].pos, 0.01, 1e-12);
    EXPECT_EQ(list[0].value, c.before);
    EXPECT_EQ(list[1].value, c.after);
  }
}

TEST(LineCrossings, CrestPointBetweenEqualCrossings) {
  CMapConData set;
  CLineCrossings lc(set);
  auto run = [&](std::vector<CLineCrossings::Entry> entries) {
    lc.Crossings() = std::move(entries);
    const double at = 15;
    double v = 0;
    lc.InterpolateCrossings(1, &at, &v, nullptr, true);
    return lc.Crossings();
  };
  auto list = run({{0, 100}, {10, 105}, {20, 105}, {30, 100}});
  ASSERT_EQ(list.size(), 5u);
  EXPECT_DOUBLE_EQ(list[2].pos, 15);
  EXPECT_DOUBLE_EQ(list[2].value, 105.625);
  EXPECT_EQ(run({{0, 100}, {10, 105}, {20, 105}}).size(), 3u);  // three give none
  // A steep flank: the rise stops at 0.7 of the interval, 5 by default.
  list = run({{0, 0}, {10, 100}, {20, 100}, {30, 0}});
  EXPECT_DOUBLE_EQ(list[2].value, 103.5);
  // A lopsided crest stays 0.33 of the gap away from the nearer crossing.
  list = run({{0, 0}, {10, 100}, {20, 100.5}, {20.1, 50}});
  ASSERT_EQ(list.size(), 5u);
  EXPECT_NEAR(list[2].pos, 20 - 3.3, 1e-9);
}

TEST(LineCrossings, InterpolationModes) {
  CMapConData set;
  CLineCrossings lc(set);
  const double at[] = {-5, 0, 4, 10, 25};
  double v[5], g[5];
  // Two crossings 0.0005 apart are one knot, so only two knots remain: a straight line.
  for (bool linear : {true, false}) {
    lc.Crossings() = {{0, 10}, {0.0005, 99}, {10, 30}};
    lc.InterpolateCrossings(5, at, v, g, linear);
    EXPECT_DOUBLE_EQ(v[2], 18) << linear;
    EXPECT_DOUBLE_EQ(g[2], 2) << linear;
    EXPECT_DOUBLE_EQ(v[3], 30) << linear;  // the last knot belongs to the last interval
    EXPECT_DOUBLE_EQ(v[0], linear ? 10 : -999) << linear;
    EXPECT_DOUBLE_EQ(v[4], linear ? 30 : -999) << linear;
    EXPECT_EQ(g[0], 0);
    EXPECT_EQ(g[4], 0);
  }
  // Akima through more knots: the knots themselves, and the one-crossing line nothing.
  lc.Crossings() = {{0, 0}, {10, 10}, {20, 15}, {30, 40}};
  const double knots[] = {0, 10, 20, 30};
  double kv[4];
  lc.InterpolateCrossings(4, knots, kv, nullptr, false);
  EXPECT_NEAR(kv[1], 10, 1e-12);
  EXPECT_NEAR(kv[2], 15, 1e-12);
  EXPECT_NEAR(kv[3], 40, 1e-12);
  lc.Crossings() = {{0, 5}};
  lc.InterpolateCrossings(5, at, v, g, true);
  EXPECT_EQ(v[2], -999);
}

// Between two crossings the Akima curve stays within their range: a long empty stretch
// before a steep flank, a knot where the terrain turns, two crossings of one level.
// Where Akima's own curve is monotonic (a gentle, even climb) it is kept as it is.
TEST(LineCrossings, AkimaValuesStayBetweenTheirCrossings) {
  CMapConData set;
  CLineCrossings lc(set);
  const std::vector<std::vector<CLineCrossings::Entry>> cases = {
      {{0, 100}, {5000, 110}, {5050, 120}, {5100, 130}, {5150, 140}},  // dipped to 31 m
      {{0, 0}, {100, 50}, {110, 10}, {400, 0}},
      {{0, 20}, {50, 30}, {1000, 30}},  // three crossings: no crest point between the 30s
  };
  std::vector<double> at(601), v(601), g(601);
  for (size_t c = 0; c < cases.size(); ++c) {
    const double last = cases[c].back().pos;
    for (size_t i = 0; i < at.size(); ++i) at[i] = last * static_cast<double>(i) / 600;
    const std::vector<CLineCrossings::Entry> knots = cases[c];
    lc.Crossings() = knots;
    lc.InterpolateCrossings(601, at.data(), v.data(), g.data(), false);
    for (size_t i = 0; i < at.size(); ++i) {
      size_t k = 0;
      while (k + 2 < knots.size() && knots[k + 1].pos <= at[i]) ++k;
      const double lo = std::min(knots[k].value, knots[k + 1].value);
      const double hi = std::max(knots[k].value, knots[k + 1].value);
      EXPECT_GE(v[i], lo - 1e-9) << c << " at " << at[i];
      EXPECT_LE(v[i], hi + 1e-9) << c << " at " << at[i];
    }
  }
  // 10, 20, 30, 40 at even steps of 10: the straight line, slope 1, untouched.
  lc.Crossings() = {{0, 10}, {10, 20}, {20, 30}, {30, 40}};
  const double mid[] = {5, 15, 25};
  double mv[3], mg[3];
  lc.InterpolateCrossings(3, mid, mv, mg, false);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(mv[i], mid[i] + 10, 1e-12);
    EXPECT_NEAR(mg[i], 1, 1e-12);
  }
}

TEST(LineCrossings, RingWithoutContoursCarriesTheDefault) {
  CMapConData set;
  CLineCrossings lc(set);
  lc.BuildBoundaryRing(0, 0, 100, 50, 7.5);
  const auto& ring = lc.Ring();
  ASSERT_GE(ring.size(), 5u);
  EXPECT_EQ(ring.front().e, ring.back().e);
  EXPECT_EQ(ring.front().n, ring.back().n);
  for (const auto& p : ring) EXPECT_EQ(p.value, 7.5) << p.e << " " << p.n;
  // A line across the rectangle meets the ring twice, at the default.
  EXPECT_EQ(lc.CrossingsAtNorthing(20, true), 2);
  const auto list = Sorted(lc);
  EXPECT_DOUBLE_EQ(list[0].pos, 0);
  EXPECT_DOUBLE_EQ(list[1].pos, 100);
  EXPECT_EQ(list[1].value, 7.5);
}

TEST(LineCrossings, CornerBetweenNeighboursAlongTheBoundary) {
  // At each corner: a contour 10 m away on the edge before it (value 100) and one 30 m
  // away on the edge after it (value 200), in the ring's anticlockwise order.
  struct Case {
    const char* corner;
    Pts before, after;
    double e, n;
  };
  const Case cases[] = {
      {"east-south", {{990, -1}, {990, 1}}, {{999, 30}, {1001, 30}}, 1000, 0},
      {"east-north", {{999, 990}, {1001, 990}}, {{970, 999}, {970, 1001}}, 1000, 1000},
      {"west-north", {{10, 999}, {10, 1001}}, {{-1, 970}, {1, 970}}, 0, 1000},
      {"west-south", {{-1, 10}, {1, 10}}, {{30, -1}, {30, 1}}, 0, 0},
  };
  for (const Case& c : cases) {
    CMapConData set;
    AddLine(set, 100, c.before);
    AddLine(set, 200, c.after);
    CLineCrossings lc(set);
    lc.BuildBoundaryRing(0, 0, 1000, 1000, 50);
    bool seen = false;
    for (const auto& p : lc.Ring()) {
      if (p.e == c.e && p.n == c.n) {
        EXPECT_NEAR(p.value, 125, 1e-9) << c.corner;
        seen = true;
      }
    }
    EXPECT_TRUE(seen) << c.corner;
  }
}

TEST(LineCrossings, RotationAndRegions) {
  CMapConData set;
  set.m_nContourType = CMapConList::ctRegion;
  set.m_dDefaultValue = 0.03;
  set.m_nDefaultType = 4;
  AddLine(set, 0.4, {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 3, 7);
  AddLine(set, 0.0002, {{50, 50}, {150, 50}, {150, 150}, {50, 150}, {50, 50}}, 3, 9);
  CLineCrossings lc(set);
  int32_t cls = 0;
  EXPECT_DOUBLE_EQ(lc.RegionValueAt(10, 10, cls), 0.4);
  EXPECT_EQ(cls, 7);
  EXPECT_DOUBLE_EQ(lc.RegionValueAt(75, 75, cls), 0.0002);  // the later region wins
  EXPECT_EQ(cls, 9);
  EXPECT_DOUBLE_EQ(lc.RegionValueAt(100, 20, cls), 0.4);  // on the boundary
  EXPECT_DOUBLE_EQ(lc.RegionValueAt(300, 300, cls), 0.03);
  EXPECT_EQ(cls, 4);
  set.m_nContourType = CMapConList::ctNormal;
  EXPECT_EQ(lc.RegionValueAt(10, 10, cls), 0);
  EXPECT_EQ(cls, 0);

  lc.BuildBoundaryRing(0, 0, 200, 200, 1);
  const auto ring = lc.Ring();
  lc.RotateContours(45, 20, 30);
  EXPECT_NEAR(set.GetContour(0)->m_dMinEasting, 20 - 90 * std::sqrt(0.5), 1e-9);
  lc.RotateContours(-45, 20, 30);
  const CMapContour& c = *set.GetContour(1);
  EXPECT_NEAR(c.m_Eastings[2], 150, 1e-9);
  EXPECT_NEAR(c.m_Northings[2], 150, 1e-9);
  EXPECT_NEAR(c.m_dMaxEasting, 150, 1e-9);
  for (size_t i = 0; i < ring.size(); ++i) EXPECT_NEAR(lc.Ring()[i].e, ring[i].e, 1e-9);
}

TEST(LineCrossings, ClipMargin) {
  CMapConData set;
  CLineCrossings::SetClipMargin(set, 1000, 2000, 1100, 2300, 50);
  EXPECT_EQ(set.m_nClip, 1);
  EXPECT_EQ(set.m_nClipWest, 950);
  EXPECT_EQ(set.m_nClipEast, 1150);
  EXPECT_EQ(set.m_nClipSouth, 1850);
  EXPECT_EQ(set.m_nClipNorth, 2450);
  CMapConData other;
  CLineCrossings::SetClipMargin(other, 1000, 2000, 1000, 2300, 50);  // empty: nothing
  EXPECT_EQ(other.m_nClip, 0);
}

}  // namespace
