/*
 * Pins down how a zone height is chosen where zones overlap under either treatment of negative
 * zones, and how a lattice of millimetre heights is interpolated.
 */
#include "terrain/contours/zonerules.h"

#include "tests/zvi/zonefixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(ZoneRules, HeightPoliciesOfTheTwoPrograms) {
  CMapConList zones;
  zvitest::AddBox(zones, 10, 0, 0, 100, 100);
  zvitest::AddBox(zones, -5, 50, 50, 150, 150);
  auto at = [&](size_t i) { return zones.GetContour(i); };
  using qvzone::NegativeZone;
  EXPECT_EQ(qvzone::ZoneHeightAt(2, at, 75, 75, NegativeZone::PassOver), 10.0);
  // The negative zone decides here although the positive one comes first in the list.
  EXPECT_EQ(qvzone::ZoneHeightAt(2, at, 75, 75, NegativeZone::Ends), -1.0);
  EXPECT_EQ(qvzone::ZoneHeightAt(2, at, 125, 125, NegativeZone::PassOver), -1.0);
  EXPECT_EQ(qvzone::ZoneHeightAt(2, at, 25, 25, NegativeZone::Ends), 10.0);
}

TEST(ZoneRules, LatticeClampsAtTheLastRowAndColumn) {
  const int32_t r0[] = {1000, 2000, 0}, r1[] = {3000, 5000, 0};
  const int32_t* rows[] = {r0, r1};
  qvzone::MmLattice g{rows, 2, 2, 0, 0, 10, 10};
  double h;
  struct P {
    double x, y, want;
    bool inside;
  } pts[] = {{0, 0, 1, true}, {10, 10, 5, true}, {10, 0, 2, true}, {5, 5, 2.75, true},
             {10.5, 5, 0, false}, {-1, 0, 0, false}};
  // Millimetres come back as metres: the middle gives (1 + 2 + 3 + 5) / 4 = 2.75. Outside points
  // must also set h to 0.
  for (const P& p : pts) {
    EXPECT_EQ(qvzone::InterpolateLattice(g, p.x, p.y, h), p.inside);
    EXPECT_DOUBLE_EQ(h, p.want);
  }
}

}  // namespace
