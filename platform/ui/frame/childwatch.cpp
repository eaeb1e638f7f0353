#include "platform/ui/frame/childwatch.h"

#include "platform/process.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <map>
#include <utility>

namespace plat {
namespace {

std::map<int, std::function<void(int, bool)>>& Listeners() {
  static std::map<int, std::function<void(int, bool)>> listeners;
  return listeners;
}

void Tell(int pid, bool started) {
  auto listeners = Listeners();  // a copy: a listener may remove itself
  for (auto& [id, listener] : listeners)
    if (listener) listener(pid, started);
}

void OnStarted(int pid, int endFd) {
  Tell(pid, true);
  if (endFd < 0 || !QCoreApplication::instance()) {
    Tell(pid, false);  // nothing to wait on: counts as gone for the listeners
    return;
  }
  auto* notifier = new QSocketNotifier(endFd, QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, pid] {
    // Once only: the descriptor closes with the collection.
    notifier->setEnabled(false);
    notifier->deleteLater();
    CollectEndedProcess(pid);
    Tell(pid, false);
  });
}

}  // namespace

void WatchStartedProcesses() { SetProcessStartedHook(OnStarted); }

int AddProcessListener(std::function<void(int pid, bool started)> listener) {
  static int next = 1;
  const int id = next++;
  Listeners()[id] = std::move(listener);
  return id;
}

void RemoveProcessListener(int id) { Listeners().erase(id); }

}  // namespace plat
