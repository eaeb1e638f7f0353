/*
 * Carries a CTimeSeries definition through plain text and back. WriteSeriesLayout and
 * ReadSeriesLayout share no names or tags, only the order of the values, so a field added, dropped
 * or moved in one must change in the other too. The reader gives the first nine values to
 * SetDefinition, stores the next 27 straight into the fields and passes each column to SetColumn.
 * Line breaks are only for people, since the reader skips any white space.
 */
#pragma once
// The layout of a measured series as text, so that a fuzz input carries the layout and the
// data together: five lines of the layout's values, then one line per column (start, end,
// code, minimum, maximum, scale, offset). The columns are held to what a fuzz run can use.
#include "datadocs/timeseries/timeseries.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>

namespace qvfuzz {

// A layout with more columns is refused, while a row count above kMaxFuzzRows is only cut down: 65
// columns fail, 5000 rows become 4096.
inline constexpr int32_t kMaxFuzzColumns = 64;
inline constexpr int32_t kMaxFuzzRows = 4096;

inline std::string WriteSeriesLayout(const CTimeSeries& t) {
  std::ostringstream s;
  s << t.m_nFixedFormat << ' ' << t.m_nTimeLocation << ' ' << t.m_nHeaderLines << ' '
    << t.m_nTitleLine << ' ' << t.m_nLinesPerRecord << ' ' << t.m_nColumns << ' '
    << t.m_nMaxRecords << ' ' << t.m_nFooterLines << ' ' << t.m_fSampleTime << '\n'
    << t.m_nFirstYear << ' ' << t.m_nStartColumn << ' ' << t.m_nDateMode << ' ' << t.m_nTimeMode
    << ' ' << t.m_nAveragingMode << ' ' << t.m_nRowsToStore << ' ' << t.m_nScanOnly << '\n'
    << t.m_nStartYear << ' ' << t.m_nStartMonth << ' ' << t.m_nStartDay << ' ' << t.m_nStartHour
    << ' ' << t.m_nStartMinute << ' ' << t.m_nStartSecond << '\n'
    << t.m_nYearStart << ' ' << t.m_nYearEnd << ' ' << t.m_nMonthStart << ' ' << t.m_nMonthEnd
    << ' ' << t.m_nDayStart << ' ' << t.m_nDayEnd << ' ' << t.m_nDateWidth << '\n'
    << t.m_nHourStart << ' ' << t.m_nHourEnd << ' ' << t.m_nMinuteStart << ' ' << t.m_nMinuteEnd
    << ' ' << t.m_nSecondStart << ' ' << t.m_nSecondEnd << ' ' << t.m_nTimeWidth << '\n';
  // Columns count from 1, so slot 0 of the column vectors is never written out.
  for (int32_t i = 1; i <= t.m_nColumns; ++i) {
    const size_t k = static_cast<size_t>(i);
    s << t.m_start[k] << ' ' << t.m_end[k] << ' ' << t.m_code[k] << ' ' << t.m_minimum[k] << ' '
      << t.m_maximum[k] << ' ' << t.m_scale[k] << ' ' << t.m_offset[k] << '\n';
  }
  return s.str();
}

// False when the text holds no usable layout.
inline bool ReadSeriesLayout(std::string_view text, CTimeSeries& t) {
  std::istringstream s{std::string(text)};
  int32_t v[9] = {};
  float sample = 0;
  for (int k = 0; k < 8; ++k)
    if (!(s >> v[k])) return false;
  if (!(s >> sample)) return false;
  // Tested before SetDefinition, so that an oversized count from the input never reaches it. Zero
  // and negative counts pass here and are left to SetDefinition.
  if (v[5] > kMaxFuzzColumns) return false;
  if (!t.SetDefinition(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], sample)) return false;
  // Same order as lines two to five of the writer.
  int32_t* fields[] = {&t.m_nFirstYear,  &t.m_nStartColumn, &t.m_nDateMode,    &t.m_nTimeMode,
                       &t.m_nAveragingMode, &t.m_nRowsToStore, &t.m_nScanOnly, &t.m_nStartYear,
                       &t.m_nStartMonth, &t.m_nStartDay,    &t.m_nStartHour,   &t.m_nStartMinute,
                       &t.m_nStartSecond, &t.m_nYearStart,  &t.m_nYearEnd,     &t.m_nMonthStart,
                       &t.m_nMonthEnd,   &t.m_nDayStart,    &t.m_nDayEnd,      &t.m_nDateWidth,
                       &t.m_nHourStart,  &t.m_nHourEnd,     &t.m_nMinuteStart, &t.m_nMinuteEnd,
                       &t.m_nSecondStart, &t.m_nSecondEnd,  &t.m_nTimeWidth};
  // A missing or non-numeric value puts the stream in a failed state, which ends the read here.
  for (int32_t* f : fields)
    if (!(s >> *f)) return false;
  if (t.m_nRowsToStore > kMaxFuzzRows) t.m_nRowsToStore = kMaxFuzzRows;
  for (int32_t i = 1; i <= t.m_nColumns; ++i) {
    int32_t start = 0, end = 0, code = 0;
    float lo = 0, hi = 0, scale = 1, offset = 0;
    if (!(s >> start >> end >> code >> lo >> hi >> scale >> offset)) return false;
    t.SetColumn(i, start, end, code, lo, hi, scale, offset);
  }
  return true;
}

}  // namespace qvfuzz
