// The result listing's texts over a small hand-made set of results.
#include "flicker/shaderesults.h"

#include "datadocs/layout/qvobjectlist.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/layout/qvwindow.h"
#include "flicker/calc/shadowcalc.h"

#include <memory>

#include <gtest/gtest.h>

TEST(ShadeDayText, DatesAndDayNumbers) {
  struct Case {
    int32_t day;
    bool date;
    int32_t year;
    const char* text;
  } cases[] = {
      {60, true, 2024, " 29-02"}, {60, true, 2025, " 01-03"}, {366, true, 2024, " 31-12"},
      {1, true, 2025, " 01-01"},  {60, false, 2024, "    60"}, {365, true, 1900, " 31-12"},
      {60, true, 2000, " 29-02"}, {60, true, 1900, " 01-03"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDayText(c.day, c.date, c.year), c.text) << c.day << " " << c.year;
}

TEST(ShadeDayText, TimesAreTruncatedToTheSecond) {
  EXPECT_EQ(ShadeTimeText(13.9999), "13:59:59");
  EXPECT_EQ(ShadeTimeText(0.5), "00:30:00");
  EXPECT_EQ(ShadeTimeText(17.75), "17:45:00");
}

TEST(ShadeShutdown, ColumnLinesAndEventLines) {
  const CShadow e(32, 32, 10.25, 10.75, 50);
  EXPECT_EQ(ShutdownColumnLine("%d%m;%B%b;%E%e"), "DayMonth;BeginHoursMinutes;EndHoursMinutes");
  EXPECT_EQ(ShutdownEventLine("%d%m;%B%b;%E%e", e, 2015, 8.0, 17.0), "0102;1015;1046");
  EXPECT_EQ(ShutdownColumnLine("%%d"), "%d");
  EXPECT_EQ(ShutdownEventLine("%%d", e, 2015, 8.0, 17.0), "%d");
  // A user's own "@@" stays as typed.
  EXPECT_EQ(ShutdownEventLine("@@%d;%%d", e, 2015, 8.0, 17.0), "@@01;%d");
  EXPECT_EQ(ShutdownColumnLine("@@%d;%%d"), "@@Day;%d");
  EXPECT_EQ(ShutdownEventLine("%d-%m-%y %Y;%R:%r;%S:%s|%B:%b|%E:%e", e, 2015, 7.9999, 16.5),
            "01-02-15 2015;07:59;16:30|10:15|10:46");
  EXPECT_EQ(ShutdownColumnLine("%d-%m;%R:%r;%S:%s;%Y%y"),
            "Day-Month;SunriseHours:Minutes;SunsetHours:Minutes;YearYear");
}

TEST(ShadePageHeader, TimeStampIsReordered) {
  EXPECT_EQ(ShadePageHeader("Sample", "KSMP001", "Flicker", "05-Mar-2025 14:07:09"),
            (std::vector<std::string>{"Project  : Sample", "Run Name : KSMP001",
                                      "Title    : Flicker", "Time     : 14:07:09, 05 Mar 2025",
                                      " "}));
  EXPECT_EQ(ShadePageHeader("P", "R", "T", "short")[3], "Time     : ");
}

namespace {

// Two houses (the second without windows), one window at house 1, two turbines.
struct ShadeSummaries : ::testing::Test {
  void SetUp() override {
    ShadowHouse h1;
    h1.ident = 1, h1.easting = 412000, h1.northing = 5612000;
    h1.firstWindow = h1.lastWindow = 0, h1.windowCount = 1;
    h1.windows = std::make_unique<CQVObjectList>();
    auto w = std::make_unique<CQVWindow>();
    w->m_nEasting = 5, w->m_nNorthing = -3, w->m_fWidth = 1.5f, w->m_fDepth = 1.2f;
    w->m_fHeight = 4, w->m_fTilt = 0, w->m_fDirection = 225;
    h1.windows->Add(std::move(w));
    ShadowHouse h2;
    h2.ident = 2, h2.easting = 413000, h2.northing = 5613000;
    calc.m_Terrain.m_Houses.push_back(std::move(h1));
    calc.m_Terrain.m_Houses.push_back(std::move(h2));
    calc.m_Terrain.m_Turbines.push_back({7, 411000, 5611000});
    calc.m_Terrain.m_Turbines.push_back({8, 411500, 5611500});
    calc.m_nWindows = 1, calc.m_nHouses = 2, calc.m_nTurbines = 2;
    Fill(calc.m_grpWindows, 1);
    Fill(calc.m_grpHouses, 2);
    Fill(calc.m_grpTurbineHouses, 2);
  }
  static void Fill(CQVShadowGroup& g, int32_t n) {
    g.SetCount(n);
    for (int32_t i = 0; i < n; ++i) {
      g.m_pEventDays[i] = 40 + i, g.m_pEventMax[i] = 0.5f, g.m_pEventMean[i] = 0.25f;
      g.m_pEventTotal[i] = 12.5f;
      g.m_pMergedDays[i] = 30 + i, g.m_pMergedMaxDay[i] = 0.75f, g.m_pMergedMeanDay[i] = 0.375f;
      g.m_pMergedTotal[i] = 11.25f, g.m_pMergedReal[i] = 3.5f;
    }
  }
  CQVShadowCalc calc;
};

}  // namespace

TEST_F(ShadeSummaries, ByWindowNeverShowsRealDataForEvents) {
  const std::vector<std::string> events = ShadeSummaryLines(calc, 0, 1, true);
  ASSERT_EQ(events.size(), 7u);
  EXPECT_EQ(events[0], "SUMMARY OF EVENT SHADOW TIMES ON EACH WINDOW FOR ALL TURBINES");
  EXPECT_EQ(events[6], "  1/  1|  412005| 5611997|  1.5|  1.2|  4.0|   225.0|  0.0|   40| 0.50| 0.25|  12.50");
  const std::vector<std::string> days = ShadeSummaryLines(calc, 0, 0, true);
  EXPECT_EQ(days[0], "SUMMARY OF MERGED SHADOW TIMES ON EACH WINDOW FOR ALL TURBINES");
  EXPECT_EQ(days[2], " House/ |Easting|Northing|Width|Depth|Height|Degrees |Tilt |Days  |Max |Mean  |Total  |Total");
  EXPECT_EQ(days[6], "  1/  1|  412005| 5611997|  1.5|  1.2|  4.0|   225.0|  0.0|   30| 0.75| 0.38|  11.25|   3.50");
  EXPECT_EQ(ShadeSummaryLines(calc, 0, 0, false)[5],
            "        |       |        |  (m)  |(m)  |(m)   |     |      |      |day  |day");
  EXPECT_EQ(ShadeSummaryLineCount(calc, 0), 7);
}

TEST_F(ShadeSummaries, ByHouseSkipsHousesWithoutWindows) {
  const std::vector<std::string> lines = ShadeSummaryLines(calc, 1, 0, false);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "SUMMARY OF MERGED SHADOW TIMES ON EACH HOUSE FROM ALL TURBINES", " ",
                       "  House |Easting|Northing  |Days   |Max  |Mean  |Total",
                       "        |       |           |per |hours |hours  |hours",
                       "        |       |          |year   |per   |per",
                       "        |       |          |       |day   |day",
                       "      1|  412000| 5612000|    30|  0.75|  0.38|  11.25"}));
  EXPECT_EQ(ShadeSummaryLineCount(calc, 1), 7);
}

TEST_F(ShadeSummaries, ByTurbineListsEveryTurbine) {
  const std::vector<std::string> lines = ShadeSummaryLines(calc, 2, 1, true);
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "SUMMARY OF EVENT SHADOW TIMES FROM EACH TURBINE ON ALL HOUSES");
  EXPECT_EQ(lines[2], "Turbine |Easting|Northing  |Days   |Max  |Mean  |Total");
  EXPECT_EQ(lines[5], "        |       |          |     |event |event");
  EXPECT_EQ(lines[7], "      8|  411500| 5611500|    41|  0.50|  0.25|  12.50");
  EXPECT_EQ(ShadeSummaryLines(calc, 2, 0, true)[7],
            "      8|  411500| 5611500|    31|  0.75|  0.38|  11.25|   3.50");
  EXPECT_EQ(ShadeSummaryLineCount(calc, 2), 8);
}

TEST(ShadeSiteChecks, TimeZoneReferencePointAndZeros) {
  CQVProject p;
  p.GetMapRegion().SetRegion(400000, 5600000, 420000, 5620000);
  p.m_nReferenceEast = 410000, p.m_nReferenceNorth = 5610000;
  const std::string zone =
      "The difference between the longitude and time zone is greater than 2 hours.\n\nContinue?";
  const std::string far =
      "The project long/lat reference point is more than 50km from the centre of the site region."
      "\n\nContinue?";
  struct Case {
    double lon;
    int32_t east, north;
    std::vector<std::string> questions;
  } cases[] = {
      {-2.5, 410000, 5610000, {}},
      {37.6, 410000, 5610000, {zone}},
      {22.5, 410000, 5610000, {}},
      {-37.6, 410000, 5610000, {zone}},
      {0, 460000, 5610000, {}},
      {0, 460001, 5610000, {far}},
      {0, 410000, 5559999, {far}},
      {0, 0, 5610000,
       {far, "The project long/lat reference point easting is zero should normally be inside the "
             "site region.\n\nContinue?"}},
      {0, 410000, 0,
       {far, "The project long/lat reference point northing is zero and should normally be inside "
             "the site region.\n\nContinue?"}},
  };
  for (const Case& c : cases) {
    p.m_dLongitude = c.lon, p.m_nReferenceEast = c.east, p.m_nReferenceNorth = c.north;
    EXPECT_EQ(ShadeSiteQuestions(p), c.questions) << c.lon << " " << c.east << " " << c.north;
  }
}
