// The layout setters of the measured series: dates, times and value columns as a
// definition describes them.
#include "datadocs/timeseries/timeseries.h"

#include <algorithm>
#include <cctype>

namespace {
// The 1-based first and last place of the first part found, or 0 0.
void FindPart(const std::string& mask, std::initializer_list<const char*> parts, int32_t& start,
              int32_t& end) {
  // Both places are zeroed first, so a part the mask lacks comes back as 0 0, which Width skips.
  // The candidates are tried in the order given and the first hit wins, so a longer form has to
  // stand before a shorter one it contains: "YY" would also match inside "YYYY". In "DD/MMM/YYYY"
  // the year is found at index 7 and gives 8 to 11.
  start = end = 0;
  for (const char* part : parts) {
    const size_t p = mask.find(part);
    if (p == std::string::npos) continue;
    start = static_cast<int32_t>(p) + 1;
    end = static_cast<int32_t>(p + std::char_traits<char>::length(part));
    return;
  }
}

// The span runs from the earliest start to the latest end, both included, so separators between
// parts count and the order of the parts does not matter. "DD/MMM/YYYY" has 1-2, 4-6 and 8-11, a
// width of 11; "HH:MM" has no seconds and gives 5. With no part present the width is 0.
int32_t Width(std::initializer_list<std::pair<int32_t, int32_t>> parts) {
  int32_t first = 0, last = 0;
  for (const auto& [s, e] : parts) {
    if (s < 1) continue;
    first = first == 0 ? s : std::min(first, s);
    last = std::max(last, e);
  }
  return first == 0 ? 0 : last - first + 1;
}

std::string Upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for the negative values a
  // plain char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

bool CTimeSeries::SetFreeColumn(float minimum, int32_t column, int32_t code, float maximum,
                                float scale, float offset) {
  if (column == 0) return true;
  // A free column is found by its number, so the number goes in as the start and the end stays 0.
  // The minimum comes first in this parameter list but fifth in SetColumn's.
  return SetColumn(column, column, 0, code, minimum, maximum, scale, offset);
}

bool CTimeSeries::SetFixedColumn(int32_t column, int32_t start, int32_t end, int32_t code,
                                 float minimum, float maximum, float scale, float offset) {
  // The column number is checked before the start, so a column outside the layout fails even when
  // its field is absent. A start of 0 or less then leaves the column as it was and counts as
  // success.
  if (column < 1 || column > m_nColumns) {
    m_nError = kErrLayout;
    return false;
  }
  if (start <= 0) return true;
  return SetColumn(column, start, end, code, minimum, maximum, scale, offset);
}

bool CTimeSeries::SetDateColumns(int32_t kind, int32_t year, int32_t month, int32_t day) {
  if (kind == 0) {
    m_nDateMode = 4;
    m_nStartYear = year;
    m_nStartMonth = month;
    m_nStartDay = day;
    return true;
  }
  // The mode is set before the columns, and the chain stops at the first refusal: columns accepted
  // before it stay set.
  m_nDateMode = 1;
  return SetFreeColumn(0, year, kYear, 1, 1, 0) && SetFreeColumn(0, month, kMonth, 1, 1, 0) &&
         SetFreeColumn(0, day, kDay, 1, 1, 0);
}

bool CTimeSeries::SetTimeColumns(int32_t kind, int32_t hour, int32_t minute, int32_t second) {
  if (kind == 0) {
    m_nTimeMode = 4;
    m_nStartHour = hour;
    m_nStartMinute = minute;
    m_nStartSecond = second;
    return true;
  }
  m_nTimeMode = 1;
  return SetFreeColumn(0, hour, kHour, 1, 1, 0) && SetFreeColumn(0, minute, kMinute, 1, 1, 0) &&
         SetFreeColumn(0, second, kSecond, 1, 1, 0);
}

bool CTimeSeries::SetDateText(int32_t column, const std::string& mask) {
  m_nDateMode = 2;
  m_strDateMask = Upper(mask);
  // These places count within the column's own text. SetFixedDate writes the same members with
  // positions from its caller, so the later call wins and m_nDateMode tells which of the two
  // applies.
  FindPart(m_strDateMask, {"YYYY", "YY"}, m_nYearStart, m_nYearEnd);
  FindPart(m_strDateMask, {"MMM", "MM"}, m_nMonthStart, m_nMonthEnd);
  FindPart(m_strDateMask, {"DD"}, m_nDayStart, m_nDayEnd);
  m_nDateWidth = Width({{m_nYearStart, m_nYearEnd},
                        {m_nMonthStart, m_nMonthEnd},
                        {m_nDayStart, m_nDayEnd}});
  return SetFreeColumn(0, column, kDateText, 1, 1, 0);
}

bool CTimeSeries::SetTimeText(int32_t column, const std::string& mask) {
  m_nTimeMode = 2;
  m_strTimeMask = Upper(mask);
  FindPart(m_strTimeMask, {"HH"}, m_nHourStart, m_nHourEnd);
  FindPart(m_strTimeMask, {"MM"}, m_nMinuteStart, m_nMinuteEnd);
  FindPart(m_strTimeMask, {"SS"}, m_nSecondStart, m_nSecondEnd);
  m_nTimeWidth = Width({{m_nHourStart, m_nHourEnd},
                        {m_nMinuteStart, m_nMinuteEnd},
                        {m_nSecondStart, m_nSecondEnd}});
  return SetFreeColumn(0, column, kTimeText, 1, 1, 0);
}

bool CTimeSeries::SetFixedDate(int32_t yearStart, int32_t yearEnd, int32_t monthStart,
                               int32_t monthEnd, int32_t dayStart, int32_t dayEnd) {
  m_nDateMode = 3;
  m_nYearStart = yearStart;
  m_nYearEnd = yearEnd;
  m_nMonthStart = monthStart;
  m_nMonthEnd = monthEnd;
  m_nDayStart = dayStart;
  m_nDayEnd = dayEnd;
  return SetFixedColumn(1, yearStart, yearEnd, kYear, 0, 1, 1, 0) &&
         SetFixedColumn(2, monthStart, monthEnd, kMonth, 0, 1, 1, 0) &&
         SetFixedColumn(3, dayStart, dayEnd, kDay, 0, 1, 1, 0);
}

bool CTimeSeries::SetFixedTime(int32_t hourStart, int32_t hourEnd, int32_t minuteStart,
                               int32_t minuteEnd, int32_t secondStart, int32_t secondEnd) {
  m_nTimeMode = 3;
  m_nHourStart = hourStart;
  m_nHourEnd = hourEnd;
  m_nMinuteStart = minuteStart;
  m_nMinuteEnd = minuteEnd;
  m_nSecondStart = secondStart;
  m_nSecondEnd = secondEnd;
  // The definition must already have six columns, even without seconds. With five, hour and minute
  // are handled first, then column 6 fails with 15011 although its start may be 0.
  return SetFixedColumn(4, hourStart, hourEnd, kHour, 0, 1, 1, 0) &&
         SetFixedColumn(5, minuteStart, minuteEnd, kMinute, 0, 1, 1, 0) &&
         SetFixedColumn(6, secondStart, secondEnd, kSecond, 0, 1, 1, 0);
}

void CTimeSeries::AddOffset(float value, int32_t column) {
  if (column < 1 || column > m_nColumns) return;
  const size_t k = static_cast<size_t>(column);
  if (!IsValueCode(m_code[k])) return;
  const bool direction = m_code[k] == kDirection;
  auto shift = [&](float& v) {
    v += value;
    if (!direction) return;
    // One turn is added or taken off, which suits a direction in 0..360 and an offset of at most
    // one turn: 350 + 20 = 370 becomes 10, and 10 - 20 = -10 becomes 350. A result of exactly 360
    // becomes 0.
    if (v < 0.0f) v += 360.0f;
    else if (v >= 360.0f) v -= 360.0f;
  };
  if (m_nSamples > 0 && k < m_values.size()) {
    auto& samples = m_values[k];
    // Entries past m_nSamples are left alone, as the array may be longer than the samples in it.
    const size_t n = std::min(samples.size(), static_cast<size_t>(m_nSamples));
    for (size_t i = 0; i < n; ++i) shift(samples[i]);
    return;
  }
  const size_t width = static_cast<size_t>(m_nColumns);
  // The count of parsed records may exceed the rows kept, so it is cut to what the table holds.
  // With 3 columns, column 1 of row 2 lies at 2 * 3 + 1 - 1 = 6.
  const size_t rows = std::min(static_cast<size_t>(std::max(m_nRecordsParsed, 0)),
                               width ? m_valueTable.size() / width : 0);
  for (size_t r = 0; r < rows; ++r) shift(m_valueTable[r * width + k - 1]);
}
