#pragma once
// Runs body(i) for i in [0, count) on the cores this process may use, or on at most
// `threads` of them (0: all; 1 runs on the calling thread, for one-core reference runs);
// returns when all are done. Bodies must not share mutable state.
#include <cstddef>
#include <functional>

namespace qvma {
// The cores this process may run on: fewer than the machine's under taskset or a
// container's CPU set, where more threads would only take turns.
unsigned UsableCores();
void ParallelFor(size_t count, const std::function<void(size_t)>& body, unsigned threads = 0);
}  // namespace qvma
