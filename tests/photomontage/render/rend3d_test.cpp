#include "photomontage/render/rend3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "photomontage/lights/aviationlight.h"
#include "platform/paths.h"
#include "tests/photomontage/render/renderfixture.h"
#include "tests/support/tempdir.h"

namespace {

using rendtest::Image;
using rendtest::ReadImage;
using rendtest::View;

const char* kSummary = ".\\Photomontage\\Dump\\PHWTFILE";

// The view's steps come first, as in a rendering run: they reset the materials.
std::unique_ptr<CRend3D> Load(const std::string& path, const View& view,
                              float sunX = 0.3f, float sunY = -0.8f, float sunZ = 0.5f) {
  auto r = std::make_unique<CRend3D>();
  view.Apply(*r, sunX, sunY, sunZ);
  int32_t counts[3] = {};
  EXPECT_EQ(r->RendGeomInput(path, counts), 0);
  return r;
}

// Where a turbine at the distance stands in direction 45 degrees from the viewpoint.
double East(double d) { return d * std::sin(M_PI / 4); }
double North(double d) { return d * std::cos(M_PI / 4); }

std::string ImagePath(const qvtest::TempDir& dir, int32_t id) {
  char name[32];
  std::snprintf(name, sizeof name, "T%03d%04d.T01", id / 10000, id % 10000);
  return dir / ("Photomontage/Turbines/" + std::string(name));
}

TEST(Rend3D, WritesTheImageFileAndTheSummaryOfARun) {
  qvtest::TempDir dir;
  View view;
  auto r = Load(rendtest::SampleTurbine(), view);
  ASSERT_EQ(r->RendGeomSetup(10, 225, 0), 0);
  ASSERT_EQ(r->RendTurbine(dir.Path(), 10001, kSummary, East(2000), North(2000), 0, -100), 0);
  ASSERT_EQ(r->RendGeomSetup(70, 225, 0), 0);
  ASSERT_EQ(r->RendTurbine(dir.Path(), 10002, kSummary, East(3000), North(3000), 0, 60), 0);
  // Hidden by the terrain above its top, or beside the picture: no file.
  EXPECT_EQ(r->RendTurbine(dir.Path(), 10003, kSummary, East(2000), North(2000), 0, 500), 1);
  EXPECT_EQ(r->RendTurbine(dir.Path(), 10004, kSummary, -2000, 0, 0, -100), 1);
  ASSERT_TRUE(r->CloseSummary());
  EXPECT_FALSE(plat::PathExists(ImagePath(dir, 10003)));
  EXPECT_FALSE(plat::PathExists(ImagePath(dir, 10004)));

  const Image a = ReadImage(ImagePath(dir, 10001));
  const Image b = ReadImage(ImagePath(dir, 10002));
  ASSERT_TRUE(a.ok);
  ASSERT_TRUE(b.ok);
  EXPECT_EQ(a.ncomp, 10);
  EXPECT_EQ(a.comps[0], 230);
  EXPECT_EQ(a.comps[3], 230);
  // The rotor turns with the rows VMIN to VMID; the hiding line at 60 m lies above the
  // lowest tip, so the second turbine's image stops there.
  EXPECT_GT(a.vmid, a.vmin);
  EXPECT_LT(a.vmid, a.vmin + a.vsize);
  EXPECT_EQ(b.vmid, b.vmin + b.vsize - 1);
  int32_t covered = 0;
  for (int32_t row = 0; row < a.vsize; ++row)
    for (int32_t c = 0; c < a.hsize; ++c) covered += a.At(row, 1, c) < 255;
  EXPECT_GT(covered, 200);

  const std::string s = qvtest::ReadAll(dir / "Photomontage/Dump/PHWTFILE");
  char line[128];
  std::snprintf(line, sizeof line, "    .\\Photomontage\\Turbines\\T0010001.T01%8d%8d%8d%8d%8d%8d\r\n",
                a.hmin, a.vmin, a.hsize, a.vsize, 2000, a.vmid);
  EXPECT_NE(s.find(line), std::string::npos) << s;
  EXPECT_EQ(s.rfind(".\\Photomontage\\Dump\\PHWTFILE\r\n   IHMAX   IVMAX   NCOMP\r\n    1999     999      10\r\n", 0), 0u);
  EXPECT_NE(s.find("     230     230     230     230       2      10\r\n"), std::string::npos);
  EXPECT_NE(s.find(" AMBIENT     SUN\r\n  0.7500  0.2500\r\n RGB TABLE\r\n"), std::string::npos);
  EXPECT_NE(s.find("T0010002.T01"), std::string::npos);
  EXPECT_EQ(s.find("T0010003.T01"), std::string::npos);
}

// The renderer's pixel scale and offset, and its sub-samples: sub-column u of the image's
// first column h lies at h - 1 + u / 4, so a pixel's samples centre 0.375 before it.
struct Axis {
  double column, base, top;
  double diameterBase, diameterTop;
};

Axis Expected(const View& v, double e, double n) {
  const double d = std::hypot(e, n);
  Axis a{};
  if (v.projection == 1) {
    const double az = std::atan2(e, n) * 180 / M_PI;
    a.column = v.kx() * az * 500 + v.ox();
    a.base = v.kz() * (0 - v.eye) * 180 / M_PI / d * 500 + v.oz();
    a.top = v.kz() * (78 - v.eye) * 180 / M_PI / d * 500 + v.oz();
    a.diameterBase = v.kx() * 500 * 2 * 2.1 / d * 180 / M_PI;
    a.diameterTop = v.kx() * 500 * 2 * 1.4 / d * 180 / M_PI;
  } else {
    const double dr = v.direction * M_PI / 180;
    const double fwd = std::cos(dr) * n + std::sin(dr) * e;
    const double side = std::cos(dr) * e - std::sin(dr) * n;
    const double focal = v.fov * 0.5 / std::tan(v.fov * 0.5 * M_PI / 180);
    a.column = v.kx() * (focal * side / fwd + v.direction) * 500 + v.ox();
    a.base = v.kz() * focal * (0 - v.eye) / fwd * 500 + v.oz();
    a.top = v.kz() * focal * (78 - v.eye) / fwd * 500 + v.oz();
    a.diameterBase = v.kx() * focal * 2 * 2.1 / fwd * 500;
    a.diameterTop = v.kx() * focal * 2 * 1.4 / fwd * 500;
  }
  return a;
}

TEST(Rend3D, APlainTowerLandsWhereTheProjectionPutsIt) {
  qvtest::TempDir dir;
  const std::string path = dir.Write("tower.GEO", rendtest::StandAlone(rendtest::SampleTower()));
  for (int32_t projection : {1, 3}) {
    SCOPED_TRACE(projection);
    View view;
    view.projection = projection;
    view.direction = 40;  // the tower stands off the view's centre line
    view.width = 4000;
    view.height = 1600;
    auto r = Load(path, view);
    ASSERT_EQ(r->RendGeomSetup(0, 0, 0), 0);
    const double e = East(1200), n = North(1200);
    const int32_t id = 10001 + projection;
    ASSERT_EQ(r->RendTurbine(dir.Path(), id, kSummary, e, n, 0, -100), 0);
    const Image im = ReadImage(ImagePath(dir, id));
    ASSERT_TRUE(im.ok);
    const Axis ax = Expected(view, e, n);
    const int32_t ivmax = view.height - 1;
    double first = 1e9, last = -1e9;  // rows counted upwards
    int32_t rows = 0;
    for (int32_t k = 0; k < im.vsize; ++k) {
      // Each pixel counts with the part of it the tower covers.
      double sum = 0, count = 0;
      bool opaque = false;
      for (int32_t c = 0; c < im.hsize; ++c) {
        const double cover = (255 - im.At(k, 1, c)) / 255.0;
        sum += (im.hmin + c - 0.375) * cover;
        count += cover;
        opaque = opaque || im.At(k, 1, c) < 128;
      }
      if (!opaque) continue;
      ++rows;
      const double row = ivmax - (im.vmin + k) - 0.375;
      first = std::min(first, row);
      last = std::max(last, row);
      EXPECT_NEAR(sum / count, ax.column, 0.5) << "row " << row;
      const double f = (row - ax.base) / (ax.top - ax.base);
      const double upper = f < 40.0 / 78 ? f * 78 / 40 : (f * 78 - 40) / 38;
      const double dia = f < 40.0 / 78
                             ? ax.diameterBase + (ax.diameterBase * 1.8 / 2.1 - ax.diameterBase) * upper
                             : ax.diameterBase * 1.8 / 2.1 + (ax.diameterTop - ax.diameterBase * 1.8 / 2.1) * upper;
      if (f > 0.02 && f < 0.98) {
        EXPECT_NEAR(count, dia, 1.0) << "row " << row;
      }
    }
    EXPECT_GT(rows, 100);
    EXPECT_NEAR(first, ax.base, 1.0);
    EXPECT_NEAR(last, ax.top, 1.0);
  }
}

double FogFactor(int mode, double z) {
  const double density = 2e-4, start = 500, end = 3000;
  double f = mode == 1 ? std::exp(-density * z)
             : mode == 2 ? std::exp(-(density * z) * (density * z))
                         : (end - z) / (end - start);
  return std::clamp(f, 0.0, 1.0);
}

TEST(Rend3D, FogBlendsEveryOpaquePixelTowardsTheFogColour) {
  qvtest::TempDir dir;
  const std::string path = dir.Write("tower.GEO", rendtest::StandAlone(rendtest::SampleTower()));
  const int32_t fog[3] = {200, 150, 100};
  int32_t id = 10001;
  for (double d : {400.0, 1200.0, 2800.0}) {
    View view;
    auto r = Load(path, view);
    ASSERT_EQ(r->RendGeomSetup(0, 0, 0), 0);
    const int32_t plain = id++;
    ASSERT_EQ(r->RendTurbine(dir.Path(), plain, kSummary, East(d), North(d), 0, -100), 0);
    const Image a = ReadImage(ImagePath(dir, plain));
    ASSERT_TRUE(a.ok);
    for (int mode : {1, 2, 3}) {
      SCOPED_TRACE(std::to_string(d) + " m, mode " + std::to_string(mode));
      r->REND_FOG(mode, 2e-4f, 500, 3000, true, fog[0], fog[1], fog[2]);
      const int32_t fogged = id++;
      ASSERT_EQ(r->RendTurbine(dir.Path(), fogged, kSummary, East(d), North(d), 0, -100), 0);
      const Image b = ReadImage(ImagePath(dir, fogged));
      ASSERT_TRUE(b.ok);
      ASSERT_EQ(a.rows.size(), b.rows.size());
      const double f = FogFactor(mode, d);
      // The fog colour's share is kept as a whole number per channel.
      const int32_t add[3] = {static_cast<int32_t>(fog[0] * (1 - f)),
                              static_cast<int32_t>(fog[1] * (1 - f)),
                              static_cast<int32_t>(fog[2] * (1 - f))};
      int32_t checked = 0;
      double sumDiff = 0;
      for (int32_t k = 0; k < a.vsize; ++k)
        for (int32_t c = 0; c < a.hsize; ++c) {
          ASSERT_EQ(a.At(k, 1, c), b.At(k, 1, c));
          if (a.At(k, 1, c) != 0) continue;
          for (int ch = 0; ch < 3; ++ch)
          {
            // Fog too thin to show (f above 0.99) leaves the turbine as it is.
            const double want = f > 0.99 ? a.At(k, 2 + ch, c) : a.At(k, 2 + ch, c) * f + add[ch];
            const double diff = b.At(k, 2 + ch, c) - want;
            ASSERT_LE(std::fabs(diff), 1.0) << "row " << k << " column " << c;
            sumDiff += std::fabs(diff);
          }
          ++checked;
        }
      EXPECT_GT(checked, 100);
      EXPECT_LT(sumDiff / (3 * checked), 0.5);
      if (mode == 3 && d < 500) {
        EXPECT_EQ(a.rows, b.rows);
      }
    }
  }
}

// A black blade seen from its shadow side covers the photograph as a blade of any other
// colour does: the sub-samples it covers are opaque however dark they are shaded.
TEST(Rend3D, ABlackBladeInShadowStaysOpaque) {
  qvtest::TempDir dir;
  std::string sample = qvtest::ReadAll(rendtest::SampleTurbine());
  const std::string grey = "[BLADE]\r\nFormat=                  3\r\nRGB=                           230      230      230";
  ASSERT_NE(sample.find(grey), std::string::npos);
  const std::string black = rendtest::Replace(
      sample, grey, "[BLADE]\r\nFormat=                  3\r\nRGB=                           0      0      0");
  std::vector<Image> images;
  int32_t id = 10001;
  for (const std::string& text : {sample, black}) {
    // The sun stands behind the turbine, low in the north-east.
    auto r = Load(dir.Write("t.WTD", text), View{}, 0.6f, 0.6f, 0.2f);
    ASSERT_EQ(r->RendGeomSetup(20, 225, 0), 0);
    ASSERT_EQ(r->RendTurbine(dir.Path(), id, kSummary, East(600), North(600), 0, -100), 0);
    images.push_back(ReadImage(ImagePath(dir, id++)));
    ASSERT_TRUE(images.back().ok);
  }
  const Image& a = images[0];
  const Image& b = images[1];
  ASSERT_EQ(a.rows.size(), b.rows.size());
  int32_t dark = 0;
  for (int32_t k = 0; k < a.vsize; ++k)
    for (int32_t c = 0; c < a.hsize; ++c) {
      ASSERT_EQ(a.At(k, 1, c), b.At(k, 1, c)) << "row " << k << " column " << c;
      if (b.At(k, 1, c) == 0 && a.At(k, 2, c) - b.At(k, 2, c) > 50) ++dark;
    }
  EXPECT_GT(dark, 100);  // the black blade is there, and it hides the photograph
}

// With the sun off, a face whose centre stands straight above the eye (a viewpoint under
// a nacelle) has no horizontal view direction; it is shaded from its normal alone.
TEST(Rend3D, AFaceStraightAboveTheEyeIsDrawnWithTheSunOff) {
  qvtest::TempDir dir;
  // One nacelle part of two rows of two points: a sloping face, down-facing on one side.
  std::string part =
      "[NACELLES]\r\nNoOfNacelles=1\r\n[NACELLE]\r\nFormat=3\r\nRGB=230 230 230\r\nGloss=2\r\n"
      "Specular=20\r\nOrigin=-0.5 0 0\r\nPositionXYZ=1 1 1\r\nRotationAxis=1 0 0\r\nRotation=0\r\n"
      "SimpleShape=0\r\nNoOfPanels=2\r\nNoOfSections=2\r\n"
      "Point=-10 -10 40 1 0 0 0 230 230 230\r\nPoint=10 -10 40 1 0 0 0 230 230 230\r\n"
      "Point=-10 10 50 1 0 0 0 230 230 230\r\nPoint=10 10 50 1 0 0 0 230 230 230\r\n"
      "[ENDNACELLE]\r\n[ENDNACELLES]\r\n";
  auto r = std::make_unique<CRend3D>();
  r->REND_INIT(1);
  int32_t counts[3] = {};
  ASSERT_EQ(r->RendGeomInput(dir.Write("under.GEO", rendtest::StandAlone(part, 20, 40)), counts), 0);
  r->REND_VIEW_POINT(0, 0, 0, 0, 0, 360);
  r->REND_PLOT_INIT(0, 0, 199, 199, 199.0 / (360 * 500), 100, 199.0 / (800 * 500), 100);
  r->REND_SOURCE_POINT(0, 0, 0);
  r->REND_LIGHT_INTENSITY(0.2f, 0.75f, 0.25f, 0);
  ASSERT_EQ(r->RendGeomSetup(0, 0, 0), 0);
  ASSERT_EQ(r->RendTurbine(dir.Path(), 10001, kSummary, 0.5, 0, 0, -100), 0);
  const Image im = ReadImage(ImagePath(dir, 10001));
  ASSERT_TRUE(im.ok);
  int32_t drawn = 0;
  for (int32_t k = 0; k < im.vsize; ++k)
    for (int32_t c = 0; c < im.hsize; ++c)
      if (im.At(k, 1, c) == 0) {
        ++drawn;
        // Ambient and sky light on a normal (0, 0.447, -0.894): 230 x (0.75 + 0.35 x -0.894).
        EXPECT_NEAR(im.At(k, 2, c), 230 * (0.75 - 0.35 * 0.8944), 1.5);
      }
  EXPECT_GT(drawn, 20);
}

// One turbine's rows are shared out in bands; on all cores the files are byte for byte
// those of one core, with lights and fog on.
TEST(Rend3D, AllCoresWriteTheBytesOfOneCore) {
  qvtest::TempDir one, all;
  CAviationLight nacelle;
  nacelle.UpdateSizeFactors();
  CAviationLight tower;
  tower.SetDefaults(10);
  tower.m_dX[0] = 2.5;
  tower.m_dHeight[0] = 40;
  tower.UpdateSizeFactors();
  for (unsigned threads : {1u, 0u}) {
    auto r = Load(rendtest::SampleTurbine(), View{});
    r->SetThreads(threads);
    r->REND_FOG(1, 2e-4f, 0, 10000, true, 180, 190, 200);
    int32_t id = 10001;
    for (double d : {500.0, 1500.0, 4000.0}) {
      r->ResetLights();
      r->SetLight(1, 9, 1, 0, nacelle);
      r->SetLight(2, 10, 1, 0, tower);
      ASSERT_EQ(r->RendGeomSetup(static_cast<float>(d / 37), 200, 2), 0);
      ASSERT_EQ(r->RendTurbine((threads == 1 ? one : all).Path(), id++, kSummary, East(d),
                               North(d), 0, -100),
                0);
    }
    ASSERT_TRUE(r->CloseSummary());
  }
  for (int32_t id = 10001; id <= 10003; ++id) {
    const std::string a = qvtest::ReadAll(ImagePath(one, id));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == qvtest::ReadAll(ImagePath(all, id))) << id;
  }
  EXPECT_EQ(qvtest::ReadAll(one / "Photomontage/Dump/PHWTFILE"),
            qvtest::ReadAll(all / "Photomontage/Dump/PHWTFILE"));
}

}  // namespace
