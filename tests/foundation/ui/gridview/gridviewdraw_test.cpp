#include "foundation/ui/gridview/gridview.h"

#include "foundation/images/dibworld.h"
#include "foundation/ui/dibdraw.h"
#include "mapview/exportbands.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "platform/ui/frame/pump.h"
#include "terrain/levels/contourcontrol.h"
#include "terrain/levels/drawcontour.h"
#include "terrain/ui/display/drawmessage.h"
#include "tests/foundation/ui/gridview/gridfixture.h"
#include "tests/mapview/ui/geofixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

using qvtest::GridFrame;
using qvtest::GridSpec;
using qvtest::WriteGrid;

// Band colours, light enough to tell from black lines.
const uint32_t kColours[] = {0xFFFF8080, 0xFF80FF80, 0xFF8080FF, 0xFFFFFF80, 0xFF80FFFF,
                             0xFFFF80FF, 0xFFFFC080, 0xFFC0C0FF, 0xFFC0FFC0};

// Shading only, copied opaquely over the (absent) background, with the given levels.
void ShadeWith(CGridView& v, const std::vector<double>& levels) {
  v.m_bGridShown = 1;
  v.m_bShadeShown = 1;
  CContourControl& cc = *v.m_pContourControl;
  cc.m_bShading = 1;
  cc.m_bOpaque = 1;
  cc.m_nTransparency = 0;
  cc.m_nShadeFlags = 0;
  cc.m_pShadeLevels = levels;
  cc.m_nShadeCount = static_cast<int32_t>(levels.size());
  cc.m_ppShadeColours.assign(kColours, kColours + levels.size());
  cc.m_bShadeChanged = 1;
}

// The view's mapping on the screen, as its paints get it.
plat::Mapping ScreenMapping(CGridView& v) {
  QImage scratch(v.GetWidget()->size(), QImage::Format_RGB32);
  QPainter painter(&scratch);
  plat::DC dc(&painter);
  v.OnPrepareDC(&dc, nullptr);
  return dc.Map();
}

bool Dark(QRgb c) { return qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100; }
bool White(QRgb c) { return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250; }

std::string Number(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// A cone written as a GeoTIFF whose pixel centres are the grid points, banded by
// gdal_contour -p at the same (nudged) levels and burnt by gdal_rasterize: the grid view's
// shading, as painted into its image and copied onto the screen, shows the same band in
// all but under 1 % of the pixels, each next to a band boundary.
TEST(GridViewDraw, ConeShadingMatchesGdalBands) {
  qvtest::TempDir dir;
  constexpr int32_t n = 101, spacing = 10;
  const auto cone = [](int32_t i, int32_t j, int32_t) {
    return 100 - 1.5 * std::hypot(i - 50.0, j - 47.0);
  };
  GridSpec s;
  s.dataType = 5;
  s.nx = s.ny = n;
  s.dx = s.dy = spacing;
  s.x0 = 300000;
  s.y0 = 5000000;
  const std::string path = WriteGrid(dir / "cone.gth", s, cone);
  std::vector<double> levels;
  for (int k = 0; k < 7; ++k) levels.push_back(15.0 * k);
  const int32_t count = static_cast<int32_t>(levels.size());

  GridFrame f(path, {}, 1000, 900);
  CGridView& v = f.View();
  ASSERT_EQ(v.m_bHasGridData, 1);
  ShadeWith(v, levels);
  const QImage screen = f.frame->RenderView();
  const CDIBWorld* image = v.m_GridBlend.GetImage();
  ASSERT_NE(image, nullptr);
  const QImage shade = DIBToQImage(*image).convertToFormat(QImage::Format_RGB32);
  const int W = shade.width(), H = shade.height();
  ASSERT_GT(W, 500);
  ASSERT_GT(H, 500);
  double w, north, e, south;
  image->GetWorldEdges(&w, &north, &e, &south);
  // The region's edges, to the logical unit they were rounded to.
  const double unit = v.m_GridRegion.GetMetresPerUnit();
  EXPECT_NEAR(w, 300000, unit);
  EXPECT_NEAR(e, 301000, unit);
  EXPECT_NEAR(south, 5000000, unit);
  EXPECT_NEAR(north, 5001000, unit);

  // The shading on the screen is the image, pixel for pixel, where the region lies.
  {
    const plat::Mapping m = ScreenMapping(v);
    const MapRect lr = v.m_GridRegion.GetLogicalExtent();
    const plat::Point topLeft = m.LPtoDP(plat::Point{lr.left, lr.top});
    int64_t differ = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (screen.pixel(topLeft.x + x, topLeft.y + y) != shade.pixel(x, y)) ++differ;
    EXPECT_EQ(differ, 0);
  }

  GDALAllRegister();
  const std::string tif = dir / "cone.tif";
  {
    GDALDatasetH ds =
        GDALCreate(GDALGetDriverByName("GTiff"), tif.c_str(), n, n, 1, GDT_Float64, nullptr);
    ASSERT_NE(ds, nullptr);
    double gt[6] = {300000 - spacing / 2.0, double(spacing), 0,
                    5001000 + spacing / 2.0, 0, -double(spacing)};
    GDALSetGeoTransform(ds, gt);
    std::vector<double> row(n);
    for (int32_t k = 0; k < n; ++k) {
      for (int32_t i = 0; i < n; ++i) row[size_t(i)] = cone(i, n - 1 - k, 1);
      ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Write, 0, k, n, 1, row.data(), n, 1,
                             GDT_Float64, 0, 0),
                CE_None);
    }
    GDALClose(ds);
  }
  const std::string shp = dir / "bands.shp", burnt = dir / "bands.tif";
  std::vector<std::string> contour = {"gdal_contour",   "-q", "-p", "-amin", "lo", "-f",
                                      "ESRI Shapefile", "-fl"};
  for (double L : levels) contour.push_back(Number(NudgedLevel(L)));
  contour.push_back(tif);
  contour.push_back(shp);
  ASSERT_TRUE(qvtest::RunTool(contour));
  constexpr int kMargin = 2;  // pixels burnt beyond the image, for the boundary test
  const double ux = (e - w) / W, uy = (north - south) / H;
  const int BW = W + 2 * kMargin, BH = H + 2 * kMargin;
  ASSERT_TRUE(qvtest::RunTool({"gdal_rasterize", "-q", "-a", "lo", "-te",
                               Number(w - kMargin * ux), Number(south - kMargin * uy),
                               Number(e + kMargin * ux), Number(north + kMargin * uy), "-ts",
                               std::to_string(BW), std::to_string(BH), "-ot", "Float64",
                               "-init", "-1e9", shp, burnt}));
  std::vector<int> burntBands(size_t(BW) * BH, -1);
  {
    GDALDatasetH ds = GDALOpen(burnt.c_str(), GA_ReadOnly);
    ASSERT_NE(ds, nullptr);
    std::vector<double> lo(size_t(BW) * BH);
    ASSERT_EQ(GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, BW, BH, lo.data(), BW, BH,
                           GDT_Float64, 0, 0),
              CE_None);
    GDALClose(ds);
    for (size_t p = 0; p < lo.size(); ++p) {
      int band = 0;
      for (int32_t k = 0; k < count; ++k)
        if (lo[p] >= NudgedLevel(levels[size_t(k)]) - 1e-9) band = std::min(k, count - 2);
      burntBands[p] = lo[p] < -1e8 ? -1 : band;
    }
  }
  auto expectedAt = [&](int x, int y) {
    return burntBands[size_t(y + kMargin) * BW + size_t(x + kMargin)];
  };
  std::map<QRgb, int> bandOf;
  for (int k = 0; k < count - 1; ++k) bandOf[kColours[k] | 0xFF000000u] = k;
  int64_t wrong = 0, farFromBoundary = 0;
  std::vector<bool> seen(size_t(count), false);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const int want = expectedAt(x, y);
      ASSERT_GE(want, 0) << x << ", " << y;
      seen[size_t(want)] = true;
      const auto it = bandOf.find(shade.pixel(x, y) | 0xFF000000u);
      if (it != bandOf.end() && it->second == want) continue;
      ++wrong;
      bool boundary = false;
      for (int dy = -2; dy <= 2 && !boundary; ++dy)
        for (int dx = -2; dx <= 2 && !boundary; ++dx) boundary = expectedAt(x + dx, y + dy) != want;
      if (!boundary) ++farFromBoundary;
    }
  int bands = 0;
  for (bool b : seen) bands += b ? 1 : 0;
  EXPECT_GE(bands, 6);
  EXPECT_LT(wrong, int64_t{W} * H / 100) << wrong << " of " << W * H;
  EXPECT_EQ(farFromBoundary, 0);
}

// A grid file with an unreadable row shows no grid: nothing of it is drawn.
TEST(GridViewDraw, AnUnreadableRowDrawsNothing) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nx = 512;  // rows wide enough that reads go past what the file layer holds buffered
  s.ny = 8;
  s.dx = 2;
  s.dy = 100;
  const std::string path = WriteGrid(dir / "cut.gth", s, [](int32_t i, int32_t, int32_t) {
    return i < 256 ? 5.0 : 15.0;
  });
  plat::ScopedScriptedMessages messages;
  GridFrame f(path, [](CGridView& v) { v.m_bLoadOnDemand = 1; });
  CGridView& v = f.View();
  ASSERT_EQ(v.m_bHasGridData, 1);
  // The file loses its last rows between the open and the load.
  ASSERT_TRUE(v.OpenGridFile());
  std::filesystem::resize_file(path, 256 + 4 * 512 * 5 + 10);
  EXPECT_EQ(v.LoadGridData(), 15115);
  f.Grid().CloseGrid();
  ShadeWith(v, {0, 10, 20});
  v.m_bContourShown = 1;
  const QImage screen = f.frame->RenderView();
  EXPECT_EQ(v.m_bHasGridData, 0);
  EXPECT_FALSE(v.HasRows());
  int64_t drawn = 0;
  for (int y = 0; y < screen.height(); ++y)
    for (int x = 0; x < screen.width(); ++x)
      if (!White(screen.pixel(x, y))) ++drawn;
  EXPECT_EQ(drawn, 0);
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts()[0], "Could not read gridded data row (EOF?)\n\n" + path);
}

// Messages of the drawing (raised while its lines pump events) wait for the end of the
// paint in the map view's queue; afterwards the hook is the one before the paint.
TEST(GridViewDraw, DrawingMessagesWaitForThePaint) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nx = s.ny = 200;
  s.dx = s.dy = 5;
  const std::string path = WriteGrid(dir / "waves.gth", s, [](int32_t i, int32_t j, int32_t) {
    return 50 + 40 * std::sin(i / 7.0) * std::cos(j / 9.0);
  });
  plat::ScopedScriptedMessages messages;
  GridFrame f(path, [](CGridView& v) {
    v.m_bGridShown = 1;
    v.m_bContourShown = 1;
  });
  CGridView& v = f.View();
  ASSERT_TRUE(v.HasRows());
  bool raised = false, queued = false, shownAtOnce = true;
  const int hook = plat::AddPumpHook([&] {
    if (raised) return;
    raised = true;
    const size_t before = messages->Texts().size();
    ShowDrawMessage("Raised while drawing", nullptr);
    queued = v.HasPaintMessages();
    shownAtOnce = messages->Texts().size() != before;
  });
  v.Invalidate();
  f.frame->RenderView();
  plat::RemovePumpHook(hook);
  ASSERT_TRUE(raised);
  EXPECT_TRUE(queued);
  EXPECT_FALSE(shownAtOnce);
  f.frame->Settle();
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back(), "Raised while drawing");
  EXPECT_FALSE(static_cast<bool>(SetDrawMessageHook({})));
}

// A printed page carries the shading and the lines as the screen does.
TEST(GridViewDraw, PrintedPageShowsShadingAndLines) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nx = s.ny = 61;
  s.dx = s.dy = 10;
  const std::string path = WriteGrid(dir / "hill.gth", s, [](int32_t i, int32_t j, int32_t) {
    return 100 - 2 * std::hypot(i - 30.0, j - 30.0);
  });
  GridFrame f(path);
  CGridView& v = f.View();
  ShadeWith(v, {0, 25, 50, 75, 100});
  v.m_bContourShown = 1;
  v.m_pContourControl->m_pLineLevels = {25, 50, 75};
  v.m_pContourControl->m_crLineColour = 0;
  v.m_bFrame = 0;
  const QImage page = f.frame->PrintToImage(1240, 1754, 150);
  std::map<QRgb, int64_t> shades;
  int64_t dark = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QRgb c = page.pixel(x, y) | 0xFF000000u;
      if (Dark(c)) ++dark;
      for (int k = 0; k < 4; ++k)
        if (c == (kColours[k] | 0xFF000000u)) ++shades[c];
    }
  EXPECT_EQ(shades.size(), 4u);
  int64_t shaded = 0;
  for (const auto& [colour, n] : shades) shaded += n;
  EXPECT_GT(shaded, int64_t{page.width()} * page.height() / 4);
  EXPECT_GT(dark, 1000);
}

// ---------------------------------------------------------------- export

struct BandLimit {
  explicit BandLimit(int64_t kb) { CExportBands::SetBandLimitKB(kb); }
  ~BandLimit() { CExportBands::SetBandLimitKB(0); }
};

// 800 m square of 0.5 m cells, exported at 1:5000 and 25 pixels a centimetre: a cell is
// one logical unit and a quarter of a pixel, so the view's thinning would take every
// fourth point. A cone (0 at 400 m from the centre, 100 there) and plateaus of 1000 on
// 3 x 3 points none of which such thinning takes.
constexpr int32_t kCells = 1600;
bool IsSpike(int32_t i, int32_t j) {
  return i % 80 >= 41 && i % 80 <= 43 && j % 80 >= 41 && j % 80 <= 43;
}
double ExportValue(int32_t i, int32_t j, int32_t) {
  if (IsSpike(i, j)) return 1000;
  return std::max(0.0, 100 - 0.25 * std::hypot(i / 2.0 - 400, j / 2.0 - 400));
}

// Exports larger than the window, whole and in bands, carry shading and lines over the
// whole image with every cell drawn; the lines run on across the band seams within a
// pixel of the one-band export.
TEST(GridViewExport, EveryCellOverTheWholeImageWholeAndInBands) {
  qvtest::TempDir dir;
  GridSpec s;
  s.nx = s.ny = kCells + 1;
  s.divisor = 2;
  s.dx = s.dy = 1;
  const std::string path = WriteGrid(dir / "spikes.gth", s, ExportValue);
  const std::vector<double> shades{0, 20, 40, 60, 80, 100, 1100};
  GridFrame f(path, {}, 320, 280);
  CGridView& v = f.View();
  ASSERT_TRUE(v.HasRows());
  const plat::Rect client = v.GetClientRect();
  ASSERT_LT(client.Width(), 400);
  ASSERT_LT(client.Height(), 400);
  ShadeWith(v, shades);
  CContourControl& cc = *v.m_pContourControl;
  cc.m_pLineLevels = {20, 40, 60, 80, 500};  // 500: a ring round every spike
  cc.m_nLineLevelCount = 5;
  cc.m_bLimit = 0;
  cc.m_nLineType = 0;
  cc.m_nLineWidth = 1;
  cc.m_bLabels = 0;
  cc.m_crLineColour = 0;
  v.m_bFrame = 0;
  v.m_nExportScale = 5000;  // 800 m are 16 cm
  v.m_dResolution = 25;     // pixels a centimetre
  v.m_nOutputWidthPixels = v.m_nOutputHeightPixels = 400;

  auto exportImage = [&](const std::string& name, bool lines, bool bands) {
    v.m_bContourShown = lines ? 1 : 0;
    cc.m_bShadeChanged = 1;
    const std::string out = dir / name;
    if (bands) {
      BandLimit limit(200);  // 480 KB in three bands
      v.ExportBitmapArchive(out, false);
    } else {
      v.ExportMapBitmap(out, false);
    }
    return qvtest::ReadRGB(out);
  };
  const QImage shadeOnly = exportImage("shade.tif", false, false);
  const QImage whole = exportImage("whole.tif", true, false);
  const QImage banded = exportImage("bands.tif", true, true);
  EXPECT_EQ(v.m_bExportMode, 0);
  for (const QImage* img : {&shadeOnly, &whole, &banded}) {
    ASSERT_EQ(img->width(), 400);
    ASSERT_EQ(img->height(), 400);
  }

  // Every pixel shaded (nothing left white), lines in every quarter of the image.
  for (const QImage* img : {&shadeOnly, &whole, &banded}) {
    int64_t white = 0;
    int dark[4] = {};
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        const QRgb c = img->pixel(x, y);
        if (White(c)) ++white;
        if (Dark(c)) ++dark[(y / 200) * 2 + x / 200];
      }
    EXPECT_EQ(white, 0);
    if (img != &shadeOnly) {
      for (int q = 0; q < 4; ++q) EXPECT_GT(dark[q], 200) << "quarter " << q;
    }
  }

  // Each spike shows: its band in the shading and its rings among the lines.
  const QRgb top = kColours[5] | 0xFF000000u;
  auto near = [](const QImage& img, int cx, int cy, const std::function<bool(QRgb)>& is) {
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x)
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && is(img.pixel(x, y)))
          return true;
    return false;
  };
  int spikes = 0, shaded = 0, ringed = 0, ringedInBands = 0;
  for (int32_t j = 0; j <= kCells; ++j)
    for (int32_t i = 0; i <= kCells; ++i) {
      if (i % 80 != 42 || j % 80 != 42) continue;  // the plateaus' centres
      ++spikes;
      const int x = i / 4, y = 400 - j / 4;  // four cells a pixel
      shaded += near(shadeOnly, x, y, [top](QRgb c) { return (c | 0xFF000000u) == top; }) ? 1 : 0;
      ringed += near(whole, x, y, Dark) ? 1 : 0;
      ringedInBands += near(banded, x, y, Dark) ? 1 : 0;
    }
  EXPECT_EQ(spikes, 400);
  EXPECT_EQ(shaded, spikes);
  EXPECT_EQ(ringed, spikes);
  EXPECT_EQ(ringedInBands, spikes);

  // The banded lines lie within a pixel of the whole export's, both ways.
  auto within = [](const QImage& a, const QImage& b) {
    int64_t lost = 0;
    for (int y = 0; y < 400; ++y)
      for (int x = 0; x < 400; ++x) {
        if (!Dark(a.pixel(x, y))) continue;
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx) {
            const int u = x + dx, w = y + dy;
            found = u >= 0 && w >= 0 && u < 400 && w < 400 && Dark(b.pixel(u, w));
          }
        if (!found) ++lost;
      }
    return lost;
  };
  EXPECT_EQ(within(banded, whole), 0);
  EXPECT_EQ(within(whole, banded), 0);
}

}  // namespace
