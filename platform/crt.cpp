/*
 * Date serials pass through a count of days from 1970: ToOleDate builds on DaysFromCivil, and
 * FromOleDate goes back through CivilFromDays. CTime chains LocalTime into FormatTime, which keeps
 * to the C locale whenever that could be created. The random state is per thread, while the log
 * redirection is one pointer shared by the whole process.
 */
#include "platform/crt.h"

#include <locale.h>
#include <time.h>

#include <cmath>
#include <iostream>
#include <streambuf>
#include <vector>

namespace plat {
namespace {

// The generator's state is per thread, as in the Windows runtime; a thread starts as if
// seeded with 1.
thread_local RandState randState(1);

// Created on first use and never freed; null if newlocale fails, which FormatTime tests for.
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Days from 1 January 1970 of a proleptic Gregorian date (month 1 to 12).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years run from March here, so a leap day falls at the end of its year; January and February
  // count to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 Gregorian years have 146097 days; 719468 is the distance from 1 March of year 0 to 1
  // January 1970.
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, with the same March-based years.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// 30 December 1899, day 0 of the serial, counted from 1970.
constexpr int64_t kOleEpoch = -25569;
// 1 January 100 and 31 December 9999 as serials.
constexpr double kOleMin = -657434.0;
// Exclusive: one past 2958465, so that times during 31 December 9999 still pass.
constexpr double kOleMax = 2958466.0;

// Reports every write as done, so a stream on it never enters a failed state.
class NullBuffer : public std::streambuf {
protected:
  int overflow(int c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::ostream*& Redirected() {
  static std::ostream* stream = nullptr;
  return stream;
}

}  // namespace

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  int64_t num = static_cast<int64_t>(a) * b;
  int64_t den = c;
  if (den < 0) {
    num = -num;
    den = -den;
  }
  // Half the divisor is added away from zero before the truncating division: 7 × 1 ÷ 2 gives (7 +
  // 1) / 2 = 4, and -7 gives -4.
  int64_t q = num >= 0 ? (num + den / 2) / den : (num - den / 2) / den;
  // -2^31 counts as not fitting too. A true result of -1 looks the same as a failure.
  if (q > INT32_MAX || q < -INT32_MAX) return -1;
  return static_cast<int32_t>(q);
}


void Srand(uint32_t seed) { randState.Seed(seed); }

int Rand() { return randState.Next(); }

std::string FormatTime(const char* format, const std::tm& t) {
  if (!format || !*format) return {};
  std::vector<char> buffer(256);
  for (;;) {
    size_t n = CLocale() ? strftime_l(buffer.data(), buffer.size(), format, &t, CLocale())
                         : std::strftime(buffer.data(), buffer.size(), format, &t);
    // Zero is either an empty text or a buffer too small; the latter ends by 64 KiB.
    if (n > 0 || buffer.size() >= 65536) return std::string(buffer.data(), n);
    // Grows 256, 1024, 4096, 16384, 65536.
    buffer.resize(buffer.size() * 4);
  }
}

std::string CTime(std::time_t t) { return FormatTime("%a %b %e %H:%M:%S %Y\n", LocalTime(t)); }

std::tm LocalTime(std::time_t t) {
  std::tm result{};
  localtime_r(&t, &result);
  return result;
}

double ToOleDate(int year, int month, int day, int hour, int minute, double second) {
  // A month outside 1 to 12 carries into the year.
  int64_t y = year + (month - 1) / 12;
  // Month 14 of 2020 becomes February 2021; month 0 gives remainder -1, hence December of the year
  // before.
  int m = (month - 1) % 12;
  if (m < 0) {
    m += 12;
    --y;
  }
  // Counting from the first of the month lets day 0 or day 32 run into the neighbouring month.
  const double days = static_cast<double>(DaysFromCivil(y, m + 1, 1) + (day - 1) - kOleEpoch);
  const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  // Before day 0 the fraction counts away from zero: 6:00 on 29 December 1899 is -1.25.
  return days < 0 ? days - fraction : days + fraction;
}

bool FromOleDate(double serial, int& year, int& month, int& day, int& hour, int& minute,
                 double& second) {
  // Written as a negation so that NaN, which fails every comparison, is refused as well.
  if (!(serial >= kOleMin && serial < kOleMax)) return false;
  // Truncation, not floor: -1.25 splits into day -1 and 0.25, which is 6:00 on 29 December 1899.
  double whole = std::trunc(serial);
  double fraction = std::fabs(serial - whole);
  // Times to the millisecond, so that 1/24 reads as 1:00:00 and not 0:59:59.999...
  double ms = std::round(fraction * 86400000.0);
  int64_t days = static_cast<int64_t>(whole);
  if (ms >= 86400000.0) {
    ms -= 86400000.0;
    days += serial < 0 ? -1 : 1;
  }
  CivilFromDays(days + kOleEpoch, year, month, day);
  // A serial within half a millisecond of the end of 9999 rounds up into year 10000. The date
  // outputs are already written by then.
  if (year > 9999) return false;
  const int64_t total = static_cast<int64_t>(ms);
  hour = static_cast<int>(total / 3600000);
  minute = static_cast<int>(total / 60000 % 60);
  second = static_cast<double>(total % 60000) / 1000.0;
  return true;
}

uint64_t TickCount64() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

// Keeps the low 32 bits; unsigned subtraction of two readings stays right across one wrap.
uint32_t TickCount() { return static_cast<uint32_t>(TickCount64()); }

std::ostream& LogStream() {
  std::ostream* s = Redirected();
  return s ? *s : std::clog;
}

// The stream is borrowed: it must outlive its use here, until another call replaces it.
void RedirectLog(std::ostream* stream) { Redirected() = stream; }

std::ostream& NullStream() {
  static NullBuffer buffer;
  static std::ostream stream(&buffer);
  return stream;
}

}  // namespace plat
