/*
 * Places a row of turbines and checks its settings against the map region. Mode 0 spreads the
 * turbines evenly from the start to the end position, and mode 1 steps from the start by a spacing
 * along a direction. Check reports the first bad setting with its field, or a null message, and
 * GetPositions works out the places.
 */
#include "designer/layout/lineofturbines.h"

#include "foundation/geometry/mapregion.h"

#include <gtest/gtest.h>

namespace {

using Points = std::vector<std::pair<int32_t, int32_t>>;

class LineTest : public ::testing::Test {
 protected:
  LineTest() { region.SetRegion(500, 500, 3000, 3000); }
  CMapRegion region;
};

TEST_F(LineTest, DefaultsPutOneTurbineOnTheSouthWestCorner) {
  CLineOfTurbines l(&region);
  EXPECT_EQ(l.Check().message, nullptr);
  // The start defaults to the region's own corner, with a count of 1.
  EXPECT_EQ(l.GetPositions(), (Points{{500, 500}}));
}

TEST_F(LineTest, PositionsOfBothModes) {
  struct Case {
    int32_t mode, sE, sN, eE, eN, count;
    float spacing, direction;
    Points expected;
  };
  // Four turbines have three gaps, so from 1000 to 1003 the step is 1. A count of 1 has no gap to
  // divide by and gives just the start.
  const Case cases[] = {
      {0,
       1000,
       1000,
       1003,
       1000,
       4,
       0,
       0,
       {{1000, 1000}, {1001, 1000}, {1002, 1000}, {1003, 1000}}},
      {0, 1000, 1000, 1000, 1000, 3, 0, 0, {{1000, 1000}, {1000, 1000}, {1000, 1000}}},
      {0, 1200, 1300, 2000, 2000, 1, 0, 0, {{1200, 1300}}},
      {1, 1000, 2000, 0, 0, 3, 250, 90, {{1000, 2000}, {1250, 2000}, {1500, 2000}}},
      {1, 1000, 2000, 0, 0, 2, 100, 360, {{1000, 2000}, {1000, 2100}}},
      {1, 1000, 2000, 0, 0, 1, 10, 45, {{1000, 2000}}},
  };
  for (const Case& c : cases) {
    CLineOfTurbines l(&region);
    l.m_nMode = c.mode;
    l.m_nStartE = c.sE;
    l.m_nStartN = c.sN;
    l.m_nEndE = c.eE;
    l.m_nEndN = c.eN;
    l.m_nCount = c.count;
    l.m_fSpacing = c.spacing;
    l.m_fDirection = c.direction;
    if (c.mode == 0) {
      EXPECT_EQ(l.Check().message, nullptr);
    }
    // Direction 90 is east, so 1000 becomes 1250 and 1500 while the northing stays 2000; 360 is
    // north. The match is exact, so a tiny sine or cosine error must not shift a place by one.
    EXPECT_EQ(l.GetPositions(), c.expected) << c.mode << " " << c.count;
  }
}

TEST_F(LineTest, ChecksRefuseInTheirOrder) {
  struct Case {
    void (*setUp)(CLineOfTurbines&);
    const char* message;
    int32_t field;
  };
  const Case cases[] = {
      {[](CLineOfTurbines& l) {
         // Both the count and the start are wrong here, and the count must be reported.
         l.m_nCount = 0;
         l.m_nStartE = 0;
       },
       "Number of turbines must be at least 1", CLineOfTurbines::kCount},
      {[](CLineOfTurbines& l) { l.m_nStartE = 3001; }, "Location is outside site map region",
       CLineOfTurbines::kStartE},
      {[](CLineOfTurbines& l) { l.m_nStartN = 499; }, "Location is outside site map region",
       CLineOfTurbines::kStartN},
      {[](CLineOfTurbines& l) {
         l.m_nMode = 1;
         // A valid spacing leaves the direction as the only fault.
         l.m_fSpacing = 10;
         l.m_fDirection = 360.5f;
       },
       "Invalid direction", CLineOfTurbines::kDirection},
      {[](CLineOfTurbines& l) {
         l.m_nMode = 1;
         // 0.5 is refused although it is above zero.
         l.m_fSpacing = 0.5f;
       },
       "Spacing must be positive", CLineOfTurbines::kSpacing},
      {[](CLineOfTurbines& l) { l.m_nEndE = 3001; }, "Location is outside site map region",
       CLineOfTurbines::kEndE},
      {[](CLineOfTurbines& l) { l.m_nEndN = 3001; }, "Location is outside site map region",
       CLineOfTurbines::kEndN},
  };
  for (const Case& c : cases) {
    CLineOfTurbines l(&region);
    c.setUp(l);
    const auto f = l.Check();
    // Stops on a null message before its text is compared.
    ASSERT_NE(f.message, nullptr) << c.message;
    EXPECT_STREQ(f.message, c.message);
    EXPECT_EQ(f.field, c.field);
  }
  // In mode 1 only the start must lie in the region.
  CLineOfTurbines far(&region);
  far.m_nMode = 1;
  far.m_nEndE = 99999;
  far.m_fSpacing = 1000;
  // The tenth turbine is 9 x 1000 = 9000 from the start, far outside a region 2500 wide, and still
  // passes.
  far.m_nCount = 10;
  EXPECT_EQ(far.Check().message, nullptr);
}

}  // namespace
