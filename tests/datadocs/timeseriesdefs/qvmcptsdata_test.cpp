/*
 * Checks how a time series definition turns into a column layout and how text records are read
 * through that layout. The first test drives CTimeSeries directly with masks and column calls; the
 * others fill a CTimeSeriesDefinition, hand it to CQVMcpTSData and read from string streams. A
 * record limit above 0, as in a preview, leaves its results in m_recordTable and m_valueTable,
 * while limit 0 leaves whole series in m_keys and m_values. Columns count from 1 and records from
 * 0, and column 0 stands for a parameter that is not read. Failures show in the return value, in
 * m_nError and in the collected message texts.
 */
#include "datadocs/timeseriesdefs/qvmcptsdata.h"

#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The stream ends with this call, so whatever a test checks afterwards must already have been read
// into the tables of t.
bool Preview(CQVMcpTSData& t, const std::string& text) {
  std::istringstream in(text);
  return t.OpenPreview(in, "MAST.TXT");
}

// The table is stored record by record, m_nColumns values each. With 4 columns, record 1 and
// column 4 give index 1 * 4 + 4 - 1 = 7. Column must be at least 1: 0 would land on the last value
// of the record before, or in front of the table for record 0.
float Row(const CQVMcpTSData& t, int32_t r, int32_t column) {
  return t.m_valueTable[static_cast<size_t>(r) * static_cast<size_t>(t.m_nColumns) +
                        static_cast<size_t>(column) - 1];
}

TEST(TimeSeriesLayout, DateAndTimeMasksGivePositionsAndWidths) {
  struct Case {
    const char* mask;
    std::array<int32_t, 6> positions;  // first part start, end, second ..., third ...
    int32_t width;
  };
  // Positions are 1-based characters within the text and inclusive at both ends. In DD/MMM/YYYY
  // the day takes 1 to 2, the month 4 to 6 and the year 8 to 11, so the width is 11. Lower-case
  // letters work as well, and a part that the mask lacks, like year and day in MMM, keeps 0 for
  // start and end.
  for (const Case& c : {Case{"DD/MMM/YYYY", {8, 11, 4, 6, 1, 2}, 11},
                        Case{"YYMMDD", {1, 2, 3, 4, 5, 6}, 6},
                        Case{"yyyy/mm/dd", {1, 4, 6, 7, 9, 10}, 10},
                        Case{"MMM", {0, 0, 1, 3, 0, 0}, 3}}) {
    CTimeSeries t;
    ASSERT_TRUE(t.SetDefinition(0, 0, 0, 0, 1, 3, 0, 0, 60.0f));
    ASSERT_TRUE(t.SetDateText(1, c.mask));
    EXPECT_EQ((std::array<int32_t, 6>{t.m_nYearStart, t.m_nYearEnd, t.m_nMonthStart,
                                      t.m_nMonthEnd, t.m_nDayStart, t.m_nDayEnd}),
              c.positions)
        << c.mask;
    EXPECT_EQ(t.m_nDateWidth, c.width) << c.mask;
    EXPECT_EQ(t.m_nDateMode, 2);
    EXPECT_EQ(t.m_code[1], CTimeSeries::kDateText);
  }
  CTimeSeries t;
  ASSERT_TRUE(t.SetDefinition(0, 0, 0, 0, 1, 3, 0, 0, 60.0f));
  // The colon takes character 3, which puts the minutes at 4 to 5; without an SS part the seconds
  // stay 0, 0.
  ASSERT_TRUE(t.SetTimeText(2, "HH:MM"));
  EXPECT_EQ((std::array<int32_t, 6>{t.m_nHourStart, t.m_nHourEnd, t.m_nMinuteStart,
                                    t.m_nMinuteEnd, t.m_nSecondStart, t.m_nSecondEnd}),
            (std::array<int32_t, 6>{1, 2, 4, 5, 0, 0}));
  EXPECT_EQ(t.m_nTimeWidth, 5);
  // Columns beyond the record fail; column 0 is no column and no error.
  EXPECT_FALSE(t.SetFreeColumn(0, 4, CTimeSeries::kValue, 1, 1, 0));
  EXPECT_EQ(t.m_nError, CTimeSeries::kErrLayout);
  // Cleared by hand so that the error of the failed call above does not carry over into the next
  // calls.
  t.m_nError = 0;
  EXPECT_TRUE(t.SetDateColumns(1, 0, 0, 0));
  // A start character of 0 means the column is absent: the call succeeds and the code of column 3
  // stays 0.
  EXPECT_TRUE(t.SetFixedColumn(3, 0, 5, CTimeSeries::kValue, 0, 1, 1, 0));
  EXPECT_EQ(t.m_code[3], 0);
  // It is enough that one of the two calls fails. If SetFixedDate returns false, SetFixedTime is
  // not called at all.
  EXPECT_FALSE(t.SetFixedDate(1, 4, 5, 6, 7, 8) && t.SetFixedTime(9, 10, 0, 0, 0, 0));
}

// A free-format record of four columns: date text, time text, speed and direction. DateSpec and
// TimeSpec of 2 go with a text in one column and its mask, so just the first entry of DatePos and
// TimePos is filled.
CTimeSeriesDefinition MastText() {
  CTimeSeriesDefinition d;
  d.Info.NoOfParameters = 4;
  d.DateFree.DateSpec = 2;
  d.DateFree.DatePos = {1, 0, 0, 0};
  d.DateFree.DateDefn = "YYYY/MM/DD";
  d.DateFree.TimeSpec = 2;
  d.DateFree.TimePos = {2, 0, 0, 0};
  // The test data also has the three-digit time 930, which must come out as 9 hours 30 minutes, as
  // 0930 would.
  d.DateFree.TimeDefn = "HHMM";
  d.Params[kTSVel1].Position = 3;
  d.Params[kTSDir].Position = 4;
  return d;
}

TEST(TimeSeriesLayout, PreviewReadsDateTextsAndAppliesTheHalfBin) {
  plat::ScopedScriptedMessages messages;
  CTimeSeriesDefinition d = MastText();
  // With this representation half of DirRepUnits, here 15 degrees, is added to every direction
  // read.
  d.Other.DirRepresentation = 1;
  d.Other.DirRepUnits = 30.0f;
  CQVMcpTSData t(&d);
  ASSERT_TRUE(Preview(t, "2001/01/01 930 5.5 345\r\n2001/01/01 1030 6.5 330\r\n"));
  ASSERT_EQ(t.m_nRecordsParsed, 2);
  EXPECT_EQ(t.m_recordTable[0], (std::array<int32_t, 6>{2001, 1, 1, 9, 30, 0}));
  EXPECT_EQ(t.m_recordTable[1][3], 10);
  EXPECT_FLOAT_EQ(Row(t, 0, 3), 5.5f);
  EXPECT_FLOAT_EQ(Row(t, 0, 4), 0.0f);    // 345 + 15 wraps to 0
  EXPECT_FLOAT_EQ(Row(t, 1, 4), 345.0f);  // 330 + 15
  EXPECT_EQ(t.m_paramColumns[kTSVel1], 3);
  EXPECT_EQ(t.m_paramColumns[kTSDir], 4);
  EXPECT_TRUE(messages->Texts().empty());

  // A column beyond the record fails the set-up with its message.
  d.Params[kTSTemp].Position = 5;
  CQVMcpTSData beyond(&d);
  EXPECT_FALSE(Preview(beyond, "2001/01/01 930 5.5 345\r\n"));
  EXPECT_EQ(beyond.m_nError, CTimeSeries::kErrLayout);
  ASSERT_EQ(messages->Texts().size(), 1u);
  // rfind with position 0 can match at the very start alone, so this tests the beginning of the
  // text and leaves the rest of the message open.
  EXPECT_EQ(messages->Texts()[0].rfind("Error setting up data\n\n", 0), 0u);
}

TEST(TimeSeriesLayout, StartDateStampsRecordsAndScanCounts) {
  plat::ScopedScriptedMessages messages;
  CTimeSeriesDefinition d;
  d.Info.NoOfParameters = 2;
  // The records carry no date of their own: record n is stamped with this start plus n times
  // SampleTime, which is in minutes.
  d.DateFree.DateStart = {2002, 1, 1};
  d.Info.SampleTime = 60.0f;
  CQVMcpTSData t(&d);
  ASSERT_TRUE(t.SetupLayout(0));  // hourly samples of wind speed 1 and direction
  std::istringstream hourly("5 10\n6 20\n7 30\n");
  ASSERT_TRUE(t.ReadStream(hourly));
  ASSERT_EQ(t.m_nSamples, 3);
  // A key is the decimal number YYYYMMDDHH, so 2 a.m. on 1 January 2002 is 2002010102. It fits
  // int32_t up to the year 2147. The comparison stops after the three samples, since the container
  // may be longer.
  EXPECT_EQ(std::vector<int32_t>(t.m_keys.begin(), t.m_keys.begin() + 3),
            (std::vector<int32_t>{2002010100, 2002010101, 2002010102}));
  // m_values is indexed by column first, from 1, and then by sample, from 0: this is the direction
  // of the third record.
  EXPECT_FLOAT_EQ(t.m_values[2][2], 30.0f);

  CQVMcpTSData scan(&d);
  // The second record breaks the speed range and the third the direction range. Each counts as
  // read but not as parsed, and adds one to m_badCount of the column at fault.
  std::istringstream in("5 10\n99 20\n7 400\n");
  ASSERT_TRUE(scan.OpenScan(in, "MAST.TXT"));
  EXPECT_EQ(scan.m_nRecordsRead, 3);
  EXPECT_EQ(scan.m_nRecordsParsed, 1);
  EXPECT_EQ(scan.m_badCount[1], 1);
  EXPECT_EQ(scan.m_badCount[2], 1);

  qvtest::TempDir dir;
  CQVMcpTSData missing(&d);
  EXPECT_FALSE(missing.OpenPreview(dir / "NONE.TXT"));
  ASSERT_FALSE(messages->Texts().empty());
  EXPECT_EQ(messages->Texts().back().rfind("Error opening file :\n\n" + (dir / "NONE.TXT"), 0), 0u);
}

TEST(TimeSeriesLayout, FixedFormatLimitedAndFullColumns) {
  CTimeSeriesDefinition d;
  d.Info.FixedFormat = 1;
  // DateP1 holds the first and DateP2 the last characters of year, month and day: 1 to 4, 6 to 7
  // and 9 to 10.
  d.DateFixed.DateP1 = {1, 6, 9};
  d.DateFixed.DateP2 = {4, 7, 10};
  d.Params[kTSVel1] = {13, 17, 0.0f, 80.0f, 1.0f, 0.0f};
  d.Params[kTSDir] = {19, 21, 0.0f, 360.0f, 1.0f, 0.0f};
  CQVMcpTSData limited(&d);
  ASSERT_TRUE(limited.SetupLayout(0));
  // In the reduced set the direction comes straight after the first speed, in columns 7 and 8. The
  // full set below keeps a column for every parameter, used or not, so the direction, fifth in
  // order, moves to 7 + 4 = 11.
  EXPECT_EQ(limited.m_nColumns, 13);
  EXPECT_EQ(limited.m_paramColumns[kTSVel1], 7);
  EXPECT_EQ(limited.m_paramColumns[kTSDir], 8);
  EXPECT_EQ(limited.m_start[8], 19);
  EXPECT_EQ(limited.m_code[8], CTimeSeries::kDirection);
  CQVMcpTSData full(&d);
  ASSERT_TRUE(full.SetupLayout(100));
  EXPECT_EQ(full.m_paramColumns[kTSDir], 11);
  EXPECT_EQ(full.m_code[8], 0);  // wind speed 2 has no start character
  // The blanks matter, as values are cut out by character: 12.50 must fill 13 to 17 and 270 must
  // fill 19 to 21.
  std::istringstream in("2001 01 05  12.50 270\n");
  ASSERT_TRUE(full.OpenPreview(in, "FIXED.TXT"));
  ASSERT_EQ(full.m_nRecordsParsed, 1);
  EXPECT_EQ(full.m_recordTable[0][2], 5);
  EXPECT_FLOAT_EQ(Row(full, 0, 7), 12.5f);
  EXPECT_FLOAT_EQ(Row(full, 0, 11), 270.0f);
}

TEST(TimeSeriesLayout, RealWorldRecordsRepeatAValueOutOfItsRange) {
  plat::ScopedScriptedMessages messages;
  CTimeSeriesDefinition d;
  d.Info.NoOfParameters = 3;
  d.Params[kTSVel1] = {1, 0, 0.0f, 80.0f, 2.0f, 0.0f};
  d.Params[kTSDir] = {2, 0, 0.0f, 360.0f, 1.0f, 0.0f};
  d.Params[kTSTemp] = {3, 0, 0.0f, 100.0f, 1.0f, 0.0f};
  CQVMcpTSData t(&d);
  std::vector<std::array<float, 3>> out;
  std::istringstream in("1 10 50\n2 20 60\n3 30 70\n4 40 80\n5 400 90\n6 60 100\n");
  // Six records are offered and five asked for, so the last line is left out of the result.
  EXPECT_EQ(t.LoadRealWorldRecords(in, 5, 1, 2, 3, &out), 5);
  ASSERT_EQ(out.size(), 5u);
  // The speed scale of 2 turns 1 into 2; the other two columns have scale 1.
  EXPECT_EQ(out[0], (std::array<float, 3>{2.0f, 10.0f, 50.0f}));
  // Direction 400 lies above its maximum of 360, so the 40 of the record before is repeated. Speed
  // and temperature still come from the fifth record itself.
  EXPECT_EQ(out[4], (std::array<float, 3>{10.0f, 40.0f, 90.0f}));
  qvtest::TempDir dir;
  EXPECT_EQ(t.LoadRealWorldRecords(dir / "NONE.TXT", 5, 1, 2, 3, &out), 0);
  EXPECT_GT(t.m_nError, 0);
  EXPECT_LT(t.m_nError, 10000);
}


// A mast file of two lines per record: date, time and the two speeds on the first line,
// deviations, direction, temperature and pressure on the second.
CTimeSeriesDefinition TwoLineMast() {
  CTimeSeriesDefinition d;
  // NoofRecords is the number of lines that make up one record, and NoOfParameters counts the
  // columns of both lines together: 4 + 5 = 9.
  d.Info.NoofRecords = 2;
  d.Info.NoOfParameters = 9;
  d.DateFree.DateSpec = 2;
  d.DateFree.DatePos = {1, 0, 0, 0};
  d.DateFree.DateDefn = "YYYY/MM/DD";
  d.DateFree.TimeSpec = 2;
  d.DateFree.TimePos = {2, 0, 0, 0};
  d.DateFree.TimeDefn = "HHMM";
  d.DateFree.TimeLocation = 1;
  d.Other.UnitsVel = 2;
  // Numbering runs on across the line break, so the second line starts at column 5 and its
  // direction is column 7.
  const std::array<int32_t, kTSParameters> at{3, 4, 5, 6, 7, 8, 9};
  for (int i = 0; i < kTSParameters; ++i) {
    d.Params[static_cast<size_t>(i)].Position = at[static_cast<size_t>(i)];
    // The wide limit lets the pressures of about 1000 pass the range check.
    d.Params[static_cast<size_t>(i)].Maximum = i == kTSDir ? 360.0f : 2000.0f;
  }
  return d;
}

constexpr const char* kTwoLineMast =
    "2001/03/01 0000 5.0 6.0\r\n0.5 0.6 90 10 1000\r\n"
    "2001/03/01 0100 7.0 8.0\r\n0.7 0.8 180 11 1001\r\n"
    "2001/03/01 0200 9.0 9.5\r\n0.9 1.0 270 12 1002\r\n";

// The wind analysis opens its site and met series for every record with the reduced set;
// its summary page opens the same definition for 100 records with all seven parameters.
TEST(TimeSeriesLayout, ReducedAndFullSetsOfATwoLineRecord) {
  plat::ScopedScriptedMessages messages;
  const CTimeSeriesDefinition d = TwoLineMast();
  struct Case {
    int32_t limit, useSpeed, useDirection, all;
    std::array<int32_t, kTSParameters> columns;
  };
  // With limit 0, the first speed and the direction are mapped, each if its own flag is set.
  // Either m_nAllParameters or a limit above 0 brings in all seven. A mapped parameter keeps its
  // position in the record, so the direction is at 7 even when nothing between is read.
  for (const Case& c : {Case{0, 1, 1, 0, {3, 0, 0, 0, 7, 0, 0}},
                        Case{0, 1, 0, 0, {3, 0, 0, 0, 0, 0, 0}},
                        Case{0, 0, 1, 0, {0, 0, 0, 0, 7, 0, 0}},
                        Case{0, 1, 1, 1, {3, 4, 5, 6, 7, 8, 9}},
                        Case{100, 1, 1, 0, {3, 4, 5, 6, 7, 8, 9}}}) {
    SCOPED_TRACE(::testing::Message() << c.limit << c.useSpeed << c.useDirection << c.all);
    CQVMcpTSData t(&d);
    // The three flags must be set before Open, because Open sets up the layout from them.
    t.m_nUseSpeed = c.useSpeed;
    t.m_nUseDirection = c.useDirection;
    t.m_nAllParameters = c.all;
    std::istringstream in(kTwoLineMast);
    ASSERT_TRUE(t.Open(in, "MAST.TXT", c.limit));
    EXPECT_EQ(t.m_nLinesPerRecord, 2);
    EXPECT_EQ(t.m_paramColumns, c.columns);
    EXPECT_EQ(t.GetSpeedSlot(), c.columns[kTSVel1]);
    EXPECT_EQ(t.GetDirectionSlot(), c.columns[kTSDir]);
    EXPECT_EQ(t.GetVelUnits(), 2);
    EXPECT_EQ(t.m_nRecordsParsed, 3);
    if (c.limit > 0) {
      EXPECT_EQ(t.m_recordTable[1], (std::array<int32_t, 6>{2001, 3, 1, 1, 0, 0}));
      EXPECT_FLOAT_EQ(Row(t, 1, 8), 11.0f);
      EXPECT_FLOAT_EQ(Row(t, 2, 9), 1002.0f);
      continue;
    }
    ASSERT_EQ(t.m_nSamples, 3);
    EXPECT_EQ(std::vector<int32_t>(t.m_keys.begin(), t.m_keys.begin() + 3),
              (std::vector<int32_t>{2001030100, 2001030101, 2001030102}));
    const std::array<float, kTSParameters> second{7.0f, 8.0f, 0.7f, 0.8f, 180.0f, 11.0f, 1001.0f};
    for (size_t i = 0; i < kTSParameters; ++i) {
      if (c.columns[i] == 0) continue;
      EXPECT_NEAR(t.m_values[static_cast<size_t>(c.columns[i])][1], second[i], 1e-3) << i;
    }
  }
  EXPECT_TRUE(messages->Texts().empty());

  // Read one line per record, the second lines fail their dates and the first lines have
  // no direction (an empty token is 0).
  CTimeSeriesDefinition single = d;
  single.Info.NoofRecords = 1;
  CQVMcpTSData t(&single);
  std::istringstream in(kTwoLineMast);
  ASSERT_TRUE(t.Open(in, "MAST.TXT", 0));
  ASSERT_EQ(t.m_nSamples, 3);
  // The six lines now count as six records; the three deviation lines are rejected under column 1,
  // where the date is expected.
  EXPECT_EQ(t.m_badCount[1], 3);
  EXPECT_FLOAT_EQ(t.m_values[7][1], 0.0f);

  // A definition bound to nothing answers 0; a negative time location fails the set-up.
  CQVMcpTSData unbound;
  EXPECT_EQ(unbound.GetVelUnits(), 0);
  EXPECT_EQ(unbound.GetSpeedSlot(), 0);
  CTimeSeriesDefinition before = d;
  before.DateFree.TimeLocation = -1;
  CQVMcpTSData early(&before);
  std::istringstream again(kTwoLineMast);
  EXPECT_FALSE(early.Open(again, "MAST.TXT", 0));
  EXPECT_EQ(early.m_nError, CTimeSeries::kErrLayout);
}

}  // namespace
