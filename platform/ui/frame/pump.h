#pragma once
// Long work runs on the user-interface thread and lets the window breathe through this
// one pump. Commands check IsBusy and refuse to start while a calculation runs.

#include <functional>

class QWidget;

namespace plat {

// Dispatches pending events when at least the throttle interval (30 ms) has passed since
// the last pump, or always with force. A pump inside a pump does nothing, so an event
// handler that calls it cannot recurse. Returns false once the application is quitting.
bool PumpMessages(bool force = false);

// Work that every pump pass does besides dispatching events (serving automation calls,
// for one). Hooks run in the order added; the answer is an id for RemovePumpHook.
int AddPumpHook(std::function<void()> hook);
void RemovePumpHook(int id);

// Runs the handler from the event loop (and so from every pump) whenever the descriptor
// turns readable. The answer is an id for UnwatchDescriptor; -1 without an application.
int WatchDescriptor(int fd, std::function<void()> handler);
void UnwatchDescriptor(int id);

// Marks a calculation as running for its scope; guards nest.
class BusyGuard {
public:
  BusyGuard();
  ~BusyGuard();
  BusyGuard(const BusyGuard&) = delete;
  BusyGuard& operator=(const BusyGuard&) = delete;
};

// Marks a view's paint for its scope; guards nest. A window is painted once at a time, so
// requests to repaint the painting widget's window that arrive meanwhile (a pump inside
// the paint, a widget's repaint) are held back and posted again when the outermost paint
// ends; other windows (a message shown meanwhile) paint at once. Without a widget nothing
// is held, but the paint still counts for IsPumpingOrPainting.
class PaintGuard {
public:
  explicit PaintGuard(QWidget* painting = nullptr);
  ~PaintGuard();
  PaintGuard(const PaintGuard&) = delete;
  PaintGuard& operator=(const PaintGuard&) = delete;
};

// The wait cursor for a scope of long work (where there is a screen); guards nest.
class WaitCursor {
public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

private:
  bool set_ = false;
};

bool IsBusy();
// Inside a pump, or inside a view's paint (either may dispatch events of their own).
bool IsPumpingOrPainting();
// Runs the function from the event loop once no calculation runs: queued at once when
// none does, else when the outermost guard ends.
void RunWhenNotBusy(std::function<void()> function);
// For a command handler: true (after telling the user) when a calculation runs and the
// command must not start.
bool RefuseWhileBusy();

}  // namespace plat
