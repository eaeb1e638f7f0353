#include "foundation/images/dibblend.h"
#include "foundation/images/dibworld.h"
#include "mapdata/archive/maparchivecreate.h"
#include "mapdata/archive/mapcontrol.h"
#include "platform/messagebox.h"
#include "tests/mapview/ui/mapviewfixture.h"
#include "tests/support/qtapp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using qvtest::Group;
using qvtest::Paint;
using qvtest::RegionView;
using qvtest::TileWidth;
using Source = qvtest::MapSource;
constexpr double kWest = qvtest::kMapWest, kNorth = qvtest::kMapNorth, kPixel = qvtest::kMapPixel;

TEST(MapViewBackground, ScreenPaintOfABitmapEqualsGdalTranslate) {
  Source src;
  RegionView view(500020, 5999880, 500120, 5999960);  // 100 x 80 m inside the map
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
  EXPECT_EQ(view.m_bBackgroundLoaded, 1);
  const QImage painted = Paint(view, 5000);  // 0.5 m a pixel: the map's own pixels
  const QImage expected = src.Window(500020, 5999960, 500120, 5999880);
  ASSERT_EQ(expected.size(), QSize(200, 160));
  EXPECT_EQ(qvtest::DifferentPixels(painted.copy(0, 0, 200, 160), expected), 0);
  // Nothing is drawn beyond the region.
  EXPECT_EQ(painted.pixel(201, 10) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(painted.pixel(10, 161) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(messages->Texts().empty());
}

// With the grid on, the 100 m lines of 1:5000 lie over the same map pixels: 0.5 m a pixel
// puts easting 500100 at x = 160 and northing 5999900 at y = 120; away from them every
// pixel is still gdal_translate's.
TEST(MapViewBackground, GridLinesOverTheBitmapWhereTheScalePutsThem) {
  Source src;
  RegionView view(500020, 5999880, 500120, 5999960);
  view.m_nGridMode = 1;
  view.m_nGridLabel = 0;
  view.m_crGridMajor = 0xff0000;  // blue
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
  const QImage painted = Paint(view, 5000);
  EXPECT_EQ(view.m_nMajorStep, 100);
  const QImage expected = src.Window(500020, 5999960, 500120, 5999880);
  ASSERT_EQ(expected.size(), QSize(200, 160));
  constexpr int kX = 160, kY = 120;  // the lines' centres lie between pixels kX - 1 and kX
  const QRgb blue = qRgb(0, 0, 255);
  int64_t strayDifferences = 0, lineWrong = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool onColumn = x == kX - 1 || x == kX;
      const bool onRow = y == kY - 1 || y == kY;
      const bool nearLine = (x >= kX - 2 && x <= kX + 1) || (y >= kY - 2 && y <= kY + 1);
      const QRgb p = painted.pixel(x, y) & 0xFFFFFF;
      if (onColumn || onRow) {
        if (p != (blue & 0xFFFFFF)) ++lineWrong;
      } else if (!nearLine && p != (expected.pixel(x, y) & 0xFFFFFF)) {
        ++strayDifferences;
      }
    }
  EXPECT_EQ(lineWrong, 0);
  EXPECT_EQ(strayDifferences, 0);
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MapViewBackground, CoarseScreenPaintUsesTheNearestNeighbourScreenCopy) {
  Source src;
  RegionView view(500020, 5999880, 500120, 5999960);
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
  // 1:20000: 2 m a screen pixel, the whole map 100 pixels wide, so a copy of every fourth
  // source pixel; the region starts at source column 40 and row 80.
  const QImage painted = Paint(view, 20000);
  ASSERT_TRUE(view.m_pScreenBitmap);
  EXPECT_EQ(view.m_pScreenBitmap->GetWidth(), 100);
  EXPECT_EQ(view.m_pScreenBitmap->GetHeight(), 75);
  EXPECT_EQ(view.m_bRebuildScreenBitmap, 0);
  int64_t wrong = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x)
      if ((painted.pixel(x, y) & 0xFFFFFF) != (src.pixels.pixel(40 + 4 * x, 80 + 4 * y) & 0xFFFFFF))
        ++wrong;
  EXPECT_EQ(wrong, 0);
  // At the map's own resolution no copy is kept.
  Paint(view, 5000);
  EXPECT_FALSE(view.m_pScreenBitmap);
}

TEST(MapViewBackground, ScreenPaintOfTheMapArchiveEqualsGdalTranslate) {
  Source src;
  TileWidth tiles(75);  // several tiles a level
  RegionView view(500020, 5999880, 500120, 5999960);
  view.m_bMapArchiveMode = 1;
  plat::ScopedScriptedMessages messages;
  messages->QueueAnswer(plat::IdYes);  // tile it
  messages->QueueAnswer(plat::IdNo);   // full colour
  ASSERT_TRUE(view.OpenMapGroupImages({Group({src.tiff})}));
  ASSERT_EQ(messages->Texts().size(), 2u);
  EXPECT_EQ(messages->Texts()[0], "A map needs to be tiled.\n\nContinue?");
  EXPECT_EQ(messages->Texts()[1],
            "Do you want full-colour images reduced to 256 colour (8-bit)?\n\n"
            "This is recommended for maps (graphics).");
  EXPECT_EQ(view.m_bReduceTo256, 0);
  EXPECT_TRUE(view.m_pMapControl);
  EXPECT_EQ(view.m_strFirstMapFile, src.tiff);
  const QImage painted = Paint(view, 5000);
  const QImage expected = src.Window(500020, 5999960, 500120, 5999880);
  EXPECT_EQ(qvtest::DifferentPixels(painted.copy(0, 0, 200, 160), expected), 0);
  EXPECT_EQ(painted.pixel(201, 10) & 0xFFFFFF, 0xFFFFFFu);
  // Opening again asks nothing: the archive is current.
  messages->Clear();
  ASSERT_TRUE(view.OpenMapGroupImages({Group({src.tiff})}));
  EXPECT_TRUE(messages->Texts().empty());
}

TEST(MapViewBackground, OneShadingLayerBlendsEvenlyWithTheBackground) {
  Source src;
  struct ShadedView : RegionView {
    ShadedView() : RegionView(500020, 5999880, 500120, 5999960) {}
    void OnDraw(plat::DC* dc) override {
      // A red shading over the west half of the region, half transparent.
      auto* image = new CDIBWorld;
      image->CreateImage(24, 100, 160, 2, 200, 0, 0);
      image->SetWorldFromEdges(500020, 5999960, 500070, 5999880);
      m_Shade.SetImage(image);
      m_Shade.m_nPercent1 = 50;
      m_Shade.m_nOption1 = 1;
      m_BlendList.push_front(&m_Shade);
      CMapView::OnDraw(dc);
    }
    CDIBBlend m_Shade;
  } view;
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
  const QImage painted = Paint(view, 5000);
  EXPECT_TRUE(view.m_BlendList.empty());  // the composition took every layer
  const QImage expected = src.Window(500020, 5999960, 500120, 5999880);
  // The shading is copied, the background blended over it at 127 / 255; east of the
  // shading the background over white.
  auto mix = [](int over, int under) { return (over * 127 * 255 + under * 128 * 255 + 32512) / 65025; };
  int64_t wrong = 0;
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 200; ++x) {
      const QRgb bg = expected.pixel(x, y);
      const QRgb under = x < 100 ? qRgb(200, 0, 0) : qRgb(255, 255, 255);
      const QRgb want = qRgb(mix(qRed(bg), qRed(under)), mix(qGreen(bg), qGreen(under)),
                             mix(qBlue(bg), qBlue(under)));
      if ((painted.pixel(x, y) & 0xFFFFFF) != (want & 0xFFFFFF)) ++wrong;
    }
  EXPECT_EQ(wrong, 0);
}

TEST(MapViewBackground, BitmapWithoutGeoreferenceIsRefused) {
  Source src(false);
  RegionView view(500020, 5999880, 500120, 5999960);
  plat::ScopedScriptedMessages messages;
  EXPECT_FALSE(view.OpenBackgroundMap(src.tiff));
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(),
            src.tiff + "\n\ndoes not have geo-referencing information.\n\n"
                       "Use the Map Transform tool to position the map in the grid system.");
  EXPECT_EQ(view.m_bBackgroundLoaded, 0);
  EXPECT_FALSE(view.m_pBackgroundBitmap);
  EXPECT_TRUE(view.OpenBackgroundMap(""));  // no background is fine
}

TEST(MapViewBackground, GroupsToTileAskOnceInTheRightNumber) {
  Source src;
  const std::string second = src.dir / "second.tif";
  ASSERT_TRUE(qvtest::MakeGeoTiff(second, 64, 64, kWest, kNorth, kPixel));
  {
    std::ofstream tfw(src.dir / "second.tfw");
    tfw << "0.5\n0.0\n0.0\n-0.5\n500000.25\n5999999.75\n";
  }
  // The first map is tiled and current already.
  {
    qvma::MapArchiveCreate creator;
    ASSERT_TRUE(creator.New(src.tiff, 1, nullptr));
  }
  RegionView view(500020, 5999880, 500120, 5999960);
  plat::ScopedScriptedMessages messages;
  messages->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(view.OpenMapGroupImages({Group({src.tiff, second})}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "A map needs to be tiled.\n\nContinue?");
  EXPECT_FALSE(view.m_pMapControl);
  EXPECT_EQ(view.m_bBackgroundLoaded, 0);

  // Neither tiled: the plural form.
  std::filesystem::remove(qvma::GetMapArchiveName(src.tiff));
  messages->Clear();
  messages->QueueAnswer(plat::IdNo);
  EXPECT_FALSE(view.OpenMapGroupImages({Group({src.tiff}), Group({second})}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "2 maps need to be tiled.\n\nContinue?");

  // Groups without files.
  messages->Clear();
  EXPECT_FALSE(view.OpenMapGroupImages({Group({}), Group({})}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "There are no maps specified for display.");

  // A map that is no image at all.
  const std::string junk = src.dir / "junk.tif";
  std::ofstream(junk) << "not an image";
  messages->Clear();
  EXPECT_FALSE(view.OpenMapGroupImages({Group({junk})}));
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "Could not open file :\n\n" + junk);
}

TEST(MapViewBackground, BackgroundOutsideTheRegionIsSwitchedOffAfterThePaint) {
  Source src;
  // A region 10 km east of the map.
  RegionView view(510000, 5999880, 510100, 5999960);
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
  Paint(view, 5000);
  EXPECT_EQ(view.m_bShowBackground, 0);
  EXPECT_TRUE(messages->Texts().empty());  // nothing shown inside the paint
  EXPECT_TRUE(view.ShowPaintMessages());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The region and the background map represent different areas"
            "\n\nDisplay of the background map has been disabled");
  Paint(view, 5000);  // switched off: no new message
  EXPECT_FALSE(view.ShowPaintMessages());

  RegionView tiled(510000, 5999880, 510100, 5999960);
  tiled.m_bMapArchiveMode = 1;
  messages->Clear();
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(tiled.OpenMapGroupImages({Group({src.tiff})}));
  messages->Clear();
  Paint(tiled, 5000);
  EXPECT_EQ(tiled.m_bShowBackground, 0);
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_TRUE(tiled.ShowPaintMessages());
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text,
            "The map region and the background map represent different areas."
            "\n\nDisplay of the background map has been disabled");
  EXPECT_EQ(messages->Messages()[0].icon, plat::Icon::Information);
}

TEST(MapViewBackground, ClosingEitherKindLeavesNoBackground) {
  Source src;
  RegionView view(500020, 5999880, 500120, 5999960);
  plat::ScopedScriptedMessages messages;
  ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
  messages->QueueAnswer(plat::IdYes);
  messages->QueueAnswer(plat::IdNo);
  ASSERT_TRUE(view.OpenMapGroupImages({Group({src.tiff})}));
  EXPECT_FALSE(view.m_pBackgroundBitmap);  // opening archives closed the bitmap
  EXPECT_TRUE(view.m_pMapControl);
  ASSERT_TRUE(view.OpenBackgroundMap(src.tiff));
  EXPECT_FALSE(view.m_pMapControl);  // and the bitmap the archives
  EXPECT_EQ(view.m_strBackgroundPath, src.tiff);
  view.CloseBackgroundMap();
  EXPECT_EQ(view.m_bBackgroundLoaded, 0);
  EXPECT_TRUE(view.m_strBackgroundPath.empty());
}

}  // namespace
