/*
 * Draws into bitmap images through a device context and puts such images onto a Qt picture, then
 * checks single pixels on both paths. DrawOnImage hands a context for the image to a lambda, while
 * StretchTo, BitBltToDC and AlphaBlendToDC take a context that the test opens on a QImage. One
 * test also saves the image with its world file and reads it back through GDAL, so that position
 * and colours are judged by an independent reader.
 */
#include "foundation/ui/dibdraw.h"

#include "foundation/images/dibworld.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>

#include <gdal.h>
#include <gtest/gtest.h>

#include <array>

namespace {

TEST(DIBDraw, TwentyFourBitImageDrawnThroughAContextKeepsItsGeoreferenceInGdal) {
  qvtest::TempDir dir;
  CDIBWorld image;
  ASSERT_TRUE(image.CreateImage(24, 64, 48, 1));
  ASSERT_TRUE(DrawOnImage(image, [](plat::DC& dc) {
    // Without a pen only the brush paints, so no outline colour gets into the pixels checked
    // below.
    dc.SelectStockObject(plat::NULL_PEN);
    dc.SelectBrush({plat::BS_SOLID, plat::Rgb(255, 0, 0), 0});
    dc.Rectangle(10, 5, 30, 20);
    dc.SelectPen({plat::PS_SOLID, 0, plat::Rgb(0, 0, 255)});
    dc.MoveTo(0, 40);
    dc.LineTo(63, 40);
  }));
  // 10 m pixels with the top-left pixel's centre at (401005, 301995).
  image.SetWorldFromEdges(401000, 302000, 401640, 301520);
  std::string path = dir / "map.bmp";
  ASSERT_TRUE(image.SaveWithWorld(path)) << image.GetErrorMessage();

  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  std::array<double, 6> gt{};
  ASSERT_EQ(GDALGetGeoTransform(ds, gt.data()), CE_None);
  EXPECT_DOUBLE_EQ(gt[0], 401000.0);  // the outer edge, as GDAL counts it
  // 640 m over 64 columns and 480 m over 48 rows both give 10 m. The row step is negative because
  // northing falls as the row number grows.
  EXPECT_DOUBLE_EQ(gt[1], 10.0);
  EXPECT_DOUBLE_EQ(gt[3], 302000.0);
  EXPECT_DOUBLE_EQ(gt[5], -10.0);
  EXPECT_EQ(GDALGetRasterXSize(ds), 64);
  EXPECT_EQ(GDALGetRasterYSize(ds), 48);
  ASSERT_EQ(GDALGetRasterCount(ds), 3);
  auto pixel = [&](int band, int x, int y) {
    uint8_t v = 0;
    // EXPECT is used because ASSERT returns without a value and would not compile in a lambda that
    // returns int.
    EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(ds, band), GF_Read, x, y, 1, 1, &v, 1, 1, GDT_Byte, 0, 0),
              CE_None);
    return static_cast<int>(v);
  };
  EXPECT_EQ(pixel(1, 15, 10), 255);  // red inside the rectangle
  EXPECT_EQ(pixel(2, 15, 10), 0);
  EXPECT_EQ(pixel(1, 30, 10), 255);  // outside: white (red 255 too)
  // Green decides here, since red is 255 both in the white ground and in the rectangle. It also
  // shows that the right edge at 30 is not painted.
  EXPECT_EQ(pixel(2, 30, 10), 255);
  EXPECT_EQ(pixel(3, 50, 40), 255);  // the blue line
  EXPECT_EQ(pixel(1, 50, 40), 0);
  GDALClose(ds);
  EXPECT_FALSE(qvtest::ReadAll(dir / "map.bpw").empty());
}

TEST(DIBDraw, StretchAndBlitOntoAContext) {
  CDIBImage image;
  ASSERT_TRUE(image.CreateImage(24, 2, 2, 2, 0, 128, 0));
  QImage screen(20, 20, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    // The inner scope ends painting before the pixels of the screen are read.
    QPainter p(&screen);
    plat::DC dc(&p, 96, 96);
    EXPECT_TRUE(StretchTo(image, dc, DIBRect{0, 0, 10, 10}, DIBRect{0, 0, 2, 2}));
    EXPECT_TRUE(BitBltToDC(image, dc, 15, 15, 2, 2, 0, 0));
    DIBBlend half;
    // About half of each side: red is 255 * 127 / 255 = 127, and green is (128 * 128 + 255 * 127)
    // / 255, about 191.
    half.sourceConstantAlpha = 128;
    EXPECT_TRUE(AlphaBlendToDC(image, dc, DIBRect{12, 0, 16, 4}, DIBRect{0, 0, 2, 2}, half));
  }
  EXPECT_EQ(screen.pixel(9, 9) & 0xFFFFFF, 0x008000u);
  // Right and bottom edges are exclusive: the stretch to 10 paints pixel 9 and leaves pixel 10
  // white.
  EXPECT_EQ(screen.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(screen.pixel(16, 16) & 0xFFFFFF, 0x008000u);
  QRgb blended = screen.pixel(13, 1);
  EXPECT_NEAR(qRed(blended), 127, 3);
  EXPECT_NEAR(qGreen(blended), 191, 3);
}

TEST(DIBDraw, StretchZoomedTooFarIsReported) {
  plat::ScopedScriptedMessages messages;
  CDIBImage image;
  ASSERT_TRUE(image.CreateImage(8, 4, 4, 1));
  QImage screen(10, 10, QImage::Format_RGB32);
  QPainter p(&screen);
  plat::DC dc(&p, 96, 96);
  // Four source pixels over two thousand million target pixels. The failure shows in the result,
  // in the image's error number and in exactly one message.
  EXPECT_FALSE(StretchTo(image, dc, DIBRect{0, 0, 2000000000, 10}, DIBRect{0, 0, 4, 4}));
  EXPECT_EQ(image.m_nError, 15001);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find("zoomed in or out too far"), std::string::npos);
}

TEST(DIBDraw, EightBitImagesGoThroughTheirColourTable) {
  CDIBImage image;
  ASSERT_TRUE(image.CreateImage(8, 4, 4, 1));
  QImage q = DIBToQImage(image);
  EXPECT_EQ(q.format(), QImage::Format_Indexed8);
  EXPECT_EQ(q.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  // The fill covers columns 0 and 1 only, so column 3 shows that the rest of the 8-bit image comes
  // through the drawing unchanged.
  ASSERT_TRUE(DrawOnImage(image, [](plat::DC& dc) {
    dc.FillSolidRect({0, 0, 2, 4}, plat::Rgb(0, 0, 0));
  }));
  QImage back = DIBToQImage(image);
  EXPECT_EQ(back.pixel(1, 1) & 0xFFFFFF, 0u);
  EXPECT_EQ(back.pixel(3, 1) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace

namespace {

TEST(DIBDraw, AStretchWithAndLeavesWhiteSeeThrough) {
  // Left pixel white, right pixel pure green, ANDed over a grey-blue background.
  CDIBImage image;
  ASSERT_TRUE(image.CreateImage(24, 2, 1, 1));
  uint8_t* p = image.GetRow(0);
  // Pixels are stored as blue, green, red, so the right pixel starts at byte 3 and byte 4 is its
  // green. The left pixel keeps the white of a new image.
  p[3] = 0, p[4] = 255, p[5] = 0;
  QImage screen(4, 2, QImage::Format_RGB32);
  screen.fill(QColor(0x40, 0x80, 0xC0));
  {
    QPainter painter(&screen);
    plat::DC dc(&painter, 96, 96);
    EXPECT_TRUE(StretchTo(image, dc, DIBRect{0, 0, 4, 2}, DIBRect{0, 0, 2, 1}, plat::SRCAND));
  }
  EXPECT_EQ(screen.pixel(0, 0) & 0xFFFFFF, 0x4080C0u);
  // White has all bits set and leaves the background as it is; green keeps only the green byte,
  // 0x4080C0 & 0x00FF00 = 0x008000.
  EXPECT_EQ(screen.pixel(3, 1) & 0xFFFFFF, 0x008000u);
}

}  // namespace
