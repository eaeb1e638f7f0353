/*
 * Generates a year of synthetic hourly mast data and writes it beside a definition that tells a
 * reader where its columns are. The rows come from a generator with a fixed seed, four persistent
 * weather states and the computed sun times of the site. Row layout, column enum and definitions
 * describe the same file, so a change to one needs the others. WriteSampleMastSeries commits the
 * series first and writes the definition only after that; WriteSampleDefinition passes any
 * definition through a temporary sheet to the definition file writer.
 */
#include "datadocs/timeseriesdefs/samplemast.h"

#include "datadocs/project/sampleproject.h"
#include "datadocs/timeseriesdefs/timeserieswindcfg.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "photomontage/sun/sunposition.h"

#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A generator of our own, so that every build writes the same series.
class Lcg {
 public:
  double Uniform() {
    // Unsigned arithmetic wraps modulo 2^64, which the recurrence relies on. The top 53 bits, as
    // many as a double holds exactly, are divided by 2^53, so the result can be 0 but stays below
    // 1.
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>((state_ >> 11) & ((1ULL << 53) - 1)) /
           static_cast<double>(1ULL << 53);
  }
  // Close to a standard normal value: twelve uniforms less six.
  double Normal() {
    // A uniform value has mean 1/2 and variance 1/12, so twelve sum to mean 6 and variance 1. The
    // result lies from -6 to below 6.
    double s = 0;
    for (int k = 0; k < 12; ++k) s += Uniform();
    return s - 6.0;
  }

 private:
  // The fixed seed makes the sequence repeat; adding, removing or reordering a draw changes all
  // the values after it.
  uint64_t state_ = 20010101ULL;
};

// February has 28 days because the series covers 2001; the sum of 365 gives the 8760 hourly
// records.
constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Sunrise and sunset of every day of 2001 at the sample site, in its local standard time.
void SiteSunTimes(std::vector<double>& rise, std::vector<double>& set) {
  CSunPosition sun;
  sun.m_nYear = 2001;
  sun.m_nMonth = 1;
  sun.m_dDay = 1.0;
  sun.CalcDayNumber();
  sun.CalcNutation();
  sun.CalcObliquity();
  sun.m_dTimeZone = kSampleTimeZone;
  sun.m_dDaylightSaving = 0;
  sun.UpdateUniversalTime();
  // Latitude adds its minutes and seconds, longitude subtracts them, which suits a negative degree
  // value: -3 degrees with 30 minutes becomes -3.5.
  const double latitude = kSampleLatitudeDeg + kSampleLatitudeMin / 60.0 + kSampleLatitudeSec / 3600.0;
  const double longitude =
      kSampleLongitudeDeg - kSampleLongitudeMin / 60.0 - kSampleLongitudeSec / 3600.0;
  sun.SetLocation(longitude, latitude);
  sun.CalcRiseSetForYear(2001, rise, set, 0.0);
}

}  // namespace

CTimeSeriesDefinition SampleMastDefinition() {
  CTimeSeriesDefinition d;
  d.Info.NoOfHeaders = 2;
  d.Info.LineTitle = 1;
  d.Info.NoOfParameters = kMastColumns;
  d.Info.SampleTime = 60.0f;
  d.DateFree.FirstYear = 1950;
  // With one text column for the date, only the first entry of DatePos is used; the year, month
  // and day columns stay 0. The time below follows the same pattern.
  d.DateFree.DateSpec = 2;
  d.DateFree.DatePos = {kMastDate, 0, 0, 0};
  d.DateFree.DateDefn = "YYYY/MM/DD";
  d.DateFree.TimeSpec = 2;
  d.DateFree.TimePos = {kMastTime, 0, 0, 0};
  d.DateFree.TimeDefn = "HH:MM";
  // The values are column, end character, minimum, maximum, scale and offset. End stays 0 because
  // the file is in free format.
  d.Params[kTSVel1] = {kMastSpeed60, 0, 0.0f, 50.0f, 1.0f, 0.0f};
  d.Params[kTSVel2] = {kMastSpeed40, 0, 0.0f, 50.0f, 1.0f, 0.0f};
  d.Params[kTSStDev1] = {kMastStDev60, 0, 0.0f, 20.0f, 1.0f, 0.0f};
  d.Params[kTSStDev2] = {kMastStDev40, 0, 0.0f, 20.0f, 1.0f, 0.0f};
  d.Params[kTSDir] = {kMastDirection, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  d.Params[kTSTemp] = {kMastTemperature, 0, -50.0f, 50.0f, 1.0f, 0.0f};
  d.Params[kTSPres] = {kMastPressure, 0, 900.0f, 1100.0f, 1.0f, 0.0f};
  d.Other.VelHeight1 = 60.0f;
  d.Other.VelHeight2 = 40.0f;
  d.Other.StdDeviation = 1;
  return d;
}

CTimeSeriesDefinition SampleMastRealWorldDefinition() {
  CTimeSeriesDefinition d = SampleMastDefinition();
  d.RealWorld.Speed = {kMastSpeed60, 0, 0.0f, 50.0f, 1.0f, 0.0f};
  d.RealWorld.Direction = {kMastDirection, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  d.RealWorld.Sun = {kMastSun, 0, 0.0f, 100.0f, 1.0f, 0.0f};
  d.RealWorld.Height = 60.0f;
  // The reset must come before the copy: it clears the second speed, deviation and pressure
  // columns taken over from the mast definition, and afterwards it would wipe the copied slots
  // too. The temperature slot ends up pointing at column 10, the sunshine.
  d.ResetParameters();
  d.CopyRealWorldToParameters();
  return d;
}

std::string SampleMastSeriesText() {
  std::string t =
      "Sample mast, hourly means of 2001\r\n"
      "Date Time V60 SD60 V40 SD40 Dir Temp Pres Sun\r\n";
  Lcg rng;
  std::vector<double> sunrise, sunset;
  SiteSunTimes(sunrise, sunset);
  // Slowly changing weather: speed, direction, pressure and cloud as persistent anomalies.
  double speed = 0, veer = 0, pressure = 0, cloud = 0;
  int day = 0;
  char line[128];
  for (int month = 1; month <= 12; ++month) {
    for (int dom = 1; dom <= kDaysInMonth[month - 1]; ++dom, ++day) {
      // The cosine is 1 on day index 15 and close to -1 half a year later; day runs on through the
      // months from 0 to 364.
      const double season = std::cos(2 * kPi * (day - 15) / 365.0);  // 1 in mid January
      const double rise = sunrise[static_cast<size_t>(day)], set = sunset[static_cast<size_t>(day)];
      for (int hour = 0; hour < 24; ++hour) {
        // Each state keeps part of its last value and adds noise, with factors whose squares sum
        // to about 1 so that the variance stays near 1: 0.93 and 0.37 give 0.865 + 0.137 = 1.002.
        speed = 0.93 * speed + 0.37 * rng.Normal();
        veer = 0.97 * veer + 0.24 * rng.Normal();
        pressure = 0.99 * pressure + 0.14 * rng.Normal();
        cloud = 0.9 * cloud + 0.44 * rng.Normal();
        // The normal distribution function turns speed into a share u from 0 to 1, which the
        // square root of the logarithm below maps to a Weibull value of shape 2. The factor 0.999
        // keeps the logarithm finite at u = 1. For speed 0, u is 0.5 and the root about 0.83.
        const double u = 0.5 * std::erfc(-speed / std::sqrt(2.0));
        const double diurnal = 1.0 + 0.08 * std::cos(2 * kPi * (hour - 15) / 24.0);
        const double v60 =
            std::min(45.0, (7.0 + 1.2 * season) * diurnal * std::sqrt(-std::log(1.0 - 0.999 * u)));
        // Power-law wind profile: the factor is about 0.937, so 10.0 at 60 m becomes 9.37 at 40 m.
        const double v40 = v60 * std::pow(40.0 / 60.0, 0.16);
        const double sd60 = 0.1 * v60 + 0.15 + 0.05 * rng.Uniform();
        const double sd40 = 0.12 * v40 + 0.15 + 0.05 * rng.Uniform();
        // fmod keeps the sign of its first argument, so two whole turns are added to keep it
        // positive for strongly negative veer values.
        double dir = std::fmod(235.0 + 75.0 * veer + 720.0, 360.0);
        // Coldest at hour 3 and warmest at hour 15: in mid January, before the noise, -2.5 and
        // 4.5.
        const double temp = 9.0 - 8.0 * season - 3.5 * std::cos(2 * kPi * (hour - 3) / 24.0) +
                            1.5 * rng.Normal() / 3.0;
        const double pres = 1013.0 + 9.0 * pressure;
        // The share of the hour the sun shines: none before the site's sunrise or after its
        // sunset, less under cloud.
        const double lit =
            std::clamp(std::min(hour + 1.0, set) - std::max<double>(hour, rise), 0.0, 1.0);
        // At cloud 0 this is about 0.39, so a fully lit hour records 39. Both factors lie within 0
        // to 1, which keeps the percentage inside the definition's 0 to 100.
        const double clear = 0.5 * std::erfc(cloud / std::sqrt(2.0) + 0.2);
        const int sun = static_cast<int>(std::lround(100.0 * lit * clear));
        // The fields follow the order of the column enum. Rounding can turn 359.6 into 360, which
        // the remainder brings back to 0.
        std::snprintf(line, sizeof line,
                      "2001/%02d/%02d %02d:00 %5.2f %4.2f %5.2f %4.2f %3d %5.1f %6.1f %3d\r\n",
                      month, dom, hour, v60, sd60, v40, sd40,
                      static_cast<int>(std::lround(dir)) % 360, temp, pres, sun);
        t += line;
      }
    }
  }
  return t;
}

bool WriteSampleMastSeries(const std::string& folder) {
  const std::string wind = plat::JoinPath(folder, "Sample/WindData");
  plat::CreateFolders(wind);
  plat::AtomicWriter out;
  if (!out.Begin(plat::JoinPath(wind, "SMPMAST.TXT"))) return false;
  const std::string text = SampleMastSeriesText();
  // The commit is reached only when all bytes were taken; after a failure here no definition is
  // written.
  if (std::fwrite(text.data(), 1, text.size(), out.Stream()) != text.size() || !out.Commit())
    return false;
  return WriteSampleDefinition(SampleMastDefinition(), false,
                               "Sample mast, hourly means of 2001 at 60 m and 40 m",
                               plat::JoinPath(wind, "SMPMAST.TSW"));
}

bool WriteSampleDefinition(const CTimeSeriesDefinition& definition, bool realWorld,
                           const std::string& title, const std::string& path) {
  CTimeSeriesSheetData sheet(realWorld);
  // The sheet holds its own copy, so the parameter changes made while writing a real-world
  // definition do not reach the caller's one.
  sheet.Definition = definition;
  CTimeSeriesWindCfg cfg(&sheet);
  cfg.m_header.Title = title;
  cfg.m_header.Author = "Quorvane sample";
  cfg.m_header.Access = 1;
  cfg.m_nOutputFormat = 5;
  return cfg.OnSaveDocument(path);
}
