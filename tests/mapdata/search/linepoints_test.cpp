/*
 * Checks that a point list grows without losing points, reverses in place of order, and is emptied
 * by a second Allocate that reuses its buffer.
 */
#include "mapdata/search/linepoints.h"

#include <gtest/gtest.h>

TEST(LinePoints, GrowKeepsPointsAndResetKeepsBuffer) {
  CLinePoints list(2);
  ASSERT_TRUE(list.Allocate(false));
  EXPECT_EQ(list.m_nCapacity, 2u);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(list.Add(float(i), float(10 * i)));
  EXPECT_EQ(list.m_nPoints, 5);
  EXPECT_EQ(list.m_nCapacity, 6u);
  EXPECT_FLOAT_EQ(list.m_pPoints[4].y, 40);

  list.Reverse();
  EXPECT_FLOAT_EQ(list.m_pPoints[0].x, 4);
  EXPECT_FLOAT_EQ(list.m_pPoints[4].x, 0);
  // With five points the middle one keeps its place.
  EXPECT_FLOAT_EQ(list.m_pPoints[2].x, 2);

  CLinePoint* buffer = list.m_pPoints;
  ASSERT_TRUE(list.Allocate(false));
  EXPECT_EQ(list.m_nPoints, 0);
  EXPECT_EQ(list.m_pPoints, buffer);
  EXPECT_EQ(list.m_nCapacity, 6u);
  EXPECT_EQ(list.m_nError, 0);
}
