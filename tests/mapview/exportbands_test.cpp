#include "mapview/exportbands.h"
#include "mapview/exportsize.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Restores the band limit after a test that lowers it.
struct BandLimitGuard {
  ~BandLimitGuard() { CExportBands::SetBandLimitKB(0); }
};

TEST(ExportBands, SplitCases) {
  struct Case {
    int32_t width, height, count, bandHeight, lastRows;
  } cases[] = {
      {10000, 10000, 5, 2000, 2000},   // 300001 thousand bytes
      {50000, 50000, 101, 496, 400},   // 7500001: size / 100 is exactly 75000
      {5000, 5000, 2, 2500, 2500},     // 75001 thousand bytes: just above the limit
      {1, 1, 1, 1, 1},
      {12000, 12000, 6, 2000, 2000},
  };
  for (const Case& c : cases) {
    CExportBands bands;
    ASSERT_TRUE(bands.Split(c.width, c.height));
    const int64_t size = CExportBands::ImageSizeKB(c.width, c.height);
    if (size <= 75000) {
      EXPECT_EQ(bands.GetCount(), 1) << c.width;
    } else {
      EXPECT_EQ(bands.GetCount(), c.count) << c.width;
      EXPECT_EQ(bands.GetBandHeight(), c.bandHeight) << c.width;
      // The smallest count whose share is below the limit.
      EXPECT_LE(size / bands.GetCount(), 74999);
      if (bands.GetCount() > 2) {
        EXPECT_GT(size / (bands.GetCount() - 1), 74999);
      }
    }
    EXPECT_EQ(bands.GetBand(bands.GetCount() - 1, false).rows, c.lastRows) << c.width;
  }
}

TEST(ExportBands, SizesBeyondThirtyTwoBits) {
  // 26755 square is the first side whose size in thousands of bytes leaves 32 bits.
  // 26755 square is the first side whose bytes (x 3) leave 32 bits.
  EXPECT_EQ(CExportBands::ImageSizeKB(26754, 26754), 2147330);
  EXPECT_EQ(CExportBands::ImageSizeKB(26755, 26755), 2147491);
  CExportBands bands;
  ASSERT_TRUE(bands.Split(26755, 26755));
  EXPECT_EQ(bands.GetCount(), 29);
  EXPECT_EQ(bands.GetBandHeight(), 923);
  // 401 bands of 250 rows would leave the last one without rows.
  ASSERT_TRUE(bands.Split(100000, 100000));
  EXPECT_EQ(bands.GetCount(), 400);
  EXPECT_EQ(bands.GetBandHeight(), 250);
  EXPECT_EQ(bands.GetBand(399, false).rows, 250);
  // The 64 MB question: 46341 square pixels overflow a 32-bit count.
  EXPECT_TRUE(IsVeryLargeExport(46341, 46341));
  EXPECT_TRUE(IsVeryLargeExport(50000, 50000));
  EXPECT_FALSE(IsVeryLargeExport(8000, 8000));
  EXPECT_FALSE(IsVeryLargeExport(65535, 1000));
  EXPECT_TRUE(IsVeryLargeExport(65535, 1001));
  EXPECT_FALSE(bands.Split(0, 10));
  EXPECT_EQ(bands.GetCount(), 0);
}

TEST(ExportBands, RowsRenderedAndWrittenWithOverlapAndEdgeMasks) {
  CExportBands bands;
  ASSERT_TRUE(bands.Split(10000, 10000));
  const ExportBand first = bands.GetBand(0, true);
  EXPECT_TRUE(first.first);
  EXPECT_FALSE(first.last);
  EXPECT_EQ(first.firstRow, 0);
  EXPECT_EQ(first.renderTop, 0);
  EXPECT_EQ(first.rows, 2000);
  EXPECT_EQ(first.renderRows, 2010);
  EXPECT_EQ(first.edgeMask, 7);
  const ExportBand middle = bands.GetBand(2, true);
  EXPECT_EQ(middle.firstRow, 4000);
  EXPECT_EQ(middle.renderTop, 3990);
  EXPECT_EQ(middle.renderRows, 2020);
  EXPECT_EQ(middle.edgeMask, 5);
  const ExportBand last = bands.GetBand(4, true);
  EXPECT_TRUE(last.last);
  EXPECT_EQ(last.firstRow, 8000);
  EXPECT_EQ(last.renderTop, 7990);
  EXPECT_EQ(last.renderRows, 2010);  // to the bottom of the image
  EXPECT_EQ(last.edgeMask, 13);
  EXPECT_EQ(bands.GetBand(4, false).edgeMask, 0);

  ASSERT_TRUE(bands.Split(100, 100));
  EXPECT_EQ(bands.GetBand(0, true).edgeMask, 15);  // one band: all four edges
  EXPECT_EQ(bands.GetBand(0, true).renderRows, 100);
}

TEST(ExportBands, LoweredLimitAndNoEmptyBands) {
  BandLimitGuard guard;
  CExportBands::SetBandLimitKB(10);
  CExportBands bands;
  // 60 x 50 pixels: 60 x 50 x 3 / 1000 + 1 = 10 thousand bytes, at the limit.
  ASSERT_TRUE(bands.Split(60, 50));
  EXPECT_EQ(bands.GetCount(), 1);
  ASSERT_TRUE(bands.Split(100, 50));  // 16: two bands of 25 rows
  EXPECT_EQ(bands.GetCount(), 2);
  EXPECT_EQ(bands.GetBandHeight(), 25);
  // Very small limits: never more bands than rows, and no band without rows.
  CExportBands::SetBandLimitKB(1);
  ASSERT_TRUE(bands.Split(1000, 10));  // 31 thousand bytes, 10 rows
  EXPECT_EQ(bands.GetCount(), 10);
  ASSERT_TRUE(bands.Split(2000, 7));
  for (int i = 0; i < bands.GetCount(); ++i) EXPECT_GT(bands.GetBand(i, false).rows, 0);
  ASSERT_TRUE(bands.Split(300, 10));  // n = 10, band height 1
  int rows = 0;
  for (int i = 0; i < bands.GetCount(); ++i) rows += bands.GetBand(i, false).rows;
  EXPECT_EQ(rows, 10);
  CExportBands::SetBandLimitKB(0);
  EXPECT_EQ(CExportBands::GetBandLimitKB(), 75000);
}

TEST(ExportBands, BandEdgesKeptToTheCentimetre) {
  BandLimitGuard guard;
  CExportBands::SetBandLimitKB(3);
  CExportBands bands;
  // 200 x 100 pixels of 0.5 m over 100 x 50 m: 61 thousand bytes, 21 bands of 5 rows.
  ASSERT_TRUE(bands.Split(200, 100));
  ASSERT_EQ(bands.GetCount(), 20);
  ASSERT_EQ(bands.GetBandHeight(), 5);
  const int32_t west = 100000, south = 200000, east = 110000, north = 205000;  // cm
  const ExportBand b = bands.GetBand(3, false);
  EXPECT_EQ(b.renderTop, 5);
  EXPECT_EQ(bands.GetBand(1, false).renderTop, 0);  // never above the image
  const ExportBandEdgesCM e = bands.BandEdgesCM(b, west, south, east, north);
  EXPECT_EQ(e.west, west);
  EXPECT_EQ(e.east, east);
  // Row renderTop starts renderTop x 50 cm below the north edge.
  EXPECT_EQ(e.north, north - b.renderTop * 50);
  EXPECT_EQ(e.south, north - (b.renderTop + b.renderRows) * 50);
  EXPECT_NE(e.north % 100, 0);  // half metres are kept, not rounded away
  const ExportBand last = bands.GetBand(bands.GetCount() - 1, false);
  EXPECT_EQ(bands.BandEdgesCM(last, west, south, east, north).south, south);
  EXPECT_EQ(bands.BandEdgesCM(bands.GetBand(0, false), west, south, east, north).north, north);

  // Pixels of a third of a centimetre round to the nearest centimetre, also below 0.
  CExportBands::SetBandLimitKB(2);
  ASSERT_TRUE(bands.Split(300, 300));
  const ExportBand c = bands.GetBand(5, false);
  EXPECT_EQ(c.renderTop, 5);
  const ExportBandEdgesCM n = bands.BandEdgesCM(c, 0, -100, 100, 0);
  EXPECT_EQ(n.north, -2);  // 5 rows of 1/3 cm: 1.67 cm
  EXPECT_EQ(n.south, -static_cast<int32_t>(((c.renderTop + c.renderRows) * 100 + 150) / 300));
}

TEST(ExportSize, PixelsFromResolutionAndFromBackground) {
  int32_t w = 0, h = 0;
  // 10 x 5 km at 1:25000 and 100 pixels a centimetre: 0.4 pixels a metre.
  ExportSizeFromResolution(10000, 5000, 100.0, 25000, &w, &h);
  EXPECT_EQ(w, 4000);
  EXPECT_EQ(h, 2000);
  ExportSizeFromResolution(1001, 1001, 1.0, 2000, &w, &h);  // 50.05 pixels
  EXPECT_EQ(w, 50);
  ExportSizeFromResolution(1003, 1, 1.0, 2000, &w, &h);  // 50.15
  EXPECT_EQ(w, 50);
  ExportSizeFromResolution(1010, 1, 1.0, 2000, &w, &h);  // 50.5 rounds up
  EXPECT_EQ(w, 51);
  ExportSizeFromResolution(1000, 1000, 100.0, 0, &w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // 2000 pixels over 1000 m at 1:25000: 500 pixels a centimetre of output.
  EXPECT_DOUBLE_EQ(ResolutionFromPixels(25000, 2000, 1000.0), 500.0);
  EXPECT_EQ(ResolutionFromPixels(25000, 2000, 0.0), 0.0);
  EXPECT_EQ(ExportPixelsPerInch(100.0), 254);
  EXPECT_EQ(ExportPixelsPerInch100(100.0), 25400);
  EXPECT_EQ(ExportPixelsPerInch(40.0), 102);  // 101.6
  EXPECT_EQ(ExportPixelsPerInch100(40.0), 10160);
}

}  // namespace
