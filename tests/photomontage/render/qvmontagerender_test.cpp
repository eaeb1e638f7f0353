#include "photomontage/render/qvmontagerender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundation/errors/logstream.h"
#include "foundation/images/dibimage.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/horizon/horizonmodel.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "tests/photomontage/render/compositefixture.h"
#include "tests/photomontage/render/renderfixture.h"
#include "tests/photomontage/render/renderpipefixture.h"
#include "tests/support/tempdir.h"

namespace {

using comptest::TurbineFile;
using namespace pipetest;


TEST(QvMontageComposite, PixelRuleAndClippingAtEveryEdge) {
  Fixture fx;
  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, 20, 10, 2, 100, 100, 100));
  // Reaching past the top left corner: row -1 and columns -2, -1 are dropped.
  TurbineFile a(6, 4, -2, -1);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) a.Set(y, x, 0, 10, 20, 30);
  a.Set(2, 4, 255, 1, 2, 3);  // empty: the photograph stays
  a.Write(fx.Path(0));
  // Past the bottom right corner.
  TurbineFile b(5, 5, 17, 7);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 5; ++x) b.Set(y, x, 0, 200, 0, 0);
  b.Write(fx.Path(1));
  fx.pipe.SetupExclusionZones(&pic);
  fx.pipe.AddTurbineToDIB(pic, 0, 0);
  fx.pipe.AddTurbineToDIB(pic, 1, 0);
  EXPECT_TRUE(fx.messages->Texts().empty());
  EXPECT_EQ(At(pic, 0, 0), (Pixel{30, 20, 10}));  // turbine row 1, column 2
  EXPECT_EQ(At(pic, 3, 2), (Pixel{30, 20, 10}));
  EXPECT_EQ(At(pic, 2, 1), (Pixel{100, 100, 100}));
  EXPECT_EQ(At(pic, 4, 0), (Pixel{100, 100, 100}));
  EXPECT_EQ(At(pic, 0, 3), (Pixel{100, 100, 100}));
  EXPECT_EQ(At(pic, 19, 9), (Pixel{0, 0, 200}));
  EXPECT_EQ(At(pic, 17, 7), (Pixel{0, 0, 200}));
  EXPECT_EQ(At(pic, 16, 9), (Pixel{100, 100, 100}));
  // trunc(100 × 128 / 255 + 50) = 100, and the empty pixel beside it keeps the photograph.
  pic.FillWithColour(2, 100, 100, 100);
  TurbineFile c(2, 1, 5, 5);
  c.Set(0, 0, 128, 50, 50, 50);
  c.Set(0, 1, 200, 7, 7, 7);
  c.Write(fx.Path(2));
  fx.pipe.AddTurbineToDIB(pic, 2, 0);
  EXPECT_EQ(At(pic, 5, 5), (Pixel{100, 100, 100}));
  EXPECT_EQ(At(pic, 6, 5).r, static_cast<int>(std::trunc(100.0f * (200.0f / 255.0f) + 7.0f)));
  // A missing file is reported and leaves the picture alone.
  fx.pipe.AddTurbineToDIB(pic, 7, 0);
  ASSERT_EQ(fx.messages->Texts().size(), 1u);
  EXPECT_NE(fx.messages->Texts()[0].find("could not open turbine render file"), std::string::npos);
}

TEST(QvMontageComposite, ExclusionZonesKeepThePhotographScaledToThePicture) {
  Fixture fx;
  fx.pipe.m_nPhotoWidth = 20, fx.pipe.m_nPhotoHeight = 10;
  // A square from (2, 2) to (5, 5) in photograph pixels, y up, and a triangle.
  fx.AddZone({{2, 2}, {5, 2}, {5, 5}, {2, 5}});
  fx.AddZone({{12, 1}, {18, 1}, {12, 7}});
  CDIBImage pic;  // twice the photograph's size
  ASSERT_TRUE(pic.CreateImage(24, 40, 20, 2, 100, 100, 100));
  fx.pipe.SetupExclusionZones(&pic);
  ASSERT_EQ(fx.pipe.m_nExcZones, 2);
  const CMapContour* z = fx.pipe.m_ExcZones.GetContour(0);
  EXPECT_DOUBLE_EQ(z->m_dMinEasting, 4);
  EXPECT_DOUBLE_EQ(z->m_dMaxEasting, 10);
  EXPECT_DOUBLE_EQ(z->m_dMinNorthing, 10);
  EXPECT_DOUBLE_EQ(z->m_dMaxNorthing, 16);
  TurbineFile t(40, 20, 0, 0);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 40; ++x) t.Set(y, x, 0, 255, 0, 0);
  t.Write(fx.Path(0));
  fx.pipe.AddTurbineToDIB(pic, 0, 0);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 0; x < 40; ++x) {
      // Inside or on the edge of a zone (picture pixels, y down) keeps the photograph.
      const bool square = x >= 4 && x <= 10 && y >= 10 && y <= 16;
      const double yu = 20 - y;  // back to y up, at twice the scale
      const bool triangle = x >= 24 && yu >= 2 && (x - 24) + (yu - 2) <= 12;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(At(pic, x, y).r, square || triangle ? 100 : 255);
    }
  // A turbine beside every zone sets no overlap flag, and nothing is tested against them.
  fx.pipe.SetExclusionOverlap(30, 0, 39, 5);
  EXPECT_FALSE(fx.pipe.m_bExcOverlap);
  EXPECT_FALSE(fx.pipe.IsInExclusionZone(5, 12));
  fx.pipe.SetExclusionOverlap(0, 0, 39, 19);
  EXPECT_TRUE(fx.pipe.IsInExclusionZone(5, 12));
  // No zones in the run: nothing is masked.
  fx.run->m_ExcZones.Clear();
  fx.run->UpdateZoneExtents();
  fx.pipe.SetupExclusionZones(&pic);
  EXPECT_EQ(fx.pipe.m_nExcZones, 0);
  EXPECT_FALSE(fx.pipe.IsInExclusionZone(5, 12));
}

// Ten turbines, four of them without a file, composited over twenty tiles, give the
// whole-picture result exactly, zones and blur included, silently.
TEST(QvMontageComposite, TilesGetExactlyTheWholePictureAndMissingFilesAreSkipped) {
  Fixture fx;
  constexpr int32_t W = 60, H = 40, TW = 12, TH = 10;
  fx.pipe.m_nPhotoWidth = W, fx.pipe.m_nPhotoHeight = H;
  fx.run->BlurLevel = 2;
  fx.AddZone({{10, 5}, {30, 5}, {30, 22}, {10, 22}});
  std::mt19937 rng(11);
  CDIBImage photo;
  ASSERT_TRUE(photo.CreateImage(24, W, H, 2, 0, 0, 0));
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < 3 * W; ++x) photo.GetImageRow(y)[x] = static_cast<uint8_t>(rng());
  for (int32_t k = 0; k < 10; ++k) {
    if (k % 5 == 3 || k % 5 == 4) continue;  // 3, 4, 8, 9: hidden, no file
    // The first one's lowest row is the top row of the second tile row (photograph row 19).
    const int32_t w = k == 0 ? 9 : 3 + rng() % 20, h = k == 0 ? 6 : 3 + rng() % 20;
    const int32_t left = k == 0 ? 40 : static_cast<int32_t>(rng() % (W + 10)) - 8;
    const int32_t top = k == 0 ? 15 : static_cast<int32_t>(rng() % (H + 10)) - 8;
    TurbineFile t(w, h, left, top);
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) {
        const int kind = rng() % 3;
        t.Set(y, x, kind == 0 ? 255 : kind == 1 ? 0 : 1 + rng() % 254, rng() % 200, rng() % 200,
              rng() % 200);
      }
    t.Write(fx.Path(k));
  }
  CDIBImage whole;
  ASSERT_TRUE(whole.CreateFrom(24, &photo, true, false, false, false));
  fx.pipe.SetupExclusionZones(&whole);
  for (int32_t k = 0; k < 10; ++k) fx.pipe.AddTurbineToDIB(whole, k, 0);
  EXPECT_EQ(fx.messages->Texts().size(), 4u);  // the whole-picture form reports them
  fx.messages->Clear();

  fx.pipe.SetupExclusionZones(nullptr);
  int32_t tiles = 0, changedInSecondRow = 0;
  for (int32_t vt1 = 0; vt1 < H; vt1 += TH)
    for (int32_t ht1 = 0; ht1 < W; ht1 += TW, ++tiles) {
      CDIBImage tile;
      ASSERT_TRUE(tile.CreateImage(24, TW, TH, 0));
      // Memory rows of a tile count up from its bottom, as photograph rows do.
      for (int32_t n = 0; n < TH; ++n)
        std::copy_n(photo.GetImageRow(H - 1 - (vt1 + n)) + 3 * ht1, 3 * TW, tile.GetRow(n));
      for (int32_t k = 0; k < 10; ++k)
        fx.pipe.AddTurbineToDIB(tile, true, k, 0, ht1, vt1, ht1 + TW - 1, vt1 + TH - 1, W, H);
      for (int32_t n = 0; n < TH; ++n) {
        const uint8_t* got = tile.GetRow(n);
        const uint8_t* want = whole.GetImageRow(H - 1 - (vt1 + n)) + 3 * ht1;
        const uint8_t* before = photo.GetImageRow(H - 1 - (vt1 + n)) + 3 * ht1;
        for (int32_t i = 0; i < 3 * TW; ++i) {
          ASSERT_EQ(got[i], want[i]) << "tile " << ht1 << "," << vt1 << " row " << n << " byte " << i;
          if (vt1 == TH && ht1 >= 36 && got[i] != before[i]) ++changedInSecondRow;
        }
      }
    }
  EXPECT_EQ(tiles, 20);
  EXPECT_TRUE(fx.messages->Texts().empty());
  EXPECT_GT(changedInSecondRow, 0);
  // A band of whole rows composited in strips of columns, each on its own, at cuts where
  // no turbine is crossed and at cuts through turbines, gives the same rows.
  for (int32_t k = 0; k < 10; ++k) fx.view.m_TurbineOrder.push_back(k);
  const std::vector<int32_t> free = fx.pipe.TurbineFreeCuts(10, W);
  ASSERT_FALSE(free.empty());
  for (const std::vector<int32_t>& cuts : {free, std::vector<int32_t>{7, 8, 41, 44}}) {
    for (int32_t vt1 = 0; vt1 < H; vt1 += 16) {
      const int32_t rows = std::min(16, H - vt1);
      CDIBImage band;
      ASSERT_TRUE(band.CreateImage(24, W, rows, 0));
      for (int32_t n = 0; n < rows; ++n)
        std::copy_n(photo.GetImageRow(H - 1 - (vt1 + n)) + 0, 3 * W, band.GetRow(n));
      int32_t left = 0;
      for (size_t i = 0; i <= cuts.size(); ++i) {
        const int32_t right = i < cuts.size() ? cuts[i] - 1 : W - 1;
        fx.pipe.CompositeTurbines(band, 10, 0, vt1, W - 1, vt1 + rows - 1, W, H, left, right);
        left = right + 1;
      }
      for (int32_t n = 0; n < rows; ++n)
        ASSERT_TRUE(std::equal(band.GetRow(n), band.GetRow(n) + 3 * W, whole.GetImageRow(H - 1 - (vt1 + n))))
            << "rows from " << vt1 << ", row " << n;
    }
  }
}


TEST(QvMontageRenderTurbines, RendersBothTurbinesWhereTheirBearingsPutThem) {
  RenderFixture fx;
  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, fx.W, fx.H, 2, 90, 140, 200));
  fx.pipe.RenderTurbines(&pic);
  EXPECT_TRUE(fx.messages->Texts().empty());
  EXPECT_FALSE(fx.pipe.m_bReRender);
  ASSERT_EQ(fx.pipe.m_Rendered.size(), 2u);
  EXPECT_EQ(fx.pipe.m_Rendered[0], 0);  // the farther first
  EXPECT_TRUE(plat::PathExists(fx.Path(0)));
  EXPECT_TRUE(plat::PathExists(fx.Path(1)));
  // The tower's centre, just above the ground row of each turbine, on the bearing.
  for (const CHorizonModel::Turbine& t : fx.view.m_Turbines) {
    SCOPED_TRACE(t.ident);
    const double d = std::hypot(t.e, t.n);
    const double kz = (fx.W - 1) / (20 * 500.0);
    const double zmax = fx.H * 20 * CHorizonModel::kUnitsPerRadian * 2 * M_PI / 360 / fx.W * 0.5;
    const double ground = (fx.H - 1) - (kz * (-10 / d * CHorizonModel::kUnitsPerRadian) +
                                        (fx.H - 1) - kz * zmax);
    const int32_t row = static_cast<int32_t>(ground) - 3;
    int32_t first = -1, last = -1;
    const int32_t c = static_cast<int32_t>(fx.Column(t.e, t.n));
    for (int32_t x = c - 25; x <= c + 25; ++x)
      if (!(At(pic, x, row) == (Pixel{200, 140, 90}))) {
        if (first < 0) first = x;
        last = x;
      }
    ASSERT_GE(first, 0);
    EXPECT_NEAR((first + last) / 2.0, fx.Column(t.e, t.n), 1.0);
    EXPECT_LT(last - first, 6);
  }
}

TEST(QvMontageRenderTurbines, OneCoreAndAllCoresGiveTheSameFilesAndPicture) {
  RenderFixture fx;
  CDIBImage a, b;
  ASSERT_TRUE(a.CreateImage(24, fx.W, fx.H, 2, 90, 140, 200));
  ASSERT_TRUE(b.CreateImage(24, fx.W, fx.H, 2, 90, 140, 200));
  fx.run->BlurLevel = 3;
  fx.pipe.GetRenderer().SetThreads(1);
  fx.pipe.RenderTurbines(&a);
  const std::string one = qvtest::ReadAll(fx.Path(1));
  fx.pipe.GetRenderer().SetThreads(0);
  fx.pipe.RenderTurbines(&b);
  EXPECT_EQ(qvtest::ReadAll(fx.Path(1)), one);
  ASSERT_FALSE(one.empty());
  for (int32_t y = 0; y < fx.H; ++y)
    ASSERT_TRUE(std::equal(a.GetImageRow(y), a.GetImageRow(y) + 3 * fx.W, b.GetImageRow(y))) << y;
}

TEST(QvMontageRenderTurbines, WithoutAPictureOnlyFilesAndHiddenTurbinesGetNone) {
  RenderFixture fx;
  fx.view.m_Turbines[1].screen = 80 + 40;  // the tip height exactly: hidden
  // The log says of each turbine whether it was hidden or drawn, in render order.
  const std::string logFile = fx.dir / "render.log";
  ASSERT_TRUE(RedirectLogStream(logFile));
  fx.pipe.RenderTurbines(nullptr);
  RestoreLogStream();
  const std::string log = qvtest::ReadAll(logFile);
  const size_t setup = log.find("REND_GEOM_SETUP()\n"), drawn = log.find("REND_TURBINE()\n");
  ASSERT_NE(drawn, std::string::npos) << log;
  EXPECT_LT(setup, drawn);
  EXPECT_EQ(log.find("REND_TURBINE()\n", drawn + 1), std::string::npos);
  EXPECT_NE(log.find("Turbine hidden"), std::string::npos);
  EXPECT_TRUE(fx.messages->Texts().empty());
  EXPECT_TRUE(plat::PathExists(fx.Path(0)));
  EXPECT_FALSE(plat::PathExists(fx.Path(1)));
  ASSERT_EQ(fx.pipe.m_Rendered.size(), 1u);
  // A later run removes the files of the one before.
  fx.view.m_Turbines[0].screen = 1000;
  fx.pipe.RenderTurbines(nullptr);
  EXPECT_FALSE(plat::PathExists(fx.Path(0)));
}

TEST(QvMontageRenderTurbines, LayoutsWithoutTurbinesOrTypesStopWithTheirMessages) {
  RenderFixture fx;
  fx.pipe.m_TurbineFiles.pop_back();
  fx.pipe.RenderTurbines(nullptr);
  ASSERT_EQ(fx.messages->Texts().size(), 1u);
  EXPECT_EQ(fx.messages->Texts()[0],
            "Some locations in the layout do not have a turbine specified.\n\n"
            "Please edit the layout and select turbines\nor override the turbine selection.");
  EXPECT_FALSE(plat::PathExists(fx.Path(0)));
  EXPECT_TRUE(fx.pipe.m_bReRender);
  fx.messages->Clear();
  fx.view.m_Turbines.clear();
  fx.pipe.RenderTurbines(nullptr);
  ASSERT_EQ(fx.messages->Texts().size(), 1u);
  EXPECT_EQ(fx.messages->Texts()[0], "There are no turbines specified in the layout.");
}

TEST(QvMontageRenderTurbines, PlotWindowFollowsDirectionAndPitch) {
  RenderFixture fx;
  fx.view.ViewDirection = 300;
  fx.view.ViewPitch = 10;
  fx.pipe.RenderTurbines(nullptr);
  EXPECT_FLOAT_EQ(fx.pipe.m_fPMin, -70 * 500.0f);
  EXPECT_FLOAT_EQ(fx.pipe.m_fPMax, -50 * 500.0f);
  const double half = fx.H * 20 * CHorizonModel::kUnitsPerRadian * 2 * M_PI / 360 / fx.W * 0.5;
  EXPECT_NEAR(fx.pipe.m_fZMax, half + std::tan(10 * M_PI / 180) * CHorizonModel::kUnitsPerRadian, 0.5);
  fx.view.m_bTiltedProjection = 1;
  fx.pipe.RenderTurbines(nullptr);
  EXPECT_NEAR(fx.pipe.m_fZMax, half, 0.5);
}

}  // namespace

namespace {

// The zones burnt by gdal_rasterize onto the photograph's pixel grid decide, apart from
// the pipeline's own polygon test, which pixels keep the photograph.
TEST(QvMontageComposite, ZonesMaskWhatGdalRasterizeBurnsOfThem) {
  Fixture fx;
  constexpr int32_t W = 50, H = 30;
  fx.pipe.m_nPhotoWidth = W, fx.pipe.m_nPhotoHeight = H;
  const std::vector<std::vector<std::pair<double, double>>> zones = {
      {{5, 3}, {20, 4}, {18, 20}, {7, 15}}, {{30, 10}, {45, 5}, {44, 25}, {36, 27}}};
  // Pixel (c, r) stands for the point (c, H - r) of the photograph; gdal_rasterize burns a
  // pixel whose centre (c + 0.5, H - r - 0.5) lies inside, hence the half-pixel shift.
  std::string json = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (size_t z = 0; z < zones.size(); ++z) {
    fx.AddZone(zones[z]);
    json += std::string(z ? "," : "") +
            "{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"Polygon\",\"coordinates\":[[";
    for (size_t i = 0; i <= zones[z].size(); ++i) {
      const auto& p = zones[z][i % zones[z].size()];
      json += (i ? "," : "") + std::string("[") + std::to_string(p.first + 0.5) + "," +
              std::to_string(p.second - 0.5) + "]";
    }
    json += "]]}}";
  }
  json += "]}";
  const std::string vec = fx.dir.Write("zones.geojson", json), ras = fx.dir / "zones.bil";
  const std::string cmd = "gdal_rasterize -q -burn 1 -init 0 -ot Byte -te 0 0 " + std::to_string(W) +
                          " " + std::to_string(H) + " -ts " + std::to_string(W) + " " +
                          std::to_string(H) + " -of EHdr " + vec + " " + ras + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  // Raw bytes, top row first.
  const std::string burnt = qvtest::ReadAll(ras);
  ASSERT_EQ(burnt.size(), static_cast<size_t>(W * H));
  std::vector<int> mask(burnt.begin(), burnt.end());

  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, W, H, 2, 100, 100, 100));
  TurbineFile t(W, H, 0, 0);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) t.Set(y, x, x % 2 ? 0 : 90, 250, 10, 10);
  t.Write(fx.Path(0));
  fx.pipe.SetupExclusionZones(&pic);
  fx.pipe.AddTurbineToDIB(pic, 0, 0);
  auto all = [&](int32_t x, int32_t y, int v) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int32_t xx = std::clamp(x + dx, 0, W - 1), yy = std::clamp(y + dy, 0, H - 1);
        if (mask[yy * W + xx] != v) return false;
      }
    return true;
  };
  int inside = 0, outside = 0;
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) {
      SCOPED_TRACE(testing::Message() << x << "," << y);
      if (all(x, y, 1)) {
        ++inside;
        EXPECT_EQ(At(pic, x, y), (Pixel{100, 100, 100}));
      } else if (all(x, y, 0)) {
        ++outside;
        EXPECT_NE(At(pic, x, y), (Pixel{100, 100, 100}));
      }
    }
  EXPECT_GT(inside, 150);
  EXPECT_GT(outside, 600);
}

}  // namespace
