/*
 * Checks the arithmetic that places a map on a printed page, from margins in centimetres to the
 * device pixels of the map rectangle. PrintMarginRect gives the printable area, CalcPrintLayout
 * settles the scale and puts the map inside that area or lets it run past, and CalcPrintMapping
 * turns the layout into window and viewport extents. CalcPrintLayout also sets the scale on the
 * region it is given, so the region's logical extent has to be read after that call.
 */
#include "mapview/printlayout.h"

#include "foundation/geometry/mapregion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr PrintDevice kA4Landscape300{3508, 2480, 300, 300};
constexpr PrintDevice kA4Portrait300{2480, 3508, 300, 300};

TEST(PrintLayout, MarginsAtTheDeviceResolution) {
  PrintSettings s;
  MapRect r = PrintMarginRect(kA4Portrait300, s);
  EXPECT_EQ(r.left, 236);  // 2 cm x 118.11 pixels per cm, truncated
  EXPECT_EQ(r.top, 236);
  EXPECT_EQ(r.right, 2243);  // 2480 - 236.22, truncated
  EXPECT_EQ(r.bottom, 3271);
  EXPECT_TRUE(CanPrint(kA4Portrait300, s));
  s.marginLeft = 10.5f;
  s.marginRight = 10.5f;  // 21 cm of a 21 cm page
  EXPECT_FALSE(CanPrint(kA4Portrait300, s));
  s = {};
  s.marginTop = 20;
  // The page is 3508 / 118.11 = 29.701 cm high, so these margins leave about an eighth of a pixel.
  // Both edges truncate to pixel 2362, which leaves no height to print on.
  s.marginBottom = 9.7f;
  EXPECT_FALSE(CanPrint(kA4Portrait300, s));
  s = {};
  s.percent = 0;
  EXPECT_FALSE(CanPrint(kA4Portrait300, s));
}

TEST(PrintLayout, FitToPageFillsTheLimitingDimension) {
  CMapRegion region;
  region.SetRegion(0, 0, 10000, 5000);
  PrintSettings s;
  s.fitToPage = 1;
  PrintLayout l = CalcPrintLayout(region, -10000, s, kA4Landscape300, 0, 5000);
  const double cm = 300 / 2.54;
  const double pageW = 3508 / cm - 4, pageH = 2480 / cm - 4;
  // The width needs 1:38908 and the height 1:29416, both truncated. The larger number gives the
  // smaller drawing, the one that fits both ways.
  const int32_t expected = static_cast<int32_t>(std::max(10000 * 100 / pageW, 5000 * 100 / pageH));
  EXPECT_EQ(l.scale, expected);
  EXPECT_EQ(region.GetScale(), expected);
  MapRect pr = PrintMarginRect(kA4Landscape300, s);
  EXPECT_NEAR(l.width, pr.right - pr.left, 1);  // the width limits
  EXPECT_LT(l.height, pr.bottom - pr.top);
  // Centred (alignment 4).
  EXPECT_NEAR(l.left, (pr.left + pr.right - l.width) / 2, 0);
  EXPECT_EQ(l.right, l.left + l.width);
  EXPECT_EQ(l.bottom, l.top + l.height);
}

TEST(PrintLayout, PercentageAndAlignment) {
  CMapRegion region;
  region.SetRegion(0, 0, 5000, 5000);
  PrintSettings s;
  s.alignment = 8;
  PrintLayout l = CalcPrintLayout(region, 50000, s, kA4Portrait300, 0, 5000);
  EXPECT_EQ(l.scale, 50000);
  // 5 km at 1:50000 is 10 cm.
  EXPECT_NEAR(l.width, 10 / 2.54 * 300, 1);
  MapRect pr = PrintMarginRect(kA4Portrait300, s);
  EXPECT_EQ(l.right, pr.right);
  EXPECT_EQ(l.bottom, pr.bottom);
  s.alignment = 0;
  l = CalcPrintLayout(region, 50000, s, kA4Portrait300, 0, 5000);
  EXPECT_EQ(l.left, pr.left);
  EXPECT_EQ(l.top, pr.top);
  // 200 percent: the scale doubles and the drawing units grow with it.
  s.percent = 200;
  l = CalcPrintLayout(region, 50000, s, kA4Portrait300, 0, 5000);
  // 5 km at 1:100000 is 5 cm, and 200 percent brings it back to 10 cm, so the width stays the
  // same.
  EXPECT_EQ(l.scale, 100000);
  EXPECT_NEAR(l.width, 10 / 2.54 * 300, 1);
}

TEST(PrintLayout, LargeMapPrintsFromTheWindowCorner) {
  CMapRegion region;
  region.SetRegion(0, 0, 20000, 20000);
  PrintSettings s;
  s.alignment = 8;  // ignored for a map larger than the page
  // The window's corner at 4000 m east, 15000 m north (5000 m below the top).
  PrintLayout l = CalcPrintLayout(region, 25000, s, kA4Portrait300, 4000, 15000);
  MapRect pr = PrintMarginRect(kA4Portrait300, s);
  // About 0.472 pixels a metre: the window's corner is 1890 pixels east and 2362 south of the
  // map's own corner, so the map starts at about -1654, -2126, off the page.
  const double pixelsPerMetre = 300 / 25.4 * 1000 / 25000;
  EXPECT_NEAR(l.left, pr.left - 4000 * pixelsPerMetre, 2);
  EXPECT_NEAR(l.top, pr.top - 5000 * pixelsPerMetre, 2);
}

TEST(PrintLayout, MappingPutsTheRegionCornerOnTheMapRectangle) {
  CMapRegion region;
  region.SetRegion(-4500, -4500, 3000, -500);
  PrintSettings s;
  PrintLayout l = CalcPrintLayout(region, 100000, s, kA4Portrait300, -4500, -500);
  PrintMapping m = CalcPrintMapping(region, l, 5);
  const MapRect lr = region.GetLogicalExtent();
  // These formulas add no viewport origin, so the window origin carries the whole shift. Logical y
  // runs up and device y down, hence the minus sign in dy.
  auto dx = [&](int32_t x) { return (x - m.windowOrgX) * double(m.viewportExt) / m.windowExt; };
  auto dy = [&](int32_t y) { return (y - m.windowOrgY) * -double(m.viewportExt) / m.windowExt; };
  EXPECT_NEAR(dx(lr.left), l.left, 1);
  EXPECT_NEAR(dy(lr.top), l.top, 1);
  EXPECT_NEAR(dx(lr.right), l.right, 2);
  EXPECT_NEAR(dy(lr.bottom), l.bottom, 2);
  EXPECT_LE(m.windowExt, 16000);
  EXPECT_LE(m.viewportExt, 16000);
  EXPECT_EQ(m.clipMargin, region.GetReduction() * (m.viewportExt * 5 / m.windowExt) + 1);
}

TEST(PrintLayout, IntersectionOrdersBottomAndTop) {
  MapRect a{0, 100, 100, 0};  // y up
  // Its height span is -20 to 80, so the overlap with 0 to 100 is 0 to 80.
  MapRect b{50, -20, 200, 80};  // given upside down
  MapRect r = IntersectMapRects(a, b);
  EXPECT_EQ(r.left, 50);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 0);
  EXPECT_EQ(r.top, 80);
  EXPECT_FALSE(IsEmptyMapRect(r));
  EXPECT_TRUE(IsEmptyMapRect(IntersectMapRects(a, {200, 50, 300, 10})));
}

}  // namespace
