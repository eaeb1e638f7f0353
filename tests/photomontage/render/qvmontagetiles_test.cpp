// Turbines rendered into a tiled photograph: the full-resolution tiles of the new archive,
// decoded by GDAL straight from the archive file, make the photograph with the turbines
// composited in memory; hidden photographs give the background; one core and all cores
// write the same archive.
#include <gtest/gtest.h>

#include <filesystem>

#include "photomontage/photo/photocontrol.h"
#include "tests/photomontage/photo/photoarchivefixture.h"
#include "tests/photomontage/render/renderpipefixture.h"

namespace {

using namespace pipetest;

// One PNG feeds both routes: it is opened as the tiled photo and read as the single bitmap whole,
// so a pixel that differs between them points to the tiled rendering.
struct TiledFixture : RenderFixture {
  qvph::PhotoControl photo;
  photoarchive::Picture source;
  CDIBImage whole;  // the photograph with the turbines composited in memory
  TiledFixture() {
    source = photoarchive::Make(W, H, 3, [](int x, int y, uint8_t* p) {
      // The colours depend on the position, so a tile put in the wrong place shows up as wrong
      // pixels. The sums stay below 256: at x = 10, y = 5 the pixel is (90 + 35, 140 + 15, 200 +
      // 10) = (125, 155, 210).
      p[0] = uint8_t(90 + (x * 7 + y) % 40), p[1] = uint8_t(140 + (y * 3) % 50), p[2] = uint8_t(200 + x % 50);
    });
    std::filesystem::create_directories(dir / "photos");
    const std::string png = photoarchive::Write(source, dir / "photos/View.png");
    photo.m_maxTileSize = 300;
    photo.m_folders.project = dir.Path();
    EXPECT_TRUE(photo.OpenPhoto(0, png, 1)) << photo.GetErrorText();
    EXPECT_TRUE(whole.OpenDIB(png));
    run->BlurLevel = 2;
    pipe.RenderTurbines(nullptr);  // the turbine files at photograph resolution
    for (int32_t k : view.m_TurbineOrder) pipe.AddTurbineToDIB(whole, k, 0);
  }
  std::string Output() const { return dir / "Photomontage/Dump/PhotoArchRender.mapa"; }
};

TEST(TiledRendering, TilesThroughGdalAreThePhotographWithTheTurbinesComposited) {
  TiledFixture fx;
  int32_t levels = 0, columns = 0, rows = 0;
  fx.photo.GetArchiveInfo(levels, columns, rows);
  // At least four tiles, so that the comparison also crosses tile edges.
  ASSERT_GE(columns * rows, 4);
  std::unique_ptr<qvph::PhotoControl> rendered = fx.pipe.AddTurbinesToArchive(fx.photo, 2, true, 0, nullptr);
  ASSERT_TRUE(rendered) << (fx.messages->Texts().empty() ? std::string() : fx.messages->Texts()[0]);
  EXPECT_TRUE(fx.messages->Texts().empty());
  EXPECT_EQ(rendered->GetWidth(), fx.W);
  const photoarchive::Picture mosaic = photoarchive::Mosaic(*rendered, fx.Output());
  int wrong = 0, turbine = 0;
  for (int32_t y = 0; y < fx.H; ++y)
    for (int32_t x = 0; x < fx.W; ++x) {
      const uint8_t* m = mosaic.At(x, y);
      const Pixel p = At(fx.whole, x, y);
      // Counts pixels, not channels: the whole condition adds 0 or 1.
      wrong += m[0] != p.r || m[1] != p.g || m[2] != p.b;
      // Without this count, turbines missing from both routes would still give no wrong pixel.
      turbine += std::memcmp(m, fx.source.At(x, y), 3) != 0;
    }
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(turbine, 100);  // the turbines are there
}

TEST(TiledRendering, AHiddenPhotographGivesTheBackgroundAndAllCoresEqualOne) {
  TiledFixture fx;
  fx.pipe.m_nThreads = 1;
  ASSERT_TRUE(fx.pipe.AddTurbinesToArchive(fx.photo, 2, true, 0, nullptr));
  // Each run writes the same output path, so the first archive is read into memory before the
  // second run replaces it.
  const std::string one = qvtest::ReadAll(fx.Output());
  fx.pipe.m_nThreads = 0;
  ASSERT_TRUE(fx.pipe.AddTurbinesToArchive(fx.photo, 2, true, 0, nullptr));
  EXPECT_EQ(qvtest::ReadAll(fx.Output()), one);

  // The background colour holds red in its lowest byte: 0x00336699 must come back as the bytes
  // 0x99, 0x66, 0x33 in red, green, blue order.
  std::unique_ptr<qvph::PhotoControl> hidden =
      fx.pipe.AddTurbinesToArchive(fx.photo, 2, false, 0x00336699, nullptr);
  ASSERT_TRUE(hidden);
  const photoarchive::Picture mosaic = photoarchive::Mosaic(*hidden, fx.Output());
  int background = 0, other = 0;
  for (int32_t y = 0; y < fx.H; ++y)
    for (int32_t x = 0; x < fx.W; ++x) {
      const uint8_t* m = mosaic.At(x, y);
      (m[0] == 0x99 && m[1] == 0x66 && m[2] == 0x33 ? background : other)++;
    }
  // The turbines and their soft edges may take up to a tenth of the picture; the second check
  // makes sure that they are still drawn when the photograph is hidden.
  EXPECT_GT(background, fx.W * fx.H * 9 / 10);
  EXPECT_GT(other, 100);
}

TEST(TiledRendering, WithoutAnArchiveNothingIsWritten) {
  RenderFixture fx;
  qvph::PhotoControl none;
  EXPECT_FALSE(fx.pipe.AddTurbinesToArchive(none, 2, true, 0, nullptr));
  EXPECT_EQ(fx.messages->Texts(), (std::vector<std::string>{"Error archive does not exist."}));
}

}  // namespace
