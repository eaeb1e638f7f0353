// The grid chart's three-dimensional surface, drawn through OpenGL: its picture from above
// against the grid's own band areas, and its window.
#include "terrain/ui/display/vcchart.h"
#include "tests/support/pyreference.h"
#include "tests/support/qtapp.h"
#include "tests/support/tempdir.h"
#include "tests/terrain/ui/display/chartfixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace qvtest::chart;

// The band whose colour is within a small distance of the pixel's, or -1.
int BandOf(QRgb pixel, const TenBands& bands) {
  for (size_t i = 0; i < bands.colours.size(); ++i) {
    const QRgb c = bands.colours[i];
    if (std::abs(qRed(pixel) - qRed(c)) + std::abs(qGreen(pixel) - qGreen(c)) +
            std::abs(qBlue(pixel) - qBlue(c)) <=
        12)
      return static_cast<int>(i);
  }
  return -1;
}

// Directly above, orthographic, ambient light only: the surface in its bands' own colours.
void LookFromAbove(Q3DSurface* graph) {
  graph->setOrthoProjection(true);
  graph->scene()->activeCamera()->setCameraPreset(Q3DCamera::CameraPresetDirectlyAbove);
  Q3DTheme* theme = graph->activeTheme();
  theme->setLightStrength(0);
  theme->setHighlightLightStrength(0);
  theme->setAmbientLightStrength(1);
  theme->setGridEnabled(false);
  theme->setBackgroundEnabled(false);
}

// Seen so, each band takes the share of the plot that the grid's bilinear surface gives it.
TEST(GridChartSurface, FromAboveEachBandCoversItsShareOfTheGrid) {
  ASSERT_TRUE(CVcChart::SurfaceAvailable()) << "no OpenGL context on this display";
  qvtest::TempDir dir;
  CVcChart chart;
  const TenBands bands;
  FillChart(chart, bands, CVcChart::kSurface);
  ASSERT_TRUE(chart.SurfaceShown());
  Q3DSurface* graph = chart.SurfaceGraph();
  ASSERT_NE(graph, nullptr);
  LookFromAbove(graph);
  const int W = 640, H = 480;
  const QImage image = chart.ToImage(W, H);
  const QRect plot = chart.PlotRect(W, H);
  ASSERT_GT(plot.width(), 300);
  std::vector<double> pixels(bands.colours.size(), 0);
  double classified = 0;
  QRect ground;  // where the banded pixels lie: the grid seen from above
  for (int y = plot.top(); y <= plot.bottom(); ++y)
    for (int x = plot.left(); x <= plot.right(); ++x) {
      const int b = BandOf(image.pixel(x, y), bands);
      if (b < 0) continue;
      ++pixels[size_t(b)];
      ++classified;
      ground |= QRect(x, y, 1, 1);
    }
  ASSERT_GT(classified, 0.2 * plot.width() * plot.height()) << "the surface is hardly drawn";
  // The grid's area in each band: scipy's bilinear values on a fine lattice of cell centres.
  constexpr int kFine = 8;
  std::vector<double> input{double(kRows), double(kColumns)};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) input.push_back(Value(r, c));
  const int fr = (kRows - 1) * kFine, fc = (kColumns - 1) * kFine;
  input.push_back(double(fr) * fc);
  for (int r = 0; r < fr; ++r)
    for (int c = 0; c < fc; ++c) {
      input.push_back((r + 0.5) / kFine);
      input.push_back((c + 0.5) / kFine);
    }
  const std::vector<double> values =
      qvtest::RunPythonReference(QV_CHARTREF_SCRIPT, "bilinear", input, dir.Path());
  ASSERT_EQ(values.size(), size_t(fr) * size_t(fc));
  auto bandOf = [](double v) {
    return std::clamp(static_cast<int>(std::floor((v - 0.6) / 0.1 + 1e-9)), 0, 9);
  };
  std::vector<double> area(bands.colours.size(), 0);
  for (double v : values) area[size_t(bandOf(v))] += 1;
  // North up and west left: nearly every banded pixel is in the band of its place.
  EXPECT_NEAR(double(ground.width()) / ground.height(), double(kColumns - 1) / (kRows - 1), 0.05);
  double placed = 0;
  for (int y = ground.top(); y <= ground.bottom(); ++y)
    for (int x = ground.left(); x <= ground.right(); ++x) {
      const int b = BandOf(image.pixel(x, y), bands);
      if (b < 0) continue;
      const int r = std::clamp(int((y - ground.top() + 0.5) * fr / ground.height()), 0, fr - 1);
      const int c = std::clamp(int((x - ground.left() + 0.5) * fc / ground.width()), 0, fc - 1);
      placed += bandOf(values[size_t(r) * size_t(fc) + size_t(c)]) == b;
    }
  EXPECT_GT(placed / classified, 0.95);
  int reached = 0;
  for (size_t i = 0; i < area.size(); ++i) {
    const double want = 100 * area[i] / double(values.size()), got = 100 * pixels[i] / classified;
    EXPECT_NEAR(got, want, 3.0) << "band " << i;
    reached += area[i] > 0;
  }
  EXPECT_GE(reached, 7);
}

// The surface's window sits over the plot; presses on it reach the owner in the chart
// window's coordinates, and a grab of the chart window holds the surface's picture.
TEST(GridChartSurface, WindowShowsTheSurfaceAndPassesPressesOn) {
  ASSERT_TRUE(CVcChart::SurfaceAvailable());
  QWidget parent;
  parent.resize(640, 480);
  CVcChart chart;
  const TenBands bands;
  FillChart(chart, bands, CVcChart::kSurface);
  ASSERT_TRUE(chart.Create("First Impression", 0, 0, 640, 480, &parent, 1000));
  parent.show();
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  const QRect plot = chart.PlotRect(640, 480);
  QWidget* container = nullptr;
  for (QWidget* w : chart.GetWidget()->findChildren<QWidget*>())
    if (w->windowHandle() || w->geometry() == plot) container = w;
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->geometry(), plot);
  EXPECT_TRUE(container->isVisible());
  std::vector<std::array<int, 4>> presses;
  chart.SetMouseHandlers(
      [&](int32_t b, int x, int y) {
        presses.push_back({1, b, x, y});
      },
      [&](int32_t b, int x, int y) {
        presses.push_back({0, b, x, y});
      });
  Q3DSurface* graph = chart.SurfaceGraph();
  ASSERT_NE(graph, nullptr);
  LookFromAbove(graph);
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(20, 30), QPointF(20, 30), Qt::RightButton,
                 Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(graph, &up);
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_EQ(presses[0],
            (std::array<int, 4>{0, CVcChart::kRightButton, plot.left() + 20, plot.top() + 30}));
  chart.SetRepaint(true);
  const QImage grabbed = chart.GetWidget()->grab().toImage();
  int banded = 0;
  for (int y = plot.top(); y <= plot.bottom(); y += 4)
    for (int x = plot.left(); x <= plot.right(); x += 4)
      banded += BandOf(grabbed.pixel(x, y), bands) >= 0;
  EXPECT_GT(banded, 200);
  // Back to contours: the surface's window goes out of sight.
  ASSERT_TRUE(chart.SetChartType(CVcChart::kContour));
  chart.GetWidget()->repaint();
  EXPECT_FALSE(container->isVisible());
  chart.DestroyWindow();
}

}  // namespace
