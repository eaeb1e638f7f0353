// Archives built tile by tile (CreateNewIndex, AddNewImage, Create) and the two-level
// archives of plain pictures, checked by decoding the members with libpng directly.
#include "foundation/errors/logstream.h"
#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/maparchiveinfo.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"
#include "tests/support/stagedfiles.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

namespace incremental {

namespace fs = std::filesystem;
using qvma::MapArchiveCreate;

uint8_t Pattern(int band, int x, int y) {
  // The product terms change with every pixel and the xor term with each 7 x 11 cell, so a shifted
  // or swapped tile shows up. Band 2 at (10, 0) gives 50 + 1 * 37 = 87, and larger sums wrap at
  // 256.
  return uint8_t((x * (3 + band) + y * (5 + 2 * band) + ((x / 7) ^ (y / 11)) * 37) & 255);
}

// A w x h picture of the pattern: a georeferenced GeoTIFF (bands 3 or 4) or, with plain,
// a PNG without any georeference.
std::string MakePicture(const std::string& path, int w, int h, int bands, bool plain) {
  GDALAllRegister();
  // GDAL's PNG driver can only copy a finished dataset, so both kinds of picture are drawn in
  // memory first and then copied to their file format.
  GDALDatasetH ds = GDALCreate(GDALGetDriverByName("MEM"), "", w, h, bands, GDT_Byte, nullptr);
  if (!plain) {
    double gt[6] = {1000, 0.5, 0, 5000, 0, -0.5};
    GDALSetGeoTransform(ds, gt);
  }
  std::vector<uint8_t> row(static_cast<size_t>(w));
  for (int b = 0; b < bands; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(ds, b + 1);
    // GDAL numbers red, green, blue and alpha one after the other, so a fourth band is marked as
    // alpha.
    GDALSetRasterColorInterpretation(band, GDALColorInterp(GCI_RedBand + b));
    for (int y = 0; y < h; ++y) {
      // Alpha follows a ramp of its own, x + 2y modulo 256, so an RGBA source is mostly not
      // opaque.
      for (int x = 0; x < w; ++x) row[size_t(x)] = b == 3 ? uint8_t(x + 2 * y) : Pattern(b, x, y);
      EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, y, w, 1, row.data(), w, 1, GDT_Byte, 0, 0),
                CE_None);
    }
  }
  GDALDatasetH out = GDALCreateCopy(GDALGetDriverByName(plain ? "PNG" : "GTiff"), path.c_str(), ds,
                                    FALSE, nullptr, nullptr, nullptr);
  EXPECT_NE(out, nullptr);
  // Closing the copy flushes the file, which the caller opens as soon as the path is returned.
  GDALClose(out);
  GDALClose(ds);
  return path;
}

struct Rgba {
  bool ok = false;
  uint32_t w = 0, h = 0;
  std::vector<uint8_t> px;  // R, G, B, A rows from the top
};

Rgba Decode(const std::string& bytes) {
  Rgba out;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  // Asking for RGBA lets libpng expand palette and RGB tiles and add an alpha of 255 where the
  // file has none, so tiles of 8, 24 and 32 bits can be compared byte by byte.
  image.format = PNG_FORMAT_RGBA;
  out.w = image.width;
  out.h = image.height;
  out.px.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which the index arithmetic on px relies on. If
  // either step fails, ok stays false.
  out.ok = png_image_finish_read(&image, nullptr, out.px.data(), 0, nullptr) != 0;
  return out;
}

// Every member of an archive by name: the records as bytes, the images decoded.
struct Members {
  std::map<std::string, std::string> bytes;
  std::map<std::string, Rgba> images;
};
Members ReadMembers(const std::string& path) {
  Members m;
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  // An archive that does not open gives empty maps; a later lookup with at() then throws and fails
  // the test.
  if (!io->OpenRead(path, "mapa")) return m;
  for (const auto& [name, entry] : io->GetNameMap()) {
    std::string bytes;
    EXPECT_TRUE(io->ReadMemberBytes(name, bytes)) << name;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0)
      m.images[name] = Decode(bytes);
    // Images are kept here as raw bytes as well, so this map names every member and its size is
    // the member count of the archive.
    m.bytes[name] = bytes;
  }
  io->Close(true);
  return m;
}

// A bottom-up B, G, R bitmap of a decoded tile, rows padded to 4 bytes.
std::vector<uint8_t> BottomUpBGR(const Rgba& tile, size_t& stride) {
  // Rounds the row up to a multiple of 4: a tile 425 wide has 1275 bytes of pixels and a stride of
  // 1276.
  stride = (size_t(tile.w) * 3 + 3) / 4 * 4;
  // Padding bytes keep 0xEE, so code that took them for pixels would produce wrong colours instead
  // of passing by chance.
  std::vector<uint8_t> bits(stride * tile.h, 0xEE);
  for (uint32_t y = 0; y < tile.h; ++y)
    for (uint32_t x = 0; x < tile.w; ++x) {
      const uint8_t* p = &tile.px[(size_t(y) * tile.w + x) * 4];
      // The top row goes to the last row of the bitmap: with 625 rows, y = 0 lands in row 624.
      // Alpha is dropped, as the bitmap has no place for it.
      uint8_t* q = &bits[size_t(tile.h - 1 - y) * stride + 3 * size_t(x)];
      q[0] = p[2];
      q[1] = p[1];
      q[2] = p[0];
    }
  return bits;
}

TEST(IncrementalArchive, TwoLevelArchivesOfPlainPictures) {
  qvtest::TempDir dir;
  struct Case {
    int w, h, bands;
    int columns, rows, rootW, rootH;
    int32_t colour;
  };
  // One tile still gives two levels; a 1700 x 900 picture is cut 4 x 2 like the full
  // pyramid, its overview 425 x 225; an RGBA picture keeps 32-bit tiles.
  const Case cases[] = {{300, 200, 3, 1, 1, 150, 100, 24},
                        {1700, 900, 3, 4, 2, 425, 225, 24},
                        {1000, 300, 4, 2, 1, 500, 150, 32}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    // The RGBA picture is a georeferenced GeoTIFF: its archive is still in pixels.
    const std::string png =
        c.bands == 4 ? MakePicture(dir / "p.tif", c.w, c.h, c.bands, false)
                     : MakePicture(dir / ("p" + std::to_string(c.w) + ".png"), c.w, c.h, c.bands, true);
    MapArchiveCreate creator;
    ASSERT_TRUE(creator.New(png, 3, nullptr, {2, 3, 1})) << creator.GetErrorMessage();
    smrt::ref_ptr<qvma::MapArchive> archive = new qvma::MapArchive;
    ASSERT_TRUE(archive->OpenArchive(creator.GetArchiveName())) << creator.GetArchiveName();
    ASSERT_TRUE(archive->m_Info);
    EXPECT_EQ(archive->m_Info->m_nLevels, 2);
    EXPECT_EQ(archive->m_Info->m_nBuildMode, 2);
    EXPECT_EQ(archive->m_Info->m_nKind, 1);
    // The extent is counted in pixels from 0. The RGBA picture would otherwise span 1000 to 1500
    // in x, from its origin and its 0.5 pixel size.
    EXPECT_EQ(archive->GetExtent().XMin(), 0);
    EXPECT_EQ(archive->GetExtent().YMin(), 0);
    EXPECT_EQ(archive->GetExtent().XMax(), c.w);
    EXPECT_EQ(archive->GetExtent().YMax(), c.h);
    ASSERT_EQ(archive->m_Levels.size(), 2u);
    EXPECT_EQ(archive->m_Levels[1]->m_nColumns, uint32_t(c.columns));
    EXPECT_EQ(archive->m_Levels[1]->m_nRows, uint32_t(c.rows));

    const Members m = ReadMembers(creator.GetArchiveName());
    const Rgba& root = m.images.at("L00_X00_Y00.png");
    ASSERT_TRUE(root.ok);
    EXPECT_EQ(int(root.w), c.rootW);
    EXPECT_EQ(int(root.h), c.rootH);
    // The overview takes the picture's pixel under each of its pixels' centres.
    for (int v = 0; v < c.rootH; v += 7)
      for (int u = 0; u < c.rootW; u += 5) {
        // Maps the centre of an overview pixel back to the picture in whole numbers. With 1700
        // reduced to 425, u = 5 gives 11 * 1700 / 850 = 22, within the source pixels 20 to 23 that
        // it covers.
        const int x = (2 * u + 1) * c.w / (2 * c.rootW), y = (2 * v + 1) * c.h / (2 * c.rootH);
        for (int b = 0; b < 3; ++b)
          ASSERT_EQ(root.px[(size_t(v) * root.w + size_t(u)) * 4 + size_t(b)], Pattern(b, x, y))
              << u << "," << v;
      }
  }
}

// Builds an archive in one go, decodes its finest tiles, feeds them to a second builder as bitmaps
// and compares the two archives member by member. Create has to derive the coarser levels from the
// added tiles alone, so equal overviews show that both ways of building reduce alike.
TEST(IncrementalArchive, RebuiltTileByTileEqualsTheArchiveBuiltAtOnce) {
  qvtest::TempDir dir;
  struct Case {
    const char* name;
    int32_t colour;
    MapArchiveCreate::BuildModes modes;
    int bands;
    bool plain;
    bool coarserEqual;  // 8-bit averages match another table's cells, not compared
  };
  const Case cases[] = {{"pyramid", 5, {3, 3, 2}, 3, false, true},
                        {"photo", 3, {2, 3, 1}, 3, true, true},
                        {"rgba", 4, {3, 3, 2}, 4, false, true},
                        {"indexed", 2, {3, 3, 2}, 3, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = MakePicture(dir / (std::string(c.name) + (c.plain ? ".png" : ".tif")),
                                           1700, 1250, c.bands, c.plain);
    MapArchiveCreate first;
    ASSERT_TRUE(first.New(source, c.colour, nullptr, c.modes)) << first.GetErrorMessage();
    const Members original = ReadMembers(first.GetArchiveName());
    smrt::ref_ptr<qvma::MapArchive> archive = new qvma::MapArchive;
    ASSERT_TRUE(archive->OpenArchive(first.GetArchiveName()));
    const int32_t finest = archive->GetNumLevels() - 1;

    const std::string rebuilt = dir / (std::string(c.name) + "-copy.mapa");
    MapArchiveCreate creator;
    // The opened archive serves as the pattern for the new one, so no modes, size or extent are
    // passed here.
    ASSERT_TRUE(creator.CreateNewIndex(rebuilt, archive.get(), nullptr))
        << creator.GetErrorMessage();
    const qvma::LevelIndex& level = *archive->m_Levels[size_t(finest)];
    // Every tile of the finest level is added and none of the coarser ones, which are left to
    // Create.
    for (uint32_t r = 0; r < level.m_nRows; ++r)
      for (uint32_t col = 0; col < level.m_nColumns; ++col) {
        const Rgba& tile =
            original.images.at(qvma::TileMemberName(finest, int32_t(col), int32_t(r), "png"));
        size_t stride = 0;
        const std::vector<uint8_t> bits = BottomUpBGR(tile, stride);
        ASSERT_TRUE(creator.AddNewImage(finest, int32_t(col), int32_t(r), stride, bits.data()))
            << creator.GetErrorMessage();
      }
    ASSERT_TRUE(creator.Create(true)) << creator.GetErrorMessage();
    // After a successful Create no temporary file may remain beside the archive.
    EXPECT_TRUE(qvtest::StagedBeside(rebuilt).empty());

    const Members copy = ReadMembers(rebuilt);
    // Equal counts, together with each original name being found in the copy, mean that both
    // archives have the same set of names.
    ASSERT_EQ(copy.bytes.size(), original.bytes.size());
    for (const auto& [name, bytes] : original.bytes) {
      SCOPED_TRACE(name);
      ASSERT_EQ(copy.bytes.count(name), 1u);
      if (name.find(".png") == std::string::npos) {
        // Members that are not images must match byte for byte; the images are compared by their
        // decoded pixels instead.
        EXPECT_EQ(copy.bytes.at(name), bytes);
        continue;
      }
      // Compares the level part of the name, such as L02 when the finest level is 2.
      const bool isFinest = name.compare(0, 3, qvma::TileMemberName(finest, 0, 0, "").substr(0, 3)) == 0;
      // In the indexed case only the finest tiles are compared.
      if (!isFinest && !c.coarserEqual) continue;
      const Rgba& a = original.images.at(name);
      const Rgba& b = copy.images.at(name);
      ASSERT_TRUE(a.ok && b.ok);
      ASSERT_EQ(a.w, b.w);
      ASSERT_EQ(a.h, b.h);
      size_t differ = 0;
      for (size_t i = 0; i < a.px.size(); ++i) {
        // The rebuilt tiles are opaque; the source's alpha is its own.
        if (i % 4 == 3) {
          // The bitmaps carried no alpha, so a finest tile must come back as 255 throughout,
          // whatever the source had. Alpha in the coarser tiles is not compared.
          if (b.px[i] != 255 && isFinest) ++differ;
          continue;
        }
        if (a.px[i] != b.px[i]) ++differ;
      }
      // Differences are counted and reported once per tile, so a bad tile gives one message and
      // not thousands.
      EXPECT_EQ(differ, 0u);
    }
  }
}

TEST(IncrementalArchive, RefusalsAndUnfinishedBuildsLeaveNoFile) {
  qvtest::TempDir dir;
  const std::string out = dir / "new.mapa";
  {
    MapArchiveCreate c;
    EXPECT_FALSE(c.CreateNewIndex(out, nullptr, nullptr));
    EXPECT_EQ(c.GetErrorBase().GetError(), 15459);
    // An archive that was never opened is not null, so it passes the first check and is refused
    // for its level mode instead.
    smrt::ref_ptr<qvma::MapArchive> empty = new qvma::MapArchive;
    EXPECT_FALSE(c.CreateNewIndex(out, empty.get(), nullptr));
    EXPECT_EQ(c.GetErrorBase().GetError(), 15011);
    EXPECT_EQ(c.GetErrorBase().GetSubject(), "modelevel invalid");
    struct Bad {
      uint32_t level, tile, image, colour;
      const char* subject;
    };
    // The subject names the refused mode, so each row pins down one check: a tile mode of 4, an
    // image mode of 0, and colour modes of 0 and 7.
    for (const Bad& b : {Bad{3, 4, 2, 5, "modetile invalid"}, Bad{3, 3, 0, 5, "modeimage invalid"},
                         Bad{3, 3, 1, 0, "modecolour invalid"}, Bad{2, 3, 1, 7, "modecolour invalid"}}) {
      EXPECT_FALSE(c.CreateNewIndex(out, b.level, b.tile, b.image, b.colour, 100, 100, nullptr, 0,
                                    0, 100, 100));
      EXPECT_EQ(c.GetErrorBase().GetSubject(), b.subject);
    }
    // These four modes are accepted by a later call, which leaves the empty path as the cause of
    // the error.
    EXPECT_FALSE(c.CreateNewIndex("", 3, 3, 1, 3, 100, 100, nullptr, 0, 0, 100, 100));
    EXPECT_EQ(c.GetErrorBase().GetError(), 10021);
  }
  EXPECT_FALSE(fs::exists(out));

  // 3300 x 900: level 3 has 8 x 2 tiles; out-of-range tiles name level, column and row.
  {
    MapArchiveCreate c;
    ASSERT_TRUE(c.CreateNewIndex(out, 3, 3, 1, 3, 3300, 900, nullptr, 0, 0, 3300, 900))
        << c.GetErrorMessage();
    // The build goes to one temporary file beside the target, and the target's own name must not
    // appear before Create succeeds.
    EXPECT_EQ(qvtest::StagedBeside(out).size(), 1u);
    EXPECT_FALSE(fs::exists(out));
    std::vector<uint8_t> bits(1000 * 1000 * 3);
    // Levels run from 0 to 3 here, so level 4 has an error number of its own, apart from the one
    // for a column or row out of range.
    EXPECT_FALSE(c.AddNewImage(4, 0, 0, 1236, bits.data()));
    EXPECT_EQ(c.GetErrorBase().GetError(), 15457);
    EXPECT_EQ(c.GetErrorBase().GetSubject(), "Level 4, column 0, row 0");
    EXPECT_FALSE(c.AddNewImage(3, 8, 0, 1236, bits.data()));
    EXPECT_EQ(c.GetErrorBase().GetError(), 15458);
    // Column 3 exists on level 3, which has 8 columns, but not on level 1: the range is checked
    // against the level that was asked for.
    EXPECT_FALSE(c.AddNewImage(1, 3, 0, 1236, bits.data()));
    EXPECT_EQ(c.GetErrorBase().GetSubject(), "Level 1, column 3, row 0");
    // Nothing has been added: the coarser levels cannot be built, and nothing stays.
    EXPECT_FALSE(c.Create(false));
  }
  EXPECT_FALSE(fs::exists(out));
  EXPECT_TRUE(qvtest::StagedBeside(out).empty());

  // An existing archive stays until the new one is complete; a builder dropped half way
  // leaves it and no temporary file.
  std::ofstream(out) << "old";
  {
    MapArchiveCreate c;
    ASSERT_TRUE(c.CreateNewIndex(out, 2, 3, 1, 3, 300, 200, nullptr, 0, 0, 300, 200));
  }
  // The 3 bytes are the text written above: a builder destroyed without Create leaves the existing
  // file as it was and removes its temporary one.
  EXPECT_EQ(fs::file_size(out), 3u);
  EXPECT_TRUE(qvtest::StagedBeside(out).empty());
  {
    MapArchiveCreate c;
    ASSERT_TRUE(c.CreateNewIndex(out, 2, 3, 1, 3, 300, 200, nullptr, 0, 0, 300, 200));
    // A row of 300 pixels takes 900 bytes, already a multiple of 4, so the stride has no padding.
    std::vector<uint8_t> bits(size_t(900) * 200, 0);
    ASSERT_TRUE(c.AddNewImage(1, 0, 0, 900, bits.data()));
    EXPECT_TRUE(c.Create(true)) << c.GetErrorMessage();
  }
  const Members m = ReadMembers(out);
  // One tile of 300 x 200 and its overview: the old file has been replaced by a readable archive
  // of two levels.
  EXPECT_EQ(m.images.size(), 2u);
}

TEST(IncrementalArchive, TileColoursOfEightTwentyFourAndThirtyTwoBitArchives) {
  qvtest::TempDir dir;
  // Red-only, green-only and blue-only bitmaps (B, G, R bytes, bottom-up), the top row's
  // first pixel white: the tiles hold the colours in R, G, B order, opaque.
  struct Colour {
    uint8_t r, g, b;
  };
  // Colour modes 2, 3 and 4 give tiles of 8, 24 and 32 bits per pixel.
  for (uint32_t mode : {2u, 3u, 4u}) {
    for (const Colour& col : {Colour{255, 0, 0}, Colour{0, 255, 0}, Colour{0, 0, 255}}) {
      SCOPED_TRACE(std::to_string(mode) + ":" + std::to_string(col.r) + std::to_string(col.g));
      const std::string out = dir / ("c" + std::to_string(mode) + ".mapa");
      MapArchiveCreate c;
      ASSERT_TRUE(c.CreateNewIndex(out, 2, 3, 1, mode, 301, 7, nullptr, 0, 0, 301, 7));
      // The width of 301 makes padding necessary: 903 bytes become 904. A builder that ignored the
      // stride would slip by one byte with each row.
      const size_t stride = (301 * 3 + 3) / 4 * 4;
      std::vector<uint8_t> bits(stride * 7, 0);
      for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 301; ++x) {
          uint8_t* p = &bits[size_t(y) * stride + 3 * size_t(x)];
          p[0] = col.b;
          p[1] = col.g;
          p[2] = col.r;
        }
      // The bitmap is bottom-up, so its last row, 6, is the top of the picture. The white pixel
      // must therefore appear at (0, 0) of the tile; without the flip it would turn up in row 6.
      uint8_t* top = &bits[6 * stride];
      top[0] = top[1] = top[2] = 255;
      ASSERT_TRUE(c.AddNewImage(1, 0, 0, stride, bits.data())) << c.GetErrorMessage();
      ASSERT_TRUE(c.Create(true)) << c.GetErrorMessage();
      smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
      ASSERT_TRUE(io->OpenRead(out, "mapa"));
      std::string bytes;
      ASSERT_TRUE(io->ReadMemberBytes("L01_X00_Y00.png", bytes));
      // The options are process-wide and may have been changed by earlier code, so they are set
      // just before reading: indices are kept, the top row comes first, and red comes first.
      qvma::SetPNGOptionList(false, false, true, false);
      std::istringstream in(bytes);
      smrt::ref_ptr<qvma::ImageIOPNG> coder = new qvma::ImageIOPNG;
      smrt::ref_ptr<qvma::MapArchiveImage> image = coder->ReadPNG(in, nullptr, 0);
      ASSERT_TRUE(image);
      EXPECT_EQ(image->m_nBitsPerPixel, mode == 2 ? 8 : mode == 3 ? 24 : 32);
      // Rows padded to 4 bytes: 301 indices take 304, 903 bytes of RGB take 904, and 1204 bytes of
      // RGBA need no padding.
      EXPECT_EQ(image->RowBytes(), mode == 2 ? 304u : mode == 3 ? 904u : 1204u);
      const Rgba rgba = Decode(bytes);
      ASSERT_TRUE(rgba.ok);
      // 8-bit tiles hold the nearest colour of the default table, whose full red, green
      // and blue are 252.
      const int slack = mode == 2 ? 3 : 0;
      for (uint32_t y = 0; y < 7; ++y)
        for (uint32_t x = 0; x < 301; ++x) {
          const uint8_t* p = &rgba.px[(size_t(y) * 301 + x) * 4];
          const bool white = x == 0 && y == 0;
          ASSERT_NEAR(p[0], white ? 255 : col.r, slack) << x << "," << y;
          ASSERT_NEAR(p[1], white ? 255 : col.g, slack);
          ASSERT_NEAR(p[2], white ? 255 : col.b, slack);
          // Opaque in all three modes, although the bitmaps brought no alpha with them.
          ASSERT_EQ(p[3], 255);
        }
      io->Close(true);
    }
  }
}

TEST(IncrementalArchive, BlockLinesReachTheLogOnlyWhileDebugging) {
  qvtest::TempDir dir;
  const std::string png = MakePicture(dir / "p.png", 1700, 900, 3, true);
  // Builds the same archive at the given trace level with the log sent to a file, then counts the
  // lines that start with the block message.
  auto blockLines = [&](int level) {
    SetTraceLevel(level);
    RedirectLogStream(dir / "build.log");
    MapArchiveCreate creator;
    // Removes the archive left by the previous call, so that both builds start from the same
    // state.
    std::filesystem::remove(dir / "p.mapa");
    EXPECT_TRUE(creator.New(png, 3, nullptr, {2, 3, 1}));
    // The log stream is put back before the file is read, and the trace level is set to 3 again so
    // that the tests that follow are not affected.
    RestoreLogStream();
    SetTraceLevel(3);
    std::ifstream in(dir / "build.log");
    std::string line;
    int count = 0;
    while (std::getline(in, line)) count += line.rfind("Creating nyb, nxb : ", 0) == 0;
    return count;
  };
  // Level 3 must give no block line at all, while level 4 gives one for each finest tile.
  EXPECT_EQ(blockLines(3), 0);
  EXPECT_EQ(blockLines(4), 8);  // 4 x 2 finest tiles
}

}  // namespace incremental
