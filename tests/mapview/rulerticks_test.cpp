/*
 * Checks how a ruler is divided into cells and what figure stands in each. MakeRulerRange ties a
 * span of coordinates to a span of pixels and refuses an empty one; LayoutRuler then lists the
 * cells from the one that holds the start. A cell on a major step shows its full coordinate, the
 * others their offset from the major step.
 */
#include "mapview/rulerticks.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Figures(const RulerLayout& l) {
  std::vector<std::string> f;
  for (const auto& c : l.cells) f.push_back(c.figure);
  return f;
}

TEST(RulerTicks, FullCoordinateAtEachKilometreAndOffsetsBetween) {
  RulerRange r;
  ASSERT_TRUE(MakeRulerRange(r, 1000, 2000, 1000, 200, 10, 0, 500));
  EXPECT_DOUBLE_EQ(r.pixelsPerUnit, 0.5);
  RulerLayout l = LayoutRuler(r, 0, 0);
  // The last cell, at 2200, starts at pixel 600 while the range ends at 500, so the list runs one
  // cell over.
  EXPECT_EQ(Figures(l), (std::vector<std::string>{"1000", "200", "400", "600", "800", "2000",
                                                  "200"}));
  EXPECT_TRUE(l.cells[0].major);
  EXPECT_FALSE(l.cells[1].major);
  EXPECT_DOUBLE_EQ(l.step, 100);
  EXPECT_EQ(l.cellSize, 100);
  for (size_t i = 0; i < l.cells.size(); ++i) EXPECT_DOUBLE_EQ(l.cells[i].position, 100.0 * i);
}

TEST(RulerTicks, BelowZeroTheCellsMatchThoseAboveZero) {
  RulerRange r;
  ASSERT_TRUE(MakeRulerRange(r, -1500, -500, 1000, 200, 10, 10, 510));
  RulerLayout l = LayoutRuler(r, 0, 0);
  // The cell holding the start begins at -1600, 400 m east of -2000.
  ASSERT_FALSE(l.cells.empty());
  // Index -8: -1500 / 200 is -7.5 and has to round down, since rounding towards zero would start
  // at -1400 and leave the first 50 pixels uncovered.
  EXPECT_EQ(l.cells[0].index * 200, -1600);
  EXPECT_EQ(Figures(l), (std::vector<std::string>{"400", "600", "800", "-1000", "200", "400",
                                                  "600"}));
  EXPECT_DOUBLE_EQ(l.cells[0].position, 10 + (-1600 + 1500) * 0.5);
}

TEST(RulerTicks, VerticalRulerRunsFromNorthToSouth) {
  RulerRange r;
  ASSERT_TRUE(MakeRulerRange(r, -500, -1500, 1000, 500, 5, 0, 200));
  EXPECT_DOUBLE_EQ(r.pixelsPerUnit, -0.2);
  RulerLayout l = LayoutRuler(r, 0, 2);
  EXPECT_DOUBLE_EQ(l.step, 100);  // south is down
  // The first cell is the one that runs south from 0 (to the north edge at -500).
  EXPECT_EQ(l.cells[0].index * 500, 0);
  EXPECT_EQ(Figures(l), (std::vector<std::string>{"0", "500", "-1000", "500", "-2000"}));
  EXPECT_DOUBLE_EQ(l.cells[1].position, 2.0);  // -500 at the bar's start (+2)
}

TEST(RulerTicks, RangeChecksAndTrackingOffset) {
  RulerRange r;
  EXPECT_FALSE(MakeRulerRange(r, 100, 100, 1000, 200, 10, 0, 100));
  EXPECT_FALSE(MakeRulerRange(r, 0, 100, 1000, 200, 10, 50, 50));
  ASSERT_TRUE(MakeRulerRange(r, 0, 1000, 0, 5000, 10, 0, 100));
  EXPECT_EQ(r.majorStep, 1);
  // A major step of 0 becomes 1, and the minor step of 5000 is cut to the major one.
  EXPECT_EQ(r.minorStep, 1);
  ASSERT_TRUE(MakeRulerRange(r, 0, 10000, 1000, 0, 10, 0, 100));
  EXPECT_EQ(r.minorStep, 1000);  // no minor cells: one cell per major step
  RulerLayout l = LayoutRuler(r, 2500, 0);
  EXPECT_EQ(l.cells[0].figure, "2000");
  // The offset of 2500 moves the start into the cell at 2000, which begins 5 pixels before the
  // bar.
  EXPECT_DOUBLE_EQ(l.cells[0].position, (2000 - 0 - 2500) * 0.01);
}

}  // namespace
