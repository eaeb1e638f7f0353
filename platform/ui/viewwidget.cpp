/*
 * Joins a View to a Qt scroll area: paints, scroll bar actions and mouse presses become calls on
 * the view. The view reports its sizes through SetScrollRange, and the total is kept so that a
 * resize can work out the bar ranges again. Without a view these events do nothing.
 */
#include "platform/ui/viewwidget.h"

#include "platform/ui/docview.h"
#include "platform/ui/pump.h"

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
  // The thumb moves the content only through the view's scroll handler, so a view can
  // hold the content still while the thumb is dragged.
  auto wire = [this](QScrollBar* bar, bool horizontal) {
    // Without tracking the bar's value stays put during a drag while sliderPosition follows the
    // thumb, so the handlers below send sliderPosition.
    bar->setTracking(false);
    auto send = [this, horizontal](int code, int pos) {
      if (!view_) return;
      if (horizontal) view_->OnHScroll(code, pos);
      else view_->OnVScroll(code, pos);
    };
    connect(bar, &QScrollBar::sliderMoved, this, [send](int pos) { send(SB_THUMBTRACK, pos); });
    connect(bar, &QScrollBar::sliderReleased, this, [bar, send] {
      // The final position goes first, then the end of the scroll.
      send(SB_THUMBPOSITION, bar->sliderPosition());
      send(SB_ENDSCROLL, bar->sliderPosition());
    });
    // Qt emits this with sliderPosition already moved but the value not yet changed: a step of 10
    // from 40 sends 50.
    connect(bar, &QScrollBar::actionTriggered, this, [bar, send](int action) {
      int code = -1;
      switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        // Other actions, such as SliderMove, keep -1 and send nothing here; drags are reported by
        // sliderMoved.
        default: break;
      }
      if (code >= 0) send(code, bar->sliderPosition());
    });
  };
  wire(horizontalScrollBar(), true);
  wire(verticalScrollBar(), false);
}

void ViewWidget::SetScrollRange(Size total, Size page, Size line) {
  // Views set their sizes while they paint: only a change may ask for another paint.
  bool changed = !(total == total_ && page == page_ && line == line_);
  total_ = total;
  page_ = page;
  line_ = line;
  QSize vp = viewport()->size();
  // The range is what does not fit: a total of 1000 in a viewport of 600 gives 0 to 400, and
  // content that fits gives 0.
  horizontalScrollBar()->setRange(0, std::max(0, total.cx - vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, total.cy - vp.height()));
  // At least 1, so that a zero size from the view still leaves a bar that moves.
  horizontalScrollBar()->setPageStep(std::max(1, page.cx));
  verticalScrollBar()->setPageStep(std::max(1, page.cy));
  horizontalScrollBar()->setSingleStep(std::max(1, line.cx));
  verticalScrollBar()->setSingleStep(std::max(1, line.cy));
  if (changed) viewport()->update();
}

void ViewWidget::paintEvent(QPaintEvent*) {
  if (!view_) return;
  PaintGuard guard;  // drawing that pumps must not start another window's paint
  QPainter painter(viewport());
  DC dc(&painter);
  // Comes before OnDraw so that what the view sets on the DC holds for the drawing.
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
  // Viewport pixels with fractions cut off; the scroll position is not added.
  Point p{static_cast<int>(event->position().x()), static_cast<int>(event->position().y())};
  if (event->button() == Qt::LeftButton) view_->OnLButtonDown(p);
  else if (event->button() == Qt::RightButton) view_->OnRButtonDown(p);
}

}  // namespace plat
