/*
 * Compares the hatch images with a pattern computed pixel by pixel, at three stages: the stored
 * PNG as libpng sees it, the decoded and recoloured QImage, and a polygon filled with the image as
 * a texture. The stored files draw their pattern in a marker colour, which is exchanged for the
 * requested one after decoding. PatternAt is the common yardstick for all three, so an error in it
 * would show up in several tests at once.
 */
#include "foundation/ui/gdihatch.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "tests/support/qtapp.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstring>

namespace {

// The pattern of hatch style n at pixel (x, y), first row at the top, as the images are
// described: two-pixel bars across and down the middle (rows and columns 8 and 9 counted
// from 1) and two-pixel diagonals that join up when the 16 x 16 tiles are laid side by side.
bool PatternAt(int n, int x, int y) {
  const bool across = y == 7 || y == 8;
  const bool down = x == 7 || x == 8;
  // The remainder 0 stands for sums 0 and 16, which carries the two-pixel line across the tile's
  // corners.
  const bool rising = (x + y) % 16 == 15 || (x + y) % 16 == 0;   // lower left to upper right
  // Adding 16 keeps the left side from going negative, where % would give a negative remainder. At
  // (0, 15) it gives 1, the corner pixel that continues the neighbouring tile's line.
  const bool falling = (x - y + 16) % 16 == 0 || (x - y + 16) % 16 == 1;
  switch (n) {
    case 0: return across;
    case 1: return down;
    case 2: return rising;
    case 3: return falling;
    case 4: return across || down;
    default: return rising || falling;
  }
}

// The file as libpng reads it: no expansion, so the palette, its transparency and the
// one-bit indices are seen as stored.
struct RawPng {
  // Becomes true only after the whole file has been read, so a failed decode cannot pass for an
  // empty image.
  bool ok = false;
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colourType = 0;
  std::vector<png_color> palette;
  std::vector<png_byte> alpha;
  std::vector<std::vector<int>> index;  // [row][column]
};

struct MemReader {
  // Not owned; the bytes must outlive the decoding.
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

void ReadMem(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<MemReader*>(png_get_io_ptr(png));
  // png_error does not return: it jumps back to the setjmp in DecodeWithLibpng, so the copy below
  // never runs past the end of the data.
  if (r->at + n > r->bytes->size()) png_error(png, "short read");
  std::memcpy(out, r->bytes->data() + r->at, n);
  r->at += n;
}

RawPng DecodeWithLibpng(const std::vector<uint8_t>& bytes) {
  RawPng out;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  MemReader reader{&bytes};
  std::vector<std::vector<png_byte>> rows;
  // Zero on the first pass. When libpng reports an error, control arrives here a second time with
  // a nonzero value, and the caller gets a result whose ok is false. It has to stand before the
  // first read call.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return RawPng{};
  }
  png_set_read_fn(png, &reader, ReadMem);
  png_read_info(png, info);
  out.width = png_get_image_width(png, info);
  out.height = png_get_image_height(png, info);
  out.bitDepth = png_get_bit_depth(png, info);
  out.colourType = png_get_color_type(png, info);
  png_colorp pal = nullptr;
  int count = 0;
  // The entries are copied because libpng owns this memory and frees it with the read structure.
  if (png_get_PLTE(png, info, &pal, &count)) out.palette.assign(pal, pal + count);
  png_bytep trans = nullptr;
  int transCount = 0;
  // The transparency list may be shorter than the palette; entries beyond its end are opaque. That
  // is why the test below looks at a second alpha value only if there is one.
  if (png_get_tRNS(png, info, &trans, &transCount, nullptr))
    out.alpha.assign(trans, trans + transCount);
  rows.assign(out.height, std::vector<png_byte>(png_get_rowbytes(png, info)));
  std::vector<png_bytep> ptrs;
  for (auto& r : rows) ptrs.push_back(r.data());
  png_read_image(png, ptrs.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  for (auto& r : rows) {
    std::vector<int> idx;
    // The leftmost pixel is the highest bit of its byte: x = 10 is in byte 1, shifted right by 5.
    for (png_uint_32 x = 0; x < out.width; ++x) idx.push_back((r[x / 8] >> (7 - x % 8)) & 1);
    out.index.push_back(idx);
  }
  out.ok = true;
  return out;
}

TEST(HatchImages, SixFilesAreOneBitPalettesWithTheMarkerAndTheirPatterns) {
  for (int n = 0; n <= 5; ++n) {
    CGdiHatch hatch;
    ASSERT_NE(hatch.HatchImage(n, 0xFF102030), nullptr) << n;
    // The block still holds the marker even though another colour was requested, because
    // recolouring changes the decoded image and not the file's bytes.
    RawPng raw = DecodeWithLibpng(hatch.GetBlock());
    ASSERT_TRUE(raw.ok) << n;
    EXPECT_EQ(raw.width, 16u);
    EXPECT_EQ(raw.height, 16u);
    EXPECT_EQ(raw.bitDepth, 1);
    EXPECT_EQ(raw.colourType, PNG_COLOR_TYPE_PALETTE);
    ASSERT_EQ(raw.palette.size(), 2u);
    EXPECT_EQ(raw.palette[0].red, 255);
    EXPECT_EQ(raw.palette[0].green, 255);
    EXPECT_EQ(raw.palette[0].blue, 255);
    EXPECT_EQ(raw.palette[1].red, 65);  // the marker A, B, C
    EXPECT_EQ(raw.palette[1].green, 66);
    EXPECT_EQ(raw.palette[1].blue, 67);
    ASSERT_GE(raw.alpha.size(), 1u);
    EXPECT_EQ(raw.alpha[0], 0);  // the ground is transparent
    if (raw.alpha.size() > 1) {
      EXPECT_EQ(raw.alpha[1], 255);
    }
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        ASSERT_EQ(raw.index[y][x], PatternAt(n, x, y) ? 1 : 0) << n << " " << x << "," << y;
  }
  // The diagonals run corner to corner.
  EXPECT_TRUE(PatternAt(2, 0, 15) && PatternAt(2, 15, 0) && !PatternAt(2, 0, 14));
  EXPECT_TRUE(PatternAt(3, 0, 0) && PatternAt(3, 15, 15) && !PatternAt(3, 15, 0));
}

TEST(HatchImages, DecodeRecolouredToTheRequestedColour) {
  plat::ScopedScriptedMessages messages;
  // Includes a half-transparent colour, the marker itself and a colour of all zeros. The second
  // must come out as 0xFFFF0000 and the last as opaque black.
  const uint32_t colours[] = {0xFF2080C0, 0x80FF0000, 0xFF414243, 0x00000000};
  for (uint32_t argb : colours) {
    for (int n = 0; n <= 5; ++n) {
      CGdiHatch hatch;
      QImage* image = hatch.HatchImage(n, argb);
      ASSERT_NE(image, nullptr);
      ASSERT_EQ(image->size(), QSize(16, 16));
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
          QRgb p = image->pixel(x, y);
          if (PatternAt(n, x, y)) {
            // Only the colour's red, green and blue are used; the pattern is opaque.
            ASSERT_EQ(p, 0xFF000000u | (argb & 0xFFFFFFu)) << n << " " << x << "," << y;
          } else {
            ASSERT_EQ(qAlpha(p), 0) << n << " " << x << "," << y;
          }
        }
    }
  }
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(HatchImages, StylesBeyondFiveAndMissingResources) {
  plat::ScopedScriptedMessages messages;
  CGdiHatch hatch;
  EXPECT_EQ(hatch.m_nResourceBase, 270);
  EXPECT_EQ(hatch.m_bSwapColour, 0);
  EXPECT_EQ(hatch.m_crSwapFrom, 0x010101u);
  EXPECT_EQ(hatch.m_crSwapTo, 0x010101u);
  EXPECT_EQ(hatch.GetImage(), nullptr);
  // A style above 5 yields null without any message, unlike a resource that cannot be found.
  EXPECT_EQ(hatch.HatchImage(6, 0xFF000000), nullptr);
  EXPECT_TRUE(messages->Texts().empty());

  // Moves the lookup to a number with no image. The loader and the hatch each report the failure,
  // in that order, and neither image nor bytes are left behind.
  hatch.m_nResourceBase = 900;
  EXPECT_EQ(hatch.HatchImage(0, 0xFF000000), nullptr);
  EXPECT_EQ(messages->Texts(),
            (std::vector<std::string>{"CGdiplusImageResource::Load() - Failed to find resource",
                                      "CGdiHatch::HatchImage() - Failure loading hatch image."}));
  EXPECT_EQ(hatch.GetImage(), nullptr);
  EXPECT_TRUE(hatch.GetBlock().empty());
}

TEST(ImageResource, SwapOffDecodesUnchangedAndASecondLoadReplacesTheFirst) {
  CGdiplusImageResource res;
  ASSERT_TRUE(res.Load("270"));
  // No swap has been asked for, so the marker 65, 66, 67 shows through as 0x414243.
  EXPECT_EQ(res.GetImage()->pixel(0, 7), 0xFF414243u);
  EXPECT_EQ(qAlpha(res.GetImage()->pixel(0, 0)), 0);
  const std::vector<uint8_t> first = res.GetBlock();
  // 270 has the bar across, set at (0, 7), and 271 the bar down, set at (7, 0). The pixel that was
  // set before is now transparent, so nothing of the first image remains.
  ASSERT_TRUE(res.Load("271"));
  EXPECT_NE(res.GetBlock(), first);
  EXPECT_EQ(res.GetImage()->pixel(7, 0), 0xFF414243u);
  EXPECT_EQ(qAlpha(res.GetImage()->pixel(0, 7)), 0);
}

TEST(ImageResource, SwapTakesTheFirstMarkerEntryOrEveryEntryOfAnotherColour) {
  QImage image(2, 1, QImage::Format_Indexed8);
  image.setColorTable({qRgb(1, 2, 3), qRgb(65, 66, 67), qRgba(65, 66, 67, 128), qRgb(1, 2, 3)});
  QImage copy = image;
  // For the marker the search ends at the first match: entry 1 turns blue, entry 2 with the same
  // red, green and blue stays, and the count is 1.
  EXPECT_EQ(CGdiplusImageResource::SwapColour(copy, 0x414243, 0x0000FF), 1);
  EXPECT_EQ(copy.colorTable()[1], qRgb(0, 0, 255));
  EXPECT_EQ(copy.colorTable()[2], qRgba(65, 66, 67, 128));
  copy = image;
  // For another colour both matching entries, 0 and 3, are changed, and the count is 2.
  EXPECT_EQ(CGdiplusImageResource::SwapColour(copy, 0x010203, 0xFFFFFF), 2);
  EXPECT_EQ(copy.colorTable()[0], qRgb(255, 255, 255));
  EXPECT_EQ(copy.colorTable()[3], qRgb(255, 255, 255));
  QImage rgb(2, 2, QImage::Format_RGB32);  // no colour table: nothing to recolour
  rgb.fill(qRgb(65, 66, 67));
  EXPECT_EQ(CGdiplusImageResource::SwapColour(rgb, 0x414243, 0), 0);
  EXPECT_EQ(rgb.pixel(0, 0), qRgb(65, 66, 67));
}

TEST(HatchImages, TextureFillTilesThePatternInDevicePixels) {
  // 70 x 40 is no multiple of 16, so the fill has to cut the last tile in both directions, after 6
  // columns and 8 rows.
  QImage canvas(70, 40, QImage::Format_ARGB32);
  canvas.fill(qRgb(255, 255, 255));
  CGdiHatch hatch;
  QImage* tile = hatch.HatchImage(4, 0xFF0000C0);
  ASSERT_NE(tile, nullptr);
  {
    QPainter painter(&canvas);
    plat::DC dc(&painter);
    // Smoothing would blend pixels along the polygon's edge, and the exact comparison below would
    // fail there.
    dc.GpSetSmoothing(false);
    plat::GpPoint pts[] = {{0, 0}, {70, 0}, {70, 40}, {0, 40}};
    dc.GpFillPolygon(*tile, pts, 4);
  }
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 70; ++x) {
      // The tiles start at the canvas origin, so the remainder by 16 gives the place within the
      // tile. Where the pattern is transparent, the white canvas must show.
      QRgb want = PatternAt(4, x % 16, y % 16) ? qRgb(0, 0, 0xC0) : qRgb(255, 255, 255);
      ASSERT_EQ(canvas.pixel(x, y), want) << x << "," << y;
    }
}

}  // namespace
