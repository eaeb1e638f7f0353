#pragma once
// The C runtime behaviour the suite depends on, made the same as on Windows.
#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <string>

namespace plat {

// a × b ÷ c rounded half away from zero, in 64 bits; -1 when c is 0 or the result
// does not fit in 32 bits (as the Windows call answers).
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// rand/srand with the Windows constants: RAND_MAX 32767, the same sequence for a seed.
constexpr int kRandMax = 32767;
// One generator of that sequence, for work that must draw the same numbers on any thread.
class RandState {
 public:
  explicit RandState(uint32_t seed = 1) : m_state(seed) {}
  void Seed(uint32_t seed) { m_state = seed; }
  int Next() {
    m_state = m_state * 214013u + 2531011u;
    return static_cast<int>((m_state >> 16) & 0x7fff);
  }

 private:
  uint32_t m_state;
};
// Srand and Rand drive one such generator per thread, as the Windows runtime does.
void Srand(uint32_t seed);
int Rand();

// C-locale time texts whatever the process locale: strftime and ctime ("Wed Mar  5 14:02:11 2014\n").
std::string FormatTime(const char* format, const std::tm& t);
std::string CTime(std::time_t t);
std::tm LocalTime(std::time_t t);

// OLE date serial: days since 30 December 1899, the fraction the time of day. Before
// that day the fraction counts away from zero (6:00 on 29 December 1899 is -1.25).
double ToOleDate(int year, int month, int day, int hour = 0, int minute = 0, double second = 0);
// False for a serial outside years 100 to 9999 (or not a number). The time is rounded
// to the millisecond.
bool FromOleDate(double serial, int& year, int& month, int& day, int& hour, int& minute,
                 double& second);

// Millisecond tick counter since an arbitrary start, wrapping at 2^32 as GetTickCount does.
uint32_t TickCount();
// The same without wrapping, for totals that must not wrap.
uint64_t TickCount64();

// The standard log stream, redirectable for the debug logs. Null restores std::clog.
std::ostream& LogStream();
void RedirectLog(std::ostream* stream);
// A stream that discards everything.
std::ostream& NullStream();

}  // namespace plat
