/*
 * Draws a grid of values with a title, axis titles and a band legend, as flat shaded contours or
 * as a 3-D surface, into a window, an image, a printer or the clipboard. The setters store their
 * input and mark the surface stale; the drawing side pulls the state later, when the window paints
 * or ToImage is called. PlotRect fixes the layout for both, so Paint, the legend and the surface's
 * window agree on one rectangle. A surface goes through SurfaceShown and SyncSurface, which build
 * the graph and refill it when stale, and without OpenGL the same data is drawn as contours.
 * SetDataSize must come before SetData, since it zeroes the values.
 */
#include "terrain/ui/display/vcchart.h"

#include "platform/ui/drawing/dc.h"
#include "terrain/ui/display/shadecontour.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPrinter>
#include <QWidget>

#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <algorithm>
#include <cstdio>

namespace {

// Drawing units per grid cell of the shading: whole numbers for the device context.
constexpr int32_t kUnit = 1000;
// Pixels of the finished picture, unlike kUnit.
constexpr int kMargin = 8, kLegendWidth = 96, kSwatchWidth = 16, kMaxSwatch = 18;

// Buttons other than left and right, the middle one included, are all reported as 4.
int32_t Button(Qt::MouseButton b) {
  return b == Qt::RightButton  ? CVcChart::kRightButton
         : b == Qt::LeftButton ? CVcChart::kLeftButton
                               : 4;
}

// Used both to measure the title in PlotRect and to draw it in Paint, so the space reserved
// matches the text. A font sized in pixels reports a point size of -1, hence the fixed 11.
QFont TitleFont() {
  QFont f = QApplication::font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * 1.2 : 11);
  return f;
}

// The title's lines, trimmed of the framing blanks the view gives them.
QString Trimmed(const std::string& text) {
  // Blank lines go as well: "  Depth \n\n m " becomes "Depth\nm". A null QString compares equal to
  // an empty one, which is what removeAll relies on.
  QStringList lines = QString::fromStdString(text).split('\n');
  for (QString& l : lines) l = l.trimmed();
  lines.removeAll(QString());
  return lines.join('\n');
}

// The bands as a range gradient over the value axis, with hard stops at the band limits.
QLinearGradient BandGradient(const std::vector<double>& starts,
                             const std::vector<uint32_t>& colours, double minimum, double maximum,
                             double step) {
  // Positions are fractions of the value axis: with minimum 0, maximum 100 and starts 0, 25, 50,
  // 75, the second band gets stops at 0.25 and 0.4999. The last band has no following start and
  // ends one step above its own.
  QLinearGradient g;
  const double span = maximum > minimum ? maximum - minimum : 1.0;
  auto at = [&](double v) { return std::clamp((v - minimum) / span, 0.0, 1.0); };
  for (size_t i = 0; i < starts.size(); ++i) {
    const QColor c = QColor::fromRgb(colours[i] | 0xFF000000u);
    const double lo = at(starts[i]);
    const double hi = at(i + 1 < starts.size() ? starts[i + 1] : starts[i] + step);
    g.setColorAt(lo, c);
    // A gradient holds one stop per position, so an end placed exactly at hi would be replaced by
    // the next band's first stop and the colours would blend across the whole band. The max keeps
    // the end from falling before the start when a band is very narrow or clamped to the edge of
    // the axis.
    g.setColorAt(std::max(lo, hi - 1e-4), c);
  }
  if (starts.empty()) g.setColorAt(0, Qt::gray);
  return g;
}

}  // namespace

// The surface's graph and what the chart last gave it.
struct CVcChart::Surface {
  // Turns null by itself when the container destroys the graph along with the window; SyncSurface
  // then builds a new one.
  QPointer<Q3DSurface> graph;  // inside the window's container, or standalone without a window
  bool standalone = false;
  bool refused = false;  // a graph got no context once: contours from then on
  QSurface3DSeries* series = nullptr;  // owned by the graph
  bool stale = true;                   // the chart changed since the graph was given its data
  ~Surface() {
    // A graph inside a container belongs to that container, so deleting it here too would free it
    // twice.
    if (standalone) delete graph.data();
  }
};

// The chart's window: the picture, held while the repaint flag is off.
class CVcChart::Window : public QWidget {
 public:
  Window(CVcChart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    // paintEvent covers the whole widget with the held picture, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  // The parent window may go first: the chart then has no window.
  ~Window() override {
    if (chart_.m_pWindow == this) chart_.m_pWindow = nullptr;
  }
  // Dropping the held picture forces a new one even while the repaint flag is off. update() queues
  // the paint, so several changes in a row end in one redraw.
  void Refresh() {
    held_ = QPixmap();
    update();
  }
  // The surface's window over the plot area while a surface is drawn.
  void PlaceSurface() {
    // SurfaceShown also creates the graph and brings its data up to date, so s.graph below is
    // valid.
    if (!chart_.SurfaceShown()) {
      if (container_) container_->hide();
      return;
    }
    Surface& s = *chart_.m_pSurface;
    if (!container_ || container_->parentWidget() != this) {
      // The container takes ownership of the graph. Mouse events over the plot go to the graph's
      // own native window and not to this widget, which is why the filter is installed on the
      // graph.
      container_ = QWidget::createWindowContainer(s.graph, this);
      s.graph->installEventFilter(this);
    }
    container_->setGeometry(chart_.PlotRect(width(), height()));
    container_->show();
  }
  QWidget* Container() const { return container_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    // With the repaint flag off the last picture is shown again, unless there is none yet or the
    // size has changed.
    if (chart_.m_bRepaint || held_.isNull() || held_.size() != size()) {
      held_ = QPixmap(size());
      held_.fill(Qt::white);
      QPainter p(&held_);
      chart_.Paint(p, width(), height());
      // The surface's own picture under its window, so that a grab of this window holds it.
      if (chart_.SurfaceShown()) {
        const QRect plot = chart_.PlotRect(width(), height());
        p.drawImage(plot.topLeft(), chart_.SurfaceImage(plot.size()));
      }
    }
    QPainter(this).drawPixmap(0, 0, held_);
    PlaceSurface();
  }
  void resizeEvent(QResizeEvent*) override { PlaceSurface(); }
  // Presses on the surface's window reach the owner in this window's coordinates.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (container_ &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
      auto* m = static_cast<QMouseEvent*>(e);
      // The event's position is relative to the graph's window: a press at (10, 20) in a container
      // at (104, 40) is reported as (114, 60).
      const QPoint at = m->position().toPoint() + container_->pos();
      chart_.Pressed(e->type() == QEvent::MouseButtonPress, Button(m->button()), at.x(), at.y());
    }
    // The base filter does not consume the event, so the graph still receives it and can be turned
    // with the mouse.
    return QWidget::eventFilter(watched, e);
  }
  void mousePressEvent(QMouseEvent* e) override {
    chart_.Pressed(true, Button(e->button()), e->position().toPoint().x(),
                   e->position().toPoint().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    chart_.Pressed(false, Button(e->button()), e->position().toPoint().x(),
                   e->position().toPoint().y());
  }

 private:
  // The chart must outlive its window; CVcChart's destructor deletes the window first for this
  // reason.
  CVcChart& chart_;
  QPixmap held_;
  QPointer<QWidget> container_;
};

CVcChart::CVcChart() = default;

// The window goes while the members still exist, because its destructor reads and clears
// m_pWindow. Its container takes the graph along before m_pSurface is released.
CVcChart::~CVcChart() { DestroyWindow(); }

bool CVcChart::SurfaceAvailable() {
  // A context made current on an offscreen surface: without one the graph cannot draw.
  static const bool available = [] {
    // The answer is worked out once and kept for the whole process, so the first call has to come
    // after the application object exists; an earlier one would fix it at false.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QOpenGLContext context;
    if (!context.create()) return false;
    QOffscreenSurface surface;
    // The surface takes the context's format because makeCurrent needs the two to be compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface)) return false;
    context.doneCurrent();
    return true;
  }();
  return available;
}

const char* CVcChart::SurfaceFallbackText() {
  return "No OpenGL on this display: the 3-D surface is shown as contours";
}

// Not a plain query: for a surface chart it creates the graph or refills it when stale. The type
// is tested first so that a contour chart never probes OpenGL here.
bool CVcChart::SurfaceShown() const {
  if (m_nType != kSurface || !SurfaceAvailable()) return false;
  return SyncSurface();
}

Q3DSurface* CVcChart::SurfaceGraph() const {
  return SurfaceShown() ? m_pSurface->graph.data() : nullptr;
}

// Returns true with a graph that holds the current data, or false once a graph has been refused a
// context; that refusal lasts as long as the chart's Surface object.
bool CVcChart::SyncSurface() const {
  if (!m_pSurface) m_pSurface = std::make_unique<Surface>();
  Surface& s = *m_pSurface;
  if (s.refused) return false;
  // The graph lives in the window's container while there is a window, alone otherwise.
  const bool wantStandalone = m_pWindow == nullptr;
  // Handles a window created after a standalone graph. The opposite change needs nothing here,
  // since a destroyed container deletes its graph and leaves s.graph null.
  if (s.graph && s.standalone != wantStandalone && s.standalone) {
    delete s.graph.data();
    s.graph = nullptr;
  }
  if (!s.graph) {
    auto* graph = new Q3DSurface;
    if (!graph->hasContext()) {
      delete graph;
      s.refused = true;
      qWarning("%s", SurfaceFallbackText());
      return false;
    }
    s.graph = graph;
    s.standalone = wantStandalone;
    // A new graph holds no data, even if the chart has not changed since the last fill.
    s.stale = true;
    Q3DTheme* theme = graph->activeTheme();
    theme->setType(Q3DTheme::ThemeQt);
    theme->setBackgroundColor(Qt::white);
    theme->setWindowColor(Qt::white);
    theme->setLabelTextColor(Qt::black);
    theme->setLabelBackgroundEnabled(false);
    theme->setFont(QApplication::font());
    // Light soft enough that no lit band brightens into its neighbour's colour.
    theme->setAmbientLightStrength(0.6f);
    theme->setLightStrength(2.0f);
    graph->setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    graph->setSelectionMode(QAbstract3DGraph::SelectionNone);
    // From the south and above, square on, the whole box in sight.
    graph->setOrthoProjection(true);
    // Horizontal angle 0, 50 degrees up, zoom at 100 percent.
    graph->scene()->activeCamera()->setCameraPosition(0, 50, 100);
    // The longer ground axis is drawn three times as long as the value axis.
    graph->setAspectRatio(3.0);
    graph->setAxisX(new QValue3DAxis);
    graph->setAxisY(new QValue3DAxis);
    graph->setAxisZ(new QValue3DAxis);
    s.series = new QSurface3DSeries;
    s.series->setDrawMode(QSurface3DSeries::DrawSurface);
    // The range gradient spans the whole value axis rather than the height of the surface, so
    // BandGradient's fractions land on the right values.
    s.series->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
    graph->addSeries(s.series);
  }
  // One paint asks SurfaceShown several times; this keeps the repeated calls cheap.
  if (!s.stale) return true;
  Q3DSurface& g = *s.graph;
  // Columns run west to east along x, rows south to north along z (away from a camera in
  // front), values up y.
  g.axisX()->setTitle(Trimmed(m_strColumnTitle));
  g.axisZ()->setTitle(Trimmed(m_strRowTitle));
  for (QValue3DAxis* a : {g.axisX(), g.axisZ()}) {
    a->setTitleVisible(true);
    // A blank format hides the numbers along the two ground axes.
    a->setLabelFormat(QStringLiteral(" "));
    a->setSegmentCount(1);
  }
  // The ground in its own proportions.
  if (m_nColumns > 1 && m_nRows > 1)
    g.setHorizontalAspectRatio(double(m_nColumns - 1) / double(m_nRows - 1));
  // Keeps the range from collapsing with no column or a single one: it is then 1 to 2.
  g.axisX()->setRange(1, std::max(2, m_nColumns));
  g.axisZ()->setRange(1, std::max(2, m_nRows));
  // Equal limits would give an axis of no height. The axis and the gradient both use this top, so
  // colours and labels stay aligned.
  const double top = m_dMaximum > m_dMinimum ? m_dMaximum : m_dMinimum + 1;
  g.axisY()->setRange(float(m_dMinimum), float(top));
  // Adding 0.5 rounds to the nearest count: 0 to 100 in steps of 20 gives 5 segments. The clamp
  // stops a tiny step from producing thousands of grid lines.
  const int divisions = m_dStep > 0 ? static_cast<int>((top - m_dMinimum) / m_dStep + 0.5) : 1;
  g.axisY()->setSegmentCount(std::clamp(divisions, 1, 100));
  g.axisY()->setLabelFormat(QStringLiteral("%.4g"));
  s.series->setBaseGradient(BandGradient(m_bandStarts, m_bandColours, m_dMinimum, top, m_dStep));
  auto* data = new QSurfaceDataArray;
  data->reserve(m_nRows);
  // The last row comes first so that z rises through the array: with 3 rows, row 3 gets z = 1 and
  // row 1 gets z = 3, the far, northern side.
  for (int32_t r = m_nRows; r >= 1; --r) {
    auto* row = new QSurfaceDataRow(m_nColumns);
    for (int32_t c = 1; c <= m_nColumns; ++c)
      (*row)[c - 1].setPosition(QVector3D(float(c), float(GetData(r, c)), float(m_nRows + 1 - r)));
    data->append(row);
  }
  // The proxy takes ownership of the array and its rows and frees the previous ones.
  s.series->dataProxy()->resetArray(data);
  s.stale = false;
  return true;
}

QImage CVcChart::SurfaceImage(const QSize& size) const {
  if (!SurfaceShown() || size.isEmpty()) return {};
  // Drawn afresh: the user may have turned the graph since.
  return m_pSurface->graph->renderToImage(0, size);
}

// The stale mark is set even while repainting is off, so nothing is lost until SetRepaint(true)
// refreshes the window.
void CVcChart::Changed() {
  if (m_pSurface) m_pSurface->stale = true;
  if (m_pWindow && m_bRepaint) m_pWindow->Refresh();
}

bool CVcChart::Create(const std::string& text, int x, int y, int width, int height, QWidget* parent,
                      int32_t id) {
  // A second call succeeds without applying the new text, position, parent or id.
  if (m_pWindow) return true;
  m_pWindow = new Window(*this, parent);
  m_pWindow->setObjectName(QString::fromStdString(text));
  m_pWindow->setProperty("qvControlId", id);
  m_pWindow->setGeometry(x, y, width, height);
  m_pWindow->show();
  return true;
}

bool CVcChart::IsCreated() const { return m_pWindow != nullptr; }

void CVcChart::DestroyWindow() {
  delete m_pWindow;
  m_pWindow = nullptr;
}

void CVcChart::MoveWindow(int x, int y, int width, int height) {
  if (m_pWindow) m_pWindow->setGeometry(x, y, width, height);
}

QWidget* CVcChart::GetWidget() const { return m_pWindow; }

// An unknown type is refused and changes nothing. A surface is accepted even without OpenGL: the
// type is kept, the chart shows contours, and the warning comes when the type changes to surface,
// not on repeated calls.
bool CVcChart::SetChartType(int32_t type) {
  if (type != kContour && type != kSurface) return false;
  if (type == kSurface && !SurfaceAvailable() && m_nType != kSurface)
    qWarning("%s", SurfaceFallbackText());
  m_nType = type;
  Changed();
  return true;
}

void CVcChart::SetTitle(const std::string& title) {
  m_strTitle = title;
  Changed();
}

void CVcChart::SetAxisTitles(const std::string& column, const std::string& row) {
  m_strColumnTitle = column;
  m_strRowTitle = row;
  Changed();
}

void CVcChart::SetValueAxis(double minimum, double maximum, double step) {
  m_dMinimum = minimum;
  m_dMaximum = maximum;
  m_dStep = step;
  Changed();
}

void CVcChart::SetBands(const std::vector<double>& starts, const std::vector<uint32_t>& colours) {
  // The longer list is cut, so 5 starts with 4 colours give 4 bands. Elsewhere colours are indexed
  // by the count of starts, which relies on the two lengths being equal.
  const size_t n = std::min(starts.size(), colours.size());
  m_bandStarts.assign(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(n));
  m_bandColours.assign(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(n));
  Changed();
}

// Discards the earlier values and sets every cell to 0; negative sizes count as 0. The product is
// formed in size_t, since two large int32_t sizes could overflow.
void CVcChart::SetDataSize(int32_t rows, int32_t columns) {
  m_nRows = std::max(rows, 0);
  m_nColumns = std::max(columns, 0);
  m_values.assign(static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns), 0.0);
  Changed();
}

// Rows and columns count from 1 and are stored row by row: with 4 columns, row 2, column 3 is
// index 6. Cells outside the grid are ignored. No repaint is queued, so filling a large grid stays
// cheap; the caller refreshes afterwards, for instance with SetRepaint(true).
void CVcChart::SetData(int32_t row, int32_t column, double value) {
  if (row < 1 || row > m_nRows || column < 1 || column > m_nColumns) return;
  m_values[static_cast<size_t>(row - 1) * static_cast<size_t>(m_nColumns) +
           static_cast<size_t>(column - 1)] = value;
  if (m_pSurface) m_pSurface->stale = true;
}

// Outside the grid the result is 0, which cannot be told from a stored 0.
double CVcChart::GetData(int32_t row, int32_t column) const {
  if (row < 1 || row > m_nRows || column < 1 || column > m_nColumns) return 0;
  return m_values[static_cast<size_t>(row - 1) * static_cast<size_t>(m_nColumns) +
                  static_cast<size_t>(column - 1)];
}

void CVcChart::SetRepaint(bool on) {
  m_bRepaint = on;
  if (on && m_pWindow) m_pWindow->Refresh();
}

void CVcChart::SetMouseHandlers(MouseHandler down, MouseHandler up) {
  m_down = std::move(down);
  m_up = std::move(up);
}

void CVcChart::Pressed(bool down, int32_t button, int x, int y) {
  const MouseHandler& h = down ? m_down : m_up;
  if (h) h(button, x, y);
}

// Gives the plot area in pixels, or an empty rectangle when less than 2 pixels are left either way
// or the grid has fewer than 2 rows or columns. Callers test for that. The height depends on the
// title, including the fallback line TitleText may add.
QRect CVcChart::PlotRect(int width, int height) const {
  const QFontMetrics title(TitleFont()), text(QApplication::font());
  const QString t = TitleText();
  const int titleHeight =
      t.isEmpty()
          ? 0
          : title.boundingRect(QRect(0, 0, width, height), Qt::AlignHCenter, t).height() + 6;
  const bool surface = SurfaceShown();
  // The surface's axes carry their own titles.
  const int axis = surface ? 0 : text.height() + 10;
  // For contours 640 wide with a text height of 15, axis is 25: the area starts at 33, is 503 wide
  // and ends at 536, where the legend column begins.
  const QRect area(kMargin + axis, kMargin + titleHeight + 6,
                   width - 2 * kMargin - axis - kLegendWidth,
                   height - 2 * kMargin - titleHeight - 6 - axis);
  if (area.width() < 2 || area.height() < 2 || m_nColumns < 2 || m_nRows < 2) return {};
  if (surface) return area;
  // The grid's own shape, centred in the space left.
  const double aspect = double(m_nColumns - 1) / double(m_nRows - 1);
  int w = area.width(), h = static_cast<int>(w / aspect);
  if (h > area.height()) {
    h = area.height();
    w = std::max(2, static_cast<int>(h * aspect));
  }
  return {area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h};
}

QString CVcChart::TitleText() const {
  QString t = Trimmed(m_strTitle);
  // A surface drawn as contours says so under its title.
  if (m_nType == kSurface && !SurfaceShown())
    t += (t.isEmpty() ? "" : "\n") + QString::fromLatin1(SurfaceFallbackText());
  return t;
}

QRect CVcChart::SwatchRect(size_t band, int width, int height) const {
  const QRect plot = PlotRect(width, height);
  const size_t n = m_bandStarts.size();
  if (plot.isEmpty() || band >= n) return {};
  // The swatches share the plot's height up to a limit: at 200 pixels, 20 bands get 10 each, while
  // 8 bands get 18 instead of 25.
  const int each = std::clamp(plot.height() / static_cast<int>(n), 1, kMaxSwatch);
  const int x = width - kMargin - kLegendWidth + 12;
  // The lowest band at the bottom of the plot.
  const int bottom = plot.bottom() + 1 - static_cast<int>(band) * each;
  return {x, bottom - each, kSwatchWidth, each};
}

// Draws everything except the surface itself, which the window and ToImage lay over the plot area
// afterwards.
void CVcChart::Paint(QPainter& painter, int width, int height) const {
  painter.fillRect(0, 0, width, height, Qt::white);
  const QRect plot = PlotRect(width, height);
  painter.setPen(Qt::black);
  painter.setFont(TitleFont());
  painter.drawText(QRect(0, kMargin, width, plot.isEmpty() ? height : plot.top()),
                   Qt::AlignHCenter | Qt::AlignTop, TitleText());
  // Without a plot area the picture holds just the title.
  if (plot.isEmpty()) return;
  const size_t n = m_bandStarts.size();
  const bool surface = SurfaceShown();
  if (!surface && n > 0 && m_values.size() == size_t(m_nRows) * size_t(m_nColumns)) {
    // The grid south row first, as the shading takes it.
    std::vector<const void*> rows(static_cast<size_t>(m_nRows));
    // Row 1 is stored first but lies in the north, so the pointers run backwards: with 3 rows, j =
    // 0 points at the third stored row. The values are not copied, so m_values must stay unchanged
    // until the shading is done.
    for (int32_t j = 0; j < m_nRows; ++j)
      rows[static_cast<size_t>(j)] =
          m_values.data() + static_cast<size_t>(m_nRows - 1 - j) * size_t(m_nColumns);
    ContourGrid grid;
    grid.valueType = 5;
    grid.rows = rows.data();
    grid.nc = m_nColumns;
    grid.nr = m_nRows;
    // The extent counts the cells between points, so 5 columns span 4000 units.
    grid.x1 = double(m_nColumns - 1) * kUnit;
    grid.y1 = double(m_nRows - 1) * kUnit;
    // The shading wants limits on both sides of a band, so a closing level one step above the last
    // start is added. For 4 bands the count is 5, and values at or above the top take entry count
    // - 2 = 3, the last colour.
    std::vector<double> levels = m_bandStarts;
    levels.push_back(m_bandStarts.back() + m_dStep);
    painter.save();
    painter.setClipRect(plot);
    {
      // The inner block ends the device context before the painter's state is restored.
      plat::DC dc(&painter);
      dc.SetMapMode(plat::MM_ANISOTROPIC);
      dc.SetWindowExt(static_cast<int>(grid.x1), static_cast<int>(grid.y1));
      // The negative height turns the y axis upwards: with the origin at the plot's lower edge, y
      // = 0 falls at the bottom and grid.y1 at the top, which puts the south row below.
      dc.SetViewportExt(plot.width(), -plot.height());
      dc.SetViewportOrg(plot.left(), plot.top() + plot.height());
      CShadeContour shade;
      shade.m_bProgress = 0;
      const ContourView all{0, 0, grid.x1, grid.y1, plot.width(), plot.height()};
      shade.DrawShades(&dc, grid, m_bandColours.data(), levels.data(),
                       static_cast<int32_t>(levels.size()), all, 0);
    }
    painter.restore();
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.setFont(QApplication::font());
  const QFontMetrics fm(painter.font());
  // Axis titles: the column axis below, the row axis up the left side.
  if (!surface) {
    // Moved out by one pixel so that the frame surrounds the shading instead of covering its edge.
    painter.drawRect(plot.adjusted(-1, -1, 0, 0));
    painter.drawText(QRect(plot.left() - 40, plot.bottom() + 4, plot.width() + 80, fm.height() + 4),
                     Qt::AlignHCenter, Trimmed(m_strColumnTitle));
    painter.save();
    painter.translate(plot.left() - 6, plot.center().y());
    // After the turn, x runs up the screen and y to the right, so the negative y places the text
    // to the left of the plot.
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2 - 40, -fm.height(), plot.height() + 80, fm.height()),
                     Qt::AlignHCenter, Trimmed(m_strRowTitle));
    painter.restore();
  }
  // The legend: one swatch per band, the labels where there is room for them.
  const int each = n ? SwatchRect(0, width, height).height() : 0;
  // Rounds up so that labels do not overlap: a text height of 15 over swatches of 10 gives (15 +
  // 9) / 10 = 2, a label on every second band.
  const int labelEvery = each > 0 ? std::max(1, (fm.height() + each - 1) / each) : 1;
  for (size_t i = 0; i < n; ++i) {
    const QRect r = SwatchRect(i, width, height);
    painter.fillRect(r, QColor::fromRgb(m_bandColours[i] | 0xFF000000u));
    if (i % static_cast<size_t>(labelEvery) == 0) {
      char label[32];
      std::snprintf(label, sizeof label, "%g", m_bandStarts[i]);
      painter.drawText(QRect(r.right() + 5, r.bottom() - fm.height() + 1,
                             kLegendWidth - kSwatchWidth - 17, fm.height()),
                       Qt::AlignLeft | Qt::AlignBottom, QString::fromLatin1(label));
    }
  }
}

// If either size is not positive, both are replaced by the window's size, or by 640 x 480 without
// a window. No window is needed for a surface: SyncSurface then makes a standalone graph.
QImage CVcChart::ToImage(int width, int height) const {
  if (width <= 0 || height <= 0) {
    width = m_pWindow ? m_pWindow->width() : 640;
    height = m_pWindow ? m_pWindow->height() : 480;
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  Paint(p, width, height);
  if (SurfaceShown()) {
    const QRect plot = PlotRect(width, height);
    p.drawImage(plot.topLeft(), SurfaceImage(plot.size()));
  }
  return image;
}

bool CVcChart::SaveBitmap(const std::string& path) const {
  return plat::SaveChartBitmap(ToImage(), path);
}

void CVcChart::Print(QPrinter& printer) const {
  QPainter p;
  if (!p.begin(&printer)) return;
  const QRect page = p.viewport();
  // Rendered at a fixed size and then scaled to the page with its proportions kept, from the top
  // left corner: a page of 3000 x 4000 gets a picture of 3000 x 2250. If the printer cannot be
  // opened, the call returns without reporting it.
  const QImage image = ToImage(1600, 1200);
  const QSize fit = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.drawImage(QRect(page.left(), page.top(), fit.width(), fit.height()), image);
  p.end();
}

void CVcChart::CopyToClipboard() const { QApplication::clipboard()->setImage(ToImage()); }
