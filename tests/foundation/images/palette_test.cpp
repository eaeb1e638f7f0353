/*
 * Pins down the 256-colour table and the mapping of pixels to its indices. Pixels or a counted
 * palette fill a histogram, Build256 turns it into a colour cube, frequent colours and greys, and
 * GetIndex picks an entry. A table given through SetEntries has no such layout and is searched for
 * the nearest entry. MapPixels and MapRows are held to GetIndex as the reference.
 */
#include "foundation/images/palette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

uint32_t Rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

TEST(PaletteTest, BuiltTableLayout) {
  qvma::Palette p;
  p.ClearHistogram();
  const uint8_t px[] = {10, 10, 200, 10, 10, 200, 0, 255, 0};  // B, G, R
  p.AddScanLines(1, 3, 9, px, true);
  p.Build256();
  EXPECT_TRUE(p.IsBuilt());
  EXPECT_EQ(p.Histogram(), nullptr);
  EXPECT_EQ(p.LastFrequentEntry(), 126);
  EXPECT_EQ(p.Entry(0), 0u);
  // Entries 0 to 124 are a cube of five levels per channel in steps of 63, at index 25 * red + 5 *
  // green + blue: levels 3, 1, 4 give entry 84 and the colour 189, 63, 252.
  EXPECT_EQ(p.Entry(3 * 25 + 1 * 5 + 4), Rgb(189, 63, 252));
  EXPECT_EQ(p.Entry(124), Rgb(252, 252, 252));
  EXPECT_EQ(p.Entry(125), Rgb(207, 15, 15));  // the most frequent cell at its upper end
  // A cell keeps the upper five bits of a channel and its entry sets the lower three: 0 becomes 7,
  // 255 stays, and 200 above became 25 * 8 + 7 = 207.
  EXPECT_EQ(p.Entry(126), Rgb(7, 255, 7));
  for (int e = 127; e <= 238; ++e) EXPECT_EQ(p.Entry(e), 0u) << e;
  EXPECT_EQ(p.Entry(239), 0u);
  // The greys rise by 16 from black at 239; the last would be 256 and is held at 255.
  EXPECT_EQ(p.Entry(240), Rgb(16, 16, 16));
  EXPECT_EQ(p.Entry(254), Rgb(240, 240, 240));
  EXPECT_EQ(p.Entry(255), Rgb(255, 255, 255));
}

TEST(PaletteTest, GetIndexOfABuiltTable) {
  qvma::Palette p;
  p.ClearHistogram();
  const uint8_t r[] = {0}, g[] = {100}, b[] = {0};
  p.AddColours(1, r, g, b);
  p.Build256();
  // Entry 0 is black too, but exact greys go to the grey entries: 100 / 16 is 6, hence 239 + 6
  // below.
  EXPECT_EQ(p.GetIndex(0, 0, 0), 239);
  EXPECT_EQ(p.GetIndex(255, 255, 255), 255);
  EXPECT_EQ(p.GetIndex(200, 10, 10), 75);
  EXPECT_EQ(p.GetIndex(100, 100, 100), 239 + 6);
  EXPECT_EQ(p.GetIndex(3, 98, 6), 125);  // same upper five bits as the frequent cell

  qvma::Palette q;
  q.ClearHistogram();
  const uint8_t r2[] = {205}, g2[] = {9}, b2[] = {14};
  q.AddColours(1, r2, g2, b2);
  q.Build256();
  // 200 and 205 share the five-bit value 25, and 9, 10 and 14 share 1, so the frequent entry wins
  // over cube entry 75.
  EXPECT_EQ(q.GetIndex(200, 10, 10), 125);
}

TEST(PaletteTest, ManyUsedCellsFillEveryFrequentEntry) {
  qvma::Palette p;
  p.ClearHistogram();
  std::vector<uint8_t> r, g, b;
  for (int i = 0; i < 300; ++i) {  // 300 distinct cells, cell i counted i + 1 times
    for (int n = 0; n <= i; ++n) {
      r.push_back(static_cast<uint8_t>((i % 32) * 8));
      g.push_back(static_cast<uint8_t>((i / 32) * 8));
      b.push_back(0);
    }
  }
  p.AddColours(static_cast<int32_t>(r.size()), r.data(), g.data(), b.data());
  p.Build256();
  // Entries 125 to 238 hold 114 cells, so cells 299 down to 186 get in and the rest are left out.
  EXPECT_EQ(p.LastFrequentEntry(), 238);
  // The most frequent cell (i = 299) comes first.
  EXPECT_EQ(p.Entry(125), Rgb((299 % 32) * 8 + 7, (299 / 32) * 8 + 7, 7));
  for (int e = 125; e <= 238; ++e) EXPECT_NE(p.Entry(e), 0u) << e;
}

TEST(PaletteTest, SmallHistogramTakesTheStoredColours) {
  qvma::Palette p;
  int32_t counts[256] = {};
  uint32_t colours[256] = {};
  counts[7] = 5;
  colours[7] = Rgb(1, 2, 3);
  counts[9] = 50;
  colours[9] = Rgb(200, 100, 50);
  p.SetHistogramFromPalette(counts, colours);
  p.Build256();
  EXPECT_EQ(p.LastFrequentEntry(), 126);
  // The higher count comes first, and the colour is kept exactly instead of being raised to 207,
  // 103, 55.
  EXPECT_EQ(p.Entry(125), Rgb(200, 100, 50));
  EXPECT_EQ(p.Entry(126), Rgb(1, 2, 3));
}

TEST(PaletteTest, PlainTableMapsToTheNearestEntry) {
  qvma::Palette p;
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = Rgb(i, 0, 0);
  table[200] = Rgb(10, 20, 30);
  table[201] = Rgb(10, 20, 30);
  p.SetEntries(table);
  EXPECT_FALSE(p.IsBuilt());
  EXPECT_EQ(p.GetIndex(10, 20, 30), 200);  // the first equal entry
  EXPECT_EQ(p.GetIndex(50, 1, 0), 50);
  EXPECT_EQ(p.FindNearest(255, 255, 255), 255);
  // Ties keep the lower index: (0,0,0) and (2,0,0) are both 1 from (1,0,0)... and (1,0,0)
  // itself exists, so ask for a colour between two entries only.
  for (int i = 0; i < 256; ++i) table[i] = Rgb((i / 2) * 2, 0, 0);
  p.SetEntries(table);
  // Entries 2 to 5 are all one step away and the lowest wins. The first table would have given 3,
  // so this also shows that the second SetEntries took effect.
  EXPECT_EQ(p.GetIndex(3, 0, 0), 2);
}

TEST(PaletteTest, MapPixelsGivesTheSameIndicesAsGetIndex) {
  std::mt19937 rng(7);
  std::vector<uint8_t> px(3 * 20000);
  for (auto& v : px) v = static_cast<uint8_t>(rng() & 0xFF);
  for (int i = 0; i < 2000; ++i) px[3 * i] = px[3 * i + 1] = px[3 * i + 2];  // greys
  qvma::Palette built;
  built.ClearHistogram();
  // Only the first 5000 of the 20000 pixels are counted, so many later ones fall in cells the
  // histogram never saw.
  built.AddScanLines(1, 5000, 15000, px.data(), true);
  built.Build256();
  qvma::Palette plain;
  uint32_t table[256];
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint32_t>(rng() & 0xFFFFFF);
  plain.SetEntries(table);
  qvma::Palette small;  // frequent entries sharing cells: the first one wins
  int32_t counts[256] = {};
  uint32_t colours[256] = {};
  for (int i = 0; i < 256; ++i) {
    counts[i] = i + 1;
    colours[i] = static_cast<uint32_t>(rng() & 0xF0F0F0);
  }
  small.SetHistogramFromPalette(counts, colours);
  small.Build256();
  for (const qvma::Palette* p : {&built, &plain, &small}) {
    for (bool blueFirst : {true, false}) {
      std::vector<uint8_t> idx(20000);
      p->MapPixels(20000, px.data(), blueFirst, idx.data());
      for (int i = 0; i < 20000; ++i) {
        const uint8_t* q = &px[3 * i];
        const int expected =
            blueFirst ? p->GetIndex(q[2], q[1], q[0]) : p->GetIndex(q[0], q[1], q[2]);
        ASSERT_EQ(idx[i], expected) << i;
      }
    }
    // Rows at padded strides, as an image conversion hands them over: the padding is
    // neither read as pixels nor written over.
    const int32_t width = 7, rows = 300, pixelStride = 24, indexStride = 8;
    // Seven pixels fill 21 of the 24 bytes in a row and 7 of its 8 index bytes; the fill values
    // make a stray read or write show up.
    std::vector<uint8_t> padded(static_cast<size_t>(pixelStride) * rows, 0xEE);
    for (int32_t r = 0; r < rows; ++r)
      std::memcpy(&padded[static_cast<size_t>(r) * pixelStride], &px[3 * width * r], 3 * width);
    std::vector<uint8_t> idx(static_cast<size_t>(indexStride) * rows, 0xAB);
    p->MapRows(rows, width, padded.data(), pixelStride, true, idx.data(), indexStride);
    for (int32_t r = 0; r < rows; ++r) {
      for (int32_t i = 0; i < indexStride; ++i) {
        const uint8_t got = idx[static_cast<size_t>(r) * indexStride + i];
        if (i >= width) {
          ASSERT_EQ(got, 0xAB) << r;
          continue;
        }
        const uint8_t* q = &px[3 * (width * r + i)];
        ASSERT_EQ(got, p->GetIndex(q[2], q[1], q[0])) << r << "," << i;
      }
    }
  }
}

}  // namespace
