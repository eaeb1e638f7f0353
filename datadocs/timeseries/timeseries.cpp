/*
 * Reads records of numbers and dates from a text file in fixed or free columns. SetDefinition must
 * come first, then SetColumn for the columns in use, then ReadData or ReadStream. Each record is
 * parsed into the current time fields and m_current; ReadRecords then stores it as a raw row or
 * gathers it into averaged samples, while ScanRecords only counts bad values and times out of
 * order. Column arrays are indexed from 1, with entry 0 unused. m_nError tells a failed read from
 * the plain end of the data.
 */
#include "datadocs/timeseries/timeseries.h"

#include "foundation/errors/errorlist.h"
#include "platform/crt.h"
#include "platform/files.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>

namespace {

// The line end counts as a separator, so the newline that ReadLine keeps never becomes part of a
// token.
constexpr const char* kSeparators = " \t\n\v\f\r,";
constexpr const char* kMonths = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";

// One line as a text-mode read with the fixed buffer gives it: up to the line end (kept as
// a single "\n") or 1039 characters. False at the end of the data with nothing read.
bool ReadLine(std::istream& in, std::string& line) {
  line.clear();
  const size_t limit = CTimeSeries::kLineBuffer - 1;
  std::streambuf* sb = in.rdbuf();
  // Characters are taken straight from the buffer, which does not update the stream's state. The
  // end-of-file bit is therefore set by hand below, and this test makes the next call stop.
  if (!sb || !in.good()) return false;
  while (line.size() < limit) {
    const int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      line.push_back('\n');
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  // A last line without a line end still counts, and the rest of an overlong line comes back as
  // the next line.
  return !line.empty();
}

// The number at the front of the text as the C runtime reads it (leading blanks skipped;
// no number gives 0). Not finite for "nan", "inf" and values beyond the double range.
double ToDouble(const std::string& text) {
  size_t p = text.find_first_not_of(" \t\n\v\f\r");
  if (p == std::string::npos) return 0;
  const char* first = text.data() + p;
  const char* last = text.data() + text.size();
  bool negative = false;
  // from_chars takes a minus but no plus, so the sign is handled here. A second sign gives 0;
  // otherwise "+-5" would be read as -5.
  if (*first == '+' || *first == '-') {
    negative = *first == '-';
    ++first;
    if (first < last && (*first == '+' || *first == '-')) return 0;
  }
  double v = 0;
  const auto r = std::from_chars(first, last, v);
  if (r.ec == std::errc::result_out_of_range) {
    // Overflow becomes infinite, underflow 0, as the runtime's conversion gives them.
    const std::string token(first, r.ptr);
    v = std::strtod(token.c_str(), nullptr);
  } else if (r.ec != std::errc()) {
    return 0;
  }
  return negative ? -v : v;
}

// The integer at the front of the text (no number gives 0), saturated to 64 bits.
int64_t ToInteger(const std::string& text) {
  return static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10));
}

// A month name of three or more letters: 1 to 12, or 0 when its first three letters name
// no month.
int32_t MonthFromName(const std::string& token) {
  if (token.size() < 3) return 0;
  char up[3];
  for (int k = 0; k < 3; ++k)
    up[k] = static_cast<char>(std::toupper(static_cast<unsigned char>(token[static_cast<size_t>(k)])));
  // Comparing in steps of three keeps a match from straddling two names: "September" becomes SEP,
  // found at m = 8, and gives 9.
  for (int32_t m = 0; m < 12; ++m)
    if (std::memcmp(kMonths + 3 * m, up, 3) == 0) return m + 1;
  return 0;
}

// Takes the next token off the front of the text, with the one separator after it.
bool NextToken(std::string& rest, std::string& token) {
  // Leading separators are skipped as a group, so an empty field is not seen: "5,,7" gives the
  // tokens 5 and 7.
  const size_t b = rest.find_first_not_of(kSeparators);
  if (b == std::string::npos) {
    rest.clear();
    token.clear();
    return false;
  }
  size_t e = rest.find_first_of(kSeparators, b);
  if (e == std::string::npos) {
    token = rest.substr(b);
    rest.clear();
  } else {
    token = rest.substr(b, e - b);
    rest.erase(0, e + 1);
  }
  return true;
}

// Characters start..end (1-based, inclusive) of the text; what lies beyond it is empty.
std::string Cut(const std::string& text, int32_t start, int32_t end, size_t maxWidth) {
  if (start < 1) start = 1;
  if (end < start || static_cast<size_t>(start) > text.size()) return {};
  // An end beyond the text is harmless, as substr stops at the last character: characters 6 to 9
  // of "2024-05" give "05".
  size_t width = static_cast<size_t>(end) - static_cast<size_t>(start) + 1;
  width = std::min(width, maxWidth);
  return text.substr(static_cast<size_t>(start - 1), width);
}

int32_t SaturatedMinutes(double minutes) {
  // Values outside the range are clamped because casting them to 32 bits is undefined. NaN fails
  // the comparison too and becomes 0.
  if (!(minutes > -1e9)) return minutes < 0 ? -1000000000 : 0;
  if (minutes > 1e9) return 1000000000;
  return static_cast<int32_t>(minutes);
}

}  // namespace

CTimeSeries::CTimeSeries() = default;
CTimeSeries::~CTimeSeries() = default;

// Also resets the date mode and the column count, so a read is refused until SetDefinition has run
// again. The other layout settings keep their values.
void CTimeSeries::FreeData() {
  m_strTitle.clear();
  m_nEmpty = 1;
  m_nError = 0;
  m_nLinesPerRecord = 0;
  m_nDateMode = 0;
  m_nColumns = 0;
  for (auto* v : {&m_start, &m_end, &m_code, &m_badCount}) v->clear();
  for (auto* v : {&m_minimum, &m_maximum, &m_scale, &m_offset, &m_current, &m_sums}) v->clear();
  m_values.clear();
  m_keys.clear();
  m_recordTable.clear();
  m_valueTable.clear();
  m_nSamples = m_nCapacity = 0;
  m_nInSample = m_nCurrentKey = m_nRunningKey = 0;
}

bool CTimeSeries::SetDefinition(int32_t fixedFormat, int32_t timeLocation, int32_t headerLines,
                                int32_t titleLine, int32_t linesPerRecord, int32_t columns,
                                int32_t maxRecords, int32_t footerLines, float sampleTime) {
  // Clearing comes first, so a refused definition leaves the object empty rather than with the old
  // layout. It also means that the date mode has to be set after this call, not before.
  FreeData();
  if (timeLocation < 0 || timeLocation > 2 || headerLines < 0 || titleLine < 0 ||
      linesPerRecord < 1 || columns < 1 || columns >= std::numeric_limits<int32_t>::max() / 2 ||
      maxRecords < 0 || footerLines < 0 || !(sampleTime >= 0)) {
    m_nError = kErrLayout;
    return false;
  }
  m_nFixedFormat = fixedFormat;
  m_nTimeLocation = timeLocation;
  m_nHeaderLines = headerLines;
  m_nTitleLine = titleLine;
  m_nLinesPerRecord = linesPerRecord;
  m_nColumns = columns;
  m_nMaxRecords = maxRecords;
  m_nFooterLines = footerLines;
  m_fSampleTime = sampleTime;
  const size_t n1 = static_cast<size_t>(columns) + 1;
  for (auto* v : {&m_start, &m_end, &m_code, &m_badCount}) v->assign(n1, 0);
  for (auto* v : {&m_minimum, &m_maximum, &m_scale, &m_offset, &m_current}) v->assign(n1, 0.0f);
  // Twice the columns, because a direction needs two sums: the cosines at k and the sines at k +
  // columns. The limit on columns above keeps this size within 32 bits.
  m_sums.assign(2 * static_cast<size_t>(columns) + 1, 0.0f);
  m_values.assign(n1, {});
  m_nInSample = m_nCurrentKey = 0;
  return true;
}

bool CTimeSeries::SetColumn(int32_t i, int32_t start, int32_t end, int32_t code, float minimum,
                            float maximum, float scale, float offset) {
  // Columns count from 1. One that is never set keeps code 0, which the parsers pass over.
  if (i < 1 || i > m_nColumns) {
    m_nError = kErrLayout;
    return false;
  }
  const size_t k = static_cast<size_t>(i);
  m_start[k] = start;
  m_end[k] = end;
  m_code[k] = code;
  m_minimum[k] = minimum;
  m_maximum[k] = maximum;
  m_scale[k] = scale;
  m_offset[k] = offset;
  return true;
}

std::string CTimeSeries::GetErrorText() const {
  if (m_nError < 1) return "There is no error in time series data";
  return GetErrorNumberText(m_nError, nullptr, "CTimeSeries");
}

bool CTimeSeries::ReadData(const std::string& fileName) {
  plat::File probe;
  if (!probe.Open(fileName, plat::OpenMode::Read)) {
    m_nError = probe.Cause() == plat::CauseNone ? plat::CauseGeneric : probe.Cause();
    return false;
  }
  // The stream opens the path that the probe found, and in binary mode, since ReadLine itself
  // turns a carriage return and newline into one newline.
  const std::string actual = probe.Path();
  probe.Close();
  std::ifstream in(actual, std::ios::binary);
  if (!in) {
    m_nError = plat::CauseGeneric;
    return false;
  }
  return ReadStream(in);
}

bool CTimeSeries::ReadStream(std::istream& in) {
  // The parsers index the column arrays up to m_nColumns without further checks, so their size is
  // verified here.
  if (m_nColumns < 1 || m_code.size() != static_cast<size_t>(m_nColumns) + 1) {
    m_nError = kErrLayout;
    return false;
  }
  return m_nScanOnly ? ScanRecords(in) : ReadRecords(in);
}

bool CTimeSeries::ReadHeaderLines(std::istream& in) {
  std::string line;
  for (int32_t i = 1; i <= m_nHeaderLines; ++i) {
    // A file that ends inside its header is an error, unlike one that ends between records.
    if (!ReadLine(in, line)) {
      m_nError = kErrRecord;
      return false;
    }
    if (i == m_nTitleLine && m_strTitle.empty()) m_strTitle = line.substr(0, line.find('\n'));
  }
  return true;
}

// The result is false in every case, so ReadRecord can return it directly; m_nError marks the stop
// as a failure.
bool CTimeSeries::BadRecord(const char* what, const std::string& record) {
  plat::MessageBox(std::string(what) + "\n\nThe record starts :" + record.substr(0, 40) +
                   "\n\nPlease modify the file.");
  m_nError = kErrRecord;
  return false;
}

// False without a new error means that the data ended before a record began. Ending between the
// lines of one record sets the error.
bool CTimeSeries::ReadRecord(std::istream& in, std::string& record) {
  if (!ReadLine(in, record)) return false;
  std::string next;
  for (int32_t k = 1; k < m_nLinesPerRecord; ++k) {
    while (!record.empty() && record.back() == '\n') record.pop_back();
    // The blank replaces the line end, so that the last token of one line does not run into the
    // first of the next.
    record.push_back(' ');
    if (!ReadLine(in, next)) {
      m_nError = kErrRecord;
      return false;
    }
    record += next;
    // The cut only bounds the growth: what is left still exceeds the maximum length and is refused
    // below.
    if (record.size() > kLineBuffer - 1) record.resize(kLineBuffer - 1);
  }
  if (record.size() > kMaxRecordLength)
    return BadRecord("A record exists which exceeds the maximum length of 1000 characters.",
                     record);
  // Fixed columns count bytes, so a character of several bytes would shift the fields behind it.
  for (char c : record)
    if (static_cast<unsigned char>(c) >= 128)
      return BadRecord("Invalid characters exist in a record.", record);
  return true;
}

bool CTimeSeries::SetDateField(int32_t code, int64_t value) {
  switch (code) {
    case kYear:
      // A short year becomes the first year from m_nFirstYear on that ends in the same two digits.
      // With 1950 as first year, 50 gives 1800 + 100 + 50 = 1950, and 49 gives 1900 + 100 + 49 =
      // 2049.
      if (value < 100 && value < m_nFirstYear)
        value += 100 * ((static_cast<int64_t>(m_nFirstYear) - value - 1) / 100) + 100;
      if (value < m_nFirstYear || value > kLastYear) return false;
      m_nYear = static_cast<int32_t>(value);
      return true;
    case kMonth:
      if (value < 1 || value > 12) return false;
      m_nMonth = static_cast<int32_t>(value);
      return true;
    case kDay:
      // The length of the month is not considered here; only AddDays compares the date with the
      // calendar.
      if (value < 1 || value > 31) return false;
      m_nDay = static_cast<int32_t>(value);
      return true;
    default:
      return true;
  }
}

bool CTimeSeries::SetTimeField(int32_t code, int64_t value) {
  // Hour 24 is accepted because files may write midnight as the end of a day; AddMinutes turns it
  // into hour 0 of the next.
  const int64_t top = code == kHour ? 24 : 60;
  if (code != kHour && code != kMinute && code != kSecond) return true;
  if (value < 0 || value > top) return false;
  (code == kHour ? m_nHour : code == kMinute ? m_nMinute : m_nSecond) = static_cast<int32_t>(value);
  return true;
}

int64_t CTimeSeries::AddMinutes(int64_t m) {
  // Even a shift of 0 must go on for hour 24, so that 24:00 becomes 00:00 with one day returned
  // for AddDays.
  if (m == 0 && m_nHour != 24) return 0;
  int64_t t = static_cast<int64_t>(m_nHour) * 60 + m_nMinute + m;
  int64_t days = t / 1440;
  t %= 1440;
  // Division rounds towards zero, so a negative remainder is moved into the day before: 00:10 less
  // 30 minutes gives -20, then 1420, which is 23:40 with -1 day.
  if (t < 0) {
    t += 1440;
    --days;
  }
  m_nHour = static_cast<int32_t>(t / 60);
  m_nMinute = static_cast<int32_t>(t % 60);
  return days;
}

void CTimeSeries::AddDays(int64_t d) {
  if (d == 0) return;
  auto invalid = [this] { m_nYear = m_nMonth = m_nDay = -1; };
  int y = 0, mo = 0, dd = 0, h = 0, mi = 0;
  double s = 0;
  const double serial = plat::ToOleDate(m_nYear, m_nMonth, m_nDay);
  // Converting the serial back shows whether the date exists: 31 April does not return as itself,
  // and the date becomes -1 throughout. With d = 0 this test is not reached.
  if (!plat::FromOleDate(serial, y, mo, dd, h, mi, s) || y != m_nYear || mo != m_nMonth ||
      dd != m_nDay)
    return invalid();
  if (!plat::FromOleDate(serial + static_cast<double>(d), y, mo, dd, h, mi, s)) return invalid();
  m_nYear = y;
  m_nMonth = mo;
  m_nDay = dd;
}

// The start fields serve as a running clock for records without dates: they are loaded, shifted
// and written back, and the current fields are left holding the same time.
void CTimeSeries::ShiftRecordTime(int64_t m) {
  m_nYear = m_nStartYear;
  m_nMonth = m_nStartMonth;
  m_nDay = m_nStartDay;
  m_nHour = m_nStartHour;
  m_nMinute = m_nStartMinute;
  m_nSecond = m_nStartSecond;
  AddDays(AddMinutes(m));
  m_nStartYear = m_nYear;
  m_nStartMonth = m_nMonth;
  m_nStartDay = m_nDay;
  m_nStartHour = m_nHour;
  m_nStartMinute = m_nMinute;
  m_nStartSecond = m_nSecond;
}

bool CTimeSeries::TakeValue(int32_t i, const std::string& text) {
  const size_t k = static_cast<size_t>(i);
  const double v = ToDouble(text);
  // A value that is not finite fails like one out of range: comparisons with NaN are false.
  if (!std::isfinite(v) || v < m_minimum[k] || v > m_maximum[k]) return false;
  // The limits above apply to the raw number. The offset is added before scaling: raw 12 with
  // offset 3 and scale 2 is stored as 30.
  const float stored = static_cast<float>(m_scale[k] * (static_cast<float>(v) + m_offset[k]));
  if (!std::isfinite(stored)) return false;
  m_current[k] = stored;
  return true;
}

bool CTimeSeries::ParseRecord(const std::string& record, std::vector<int32_t>& flags) {
  // Flags start as bad, so a return before any column is parsed counts against each of them. Time
  // parts that no column supplies stay 0.
  flags.assign(static_cast<size_t>(m_nColumns) + 1, 0);
  m_nYear = m_nMonth = m_nDay = m_nHour = m_nMinute = m_nSecond = 0;
  if (m_nStartColumn > 0) {
    // Too short to reach the start column: every column is bad.
    if (record.size() < static_cast<size_t>(m_nStartColumn)) return false;
    // From here on, fixed positions count from the start column, not from the beginning of the
    // line.
    const std::string rest = record.substr(static_cast<size_t>(m_nStartColumn - 1));
    return m_nFixedFormat ? ParseFixedRecord(rest, flags) : ParseFreeRecord(rest, flags);
  }
  return m_nFixedFormat ? ParseFixedRecord(record, flags) : ParseFreeRecord(record, flags);
}

bool CTimeSeries::ParseFixedRecord(const std::string& record, std::vector<int32_t>& flags) {
  bool ok = true;
  for (int32_t i = 1; i <= m_nColumns; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int32_t code = m_code[k];
    bool good = true;
    if (code >= kYear && code <= kTimeText)
      good = ParseFixedDateField(i, record);
    else if (code >= 1)
      good = TakeValue(i, Cut(record, m_start[k], m_end[k], kMaxFixedWidth));
    flags[k] = good ? 1 : 0;
    // Parsing goes on after a bad column, so that the bad counts cover each column at fault and
    // not just the first.
    ok = ok && good;
  }
  return ok;
}

bool CTimeSeries::ParseFixedDateField(int32_t i, const std::string& record) {
  const size_t k = static_cast<size_t>(i);
  const int32_t code = m_code[k];
  // Dates and times written as one text are not read in fixed format; their columns pass unread.
  if (code > kSecond) return true;
  int64_t value = 0;
  // A start below 1 means that the field is not in the record. The value 0 then passes for hour,
  // minute and second but is refused for month and day.
  if (m_start[k] >= 1) {
    const std::string text = Cut(record, m_start[k], m_end[k], kMaxFixedWidth);
    if (code == kMonth) {
      std::string rest = text, token;
      NextToken(rest, token);
      if (token.size() > 15) token.resize(15);
      value = MonthFromName(token);
      if (value == 0) value = ToInteger(token);
    } else {
      value = ToInteger(text);
    }
  }
  return code <= kDay ? SetDateField(code, value) : SetTimeField(code, value);
}

bool CTimeSeries::ParseFreeRecord(std::string rest, std::vector<int32_t>& flags) {
  bool ok = true;
  std::string token;
  for (int32_t i = 1; i <= m_nColumns; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int32_t code = m_code[k];
    bool good = true;
    if (code >= kYear && code <= kTimeText) {
      good = ParseFreeDateField(i, rest);
    } else if (code >= 1) {
      if (!NextToken(rest, token)) token.clear();
      good = TakeValue(i, token);
    } else {
      // An ignored column still uses up its token, so that the columns after it stay aligned.
      NextToken(rest, token);
    }
    flags[k] = good ? 1 : 0;
    ok = ok && good;
  }
  return ok;
}

bool CTimeSeries::ParseFreeDateField(int32_t i, std::string& rest) {
  const int32_t code = m_code[static_cast<size_t>(i)];
  // These codes take no token, so the next column reads the one at this place.
  if (code > kSecond && code < kDateText) return true;
  std::string token;
  if (!NextToken(rest, token)) token.clear();
  if (code == kDateText) return ParseDateText(token);
  if (code == kTimeText) {
    // Restores leading zeros lost from a time: with width 4, "930" becomes "00930" and then
    // "0930". At most two zeros are added, so "5" stays at "005", too short for an end position of
    // 4.
    std::string text = "00" + token;
    const size_t w = m_nTimeWidth > 0 ? static_cast<size_t>(m_nTimeWidth) : 0;
    if (w > 0 && text.size() > w) text = text.substr(text.size() - w);
    return ParseTimeText(text);
  }
  int64_t value = 0;
  if (code == kMonth && token.size() >= 3) {
    value = MonthFromName(token);
    // A token of three or more characters may still be a number: "012" names no month and is read
    // as 12.
    if (value == 0) value = ToInteger(token);
  } else {
    value = ToInteger(token);
  }
  return code <= kDay ? SetDateField(code, value) : SetTimeField(code, value);
}

bool CTimeSeries::ParseDateText(const std::string& text) {
  const int32_t parts[3][3] = {{kYear, m_nYearStart, m_nYearEnd},
                               {kMonth, m_nMonthStart, m_nMonthEnd},
                               {kDay, m_nDayStart, m_nDayEnd}};
  for (const auto& p : parts) {
    (p[0] == kYear ? m_nYear : p[0] == kMonth ? m_nMonth : m_nDay) = 0;
    // The text must reach the end of each part that has an end position. A part whose start is
    // below 1 is skipped and stays 0.
    if (p[2] > 0 && text.size() < static_cast<size_t>(p[2])) return false;
    if (p[1] < 1) continue;
    const std::string part = Cut(text, p[1], p[2], kMaxFixedWidth);
    // Exactly three characters are read as a month name, and an unknown name gives 0, which
    // SetDateField refuses.
    const int64_t value = p[0] == kMonth && part.size() == 3 ? MonthFromName(part) : ToInteger(part);
    if (!SetDateField(p[0], value)) return false;
  }
  return true;
}

bool CTimeSeries::ParseTimeText(const std::string& text) {
  const int32_t parts[3][3] = {{kHour, m_nHourStart, m_nHourEnd},
                               {kMinute, m_nMinuteStart, m_nMinuteEnd},
                               {kSecond, m_nSecondStart, m_nSecondEnd}};
  for (const auto& p : parts) {
    (p[0] == kHour ? m_nHour : p[0] == kMinute ? m_nMinute : m_nSecond) = 0;
    if (p[2] > 0 && text.size() < static_cast<size_t>(p[2])) return false;
    // A time without seconds has no start position for them, and they stay 0.
    if (p[1] < 1) continue;
    if (!SetTimeField(p[0], ToInteger(Cut(text, p[1], p[2], kMaxFixedWidth)))) return false;
  }
  return true;
}

void CTimeSeries::AllocateColumns() {
  m_nCapacity = kGrowStep;
  for (int32_t i = 1; i <= m_nColumns; ++i) {
    auto& column = m_values[static_cast<size_t>(i)];
    // Only value columns get storage. They share one capacity with m_keys, so an index below it is
    // valid in each of them.
    if (IsValueCode(m_code[static_cast<size_t>(i)]))
      column.assign(static_cast<size_t>(m_nCapacity), 0.0f);
    else
      column.clear();
  }
  m_keys.assign(static_cast<size_t>(m_nCapacity), 0);
  m_nSamples = 0;
}

void CTimeSeries::GrowColumns() {
  // Storage grows in blocks, so the vectors are usually longer than the data; m_nSamples tells how
  // many entries are filled.
  m_nCapacity += kGrowStep;
  for (int32_t i = 1; i <= m_nColumns; ++i) {
    auto& column = m_values[static_cast<size_t>(i)];
    if (IsValueCode(m_code[static_cast<size_t>(i)]))
      column.resize(static_cast<size_t>(m_nCapacity), 0.0f);
  }
  m_keys.resize(static_cast<size_t>(m_nCapacity), 0);
}

void CTimeSeries::AccumulateSample() {
  const size_t n = static_cast<size_t>(m_nColumns);
  for (size_t k = 1; k <= n; ++k) {
    if (!IsValueCode(m_code[k])) continue;
    // Directions are averaged as unit vectors: 350 and 10 degrees give 0, where the plain mean
    // would give 180.
    if (m_code[k] == kDirection) {
      const double a = m_current[k] * 0.0174532925199433;
      m_sums[k] += static_cast<float>(std::cos(a));
      m_sums[k + n] += static_cast<float>(std::sin(a));
    } else {
      m_sums[k] += m_current[k];
    }
  }
  ++m_nInSample;
}

// Closes the sample gathered so far and, unless final, starts the next one with the current
// record. With keys 5, 5, 6 the first call stores nothing, the one at 6 stores the average of two
// records, and the final call stores the third.
void CTimeSeries::StoreSample(bool final) {
  if (m_nSamples >= m_nCapacity) GrowColumns();
  const size_t n = static_cast<size_t>(m_nColumns);
  if (m_nInSample > 0) {
    const size_t at = static_cast<size_t>(m_nSamples);
    m_keys[at] = m_nCurrentKey;
    for (size_t k = 1; k <= n; ++k) {
      if (!IsValueCode(m_code[k])) continue;
      float v;
      if (m_code[k] == kDirection) {
        // The angle depends only on the ratio of the two sums, so no division by the count is
        // needed. A result of -10 becomes 350.
        v = static_cast<float>(std::atan2(m_sums[k + n], m_sums[k]) * 57.2957795130823);
        if (v < 0) v += 360.0f;
      } else {
        v = m_sums[k] / static_cast<float>(m_nInSample);
      }
      m_values[k][at] = v;
    }
    ++m_nSamples;
  }
  std::fill(m_sums.begin(), m_sums.end(), 0.0f);
  m_nInSample = 0;
  m_nCurrentKey = 0;
  if (!final) {
    // Set only after the finished sample has been stored under the old key.
    m_nCurrentKey = m_nRunningKey;
    AccumulateSample();
  }
}

void CTimeSeries::StoreRecordTime(int32_t row) {
  const size_t n = static_cast<size_t>(m_nColumns);
  // The first row sizes both tables, so rows must be stored from 0 upwards.
  if (row == 0) {
    m_recordTable.assign(static_cast<size_t>(m_nRowsToStore), {});
    m_valueTable.assign(static_cast<size_t>(m_nRowsToStore) * n, 0.0f);
  }
  const size_t r = static_cast<size_t>(row);
  if (r >= m_recordTable.size()) return;
  m_recordTable[r] = {m_nYear, m_nMonth, m_nDay, m_nHour, m_nMinute, m_nSecond};
  for (size_t k = 1; k <= n; ++k) m_valueTable[r * n + k - 1] = m_current[k];
}

bool CTimeSeries::ReadRecords(std::istream& in) {
  if (!ReadHeaderLines(in)) return false;
  const int32_t half = SaturatedMinutes(0.5 * m_fSampleTime);
  // Moves the time to the middle of its interval: a 10-minute record stamped 13:00 at its end
  // covers 12:50 to 13:00, is moved to 12:55 and so counts for hour 12.
  const int32_t offset = m_nTimeLocation == 0 ? half : m_nTimeLocation == 2 ? -half : 0;
  m_nRecordsParsed = 0;
  std::fill(m_badCount.begin(), m_badCount.end(), 0);
  AllocateColumns();
  const int32_t step = SaturatedMinutes(m_fSampleTime + 0.5);
  // The loop advances the clock before using it, so one step back gives the first record the start
  // time itself.
  if (m_nDateMode == 4) ShiftRecordTime(-static_cast<int64_t>(step));
  m_nRunningKey = 0;
  m_nInSample = m_nCurrentKey = 0;
  std::fill(m_sums.begin(), m_sums.end(), 0.0f);
  int64_t previous = -1;
  int32_t read = 0;
  std::string record;
  std::vector<int32_t> flags;
  // The limit counts the records read, bad ones included.
  while (!(m_nMaxRecords > 0 && read >= m_nMaxRecords) && ReadRecord(in, record)) {
    ++read;
    const bool parsed = ParseRecord(record, flags);
    // Records without dates take theirs from their place in the file, one step each, so
    // that a bad record keeps its time and those after it keep theirs; a stored row shows
    // that date as well.
    if (m_nDateMode == 4) ShiftRecordTime(step);
    if (!parsed) {
      for (size_t k = 1; k < flags.size(); ++k)
        if (!flags[k]) ++m_badCount[k];
      continue;
    }
    if (m_nRowsToStore > 0) {
      StoreRecordTime(m_nRecordsParsed++);
      if (m_nRecordsParsed >= m_nRowsToStore) break;
      continue;
    }
    if (m_nDateMode == 0) {
      ++m_nRecordsParsed;
      // Without dates each good record forms a sample of its own, keyed 1, 2, 3 and so on.
      ++m_nRunningKey;
      StoreSample(false);
      continue;
    }
    // Changes only the current fields, so the half-interval shift does not build up in the running
    // clock. It also settles hour 24.
    AddDays(AddMinutes(offset));
    int64_t key = 0;
    if (m_nAveragingMode == 3) {
      // 17 May 2024, hour 13, gives 2024051713. In other averaging modes the key stays 0, and the
      // dated records form a single sample.
      key = static_cast<int64_t>(m_nYear) * 1000000 + static_cast<int64_t>(m_nMonth) * 10000 +
            static_cast<int64_t>(m_nDay) * 100 + m_nHour;
      // The key is a 32-bit number: a record it cannot hold (beyond 2147) is dropped.
      if (key > std::numeric_limits<int32_t>::max() || key < std::numeric_limits<int32_t>::min())
        continue;
    }
    ++m_nRecordsParsed;
    // Only neighbouring records are joined: an hour that comes back later in the file starts a
    // second sample with the same key.
    if (key == previous) {
      AccumulateSample();
    } else {
      m_nRunningKey = static_cast<int32_t>(key);
      StoreSample(false);
    }
    previous = key;
  }
  // The last sample is still open when the loop ends and would be lost without this call. Raw rows
  // have none.
  if (m_nRowsToStore <= 0) StoreSample(true);
  m_nEmpty = 0;
  // The loop ends alike at the end of the data and at a refused record, so the error decides the
  // result; samples stored before it remain.
  return m_nError == 0;
}

bool CTimeSeries::ScanRecords(std::istream& in) {
  if (!ReadHeaderLines(in)) return false;
  m_nRecordsParsed = m_nRecordsRead = m_nOutOfOrder = 0;
  std::fill(m_badCount.begin(), m_badCount.end(), 0);
  AllocateColumns();
  int64_t previousDate = -1, previousTime = -1;
  std::string record;
  std::vector<int32_t> flags;
  while (!(m_nMaxRecords > 0 && m_nRecordsRead >= m_nMaxRecords) && ReadRecord(in, record)) {
    ++m_nRecordsRead;
    if (ParseRecord(record, flags)) ++m_nRecordsParsed;
    bool timeGood = true;
    for (size_t k = 1; k < flags.size(); ++k) {
      if (flags[k]) continue;
      ++m_badCount[k];
      // Only a bad date or time column rules out the order check; a record with a bad measured
      // value still takes part.
      if (m_code[k] >= kYear && m_code[k] <= kTimeText) timeGood = false;
    }
    // Only date modes 1 to 3 are checked for order.
    if (!timeGood || m_nDateMode < 1 || m_nDateMode > 3) continue;
    // Each part has room below the next larger one, so comparing two numbers compares the dates;
    // the time is packed likewise, 13:05:00 giving 13050000.
    const int64_t date = static_cast<int64_t>(m_nYear) * 1000000 + m_nMonth * 10000 + m_nDay * 100;
    const int64_t time = static_cast<int64_t>(m_nHour) * 1000000 + m_nMinute * 10000 + m_nSecond * 100;
    // An equal time counts as out of order. The reference stays at the latest time accepted: of
    // 10:00, 12:00, 11:00, 11:30 and 12:30, the third and fourth are counted.
    if (date < previousDate || (date == previousDate && time <= previousTime)) {
      ++m_nOutOfOrder;
    } else {
      previousDate = date;
      previousTime = time;
    }
  }
  return m_nError == 0;
}
