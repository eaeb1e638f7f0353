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
      m_next = m_count;
    }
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
    std::lock_guard<std::mutex> g(m_lock);
    if (--m_active == 0) m_done.notify_one();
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
    m_failed = nullptr;
    m_active = static_cast<unsigned>(m_threads.size());
    ++m_generation;
  }
  m_start.notify_all();
  Work();
  std::exception_ptr failed;
  {
    std::unique_lock<std::mutex> g(m_lock);
    m_done.wait(g, [&] { return m_active == 0; });
    m_body = nullptr;
    failed = m_failed;
  }
  if (failed) std::rethrow_exception(failed);
}

}  // namespace qvma
