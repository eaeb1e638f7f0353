/*
 * Rotates pictures with RotateInto and checks the pixels three ways: against scipy, in-place
 * against separate destinations, and one core against several. Each coded pixel names the place it
 * came from, so comparing values also compares positions. FillCoded writes the codes, CodeAt reads
 * them back, and Pixels takes the whole buffer for byte-for-byte comparison. ScipyRotation passes
 * the codes through raw files to a Python script. The last test covers cases without a reference
 * picture: tiny angles, a quarter turn, other depths and the transparent colour.
 */
#include "foundation/images/dibimage.h"

#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// A 24-bit picture whose every pixel encodes its own column and row: code = x + 1024 y,
// stored as blue = low byte, green, red = high byte.
void FillCoded(CDIBImage& im, int32_t w, int32_t h) {
  ASSERT_TRUE(im.CreateImage(24, w, h, 0));
  for (int32_t y = 0; y < h; ++y) {
    uint8_t* row = im.GetImageRow(y);
    for (int32_t x = 0; x < w; ++x) {
      // Pixel (5, 3) gets 5 + 3072 = 3077, stored as blue 5, green 12, red 0. Codes stay unique
      // while the width is at most 1024 and the height at most 16384, beyond which 24 bits
      // overflow.
      const uint32_t code = static_cast<uint32_t>(x) + 1024u * static_cast<uint32_t>(y);
      row[3 * x] = code & 0xff;
      row[3 * x + 1] = (code >> 8) & 0xff;
      row[3 * x + 2] = (code >> 16) & 0xff;
    }
  }
}

uint32_t CodeAt(const CDIBImage& im, int32_t x, int32_t y) {
  const uint8_t* p = im.GetImageRow(y) + 3 * x;
  return p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16);
}

std::vector<uint8_t> Pixels(const CDIBImage& im) {
  return {im.GetBits(), im.GetBits() + static_cast<size_t>(im.GetRowLength()) * im.GetHeight()};
}

// scipy.ndimage.affine_transform (order 0) of the coded picture, top row first.
std::vector<int32_t> ScipyRotation(const CDIBImage& im, double angle, uint32_t fill) {
  qvtest::TempDir dir;
  const int32_t w = im.GetWidth(), h = im.GetHeight();
  std::vector<int32_t> codes(static_cast<size_t>(w) * h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) codes[static_cast<size_t>(y) * w + x] = CodeAt(im, x, y);
  {
    // The inner block closes the stream, so the data is on disk before Python reads it.
    std::ofstream f(dir / "in.raw", std::ios::binary);
    f.write(reinterpret_cast<const char*>(codes.data()),
            static_cast<std::streamsize>(codes.size() * 4));
  }
  char args[256];
  std::snprintf(args, sizeof args, " rotate %s %s %d %d %.9f %u", (dir / "in.raw").c_str(),
                (dir / "out.raw").c_str(), w, h, angle, fill);
  const std::string cmd = std::string("/usr/bin/python3 ") + QV_IMAGEREF_SCRIPT + std::string(args);
  // EXPECT rather than ASSERT, because ASSERT macros cannot be used in a function that returns a
  // value.
  EXPECT_EQ(std::system(cmd.c_str()), 0)
      << cmd << " (python3-scipy comes with scripts/install-deps.sh)";
  const std::string out = qvtest::ReadAll(dir / "out.raw");
  std::vector<int32_t> result(codes.size());
  // Output of the wrong size is not copied; the result then stays all zeros and the caller counts
  // mismatches.
  if (out.size() == result.size() * 4) std::memcpy(result.data(), out.data(), out.size());
  return result;
}

// True when v lies more than 0.01 from a rounding tie and more than one pixel inside.
bool Clear(double v, int32_t size) {
  // 3.495 is refused, being 0.005 from the tie at 3.5, while 3.2 passes. With size 800, v must
  // also lie between 1 and 798.
  const double f = v - std::floor(v);
  return std::fabs(f - 0.5) > 0.01 && v > 1.0 && v < size - 2.0;
}

TEST(DIBRotateTest, MatchesScipyAffineTransformSeparateAndInPlace) {
  struct Case {
    int32_t w, h;
    float angle;
  };
  for (const Case& c : {Case{800, 3500, 5.0f}, Case{800, 3500, -5.0f}, Case{300, 200, 30.0f}}) {
    CDIBImage src, dst, inPlace;
    FillCoded(src, c.w, c.h);
    FillCoded(inPlace, c.w, c.h);
    ASSERT_TRUE(dst.CreateImage(24, c.w, c.h, 1));
    const uint32_t fill = CodeAt(src, 0, c.h - 1);  // the first stored pixel
    src.RotateInto(dst, c.angle);
    // The source is its own destination here, so pixels still to be read must not be lost to ones
    // already written.
    inPlace.RotateInto(inPlace, c.angle);
    EXPECT_EQ(Pixels(dst), Pixels(inPlace)) << c.angle;
    const std::vector<int32_t> ref = ScipyRotation(src, c.angle, fill);
    const double a = c.angle * 0.0174532925199433, cs = std::cos(a), sn = std::sin(a);
    size_t compared = 0, wrong = 0;
    for (int32_t j = 0; j < c.h; ++j)
      for (int32_t i = 0; i < c.w; ++i) {
        // Maps destination pixel (i, j) back to its source position. At 5 degrees (100, 200) comes
        // from about (117.05, 190.52), so the nearest source pixel is (117, 191).
        const double u = i * cs + j * sn, v = j * cs - i * sn;
        // Near a tie, tiny arithmetic differences may pick another neighbour, and near the border
        // fill and picture meet; neither would show a wrong rotation.
        if (!Clear(u, c.w) || !Clear(v, c.h)) continue;
        ++compared;
        if (static_cast<int32_t>(CodeAt(dst, i, j)) != ref[static_cast<size_t>(j) * c.w + i])
          ++wrong;
      }
    // Keeps the test from passing because nearly everything was skipped: 300 x 200 needs more than
    // 15000 compared pixels.
    EXPECT_GT(compared, static_cast<size_t>(c.w) * c.h / 4) << c.angle;
    EXPECT_EQ(wrong, 0u) << c.w << " x " << c.h << " at " << c.angle;
  }
}

TEST(DIBRotateTest, AllCoresEqualOneCore) {
  for (float angle : {2.5f, -7.0f}) {
    CDIBImage src, one, many, inOne, inMany;
    FillCoded(src, 700, 500);
    // In-place runs overwrite their input, so each needs its own coded picture.
    FillCoded(inOne, 700, 500);
    FillCoded(inMany, 700, 500);
    ASSERT_TRUE(one.CreateImage(24, 700, 500, 1));
    ASSERT_TRUE(many.CreateImage(24, 700, 500, 1));
    src.RotateInto(one, angle, 1);
    src.RotateInto(many, angle, 0);
    inOne.RotateInto(inOne, angle, 1);
    inMany.RotateInto(inMany, angle, 0);
    EXPECT_EQ(Pixels(one), Pixels(many));
    EXPECT_EQ(Pixels(inOne), Pixels(inMany));
    EXPECT_EQ(Pixels(one), Pixels(inOne));
  }
}

TEST(DIBRotateTest, TinyAnglesDepthsAndTransparency) {
  CDIBImage im;
  FillCoded(im, 40, 30);
  const std::vector<uint8_t> before = Pixels(im);
  // Across 40 pixels this angle shifts a position by less than a millionth of a pixel, so no byte
  // may change.
  im.RotateInto(im, 0.00000005f);
  EXPECT_EQ(Pixels(im), before);

  // A quarter turn about the top-left corner: from column 2 on every source lies above the
  // picture (column 1 reads row -0.5, which truncates to 0).
  im.RotateInto(im, 90.0f);
  // Taken from the saved copy, since im has been overwritten by the turn.
  const uint32_t fill = before[0] | (uint32_t{before[1]} << 8) | (uint32_t{before[2]} << 16);
  for (int32_t j = 0; j < 30; ++j)
    for (int32_t i = 2; i < 40; ++i) ASSERT_EQ(CodeAt(im, i, j), fill) << i << "," << j;

  // 32 bits and mixed depths draw nothing.
  CDIBImage deep, deepOut, narrow;
  ASSERT_TRUE(deep.CreateImage(32, 20, 20, 2, 1, 2, 3));
  ASSERT_TRUE(deepOut.CreateImage(32, 20, 20, 1));
  ASSERT_TRUE(narrow.CreateImage(8, 20, 20, 1));
  const std::vector<uint8_t> white32 = Pixels(deepOut), white8 = Pixels(narrow);
  deep.RotateInto(deepOut, 10.0f);
  im.RotateInto(narrow, 10.0f);
  EXPECT_EQ(Pixels(deepOut), white32);
  EXPECT_EQ(Pixels(narrow), white8);

  // Source pixels of the transparent colour keep what the destination had.
  CDIBImage src, dst;
  ASSERT_TRUE(src.CreateImage(24, 16, 16, 2, 10, 20, 30));
  // Offset 2 is the red byte. This pixel alone differs from the transparent colour, so it alone
  // may reach dst.
  src.GetImageRow(5)[3 * 5 + 2] = 200;  // one pixel with another red
  src.m_transparentColour = true;
  src.m_transparentRed = 10, src.m_transparentGreen = 20, src.m_transparentBlue = 30;
  ASSERT_TRUE(dst.CreateImage(24, 16, 16, 0));
  // At angle 0 each pixel maps to itself, which leaves transparency as the only thing that can
  // hold a pixel back.
  src.RotateInto(dst, 0.0f);
  for (int32_t j = 0; j < 16; ++j)
    for (int32_t i = 0; i < 16; ++i)
      EXPECT_EQ(dst.GetImageRow(j)[3 * i + 2], i == 5 && j == 5 ? 200 : 0) << i << "," << j;

  // 8 bits copy the index, the transparent index included.
  CDIBImage p8, q8;
  ASSERT_TRUE(p8.CreateImage(8, 10, 10, 0));
  ASSERT_TRUE(q8.CreateImage(8, 10, 10, 1));
  std::memset(p8.GetImageRow(2), 7, 10);
  p8.RotateInto(q8, 0.0f);
  EXPECT_EQ(q8.GetImageRow(2)[4], 7);
  EXPECT_EQ(q8.GetImageRow(3)[4], p8.GetImageRow(3)[4]);
}

}  // namespace
