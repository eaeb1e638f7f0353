#pragma once
// A measured series read from a plain text file, record by record, with a layout its owner
// sets beforehand: values in fixed character columns or as free tokens, optional date and
// time fields, header lines with an optional title line. Three reads: averaging (records of
// one clock hour, or each record without dates, become one sample; directions averaged as
// vectors), row read (the first records kept with their dates, for previews) and scan (only
// counts: records read and parsed, bad values per column, records out of time order).
// Errors: 15011 a layout value out of range, 15012 a missing header or continuation line,
// a record over 1000 characters or with a character code of 128 or more; below 10000 the
// data file could not be opened (the file layer's cause).
#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class CTimeSeries {
public:
  // Parameter codes of the layout columns.
  enum : int32_t {
    kIgnored = 0,
    kValue = 4,
    kDirection = 21,
    kLastValue = 100,
    kYear = 101,
    kMonth = 102,
    kDay = 103,
    kHour = 104,
    kMinute = 105,
    kSecond = 106,
    kDateText = 111,
    kTimeText = 112,
  };
  enum : int32_t { kErrLayout = 15011, kErrRecord = 15012 };
  static constexpr int32_t kGrowStep = 10000;
  static constexpr size_t kLineBuffer = 1040;
  static constexpr size_t kMaxRecordLength = 1000;
  static constexpr size_t kMaxFixedWidth = 259;
  static constexpr int32_t kLastYear = 2140;

  CTimeSeries();
  virtual ~CTimeSeries();
  CTimeSeries(const CTimeSeries&) = delete;
  CTimeSeries& operator=(const CTimeSeries&) = delete;

  // Reads the file with the layout: a scan when the scan-only flag is set, else an averaging
  // or row read. A file that cannot be opened sets the error to the open-failure cause.
  virtual bool ReadData(const std::string& fileName);
  virtual bool ValidateData() { return true; }
  // The same from a stream (tests and the fuzz target).
  bool ReadStream(std::istream& in);

  // Releases earlier data, then checks and stores the layout; a value out of range sets
  // 15011 and changes nothing else. Allocates the zeroed per-column arrays.
  bool SetDefinition(int32_t fixedFormat, int32_t timeLocation, int32_t headerLines,
                     int32_t titleLine, int32_t linesPerRecord, int32_t columns,
                     int32_t maxRecords, int32_t footerLines, float sampleTime);
  // Column i (1..n) of the layout; outside 1..n sets 15011 and returns false.
  bool SetColumn(int32_t i, int32_t start, int32_t end, int32_t code, float minimum,
                 float maximum, float scale = 1.0f, float offset = 0.0f);
  void FreeData();
  std::string GetErrorText() const;

  // Layout from a description of dates, times and value columns (after SetDefinition). A
  // column outside 1..n sets 15011 and returns false; column 0 means absent, no error.
  bool SetFreeColumn(float minimum, int32_t column, int32_t code, float maximum, float scale,
                     float offset);
  bool SetFixedColumn(int32_t column, int32_t start, int32_t end, int32_t code, float minimum,
                      float maximum, float scale, float offset);
  // Kind 1: the columns of year, month and day (hour, minute, second); kind 0: the first
  // record's date (time) given by the three numbers.
  bool SetDateColumns(int32_t kind, int32_t year, int32_t month, int32_t day);
  bool SetTimeColumns(int32_t kind, int32_t hour, int32_t minute, int32_t second);
  // One column of date (time) text laid out by a mask such as "DD/MMM/YYYY" or "HH:MM".
  bool SetDateText(int32_t column, const std::string& mask);
  bool SetTimeText(int32_t column, const std::string& mask);
  // Fixed character positions of the date in columns 1-3 and the time in columns 4-6.
  bool SetFixedDate(int32_t yearStart, int32_t yearEnd, int32_t monthStart, int32_t monthEnd,
                    int32_t dayStart, int32_t dayEnd);
  bool SetFixedTime(int32_t hourStart, int32_t hourEnd, int32_t minuteStart, int32_t minuteEnd,
                    int32_t secondStart, int32_t secondEnd);
  // Adds the value to a value column's samples (or its stored rows when there are no
  // samples); a direction is brought back into 0..360.
  void AddOffset(float value, int32_t column);

  bool ReadHeaderLines(std::istream& in);
  // One record (several lines joined when lines per record > 1). False at the end of the
  // data (no error) or on a bad record (15012, after its message).
  bool ReadRecord(std::istream& in, std::string& record);
  // Parses one record: flags[i] 1 for a good column i, 0 for a bad one. False when any
  // column failed or the record is shorter than the start column.
  bool ParseRecord(const std::string& record, std::vector<int32_t>& flags);
  bool ReadRecords(std::istream& in);
  bool ScanRecords(std::istream& in);

  // Calendar steps of the record's date and time. AddMinutes returns the days carried.
  int64_t AddMinutes(int64_t minutes);
  // A date that is no calendar date, or a result out of range, gives year, month, day -1.
  void AddDays(int64_t days);
  bool SetDateField(int32_t code, int64_t value);
  bool SetTimeField(int32_t code, int64_t value);

  // Layout.
  int32_t m_nFixedFormat = 0, m_nHeaderLines = 0, m_nTitleLine = 0, m_nFooterLines = 0;
  int32_t m_nLinesPerRecord = 0, m_nColumns = 0, m_nMaxRecords = 0;
  float m_fSampleTime = 0;
  int32_t m_nTimeLocation = 0;
  int32_t m_nFirstYear = 1950;
  int32_t m_nStartColumn = 0;
  int32_t m_nDateMode = 0, m_nTimeMode = 0;
  int32_t m_nStartYear = 1900, m_nStartMonth = 1, m_nStartDay = 1;
  int32_t m_nStartHour = 0, m_nStartMinute = 0, m_nStartSecond = 0;
  std::string m_strDateMask;
  int32_t m_nYearStart = 0, m_nYearEnd = 0, m_nMonthStart = 0, m_nMonthEnd = 0;
  int32_t m_nDayStart = 0, m_nDayEnd = 0, m_nDateWidth = 0;
  std::string m_strTimeMask;
  int32_t m_nHourStart = 0, m_nHourEnd = 0, m_nMinuteStart = 0, m_nMinuteEnd = 0;
  int32_t m_nSecondStart = 0, m_nSecondEnd = 0, m_nTimeWidth = 0;
  int32_t m_nAveragingMode = 0;
  int32_t m_nRowsToStore = 0;
  int32_t m_nScanOnly = 0;

  // Per column, n + 1 entries (entry 0 unused).
  std::vector<int32_t> m_start, m_end, m_code, m_badCount;
  std::vector<float> m_minimum, m_maximum, m_scale, m_offset, m_current;

  // The record being parsed.
  int32_t m_nYear = 0, m_nMonth = 0, m_nDay = 0, m_nHour = 0, m_nMinute = 0, m_nSecond = 0;

  // Results.
  std::string m_strTitle;
  int32_t m_nError = 0;
  int32_t m_nEmpty = 1;
  int32_t m_nSamples = 0, m_nCapacity = 0;
  std::vector<std::vector<float>> m_values;  // n + 1; a value column's samples, else empty
  std::vector<int32_t> m_keys;               // the samples' keys
  int32_t m_nRecordsParsed = 0, m_nRecordsRead = 0, m_nOutOfOrder = 0;
  std::vector<std::array<int32_t, 6>> m_recordTable;  // year, month, day, hour, minute, second
  std::vector<float> m_valueTable;                    // rows x n, column i at i - 1

  static bool IsValueCode(int32_t code) { return code >= 1 && code <= kLastValue; }

private:
  bool ParseFixedRecord(const std::string& record, std::vector<int32_t>& flags);
  bool ParseFreeRecord(std::string record, std::vector<int32_t>& flags);
  bool ParseFixedDateField(int32_t i, const std::string& record);
  bool ParseFreeDateField(int32_t i, std::string& rest);
  bool ParseDateText(const std::string& text);
  bool ParseTimeText(const std::string& text);
  bool TakeValue(int32_t i, const std::string& text);
  void ShiftRecordTime(int64_t minutes);
  void AllocateColumns();
  void GrowColumns();
  void StoreSample(bool final);
  void AccumulateSample();
  void StoreRecordTime(int32_t row);
  bool BadRecord(const char* what, const std::string& record);

  std::vector<float> m_sums;  // 2n + 1
  int32_t m_nInSample = 0, m_nCurrentKey = 0, m_nRunningKey = 0;
};
