/*
 * Checks that a range keeps its bounds relative to an offset, and that an empty range is an
 * inverted one which the first Expand collapses onto its point.
 */
#include "foundation/geometry/georange.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(GeoRangeTest, StartsEmptyWithInvertedInfiniteBounds) {
  qv::GeoRange r;
  EXPECT_EQ(r.m_min, std::numeric_limits<double>::max());
  EXPECT_EQ(r.m_max, -std::numeric_limits<double>::max());
  EXPECT_EQ(r.m_offset, 0.0);
  EXPECT_TRUE(r.IsEmpty());
  r.Expand(4.0);
  EXPECT_EQ(r.Minimum(), 4.0);
  EXPECT_EQ(r.Maximum(), 4.0);
}

TEST(GeoRangeTest, SetStoresRelativeToOffsetAndSetOffsetKeepsBounds) {
  qv::GeoRange r;
  r.SetOffset(5);
  r.Set(10, 20);
  // Stored bounds are absolute minus offset, 10 - 5 and 20 - 5.
  EXPECT_EQ(r.m_min, 5);
  EXPECT_EQ(r.m_max, 15);
  r.SetOffset(0);
  EXPECT_EQ(r.m_min, 10);
  EXPECT_EQ(r.m_max, 20);
  r.Clear();
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_EQ(r.m_offset, 0.0);
}

}  // namespace
