#include "photomontage/ui/horizonview.h"

#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/viewpoint.h"
#include "photomontage/data/samplemontage.h"
#include "photomontage/lights/aviationlight.h"
#include "photomontage/output/gdevice.h"
#include "foundation/ui/progressbar.h"
#include "photomontage/ui/qvmontageseams.h"
#include "platform/messagebox.h"
#include "platform/ui/drawing/dc.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"

#include <QImage>
#include <QPainter>
#include <QProgressBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kSample = std::string(QV_SAMPLES_DIR) + "/Sample";

// Counts the lines a vector device is given.
class CountingDevice : public CGDevice {
 public:
  CountingDevice() {
    SetPage(6, 2, 9, 0, 0);  // A4 landscape in twips
    m_bOpen = 1;
  }
  ~CountingDevice() override { m_bOpen = 0; }
  int64_t lines = 0, polygons = 0;
  // The widths the lines of each pen were drawn with, the fill types and widths it was told.
  std::map<int32_t, std::set<int32_t>> widthsByPen;
  std::vector<int32_t> fillTypes;
  int32_t lastWidth = 0;
  void LineTo(int32_t x, int32_t y) override {
    ++lines;
    widthsByPen[m_nPen].insert(m_nPenWidth);
    CGDevice::LineTo(x, y);
  }
  void SetClipWindow(int32_t, int32_t, int32_t, int32_t) override {}
  void Plot(int32_t, int32_t) override {}
  void SetPenWidth(int32_t w) override { lastWidth = w; }
  void SetLineType(int32_t) override {}
  void SelectPen(int32_t) override {}
  void SetPenColour(int32_t, int32_t, int32_t, int32_t) override {}
  void BeginPolygon() override { ++polygons; }
  void ClosePolygon() override {}
  void EndPolygon() override {}
  void EdgePolygon() override {}
  void FillPolygon() override {}
  void SetFillType(int32_t t, int32_t, int32_t) override { fillTypes.push_back(t); }
  void BeginFill() override {}
  void EndFill() override {}
  void DrawLabel(const std::string&) override {}
  void SetFont() override {}
  void SetFontSize() override {}
  void SetTextDirection() override {}
  void SetTextVertical() override {}
  void SetLabelOrigin() override {}
};

// Counts what the engine draws.
class Counter : public CHorizonSink {
 public:
  int64_t lines = 0;
  void SetPen(int32_t, uint32_t, int32_t) override {}
  void SetBrush(uint32_t, bool) override {}
  void MoveToAngle(int32_t, int32_t) override {}
  void LineToAngle(int32_t, int32_t) override { ++lines; }
  void FillPolygon(const int32_t*, const int32_t*, int32_t n) override { lines += n; }
  void Text(int32_t, int32_t, const std::string&) override {}
  void MarkerSymbol(int32_t, int32_t, int32_t, int32_t) override {}
};

class HorizonViewSample : public ::testing::Test {
 protected:
  void SetUp() override {
    CViewPoint v;
    SetSampleViewpoint(v);
    view.SetViewpoint(v);
    view.m_pGrid = &grid;
    // A copy: the view opens its grid for itself alone while other tests read the bundle.
    view.m_strGridPath = dir / "SampleHill.GTH";
    std::filesystem::copy_file(kSample + "/SampleHill.GTH", view.m_strGridPath);
    ASSERT_TRUE(view.LoadTerrain());
    view.TransformTerrain();
    CQVProject project;
    ASSERT_TRUE(project.OnOpenDocument(kSample + "/Sample.QVP"));
    CQVLayout layout(&project);
    ASSERT_TRUE(layout.OnOpenDocument(kSample + "/Layout1.QVL"));
    CLayout* group = layout.GetLayoutAt(0);
    ASSERT_NE(group, nullptr);
    std::vector<CHorizonModel::Turbine> turbines;
    for (int n = 1; n <= group->GetCount(); ++n) {
      int32_t e, no;
      group->GetLocation(n, e, no);
      CHorizonModel::Turbine t;
      t.e = e, t.n = no, t.hub = 80, t.diameter = 90, t.ident = n;
      turbines.push_back(t);
    }
    ASSERT_EQ(turbines.size(), 6u);
    view.TurbineFill = 0x808080;
    view.FillTurbines(turbines);
  }
  // Pixel row and column of an angle position in the 1200-pixel-wide picture.
  double Column(double x) const { return (x - view.m_nWinLeft) * kW / view.m_nWinWidth; }
  double Row(double y) const { return (view.m_nWinTop - y) * kW / view.m_nWinWidth; }
  static bool Drawn(const QImage& img, int c, int r) {
    for (int dr = -1; dr <= 1; ++dr)
      for (int dc = -1; dc <= 1; ++dc) {
        const int x = c + dc, y = r + dr;
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height() && (img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
          return true;
      }
    return false;
  }
  static constexpr int kW = 1200, kH = 800;
  plat::ScopedScriptedMessages messages;
  qvtest::TempDir dir;
  CGridData grid;
  CHorizonView view;
};

TEST_F(HorizonViewSample, TurbinesStandWhereAtan2AndTheSlopePutThem) {
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  ASSERT_TRUE(view.DrawToImage(img));
  int seen = 0;
  for (const CHorizonModel::Turbine& t : view.m_Turbines) {
    const double de = t.e - view.ViewEasting, dn = t.n - view.ViewNorthing, d = std::hypot(de, dn);
    const double x = view.Unwrap(static_cast<int32_t>(std::atan2(de, dn) * CHorizonModel::kUnitsPerRadian));
    const double hub = (t.ground + t.hub - view.m_dEyeHeight) / d * CHorizonModel::kUnitsPerRadian;
    const int c = static_cast<int>(std::lround(Column(x)));
    SCOPED_TRACE(t.ident);
    if (c < 0 || c >= kW) continue;
    ++seen;
    if (t.screen < t.ground + t.hub) {
      EXPECT_TRUE(Drawn(img, c, static_cast<int>(std::lround(Row(hub)))));
    }
    if (t.screen < t.ground) {
      const double base = (t.ground - view.m_dEyeHeight) / d * CHorizonModel::kUnitsPerRadian;
      EXPECT_TRUE(Drawn(img, c, static_cast<int>(std::lround(Row(base)))));
    }
  }
  EXPECT_EQ(seen, 6);
  img.save(QString::fromStdString(testing::TempDir() + "horizon_view.png"));
}

TEST_F(HorizonViewSample, TheTopOfEveryColumnIsTheSkylineAndTheVectorDeviceGetsTheSameLines) {
  view.m_bShowTurbines = 0;
  view.ShowMarker = view.ShowIdent = 0;
  CountingDevice device;
  view.SetActiveDevice(&device);
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  ASSERT_TRUE(view.DrawToImage(img));
  int checked = 0;
  for (int c = 20; c < kW - 20; c += 7) {
    int top = -1;
    for (int r = 0; r < kH && top < 0; ++r)
      if ((img.pixel(c, r) & 0xFFFFFF) != 0xFFFFFF) top = r;
    const double x = view.m_nWinLeft + (c + 0.5) * view.m_nWinWidth / double(kW);
    const int32_t y = view.HorizonHeightAt(static_cast<int32_t>(x));
    if (y == CHorizonModel::kTopGuard) continue;
    ++checked;
    EXPECT_NEAR(top, Row(y), 1.5) << "column " << c;
  }
  EXPECT_GT(checked, 100);
  Counter counter;
  view.DrawWireframe(counter);
  EXPECT_GT(device.lines, 1000);
  EXPECT_EQ(device.lines, counter.lines);
  // The plot fills the printable area one way (here its height), centred on the paper.
  view.m_bFitToPage = 1;
  view.LayoutVectorPage(device);
  const int32_t x0 = device.MapX(view.m_nWinLeft), x1 = device.MapX(view.m_nWinRight);
  const int32_t y0 = device.MapY(view.m_nWinBottom), y1 = device.MapY(view.m_nWinTop);
  EXPECT_NEAR(x0 + x1, device.m_nPaperWidthTw - device.m_nMarginRightTw + device.m_nMarginLeftTw, 2);
  EXPECT_NEAR(y0 + y1, device.m_nPaperHeightTw - device.m_nMarginTopTw + device.m_nMarginBottomTw, 2);
  EXPECT_GE(x0, device.m_nMarginLeftTw);
  EXPECT_NEAR(y1 - y0, device.m_nPaperHeightTw - device.m_nMarginTopTw - device.m_nMarginBottomTw, 2);
  view.SetActiveDevice(nullptr);
}

TEST_F(HorizonViewSample, AVectorPlotDrawsWithItsOwnWidthsAndFillAndGetsItsPenBack) {
  view.ShowMarker = view.ShowIdent = 0;
  struct Case {
    int32_t wire, turbine, fill, alternate, wantWire, wantTurbine, wantFill;
  };
  for (const Case& c : {Case{40, 0, 1, 0, 28, 1, 101}, Case{5, 12, 0, 0, 5, 12, 100}, Case{3, 7, 1, 1, 3, 7, 101}}) {
    SCOPED_TRACE(c.wire);
    CountingDevice device;
    device.ChangePen(7);
    device.m_nPenWidth = 9;
    view.WFrameLW = c.wire, view.TurbineLW = c.turbine, view.DeviceTurbineFill = c.fill;
    view.m_bAlternateRender = c.alternate;
    view.SetActiveDevice(&device);
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    ASSERT_TRUE(view.DrawToImage(img));
    view.SetActiveDevice(nullptr);
    EXPECT_EQ(device.widthsByPen[2], std::set<int32_t>{c.wantWire});
    EXPECT_EQ(device.widthsByPen[3], std::set<int32_t>{c.wantTurbine});
    EXPECT_GT(device.lines, 100);
    // Pass 0 is drawn only with the transparent wireframe: one fill type for pass 1.
    EXPECT_EQ(device.fillTypes, std::vector<int32_t>{c.wantFill});
    EXPECT_EQ(device.m_nPen, 7);
    EXPECT_EQ(device.m_nPenWidth, 9);
    EXPECT_EQ(device.lastWidth, 9);
  }
}

// The document's side of the seam: the lights of the run's own wind farm.
class LightsDocument : public IQvMontageViewDocument {
 public:
  CAviationLightList farm0;
  const CAviationLightList* GetAviationLights(int32_t farm) const override {
    return farm == 0 ? &farm0 : nullptr;
  }
};

TEST_F(HorizonViewSample, NacelleLightsShineOnTheTurbinesTheDocumentGivesThemTo) {
  LightsDocument doc;
  auto light = std::make_unique<CAviationLight>();  // a nacelle light 2 m above the hub
  light->m_nColourSch = 0xFF0000FF;                  // red
  light->m_nSymbol = 1;                              // a filled circle
  light->SetTurbineIDs(1, std::vector<int32_t>{2}.data());
  doc.farm0.push_back(std::move(light));
  view.m_pMontageDocument = &doc;
  view.ShowMarker = view.ShowIdent = 0;
  QImage img(kW, kH, QImage::Format_RGB32);
  img.fill(Qt::white);
  ASSERT_TRUE(view.DrawToImage(img));
  auto redNear = [&](double cx, double cy) {
    for (int dy = -4; dy <= 4; ++dy)
      for (int dx = -4; dx <= 4; ++dx) {
        const QRgb p = img.pixel(static_cast<int>(cx) + dx, static_cast<int>(cy) + dy);
        if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80) return true;
      }
    return false;
  };
  for (const CHorizonModel::Turbine& t : view.m_Turbines) {
    const double de = t.e - view.ViewEasting, dn = t.n - view.ViewNorthing, d = std::hypot(de, dn);
    const double x = view.Unwrap(static_cast<int32_t>(std::atan2(de, dn) * CHorizonModel::kUnitsPerRadian));
    const double y = (t.ground + t.hub + 2 - view.m_dEyeHeight) / d * CHorizonModel::kUnitsPerRadian;
    EXPECT_EQ(redNear(Column(x), Row(y)), t.ident == 2) << t.ident;
  }
}

TEST_F(HorizonViewSample, APrintedPageHoldsTheDrawingInItsLayout) {
  // A4 at 100 pixels per inch; 20 % of the printer scale keeps the 40-degree view on it.
  QImage page(827, 1169, QImage::Format_RGB32);
  page.fill(Qt::white);
  view.m_nScale = 20;
  view.ShowMarker = view.ShowIdent = 0;
  {
    QPainter painter(&page);
    plat::DC dc(&painter, 100, 100);
    dc.SetPrinting(true);
    view.SetAngleWindow(dc, 1200, 800);
    view.DrawHorizon(dc);
  }
  // 20000 tenths of a millimetre at 20 %: 400 mm would not fit; at 100 dpi the drawing is
  // 20000 × 0.2 × 100 / 254 pixels wide, centred between the 2 cm margins.
  EXPECT_EQ(view.m_nPageWidth, static_cast<int32_t>(20000 * 0.2 * 100 / 254));
  int left = page.width(), right = -1, top = page.height(), bottom = -1;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if ((page.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
        left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
  ASSERT_GE(right, 0);
  EXPECT_GE(left, view.m_nPageLeft - 1);
  EXPECT_LE(right, view.m_nPageRight + 1);
  EXPECT_GE(top, view.m_nPageTop - 1);
  EXPECT_LE(bottom, view.m_nPageBottom + 1);
}

TEST_F(HorizonViewSample, APrintedPageIsWhiteOutsideTheDrawing) {
  // In a preview nothing clips the drawing: the white rectangles must cover what reached
  // past the drawing's place (the terrain beyond the window's sides, the markers above it).
  // On paper the clip keeps everything (the rectangles too) inside it.
  for (const bool preview : {true, false}) {
    SCOPED_TRACE(preview);
    QImage page(827, 1169, QImage::Format_RGB32);
    page.fill(0x808080);
    view.m_nScale = 10;
    view.m_bPrintPreview = preview;
    {
      QPainter painter(&page);
      plat::DC dc(&painter, 100, 100);
      dc.SetPrinting(true);
      view.SetAngleWindow(dc, 1200, 800);
      view.DrawHorizon(dc);
    }
    const uint32_t want = preview ? 0xFFFFFF : 0x808080;
    int64_t outside = 0, other = 0, grey = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const uint32_t p = page.pixel(x, y) & 0xFFFFFF;
        const bool in = x >= view.m_nPageLeft - 1 && x <= view.m_nPageRight + 1 && y >= view.m_nPageTop - 1 &&
                        y <= view.m_nPageBottom + 1;
        if (!in) ++outside, other += p != want;
        if (in && p == 0x808080) ++grey;
      }
    EXPECT_GT(outside, 400000);
    EXPECT_EQ(other, 0);
    // The drawing's own place keeps the page under it.
    EXPECT_GT(grey, (view.m_nPageRight - view.m_nPageLeft) * (view.m_nPageBottom - view.m_nPageTop) / 2);
  }
  view.m_bPrintPreview = false;
}

TEST_F(HorizonViewSample, TheFrameIsDrawnOnTheTargetsItsMaskNames) {
  constexpr uint32_t kRed = 0xFF0000;  // as a QImage pixel
  view.Border = 0x0000FF;
  view.m_nBorderWidth = 10;  // 1 mm
  auto red = [&](const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xFFFFFF) == kRed; };
  auto countRed = [&](const QImage& img) {
    int64_t n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += red(img, x, y);
    return n;
  };
  // A bitmap export of 12 by 8 cm at 100 pixels per centimetre, drawn whole or as its last
  // band of 100 rows: the frame runs along the bitmap's edges, 10 pixels wide.
  view.m_bExportingBitmap = true;
  view.m_dBitmapWidth = 12, view.m_dBitmapHeight = 8, view.m_dBitmapResolution = 100;
  struct Band {
    int32_t offset, rows, mask;
    bool drawn;
  };
  for (const Band& b : {Band{0, 800, 6, true}, Band{700, 100, 2, true}, Band{0, 800, 5, false}}) {
    SCOPED_TRACE(b.offset * 10 + b.mask);
    QImage img(kW, b.rows, QImage::Format_RGB32);
    img.fill(Qt::white);
    view.m_nBitmapOffset = b.offset;
    view.m_nBorderMask = b.mask;
    {
      QPainter painter(&img);
      plat::DC dc(&painter, 96, 96);
      view.SetAngleWindow(dc, kW, kH);
      view.DrawBorder(dc);
    }
    if (!b.drawn) {
      EXPECT_EQ(countRed(img), 0);
      continue;
    }
    EXPECT_TRUE(red(img, 2, b.rows / 2));
    EXPECT_TRUE(red(img, kW - 3, b.rows / 2));
    EXPECT_FALSE(red(img, 8, b.rows / 2));
    EXPECT_TRUE(red(img, kW / 2, b.rows - 3));
    EXPECT_FALSE(red(img, kW / 2, b.rows - 8));
    // The whole bitmap's top edge lies in its first band only.
    EXPECT_EQ(red(img, kW / 2, 2), b.offset == 0);
  }
  view.m_bExportingBitmap = false;
  view.m_nBitmapOffset = 0;
  // Printed: around the drawing's place on the page, 1 mm at 100 dots per inch (4 pixels).
  for (const int32_t mask : {4, 3}) {
    SCOPED_TRACE(mask);
    QImage page(827, 1169, QImage::Format_RGB32);
    page.fill(Qt::white);
    view.m_nScale = 10;
    view.m_nBorderMask = mask;
    {
      QPainter painter(&page);
      plat::DC dc(&painter, 100, 100);
      dc.SetPrinting(true);
      view.SetAngleWindow(dc, kW, kH);
      dc.SelectClipRect(nullptr);
      view.DrawBorder(dc);
    }
    if (mask == 3) {
      EXPECT_EQ(countRed(page), 0);
      continue;
    }
    const int mid = (view.m_nPageTop + view.m_nPageBottom) / 2;
    EXPECT_TRUE(red(page, view.m_nPageLeft, mid));
    EXPECT_TRUE(red(page, view.m_nPageRight - 1, mid));
    EXPECT_FALSE(red(page, view.m_nPageLeft + 5, mid));
    EXPECT_FALSE(red(page, view.m_nPageLeft - 5, mid));
    EXPECT_TRUE(red(page, (view.m_nPageLeft + view.m_nPageRight) / 2, view.m_nPageTop));
  }
  // The screen only with bit 0 (not in the default mask).
  view.m_nBorderMask = 6;
  QImage screen(kW, kH, QImage::Format_RGB32);
  screen.fill(Qt::white);
  {
    QPainter painter(&screen);
    plat::DC dc(&painter, 96, 96);
    view.SetAngleWindow(dc, kW, kH);
    view.DrawBorder(dc);
  }
  EXPECT_EQ(countRed(screen), 0);
}

TEST(HorizonView, TheInitialUpdateSaysItIsNeverCalledAndLoadsWithProgress) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages messages;
  CGridData grid;
  CHorizonView view;
  CProgressBar bar;
  std::vector<int> seen;
  view.SetProgressBar(&bar);
  auto shown = view.m_Progress;
  view.m_Progress = [&](const std::string& text, int percent) {
    seen.push_back(percent);
    shown(text, percent);
  };
  view.m_pGrid = &grid;
  view.m_strGridPath = dir / "SampleHill.GTH";
  std::filesystem::copy_file(kSample + "/SampleHill.GTH", view.m_strGridPath);
  view.OnInitialUpdate();
  EXPECT_EQ(view.m_bLoaded, 1);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "This is never called");
  ASSERT_GE(seen.size(), 3u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), -1);
  ASSERT_NE(bar.GetProgressCtrl(), nullptr);
  EXPECT_FALSE(bar.GetProgressCtrl()->isVisible());
}

TEST(HorizonView, NothingIsDrawnWithoutAGrid) {
  CHorizonView view;
  QImage img(40, 30, QImage::Format_RGB32);
  img.fill(Qt::white);
  EXPECT_FALSE(view.DrawToImage(img));
  view.OnUpdate(nullptr, 501, nullptr);
  EXPECT_EQ(view.m_bLoaded, 0);
}

// In photo mode the window at zoom level 1 and the display it maps onto are kept: zoomed,
// whatever window the zoom sets (here re-centred 5 degrees right on a display twice the
// size), the kept window's corners stay on the zoomed display's corners. Printing keeps
// the screen's display size; outside photo mode the display size is -1, -1 and the
// window's own corner is the origin.
TEST(HorizonView, PhotoModeKeepsTheLevelOneWindowAndDisplayForTheZoom) {
  CHorizonView view;
  view.m_bPhotoMode = 1, view.m_nPhotoWidth = 1200, view.m_nPhotoHeight = 800;
  view.ViewIncAngle = 40, view.ViewDirection = 155, view.ViewPitch = 0;
  auto device = [&](plat::DC& dc, int32_t x, int32_t y) {
    plat::Point p{x, y};
    dc.LPtoDP(&p, 1);
    return p;
  };
  QImage img(1, 1, QImage::Format_RGB32);
  QPainter painter(&img);
  {
    plat::DC dc(&painter, 96, 96);
    view.SetAngleWindow(dc, 600, 400);
  }
  EXPECT_EQ(view.m_nDisplayWidth, 600);
  EXPECT_EQ(view.m_nDisplayHeight, 400);
  EXPECT_EQ(view.m_nPhotoWinLeft, 67500);
  EXPECT_EQ(view.m_nPhotoWinWidth, 20000);
  EXPECT_EQ(view.m_nPhotoWinTop, view.m_nWinTop);
  EXPECT_EQ(view.m_nPhotoWinBottom, view.m_nWinBottom);
  const int32_t left = view.m_nPhotoWinLeft, top = view.m_nPhotoWinTop, bottom = view.m_nPhotoWinBottom;
  view.m_nZoomLevel = 2, view.ViewDirection = 160, view.ViewPitch = 2;
  {
    plat::DC dc(&painter, 96, 96);
    view.SetAngleWindow(dc, 1200, 800);
    EXPECT_EQ(view.m_nWinLeft, left + 2500);
    EXPECT_EQ(view.m_nPhotoWinLeft, left);
    EXPECT_EQ(view.m_nPhotoWinTop, top);
    EXPECT_EQ(view.m_nDisplayWidth, 600);
    const plat::Point corner = device(dc, left, top), far = device(dc, left + 20000, bottom);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    EXPECT_NEAR(far.x, 1200, 1);
    EXPECT_NEAR(far.y, 800, 1);
    int32_t l = 0, b = 0, w = 0, t = 0;
    view.GetPhotoDisplayWindow(l, b, w, t);
    EXPECT_EQ(l, left);
    EXPECT_EQ(b, bottom);
    EXPECT_EQ(w, 20000);
    EXPECT_EQ(t, top);
  }
  // Back at level 1 a printed page takes the window but leaves the screen's display. The
  // page laid out for the photograph's pixels (at 100 %, centred) is where the window goes.
  view.m_nZoomLevel = 1;
  QImage page(2480, 3508, QImage::Format_RGB32);
  QPainter pagePainter(&page);
  {
    plat::DC dc(&pagePainter, 300, 300);
    dc.SetPrinting(true);
    view.PrepareTextPage(dc);
    EXPECT_TRUE(view.m_bPageLaidOut);
    EXPECT_EQ(view.m_nPageWidth, 1200);
    EXPECT_EQ(view.m_nPageHeight, 800);
    EXPECT_NEAR(view.m_nPageLeft, (2480 - 1200) / 2, 1);
    EXPECT_NEAR(view.m_nPageTop, (3508 - 800) / 2, 1);
    const plat::Point tenth = device(dc, 254, 254);
    EXPECT_EQ(tenth.x, view.m_nPageLeft + 254);
    EXPECT_EQ(tenth.y, view.m_nPageTop + 254);
    view.SetAngleWindow(dc, 1200, 800);
    const plat::Point corner = device(dc, view.m_nWinLeft, view.m_nWinTop);
    EXPECT_EQ(corner.x, view.m_nPageLeft);
    EXPECT_EQ(corner.y, view.m_nPageTop);
  }
  EXPECT_EQ(view.m_nPhotoWinLeft, left + 2500);
  EXPECT_EQ(view.m_nDisplayWidth, 600);
  view.m_bPhotoMode = 0;
  {
    plat::DC dc(&painter, 96, 96);
    view.SetAngleWindow(dc, 600, 400);
    EXPECT_EQ(view.m_nDisplayWidth, -1);
    EXPECT_EQ(view.m_nDisplayHeight, -1);
    const plat::Point corner = device(dc, view.m_nWinLeft, view.m_nWinTop);
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
  }
}

}  // namespace

namespace {

// The labels of the sample in the smooth-text mode: the identifiers read upright in the
// rows the plain ones take, on their background box, the marker lines anti-aliased; an
// active vector device still gets the plain labels.
TEST_F(HorizonViewSample, SmoothLabelsStandWhereThePlainOnesDoAntiAliased) {
  view.m_bShowTurbines = 0;
  view.ViewWireFrame = 0;
  view.ShowMarker = view.ShowIdent = 1;
  view.Marker = 0x0000FF;       // red marker lines
  view.TextBackColour = 0x00FF00;  // on green boxes
  // As the photomontage view draws: the identifier font selected for the target, here
  // 16 pixels high.
  auto render = [&](QImage& img) {
    QPainter painter(&img);
    plat::DC dc(&painter, 96, 96);
    dc.SetBkMode(plat::TRANSPARENT);
    view.SetAngleWindow(dc, img.width(), img.height());
    plat::LogFont font;
    font.lfHeight = -16 * (view.m_nWinWidth / std::max(view.m_nDivisor, 1)) / kW;
    dc.SelectFont(font);
    view.DrawHorizon(dc);
  };
  auto draw = [&](int32_t smooth) {
    view.m_bSmoothText = smooth;
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    render(img);
    img.save(QString::fromStdString(testing::TempDir() + "horizon_labels_" + std::to_string(smooth) + ".png"));
    return img;
  };
  // The rows holding the identifiers' dark ink, the green box's rows and the pixels of
  // the marker lines that are neither white nor their own red.
  struct Seen {
    int inkTop = 1 << 20, inkBottom = -1, boxTop = 1 << 20, boxBottom = -1, blended = 0, red = 0;
  };
  auto look = [](const QImage& img) {
    Seen s;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, y);
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (r + g + b < 150) s.inkTop = std::min(s.inkTop, y), s.inkBottom = std::max(s.inkBottom, y);
        if (g > 200 && r < 60 && b < 60) s.boxTop = std::min(s.boxTop, y), s.boxBottom = std::max(s.boxBottom, y);
        if (r > 200 && g < 30 && b < 30) ++s.red;
        if (r > 200 && g > 40 && g < 220 && std::abs(g - b) < 30) ++s.blended;  // red fading to white
      }
    return s;
  };
  const Seen plain = look(draw(0)), smooth = look(draw(1));
  view.m_bSmoothText = 0;
  ASSERT_GE(plain.inkBottom, 0);
  ASSERT_GE(smooth.inkBottom, 0);
  ASSERT_GE(plain.boxBottom, 0);
  ASSERT_GE(smooth.boxBottom, 0);
  EXPECT_GT(plain.red, 20);
  EXPECT_GT(smooth.red + smooth.blended, 20);
  EXPECT_GT(smooth.blended, 2 * plain.blended + 5);
  // Upright in the same band: the text hangs down from the box's top in both.
  EXPECT_NEAR(smooth.boxTop, plain.boxTop, 3);
  EXPECT_NEAR(smooth.inkTop, plain.inkTop, 4);
  EXPECT_NEAR(smooth.inkBottom, plain.inkBottom, 4);
  EXPECT_GE(smooth.inkTop, smooth.boxTop);
  EXPECT_LE(smooth.inkBottom, smooth.boxBottom + 1);

  // On a vector device: the plain labels, as many as without the mode.
  struct Labels : CountingDevice {
    int texts = 0;
    void DrawLabel(const std::string&) override { ++texts; }
  };
  auto plotted = [&](int32_t smoothMode) {
    view.m_bSmoothText = smoothMode;
    Labels device;
    view.SetActiveDevice(&device);
    QImage img(kW, kH, QImage::Format_RGB32);
    img.fill(Qt::white);
    render(img);
    view.SetActiveDevice(nullptr);
    return device.texts;
  };
  const int texts = plotted(0);
  EXPECT_GT(texts, 0);
  EXPECT_EQ(plotted(1), texts);
  view.m_bSmoothText = 0;
}

}  // namespace
