// The grid chart's contour picture, legend, repaint flag, mouse and popup menu.
#include "terrain/ui/display/vcchart.h"

#include "foundation/ui/menuvcpopup.h"
#include "tests/support/pyreference.h"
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

constexpr int kRows = 31, kColumns = 41;

// A ridge and a hollow over a slope, from 0.5 to about 1.5.
double Value(int row, int column) {
  const double x = column / 40.0, y = row / 30.0;
  return 1.0 + 0.35 * std::exp(-((x - 0.3) * (x - 0.3) + (y - 0.4) * (y - 0.4)) / 0.04) -
         0.3 * std::exp(-((x - 0.75) * (x - 0.75) + (y - 0.7) * (y - 0.7)) / 0.02) + 0.15 * (x - 0.5);
}

// Ten bands of 0.1 from 0.6, each its own colour.
struct TenBands {
  std::vector<double> starts;
  std::vector<uint32_t> colours;
  TenBands() {
    for (int i = 0; i < 10; ++i) {
      starts.push_back(0.6 + 0.1 * i);
      colours.push_back(0xFF000000u | uint32_t(25 * i) << 16 | uint32_t(255 - 20 * i) << 8 | uint32_t(i % 2 ? 40 : 200));
    }
  }
};

void FillChart(CVcChart& chart, const TenBands& bands) {
  ASSERT_TRUE(chart.SetChartType(CVcChart::kContour));
  chart.SetTitle("      Normalised Wind Speed for 0.0 degs Direction, 60.0m Height      ");
  chart.SetAxisTitles("      Easting  -  0 to 4000      ", "      Northing  -  0 to 3000      ");
  chart.SetValueAxis(0.6, 1.6, 0.1);
  chart.SetBands(bands.starts, bands.colours);
  chart.SetDataSize(kRows, kColumns);
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c) chart.SetData(r, c, Value(r - 1, c - 1));
}

TEST(GridChart, ContourPlotIsTheBilinearSurfaceInItsBands) {
  qvtest::TempDir dir;
  CVcChart chart;
  const TenBands bands;
  FillChart(chart, bands);
  EXPECT_FALSE(chart.SetChartType(CVcChart::kSurface));  // not drawn by this chart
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

}  // namespace
