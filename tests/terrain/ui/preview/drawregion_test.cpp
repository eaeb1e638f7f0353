#include "terrain/ui/preview/drawregion.h"

#include "foundation/geometry/mapregion.h"
#include "tests/support/qtapp.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Paint(CDrawBtn& btn, int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(qRgb(9, 9, 9));
  QPainter painter(&image);
  btn.DrawItem(painter, QRect(0, 0, w, h));
  return image;
}

CMapRegion RegionCM(int32_t w, int32_t s, int32_t e, int32_t n) {
  CMapRegion region;
  region.SetRegionCM(w, s, e, n);
  return region;
}

TEST(DrawBtn, FillsTheWholeFaceWithItsBackground) {
  CDrawBtn btn;
  btn.m_crBackground = plat::Rgb(10, 200, 30);
  QImage image = Paint(btn, 40, 25);
  for (int y = 0; y < 25; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(image.pixel(x, y), qRgb(10, 200, 30)) << x << "," << y;
  EXPECT_EQ(btn.m_rcFace, (plat::Rect{0, 0, 40, 25}));
  CDrawRegion region;
  EXPECT_EQ(region.m_crBackground, plat::Rgb(255, 255, 255));
  EXPECT_EQ(region.m_nFitToRegion, 0);
}

TEST(DrawRegion, ViewSnapsToHundredMetresAndAddsARoundedMargin) {
  struct Case {
    int32_t w, s, e, n;      // map region, centimetres
    int32_t vw, vs, ve, vn;  // view with fit-to-region
  };
  const Case cases[] = {
      // 5 km wide: 41230000 to 41730000 snapped, a margin of 30000 (m = 25000).
      {41234500, 600000, 41734500, 1100000, 41200000, 560000, 41760000, 1130000},
      // 50 km wide: m = 250000, rounded to 300000; 1 km high: the least margin 10000.
      {0, 0, 5000000, 100000, -300000, -10000, 5300000, 110000},
      // Edges on 100 m lines still move out by one step on the low sides.
      {100000, 200000, 300000, 400000, 80000, 180000, 310000, 410000},
  };
  for (const Case& c : cases) {
    CMapRegion map = RegionCM(c.w, c.s, c.e, c.n);
    CDrawRegion btn;
    btn.m_pRegion = &map;
    btn.m_nFitToRegion = 1;
    btn.UpdateExtents();
    EXPECT_EQ((std::vector<int32_t>{btn.m_nViewWest, btn.m_nViewSouth, btn.m_nViewEast,
                                    btn.m_nViewNorth}),
              (std::vector<int32_t>{c.vw, c.vs, c.ve, c.vn}))
        << c.w << " " << c.e;
  }
}

TEST(DrawRegion, BoundingRegionOfTheRectanglesJoinsTheViewUnlessFitted) {
  CMapRegion map = RegionCM(100000, 200000, 300000, 400000);
  std::vector<CQVMapCover::Rect> rects = {{250000, 350000, 520000, 450000},
                                          {90000, 210000, 150000, 300000},
                                          {700000, 700000, 600000, 800000}};  // inverted
  CDrawRegion btn;
  btn.m_pRects = &rects;
  btn.m_pRegion = &map;
  btn.UpdateExtents();
  EXPECT_EQ(btn.m_nBoundWest, 90000);
  EXPECT_EQ(btn.m_nBoundSouth, 210000);
  EXPECT_EQ(btn.m_nBoundEast, 520000);
  EXPECT_EQ(btn.m_nBoundNorth, 450000);
  EXPECT_EQ(btn.m_nMapEast, 300000);
  // Union 90000..520000 x 200000..450000: snapped 80000..520000 (span 440000, margin
  // 30000) and 190000..450000 (span 260000, margin 20000).
  EXPECT_EQ(btn.m_nViewWest, 50000);
  EXPECT_EQ(btn.m_nViewEast, 550000);
  EXPECT_EQ(btn.m_nViewSouth, 170000);
  EXPECT_EQ(btn.m_nViewNorth, 470000);
  btn.m_nFitToRegion = 1;
  btn.ComputeView();
  EXPECT_EQ(btn.m_nViewWest, 80000);
  EXPECT_EQ(btn.m_nViewNorth, 410000);

  // No rectangles, not fitted: the bounding region is the origin, which the view holds.
  CDrawRegion empty;
  std::vector<CQVMapCover::Rect> none;
  empty.m_pRects = &none;
  empty.m_pRegion = &map;
  empty.UpdateExtents();
  EXPECT_EQ((std::vector<int32_t>{empty.m_nBoundWest, empty.m_nBoundSouth, empty.m_nBoundEast,
                                  empty.m_nBoundNorth}),
            (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_LE(empty.m_nViewWest, 0);
  EXPECT_LE(empty.m_nViewSouth, 0);
}

// The face drawn for a region of 100000..300000 x 200000..400000 cm. Fitted or not (the
// rectangles lie inside it), the view is 80000..310000 x 180000..410000: 230000 cm on
// both sides, so a 230 x 230 face draws 1 pixel per 1000 cm with x = (e - 80000) / 1000
// and y = (410000 - n) / 1000.
TEST(DrawRegion, RectanglesRegionAndBoundsAreDrawnWhereTheirExtentsPutThem) {
  CMapRegion map = RegionCM(100000, 200000, 300000, 400000);
  std::vector<CQVMapCover::Rect> rects = {
      {120000, 220000, 180000, 300000},   // x 40..100, y 110..190
      {200000, 250000, 260000, 320000}};  // x 120..180, y 90..160
  CDrawRegion btn;
  btn.m_pRects = &rects;
  btn.m_pRegion = &map;
  btn.UpdateExtents();
  const QImage image = Paint(btn, 230, 230);
  EXPECT_DOUBLE_EQ(btn.m_dScale, 0.001);
  const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), red = qRgb(255, 0, 0),
             green = qRgb(0, 255, 0);
  EXPECT_EQ(image.pixel(5, 5), white);
  EXPECT_EQ(image.pixel(225, 225), white);
  // The map region's frame: two pixels wide along x = 20 and 220, y = 10 and 210.
  for (int y = 15; y <= 205; ++y) {
    EXPECT_TRUE(image.pixel(20, y) == black || image.pixel(19, y) == black) << y;
    EXPECT_TRUE(image.pixel(220, y) == black || image.pixel(219, y) == black) << y;
  }
  for (int x = 25; x <= 215; ++x) {
    EXPECT_TRUE(image.pixel(x, 10) == black || image.pixel(x, 9) == black) << x;
    EXPECT_TRUE(image.pixel(x, 210) == black || image.pixel(x, 209) == black) << x;
  }
  EXPECT_EQ(image.pixel(23, 100), white);
  // The first rectangle in red with horizontal hatching: edges at x 99 and y 110 (its
  // others lie under the dotted bounds), and inside
  // whole red rows between white ones, no red column.
  for (int y = 112; y <= 188; ++y) EXPECT_EQ(image.pixel(99, y), red) << y;
  for (int x = 42; x <= 97; ++x) EXPECT_EQ(image.pixel(x, 110), red) << x;
  int redRows = 0, whiteRows = 0;
  for (int y = 112; y <= 188; ++y) {
    int reds = 0;
    for (int x = 42; x <= 97; ++x) reds += image.pixel(x, y) == red;
    redRows += reds == 56;
    whiteRows += reds == 0;
  }
  EXPECT_GE(redRows, 8);
  EXPECT_GE(whiteRows, 50);
  // The second in green with vertical hatching: whole green columns inside.
  int greenColumns = 0;
  for (int x = 122; x <= 177; ++x) {
    int greens = 0;
    for (int y = 96; y <= 158; ++y) greens += image.pixel(x, y) == green;
    greenColumns += greens == 63;
  }
  EXPECT_GE(greenColumns, 6);
  EXPECT_EQ(image.pixel(110, 150), white);  // between the two
  // The bounding region (120000..260000 x 220000..320000) dotted: along its top, y = 90,
  // west of the green rectangle, black and white alternate.
  int blacks = 0, whites = 0;
  for (int x = 44; x <= 116; ++x) {
    blacks += image.pixel(x, 90) == black;
    whites += image.pixel(x, 90) == white;
  }
  EXPECT_GE(blacks, 20);
  EXPECT_GE(whites, 20);
  EXPECT_EQ(blacks + whites, 73);
}

TEST(DrawRegion, ColourAndHatchOfTheNthRectangle) {
  // Six rectangles side by side inside a 600 km wide region: the n-th in colour n mod 5,
  // so the sixth is red again, with diagonal cross hatching.
  CMapRegion map = RegionCM(0, 0, 60000000, 10000000);
  std::vector<CQVMapCover::Rect> rects;
  for (int i = 0; i < 6; ++i)
    rects.push_back({i * 10000000 + 1000000, 1000000, i * 10000000 + 8000000, 9000000});
  CDrawRegion btn;
  btn.m_pRects = &rects;
  btn.m_pRegion = &map;
  btn.m_nFitToRegion = 1;
  btn.UpdateExtents();
  const QImage image = Paint(btn, 700, 200);
  const QRgb want[6] = {qRgb(255, 0, 0),     qRgb(0, 255, 0),   qRgb(0, 0, 255),
                        qRgb(0, 0xE6, 0xE6), qRgb(255, 0, 255), qRgb(255, 0, 0)};
  const int y = static_cast<int>(std::lround(btn.ToY(5000000)));
  for (int i = 0; i < 6; ++i) {
    // A side that the dotted bounds do not cover: the first one's east, the others' west.
    const int x = i == 0 ? static_cast<int>(std::lround(btn.ToX(8000000))) - 1
                         : static_cast<int>(std::lround(btn.ToX(i * 10000000 + 1000000)));
    EXPECT_EQ(image.pixel(x, y), want[i]) << i;
  }
  // Inside the sixth its colour runs along both diagonals, never along a row or column.
  const int x5 = static_cast<int>(std::lround(btn.ToX(51000000))) + 10;
  auto longestRun = [&](int dx, int dy) {
    int best = 0;
    for (int sy = y - 10; sy < y + 10; ++sy)
      for (int sx = x5; sx < x5 + 10; ++sx) {
        int run = 0;
        while (run < 20 && image.pixel(sx + run * dx, sy + run * dy) == want[5]) ++run;
        best = std::max(best, run);
      }
    return best;
  };
  EXPECT_EQ(longestRun(1, 1), 20);
  EXPECT_EQ(longestRun(1, -1), 20);
  EXPECT_LT(longestRun(1, 0), 4);
  EXPECT_LT(longestRun(0, 1), 4);
}

}  // namespace
