#include "platform/ui/pump.h"

#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

namespace plat {
namespace {

constexpr qint64 kThrottleMs = 30;
int g_busy = 0;
int g_pumpDepth = 0;
bool g_pumped = false;
qint64 g_lastPump = 0;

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
  --g_pumpDepth;
  g_lastPump = Now();
  return !QCoreApplication::closingDown();
}

BusyGuard::BusyGuard() { ++g_busy; }
BusyGuard::~BusyGuard() { --g_busy; }

bool IsBusy() { return g_busy > 0; }

bool RefuseWhileBusy() {
  if (!IsBusy()) return false;
  MessageBox("A calculation is running.\n\nPlease wait until it has finished or stop it first.",
             {}, Buttons::Ok, Icon::Exclamation);
  return true;
}

}  // namespace plat
