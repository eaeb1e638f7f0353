/*
 * Calls body once for each index below count, handing indices out through a shared atomic counter,
 * so body must bear concurrent calls in no fixed order.
 */
#include "mapdata/parallelfor.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace qvma {

void ParallelFor(size_t count, const std::function<void(size_t)>& body) {
  // hardware_concurrency may return 0, which counts as one thread.
  const size_t threads =
      std::min<size_t>(count, std::max<unsigned>(1, std::thread::hardware_concurrency()));
  if (threads <= 1) {
    for (size_t i = 0; i < count; ++i) body(i);
    return;
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) body(i);
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  // The calling thread works too, so one thread fewer is started.
  for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
}

}  // namespace qvma
