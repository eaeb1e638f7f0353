/*
 * Keeps the user interface alive during long work and tracks whether such work is running. Working
 * code calls PumpMessages often; it handles waiting Qt events, then runs the registered hooks, and
 * returns false once the application is closing. BusyGuard counts nested work, and RefuseWhileBusy
 * turns commands away meanwhile. The state is plain globals without locking, so it belongs to one
 * thread.
 */
#include "platform/ui/pump.h"

#include "platform/automation.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>

#include <map>
#include <memory>

namespace plat {
namespace {

constexpr qint64 kThrottleMs = 30;
int g_busy = 0;
int g_pumpDepth = 0;
// The clock starts near 0, as does g_lastPump; without this flag the first pump would look
// throttled.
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
  // An event handler or hook that pumps again returns here at once, so pumps never nest.
  if (g_pumpDepth > 0) return true;
  qint64 now = Now();
  // After a pump ending at 100, a call at 120 is skipped and one at 130 goes through; force
  // ignores the limit.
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
  // Taken again so that the pause counts from the end of the pump, however long its handlers took.
  g_lastPump = Now();
  return !QCoreApplication::closingDown();
}

int AddPumpHook(std::function<void()> hook) {
  int id = g_nextId++;
  Hooks()[id] = std::move(hook);
  return id;
}

// During a pump this takes effect from the next one, as the current round runs on a copy.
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
  // Calls a program's gate held back during the calculation are answered now.
  if (--g_busy == 0) ServeAutomation(0);
}

bool IsBusy() { return g_busy > 0; }

bool RefuseWhileBusy() {
  if (!IsBusy()) return false;
  MessageBox("A calculation is running.\n\nPlease wait until it has finished or stop it first.",
             {}, Buttons::Ok, Icon::Exclamation);
  return true;
}

}  // namespace plat
