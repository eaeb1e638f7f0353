// The vector files against outside readers: xmllint parses the SVG, rsvg-convert renders
// it, hp2xx plots the HP-GL. Pixels are compared with positions worked out from the
// devices' own units.
#include "photomontage/output/gdevicehpgl.h"
#include "photomontage/output/gdevicesvg.h"

#include "tests/photomontage/output/knownpage.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using pmtest::DrawKnownPage;
using pmtest::SetUpKnownPage;

// An image's pixels as RGB, read through GDAL (palette and grey images expanded).
struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;  // 0xRRGGBB
  uint32_t At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0xFFFFFF;
    return rgb[static_cast<size_t>(y) * width + x];
  }
  bool Dark(int x, int y) const {
    const uint32_t c = At(x, y);
    return ((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF) < 384;
  }
};

bool ReadPicture(const std::string& path, Picture& picture) {
  GDALAllRegister();
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return false;
  picture.width = GDALGetRasterXSize(ds);
  picture.height = GDALGetRasterYSize(ds);
  const int bands = GDALGetRasterCount(ds);
  const size_t n = static_cast<size_t>(picture.width) * picture.height;
  std::vector<std::vector<uint8_t>> planes(std::min(bands, 3), std::vector<uint8_t>(n));
  bool ok = true;
  for (size_t b = 0; b < planes.size(); ++b) {
    ok &= GDALRasterIO(GDALGetRasterBand(ds, static_cast<int>(b) + 1), GF_Read, 0, 0,
                       picture.width, picture.height, planes[b].data(), picture.width,
                       picture.height, GDT_Byte, 0, 0) == CE_None;
  }
  picture.rgb.assign(n, 0);
  GDALColorTableH table = bands == 1 ? GDALGetRasterColorTable(GDALGetRasterBand(ds, 1)) : nullptr;
  for (size_t i = 0; i < n && ok; ++i) {
    if (planes.size() >= 3) {
      picture.rgb[i] = (planes[0][i] << 16) | (planes[1][i] << 8) | planes[2][i];
    } else if (table) {
      const GDALColorEntry* e = GDALGetColorEntry(table, planes[0][i]);
      picture.rgb[i] = e ? (static_cast<uint32_t>(e->c1) << 16) | (e->c2 << 8) | e->c3 : 0;
    } else {
      picture.rgb[i] = planes[0][i] * 0x010101u;
    }
  }
  GDALClose(ds);
  return ok;
}

// A thin line is anti-aliased: red dominates its pixels.
bool Reddish(uint32_t c) {
  const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
  return r > 200 && g < 200 && b < 200 && r - g > 40;
}

bool NearRed(const Picture& p, double x, double y, int reach) {
  for (int dy = -reach; dy <= reach; ++dy)
    for (int dx = -reach; dx <= reach; ++dx)
      if (Reddish(p.At(static_cast<int>(std::lround(x)) + dx,
                       static_cast<int>(std::lround(y)) + dy)))
        return true;
  return false;
}

TEST(VectorDeviceOutside, SvgRendersWhereTheTwipsMappingPutsIt) {
  qvtest::TempDir dir;
  const std::string svg = dir / "page.svg", png = dir / "page.png";
  CGDeviceSVG dev;
  ASSERT_EQ(dev.OpenFile(svg), 1);
  SetUpKnownPage(dev);
  DrawKnownPage(dev);
  ASSERT_EQ(dev.Close(), 1);
  ASSERT_EQ(pmtest::Run("xmllint --noout --nonet " + svg), 0);
  // 144 pixels per inch: one pixel per 10 twips.
  ASSERT_EQ(pmtest::Run("rsvg-convert -d 144 -p 144 -b white -f png -o " + png + " " + svg), 0);
  Picture p;
  ASSERT_TRUE(ReadPicture(png, p));
  EXPECT_NEAR(p.width, 16838 / 10, 1);
  EXPECT_NEAR(p.height, 11906 / 10, 1);
  // Device twips to pixels: x / 10, (view box height - y) / 10.
  auto px = [](double u) { return pmtest::TwipsX(u) / 10.0; };
  auto py = [](double v) { return (11906 - pmtest::TwipsY(v)) / 10.0; };
  // The square's centre is in its fill.
  EXPECT_EQ(p.At(static_cast<int>(px(20)), static_cast<int>(py(20))), 0x000000u);
  EXPECT_EQ(p.At(static_cast<int>(px(5)), static_cast<int>(py(20))), 0xFFFFFFu);
  // The red lines lie within 2 pixels of their positions, and not beside them.
  for (double t : {0.1, 0.3, 0.45, 0.7, 0.9}) {
    const double u = 40 + 40 * t;
    EXPECT_TRUE(NearRed(p, px(u), py(10 + 40 * t), 2)) << t;
    EXPECT_TRUE(NearRed(p, px(u), py(50 - 40 * t), 2)) << t;
    EXPECT_FALSE(NearRed(p, px(u) + 8, py(10 + 40 * t), 2)) << t;
  }
  // The label is drawn at its place (text hangs above its point).
  bool label = false;
  for (int y = static_cast<int>(py(60)) - 20; y <= static_cast<int>(py(60)); ++y)
    for (int x = static_cast<int>(px(10)); x < static_cast<int>(px(10)) + 80; ++x)
      label |= p.Dark(x, y);
  EXPECT_TRUE(label);
}

// The first and last pixel of each dark run of one row.
std::vector<std::pair<int, int>> DarkRuns(const Picture& p, int y) {
  std::vector<std::pair<int, int>> runs;
  int start = -1;
  for (int x = 0; x <= p.width; ++x) {
    const bool dark = x < p.width && p.Dark(x, y);
    if (dark && start < 0) start = x;
    if (!dark && start >= 0) {
      runs.emplace_back(start, x - 1);
      start = -1;
    }
  }
  return runs;
}

TEST(VectorDeviceOutside, HpglPlotsWithTheDistancesOfPlotterUnits) {
  qvtest::TempDir dir;
  const std::string plt = dir / "page.plt", png = dir / "page.png";
  CGDeviceHPGL dev;
  dev.m_nFormat = CGDeviceHPGL::kPlain;
  ASSERT_EQ(dev.OpenFile(plt), 1);
  SetUpKnownPage(dev);
  DrawKnownPage(dev, "");
  ASSERT_EQ(dev.Close(), 1);
  const int dpi = 100;
  ASSERT_EQ(pmtest::Run("hp2xx -q -m png -t -d " + std::to_string(dpi) + " -f " + png + " " + plt),
            0);
  Picture p;
  ASSERT_TRUE(ReadPicture(png, p));
  auto pu = [](int32_t twips) { return std::floor(twips * 1016.0 / 1440.0 + 0.5); };
  auto pixels = [&](double units) { return units / 1016.0 * dpi; };
  const double squareWidth = pixels(pu(pmtest::TwipsX(30)) - pu(pmtest::TwipsX(10)));
  const double toCrossing = pixels(pu(pmtest::TwipsX(60)) - pu(pmtest::TwipsX(30)));
  const double lineHeight = pixels(pu(pmtest::TwipsY(50)) - pu(pmtest::TwipsY(10)));

  // The drawing's top and bottom rows: the lines' ends.
  int top = -1, bottom = -1;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (p.Dark(x, y)) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
    }
  }
  ASSERT_GE(top, 0);
  EXPECT_NEAR(bottom - top, lineHeight, 2.0);
  // A row through the square (filled: one run from edge to edge), then the two lines,
  // symmetric about their crossing.
  const int row = bottom - static_cast<int>(std::lround(lineHeight / 4));
  const auto runs = DarkRuns(p, row);
  ASSERT_EQ(runs.size(), 3u) << row;
  auto centre = [](const std::pair<int, int>& r) { return (r.first + r.second) / 2.0; };
  EXPECT_NEAR(runs[0].second - runs[0].first, squareWidth, 2.0);
  EXPECT_NEAR((centre(runs[1]) + centre(runs[2])) / 2 - runs[0].second, toCrossing, 2.0);
  // A quarter of the way up, the lines are half their spread apart.
  EXPECT_NEAR(centre(runs[2]) - centre(runs[1]), lineHeight / 2, 2.0);
}

}  // namespace
