#pragma once
// Answers the next modal window a test opens: the action runs once the window is up, on
// the window's own event loop. A window the action leaves open is cancelled, so that a
// failed expectation cannot leave the test waiting.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace qvtest {

inline void WhenModal(std::function<void(QWidget*)> action) {
  QTimer::singleShot(0, [action] {
    QPointer<QWidget> w = QApplication::activeModalWidget();
    action(w.data());
    if (w && w->isVisible())
      if (auto* d = qobject_cast<QDialog*>(w.data())) d->reject();
  });
}

}  // namespace qvtest
