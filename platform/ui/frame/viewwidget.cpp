#include "platform/ui/frame/viewwidget.h"

#include "platform/ui/frame/docview.h"
#include "platform/ui/frame/pump.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace plat {

ViewWidget::ViewWidget(View* view, QWidget* parent) : QAbstractScrollArea(parent), view_(view) {
  viewport()->setAutoFillBackground(true);
  // Moves without a button reach the view too (the status bar follows the mouse).
  viewport()->setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(pal);
  // The thumb moves the content only through the view's scroll handler, so a view can
  // hold the content still while the thumb is dragged.
  auto wire = [this](QScrollBar* bar, bool horizontal) {
    bar->setTracking(false);
    auto send = [this, horizontal](int code, int pos) {
      if (!view_) return;
      if (horizontal) view_->OnHScroll(code, pos);
      else view_->OnVScroll(code, pos);
    };
    connect(bar, &QScrollBar::sliderMoved, this, [send](int pos) { send(SB_THUMBTRACK, pos); });
    connect(bar, &QScrollBar::sliderReleased, this, [bar, send] {
      send(SB_THUMBPOSITION, bar->sliderPosition());
      send(SB_ENDSCROLL, bar->sliderPosition());
    });
    connect(bar, &QScrollBar::actionTriggered, this, [bar, send](int action) {
      int code = -1;
      switch (action) {
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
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
  // A picture that fits the window without bars takes the bars away, whatever shows now:
  // measured against the narrowed viewport, each bar would keep the other.
  const QSize full = FullViewportSize();
  if (total.cx <= full.width() && total.cy <= full.height()) vp = full;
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
  PaintGuard guard(this);  // drawing that pumps must not start this window's paint again
  QPainter painter(viewport());
  DC dc(&painter);
  view_->OnPrepareDC(&dc, nullptr);
  view_->OnDraw(&dc);
}

QSize ViewWidget::FullViewportSize() const {
  QSize s = maximumViewportSize();  // less the bars held shown by their policy
  if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn) s.rwidth() += verticalScrollBar()->sizeHint().width();
  if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
    s.rheight() += horizontalScrollBar()->sizeHint().height();
  return s;
}

void ViewWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  QSize vp = viewport()->size();
  // A picture that fits the window without bars takes the bars away, whatever shows now:
  // measured against the narrowed viewport, each bar would keep the other.
  const QSize full = FullViewportSize();
  if (total_.cx <= full.width() && total_.cy <= full.height()) vp = full;
  horizontalScrollBar()->setRange(0, std::max(0, total_.cx - vp.width()));
  verticalScrollBar()->setRange(0, std::max(0, total_.cy - vp.height()));
}

namespace {

Point PointOf(const QMouseEvent* event) {
  return {static_cast<int>(event->position().x()), static_cast<int>(event->position().y())};
}

unsigned KeyFlags(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? MK_SHIFT : 0u) | (m & Qt::ControlModifier ? MK_CONTROL : 0u);
}

// The buttons held after the event, as the message's flags carry them.
unsigned FlagsOf(const QMouseEvent* event) {
  const Qt::MouseButtons b = event->buttons();
  return KeyFlags(event->modifiers()) | (b & Qt::LeftButton ? MK_LBUTTON : 0u) |
         (b & Qt::RightButton ? MK_RBUTTON : 0u) | (b & Qt::MiddleButton ? MK_MBUTTON : 0u);
}

unsigned VirtualKeyOf(int key) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return static_cast<unsigned>(key);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return static_cast<unsigned>(key);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<unsigned>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0x10000u + static_cast<unsigned>(key & 0xFFFF);
  }
}

}  // namespace

void ViewWidget::mousePressEvent(QMouseEvent* event) {
  if (!view_) return;
  const Point p = PointOf(event);
  const unsigned flags = FlagsOf(event);
  if (event->button() == Qt::LeftButton) view_->OnLButtonDown(flags, p);
  else if (event->button() == Qt::RightButton) view_->OnRButtonDown(flags, p);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!view_) return;
  const Point p = PointOf(event);
  const unsigned flags = FlagsOf(event);
  if (event->button() == Qt::LeftButton) view_->OnLButtonUp(flags, p);
  else if (event->button() == Qt::RightButton) view_->OnRButtonUp(flags, p);
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!view_) return;
  const Point p = PointOf(event);
  const unsigned flags = FlagsOf(event);
  if (event->button() == Qt::LeftButton) view_->OnLButtonDblClk(flags, p);
  else if (event->button() == Qt::RightButton) view_->OnRButtonDown(flags, p);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!view_) return;
  const Point p = PointOf(event);
  if (viewport()->rect().contains(p.x, p.y)) view_->OnSetCursor();
  if (view_) view_->OnMouseMove(FlagsOf(event), p);
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
  if (view_ && view_->OnKeyDown(VirtualKeyOf(event->key()),
                                static_cast<unsigned>(std::max(1, event->count())),
                                KeyFlags(event->modifiers())))
    return;
  QAbstractScrollArea::keyPressEvent(event);
}

}  // namespace plat
