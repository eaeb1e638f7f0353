#pragma once
// Runs body(i) for i in [0, count) on the machine's cores, or on at most `threads` of them
// (0: all; 1 runs on the calling thread, for one-core reference runs); returns when all are
// done. Bodies must not share mutable state.
#include <cstddef>
#include <functional>

namespace qvma {
void ParallelFor(size_t count, const std::function<void(size_t)>& body, unsigned threads = 0);
}  // namespace qvma
