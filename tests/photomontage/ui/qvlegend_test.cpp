/*
 * Draws a legend box into a Qt image and onto the SVG and HP-GL devices, and checks pixels,
 * measures and written text against values worked out in the tests. For an image, Prepare measures
 * the box and makes its bitmap, then Place draws it; after a change of title or entries Prepare
 * has to run again. AfterTrack goes the other way, from a dragged pixel rectangle to the stored
 * logical position. The vector devices need neither step, as DrawOnDevice does the whole job.
 * Logical y runs up and image rows run down, so expected rows are often kH minus a logical value.
 */
#include "photomontage/ui/qvlegend.h"

#include "foundation/ui/dibdraw.h"
#include "photomontage/output/gdevicehpgl.h"
#include "photomontage/output/gdevicesvg.h"
#include "platform/crt.h"
#include "tests/photomontage/output/knownpage.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>

#include <gdal.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>

namespace {

constexpr int kW = 800, kH = 600;

// Logical units of one pixel with y up, as the photomontage view draws its photograph.
void PhotoMapping(plat::DC& dc) {
  // The negative viewport height turns y upwards and the origin at kH puts logical 0 at the bottom
  // edge: logical y 550 lands on row 600 - 550 = 50.
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(kW, kH);
  dc.SetViewportExt(kW, -kH);
  dc.SetViewportOrg(0, kH);
}

uint32_t Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
// Reorders a ColorRef to compare with Pixel(), red in bits 16 to 23: Rgb(250, 180, 60) becomes
// 0xFAB43C.
uint32_t Qrgb(plat::ColorRef c) {
  return (plat::GetRValue(c) << 16) | (plat::GetGValue(c) << 8) | plat::GetBValue(c);
}

// Parallel arrays, one index per wind farm. The six colours all differ, so a swatch in the wrong
// row, or with pen and fill exchanged, shows up as a wrong pixel. Tests change groups to hide an
// entry, group 0 being the hidden one.
struct Farms {
  std::string names[3] = {"Hill Farm", "Moor", "Extension East"};
  int32_t groups[3] = {1, 1, 1};
  plat::ColorRef pens[3] = {plat::Rgb(200, 0, 0), plat::Rgb(0, 140, 0), plat::Rgb(0, 0, 200)};
  plat::ColorRef fills[3] = {plat::Rgb(250, 180, 60), plat::Rgb(90, 220, 240),
                             plat::Rgb(230, 120, 230)};
};

TEST(Legend, DrawnIntoAnImageWhereItsMeasuresPutIt) {
  qvtest::TempDir dir;
  Farms farms;
  CQVLegend legend;
  legend.m_nBoundLeft = 0;
  legend.m_nBoundRight = kW;
  legend.m_nBoundBottom = 0;
  legend.m_nBoundTop = kH;
  legend.m_nPosX = 50;
  legend.m_nPosY = 550;
  legend.m_strTitle = "Wind farms";
  legend.SetEntries(3, false, false, farms.groups, farms.names, farms.pens, farms.fills);
  legend.m_strBitmapFile = dir / "legend.png";

  QImage canvas(kW, kH, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    // The inner scope ends the painter before the canvas is read below.
    QPainter painter(&canvas);
    plat::DC dc(&painter, 96, 96);
    PhotoMapping(dc);
    legend.Prepare(dc);
    legend.Place(dc);
  }

  // The measures the box must have, from the font's own metrics: 3.5 mm at 96 pixels
  // per inch is 13 pixels.
  int32_t lh, margin, swatch, title, widest = 0;
  {
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    plat::DC dc(&painter, 96, 96);
    PhotoMapping(dc);
    plat::LogFont font = *legend.GetOwnFont().GetFont();
    // A negative height asks for the character height without internal leading. Integer division
    // cuts 3360 / 254 = 13.2 to 13.
    font.lfHeight = -35 * 96 / 254;
    dc.SelectFont(font);
    const plat::TextMetric tm = dc.GetTextMetrics();
    lh = tm.tmHeight + tm.tmExternalLeading;
    margin = tm.tmAveCharWidth;
    swatch = dc.GetTextExtent("WWWWWW").cx;
    title = dc.GetTextExtent("Wind farms").cx;
    for (const auto& n : farms.names) widest = std::max(widest, dc.GetTextExtent(n).cx);
  }
  // Across a row: margin, name, margin, swatch, margin, with the name column as wide as the
  // longest name.
  const int32_t entries = 3 * margin + swatch + widest;
  const int32_t width = std::max(title + 2 * margin, entries);
  // One line for the title and three for the entries, plus a third of a line to spare.
  const int32_t height = 4 * lh + lh / 3;
  ASSERT_EQ(legend.GetWidth(), width);
  ASSERT_EQ(legend.GetHeight(), height);
  ASSERT_EQ(legend.GetLineHeight(), lh);

  // The frame: at the position (inside the bounds by the clearance), a pixel wide.
  const int left = 50, top = kH - 550, right = left + width - 1, bottom = top + height - 1;
  for (int x = left + 2; x < right - 2; x += 7) {
    EXPECT_EQ(Pixel(canvas, x, top), 0u) << x;
    EXPECT_EQ(Pixel(canvas, x, bottom), 0u) << x;
    EXPECT_EQ(Pixel(canvas, x, top - 1), 0xFFFFFFu) << x;
    EXPECT_EQ(Pixel(canvas, x, bottom + 1), 0xFFFFFFu) << x;
  }
  for (int y = top + 2; y < bottom - 2; y += 5) {
    EXPECT_EQ(Pixel(canvas, left, y), 0u) << y;
    EXPECT_EQ(Pixel(canvas, right, y), 0u) << y;
    EXPECT_EQ(Pixel(canvas, right + 1, y), 0xFFFFFFu) << y;
  }
  // The rectangle's right and bottom lie one past the frame's last pixels, hence width and height
  // here without the - 1 above.
  EXPECT_EQ(legend.m_rect, (plat::Rect{left, top, left + width, top + height}));

  // Each swatch's centre in its wind farm's fill, one line pitch below the one before.
  const int32_t swatchLeft = left + width - margin - swatch - (width - entries) / 2;
  for (int i = 0; i < 3; ++i) {
    // The first entry's top is 1 1/8 lines below the box's top, under the title. With a line
    // height of 16 it is 550 + 14 - 32 = 532, and the centre falls on row 600 - (532 - 8) = 76.
    const int32_t y = 550 + lh * 7 / 8 - (2 + i) * lh;  // logical, the row's top
    const int32_t centre = kH - (y - lh / 2);
    EXPECT_EQ(Pixel(canvas, swatchLeft + swatch / 2, centre), Qrgb(farms.fills[i])) << i;
    // Its outline is in the pen colour.
    EXPECT_EQ(Pixel(canvas, swatchLeft, centre), Qrgb(farms.pens[i])) << i;
  }

  // The saved image reads back through GDAL with the box's size, three bands and the
  // pixels drawn.
  const std::string info = pmtest::Capture("gdalinfo -json " + legend.m_strBitmapFile);
  EXPECT_NE(info.find("\"size\":[\n    " + std::to_string(width) + ",\n    " +
                      std::to_string(height) + "\n  ]"),
            std::string::npos)
      << info.substr(0, 400);
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(legend.m_strBitmapFile.c_str(), GA_ReadOnly);
  ASSERT_NE(ds, nullptr);
  EXPECT_EQ(GDALGetRasterXSize(ds), width);
  EXPECT_EQ(GDALGetRasterYSize(ds), height);
  ASSERT_EQ(GDALGetRasterCount(ds), 3);
  std::vector<uint8_t> band[3];
  // GDAL counts bands from 1, so array index b goes with band b + 1.
  for (int b = 0; b < 3; ++b) {
    band[b].resize(static_cast<size_t>(width) * height);
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, b + 1), GF_Read, 0, 0, width, height,
                           band[b].data(), width, height, GDT_Byte, 0, 0),
              CE_None);
  }
  GDALClose(ds);
  int differ = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(y) * width + x;
      const uint32_t png = (band[0][i] << 16) | (band[1][i] << 8) | band[2][i];
      // Pixel (0, 0) of the file is the box's corner on the canvas, so the file holds the box
      // without its surroundings. Mismatches are counted to give one failure, not one per pixel.
      differ += png != Pixel(canvas, left + x, top + y);
    }
  EXPECT_EQ(differ, 0);
}

TEST(Legend, NothingToShowAndHiddenEntries) {
  CQVLegend legend;
  legend.m_nBoundRight = kW;
  legend.m_nBoundTop = kH;
  QImage canvas(kW, kH, QImage::Format_RGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  plat::DC dc(&painter, 96, 96);
  PhotoMapping(dc);
  legend.Prepare(dc);
  // With neither title nor entries there is no bitmap, and Place must cope with that and leave the
  // canvas white.
  EXPECT_EQ(legend.GetBitmap(), nullptr);
  legend.Place(dc);
  EXPECT_EQ(canvas.pixel(400, 300) & 0xFFFFFF, 0xFFFFFFu);

  // Group 0 is neither counted nor listed; show-all lists and counts every entry.
  Farms farms;
  farms.groups[1] = 0;
  farms.groups[2] = 2;
  legend.SetEntries(3, false, false, farms.groups, farms.names, farms.pens, farms.fills);
  legend.Prepare(dc);
  ASSERT_NE(legend.GetBitmap(), nullptr);
  const int32_t lh = legend.GetLineHeight();
  // Two entries are left and there is no title, so no line is kept for one.
  EXPECT_EQ(legend.GetHeight(), 2 * lh + lh / 3);
  legend.SetEntries(3, false, true, farms.groups, farms.names, farms.pens, farms.fills);
  legend.Prepare(dc);
  EXPECT_EQ(legend.GetHeight(), 3 * lh + lh / 3);
}

TEST(Legend, DraggedToTheEdgesStaysThere) {
  CQVLegend legend;
  legend.m_nBoundRight = kW;
  legend.m_nBoundTop = kH;
  legend.m_strTitle = "Site";
  QImage canvas(kW, kH, QImage::Format_RGB32);
  QPainter painter(&canvas);
  plat::DC dc(&painter, 96, 96);
  PhotoMapping(dc);
  legend.Prepare(dc);
  const int32_t w = legend.GetWidth(), h = legend.GetHeight();
  // Dragged past the right and bottom edges: pushed back and kept at the bounds.
  legend.m_rect = plat::Rect{kW - w / 2, kH - 10, kW - w / 2 + w, kH - 10 + h};
  // A box pushed against the right or bottom edge is stored as the bound itself, 800 and 0, and
  // not as its own corner. That is how a later Prepare and Place can keep a wider box at the same
  // edge, as the longer title below shows.
  legend.AfterTrack(dc);
  EXPECT_EQ(legend.m_nPosX, kW);
  EXPECT_EQ(legend.m_nPosY, 0);
  EXPECT_EQ(legend.m_rect, (plat::Rect{kW - w, kH - h, kW, kH}));
  int32_t rx, ry;
  legend.GetRelativePosition(&rx, &ry);
  EXPECT_EQ(rx, 10000);
  EXPECT_EQ(ry, 0);
  // A longer title keeps the box at the right edge, inside by the clearance.
  legend.m_strTitle = "Site with a much longer title";
  legend.Prepare(dc);
  legend.Place(dc);
  EXPECT_GT(legend.GetWidth(), w);
  EXPECT_EQ(legend.GetBoxRect().right, kW - 1);
  EXPECT_EQ(legend.GetBoxRect().bottom, 1);
  // Top-left and a plain position.
  legend.m_rect = plat::Rect{-30, -40, -30 + legend.GetWidth(), -40 + legend.GetHeight()};
  legend.AfterTrack(dc);
  EXPECT_EQ(legend.m_nPosX, 0);
  EXPECT_EQ(legend.m_nPosY, kH);
  legend.m_nPosX = 200;
  legend.m_nPosY = 150;
  // Positions are in ten-thousandths of the bounds: 200 / 800 and 150 / 600 are both a quarter,
  // 2500.
  legend.GetRelativePosition(&rx, &ry);
  EXPECT_EQ(rx, 2500);
  EXPECT_EQ(ry, 2500);
  // Bounds without width or height.
  legend.m_nBoundRight = 0;
  legend.m_nBoundTop = 0;
  // There is nothing to divide by here, so fixed values come back, the same as for the bottom
  // right corner.
  legend.GetRelativePosition(&rx, &ry);
  EXPECT_EQ(rx, 10000);
  EXPECT_EQ(ry, 0);
}

TEST(Legend, TitleExpansion) {
  CQVLegend legend;
  legend.m_strRunName = "SMP001";
  legend.m_strRunTitle = "From the ridge";
  legend.m_strProjectTitle = "Sample site";
  const std::string year = plat::FormatTime("%Y", plat::LocalTime(std::time(nullptr)));
  // The two characters \n stay in the result as a line mark, but one at the very end is dropped. A
  // tab fills up to the next multiple of four columns, counted afresh after a line mark: three
  // spaces after "a", four at the start of a line. An unknown directive stays as typed.
  struct Case { std::string text, expected; } const cases[] = {
      {"%W\\n%Y", "Sample site\\n" + year},
      {"100%% of %R", "100% of SMP001"},
      {"%%Y %T", "%Y From the ridge"},
      {"a\tb\\n\tc\\n", "a   b\\n    c"},
      {std::string(64, 'x'), std::string(64, 'x')},
      // The 64th character is a directive's "%": the first chunk ends before it.
      {std::string(63, 'x') + "%Y", std::string(63, 'x') + year},
      {"%Q stays", "%Q stays"},
  };
  for (const auto& c : cases) EXPECT_EQ(legend.ExpandText(c.text), c.expected) << c.text;
  // A chunk that expands beyond 127 characters gives nothing.
  EXPECT_EQ(legend.ExpandText(std::string(20, 'y') + "%c%c%c%c%c%c"), "");
}

TEST(Legend, DrawnOnTheVectorDevices) {
  qvtest::TempDir dir;
  Farms farms;
  farms.groups[2] = 0;  // listed on vector output all the same
  const int32_t pens[3] = {3, 16, 17};
  const int32_t fills[3] = {100, 101, 100};
  CQVLegend legend;
  legend.m_nBoundRight = 9000;
  legend.m_nBoundTop = 6000;
  legend.m_nPosX = 500;
  legend.m_nPosY = 5500;
  legend.m_strTitle = "Wind farms";
  legend.SetEntries(3, false, false, farms.groups, farms.names, farms.pens, farms.fills);
  legend.SetEntryPens(pens, fills);

  CGDeviceSVG svg;
  const std::string path = dir / "legend.svg";
  ASSERT_EQ(svg.OpenFile(path), 1);
  svg.SetPage(6, 2, 9, 0, 0);
  svg.WriteHeader();
  legend.DrawOnDevice(svg);
  svg.WriteTrailer();
  // Closed before the file is read back, so that everything written has reached it.
  ASSERT_EQ(svg.Close(), 1);
  // 3.5 mm is 9.9 points.
  EXPECT_NEAR(svg.m_dFontSize, 35 * 72.0 / 254.0, 1e-12);
  const std::string text = qvtest::ReadAll(path);
  for (const auto& n : farms.names) EXPECT_NE(text.find(">" + n + "</text>"), std::string::npos) << n;
  EXPECT_NE(text.find(">Wind farms</text>"), std::string::npos);
  EXPECT_EQ(pmtest::Run("xmllint --noout --nonet " + path), 0);
  // Measures from the device: 1.6 x the space's height and width.
  EXPECT_EQ(legend.GetLineHeight(), static_cast<int32_t>(1.6 * svg.GetTextHeight()));

  CGDeviceHPGL hpgl;
  hpgl.m_nFormat = CGDeviceHPGL::kPlain;
  const std::string plt = dir / "legend.PLT";
  ASSERT_EQ(hpgl.OpenFile(plt), 1);
  hpgl.SetPage(6, 2, 9, 0, 0);
  legend.DrawOnDevice(hpgl);
  ASSERT_EQ(hpgl.Close(), 1);
  const std::string commands = qvtest::ReadAll(plt);
  // The white background, the label origin, then each swatch in its fill and pen.
  EXPECT_EQ(commands.find("SP1;FT11,2;"), 0u);
  EXPECT_NE(commands.find("PM2;FP;SP1;PD"), std::string::npos);
  EXPECT_NE(commands.find("LO3;"), std::string::npos);
  // The name comes before its swatch: the fill command after a label belongs to the same row. Fill
  // 100 gives FT11,2 and fill 101 gives FT11,1, so Moor is told apart from its neighbours.
  EXPECT_NE(commands.find("LBExtension East\x03;FT11,2;"), std::string::npos);
  EXPECT_NE(commands.find("LBMoor\x03;FT11,1;"), std::string::npos);
  // The polygon is filled first and the pen for its outline chosen after, so the outline is not
  // covered by the fill.
  EXPECT_NE(commands.find("FP;SP16;"), std::string::npos);
  EXPECT_NE(commands.find("FP;SP17;"), std::string::npos);

  // Nothing to draw.
  CQVLegend empty;
  // The same path again: an empty result also shows that opening the file discards the commands it
  // held.
  ASSERT_EQ(hpgl.OpenFile(plt), 1);
  empty.DrawOnDevice(hpgl);
  ASSERT_EQ(hpgl.Close(), 1);
  EXPECT_EQ(qvtest::ReadAll(plt), "");
}

}  // namespace
