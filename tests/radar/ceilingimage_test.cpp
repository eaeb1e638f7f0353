#include "radar/ceilingimage.h"

#include "radar/qvechocalc.h"

#include "foundation/images/dibworld.h"
#include "tests/radar/radarfixture.h"

#include <gtest/gtest.h>

namespace {

using radartest::RadarTest;

// A 5 x 4 lattice at 100 m over [0, 400] x [0, 300], ceilings in tenths.
class CeilingImageTest : public RadarTest {
 protected:
  CeilingImageTest() : run(&project) {
    run.West = 0, run.South = 0, run.East = 400, run.North = 300, run.Resolution = 100;
    run.NoOfCeilings = 3;
    Band(0, 0, 60, 0x0000FF, 100);    // red
    Band(1, 60, 80, 0x00FF00, 50);    // green, half way to white
    Band(2, 100, 200, 0xFF0000, 20);  // blue, nearly white
    calc.SetRunData(&run, &project);
    EXPECT_TRUE(calc.PrepareResultLattice());
  }
  void Band(int b, int32_t from, int32_t to, uint32_t colour, int32_t intensity) {
    run.CeilingFrom[b] = from, run.CeilingTo[b] = to;
    run.CeilingColour[b] = colour, run.CeilingIntensity[b] = intensity;
  }
  void Set(int32_t column, int32_t row, int16_t tenths) {
    calc.GetCeilings()[size_t(row) * calc.GetResultColumns() + column] = tenths;
  }
  // Two radars shown by groups: 1 solid red, 2 hatched (not in the image), 1+2 solid blue.
  void Groups() {
    run.NoOfRadars = 2;
    run.DisplayType = 1;
    ASSERT_EQ(run.BuildGroups(), 3);
    auto& g = run.m_GroupList;
    g.Show = {1, 1, 1};
    g.Style = {1, 512 + 2, 1};
    g.Colour = {0x0000FF, 0x00FF00, 0xFF0000};
    g.Intensity = {100, 100, 50};
  }
  CRadarData run;
  CQvEchoCalc calc;
};

TEST_F(CeilingImageTest, BandPaletteBlendsTowardWhiteAndTheHighestOverlappingBandWins) {
  CCeilingPalette p;
  ASSERT_EQ(BuildCeilingPalette(run, p), 8);
  ASSERT_EQ(p.entries.size(), 9u);
  EXPECT_EQ(p.entries[0].rgbRed, 255);
  EXPECT_EQ(p.entries[0].rgbBlue, 0);
  // 255 + (0 - 255) * 50 / 100 = 128 (truncated toward zero).
  EXPECT_EQ(p.entries[1].rgbRed, 128);
  EXPECT_EQ(p.entries[1].rgbGreen, 255);
  EXPECT_EQ(p.entries[2].rgbRed, 204);
  EXPECT_EQ(p.entries[1].rgbReserved, 1);
  EXPECT_EQ(p.entries[8].rgbReserved, 0);
  EXPECT_EQ(p.entries[8].rgbRed, 255);
  ASSERT_EQ(p.table.size(), 257u);
  const struct {
    int32_t value, entry;
  } cases[] = {{0, 0}, {59, 0}, {60, 1}, {80, 1}, {81, 8}, {100, 2}, {200, 2}, {201, 8}};
  for (const auto& c : cases) EXPECT_EQ(p.table[c.value], c.entry) << c.value;
  // A band reaching beyond 256 m widens the table.
  Band(2, 100, 3000, 0xFF0000, 20);
  BuildCeilingPalette(run, p);
  EXPECT_EQ(p.table.size(), 3001u);
  EXPECT_EQ(p.table[3000], 2);
  // Results stop at 3276.7 m: a band reaching further (a run file may say 2 billion) gets
  // no longer a table, and the highest result still takes its colour.
  Band(2, 100, 2000000000, 0xFF0000, 20);
  BuildCeilingPalette(run, p);
  EXPECT_EQ(p.table.size(), 3277u);
  EXPECT_EQ(p.table[3276], 2);
  Set(0, 0, 32767);
  CDIBWorld image;
  ASSERT_TRUE(BuildCeilingImage(run, calc, image, 0, 0, 400, 300, 5, 4));
  EXPECT_EQ(image.GetRow(0)[2], 204);  // red of the nearly white blue band
  const CRadarPointCounts n = CountCeilingPoints(run, calc);
  EXPECT_EQ(n.counts[2], 1);
}

// Intensities outside 0 to 100 come from run files: the map and the legend show the same
// colour for them, each channel kept to 0..255.
TEST_F(CeilingImageTest, MapAndLegendAgreeOnBandColoursForAnyIntensity) {
  const struct {
    int32_t intensity;
    uint8_t lightened;  // a channel of 0 moved toward white
  } cases[] = {{100, 0}, {0, 255}, {60, 102}, {150, 0}, {-100, 255},
               {2000000000, 0}, {-2147483647 - 1, 255}};
  for (const auto& c : cases) {
    Band(1, 60, 80, 0x00FF00, c.intensity);
    CCeilingPalette p;
    BuildCeilingPalette(run, p);
    int32_t r, g, b;
    ASSERT_TRUE(GetBandInfo(run, 1, nullptr, nullptr, &r, &g, &b));
    EXPECT_EQ(r, c.lightened) << c.intensity;
    EXPECT_EQ(g, 255) << c.intensity;
    EXPECT_EQ(b, c.lightened) << c.intensity;
    EXPECT_EQ(p.entries[1].rgbRed, r) << c.intensity;
    EXPECT_EQ(p.entries[1].rgbGreen, g) << c.intensity;
    EXPECT_EQ(p.entries[1].rgbBlue, b) << c.intensity;
  }
}

TEST_F(CeilingImageTest, GroupPaletteKeepsSolidGroupsAndMapsMasks) {
  Groups();
  run.m_GroupList.Show[0] = 1;
  CCeilingPalette p;
  ASSERT_EQ(BuildCeilingPalette(run, p), 3);
  EXPECT_EQ(p.entries[0].rgbReserved, 1);
  EXPECT_EQ(p.entries[1].rgbReserved, 66);  // hatched: (2 x 32 + 514) mod 256
  EXPECT_EQ(p.entries[2].rgbReserved, 1);
  EXPECT_EQ(p.entries[2].rgbRed, 128);
  EXPECT_EQ(p.entries[2].rgbBlue, 255);
  EXPECT_EQ(p.table[1], 0);
  EXPECT_EQ(p.table[2], 1);
  EXPECT_EQ(p.table[3], 2);
  EXPECT_EQ(p.table[4], 3);
  run.m_GroupList.Show[2] = 0;
  BuildCeilingPalette(run, p);
  EXPECT_EQ(p.entries[2].rgbReserved, 0);
}

TEST_F(CeilingImageTest, ImagePixelsFollowTheLatticeByBandAndByGroup) {
  // Column 2 (x 200) red, column 3 green, row 1 (y 100) blue band at 150 m.
  for (int32_t j = 0; j < 4; ++j) Set(2, j, 300), Set(3, j, 700);
  Set(0, 1, 1500);
  Set(4, 3, 2500);  // beyond every band: white
  CDIBWorld image;
  ASSERT_TRUE(BuildCeilingImage(run, calc, image, 0, 0, 400, 300, 5, 4));
  ASSERT_EQ(image.GetWidth(), 5);
  ASSERT_EQ(image.GetHeight(), 4);
  EXPECT_EQ(image.m_georeferenced, 1);
  EXPECT_EQ(image.m_x0, 0);
  EXPECT_EQ(image.m_y0, 300);
  // Memory row 0 is the southern row; colours are 0x00BBGGRR.
  EXPECT_EQ(image.GetPixelColour(2, 0), 0x0000FFu);
  EXPECT_EQ(image.GetPixelColour(3, 2), 0x80FF80u);
  EXPECT_EQ(image.GetPixelColour(0, 1), 0xFFCCCCu);
  EXPECT_EQ(image.GetPixelColour(1, 1), 0x0000FFu);  // 0 m is in band 0
  EXPECT_EQ(image.GetPixelColour(4, 3), 0xFFFFFFu);

  Groups();
  std::fill(calc.GetCeilings().begin(), calc.GetCeilings().end(), int16_t{0});
  Set(0, 0, 1), Set(1, 0, 2), Set(2, 0, 3), Set(3, 0, 300);  // mask 300 is beyond the table
  ASSERT_TRUE(BuildCeilingImage(run, calc, image, 0, 0, 400, 300, 5, 4));
  EXPECT_EQ(image.GetPixelColour(0, 0), 0x0000FFu);
  EXPECT_EQ(image.GetPixelColour(1, 0), 0xFFFFFFu);  // hatched groups stay white
  EXPECT_EQ(image.GetPixelColour(2, 0), 0xFF8080u);
  EXPECT_EQ(image.GetPixelColour(3, 0), 0xFFFFFFu);
}

TEST_F(CeilingImageTest, ImageEdgeCases) {
  Set(0, 0, 700), Set(4, 0, 300);
  CDIBWorld image;
  // A rectangle beyond the region gives no image.
  EXPECT_FALSE(BuildCeilingImage(run, calc, image, 500, 0, 900, 300, 40, 30));
  EXPECT_TRUE(image.IsNull());
  // Clipped to the region: [0, 400] of [-400, 400] is half the width.
  ASSERT_TRUE(BuildCeilingImage(run, calc, image, -400, 0, 400, 300, 80, 30));
  EXPECT_EQ(image.GetWidth(), 40);
  EXPECT_EQ(image.m_x0, 0);
  // One pixel samples the south-west corner.
  ASSERT_TRUE(BuildCeilingImage(run, calc, image, 0, 0, 400, 300, 1, 1));
  EXPECT_EQ(image.GetPixelColour(0, 0), 0x80FF80u);
  // A row exactly half a step south of South still maps to lattice row 0.
  ASSERT_TRUE(BuildCeilingImage(run, calc, image, -50, -50, 400, 300, 10, 8));
  EXPECT_EQ(image.GetPixelColour(0, 0), 0x80FF80u);
}

TEST_F(CeilingImageTest, PointCountsByBandAndByGroup) {
  // Tenths: 600 is both bands' edge, counted in the higher band 1.
  Set(0, 0, 600), Set(1, 0, 800), Set(2, 0, 2500), Set(3, 0, 1000);
  CRadarPointCounts n = CountCeilingPoints(run, calc);
  ASSERT_EQ(n.counts.size(), 3u);
  EXPECT_EQ(n.total, 20);
  EXPECT_EQ(n.counts[0], 16);  // the remaining zeros
  EXPECT_EQ(n.counts[1], 2);
  EXPECT_EQ(n.counts[2], 1);

  Groups();
  std::fill(calc.GetCeilings().begin(), calc.GetCeilings().end(), int16_t{3});
  Set(0, 0, 1), Set(1, 0, 0);
  n = CountCeilingPoints(run, calc);
  ASSERT_EQ(n.counts.size(), 3u);
  EXPECT_EQ(n.counts[0], 1);
  EXPECT_EQ(n.counts[1], 0);
  EXPECT_EQ(n.counts[2], 18);

  calc.Reset();
  n = CountCeilingPoints(run, calc);
  EXPECT_EQ(n.total, 0);
  EXPECT_EQ(n.counts, std::vector<int64_t>(3, 0));
}

TEST_F(CeilingImageTest, LegendBandRowsAndColours) {
  int32_t chars = -1;
  run.NoOfCeilings = 2;
  EXPECT_EQ(CountBandRows(run, &chars), 2);
  EXPECT_EQ(chars, 8);  // "60 to 80": 2 x 2 + 4
  run.NoOfCeilings = 4;
  Band(0, 500, 500, 0, 100);
  Band(1, 0, 0, 0, 100), Band(2, 0, 0, 0, 100), Band(3, 0, 0, 0, 100);
  EXPECT_EQ(CountBandRows(run, &chars), 1);
  EXPECT_EQ(chars, 3);
  int32_t from, to, r, g, b;
  Band(1, 60, 80, 0x00FF00, 50);
  ASSERT_TRUE(GetBandInfo(run, 1, &from, &to, &r, &g, &b));
  EXPECT_EQ(from, 60);
  EXPECT_EQ(to, 80);
  EXPECT_EQ(r, 128);
  EXPECT_EQ(g, 255);
  EXPECT_EQ(b, 128);
  EXPECT_FALSE(GetBandInfo(run, 8, &from, &to, &r, &g, &b));
}

}  // namespace
