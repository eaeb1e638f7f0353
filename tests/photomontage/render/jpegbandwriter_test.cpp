// The chunked JPEG coder gives the file GDAL's JPEG driver writes from the whole bitmap,
// byte for byte, for pictures against and along the coder's 16-pixel units and 64-row
// chunks, for contents that reach the entropy coding's corners, and however its chunks are
// coded and its file written.
#include "photomontage/render/jpegbandwriter.h"

#include "foundation/images/geoimage.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

namespace {

enum class Content {
  Noise,    // coded bytes full of 0xFF to stuff, large values
  Flat,     // one colour: DC differences of 0 and end-of-block codes only
  Sparse,   // grey 8 by 8 blocks of a few cosines each: zero runs of every length
  Gradient,
};

// A pixel of its 8 by 8 block's sum of three cosines of the DCT's own, at frequencies and
// amplitudes drawn for the block.
uint8_t SparseBlockPixel(int32_t x, int32_t y) {
  std::mt19937 block(uint32_t(x / 8) * 7919u + uint32_t(y / 8) * 104729u);
  const double pi = 3.14159265358979;
  double v = 128;
  for (int i = 0; i < 3; ++i) {
    const int u = int(block() % 8), w = int(block() % 8);
    const double a = double(int(block() % 61) - 30);
    v += a * std::cos((2 * (x % 8) + 1) * u * pi / 16) * std::cos((2 * (y % 8) + 1) * w * pi / 16);
  }
  return uint8_t(std::clamp(v, 0.0, 255.0));
}

// B, G, R rows, top first.
std::vector<uint8_t> Pixels(int32_t w, int32_t h, Content content) {
  std::vector<uint8_t> p(size_t(w) * h * 3);
  std::mt19937 random(11);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      uint8_t* q = &p[(size_t(y) * w + x) * 3];
      switch (content) {
        case Content::Noise:
          for (int i = 0; i < 3; ++i) q[i] = uint8_t(random() >> 24);
          break;
        case Content::Flat: q[0] = 200, q[1] = 140, q[2] = 90; break;
        case Content::Sparse: q[0] = q[1] = q[2] = SparseBlockPixel(x, y); break;
        case Content::Gradient: q[0] = uint8_t(x * 255 / w), q[1] = uint8_t(y * 255 / h), q[2] = uint8_t((x + y) % 256); break;
      }
    }
  return p;
}

// The chunks coded in reverse order on `coders` threads, the file written beside them on
// `threads` threads.
bool WriteChunked(const std::string& path, int32_t w, int32_t h, const std::vector<uint8_t>& pixels,
                  unsigned coders, unsigned threads, std::string& error) {
  CJpegBandWriter jpeg;
  if (!jpeg.Begin(w, h, error)) return false;
  bool written = false;
  std::thread writer([&] { written = jpeg.Write(path, error, threads); });
  std::atomic<int32_t> next{jpeg.GetChunkCount() - 1};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < coders; ++t)
    workers.emplace_back([&] {
      for (int32_t c; (c = next.fetch_sub(1)) >= 0;)
        jpeg.CodeChunk(c, [&](int32_t y) { return &pixels[size_t(y) * w * 3]; });
    });
  for (std::thread& t : workers) t.join();
  writer.join();
  return written;
}

TEST(JpegBandWriter, TheFileIsGdalsForEverySizeContentAndNumberOfThreads) {
  struct Case {
    int32_t w, h;
    Content content;
  } cases[] = {
      {1, 1, Content::Noise},         {17, 5, Content::Noise},     {16, 64, Content::Flat},
      {1000, 65, Content::Sparse},   {333, 200, Content::Gradient}, {2, 130, Content::Noise},
      {129, 257, Content::Sparse},   {640, 192, Content::Noise},  {31, 16, Content::Gradient},
  };
  qvtest::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " content " + std::to_string(int(c.content)));
    const std::vector<uint8_t> pixels = Pixels(c.w, c.h, c.content);
    {
      qvma::GeoImage bmp;
      ASSERT_TRUE(bmp.Create(dir / "whole.bmp", c.w, c.h, 24, false));
      for (int32_t y = 0; y < c.h; ++y) ASSERT_TRUE(bmp.WriteScanLines123(y, 1, c.w * 3, &pixels[size_t(y) * c.w * 3]));
      bmp.Close();
    }
    qvma::GeoImage gdal;
    ASSERT_TRUE(gdal.CreateCopy(dir / "whole.bmp", dir / "gdal.jpg"));
    const std::string expected = qvtest::ReadAll(dir / "gdal.jpg");
    ASSERT_GT(expected.size(), 100u);
    for (const auto& [coders, threads] : {std::pair{1u, 1u}, std::pair{3u, 1u}, std::pair{3u, 4u}, std::pair{1u, 0u}}) {
      SCOPED_TRACE(std::to_string(coders) + " coders, " + std::to_string(threads) + " threads");
      std::string error;
      ASSERT_TRUE(WriteChunked(dir / "chunked.jpg", c.w, c.h, pixels, coders, threads, error)) << error;
      const std::string got = qvtest::ReadAll(dir / "chunked.jpg");
      ASSERT_EQ(got.size(), expected.size());
      EXPECT_TRUE(got == expected);
    }
  }
}

// A chunk given up on stops the file, which is not left behind, and says nothing of its
// own: the reason is the caller's.
TEST(JpegBandWriter, AnAbandonedChunkLeavesNoFile) {
  qvtest::TempDir dir;
  const std::vector<uint8_t> pixels = Pixels(100, 200, Content::Noise);
  CJpegBandWriter jpeg;
  std::string error;
  ASSERT_TRUE(jpeg.Begin(100, 200, error));
  ASSERT_TRUE(jpeg.CodeChunk(0, [&](int32_t y) { return &pixels[size_t(y) * 300]; }));
  jpeg.Abandon();
  EXPECT_FALSE(jpeg.Write(dir / "gone.jpg", error, 2));
  EXPECT_EQ(error, "");
  EXPECT_FALSE(std::filesystem::exists(dir / "gone.jpg"));
}

}  // namespace
