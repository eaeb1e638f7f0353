/*
 * Feeds short in-memory series through the data reader and compares the texts the wizard's last
 * page shows. A definition is built first and handed to the reader by pointer; OpenPreview or
 * OpenScan then fills its counters and records, and the summary functions turn these into a table,
 * a no-data message or a scan report. The variant flag changes headings and parameter names while
 * the reader's results stay the same. The year check stands apart and needs just a record count
 * and a year.
 */
#include "datadocs/timeseriesdefs/tssummary.h"

#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "platform/messagebox.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Free-format definition with four values a record: speed, direction, then a value accepted from 0
// to 100 in the temperature slot. No date column is set, so times are counted from the start date.
// The tests spoil single columns of such records to get known error counts.
CTimeSeriesDefinition Free() {
  CTimeSeriesDefinition d;
  d.Info.NoOfParameters = 4;
  d.DateFree.DateStart = {2001, 1, 1};
  d.Params[kTSVel1].Position = 1;
  d.Params[kTSDir].Position = 2;
  d.Params[kTSTemp] = {3, 0, 0.0f, 100.0f, 1.0f, 0.0f};
  return d;
}

TEST(TimeSeriesSummary, TableOfBothVariantsWithScaledWidths) {
  plat::ScopedScriptedMessages messages;
  CTimeSeriesDefinition d = Free();
  std::string text;
  // More records than the 100 rows the table holds, with the speed equal to the row number up to
  // row 19.
  for (int i = 0; i < 250; ++i) text += std::to_string(i % 20) + " 180 50 1\n";
  CQVMcpTSData s(&d);
  std::istringstream in(text);
  ASSERT_TRUE(s.OpenPreview(in, "MAST.TXT"));
  const CTSSummaryList wind = MakeTSSummaryList(s, d, false, 1.5);
  EXPECT_EQ(wind.headers, (std::vector<std::string>{"Year", "Mon", "Day", "Hour", "Min", "Sec",
                                                    "Vel 1", "Dir", "Temp"}));
  // Base widths of 30, 25 and 50 are scaled by 1.5 and rounded one by one: 37.5 becomes 38.
  EXPECT_EQ(wind.widths, (std::vector<int>{45, 38, 38, 38, 38, 38, 75, 75, 75}));
  ASSERT_EQ(wind.rows.size(), 100u);
  EXPECT_EQ(wind.rows[3].back(), "50.00");
  // Records without dates show theirs: the start date, an hour a record.
  EXPECT_EQ((std::vector<std::string>(wind.rows[3].begin(), wind.rows[3].begin() + 6)),
            (std::vector<std::string>{"2001", "1", "1", "3", "0", "0"}));
  // Row 99 is 99 hours after the start: four days and three hours, so January 5 at 3.
  EXPECT_EQ((std::vector<std::string>(wind.rows[99].begin(), wind.rows[99].begin() + 4)),
            (std::vector<std::string>{"2001", "1", "5", "3"}));
  EXPECT_EQ(wind.rows[3][6], "3.00");
  // The same records in the other variant: the hour is a running count, and the temperature slot
  // appears as the sun.
  const CTSSummaryList rw = MakeTSSummaryList(s, d, true, 1.0);
  EXPECT_EQ(rw.headers, (std::vector<std::string>{"Hour", "Vel", "Dir", "Sun"}));
  EXPECT_EQ(rw.widths, (std::vector<int>{50, 50, 50, 50}));
  EXPECT_EQ(rw.rows[7], (std::vector<std::string>{"7", "7.00", "180.00", "50.00"}));
}

TEST(TimeSeriesSummary, NoValidDataNamesTheWorstParameter) {
  plat::ScopedScriptedMessages messages;
  CTimeSeriesDefinition d = Free();
  CQVMcpTSData s(&d);
  std::istringstream in("1 2 500 0\n1 2 600 0\n");
  // Both third values exceed 100. The preview still opens, with no record parsed, and a
  // free-format message names the parameter by its number.
  ASSERT_TRUE(s.OpenPreview(in, "MAST.TXT"));
  EXPECT_EQ(s.m_nRecordsParsed, 0);
  EXPECT_EQ(TSNoValidDataMessage(s, false, false),
            "No valid data was found.\n\nThe most errors were in parameter 3\n");
  EXPECT_TRUE(MakeTSSummaryList(s, d, false, 1.0).rows.empty());

  CTimeSeriesDefinition f;
  f.Info.FixedFormat = 1;
  // First and last character of year, month and day, counted from 1 and inclusive: 1-4, 6-7 and
  // 9-10 in the lines below.
  f.DateFixed.DateP1 = {1, 6, 9};
  f.DateFixed.DateP2 = {4, 7, 10};
  f.Params[kTSVel1] = {12, 15, 0.0f, 80.0f, 1.0f, 0.0f};
  f.Params[kTSDir] = {0, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  f.Params[kTSTemp] = {18, 20, 0.0f, 100.0f, 1.0f, 0.0f};
  CQVMcpTSData dates(&f);
  // The letter makes the year unreadable, and the date gets the blame instead of a parameter.
  std::istringstream bad("20x1 01 05  12.5 050\n");
  ASSERT_TRUE(dates.OpenPreview(bad, "FIXED.TXT"));
  EXPECT_EQ(TSNoValidDataMessage(dates, false, true),
            "No valid data was found - problem may be the date/time");
  CQVMcpTSData sun(&f);
  std::istringstream high("2001 01 05  12.5 150\n");
  ASSERT_TRUE(sun.OpenPreview(high, "FIXED.TXT"));
  // One reader state gives both texts: the flag alone decides whether the slot is called sun or
  // temperature.
  EXPECT_EQ(TSNoValidDataMessage(sun, true, true),
            "No valid data was found.\n\nThe most errors were in parameter : Sun Visibility\n");
  EXPECT_EQ(TSNoValidDataMessage(sun, false, true),
            "No valid data was found.\n\nThe most errors were in parameter : Temperature\n");
}

TEST(TimeSeriesSummary, ScanReportCountsAndParametersNotRead) {
  plat::ScopedScriptedMessages messages;
  CTimeSeriesDefinition d = Free();
  d.DateFree.DateSpec = 1;
  // The year comes from column 4; month and day have no column.
  d.DateFree.DatePos = {0, 4, 0, 0};
  d.Params[kTSVel1].Position = 1;
  d.Info.NoOfParameters = 4;
  CQVMcpTSData s(&d);
  // The second record fails on its speed of 99, the third on its direction of 400, so one of three
  // is good and each of these parameters counts one bad value.
  std::istringstream in("5 180 50 2001\n99 180 50 2001\n5 400 50 2001\n");
  ASSERT_TRUE(s.OpenScan(in, "MAST.TXT"));
  const std::string wind = TSScanReport(s, d, false);
  // Searching backwards from position 0 can match only at the start, so this tests the report's
  // beginning.
  EXPECT_EQ(wind.rfind("Results from scanning all the data\n\nNumber of records :\t\t\t3\n"
                       "Number of records with good values :\t1\n"
                       "Number of records with bad values :\t2\n",
                       0),
            0u);
  EXPECT_NE(wind.find("Year :\t\t\t0\n"), std::string::npos);
  EXPECT_NE(wind.find("Wind speed 1 :\t\t1\n"), std::string::npos);
  EXPECT_NE(wind.find("Wind speed 2 :\t\tnot read\n"), std::string::npos);
  EXPECT_NE(wind.find("Direction :\t\t\t1\n"), std::string::npos);
  const std::string rw = TSScanReport(s, d, true);
  EXPECT_NE(rw.find("Parameter\tNumber of bad values     \nWind speed   :\t\t1\n"
                    "Direction :\t\t\t1\nSun visibility :\t\t0\n"),
            std::string::npos);
}

// The count is compared with hourly (8760 or 8784), daily (365 or 366) and monthly (12) totals. An
// empty text means that it fits the year, and the Gregorian rule makes 1900 and 2100 normal years.
TEST(TimeSeriesSummary, YearCheckByRecordsAndGregorianYears) {
  EXPECT_EQ(TSYearCheckMessage(8784, 2004), "");
  EXPECT_EQ(TSYearCheckMessage(8760, 2100), "");  // no leap year
  EXPECT_EQ(TSYearCheckMessage(365, 2004).rfind(
                "The number of records read are for 365 days in a year\n"
                "while the calculation is for a leap year (8784)\n\n"
                "The record for February 28 will be used for February 29\n",
                0),
            0u);
  EXPECT_EQ(TSYearCheckMessage(12, 2001),
            "The number of records read are for 12 months in a year.\n\n"
            "The records will be expanded to represent 8760 hours.");
  EXPECT_EQ(TSYearCheckMessage(100, 2004),
            "The number of records read from the data = 100\n"
            "and does not equal 8784 for the year 2004.\n\n"
            "The number of records must be 8760 or 8784 for hourly data,\n"
            "365 or 366 for daily data, or 12 for monthly data.\n\n"
            "Scan All Data (top right) to check the records.");
  // Leap-year data in a normal year loses a day, the reverse of the 365-day case, where February
  // 28 is used twice.
  EXPECT_NE(TSYearCheckMessage(8784, 2001).find("February 29 will be removed."), std::string::npos);
  EXPECT_NE(TSYearCheckMessage(366, 1900).find("normal year (8760)"), std::string::npos);
}

}  // namespace
