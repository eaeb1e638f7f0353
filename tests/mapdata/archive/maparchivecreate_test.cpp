/*
 * Builds archives from GeoTIFFs written on the spot and checks the result by two routes.
 * MapArchive and MapArchiveIO supply the records and the member positions, while DecodeMember
 * hands the stored bytes straight to libpng, so a fault shared by the archive's own writer and
 * reader still shows. Pattern gives the expected source pixels and SourceLines the expected
 * averaging, both computed apart from the creation code. Each test works in its own temporary
 * directory, where the archive lands beside its source image.
 */
#include "mapdata/archive/maparchivecreate.h"

#include "mapdata/archive/imageiopng.h"
#include "mapdata/archive/maparchive.h"
#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/archive/maparchiveio.h"
#include "mapdata/archive/maptile.h"
#include "mapview/progress/progresscallback.h"
#include "tests/support/stagedfiles.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using qvma::MapArchiveCreate;

// A pattern with structure at every scale, so averaging mistakes show.
uint8_t Pattern(int band, int x, int y) {
  // The factors differ between x and y and from band to band, so swapped axes or channels fail,
  // and the 7 x 11 blocks add sharp steps. Band 0 at (7, 0) gives 21 + 0 + 1 * 37 = 58; larger
  // sums wrap at 256.
  return uint8_t((x * (3 + band) + y * (5 + 2 * band) + ((x / 7) ^ (y / 11)) * 37) & 255);
}

// A georeferenced RGB GeoTIFF of w x h pixels made with GDAL, 0.5 m pixels from (1000, 5000).
std::string MakeGeoTiff(const std::string& path, int w, int h, int bands = 3) {
  // Drivers must be registered before GTiff can be looked up; repeating the call is harmless.
  GDALAllRegister();
  GDALDriverH driver = GDALGetDriverByName("GTiff");
  GDALDatasetH ds = GDALCreate(driver, path.c_str(), w, h, bands, GDT_Byte, nullptr);
  // GDAL's order is left x, pixel width, rotation, top y, rotation, pixel height; the height is
  // negative because rows run south.
  double gt[6] = {1000, 0.5, 0, 5000, 0, -0.5};
  GDALSetGeoTransform(ds, gt);
  std::vector<uint8_t> row(static_cast<size_t>(w));
  for (int b = 0; b < bands; ++b) {
    GDALRasterBandH band = GDALGetRasterBand(ds, b + 1);
    // GDAL numbers red, green and blue consecutively, so adding the band index names each one.
    GDALSetRasterColorInterpretation(band, GDALColorInterp(GCI_RedBand + b));
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) row[size_t(x)] = Pattern(b, x, y);
      EXPECT_EQ(GDALRasterIO(band, GF_Write, 0, y, w, 1, row.data(), w, 1, GDT_Byte, 0, 0),
                CE_None);
    }
  }
  // Closing flushes the raster to disk; until then the file may be incomplete for a reader.
  GDALClose(ds);
  return path;
}

// The defaults mean failure, so an early return reports ok as false. colourType holds the format
// flags of libpng's simplified interface, not the colour type number stored in a PNG header.
struct Png {
  bool ok = false;
  uint32_t w = 0, h = 0;
  int colourType = -1;
  std::vector<uint8_t> rgb;  // unpadded rows
};

// Decodes a member with libpng directly, independent of the archive's coder.
Png DecodeMember(const std::string& file, int64_t position, int64_t size) {
  Png out;
  std::ifstream in(file, std::ios::binary);
  in.seekg(position);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return out;
  // The stored format has to be saved here, because the next line overwrites it with the format
  // wanted for output. The buffer size below depends on that new format.
  out.colourType = int(image.format);
  image.format = PNG_FORMAT_RGB;
  out.w = image.width;
  out.h = image.height;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 asks for rows without padding, as the checks index them by width alone.
  out.ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
  return out;
}

// The 4.143 rule written out per target line, for the independent check: which source
// lines (child 0/1, line) a target line t of a tile of n lines uses.
std::vector<std::pair<int, int>> SourceLines(int t, int n0, int n1, int n) {
  if (t < n0 / 2) return {{0, 2 * t}, {0, 2 * t + 1}};
  if (n1 > 0 && t >= n - n1 / 2) {
    const int k = t - (n - n1 / 2), off = n1 % 2;
    return {{1, off + 2 * k}, {1, off + 2 * k + 1}};
  }
  // If there is no second child, this names one that does not exist, and the null check in the
  // caller fails the test.
  return {{0, n0 - 1}, {1, 0}};  // the seam
}

// Stores each report, so the checks can run after the build has returned. Both lists grow
// together.
class RecordingProgress : public CProgressCallback {
 public:
  void Progress(int percent, int, const std::string& text) override {
    percents.push_back(percent);
    texts.push_back(text);
  }
  std::vector<int> percents;
  std::vector<std::string> texts;
};

TEST(MapArchiveCreate, ArchiveNamesAndRefusals) {
  qvtest::TempDir dir;
  MapArchiveCreate c;
  c.Gen(dir / "area.tif");
  EXPECT_EQ(c.GetArchiveName(), dir / "area.mapa");
  c.Gen(dir / "area");
  // Without a dot there is no extension to replace, so mapa is appended as it is. The next case
  // shows that a dot in a directory name does not count.
  EXPECT_EQ(c.GetArchiveName(), dir / "areamapa");
  c.Gen(dir / "maps.old/area");
  EXPECT_EQ(c.GetArchiveName(), dir / "maps.old/areamapa");

  EXPECT_FALSE(c.New("", 5, nullptr));
  EXPECT_EQ(c.GetErrorBase().GetError(), 10021);
  EXPECT_FALSE(c.New(dir / "missing.tif", 5, nullptr));
  EXPECT_EQ(c.GetErrorBase().GetError(), 10002);
  const std::string tif = MakeGeoTiff(dir / "small.tif", 20, 10);
  // Modes 0 and 7 are refused although the source is good; the builds further down use 1 and 5.
  for (int mode : {0, 7}) {
    EXPECT_FALSE(c.New(tif, mode, nullptr));
    EXPECT_EQ(c.GetErrorBase().GetError(), 15011);
    EXPECT_EQ(c.GetErrorBase().GetSubject(), "modecolour invalid");
  }
  // A refused build leaves no archive behind, and a source without one counts as needing a
  // rebuild.
  EXPECT_FALSE(std::ifstream(dir / "small.mapa").good());
  EXPECT_TRUE(c.NeedsRebuild(tif));
}

// At 300 x 200 the image fits in one tile, so level 0 is both the root and the finest level. Its
// members are the information record, the tile's index record and the tile's image.
TEST(MapArchiveCreate, OneTileMapHoldsThreeMembers) {
  qvtest::TempDir dir;
  const std::string tif = MakeGeoTiff(dir / "one.tif", 300, 200);
  MapArchiveCreate c;
  RecordingProgress progress;
  ASSERT_TRUE(c.New(tif, 5, &progress)) << c.GetErrorMessage();
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  ASSERT_TRUE(io->OpenRead(dir / "one.mapa", "mapa"));
  std::vector<std::string> names;
  for (const auto& [name, entry] : io->GetNameMap()) names.push_back(name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"ArchiveInfo.mapx", "L00_X00_Y00.mapx", "L00_X00_Y00.png"}));
  EXPECT_FALSE(c.NeedsRebuild(tif));
  // Without this check, a build that reported nothing would let the loops below pass untested.
  ASSERT_FALSE(progress.texts.empty());
  for (int p : progress.percents) {
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 100);
  }
  // Progress texts may carry the file name but not the directory.
  for (const auto& t : progress.texts) EXPECT_EQ(t.find(dir.Path()), std::string::npos) << t;
  EXPECT_NE(
      std::find(progress.texts.begin(), progress.texts.end(), "one.tif - creating archive level 0"),
      progress.texts.end());
}

// The tile limit is 800 pixels. Two columns would be 850 wide, so there are four of 425; two rows
// of 625 fit.
TEST(MapArchiveCreate, LevelsMatchTheSourceAndTheAverages) {
  qvtest::TempDir dir;
  // 1700 x 1250: four columns of 425 and two rows of 625, then 2 x 1, then the root; odd
  // heights make seams at every level.
  const int W = 1700, H = 1250;
  const std::string tif = MakeGeoTiff(dir / "map.tif", W, H);
  MapArchiveCreate c;
  ASSERT_TRUE(c.New(tif, 5, nullptr)) << c.GetErrorMessage();
  const std::string archive = dir / "map.mapa";

  smrt::ref_ptr<qvma::MapArchive> reader = new qvma::MapArchive;
  ASSERT_TRUE(reader->OpenArchive(archive)) << reader->GetErrorBase().GetSubject();
  ASSERT_EQ(reader->GetNumLevels(), 3);
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  ASSERT_TRUE(io->OpenRead(archive, "mapa"));

  // Every tile member decodes with libpng; keep the pixels per level for the checks.
  std::vector<std::map<std::pair<int, int>, Png>> levels(3);
  int pngs = 0;
  for (const auto& [name, entry] : io->GetNameMap()) {
    // Index and information records are skipped. The length test comes first because substr would
    // throw on a wrapped start position.
    if (name.size() < 4 || name.substr(name.size() - 4) != ".png") continue;
    Png png = DecodeMember(archive, entry.first, entry.second);
    ASSERT_TRUE(png.ok) << name;
    EXPECT_EQ(png.colourType, int(PNG_FORMAT_RGB)) << name;
    int l, x, y;
    ASSERT_EQ(std::sscanf(name.c_str(), "L%02d_X%02d_Y%02d", &l, &x, &y), 3);
    levels[size_t(l)][{x, y}] = std::move(png);
    ++pngs;
  }
  // The levels hold 4 x 2, 2 x 1 and 1 x 1 tiles.
  EXPECT_EQ(pngs, 8 + 2 + 1);

  // The finest level is the source pixel for pixel.
  int y0 = 0;
  for (int row = 0; row < 2; ++row) {
    int x0 = 0;
    for (int col = 0; col < 4; ++col) {
      const Png& t = levels[2].at({col, row});
      ASSERT_EQ(t.w, 425u);
      ASSERT_EQ(t.h, 625u);
      for (uint32_t y = 0; y < t.h; ++y)
        for (uint32_t x = 0; x < t.w; ++x)
          for (int b = 0; b < 3; ++b)
            ASSERT_EQ(t.rgb[(y * t.w + x) * 3 + b], Pattern(b, x0 + int(x), y0 + int(y)))
                << col << "," << row << " " << x << "," << y;
      // The origin moves by the width of the decoded tile, keeping x0 at the source column where
      // the next tile begins.
      x0 += int(t.w);
    }
    y0 += 625;
  }

  // Each coarser tile is the 2 x 2 means of its children, within 1.
  for (int level = 1; level >= 0; --level) {
    // Each tile is compared with the decoded tiles one level finer, not with the source, so
    // rounding does not add up over the levels.
    for (const auto& [pos, t] : levels[size_t(level)]) {
      const auto& finer = levels[size_t(level) + 1];
      const auto at = pos;  // clang 14 cannot capture a structured binding
      // Children of (x, y) sit at (2x, 2y) up to (2x + 1, 2y + 1). A null result is normal at the
      // edge of the map: the root has no lower children, since level 1 is one row high.
      auto child = [&](int dx, int dy) -> const Png* {
        auto it = finer.find({2 * at.first + dx, 2 * at.second + dy});
        return it == finer.end() ? nullptr : &it->second;
      };
      const Png* tl = child(0, 0);
      const Png* tr = child(1, 0);
      const Png* bl = child(0, 1);
      ASSERT_NE(tl, nullptr);
      for (int y = 0; y < int(t.h); ++y) {
        const auto rows = SourceLines(y, int(tl->h), bl ? int(bl->h) : 0, int(t.h));
        for (int x = 0; x < int(t.w); ++x) {
          const auto cols = SourceLines(x, int(tl->w), tr ? int(tr->w) : 0, int(t.w));
          for (int b = 0; b < 3; ++b) {
            int sum = 0;
            for (const auto& [cy, ly] : rows) {
              for (const auto& [cx, lx] : cols) {
                const Png* src = child(cx, cy);
                ASSERT_NE(src, nullptr);
                sum += src->rgb[(size_t(ly) * src->w + size_t(lx)) * 3 + size_t(b)];
              }
            }
            const int got = t.rgb[(size_t(y) * t.w + size_t(x)) * 3 + size_t(b)];
            // The mean is taken unrounded, and the tolerance of 1 accepts rounding either way.
            ASSERT_NEAR(got, sum / 4.0, 1.0) << "level " << level << " at " << x << "," << y;
          }
        }
      }
    }
  }

  // The information record of the creation.
  const qvma::MapArchiveInfo& info = *reader->m_Info;
  EXPECT_EQ(info.m_nTilesAcross, 4);
  EXPECT_EQ(info.m_nTilesDown, 2);
  EXPECT_EQ(info.m_nTileWidth, 425);
  EXPECT_EQ(info.m_nTileHeight, 625);
  EXPECT_EQ(info.m_nSourceWidth, W);
  EXPECT_EQ(info.m_nKind, 2);
  EXPECT_EQ(info.m_nColourMode, 3);  // an RGB source normalises mode 5 to 3
  EXPECT_EQ(info.m_nMaxTilePixels, 800);
  EXPECT_DOUBLE_EQ(info.m_Region.XMin(), 1000);
  EXPECT_DOUBLE_EQ(info.m_Region.YMax(), 5000);
  // 1250 rows of 0.5 m put the southern edge at 4375.
  EXPECT_DOUBLE_EQ(info.m_Region.YMin(), 5000 - 0.5 * H);

  int32_t n[5];
  EXPECT_EQ(qvma::MapArchive::ProbeArchive(archive, &n[0], &n[1], &n[2], &n[3], &n[4]), 23);
  // The probe's counts are levels, tiles across, tiles down, source width and source height.
  EXPECT_EQ(std::vector<int32_t>(n, n + 5), (std::vector<int32_t>{3, 4, 2, W, H}));
}

// The band limit should affect how much is read at a time and not the result, so the two archives
// must agree byte for byte. The sources are copies under different names, which means a source
// name stored in the archive would also fail the comparison.
TEST(MapArchiveCreate, NarrowBandGivesTheSameArchive) {
  qvtest::TempDir dir;
  const std::string wide = MakeGeoTiff(dir / "wide.tif", 3300, 900);
  const std::string narrow = dir / "narrow.tif";
  std::filesystem::copy_file(wide, narrow);
  MapArchiveCreate whole, chunked;
  ASSERT_TRUE(whole.New(wide, 5, nullptr)) << whole.GetErrorMessage();
  chunked.m_nBandLimit = 1;  // one tile column a read
  ASSERT_TRUE(chunked.New(narrow, 5, nullptr)) << chunked.GetErrorMessage();
  EXPECT_EQ(qvtest::ReadAll(dir / "wide.mapa"), qvtest::ReadAll(dir / "narrow.mapa"));
  // A finished build leaves no staged file next to the archive.
  EXPECT_TRUE(qvtest::StagedBeside(dir / "narrow.mapa").empty());
}

TEST(MapArchiveCreate, FailedBuildLeavesTheOldArchive) {
  qvtest::TempDir dir;
  // An image without georeference cannot become a map archive.
  GDALAllRegister();
  const std::string path = dir / "plain.tif";
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), 50, 50, 3, GDT_Byte, nullptr);
  GDALClose(ds);
  // The older file need not be a real archive; it is there so that any write to it can be seen.
  dir.Write("plain.mapa", "an older archive");
  MapArchiveCreate c;
  EXPECT_FALSE(c.New(path, 5, nullptr));
  EXPECT_NE(c.GetErrorBase().GetError(), 0);
  EXPECT_EQ(qvtest::ReadAll(dir / "plain.mapa"), "an older archive");
}

// At 900 pixels wide the image splits into two tiles of 450, so there is a level 1 with source
// pixels and a root made from it.
TEST(MapArchiveCreate, PaletteSourceKeepsIndicesAtTheFinestLevel) {
  qvtest::TempDir dir;
  const std::string path = dir / "pal.tif";
  GDALAllRegister();
  GDALDatasetH ds =
      GDALCreate(GDALGetDriverByName("GTiff"), path.c_str(), 900, 300, 1, GDT_Byte, nullptr);
  double gt[6] = {0, 1, 0, 300, 0, -1};
  GDALSetGeoTransform(ds, gt);
  GDALColorTableH table = GDALCreateColorTable(GPI_RGB);
  for (int i = 0; i < 256; ++i) {
    GDALColorEntry e{short(i), short(255 - i), short((i * 7) & 255), 255};
    GDALSetColorEntry(table, i, &e);
  }
  GDALRasterBandH band = GDALGetRasterBand(ds, 1);
  GDALSetRasterColorTable(band, table);
  // GDAL keeps its own copy of the table in the band, so this one is still the caller's to
  // destroy.
  GDALDestroyColorTable(table);
  std::vector<uint8_t> row(900);
  for (int y = 0; y < 300; ++y) {
    for (int x = 0; x < 900; ++x) row[size_t(x)] = uint8_t((x / 3 + y) & 255);
    ASSERT_EQ(GDALRasterIO(band, GF_Write, 0, y, 900, 1, row.data(), 900, 1, GDT_Byte, 0, 0),
              CE_None);
  }
  GDALClose(ds);

  MapArchiveCreate c;
  ASSERT_TRUE(c.New(path, 1, nullptr)) << c.GetErrorMessage();
  smrt::ref_ptr<qvma::MapArchiveIO> io = new qvma::MapArchiveIO;
  ASSERT_TRUE(io->OpenRead(dir / "pal.mapa", "mapa"));
  qvma::SetPNGOptionList(false, false, true, false);
  smrt::ref_ptr<qvma::MapArchiveImage> fine = io->ReadPNG("L01_X01_Y00.png", nullptr, 0);
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->m_nPixelFormat, qvma::kColourIndex);
  // Tile X01 begins at source column 450, where row 0 holds 450 / 3 + 0 = 150.
  EXPECT_EQ(fine->m_pData[0], uint8_t((450 / 3) & 255));  // the source's own index
  // Entries are packed with red highest: index 10 was given red 10, green 255 - 10 = 245 and blue
  // 10 * 7 = 70.
  EXPECT_EQ(fine->m_Palette->m_entries[10], (10u << 16) | (245u << 8) | 70u);
  smrt::ref_ptr<qvma::MapArchiveImage> root = io->ReadPNG("L00_X00_Y00.png", nullptr, 0);
  ASSERT_TRUE(root);
  EXPECT_EQ(root->m_nPixelFormat, qvma::kColourIndex);
  // The root is half of 900 pixels wide. Its format and width are checked but not its indices,
  // which come from reduction and need not match the source.
  EXPECT_EQ(root->m_nWidth, 450u);
}

}  // namespace
