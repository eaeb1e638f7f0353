#include "contourviewer/contourselection.h"

#include "foundation/geometry/mapregion.h"
#include "terrain/contours/mapconlist.h"
#include "tests/contourviewer/contourfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three contours A, B, C (levels 1, 2, 3).
class ContourSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::AddContours(set, {{1, {{0, 0}, {100, 0}}},
                              {2, {{0, 50}, {100, 50}, {100, 90}, {0, 50}}},
                              {3, {{0, 95}, {100, 100}}}});
    region.SetRegion(0, 0, 1000, 1000);
    region.SetScale(10000);
  }
  std::string Order() const {
    std::string s;
    for (int k = 0; k < set.GetCount(); ++k)
      s += static_cast<char>('A' - 1 + static_cast<int>(set.GetContour(static_cast<size_t>(k))->m_dValue));
    return s;
  }
  CMapConList set;
  CMapRegion region;
  CContourSelection sel{set};
};

TEST_F(ContourSelectionTest, ReorderByClicks) {
  // Clicking C, A, B gives C, A, B and ends the mode by itself.
  EXPECT_TRUE(sel.SetReorder(true));
  EXPECT_EQ(sel.m_nReorderClicks, 3);
  ASSERT_TRUE(sel.ReorderClick(2));
  EXPECT_EQ(sel.m_nPosition, 2);
  EXPECT_EQ(sel.m_pSelected->m_dValue, 3);
  ASSERT_TRUE(sel.ReorderClick(0));
  ASSERT_TRUE(sel.ReorderClick(0));
  EXPECT_EQ(Order(), "CAB");
  EXPECT_EQ(sel.m_bReorder, 0);
  EXPECT_FALSE(sel.ReorderClick(0));

  // Clicking only A (now second) and switching off early: A, then the rest in order.
  sel.SetReorder(true);
  sel.ReorderClick(1);
  EXPECT_EQ(Order(), "CBA");
  EXPECT_FALSE(sel.SetReorder(false));
  EXPECT_EQ(Order(), "ACB");
  EXPECT_EQ(sel.m_pSelected, nullptr);
  EXPECT_EQ(sel.m_nPosition, -1);

  // A contour clicked twice counts twice.
  sel.SetReorder(true);
  sel.ReorderClick(0);
  sel.ReorderClick(2);
  EXPECT_EQ(Order(), "CBA");
  EXPECT_EQ(sel.m_nReorderClicks, 1);

  CMapConList empty;
  CContourSelection none(empty);
  EXPECT_FALSE(none.SetReorder(true));
  EXPECT_EQ(none.m_bReorder, 0);
}

TEST_F(ContourSelectionTest, ClickOnlyCThenSwitchOff) {
  sel.SetReorder(true);
  sel.ReorderClick(2);
  sel.SetReorder(false);
  EXPECT_EQ(Order(), "CAB");
}

TEST_F(ContourSelectionTest, SteppingThroughTheList) {
  sel.SetStepping(true);
  EXPECT_EQ(sel.m_nPosition, 0);
  EXPECT_FALSE(sel.CanStepBack());
  EXPECT_TRUE(sel.CanStepForward());
  sel.Previous();
  EXPECT_EQ(sel.m_nPosition, 0);
  sel.Next();
  sel.Next();
  EXPECT_EQ(sel.m_nPosition, 2);
  EXPECT_FALSE(sel.CanStepForward());
  sel.Next();
  EXPECT_EQ(sel.m_nPosition, 2);
  sel.First();
  EXPECT_EQ(sel.m_pSelected, set.GetContour(0));
  sel.Last();
  EXPECT_EQ(sel.m_pSelected, set.GetContour(2));
  sel.SetStepping(false);
  EXPECT_EQ(sel.m_pSelected, nullptr);
  EXPECT_FALSE(sel.CanStepBack());

  // One contour: every step command is disabled.
  CMapConList one;
  qvtest::AddContours(one, {{1, {{0, 0}, {1, 1}}}});
  CContourSelection single(one);
  single.SetStepping(true);
  EXPECT_FALSE(single.CanStepBack());
  EXPECT_FALSE(single.CanStepForward());
  CMapConList empty;
  CContourSelection none(empty);
  none.SetStepping(true);
  EXPECT_EQ(none.m_bStepping, 0);
}

TEST_F(ContourSelectionTest, DeletingMovesTheSelectionOn) {
  sel.Select(0);
  ASSERT_TRUE(sel.DeleteSelected());
  EXPECT_EQ(Order(), "BC");
  EXPECT_EQ(sel.m_pSelected->m_dValue, 2);
  EXPECT_EQ(sel.m_nPosition, 0);
  // The last one selects the one before it.
  sel.Select(1);
  ASSERT_TRUE(sel.DeleteSelected());
  EXPECT_EQ(Order(), "B");
  EXPECT_EQ(sel.m_nPosition, 0);
  ASSERT_TRUE(sel.DeleteSelected());
  EXPECT_EQ(set.GetCount(), 0);
  EXPECT_EQ(sel.m_pSelected, nullptr);
  EXPECT_EQ(sel.m_nPosition, -1);
  EXPECT_FALSE(sel.DeleteSelected());
}

TEST_F(ContourSelectionTest, HitTestTakesTheFirstInFileOrder) {
  // Logical units are metres here (scale 1:10000 at a scale base of 10000).
  ASSERT_DOUBLE_EQ(region.GetMetresPerUnit(), 1.0);
  // B's (100, 90) and C's (100, 100) both lie within 10 units of (100, 95); B comes first.
  EXPECT_EQ(sel.HitContourPoint(region, 100, 95), 2);
  EXPECT_EQ(sel.m_nPosition, 1);
  EXPECT_EQ(sel.m_bClosed, 0);
  // The square runs from -10 to +9 around a point.
  EXPECT_EQ(sel.HitContourPoint(region, 90, -9), 1);
  EXPECT_EQ(sel.m_nPosition, 0);
  EXPECT_EQ(sel.HitContourPoint(region, 109, 0), 1);
  EXPECT_EQ(sel.HitContourPoint(region, 110, 0), -1);
  EXPECT_EQ(sel.m_pSelected, nullptr);
  EXPECT_EQ(sel.HitContourPoint(region, 100, 10), -1);
  // Point 0 of the closed B sets the closed flag.
  EXPECT_EQ(sel.HitContourPoint(region, 0, 50), 0);
  EXPECT_EQ(sel.m_bClosed, 1);
  EXPECT_EQ(sel.HitSelectedPoint(region, 100, 85), 2);
  EXPECT_EQ(sel.HitSelectedPoint(region, 0, 0), -1);
  // Moving point 0 of a closed contour moves its last point too.
  ASSERT_TRUE(sel.MovePoint(0, 5, 55));
  const CMapContour* b = set.GetContour(1);
  EXPECT_EQ(b->m_Eastings.back(), 5);
  EXPECT_EQ(b->m_Northings.back(), 55);
  EXPECT_EQ(b->m_dMinEasting, 5);
  ASSERT_TRUE(sel.MovePoint(1, 120, 50));
  EXPECT_EQ(b->m_Eastings[1], 120);
  EXPECT_EQ(b->m_Eastings.back(), 5);
  EXPECT_FALSE(sel.MovePoint(4, 0, 0));
}

}  // namespace
