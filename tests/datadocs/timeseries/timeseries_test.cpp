/*
 * Feeds short text records to CTimeSeries, mostly through a string stream, and checks the public
 * fields the read leaves behind: samples, hour keys, bad counts per column, stored rows and the
 * error code. A typical test lets FreeLayout define the columns, overwrites single fields to
 * choose the date mode, averaging or preview rows, and then reads the whole text in one call.
 * Columns count from 1 and samples from 0, so m_values[3][0] is the third column of the first
 * sample. The calendar test reads nothing and works directly on the date fields.
 */
#include "datadocs/timeseries/timeseries.h"

#include "platform/files.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Free-format columns with the given codes, ranges wide open.
void FreeLayout(CTimeSeries& ts, const std::vector<int32_t>& codes, float sampleTime = 60,
                int32_t timeLocation = 1, int32_t headers = 0) {
  // The definition must come first, because SetColumn refuses a column number beyond the count
  // given here. A failed ASSERT leaves only this helper, and the calling test then carries on with
  // an incomplete layout.
  ASSERT_TRUE(ts.SetDefinition(0, timeLocation, headers, 0, 1,
                               static_cast<int32_t>(codes.size()), 0, 0, sampleTime));
  for (size_t i = 0; i < codes.size(); ++i) {
    // Column number and token position are the same, so codes {4, 4, 0, 4} read tokens 1 to 4 in
    // order.
    const int32_t c = static_cast<int32_t>(i) + 1;
    // Directions are limited to 0 to 360. Other columns get limits of 1e20 either way, which
    // ordinary numbers never reach but infinity does.
    const bool direction = codes[i] == CTimeSeries::kDirection;
    ASSERT_TRUE(ts.SetColumn(c, c, 0, codes[i], direction ? 0.0f : -1e20f,
                             direction ? 360.0f : 1e20f));
  }
}

// The result is about the read as a whole: records with bad values still give true and show up in
// m_badCount, while a broken record structure gives false.
bool Read(CTimeSeries& ts, const std::string& text) {
  std::istringstream in(text);
  return ts.ReadStream(in);
}

// Year, month, day, hour, minute in separate columns, then the values.
std::vector<int32_t> DatedCodes(std::vector<int32_t> values) {
  // Five date columns come first, so the first value is column 6 and the second column 7; the
  // dated tests index m_values and m_badCount that way.
  std::vector<int32_t> codes = {CTimeSeries::kYear, CTimeSeries::kMonth, CTimeSeries::kDay,
                                CTimeSeries::kHour, CTimeSeries::kMinute};
  codes.insert(codes.end(), values.begin(), values.end());
  return codes;
}

TEST(TimeSeriesLayout, OutOfRangeValuesSetTheLayoutErrorAndLeaveNoColumns) {
  struct Case {
    int32_t timeLocation, headers, title, lines, columns, maxRecords, footers;
    float sample;
  };
  // Each case puts one argument outside its range and keeps the others valid, so a refusal can
  // only come from that argument. NAN has its own case because it compares false with everything,
  // and a plain "less than zero" test would let it through.
  for (const Case& c : {Case{3, 0, 0, 1, 1, 0, 0, 1}, Case{-1, 0, 0, 1, 1, 0, 0, 1},
                        Case{0, -1, 0, 1, 1, 0, 0, 1}, Case{0, 0, -1, 1, 1, 0, 0, 1},
                        Case{0, 0, 0, 0, 1, 0, 0, 1}, Case{0, 0, 0, 1, 0, 0, 0, 1},
                        Case{0, 0, 0, 1, 1, -1, 0, 1}, Case{0, 0, 0, 1, 1, 0, -1, 1},
                        Case{0, 0, 0, 1, 1, 0, 0, -1}, Case{0, 0, 0, 1, 1, 0, 0, NAN}}) {
    CTimeSeries ts;
    EXPECT_FALSE(ts.SetDefinition(0, c.timeLocation, c.headers, c.title, c.lines, c.columns,
                                  c.maxRecords, c.footers, c.sample));
    EXPECT_EQ(ts.m_nError, 15011);
    EXPECT_TRUE(ts.m_code.empty());
    // Reading without a layout is refused, not a crash.
    EXPECT_FALSE(Read(ts, "1 2 3\n"));
  }
  CTimeSeries ts;
  // The definition itself is valid here with two columns, so the refusal below comes from column
  // number 3 alone.
  ASSERT_TRUE(ts.SetDefinition(0, 0, 0, 0, 1, 2, 0, 0, 10));
  EXPECT_FALSE(ts.SetColumn(3, 1, 0, 4, 0, 1));
  EXPECT_EQ(ts.m_nError, 15011);
  EXPECT_EQ(ts.GetErrorText().empty(), false);
  // The text follows m_nError at the time of the call, so clearing the field is enough to get the
  // "no error" text.
  ts.m_nError = 0;
  EXPECT_EQ(ts.GetErrorText(), "There is no error in time series data");
}

TEST(TimeSeriesRecords, LengthLimitAndEightBitCharactersEndTheReadWithTheirMessage) {
  plat::ScopedScriptedMessages messages;
  // 999 characters and the line end: accepted; one more is refused.
  for (size_t length : {999u, 1000u}) {
    CTimeSeries ts;
    FreeLayout(ts, {4});
    // The record is written twice, which tells the outcomes apart: two samples when the length is
    // accepted, none when the first record already ends the read.
    const std::string line = "5" + std::string(length - 1, ' ') + "\r\n";
    const bool ok = Read(ts, line + line);
    EXPECT_EQ(ok, length == 999) << length;
    EXPECT_EQ(ts.m_nError, length == 999 ? 0 : 15012);
    EXPECT_EQ(ts.m_nSamples, length == 999 ? 2 : 0);
  }
  // Only the 1000-character pass may show a message; the accepted length must stay silent.
  ASSERT_EQ(messages->Messages().size(), 1u);
  // The message quotes the first 40 characters of the record, here the "5" and 39 blanks.
  EXPECT_EQ(messages->Messages()[0].text,
            "A record exists which exceeds the maximum length of 1000 characters.\n\nThe record "
            "starts :5" + std::string(39, ' ') + "\n\nPlease modify the file.");
  messages->Clear();
  CTimeSeries ts;
  FreeLayout(ts, {4});
  // The byte E9 lies above 127. The letter t is no hex digit, so it ends the escape before it and
  // stays a character of its own.
  EXPECT_FALSE(Read(ts, "1\n2 \xE9t\xE9\n3\n"));
  EXPECT_EQ(ts.m_nError, 15012);
  EXPECT_EQ(ts.m_nSamples, 1);  // what was read before the failure stays
  ASSERT_EQ(messages->Messages().size(), 1u);
  EXPECT_EQ(messages->Messages()[0].text.substr(0, 37), "Invalid characters exist in a record.");
}

TEST(TimeSeriesRecords, HeaderTitleAndJoinedLines) {
  CTimeSeries ts;
  FreeLayout(ts, {4, 4, 4}, 60, 1, 3);
  // Three header lines are skipped, but the second of them is kept as the title, without its line
  // end.
  ts.m_nTitleLine = 2;
  ts.m_nLinesPerRecord = 2;
  // Two lines make one record: "1 2" and "3" join to the tokens 1, 2, 3, and "4" and "5" to only
  // two tokens. The join has to keep the tokens apart, or the 2 and 3 would run together as 23.
  ASSERT_TRUE(Read(ts, "first\r\nMast 7 at 80 m\r\nthird\r\n1 2\r\n3\r\n4\n5\n"));
  EXPECT_EQ(ts.m_strTitle, "Mast 7 at 80 m");
  ASSERT_EQ(ts.m_nSamples, 2);
  EXPECT_FLOAT_EQ(ts.m_values[3][0], 3);
  EXPECT_FLOAT_EQ(ts.m_values[2][1], 5);
  EXPECT_FLOAT_EQ(ts.m_values[3][1], 0);  // fewer tokens than columns read as 0

  // A missing header line, and a missing continuation line.
  CTimeSeries short1;
  FreeLayout(short1, {4}, 60, 1, 3);
  EXPECT_FALSE(Read(short1, "a\nb\n"));
  EXPECT_EQ(short1.m_nError, 15012);
  CTimeSeries short2;
  FreeLayout(short2, {4});
  short2.m_nLinesPerRecord = 2;
  EXPECT_FALSE(Read(short2, "1\n2\n3\n"));
  EXPECT_EQ(short2.m_nError, 15012);
  EXPECT_EQ(short2.m_nSamples, 1);
}

TEST(TimeSeriesParsing, FreeTokensSkipEmptyFieldsAndIgnoredColumns) {
  CTimeSeries ts;
  FreeLayout(ts, {4, 4, 0, 4});
  // Sets column 4 again, now with a factor of 2 and an offset of 1. The offset is added before the
  // factor is applied; the other order would give 21 instead of 22.
  ASSERT_TRUE(ts.SetColumn(4, 4, 0, 4, -100, 100, 2.0f, 1.0f));
  // Comma, blank and tab all separate, and a run of separators counts as one, so the tokens are 1,
  // 2, skip, 10. The ignored third column still uses up "skip", which leaves the 10 for column 4.
  ASSERT_TRUE(Read(ts, "1,,2 skip\t10\n"));
  ASSERT_EQ(ts.m_nSamples, 1);
  EXPECT_FLOAT_EQ(ts.m_values[1][0], 1);
  EXPECT_FLOAT_EQ(ts.m_values[2][0], 2);
  EXPECT_TRUE(ts.m_values[3].empty());
  EXPECT_FLOAT_EQ(ts.m_values[4][0], 22);  // 2 x (10 + 1)
}

TEST(TimeSeriesParsing, FixedColumnsAndFixedDateFields) {
  CTimeSeries ts;
  ASSERT_TRUE(ts.SetDefinition(1, 1, 0, 0, 1, 6, 0, 0, 60));
  ts.m_nDateMode = 3;
  ts.m_nAveragingMode = 3;
  // In fixed format the two positions are the first and last character, counted from 1 and both
  // included: day in 1 to 2, month in 4 to 11. The limits of 0 and 0 have no effect on date
  // columns, since day 3 passes.
  ASSERT_TRUE(ts.SetColumn(1, 1, 2, CTimeSeries::kDay, 0, 0));
  ASSERT_TRUE(ts.SetColumn(2, 4, 11, CTimeSeries::kMonth, 0, 0));
  ASSERT_TRUE(ts.SetColumn(3, 13, 14, CTimeSeries::kYear, 0, 0));
  ASSERT_TRUE(ts.SetColumn(4, 16, 17, CTimeSeries::kHour, 0, 0));
  ASSERT_TRUE(ts.SetColumn(5, 19, 23, 4, 0, 50));
  ASSERT_TRUE(ts.SetColumn(6, 40, 45, 4, -1, 1));  // beyond the record: empty text, 0
  ASSERT_TRUE(Read(ts, "03 february 05 13  7.25\n04 12       99 14 99.00\n"));
  ASSERT_EQ(ts.m_nSamples, 1);
  // The key is year, month, day and hour written as one decimal number: 2005, 02, 03 and 13 give
  // 2005020313. It counts hours, so the minutes have no place in it.
  EXPECT_EQ(ts.m_keys[0], 2005020313);
  EXPECT_FLOAT_EQ(ts.m_values[5][0], 7.25f);
  EXPECT_FLOAT_EQ(ts.m_values[6][0], 0);
  EXPECT_EQ(ts.m_badCount[5], 1);  // 99 is beyond the maximum
  // The second record's date is good (99 becomes 1999 and the month may be a number), so only
  // column 5 is charged with the failure.
  EXPECT_EQ(ts.m_badCount[1], 0);
}

TEST(TimeSeriesParsing, YearsMonthsAndDateTexts) {
  CTimeSeries ts;
  // Two-digit years fall into the hundred years from this one: 60 becomes 1960, while 5 would be
  // 1905, before the start, and so becomes 2005.
  ts.m_nFirstYear = 1950;
  struct YearCase {
    int64_t value;
    bool ok;
    int32_t year;
  };
  // The last value does not fit into 32 bits, so it shows that the field is taken as a 64-bit
  // number and not cut down on the way in.
  for (const YearCase& c : {YearCase{5, true, 2005}, YearCase{60, true, 1960},
                            YearCase{2140, true, 2140}, YearCase{2141, false, 0},
                            YearCase{1949, false, 0}, YearCase{-4000000000LL, true, 2000}}) {
    // Cleared before each case, so that a refused year can be seen to leave the field untouched at
    // 0.
    ts.m_nYear = 0;
    EXPECT_EQ(ts.SetDateField(CTimeSeries::kYear, c.value), c.ok) << c.value;
    EXPECT_EQ(ts.m_nYear, c.year) << c.value;
  }
  EXPECT_FALSE(ts.SetTimeField(CTimeSeries::kHour, 25));
  // Hour 24 has to pass because records may stamp midnight as 24:00 of the day that ends; the
  // averaging moves it to hour 0 of the next day.
  EXPECT_TRUE(ts.SetTimeField(CTimeSeries::kHour, 24));
  EXPECT_FALSE(ts.SetTimeField(CTimeSeries::kSecond, -1));

  // Month tokens in a free column; a three-letter text in a date text must be a name.
  CTimeSeries months;
  FreeLayout(months, {CTimeSeries::kMonth, 4});
  // Names match in either case, short or in full, and numbers work too. Month 13 is the one record
  // of five that fails, and it counts against column 1.
  ASSERT_TRUE(Read(months, "Feb 1\nFEB 2\nfebruary 3\n13 4\n2 5\n"));
  EXPECT_EQ(months.m_nRecordsParsed, 4);
  EXPECT_EQ(months.m_badCount[1], 1);

  CTimeSeries text;
  FreeLayout(text, {CTimeSeries::kDateText, 4}, 60, 1);
  text.m_nDateMode = 2;
  text.m_nAveragingMode = 3;
  text.m_strDateMask = "DD/MMM/YYYY";
  // Start and end are character positions within the date text, counted from 1: in "07/Mar/2004"
  // the day is 1 to 2, the month 4 to 6 and the year 8 to 11.
  text.m_nDayStart = 1, text.m_nDayEnd = 2;
  text.m_nMonthStart = 4, text.m_nMonthEnd = 6;
  text.m_nYearStart = 8, text.m_nYearEnd = 11;
  text.m_nDateWidth = 11;
  ASSERT_TRUE(Read(text, "07/Mar/2004 1\n07/XYZ/2004 2\n07/03/2004 3\n7/Mar/2004 4\n"));
  // "03/" is no month name, and the short date ends before the year.
  ASSERT_EQ(text.m_nSamples, 1);
  // There is no time column, so the hour part of the key is 00.
  EXPECT_EQ(text.m_keys[0], 2004030700);
  EXPECT_EQ(text.m_badCount[1], 3);
}

TEST(TimeSeriesTimes, TimeTextOfFreeColumnIsPaddedToTheMask) {
  CTimeSeries ts;
  FreeLayout(ts, {CTimeSeries::kDateText, CTimeSeries::kTimeText, 4}, 60, 1);
  ts.m_nDateMode = 2;
  ts.m_nTimeMode = 2;
  ts.m_nAveragingMode = 3;
  ts.m_nYearStart = 1, ts.m_nYearEnd = 4, ts.m_nMonthStart = 5, ts.m_nMonthEnd = 6;
  ts.m_nDayStart = 7, ts.m_nDayEnd = 8;
  // The mask is four characters wide, so "930" is filled up to "0930" and gives 9:30. Unpadded,
  // the hour field would take "93".
  ts.m_strTimeMask = "HHMM";
  ts.m_nHourStart = 1, ts.m_nHourEnd = 2, ts.m_nMinuteStart = 3, ts.m_nMinuteEnd = 4;
  ts.m_nTimeWidth = 4;
  // A row count above zero turns the read into a preview that fills m_recordTable and m_valueTable
  // instead of averaging.
  ts.m_nRowsToStore = 5;
  ASSERT_TRUE(Read(ts, "20040307 930 1\n20040307 1445 2\n"));
  ASSERT_EQ(ts.m_nRecordsParsed, 2);
  EXPECT_EQ((ts.m_recordTable[0]), (std::array<int32_t, 6>{2004, 3, 7, 9, 30, 0}));
  EXPECT_EQ((ts.m_recordTable[1]), (std::array<int32_t, 6>{2004, 3, 7, 14, 45, 0}));
  // The value table is one flat array, row by row, with three entries per record here. Row 1,
  // entry 2 is the third column of the second record; unlike m_values, its columns count from 0.
  EXPECT_FLOAT_EQ(ts.m_valueTable[1 * 3 + 2], 2);
  EXPECT_EQ(ts.m_nSamples, 0);  // a row read makes no samples
}

// Hourly averaging of dated records: the time location moves each record by half a sample
// period before it is put into its clock hour.
TEST(TimeSeriesAveraging, TimeLocationMovesRecordsIntoTheirHours) {
  struct Case {
    int32_t location;
    std::vector<int32_t> keys;
    std::vector<float> means;
  };
  std::string records;
  for (int m = 0; m < 60; m += 10)
    records += "2004 6 1 10 " + std::to_string(m) + " " + std::to_string(m) + "\n";
  // Half of the 10-minute period is 5 minutes. Location 0 (stamp at the beginning) moves 10:00 to
  // 10:05 and 10:50 to 10:55, all in hour 10, mean 25. Location 2 (stamp at the end) moves 10:00
  // back to 9:55, so 0 stands alone in hour 9 and 10 to 50 average 30. Location 1 moves nothing.
  for (const Case& c : {Case{0, {2004060110}, {25}}, Case{2, {2004060109, 2004060110}, {0, 30}},
                        Case{1, {2004060110}, {25}}}) {
    CTimeSeries ts;
    FreeLayout(ts, DatedCodes({4}), 10, c.location);
    ts.m_nDateMode = 1;
    ts.m_nAveragingMode = 3;
    ASSERT_TRUE(Read(ts, records));
    ASSERT_EQ(ts.m_nSamples, static_cast<int32_t>(c.keys.size())) << c.location;
    for (size_t k = 0; k < c.keys.size(); ++k) {
      EXPECT_EQ(ts.m_keys[k], c.keys[k]);
      EXPECT_FLOAT_EQ(ts.m_values[6][k], c.means[k]);
    }
  }
  // 23:58 with 10-minute samples stamped at their beginning falls into the next day, and
  // 24:00 with the stamp in the middle is midnight of the next year.
  CTimeSeries late;
  FreeLayout(late, DatedCodes({4}), 10, 0);
  late.m_nDateMode = 1;
  late.m_nAveragingMode = 3;
  // Both records meet in the same hour: 23:58 moves to 00:03, and 24:00 is first 00:00 of the next
  // day and then 00:05. The carry has to run through day, month and year.
  ASSERT_TRUE(Read(late, "2002 12 31 23 58 1\n2002 12 31 24 0 2\n"));
  ASSERT_EQ(late.m_nSamples, 1);
  EXPECT_EQ(late.m_keys[0], 2003010100);
  CTimeSeries midnight;
  FreeLayout(midnight, DatedCodes({4}), 60, 1);
  midnight.m_nDateMode = 1;
  midnight.m_nAveragingMode = 3;
  ASSERT_TRUE(Read(midnight, "2002 12 31 24 0 2\n"));
  EXPECT_EQ(midnight.m_keys[0], 2003010100);
}

TEST(TimeSeriesAveraging, DirectionsAverageAsVectorsAndOnlyConsecutiveHoursShareASample) {
  CTimeSeries ts;
  FreeLayout(ts, DatedCodes({4, CTimeSeries::kDirection}), 10, 1);
  ts.m_nDateMode = 1;
  ts.m_nAveragingMode = 3;
  // 350 and 10 degrees must average to north; a plain mean would give 180. The last record goes
  // back to hour 10 after hour 11.
  ASSERT_TRUE(Read(ts, "2004 6 1 10 0 4 350\n2004 6 1 10 10 6 10\n2004 6 1 11 0 5 90\n"
                       "2004 6 1 10 20 7 270\n"));
  ASSERT_EQ(ts.m_nSamples, 3);
  const float d = ts.m_values[7][0];
  // A mean at north may come out just above 0 or just below 360 through rounding, so both ends are
  // accepted.
  EXPECT_TRUE(d < 1e-3f || d > 360 - 1e-3f) << d;
  EXPECT_FLOAT_EQ(ts.m_values[6][0], 5);
  EXPECT_NEAR(ts.m_values[7][1], 90, 1e-4);
  EXPECT_EQ(ts.m_keys[2], 2004060110);  // hour 10 again opens a sample of its own
  EXPECT_NEAR(ts.m_values[7][2], 270, 1e-4);
}

TEST(TimeSeriesAveraging, WithoutDatesEveryRecordIsASampleAndArraysGrowInSteps) {
  CTimeSeries ts;
  FreeLayout(ts, {4});
  std::string text;
  // One record more than 25000, so the arrays have to grow during the read. They end up larger
  // than the number of samples, which is why m_nSamples and not the array size says how many
  // entries count.
  for (int i = 0; i < 25001; ++i) text += std::to_string(i % 97) + "\n";
  ASSERT_TRUE(Read(ts, text));
  ASSERT_EQ(ts.m_nSamples, 25001);
  EXPECT_EQ(ts.m_nCapacity, 30000);
  // Without dates the key is just the record's number, counted from 1.
  EXPECT_EQ(ts.m_keys[0], 1);
  EXPECT_EQ(ts.m_keys[25000], 25001);
  EXPECT_FLOAT_EQ(ts.m_values[1][25000], 25000 % 97);
  EXPECT_EQ(ts.m_nEmpty, 0);
}

TEST(TimeSeriesAveraging, NonFiniteValuesMakeTheirColumnBad) {
  CTimeSeries ts;
  FreeLayout(ts, DatedCodes({4, CTimeSeries::kDirection}), 60, 1);
  ts.m_nDateMode = 1;
  ts.m_nAveragingMode = 3;
  // NaN compares false with both limits, so a plain range check would not stop it; 1e400 is too
  // large for a double. One bad value drops its whole record, so of five hours only 14:00 is left.
  ASSERT_TRUE(Read(ts, "2004 6 1 10 0 nan 90\n2004 6 1 11 0 5 NaN\n2004 6 1 12 0 inf 10\n"
                       "2004 6 1 13 0 1e400 10\n2004 6 1 14 0 6 20\n"));
  EXPECT_EQ(ts.m_badCount[6], 3);
  EXPECT_EQ(ts.m_badCount[7], 1);
  ASSERT_EQ(ts.m_nSamples, 1);
  for (size_t c : {6u, 7u})
    for (int32_t s = 0; s < ts.m_nSamples; ++s) EXPECT_TRUE(std::isfinite(ts.m_values[c][s]));
}

TEST(TimeSeriesAveraging, NumberedRecordsBeyondTheKeyRangeAreDropped) {
  CTimeSeries ts;
  FreeLayout(ts, {4}, 60, 0);
  ts.m_nDateMode = 4;
  ts.m_nAveragingMode = 3;
  // Keys are 32-bit numbers that end at 2147483647. The last hour of 2147 gives 2147123123 and
  // still fits; the next hour would need 2148010100, so the other three records are dropped.
  ts.m_nStartYear = 2147, ts.m_nStartMonth = 12, ts.m_nStartDay = 31, ts.m_nStartHour = 23;
  // Stamped at the beginning of the hour: the first record's sample is 23:00 to 24:00.
  ASSERT_TRUE(Read(ts, "1\n2\n3\n4\n"));
  ASSERT_EQ(ts.m_nSamples, 1);
  EXPECT_EQ(ts.m_keys[0], 2147123123);
  EXPECT_EQ(ts.m_nRecordsParsed, 1);

  CTimeSeries numbered;
  FreeLayout(numbered, {4}, 30, 1);
  numbered.m_nDateMode = 4;
  numbered.m_nAveragingMode = 3;
  numbered.m_nStartYear = 2004, numbered.m_nStartMonth = 2, numbered.m_nStartDay = 28;
  numbered.m_nStartHour = 23;
  // The stamps are 23:00, 23:30, 0:00 and 0:30, two to an hour, with means 2 and 6. 2004 is a leap
  // year, so the day after 28 February is the 29th.
  ASSERT_TRUE(Read(numbered, "1\n3\n5\n7\n"));
  ASSERT_EQ(numbered.m_nSamples, 2);
  EXPECT_EQ(numbered.m_keys[0], 2004022823);
  EXPECT_EQ(numbered.m_keys[1], 2004022900);
  EXPECT_FLOAT_EQ(numbered.m_values[1][1], 6);
}

// Records without dates are numbered from the start date and time, one sample time each,
// by their place in the file: the stored rows of a preview show those dates (as stamped,
// before the time location), and a bad record keeps its time in both reads, so that the
// records after it keep theirs.
TEST(TimeSeriesAveraging, NumberedRecordsTakeTheirDatesFromTheirPlaceInTheFile) {
  auto numbered = [](CTimeSeries& ts, int32_t rows) {
    FreeLayout(ts, {4}, 30, 0);
    ts.m_nDateMode = 4;
    ts.m_nAveragingMode = 3;
    // The row count decides what the read does with the same records: above zero it stores them as
    // stamped, at zero it averages them by the hour.
    ts.m_nRowsToStore = rows;
    ts.m_nStartYear = 2004, ts.m_nStartMonth = 2, ts.m_nStartDay = 28;
    ts.m_nStartHour = 23, ts.m_nStartMinute = 0;
  };
  CTimeSeries rows;
  numbered(rows, 10);
  ASSERT_TRUE(Read(rows, "1\n2\n3\n4\n5\n"));
  ASSERT_EQ(rows.m_nRecordsParsed, 5);
  using Stamp = std::array<int32_t, 6>;
  const Stamp stamps[5] = {{2004, 2, 28, 23, 0, 0}, {2004, 2, 28, 23, 30, 0},
                           {2004, 2, 29, 0, 0, 0},  {2004, 2, 29, 0, 30, 0},
                           {2004, 2, 29, 1, 0, 0}};
  for (size_t r = 0; r < 5; ++r) EXPECT_EQ(rows.m_recordTable[r], stamps[r]) << r;

  CTimeSeries gap;
  numbered(gap, 10);
  ASSERT_TRUE(Read(gap, "1\n2\nnan\n4\n5\n"));
  // The stored rows close up over the bad third record, so row 2 holds the fourth record, still
  // with its own time of 0:30.
  ASSERT_EQ(gap.m_nRecordsParsed, 4);
  EXPECT_EQ(gap.m_recordTable[2], stamps[3]);
  EXPECT_EQ(gap.m_recordTable[3], stamps[4]);

  // Averaged by the hour with the stamps at the samples' beginnings: 23:00 holds 1 and 2,
  // the bad 00:00 record leaves 00:30 alone in its hour, and 01:00 stays apart.
  CTimeSeries hours;
  numbered(hours, 0);
  ASSERT_TRUE(Read(hours, "1\n2\nnan\n4\n5\n"));
  // The size is asserted before the first three keys are taken out below, since fewer samples
  // would make that range meaningless.
  ASSERT_EQ(hours.m_nSamples, 3);
  EXPECT_EQ((std::vector<int32_t>(hours.m_keys.begin(), hours.m_keys.begin() + 3)),
            (std::vector<int32_t>{2004022823, 2004022900, 2004022901}));
  EXPECT_FLOAT_EQ(hours.m_values[1][0], 1.5f);
  EXPECT_FLOAT_EQ(hours.m_values[1][1], 4.0f);
  EXPECT_FLOAT_EQ(hours.m_values[1][2], 5.0f);
}

TEST(TimeSeriesParsing, RecordShorterThanTheStartColumnIsBadInEveryColumn) {
  CTimeSeries ts;
  FreeLayout(ts, {4, 4, 4});
  ts.m_nStartColumn = 5;
  // The first four characters are skipped, so "xxxx1 2 3" reads as 1, 2, 3, while "abc" ends
  // before character 5. The short record is counted as bad and the read goes on.
  ASSERT_TRUE(Read(ts, "abc\nxxxx1 2 3\n"));
  // Entry 0 belongs to no column and stays 0.
  EXPECT_EQ(ts.m_badCount, (std::vector<int32_t>{0, 1, 1, 1}));
  ASSERT_EQ(ts.m_nSamples, 1);
  EXPECT_FLOAT_EQ(ts.m_values[1][0], 1);
}

TEST(TimeSeriesScan, CountsRecordsBadValuesAndRecordsOutOfOrder) {
  CTimeSeries ts;
  FreeLayout(ts, DatedCodes({4}), 60, 1);
  ts.m_nDateMode = 1;
  ts.m_nScanOnly = 1;
  // The second 10:00 counts as out of order because a time must be later than the one before it,
  // and 9:00 after 11:00 is the second case.
  ASSERT_TRUE(Read(ts, "2004 6 1 10 0 1\n2004 6 1 10 0 2\n2004 6 1 11 0 x\n2004 6 1 9 0 3\n"
                       "2004 13 1 12 0 4\n2004 6 1 12 0 5\n"));
  EXPECT_EQ(ts.m_nRecordsRead, 6);
  EXPECT_EQ(ts.m_nRecordsParsed, 5);  // "x" reads as 0 and passes; month 13 fails
  EXPECT_EQ(ts.m_nOutOfOrder, 2);
  EXPECT_EQ(ts.m_badCount[2], 1);
  EXPECT_EQ(ts.m_nSamples, 0);
  EXPECT_EQ(ts.m_nEmpty, 1);
}

TEST(TimeSeriesFiles, AFileThatCannotBeOpenedGivesTheOpenFailureCause) {
  qvtest::TempDir dir;
  CTimeSeries ts;
  // The layout is complete, so the refusal below can only come from opening the file.
  FreeLayout(ts, {4});
  EXPECT_FALSE(ts.ReadData(dir / "missing.txt"));
  EXPECT_EQ(ts.m_nError, plat::CauseFileNotFound);
  CTimeSeries found;
  FreeLayout(found, {4});
  dir.Write("DATA.TXT", "1\r\n2\r\n");
  ASSERT_TRUE(found.ReadData(dir / "data.txt"));  // found whatever the case
  EXPECT_EQ(found.m_nSamples, 2);
}

// Days added through the day serial against std::chrono's calendar, for every date the
// files can hold.
TEST(TimeSeriesCalendar, AddDaysAgreesWithTheGregorianCalendar) {
  using namespace std::chrono;
  CTimeSeries ts;
  // Mismatches are counted and checked once at the end, as about 88,000 dates with four steps each
  // could otherwise flood the output.
  int failures = 0;
  for (sys_days day = sys_days(year(1900) / 1 / 1); day <= sys_days(year(2140) / 12 / 31);
       day += days(1)) {
    const year_month_day ymd(day);
    // Steps of -1 and 1 cross month and year ends. 59 days from 1 January lands on 1 March, or on
    // 29 February in a leap year. At the ends of the range the steps lead into 1899 and 2142,
    // which must be right too.
    for (int d : {-1, 1, 59, 366}) {
      ts.m_nYear = static_cast<int>(ymd.year());
      ts.m_nMonth = static_cast<int>(static_cast<unsigned>(ymd.month()));
      ts.m_nDay = static_cast<int>(static_cast<unsigned>(ymd.day()));
      ts.AddDays(d);
      const year_month_day want(day + days(d));
      if (ts.m_nYear != static_cast<int>(want.year()) ||
          ts.m_nMonth != static_cast<int>(static_cast<unsigned>(want.month())) ||
          ts.m_nDay != static_cast<int>(static_cast<unsigned>(want.day())))
        ++failures;
    }
  }
  EXPECT_EQ(failures, 0);
  // Neither 1900 nor 2100 is a leap year, so 29 February does not exist there and the date fields
  // become -1 instead of a nearby day.
  for (int y : {1900, 2100}) {
    ts.m_nYear = y, ts.m_nMonth = 2, ts.m_nDay = 29;
    ts.AddDays(1);
    EXPECT_EQ(ts.m_nYear, -1);
    EXPECT_EQ(ts.m_nDay, -1);
  }
  ts.m_nHour = 23, ts.m_nMinute = 50;
  // The result is the number of days to carry: 23:50 plus 20 minutes is 0:10 with carry 1, and 11
  // minutes back from there is 23:59 with carry -1.
  EXPECT_EQ(ts.AddMinutes(20), 1);
  EXPECT_EQ(ts.m_nHour, 0);
  EXPECT_EQ(ts.m_nMinute, 10);
  EXPECT_EQ(ts.AddMinutes(-11), -1);
  EXPECT_EQ(ts.m_nHour, 23);
  EXPECT_EQ(ts.m_nMinute, 59);
}

}  // namespace
