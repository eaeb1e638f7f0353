// Printing: the page layout in the printed image, the masking, the border, the page
// set-up's header and footer, the refusals, and the screen scale after every kind of job.
#include "foundation/ui/dialogs/pagesetupsheet.h"
#include "platform/messagebox.h"
#include "tests/mapview/ui/geofixture.h"
#include "tests/mapview/ui/testframe.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPainter>
#include <QTimer>

#include <cpl_conv.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A4 portrait at 300 pixels per inch.
constexpr int kW = 2480, kH = 3508, kDpi = 300;
constexpr int kMargin = 236;  // 2 cm, truncated
constexpr int kRight = 2243, kBottom = 3271;

bool Dark(QRgb p) { return qRed(p) < 100 && qGreen(p) < 100 && qBlue(p) < 100; }
bool PrintedWhite(QRgb p) { return p == qRgb(255, 255, 255); }
// The grid lines' blue, anti-aliased.
bool PrintedBlue(QRgb p) {
  return qBlue(p) > 230 && qRed(p) < 215 && std::abs(qRed(p) - qGreen(p)) < 8;
}

bool AnyIn(const QImage& image, QRect box, bool (*test)(QRgb)) {
  box = box.intersected(image.rect());
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (test(image.pixel(x, y))) return true;
  return false;
}

struct Printing : ::testing::Test {
  qvtest::TestFrame frame{640, 480};
  qvtest::MarkerView* view = frame.Marker();
  void SetUp() override {
    frame.PageSetup().m_pageHead.m_strLeft.clear();
    frame.PageSetup().m_pageHead.m_strCentre.clear();
    frame.PageSetup().m_pageHead.m_strRight.clear();
    frame.PageSetup().m_pageFoot.m_strLeft.clear();
    frame.PageSetup().m_pageFoot.m_strCentre.clear();
    frame.PageSetup().m_pageFoot.m_strRight.clear();
    view->m_nAlignment = 4;
    view->m_fMarginBottom = view->m_fMarginLeft = view->m_fMarginRight = view->m_fMarginTop = 2.0f;
    view->m_nBorderWidth = 5;
    view->m_nPrintPercent = 100;
    view->m_bFitToPage = 0;
    view->m_nGridMode = 1;
    view->m_nGridLabel = 0;
    view->m_bFrame = 1;
  }
};

TEST_F(Printing, MapBorderAndMarkerWhereTheLayoutPutsThem) {
  view->SetZoomScale(0.1);  // 1:100000: 10 km are 10 cm
  ASSERT_EQ(view->m_nScale, 100000);
  QImage page = frame.PrintToImage(kW, kH, kDpi);
  // 1000 logical units at 300 / 254 pixels each, centred between the margins.
  const int width = static_cast<int>(1000 * 300 / 254.0);
  const int left = (kMargin + kRight - width) / 2, top = (kMargin + kBottom - width) / 2;
  EXPECT_EQ(view->m_nDevWidth, width);
  EXPECT_EQ(view->m_nDevLeft, left);
  EXPECT_EQ(view->m_nDevTop, top);
  // The marker at the region's centre.
  EXPECT_TRUE(AnyIn(page, QRect(left + width / 2 - 3, top + width / 2 - 3, 7, 7),
                    [](QRgb p) { return p == qRgb(0, 255, 0); }));
  // 2 km grid lines (1:100000): the first north-south one 200 units east of the west edge.
  const int gx = left + static_cast<int>(std::lround(200 * 300 / 254.0));
  EXPECT_TRUE(AnyIn(page, QRect(gx - 1, top + 300, 3, 1), PrintedBlue));
  EXPECT_FALSE(AnyIn(page, QRect(gx + 5, top + 300, 30, 1), PrintedBlue));
  // The border: 5 units wide, half a width outside the map; white beyond it.
  const double unit = 300 / 254.0;
  const int borderX = static_cast<int>(std::lround(left - 3 * unit));
  EXPECT_TRUE(Dark(page.pixel(borderX, top + width / 2)));
  EXPECT_TRUE(PrintedWhite(page.pixel(left - static_cast<int>(9 * unit), top + width / 2)));
  EXPECT_TRUE(PrintedWhite(page.pixel(kMargin / 2, kMargin / 2)));
}

TEST_F(Printing, OutsideTheMarginsEverythingIsWhite) {
  view->SetZoomScale(0.4);  // 1:25000: 40 cm of map, wider than the page
  view->m_nBorderWidth = 0;
  QImage page = frame.PrintToImage(kW, kH, kDpi);
  // From the window's corner (the region's north-west corner) at the margins.
  EXPECT_EQ(view->m_nDevLeft, kMargin);
  EXPECT_EQ(view->m_nDevTop, kMargin);
  EXPECT_TRUE(AnyIn(page, QRect(kMargin, 1000, kRight - kMargin, 1), PrintedBlue));
  for (int y = 0; y < kH; y += 5) {
    for (int x = kRight + 1; x < kW; ++x) ASSERT_TRUE(PrintedWhite(page.pixel(x, y))) << x << "," << y;
    for (int x = 0; x < kMargin; ++x) ASSERT_TRUE(PrintedWhite(page.pixel(x, y))) << x << "," << y;
  }
  for (int x = 0; x < kW; x += 5)
    for (int y = kBottom + 1; y < kH; ++y) ASSERT_TRUE(PrintedWhite(page.pixel(x, y))) << x << "," << y;
}

TEST_F(Printing, LargeMapPrintsFromTheWindowsTopLeftCorner) {
  view->SetZoomScale(0.4);
  frame.Settle();
  view->ScrollToPosition({150, 90});
  frame.RenderView();  // the window's corner is taken at the paint
  view->m_nAlignment = 8;  // no effect on a map larger than the page
  frame.PrintToImage(kW, kH, kDpi);
  const double ratio = 300.0 / view->m_nPixPerInch;  // printer pixels per screen pixel
  EXPECT_NEAR(view->m_nDevLeft, kMargin - 150 * ratio, 3 * ratio);
  EXPECT_NEAR(view->m_nDevTop, kMargin - 90 * ratio, 3 * ratio);
}

TEST_F(Printing, HeaderAndFooterFromThePageSetup) {
  view->SetZoomScale(0.1);
  qvdlg::CPageSetupSheet& sheet = frame.PageSetup();
  sheet.m_pageHead.m_strLeft = "HEADER";
  sheet.m_pageFoot.m_strRight = "FOOTER";
  sheet.m_pageGen.m_fHeadLocation = 1.0f;
  sheet.m_pageGen.m_fFootLocation = 1.5f;
  QImage page = frame.PrintToImage(kW, kH, kDpi);
  if (const char* dump = std::getenv("QV_DUMP_IMAGES"))
    page.scaled(kW / 4, kH / 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        .save(QString(dump) + "/page.png");
  const double cm = 300 / 2.54;
  // The header's top left at the left margin, 1 cm from the top.
  const int hx = static_cast<int>(2 * cm), hy = static_cast<int>(1 * cm);
  EXPECT_TRUE(AnyIn(page, QRect(hx, hy, 300, 50), Dark));
  EXPECT_FALSE(AnyIn(page, QRect(hx - 60, hy, 55, 50), Dark));
  EXPECT_FALSE(AnyIn(page, QRect(hx, hy - 60, 300, 55), Dark));
  // The footer ends at the right margin, its top 1.5 cm above the bottom edge.
  const int fx = static_cast<int>((21.0 - 2) * cm), fy = static_cast<int>((29.7 - 1.5) * cm);
  EXPECT_TRUE(AnyIn(page, QRect(fx - 300, fy, 300, 50), Dark));
  EXPECT_FALSE(AnyIn(page, QRect(fx + 3, fy, 60, 50), Dark));
}

TEST_F(Printing, ScreenScaleIsBackAfterPrintPreviewAndEveryPage) {
  view->SetZoomScale(0.4);
  const int32_t screen = view->m_nScale;
  view->m_bFitToPage = 1;
  QImage page = frame.PrintToImage(kW, kH, kDpi);
  // The page was fitted: the limiting width fills the printable width.
  EXPECT_NEAR(view->m_nDevWidth, kRight - kMargin, 1);
  EXPECT_EQ(view->m_nScale, screen);
  EXPECT_EQ(view->m_bScreenScaleSaved, 0);
  frame.PrintToImage(kW, kH, kDpi, true);
  EXPECT_EQ(view->m_nScale, screen);

  // Two pages in one job: each starts from the screen scale.
  QImage image(kW, kH, QImage::Format_RGB32);
  QPainter painter(&image);
  plat::PrintInfo info;
  info.SetMaxPage(2);
  int32_t layouts[2][2];
  for (int i = 0; i < 2; ++i) {
    plat::DC dc(&painter, kDpi, kDpi);
    dc.SetPrinting(true);
    view->OnPrepareDC(&dc, &info);
    layouts[i][0] = view->m_nScale;
    layouts[i][1] = view->m_nDevLeft;
  }
  EXPECT_EQ(layouts[0][0], layouts[1][0]);
  EXPECT_EQ(layouts[0][1], layouts[1][1]);
  EXPECT_NE(layouts[0][0], screen);
  {
    plat::DC dc(&painter, kDpi, kDpi);
    view->OnEndPrinting(&dc, &info);
  }
  EXPECT_EQ(view->m_nScale, screen);

  // A screen paint between printing preparations gets the screen scale back too.
  {
    plat::DC dc(&painter, kDpi, kDpi);
    dc.SetPrinting(true);
    view->OnPrepareDC(&dc, &info);
  }
  frame.RenderView();
  EXPECT_EQ(view->m_nScale, screen);
}

TEST_F(Printing, PdfJobPrintsOnePageAndRestoresTheScale) {
  qvtest::TempDir dir;
  view->m_bFitToPage = 1;
  const int32_t screen = view->m_nScale;
  const std::string pdf = dir / "map.pdf";
  EXPECT_EQ(frame.PrintToPdf(pdf), 1);
  EXPECT_EQ(view->m_nScale, screen);
  QFile f(QString::fromStdString(pdf));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

// The PDF job, rendered back by GDAL at 300 pixels an inch: on A4 with 2 cm margins a
// 10 km region at 1:100000 is 10 cm across, centred (5.5 to 15.5 cm, 9.85 cm from the
// top), its 2 km lines every 2 cm, the border just outside, the header 1 cm from the top.
TEST_F(Printing, PdfPageHasMapBorderAndHeaderWhereTheLayoutPutsThem) {
  qvtest::TempDir dir;
  view->SetZoomScale(0.1);
  frame.PageSetup().m_pageHead.m_strLeft = "HEADER";
  frame.PageSetup().m_pageGen.m_fHeadLocation = 1.0f;
  const std::string pdf = dir / "layout.pdf";
  ASSERT_EQ(frame.PrintToPdf(pdf), 1);
  GDALAllRegister();
  if (!GDALGetDriverByName("PDF")) GTEST_SKIP() << "GDAL reads no PDF here";
  CPLSetConfigOption("GDAL_PDF_DPI", "300");
  const QImage page = qvtest::ReadRGB(pdf);
  CPLSetConfigOption("GDAL_PDF_DPI", nullptr);
  // A4 is 595.3 by 841.9 points: GDAL cuts to whole pixels.
  ASSERT_NEAR(page.width(), kW, 1);
  ASSERT_NEAR(page.height(), kH, 1);
  const double cm = 300 / 2.54;
  const int left = static_cast<int>(std::lround(5.5 * cm));
  const int top = static_cast<int>(std::lround(9.85 * cm));
  const int right = static_cast<int>(std::lround(15.5 * cm));
  const int row = static_cast<int>(std::lround(12.85 * cm));  // 3 cm into the map
  // The north-south lines 2 cm apart inside the map, nothing blue outside it.
  for (int k = 1; k <= 4; ++k) {
    const int x = left + static_cast<int>(std::lround(2 * k * cm));
    EXPECT_TRUE(AnyIn(page, QRect(x - 3, row, 7, 1), PrintedBlue)) << k;
    EXPECT_FALSE(AnyIn(page, QRect(x + 6, row, static_cast<int>(cm) - 12, 1), PrintedBlue)) << k;
  }
  EXPECT_FALSE(AnyIn(page, QRect(0, row, left - 6, 1), PrintedBlue));
  EXPECT_FALSE(AnyIn(page, QRect(right + 6, row, kW - right - 6, 1), PrintedBlue));
  // The frame and border at the map's west and east edges, white beyond them.
  EXPECT_TRUE(AnyIn(page, QRect(left - 5, row, 8, 1), Dark));
  EXPECT_TRUE(AnyIn(page, QRect(right - 3, row, 8, 1), Dark));
  EXPECT_FALSE(AnyIn(page, QRect(left - 40, row, 30, 1), Dark));
  EXPECT_FALSE(AnyIn(page, QRect(right + 10, row, 30, 1), Dark));
  // The map's north edge: dark at its top, white above.
  EXPECT_TRUE(AnyIn(page, QRect(left + 100, top - 5, 1, 8), Dark));
  EXPECT_FALSE(AnyIn(page, QRect(left + 100, top - 40, 1, 30), Dark));
  // The header at the left margin, 1 cm from the top.
  const int hx = static_cast<int>(2 * cm), hy = static_cast<int>(1 * cm);
  EXPECT_TRUE(AnyIn(page, QRect(hx, hy, 300, 50), Dark));
  EXPECT_FALSE(AnyIn(page, QRect(hx - 60, hy, 55, 50), Dark));
}

TEST_F(Printing, CancelledPrintAndClosedPreviewLeaveTheScreenScale) {
  view->m_bFitToPage = 1;
  const int32_t screen = view->m_nScale;
  // The print dialog cancelled.
  QTimer::singleShot(0, [] {
    if (QWidget* w = QApplication::activeModalWidget()) static_cast<QDialog*>(w)->reject();
  });
  plat::PrintInfo info;
  EXPECT_EQ(view->DoPrint(info), -1);
  EXPECT_EQ(view->m_nScale, screen);
  // The preview shown and closed.
  QTimer::singleShot(200, [] {
    if (QWidget* w = QApplication::activeModalWidget()) static_cast<QDialog*>(w)->reject();
  });
  view->DoPrintPreview();
  EXPECT_EQ(view->m_nScale, screen);
  EXPECT_EQ(view->m_bScreenScaleSaved, 0);
  EXPECT_EQ(view->m_bPreview, 0);
}

TEST_F(Printing, NoRoomOrNoPercentageRefusesWithAMessage) {
  qvtest::TempDir dir;
  plat::ScopedScriptedMessages script;
  view->m_fMarginLeft = 11.0f;
  view->m_fMarginRight = 10.0f;  // 21 cm of a 21 cm page
  const std::string pdf = dir / "none.pdf";
  EXPECT_EQ(frame.PrintToPdf(pdf), -1);
  ASSERT_EQ(script->Messages().size(), 1u);
  EXPECT_NE(script->Messages()[0].text.find("margins"), std::string::npos);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
  // An image page: nothing of the map is drawn.
  QImage page = frame.PrintToImage(kW, kH, kDpi);
  EXPECT_FALSE(AnyIn(page, page.rect().adjusted(0, 0, 0, -kH + 200), PrintedBlue));
  view->m_fMarginLeft = view->m_fMarginRight = 2.0f;
  view->m_nPrintPercent = 0;
  EXPECT_EQ(frame.PrintToPdf(pdf), -1);
  ASSERT_EQ(script->Messages().size(), 2u);
  EXPECT_NE(script->Messages()[1].text.find("percent"), std::string::npos);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

}  // namespace
