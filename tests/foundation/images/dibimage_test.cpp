/*
 * Checks the in-memory bitmap class in 8, 24 and 32 bits: creating and filling, converting between
 * depths, saving and opening files, scaling, copying and turning grey. Pixels are stored blue
 * first, in rows padded to four bytes. 8-bit images hold indices into a colour table, so several
 * tests compare table entries as well as pixels. Failures come back as false with a number in
 * m_nError, and some also show a message, which the scripted message box collects for checking.
 */
#include "foundation/images/dibimage.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <vector>

namespace {

TEST(DIBImageTest, FileTypesAndExtensions) {
  struct Case {
    const char* path;
    int type;
    const char* world;
  };
  // The type comes from the extension, without regard to case. The dot in "maps.old/a" belongs to
  // the folder, so that file has no extension and gets type 0.
  const Case cases[] = {{"a.BMP", 1, "bpw"}, {"a.jpeg", 2, "jgw"},   {"a.JFIF", 2, "jgw"},
                        {"a.gif", 3, "gfw"}, {"x/a.Tiff", 4, "tfw"}, {"a.png", 5, "pgw"},
                        {"a.txt", 0, ""},    {"maps.old/a", 0, ""}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetImageFileType(c.path), c.type) << c.path;
    EXPECT_EQ(GetWorldFileExtension(c.path), c.world) << c.path;
  }
  EXPECT_EQ(GetImageExtensionOfType(2), "jpg");
  EXPECT_EQ(GetImageExtensionOfType(6), "");
}

TEST(DIBImageTest, CreateImageSizesDepthsAndFills) {
  plat::ScopedScriptedMessages box;
  CDIBImage im;
  // A width of 0 becomes 4, giving rows of 4 * 3 = 12 bytes. The fill argument 2 takes the colour
  // that follows it as red, green, blue; 1 fills white, 0 black and -1 leaves zeros.
  ASSERT_TRUE(im.CreateImage(24, 0, 3, 2, 10, 20, 30));
  EXPECT_EQ(im.GetWidth(), 4);
  EXPECT_EQ(im.GetRowLength(), 12);
  EXPECT_EQ(im.GetOrientation(), 2);
  EXPECT_EQ(im.GetRow(0)[0], 30);  // blue first
  EXPECT_EQ(im.GetRow(2)[11], 10);
  ASSERT_TRUE(im.CreateImage(16, 5, 5, 1));
  EXPECT_EQ(im.GetBPP(), 8);
  ASSERT_EQ(box->Texts().size(), 1u);
  EXPECT_EQ(
      box->Texts()[0],
      "Only images with 8,24 or 32-bit colour depth are supported.\n\nContinuing with 8-bit.");
  // Five 8-bit pixels take 5 bytes, padded to 8.
  EXPECT_EQ(im.GetRowLength(), 8);
  EXPECT_EQ(im.GetRow(0)[0], 215);  // white of the 6-level cube
  ASSERT_TRUE(im.CreateImage(32, 3, 2, 0));
  EXPECT_EQ(im.GetRow(1)[3], 255);  // black with an opaque alpha
  EXPECT_EQ(im.GetRow(1)[2], 0);
}

// A picture made again without a fill is all zero whatever it held, at its new size, in
// the memory it had when the size is the same.
TEST(DIBImageTest, CreateImageAgainIsZeroedInItsOwnMemoryAtTheSameSize) {
  struct Case {
    int32_t bits, width, height;
    // The 8-bit case needs as many bytes as the first image: 111 pixels and 37 * 3 both pad to
    // rows of 112. It must still take the new dimensions and be zeroed, but whether the memory is
    // reused is not checked there.
    bool same;
  } cases[] = {{24, 37, 5, true}, {24, 38, 5, false}, {24, 37, 4, false}, {8, 111, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits " + std::to_string(c.width) + " x " + std::to_string(c.height));
    CDIBImage im;
    ASSERT_TRUE(im.CreateImage(24, 37, 5, -1));
    // Dirties the padding too, so any byte that is not cleared by the second call is counted as
    // missing.
    std::fill_n(im.GetBits(), size_t(im.GetRowLength()) * 5, uint8_t(0xAB));
    const uint8_t* before = im.GetBits();
    ASSERT_TRUE(im.CreateImage(c.bits, c.width, c.height, -1));
    EXPECT_EQ(im.GetWidth(), c.width);
    EXPECT_EQ(im.GetHeight(), c.height);
    const size_t bytes = size_t(im.GetRowLength()) * c.height;
    EXPECT_EQ(std::count(im.GetBits(), im.GetBits() + bytes, 0), std::ptrdiff_t(bytes));
    if (c.same) EXPECT_EQ(im.GetBits(), before);
  }
}

TEST(DIBImageTest, ColourCubes) {
  RGBQuad t[256];
  FillColourCubePalette(t);
  // The index is (blue * 6 + green) * 6 + red with levels 0 to 5 in steps of 51. Entry 1 is
  // therefore the first red step, 6 the first green and 36 the first blue, while 215 is white.
  EXPECT_EQ(t[1].rgbRed, 51);
  EXPECT_EQ(t[6].rgbGreen, 51);
  EXPECT_EQ(t[36].rgbBlue, 51);
  EXPECT_EQ(t[215].rgbRed, 255);
  EXPECT_EQ(t[216].rgbBlue, 255);
  FillSmallColourCubePalette(t);
  // The small cube has five levels in steps of 63, so blue advances every 25 entries and the last
  // one, 124, reaches 4 * 63 = 252. Full white follows at 125.
  EXPECT_EQ(t[1].rgbRed, 63);
  EXPECT_EQ(t[25].rgbBlue, 63);
  EXPECT_EQ(t[124].rgbGreen, 252);
  EXPECT_EQ(t[125].rgbGreen, 255);
}

TEST(DIBImageTest, OnePureColourConvertsWithTheAdaptivePalette) {
  CDIBImage rgb;
  ASSERT_TRUE(rgb.CreateImage(24, 7, 5, 2, 201, 102, 53));
  CDIBImage idx;
  ASSERT_TRUE(idx.CreateFrom(8, &rgb, true, true, true, false));
  RGBQuad t[256];
  idx.GetColourTable(t);
  // The small cube keeps entries 0 to 124, and the picture's own colours start at 125. Their
  // components come out as multiples of 8: 201 gives 200, 102 gives 96 and 53 gives 48.
  EXPECT_EQ(t[125].rgbRed, 200);
  EXPECT_EQ(t[125].rgbGreen, 96);
  EXPECT_EQ(t[125].rgbBlue, 48);
  for (int e = 126; e <= 235; ++e) EXPECT_EQ(t[e].rgbRed + t[e].rgbGreen + t[e].rgbBlue, 0) << e;
  for (int e = 236; e <= 251; ++e) EXPECT_EQ(t[e].rgbRed, 16 * (e - 236)) << e;
  EXPECT_EQ(t[252].rgbRed, 255);
  EXPECT_EQ(idx.GetRow(0)[0], 125);
  // The colour asked for need not match exactly; a near one finds the entry too.
  EXPECT_EQ(idx.FindExtraColour(205, 100, 50), 125);
  // The packed colour has red in the lowest byte and blue in the third, the reverse of the byte
  // order in memory.
  EXPECT_EQ(idx.GetPixelColour(3, 2), (48u << 16) | (96u << 8) | 200u);
  EXPECT_EQ(rgb.GetPixelColour(6, 4), (53u << 16) | (102u << 8) | 201u);
  const RGBQuad grey[2] = {{9, 9, 9, 7}, {8, 8, 8, 7}};
  // A negative count is refused. The next call replaces the first two entries and stores the
  // reserved byte as 0, although 7 was passed.
  EXPECT_FALSE(idx.SetColourTableEntries(-1, grey));
  EXPECT_TRUE(idx.SetColourTableEntries(2, grey));
  RGBQuad after[256];
  idx.GetColourTable(after);
  EXPECT_EQ(after[1].rgbRed, 8);
  EXPECT_EQ(after[1].rgbReserved, 0);
  EXPECT_EQ(after[2].rgbRed, 126);  // untouched

  // Back to 32 bits through the table.
  CDIBImage back;
  ASSERT_TRUE(back.CreateFrom(32, &idx, true, false, false, false));
  EXPECT_EQ(back.GetRow(4)[0], 48);
  EXPECT_EQ(back.GetRow(4)[2], 200);
  EXPECT_EQ(back.GetRow(4)[3], 255);

  // Without an adaptive palette the 6-level cube index is used.
  CDIBImage cube;
  ASSERT_TRUE(cube.CreateFrom(8, &rgb, true, true, false, false));
  // Each component is rounded to its nearest level: 53 gives 1, 102 gives 2 and 201 gives 4, so
  // the index is (1 * 6 + 2) * 6 + 4 = 52.
  EXPECT_EQ(cube.GetRow(0)[0], ((53 + 26) / 51 * 6 + (102 + 26) / 51) * 6 + (201 + 26) / 51);
  CDIBImage none;
  EXPECT_FALSE(none.CreateFrom(8, nullptr, true, true, true, false));
  EXPECT_EQ(none.m_nError, 15011);
}

TEST(DIBImageTest, SaveAndOpenThroughEveryFormat) {
  plat::ScopedScriptedMessages box;
  qvtest::TempDir dir;
  CDIBImage rgb;
  ASSERT_TRUE(rgb.CreateImage(24, 9, 6, 1));
  // GetImageRow counts from the top of the picture. Marking one corner shows whether a format
  // brings the image back upside down or with red and blue exchanged.
  rgb.GetImageRow(0)[0] = 10;   // top-left blue
  rgb.GetImageRow(0)[2] = 250;  // top-left red
  CDIBImage idx;
  ASSERT_TRUE(idx.CreateFrom(8, &rgb, true, true, true, false));
  CDIBImage rgba;
  ASSERT_TRUE(rgba.CreateFrom(32, &rgb, true, false, false, false));
  // One odd alpha value in the bottom right pixel shows that the fourth channel survives the file.
  rgba.GetImageRow(5)[8 * 4 + 3] = 77;
  struct Case {
    const char* name;
    CDIBImage* image;
    int bits;
  };
  const Case cases[] = {{"a.bmp", &rgb, 24}, {"a.png", &rgb, 24},  {"a.tif", &rgb, 24},
                        {"a.jpg", &rgb, 24}, {"i.gif", &idx, 8},   {"i.png", &idx, 8},
                        {"i.bmp", &idx, 8},  {"r.png", &rgba, 32}, {"r.tif", &rgba, 32}};
  for (const auto& c : cases) {
    const std::string path = dir / c.name;
    ASSERT_TRUE(c.image->SaveDIB(path)) << c.name << " " << c.image->GetErrorMessage();
    CDIBImage back;
    ASSERT_TRUE(back.OpenDIB(path)) << c.name;
    EXPECT_EQ(back.GetWidth(), 9) << c.name;
    EXPECT_EQ(back.GetHeight(), 6) << c.name;
    EXPECT_EQ(back.GetBPP(), c.bits) << c.name;
    if (c.bits == 8) {
      EXPECT_EQ(back.GetImageRow(0)[0], idx.GetImageRow(0)[0]) << c.name;
      RGBQuad a[256], b[256];
      back.GetColourTable(a);
      idx.GetColourTable(b);
      EXPECT_EQ(std::memcmp(a, b, 3), 0) << c.name;
    } else if (std::string(c.name) != "a.jpg") {
      // JPEG is lossy, so exact pixel values are compared for the other formats.
      EXPECT_EQ(back.GetImageRow(0)[0], 10) << c.name;
      EXPECT_EQ(back.GetImageRow(0)[2], 250) << c.name;
    }
    if (c.bits == 32) {
      EXPECT_EQ(back.GetImageRow(5)[8 * 4 + 3], 77) << c.name;
    }
  }
  // GDAL agrees on what was written.
  GDALAllRegister();
  GDALDatasetH gif = GDALOpen((dir / "i.gif").c_str(), GA_ReadOnly);
  ASSERT_NE(gif, nullptr);
  // The driver name shows that the contents are really GIF and not another format under that
  // extension.
  EXPECT_STREQ(GDALGetDriverShortName(GDALGetDatasetDriver(gif)), "GIF");
  GDALClose(gif);
  EXPECT_TRUE(box->Texts().empty());
}

TEST(DIBImageTest, SaveRefusalsAndOpenFailures) {
  plat::ScopedScriptedMessages box;
  qvtest::TempDir dir;
  CDIBImage rgba;
  ASSERT_TRUE(rgba.CreateImage(32, 4, 4, 1));
  // JPEG takes 24-bit pictures here, so a 32-bit one is refused with a message before any file is
  // made. GIF refuses it as well.
  EXPECT_FALSE(rgba.SaveDIB(dir / "x.jpg"));
  EXPECT_TRUE(qvtest::ReadAll(dir / "x.jpg").empty());
  EXPECT_FALSE(rgba.SaveDIB(dir / "x.gif"));
  ASSERT_EQ(box->Texts().size(), 2u);
  EXPECT_EQ(box->Texts()[0].rfind("JPEG file format must be 24-bit, full colour", 0), 0u);
  EXPECT_FALSE(rgba.SaveDIB(""));
  EXPECT_EQ(rgba.m_nError, 15014);
  // Without an extension the picture is saved as PNG and ".PNG" is added to the name, with a
  // message saying so.
  ASSERT_TRUE(rgba.SaveDIB(dir / "noext"));
  EXPECT_FALSE(qvtest::ReadAll(dir / "noext.PNG").empty());
  EXPECT_NE(box->Texts().back().find("default PNG will be used."), std::string::npos);

  CDIBImage im;
  EXPECT_FALSE(im.OpenDIB(dir / "missing.png"));
  EXPECT_EQ(im.m_nError, 10002);
  const std::string txt = dir.Write("a.txt", "x");
  EXPECT_FALSE(im.OpenDIB(txt));
  // An unknown extension gives 15402. A known one whose contents cannot be decoded gives 15403 and
  // leaves the image empty.
  EXPECT_EQ(im.m_nError, 15402);
  const std::string bad = dir.Write("bad.png", "not a png");
  EXPECT_FALSE(im.OpenDIB(bad));
  EXPECT_EQ(im.m_nError, 15403);
  EXPECT_TRUE(im.IsNull());
  im.m_nError = 0;
  im.m_errorText = " x";
  // With no error number set, the extra text is appended to the standard sentence.
  EXPECT_EQ(im.GetErrorMessage(), "There is no error number registered in CDIBImage. x");
  im.SetError(15001, "alone");
  EXPECT_EQ(im.GetErrorMessage(), "alone");
}

TEST(DIBImageTest, BlankLikeCopyScaledAndScaleInto) {
  CDIBImage src;
  ASSERT_TRUE(src.CreateImage(24, 4, 2, 0));
  // Left half red, right half blue (top row); the bottom row green.
  for (int x = 0; x < 4; ++x) {
    uint8_t* p = src.GetImageRow(0) + 3 * x;
    p[x < 2 ? 2 : 0] = 255;
    src.GetImageRow(1)[3 * x + 1] = 255;
  }
  CDIBImage blank;
  // A height of 0 is worked out from the source's proportions, 2 * 8 / 4 = 4, and a depth of 0
  // takes the source's 24 bits. The new picture is white.
  ASSERT_TRUE(blank.CreateBlankLike(&src, 8, 0, 0));
  EXPECT_EQ(blank.GetHeight(), 4);
  EXPECT_EQ(blank.GetBPP(), 24);
  EXPECT_EQ(blank.GetRow(0)[0], 255);

  CDIBImage big;
  ASSERT_TRUE(big.CopyScaled(src, 8, 0, 0));
  ASSERT_EQ(big.GetHeight(), 4);
  EXPECT_EQ(big.GetImageRow(0)[2], 255);      // red at the top left
  EXPECT_EQ(big.GetImageRow(1)[3 * 7], 255);  // blue at the top right
  EXPECT_EQ(big.GetImageRow(3)[1], 255);      // green at the bottom
  EXPECT_EQ(big.GetImageRow(3)[2], 0);

  CDIBImage eight;
  ASSERT_TRUE(eight.CopyScaled(src, 2, 0, 8));
  EXPECT_EQ(eight.GetBPP(), 8);
  EXPECT_EQ(eight.GetHeight(), 1);

  // Transparency of the own scaler leaves matching pixels alone.
  CDIBImage dst;
  ASSERT_TRUE(dst.CreateImage(24, 4, 2, 1));
  src.m_transparentColour = true;
  // Pure green is the transparent colour, so scaling skips the bottom row of the source and the
  // white already in the target shows through.
  src.m_transparentGreen = 255;
  src.ScaleInto(dst, 0, 0, 4, 2, 0, 0, 4, 2);
  EXPECT_EQ(dst.GetImageRow(0)[2], 255);
  EXPECT_EQ(dst.GetImageRow(0)[0], 0);
  EXPECT_EQ(dst.GetImageRow(1)[0], 255);  // still white: the green row was transparent

  CDIBImage blit;
  ASSERT_TRUE(blit.CreateImage(24, 4, 2, 1));
  // Copies a 2 by 1 block from column 2 of the source to column 1 of the target.
  ASSERT_TRUE(src.BitBltTo(blit, 1, 0, 2, 0, 2, 1));
  EXPECT_EQ(blit.GetImageRow(0)[3], 255);  // blue pixel at column 1
  EXPECT_EQ(blit.GetImageRow(0)[5], 0);
  EXPECT_EQ(blit.GetImageRow(0)[0], 255);  // column 0 untouched (white)
}

}  // namespace

namespace {

TEST(DIBImageTest, ConvertToGreyByDepth) {
  // Pure red becomes 76, white stays 255; a 32-bit pixel keeps its fourth byte.
  for (int32_t bits : {24, 32}) {
    CDIBImage image;
    ASSERT_TRUE(image.CreateImage(bits, 2, 1, 1));
    uint8_t* p = image.GetRow(0);
    p[0] = 0, p[1] = 0, p[2] = 255;
    if (bits == 32) p[3] = 7;
    image.ConvertToGrey();
    // 0.299 * 255 is about 76, or 0x4C, now in all three components.
    EXPECT_EQ(image.GetPixelColour(0, 0), 0x4C4C4Cu) << bits;
    EXPECT_EQ(image.GetPixelColour(1, 0), 0xFFFFFFu) << bits;
    if (bits == 32) EXPECT_EQ(image.GetRow(0)[3], 7);
  }
  CDIBImage indexed;
  ASSERT_TRUE(indexed.CreateImage(8, 1, 1, 0));
  // The members run blue, green, red, so the first entry is pure green and becomes 0.587 * 255,
  // rounded to 150. For an indexed image the grey is looked for in the table.
  RGBQuad entries[2] = {{0, 255, 0, 0}, {255, 255, 255, 0}};  // green, white
  ASSERT_TRUE(indexed.SetColourTableEntries(2, entries));
  indexed.ConvertToGrey();
  ASSERT_NE(indexed.ColourTable(), nullptr);
  EXPECT_EQ(indexed.ColourTable()[0].rgbRed, 150);
  EXPECT_EQ(indexed.ColourTable()[0].rgbBlue, 150);
  EXPECT_EQ(indexed.ColourTable()[1].rgbGreen, 255);
}

}  // namespace
