/*
 * Shows progress for long grid reads and keeps the box moving while the work runs on another
 * thread. The row runner counts finished rows in an atomic, and the calling thread turns that
 * count into box steps between short waits. The box is therefore touched by the calling thread
 * alone, and exceptions from the work are carried back to it.
 */
#include "terrain/inputs/convert/gridprogress.h"

#include "foundation/threading/parallelfor.h"
#include "mapview/progress/progresscallback.h"
#include "terrain/inputs/formats/gridreader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// A function-local static is built on first use, so installing a maker during start-up does not
// depend on initialisation order.
CGridProgress::ProgressBoxMaker& BoxMaker() {
  static CGridProgress::ProgressBoxMaker maker;
  return maker;
}

}  // namespace

void CGridProgress::SetProgressBoxMaker(ProgressBoxMaker maker) { BoxMaker() = std::move(maker); }

CGridProgress::CGridProgress(const std::string& text, int64_t range, bool show) : m_nRange(range) {
  if (show && BoxMaker()) m_pBox = BoxMaker()(nullptr, text);
  if (m_pBox) m_pBox->Progress(0, 0, text);
}

CGridProgress::~CGridProgress() = default;

void CGridProgress::Step(int64_t position, const std::string& text) {
  if (!m_pBox) return;
  // Position 50 of range 200 gives 25. A range of 0 or less skips the division and leaves the
  // percentage at 0.
  if (m_nRange > 0)
    m_nPercent = static_cast<int>(std::clamp<int64_t>(position * 100 / m_nRange, 0, 100));
  m_pBox->Progress(m_nPercent, 0, text);
}

void CGridProgress::SetText(const std::string& text) {
  if (m_pBox) m_pBox->Progress(m_nPercent, 0, text);
}

namespace qvgrid {

void RunBesideTicks(const std::function<void()>& work, const std::function<void()>& tick,
                    std::chrono::milliseconds interval) {
  std::mutex mutex;
  std::condition_variable wake;
  bool finished = false;
  std::exception_ptr failed;
  std::thread runner([&] {
    try {
      work();
    } catch (...) {
      failed = std::current_exception();
    }
    std::lock_guard<std::mutex> lock(mutex);
    finished = true;
    wake.notify_all();
  });
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished) {
      // The lock is released during tick so that the runner can set finished without waiting for a
      // slow display.
      lock.unlock();
      tick();
      lock.lock();
      wake.wait_for(lock, interval, [&] { return finished; });
    }
  }
  runner.join();
  // After the join this last tick sees the final state, such as "row 200 of 200".
  tick();
  if (failed) std::rethrow_exception(failed);
}

bool RunRowsWithProgress(const std::string& title, int32_t rows, unsigned threads,
                         const std::function<void(int32_t)>& fillRow) {
  CGridProgress box(title, rows);
  std::atomic<int32_t> done{0};
  auto show = [&] {
    const long n = done.load();
    box.Step(n, Printf("Processing row %ld of %ld", n, static_cast<long>(rows)));
  };
  try {
    RunBesideTicks(
        [&] {
          qvma::ParallelFor(
              static_cast<size_t>(std::max(rows, 0)),
              [&](size_t r) {
                fillRow(static_cast<int32_t>(r));
                done.fetch_add(1);
              },
              threads);
        },
        show, std::chrono::milliseconds(50));
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace qvgrid

