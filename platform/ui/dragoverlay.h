#pragma once
// What the trackers' drag loops share: a picture of the window shown over it while the
// band is drawn into the picture, and a filter that hands the application's input to the
// loop. Internal to the trackers.
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QWidget>

#include <functional>
#include <utility>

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

class DragFilter : public QObject {
public:
  explicit DragFilter(std::function<bool(QObject*, QEvent*)> handle) : handle_(std::move(handle)) {}
  bool eventFilter(QObject* watched, QEvent* event) override { return handle_(watched, event); }

private:
  std::function<bool(QObject*, QEvent*)> handle_;
};

}  // namespace plat
