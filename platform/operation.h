#pragma once
// The start of an operation a planner begins (a menu command, a document opened): what is
// left over from the last one (the process-wide error list) is cleared by the hooks the
// program's libraries install here, so that each operation reports its own errors only.
#include <functional>

namespace plat {

// Runs at the start of every operation from now on, in the order added.
void AddOperationStartHook(std::function<void()> hook);
// Called by the frame and the document template: runs the hooks.
void BeginOperation();

}  // namespace plat
