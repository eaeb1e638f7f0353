#pragma once
// Runs body(i) for i in [0, count) on the machine's cores; returns when all are done.
// Bodies must not share mutable state.
#include <cstddef>
#include <functional>

namespace qvma {
void ParallelFor(size_t count, const std::function<void(size_t)>& body);
}  // namespace qvma
