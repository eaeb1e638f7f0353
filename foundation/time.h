#pragma once
// The local date and time when the object is made, formatted in the C locale
// ("05-Mar-2018", "14:07:09") whatever the process locale.
#include <ctime>
#include <string>

namespace qvutil {

// The clock that Time() reads. Tests fix it so that files stamped with the time of saving
// can be compared byte for byte; 0 restores the system clock.
void SetFixedClock(std::time_t t);

class Time {
 public:
  // The clock's time now.
  Time();
  explicit Time(std::time_t t);
  virtual ~Time();
  // strftime with the format; at most 255 characters (empty when longer).
  std::string Format(const char* fmt) const;
  const std::tm& GetLocal() const { return m_Local; }

 private:
  std::tm m_Local{};
};

}  // namespace qvutil
