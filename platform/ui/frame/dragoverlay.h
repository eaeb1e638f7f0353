#pragma once
// What the trackers' drag loops share: a picture of the window shown over it while the
// band is drawn into the picture, and a filter that hands the application's input to the
// loop, and the reading of that input. Internal to the trackers.
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace plat {

class BandOverlay : public QWidget {
public:
  BandOverlay(QWidget* parent, const QImage* image) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(parent->rect());
    show();
    raise();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, *image_);
  }

private:
  const QImage* image_;
};

// A picture of the window for the band to be drawn into. A long paint lets events through
// (it pumps them); input that arrives meanwhile is held and posted again once the picture
// is taken, so the drag loop that follows sees it and a quick release is not lost to the
// window's own handlers.
inline QImage GrabForDrag(QWidget* window) {
  class Hold : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
      switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
          if (!watched->isWidgetType()) return false;
          held.emplace_back(QPointer<QObject>(watched), std::unique_ptr<QEvent>(event->clone()));
          return true;
        default:
          return false;
      }
    }
    std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held;
  } hold;
  QCoreApplication* app = QCoreApplication::instance();
  if (app) app->installEventFilter(&hold);
  QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (app) app->removeEventFilter(&hold);
  for (auto& [target, event] : hold.held)
    if (target) QCoreApplication::postEvent(target, event.release());
  return image;
}

class DragFilter : public QObject {
public:
  explicit DragFilter(std::function<bool(QObject*, QEvent*)> handle) : handle_(std::move(handle)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return handle_(watched, event); }

private:
  std::function<bool(QObject*, QEvent*)> handle_;
};

// What an input event means to a drag loop that holds the mouse on target.
enum class DragStep {
  Pass,     // not the loop's: dispatched as usual
  Swallow,  // the loop's but of no use: eaten
  Lost,     // the grab was taken away (or target is gone): the loop ends, the event goes on
  Cancel,   // Escape or the right button
  Move,     // the pointer moved; at is set
  Release,  // the left button went up; at is set
};

// Reads one event seen by the loop's filter; at is in target's own pixels, through the
// screen when another widget saw the event.
inline DragStep ReadDragEvent(QObject* watched, QEvent* event, QWidget* target, QPoint* at) {
  if (!watched->isWidgetType()) return DragStep::Pass;
  const QEvent::Type type = event->type();
  const bool mouse = type == QEvent::MouseMove || type == QEvent::MouseButtonPress ||
                     type == QEvent::MouseButtonRelease;
  if (!mouse && type != QEvent::KeyPress) return DragStep::Pass;
  if (!target || QWidget::mouseGrabber() != target) return DragStep::Lost;
  if (type == QEvent::KeyPress)
    return static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ? DragStep::Swallow
                                                                     : DragStep::Cancel;
  auto* me = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonPress)
    return me->button() != Qt::RightButton ? DragStep::Pass : DragStep::Cancel;
  if (type == QEvent::MouseButtonRelease && me->button() != Qt::LeftButton)
    return DragStep::Swallow;
  *at = watched == target ? me->position().toPoint()
                          : target->mapFromGlobal(me->globalPosition().toPoint());
  return type == QEvent::MouseButtonRelease ? DragStep::Release : DragStep::Move;
}

}  // namespace plat
