// The grid chart's contour picture, legend, repaint flag, mouse and popup menu.
#include "terrain/ui/display/vcchart.h"

#include "foundation/ui/menuvcpopup.h"
#include "tests/support/pyreference.h"
#include "tests/terrain/ui/display/chartfixture.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace qvtest::chart;

TEST(GridChart, ContourPlotIsTheBilinearSurfaceInItsBands) {
  qvtest::TempDir dir;
  CVcChart chart;
  const TenBands bands;
  FillChart(chart, bands);
  EXPECT_FALSE(chart.SetChartType(1));  // a line chart is not a grid chart
  EXPECT_EQ(chart.GetChartType(), CVcChart::kContour);
  const int W = 640, H = 480;
  const QImage image = chart.ToImage(W, H);
  const QRect plot = chart.PlotRect(W, H);
  ASSERT_GT(plot.width(), 300);
  ASSERT_GT(plot.height(), 200);
  // Each pixel centre in grid nodes, row 0 the northern edge.
  std::vector<double> input{double(kRows), double(kColumns)};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) input.push_back(Value(r, c));
  input.push_back(double(plot.width()) * plot.height());
  for (int py = 0; py < plot.height(); ++py)
    for (int px = 0; px < plot.width(); ++px) {
      input.push_back((py + 0.5) * (kRows - 1) / plot.height());
      input.push_back((px + 0.5) * (kColumns - 1) / plot.width());
    }
  const std::vector<double> values = qvtest::RunPythonReference(QV_CHARTREF_SCRIPT, "bilinear", input, dir.Path());
  ASSERT_EQ(values.size(), size_t(plot.width()) * plot.height());
  auto band = [&](int px, int py) {
    px = std::clamp(px, 0, plot.width() - 1), py = std::clamp(py, 0, plot.height() - 1);
    const double v = values[size_t(py) * plot.width() + px];
    return std::clamp(static_cast<int>(std::floor((v - 0.6) / 0.1 + 1e-9)), 0, 9);
  };
  size_t exact = 0, nearEdge = 0, wrong = 0;
  std::vector<bool> seen(10, false);
  for (int py = 0; py < plot.height(); ++py)
    for (int px = 0; px < plot.width(); ++px) {
      const uint32_t got = image.pixel(plot.left() + px, plot.top() + py) | 0xFF000000u;
      seen[band(px, py)] = true;
      if (got == bands.colours[band(px, py)]) {
        ++exact;
        continue;
      }
      // Within one pixel of a band boundary: the nearest level is less than the value's
      // change over a pixel away (the gradient from the neighbouring pixels).
      auto at = [&](int x, int y) {
        x = std::clamp(x, 0, plot.width() - 1), y = std::clamp(y, 0, plot.height() - 1);
        return values[size_t(y) * plot.width() + x];
      };
      const double v = at(px, py);
      const double g = std::hypot((at(px + 1, py) - at(px - 1, py)) / 2, (at(px, py + 1) - at(px, py - 1)) / 2);
      const double level = 0.6 + 0.1 * std::round((v - 0.6) / 0.1);
      const bool neighbour = std::fabs(v - level) <= 1.5 * g;
      ++(neighbour ? nearEdge : wrong);
      if (!neighbour) ADD_FAILURE() << "pixel " << px << ", " << py << " value " << v;
    }
  const size_t all = size_t(plot.width()) * plot.height();
  EXPECT_GE(exact, all * 99 / 100) << nearEdge << " near an edge, " << wrong << " wrong";
  EXPECT_GE(std::count(seen.begin(), seen.end(), true), 7);
  // The legend: one swatch per band from the bottom up, nothing of a band above them.
  ASSERT_EQ(chart.BandCount(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    const QRect r = chart.SwatchRect(i, W, H);
    EXPECT_EQ(image.pixel(r.center()) | 0xFF000000u, bands.colours[i]) << i;
  }
  const QRect top = chart.SwatchRect(9, W, H);
  EXPECT_EQ(image.pixel(top.center().x(), top.top() - 3) | 0xFF000000u, 0xFFFFFFFFu);
  EXPECT_LT(chart.SwatchRect(0, W, H).top(), plot.bottom() + 1);
  // The title above the plot is inked.
  bool inked = false;
  for (int x = 0; x < W && !inked; ++x)
    for (int y = 0; y < plot.top() - 4 && !inked; ++y) inked = qGray(image.pixel(x, y)) < 100;
  EXPECT_TRUE(inked);
}

TEST(GridChart, WindowMouseRepaintFlagAndPopup) {
  QWidget parent;
  parent.resize(500, 400);
  CVcChart chart;
  const TenBands bands;
  FillChart(chart, bands);
  ASSERT_TRUE(chart.Create("First Impression", 0, 0, 500, 400, &parent, 1000));
  ASSERT_TRUE(chart.IsCreated());
  EXPECT_EQ(chart.GetWidget()->parentWidget(), &parent);
  std::vector<std::array<int, 4>> presses;
  chart.SetMouseHandlers([&](int32_t b, int x, int y) { presses.push_back({1, b, x, y}); },
                         [&](int32_t b, int x, int y) { presses.push_back({0, b, x, y}); });
  QMouseEvent down(QEvent::MouseButtonPress, QPointF(30, 40), QPointF(30, 40), Qt::RightButton, Qt::RightButton,
                   Qt::NoModifier);
  QApplication::sendEvent(chart.GetWidget(), &down);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(31, 41), QPointF(31, 41), Qt::RightButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(chart.GetWidget(), &up);
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0], (std::array<int, 4>{1, 2, 30, 40}));
  EXPECT_EQ(presses[1], (std::array<int, 4>{0, 2, 31, 41}));

  // With the repaint flag off the window keeps its picture; on again, it shows the change.
  const QImage before = chart.GetWidget()->grab().toImage();
  chart.SetRepaint(false);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) chart.SetData(r, c, 0.65);
  chart.GetWidget()->repaint();
  EXPECT_EQ(chart.GetWidget()->grab().toImage(), before);
  chart.SetRepaint(true);
  const QImage after = chart.GetWidget()->grab().toImage();
  EXPECT_NE(after, before);
  const QRect plot = chart.PlotRect(500, 400);
  EXPECT_EQ(after.pixel(plot.center()) | 0xFF000000u, bands.colours[0]);

  // The popup: no data table to edit or paste into; the picture is copied.
  qvdlg::CMenuVCPopup popup;
  popup.CreateMenu(chart.GetWidget());
  popup.Attach(&chart);
  std::vector<int> enabled;
  for (QAction* a : popup.GetMenu()->actions())
    if (a->isEnabled()) enabled.push_back(a->data().toInt());
  EXPECT_EQ(enabled, (std::vector<int>{37014, 37015, 37016}));
  EXPECT_FALSE(popup.OnCommand(qvdlg::ID_CHART_EDITDATA));
  EXPECT_FALSE(popup.OnCommand(qvdlg::ID_CHART_PASTE));
  QApplication::clipboard()->clear();
  ASSERT_TRUE(popup.OnCommand(qvdlg::ID_CHART_COPY));
  EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(500, 400));
  chart.DestroyWindow();
  EXPECT_FALSE(chart.IsCreated());
}

// Offscreen there is no OpenGL: the surface is accepted, drawn as the same contours, and
// the picture says so under the title.
TEST(GridChart, SurfaceWithoutOpenGlIsDrawnAsContoursAndSaysSo) {
  ASSERT_FALSE(CVcChart::SurfaceAvailable());
  CVcChart contour, surface;
  const TenBands bands;
  FillChart(contour, bands);
  FillChart(surface, bands);
  ASSERT_TRUE(surface.SetChartType(CVcChart::kSurface));
  EXPECT_EQ(surface.GetChartType(), CVcChart::kSurface);
  EXPECT_FALSE(surface.SurfaceShown());
  EXPECT_EQ(surface.SurfaceGraph(), nullptr);
  const int W = 640, H = 480;
  const QImage a = contour.ToImage(W, H), b = surface.ToImage(W, H);
  const QRect plot = surface.PlotRect(W, H);
  ASSERT_FALSE(plot.isEmpty());
  // Shaded in the bands as the contour chart is, the plot lower by the notice's line.
  const QRect was = contour.PlotRect(W, H);
  EXPECT_GT(plot.top(), was.top());
  for (const QPoint& p : {plot.center(), plot.topLeft() + QPoint(5, 5), plot.bottomRight() - QPoint(5, 5)}) {
    const uint32_t c = b.pixel(p) | 0xFF000000u;
    EXPECT_NE(std::find(bands.colours.begin(), bands.colours.end(), c), bands.colours.end()) << p.x() << "," << p.y();
  }
  // Above the plot the notice adds a line of ink to the title's.
  auto inkedRows = [&](const QImage& image, int below) {
    int rows = 0;
    for (int y = 0; y < below; ++y) {
      bool ink = false;
      for (int x = 0; x < W && !ink; ++x) ink = qGray(image.pixel(x, y)) < 100;
      rows += ink;
    }
    return rows;
  };
  EXPECT_GE(inkedRows(b, plot.top() - 2), inkedRows(a, was.top() - 2) + 6);
  // A window over it: nothing but the chart's own window, no crash on showing it.
  QWidget parent;
  parent.resize(500, 400);
  ASSERT_TRUE(surface.Create("First Impression", 0, 0, 500, 400, &parent, 1000));
  parent.show();
  QApplication::processEvents();
  EXPECT_TRUE(surface.GetWidget()->findChildren<QWidget*>().isEmpty());
  EXPECT_FALSE(surface.GetWidget()->grab().isNull());
}

}  // namespace
