#include "foundation/threading/workerpool.h"

#include "foundation/threading/parallelfor.h"

namespace qvma {

WorkerPool::WorkerPool(unsigned threads) {
  const unsigned n = threads == 0 ? UsableCores() : threads;
  try {
    for (unsigned t = 1; t < n; ++t) m_threads.emplace_back([this] { Loop(); });
  } catch (const std::exception&) {
    // Fewer threads than asked for: those started share the work.
  }
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_quit = true;
  }
  m_start.notify_all();
  for (auto& t : m_threads) t.join();
}

void WorkerPool::Work() {
  for (;;) {
    size_t i;
    {
      std::lock_guard<std::mutex> g(m_lock);
      if (m_next >= m_count) return;
      i = m_next++;
    }
    try {
      (*m_body)(i);
    } catch (...) {
      std::lock_guard<std::mutex> g(m_lock);
      if (!m_failed) m_failed = std::current_exception();
      // What nobody has taken yet is given up.
      m_finished += m_count - m_next;
      m_next = m_count;
    }
    std::lock_guard<std::mutex> g(m_lock);
    if (++m_finished == m_count) m_done.notify_one();
  }
}

void WorkerPool::Loop() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> g(m_lock);
      m_start.wait(g, [&] { return m_quit || m_generation != seen; });
      if (m_quit) return;
      seen = m_generation;
    }
    Work();
  }
}

void WorkerPool::Run(size_t count, const std::function<void(size_t)>& body) {
  if (m_threads.empty() || count <= 1) {
    for (size_t i = 0; i < count; ++i) body(i);
    return;
  }
  {
    std::lock_guard<std::mutex> g(m_lock);
    m_body = &body;
    m_count = count;
    m_next = 0;
    m_finished = 0;
    m_failed = nullptr;
    ++m_generation;
  }
  m_start.notify_all();
  Work();
  std::exception_ptr failed;
  {
    // Only the pieces taken must be finished: a worker that wakes late finds nothing left
    // and never touches the body, so a loaded machine does not hold every round up.
    std::unique_lock<std::mutex> g(m_lock);
    m_done.wait(g, [&] { return m_finished == m_count; });
    m_body = nullptr;
    m_count = 0;
    m_next = 0;
    failed = m_failed;
  }
  if (failed) std::rethrow_exception(failed);
}

}  // namespace qvma
