/*
 * Checks the PNG coder against libpng used directly: one helper makes the input streams and
 * another decodes what the coder wrote, so a mistake made alike in reading and writing cannot
 * cancel itself out. Row order, padding, colour order and filler come from a process-wide option
 * list. A test therefore sets the list before it reads, and the setting stays in force for a later
 * write in the same test.
 */
#include "mapdata/archive/imageiopng.h"

#include "mapdata/archive/maparchiveimage.h"
#include "mapdata/objects/options.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using qvma::ImageIOPNG;
using qvma::MapArchiveImage;

// A PNG made by libpng directly, independent of the coder under test.
std::string MakePng(uint32_t w, uint32_t h, int colourType, int bitDepth,
                    const std::vector<uint8_t>& pixels, int paletteEntries = 0) {
  // No error handler or jump point is set, so a libpng error ends the test program; the arguments
  // must describe a picture libpng accepts.
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep d, png_size_t n) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(d), n);
      },
      nullptr);
  png_set_IHDR(png, info, w, h, bitDepth, colourType, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // At least one element, so the vector is never empty. Entry i is (i, 2i, 3i), which makes entry
  // 3 the colour 3, 6, 9 that the palette test looks for.
  std::vector<png_color> pal(paletteEntries ? paletteEntries : 1);
  for (int i = 0; i < paletteEntries; ++i) pal[i] = {png_byte(i), png_byte(2 * i), png_byte(3 * i)};
  if (paletteEntries) png_set_PLTE(png, info, pal.data(), paletteEntries);
  png_write_info(png, info);
  // The pixels must be h whole rows without padding: 6 bytes for two RGB rows of one pixel give 3
  // bytes a row.
  const size_t rowBytes = pixels.size() / h;
  for (uint32_t y = 0; y < h; ++y) png_write_row(png, const_cast<uint8_t*>(&pixels[y * rowBytes]));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

struct Decoded {
  uint32_t w = 0, h = 0;
  int colourType = -1, paletteCount = 0;
  std::vector<uint8_t> rows;  // unpadded
};

// Asks libpng for no conversion, so the rows hold the samples as the file stores them: palette
// indices stay indices and the channel order is the file's.
Decoded DecodeWithLibpng(const std::string& bytes) {
  Decoded d;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  struct Src {
    const std::string* s;
    size_t at;
  } src{&bytes, 0};
  png_set_read_fn(png, &src, [](png_structp p, png_bytep d, png_size_t n) {
    auto* s = static_cast<Src*>(png_get_io_ptr(p));
    std::memcpy(d, s->s->data() + s->at, n);
    s->at += n;
  });
  png_read_info(png, info);
  d.w = png_get_image_width(png, info);
  d.h = png_get_image_height(png, info);
  d.colourType = png_get_color_type(png, info);
  png_colorp pal = nullptr;
  // Without a palette chunk the count stays 0.
  if (png_get_valid(png, info, PNG_INFO_PLTE)) png_get_PLTE(png, info, &pal, &d.paletteCount);
  const size_t rb = png_get_rowbytes(png, info);
  d.rows.resize(rb * d.h);
  for (uint32_t y = 0; y < d.h; ++y) png_read_row(png, &d.rows[y * rb], nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return d;
}

// With no buffer given, the coder provides the memory. A test that wants to look at the error
// passes its own coder, since the local one is gone when the function returns.
smrt::ref_ptr<MapArchiveImage> Read(const std::string& bytes, void* buffer = nullptr,
                                    size_t size = 0, ImageIOPNG* coder = nullptr) {
  std::istringstream in(bytes);
  smrt::ref_ptr<ImageIOPNG> own = new ImageIOPNG;
  return (coder ? coder : own.get())->ReadPNG(in, buffer, size);
}

// A row of one RGB pixel is 3 bytes. Packing 4 pads it to 4 with a zero byte, while packing 0
// leaves it at 3 as a packing of 1 would.
TEST(ImageIOPNG, RowAlignmentFollowsPacking) {
  const std::string png = MakePng(1, 2, PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 40, 50, 60});
  qvma::SetPNGOptionList(false, false, true, false, 0, 4);
  smrt::ref_ptr<MapArchiveImage> img = Read(png);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->m_nPixelFormat, qvma::kRGB);
  EXPECT_EQ(img->RowBytes(), 4u);
  const uint8_t want4[] = {10, 20, 30, 0, 40, 50, 60, 0};
  EXPECT_EQ(std::memcmp(img->m_pData, want4, 8), 0);

  qvma::SetPNGOptionList(false, false, true, false, 0, 0);
  img = Read(png);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->RowBytes(), 3u);
  const uint8_t want1[] = {10, 20, 30, 40, 50, 60};
  EXPECT_EQ(std::memcmp(img->m_pData, want1, 6), 0);
}

TEST(ImageIOPNG, BottomUpRowsAndBlueFirst) {
  const std::string png = MakePng(1, 2, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
  qvma::SetPNGOptionList(false, false, false, true, 0, 1);
  smrt::ref_ptr<MapArchiveImage> img = Read(png);
  ASSERT_TRUE(img);
  const uint8_t want[] = {6, 5, 4, 3, 2, 1};  // last row first, each pixel B, G, R
  EXPECT_EQ(std::memcmp(img->m_pData, want, 6), 0);
  EXPECT_EQ(img->m_nPixelFormat, qvma::kRGB);  // the number does not record the order

  // Writing with TOPDOWN false gives the picture back in its first order.
  img->m_nPixelFormat = qvma::kBGR;
  // The format was set to kBGR by hand because the reader reports kRGB even for blue-first pixels.
  // The writer takes the byte order from that number and the row order from the option list still
  // in force.
  std::ostringstream out;
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  ASSERT_TRUE(coder->WritePNG(out, img.get()));
  const Decoded d = DecodeWithLibpng(out.str());
  EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(d.rows, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
}

TEST(ImageIOPNG, FillerByteAfterEachPixel) {
  const std::string png = MakePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6});
  // A filler of 2 puts a byte of 255 after each pixel, which turns RGB into kRGBA. Two pixels then
  // fill 8 bytes, so packing 4 adds nothing.
  qvma::SetPNGOptionList(false, false, true, false, 2, 4);
  smrt::ref_ptr<MapArchiveImage> img = Read(png);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->m_nPixelFormat, qvma::kRGBA);
  const uint8_t want[] = {1, 2, 3, 255, 4, 5, 6, 255};
  EXPECT_EQ(std::memcmp(img->m_pData, want, 8), 0);
}

TEST(ImageIOPNG, PaletteImagesKeepOrExpandTheirIndices) {
  const std::string png = MakePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 3}, 4);
  qvma::SetPNGOptionList(false, false, true, false);
  smrt::ref_ptr<MapArchiveImage> img = Read(png);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->m_nPixelFormat, qvma::kColourIndex);
  EXPECT_EQ(img->m_pData[0], 1);
  EXPECT_EQ(img->m_pData[1], 3);
  // Palette entries hold red in the high byte: entry 3 is (3, 6, 9). The file has only 4 entries,
  // and the rest up to 255 read as zero.
  EXPECT_EQ(img->m_Palette->m_entries[3], 0x030609u);
  EXPECT_EQ(img->m_Palette->m_entries[4], 0u);
  EXPECT_EQ(img->m_Palette->m_entries[255], 0u);

  std::ostringstream out;
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  ASSERT_TRUE(coder->WritePNG(out, img.get()));
  const Decoded d = DecodeWithLibpng(out.str());
  EXPECT_EQ(d.colourType, PNG_COLOR_TYPE_PALETTE);
  // The writer stores the whole table of 256 entries, not the 4 that the source had.
  EXPECT_EQ(d.paletteCount, 256);

  qvma::SetPNGOptionList(true, false, true, true);
  img = Read(png);
  ASSERT_TRUE(img);
  EXPECT_EQ(img->m_nPixelFormat, qvma::kRGB);
  // Indices 1 and 3 expand to (1, 2, 3) and (3, 6, 9), each stored in reverse. The palette itself
  // keeps its red-first order, as the check on entry 1 shows.
  const uint8_t want[] = {3, 2, 1, 9, 6, 3};  // blue first
  EXPECT_EQ(std::memcmp(img->m_pData, want, 6), 0);
  EXPECT_EQ(img->m_Palette->m_entries[1], 0x010203u);
}

TEST(ImageIOPNG, RefusedStreams) {
  qvma::SetPNGOptionList(false, false, true, false);
  const std::string rgb = MakePng(2, 2, PNG_COLOR_TYPE_RGB, 8, std::vector<uint8_t>(12, 7));
  struct Case {
    const char* what;
    std::string bytes;
    // Null where the text is not compared; the truncated stream is checked by error number and
    // place alone.
    const char* subject;
  };
  const std::vector<Case> cases = {
      {"grey", MakePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {1, 2}), "Image not index, RGB or RGBA"},
      {"16 bit", MakePng(1, 1, PNG_COLOR_TYPE_RGB, 16, std::vector<uint8_t>(6, 1)),
       "Image not unsigned byte"},
      {"not png", "GIF89a and so on", "Check signature"},
      {"short", "\x89PNG", "Check signature"},
      {"truncated", rgb.substr(0, rgb.size() - 20), nullptr},
  };
  for (const auto& c : cases) {
    smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
    EXPECT_FALSE(Read(c.bytes, nullptr, 0, coder.get())) << c.what;
    EXPECT_EQ(coder->GetErrorBase().GetError(), 10024) << c.what;
    if (c.subject) {
      EXPECT_EQ(coder->GetErrorBase().GetSubject(), c.subject) << c.what;
    }
    EXPECT_EQ(coder->GetErrorBase().GetWhere(), "ImageIOPNG::ReadPNG()");
  }

  // A caller's buffer one byte short is refused with the needed size.
  std::vector<uint8_t> buffer(15);
  // Two RGB pixels take 6 bytes, padded to 8, and two rows make 16. The call with four options
  // thus packs rows to 4 bytes.
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  EXPECT_FALSE(Read(rgb, buffer.data(), buffer.size(), coder.get()));
  EXPECT_EQ(coder->GetErrorBase().GetSubject(), "Buffer size 15 too small, need 16 bytes for data");
}

TEST(ImageIOPNG, DecodesIntoTheCallersBuffer) {
  const std::string rgb =
      MakePng(2, 2, PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  qvma::SetPNGOptionList(false, false, true, false);
  // Filled with a value the picture does not contain, so the zeros expected at the end of each row
  // prove that the decoder writes the padding too.
  std::vector<uint8_t> buffer(16, 0xEE);
  smrt::ref_ptr<MapArchiveImage> img = Read(rgb, buffer.data(), buffer.size());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->m_pData, buffer.data());
  // Cleared before the image is released, because the memory belongs to the vector.
  img->m_bOwnsData = false;  // the caller keeps its buffer
  const uint8_t want[] = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0};
  EXPECT_EQ(std::memcmp(buffer.data(), want, 16), 0);
}

TEST(ImageIOPNG, WriteRefusals) {
  smrt::ref_ptr<ImageIOPNG> coder = new ImageIOPNG;
  std::ostringstream out;
  EXPECT_FALSE(coder->WritePNG(out, nullptr));
  EXPECT_EQ(coder->GetErrorBase().GetSubject(), "Image or data is NULL");
  smrt::ref_ptr<MapArchiveImage> img = new MapArchiveImage;
  img->SetImage(1, 1, 1234, 4, new uint8_t[4]{});
  // The same coder is used again: the second refusal must replace the number and subject left by
  // the first.
  EXPECT_FALSE(coder->WritePNG(out, img.get()));
  EXPECT_EQ(coder->GetErrorBase().GetError(), 10025);
  EXPECT_EQ(coder->GetErrorBase().GetSubject(), "ColourType invalid");
}

}  // namespace
