// The legend's layout and rendering: title lines with the group ceiling, band rows and
// their colour boxes at the places the layout gives, and a bitmap size bound.
#include "radar/ui/map/qvecholegend.h"

#include "radar/radardata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/geometry/mapregion.h"
#include "tests/support/qtapp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>

namespace {

class Legend : public ::testing::Test {
 protected:
  Legend() : run(&project) {
    run.NoOfCeilings = 3;
    const int32_t from[3] = {0, 60, 100}, to[3] = {60, 80, 0};
    for (int b = 0; b < 3; ++b) run.CeilingFrom[b] = from[b], run.CeilingTo[b] = to[b];
    run.CeilingColour[0] = 0x0000FF, run.CeilingIntensity[0] = 100;
    run.CeilingColour[1] = 0x00FF00, run.CeilingIntensity[1] = 50;
    run.Ceiling = 100;
    run.Title = "Ceiling %C\\nSecond";
    region.SetRegion(0, 0, 10000, 10000);
  }
  CQVProject project;
  CRadarData run;
  CMapRegion region;
  CQvEchoLegend legend;
};

TEST_F(Legend, TitleAndBandRowsWithTheirColours) {
  // Printing: one pixel a tenth of a millimetre.
  ASSERT_TRUE(legend.Build(&run, &region, 1));
  EXPECT_EQ(legend.m_nTitleLines, 2);
  EXPECT_EQ(legend.m_nBandRows, 2);  // band 2 has no To
  EXPECT_EQ(legend.m_nBandChars, 8);
  const int32_t line = legend.m_nLineHeight;
  ASSERT_GT(line, 0);
  EXPECT_EQ(legend.m_nHeight, (2 + 2 + 1) * line);
  const CDIBWorld& bmp = legend.m_Bitmap;
  ASSERT_EQ(bmp.GetWidth(), legend.m_nWidth + 1);
  const int32_t margin = legend.m_nCharWidth + (legend.m_nWidth - legend.m_nRowWidth) / 2;
  const uint32_t colours[2] = {0x0000FF, 0x80FF80};
  for (int k = 0; k < 2; ++k) {
    const int32_t top = line / 2 + (2 + k) * line;  // downwards from the bitmap's top
    const int32_t x = legend.m_nWidth - margin - 50, y = top + line / 2;
    EXPECT_EQ(bmp.GetPixelColour(x, bmp.GetHeight() - 1 - y), colours[k]) << k;
  }
  // The frame round the bitmap; white inside it by the title.
  EXPECT_EQ(bmp.GetPixelColour(0, bmp.GetHeight() / 2), 0u);
  EXPECT_EQ(bmp.GetPixelColour(3, bmp.GetHeight() - 4), 0xFFFFFFu);
}

TEST_F(Legend, GroupRowsCarryTheHatchOfTheirHatchedRadars) {
  run.NoOfRadars = 2;
  run.DisplayType = 1;
  run.CumulativeType = 0;
  ASSERT_EQ(run.BuildGroups(), 3);
  auto& g = run.m_GroupList;
  g.Show = {1, 1, 1};
  g.Style = {1, 512, 1};  // radar 2 hatched horizontally
  g.Colour = {0x0000FF, 0x00FF00, 0xFF0000};
  g.Intensity = {100, 100, 100};
  ASSERT_TRUE(legend.Build(&run, &region, 1));
  const CDIBWorld& bmp = legend.m_Bitmap;
  const int32_t line = legend.m_nLineHeight;
  const int32_t margin = legend.m_nCharWidth + (legend.m_nWidth - legend.m_nRowWidth) / 2;
  // The colours found in each row's box.
  auto coloursOfRow = [&](int k) {
    std::set<uint32_t> found;
    const int32_t top = line / 2 + (2 + k) * line;
    for (int32_t y = top + line / 5; y < top + line * 4 / 5; ++y)
      for (int32_t x = legend.m_nWidth - margin - 90; x < legend.m_nWidth - margin - 10; ++x)
        found.insert(bmp.GetPixelColour(x, bmp.GetHeight() - 1 - y));
    return found;
  };
  EXPECT_EQ(coloursOfRow(0), (std::set<uint32_t>{0x0000FF}));
  EXPECT_EQ(coloursOfRow(1), (std::set<uint32_t>{0x00FF00, 0xFFFFFF}));  // opaque on white
  EXPECT_EQ(coloursOfRow(2), (std::set<uint32_t>{0x00FF00, 0xFF0000}));  // over the group's blue
}

TEST_F(Legend, CircleDiagramOfThreeRadarsAndRowsForFour) {
  run.Title.clear();
  run.DisplayType = 1;
  run.CumulativeType = 4;
  run.LegendShowLabel = 0;
  run.NoOfRadars = 3;
  ASSERT_EQ(run.BuildGroups(), 7);
  auto& g = run.m_GroupList;
  g.Show.assign(7, 1);
  g.Style.assign(7, 1);
  g.Intensity.assign(7, 100);
  g.Colour = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x404040};
  ASSERT_TRUE(legend.Build(&run, &region, 1));
  const int32_t c = run.CircleSize, D = 10 * c, line = legend.m_nLineHeight;
  EXPECT_EQ(legend.m_nHeight, 3 * line / 2 + 15 * c);
  const int32_t m = legend.m_nLeftMargin, top = 3 * line / 2;  // downwards from the top
  const CDIBWorld& bmp = legend.m_Bitmap;
  auto at = [&](double x, double y) {
    return bmp.GetPixelColour(int32_t(x), bmp.GetHeight() - 1 - int32_t(y));
  };
  EXPECT_EQ(at(m + 0.15 * D, top + 0.5 * D), 0x0000FFu);            // radar 1 alone
  EXPECT_EQ(at(m + 0.75 * D, top + 0.15 * D), 0x00FFFFu);           // 1 and 2: group 4
  EXPECT_EQ(at(m + 0.75 * D, top + 0.5 * D + 1.5 * c), 0x404040u);  // all three: group 7
  // Four radars take the rows.
  run.NoOfRadars = 4;
  ASSERT_EQ(run.BuildGroups(), 15);
  ASSERT_TRUE(legend.Build(&run, &region, 1));
  EXPECT_FALSE(legend.IsCircleDiagram());
  EXPECT_EQ(legend.m_nHeight, (run.m_GroupList.CountDisplayed(false) + 1) * line);
}

// The legend covers its own size in the map's tenths of a millimetre whatever the device:
// on a 1200-dpi page its 254-dpi bitmap is stretched to that size, not copied pixel for
// pixel; on the screen its bitmap is copied as it is.
TEST_F(Legend, PlacedAtItsLaidOutSizeOnEveryDevice) {
  region.SetScale(10000);  // one logical unit a metre, a tenth of a millimetre of map
  run.LegendWest = 1000;
  run.LegendNorth = 9000;
  struct Case {
    int32_t mode, dpi;
  } cases[] = {{1, 1200}, {1, 600}, {0, 96}};
  for (const Case& c : cases) {
    legend.m_nPixPerInch = c.dpi;
    ASSERT_TRUE(legend.Build(&run, &region, c.mode)) << c.dpi;
    QImage page(64, 64, QImage::Format_RGB32);
    QPainter painter(&page);
    plat::DC dc(&painter, c.dpi, c.dpi);
    dc.SetMapMode(plat::MM_ANISOTROPIC);
    dc.SetWindowExt(254, 254);
    dc.SetViewportExt(c.dpi, -c.dpi);
    dc.SetWindowOrg(run.LegendWest, run.LegendNorth);
    legend.Draw(dc);
    const double perUnit = c.dpi / 254.0;
    EXPECT_NEAR(legend.m_rect.Width(), legend.m_nWidth * perUnit, perUnit + 1) << c.dpi;
    EXPECT_NEAR(legend.m_rect.Height(), legend.m_nHeight * perUnit, perUnit + 1) << c.dpi;
    if (c.mode == 0) {
      EXPECT_EQ(legend.m_rect.Width(), legend.m_Bitmap.GetWidth());
      EXPECT_EQ(legend.m_rect.Height(), legend.m_Bitmap.GetHeight());
    }
  }
}

TEST_F(Legend, NothingWithoutRunOrBeyondTheSizeBound) {
  EXPECT_FALSE(legend.Build(nullptr, &region, 0));
  EXPECT_TRUE(legend.m_Bitmap.IsNull());
  // A font so large that the legend passes 16384 pixels a side at 2400 pixels an inch.
  plat::LogFont huge = *run.m_LegendFont.GetFont();
  huge.lfHeight = -4000;
  run.m_LegendFont.SetFont(huge);
  EXPECT_FALSE(legend.Build(&run, &region, 2400));
  EXPECT_TRUE(legend.m_Bitmap.IsNull());
}

}  // namespace
