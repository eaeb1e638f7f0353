#include "platform/ui/frame/pump.h"

#include "platform/automation.h"
#include "platform/messagebox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QEventLoop>
#include <QExposeEvent>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace plat {
namespace {

constexpr qint64 kThrottleMs = 30;
int g_busy = 0;
int g_pumpDepth = 0;
bool g_pumped = false;
qint64 g_lastPump = 0;
int g_nextId = 1;

std::map<int, std::function<void()>>& Hooks() {
  static std::map<int, std::function<void()>> hooks;
  return hooks;
}

std::map<int, std::unique_ptr<QSocketNotifier>>& Watches() {
  static std::map<int, std::unique_ptr<QSocketNotifier>> watches;
  return watches;
}

int g_painting = 0;

std::vector<std::function<void()>>& AfterBusy() {
  static std::vector<std::function<void()>> waiting;
  return waiting;
}

void Post(std::function<void()> function) {
  if (QCoreApplication* app = QCoreApplication::instance())
    QTimer::singleShot(0, app, std::move(function));
}

// Holds back the requests to repaint the windows whose views are painting (marking areas
// dirty stays: it only asks for such a request): a pump inside the paint must not start
// another paint of the same window. Other windows, a message box or a menu that comes up
// meanwhile, paint as usual: a window whose first expose is held would never be drawn.
class RepaintHold : public QObject {
public:
  void Begin(QWidget* painting) { painting_.emplace_back(painting ? painting->window() : nullptr); }
  void End() {
    if (!painting_.empty()) painting_.pop_back();
  }
  bool eventFilter(QObject* target, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type != QEvent::UpdateRequest && type != QEvent::Expose) || !Painting(target)) return false;
    for (const auto& [t, held] : held_)
      if (t == target && held == type) return true;  // merged
    held_.emplace_back(QPointer<QObject>(target), type);
    return true;
  }
  // Posts the held requests again; an exposed window is exposed whole.
  void Release() {
    std::vector<std::pair<QPointer<QObject>, QEvent::Type>> held;
    held.swap(held_);
    for (auto& [target, type] : held) {
      if (!target) continue;
      if (auto* window = qobject_cast<QWindow*>(target.data()); window && type == QEvent::Expose) {
        QCoreApplication::postEvent(window, new QExposeEvent(QRegion(QRect(QPoint(), window->size()))));
      } else if (type != QEvent::Expose) {
        QCoreApplication::postEvent(target, new QEvent(type));
      }
    }
  }

private:
  // The target is the window of a painting view, or its window-system window.
  bool Painting(QObject* target) const {
    for (const QPointer<QWidget>& w : painting_)
      if (w && (target == w.data() || target == w->windowHandle())) return true;
    return false;
  }

  std::vector<QPointer<QWidget>> painting_;
  std::vector<std::pair<QPointer<QObject>, QEvent::Type>> held_;
};

RepaintHold* Hold() {
  static RepaintHold* hold = new RepaintHold;
  return hold;
}

qint64 Now() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

}  // namespace

bool PumpMessages(bool force) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app) return true;
  if (QCoreApplication::closingDown()) return false;
  if (g_pumpDepth > 0) return true;
  qint64 now = Now();
  if (!force && g_pumped && now - g_lastPump < kThrottleMs) return true;
  g_pumped = true;
  g_lastPump = now;
  ++g_pumpDepth;
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  // A copy: a hook may add or remove hooks.
  auto hooks = Hooks();
  for (auto& [id, hook] : hooks)
    if (hook) hook();
  --g_pumpDepth;
  g_lastPump = Now();
  return !QCoreApplication::closingDown();
}

int AddPumpHook(std::function<void()> hook) {
  int id = g_nextId++;
  Hooks()[id] = std::move(hook);
  return id;
}

void RemovePumpHook(int id) { Hooks().erase(id); }

int WatchDescriptor(int fd, std::function<void()> handler) {
  if (!QCoreApplication::instance() || fd < 0) return -1;
  int id = g_nextId++;
  auto notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                   [handler = std::move(handler)] {
                     if (handler) handler();
                   });
  Watches()[id] = std::move(notifier);
  return id;
}

void UnwatchDescriptor(int id) { Watches().erase(id); }

BusyGuard::BusyGuard() { ++g_busy; }
BusyGuard::~BusyGuard() {
  if (--g_busy != 0) return;
  // Calls a program's gate held back during the calculation are answered now.
  ServeAutomation(0);
  std::vector<std::function<void()>> waiting;
  waiting.swap(AfterBusy());
  for (auto& f : waiting) Post(std::move(f));
}

void RunWhenNotBusy(std::function<void()> function) {
  if (IsBusy())
    AfterBusy().push_back(std::move(function));
  else
    Post(std::move(function));
}

PaintGuard::PaintGuard(QWidget* painting) {
  const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (widgets) Hold()->Begin(painting);
  if (g_painting++ == 0 && widgets) QCoreApplication::instance()->installEventFilter(Hold());
}

PaintGuard::~PaintGuard() {
  const bool widgets = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
  if (widgets) Hold()->End();
  if (--g_painting > 0 || !widgets) return;
  QCoreApplication::instance()->removeEventFilter(Hold());
  Hold()->Release();
}

WaitCursor::WaitCursor() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  set_ = true;
}

WaitCursor::~WaitCursor() {
  if (set_) QGuiApplication::restoreOverrideCursor();
}

bool IsBusy() { return g_busy > 0; }

bool IsPumpingOrPainting() { return g_pumpDepth > 0 || g_painting > 0; }

bool RefuseWhileBusy() {
  if (!IsBusy()) return false;
  MessageBox("A calculation is running.\n\nPlease wait until it has finished or stop it first.",
             {}, Buttons::Ok, Icon::Exclamation);
  return true;
}

}  // namespace plat
