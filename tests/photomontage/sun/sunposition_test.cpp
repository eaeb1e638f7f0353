/*
 * Tests the sun calculations in two ways: against fixed identities and edge cases, and against the
 * ephem library, run through a Python script whose printed numbers are parsed back. A test usually
 * puts a sun at January 1 with SetUpSun, moves it by adding whole days to the held day number, and
 * sets a clock time before asking for a position. RunReference is the path to the script for the
 * position, rise and set, and shadow comparisons. The sun's position fields read in degrees or
 * hours, while the shadow and frame functions work in radians, so conversions surround most calls.
 */
#include "photomontage/sun/sunposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <unistd.h>
#include <sstream>

#include "foundation/files/stdiofile.h"
#include "platform/messagebox.h"
#include <fstream>
#include <map>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Set up as the flicker calculations do: January 1 of the year, zone, no daylight saving.
void SetUpSun(CSunPosition& sun, int32_t year, double zone, double lon, double lat,
           double daylight = 0.0) {
  // The date goes in before InitDate, and the zone and daylight saving before UpdateUniversalTime.
  // Both calls take no arguments and so depend on what the object already holds.
  sun.m_nYear = year;
  sun.m_nMonth = 1;
  sun.m_dDay = 1.0;
  sun.InitDate();
  sun.m_dTimeZone = zone;
  sun.m_dDaylightSaving = daylight;
  sun.UpdateUniversalTime();
  sun.SetLocation(lon, lat);
}

// Returns what the script prints, or an empty string when it cannot be started. The callers then
// fail when they miss their first number or find too few minutes in the year. The input travels
// through a file because a popen stream opened for reading cannot also be written.
std::string RunReference(const std::string& args, const std::string& input = {}) {
  // Each test runs in a process of its own, side by side with the others.
  static int calls = 0;
  // The process id keeps parallel tests apart and the counter keeps calls within one process
  // apart: the second call in process 4711 writes sunref_4711_2.txt.
  const std::string in = testing::TempDir() + "sunref_" + std::to_string(getpid()) + "_" +
                         std::to_string(++calls) + ".txt";
  {
    // The inner block closes the stream, so the input is flushed to disk before the shell opens
    // the file.
    std::ofstream f(in);
    f << input;
  }
  const std::string cmd = std::string("/usr/bin/python3 ") + QV_SUNREF_SCRIPT + " " + args + " < " + in;
  FILE* p = popen(cmd.c_str(), "r");
  std::string out;
  if (!p)
    return out;
  char buffer[4096];
  size_t n;
  // The output is read to its end before pclose, so that the script can finish writing and its
  // exit status is meaningful.
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
    out.append(buffer, n);
  // An EXPECT is needed here, since a fatal ASSERT cannot be used in a function that returns a
  // value.
  EXPECT_EQ(pclose(p), 0) << "the ephem reference failed: " << cmd
                          << " (python3-ephem comes with scripts/install-deps.sh)";
  std::remove(in.c_str());
  return out;
}

// Keeps what a yearly search reports so that it can be compared afterwards. Start and end are
// clock hours and cover is a percentage; the unnamed second argument of AddDay is dropped.
class DaySink : public CShadowDaySink {
public:
  struct Day {
    int32_t day;
    double start, end, cover;
  };
  void ClearDays() override { days.clear(); }
  void AddDay(int32_t day, double, double start, double end, double cover) override {
    days.push_back({day, start, end, cover});
  }
  size_t DayCount() const override { return days.size(); }
  std::vector<Day> days;
};

}  // namespace

TEST(SunPosition, DayNumbersCountFrom1900JanuaryHalf) {
  CSunPosition sun;
  sun.m_nYear = 1900;
  sun.m_nMonth = 1;
  sun.m_dDay = 1.0;
  sun.CalcDayNumber();
  EXPECT_DOUBLE_EQ(sun.m_dDayNumber, 0.5);
  // Month and day stay at January 1, so the difference between two neighbouring years is the
  // length of the first. 1900 and 2100 are centuries not divisible by 400 and have 365 days; 2000
  // is divisible and has 366.
  const struct {
    int32_t year;
    double days;
  } years[] = {{1900, 365}, {1984, 366}, {2000, 366}, {2001, 365}, {2100, 365}};
  for (const auto& y : years) {
    sun.m_nYear = y.year + 1;
    sun.CalcDayNumber();
    // Copied out because the next CalcDayNumber overwrites the field.
    const double next = sun.m_dDayNumber;
    sun.m_nYear = y.year;
    sun.CalcDayNumber();
    EXPECT_DOUBLE_EQ(next - sun.m_dDayNumber, y.days) << y.year;
  }
}

TEST(SunPosition, UniversalTimeAndSiderealTimeAcrossMidnight) {
  CSunPosition sun;
  SetUpSun(sun, 2010, 1.0, 0.0, 50.0);
  // 00:30 at one hour east is 0.5 - 1 = -0.5, which must wrap to 23.5 on the day before.
  sun.SetLocalTime(0.5);
  EXPECT_DOUBLE_EQ(sun.m_UniversalTime.Get(), 23.5);
  const double early = sun.CalcLocalSiderealTime(0.5);
  sun.m_dTimeZone = 0.0;
  const double late = sun.CalcLocalSiderealTime(23.5);
  // Both times are 23.5 UT, but the first lies on the previous date, so they are one day apart.
  // Sidereal time gains 0.0657098244 hours a day, about 3 minutes 57 seconds; the remainder
  // removes whole turns.
  EXPECT_NEAR(std::remainder(late - early, 24.0), 0.0657098244, 1e-9);
  // Exactly 24 is not reduced.
  sun.SetLocalTime(24.0);
  EXPECT_DOUBLE_EQ(sun.m_UniversalTime.Get(), 24.0);
  // Sidereal to local is the inverse of local to sidereal on the held day.
  sun.m_dTimeZone = 10.0;
  // With the zone at +10, clocks before 10:00 fall on the previous universal date (0.25 becomes
  // 14.25) and later ones on the held date, so the inverse is tried on both sides of the wrap. The
  // tolerance is about 7 milliseconds.
  for (double clock : {0.25, 6.0, 11.5, 17.75, 23.9}) {
    const double lst = sun.CalcLocalSiderealTime(clock);
    EXPECT_NEAR(sun.SiderealToLocal(lst), clock, 2e-6) << clock;
  }
}

// Local dates whose universal time falls on the day before or after take that day's sun.
TEST(SunPosition, TheSunOfAClockTimeNearMidnightIsOnTheUniversalDate) {
  CSunPosition east, utc;
  SetUpSun(east, 2010, 10.0, 0.0, 0.0);
  SetUpSun(utc, 2010, 0.0, 0.0, 0.0);
  east.m_dDayNumber += 100;  // April 11, 02:00 at +10 is April 10, 16:00 UT
  east.SetLocalTime(2.0);
  east.CalcSunPosition();
  utc.m_dDayNumber += 99;
  utc.SetLocalTime(16.0);
  utc.CalcSunPosition();
  // Both suns stand at the same place and the zone only shifts the clock, so they describe one
  // instant and must agree.
  EXPECT_NEAR(east.m_TrueLongitude.Get(), utc.m_TrueLongitude.Get(), 1e-9);
  EXPECT_NEAR(east.m_Azimuth.Get(), utc.m_Azimuth.Get(), 1e-6);
  EXPECT_NEAR(east.m_Elevation.Get(), utc.m_Elevation.Get(), 1e-6);
}

TEST(SunPosition, AzimuthAroundNoonAndPolarDays) {
  CSunPosition sun;
  SetUpSun(sun, 2010, 0.0, 0.0, 50.0);
  // 171 days after January 1 is June 21. At 50 degrees north the noon sun stands due south, so its
  // azimuth must pass through 180.
  sun.m_dDayNumber += 171;
  for (double clock = 11.0; clock < 13.5; clock += 0.05) {
    sun.SetLocalTime(clock);
    sun.CalcSunPosition();
    // The hour angle runs from 0 to 24 hours: just after noon it is a little above 0, just before
    // noon a little below 24. The two checks cover the 12 minutes on either side, where a wrong
    // quadrant would show.
    const double h = sun.m_HourAngle.Get();
    if (h > 0.0 && h < 0.2) {
      EXPECT_GT(sun.m_Azimuth.Get(), 180.0) << clock;
    }
    if (h > 23.8) {
      EXPECT_LT(sun.m_Azimuth.Get(), 180.0) << clock;
    }
  }
  CSunPosition polar;
  SetUpSun(polar, 2010, 1.0, 15.0, 78.0);
  polar.m_dDayNumber += 171;  // midsummer
  CSunPosition::RiseSetEvent rise, set;
  polar.CalcRiseSetForDay(0.0, rise, set);
  EXPECT_EQ(polar.m_nNeverSets, 1);
  double rs, ss, ra, sa;
  // Right ascension is held in hours, so 15 degrees an hour and then kDeg give radians.
  const double alpha = polar.m_ApparentRightAscension.Get() * 15.0 * kDeg;
  polar.CalcRiseSet(alpha, polar.m_ApparentDeclination.Get() * kDeg, 0.0145, rs, ss, ra, sa);
  // For a sun that never sets, the two times lie 12 hours either side of the right ascension and
  // are not reduced to a day. Near midsummer, with a right ascension of about 6 hours, they are
  // about -6 and 18.
  EXPECT_NEAR(rs, alpha * 12.0 / kPi - 12.0, 1e-12);
  EXPECT_NEAR(ss, alpha * 12.0 / kPi + 12.0, 1e-12);
  EXPECT_EQ(ra, 0.0);
  polar.m_dDayNumber += 182;  // midwinter: never rises, the earlier flag stays
  polar.CalcRiseSetForDay(0.0, rise, set);
  // The flags outlive the day that set them: here both are 1 after a polar day and a polar night,
  // so one flag alone does not describe the day last calculated.
  EXPECT_EQ(polar.m_nNeverRises, 1);
  EXPECT_EQ(polar.m_nNeverSets, 1);
  polar.m_dDayNumber -= 91;  // an equinox clears both
  polar.CalcRiseSetForDay(0.0, rise, set);
  EXPECT_EQ(polar.m_nNeverRises, 0);
  EXPECT_EQ(polar.m_nNeverSets, 0);
}

TEST(SunPosition, KeplerStopsAfterAHundredSteps) {
  double e = 0.0, v = 0.0;
  CSunPosition::SolveKepler(1.0, 0.0167, e, v);
  // Puts the result back into Kepler's equation, E - e sin E = M, with M = 1 and e = 0.0167.
  EXPECT_NEAR(e - 0.0167 * std::sin(e), 1.0, 1e-6);
  CSunPosition::SolveKepler(0.001, 0.999999, e, v);  // cannot meet the tolerance
  // Accuracy is not asked for here. The call has to return at all, and with a finite number.
  EXPECT_TRUE(std::isfinite(e));
}

TEST(SunPosition, AltitudeAndAzimuthAgreeWithEphem) {
  std::mt19937 rng(68);
  // Days stop at 28 so that each drawn date exists in each month. The fixed seed repeats the same
  // cases on each run with the same library.
  std::uniform_int_distribution<int> year(1950, 2050), month(1, 12), day(1, 28), zone(-10, 12);
  std::uniform_real_distribution<double> hour(0.0, 24.0), lat(-65.0, 65.0), lon(-180.0, 180.0);
  struct Case {
    int y, m, d, z;
    double h, lon, lat;
  };
  std::vector<Case> cases;
  // The stream writes six significant digits while the class gets the full value. For an hour such
  // as 23.4567 that is at most 0.00005 hours, or 0.00075 degrees of the sky's turn, well inside
  // the 0.02 limit.
  std::ostringstream in;
  for (int i = 0; i < 400; ++i) {
    // Braces evaluate their entries from left to right, so the order of the draws is fixed;
    // function arguments would not promise that.
    Case c{year(rng), month(rng), day(rng), zone(rng), hour(rng), lon(rng), lat(rng)};
    cases.push_back(c);
    in << c.y << ' ' << c.m << ' ' << c.d << ' ' << c.h << ' ' << c.z << ' ' << c.lon << ' '
       << c.lat << '\n';
  }
  std::istringstream out(RunReference("position", in.str()));
  double worst = 0.0;
  for (const Case& c : cases) {
    double alt = 0.0, az = 0.0;
    ASSERT_TRUE(out >> alt >> az);
    CSunPosition sun;
    sun.m_nYear = c.y;
    sun.m_nMonth = c.m;
    sun.m_dDay = c.d;
    sun.InitDate();
    sun.m_dTimeZone = c.z;
    sun.SetLocation(c.lon, c.lat);
    sun.SetLocalTime(c.h);
    sun.CalcSunPosition();
    const double dAlt = sun.m_Elevation.Get() - alt;
    // The remainder makes 359.99 and 0.01 differ by 0.02 instead of 359.98. The cosine turns
    // azimuth into distance on the sky: at 60 degrees of altitude, 0.03 degrees of azimuth count
    // as 0.015.
    const double dAz = std::remainder(sun.m_Azimuth.Get() - az, 360.0) * std::cos(alt * kDeg);
    worst = std::max({worst, std::fabs(dAlt), std::fabs(dAz)});
    EXPECT_LT(std::fabs(dAlt), 0.02) << c.y << "-" << c.m << "-" << c.d << " " << c.h;
    EXPECT_LT(std::fabs(dAz), 0.02) << c.y << "-" << c.m << "-" << c.d << " " << c.h;
  }
  std::printf("largest difference from ephem: %.4f degrees\n", worst);
}

namespace {

// In hours, and gathered over the calls made in one process.
double g_worstRiseSet = 0.0;

// Every day on which the sun rises and sets agrees with ephem within half a minute.
void CheckRiseSetYear(int32_t year, double lon, double lat, double zone, double daylight,
                      double heightDeg, int* compared) {
  CSunPosition sun;
  SetUpSun(sun, year, zone, lon, lat, daylight);
  std::vector<double> rises, sets;
  const int32_t days = sun.CalcRiseSetForYear(year, rises, sets, heightDeg * kDeg);
  char args[200];
  std::snprintf(args, sizeof args, "riseset %d %.6f %.6f %.1f %.1f %.3f", year, lon, lat, zone,
                daylight, heightDeg);
  std::istringstream ref(RunReference(args));
  for (int32_t i = 0; i < days; ++i) {
    std::string r, s;
    int skip = 0;
    // The ASSERT leaves this helper, not the calling test, which goes on with a smaller count of
    // compared days.
    ASSERT_TRUE(ref >> r >> s >> skip) << args << " day " << i + 1;
    // Read as text because stream extraction into a double does not accept "nan", which strtod
    // does.
    const double er = std::strtod(r.c_str(), nullptr), es = std::strtod(s.c_str(), nullptr);
    if (skip || std::isnan(er) || std::isnan(es))
      continue;
    g_worstRiseSet = std::max({g_worstRiseSet, std::fabs(rises[i] - er), std::fabs(sets[i] - es)});
    EXPECT_NEAR(rises[i], er, 0.5 / 60.0) << args << " rise of day " << i + 1;
    EXPECT_NEAR(sets[i], es, 0.5 / 60.0) << args << " set of day " << i + 1;
    // Counted so that the caller can tell agreement from having compared nothing.
    ++*compared;
  }
  // The loop fails when the reference has fewer days than the class; a leftover word here means it
  // has more.
  std::string extra;
  EXPECT_FALSE(ref >> extra) << args << ": ephem has more days";
}

}  // namespace

TEST(SunPosition, RiseAndSetAgreeWithEphemAtTwoSites) {
  int compared = 0;
  CheckRiseSetYear(2010, 151.2, -33.9, 10.0, 0.0, 0.0, &compared);
  CheckRiseSetYear(2021, -118.2, 34.1, -8.0, 1.0, 0.0, &compared);
  // Both years have 365 days, so no day at either site may have been skipped.
  EXPECT_EQ(compared, 365 * 2);
  std::printf("largest difference from ephem: %.3f minutes\n", g_worstRiseSet * 60.0);
}

// Forty seeded site-years in four quarters, so that the reference runs side by side.
class SeededRiseSet : public testing::TestWithParam<int> {};

TEST_P(SeededRiseSet, RiseAndSetAgreeWithEphem) {
  std::mt19937 rng(6868);
  std::uniform_int_distribution<int> year(1950, 2050), zone(-10, 12);
  std::uniform_real_distribution<double> lat(-60.0, 60.0), lon(-180.0, 180.0);
  int compared = 0;
  for (int i = 0; i < 40; ++i) {
    const int y = year(rng);
    const double la = lat(rng), lo = lon(rng);
    const int z = zone(rng);
    // The skip comes after the four draws, so each quarter walks through the same forty sites and
    // takes a different ten. Skipping earlier would shift the random sequence.
    if (i % 4 != GetParam())
      continue;
    for (double height : {0.0, 5.0})
      CheckRiseSetYear(y, lo, la, z, 0.0, height, &compared);
  }
  // Ten sites at two heights make 20 site-years, each of which must give more than 300 compared
  // days on average.
  EXPECT_GT(compared, 20 * 300);
}

INSTANTIATE_TEST_SUITE_P(SunPosition, SeededRiseSet, testing::Range(0, 4));

TEST(SunPosition, FrameConversionsInvertEachOther) {
  const double s = 0.9, sS = std::sin(s), cS = std::cos(s);
  // The azimuths reach all four quadrants, where an inverse built on a plain arcsine or arccosine
  // would fail.
  for (double a : {0.3, 1.7, 3.1, 4.4, 6.0}) {
    for (double e : {-0.2, 0.1, 0.6}) {
      double t, v, a2, e2;
      CSunPosition::HorizonToSunPath(a, e, sS, cS, t, v);
      CSunPosition::SunPathToHorizon(t, v, sS, cS, a2, e2);
      EXPECT_NEAR(std::remainder(a2 - a, 2 * kPi), 0.0, 1e-12) << a << " " << e;
      EXPECT_NEAR(e2, e, 1e-12);
      double da, de, t2, v2;
      CSunPosition::SunPathToRotor(t, v, t + 0.05, v - 0.03, da, de);
      CSunPosition::RotorToSunPath(da, de, t + 0.05, v - 0.03, t2, v2);
      EXPECT_NEAR(t2, t, 1e-12);
      EXPECT_NEAR(v2, v, 1e-12);
    }
  }
}

TEST(SunPosition, NoPassageWithoutARotorOrBehindAHigherHorizon) {
  CSunPosition sun;
  SetUpSun(sun, 2001, 1.0, 6.0, 50.65);
  sun.m_nHorizonMode = CSunPosition::CENT;
  sun.m_dDayNumber += 10;
  // A hub 80 m high at 500 m stands atan(0.16) = 0.1587 radians, about 9.1 degrees, above the eye.
  const double a0 = 135.0 * kDeg, e0 = std::atan2(80.0, 500.0);
  // Filled with 7 so that the zeros expected below must have been written by the call.
  double dRO = 7, start = 7, end = 7;
  EXPECT_EQ(sun.ShadowTimeSun(dRO, start, end, a0, e0, 0.0, -e0, -e0, -e0), 0);
  EXPECT_EQ(dRO, 0.0);
  EXPECT_EQ(start, 0.0);
  EXPECT_EQ(end, 0.0);
  // The rotor's angular radius along the slanted line of sight: atan(40 / 506.4) = 0.0788 radians,
  // about 4.5 degrees.
  const double rr = std::atan(40.0 / std::hypot(500.0, 80.0));
  EXPECT_EQ(sun.ShadowTimeSun(dRO, start, end, a0, e0, rr, -e0, -e0, -e0), 1);
  EXPECT_GT(end, start);
  // A horizon above the rotor top hides every day, in both horizon forms.
  DaySink days;
  // Horizon heights count from the rotor centre: -e0 is elevation zero and rr the rotor top, so rr
  // * 1.01 lies just above it. The azimuth comes last here but first in ShadowTimeSun.
  sun.ShadowTimesForYear(2001, days, e0, rr, rr * 1.01, rr * 1.01, rr * 1.01, a0);
  EXPECT_EQ(days.DayCount(), 0u);
  EXPECT_EQ(sun.m_dMeanShadow, 0.0);
  sun.m_nHorizonMode = CSunPosition::EDGE;
  sun.ShadowTimesForYear(2001, days, e0, rr, -e0, rr * 1.01, rr * 1.02, a0);
  EXPECT_EQ(days.DayCount(), 0u);
}

TEST(SunPosition, HorizonCheckMovesTheHiddenTouchPoint) {
  CSunPosition sun;
  sun.m_nHorizonMode = CSunPosition::CENT;
  const double dsr = 0.00465242;  // the constructor's radius vector is 1
  const double rr = 0.08, eh = 0.01;
  double da1 = -0.05, de1 = -0.03, da2 = 0.05, de2 = 0.04;
  ASSERT_EQ(sun.HorChk(da1, de1, da2, de2, rr, eh, eh, eh), 1);
  // The path starts below the horizon and ends above it, so only its start moves, to 0.01 -
  // 0.00465242 = 0.00534758: the sun's centre is one solar radius below the line when its upper
  // edge touches it.
  EXPECT_NEAR(de1, eh - dsr, 1e-15);
  EXPECT_GT(da1, -0.05);
  EXPECT_EQ(da2, 0.05);
  // The same crossing in EDGE mode with a level horizon line.
  sun.m_nHorizonMode = CSunPosition::EDGE;
  // Fresh values are needed because HorChk changed the first set in place.
  double ea1 = -0.05, ee1 = -0.03, ea2 = 0.05, ee2 = 0.04;
  ASSERT_EQ(sun.HorChk(ea1, ee1, ea2, ee2, rr, eh, eh, eh), 1);
  EXPECT_NEAR(ea1, da1, 1e-12);
  EXPECT_NEAR(ee1, de1, 1e-12);
  // Both points below the horizon line: hidden.
  double b1 = -0.05, c1 = -0.03, b2 = 0.05, c2 = -0.02;
  EXPECT_EQ(sun.HorChk(b1, c1, b2, c2, rr, eh, eh, eh), 0);
  sun.m_nHorizonMode = CSunPosition::NONE;
  // The same hidden points now pass although the horizon is a whole radian up: NONE leaves the
  // heights out of account.
  EXPECT_EQ(sun.HorChk(b1, c1, b2, c2, rr, 1.0, 1.0, 1.0), 1);
}

TEST(SunPosition, TraceFileThatCannotBeCreatedIsReported) {
  plat::ScopedScriptedMessages messages;
  CSunPosition sun;
  SetUpSun(sun, 2001, 1.0, 6.0, 50.65);
  sun.m_nTraceLevel = 1;
  sun.m_strTraceFile = testing::TempDir() + "no/such/folder/trace.txt";
  // Unlike a day without a passage, which zeroes its results, a failed trace file must leave the
  // caller's values as they were.
  double dRO = 5, start = 6, end = 7;
  EXPECT_EQ(sun.ShadowTimeSun(dRO, start, end, 2.3, 0.15, 0.08, -0.15), 0);
  EXPECT_EQ(dRO, 5.0);
  EXPECT_EQ(start, 6.0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_NE(messages->Texts()[0].find("CSunPosition::ShadowTimeSun()"), std::string::npos);

  const std::string path = testing::TempDir() + "suntrace.txt";
  sun.m_strTraceFile = path;
  sun.m_nHorizonMode = CSunPosition::CENT;
  DaySink days;
  sun.m_nTraceLevel = 1;
  sun.ShadowTimesForYear(2001, days, 0.15865526, 0.0789, -0.15865526, 0, 0, 135.0 * kDeg);
  // The yearly search switches tracing off when it is done, so another trace needs the level set
  // again.
  EXPECT_EQ(sun.m_nTraceLevel, 0);
  std::ifstream f(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(text.rfind("\r\nCSunPosition::ShadowTimeSun() - Rel 5 - Horizon Mode CENT\r\n", 0), 0u)
      << text.substr(0, 80);
  EXPECT_NE(text.find("Hor   : dA0,dE0,dRR,dEH = "), std::string::npos);
}

namespace {

// The bearing is in degrees. The three lengths need only share a unit, since just their ratios are
// used.
struct Turbine {
  double bearing, distance, hub, diameter;
};

// The yearly search against ephem followed every 5 minutes and refined to a second, for a
// window corner at ground level on flat ground.
void CheckShadowYear(const Turbine& turbine) {
  const double a0 = turbine.bearing * kDeg;
  const double e0 = std::atan2(turbine.hub, turbine.distance);
  const double rr = std::atan(turbine.diameter / 2.0 / std::hypot(turbine.distance, turbine.hub));
  CSunPosition sun;
  SetUpSun(sun, 2001, 1.0, 6.0, 50.65);
  sun.m_nHorizonMode = CSunPosition::CENT;
  DaySink days;
  sun.ShadowTimesForYear(2001, days, e0, rr, -e0, -e0, -e0, a0);

  char args[200];
  std::snprintf(args, sizeof args, "shadow 2001 50.65 6.0 1 %.12f %.12f %.12f", a0, e0, rr);
  std::istringstream ref(RunReference(args));
  // Minutes are summed by day because the reference may list several passages on one day.
  std::map<int, double> refMinutes;
  int day;
  double s, e;
  int full;
  while (ref >> day >> s >> e >> full)
    refMinutes[day] += (e - s) * 60.0;
  double refTotal = 0.0;
  for (const auto& [d, m] : refMinutes)
    refTotal += m;
  double total = 0.0;
  int fullDays = 0;
  for (const auto& d : days.days) {
    const double minutes = (d.end - d.start) * 60.0;
    total += minutes;
    if (d.cover >= 100.0) {
      ++fullDays;
      // Checked before the lookup below, because operator[] would add a missing day with 0 minutes
      // and change the day count compared at the end.
      ASSERT_TRUE(refMinutes.count(d.day)) << "day " << d.day;
      EXPECT_NEAR(minutes, refMinutes[d.day], 1.0) << "full cover on day " << d.day;
    }
  }
  std::printf("bearing %.0f: %.1f minutes a year on %zu days, ephem %.1f on %zu days\n",
              turbine.bearing, total, days.DayCount(), refTotal, refMinutes.size());
  EXPECT_NEAR(sun.m_dTotalShadow * 60.0, total, 1e-6);
  // Days with partial cover are not compared singly; they enter through this total and the number
  // of days.
  EXPECT_NEAR(total, refTotal, 0.02 * refTotal) << "yearly minutes, bearing " << turbine.bearing;
  EXPECT_NEAR(static_cast<double>(days.DayCount()), static_cast<double>(refMinutes.size()), 2.0);
  EXPECT_GT(fullDays, 0);
  // Guards against empty agreement, as a reference without passages would leave nothing to
  // compare.
  EXPECT_GT(refTotal, 1000.0);
}

}  // namespace

TEST(SunPosition, YearlyShadowAgreesWithEphemBruteForce) {
  CheckShadowYear({135.0, 500.0, 80.0, 80.0});
  CheckShadowYear({235.0, 700.0, 100.0, 90.0});
}

TEST(SunPosition, PathAnglesBeyondOneTurnMoveTheSearchADay) {
  CSunPosition sun;
  SetUpSun(sun, 2001, 1.0, 6.0, 50.65);
  sun.m_dDayNumber += 40;
  const double day = sun.m_dDayNumber;
  sun.SetLocalTime(12.0);
  sun.CalcSunPosition();
  const double s = sun.m_Elevation.Get() * kDeg;
  // A value the call cannot return here by chance, so k = 0 below proves that it was written.
  int32_t k = 9;
  const double late = sun.TimeOfSunPathAngle(2 * kPi - 0.3, std::sin(s), std::cos(s), k);
  EXPECT_EQ(k, 0);
  EXPECT_EQ(sun.m_dDayNumber, day);
  // -0.3 is the same direction as 2 pi - 0.3, one turn earlier, so the day offset is -1 and the
  // clock time nearly the same.
  const double early = sun.TimeOfSunPathAngle(-0.3, std::sin(s), std::cos(s), k);
  EXPECT_EQ(k, -1);
  EXPECT_EQ(sun.m_dDayNumber, day);  // restored
  EXPECT_NEAR(early, late, 0.05);    // the same moment of the day before
  const double next = sun.TimeOfSunPathAngle(2 * kPi + 0.3, std::sin(s), std::cos(s), k);
  EXPECT_EQ(k, 1);
  // k is checked before this line because the second call overwrites it. The allowance of 0.05
  // hours is 3 minutes, for the sun's change from one day to the next.
  EXPECT_NEAR(next, sun.TimeOfSunPathAngle(0.3, std::sin(s), std::cos(s), k), 0.05);
}
