// DrawArchive through a device context: a window of a tiled photograph drawn into an
// offscreen Qt image is GDAL's read of the same window.
#include "photomontage/ui/phototiledraw.h"

#include "foundation/ui/dibdraw.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QImage>

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace phototiledraw {

// A JPEG photograph like the sample's, made here: 1900 x 1300 of smooth colour bands.
std::string WriteJpeg(const std::string& path, int w, int h) {
  GDALAllRegister();
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("MEM"), "", w, h, 3, GDT_Byte, nullptr);
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(x / 4);
      p[1] = uint8_t(y / 3);
      p[2] = uint8_t((x + y) / 7);
    }
  EXPECT_EQ(GDALDatasetRasterIO(ds, GF_Write, 0, 0, w, h, rgb.data(), w, h, GDT_Byte, 3, nullptr,
                                3, 3 * w, 1),
            CE_None);
  GDALDatasetH out =
      GDALCreateCopy(GDALGetDriverByName("JPEG"), path.c_str(), ds, FALSE, nullptr, nullptr, nullptr);
  EXPECT_NE(out, nullptr);
  GDALClose(out);
  GDALClose(ds);
  return path;
}

std::vector<uint8_t> ReadWindow(const std::string& path, int x, int y, int w, int h) {
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  EXPECT_NE(ds, nullptr);
  EXPECT_EQ(GDALDatasetRasterIO(ds, GF_Read, x, y, w, h, rgb.data(), w, h, GDT_Byte, 3, nullptr,
                                3, 3 * w, 1),
            CE_None);
  GDALClose(ds);
  return rgb;
}

TEST(PhotoTileDraw, DrawArchiveAcrossTileBoundariesIsTheWindowOfThePhoto) {
  plat::ScopedScriptedMessages boxes;
  qvtest::TempDir dir;
  const std::string photo = WriteJpeg(dir / "SMP01.jpg", 1900, 1300);
  qvph::PhotoControl control;
  control.m_folders.project = dir.Path();
  ASSERT_TRUE(control.OpenPhoto(0, photo, 1)) << control.GetErrorText();
  int32_t levels = 0, columns = 0, rows = 0;
  control.GetArchiveInfo(levels, columns, rows);
  ASSERT_EQ(levels, 2);
  ASSERT_GT(columns, 1);
  ASSERT_GT(rows, 1);
  // Full resolution, 600 x 400 from (700, 450): across the tile edges at x = 950 and
  // y = 650, drawn at (20, 10) of the image.
  CDIBImage target;
  ASSERT_TRUE(target.CreateImage(24, 640, 420, 2, 0, 0, 0));
  ASSERT_TRUE(DrawOnImage(target, [&](plat::DC& dc) {
    EXPECT_TRUE(qvph::DrawPhotoArchive(control, dc, 20, 10, 600, 400, 700, 450, 600, 400));
  }));
  const QImage drawn = DIBToQImage(target);
  const std::vector<uint8_t> window = ReadWindow(photo, 700, 450, 600, 400);
  size_t differ = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) {
      const QRgb c = drawn.pixel(20 + x, 10 + y);
      const uint8_t* p = &window[(size_t(y) * 600 + x) * 3];
      if (qRed(c) != p[0] || qGreen(c) != p[1] || qBlue(c) != p[2]) ++differ;
    }
  EXPECT_EQ(differ, 0u);
  // Outside the drawn rectangle the image stays black.
  EXPECT_EQ(drawn.pixel(5, 5) & 0xFFFFFF, 0u);
  EXPECT_EQ(drawn.pixel(630, 415) & 0xFFFFFF, 0u);

  // The whole photo scaled into a screen image: the overview's pixels, stretched.
  CDIBImage screen;
  ASSERT_TRUE(screen.CreateImage(24, 475, 325, 2, 0, 0, 0));
  ASSERT_TRUE(control.CreateScreenImage(screen, 475, 325, 1900, 1300));
  const std::vector<uint8_t> whole = ReadWindow(photo, 0, 0, 1900, 1300);
  int worst = 0;
  for (int y = 5; y < 320; y += 9)
    for (int x = 5; x < 470; x += 7) {
      const uint8_t* q = screen.GetImageRow(y) + 3 * x;
      const uint8_t* p = &whole[(size_t(y * 4 + 2) * 1900 + x * 4 + 2) * 3];
      worst = std::max({worst, std::abs(q[2] - p[0]), std::abs(q[1] - p[1]), std::abs(q[0] - p[2])});
    }
  EXPECT_LE(worst, 3);
  EXPECT_TRUE(boxes->Texts().empty());
}

}  // namespace phototiledraw
