/*
 * Exercises GeoImage on small files that are built with GDAL or with GeoImage itself and then
 * reopened. MakeImage gives each pixel a value computed from its column, row and band, so a test
 * can work out what a read must return. The checks cover extents, band roles, probe flags, row
 * order and byte order, conversion to 256 colours, and copies with world files. Failures are
 * checked by error number and often by the recorded call location as well. Written images are
 * closed before they are reopened, because GDAL may hold data back until then.
 */
#include "foundation/images/geoimage.h"

#include "tests/support/tempdir.h"

#include <cpl_string.h>
#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Lets a unique_ptr own a GDAL handle, which is an opaque pointer, so the dataset is closed even
// when an ASSERT leaves the test early.
struct DsCloser {
  void operator()(void* d) const {
    if (d) GDALClose(static_cast<GDALDatasetH>(d));
  }
};
using Ds = std::unique_ptr<void, DsCloser>;

// An image made with GDAL itself: bands of bytes, pixel (x, y) of band b = (x * 7 + y * 3 + b *
// 50).
std::string MakeImage(const std::string& path, const char* driver, int w, int h, int bands,
                      const double* geo, bool alpha = false, bool worldFile = false) {
  GDALAllRegister();
  // The picture is built in memory first because the PNG and JPEG drivers can only copy an
  // existing dataset, not create an empty one to fill.
  GDALDatasetH mem = GDALCreate(GDALGetDriverByName("MEM"), "", w, h, bands, GDT_Byte, nullptr);
  for (int b = 1; b <= bands; ++b) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h);
    // Values wrap at 256: pixel (39, 29) of band 3 is 273 + 87 + 150 = 510, stored as 254.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * w + x] = static_cast<uint8_t>(x * 7 + y * 3 + b * 50);
    GDALRasterBandH band = GDALGetRasterBand(mem, b);
    EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, 0, w, h, px.data(), w, h, GDT_Byte, 0, 0), CE_None);
    // Band 1 becomes red, 2 green and 3 blue. Pictures with fewer bands keep the driver's own
    // interpretation.
    if (bands >= 3)
      GDALSetRasterColorInterpretation(
          band,
          b == 4 && alpha ? GCI_AlphaBand : static_cast<GDALColorInterp>(GCI_RedBand + b - 1));
  }
  if (geo) GDALSetGeoTransform(mem, const_cast<double*>(geo));
  CPLStringList opts;
  if (worldFile) opts.SetNameValue("WORLDFILE", "YES");
  GDALDatasetH out = GDALCreateCopy(GDALGetDriverByName(driver), path.c_str(), mem, FALSE,
                                    opts.List(), nullptr, nullptr);
  EXPECT_NE(out, nullptr) << path;
  // Closing flushes the file, so it is complete when the caller gets its path.
  GDALClose(out);
  GDALClose(mem);
  return path;
}

TEST(GeoImageTest, DriverNamesByExtension) {
  struct Case {
    const char* path;
    bool copy;
    const char* driver;
  };
  const Case cases[] = {
      {"a/map.Tif", false, "GTiff"}, {"map.bmp", false, "BMP"}, {"map.png", false, ""},
      {"map.png", true, "PNG"},      {"map.JPG", true, "JPEG"}, {"map.jpeg", true, ""},
      {"map.gif", true, "GIF"},      {"map.tiff", true, ""},    {"map", true, ""},
  };
  for (const auto& c : cases) {
    qvma::GeoImage im;
    EXPECT_EQ(im.GetGDALIdentifier(c.path, c.copy), c.driver) << c.path;
    if (!*c.driver) {
      EXPECT_EQ(im.m_error.GetError(), 15425) << c.path;
      EXPECT_EQ(im.m_error.GetWhere(), c.copy ? "GeoImage::GetGDALIdentifier() - copy"
                                              : "GeoImage::GetGDALIdentifier() - create");
    }
  }
}

TEST(GeoImageTest, GeoTiffOpensWithItsExtentBandsAndFlags) {
  qvtest::TempDir dir;
  // GDAL's order is west edge, pixel width, rotation, north edge, rotation, negative pixel height.
  // The east edge is thus 500000 + 40 * 10 = 500400 and the south edge 6200000 - 30 * 10 =
  // 6199700.
  const double geo[6] = {500000, 10, 0, 6200000, 0, -10};
  const std::string path = MakeImage(dir / "site.tif", "GTiff", 40, 30, 3, geo);
  qvma::GeoImage im;
  ASSERT_TRUE(im.OpenWorld(path));
  EXPECT_EQ(im.m_width, 40);
  EXPECT_EQ(im.m_height, 30);
  EXPECT_TRUE(im.m_georeferenced);
  EXPECT_TRUE(im.m_trueColour);
  EXPECT_FALSE(im.m_trueColourAlpha);
  EXPECT_EQ(im.m_redBand, 1);
  EXPECT_EQ(im.m_blueBand, 3);
  EXPECT_EQ(im.m_west, 500000);
  EXPECT_EQ(im.m_east, 500400);
  EXPECT_EQ(im.m_north, 6200000);
  EXPECT_EQ(im.m_south, 6199700);
  int32_t w, h, bits;
  // The flags add up. 16 goes with three colour bands and 4 with a georeference, as the plain PNG
  // in the next test gives 3 + 16 without the 4.
  EXPECT_EQ(im.ProbeImage(path, &w, &h, &bits), 3 + 16 + 4);
  EXPECT_EQ(bits, 24);

  // Rows come back top first, in either byte order.
  std::vector<uint8_t> rows(2 * 124);
  // Rows 5 and 6 are read. A row has 40 * 3 = 120 bytes, so the stride of 124 leaves four spare
  // bytes and row 6 starts at offset 124. With true the bytes come blue first, with false red
  // first.
  ASSERT_TRUE(im.ReadScanLines123(5, 2, 124, rows.data(), true));
  EXPECT_EQ(rows[0], static_cast<uint8_t>(5 * 3 + 150));                  // blue of (0, 5)
  EXPECT_EQ(rows[2], static_cast<uint8_t>(5 * 3 + 50));                   // red
  EXPECT_EQ(rows[124 + 3 * 2 + 1], static_cast<uint8_t>(14 + 18 + 100));  // green of (2, 6)
  ASSERT_TRUE(im.ReadScanLines123(0, 1, 124, rows.data(), false));
  EXPECT_EQ(rows[0], 50);
  EXPECT_FALSE(im.ReadScanLines123(29, 2, 124, rows.data(), false));  // beyond the last row
}

TEST(GeoImageTest, PngWithWorldFileAndImagesWithoutGeoreference) {
  qvtest::TempDir dir;
  const double geo[6] = {1000, 2, 0, 5000, 0, -2};
  const std::string png = MakeImage(dir / "map.png", "PNG", 20, 10, 3, geo, false, true);
  ASSERT_FALSE(qvtest::ReadAll(dir / "map.wld").empty());  // GDAL names PNG world files .wld
  const std::string plain = MakeImage(dir / "plain.png", "PNG", 20, 10, 3, nullptr);
  qvma::GeoImage im;
  ASSERT_TRUE(im.OpenImage(png));
  EXPECT_TRUE(im.m_georeferenced);
  EXPECT_DOUBLE_EQ(im.m_west, 1000);
  EXPECT_DOUBLE_EQ(im.m_east, 1040);
  EXPECT_DOUBLE_EQ(im.m_south, 4980);

  // Reusing the object must drop the first image's georeference. Without one, the extent counts
  // pixels from the bottom-left corner: 0 to 20 east and 0 to 10 north.
  ASSERT_TRUE(im.OpenImage(plain));
  EXPECT_FALSE(im.m_georeferenced);
  EXPECT_EQ(im.m_west, 0);
  EXPECT_EQ(im.m_east, 20);
  EXPECT_EQ(im.m_south, 0);
  EXPECT_EQ(im.m_north, 10);
  EXPECT_EQ(im.ProbeImage(plain, nullptr, nullptr, nullptr), 3 + 16);
  // OpenWorld insists on a georeference, and after this refusal no image stays open.
  EXPECT_FALSE(im.OpenWorld(plain));
  EXPECT_EQ(im.m_error.GetError(), 15420);
  EXPECT_FALSE(im.IsOpen());

  int32_t failed = -1;
  // The plain image is reported through failed and adds nothing to the region. Had its pixel
  // extent been joined in, XMin would be 0 instead of 1000.
  const qv::GeoRegion r = im.UnionOfImageRegions({png, plain}, &failed);
  EXPECT_EQ(failed, 1);
  EXPECT_DOUBLE_EQ(r.XMin(), 1000);
  EXPECT_DOUBLE_EQ(r.XMax(), 1040);
  EXPECT_DOUBLE_EQ(r.YMin(), 4980);
  EXPECT_DOUBLE_EQ(r.YMax(), 5000);
}

TEST(GeoImageTest, AlphaPaletteMissingAndUnreadableFiles) {
  qvtest::TempDir dir;
  const std::string rgba = MakeImage(dir / "a.tif", "GTiff", 8, 8, 4, nullptr, true);
  qvma::GeoImage im;
  ASSERT_TRUE(im.OpenImage(rgba));
  EXPECT_TRUE(im.m_trueColourAlpha);
  EXPECT_FALSE(im.m_trueColour);
  EXPECT_EQ(im.m_alphaBand, 4);
  // With an alpha band the flag is 32 in place of 16, just as trueColour is false while
  // trueColourAlpha is true.
  EXPECT_EQ(im.ProbeImage(rgba, nullptr, nullptr, nullptr), 3 + 32);

  const std::string grey = MakeImage(dir / "g.tif", "GTiff", 8, 8, 1, nullptr);
  ASSERT_TRUE(im.OpenImage(grey));
  // A single grey band is treated as a palette band with a grey ramp, so entry 7 is 7 in all three
  // colours.
  EXPECT_EQ(im.m_paletteBand, 1);
  ASSERT_TRUE(im.m_palette);
  EXPECT_EQ(im.m_palette->Entry(7), 0x070707u);
  EXPECT_EQ(im.ProbeImage(grey, nullptr, nullptr, nullptr), 3 + 8);

  // A missing file gives 10002 and a probe result of 0; a file that exists but is no image gives
  // 10022 and a probe result of 1.
  EXPECT_FALSE(im.OpenImage(dir / "none.tif"));
  EXPECT_EQ(im.m_error.GetError(), 10002);
  EXPECT_EQ(im.m_error.GetWhere(), "GeoImage::OpenImage()");
  EXPECT_NE(im.GetErrorText().find("none.tif\n\nGeoImage::OpenImage()"), std::string::npos);
  EXPECT_EQ(im.ProbeImage(dir / "none.tif", nullptr, nullptr, nullptr), 0);
  const std::string junk = dir.Write("junk.tif", "this is not an image");
  EXPECT_FALSE(im.OpenImage(junk));
  EXPECT_EQ(im.m_error.GetError(), 10022);
  EXPECT_EQ(im.ProbeImage(junk, nullptr, nullptr, nullptr), 1);
  EXPECT_FALSE(im.OpenWorld(junk));
  EXPECT_EQ(im.m_error.GetError(), 10022);
  // The location builds up as a trail: the inner method comes first, then the caller that passed
  // the failure on.
  EXPECT_EQ(im.m_error.GetWhere(), "GeoImage::OpenImage()\nCalled from GeoImage::OpenWorld()");

  std::vector<uint8_t> buf(64);
  EXPECT_FALSE(im.ReadScanLines(0, 1, 8, buf.data()));
  EXPECT_EQ(im.m_error.GetError(), 15423);
  EXPECT_EQ(im.m_error.GetWhere(), "GeoImage::ReadScanLines()");
}

// A file whose header gives rows wider than the 32-bit strides (here a virtual image
// of 800 million pixels a row, no data behind it) is refused with the buffer's error
// instead of bringing the program down.
TEST(GeoImageTest, CountingColoursRefusesRowsTooWideToBuffer) {
  qvtest::TempDir dir;
  std::string bands;
  for (const char* c : {"Red", "Green", "Blue"})
    bands += std::string("<VRTRasterBand dataType=\"Byte\"><ColorInterp>") + c +
             "</ColorInterp></VRTRasterBand>";
  // The bands have no source, so only the header claims the huge size and the test needs neither
  // the disk space nor the memory.
  const std::string wide =
      dir.Write("wide.vrt", "<VRTDataset rasterXSize=\"800000000\" rasterYSize=\"2\">" + bands +
                                "</VRTDataset>");
  qvma::GeoImage im;
  ASSERT_TRUE(im.OpenImage(wide));
  EXPECT_TRUE(im.m_trueColour);
  qvma::Palette p;
  EXPECT_FALSE(im.CountColours(&p));
  EXPECT_EQ(im.m_error.GetError(), 15428);
  // 800000000 pixels of three bytes are 2400000000 bytes, above the 32-bit signed limit of
  // 2147483647.
  EXPECT_EQ(im.m_error.GetSubject(), "Allocation size 2400000000 bytes");
  EXPECT_EQ(im.m_error.GetWhere(), "GeoImage::CountColours()");
  // No stride of 32 bits can hold such a row: reads and writes of rows are refused
  // before anything touches the caller's buffer.
  std::vector<uint8_t> small(64, 0x5A);
  EXPECT_FALSE(im.ReadScanLine123(0, small.data()));
  EXPECT_EQ(im.m_error.GetError(), 15011);
  // Even the largest stride an int32_t can hold is shorter than one row of this image.
  EXPECT_FALSE(im.ReadScanLines123(0, 1, INT32_MAX, small.data(), true));
  EXPECT_FALSE(im.WriteScanLines123(0, 1, INT32_MAX, small.data()));
  EXPECT_EQ(small, std::vector<uint8_t>(64, 0x5A));
}

TEST(GeoImageTest, VeryLargeImagesAreFlagged) {
  qvtest::TempDir dir;
  GDALAllRegister();
  struct Case {
    int w, h;
    bool large;
  };
  for (const Case c : {Case{20000, 30000, true}, Case{20000, 20000, false}}) {
    const std::string path = dir / "big.tif";
    // SPARSE_OK leaves unwritten blocks out of the file, so hundreds of millions of pixels take
    // little disk space.
    const char* opts[] = {"SPARSE_OK=TRUE", nullptr};
    GDALDatasetH ds = GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), c.w, c.h, 1, GDT_Byte,
                                 const_cast<char**>(opts));
    ASSERT_NE(ds, nullptr);
    GDALClose(ds);
    qvma::GeoImage im;
    int32_t w = 0, h = 0;
    const int32_t flags = im.ProbeImage(path, &w, &h, nullptr);
    EXPECT_EQ(w, c.w);
    // 20000 x 30000 is 600 million pixels and sets flag 64; 20000 x 20000 is 400 million and does
    // not.
    EXPECT_EQ((flags & 64) != 0, c.large) << c.w << "x" << c.h;
  }
}

TEST(GeoImageTest, CreateWritesBottomUpRowsAndConvertTo256MapsThroughThePalette) {
  qvtest::TempDir dir;
  const std::string src = dir / "rgb.tif";
  qvma::GeoImage im;
  ASSERT_TRUE(im.Create(src, 6, 4, 24, true));
  const double geo[6] = {100, 1, 0, 204, 0, -1};
  ASSERT_TRUE(im.SetGeoTransform(geo));
  // Bottom-up B, G, R buffer: its last row is image row 0.
  const int stride = 20;
  std::vector<uint8_t> buf(stride * 4, 0);
  // Takes the colour as red, green, blue but stores it blue first. bufRow counts from the bottom
  // of the picture, so buffer row 3 is image row 0.
  auto put = [&](int bufRow, int x, int r, int g, int b) {
    uint8_t* p = &buf[bufRow * stride + 3 * x];
    p[0] = static_cast<uint8_t>(b);
    p[1] = static_cast<uint8_t>(g);
    p[2] = static_cast<uint8_t>(r);
  };
  for (int row = 0; row < 4; ++row)
    for (int x = 0; x < 6; ++x) put(row, x, 255, 255, 255);
  put(3, 0, 200, 10, 10);  // image row 0
  put(0, 5, 0, 0, 0);      // image row 3
  put(2, 2, 30, 200, 60);
  ASSERT_TRUE(im.WriteScanLines123(0, 4, stride, buf.data()));
  // The image has to be closed before OpenImage reads the same file back from disk.
  im.Close();

  ASSERT_TRUE(im.OpenImage(src));
  std::vector<uint8_t> rgb(3 * 6);
  ASSERT_TRUE(im.ReadScanLines123(0, 1, 18, rgb.data(), false));
  EXPECT_EQ(rgb[0], 200);
  EXPECT_EQ(rgb[1], 10);

  qvma::Palette p;
  p.ClearHistogram();
  ASSERT_TRUE(im.CountColours(&p));
  // 6 x 4 = 24 pixels, less the three coloured by put, leave 21 white ones.
  EXPECT_EQ(p.Histogram()[qvma::Palette::CellOf(255, 255, 255)], 21);
  // The order matters: CountColours fills the histogram, Build256 makes the 256 entries from it,
  // and ConvertTo256 then maps the pixels of the image still open in im.
  p.Build256();
  const std::string out = dir / "idx.tif";
  ASSERT_TRUE(im.ConvertTo256(out, &p)) << im.m_error.GetError();
  im.Close();

  qvma::GeoImage conv;
  ASSERT_TRUE(conv.OpenWorld(out));
  EXPECT_EQ(conv.m_paletteBand, 1);
  EXPECT_DOUBLE_EQ(conv.m_west, 100);
  EXPECT_DOUBLE_EQ(conv.m_south, 200);
  std::vector<uint8_t> idx(8 * 4);
  ASSERT_TRUE(conv.ReadScanLines(0, 4, 8, idx.data()));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      // Turns the image row back into a buffer row, y = 0 giving row 3, and passes red from offset
      // 2 first because the buffer is blue first.
      const uint8_t* q = &buf[(3 - y) * stride + 3 * x];
      EXPECT_EQ(idx[y * 8 + x], p.GetIndex(q[2], q[1], q[0])) << x << "," << y;
    }
  // The file must carry the very palette that was used for the mapping, or the indices would show
  // other colours.
  for (int i = 0; i < 256; ++i) EXPECT_EQ(conv.m_palette->Entry(i), p.Entry(i)) << i;
  conv.Close();

  // Single rows, red first, and a world given by whole edges.
  qvma::GeoImage one;
  ASSERT_TRUE(one.Create(dir / "one.tif", 2, 2, 24, true));
  // The edges enclose whole pixels: 20 units over 2 columns make a pixel width of 10, and 10 units
  // over 2 rows a height of 5, stored as -5.
  one.SetWorld(2, 2, 0, 0, 20, 10);
  const uint8_t row[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_TRUE(one.WriteScanLine123(1, row));
  one.Close();
  ASSERT_TRUE(one.OpenWorld(dir / "one.tif"));
  EXPECT_DOUBLE_EQ(one.m_geoTransform[1], 10);
  EXPECT_DOUBLE_EQ(one.m_geoTransform[5], -5);
  uint8_t back[6];
  ASSERT_TRUE(one.ReadScanLine123(1, back));
  EXPECT_EQ(std::vector<uint8_t>(back, back + 6), std::vector<uint8_t>(row, row + 6));
  // Checks that the earlier conversion also left a world file beside idx.tif.
  EXPECT_FALSE(qvtest::ReadAll(dir / "idx.tfw").empty());
}

TEST(GeoImageTest, ConvertTo256InSeveralChunksKeepsEveryRow) {
  // 1200 x 700 pixels are 2520 kB of colour rows: two chunks of 350 rows.
  qvtest::TempDir dir;
  const double geo[6] = {0, 1, 0, 700, 0, -1};
  const std::string src = MakeImage(dir / "big.tif", "GTiff", 1200, 700, 3, geo);
  qvma::GeoImage im;
  ASSERT_TRUE(im.OpenImage(src));
  qvma::Palette p;
  uint32_t table[256];
  // The multiplier is odd, so the low 24 bits differ for all 256 values of i and no two entries
  // share a colour.
  for (uint32_t i = 0; i < 256; ++i) table[i] = (i * 2654435761u) & 0xFFFFFF;
  p.SetEntries(table);  // a plain table: nearest entries
  ASSERT_TRUE(im.ConvertTo256(dir / "big8.tif", &p));
  qvma::GeoImage out;
  ASSERT_TRUE(out.OpenImage(dir / "big8.tif"));
  std::vector<uint8_t> rgb(3 * 1200), idx(1200);
  // The first and last rows of both chunks; a slip of one row at the seam would show at 349 or
  // 350.
  for (int y : {0, 349, 350, 699}) {
    // im still has the source open after the conversion, so original and converted rows can be
    // compared directly.
    ASSERT_TRUE(im.ReadScanLines123(y, 1, 3600, rgb.data(), false));
    ASSERT_TRUE(out.ReadScanLines(y, 1, 1200, idx.data()));
    for (int x = 0; x < 1200; x += 7)
      ASSERT_EQ(idx[x], p.FindNearest(rgb[3 * x], rgb[3 * x + 1], rgb[3 * x + 2])) << x << "," << y;
  }
}

TEST(GeoImageTest, CreateCopyWritesTheWorldFileThatGdalReadsBack) {
  qvtest::TempDir dir;
  const double geo[6] = {2000, 5, 0, 9000, 0, -5};
  const std::string src = MakeImage(dir / "src.tif", "GTiff", 16, 12, 3, geo);
  qvma::GeoImage im;
  ASSERT_TRUE(im.CreateCopy(src, dir / "copy.png"));
  EXPECT_FALSE(qvtest::ReadAll(dir / "copy.wld").empty());
  // Read back through GDAL rather than GeoImage, so that a mistake shared by GeoImage's writing
  // and reading cannot hide.
  Ds ds(GDALOpen((dir / "copy.png").c_str(), GA_ReadOnly));
  ASSERT_TRUE(ds);
  double g[6];
  ASSERT_EQ(GDALGetGeoTransform(static_cast<GDALDatasetH>(ds.get()), g), CE_None);
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(g[i], geo[i]) << i;
  // The name fails on its extension with the same 15425 that the driver lookup gives. A missing
  // source is reported as 10022 here, unlike the 10002 of OpenImage.
  EXPECT_FALSE(im.CreateCopy(src, dir / "copy.jpeg"));
  EXPECT_EQ(im.m_error.GetError(), 15425);
  EXPECT_FALSE(im.CreateCopy(dir / "missing.tif", dir / "x.png"));
  EXPECT_EQ(im.m_error.GetError(), 10022);
  // Create refuses 32 bits although OpenImage reads four-band files.
  EXPECT_FALSE(im.Create(dir / "x.tif", 4, 4, 32, false));
  EXPECT_EQ(im.m_error.GetError(), 15424);
}

}  // namespace
