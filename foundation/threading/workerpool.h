#pragma once
// Threads kept for the life of a calculation that shares out many small pieces of work in
// a row (the optimiser's thousands of evaluations), where starting threads for each would
// cost more than the work. Run has ParallelFor's contract: body(i) for every i in
// [0, count) once, the calling thread taking part, returning when all are done; an
// exception of a body is raised again on the calling thread.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qvma {

class WorkerPool {
 public:
  // threads: 0 every usable core, 1 the calling thread only.
  explicit WorkerPool(unsigned threads = 0);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned GetThreads() const { return static_cast<unsigned>(m_threads.size()) + 1; }
  void Run(size_t count, const std::function<void(size_t)>& body);

 private:
  void Work();
  void Loop();

  std::mutex m_lock;
  std::condition_variable m_start, m_done;
  const std::function<void(size_t)>* m_body = nullptr;
  size_t m_count = 0, m_next = 0, m_finished = 0;
  unsigned m_generation = 0;
  bool m_quit = false;
  std::exception_ptr m_failed;
  std::vector<std::thread> m_threads;
};

}  // namespace qvma
