#include "mapdata/archive/tilepixels.h"

#include "foundation/images/palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using qvma::FinerTile;
using qvma::PixelPass;

// A 24-bit tile whose red channel holds value(x, y); rows padded to 4 bytes.
struct Tile24 {
  uint32_t w, h;
  size_t stride;
  std::vector<uint8_t> data;
  Tile24(uint32_t w_, uint32_t h_, int (*value)(uint32_t, uint32_t))
      : w(w_), h(h_), stride((w_ * 3 + 3) / 4 * 4), data(stride * h_, 0) {
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) data[y * stride + 3 * x] = uint8_t(value(x, y));
  }
  FinerTile View() const { return {data.data(), stride, w, h}; }
};

std::vector<int> RedRow(const std::vector<uint8_t>& out, size_t stride, uint32_t nx, uint32_t y) {
  std::vector<int> row;
  for (uint32_t x = 0; x < nx; ++x) row.push_back(out[y * stride + 3 * x]);
  return row;
}

TEST(TilePixels, MeansRoundHalfUpForTrueColour) {
  struct Case {
    int corner;  // the bottom-right pixel's red; the others are 0
    int expected;
  };
  for (const Case c : {Case{2, 1}, Case{1, 0}, Case{3, 1}, Case{255, 64}}) {
    static int corner;
    corner = c.corner;
    Tile24 tl(2, 2, [](uint32_t x, uint32_t y) { return (x == 1 && y == 1) ? corner : 0; });
    FinerTile children[4] = {tl.View(), {}, {}, {}};
    std::vector<uint8_t> out(4, 9);
    PixelPass pass;
    qvma::FillCoarserTile(pass, children, out.data(), 4, 1, 1);
    EXPECT_EQ(out[0], c.expected) << c.corner;
    EXPECT_EQ(out[3], 0);  // row padding
  }
}

TEST(TilePixels, PaletteMeansAreTruncated) {
  smrt::ref_ptr<qvma::Palette> palette = new qvma::Palette;
  uint32_t table[256] = {};
  table[7] = 0x030000;  // red 3
  palette->SetEntries(table);
  const uint8_t src[2 * 4] = {0, 0, 0, 0, 0, 7, 0, 0};  // rows of 2 indices, stride 4
  FinerTile children[4] = {{src, 4, 2, 2}, {}, {}, {}};
  PixelPass pass;
  pass.sourceBits = 8;
  pass.working = palette.get();
  std::vector<uint8_t> out(4, 9);
  qvma::FillCoarserTile(pass, children, out.data(), 4, 1, 1);
  EXPECT_EQ(out[0], 0);  // 3 / 4
}

TEST(TilePixels, ColumnRulesAtSeamsAndOddEdges) {
  // Red = global source column over both tiles, so each target shows which columns it used.
  struct Case {
    uint32_t w0, w1, nx;
    std::vector<int> expected;  // red per target column, from (a + b + 2*... ) row means
  };
  // Means over columns a and b (two rows of equal value): (2a + 2b + 2) / 4.
  auto mean = [](int a, int b) { return (2 * a + 2 * b + 2) / 4; };
  const std::vector<Case> cases = {
      // 5 + 5: two from the west, the seam (4 and 5), two from the east at its column 1.
      {5, 5, 5, {mean(0, 1), mean(2, 3), mean(4, 5), mean(6, 7), mean(8, 9)}},
      // 5 + 6: the west's fifth column unused, three from the east from its column 0.
      {5, 6, 5, {mean(0, 1), mean(2, 3), mean(5, 6), mean(7, 8), mean(9, 10)}},
      // A single column of 9: four columns, the ninth unused.
      {9, 0, 4, {mean(0, 1), mean(2, 3), mean(4, 5), mean(6, 7)}},
      {6, 6, 6, {mean(0, 1), mean(2, 3), mean(4, 5), mean(6, 7), mean(8, 9), mean(10, 11)}},
  };
  for (const auto& c : cases) {
    Tile24 west(c.w0, 2, [](uint32_t x, uint32_t) { return int(x); });
    static uint32_t eastStart;
    eastStart = c.w0;
    Tile24 east(c.w1 ? c.w1 : 1, 2, [](uint32_t x, uint32_t) { return int(x + eastStart); });
    FinerTile children[4] = {west.View(), c.w1 ? east.View() : FinerTile{}, {}, {}};
    const size_t stride = (c.nx * 3 + 3) / 4 * 4;
    std::vector<uint8_t> out(stride, 0);
    PixelPass pass;
    qvma::FillCoarserTile(pass, children, out.data(), stride, c.nx, 1);
    EXPECT_EQ(RedRow(out, stride, c.nx, 0), c.expected) << c.w0 << "+" << c.w1;
  }
}

TEST(TilePixels, CrossingOfTwoSeamsAveragesTheFourCorners) {
  // Four 3 x 3 tiles: the coarser tile is 3 x 3 with the seams at column 1 and row 1.
  Tile24 tl(3, 3, [](uint32_t x, uint32_t y) { return (x == 2 && y == 2) ? 40 : 0; });
  Tile24 tr(3, 3, [](uint32_t x, uint32_t y) { return (x == 0 && y == 2) ? 80 : 0; });
  Tile24 bl(3, 3, [](uint32_t x, uint32_t y) { return (x == 2 && y == 0) ? 120 : 0; });
  Tile24 br(3, 3, [](uint32_t x, uint32_t y) { return (x == 0 && y == 0) ? 160 : 0; });
  FinerTile children[4] = {tl.View(), tr.View(), bl.View(), br.View()};
  const size_t stride = 12;
  std::vector<uint8_t> out(stride * 3, 0);
  PixelPass pass;
  qvma::FillCoarserTile(pass, children, out.data(), stride, 3, 3);
  EXPECT_EQ(out[stride * 1 + 3 * 1], (40 + 80 + 120 + 160 + 2) / 4);
  EXPECT_EQ(out[0], 0);
}

TEST(TilePixels, FinestTilesCopyOrConvert) {
  const uint8_t band[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};  // one row of four RGB pixels
  PixelPass copy;
  std::vector<uint8_t> out(8, 0xEE);
  qvma::FillFinestTile(copy, band, 12, 1, out.data(), 8, 2, 1);
  EXPECT_EQ(out, (std::vector<uint8_t>{4, 5, 6, 7, 8, 9, 0, 0}));

  PixelPass toRGBA;
  toRGBA.targetBits = 32;
  std::vector<uint8_t> out32(8, 0xEE);
  qvma::FillFinestTile(toRGBA, band, 12, 0, out32.data(), 8, 2, 1);
  EXPECT_EQ(out32, (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
}

}  // namespace
