#include "foundation/images/dibworld.h"

#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/registry.h"
#include "tests/support/tempdir.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TEST(DIBWorldTest, WorldFileOf640By480ReadsAndWritesBack) {
  plat::ScopedScriptedMessages box;
  qvtest::TempDir dir;
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(24, 640, 480, 1));
  ASSERT_TRUE(im.SaveDIB(dir / "MAP.png"));
  dir.Write("MAP.pgw", "10\r\n0\r\n0\r\n-10\r\n1000\r\n5000\r\n");
  CDIBWorld back;
  ASSERT_TRUE(back.OpenWithWorld(dir / "MAP.png"));
  EXPECT_EQ(back.m_georeferenced, 1);
  EXPECT_DOUBLE_EQ(back.m_x0, 1000);
  EXPECT_DOUBLE_EQ(back.m_x1, 7390);
  EXPECT_DOUBLE_EQ(back.m_y1, 210);
  EXPECT_EQ(back.m_y1CM, 21000);
  ASSERT_TRUE(back.WriteWorldFile(dir / "copy.png"));
  EXPECT_EQ(qvtest::ReadAll(dir / "copy.pgw"),
            "10.000000\r\n0.0\r\n0.0\r\n-10.000000\r\n1000.000000\r\n5000.000000\r\n");
  EXPECT_TRUE(box->Texts().empty());
}

TEST(DIBWorldTest, WorldFileCandidatesAndShortFiles) {
  plat::ScopedScriptedMessages box;
  qvtest::TempDir dir;
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(24, 3, 3, 1));
  ASSERT_TRUE(im.SaveDIB(dir / "MAP.JPG"));
  dir.Write("MAP.JPGw", "2\n0\n0\n-2\n100\n200\n");
  CDIBWorld back;
  ASSERT_TRUE(back.OpenWithWorld(dir / "MAP.JPG"));
  EXPECT_DOUBLE_EQ(back.m_x1, 104);
  dir.Write("MAP.wld", "4\n0\n0\n-4\n100\n200\n");  // .wld comes before the path + "w"
  ASSERT_TRUE(back.OpenWithWorld(dir / "MAP.JPG"));
  EXPECT_DOUBLE_EQ(back.m_x1, 108);

  dir.Write("MAP.jgw", "1\n0\n0\n");
  EXPECT_FALSE(back.OpenWithWorld(dir / "MAP.JPG"));
  EXPECT_EQ(back.m_nError, 15406);
  ASSERT_FALSE(box->Texts().empty());
  EXPECT_NE(box->Texts().back().find("Unexpected end of world file."), std::string::npos);

  ASSERT_TRUE(im.SaveDIB(dir / "plain.png"));
  EXPECT_FALSE(back.OpenWithWorld(dir / "plain.png"));
  EXPECT_EQ(back.m_nError, 15405);
  EXPECT_TRUE(back.IsNull());
}

TEST(DIBWorldTest, OnePixelWideImagesWriteAPixelWidthOfOne) {
  qvtest::TempDir dir;
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(8, 1, 1, 1));
  im.SetWorldRect(10, 20, 10, 20);
  ASSERT_TRUE(im.WriteWorldFile(dir / "dot.bmp"));
  EXPECT_EQ(qvtest::ReadAll(dir / "dot.bpw"),
            "1.000000\r\n0.0\r\n0.0\r\n1.000000\r\n10.000000\r\n20.000000\r\n");
}

void PutBlock(CDIBWorld& im, const char* marker) {
  uint8_t* b = im.GetBits();
  std::memcpy(b, marker, 8);
  const int32_t v[4] = {1000, 2000, 3000, 4000};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) b[8 + 4 * i + k] = static_cast<uint8_t>(v[i] >> (8 * k));
  std::memcpy(b + 24, marker, 8);
}

TEST(DIBWorldTest, EmbeddedGeoreferenceBlocks) {
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(24, 16, 4, 1));
  PutBlock(im, "*KELMOR*");
  ASSERT_TRUE(im.ReadWorldMarker(im.GetBits()));
  EXPECT_DOUBLE_EQ(im.m_x0, 1000);
  EXPECT_EQ(im.m_y1CM, 400000);
  PutBlock(im, "*WORLDCM");
  ASSERT_TRUE(im.ReadWorldMarker(im.GetBits()));
  EXPECT_DOUBLE_EQ(im.m_x0, 10);
  EXPECT_DOUBLE_EQ(im.m_y0, 20);
  std::memcpy(im.GetBits() + 24, "*KELMOR*", 8);  // the two copies differ
  EXPECT_FALSE(im.ReadWorldMarker(im.GetBits()));
  EXPECT_EQ(im.m_georeferenced, 0);
}

// Values read from files that do not fit the 32-bit centimetres or pixel numbers take the
// nearest bound instead of wrapping to the other side of the map.
TEST(DIBWorldTest, OutOfRangeCoordinatesSaturate) {
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(24, 16, 4, 1));
  uint8_t* b = im.GetBits();
  std::memcpy(b, "*KELMOR*", 8);
  const int32_t v[4] = {30000000, -30000000, 1000, 2000};  // metres: 3e9 cm does not fit
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) b[8 + 4 * i + k] = static_cast<uint8_t>(v[i] >> (8 * k));
  std::memcpy(b + 24, "*KELMOR*", 8);
  ASSERT_TRUE(im.ReadWorldMarker(b));
  EXPECT_EQ(im.m_x0CM, INT32_MAX);
  EXPECT_EQ(im.m_y0CM, INT32_MIN);
  EXPECT_EQ(im.m_x1CM, 100000);

  im.SetWorldRect(-1e12, 5e11, std::nan(""), 0);
  EXPECT_EQ(im.m_x0CM, INT32_MIN);
  EXPECT_EQ(im.m_y0CM, INT32_MAX);
  EXPECT_EQ(im.m_x1CM, 0);

  im.SetWorldFromEdges(0, 40, 160, 0);  // 10 m pixels
  int32_t c0, r0, c1, r1;
  im.WorldRectToPixels(-1e300, 1e300, 1e300, -1e300, &c0, &r0, &c1, &r1);
  EXPECT_EQ(c0, INT32_MIN + 1);
  EXPECT_EQ(c1, INT32_MAX);
  EXPECT_LT(r0, 0);
  EXPECT_GT(r1, 3);
  int32_t x = INT32_MAX, y = INT32_MIN;  // centimetres far east and south
  im.WorldToPixel(&x, &y);
  EXPECT_GT(x, 15);
  EXPECT_GT(y, 3);
}

TEST(DIBWorldTest, ThirdReleaseImageGetsAWorldFileAndSavingClearsTheBlock) {
  plat::ScopedScriptedMessages box;
  qvtest::TempDir dir;
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(24, 16, 4, 1));
  PutBlock(im, "*KELMOR*");
  ASSERT_TRUE(
      im.SaveDIB(dir / "old.bmp"));  // the block stays in the first bytes of the file's rows
  CDIBWorld back;
  ASSERT_TRUE(back.OpenWithWorld(dir / "old.bmp"));
  EXPECT_DOUBLE_EQ(back.m_x0, 1000);
  ASSERT_EQ(box->Texts().size(), 1u);
  EXPECT_EQ(box->Texts()[0].rfind("This is a Release 3 image without a World file.", 0), 0u);
  EXPECT_FALSE(qvtest::ReadAll(dir / "old.bpw").empty());

  ASSERT_TRUE(back.SaveWithWorld(dir / "new.bmp"));
  CDIBWorld again;
  ASSERT_TRUE(again.OpenDIB(dir / "new.bmp"));
  EXPECT_EQ(again.GetBits()[0], 0);
  ASSERT_TRUE(again.ReadWorldFile());
  EXPECT_NEAR(again.m_x1, 3000, 1e-4);  // six decimals of the pixel width
}

TEST(DIBWorldTest, EdgesPixelsAndCoordinates) {
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(24, 100, 50, 1));
  im.SetWorldFromEdges(1000, 2000, 2000, 1500);  // 10 m pixels
  EXPECT_DOUBLE_EQ(im.m_x0, 1005);
  EXPECT_DOUBLE_EQ(im.m_y0, 1995);
  EXPECT_DOUBLE_EQ(im.m_x1, 1995);
  EXPECT_DOUBLE_EQ(im.m_y1, 1505);
  double w, n, e, s;
  im.GetWorldEdges(&w, &n, &e, &s);
  EXPECT_DOUBLE_EQ(w, 1000);
  EXPECT_DOUBLE_EQ(n, 2000);
  EXPECT_DOUBLE_EQ(e, 2000);
  EXPECT_DOUBLE_EQ(s, 1500);
  int32_t x = 100500, y = 199500;  // centre of the top-left pixel, centimetres
  im.WorldToPixel(&x, &y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  x = 199500;
  y = 150500;
  im.WorldToPixel(&x, &y);
  EXPECT_EQ(x, 99);
  EXPECT_EQ(y, 49);
  int32_t c0, r0, c1, r1;
  im.WorldRectToPixels(1000, 2000, 2000, 1500, &c0, &r0, &c1, &r1);
  EXPECT_EQ(c0, 0);
  EXPECT_EQ(c1, 99);
  EXPECT_EQ(r0, 0);
  EXPECT_EQ(r1, 49);
  CDIBWorld none;
  none.WorldRectToPixels(1, 2, 3, 4, &c0, &r0, &c1, &r1);
  EXPECT_EQ(c0 | r0 | c1 | r1, 0);
}

// Corners west and south of zero keep their exact centimetres, and points west of and below
// the image get the nearest column and row beyond its edges (adding a half and truncating
// moved both a unit toward zero).
TEST(DIBWorldTest, CoordinatesAndPixelsBelowZeroAreRounded) {
  CDIBWorld im;
  ASSERT_TRUE(im.CreateImage(24, 100, 50, 1));
  im.SetWorldFromEdges(-2000, -1000, -1000, -1500);  // 10 m pixels
  EXPECT_EQ(im.m_x0CM, -199500);
  EXPECT_EQ(im.m_y0CM, -100500);
  EXPECT_EQ(im.m_x1CM, -100500);
  EXPECT_EQ(im.m_y1CM, -149500);
  const struct {
    int32_t x, y, column, row;
  } cases[] = {
      {-199500, -100500, 0, 0},    // centre of the top-left pixel
      {-200600, -150600, -1, 50},  // 1.1 pixels west of it and below the bottom row
      {-200000, -149000, -1, 48},  // half a pixel west: away from zero
      {-199000, -150000, 1, 50},
  };
  for (const auto& c : cases) {
    int32_t x = c.x, y = c.y;
    im.WorldToPixel(&x, &y);
    EXPECT_EQ(x, c.column) << c.x;
    EXPECT_EQ(y, c.row) << c.y;
  }
}

// Reads "geoTransform" from gdalinfo -json: the independent check of the world files written.
bool GdalInfoGeoTransform(const std::string& path, double g[6]) {
  const std::string cmd = "gdalinfo -json '" + path + "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  const size_t at = out.find("\"geoTransform\"");
  if (at == std::string::npos) return false;
  const char* c = out.c_str() + out.find('[', at) + 1;
  for (int i = 0; i < 6; ++i) {
    char* end;
    g[i] = std::strtod(c, &end);
    c = end;
    while (*c == ',' || *c == ' ' || *c == '\n') ++c;
  }
  return true;
}

TEST(DIBWorldTest, GdalAgreesWithTheWorldFilesWritten) {
  const bool haveTool = std::system("gdalinfo --version > /dev/null 2>&1") == 0;
  qvtest::TempDir dir;
  GDALAllRegister();
  for (const char* name : {"w.png", "w.bmp", "w.tif", "w.jpg"}) {
    CDIBWorld im;
    ASSERT_TRUE(im.CreateImage(24, 64, 32, 1));
    im.SetWorldFromEdges(350000, 6100320, 350640, 6100000);  // 10 m pixels
    ASSERT_TRUE(im.SaveWithWorld(dir / name)) << name;
    double g[6];
    // The command-line tool for one format, the library for all of them.
    if (haveTool && std::string(name) == "w.png") {
      ASSERT_TRUE(GdalInfoGeoTransform(dir / name, g)) << name;
    } else {
      GDALDatasetH ds = GDALOpen((dir / name).c_str(), GA_ReadOnly);
      ASSERT_NE(ds, nullptr) << name;
      ASSERT_EQ(GDALGetGeoTransform(ds, g), CE_None) << name;
      GDALClose(ds);
    }
    EXPECT_NEAR(g[0], 350000, 1e-6) << name;
    EXPECT_NEAR(g[1], 10, 1e-9) << name;
    EXPECT_NEAR(g[3], 6100320, 1e-6) << name;
    EXPECT_NEAR(g[5], -10, 1e-9) << name;
  }
}

}  // namespace

namespace {

// The filter the planner picked is kept, not the one the file's extension suggests.
TEST(DIBWorldTest, TheChosenImportFilterIsRemembered) {
  plat::WriteProfileInt("IMAGELOAD", "Filter", 3);
  CDIBWorld im;
  plat::ScopedScriptedFileChoice choice;
  choice->QueueAnswer(std::string("/maps/site.png"), 1);
  int32_t index = 0;
  EXPECT_EQ(im.SelectImportFile(&index, "/maps"), "/maps/site.png");
  ASSERT_EQ(choice->Requests().size(), 1u);
  EXPECT_EQ(choice->Requests()[0].filterIndex, 3);  // the dialog starts at the stored entry
  EXPECT_EQ(choice->Requests()[0].initialFolder, "/maps");
  EXPECT_EQ(index, 1);
  EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 1);
  // A cancel keeps what was stored.
  EXPECT_EQ(im.SelectImportFile(&index, nullptr), "");
  EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 1);
}

TEST(DIBWorldTest, FilterTableAndTheRememberedFilter) {
  CDIBWorld im;
  EXPECT_EQ(im.GetExportFilter(),
            "Windows Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg|Graphics Interchange (*.gif)|*.gif|"
            "Tagged Image Format (*.tif)|*.tif|Portable Network Graphics (*.png)|*.png||");
  EXPECT_EQ(im.GetImportFilter(),
            "All Image Files |*.bmp;*.jpg;*.jpeg;*.jpe;*.jfif;*.gif;*.tif;*.tiff;*.png|"
            "Windows Bitmap (*.bmp)|*.bmp|"
            "JPEG (*.jpg;*.jpeg;*.jpe;*.jfif)|*.jpg;*.jpeg;*.jpe;*.jfif|"
            "Graphics Interchange (*.gif)|*.gif|"
            "Tagged Image Format (*.tif;*.tiff)|*.tif;*.tiff|"
            "Portable Network Graphics (*.png)|*.png|");
  EXPECT_EQ(im.m_exportTypeCount, 5);
  EXPECT_EQ(im.m_exportTypes[2], 2);

  // "Filter" 3 is the JPEG entry of both lists: a name without extension gets ".jpg".
  plat::WriteProfileInt("IMAGELOAD", "Filter", 3);
  CDIBWorld other;
  plat::ScopedScriptedFileChoice choice;
  choice->QueueAnswer(std::string("/somewhere/out"));
  int32_t index = 0;
  EXPECT_EQ(other.SelectExportFile(&index), "/somewhere/out.jpg");
  EXPECT_EQ(index, 3);
  ASSERT_EQ(choice->Requests().size(), 1u);
  EXPECT_EQ(choice->Requests()[0].defaultExtension, "jpg");
  choice->QueueAnswer(std::string("/somewhere/in.PNG"));
  index = 0;
  EXPECT_EQ(other.SelectImportFile(&index, nullptr), "/somewhere/in.PNG");
  EXPECT_EQ(index, 6);
  EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 6);
  // A value beyond the entries falls back to 1.
  plat::WriteProfileInt("IMAGELOAD", "Filter", 9);
  CDIBWorld third;
  third.GetExportFilter();
  EXPECT_EQ(third.m_filterIndex, 1);
  EXPECT_EQ(plat::GetProfileInt("IMAGELOAD", "Filter", 0), 1);
  third.SetError(15405, "x");
  EXPECT_EQ(third.SelectExportFile(&index), "");
}

}  // namespace

TEST(DIBWorldTest, CopiesAreEightBitOrTwentyFourBitWithTheWorldRectangle) {
  plat::ScopedScriptedMessages boxes;
  // An 8-bit world image with a few table colours: the 24-bit copy carries those colours
  // pixel for pixel, the 8-bit copy stays indexed; both keep the world rectangle.
  CDIBWorld source;
  ASSERT_TRUE(source.CreateImage(8, 40, 30, 1));
  RGBQuad table[256] = {};
  for (int i = 0; i < 256; ++i) table[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
  source.SetColourTable(table);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) source.GetImageRow(y)[x] = uint8_t((x * 5 + y) & 255);
  source.SetWorldRect(1000, 5030, 1040, 5000);
  source.m_georeferenced = 1;
  for (int32_t bits : {24, 8}) {
    CDIBWorld copy;
    ASSERT_TRUE(copy.CopyFrom(source, bits));
    EXPECT_EQ(copy.GetBPP(), bits);
    EXPECT_EQ(copy.m_georeferenced, 1);
    EXPECT_DOUBLE_EQ(copy.m_x0, source.m_x0);
    EXPECT_DOUBLE_EQ(copy.m_y1, source.m_y1);
    EXPECT_EQ(copy.m_x1CM, source.m_x1CM);
    if (bits != 24) continue;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 40; ++x) {
        const RGBQuad& c = table[(x * 5 + y) & 255];
        const uint8_t* p = copy.GetImageRow(y) + 3 * x;
        ASSERT_EQ(p[0], c.rgbBlue) << x << "," << y;
        ASSERT_EQ(p[1], c.rgbGreen);
        ASSERT_EQ(p[2], c.rgbRed);
      }
  }
  CDIBWorld plain;
  ASSERT_TRUE(plain.CreateImage(24, 8, 8));
  CDIBWorld copy;
  ASSERT_TRUE(copy.CopyFrom(plain, 24));
  EXPECT_EQ(copy.m_georeferenced, 0);
}
