#include "platform/ui/frame/splashwnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace plat {

namespace {

bool g_enabled = true;
// A key press that closed the splash through its shortcut check comes again as the press
// itself, and goes with it.
bool g_swallowKey = false;

int SmallIconWidth() {
  QStyle* style = QApplication::style();
  const int w = style ? style->pixelMetric(QStyle::PM_SmallIconSize) : 16;
  return w > 0 ? w : 16;
}

// Hands the program's events to the splash while it is up.
class SplashFilter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override { return CSplashWnd::PreTranslateAppMessage(event); }
};

}  // namespace

class CSplashWnd::Window : public QWidget {
 public:
  explicit Window(const QPixmap& bitmap)
      : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
        bitmap_(bitmap),
        timer_(this) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setCursor(Qt::ArrowCursor);
    // No caption is shown; the name tells the window apart for the window system's lists.
    setWindowTitle(QCoreApplication::applicationName());
    setFixedSize(WindowSize(bitmap.size(), SmallIconWidth()));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      move(area.center() - rect().center());
    }
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [] { CSplashWnd::DestroySplash(); });
    timer_.start(2000);
  }
  ~Window() override {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(&filter_);
    if (current_ == this) current_ = nullptr;
  }
  void InstallFilter() { QCoreApplication::instance()->installEventFilter(&filter_); }

  static QPointer<Window> current_;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(rect(), bitmap_);
  }

 private:
  QPixmap bitmap_;
  QTimer timer_;
  SplashFilter filter_;
};

QPointer<CSplashWnd::Window> CSplashWnd::Window::current_;

void CSplashWnd::EnableSplashScreen(bool enable) { g_enabled = enable; }

bool CSplashWnd::IsShown() { return Window::current_ != nullptr; }

int CSplashWnd::ScaleFactor(int smallIconWidth) { return smallIconWidth > 16 ? smallIconWidth / 4 : 4; }

QSize CSplashWnd::WindowSize(const QSize& bitmap, int smallIconWidth) {
  const int factor = ScaleFactor(smallIconWidth);
  return {bitmap.width() * factor / 4, bitmap.height() * factor / 4};
}

void CSplashWnd::ShowSplashScreen(const QPixmap& bitmap) {
  g_swallowKey = false;
  if (!g_enabled || Window::current_ || bitmap.isNull() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
    return;
  auto* w = new Window(bitmap);
  Window::current_ = w;
  w->InstallFilter();
  w->show();
  // Painted at once: the start-up pauses next, before the event loop runs. The window
  // system first has to show the window; nothing the user does is taken meanwhile.
  QElapsedTimer waited;
  waited.start();
  while (w->windowHandle() && !w->windowHandle()->isExposed() && waited.elapsed() < 500)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
  w->repaint();
}

bool CSplashWnd::PreTranslateAppMessage(QEvent* event) {
  if (!event) return false;
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyPress && g_swallowKey) {
    g_swallowKey = false;
    return true;
  }
  if (!Window::current_) return false;
  switch (type) {
    case QEvent::ShortcutOverride:
      // The key is the splash's, not a command's: the press that follows is taken too.
      event->accept();
      g_swallowKey = true;
      DestroySplash();
      return true;
    case QEvent::KeyPress:
      DestroySplash();
      return true;
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
      const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
      if (button != Qt::LeftButton && button != Qt::RightButton && button != Qt::MiddleButton) return false;
      DestroySplash();
      return true;
    }
    default:
      return false;
  }
}

void CSplashWnd::DestroySplash() {
  if (Window* w = Window::current_) {
    Window::current_ = nullptr;
    w->close();  // deletes itself
  }
}

}  // namespace plat
