/*
 * Keeps a table of numbers, one column for each series, and shows it as a line, scatter or bar
 * chart with Qt Charts. The setters store what they are given in Impl; all but those for the title
 * and the menu then call Rebuild, which discards the chart's series and axes and makes them anew
 * from the stored table. Impl is therefore the source, and a change made only on the QChart is
 * lost at the next Rebuild. Drawing and text export both read through Value and SeriesName, which
 * fill the gaps of uneven columns. Pictures and prints are rendered from the same view that is
 * shown.
 */
#include "platform/ui/chartwidget.h"

#include "platform/ui/text.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QImage>
#include <QLineSeries>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QScatterSeries>
#include <QValueAxis>

#include <cstdio>

namespace plat {

struct ChartWidget::Impl {
  QChartView* view = nullptr;
  // Set only without a parent; with one, Qt's parent deletes the view, and owning it here too
  // would delete it twice.
  std::unique_ptr<QChartView> owned;  // when there is no parent
  Kind kind = Kind::Line;
  std::string title, xTitle, yTitle;
  // names is kept as long as columns, so one index serves both. categories may have any length,
  // since its readers fall back to the row number.
  std::vector<std::string> categories, names;
  std::vector<std::vector<double>> columns;
  std::function<void(int, int)> menu;
};

ChartWidget::ChartWidget(QWidget* parent) : d_(std::make_unique<Impl>()) {
  d_->view = new QChartView(new QChart, parent);
  if (!parent) d_->owned.reset(d_->view);
  d_->view->setRenderHint(QPainter::Antialiasing);
  d_->view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(d_->view, &QWidget::customContextMenuRequested, d_->view,
                   [this](const QPoint& p) {
                     // Looked up at each request, so the handler may be set or replaced after
                     // construction; while it is empty, the request does nothing.
                     if (d_->menu) d_->menu(p.x(), p.y());
                   });
}

ChartWidget::~ChartWidget() = default;

QWidget* ChartWidget::GetWidget() const { return d_->view; }
void ChartWidget::SetKind(Kind kind) {
  d_->kind = kind;
  Rebuild();
}
ChartWidget::Kind ChartWidget::GetKind() const { return d_->kind; }
void ChartWidget::SetTitle(const std::string& t) {
  d_->title = t;
  // The title touches neither series nor axes, so it is set directly instead of through Rebuild.
  d_->view->chart()->setTitle(ToQString(t));
}
std::string ChartWidget::GetTitle() const { return d_->title; }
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
  // Missing names become empty and surplus ones are dropped: three columns with one name give two
  // unnamed series.
  d_->names.resize(columns.size());
  Rebuild();
}

int ChartWidget::ColumnCount() const { return static_cast<int>(d_->columns.size()); }
int ChartWidget::RowCount() const {
  size_t n = 0;
  // The longest column decides: columns of 2 and 5 values give 5 rows, and Value reads the short
  // one's last three as 0.
  for (const auto& c : d_->columns) n = std::max(n, c.size());
  return static_cast<int>(n);
}
double ChartWidget::Value(int row, int column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  const auto& c = d_->columns[static_cast<size_t>(column)];
  return row >= 0 && static_cast<size_t>(row) < c.size() ? c[static_cast<size_t>(row)] : 0;
}
const std::string& ChartWidget::SeriesName(int column) const {
  // Static because a reference is returned: it must outlive the call.
  static const std::string none;
  return column >= 0 && column < ColumnCount() ? d_->names[static_cast<size_t>(column)] : none;
}
void ChartWidget::SetValue(int row, int column, double value) {
  if (column < 0 || row < 0) return;
  // The table grows to hold the cell. Setting row 2, column 3 of an empty table makes four
  // columns: three empty ones, and a fourth holding 0, 0 and the value.
  if (column >= ColumnCount()) {
    d_->columns.resize(static_cast<size_t>(column) + 1);
    d_->names.resize(d_->columns.size());
  }
  auto& c = d_->columns[static_cast<size_t>(column)];
  if (static_cast<size_t>(row) >= c.size()) c.resize(static_cast<size_t>(row) + 1, 0.0);
  c[static_cast<size_t>(row)] = value;
  // The whole chart is rebuilt for each cell; SetSeries fills a table with a single rebuild.
  Rebuild();
}

void ChartWidget::Rebuild() {
  QChart* chart = d_->view->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* a : chart->axes()) {
    chart->removeAxis(a);
    // removeAxis hands the axis back to the caller, so it must be deleted here. removeAllSeries
    // has already deleted the series.
    delete a;
  }
  chart->setTitle(ToQString(d_->title));
  int rows = RowCount();
  if (d_->kind == Kind::Bar) {
    auto* series = new QBarSeries;
    for (int c = 0; c < ColumnCount(); ++c) {
      auto* set = new QBarSet(ToQString(SeriesName(c)));
      for (int r = 0; r < rows; ++r) *set << Value(r, c);
      series->append(set);
    }
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    QStringList cats;
    for (int r = 0; r < rows; ++r)
      cats << (static_cast<size_t>(r) < d_->categories.size() ? ToQString(d_->categories[static_cast<size_t>(r)])
                                                                 : QString::number(r + 1));
    x->append(cats);
    x->setTitleText(ToQString(d_->xTitle));
    auto* y = new QValueAxis;
    y->setTitleText(ToQString(d_->yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // A series can attach only to an axis of the same chart, so series and axes are added to the
    // chart first.
    series->attachAxis(x);
    series->attachAxis(y);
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
  for (int c = 0; c < ColumnCount(); ++c) {
    QXYSeries* s = d_->kind == Kind::Scatter ? static_cast<QXYSeries*>(new QScatterSeries)
                                             : static_cast<QXYSeries*>(new QLineSeries);
    s->setName(ToQString(SeriesName(c)));
    for (int r = 0; r < rows; ++r) {
      double v = Value(r, c);
      // Rows are plotted from 1, as they are numbered in the text export; the categories label
      // only the bar chart.
      s->append(r + 1, v);
      // The first value replaces the starting 0 and 1, so these never count as data.
      lo = any ? std::min(lo, v) : v;
      hi = any ? std::max(hi, v) : v;
      any = true;
    }
    chart->addSeries(s);
    s->attachAxis(x);
    s->attachAxis(y);
  }
  // At least 1 to 2, so that a chart with one row or none still has an axis with some width.
  x->setRange(1, std::max(2, rows));
  // Zero is the highest the axis may start, and equal values still get some height: 5 to 9 shows 0
  // to 9, only 5s show 0 to 6, only -4s show -4 to -3.
  if (any) y->setRange(std::min(lo, 0.0), hi > lo ? hi : lo + 1);
}

QImage ChartWidget::ToImage(int width, int height) const {
  // A width or height of 0 or less means the view's own, but at least 320 by 240.
  QSize size(width > 0 ? width : std::max(320, d_->view->width()),
             height > 0 ? height : std::max(240, d_->view->height()));
  d_->view->resize(size);
  QImage img(size, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  d_->view->render(&p);
  return img;
}

bool ChartWidget::SaveBitmap(const std::string& path) const {
  // The format is named, so the path's extension does not decide it.
  return ToImage().save(PathToQString(path), "BMP");
}

void ChartWidget::Print(QPrinter& printer) const {
  QPainter p(&printer);
  d_->view->render(&p);
}

std::string ChartWidget::DataAsText() const {
  std::string out;
  // The header starts with a tab, leaving an empty cell above the row labels. One series "A" of 1
  // and 2.5 without categories gives the lines "\tA", "1\t1" and "2\t2.5".
  for (int c = 0; c < ColumnCount(); ++c) out += "\t" + SeriesName(c);
  out += "\r\n";
  for (int r = 0; r < RowCount(); ++r) {
    out += static_cast<size_t>(r) < d_->categories.size() ? d_->categories[static_cast<size_t>(r)]
                                                           : std::to_string(r + 1);
    for (int c = 0; c < ColumnCount(); ++c) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "\t%g", Value(r, c));
      out += buf;
    }
    out += "\r\n";
  }
  return out;
}

void ChartWidget::CopyToClipboard() const {
  // One clipboard entry carries both forms, so the program pasting it can take the picture or the
  // table. The clipboard takes ownership of mime.
  auto* mime = new QMimeData;
  mime->setImageData(ToImage());
  mime->setText(ToQString(DataAsText()));
  QApplication::clipboard()->setMimeData(mime);
}

void ChartWidget::SetContextMenuHandler(std::function<void(int, int)> handler) {
  d_->menu = std::move(handler);
}

}  // namespace plat
