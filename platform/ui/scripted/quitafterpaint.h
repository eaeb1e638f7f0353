#pragma once
// An event filter that ends the application's loop once a paint of a watched widget has
// been completed: the scripted runs' QV_QUIT_AFTER_PAINT.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace plat {

class QuitAfterPaintFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !armed_) {
      armed_ = true;
      // Queued: runs after this paint has finished.
      QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool armed_ = false;
};

}  // namespace plat
