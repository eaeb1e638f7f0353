/*
 * Breaks a clock reading into local calendar fields once, at construction, so repeated formatting
 * shows the same moment.
 */
#include "foundation/time.h"

#include "platform/crt.h"

#include <atomic>

namespace qvutil {

namespace {
// Zero means no override, so time 0 itself cannot be fixed.
std::atomic<std::time_t> g_fixedClock{0};
}  // namespace

void SetFixedClock(std::time_t t) { g_fixedClock = t; }

Time::Time() : Time(g_fixedClock ? g_fixedClock.load() : std::time(nullptr)) {}

Time::Time(std::time_t t) : m_Local(plat::LocalTime(t)) {}

Time::~Time() = default;

std::string Time::Format(const char* fmt) const {
  std::string text = plat::FormatTime(fmt ? fmt : "", m_Local);
  return text.size() > 255 ? std::string() : text;
}

}  // namespace qvutil
