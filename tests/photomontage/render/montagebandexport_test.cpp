// Band-by-band exports: the bands' rows land where their offsets put them, the composite
// step runs on every band, the file is the same on one core and on all, its world file
// gives photograph pixels, and a failure leaves nothing behind and an old file as it was.
#include "photomontage/render/montagebandexport.h"

#include "foundation/images/dibimage.h"
#include "foundation/images/geoimage.h"
#include "platform/paths.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// Band k's picture: red = row from the top of the whole picture, green = column, blue = k.
CMontageBandExport PatternExport(int32_t width, int32_t height, int32_t rows) {
  CMontageBandExport e;
  e.m_nWidth = width, e.m_nHeight = height;
  e.m_Bands = EvenExportBands(height, rows);
  e.m_Prepare = [&bands = e.m_Bands, width](size_t k, CDIBImage& p, std::string&) {
    const CMontageExportBand& b = bands[k];
    if (!p.CreateImage(24, width, b.height, 1)) return false;
    for (int32_t y = 0; y < b.height; ++y) {
      uint8_t* row = p.GetImageRow(y);
      for (int32_t x = 0; x < width; ++x) {
        row[3 * x] = uint8_t(k), row[3 * x + 1] = uint8_t(x), row[3 * x + 2] = uint8_t(b.offset + y);
      }
    }
    return true;
  };
  return e;
}

struct Read {
  int width = 0, height = 0;
  double transform[6] = {};
  std::vector<uint8_t> r, g, b;
};

Read ReadBack(const std::string& path) {
  GDALAllRegister();
  Read out;
  GDALDatasetH ds = GDALOpen(path.c_str(), GA_ReadOnly);
  if (!ds) return out;
  out.width = GDALGetRasterXSize(ds), out.height = GDALGetRasterYSize(ds);
  GDALGetGeoTransform(ds, out.transform);
  const size_t n = size_t(out.width) * out.height;
  std::vector<uint8_t>* planes[3] = {&out.r, &out.g, &out.b};
  for (int i = 0; i < 3 && GDALGetRasterCount(ds) >= 3; ++i) {
    planes[i]->resize(n);
    if (GDALRasterIO(GDALGetRasterBand(ds, i + 1), GF_Read, 0, 0, out.width, out.height,
                     planes[i]->data(), out.width, out.height, GDT_Byte, 0, 0) != CE_None)
      planes[i]->clear();
  }
  GDALClose(ds);
  return out;
}

std::vector<std::string> Files(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(MontageBandExport, BandsCoverThePictureFromTheTop) {
  struct Case {
    int32_t height, rows;
    std::vector<int32_t> offsets, heights;
  } cases[] = {{10, 4, {0, 4, 8}, {4, 4, 2}}, {8, 8, {0}, {8}}, {3, 0, {0, 1, 2}, {1, 1, 1}}};
  for (const Case& c : cases) {
    const auto bands = EvenExportBands(c.height, c.rows);
    ASSERT_EQ(bands.size(), c.offsets.size()) << c.height;
    for (size_t i = 0; i < bands.size(); ++i) {
      EXPECT_EQ(bands[i].offset, c.offsets[i]);
      EXPECT_EQ(bands[i].height, c.heights[i]);
      // Counted up from the bottom edge.
      EXPECT_EQ(bands[i].upper, c.height - c.offsets[i]);
      EXPECT_EQ(bands[i].lower, c.height - c.offsets[i] - c.heights[i]);
    }
  }
}

TEST(MontageBandExport, RowsLandAtTheirOffsetsWithAPixelWorldFileOnAnyNumberOfCores) {
  qvtest::TempDir dir;
  const int32_t W = 37, H = 23;
  std::string files[2];
  for (unsigned threads : {1u, 0u}) {
    CMontageBandExport e = PatternExport(W, H, 5);
    e.m_nThreads = threads;
    // The composite step darkens the first column of every band.
    e.m_Composite = [](size_t, CDIBImage& p, int32_t left, int32_t) {
      if (left > 0) return;
      for (int32_t y = 0; y < p.GetHeight(); ++y) p.GetImageRow(y)[0] = 255;
    };
    const std::string out = dir / (threads == 1 ? "one.png" : "all.png");
    std::string error;
    ASSERT_TRUE(e.Write(out, error)) << error;
    files[threads == 1 ? 0 : 1] = qvtest::ReadAll(out);
    const Read r = ReadBack(out);
    ASSERT_EQ(r.width, W);
    ASSERT_EQ(r.height, H);
    const double expected[6] = {0, 1, 0, double(H), 0, -1};
    for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(r.transform[i], expected[i]) << i;
    ASSERT_EQ(r.r.size(), size_t(W) * H);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const size_t i = size_t(y) * W + x;
        ASSERT_EQ(r.r[i], y) << x << "," << y;
        ASSERT_EQ(r.g[i], x) << x << "," << y;
        ASSERT_EQ(r.b[i], x == 0 ? 255 : y / 5) << x << "," << y;
      }
    // The world file's six lines, beside the picture under its own name.
    const std::string world = qvtest::ReadAll(out.substr(0, out.size() - 4) + ".wld");
    EXPECT_NE(world.find("0.5"), std::string::npos) << world;
    EXPECT_NE(world.find(std::to_string(H - 1) + ".5"), std::string::npos) << world;
  }
  EXPECT_EQ(files[0], files[1]);
  EXPECT_EQ(Files(dir.Path()), (std::vector<std::string>{"all.png", "all.wld", "one.png", "one.wld"}));
}

// A JPEG export is the file a whole bitmap of the same bands copied by GDAL's JPEG driver
// gives (as exports were made before), byte for byte with its world file, on one core and
// on all: on a picture whose sides are no multiple of the coder's 16-pixel units, of
// noise that the entropy coding feels, in bands whose rows the coder's chunks straddle,
// with a composite step that paints across its strips of columns.
TEST(MontageBandExport, AJpegIsTheFileGdalWritesFromTheWholeBitmap) {
  qvtest::TempDir dir;
  const int32_t W = 1003, H = 517;
  std::vector<uint8_t> noise(size_t(W) * H * 3);
  std::mt19937 random(7);
  for (uint8_t& v : noise) v = uint8_t(random() >> 24);
  auto make = [&](unsigned threads) {
    CMontageBandExport e;
    e.m_nWidth = W, e.m_nHeight = H;
    e.m_Bands = EvenExportBands(H, 37);
    e.m_nThreads = threads;
    e.m_Prepare = [&, bands = &e.m_Bands](size_t k, CDIBImage& p, std::string&) {
      const CMontageExportBand& b = (*bands)[k];
      if (!p.CreateImage(24, W, b.height, 1)) return false;
      for (int32_t y = 0; y < b.height; ++y)
        std::copy_n(&noise[size_t(b.offset + y) * W * 3], size_t(W) * 3, p.GetImageRow(y));
      return true;
    };
    // A smooth diagonal stripe over the noise, from the bands' rows counted upward.
    e.m_Composite = [W, bands = &e.m_Bands](size_t k, CDIBImage& p, int32_t left, int32_t right) {
      const CMontageExportBand& b = (*bands)[k];
      for (int32_t y = 0; y < p.GetHeight(); ++y)
        for (int32_t x = std::max(left, 0); x <= std::min(right, W - 1); ++x) {
          const int32_t up = b.upper - 1 - y;
          if (std::abs(x - 2 * up) < 60) std::fill_n(p.GetImageRow(y) + 3 * x, 3, uint8_t(40 + up % 200));
        }
    };
    return e;
  };
  std::string error;
  ASSERT_TRUE(make(1).Write(dir / "whole.bmp", error)) << error;
  qvma::GeoImage gdal;
  ASSERT_TRUE(gdal.CreateCopy(dir / "whole.bmp", dir / "gdal.jpg"));
  const std::string expected = qvtest::ReadAll(dir / "gdal.jpg");
  ASSERT_GT(expected.size(), 1000u);
  for (unsigned threads : {1u, 0u, 3u}) {
    SCOPED_TRACE(threads);
    const std::string out = dir / ("view" + std::to_string(threads) + ".JPG");
    CMontageBandExport e = make(threads);
    // Strips of columns where the caller says they may be cut, one column wide too.
    if (threads == 3) e.m_Cuts = {100, 101, 700, 5000};
    ASSERT_TRUE(e.Write(out, error)) << error;
    EXPECT_TRUE(qvtest::ReadAll(out) == expected);
    EXPECT_EQ(qvtest::ReadAll(dir / ("view" + std::to_string(threads) + ".wld")), qvtest::ReadAll(dir / "gdal.wld"));
  }
  // A band that cannot be made stops the JPEG too, leaving nothing and the old file.
  const std::string old = dir.Write("old.jpg", "the old picture");
  CMontageBandExport e = make(0);
  auto prepare = e.m_Prepare;
  e.m_Prepare = [prepare](size_t k, CDIBImage& p, std::string& text) {
    if (k == 9) return text = "no band", false;
    return prepare(k, p, text);
  };
  error.clear();
  EXPECT_FALSE(e.Write(old, error));
  EXPECT_EQ(error, "no band");
  EXPECT_EQ(qvtest::ReadAll(old), "the old picture");
  EXPECT_FALSE(std::filesystem::exists(dir / "old.wld"));
  const std::vector<std::string> files = Files(dir.Path());
  EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& f) { return f.find("old") != std::string::npos; }), 1);
}

TEST(MontageBandExport, AFailureLeavesNoFileAndTheOldOneAsItWas) {
  qvtest::TempDir dir;
  const std::string out = dir / "view.png";
  const std::string old = dir.Write("view.png", "the old picture");
  // A band that cannot be made stops the export with its reason.
  CMontageBandExport e = PatternExport(20, 20, 4);
  auto prepare = e.m_Prepare;
  e.m_Prepare = [prepare](size_t k, CDIBImage& p, std::string& error) {
    if (k == 3) return error = "no band", false;
    return prepare(k, p, error);
  };
  std::string error;
  EXPECT_FALSE(e.Write(out, error));
  EXPECT_EQ(error, "no band");
  EXPECT_EQ(qvtest::ReadAll(old), "the old picture");
  EXPECT_EQ(Files(dir.Path()), std::vector<std::string>{"view.png"});
  // A band of the wrong size is refused rather than written skewed.
  CMontageBandExport skewed = PatternExport(20, 20, 4);
  auto good = skewed.m_Prepare;
  skewed.m_Prepare = [good](size_t k, CDIBImage& p, std::string& error) {
    return good(k, p, error) && (k != 1 || p.CreateImage(24, 19, 4, 1));
  };
  error.clear();
  EXPECT_FALSE(skewed.Write(out, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(qvtest::ReadAll(old), "the old picture");
  EXPECT_EQ(Files(dir.Path()), std::vector<std::string>{"view.png"});
  // A folder that cannot be written in (a plain file where the folder should be, which
  // stops root as well): a message and nothing made.
  const std::string notFolder = dir.Write("notafolder", "x");
  CMontageBandExport r = PatternExport(10, 10, 4);
  error.clear();
  EXPECT_FALSE(r.Write(notFolder + "/view.png", error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(Files(dir.Path()), (std::vector<std::string>{"notafolder", "view.png"}));
}

}  // namespace
