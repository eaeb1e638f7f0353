#include "foundation/geometry/mapregion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

TEST(MapRegionTest, ScaleIsHalvedUntilTheRegionFits) {
  struct Case {
    int32_t side, scale;
    int32_t divisor, reduction;
    double metresPerUnit;
    int32_t extent;
  };
  const Case cases[] = {
      {1000, 10000, 10000, 1, 1.0, 1000},
      {200000, 10000, 1250, 8, 8.0, 25000},
      {20000, 25000, 10000, 1, 2.5, 8000},
      {100000, 25000, 5000, 2, 5.0, 20000},
  };
  for (const auto& c : cases) {
    CMapRegion region;
    region.SetScaleBase(10000);
    region.SetRegion(0, 0, c.side, c.side);
    EXPECT_EQ(region.SetScale(c.scale), c.reduction) << c.side;
    EXPECT_EQ(region.GetZoomDivisor(), c.divisor) << c.side;
    EXPECT_DOUBLE_EQ(region.GetMetresPerUnit(), c.metresPerUnit) << c.side;
    const MapRect ext = region.GetLogicalExtent();
    EXPECT_EQ(ext.left, 0);
    EXPECT_EQ(ext.bottom, 0);
    EXPECT_EQ(ext.right, c.extent) << c.side;
    EXPECT_EQ(ext.top, c.extent) << c.side;
  }
}

TEST(MapRegionTest, ScaleOfZeroChangesNothing) {
  CMapRegion region;
  region.SetRegion(0, 0, 200000, 200000);
  EXPECT_EQ(region.SetScale(0), 8);
  EXPECT_EQ(region.GetScale(), 10000);
}

// Points left of and below the origin round like those right of and above it: half away
// from zero, never moved a unit toward the origin.
TEST(MapRegionTest, ToLogicalRoundsHalfAwayFromZeroOnBothSidesOfTheOrigin) {
  CMapRegion region;
  region.SetRegion(100, 100, 1100, 1100);  // 1 m per unit at 1:10000
  const struct {
    double offset;
    int32_t units;
  } cases[] = {{2.6, 3},  {2.4, 2},   {0.5, 1},   {0.4, 0},   {0.0, 0},
               {-0.4, 0}, {-0.5, -1}, {-2.4, -2}, {-2.6, -3}, {-1000.2, -1000}};
  for (const auto& c : cases) {
    int32_t lx = 99, ly = 99;
    region.ToLogical(100 + c.offset, 100 - c.offset, lx, ly);
    EXPECT_EQ(lx, c.units) << c.offset;
    EXPECT_EQ(ly, -c.units) << c.offset;
  }
  MapRect left{100 - 7, 100 + 3, 100 - 2, 100 - 6};
  region.RectToLogical(left);
  EXPECT_EQ(left.left, -7);
  EXPECT_EQ(left.bottom, -6);
  region.RectToMap(left);  // and back to the same metres
  EXPECT_EQ(left.left, 93);
  EXPECT_EQ(left.right, 98);
  EXPECT_EQ(left.top, 103);
  EXPECT_EQ(left.bottom, 94);
  // Half a unit converts back half away from zero too, at 2.5 m per unit.
  region.SetScale(25000);
  MapRect units{-1, 1, 1, -3};
  region.RectToMap(units);
  EXPECT_EQ(units.left, 100 - 3);
  EXPECT_EQ(units.right, 100 + 3);
  EXPECT_EQ(units.bottom, 100 - 8);
  region.SetScale(10000);

  MapRect rect{120, 400, 300, 150};
  region.RectToLogical(rect);
  EXPECT_EQ(rect.left, 20);
  EXPECT_EQ(rect.right, 200);
  EXPECT_EQ(rect.top, 300);
  EXPECT_EQ(rect.bottom, 50);
  region.RectToMap(rect);
  EXPECT_EQ(rect.left, 120);
  EXPECT_EQ(rect.right, 300);
  EXPECT_EQ(rect.top, 400);
  EXPECT_EQ(rect.bottom, 150);
}

TEST(MapRegionTest, GridSpacing) {
  struct Case {
    double metres;
    int32_t cm, whole;
  };
  const Case cases[] = {{0.3, 30, 1}, {125.0, 12500, 125}, {0.004, 5000, 50}};
  for (const auto& c : cases) {
    CMapRegion region;
    region.SetRegion(0, 0, 2500, 1000);
    region.SetGridSpacing(c.metres);
    EXPECT_EQ(region.GetSpacingCM(), c.cm) << c.metres;
    EXPECT_EQ(region.GetSpacing(), c.whole) << c.metres;
  }
  CMapRegion region;
  region.SetRegion(0, 0, 2500, 1000);
  EXPECT_EQ(region.GetNumX(), 51);  // 50 m after setting the region
  EXPECT_EQ(region.GetNumY(), 21);
  region.SetGridSpacing(125.0);
  EXPECT_EQ(region.GetNumX(), 21);
  EXPECT_EQ(region.GetNumY(), 9);
}

TEST(MapRegionTest, GridLinesInsideTheRegion) {
  CMapRegion region;
  region.SetRegion(250, 250, 2750, 1999);
  EXPECT_EQ(region.GetKmLineX0(), 1);
  EXPECT_EQ(region.GetKmLineX1(), 2);
  EXPECT_EQ(region.GetKmLineY0(), 1);
  EXPECT_EQ(region.GetKmLineY1(), 1);
  EXPECT_EQ(region.GetHmLineX0(), 3);
  EXPECT_EQ(region.GetHmLineX1(), 27);
  EXPECT_EQ(region.GetHmLineY0(), 3);
  EXPECT_EQ(region.GetHmLineY1(), 19);
  EXPECT_EQ(region.GetOriginX(), 250);
  EXPECT_EQ(region.GetOriginYCM(), 25000);
}

TEST(MapRegionTest, ScaleBaseOfOneUsesMetreSpacing) {
  CMapRegion region;
  region.SetScaleBase(1);
  region.SetRegion(0, 0, 30, 20);
  EXPECT_EQ(region.GetSpacingCM(), 100);
  EXPECT_EQ(region.GetNumX(), 31);
  EXPECT_EQ(region.GetNumY(), 21);
}

TEST(MapRegionTest, CentimetreRegionKeepsExactBounds) {
  CMapRegion region;
  region.SetRegionCM(150, 249, 100049, 50050);
  EXPECT_EQ(region.GetXMin(), 2);  // a half metre goes up
  EXPECT_EQ(region.GetYMin(), 2);
  EXPECT_EQ(region.GetXMax(), 1000);
  EXPECT_EQ(region.GetYMax(), 501);
  EXPECT_EQ(region.GetXMinCM(), 150);
  EXPECT_EQ(region.GetYMinCM(), 249);
  EXPECT_EQ(region.GetXMaxCM(), 100049);
  EXPECT_EQ(region.GetYMaxCM(), 50050);
  EXPECT_EQ(region.GetOriginXCM(), 150);
  EXPECT_EQ(region.GetOriginYCM(), 249);
  EXPECT_EQ(region.GetOriginX(), 2);
  // Logical extent from the exact centimetres at 1 m per unit.
  EXPECT_EQ(region.GetLogicalExtent().right, 999);

  // South and west of zero the nearest metres lie further from zero: -150 cm is -2 m, not
  // -1 m, and -149 cm is -1 m, not 0; the origin stays at the exact centimetres.
  region.SetRegionCM(-150, -149, -50, 251);
  EXPECT_EQ(region.GetXMin(), -2);
  EXPECT_EQ(region.GetYMin(), -1);
  EXPECT_EQ(region.GetXMax(), -1);
  EXPECT_EQ(region.GetYMax(), 3);
  EXPECT_EQ(region.GetOriginXCM(), -150);
  region.SetOrigin(10, 10);  // the region now lies left of and below the origin
  const MapRect e = region.GetLogicalExtent();
  EXPECT_EQ(e.left, -12);    // -11.5 m from the origin
  EXPECT_EQ(e.right, -11);   // -10.5 m
  EXPECT_EQ(e.bottom, -11);  // -11.49 m
  EXPECT_EQ(e.top, -7);      // -7.49 m
}

TEST(MapRegionTest, CopyFromCopiesEverythingAndIgnoresNull) {
  CMapRegion a;
  a.SetTitle("Site");
  a.SetRegion(0, 0, 200000, 100000);
  a.SetGridSpacing(25.0);
  CMapRegion b;
  b.CopyFrom(&a);
  EXPECT_EQ(b.GetTitle(), "Site");
  EXPECT_EQ(b.GetReduction(), a.GetReduction());
  EXPECT_EQ(b.GetNumX(), a.GetNumX());
  b.CopyFrom(nullptr);
  EXPECT_EQ(b.GetXMax(), 200000);
}

// Region bounds come from project files: the widest a file can hold must give bounds that
// stop at the range's ends and counts that stay positive, never wrapped numbers.
TEST(MapRegionTest, HostileBoundsSaturate) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  CMapRegion region;
  region.SetScaleBase(10000);
  region.SetRegion(kMin, 410000, kMax, kMax);
  EXPECT_EQ(region.GetXMinCM(), kMin);
  EXPECT_EQ(region.GetXMaxCM(), kMax);
  EXPECT_EQ(region.GetYMinCM(), 41000000);
  EXPECT_EQ(region.GetYMaxCM(), kMax);
  // Every 50 m across the whole 32-bit range of centimetres.
  EXPECT_EQ(region.GetNumX(), (int64_t{kMax} - kMin) / 5000 + 1);
  EXPECT_EQ(region.GetNumY(), (int64_t{kMax} - 41000000) / 5000 + 1);
  EXPECT_EQ(region.GetKmLineX0(), -2147482);  // (kMin - 1) / 1000 + 1, counted wide
  EXPECT_EQ(region.GetHmLineX1(), kMax / 100);
  // The scale stops halving at 1; the extent is the nearest bound, not a wrapped value.
  const MapRect e = region.GetLogicalExtent();
  EXPECT_EQ(e.left, 0);
  EXPECT_GT(e.right, 0);
  EXPECT_GT(e.top, 0);

  region.SetOrigin(kMax, kMin);
  EXPECT_EQ(region.GetOriginXCM(), kMax);
  EXPECT_EQ(region.GetOriginYCM(), kMin);
  MapRect r{1000000, -1000000, 1000000, -1000000};
  region.RectToMap(r);
  EXPECT_EQ(r.left, kMax);
  EXPECT_EQ(r.top, kMin);

  region.SetGridSpacing(1e12);  // beyond the centimetre range: the widest spacing
  EXPECT_EQ(region.GetSpacingCM(), kMax);
  EXPECT_EQ(region.GetNumX(), 3);
}

}  // namespace
