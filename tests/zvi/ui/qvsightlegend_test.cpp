// The ZVI legend's sizes and pixels: count-group rows with their lightened colours and
// the room their labels take, the counted turbine's row, the circle diagram of two wind
// farms, and a circular legend refused for one wind farm.
#include "zvi/ui/qvsightlegend.h"

#include "zvi/zvidata.h"

#include "datadocs/project/qvproject.h"
#include "foundation/geometry/mapregion.h"
#include "platform/messagebox.h"
#include "tests/support/qtapp.h"

#include <gtest/gtest.h>

namespace {

class SightLegend : public ::testing::Test {
 protected:
  SightLegend() : run(&project) {
    run.NoOfGroups = 4;
    run.Groups[0] = {0, 0, 100, 0x0000FF};
    run.Groups[1] = {1, 9, 50, 0x00FF00};
    run.Groups[2] = {10, 120, 20, 0xFF0000};
    run.Groups[3] = {5, 0, 100, 0x000000};  // To 0 after the first: not listed
    run.LegendTitle = "Visibility\\nof turbines";
    region.SetRegion(0, 0, 10000, 10000);
  }
  // Pixel of the bitmap counted downwards from its top, as 0x00BBGGRR.
  uint32_t At(int32_t x, int32_t y) const {
    const CDIBWorld& b = legend.m_Bitmap;
    return b.GetPixelColour(x, b.GetHeight() - 1 - y);
  }
  CQVProject project;
  CZVIData run;
  CMapRegion region;
  CQvSightLegend legend;
  plat::ScopedScriptedMessages messages;
};

TEST_F(SightLegend, CountGroupRowsCarryTheirLightenedColours) {
  ASSERT_TRUE(legend.Build(&run, &region, 1));  // printing: a pixel a tenth of a millimetre
  EXPECT_EQ(legend.m_nTitleLines, 2);
  EXPECT_EQ(legend.m_nRows, 3);
  EXPECT_EQ(legend.m_nLabelDigits, 3 * 2 + 4);  // "%ld to %ld" of the largest To, 120
  const int32_t line = legend.m_nLineHeight;
  ASSERT_GT(line, 0);
  EXPECT_EQ(legend.m_nHeight, (2 + 3 + 1) * line);
  EXPECT_EQ(legend.m_Bitmap.GetWidth(), legend.m_nWidth + 1);
  const int32_t margin = legend.m_nCharWidth + (legend.m_nWidth - legend.m_nRowWidth) / 2;
  // Each channel c at intensity I: 255 - (255 - c) * I / 100.
  const uint32_t colours[3] = {0x0000FF, 0x80FF80, 0xFFCCCC};
  for (int k = 0; k < 3; ++k) {
    const int32_t top = line / 2 + (2 + k) * line;
    EXPECT_EQ(At(legend.m_nWidth - margin - 50, top + line / 2), colours[k]) << k;
  }
  EXPECT_EQ(At(0, legend.m_Bitmap.GetHeight() / 2), 0u);  // the frame
  // The counted turbine reads "Turbine ID n": the label room is that text's.
  run.CountNumber = 2;
  ASSERT_TRUE(legend.Build(&run, &region, 1));
  EXPECT_EQ(legend.m_nRows, 3);
  EXPECT_GT(legend.m_nRowWidth, 3 * legend.m_nCharWidth + 100);
}

TEST_F(SightLegend, CircularLegendOfTwoWindFarmsAndRefusedForOne) {
  run.Mode = 1;
  run.DisplayType = 1;
  run.CumulativeType = 4;
  run.LegendShowLabel = 0;
  run.LegendTitle.clear();
  run.Farms.resize(2);
  ASSERT_EQ(run.m_DisplayList.Build(), 3);
  auto& g = run.m_DisplayList;
  g.Show.assign(3, 1);
  g.Style.assign(3, 1);
  g.Intensity.assign(3, 100);
  g.Colour = {0x0000FF, 0x00FF00, 0xFF0000};
  ASSERT_TRUE(legend.Build(&run, &region, 1));
  ASSERT_TRUE(legend.IsCircleDiagram());
  const int32_t c = run.CircleSize, D = 10 * c, line = legend.m_nLineHeight;
  EXPECT_EQ(legend.m_nHeight, 3 * line / 2 + 10 * c);
  const int32_t m = legend.m_nLeftMargin, top = line;  // one line below the top, no title
  EXPECT_EQ(At(m + D / 8, top + D / 2), 0x0000FFu);          // the first wind farm alone
  EXPECT_EQ(At(m + 3 * D / 4, top + D / 2), 0xFF0000u);      // both: the pair's group
  EXPECT_EQ(At(m + D + 3 * D / 8, top + D / 2), 0x00FF00u);  // the second alone
  EXPECT_TRUE(messages->Texts().empty());
  // One wind farm cannot have the diagram: the legend type becomes 1.
  run.Farms.resize(1);
  ASSERT_EQ(run.m_DisplayList.Build(), 1);
  ASSERT_TRUE(legend.Build(&run, &region, 1));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "Cannot have a circular legend unless number of wind farms is 2 or 3.\n"
            "Changing the legend type.");
  EXPECT_EQ(run.CumulativeType, 1);
  EXPECT_FALSE(legend.IsCircleDiagram());
}

}  // namespace
