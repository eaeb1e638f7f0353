#include "platform/ui/drawing/dc.h"

#include "platform/ui/drawing/font.h"
#include "tests/support/qtapp.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

namespace {

using plat::Mapping;
using plat::Point;
using plat::Size;

TEST(MulDiv, RoundsHalfAwayFromZeroAndFailsAsWindowsDoes) {
  struct Case {
    int a, b, c, want;
  } cases[] = {
      {7, 3, 2, 11},   {-7, 3, 2, -11}, {7, -3, 2, -11}, {-7, -3, 2, 11}, {7, 3, -2, -11},
      {2, 3, 4, 2},    {1, 1, 3, 0},    {-1, 1, 3, 0},   {5, 1, 0, -1},   {1 << 30, 4, 1, -1},
      {100000, 100000, 100000, 100000}, {1134, 96, 1440, 76}, {-1134, -96, 1440, 76},
  };
  for (const auto& c : cases)
    EXPECT_EQ(plat::MulDiv(c.a, c.b, c.c), c.want) << c.a << "*" << c.b << "/" << c.c;
}

// Logical to device and back in every mapping mode, with origins, at known resolutions.
TEST(Mapping, LogicalToDeviceInEveryMode) {
  struct Case {
    int mode, dpi;
    Point wOrg, vOrg;
    Size wExt, vExt;  // only for the scalable modes
    Point logical, device;
  } cases[] = {
      {plat::MM_TEXT, 96, {0, 0}, {0, 0}, {}, {}, {17, -3}, {17, -3}},
      {plat::MM_TEXT, 96, {10, 20}, {100, 200}, {}, {}, {17, 23}, {107, 203}},
      // 0.1 mm: 254 to the inch, y upwards.
      {plat::MM_LOMETRIC, 96, {0, 0}, {0, 0}, {}, {}, {254, -254}, {96, 96}},
      {plat::MM_LOMETRIC, 96, {0, 0}, {0, 0}, {}, {}, {100, 100}, {38, -38}},  // 37.8
      {plat::MM_HIMETRIC, 96, {0, 0}, {0, 0}, {}, {}, {2540, -1270}, {96, 48}},
      {plat::MM_LOENGLISH, 96, {0, 0}, {0, 0}, {}, {}, {50, -25}, {48, 24}},
      {plat::MM_HIENGLISH, 100, {0, 0}, {0, 0}, {}, {}, {15, -15}, {2, 2}},  // 1.5 rounds up
      {plat::MM_HIENGLISH, 100, {0, 0}, {0, 0}, {}, {}, {-15, 14}, {-2, -1}},  // away from 0
      {plat::MM_TWIPS, 96, {0, 0}, {0, 0}, {}, {}, {1134, -1134}, {76, 76}},
      {plat::MM_TWIPS, 96, {0, 0}, {0, 0}, {}, {}, {22, 23}, {1, -2}},
      {plat::MM_TWIPS, 1200, {0, 0}, {0, 0}, {}, {}, {1440, -200}, {1200, 167}},
      {plat::MM_TWIPS, 96, {100, -100}, {5, 5}, {}, {}, {1540, -1540}, {101, 101}},
      // The listing window: 144 units to the inch, y upwards.
      {plat::MM_ANISOTROPIC, 96, {0, 0}, {0, 0}, {144, 144}, {96, -96}, {14, -14}, {9, 9}},
      {plat::MM_ANISOTROPIC, 96, {0, 0}, {0, 0}, {144, 144}, {96, -96}, {1152, -695}, {768, 463}},
      {plat::MM_ANISOTROPIC, 96, {-500, 300}, {10, 20}, {1000, 2000}, {400, -300},
       {0, 0}, {210, 65}},
      {plat::MM_ISOTROPIC, 96, {0, 0}, {0, 0}, {1000, 1000}, {500, -300}, {1000, -1000},
       {300, 300}},
  };
  for (const auto& c : cases) {
    Mapping m(c.dpi, c.dpi);
    m.SetMapMode(c.mode);
    m.SetWindowExt(c.wExt.cx, c.wExt.cy);
    m.SetViewportExt(c.vExt.cx, c.vExt.cy);
    m.SetWindowOrg(c.wOrg.x, c.wOrg.y);
    m.SetViewportOrg(c.vOrg.x, c.vOrg.y);
    Point d = m.LPtoDP(c.logical);
    EXPECT_EQ(d, c.device) << "mode " << c.mode << " at " << c.logical.x << "," << c.logical.y
                           << " gave " << d.x << "," << d.y;
    // Back again: device to logical with the inverse MulDiv.
    Point back = m.DPtoLP(c.device);
    Point expectBack{plat::MulDiv(c.device.x - m.GetViewportOrg().x, m.GetWindowExt().cx,
                                  m.GetViewportExt().cx) + m.GetWindowOrg().x,
                     plat::MulDiv(c.device.y - m.GetViewportOrg().y, m.GetWindowExt().cy,
                                  m.GetViewportExt().cy) + m.GetWindowOrg().y};
    EXPECT_EQ(back, expectBack);
  }
}

TEST(Mapping, DeviceToLogicalRoundsAsGdi) {
  Mapping m(96, 96);
  m.SetMapMode(plat::MM_TWIPS);
  EXPECT_EQ(m.DPtoLP(Point{76, 76}), (Point{1140, -1140}));
  EXPECT_EQ(m.DPtoLP(Point{1, -1}), (Point{15, 15}));
  m.SetMapMode(plat::MM_LOMETRIC);
  EXPECT_EQ(m.DPtoLP(Point{1, 1}), (Point{3, -3}));  // 2.646
  EXPECT_EQ(m.DPtoLP(Point{-3, 0}), (Point{-8, 0}));  // -7.9375
}

TEST(Mapping, ExtentsOnlyInScalableModesAndIsotropicKeepsUnitsSquare) {
  Mapping m(96, 96);
  m.SetMapMode(plat::MM_TWIPS);
  m.SetWindowExt(10, 10);
  EXPECT_EQ(m.GetWindowExt(), (Size{1440, 1440}));
  // Anisotropic keeps the extents of the mode before it.
  m.SetMapMode(plat::MM_ANISOTROPIC);
  EXPECT_EQ(m.GetWindowExt(), (Size{1440, 1440}));
  EXPECT_EQ(m.GetViewportExt(), (Size{96, -96}));
  m.SetViewportExt(0, 5);  // refused
  EXPECT_EQ(m.GetViewportExt(), (Size{96, -96}));
  // Isotropic: the longer axis shrinks, the sign stays.
  m.SetMapMode(plat::MM_ISOTROPIC);
  m.SetWindowExt(100, 100);
  m.SetViewportExt(-200, 500);
  EXPECT_EQ(m.GetViewportExt(), (Size{-200, 200}));
  // Non-square pixels: a logical unit still measures the same on both axes.
  Mapping wide(200, 100);
  wide.SetMapMode(plat::MM_ISOTROPIC);
  wide.SetWindowExt(100, 100);
  wide.SetViewportExt(100, 100);
  EXPECT_EQ(wide.GetViewportExt(), (Size{100, 50}));
}

TEST(Mapping, SizesAreMagnitudesWhenYGrowsUpwards) {
  Mapping m(96, 96);
  m.SetMapMode(plat::MM_ANISOTROPIC);
  m.SetWindowExt(144, 144);
  m.SetViewportExt(96, -96);
  EXPECT_EQ(m.LPtoDP(Size{144, 288}), (Size{96, 192}));
  EXPECT_EQ(m.DPtoLP(Size{96, 192}), (Size{144, 288}));
  EXPECT_EQ(m.LPtoDP(Point{144, 288}), (Point{96, -192}));
}

class DCTest : public ::testing::Test {
protected:
  DCTest() : image(40, 40, QImage::Format_RGB32) {
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
  }
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
  QImage image;
};

TEST_F(DCTest, PartConversionsUseTheContextsMapping) {
  QPainter p(&image);
  plat::DC dc(&p);
  EXPECT_EQ(dc.GetDeviceCaps(plat::LOGPIXELSX), 96);
  dc.SetMapMode(plat::MM_LOENGLISH);
  dc.SetViewportOrg(10, 10);
  Point pt{100, -100};
  plat::LogicalToDevicePoint(pt, dc);
  EXPECT_EQ(pt, (Point{106, 106}));
  plat::DeviceToLogicalPoint(pt, dc);
  EXPECT_EQ(pt, (Point{100, -100}));
  plat::Rect r{0, 0, 100, -50};
  plat::LogicalToDeviceRect(r, dc);
  EXPECT_EQ(r, (plat::Rect{10, 10, 106, 58}));
  Size s{100, 50};
  plat::LogicalToDeviceSize(s, dc);
  EXPECT_EQ(s, (Size{96, 48}));
  plat::DeviceToLogicalSize(s, dc);
  EXPECT_EQ(s, (Size{100, 50}));
}

TEST_F(DCTest, RectangleLeavesOutItsRightAndBottomEdges) {
  QPainter p(&image);
  plat::DC dc(&p);
  dc.SelectStockObject(plat::BLACK_BRUSH);
  dc.Rectangle(2, 3, 6, 8);
  p.end();
  EXPECT_EQ(At(2, 3), 0u);
  EXPECT_EQ(At(5, 7), 0u);
  EXPECT_EQ(At(6, 7), 0xFFFFFFu);
  EXPECT_EQ(At(5, 8), 0xFFFFFFu);
  EXPECT_EQ(At(1, 3), 0xFFFFFFu);
}

TEST_F(DCTest, NullBrushHatchesAndSolidPens) {
  QPainter p(&image);
  plat::DC dc(&p);
  dc.SelectStockObject(plat::NULL_BRUSH);
  dc.SelectPen({plat::PS_SOLID, 0, plat::Rgb(255, 0, 0)});
  dc.Rectangle(0, 0, 10, 10);
  // A hatched brush on a transparent background leaves gaps white; opaque fills them.
  dc.SelectStockObject(plat::NULL_PEN);
  dc.SelectBrush({plat::BS_HATCHED, plat::Rgb(0, 0, 255), plat::HS_CROSS});
  dc.SetBkMode(plat::TRANSPARENT);
  dc.Rectangle(10, 10, 30, 30);
  dc.SetBkMode(plat::OPAQUE);
  dc.SetBkColor(plat::Rgb(0, 255, 0));
  dc.Rectangle(30, 30, 40, 40);
  p.end();
  EXPECT_EQ(At(0, 5), 0xFF0000u);
  EXPECT_EQ(At(9, 5), 0xFF0000u);
  EXPECT_EQ(At(5, 5), 0xFFFFFFu);  // the null brush leaves the inside
  int blue = 0, white = 0, green = 0;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < 30; ++x) {
      blue += At(x, y) == 0x0000FFu;
      white += At(x, y) == 0xFFFFFFu;
    }
  for (int y = 30; y < 40; ++y)
    for (int x = 30; x < 40; ++x) green += At(x, y) == 0x00FF00u;
  EXPECT_GT(blue, 20);
  EXPECT_GT(white, 200);
  EXPECT_GT(green, 40);
}

TEST_F(DCTest, NotXorPenDrawnTwiceRestoresThePicture) {
  image.setPixel(15, 20, qRgb(10, 200, 30));
  QImage before = image.copy();
  QPainter p(&image);
  plat::DC dc(&p);
  dc.SelectPen({plat::PS_SOLID, 2, 0});
  int old = dc.SetROP2(plat::R2_NOTXORPEN);
  EXPECT_EQ(old, plat::R2_COPYPEN);
  dc.MoveTo(0, 20);
  dc.LineTo(39, 20);
  EXPECT_EQ(dc.GetPixel(5, 20), 0u);  // black inverts white
  EXPECT_EQ(dc.GetPixel(15, 20), plat::Rgb(245, 55, 225));
  dc.MoveTo(0, 20);
  dc.LineTo(39, 20);
  p.end();
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 40; ++y) ASSERT_EQ(At(x, y), before.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(DCTest, TextExtentAndMetricsInLogicalUnits) {
  QPainter p(&image);
  plat::DC dc(&p);
  dc.SetMapMode(plat::MM_TWIPS);
  plat::LogFont lf;
  lf.lfHeight = -200;
  lf.lfWeight = plat::FW_NORMAL;
  lf.lfPitchAndFamily = plat::FIXED_PITCH | plat::FF_MODERN;
  plat::SetFaceName(lf, "Courier New");
  dc.SelectFont(lf);
  // 200 twips is 13 pixels here; Liberation Mono advances 0.6 em.
  Size ext = dc.GetTextExtent("WWWWWWWWWW");
  EXPECT_NEAR(ext.cx, 10 * 0.6 * 13 * 15, 10 * 15);
  plat::TextMetric tm = dc.GetTextMetrics();
  EXPECT_EQ(tm.tmHeight, ext.cy);
  EXPECT_GE(tm.tmHeight, 200);
  EXPECT_LE(tm.tmHeight, 260);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
}

TEST_F(DCTest, TextIsPlacedByAlignmentAndTurnedByEscapement) {
  QImage big(200, 200, QImage::Format_RGB32);
  big.fill(Qt::white);
  auto inkBox = [&](const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
  };
  plat::LogFont lf;
  lf.lfHeight = -20;
  plat::SetFaceName(lf, "Arial");
  {
    QPainter p(&big);
    plat::DC dc(&p, 96, 96);
    dc.SelectFont(lf);
    dc.SetBkMode(plat::TRANSPARENT);
    dc.TextOut(20, 20, "HHHHHH");
  }
  QRect flat = inkBox(big);
  EXPECT_GT(flat.width(), flat.height());
  EXPECT_GE(flat.top(), 20);  // top alignment: the ink starts below the point
  EXPECT_GE(flat.left(), 20);
  big.fill(Qt::white);
  {
    QPainter p(&big);
    plat::DC dc(&p, 96, 96);
    lf.lfEscapement = 900;
    dc.SelectFont(lf);
    dc.SetTextAlign(plat::TA_BASELINE | plat::TA_LEFT);
    dc.TextOut(100, 150, "HHHHHH");
  }
  QRect up = inkBox(big);
  EXPECT_GT(up.height(), up.width());
  EXPECT_LE(up.bottom(), 150);  // runs upwards from the point
  EXPECT_LE(up.right(), 101);   // the baseline is on the right of upright text turned left
}

TEST_F(DCTest, StretchBltMirrorsWhenTheSignsDiffer) {
  QImage src(2, 1, QImage::Format_RGB32);
  src.setPixel(0, 0, qRgb(255, 0, 0));
  src.setPixel(1, 0, qRgb(0, 0, 255));
  QPainter p(&image);
  plat::DC dc(&p);
  dc.StretchBlt(0, 0, 4, 2, src, 0, 0, 2, 1);
  dc.StretchBlt(10, 0, 4, 2, src, 0, 0, 2, 1);
  dc.StretchBlt(24, 0, -4, 2, src, 0, 0, 2, 1);
  p.end();
  EXPECT_EQ(At(0, 0), 0xFF0000u);
  EXPECT_EQ(At(3, 1), 0x0000FFu);
  EXPECT_EQ(At(20, 0), 0x0000FFu);  // mirrored
  EXPECT_EQ(At(23, 0), 0xFF0000u);
}

// A part of the source is drawn from where it lies, mirrored by the transform rather than
// by a copy: every pixel at whole scales, mirrored or not, on a plain and on a turned-over
// painter (as an export draws into bottom-up rows), in 24 and 32 bits; a part reaching
// outside the source still draws black there.
TEST_F(DCTest, StretchBltOfAPartDrawsEveryPixelOfItMirroredOrNot) {
  QImage src(13, 9, QImage::Format_RGB32);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 13; ++x) src.setPixel(x, y, qRgb(20 * x, 25 * y, (x * 7 + y * 3) % 256));
  struct Case {
    int sx, sy, sw, sh, k;  // source part; whole scale of the target
    bool mirrorX, mirrorY, turned, bits24;
  } cases[] = {
      {0, 0, 13, 9, 1, false, false, false, false}, {2, 3, 7, 4, 1, false, false, false, true},
      {2, 3, 7, 4, 2, false, false, false, false},  {2, 3, 7, 4, 1, true, false, false, false},
      {2, 3, 7, 4, 1, false, true, false, true},    {1, 1, 5, 6, 3, true, true, false, false},
      {2, 3, 7, 4, 1, false, false, true, true},    {2, 3, 7, 4, 2, false, true, true, false},
      {0, 2, 13, 5, 1, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy << " " << c.sw << "x" << c.sh << " k"
                                    << c.k << " " << c.mirrorX << c.mirrorY << c.turned);
    const QImage source = c.bits24 ? src.convertToFormat(QImage::Format_BGR888) : src;
    image.fill(Qt::white);
    const int w = c.sw * c.k, h = c.sh * c.k, left = 3, top = 5;
    {
      QPainter p(&image);
      if (c.turned) p.setTransform(QTransform(1, 0, 0, -1, 0, image.height()));
      plat::DC dc(&p);
      dc.StretchBlt(c.mirrorX ? left + w : left, c.mirrorY ? top + h : top, c.mirrorX ? -w : w,
                    c.mirrorY ? -h : h, source, c.sx, c.sy, c.sw, c.sh);
    }
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int u = c.mirrorX ? w - 1 - x : x, v = c.mirrorY ? h - 1 - y : y;
        const int iy = c.turned ? image.height() - 1 - (top + y) : top + y;
        wrong += At(left + x, iy) != (src.pixel(c.sx + u / c.k, c.sy + v / c.k) & 0xFFFFFF);
      }
    EXPECT_EQ(wrong, 0);
    const int above = c.turned ? image.height() - top : top - 1;
    EXPECT_EQ(At(left, above), 0xFFFFFFu);
  }
  // Two columns beyond the source's right edge.
  image.fill(Qt::white);
  {
    QPainter p(&image);
    plat::DC dc(&p);
    dc.StretchBlt(0, 0, 4, 2, src, 11, 0, 4, 2);
  }
  EXPECT_EQ(At(1, 1), src.pixel(12, 1) & 0xFFFFFF);
  EXPECT_EQ(At(2, 0), 0x000000u);
  EXPECT_EQ(At(3, 1), 0x000000u);
}

// A device that cannot combine (a printer, a PDF file; here a picture, replayed onto an
// image to be looked at): an AND blit is composed over what the underlay draws again, so
// that a line under the image shows through its colour and its white; without an
// underlay the blit stays an opaque copy.
TEST_F(DCTest, AndBlitOnADeviceThatCannotCombineIsComposedOverItsUnderlay) {
  QImage src(4, 4, QImage::Format_RGB32);
  src.fill(qRgb(255, 255, 255));
  for (int y = 0; y < 4; ++y) src.setPixel(0, y, qRgb(255, 128, 128));  // a coloured column
  const auto line = [](plat::DC& dc) {
    dc.SelectPen(plat::Pen{plat::PS_SOLID, 1, plat::Rgb(0, 0, 255)});
    dc.MoveTo(0, 20);
    dc.LineTo(40, 20);
  };
  for (const bool underlay : {true, false}) {
    SCOPED_TRACE(underlay);
    QPicture picture;
    {
      QPainter p(&picture);
      plat::DC dc(&p, 96, 96);
      dc.SetPrinting(true);
      line(dc);
      if (underlay) dc.SetUnderlay(line);
      // The image covers the line: 40 by 40 pixels, its first tenth coloured.
      dc.StretchBlt(0, 0, 40, 40, src, 0, 0, 4, 4, plat::SRCAND);
      dc.SetUnderlay({});
    }
    image.fill(Qt::white);
    {
      QPainter p(&image);
      picture.play(&p);
    }
    // Under the white part the line shows blue, under the colour blue and red ANDed (black).
    EXPECT_EQ(At(30, 20), underlay ? 0x0000FFu : 0xFFFFFFu);
    EXPECT_EQ(At(5, 20), underlay ? 0x000080u : 0xFF8080u);
    EXPECT_EQ(At(30, 10), 0xFFFFFFu);
    EXPECT_EQ(At(5, 10), 0xFF8080u);
  }
}

TEST_F(DCTest, GdiPlusDrawsAntialiasedDashedLinesThroughTheTransform) {
  QPainter p(&image);
  plat::DC dc(&p);
  dc.GpSetSmoothing(true);
  plat::GpMatrix shift;
  shift.dy = 10;
  dc.GpSetTransform(shift);
  plat::GpPen pen;
  pen.width = 1.0;
  pen.dash = plat::DashStyle::Dash;
  dc.GpDrawLine(pen, 0, 0.5, 40, 0.5);  // y 10.5 on the device
  p.end();
  int dark = 0, light = 0;
  for (int x = 0; x < 40; ++x) {
    dark += qGray(image.pixel(x, 10)) < 64;
    light += qGray(image.pixel(x, 10)) > 250;
  }
  EXPECT_GT(dark, 15);
  EXPECT_GT(light, 5);  // the gaps of the dashes
  EXPECT_EQ(At(5, 20), 0xFFFFFFu);
}

TEST(LogFont, ThirteenNumbersRoundTrip) {
  plat::LogFont f;
  f.lfHeight = -200;
  f.lfWidth = 0;
  f.lfEscapement = 900;
  f.lfOrientation = 900;
  f.lfWeight = 700;
  f.lfItalic = 1;
  f.lfCharSet = 0;
  f.lfOutPrecision = 3;
  f.lfClipPrecision = 2;
  f.lfQuality = 1;
  f.lfPitchAndFamily = 49;
  std::string text = plat::FormatLogFont(f);
  EXPECT_EQ(text, "-200 0 900 900 700 1 0 0 0 3 2 1 49");
  plat::LogFont g;
  ASSERT_TRUE(plat::ParseLogFont(text, g));
  g.lfFaceName = f.lfFaceName;
  EXPECT_EQ(g, f);
  // The byte fields keep their low byte; short text leaves the record alone.
  ASSERT_TRUE(plat::ParseLogFont("1 2 3 4 5 257 6 7 8 9 10 11 300", g));
  EXPECT_EQ(g.lfItalic, 1);
  EXPECT_EQ(g.lfPitchAndFamily, 44);
  plat::LogFont keep = g;
  EXPECT_FALSE(plat::ParseLogFont("1 2 3", g));
  EXPECT_EQ(g, keep);
  plat::SetFaceName(g, std::string(40, 'x'));
  EXPECT_EQ(g.lfFaceName.size(), 31u);
}

TEST(LogFont, WindowsFacesMapToTheirMetricTwins) {
  struct Case {
    const char* face;
    uint8_t pitch;
    const char* family;
  } cases[] = {
      {"Arial", 0, "Liberation Sans"},          {"MS Sans Serif", 0, "Liberation Sans"},
      {"Courier New", 0, "Liberation Mono"},     {"courier new", 0, "Liberation Mono"},
      {"Times New Roman", 0, "Liberation Serif"}, {"", plat::FIXED_PITCH, "Liberation Mono"},
      {"", plat::FF_ROMAN, "Liberation Serif"},  {"", 0, "Liberation Sans"},
      {"DejaVu Sans", 0, "DejaVu Sans"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::MapFaceName(c.face, c.pitch), c.family) << c.face;
  plat::LogFont lf;
  plat::SetFaceName(lf, "Courier New");
  lf.lfWeight = plat::FW_BOLD;
  QFont qf = plat::ToQFont(lf, -13);
  EXPECT_EQ(QFontInfo(qf).family(), "Liberation Mono");
  EXPECT_EQ(qf.pixelSize(), 13);
  EXPECT_EQ(qf.weight(), QFont::Bold);
}

}  // namespace

namespace {

TEST(DCPaths, ShapesCollectedBetweenBeginAndEndAreFilledAsOne) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  plat::DC dc(&p, 96, 96);
  dc.SelectStockObject(plat::BLACK_BRUSH);
  ASSERT_TRUE(dc.BeginPath());
  dc.MoveTo(5, 5);
  dc.LineTo(30, 5);
  dc.LineTo(30, 30);
  dc.LineTo(5, 30);  // left open: filling closes it
  EXPECT_EQ(dc.GetPixel(20, 5), plat::Rgb(255, 255, 255));  // nothing drawn yet
  ASSERT_TRUE(dc.EndPath());
  ASSERT_TRUE(dc.FillPath());
  EXPECT_EQ(dc.GetPixel(15, 15), 0u);
  EXPECT_FALSE(dc.FillPath());  // the path is used up
  // Overlapping rectangles in alternate mode leave their common part empty.
  dc.SelectBrush({plat::BS_SOLID, plat::Rgb(255, 0, 0), 0});
  dc.SelectStockObject(plat::NULL_PEN);
  dc.BeginPath();
  dc.Rectangle(0, 32, 20, 40);
  dc.Rectangle(10, 32, 30, 40);
  dc.EndPath();
  dc.FillPath();
  EXPECT_EQ(dc.GetPixel(5, 36), plat::Rgb(255, 0, 0));
  EXPECT_EQ(dc.GetPixel(15, 36), plat::Rgb(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(25, 36), plat::Rgb(255, 0, 0));
}

}  // namespace

namespace {

TEST(DCGdiPlus, TextureFillTilesAndStringsFollowTheFlipMatrix) {
  QImage tile(2, 2, QImage::Format_RGB32);
  tile.fill(Qt::white);
  tile.setPixel(0, 0, qRgb(0, 0, 0));
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  plat::DC dc(&p, 96, 96);
  plat::GpPoint square[4] = {{0, 0}, {20, 0}, {20, 20}, {0, 20}};
  dc.GpFillPolygon(tile, square, 4);
  EXPECT_EQ(dc.GetPixel(4, 4), 0u);
  EXPECT_EQ(dc.GetPixel(5, 4), plat::Rgb(255, 255, 255));
  EXPECT_EQ(dc.GetPixel(30, 30), plat::Rgb(255, 255, 255));
  // y upwards, as on a map: the flip matrix keeps the string upright.
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(1, 1);
  dc.SetViewportExt(1, -1);
  dc.SetViewportOrg(0, 40);
  plat::GpMatrix flip;
  flip.m22 = -1;
  dc.GpSetTransform(flip);
  plat::LogFont lf;
  lf.lfHeight = -12;
  plat::SetFaceName(lf, "Arial");
  dc.SelectFont(lf);
  dc.GpDrawString("TT", 0xFF0000FF, 22, -14);  // top left at device (22, 26)
  p.end();
  int inkTop = 40, inkBottom = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 21; x < 40; ++x)
      if (qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 100) {
        inkTop = std::min(inkTop, y);
        inkBottom = std::max(inkBottom, y);
      }
  EXPECT_GE(inkTop, 26);
  EXPECT_LE(inkBottom, 40);
  EXPECT_GT(inkBottom, inkTop);
}

}  // namespace
