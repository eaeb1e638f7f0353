// What the digitising views share: the capture buffer's growth, the set's settings by
// kind of data, the stored contour and the map point of a click.
#include "gridviewer/digitising.h"

#include "foundation/geometry/mapregion.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/contours/mapcontour.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Follows the capacity from 0 to 500, 700 and 900, and checks after the first growth that the
// points already stored have kept their values and order.
TEST(DigitisedPoints, GrowsBy200WithoutLosingAPoint) {
  CDigitisedPoints buf;
  EXPECT_EQ(buf.Capacity(), 0);
  buf.Allocate();
  EXPECT_EQ(buf.Capacity(), 500);
  for (int i = 0; i < 500; ++i) buf.Add(1000.0 + i, 2000.0 - i);
  // Exactly full does not grow the buffer; the next Add does.
  EXPECT_EQ(buf.Capacity(), 500);
  buf.Add(7.0, 8.0);  // the 501st
  EXPECT_EQ(buf.Capacity(), 700);
  ASSERT_EQ(buf.Count(), 501);
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(buf.East(i), 1000.0 + i) << i;
    ASSERT_EQ(buf.North(i), 2000.0 - i) << i;
  }
  EXPECT_EQ(buf.East(500), 7.0);
  // Adds 200 points to the 501 present. The 701st exceeds 700 and brings the second growth.
  for (int i = 501; i < 701; ++i) buf.Add(i, i);
  EXPECT_EQ(buf.Capacity(), 900);

  EXPECT_TRUE(buf.RemoveLast());
  EXPECT_EQ(buf.Count(), 700);
  buf.Clear();  // a new contour reuses the room
  EXPECT_EQ(buf.Count(), 0);
  EXPECT_EQ(buf.Capacity(), 900);
  // Removing from an empty buffer is refused with false.
  EXPECT_FALSE(buf.RemoveLast());
  buf.Add(3, 4);
  EXPECT_EQ(buf.East(0), 3.0);
}

// The table pairs an entered default with what the set must hold. Heights below 0 become 0 and a
// roughness of 0 becomes 0.0001, while features and boundaries keep negative values.
TEST(DigitisedKind, SetsTheKindsOfTheFileAndBoundsTheDefault) {
  const struct {
    int32_t kind;
    double entered;
    int32_t dataType, contourType, defaultType;
    double defaultValue;
    const char* extension;
  } cases[] = {
      {dkHeight, 12.5, 1, 1, 0, 12.5, "CTH"},
      {dkHeight, -3, 1, 1, 0, 0, "CTH"},
      {dkRoughness, 0.03, 2, 3, 100, 0.03, "CTR"},
      {dkRoughness, 0, 2, 3, 100, 0.0001, "CTR"},
      {dkFeature, -7, 3, 1, 0, -7, "QVM"},
      {dkBoundary, -2, 4, 3, 100, -2, "CTB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    CMapConList set;
    ASSERT_TRUE(SetDigitisedKind(set, c.kind, c.entered));
    EXPECT_EQ(set.m_nDataType, c.dataType);
    EXPECT_EQ(set.m_nContourType, c.contourType);
    EXPECT_EQ(set.m_nDefaultType, c.defaultType);
    EXPECT_DOUBLE_EQ(set.m_dDefaultValue, c.defaultValue);
    // The mapping must also work backwards, from the stored data type to the kind.
    EXPECT_EQ(DigitisedKindOf(set.m_nDataType), c.kind);
    EXPECT_STREQ(DigitisedExtension(c.kind), c.extension);
    EXPECT_NE(std::string(DigitisedFilter(c.kind)).find(std::string("|*.") + c.extension + "||"),
              std::string::npos);
  }
  CMapConList set;
  set.m_nDataType = 2;
  // Kinds on either side of the valid range are refused, and the set must keep the type 2 it had.
  EXPECT_FALSE(SetDigitisedKind(set, 4, 1.0));
  EXPECT_FALSE(SetDigitisedKind(set, -1, 1.0));
  EXPECT_EQ(set.m_nDataType, 2);
  // A data type of 0 is read as height.
  EXPECT_EQ(DigitisedKindOf(0), dkHeight);
  EXPECT_STREQ(DigitisedFilter(dkFeature), "Quorvane feature data (*.QVM)|*.QVM||");
}

TEST(DigitisedContour, TakesTheLevelAndTheBufferedPoints) {
  CDigitisedPoints buf;
  // With no points there is no contour, and the caller gets null.
  EXPECT_EQ(MakeDigitisedContour(5.0, buf), nullptr);
  buf.Add(100, 200);
  buf.Add(300, 150);
  buf.Add(250, 400);
  auto c = MakeDigitisedContour(42.5, buf);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->m_nContourType, 1);
  EXPECT_EQ(c->m_nPoints, 3);
  EXPECT_EQ(c->m_dValue, 42.5);
  EXPECT_EQ(c->m_dValue2, 0.0);
  EXPECT_EQ(c->m_Eastings, (std::vector<double>{100, 300, 250}));
  EXPECT_EQ(c->m_Northings, (std::vector<double>{200, 150, 400}));
  // The bounds come from the points and not from their order: 100 is the least of 100, 300 and
  // 250, and 400 the greatest of 200, 150 and 400.
  EXPECT_EQ(c->m_dMinEasting, 100);
  EXPECT_EQ(c->m_dMaxNorthing, 400);
}

// It is the offset from the region's corner that is rounded, not the final coordinate. For x = -1
// the offset -2.5 becomes -3 and the easting 499997; rounding 499997.5 itself would give 499998.
// Likewise x = 3 gives 7.5, then 8.
TEST(DigitisedContour, ClickPointsRoundToTheNearestMetreOnBothSidesOfTheOrigin) {
  CMapRegion region;
  region.SetRegion(500000, 6000000, 501000, 6001000);
  region.SetScale(25000);
  ASSERT_DOUBLE_EQ(region.GetMetresPerUnit(), 2.5);
  // 2.5 m per unit: odd units land on halves, which go away from the origin.
  const struct {
    int32_t x, y;
    double east, north;
  } cases[] = {
      {0, 0, 500000, 6000000},   {1, 2, 500003, 6000005},  {3, 4, 500008, 6000010},
      {-1, -3, 499997, 5999992}, {-3, -2, 499992, 5999995}, {400, 400, 501000, 6001000},
  };
  for (const auto& c : cases) {
    double east = 0, north = 0;
    DigitisedPointAt(region, c.x, c.y, east, north);
    EXPECT_EQ(east, c.east) << c.x;
    EXPECT_EQ(north, c.north) << c.y;
  }
}

}  // namespace
