#pragma once
// The programs this one starts are collected by the event loop as soon as they end, so
// none lingers as a zombie until someone next asks whether it still runs (the designer
// asks only when a menu or a check needs it). The application installs the watch.
#include <functional>

namespace plat {

// From now on every program started through Process is watched. Idempotent.
void WatchStartedProcesses();
// Told of each start (started true) and, from the event loop, each end of a watched
// program; ended is also told at once for a program that cannot be watched. The answer
// is an id for RemoveProcessListener.
int AddProcessListener(std::function<void(int pid, bool started)> listener);
void RemoveProcessListener(int id);

}  // namespace plat
