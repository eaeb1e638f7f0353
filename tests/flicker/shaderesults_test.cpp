// The result listing's texts over a small hand-made set of results.
#include "flicker/shaderesults.h"

#include "datadocs/layout/qvobjectlist.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/layout/qvwindow.h"
#include "flicker/calc/shadowcalc.h"

#include <memory>

#include <gtest/gtest.h>

TEST(ShadeDayText, DatesAndDayNumbers) {
  // Day 60 tells leap years apart: 31 + 29 = 60 is 29 February, in other years it is 1 March. 1900
  // divides by 100 but not by 400 and has no leap day, while 2000 has one. Dates and day numbers
  // are both six characters wide, which keeps the table columns in line.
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
  // 13.9999 h is 13:59:59.64, which rounding would turn into 14:00:00.
  EXPECT_EQ(ShadeTimeText(13.9999), "13:59:59");
  EXPECT_EQ(ShadeTimeText(0.5), "00:30:00");
  EXPECT_EQ(ShadeTimeText(17.75), "17:45:00");
}

TEST(ShadeShutdown, ColumnLinesAndEventLines) {
  // Day 32 of 2015 is 1 February; the event runs from 10:15 to 10:45.
  const CShadow e(32, 32, 10.25, 10.75, 50);
  EXPECT_EQ(ShutdownColumnLine("%d%m;%B%b;%E%e"), "DayMonth;BeginHoursMinutes;EndHoursMinutes");
  // The end is given a minute on: 10.75 h is 10:45 and prints as 1046, while the beginning prints
  // its own minute, 1015.
  EXPECT_EQ(ShutdownEventLine("%d%m;%B%b;%E%e", e, 2015, 8.0, 17.0), "0102;1015;1046");
  EXPECT_EQ(ShutdownColumnLine("%%d"), "%d");
  // A doubled percent sign gives a single one, and the d after it must not be taken for the day
  // code.
  EXPECT_EQ(ShutdownEventLine("%%d", e, 2015, 8.0, 17.0), "%d");
  // A user's own "@@" stays as typed.
  EXPECT_EQ(ShutdownEventLine("@@%d;%%d", e, 2015, 8.0, 17.0), "@@01;%d");
  EXPECT_EQ(ShutdownColumnLine("@@%d;%%d"), "@@Day;%d");
  // Sunrise at 7.9999 h is cut to 07:59 and sunset at 16.5 h prints as 16:30; neither gets the
  // extra minute of the event's end.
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
  // A stamp too short to take apart leaves the time empty, but its line stays in the header.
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
    // A window's position is an offset from its house, so the listings show 412000 + 5 = 412005
    // and 5612000 - 3 = 5611997.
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
    // House 2 gets results as well, so when a listing leaves it out the reason is its lack of
    // windows and not a row of zeros.
    Fill(calc.m_grpHouses, 2);
    Fill(calc.m_grpTurbineHouses, 2);
  }
  // Event and merged values differ in every column, so a listing that reads the wrong set fails.
  // The day counts also grow with the entry, which tells the second turbine (41 and 31 days) from
  // the first (40 and 30).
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
  // The second argument picks the grouping (0 windows, 1 houses, 2 turbines), the third events (1)
  // or merged times (0), and the last asks for the real-world column. Events ignore that last one;
  // merged times end with the extra 3.50.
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
  // Six lines of title and headings and one window make 7. The count is not told whether events or
  // merged times are listed, so both need headings of the same height.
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
  // Again six lines and one row, as the count has to leave out house 2 just as the listing does.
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
  // The centre of this region is 410000, 5610000, the point from which the distances in the cases
  // are measured.
  p.GetMapRegion().SetRegion(400000, 5600000, 420000, 5620000);
  p.m_nReferenceEast = 410000, p.m_nReferenceNorth = 5610000;
  const std::string zone =
      "The difference between the longitude and time zone is greater than 2 hours.\n\nContinue?";
  const std::string far =
      "The project long/lat reference point is more than 50km from the centre of the site region."
      "\n\nContinue?";
  // At 15 degrees an hour, 22.5 degrees is 1.5 hours and passes, while 37.6 is about 2.5 hours and
  // asks, east or west. The distance limit is exclusive: 460000 is exactly 50 km from the centre
  // and passes, 460001 asks. A zero coordinate is also far away, so it brings two questions, the
  // distance first.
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
    // One project serves all the cases, so each sets all three values and nothing carries over
    // from the case before.
    p.m_dLongitude = c.lon, p.m_nReferenceEast = c.east, p.m_nReferenceNorth = c.north;
    EXPECT_EQ(ShadeSiteQuestions(p), c.questions) << c.lon << " " << c.east << " " << c.north;
  }
}

namespace {

// The summaries' results with one event of turbine 7 on the window (day 32 of 2015, 10.25
// to 10.75 h, cover 40 %, real-data factor 0.5); turbine 8 casts none.
struct ShadeDetails : ShadeSummaries {
  void SetUp() override {
    // GoogleTest calls only this override, so the base has to be called by hand, and first: it
    // sizes the groups whose merged lists are filled below.
    ShadeSummaries::SetUp();
    calc.AllocateResults(1, 2, 2);
    Fill(calc.m_grpTurbineWindows, 2);
    const CShadow event(32, 32, 10.25, 10.75, 40, 0.5);
    // Entry 0 is the pair of window 1 and turbine 7. The entry of turbine 8 is not set, and its
    // row shows zeros.
    calc.m_pDays[0] = 3, calc.m_pMaxHours[0] = 0.5f, calc.m_pMeanHours[0] = 0.25f;
    calc.m_pTotalHours[0] = 1.5f, calc.m_pRealHours[0] = 0.75f;
    // The same event goes into several lists because the listings do not share one: events by
    // window read this list, merged times those of the groups. An event missing from one list is
    // missing only from the listings that read it.
    calc.m_pShadows[0].AddTail(event);
    // Only the days and the total are set for the house, so its listing shows 0.00 for maximum and
    // mean.
    calc.m_pHouseDays[0] = 3, calc.m_pHouseTotalHours[0] = 1.5f;
    calc.m_pHouseShadows[0].AddTail(event);
    calc.m_grpWindows.m_pMergedLists[0].AddTail(event);
    calc.m_grpHouses.m_pMergedLists[0].AddTail(event);
    calc.m_grpTurbineHouses.m_pMergedLists[0].AddTail(event);
    // The sun times are the same all year, so the shutdown list shows 07:30 and 17:15 whichever
    // day the event falls on.
    calc.m_dSunrise.assign(366, 7.5);
    calc.m_dSunset.assign(366, 17.25);
    choice.year = 2015;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    // The choice is read at each call, so a test can change one field and ask for the texts again.
    // The table flag is dropped here and has to be checked on the lines themselves.
    for (const ShadeLine& l : ShadeDetailedLines(calc, choice)) out.push_back(l.text);
    return out;
  }
  ShadeListingChoice choice;
};

}  // namespace

TEST_F(ShadeDetails, ByWindowListsEveryTurbineWithTheWindowsTotals) {
  // The tens of the type pick the content (1 statistics, 2 events, 3 merged times) and the units
  // the grouping (0 window, 1 house, 2 turbine).
  choice.type = 10;
  choice.turbine = 2;  // ignored by the statistics listings
  EXPECT_EQ(Texts(), (std::vector<std::string>{
                         "SHADOW TIMES ON EACH WINDOW", " ",
                         " House/ |Easting|Northing |Width |Depth|Height|Degrees   |Tilt",
                         " Window |       |         |      |     |         |from  |angle",
                         "        |       |           |(m)   |(m)   |(m)  |North  |     ",
                         "  1/  1|  412005| 5611997|   1.5|   1.2|   4.0| 225.00|   0.00", " ",
                         "Turbine |Easting|Northing  |Days   |Max  |Mean  |Total",
                         "        |       |           |per |hours |hours  |event",
                         "        |       |          |year   |per   |per  |hours",
                         "        |       |          |     |event |event",
                         "      7|  411000| 5611000|     3|  0.50|  0.25|   1.50",
                         "      8|  411500| 5611500|     0|  0.00|  0.00|   0.00",
                         " Total,mean,max of events|||  40|  0.50|  0.25|  12.50",
                         " Total,mean,max per day|||    30|  0.75|  0.38|  11.25"}));
  // The title and each block's first blank are plain; the rest are table lines.
  const std::vector<ShadeLine> lines = ShadeDetailedLines(calc, choice);
  EXPECT_FALSE(lines[0].table);
  EXPECT_FALSE(lines[1].table);
  EXPECT_TRUE(lines[6].table);
  // (turbines + 12) per window, and the title.
  EXPECT_EQ(lines.size(), 15u);
  choice.realWorld = true;
  const std::vector<std::string> real = Texts();
  EXPECT_EQ(real[7], "Turbine |Easting|Northing  |Days   |Max  |Mean  |Total  |Total");
  // The real-world column comes last, so the columns before it read the same with and without it.
  EXPECT_EQ(real[11], "      7|  411000| 5611000|     3|  0.50|  0.25|   1.50|   0.75");
  EXPECT_EQ(real[14], " Total,mean,max per day|||    30|  0.75|  0.38|  11.25|   3.50");
}

TEST_F(ShadeDetails, EventsAndMergedTimesWithDatesOrDayNumbers) {
  choice.type = 30;
  choice.realWorld = true;
  choice.showDate = true;
  std::vector<std::string> lines = Texts();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "MERGED SHADOW TIMES ON EACH WINDOW DUE TO ALL TURBINES");
  EXPECT_EQ(lines[2], " House/ |Easting|Northing  |Date|Start Time |End Time |Duration| Duration |Real Data |% Cover");
  // The event lasts 30 minutes; the real-data factor 0.5 makes the second duration 15. The end
  // prints as 10:45:00 here, without the minute that the shutdown list adds.
  EXPECT_EQ(lines[5],
            "  1/  1|  412005| 5611997| 01-02  |10:15:00 |10:45:00 |00:30:00 |00:15:00 |    0.500 |  40.00");
  choice.realWorld = false;
  choice.showDate = false;
  choice.type = 20;
  choice.house = 1;
  lines = Texts();
  EXPECT_EQ(lines[0], "SHADOW TIMES ON HOUSE  1");
  EXPECT_EQ(lines[7], " ");
  EXPECT_EQ(lines[8], "Turbine |Easting|Northing   |Day|Start Time |End Time |Duration |% Cover");
  EXPECT_EQ(lines.back(), "      7|  411000| 5611000|    32  |10:15:00 |10:45:00 |00:30:00 |  40.00");
  // A window without shadow says so; turbine 8 casts none.
  calc.m_pShadows[0].RemoveAll();
  EXPECT_EQ(Texts().back(), "There are no shadows cast on this window");
  choice.type = 22;
  choice.turbine = 2;
  lines = Texts();
  EXPECT_EQ(lines[0], "SHADOW TIMES FROM TURBINE  8");
  // By turbine, one more line follows the message, so it is the last but one; by window it was the
  // last.
  EXPECT_EQ(lines.end()[-2], "There are no shadows cast by this turbine");
}

TEST_F(ShadeDetails, TheShutdownListTakesItsFormatPerTurbine) {
  choice.type = 32;
  choice.shutdown = true;
  // No format has been set, so the built-in one is used. Each turbine has its own block: turbine 7
  // gets a column line and its events, turbine 8 only the message, with no column line.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"MERGED SHADOW TIMES FROM EACH TURBINE ON ALL HOUSES", " ",
                                               "Turbine 7", "DayMonth;BeginHoursMinutes;EndHoursMinutes",
                                               "0102;1015;1046", " ", "Turbine 8", " ",
                                               "There are no shadows cast by this turbine", " "}));
  choice.shutdownFormat = "%d-%m;%R:%r;%S:%s;%B:%b;%E:%e";
  EXPECT_EQ(Texts()[4], "01-02;07:30;17:15;10:15;10:46");
  // Without the switch, the merged times of the turbine.
  choice.shutdown = false;
  const std::vector<std::string> merged = Texts();
  EXPECT_EQ(merged[3], "      7|  411000| 5611000");
  EXPECT_EQ(merged[7], "      7|  411000| 5611000|    32  |10:15:00 |10:45:00 |00:30:00 |  40.00");
}

TEST_F(ShadeDetails, ByTurbineListsEveryWindowAndByHouseItsTurbines) {
  choice.type = 12;
  choice.house = 2;  // ignored: every window of every house
  const std::vector<std::string> turbine = Texts();
  // (windows + 10) per turbine, and the title.
  ASSERT_EQ(turbine.size(), 23u);
  EXPECT_EQ(turbine[5], " House/ |Easting|Northing  |Days   |Max  |Mean  |Total");
  EXPECT_EQ(turbine[9], "  1/  1|  412005| 5611997|     3|  0.50|  0.25|   1.50");
  EXPECT_EQ(turbine[10], " Total,mean,max of events|||  40|  0.50|  0.25|  12.50");
  choice.type = 11;
  // House 2 has to be deselected here, since this listing is by house and that one has no windows
  // to show.
  choice.house = 0;
  const std::vector<std::string> house = Texts();
  // The house without windows gives no block.
  ASSERT_EQ(house.size(), 15u);
  EXPECT_EQ(house[3], "      1|  412000| 5612000");
  EXPECT_EQ(house[5], "SUMMARY OF MERGED SHADOW TIMES FROM EACH TURBINE ON ALL HOUSES");
  // The days and the total are the house's own values; maximum and mean were left unset in SetUp.
  EXPECT_EQ(house[11], "      7|  411000| 5611000|     3|  0.00|  0.00|   1.50");
}
