#pragma once
// A child window kept over the whole of its parent as the parent is resized (a chart over
// its listing view).
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace plat {

class FillParent : public QObject {
 public:
  FillParent(QWidget* parent, QWidget* child) : QObject(parent), child_(child) {
    parent->installEventFilter(this);
    child_->setGeometry(parent->rect());
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize) child_->setGeometry(static_cast<QWidget*>(o)->rect());
    return false;
  }

 private:
  QWidget* child_;
};

}  // namespace plat
