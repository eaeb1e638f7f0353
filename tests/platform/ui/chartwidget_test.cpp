#include "platform/ui/drawing/chartwidget.h"

#include "tests/support/qtapp.h"

#include <QAbstractAxis>
#include <QApplication>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPolarChart>
#include <QValueAxis>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QChart* ChartOf(const plat::ChartWidget& w) {
  return static_cast<QChartView*>(w.GetWidget())->chart();
}

template <class S>
int CountSeries(QChart* chart) {
  int n = 0;
  for (QAbstractSeries* s : chart->series()) n += qobject_cast<S*>(s) != nullptr;
  return n;
}

bool NearColour(QRgb a, QColor b, int tolerance) {
  return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
         std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Pixels of the colour within a few pixels of p.
int ColourAround(const QImage& img, QPointF p, QColor colour, int radius = 3) {
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) {
      const int x = int(std::lround(p.x())) + dx, y = int(std::lround(p.y())) + dy;
      if (img.valid(x, y) && NearColour(img.pixel(x, y), colour, 60)) ++n;
    }
  return n;
}

// A chart over a listing view: it covers the view as the view is resized, and goes when
// it is deleted, leaving the listing visible; a view deleted first takes the chart with it.
TEST(ChartWidget, AChartOverItsParentGoesWithIt) {
  QWidget listing;
  listing.resize(300, 200);
  listing.show();
  auto chart = std::make_unique<plat::ChartWidget>(&listing);
  chart->CoverParent();
  EXPECT_EQ(chart->GetWidget()->geometry(), listing.rect());
  listing.resize(420, 260);
  EXPECT_EQ(chart->GetWidget()->geometry(), QRect(0, 0, 420, 260));
  chart.reset();
  EXPECT_TRUE(listing.findChildren<QChartView*>().isEmpty()) << "the chart stays over the listing";
  listing.resize(200, 100);  // the size filter went with the chart

  auto* parent = new QWidget;
  plat::ChartWidget outlived(parent);
  outlived.CoverParent();
  delete parent;
  EXPECT_EQ(outlived.GetWidget(), nullptr);
}

// A chart filled again and again while a calculation pumps (a progress graph): the removed
// axes' labels are deleted by the chart only once the event loop is reached again, and
// must not show beside the new ones meanwhile.
TEST(ChartWidget, RefilledChartShowsOneSetOfAxisLabels) {
  plat::ChartWidget chart;
  chart.SetKind(plat::ChartWidget::Kind::Line);
  chart.SetAxisTitles("% Complete", "Value");
  chart.SetXRange(0, 100);
  for (int n = 2; n < 6; ++n) {
    std::vector<double> x, y;
    for (int i = 0; i < n; ++i) x.push_back(20.0 * i), y.push_back(1.0 + 0.1 * i);
    chart.SetXValues(x);
    chart.SetSeries({"Value"}, {y});
    chart.ToImage(400, 300);  // painted as the pump paints it
  }
  int titles = 0;
  for (QGraphicsItem* item : ChartOf(chart)->scene()->items())
    if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() &&
                                                           text->toPlainText() == "% Complete")
      ++titles;
  EXPECT_EQ(titles, 1);
}

TEST(ChartWidget, PolarWedgeAcrossNorthIsDrawnAtTheTopOfThePlot) {
  plat::ChartWidget chart;
  chart.SetKind(plat::ChartWidget::Kind::Polar);
  // One wedge from 345 to 15 degrees out to radius 1, and a short line due east.
  chart.SetXValues({-15, -15, -9, -3, 3, 9, 15, 15});
  chart.SetSeries({"All speeds"}, {{0, 1, 1, 1, 1, 1, 1, 0}});
  QChart* c = ChartOf(chart);
  ASSERT_NE(qobject_cast<QPolarChart*>(c), nullptr);
  // Split at north: two pieces of one series, the second without a legend entry.
  ASSERT_EQ(CountSeries<QLineSeries>(c), 2);
  auto* first = static_cast<QLineSeries*>(c->series()[0]);
  auto* second = static_cast<QLineSeries*>(c->series()[1]);
  ASSERT_EQ(c->legend()->markers(second).size(), 1);
  EXPECT_FALSE(c->legend()->markers(second)[0]->isVisible());
  EXPECT_EQ(first->name().toStdString(), "All speeds");
  EXPECT_EQ(first->color(), second->color());
  EXPECT_EQ(first->points().back(), QPointF(360, 1));
  EXPECT_EQ(second->points().front(), QPointF(0, 1));

  const QImage img = chart.ToImage(600, 600);
  const QRectF plot = c->plotArea();
  const QPointF centre = plot.center();
  const double r = std::min(plot.width(), plot.height()) / 2;
  const QColor colour = first->color();
  // North at radius 1 is the top of the plot circle; 9 degrees east of it lies to the
  // right by r sin 9.
  EXPECT_GT(ColourAround(img, {centre.x(), centre.y() - r}, colour), 0);
  const double a = 9 * M_PI / 180;
  EXPECT_GT(ColourAround(img, {centre.x() + r * std::sin(a), centre.y() - r * std::cos(a)}, colour),
            0);
  // Nothing of it due south or due east.
  EXPECT_EQ(ColourAround(img, {centre.x(), centre.y() + r}, colour), 0);
  EXPECT_EQ(ColourAround(img, {centre.x() + r, centre.y()}, colour), 0);

  // Back to lines: an ordinary chart again, x values kept.
  chart.SetKind(plat::ChartWidget::Kind::Line);
  EXPECT_EQ(qobject_cast<QPolarChart*>(ChartOf(chart)), nullptr);
  EXPECT_EQ(chart.XValues().size(), 8u);
}

TEST(ChartWidget, BarsWithACurveAndHiddenSeries) {
  plat::ChartWidget chart;
  chart.SetKind(plat::ChartWidget::Kind::Bar);
  chart.SetCategories({"0.50", "1.50", "2.50"});
  chart.SetSeries({"Curve", "Histogram"}, {{1, 2, 3}, {1.5, 2.5, 2}});
  chart.SetSeriesAsLine(0, true);
  QChart* c = ChartOf(chart);
  EXPECT_EQ(CountSeries<QBarSeries>(c), 1);
  ASSERT_EQ(CountSeries<QLineSeries>(c), 1);
  for (QAbstractSeries* s : c->series())
    if (auto* line = qobject_cast<QLineSeries*>(s))
      EXPECT_EQ(line->points(), (QList<QPointF>{{0, 1}, {1, 2}, {2, 3}}));
  chart.SetSeriesVisible(1, false);
  EXPECT_EQ(CountSeries<QBarSeries>(c), 1);
  EXPECT_FALSE(chart.IsSeriesVisible(1));
  EXPECT_EQ(chart.ColumnCount(), 2);  // the data stays
  chart.SetSeriesVisible(1, true);
  chart.SetSeriesVisible(0, false);
  EXPECT_EQ(CountSeries<QLineSeries>(c), 0);
  EXPECT_EQ(chart.DataAsText(),
            "\tCurve\tHistogram\r\n0.50\t1\t1.5\r\n1.50\t2\t2.5\r\n2.50\t3\t2\r\n");
}

// Many categories stand upright under the bars, each label whole: the band under the
// plot is dark over much of the longest label's length, not over an ellipsis's.
TEST(ChartWidget, ManyCategoryLabelsStandUprightAndWhole) {
  plat::ChartWidget chart;
  chart.SetKind(plat::ChartWidget::Kind::Bar);
  std::vector<std::string> labels;
  std::vector<double> hours;
  for (int i = 0; i < 25; ++i) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", i + 0.5);
    labels.push_back(text);
    hours.push_back(100.0 - i * 3);
  }
  chart.SetCategories(labels);
  chart.SetSeries({"Hours"}, {hours});
  chart.SetAxisTitles("Wind speed (m/s)", "Hours");
  const QImage img = chart.ToImage(700, 500);
  QChart* c = ChartOf(chart);
  const QRectF plot = c->plotArea();
  const QList<QAbstractAxis*> axes = c->axes(Qt::Horizontal);
  ASSERT_EQ(axes.size(), 1);
  const int longest = QFontMetrics(axes.front()->labelsFont()).horizontalAdvance("24.50");
  ASSERT_GT(longest, 10);
  // Rows under the plot, as far down as the longest label reaches, that hold dark pixels
  // (the gaps between the turned characters stay light; the axis title lies further down).
  int dark = 0;
  for (int y = int(plot.bottom()) + 3; y < int(plot.bottom()) + 3 + longest; ++y) {
    bool any = false;
    for (int x = int(plot.left()); x < int(plot.right()) && !any; ++x)
      any = qGray(img.pixel(x, y)) < 128;
    dark += any ? 1 : 0;
  }
  EXPECT_GE(dark, longest / 2);
}

TEST(ChartWidget, RightReleaseReachesItsHandlerInWidgetCoordinates) {
  plat::ChartWidget chart;
  chart.GetWidget()->resize(300, 200);
  int x = -1, y = -1, calls = 0;
  chart.SetRightReleaseHandler([&](int px, int py) {
    x = px;
    y = py;
    ++calls;
  });
  QWidget* viewport = static_cast<QChartView*>(chart.GetWidget())->viewport();
  const QPointF at(40, 30);
  const QPointF global = viewport->mapToGlobal(at);
  QMouseEvent left(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(viewport, &left);
  EXPECT_EQ(calls, 0);
  QMouseEvent right(QEvent::MouseButtonRelease, at, global, Qt::RightButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(viewport, &right);
  EXPECT_EQ(calls, 1);
  const QPoint expected = viewport->mapTo(chart.GetWidget(), QPoint(40, 30));
  EXPECT_EQ(x, expected.x());
  EXPECT_EQ(y, expected.y());
}

// Fonts, backdrop and the fixed x scale's divisions hold through later changes of data.
TEST(ChartWidget, FontsBackdropAndXDivisionsStayWithTheChart) {
  plat::ChartWidget chart;
  chart.SetKind(plat::ChartWidget::Kind::Line);
  chart.SetTitle("Progress");
  chart.SetAxisTitles("x", "y");
  chart.SetXRange(0, 100);
  chart.SetXDivisions(5);
  chart.SetFonts({12, 11, 10, true});
  chart.SetBackdrop(0xFFF0C0);
  chart.SetXValues({0, 50, 100});
  chart.SetSeries({"v"}, {{1, 2, 3}});
  QChart* c = ChartOf(chart);
  EXPECT_DOUBLE_EQ(c->titleFont().pointSizeF(), 12);
  EXPECT_TRUE(c->titleFont().bold());
  ASSERT_EQ(c->axes().size(), 2);
  for (QAbstractAxis* a : c->axes()) {
    EXPECT_DOUBLE_EQ(a->titleFont().pointSizeF(), 11);
    EXPECT_DOUBLE_EQ(a->labelsFont().pointSizeF(), 10);
    EXPECT_TRUE(a->titleFont().bold() && a->labelsFont().bold());
  }
  auto* x = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal).value(0));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->tickCount(), 6);
  EXPECT_DOUBLE_EQ(x->min(), 0);
  EXPECT_DOUBLE_EQ(x->max(), 100);
  // The backdrop fills the picture's corners and the space between title and plot.
  const QImage image = chart.ToImage(400, 300);
  for (QPoint p : {QPoint(1, 1), QPoint(398, 298), QPoint(200, 3), QPoint(30, 30)})
    EXPECT_TRUE(NearColour(image.pixel(p), QColor(0xFF, 0xF0, 0xC0), 2)) << p.x() << "," << p.y();
  // Without settings the chart keeps its own fonts.
  plat::ChartWidget plain;
  plain.SetSeries({"v"}, {{1, 2}});
  EXPECT_FALSE(ChartOf(plain)->titleFont().bold());
}

}  // namespace

// An XY chart: each series its own x column, null points left out, fixed scales with their
// divisions, the pens as set; without any point only the axes show.
TEST(ChartWidget, XYSeriesTakeTheirOwnXOnFixedScales) {
  plat::ChartWidget chart;
  chart.SetKind(plat::ChartWidget::Kind::XY);
  const double null = std::nan("");
  chart.SetSeries({"", "", "", ""}, {{80, 80, 81, 81}, {17.9, 17.5, 17.6, 17.95}, {200, 200, null, null},
                                     {19.2, 19.0, null, null}});
  chart.SetValueScale(false, 0, 366, 6);
  chart.SetValueScale(true, 0, 24, 6);
  chart.SetBackdrop(0xFFFFFF);
  chart.SetSeriesPen(0, 1, 200, 0, 0);
  chart.SetSeriesPen(1, 2, 0, 0, 200);
  QChart* c = ChartOf(chart);
  ASSERT_EQ(CountSeries<QLineSeries>(c), 2);
  const auto series = c->series();
  EXPECT_EQ(static_cast<QLineSeries*>(series[0])->points(),
            (QList<QPointF>{{80, 17.9}, {80, 17.5}, {81, 17.6}, {81, 17.95}}));
  EXPECT_EQ(static_cast<QLineSeries*>(series[1])->points(), (QList<QPointF>{{200, 19.2}, {200, 19.0}}));
  EXPECT_EQ(static_cast<QLineSeries*>(series[1])->pen().color(), QColor(0, 0, 200));
  for (QAbstractAxis* a : c->axes()) {
    auto* v = qobject_cast<QValueAxis*>(a);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->tickCount(), 7);
    EXPECT_EQ(v->max(), a->orientation() == Qt::Horizontal ? 366.0 : 24.0);
  }
  // Unnamed series stay out of the legend.
  for (QLegendMarker* m : c->legend()->markers()) EXPECT_FALSE(m->isVisible());
  const QImage img = chart.ToImage(800, 500);
  const QPointF day200 = chart.MapValue(200, 19.1, 800, 500);
  const QPointF day140 = chart.MapValue(140, 19.1, 800, 500);
  EXPECT_GT(ColourAround(img, day200, QColor(0, 0, 200), 2), 0);
  EXPECT_EQ(ColourAround(img, day140, QColor(0, 0, 200), 4), 0);
  EXPECT_GT(ColourAround(img, chart.MapValue(80, 17.7, 800, 500), QColor(200, 0, 0), 2), 0);

  // No point at all: the axes and their scales alone.
  plat::ChartWidget empty;
  empty.SetKind(plat::ChartWidget::Kind::XY);
  empty.SetSeries({"", ""}, {{null, null}, {null, null}});
  empty.SetValueScale(false, 0, 366, 6);
  empty.SetValueScale(true, 0, 24, 6);
  EXPECT_EQ(static_cast<QLineSeries*>(ChartOf(empty)->series()[0])->count(), 0);
  const QImage none = empty.ToImage(800, 500);
  const QPointF origin = empty.MapValue(0, 0, 800, 500), corner = empty.MapValue(366, 24, 800, 500);
  EXPECT_LT(origin.y(), 500);
  EXPECT_GT(corner.x(), origin.x() + 300);
  // A label under each of the seven divisions of the x axis; nothing inked in the plot.
  auto inked = [&none](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += none.valid(x, y) && qGray(none.pixel(x, y)) < 128;
    return n;
  };
  for (int k = 0; k <= 6; ++k) {
    const int x = int(origin.x() + (corner.x() - origin.x()) * k / 6);
    EXPECT_GT(inked(x - 12, x + 12, int(origin.y()) + 3, int(origin.y()) + 20), 5) << k;
  }
  EXPECT_EQ(inked(int(origin.x()) + 3, int(corner.x()) - 3, int(corner.y()) + 3, int(origin.y()) - 3), 0);
}
