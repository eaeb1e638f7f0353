#include "foundation/time.h"

#include "platform/crt.h"

namespace qvutil {

Time::Time() : Time(std::time(nullptr)) {}

Time::Time(std::time_t t) : m_Local(plat::LocalTime(t)) {}

Time::~Time() = default;

std::string Time::Format(const char* fmt) const {
  std::string text = plat::FormatTime(fmt ? fmt : "", m_Local);
  return text.size() > 255 ? std::string() : text;
}

}  // namespace qvutil
