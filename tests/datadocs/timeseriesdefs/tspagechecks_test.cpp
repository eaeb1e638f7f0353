/*
 * Drives the wizard's page checks and page order as plain functions on the definition structs,
 * with no window involved. A check returns a problem that holds a message and the id of the field
 * to focus, and that converts to false when the page may be left. The column checks take the
 * number of values per record as their upper bound, so it has to be known first: NextFromInfo
 * stores it in the sheet data, together with the format, while it picks the next page.
 */
#include "datadocs/timeseriesdefs/tspagechecks.h"

#include "datadocs/timeseriesdefs/tsdefinition.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeSeriesPages, StartDateIsCheckedOnlyWithoutADateInTheRecord) {
  struct Case {
    std::array<int32_t, 3> date;
    const char* message;
    // Ids run on from kIdcTSDateStart in the order year, month, day; 0 goes with an accepted date.
    int control;
  };
  // 2000 is divisible by 400 and has a February 29; 1900 is not and has none. The last case is
  // wrong in all three parts and expects the year's message, so the year is judged before month
  // and day.
  for (const Case& c : {Case{{2001, 2, 28}, "", 0},
                        Case{{2000, 2, 29}, "", 0},
                        Case{{2001, 2, 29}, "Invalid day specified for February", kIdcTSDateStart + 2},
                        Case{{2000, 2, 30}, "Invalid day specified for February in a leap year",
                             kIdcTSDateStart + 2},
                        Case{{1900, 2, 29}, "Invalid day specified for February", kIdcTSDateStart + 2},
                        Case{{2001, 4, 31}, "Invalid day specified for month", kIdcTSDateStart + 2},
                        Case{{2001, 1, 32}, "Invalid day - specify 1 to 31", kIdcTSDateStart + 2},
                        Case{{2001, 13, 1}, "Invalid month - specify 1 to 12", kIdcTSDateStart + 1},
                        Case{{999, 13, 40}, "Invalid year - specify 1000 to 3000", kIdcTSDateStart}}) {
    CTSDateFree page;
    page.DateStart = c.date;
    const CTSPageProblem p = CheckTSDateFree(page, 13);
    EXPECT_EQ(p.message, c.message) << c.date[0] << "-" << c.date[1] << "-" << c.date[2];
    EXPECT_EQ(p.control, c.control);
    page.DateSpec = 1;  // a date in the record: the start date is not looked at
    EXPECT_FALSE(CheckTSDateFree(page, 13));
  }
}

TEST(TimeSeriesPages, ColumnsAreLimitedByTheParametersPerRecord) {
  CTimeSeriesDefinition d;
  d.Info.NoOfParameters = 5;
  d.Params[kTSDir].Position = 6;
  CTSPageProblem p = CheckTSParams(d, false, 5);
  EXPECT_EQ(p.message, "Please enter an integer between 0 and 5.");
  EXPECT_EQ(p.control, kIdcTSPosition + int{kTSDir});
  d.Other.VelHeight1 = 10.0f;
  EXPECT_FALSE(CheckTSParams(d, true, 5));  // fixed format: characters up to 256
  d.Params[kTSDir].Position = 2;
  // The first speed has to be read, so its lower bound is 1, where the direction may be left out
  // with 0.
  d.Params[kTSVel1].Position = 0;
  EXPECT_EQ(CheckTSParams(d, false, 5).message, "Please enter an integer between 1 and 5.");
  d.Params[kTSVel1].Position = 1;
  // Reading a second speed makes its height mandatory.
  d.Params[kTSVel2].Position = 3;
  p = CheckTSParams(d, false, 5);
  EXPECT_EQ(p.message, "Please specify a height for the 2nd anemometer");
  EXPECT_EQ(p.control, kIdcTSHeight2);

  // Date columns: by the mode, either the part columns or the text column.
  CTSDateFree f;
  f.DateSpec = 1;
  // Slot 0 is the text column and slots 1 to 3 are the part columns. Column 6 in slot 3 exceeds
  // the 5 values and is refused, while 40 in slot 0 passes until DateSpec 2 brings that slot into
  // use.
  f.DatePos = {0, 1, 2, 6};
  EXPECT_EQ(CheckTSDateFree(f, 5).control, kIdcTSDateColumn + 3);
  f.DatePos = {40, 1, 2, 3};
  EXPECT_FALSE(CheckTSDateFree(f, 5));
  f.DateSpec = 2;
  EXPECT_EQ(CheckTSDateFree(f, 5).control, kIdcTSDateColumn);
  // The date column is valid again, so the start time is what fails: hour 25 lies past the limit
  // of 24.
  f.TimeSpec = 0;
  f.DatePos = {1, 0, 0, 0};
  f.TimeStart = {25, 0, 0};
  EXPECT_EQ(CheckTSDateFree(f, 5).message, "Please enter an integer between 0 and 24.");

  CTSRealWorld rw;
  rw.Speed.Position = 1;
  // The offsets count speed, direction, sun: column 4 of 3 is reported at offset 2, ahead of the
  // height that is still missing.
  rw.Sun.Position = 4;
  EXPECT_EQ(CheckTSParamsRW(rw, false, 3).control, kIdcTSRWPosition + 2);
  rw.Sun.Position = 3;
  EXPECT_EQ(CheckTSParamsRW(rw, false, 3).control, kIdcTSRWHeight);
  rw.Height = 10.0f;
  EXPECT_FALSE(CheckTSParamsRW(rw, false, 3));
}

TEST(TimeSeriesPages, RecordInformationRangesAndTheRealWorldVariantsHiddenFields) {
  CTSRecordInfo g;
  EXPECT_FALSE(CheckTSInfo(g, false));
  g.SampleTime = 0.0f;
  EXPECT_EQ(CheckTSInfo(g, false).control, kIdcTSSampleTime);
  EXPECT_FALSE(CheckTSInfo(g, true));
  // A user cannot correct a field the variant hides, so neither the zero sample time nor the zero
  // record count may hold the real-world page. The header count further down is checked in both
  // variants.
  g.NoofRecords = 0;
  EXPECT_FALSE(CheckTSInfo(g, true));
  EXPECT_EQ(CheckTSInfo(g, false).message, "Please enter an integer between 1 and 100.");
  g.NoOfHeaders = -1;
  EXPECT_EQ(CheckTSInfo(g, true).control, kIdcTSHeaders);
  CTSOther o;
  o.DirRepUnits = 400.0f;
  EXPECT_EQ(CheckTSUnits(o).message, "Please enter a number between 0 and 360.");
}

TEST(TimeSeriesPages, NextAndBackFollowTheFormatAndTheVariant) {
  CTimeSeriesSheetData wind;
  wind.Definition.Info.NoOfParameters = 7;
  EXPECT_EQ(NextFromInfo(wind), kTSPageDateFree);
  EXPECT_EQ(wind.ParametersPerRecord, 7);
  EXPECT_EQ(BackFromParams(wind), kTSPageDateFree);
  wind.Definition.Info.FixedFormat = 1;
  EXPECT_EQ(NextFromInfo(wind), kTSPageDateFixed);
  EXPECT_EQ(wind.FixedFormat, 1);
  EXPECT_EQ(BackFromParams(wind), kTSPageDateFixed);
  CTimeSeriesSheetData rw(true);
  rw.Definition.Info.FixedFormat = 1;
  EXPECT_EQ(NextFromInfo(rw), 1);  // the real-world parameters, whatever the format

  CTSDateFree f;
  // Parts out of range fall back to 2000, 1 and 1, not to the nearest limit: 5000 does not become
  // 3000.
  f.DateStart = {5000, 0, 40};
  FixStartDateForDisplay(f);
  EXPECT_EQ(f.DateStart, (std::array<int32_t, 3>{2000, 1, 1}));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_TRUE(IsLeapYear(2024));
}

}  // namespace
