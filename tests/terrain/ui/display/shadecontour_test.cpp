#include "terrain/ui/display/shadecontour.h"

#include "foundation/geometry/mapregion.h"
#include "platform/process.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/contours/mapconlist.h"
#include "terrain/ui/display/contourdcoutput.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>
#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Band colours: red, green, blue, then further distinct ones.
const uint32_t kColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF,
                             0xFF800000, 0xFF008000, 0xFF000080, 0xFF808000, 0xFF008080};

struct Grid {
  std::vector<std::vector<double>> rows;
  std::vector<const void*> table;
  ContourGrid grid;
  Grid(int32_t nc, int32_t nr, double width, double height,
       const std::function<double(int32_t, int32_t)>& f) {
    rows.assign(static_cast<size_t>(nr), std::vector<double>(static_cast<size_t>(nc)));
    for (int32_t j = 0; j < nr; ++j)
      for (int32_t i = 0; i < nc; ++i) rows[j][i] = f(i, j);
    for (auto& r : rows) table.push_back(r.data());
    grid.valueType = 5;
    grid.rows = table.data();
    grid.nc = nc;
    grid.nr = nr;
    grid.x1 = width;
    grid.y1 = height;
  }
};

// Renders into an image of w x h pixels showing the logical rectangle 0..lw, 0..lh with
// north up.
QImage Render(int w, int h, int lw, int lh, const std::function<void(plat::DC&)>& draw) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  plat::DC dc(&painter);
  dc.SetMapMode(plat::MM_ANISOTROPIC);
  dc.SetWindowExt(lw, lh);
  dc.SetViewportExt(w, -h);
  dc.SetViewportOrg(0, h);
  draw(dc);
  return image;
}

// The pixel at a logical point of a 100 x 100 image showing 0..100: the pixel whose
// centre lies half a unit above it (fills), or the one a line along it runs through.
QRgb At(const QImage& img, int x, int y) { return img.pixel(x, 99 - y) | 0xFF000000u; }
QRgb OnLine(const QImage& img, int x, int y) { return img.pixel(x, 100 - y) | 0xFF000000u; }

QImage ShadeCell(double a, double b, double c, double d, std::vector<double> levels,
                 bool block = false, bool classes = false) {
  Grid g(2, 2, 100, 100,
         [&](int32_t i, int32_t j) { return j == 0 ? (i == 0 ? a : b) : (i == 0 ? c : d); });
  return Render(100, 100, 100, 100, [&](plat::DC& dc) {
    CShadeContour s;
    s.m_bProgress = 0;
    s.m_bClassBoundaries = classes;
    ContourView all{0, 0, 100, 100, 100, 100};
    s.DrawShades(&dc, g.grid, kColours, levels.data(), static_cast<int32_t>(levels.size()), all,
                 block);
  });
}

TEST(ShadeContourTest, CellsSplitAtTheInterpolatedLevel) {
  // Levels 0, 10, 20: the right half of A = 5, B = 15, C = 5, D = 15 lies in band 1.
  QImage img = ShadeCell(5, 15, 5, 15, {0, 10, 20});
  EXPECT_EQ(At(img, 20, 50), kColours[0]);
  EXPECT_EQ(At(img, 48, 50), kColours[0]);
  EXPECT_EQ(At(img, 52, 50), kColours[1]);
  EXPECT_EQ(At(img, 80, 10), kColours[1]);

  // Levels 0, 5, 10, a saddle: band 0 with the hexagon joining B and C in band 1.
  img = ShadeCell(0, 10, 10, 0, {0, 5, 10});
  EXPECT_EQ(At(img, 5, 5), kColours[0]);
  EXPECT_EQ(At(img, 95, 95), kColours[0]);
  EXPECT_EQ(At(img, 95, 5), kColours[1]);
  EXPECT_EQ(At(img, 5, 95), kColours[1]);
  EXPECT_EQ(At(img, 50, 50), kColours[1]);
}

TEST(ShadeContourTest, ValuesOnAndBeyondTheLevels) {
  struct Case {
    double value;
    bool classes;
    uint32_t colour;
  } cases[] = {
      {10, false, kColours[0]},  // on level 1: below it for bands
      {10, true, kColours[1]},   // in its band for classes
      {-5, false, kColours[0]},  // below the first level
      {25, false, kColours[1]},  // at or above the last: entry count - 2
      {20, false, kColours[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    QImage img = ShadeCell(c.value, c.value, c.value, c.value, {0, 10, 20}, false, c.classes);
    EXPECT_EQ(At(img, 50, 50), c.colour);
    EXPECT_EQ(At(img, 1, 1), c.colour);
    EXPECT_EQ(At(img, 98, 98), c.colour);
  }
}

TEST(ShadeContourTest, BlocksAndClassCornersAreNotInterpolated) {
  // Four quadrants in the corner bands, no sloping edges.
  QImage img = ShadeCell(5, 15, 15, 25, {0, 10, 20, 30}, true);
  EXPECT_EQ(At(img, 10, 40), kColours[0]);
  EXPECT_EQ(At(img, 40, 10), kColours[0]);
  EXPECT_EQ(At(img, 60, 10), kColours[1]);
  EXPECT_EQ(At(img, 10, 60), kColours[1]);
  EXPECT_EQ(At(img, 60, 60), kColours[2]);
  EXPECT_EQ(At(img, 95, 95), kColours[2]);
  // Classes 1, 2, 3: A = 1 in a cell of 2 keeps only the lower left triangle.
  img = ShadeCell(1, 2, 2, 2, {1, 2, 3}, false, true);
  EXPECT_EQ(At(img, 10, 10), kColours[0]);
  EXPECT_EQ(At(img, 40, 40), kColours[1]);
  EXPECT_EQ(At(img, 60, 5), kColours[1]);
  EXPECT_EQ(At(img, 90, 90), kColours[1]);
}

// ---------------------------------------------------------------- reference check

// A cone, written as a GeoTIFF whose pixel centres are the grid points, banded by
// gdal_contour -p at the same (nudged) levels and burnt by gdal_rasterize: the shading
// shows the same band in all but under 1 % of the pixels, each next to a band boundary.
TEST(ShadeContourTest, ConeBandsMatchGdalPolygons) {
  qvtest::TempDir dir;
  constexpr int32_t n = 101;
  constexpr double spacing = 16;  // logical units; two a pixel
  constexpr int kPixels = 800;
  constexpr int kMargin = 2;  // pixels burnt beyond the image, for the boundary test
  Grid g(n, n, spacing * (n - 1), spacing * (n - 1),
         [](int32_t i, int32_t j) { return 100 - 1.5 * std::hypot(i - 50.0, j - 47.0); });
  std::vector<double> levels;
  for (int k = 0; k < 7; ++k) levels.push_back(15.0 * k);
  const int32_t count = static_cast<int32_t>(levels.size());

  GDALAllRegister();
  const std::string tif = dir / "cone.tif";
  {
    GDALDatasetH ds =
        GDALCreate(GDALGetDriverByName("GTiff"), tif.c_str(), n, n, 1, GDT_Float64, nullptr);
    ASSERT_NE(ds, nullptr);
    double gt[6] = {-spacing / 2, spacing, 0, g.grid.y1 + spacing / 2, 0, -spacing};
    GDALSetGeoTransform(ds, gt);
    GDALRasterBandH band = GDALGetRasterBand(ds, 1);
    for (int32_t k = 0; k < n; ++k)
      ASSERT_EQ(
          GDALRasterIO(band, GF_Write, 0, k, n, 1, g.rows[static_cast<size_t>(n - 1 - k)].data(), n,
                       1, GDT_Float64, 0, 0),
          CE_None);
    GDALClose(ds);
  }
  const std::string shp = dir / "bands.shp", burnt = dir / "bands.tif";
  std::vector<std::string> contour = {"gdal_contour",   "-q", "-p", "-amin", "lo", "-f",
                                      "ESRI Shapefile", "-fl"};
  for (double L : levels) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", NudgedLevel(L));
    contour.push_back(text);
  }
  contour.push_back(tif);
  contour.push_back(shp);
  {
    plat::Process p;
    ASSERT_TRUE(p.Start(contour));
    ASSERT_TRUE(p.Wait(60000));
    ASSERT_EQ(p.ExitCode(), 0u);
  }
  {
    const int side = kPixels + 2 * kMargin;
    const double unit = g.grid.x1 / kPixels, from = -kMargin * unit,
                 to = g.grid.x1 + kMargin * unit;
    plat::Process p;
    ASSERT_TRUE(p.Start({"gdal_rasterize", "-q", "-a", "lo", "-te", std::to_string(from),
                         std::to_string(from), std::to_string(to), std::to_string(to), "-ts",
                         std::to_string(side), std::to_string(side), "-ot", "Float64", "-init",
                         "-1e9", shp, burnt}));
    ASSERT_TRUE(p.Wait(60000));
    ASSERT_EQ(p.ExitCode(), 0u);
  }
  // The band of each burnt pixel from the polygon's lower level.
  constexpr int kSide = kPixels + 2 * kMargin;
  std::vector<int> burntBands(static_cast<size_t>(kSide * kSide), -1);
  {
    GDALDatasetH ds = GDALOpen(burnt.c_str(), GA_ReadOnly);
    ASSERT_NE(ds, nullptr);
    std::vector<double> lo(static_cast<size_t>(kSide * kSide));
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, kSide, kSide, lo.data(), kSide,
                           kSide, GDT_Float64, 0, 0),
              CE_None);
    GDALClose(ds);
    for (size_t p = 0; p < lo.size(); ++p) {
      int band = 0;
      for (int32_t k = 0; k < count; ++k)
        if (lo[p] >= NudgedLevel(levels[static_cast<size_t>(k)]) - 1e-9)
          band = std::min(k, count - 2);
      burntBands[p] = lo[p] < -1e8 ? -1 : band;
    }
  }
  // The burnt band at an image pixel (the margin reaches 2 pixels beyond).
  auto expectedAt = [&](int x, int y) {
    return burntBands[static_cast<size_t>((y + kMargin) * kSide + x + kMargin)];
  };

  const QImage img = Render(kPixels, kPixels, int(g.grid.x1), int(g.grid.y1), [&](plat::DC& dc) {
    CShadeContour s;
    s.m_bProgress = 0;
    ContourView all{0, 0, g.grid.x1, g.grid.y1, kPixels, kPixels};
    s.DrawShades(&dc, g.grid, kColours, levels.data(), count, all, 0);
  });
  std::map<QRgb, int> bandOf;
  for (int k = 0; k < count - 1; ++k) bandOf[kColours[k] | 0xFF000000u] = k;
  int wrong = 0, farFromBoundary = 0, bands = 0;
  std::vector<bool> seen(static_cast<size_t>(count), false);
  for (int y = 0; y < kPixels; ++y)
    for (int x = 0; x < kPixels; ++x) {
      const int want = expectedAt(x, y);
      ASSERT_GE(want, 0);
      if (!seen[static_cast<size_t>(want)]) seen[static_cast<size_t>(want)] = true, ++bands;
      auto it = bandOf.find(img.pixel(x, y) | 0xFF000000u);
      const int got = it == bandOf.end() ? -1 : it->second;
      if (got == want) continue;
      ++wrong;
      bool boundary = false;
      for (int dy = -2; dy <= 2 && !boundary; ++dy)
        for (int dx = -2; dx <= 2 && !boundary; ++dx) {
          boundary = expectedAt(x + dx, y + dy) != want;
        }
      if (!boundary) ++farFromBoundary;
    }
  if (std::getenv("QV_DUMP")) {
    QImage diff = img.copy();
    for (int y = 0; y < kPixels; ++y)
      for (int x = 0; x < kPixels; ++x) {
        auto it = bandOf.find(img.pixel(x, y) | 0xFF000000u);
        const int got = it == bandOf.end() ? -1 : it->second;
        if (got != expectedAt(x, y)) diff.setPixel(x, y, 0xFF000000u);
      }
    diff.save("/tmp/cone_diff.png");
    img.save("/tmp/cone.png");
  }
  EXPECT_GE(bands, 6);
  EXPECT_LT(wrong, kPixels * kPixels / 100);
  EXPECT_EQ(farFromBoundary, 0);
}

// ---------------------------------------------------------------- features

struct FeatureCase {
  int32_t code, attribute1, attribute3;
};

// One square feature contour across the middle of a 100 x 100 image.
QImage DrawFeature(const FeatureCase& c, bool selected = false, int32_t lineColour = 0) {
  CMapConList data;
  data.m_nDataType = CMapConList::dtFeature;
  auto contour = std::make_unique<CMapContour>(0.0, 4);
  contour->m_Eastings = {20, 80, 80, 20};
  contour->m_Northings = {20, 20, 80, 80};
  contour->m_nFeatureLow = c.code;
  contour->m_nAttribute1 = c.attribute1;
  contour->m_nAttribute3 = c.attribute3;
  contour->m_nAttribute2 = 0;
  contour->m_nAttribute4 = lineColour;
  const CMapContour* added = data.AddContour(std::move(contour));
  return Render(100, 100, 100, 100, [&](plat::DC& dc) {
    CShadeContour s;
    s.DrawFeatureContours(&dc, nullptr, data, selected ? added : nullptr);
  });
}

bool Dark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }

// Shading an image straight by its pixels gives the picture the cell polygons paint (drawn
// here through a clip, which keeps the polygons): on random smooth, rough and terraced
// grids with values on the levels, thinned to the view or every cell, interpolated or in
// blocks, the two differ only along band edges. The pixels take the band at their centres;
// the polygons snap their corners to whole pixels and outline each part with a one-pixel
// pen, which in a north-up view puts most edges a row further south. So a differing pixel
// takes a colour the polygons give within two pixels of it, but for a handful of pixels
// where a sliver thinner than a pixel shows only as the polygons' outline.
TEST(ShadeContourTest, PixelShadingPaintsWhatTheCellPolygonsPaint) {
  uint32_t seed = 4242;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / double(1u << 24);
  };
  int64_t total = 0, differing = 0, farTotal = 0;
  for (int trial = 0; trial < 24; ++trial) {
    SCOPED_TRACE(trial);
    const int32_t nc = 4 + int32_t(next() * 70), nr = 4 + int32_t(next() * 70);
    const int kind = trial % 3;
    std::vector<double> levels;
    const int32_t count = 3 + int32_t(next() * 8);
    for (int32_t k = 0; k < count; ++k) levels.push_back(std::round(k * 100.0 / count));
    const double f1 = 0.05 + 0.3 * next(), f2 = 0.05 + 0.3 * next();
    Grid g(nc, nr, 1000 + 4000 * next(), 1000 + 4000 * next(), [&](int32_t i, int32_t j) {
      double v = 50 + 45 * std::sin(i * f1) * std::cos(j * f2);
      if (kind == 1) v += 20 * (next() - 0.5);
      if (kind == 2) v = levels[static_cast<size_t>(std::clamp(int(v / 100 * count), 0, count - 1))];
      return v;
    });
    const int w = 120 + int(next() * 160), h = 100 + int(next() * 120);
    const bool block = next() < 0.3, everyCell = next() < 0.4;
    auto shade = [&](bool polygons) {
      return Render(w, h, int(g.grid.x1), int(g.grid.y1), [&](plat::DC& dc) {
        if (polygons) dc.Painter()->setClipRect(0, 0, w, h);
        CShadeContour s;
        s.m_bProgress = 0;
        if (everyCell) s.m_nStep = 0;
        const ContourView all = ContourViewOf(dc);
        s.DrawShades(&dc, g.grid, kColours, levels.data(), count, all, block);
      });
    };
    const QImage fast = shade(false), painted = shade(true);
    int64_t far = 0;
    for (int y = 1; y + 1 < h; ++y)
      for (int x = 1; x + 1 < w; ++x) {
        ++total;
        const QRgb got = fast.pixel(x, y);
        if (got == painted.pixel(x, y)) continue;
        ++differing;
        bool near = false;
        for (int v = -2; v <= 2 && !near; ++v)
          for (int u = -2; u <= 2 && !near; ++u)
            near = painted.pixel(std::clamp(x + u, 0, w - 1), std::clamp(y + v, 0, h - 1)) == got;
        far += !near;
      }
    farTotal += far;
  }
  EXPECT_LT(double(differing) / double(total), 0.08) << differing << " of " << total;
  EXPECT_LT(farTotal * 10000, total) << farTotal << " of " << total;
}

TEST(ShadeContourTest, FeatureAreasAndLinesFromTheDefaultStyles) {
  // 1200: solid green fill, no outline.
  QImage img = DrawFeature({1200, 0, 0});
  EXPECT_EQ(At(img, 50, 50), qRgb(0, 224, 0));
  for (int x = 15; x <= 25; ++x) EXPECT_FALSE(Dark(At(img, x, 50)));
  EXPECT_EQ(At(img, 10, 50), qRgb(255, 255, 255));
  // 1201: no area entry, so no fill; a closed solid black outline 3 pixels wide.
  img = DrawFeature({1201, 0, 0});
  EXPECT_EQ(At(img, 50, 50), qRgb(255, 255, 255));
  int wide = 0;
  for (int x = 15; x <= 25; ++x) wide += Dark(At(img, x, 50));
  EXPECT_EQ(wide, 3);
  EXPECT_TRUE(Dark(At(img, 50, 20)));
  EXPECT_TRUE(Dark(At(img, 20, 50)));  // the closing side
  // Code 0 with area style 0 and line style 1: no fill and an open thin line.
  img = DrawFeature({0, 0, 1});
  EXPECT_EQ(At(img, 50, 50), qRgb(255, 255, 255));
  EXPECT_TRUE(Dark(OnLine(img, 50, 20)));
  EXPECT_TRUE(Dark(OnLine(img, 80, 50)));
  EXPECT_TRUE(Dark(OnLine(img, 50, 80)));
  for (int x = 15; x <= 25; ++x) EXPECT_FALSE(Dark(OnLine(img, x, 50)));  // left open
  wide = 0;
  for (int x = 75; x <= 85; ++x) wide += Dark(At(img, x, 50));
  EXPECT_EQ(wide, 1);
}

// The selected feature contour: a black solid line 6 wide and a filled black 24 x 24
// square on every point, also where the contour has no line.
TEST(ShadeContourTest, SelectedFeatureContour) {
  auto darkRun = [](const QImage& img, int x, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y) n += Dark(At(img, x, y));
    return n;
  };
  // Code 0, no area, line style 1 in red: black once selected.
  QImage plain = DrawFeature({0, 0, 1}, false, 0x0000FF);
  EXPECT_EQ(darkRun(plain, 50, 10, 30), 0);
  QImage img = DrawFeature({0, 0, 1}, true, 0x0000FF);
  EXPECT_EQ(darkRun(img, 50, 10, 30), 6);
  EXPECT_EQ(darkRun(img, 80, 40, 60), 21);  // the right side, all 6 wide
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{20, 20}, {80, 20}, {80, 80}, {20, 80}}) {
    EXPECT_TRUE(Dark(At(img, x - 11, y - 11))) << x << "," << y;
    EXPECT_TRUE(Dark(At(img, x + 11, y + 11))) << x << "," << y;
    EXPECT_FALSE(Dark(At(img, x - 14, y - 14))) << x << "," << y;
    EXPECT_FALSE(Dark(At(img, x + 14, y + 14))) << x << "," << y;
  }
  EXPECT_EQ(darkRun(img, 20, 0, 99), 48);  // the squares: the closing side stays open
  EXPECT_EQ(At(img, 50, 50), qRgb(255, 255, 255));
  // No line at all: the squares alone.
  img = DrawFeature({0, 0, 0}, true);
  EXPECT_EQ(darkRun(img, 50, 0, 99), 0);
  EXPECT_EQ(darkRun(img, 20, 0, 99), 48);
}

TEST(ShadeContourTest, HatchedFeatureAreas) {
  // Code 0, area style word: kind 2 (hatch) x 256 + hatch 1 (vertical), colour black.
  QImage img = DrawFeature({0, 2 * 256 + 1, 0});
  int dark = 0, light = 0;
  for (int x = 25; x < 75; ++x) (Dark(At(img, x, 50)) ? dark : light) += 1;
  EXPECT_GT(dark, 3);
  EXPECT_GT(light, 30);
  // The same column all the way up: vertical lines.
  for (int x = 25; x < 75; ++x)
    if (Dark(At(img, x, 50))) {
      EXPECT_TRUE(Dark(At(img, x, 30)));
      EXPECT_TRUE(Dark(At(img, x, 70)));
    }
}

}  // namespace
