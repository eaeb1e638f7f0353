#include "zederazo/terrain/gridprogress.h"

#include "foundation/threading/parallelfor.h"
#include "mapview/progress/progresscallback.h"
#include "zederazo/terrain/gridreader.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace {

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
  if (m_nRange > 0)
    m_nPercent = static_cast<int>(std::clamp<int64_t>(position * 100 / m_nRange, 0, 100));
  m_pBox->Progress(m_nPercent, 0, text);
}

void CGridProgress::SetText(const std::string& text) {
  if (m_pBox) m_pBox->Progress(m_nPercent, 0, text);
}

namespace qvgrid {

bool RunRowsWithProgress(const std::string& title, int32_t rows, unsigned threads,
                         const std::function<void(int32_t)>& fillRow) {
  CGridProgress box(title, rows);
  std::atomic<int32_t> done{0};
  std::mutex mutex;
  std::condition_variable wake;
  bool finished = false;
  std::exception_ptr failed;
  std::thread runner([&] {
    try {
      qvma::ParallelFor(
          static_cast<size_t>(std::max(rows, 0)),
          [&](size_t r) {
            fillRow(static_cast<int32_t>(r));
            done.fetch_add(1);
          },
          threads);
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
      const long n = done.load();
      lock.unlock();
      box.Step(n, Printf("Processing row %ld of %ld", n, static_cast<long>(rows)));
      lock.lock();
      wake.wait_for(lock, std::chrono::milliseconds(50), [&] { return finished; });
    }
  }
  runner.join();
  box.Step(rows, Printf("Processing row %ld of %ld", static_cast<long>(rows), static_cast<long>(rows)));
  return !failed;
}

}  // namespace qvgrid

