#pragma once
// The checks and page steps of the time-series wizard as functions of the definition, so
// that the pages call them and tests reach them without windows. A check returns an empty
// problem when the values pass, else the first failing check's message and the control
// that gets the focus.
#include <cstdint>
#include <string>

struct CTSDateFixed;
struct CTSDateFree;
struct CTSOther;
struct CTSRecordInfo;
struct CTSRealWorld;
struct CTimeSeriesDefinition;
struct CTimeSeriesSheetData;

struct CTSPageProblem {
  std::string message;
  int control = 0;
  explicit operator bool() const { return !message.empty(); }
};

// Controls of the pages that a check puts the focus on.
enum : int {
  kIdcTSHeaders = 4601,
  kIdcTSTitleLine = 4602,
  kIdcTSMaxRecords = 4603,
  kIdcTSLinesPerRecord = 4604,
  kIdcTSParameters = 4605,
  kIdcTSSampleTime = 4606,
  kIdcTSFirstYear = 4611,
  kIdcTSDateColumn = 4612,   // +0 text column, +1 year, +2 month, +3 day
  kIdcTSDateStart = 4616,    // +0 year, +1 month, +2 day
  kIdcTSTimeColumn = 4621,   // +0 text column, +1 hour, +2 minute, +3 second
  kIdcTSTimeStart = 4625,    // +0 hour, +1 minute, +2 second
  kIdcTSDateDefn = 4628,
  kIdcTSTimeDefn = 4629,
  kIdcTSFixedStart = 4631,   // +0..+5 start characters of year .. second
  kIdcTSFixedEnd = 4641,     // +0..+5 end characters
  kIdcTSPosition = 4651,     // +i position of parameter i
  kIdcTSEnd = 4661,          // +i end character of parameter i
  kIdcTSHeight1 = 4671,
  kIdcTSHeight2 = 4672,
  kIdcTSRWPosition = 4681,   // +0 speed, +1 direction, +2 sun
  kIdcTSRWEnd = 4685,
  kIdcTSRWHeight = 4689,
  kIdcTSVelRepUnits = 4691,
  kIdcTSDirRepUnits = 4692,
};

// Page positions of the seven-page order.
enum : int {
  kTSPageInfo = 0,
  kTSPageDateFree = 1,
  kTSPageDateFixed = 2,
  kTSPageParams = 3,
  kTSPageScale = 4,
  kTSPageUnits = 5,
  kTSPageSummary = 6,
};

// The date layouts and time layouts the lists offer.
extern const char* const kTSDateLayouts[24];
extern const char* const kTSTimeLayouts[5];

// Gregorian leap years, which the sun tables use too.
bool IsLeapYear(int32_t year);

// The record information page as left; the real-world variant does not check the lines
// per record and the minutes, which it does not show.
CTSPageProblem CheckTSInfo(const CTSRecordInfo& info, bool realWorld);
// The free-format date and time page: its ranges (columns limited by the parameters per
// record of the mode in use), then the start date when there is no date in the record.
CTSPageProblem CheckTSDateFree(const CTSDateFree& page, int32_t parametersPerRecord);
CTSPageProblem CheckTSDateFixed(const CTSDateFixed& page);
// The parameters page: positions up to the parameters per record (free) or 256 (fixed),
// then the height of a second anemometer.
CTSPageProblem CheckTSParams(const CTimeSeriesDefinition& d, bool fixedFormat,
                             int32_t parametersPerRecord);
CTSPageProblem CheckTSParamsRW(const CTSRealWorld& page, bool fixedFormat,
                               int32_t parametersPerRecord);
CTSPageProblem CheckTSUnits(const CTSOther& page);

// Start date values shown on the free-format page: a month outside 1..12 or a day outside
// 1..31 becomes 1, a year outside 1000..3000 becomes 2000.
void FixStartDateForDisplay(CTSDateFree& page);

// Where Next leaves the first page (and what it copies into the sheet), and where Back
// leaves the parameters page.
int NextFromInfo(CTimeSeriesSheetData& sheet);
int BackFromParams(const CTimeSeriesSheetData& sheet);
