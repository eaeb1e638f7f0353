// The display image of a result grid and the colour test, checked pixel by pixel against
// colours worked out here.
#include "zvi/zvidisplayimage.h"

#include "foundation/images/dibworld.h"
#include "tests/zvi/zvifixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// COLORREF-style red + 256 green + 65536 blue of a pixel, rows counted from the south.
uint32_t Pixel(const CDIBWorld& image, int32_t x, int32_t rowFromSouth) {
  return image.GetPixelColour(x, rowFromSouth);
}

uint32_t Rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

// A 4 x 4 grid of 100 m cells from (0, 0), displayed over the same square at 1 px per 10 m.
struct ImageRun {
  std::unique_ptr<CZVIData> run = std::make_unique<CZVIData>(nullptr);
  CZVIResultGrid grid;
  ImageRun() {
    run->Resolution = 100;
    run->CentreEast = run->CentreNorth = 200, run->RadiusCalc = run->Radius = 150;
    run->West = run->South = 0, run->East = run->North = 400;
    run->Shape = 0;
    run->Farms.resize(1);
    run->Farms[0].NoOfTurbines = 3;
    run->NoOfGroups = 2;
    run->Groups[0] = {1, 2, 100, Rgb(200, 0, 0)};
    run->Groups[1] = {3, 9, 50, Rgb(0, 100, 0)};
    grid.columns = grid.rows = 4;
    grid.west = grid.south = 0;
    grid.cells = {0,  1, 2,  3,  //
                  4,  9, 10, 0,  //
                  1,  1, 3,  3,  //
                  -1, 0, 2,  5};
  }
  // The colour a cell should show, by the groups, the intensity and the fade.
  uint32_t Expected(int32_t value, int fade = 0) const {
    int r = 255, g = 255, b = 255;
    for (int k = 0; k < 2; ++k) {
      const CZVICountGroup& grp = run->Groups[k];
      if (value >= grp.From && value <= grp.To) {
        r = 255 - (255 - int(grp.Colour & 0xFF)) * grp.Intensity / 100;
        g = 255 - (255 - int(grp.Colour >> 8 & 0xFF)) * grp.Intensity / 100;
        b = 255 - (255 - int(grp.Colour >> 16 & 0xFF)) * grp.Intensity / 100;
      }
    }
    if (r == 255 && g == 255 && b == 255) return Rgb(255, 255, 255);
    auto f = [&](int c) { return (c * (100 - fade) + 255 * fade) / 100; };
    return Rgb(f(r), f(g), f(b));
  }
};

TEST(ZviDisplayImage, CellsTakeTheirGroupColourAndOutsideStaysWhite) {
  ImageRun t;
  CDIBWorld image;
  // Visible region wider than the display square: only the square is imaged.
  ASSERT_TRUE(BuildZVIDisplayImage(image, *t.run, t.grid, -400, -400, 800, 800, 120, 120));
  ASSERT_EQ(image.GetWidth(), 40);
  ASSERT_EQ(image.GetHeight(), 40);
  EXPECT_EQ(image.GetBPP(), 24);
  EXPECT_EQ(image.m_x0CM, 0);
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t col = 0; col < 4; ++col) {
      // Pixel 10 * c + 5 samples easting (10 c + 5) * 400 / 39, inside cell c away from its edges.
      const int32_t v = t.grid.At(col, row);
      EXPECT_EQ(Pixel(image, 10 * col + 4, 10 * row + 4), t.Expected(v)) << col << "," << row;
    }
  // Outside the display rectangle: no image at all.
  EXPECT_FALSE(BuildZVIDisplayImage(image, *t.run, t.grid, 500, 500, 900, 900, 100, 100));
  EXPECT_TRUE(image.IsNull());
}

TEST(ZviDisplayImage, EveryCoreGivesTheOneCoreImage) {
  ImageRun t;
  t.run->Decay = 30, t.run->Shape = 1, t.run->Radius = 180;
  CDIBWorld one, all;
  ASSERT_TRUE(BuildZVIDisplayImage(one, *t.run, t.grid, 0, 0, 400, 400, 97, 83, 1));
  ASSERT_TRUE(BuildZVIDisplayImage(all, *t.run, t.grid, 0, 0, 400, 400, 97, 83, 0));
  const size_t bytes = size_t(one.GetRowLength()) * one.GetHeight();
  ASSERT_EQ(all.GetRowLength(), one.GetRowLength());
  EXPECT_EQ(std::memcmp(one.GetBits(), all.GetBits(), bytes), 0);
}

TEST(ZviDisplayImage, FadingWithAndWithoutBands) {
  ImageRun t;
  t.run->Decay = 40;
  t.run->Radius = 300;
  CDIBWorld image;
  // Without bands the fade grows with the distance from the grid centre (cell 2, 2).
  ASSERT_TRUE(BuildZVIDisplayImage(image, *t.run, t.grid, 0, 0, 400, 400, 40, 40));
  const double d = std::sqrt(2.0) * 100;  // cell (1, 1)
  EXPECT_EQ(Pixel(image, 14, 14), t.Expected(t.grid.At(1, 1), int(40 * d / 300)));
  EXPECT_EQ(Pixel(image, 24, 24), t.Expected(t.grid.At(2, 2), 0));
  const uint32_t unbanded = Pixel(image, 14, 14);
  // Bands of 100 m: E = 290 / 100 = 2; cell (1, 1) lies in band 1, faded 40 * 1 / 2.
  t.run->DecayBands = 1;
  t.run->DecayKM = 0.1;
  ASSERT_TRUE(BuildZVIDisplayImage(image, *t.run, t.grid, 0, 0, 400, 400, 40, 40));
  EXPECT_EQ(Pixel(image, 14, 14), t.Expected(t.grid.At(1, 1), 20));
  // A band width below 100 m from a file: no bands, and no division by zero.
  t.run->DecayKM = 0.0;
  ASSERT_TRUE(BuildZVIDisplayImage(image, *t.run, t.grid, 0, 0, 400, 400, 40, 40));
  EXPECT_EQ(Pixel(image, 14, 14), unbanded);
}

TEST(ZviDisplayImage, CircularShapeAndSinglePixelRow) {
  ImageRun t;
  t.run->Shape = 1;
  t.run->Radius = 50;  // a = 101 / 100 + 1 = 2, R2 = 1: the centre cell and its four neighbours
  CDIBWorld image;
  ASSERT_TRUE(BuildZVIDisplayImage(image, *t.run, t.grid, 0, 0, 400, 400, 40, 40));
  EXPECT_EQ(Pixel(image, 24, 14), t.Expected(t.grid.At(2, 1)));
  EXPECT_EQ(Pixel(image, 14, 14), Rgb(255, 255, 255));  // (1, 1) lies outside
  // One row samples the southern edge.
  ASSERT_TRUE(BuildZVIDisplayImage(image, *t.run, t.grid, 0, 0, 400, 400, 40, 1));
  EXPECT_EQ(image.GetHeight(), 1);
}

TEST(ZviTestColours, BandsFadesAndDepth) {
  struct Case {
    int farms;
    bool groups;
    int colours;
    int bits;
  };
  for (const Case c : {Case{1, false, 9, 8}, Case{4, true, 16, 8}, Case{5, true, 32, 24},
                       Case{8, true, 256, 24}}) {
    CZVIData run(nullptr);
    run.West = run.South = 0, run.East = 3000, run.North = 1500;  // k = 3: 1500 x 750 px
    run.Farms.resize(c.farms);
    run.Mode = c.groups ? 1 : 0;
    run.DisplayType = c.groups ? 1 : 0;
    run.m_DisplayList.Build();
    for (int g = 0; g < 8; ++g) run.Groups[g].Colour = Rgb(10 * g, 100, 255 - 20 * g);
    CDIBWorld image;
    ASSERT_TRUE(BuildZVITestImage(image, run)) << c.farms;
    EXPECT_EQ(image.GetWidth(), 1500);
    EXPECT_EQ(image.GetHeight(), 750);
    EXPECT_EQ(image.GetBPP(), c.bits) << c.farms;
    const int m = c.colours;
    // Band 1 at fade level 3 (rows 3 * 750 / 11 to 4 * 750 / 11).
    const int x = 1500 / m + 1, y = 3 * 750 / 11 + 1;
    const uint32_t colour = c.groups ? uint32_t(run.m_DisplayList.Colour[1]) : run.Groups[1].Colour;
    auto fade = [](int ch) { return 255 + (ch - 255) * 70 / 100; };
    EXPECT_EQ(Pixel(image, x, y),
              Rgb(fade(colour & 0xFF), fade(colour >> 8 & 0xFF), fade(colour >> 16 & 0xFF)))
        << c.farms;
    // The last band is white, so is the top level.
    EXPECT_EQ(Pixel(image, 1499, 0), Rgb(255, 255, 255));
    EXPECT_EQ(Pixel(image, 0, 749), Rgb(255, 255, 255));
  }
  CZVIData flat(nullptr);
  flat.East = flat.West = 500;
  CDIBWorld image;
  EXPECT_FALSE(BuildZVITestImage(image, flat));
  EXPECT_TRUE(image.IsNull());
}

}  // namespace
