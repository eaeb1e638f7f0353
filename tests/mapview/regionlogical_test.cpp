#include "mapview/regionlogical.h"

#include "foundation/geometry/mapregion.h"

#include <gtest/gtest.h>

namespace {

TEST(RegionLogical, CentimetrePositionsFollowTheExactOrigin) {
  CMapRegion region;
  // A band whose south-west corner lies on half metres; 1:5000 gives 0.5 m a logical unit.
  region.SetRegionCM(100050, 200050, 110050, 205050);
  region.SetScale(5000);
  ASSERT_DOUBLE_EQ(region.GetMetresPerUnit(), 0.5);
  EXPECT_EQ(LogicalXFromCM(region, 100050), 0);
  EXPECT_EQ(LogicalXFromCM(region, 100050 + 250), 5);
  EXPECT_EQ(LogicalYFromCM(region, 205050), region.GetLogicalExtent().top);
  // Through the whole-metre origin (1001 m) a point lands a unit off.
  int32_t lx = 0, ly = 0;
  region.ToLogical(1002.0, 2002.0, lx, ly);
  EXPECT_EQ(LogicalXFromCM(region, 100200), 3);
  EXPECT_EQ(lx, 2);
  // Below the origin the rounding is half away from zero.
  EXPECT_EQ(LogicalXFromCM(region, 100050 - 25), -1);
  EXPECT_EQ(LogicalXFromCM(region, 100050 - 24), 0);
}

}  // namespace
