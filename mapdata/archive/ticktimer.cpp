/*
 * Adds up elapsed milliseconds from the difference between successive tick readings, taken from a
 * steady clock or a replaceable source shared by all timers.
 */
#include "mapdata/archive/ticktimer.h"

#include <chrono>

namespace qvma {

namespace {
std::function<int64_t()>& Source() {
  static std::function<int64_t()> source;
  return source;
}
}  // namespace

int64_t TickTimer::Ticks() {
  if (Source()) return Source()();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TickTimer::SetTickSourceForTesting(std::function<int64_t()> source) {
  Source() = std::move(source);
}

TickTimer::TickTimer() { Restart(); }

void TickTimer::Restart() {
  m_nStart = m_nLast = Ticks();
  m_nElapsed = 0;
}

int32_t TickTimer::ElapsedSeconds() {
  const int64_t now = Ticks();
  // A reading below the last one adds nothing, so the total never falls; counting resumes from the
  // lower reading.
  if (now > m_nLast) m_nElapsed += now - m_nLast;
  m_nLast = now;
  return int32_t(m_nElapsed / 1000);
}

}  // namespace qvma
