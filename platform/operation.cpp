/*
 * Keeps a process-wide list of callbacks under a mutex and runs them at each BeginOperation.
 */
#include "platform/operation.h"

#include <mutex>
#include <vector>

namespace plat {
namespace {

std::mutex& HookLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::function<void()>>& Hooks() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

}  // namespace

void AddOperationStartHook(std::function<void()> hook) {
  std::lock_guard<std::mutex> guard(HookLock());
  Hooks().push_back(std::move(hook));
}

void BeginOperation() {
  // The hooks run from a copy with the lock released, so a hook may itself call
  // AddOperationStartHook; what it adds first runs at the next BeginOperation.
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard<std::mutex> guard(HookLock());
    hooks = Hooks();
  }
  for (const auto& hook : hooks) hook();
}

}  // namespace plat
