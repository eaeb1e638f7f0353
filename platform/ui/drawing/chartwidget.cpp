/*
 * Draws line, scatter, bar, XY and polar charts with Qt Charts from columns of numbers, and gives
 * them out as pictures, bitmap files, print and tab-delimited text. The setters for data and look
 * store their value in one shared state and then build the series and axes anew from it, so no
 * setting depends on the order of the calls. Building comes first and fonts, tick counts and
 * backdrop after it, since the axes they apply to are new each time. Pictures and mapped positions
 * first lay the live view out at the wanted size and then read from it.
 */
#include "platform/ui/drawing/chartwidget.h"

#include "platform/files.h"
#include "platform/ui/drawing/text.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QImage>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPolarChart>
#include <QPointer>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPrinter>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <map>
#include <set>
#include <utility>

namespace plat {

// Settings keyed by a series number live apart from the data, so they may be set before the column
// exists and stay in force when the data is replaced. In an XY chart the keys of pens and hidden
// are pair numbers, not column numbers.
struct ChartWidget::Impl {
  // Owned whatever its parent: a chart over a listing goes when its wrapper goes. Its
  // parent may delete it first (a dialog closed with the chart in it).
  QPointer<QChartView> view;
  Kind kind = Kind::Line;
  std::string title, xTitle, yTitle;
  // names is kept as long as columns by SetSeries and SetValue; SeriesName checks its index
  // against columns alone and relies on that.
  std::vector<std::string> categories, names;
  std::vector<std::vector<double>> columns;
  // The release filter holds the address of release, so this member has to stay where it is for as
  // long as the view lives.
  std::function<void(int, int)> menu, release;
  std::vector<double> x;
  // xRange sets only the ends of the x axis of line and scatter charts. xScale is applied after it
  // and wins where both are set.
  std::optional<std::pair<double, double>> xRange;
  int xDivisions = 0;
  Fonts fonts;
  std::optional<uint32_t> backdrop;
  struct Scale {
    double lo = 0, hi = 1;
    int divisions = 1;
  };
  std::optional<Scale> xScale, yScale;
  std::map<int, QPen> pens;
  std::set<int> lines, hidden;
  std::map<int, QColor> colours;
  // Created on the first call of SetRightReleaseHandler and owned by the view, so it is not
  // deleted here.
  QObject* releaseFilter = nullptr;
};

namespace {

// Hands right-button releases on the chart's viewport to the handler.
class ReleaseFilter : public QObject {
 public:
  // Takes the handler by address, so that a handler set later is used without installing another
  // filter.
  ReleaseFilter(QObject* parent, std::function<void(int, int)>* handler, QWidget* view)
      : QObject(parent), handler_(handler), view_(view) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonRelease && *handler_) {
      auto* e = static_cast<QMouseEvent*>(event);
      if (e->button() == Qt::RightButton) {
        // The event's position is relative to the viewport it was sent to; the handler gets it
        // relative to the whole view.
        const QPoint p = static_cast<QWidget*>(watched)->mapTo(view_, e->position().toPoint());
        (*handler_)(p.x(), p.y());
        // A release given to the handler goes no further; with an empty handler, or for another
        // button, the event takes its usual way.
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(int, int)>* handler_;
  QWidget* view_;
};

// Polar lines are drawn as runs of angles within 0 to 360: where a line crosses north it
// is split, with the radius at north interpolated at both ends.
std::vector<std::vector<QPointF>> PolarRuns(const std::vector<double>& angle,
                                            const std::vector<double>& radius) {
  // There is at least one run even for empty input. Rows beyond the shorter of the two lists are
  // ignored.
  std::vector<std::vector<QPointF>> runs(1);
  // fmod keeps the sign of its argument: -10 stays -10 and becomes 350 here, while 370 becomes 10.
  auto norm = [](double a) {
    a = std::fmod(a, 360.0);
    return a < 0 ? a + 360.0 : a;
  };
  for (size_t i = 0; i < angle.size() && i < radius.size(); ++i) {
    const double a = norm(angle[i]);
    if (i > 0 && !runs.back().empty()) {
      const double raw = angle[i] - angle[i - 1];
      const double prev = runs.back().back().x();
      // A crossing is a small step in the given angles that turns into a large jump once they are
      // brought within 0 to 360. From 350 to 370 the step is 20 and the jump from 350 to 10 is
      // 340, so the line is split. From 350 to 10 as given the step is -340, which is taken as the
      // long way round and not split.
      if (std::fabs(raw) < 180 && std::fabs(a - prev) > 180) {
        // Crossing north: the share of the step before north gives the radius there.
        const bool up = raw > 0;
        const double before = up ? 360.0 - prev : prev;
        // From 350 to 370, 10 of the 20 degrees lie before north, so t is 0.5 and radii 4 and 6
        // give 5 at north. The old run then ends at (360, 5) and the new one starts at (0, 5);
        // going down, the two ends change places.
        const double t = std::fabs(raw) > 0 ? before / std::fabs(raw) : 0.0;
        const double r = radius[i - 1] + t * (radius[i] - radius[i - 1]);
        runs.back().push_back(QPointF(up ? 360.0 : 0.0, r));
        runs.push_back({QPointF(up ? 0.0 : 360.0, r)});
      }
    }
    runs.back().push_back(QPointF(a, radius[i]));
  }
  return runs;
}

}  // namespace

ChartWidget::ChartWidget(QWidget* parent) : d_(std::make_unique<Impl>()) {
  d_->view = new QChartView(new QChart, parent);
  d_->view->setRenderHint(QPainter::Antialiasing);
  d_->view->setContextMenuPolicy(Qt::CustomContextMenu);
  // The view is also the context of the connection, so the connection ends with it. The handler is
  // looked up when the menu is asked for, so it can be set or cleared at any time.
  QObject::connect(d_->view, &QWidget::customContextMenuRequested, d_->view,
                   [this](const QPoint& p) {
                     if (d_->menu) d_->menu(p.x(), p.y());
                   });
}

// If a parent has already deleted the view the pointer is null and the delete does nothing.
// Otherwise the view goes while the state its release filter points into still exists.
ChartWidget::~ChartWidget() { delete d_->view.data(); }

QWidget* ChartWidget::GetWidget() const { return d_->view; }

namespace {

// Keeps a child over the whole of its parent as the parent is resized; it goes with the
// child.
class FillParent : public QObject {
 public:
  // Being a child of the covered widget, the filter is deleted with it, and Qt then drops it from
  // the parent's filters.
  FillParent(QWidget* parent, QWidget* child) : QObject(child), child_(child) {
    parent->installEventFilter(this);
    child_->setGeometry(parent->rect());
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Resize) child_->setGeometry(static_cast<QWidget*>(watched)->rect());
    // The event is only watched: the parent still handles its own resize.
    return false;
  }

 private:
  QWidget* child_;
};

}  // namespace

void ChartWidget::CoverParent() {
  QWidget* view = d_->view;
  QWidget* parent = view ? view->parentWidget() : nullptr;
  if (!parent) return;
  // Not leaked: the view owns it. Its constructor also sets the first geometry, as the parent may
  // not be resized for a long time.
  new FillParent(parent, view);
  view->raise();
  view->show();
}
void ChartWidget::SetKind(Kind kind) {
  d_->kind = kind;
  Rebuild();
}
ChartWidget::Kind ChartWidget::GetKind() const { return d_->kind; }
void ChartWidget::SetTitle(const std::string& t) {
  d_->title = t;
  // The title needs no new series, so it goes straight to the chart. The stored copy is there for
  // BuildSeries, which may replace the chart by a new one without a title.
  d_->view->chart()->setTitle(ToQString(t));
}
std::string ChartWidget::GetTitle() const { return d_->title; }
std::string ChartWidget::GetXAxisTitle() const { return d_->xTitle; }
std::string ChartWidget::GetYAxisTitle() const { return d_->yTitle; }
void ChartWidget::SetAxisTitles(const std::string& x, const std::string& y) {
  d_->xTitle = x;
  d_->yTitle = y;
  Rebuild();
}
void ChartWidget::SetCategories(const std::vector<std::string>& labels) {
  d_->categories = labels;
  Rebuild();
}
const std::vector<std::string>& ChartWidget::Categories() const { return d_->categories; }

void ChartWidget::SetSeries(const std::vector<std::string>& names,
                            const std::vector<std::vector<double>>& columns) {
  d_->names = names;
  d_->columns = columns;
  // Missing names become empty and surplus ones are dropped.
  d_->names.resize(columns.size());
  Rebuild();
}

int ChartWidget::ColumnCount() const { return static_cast<int>(d_->columns.size()); }
// The length of the longest column. Drawing runs over this many rows for each visible series, so
// shorter columns are read past their end.
int ChartWidget::RowCount() const {
  size_t n = 0;
  for (const auto& c : d_->columns) n = std::max(n, c.size());
  return static_cast<int>(n);
}
// Outside the data the answer is 0, not a gap: with columns of 5 and 3 rows the second is drawn as
// 0 in its last two. To leave a point out of a line, scatter or XY chart, its value has to be NaN.
double ChartWidget::Value(int row, int column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  const auto& c = d_->columns[static_cast<size_t>(column)];
  return row >= 0 && static_cast<size_t>(row) < c.size() ? c[static_cast<size_t>(row)] : 0;
}
const std::string& ChartWidget::SeriesName(int column) const {
  static const std::string none;
  return column >= 0 && column < ColumnCount() ? d_->names[static_cast<size_t>(column)] : none;
}
// Grows the data to reach the cell, filling new rows of that column with 0; negative indexes are
// ignored. Each call rebuilds the chart, so many values are better handed over at once with
// SetSeries.
void ChartWidget::SetValue(int row, int column, double value) {
  if (column < 0 || row < 0) return;
  if (column >= ColumnCount()) {
    d_->columns.resize(static_cast<size_t>(column) + 1);
    d_->names.resize(d_->columns.size());
  }
  auto& c = d_->columns[static_cast<size_t>(column)];
  if (static_cast<size_t>(row) >= c.size()) c.resize(static_cast<size_t>(row) + 1, 0.0);
  c[static_cast<size_t>(row)] = value;
  Rebuild();
}

void ChartWidget::SetXValues(const std::vector<double>& x) {
  d_->x = x;
  Rebuild();
}
const std::vector<double>& ChartWidget::XValues() const { return d_->x; }
void ChartWidget::SetSeriesAsLine(int column, bool line) {
  if (line)
    d_->lines.insert(column);
  else
    d_->lines.erase(column);
  Rebuild();
}
void ChartWidget::SetSeriesVisible(int column, bool visible) {
  if (visible)
    d_->hidden.erase(column);
  else
    d_->hidden.insert(column);
  Rebuild();
}
void ChartWidget::SetSeriesColour(int column, int red, int green, int blue) {
  d_->colours[column] = QColor(red, green, blue);
  Rebuild();
}

// An empty or reversed range becomes one unit long and there is at least one division: 5 to 5 with
// 0 divisions is kept as 5 to 6 with 1.
void ChartWidget::SetValueScale(bool yAxis, double lo, double hi, int divisions) {
  (yAxis ? d_->yScale : d_->xScale) = Impl::Scale{lo, hi > lo ? hi : lo + 1, std::max(1, divisions)};
  Rebuild();
}

void ChartWidget::SetSeriesPen(int series, int width, int red, int green, int blue) {
  QPen pen(QColor(red, green, blue));
  pen.setWidth(std::max(1, width));
  d_->pens[series] = pen;
  Rebuild();
}

bool ChartWidget::IsSeriesVisible(int column) const { return d_->hidden.count(column) == 0; }

// The filter is installed once; later calls only exchange the function it points to, and an empty
// one lets releases pass again.
void ChartWidget::SetRightReleaseHandler(std::function<void(int, int)> handler) {
  d_->release = std::move(handler);
  if (!d_->releaseFilter) {
    d_->releaseFilter = new ReleaseFilter(d_->view, &d_->release, d_->view);
    d_->view->viewport()->installEventFilter(d_->releaseFilter);
  }
}

// The order matters: BuildSeries makes new axes and perhaps a new chart, and ApplyLook then gives
// them their fonts, ticks and colours.
void ChartWidget::Rebuild() {
  BuildSeries();
  ApplyLook();
}

void ChartWidget::ApplyLook() {
  QChart* chart = d_->view->chart();
  const Fonts& f = d_->fonts;
  // Starts from the font in use, so that the family stays. A size of 0 in the settings leaves that
  // text wholly alone, bold included.
  auto sized = [&f](QFont font, double points) {
    if (points > 0) font.setPointSizeF(points);
    font.setBold(f.bold);
    return font;
  };
  if (f.title > 0) chart->setTitleFont(sized(chart->titleFont(), f.title));
  for (QAbstractAxis* a : chart->axes()) {
    if (f.axisTitles > 0) a->setTitleFont(sized(a->titleFont(), f.axisTitles));
    if (f.axisLabels > 0) a->setLabelsFont(sized(a->labelsFont(), f.axisLabels));
  }
  // Ticks stand at both ends, so 10 divisions take 11 ticks. This comes after a fixed x scale has
  // set its own count and replaces it. The category axis of a bar chart fails the cast and is
  // passed over.
  if (d_->xDivisions > 0 && d_->xRange)
    for (QAbstractAxis* a : chart->axes(Qt::Horizontal))
      if (auto* v = qobject_cast<QValueAxis*>(a)) v->setTickCount(d_->xDivisions + 1);
  if (d_->backdrop) {
    // The stored colour has no alpha bits; they are set here so that it is opaque.
    const QColor c = QColor::fromRgb(*d_->backdrop | 0xFF000000u);
    chart->setBackgroundVisible(true);
    chart->setBackgroundBrush(c);
    chart->setBackgroundRoundness(0);
    // The view is painted too, as the chart need not cover it to the edges.
    d_->view->setBackgroundBrush(c);
  }
}

void ChartWidget::BuildSeries() {
  // A polar chart is a chart of its own class: the view's chart is replaced when the kind
  // changes between polar and the others.
  const bool polar = d_->kind == Kind::Polar;
  if (polar != (qobject_cast<QPolarChart*>(d_->view->chart()) != nullptr)) {
    // setChart hands the former chart back to the caller, so it is deleted here, with its series
    // and axes. Pointers to the chart must not be kept across a rebuild.
    QChart* old = d_->view->chart();
    d_->view->setChart(polar ? new QPolarChart : new QChart);
    delete old;
  }
  QChart* chart = d_->view->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* a : chart->axes()) {
    // The chart deletes a removed axis's labels only once the event loop is reached again:
    // hidden first, so that a chart filled during a calculation's pumps shows one set.
    a->setVisible(false);
    // removeAxis gives the axis back to the caller, hence the delete. The series are removed
    // before this, so none is still attached.
    chart->removeAxis(a);
    delete a;
  }
  chart->setTitle(ToQString(d_->title));
  int rows = RowCount();
  if (polar) {
    auto* angular = new QValueAxis;
    angular->setRange(0, 360);
    // 13 ticks make 12 steps of 30 degrees.
    angular->setTickCount(13);
    angular->setLabelFormat("%.0f");
    angular->setTitleText(ToQString(d_->xTitle));
    auto* radial = new QValueAxis;
    radial->setTitleText(ToQString(d_->yTitle));
    auto* p = static_cast<QPolarChart*>(chart);
    p->addAxis(angular, QPolarChart::PolarOrientationAngular);
    p->addAxis(radial, QPolarChart::PolarOrientationRadial);
    double hi = 0;
    for (int c = 0; c < ColumnCount(); ++c) {
      if (!IsSeriesVisible(c)) continue;
      std::vector<double> radius(static_cast<size_t>(rows));
      // Stores the radius and widens the range in one go. A NaN leaves hi as it was, because
      // comparing with it is false.
      for (int r = 0; r < rows; ++r) hi = std::max(hi, radius[size_t(r)] = Value(r, c));
      std::vector<double> angle = d_->x;
      // Rows without a given angle take their row number, from 1, as the angle.
      for (size_t r = angle.size(); r < radius.size(); ++r) angle.push_back(double(r + 1));
      QColor colour;
      bool first = true;
      for (const auto& run : PolarRuns(angle, radius)) {
        auto* s = new QLineSeries;
        s->append(QList<QPointF>(run.begin(), run.end()));
        chart->addSeries(s);
        s->attachAxis(angular);
        s->attachAxis(radial);
        if (first) {
          s->setName(ToQString(SeriesName(c)));
          // The chart's theme gives a series its colour when it is added, so the colour can be
          // read only after addSeries.
          colour = s->color();
          first = false;
        } else {
          // The rest of one series: same colour, one legend entry.
          s->setColor(colour);
          for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(false);
        }
      }
    }
    // The radius starts at 0; if nothing is above 0 it runs to 1, so that the range is not empty.
    radial->setRange(0, hi > 0 ? hi : 1);
    return;
  }
  if (d_->kind == Kind::Bar) {
    auto* series = new QBarSeries;
    // Curves are collected first and added after the bars, so that they are drawn on top of them.
    std::vector<QLineSeries*> curves;
    for (int c = 0; c < ColumnCount(); ++c) {
      if (!IsSeriesVisible(c)) continue;
      if (d_->lines.count(c)) {
        // Over the bars: category r lies at x = r.
        auto* curve = new QLineSeries;
        curve->setName(ToQString(SeriesName(c)));
        // A line in a colour of its own is drawn wide enough to show over the bars' edges.
        if (const auto it = d_->colours.find(c); it != d_->colours.end()) curve->setPen(QPen(it->second, 3));
        for (int r = 0; r < rows; ++r) curve->append(r, Value(r, c));
        curves.push_back(curve);
        continue;
      }
      auto* set = new QBarSet(ToQString(SeriesName(c)));
      if (const auto it = d_->colours.find(c); it != d_->colours.end()) {
        set->setColor(it->second);
        set->setBorderColor(it->second);
      }
      for (int r = 0; r < rows; ++r) *set << Value(r, c);
      series->append(set);
    }
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    QStringList cats;
    // Rows without a label of their own are numbered from 1, so there is one category for each
    // row.
    for (int r = 0; r < rows; ++r)
      cats << (static_cast<size_t>(r) < d_->categories.size() ? ToQString(d_->categories[static_cast<size_t>(r)])
                                                                 : QString::number(r + 1));
    x->append(cats);
    if (rows > 12) {
      // Upright, so that many labels still fit. The axis measures a turned label by its
      // unturned width and would cut every one down to an ellipsis: labels are shown whole.
      x->setLabelsAngle(-90);
      x->setTruncateLabels(false);
    }
    x->setTitleText(ToQString(d_->xTitle));
    auto* y = new QValueAxis;
    y->setTitleText(ToQString(d_->yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // From 0, or from below it where a value is negative (losses in per cent).
    double lo = 0, hi = 0;
    for (int c = 0; c < ColumnCount(); ++c)
      for (int r = 0; c < ColumnCount() && IsSeriesVisible(c) && r < rows; ++r) {
        // Bars and curves share the y axis, so both count here, while hidden columns do not. NaN
        // values change neither end.
        hi = std::max(hi, Value(r, c));
        lo = std::min(lo, Value(r, c));
      }
    for (QLineSeries* curve : curves) {
      chart->addSeries(curve);
      curve->attachAxis(x);
      curve->attachAxis(y);
    }
    // Values from -5 to 20 give -5 to 20, and values from 3 to 8 give 0 to 8. If there is nothing
    // but zeros the axis runs from 0 to 1.
    y->setRange(lo, hi > lo ? hi : lo + 1);
    return;
  }
  auto* x = new QValueAxis;
  auto* y = new QValueAxis;
  x->setTitleText(ToQString(d_->xTitle));
  y->setTitleText(ToQString(d_->yTitle));
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  double lo = 0, hi = 1;
  bool any = false;
  // The first value replaces the starting range of 0 to 1, which would otherwise count as data.
  auto take = [&](double v) {
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  };
  if (d_->kind == Kind::XY) {
    double xlo = 0, xhi = 1;
    bool anyX = false;
    // Columns go in pairs, x then y: columns 2 and 3 are pair 1, and visibility and pen are looked
    // up under 1. The name comes from the y column. A last column without a partner is not drawn.
    for (int c = 0; c + 1 < ColumnCount(); c += 2) {
      if (!IsSeriesVisible(c / 2)) continue;
      auto* s = new QLineSeries;
      s->setName(ToQString(SeriesName(c + 1)));
      if (const auto it = d_->pens.find(c / 2); it != d_->pens.end()) s->setPen(it->second);
      for (int r = 0; r < rows; ++r) {
        const double vx = Value(r, c), vy = Value(r, c + 1);
        // A point lacking either value is left out, and the line joins its neighbours directly.
        if (std::isnan(vx) || std::isnan(vy)) continue;
        s->append(vx, vy);
        take(vy);
        xlo = anyX ? std::min(xlo, vx) : vx;
        xhi = anyX ? std::max(xhi, vx) : vx;
        anyX = true;
      }
      chart->addSeries(s);
      s->attachAxis(x);
      s->attachAxis(y);
      // Unnamed series (the parts of one band) stay out of the legend.
      if (SeriesName(c + 1).empty())
        for (QLegendMarker* m : chart->legend()->markers(s)) m->setVisible(false);
    }
    if (anyX) x->setRange(xlo, xhi > xlo ? xhi : xlo + 1);
  } else {
    for (int c = 0; c < ColumnCount(); ++c) {
      if (!IsSeriesVisible(c)) continue;
      // In a scatter chart a column marked as a line is joined up, for instance a fitted curve
      // through points.
      const bool points = d_->kind == Kind::Scatter && !d_->lines.count(c);
      QXYSeries* s = points ? static_cast<QXYSeries*>(new QScatterSeries)
                            : static_cast<QXYSeries*>(new QLineSeries);
      s->setName(ToQString(SeriesName(c)));
      if (const auto it = d_->colours.find(c); it != d_->colours.end()) s->setColor(it->second);
      // Set after the colour, so on a line the pen's own colour wins.
      if (const auto it = d_->pens.find(c); it != d_->pens.end()) s->setPen(it->second);
      for (int r = 0; r < rows; ++r) {
        const double v = Value(r, c);
        if (std::isnan(v)) continue;
        // Rows beyond the given x values are placed at their row number, from 1.
        s->append(static_cast<size_t>(r) < d_->x.size() ? d_->x[static_cast<size_t>(r)] : r + 1, v);
        take(v);
      }
      chart->addSeries(s);
      s->attachAxis(x);
      s->attachAxis(y);
    }
    // A range set by the caller comes first, then the row numbers, then the extent of the x
    // values. A single row without x values gives 1 to 2, as 1 to 1 would be empty.
    if (d_->xRange) {
      x->setRange(d_->xRange->first, d_->xRange->second);
    } else if (d_->x.empty()) {
      x->setRange(1, std::max(2, rows));
    } else {
      const auto [xlo, xhi] = std::minmax_element(d_->x.begin(), d_->x.end());
      x->setRange(*xlo, *xhi > *xlo ? *xhi : *xlo + 1);
    }
  }
  // Zero is kept in view below positive data: 3 to 8 gives 0 to 8, and a lone 5 gives 0 to 6. Data
  // wholly below zero is not stretched up to it: a lone -4 gives -4 to -3. Without any value the
  // axis keeps its default range.
  if (any) y->setRange(std::min(lo, 0.0), hi > lo ? hi : lo + 1);
  // Fixed scales: automatic scaling off.
  if (d_->xScale) {
    // Only line, scatter and XY charts get here, as polar and bar charts have returned above. The
    // fixed scale comes last and so overrides the ranges found from the data.
    x->setRange(d_->xScale->lo, d_->xScale->hi);
    x->setTickCount(d_->xScale->divisions + 1);
  }
  if (d_->yScale) {
    y->setRange(d_->yScale->lo, d_->yScale->hi);
    y->setTickCount(d_->yScale->divisions + 1);
  }
}

namespace {

// The chart laid out for a picture of the size (the view's own size for 0).
QSize LayOut(QChartView* view, int width, int height) {
  // Width and height are chosen separately. The lower bounds of 320 and 240 apply only to the
  // view's own size, not to a size asked for.
  QSize size(width > 0 ? width : std::max(320, view->width()),
             height > 0 ? height : std::max(240, view->height()));
  // This is the live view, and it keeps the new size after the picture is made.
  view->resize(size);
  // The chart is laid out for the picture's size and its scene drawn directly, so that a
  // view that was never shown (and so never got its resize) draws the same.
  QChart* chart = view->chart();
  chart->resize(size);
  // Layouts are normally worked out later, from the event loop. Activating it now puts the plot
  // area in place before it is drawn or used for mapping.
  if (QGraphicsLayout* layout = chart->layout()) layout->activate();
  return size;
}

}  // namespace

void ChartWidget::SetXRange(double lo, double hi) {
  d_->xRange = std::make_pair(lo, hi);
  Rebuild();
}

void ChartWidget::SetXDivisions(int divisions) {
  d_->xDivisions = std::max(divisions, 0);
  Rebuild();
}

void ChartWidget::SetFonts(const Fonts& fonts) {
  d_->fonts = fonts;
  Rebuild();
}

void ChartWidget::SetBackdrop(uint32_t rgb) {
  d_->backdrop = rgb & 0xFFFFFFu;
  Rebuild();
}

// Gives the place of a value in the picture that ToImage makes at the same width and height, so
// that marks can be drawn onto it. The axes of the first series are used; without a series the
// answer is (0, 0).
QPointF ChartWidget::MapValue(double x, double y, int width, int height) const {
  LayOut(d_->view, width, height);
  QChart* chart = d_->view->chart();
  const auto series = chart->series();
  return series.isEmpty() ? QPointF() : chart->mapToPosition(QPointF(x, y), series.front());
}

QImage ChartWidget::ToImage(int width, int height) const {
  const QSize size = LayOut(d_->view, width, height);
  QChart* chart = d_->view->chart();
  // A new QImage holds undefined pixels, so it is filled before anything is drawn.
  QImage img(size, QImage::Format_RGB32);
  // The backdrop reaches the edges, as it does in the window.
  img.fill(d_->backdrop ? QColor::fromRgb(*d_->backdrop | 0xFF000000u) : QColor(Qt::white));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // Source and target have the same size, so nothing is scaled, and the chart's own corner falls
  // on pixel (0, 0).
  chart->scene()->render(&p, QRectF(QPointF(0, 0), QSizeF(size)),
                         QRectF(chart->pos(), QSizeF(size)));
  return img;
}

// The steps are chained: a null image does not begin a file, and Commit is reached only after the
// image was written. The format is named outright, so the ending of the path does not decide it.
bool SaveChartBitmap(const QImage& image, const std::string& path) {
  StagedFile staged;
  return !image.isNull() && staged.Begin(path) &&
         image.save(PathToQString(staged.Path()), "BMP") && staged.Commit();
}

bool ChartWidget::SaveBitmap(const std::string& path) const { return SaveChartBitmap(ToImage(), path); }

void ChartWidget::Print(QPrinter& printer) const {
  QPainter p(&printer);
  // Rendering the view fits its contents to the page and keeps their proportions.
  d_->view->render(&p);
}

// The heading starts with a tab to leave the label column free: series A and B with one row of 2
// and 3 give a first line of tab, A, tab, B and then 1, tab, 2, tab, 3. A row is labelled by its
// category, else its x value, else its number.
std::string ChartWidget::DataAsText() const {
  std::string out;
  for (int c = 0; c < ColumnCount(); ++c) out += "\t" + SeriesName(c);
  out += "\r\n";
  for (int r = 0; r < RowCount(); ++r) {
    const size_t i = static_cast<size_t>(r);
    if (i < d_->categories.size()) {
      out += d_->categories[i];
    } else if (i < d_->x.size()) {
      char x[40];
      std::snprintf(x, sizeof x, "%g", d_->x[i]);
      out += x;
    } else {
      out += std::to_string(r + 1);
    }
    for (int c = 0; c < ColumnCount(); ++c) {
      char buf[40];
      // %g keeps six significant digits, so 1234567 is written as 1.23457e+06.
      std::snprintf(buf, sizeof buf, "\t%g", Value(r, c));
      out += buf;
    }
    out += "\r\n";
  }
  return out;
}

void ChartWidget::CopyToClipboard() const {
  // The clipboard takes ownership of this object. It carries picture and text together, and the
  // program pasted into takes the form it can use.
  auto* mime = new QMimeData;
  mime->setImageData(ToImage());
  mime->setText(ToQString(DataAsText()));
  QApplication::clipboard()->setMimeData(mime);
}

void ChartWidget::SetContextMenuHandler(std::function<void(int, int)> handler) {
  d_->menu = std::move(handler);
}

}  // namespace plat
