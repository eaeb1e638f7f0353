#pragma once
// A window that its C++ object owns but that Qt may delete first, with its parent: the
// object then finds it gone instead of deleting it a second time.
#include <QPointer>

namespace plat {

template <class T>
class OwnedWindow {
public:
  OwnedWindow() = default;
  explicit OwnedWindow(T* window) : window_(window) {}
  ~OwnedWindow() { delete window_.data(); }
  OwnedWindow(const OwnedWindow&) = delete;
  OwnedWindow& operator=(const OwnedWindow&) = delete;
  OwnedWindow& operator=(T* window) {
    if (window_.data() != window) delete window_.data();
    window_ = window;
    return *this;
  }

  T* get() const { return window_.data(); }
  T* operator->() const { return window_.data(); }
  explicit operator bool() const { return !window_.isNull(); }

private:
  QPointer<T> window_;
};

}  // namespace plat
