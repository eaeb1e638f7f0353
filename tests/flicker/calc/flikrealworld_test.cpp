#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <sstream>
#include <string>

#include "flicker/calc/flikdata.h"
#include "tests/datadocs/docfixture.h"

namespace {

// A run whose real-world data file is WindData/MET.TXT beside the project, three free
// columns: wind speed, direction, sun factor.
struct RealWorld : ::testing::Test {
  void SetUp() override {
    project = ddtest::MakeProject(dir / "Hilltop.QVP", "Hilltop");
    run = std::make_unique<CFlikData>(project.get());
    run->TimeSeries = "WindData/MET.TXT";
    run->UseRealWorld = 1;
    CTimeSeriesDefinition& d = run->RealWorldSheet().Definition;
    d.Info.NoOfParameters = 4;
    d.RealWorld.Speed = {1, 0, 0.0f, 80.0f};
    d.RealWorld.Direction = {2, 0, 0.0f, 360.0f};
    d.RealWorld.Sun = {3, 0, 0.0f, 2000.0f};
  }
  // n records, record i from the function.
  void Write(int32_t n, const std::function<std::string(int32_t)>& record) {
    std::string text;
    for (int32_t i = 0; i < n; ++i) text += record(i) + "\r\n";
    std::filesystem::create_directories(dir / "WindData");
    dir.Write("WindData/MET.TXT", text);
  }
  int32_t Load(std::vector<plat::Answer> answers = {}) {
    messages->Clear();
    for (plat::Answer a : answers) messages->QueueAnswer(a);
    return run->LoadRWData();
  }
  qvtest::TempDir dir;
  std::unique_ptr<CQVProject> project;
  std::unique_ptr<CFlikData> run;
  plat::ScopedScriptedMessages messages;
};

// The sun factor of hour slot i: distinct within a day and across the year's ends.
float Sun(int32_t i) { return static_cast<float>(10 + i % 80); }
std::string Hourly(int32_t i) { return "10 90 " + std::to_string(static_cast<int>(Sun(i))); }

TEST_F(RealWorld, EventsNearMidnightReadTheHoursBesideTheDay) {
  run->ShadowYear = run->DataYear = 2024;
  run->UseWindSpeed = run->UseWindAngle = 0;
  Write(8784, Hourly);
  ASSERT_EQ(Load(), 8784);
  EXPECT_TRUE(messages->Texts().empty());
  auto factor = [&](int32_t day, double start, double end) {
    return run->GetRealWorldFactor(0, 0, 100, 100, 80, day, start, end);
  };
  auto f = [](int32_t slot) { return Sun(slot) / 100.0; };
  // 31 December from 23.8 h to 24.2 h: slots 8783 and 0, 12 minutes each.
  EXPECT_NEAR(factor(366, 23.8, 24.2), (12 * f(8783) + 12 * f(0)) / 24, 1e-9);
  // 1 January from -0.2 h to 0.1 h: the last hour of the year for 12 minutes, then 6.
  EXPECT_NEAR(factor(1, -0.2, 0.1), (12 * f(8783) + 6 * f(0)) / 18, 1e-9);
  // 10.5 h to 11.25 h: 30 minutes of hour 10 and 15 of hour 11.
  EXPECT_NEAR(factor(2, 10.5, 11.25), (30 * f(34) + 15 * f(35)) / 45, 1e-9);
  EXPECT_NEAR(factor(2, 10.2, 10.4), f(34), 1e-9);
}

TEST_F(RealWorld, StoppedHoursBetweenTheEndsCount) {
  run->ShadowYear = run->DataYear = 2001;
  run->UseWindAngle = 0;
  run->Profile = 0;  // the measured speed is the hub's
  Write(8760, [](int32_t i) {
    const int32_t hour = i % 24;
    const char* speed = hour == 11 || hour == 12 ? "1" : hour == 20 ? "150" : hour == 21 ? "40" : "10";
    return std::string(speed) + " 0 " + std::to_string(static_cast<int>(Sun(i)));
  });
  ASSERT_EQ(Load(), 8760);
  auto factor = [&](double start, double end) {
    return run->GetRealWorldFactor(0, 0, 0, 300, 80, 1, start, end);
  };
  auto f = [](int32_t slot) { return Sun(slot) / 100.0; };
  EXPECT_NEAR(factor(10.9, 13.1), (6 * f(10) + 120 * 0 + 6 * f(13)) / 132, 1e-9);
  EXPECT_EQ(factor(11.2, 11.7), 0.0);            // stopped within one hour
  EXPECT_NEAR(factor(20.1, 20.5), f(20), 1e-9);  // 99 or more is no measurement
  EXPECT_EQ(factor(21.1, 21.5), 0.0);            // above the maximum speed
  run->UseWindSpeed = 0;
  EXPECT_NEAR(factor(11.2, 11.7), f(11), 1e-9);
}

TEST_F(RealWorld, HubHeightProfilesAndRotorOrientation) {
  run->ShadowYear = run->DataYear = 2001;
  run->UseVisibility = 0;
  run->ReferenceHeight = 10.0f;
  run->MinimumWindSpeed = 3.0f;
  Write(8760, [](int32_t i) { return i < 24 ? "2.5 0 50" : i < 48 ? "2.5 90 50" : "2.5 45 50"; });
  ASSERT_EQ(Load(), 8760);
  // Exponential: (80 / 10)^0.143 x 2.5 = 3.37 runs; uniform 2.5 stops.
  run->UseWindAngle = 0;
  EXPECT_EQ(run->GetRealWorldFactor(0, 0, 0, 300, 80, 1, 5.1, 5.5), 1.0);
  run->Profile = 0;
  EXPECT_EQ(run->GetRealWorldFactor(0, 0, 0, 300, 80, 1, 5.1, 5.5), 0.0);
  run->Profile = 1;  // ln(80 / 0.04) / ln(10 / 0.04) x 2.5 = 3.44
  EXPECT_EQ(run->GetRealWorldFactor(0, 0, 0, 300, 80, 1, 5.1, 5.5), 1.0);
  // The turbine due north of the window: a wind from the north faces it, from the east
  // turns the disc edge-on (bounded by cos 85 degrees).
  run->UseWindSpeed = 0;
  run->UseWindAngle = 1;
  EXPECT_NEAR(run->GetRealWorldFactor(0, 0, 0, 300, 80, 1, 5.1, 5.5), 1.0, 1e-12);
  EXPECT_NEAR(run->GetRealWorldFactor(0, 0, 0, 300, 80, 2, 5.1, 5.5), std::cos(85 * M_PI / 180), 1e-6);
  EXPECT_NEAR(run->GetRealWorldFactor(0, 0, 0, 300, 80, 3, 5.1, 5.5), std::sqrt(0.5), 1e-6);
  EXPECT_EQ(run->GetRealWorldFactor(50, 50, 50, 50, 80, 3, 5.1, 5.5), 1.0);  // no distance
  EXPECT_NEAR(run->GetRotorAngleFactor(1, 0, 270), 1.0, 1e-12);
  EXPECT_EQ(run->GetRotorAngleFactor(0, 1, 400), 1.0);
  EXPECT_NEAR(run->GetRotorAngleFactor(0, 1, 90), std::cos(85 * M_PI / 180), 1e-6);
}

TEST_F(RealWorld, HourlyCountsAgainstTheCalendarYear) {
  run->DataYear = run->ShadowYear = 2004;
  Write(8760, Hourly);
  ASSERT_EQ(Load({plat::IdYes}), 8784);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("The number of data records is 8760. This is a normal year.\n", 0), 0u);
  const auto& data = run->RealWorldData();
  for (int32_t h = 0; h < 24; ++h) {
    EXPECT_EQ(data[1392 + h].sun, Sun(1392 + h));  // 28 February, twice
    EXPECT_EQ(data[1416 + h].sun, Sun(1392 + h));
  }
  EXPECT_EQ(data[8783].sun, Sun(8759));
  EXPECT_EQ(Load({plat::IdNo}), 0);
  EXPECT_EQ(run->RealWorldHours(), 0);

  run->DataYear = run->ShadowYear = 2001;
  EXPECT_EQ(Load(), 8760);
  EXPECT_TRUE(messages->Texts().empty());
  Write(8784, Hourly);
  EXPECT_EQ(Load({plat::IdNo}), 0);
  EXPECT_EQ(Load({plat::IdYes}), 8760);
  EXPECT_EQ(run->RealWorldData()[1416].sun, Sun(1440));  // 29 February taken out
  Write(100, Hourly);
  EXPECT_EQ(Load(), 0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0], "100 real World data records have been read.\n\n"
                                  "This number of hourly records is incorrect.\n\n"
                                  "It must be 8760 or 8784 for hourly data\n"
                                  "and match the calculation year.");
  // Sun hours of an hour become percentages.
  run->VisibilityType = 1;
  Write(8760, [](int32_t i) { return i == 0 ? "5 0 0.25" : "5 0 3"; });
  ASSERT_EQ(Load(), 8760);
  EXPECT_FLOAT_EQ(run->RealWorldData()[0].sun, 25.0f);
  EXPECT_FLOAT_EQ(run->RealWorldData()[1].sun, 100.0f);
}

TEST_F(RealWorld, YearCheckMissingFileAndRelativeName) {
  run->ShadowYear = 2001;
  run->DataYear = 1999;
  Write(8760, Hourly);
  EXPECT_EQ(Load(), 0);
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0],
            "The calculation year 2001 is not the same as the real data year 1999.\n\n"
            "Change them to match or set the ignore data year check for the real data.");
  run->IgnoreYear = 1;
  EXPECT_EQ(Load(), 8760);  // the name is resolved against the project folder
  EXPECT_TRUE(run->RealWorldFileExists());
  run->TimeSeries = "WindData\\MET.TXT";
  EXPECT_EQ(Load(), 8760);
  run->FreeRealWorldData();
  EXPECT_EQ(run->GetRealWorldFactor(0, 0, 0, 300, 80, 1, 5.1, 5.5), 1.0);
  run->TimeSeries = "WindData/NONE.TXT";
  messages->Clear();
  EXPECT_FALSE(run->RealWorldFileExists());
  ASSERT_EQ(messages->Texts().size(), 1u);
  EXPECT_EQ(messages->Texts()[0].rfind("Could not find real World data file:\n\n", 0), 0u);
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(messages->Texts().back(), "Failure reading real World data in LoadRWData().");
  run->TimeSeries.clear();
  messages->Clear();
  EXPECT_FALSE(run->RealWorldFileExists());
  EXPECT_EQ(Load(), 0);
  EXPECT_TRUE(messages->Texts().empty());
}

// A series named but never defined reads none of the three values: the loader says so
// instead of counting its lines (two header lines here) as hours that stop every turbine;
// any one of the three columns is enough to read.
TEST_F(RealWorld, ASeriesWithoutDefinedColumnsIsNotRead) {
  run->ShadowYear = run->DataYear = 2001;
  run->RealWorldSheet().Definition = CTimeSeriesDefinition();
  Write(8762, [](int32_t i) { return i < 2 ? std::string("Mast, speed dir sun") : Hourly(i); });
  EXPECT_EQ(Load(), 0);
  EXPECT_EQ(messages->Texts(),
            std::vector<std::string>{"The columns of the real World data file have not been defined.\n\n"
                                     "Please describe the file with Define in the Real World Data dialog."});
  EXPECT_TRUE(run->RealWorldData().empty());
  CTimeSeriesDefinition& d = run->RealWorldSheet().Definition;
  d.Info.NoOfHeaders = 2;
  d.RealWorld.Sun = {3, 0, 0.0f, 100.0f};
  EXPECT_EQ(Load(), 8760);
  EXPECT_TRUE(messages->Texts().empty());
  EXPECT_FLOAT_EQ(run->RealWorldData()[0].sun, Sun(2));
}

TEST_F(RealWorld, DailyAndMonthlyDataFillEveryHourOfTheYear) {
  run->DataYear = run->ShadowYear = 2001;
  run->Period = 1;
  Write(365, [](int32_t i) { return "5 0 " + std::to_string(i % 90); });
  ASSERT_EQ(Load(), 8760);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Check - daily data"});
  for (int32_t h : {0, 23, 24 * 100, 24 * 100 + 23, 8759})
    EXPECT_EQ(run->RealWorldData()[static_cast<size_t>(h)].sun, static_cast<float>((h / 24) % 90)) << h;
  // 2100 is no leap year: 365 days load without a question.
  run->DataYear = run->ShadowYear = 2100;
  ASSERT_EQ(Load(), 8760);
  EXPECT_EQ(messages->Texts(), std::vector<std::string>{"Check - daily data"});
  EXPECT_EQ(run->YearDays(), 365);
  // A leap year asks to repeat 28 February.
  run->DataYear = run->ShadowYear = 2024;
  ASSERT_EQ(Load({plat::IdYes}), 8784);
  EXPECT_EQ(run->RealWorldData()[24 * 59].sun, 58.0f);
  EXPECT_EQ(run->RealWorldData()[24 * 60].sun, 59.0f);

  // Monthly sun hours become shares of each month's possible sunshine, at most 100.
  run->DataYear = run->ShadowYear = 2001;
  run->Period = 2;
  run->VisibilityType = 1;
  Write(12, [](int32_t j) { return j == 0 ? "5 0 1000" : "5 0 " + std::to_string(20 * j); });
  ASSERT_EQ(Load(), 8760);
  const auto& possible = run->MonthSunHours();
  EXPECT_EQ(run->MonthHours()[1], 28 * 24);
  EXPECT_EQ(run->RealWorldData()[0].sun, 100.0f);
  EXPECT_NEAR(run->RealWorldData()[744].sun, 20 * 100 / possible[1], 1e-3);
  EXPECT_NEAR(run->RealWorldData()[8759].sun, 220 * 100 / possible[11], 1e-3);
  ASSERT_EQ(run->DayLengths().size(), 365u);
  float january = 0;
  for (size_t d = 0; d < 31; ++d) january += run->DayLengths()[d];
  EXPECT_FLOAT_EQ(possible[0], january);
  EXPECT_GT(possible[0], 31 * 1.0f);
  Write(11, [](int32_t) { return "5 0 10"; });
  EXPECT_EQ(Load(), 0);
}

// Day lengths against python3-ephem's setting minus rising of the sun's centre (horizon
// -0:50, no refraction) at two sites and in a normal and a leap year.
TEST_F(RealWorld, DayLengthsAgreeWithEphem) {
  struct Site {
    double lat, lon, zone;
  };
  int compared = 0;
  for (const Site& site : {Site{50.65, 6.0, 1.0}, Site{-33.9, 151.2, 10.0}}) {
    for (int32_t year : {2001, 2024}) {
      project->m_dLatitude = site.lat;
      project->m_dLongitude = site.lon;
      project->m_dTimeZone = site.zone;
      project->m_dTrueDirection = 0;
      project->m_nReferenceEast = (run->West + run->East) / 2;
      project->m_nReferenceNorth = (run->South + run->North) / 2;
      run->ShadowYear = year;
      run->ComputeDayLengths();
      char args[160];
      std::snprintf(args, sizeof args, " riseset %d %.6f %.6f %.1f 0 0", year, site.lon, site.lat,
                    site.zone);
      FILE* pipe = popen((std::string("/usr/bin/python3 ") + QV_SUNREF_SCRIPT + args).c_str(), "r");
      ASSERT_NE(pipe, nullptr);
      std::string text;
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
      EXPECT_EQ(pclose(pipe), 0) << "python3-ephem comes with scripts/install-deps.sh";
      std::istringstream lines(text);
      const auto& lengths = run->DayLengths();
      ASSERT_EQ(lengths.size(), year == 2024 ? 366u : 365u);
      for (size_t d = 0; d < lengths.size(); ++d) {
        std::string r, t;
        int skip = 0;
        ASSERT_TRUE(lines >> r >> t >> skip) << year << " day " << d + 1;
        const double rise = std::strtod(r.c_str(), nullptr), set = std::strtod(t.c_str(), nullptr);
        if (skip || std::isnan(rise) || std::isnan(set)) continue;
        EXPECT_NEAR(lengths[d], set - rise, 1.0 / 60) << site.lat << " " << year << " day " << d + 1;
        ++compared;
      }
    }
  }
  EXPECT_EQ(compared, 2 * (365 + 366));
}

// Every hour of the expanded daily and monthly records falls in the day and month that
// std::chrono gives for that hour of the year.
TEST_F(RealWorld, ExpansionsFollowTheCalendar) {
  using namespace std::chrono;
  for (int32_t year : {2001, 2024}) {
    run->ShadowYear = run->DataYear = year;
    const sys_days first{std::chrono::year{year} / January / 1};
    const int32_t days = year == 2024 ? 366 : 365;
    run->Period = 1;
    Write(days, [](int32_t i) { return "5 0 " + std::to_string(i % 100) + " " + std::to_string(i); });
    run->RealWorldSheet().Definition.RealWorld.Speed.Position = 4;  // the day index
    run->RealWorldSheet().Definition.RealWorld.Speed.Maximum = 1000;
    ASSERT_EQ(Load(), days * 24);
    for (int32_t h = 0; h < days * 24; ++h) {
      const sys_days day = floor<std::chrono::days>(sys_time<hours>(first + hours(h)));
      ASSERT_EQ(run->RealWorldData()[static_cast<size_t>(h)].speed, static_cast<float>((day - first).count()))
          << year << " hour " << h;
    }
    run->Period = 2;
    Write(12, [](int32_t j) { return "5 0 10 " + std::to_string(j + 1); });
    ASSERT_EQ(Load(), days * 24);
    for (int32_t h = 0; h < days * 24; ++h) {
      const year_month_day ymd{floor<std::chrono::days>(sys_time<hours>(first + hours(h)))};
      ASSERT_EQ(run->RealWorldData()[static_cast<size_t>(h)].speed,
                static_cast<float>(static_cast<unsigned>(ymd.month())))
          << year << " hour " << h;
    }
    run->RealWorldSheet().Definition.RealWorld.Speed = {1, 0, 0.0f, 80.0f};
  }
}

}  // namespace
