#pragma once
// Helpers for automation tests: a per-test automation folder and a serving loop for
// forked children.
#include "platform/automation.h"
#include "tests/support/childprocess.h"
#include "tests/support/tempdir.h"

#include <cstdlib>
#include <poll.h>
#include <string>

namespace qvtest {

// Points the automation folder into a temporary folder for the life of the object.
class ScopedAutomationFolder {
 public:
  ScopedAutomationFolder() {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv("XDG_RUNTIME_DIR", dir_.Path().c_str(), 1);
  }
  ~ScopedAutomationFolder() {
    if (had_)
      setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  // The automation folder of the settings scope the test runs under (created on first
  // use by the layer), and the base folder that holds every scope's folder.
  std::string Folder() const { return Base() + "/" + plat::AutomationScope(); }
  std::string Base() const { return dir_ / "quorvane-automation"; }
  const TempDir& Root() const { return dir_; }

 private:
  TempDir dir_;
  bool had_ = false;
  std::string old_;
};

// Serves the registered objects until the parent asks the child to stop.
inline void ServeUntilStopped(const Child::Context& ctx) {
  for (;;) {
    pollfd p[2] = {{plat::AutomationPollFd(), POLLIN, 0}, {ctx.stopFd, POLLIN, 0}};
    if (poll(p, 2, -1) < 0) continue;
    if (p[1].revents) return;
    plat::ServeAutomation(0);
  }
}

}  // namespace qvtest
