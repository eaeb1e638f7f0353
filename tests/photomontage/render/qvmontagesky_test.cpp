// Sky colours behind each turbine: the run's fixed colour with source 0, else the mean of
// the 3 x 3 picture pixels at the hub (1) or the top blade tip (2), checked against numpy's
// means of GDAL's read of the same picture, a sample point off the picture clamped one
// pixel inside its edge.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tests/photomontage/render/renderpipefixture.h"

namespace {

using namespace pipetest;

struct SkyFixture : RenderFixture {
  SkyFixture() {
    // A third turbine far to the right of the view: its sample falls off the picture.
    CHorizonModel::Turbine t = view.m_Turbines[1];
    t.e = 2000, t.n = -200, t.ident = 3;
    view.m_Turbines.push_back(t);
    pipe.m_TurbineFiles.push_back(rendtest::SampleTurbine());
    run->m_nFogModel = 1;
    run->Density = 0.0005;
    run->FogColour = 0x11223344u | 0xFF;
  }
};

uint32_t Packed(int r, int g, int b) { return (uint32_t(r) << 24) | (g << 16) | (b << 8) | 255u; }

TEST(SkyColours, SourceZeroKeepsTheRunsColourWhateverThePicture) {
  SkyFixture fx;
  fx.run->m_nFogColourSource = 0;
  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, fx.W, fx.H, 2, 10, 200, 30));
  fx.pipe.RenderTurbines(&pic);
  ASSERT_EQ(fx.pipe.m_SkyColour.size(), 3u);
  for (uint32_t c : fx.pipe.m_SkyColour) EXPECT_EQ(c, fx.run->FogColour);
}

TEST(SkyColours, HubAndTipSampleTheSkyAboveTheHorizon) {
  SkyFixture fx;
  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, fx.W, fx.H, 2, 0, 0, 250));  // ground red below the horizon
  for (int32_t y = 0; y < fx.H / 2; ++y) {
    uint8_t* row = pic.GetImageRow(y);
    for (int32_t x = 0; x < fx.W; ++x) row[3 * x] = 240, row[3 * x + 1] = 120, row[3 * x + 2] = 20;
  }
  int32_t hubRow[2] = {}, tipRow[2] = {};
  for (int32_t source : {1, 2}) {
    SCOPED_TRACE(source);
    fx.run->m_nFogColourSource = source;
    CDIBImage copy;
    ASSERT_TRUE(copy.CreateFrom(24, &pic, true, false, false, false));
    fx.pipe.RenderTurbines(&copy);
    for (int32_t k = 0; k < 2; ++k) {
      EXPECT_EQ(fx.pipe.m_SkyColour[size_t(k)], Packed(20, 120, 240)) << k;
      int32_t c = 0, r = 0;
      ASSERT_TRUE(fx.pipe.SkySamplePoint(k, fx.W, fx.H, c, r));
      EXPECT_NEAR(c, fx.Column(fx.view.m_Turbines[size_t(k)].e, fx.view.m_Turbines[size_t(k)].n), 1.0);
      (source == 1 ? hubRow : tipRow)[k] = r;
    }
  }
  for (int32_t k = 0; k < 2; ++k) {
    EXPECT_LT(tipRow[k], hubRow[k]) << k;  // the tip higher up
    EXPECT_LT(hubRow[k], fx.H / 2) << k;
  }
}

TEST(SkyColours, MeansEqualNumpysOverGdalsReadOfThePicture) {
  SkyFixture fx;
  CDIBImage pic;
  ASSERT_TRUE(pic.CreateImage(24, fx.W, fx.H, 1));
  uint32_t state = 12345;
  for (int32_t y = 0; y < fx.H; ++y) {
    uint8_t* row = pic.GetImageRow(y);
    for (int32_t i = 0; i < 3 * fx.W; ++i) row[i] = uint8_t((state = state * 1103515245u + 12345u) >> 23);
  }
  const std::string png = fx.dir / "sky.png";
  ASSERT_TRUE(pic.SaveDIB(png));
  for (int32_t source : {1, 2}) {
    SCOPED_TRACE(source);
    fx.run->m_nFogColourSource = source;
    CDIBImage copy;
    ASSERT_TRUE(copy.CreateFrom(24, &pic, true, false, false, false));
    fx.pipe.RenderTurbines(&copy);
    std::string command = "/usr/bin/python3 '" + std::string(QV_SKYSAMPLE_SCRIPT) + "' '" + png + "'";
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t k = 0; k < 3; ++k) {
      int32_t c = 0, r = 0;
      ASSERT_TRUE(fx.pipe.SkySamplePoint(k, fx.W, fx.H, c, r));
      points.emplace_back(c, r);
      command += " " + std::to_string(c) + " " + std::to_string(r);
    }
    EXPECT_EQ(points[2].first, fx.W - 2);  // off the right edge: one pixel inside it
    FILE* p = popen(command.c_str(), "r");
    ASSERT_NE(p, nullptr);
    for (int32_t k = 0; k < 3; ++k) {
      int r = -1, g = -1, b = -1;
      ASSERT_EQ(std::fscanf(p, "%d %d %d", &r, &g, &b), 3);
      EXPECT_EQ(fx.pipe.m_SkyColour[size_t(k)], Packed(r, g, b)) << "turbine " << k;
    }
    EXPECT_EQ(pclose(p), 0);
  }
}

}  // namespace
