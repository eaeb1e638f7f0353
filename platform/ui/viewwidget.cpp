#include "platform/ui/viewwidget.h"

#include "platform/ui/docview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace plat {

ViewWidget::ViewWidget(View* view, QWidget* parent) : QAbstractScrollArea(parent), view_(view) {
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(pal);
}

void ViewWidget::SetScrollRange(Size total, Size page, Size line) {
  // Views set their sizes while they paint: only a change may ask for another paint.
  bool changed = !(total == total_ && page == page_ && line == line_);
  total_ = total;
  page_ = page;
  line_ = line;
  QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, total.cx - vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, total.cy - vp.height()));
  horizontalScrollBar()->setPageStep(std::max(1, page.cx));
  verticalScrollBar()->setPageStep(std::max(1, page.cy));
  horizontalScrollBar()->setSingleStep(std::max(1, line.cx));
  verticalScrollBar()->setSingleStep(std::max(1, line.cy));
  if (changed) viewport()->update();
}

void ViewWidget::paintEvent(QPaintEvent*) {
  if (!view_) return;
  QPainter painter(viewport());
  DC dc(&painter);
  view_->OnPrepareDC(&dc, nullptr);
  view_->OnDraw(&dc);
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  QSize vp = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, total_.cx - vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, total_.cy - vp.height()));
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  if (!view_) return;
  Point p{static_cast<int>(event->position().x()), static_cast<int>(event->position().y())};
  if (event->button() == Qt::LeftButton) view_->OnLButtonDown(p);
  else if (event->button() == Qt::RightButton) view_->OnRButtonDown(p);
}

}  // namespace plat
