#pragma once
// Elapsed time of the display caches, fed from a millisecond tick count. The total is
// 64-bit, so it does not wrap after 24.8 days as a 32-bit total would.
#include <cstdint>
#include <functional>

namespace qvma {

class TickTimer {
 public:
  TickTimer();
  // Adds the ticks since the last reading to the total; returns whole seconds.
  int32_t ElapsedSeconds();
  int64_t ElapsedMilliseconds() const { return m_nElapsed; }
  void Restart();

  // Tests replace the tick source (null restores the steady clock).
  static void SetTickSourceForTesting(std::function<int64_t()> source);
  static int64_t Ticks();

 private:
  int64_t m_nStart = 0;
  int64_t m_nLast = 0;
  int64_t m_nElapsed = 0;
};

}  // namespace qvma
