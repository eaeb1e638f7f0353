#include "terrain/ui/display/vcchart.h"

#include "platform/ui/dc.h"
#include "terrain/ui/display/shadecontour.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

// Drawing units per grid cell of the shading: whole numbers for the device context.
constexpr int32_t kUnit = 1000;
constexpr int kMargin = 8, kLegendWidth = 96, kSwatchWidth = 16, kMaxSwatch = 18;

int32_t Button(Qt::MouseButton b) {
  return b == Qt::RightButton ? CVcChart::kRightButton : b == Qt::LeftButton ? CVcChart::kLeftButton : 4;
}

QFont TitleFont() {
  QFont f = QApplication::font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() > 0 ? f.pointSizeF() * 1.2 : 11);
  return f;
}

// The title's lines, trimmed of the framing blanks the view gives them.
QString Trimmed(const std::string& text) {
  QStringList lines = QString::fromStdString(text).split('\n');
  for (QString& l : lines) l = l.trimmed();
  lines.removeAll(QString());
  return lines.join('\n');
}

}  // namespace

// The chart's window: the picture, held while the repaint flag is off.
class CVcChart::Window : public QWidget {
 public:
  Window(CVcChart& chart, QWidget* parent) : QWidget(parent), chart_(chart) {
    setAttribute(Qt::WA_OpaquePaintEvent);
  }
  void Refresh() {
    held_ = QPixmap();
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (chart_.m_bRepaint || held_.isNull() || held_.size() != size()) {
      held_ = QPixmap(size());
      held_.fill(Qt::white);
      QPainter p(&held_);
      chart_.Paint(p, width(), height());
    }
    QPainter(this).drawPixmap(0, 0, held_);
  }
  void mousePressEvent(QMouseEvent* e) override {
    chart_.Pressed(true, Button(e->button()), e->position().toPoint().x(), e->position().toPoint().y());
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    chart_.Pressed(false, Button(e->button()), e->position().toPoint().x(), e->position().toPoint().y());
  }

 private:
  CVcChart& chart_;
  QPixmap held_;
};

CVcChart::CVcChart() = default;

CVcChart::~CVcChart() { DestroyWindow(); }

bool CVcChart::Create(const std::string& text, int x, int y, int width, int height, QWidget* parent,
                      int32_t id) {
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

bool CVcChart::SetChartType(int32_t type) {
  if (type != kContour) return false;
  m_nType = type;
  return true;
}

void CVcChart::SetTitle(const std::string& title) { m_strTitle = title; }

void CVcChart::SetAxisTitles(const std::string& column, const std::string& row) {
  m_strColumnTitle = column;
  m_strRowTitle = row;
}

void CVcChart::SetValueAxis(double minimum, double maximum, double step) {
  m_dMinimum = minimum;
  m_dMaximum = maximum;
  m_dStep = step;
}

void CVcChart::SetBands(const std::vector<double>& starts, const std::vector<uint32_t>& colours) {
  const size_t n = std::min(starts.size(), colours.size());
  m_bandStarts.assign(starts.begin(), starts.begin() + static_cast<std::ptrdiff_t>(n));
  m_bandColours.assign(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(n));
}

void CVcChart::SetDataSize(int32_t rows, int32_t columns) {
  m_nRows = std::max(rows, 0);
  m_nColumns = std::max(columns, 0);
  m_values.assign(static_cast<size_t>(m_nRows) * static_cast<size_t>(m_nColumns), 0.0);
}

void CVcChart::SetData(int32_t row, int32_t column, double value) {
  if (row < 1 || row > m_nRows || column < 1 || column > m_nColumns) return;
  m_values[static_cast<size_t>(row - 1) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(column - 1)] = value;
}

double CVcChart::GetData(int32_t row, int32_t column) const {
  if (row < 1 || row > m_nRows || column < 1 || column > m_nColumns) return 0;
  return m_values[static_cast<size_t>(row - 1) * static_cast<size_t>(m_nColumns) + static_cast<size_t>(column - 1)];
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

QRect CVcChart::PlotRect(int width, int height) const {
  const QFontMetrics title(TitleFont()), text(QApplication::font());
  const QString t = Trimmed(m_strTitle);
  const int titleHeight = t.isEmpty() ? 0 : title.boundingRect(QRect(0, 0, width, height), Qt::AlignHCenter, t).height() + 6;
  const int axis = text.height() + 10;
  const QRect area(kMargin + axis, kMargin + titleHeight + 6, width - 2 * kMargin - axis - kLegendWidth,
                   height - 2 * kMargin - titleHeight - 6 - axis);
  if (area.width() < 2 || area.height() < 2 || m_nColumns < 2 || m_nRows < 2) return {};
  // The grid's own shape, centred in the space left.
  const double aspect = double(m_nColumns - 1) / double(m_nRows - 1);
  int w = area.width(), h = static_cast<int>(w / aspect);
  if (h > area.height()) {
    h = area.height();
    w = std::max(2, static_cast<int>(h * aspect));
  }
  return {area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h};
}

QRect CVcChart::SwatchRect(size_t band, int width, int height) const {
  const QRect plot = PlotRect(width, height);
  const size_t n = m_bandStarts.size();
  if (plot.isEmpty() || band >= n) return {};
  const int each = std::clamp(plot.height() / static_cast<int>(n), 1, kMaxSwatch);
  const int x = width - kMargin - kLegendWidth + 12;
  // The lowest band at the bottom of the plot.
  const int bottom = plot.bottom() + 1 - static_cast<int>(band) * each;
  return {x, bottom - each, kSwatchWidth, each};
}

void CVcChart::Paint(QPainter& painter, int width, int height) const {
  painter.fillRect(0, 0, width, height, Qt::white);
  const QRect plot = PlotRect(width, height);
  painter.setPen(Qt::black);
  painter.setFont(TitleFont());
  painter.drawText(QRect(0, kMargin, width, plot.isEmpty() ? height : plot.top()), Qt::AlignHCenter | Qt::AlignTop,
                   Trimmed(m_strTitle));
  if (plot.isEmpty()) return;
  const size_t n = m_bandStarts.size();
  if (n > 0 && m_values.size() == size_t(m_nRows) * size_t(m_nColumns)) {
    // The grid south row first, as the shading takes it.
    std::vector<const void*> rows(static_cast<size_t>(m_nRows));
    for (int32_t j = 0; j < m_nRows; ++j)
      rows[static_cast<size_t>(j)] = m_values.data() + static_cast<size_t>(m_nRows - 1 - j) * size_t(m_nColumns);
    ContourGrid grid;
    grid.valueType = 5;
    grid.rows = rows.data();
    grid.nc = m_nColumns;
    grid.nr = m_nRows;
    grid.x1 = double(m_nColumns - 1) * kUnit;
    grid.y1 = double(m_nRows - 1) * kUnit;
    std::vector<double> levels = m_bandStarts;
    levels.push_back(m_bandStarts.back() + m_dStep);
    painter.save();
    painter.setClipRect(plot);
    {
      plat::DC dc(&painter);
      dc.SetMapMode(plat::MM_ANISOTROPIC);
      dc.SetWindowExt(static_cast<int>(grid.x1), static_cast<int>(grid.y1));
      dc.SetViewportExt(plot.width(), -plot.height());
      dc.SetViewportOrg(plot.left(), plot.top() + plot.height());
      CShadeContour shade;
      shade.m_bProgress = 0;
      const ContourView all{0, 0, grid.x1, grid.y1, plot.width(), plot.height()};
      shade.DrawShades(&dc, grid, m_bandColours.data(), levels.data(), static_cast<int32_t>(levels.size()), all, 0);
    }
    painter.restore();
  }
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plot.adjusted(-1, -1, 0, 0));
  // Axis titles: the column axis below, the row axis up the left side.
  painter.setFont(QApplication::font());
  const QFontMetrics fm(painter.font());
  painter.drawText(QRect(plot.left() - 40, plot.bottom() + 4, plot.width() + 80, fm.height() + 4), Qt::AlignHCenter,
                   Trimmed(m_strColumnTitle));
  painter.save();
  painter.translate(plot.left() - 6, plot.center().y());
  painter.rotate(-90);
  painter.drawText(QRect(-plot.height() / 2 - 40, -fm.height(), plot.height() + 80, fm.height()), Qt::AlignHCenter,
                   Trimmed(m_strRowTitle));
  painter.restore();
  // The legend: one swatch per band, the labels where there is room for them.
  const int each = n ? SwatchRect(0, width, height).height() : 0;
  const int labelEvery = each > 0 ? std::max(1, (fm.height() + each - 1) / each) : 1;
  for (size_t i = 0; i < n; ++i) {
    const QRect r = SwatchRect(i, width, height);
    painter.fillRect(r, QColor::fromRgb(m_bandColours[i] | 0xFF000000u));
    if (i % static_cast<size_t>(labelEvery) == 0) {
      char label[32];
      std::snprintf(label, sizeof label, "%g", m_bandStarts[i]);
      painter.drawText(QRect(r.right() + 5, r.bottom() - fm.height() + 1, kLegendWidth - kSwatchWidth - 17, fm.height()),
                       Qt::AlignLeft | Qt::AlignBottom, QString::fromLatin1(label));
    }
  }
}

QImage CVcChart::ToImage(int width, int height) const {
  if (width <= 0 || height <= 0) {
    width = m_pWindow ? m_pWindow->width() : 640;
    height = m_pWindow ? m_pWindow->height() : 480;
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  Paint(p, width, height);
  return image;
}

bool CVcChart::SaveBitmap(const std::string& path) const {
  return ToImage().save(QString::fromLocal8Bit(path.c_str()), "BMP");
}

void CVcChart::Print(QPrinter& printer) const {
  QPainter p;
  if (!p.begin(&printer)) return;
  const QRect page = p.viewport();
  const QImage image = ToImage(1600, 1200);
  const QSize fit = image.size().scaled(page.size(), Qt::KeepAspectRatio);
  p.drawImage(QRect(page.left(), page.top(), fit.width(), fit.height()), image);
  p.end();
}

void CVcChart::CopyToClipboard() const { QApplication::clipboard()->setImage(ToImage()); }
