// The screen grid and the rulers, checked against line positions computed here from the
// scale and the screen resolution.
#include "mapview/ui/rulerbar.h"
#include "tests/mapview/ui/testframe.h"
#include "tests/support/qtapp.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QMainWindow>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A region below 0 at 1:25000, the whole of it in the window, grid lines only.
struct NegativeRegion : ::testing::Test {
  static constexpr int32_t kWest = -4500, kSouth = -4500, kEast = 3000, kNorth = -500;
  qvtest::TestFrame frame{1400, 900};
  qvtest::MarkerView* view = frame.Marker();

  void SetUp() override {
    view->m_bMarker = false;
    view->m_bFrame = 0;
    view->m_nGridMode = 1;
    view->m_nGridLabel = 0;
    view->m_crGridMajor = 0xff0000;  // blue
    view->m_nScale = 25000;
    view->SetMapRegion(kWest, kSouth, kEast, kNorth);
    view->ScrollToPosition({0, 0});
  }
  // Device pixels per metre at 1:25000 on this screen.
  double PixelsPerMetre() const { return view->m_nPixPerInch / 25.4 * 1000.0 / 25000.0; }
  double X(int32_t east) const { return (east - kWest) * PixelsPerMetre(); }
  double Y(int32_t north) const { return (kNorth - north) * PixelsPerMetre(); }
};

bool Blue(QRgb p) { return qBlue(p) > 230 && qRed(p) < 215 && std::abs(qRed(p) - qGreen(p)) < 8; }

// Centres of the runs of blue pixels along a row (or a column).
std::vector<double> Runs(const QImage& image, int fixed, bool alongRow) {
  std::vector<double> centres;
  const int n = alongRow ? image.width() : image.height();
  int start = -1;
  for (int i = 0; i <= n; ++i) {
    bool b = i < n && Blue(alongRow ? image.pixel(i, fixed) : image.pixel(fixed, i));
    if (b && start < 0) start = i;
    if (!b && start >= 0) {
      centres.push_back((start + i - 1) / 2.0);
      start = -1;
    }
  }
  return centres;
}

TEST_F(NegativeRegion, GridLinesAtTheMultiplesInsideTheRegionOnly) {
  QImage image = frame.RenderView();
  ASSERT_GT(image.width(), X(kEast) + 5);
  ASSERT_GT(image.height(), Y(kSouth) + 5);

  // North-south lines, scanned along a row between two east-west lines.
  const std::vector<int32_t> eastings{-4000, -3000, -2000, -1000, 0, 1000, 2000, 3000};
  std::vector<double> cols = Runs(image, static_cast<int>(Y(-2500)), true);
  ASSERT_EQ(cols.size(), eastings.size());
  for (size_t i = 0; i < eastings.size(); ++i) EXPECT_NEAR(cols[i], X(eastings[i]), 1.0) << i;

  // East-west lines at -4000 to -1000 only: none at 0 (north of the region).
  const std::vector<int32_t> northings{-1000, -2000, -3000, -4000};
  std::vector<double> rows = Runs(image, static_cast<int>(X(-3500)), false);
  ASSERT_EQ(rows.size(), northings.size());
  for (size_t i = 0; i < northings.size(); ++i) EXPECT_NEAR(rows[i], Y(northings[i]), 1.0) << i;
  // Nothing outside the region.
  for (int x = static_cast<int>(X(kEast)) + 3; x < image.width(); ++x)
    EXPECT_FALSE(Blue(image.pixel(x, static_cast<int>(Y(-2500))))) << x;
}

TEST_F(NegativeRegion, RulersShowTheSameCellsAsTheGrid) {
  frame.RenderView();
  CRulerBar* h = frame.HorzRuler();
  CRulerBar* v = frame.VertRuler();
  ASSERT_TRUE(h->m_bActive);
  ASSERT_TRUE(v->m_bActive);
  // 1:25000: full coordinate every 1000 m, 500 between.
  EXPECT_EQ(h->m_Range.majorStep, 1000);
  EXPECT_EQ(h->m_Range.minorStep, 500);
  QWidget* port = static_cast<QAbstractScrollArea*>(view->GetWidget())->viewport();
  QWidget* top = frame.Window();
  const int viewX = port->mapTo(top, QPoint(0, 0)).x() - h->mapTo(top, QPoint(0, 0)).x();
  const int viewY = port->mapTo(top, QPoint(0, 0)).y() - v->mapTo(top, QPoint(0, 0)).y();

  RulerLayout hl = h->Layout();
  ASSERT_GE(hl.cells.size(), 16u);
  std::vector<std::string> figures;
  for (size_t i = 0; i < 6; ++i) figures.push_back(hl.cells[i].figure);
  EXPECT_EQ(figures, (std::vector<std::string>{"500", "-4000", "500", "-3000", "500", "-2000"}));
  for (const RulerCell& c : hl.cells) {
    if (c.index * 500 >= kWest && c.index * 500 <= kEast) {
      EXPECT_NEAR(c.position, viewX + X(static_cast<int32_t>(c.index * 500)), 1.0) << c.index;
    }
  }

  RulerLayout vl = v->Layout();
  // North to south: the cell south of 0 holds the north edge; then -500, -1000 ...
  ASSERT_GE(vl.cells.size(), 9u);
  EXPECT_EQ(vl.cells[0].index * 500, 0);
  EXPECT_EQ(vl.cells[1].figure, "500");
  EXPECT_EQ(vl.cells[2].figure, "-1000");
  EXPECT_TRUE(vl.cells[2].major);
  for (const RulerCell& c : vl.cells) {
    if (c.index * 500 <= kNorth && c.index * 500 >= kSouth) {
      EXPECT_NEAR(c.position, viewY + Y(static_cast<int32_t>(c.index * 500)), 1.0) << c.index;
    }
  }

  // The painted ruler: a red tick across the whole bar at each kilometre, half the bar at
  // the 500 m cells, and the kilometre's figure in blue just right of it.
  QImage bar = frame.RenderRuler(h);
  const int t = bar.height();
  for (const RulerCell& c : hl.cells) {
    const int x = static_cast<int>(std::floor(c.position));
    if (x < 0 || x >= bar.width() - 40) continue;
    EXPECT_EQ(bar.pixel(x, 0), qRgb(255, 0, 0)) << c.figure;
    EXPECT_EQ(bar.pixel(x, t - 1) == qRgb(255, 0, 0), c.major) << c.figure;
    bool blue = false, black = false;
    for (int yy = 0; yy < t; ++yy)
      for (int xx = x + 2; xx < x + 20 && xx < bar.width(); ++xx) {
        QRgb p = bar.pixel(xx, yy);
        if (qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100) blue = true;
        if (qBlue(p) < 100 && qRed(p) < 100 && qGreen(p) < 100) black = true;
      }
    EXPECT_EQ(blue, c.major) << c.figure;
    EXPECT_EQ(black, !c.major) << c.figure;
  }
}

TEST_F(NegativeRegion, KilometreFiguresOnlyAtTheLabelInterval) {
  view->m_nGridLabel = 2;
  view->m_nGridLabelKm = 2;
  view->m_bGridFontFixed = 1;
  view->m_crGridFontColour = 0;
  view->m_bFrame = 1;
  QImage image = frame.RenderView();
  if (const char* dump = std::getenv("QV_DUMP_IMAGES")) {
    image.save(QString(dump) + "/grid.png");
    frame.Window()->grab().save(QString(dump) + "/frame.png");
  }
  // East-west lines' figures sit 20 logical units east of the west edge, on the line.
  const double unit = PixelsPerMetre() * 2.5;
  const int x0 = static_cast<int>(20 * unit);
  auto darkAbove = [&](int32_t north) {
    const int y = static_cast<int>(Y(north));
    for (int yy = y - 12; yy < y - 1; ++yy)
      for (int xx = x0; xx < x0 + 25; ++xx) {
        QRgb p = image.pixel(xx, yy);
        if (qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90) return true;
      }
    return false;
  };
  EXPECT_TRUE(darkAbove(-4000));
  EXPECT_TRUE(darkAbove(-2000));
  EXPECT_FALSE(darkAbove(-3000));
  EXPECT_FALSE(darkAbove(-1000));
}

TEST_F(NegativeRegion, GridModeZeroDrawsNothingAndTheFrameFollowsItsSwitch) {
  view->m_nGridMode = 0;
  view->m_bFrame = 1;
  QImage image = frame.RenderView();
  for (int y = 0; y < image.height(); y += 7)
    for (int x = 0; x < image.width(); x += 7) ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
  view->m_nGridMode = 1;
  image = frame.RenderView();
  // The frame: black along the region's west edge.
  const int y = static_cast<int>(Y(-2500));
  EXPECT_LT(qRed(image.pixel(0, y)), 200);
  EXPECT_LT(qBlue(image.pixel(0, y)), 200);
}

}  // namespace

namespace {

// An export band as the export code sets it up: the whole region in the saved copy, the
// band's part of it in the region in use, pixels per inch of the output resolution.
TEST(ExportBand, GridFollowsTheWholeRegionAndTheEdgeMask) {
  CMapView view;
  CMapRegion band;
  view.m_pMapRegion = &band;
  view.m_nGridMode = 1;
  view.m_nGridLabel = 1;
  view.m_nGridLabelKm = 1;
  view.m_crGridMajor = 0xff0000;
  view.m_crGridFontColour = 0x0000ff;  // red figures
  view.m_nScale = 25000;
  view.m_nPixPerInch = 254;  // 10 pixels per millimetre: 0.4 pixels per metre at 1:25000
  view.m_nPixPerInch100 = 25400;
  view.m_bExportMode = 1;
  view.m_bFrame = 1;
  view.m_nOutputWidthPixels = 1600;
  view.m_nBandHeight = 800;
  view.m_SavedRegion.SetRegion(0, 0, 4000, 4000);
  view.m_SavedRegion.SetScale(25000);

  auto render = [&](int32_t south, int32_t north, int32_t mask) {
    band.SetRegion(0, south, 4000, north);
    band.SetScale(25000);
    view.m_nEdgeMask = mask;
    QImage image(1600, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    plat::DC dc(&painter, 254, 254);
    view.OnPrepareDC(&dc, nullptr);
    view.OnDraw(&dc);
    painter.end();
    return image;
  };
  auto redIn = [](const QImage& im, QRect box) {
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        QRgb p = im.pixel(x, y);
        if (qRed(p) > 200 && qGreen(p) < 120 && qBlue(p) < 120) return true;
      }
    return false;
  };

  // The last band: the south half. Lines at 1000 m steps, 0.4 pixels a metre.
  QImage last = render(0, 2000, 5 | 8);
  EXPECT_TRUE(Blue(last.pixel(800, 400 - 1)) || Blue(last.pixel(800, 400)));  // 1000 m north
  EXPECT_TRUE(Blue(last.pixel(400, 600)) || Blue(last.pixel(401, 600)));      // 1000 m east
  EXPECT_EQ(view.m_rcExport.top, band.GetLogicalExtent().top);
  // Its frame edges: west, east and south; no north edge on a band's seam.
  EXPECT_LT(qRed(last.pixel(0, 300)), 150);
  EXPECT_LT(qRed(last.pixel(1599, 300)), 150);
  EXPECT_LT(qRed(last.pixel(300, 799)), 150);
  EXPECT_GT(qBlue(last.pixel(300, 0)), 200);  // the 2000 m grid line, not the black frame
  // North-south figures sit above the whole region's south edge: in this band.
  EXPECT_TRUE(redIn(last, QRect(380, 700, 60, 99)));

  // The first band: the north half; its figures of the east-west lines, none at the bottom.
  QImage first = render(2000, 4000, 1 | 2 | 4);
  EXPECT_TRUE(Blue(first.pixel(800, 400 - 1)) || Blue(first.pixel(800, 400)));  // 3000 m
  EXPECT_FALSE(redIn(first, QRect(380, 700, 60, 99)));
  EXPECT_LT(qRed(first.pixel(300, 0)), 150);
  EXPECT_GT(qBlue(first.pixel(300, 799)), 200);
  // 20 logical units east of the west edge, just above the 3000 m line.
  EXPECT_TRUE(redIn(first, QRect(20, 380, 60, 19)));
}

}  // namespace
