/*
 * Pins the plat runtime helpers to exact values: the Windows random sequence, OLE date serials in
 * both directions, C-locale time texts, tick counts and log streams. Several tests change state
 * that outlives a call: the generator seed, the locale, the time zone and the log target. Tests
 * that draw from Rand therefore seed it first, and the locale and log target are reset before
 * their tests end.
 */
#include "platform/crt.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

TEST(CrtTest, RandFollowsTheWindowsSequence) {
  plat::Srand(1);
  const int first[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
  for (int v : first) EXPECT_EQ(plat::Rand(), v);
  plat::Srand(1);
  EXPECT_EQ(plat::Rand(), 41);
  // 12345 * 214013 + 2531011 = 2644521496; >> 16 is 40352, & 0x7fff 7584
  plat::Srand(12345);
  EXPECT_EQ(plat::Rand(), 7584);
  plat::Srand(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) {
    int r = plat::Rand();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, plat::kRandMax);
  }
}

TEST(CrtTest, AGeneratorObjectDrawsTheSequenceOfRandAndKeepsItsOwnState) {
  plat::RandState a(1), b(12345);
  plat::Srand(1);
  // Interleaved draws: neither object moves the other or the thread's generator.
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(a.Next(), plat::Rand()) << i;
    b.Next();
  }
  // A generator built without a seed starts as if seeded with 1, hence 41.
  plat::RandState c;
  EXPECT_EQ(c.Next(), 41);
  c.Seed(12345);
  EXPECT_EQ(c.Next(), 7584);
  plat::Srand(0xFFFFFFFFu);
  plat::RandState d(0xFFFFFFFFu);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(d.Next(), plat::Rand());
}

TEST(CrtTest, OleDateSerials) {
  // Before day zero the fraction still counts forward from midnight of the day given by the whole
  // part: -1.25 is 29 December at 06:00, not 28 December at 18:00, which is -2.75.
  struct Case { int y, mo, d, h, mi; double s; double serial; };
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0},         {1900, 1, 1, 0, 0, 0, 2.0},
      {1970, 1, 1, 0, 0, 0, 25569.0},       {1899, 12, 30, 6, 0, 0, 0.25},
      {1899, 12, 29, 6, 0, 0, -1.25},       {1899, 12, 29, 0, 0, 0, -1.0},
      {1899, 12, 28, 18, 0, 0, -2.75},      {2000, 2, 29, 12, 0, 0, 36585.5},
      {100, 1, 1, 0, 0, 0, -657434.0},      {9999, 12, 31, 0, 0, 0, 2958465.0},
      {2014, 3, 5, 14, 2, 11, 41703.0 + (14 * 3600 + 2 * 60 + 11) / 86400.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(plat::ToOleDate(c.y, c.mo, c.d, c.h, c.mi, c.s), c.serial) << c.y;
    int y, mo, d, h, mi;
    double s;
    ASSERT_TRUE(plat::FromOleDate(c.serial, y, mo, d, h, mi, s)) << c.serial;
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(mo, c.mo);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(mi, c.mi);
    // Near 41703 a double resolves about 7.3e-12 of a day, or 0.6 microseconds, so seconds need a
    // tolerance.
    EXPECT_NEAR(s, c.s, 1e-6);
  }
  int y, mo, d, h, mi;
  double s;
  // One hour is not read back as 0:59:59.999.
  ASSERT_TRUE(plat::FromOleDate(1.0 / 24.0, y, mo, d, h, mi, s));
  EXPECT_EQ(h, 1);
  EXPECT_EQ(mi, 0);
  EXPECT_EQ(s, 0.0);
  // One day before 1 January 100 and one day after 31 December 9999 are both refused.
  EXPECT_FALSE(plat::FromOleDate(-657435.0, y, mo, d, h, mi, s));
  EXPECT_FALSE(plat::FromOleDate(2958466.0, y, mo, d, h, mi, s));
  EXPECT_FALSE(plat::FromOleDate(std::nan(""), y, mo, d, h, mi, s));
}

TEST(CrtTest, TimeTextsAreInTheCLocale) {
  // Another locale in the process changes nothing (when one is installed at all).
  const char* others[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "C.UTF-8"};
  for (const char* l : others)
    if (std::setlocale(LC_TIME, l)) break;
  std::tm t{};
  t.tm_year = 2014 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 14;
  t.tm_min = 2;
  t.tm_sec = 11;
  t.tm_wday = 3;
  EXPECT_EQ(plat::FormatTime("%d-%b-%Y %H:%M:%S", t), "05-Mar-2014 14:02:11");
  EXPECT_EQ(plat::FormatTime("%a %A %B", t), "Wed Wednesday March");
  EXPECT_EQ(plat::FormatTime("", t), "");
  // With the zone fixed to UTC, the expected local hour of 14 does not depend on the machine.
  setenv("TZ", "UTC", 1);
  tzset();
  // 2014-03-05 14:02:11 UTC
  EXPECT_EQ(plat::CTime(1394028131), "Wed Mar  5 14:02:11 2014\n");
  EXPECT_EQ(plat::LocalTime(1394028131).tm_hour, 14);
  std::setlocale(LC_TIME, "C");
}

TEST(CrtTest, TickCountsAdvanceTogether) {
  uint64_t a = plat::TickCount64();
  uint32_t low = plat::TickCount();
  uint64_t b = plat::TickCount64();
  EXPECT_LE(a, b);
  // The 32-bit difference stays right across a wrap: with a at 0xFFFFFFFE and low at 1 it is 3,
  // where comparing low with a directly would fail.
  EXPECT_LE(static_cast<uint32_t>(low - static_cast<uint32_t>(a)), static_cast<uint32_t>(b - a));
}

TEST(CrtTest, LogRedirectionAndNullStream) {
  std::ostringstream captured;
  plat::RedirectLog(&captured);
  plat::LogStream() << "trace " << 4;
  // Null sends the log back to std::clog; this has to happen before captured goes out of scope.
  plat::RedirectLog(nullptr);
  EXPECT_EQ(captured.str(), "trace 4");
  EXPECT_EQ(&plat::LogStream(), &std::clog);
  plat::NullStream() << "gone" << 1.5 << std::endl;
  EXPECT_TRUE(plat::NullStream().good());
}

}  // namespace
