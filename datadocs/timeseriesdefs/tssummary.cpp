#include "datadocs/timeseriesdefs/tssummary.h"

#include <algorithm>
#include <cmath>

#include "datadocs/keyio.h"
#include "datadocs/timeseriesdefs/qvmcptsdata.h"
#include "datadocs/timeseriesdefs/tsdefinition.h"
#include "datadocs/timeseriesdefs/tspagechecks.h"

using qvdd::Fmt;

namespace {
constexpr const char* kTableNames[kTSParameters] = {"Vel 1", "Vel 2", "V1 std", "V2 std",
                                                    "Dir",   "Temp",  "Pres"};
constexpr const char* kScanNames[kTSParameters] = {
    "Wind speed 1 :\t", "Wind speed 2 :\t", "Std.Dev. V1 :\t", "Std.Dev. V2 :\t",
    "Direction :\t\t",  "Temperature :\t",  "Pressure :\t\t"};

int Scaled(int width, double scale) { return static_cast<int>(std::lround(width * scale)); }

int32_t BadCount(const CQVMcpTSData& s, int32_t slot) {
  return slot >= 1 && static_cast<size_t>(slot) < s.m_badCount.size()
             ? s.m_badCount[static_cast<size_t>(slot)]
             : 0;
}

// The real-world columns: speed, direction, sun in the slots of wind speed 1, direction and
// temperature.
constexpr int kRealWorldParams[3] = {kTSVel1, kTSDir, kTSTemp};
}  // namespace

int32_t TSParameterSlot(const CTimeSeriesDefinition& d, int i) {
  const CTSParameter& p = d.Params[static_cast<size_t>(i)];
  if (p.Position <= 0) return 0;
  return d.Info.FixedFormat == 1 ? 7 + i : p.Position;
}

CTSSummaryList MakeTSSummaryList(const CQVMcpTSData& s, const CTimeSeriesDefinition& d,
                                 bool realWorld, double scale) {
  CTSSummaryList list;
  std::vector<int32_t> slots;
  auto add = [&](const char* header, int width, int32_t slot) {
    list.headers.push_back(header);
    list.widths.push_back(Scaled(width, scale));
    slots.push_back(slot);
  };
  if (realWorld) {
    add("Hour", 50, 0);
    const char* names[3] = {"Vel", "Dir", "Sun"};
    for (int k = 0; k < 3; ++k)
      if (int32_t slot = TSParameterSlot(d, kRealWorldParams[k])) add(names[k], 50, slot);
  } else {
    add("Year", 30, 0);
    for (const char* h : {"Mon", "Day", "Hour", "Min", "Sec"}) add(h, 25, 0);
    for (int i = 0; i < kTSParameters; ++i)
      if (int32_t slot = TSParameterSlot(d, i)) add(kTableNames[i], 50, slot);
  }
  const size_t width = static_cast<size_t>(std::max(s.m_nColumns, 0));
  const int32_t n = std::min<int32_t>({s.m_nRecordsParsed, 100,
                                       static_cast<int32_t>(s.m_recordTable.size())});
  for (int32_t r = 0; r < n; ++r) {
    std::vector<std::string> row;
    const auto& t = s.m_recordTable[static_cast<size_t>(r)];
    if (realWorld)
      row.push_back(std::to_string(r));
    else
      for (int32_t v : t) row.push_back(std::to_string(v));
    for (size_t c = 0; c < slots.size(); ++c) {
      if (slots[c] == 0) continue;
      const size_t at = static_cast<size_t>(r) * width + static_cast<size_t>(slots[c]) - 1;
      const float v = slots[c] <= s.m_nColumns && at < s.m_valueTable.size() ? s.m_valueTable[at] : 0.0f;
      row.push_back(Fmt("%.2f", static_cast<double>(v)));
    }
    list.rows.push_back(std::move(row));
  }
  return list;
}

std::string TSNoValidDataMessage(const CQVMcpTSData& s, bool realWorld, bool fixed) {
  int32_t worst = 0, most = 0;
  for (int32_t c = 1; c <= s.m_nColumns; ++c)
    if (BadCount(s, c) > most) {
      most = BadCount(s, c);
      worst = c;
    }
  if (worst == 0 || most == 0 || (fixed && worst < 7))
    return "No valid data was found - problem may be the date/time";
  if (fixed && worst <= 13) {
    static const char* const wind[7] = {"Wind speed 1", "Wind speed 2", "Square of V1",
                                        "Square of V2", "Direction",    "Temperature",
                                        "Pressure"};
    static const char* const rw[7] = {"Wind speed  ",  "Wind speed 2", "Square of V1",
                                      "Square of V2",  "Direction",    "Sun Visibility",
                                      "Pressure"};
    return Fmt("%s\n\n%s %s\n", "No valid data was found.", "The most errors were in parameter :",
               (realWorld ? rw : wind)[worst - 7]);
  }
  return Fmt("%s\n\n%s %ld\n", "No valid data was found.", "The most errors were in parameter",
             static_cast<long>(worst));
}

std::string TSScanReport(const CQVMcpTSData& s, const CTimeSeriesDefinition& d, bool realWorld) {
  std::string t = "Results from scanning all the data\n\n";
  t += Fmt("Number of records :\t\t\t%ld\n", static_cast<long>(s.m_nRecordsRead));
  t += Fmt("Number of records with good values :\t%ld\n", static_cast<long>(s.m_nRecordsParsed));
  t += Fmt("Number of records with bad values :\t%ld\n",
           static_cast<long>(s.m_nRecordsRead) - s.m_nRecordsParsed);
  auto parameter = [&](const char* name, int i) {
    const int32_t slot = TSParameterSlot(d, i);
    t += slot > 0 ? Fmt("%s\t%d\n", name, BadCount(s, slot)) : Fmt("%s\tnot read\n", name);
  };
  if (realWorld) {
    t += "Parameter\tNumber of bad values     \n";
    parameter("Wind speed   :\t", kTSVel1);
    parameter("Direction :\t\t", kTSDir);
    parameter("Sun visibility :\t", kTSTemp);
    return t;
  }
  t += Fmt("Number of time stamps not in order :\t%ld\n\n", static_cast<long>(s.m_nOutOfOrder));
  t += "Parameter\tNumber of bad values     \n";
  static const char* const stamps[6] = {"Year :\t\t",   "Month :\t\t",  "Day :\t\t",
                                        "Hour :\t\t",   "Minute :\t\t", "Second :\t\t"};
  for (int32_t c = 1; c <= s.m_nColumns && static_cast<size_t>(c) < s.m_code.size(); ++c) {
    const int32_t code = s.m_code[static_cast<size_t>(c)];
    if (code >= CTimeSeries::kYear && code <= CTimeSeries::kSecond)
      t += Fmt("%s\t%d\n", stamps[code - CTimeSeries::kYear], BadCount(s, c));
    else if (code == CTimeSeries::kDateText)
      t += Fmt("Date :\t\t\t%d\n", BadCount(s, c));
    else if (code == CTimeSeries::kTimeText)
      t += Fmt("Time :\t\t\t%d\n", BadCount(s, c));
  }
  for (int i = 0; i < kTSParameters; ++i) parameter(kScanNames[i], i);
  return t;
}

std::string TSYearCheckMessage(int32_t n, int32_t year) {
  const bool leap = IsLeapYear(year);
  const int32_t hours = leap ? 8784 : 8760;
  const std::string expanded = leap ? "The records will be expanded to represent 8784 hours."
                                    : "The records will be expanded to represent 8760 hours.";
  if (n == hours) return {};
  if (n == 12) return "The number of records read are for 12 months in a year.\n\n" + expanded;
  if (n == 365 && !leap)
    return "The number of records read are for 365 days in a year.\n\n" + expanded;
  if (n == 365)
    return std::string("The number of records read are for 365 days in a year\n") +
           "while the calculation is for a leap year (8784)\n\n" +
           "The record for February 28 will be used for February 29\n" +
           "and the records expanded to represent 8784 hours";
  if (n == 366 && !leap)
    return std::string("The number of records read are for 366 days in a leap year\n") +
           "while the calculation is for a normal year (8760)\n\n" +
           "The record for February 29 will be removed and\n" +
           "the records expanded to represent 8760 hours.";
  if (n == 366)
    return "The number of records read are for 366 days in a leap year.\n\n" + expanded;
  if (n == 8760 && leap)
    return std::string("The number of records read are for a normal year (8760)\n") +
           "while the calculation is for a leap year (8784)\n\n" +
           "The records for February 28 will be used for February 29.";
  if (n == 8784 && !leap)
    return std::string("The number of records read are for a leap year (8784)\n") +
           "while the calculation is for a normal year (8760)\n\n" +
           "The records for February 29 will be removed.";
  return Fmt("The number of records read from the data = %ld\n", static_cast<long>(n)) +
         Fmt("and does not equal %ld for the year %ld.\n\n", static_cast<long>(hours),
             static_cast<long>(year)) +
         "The number of records must be 8760 or 8784 for hourly data,\n" +
         "365 or 366 for daily data, or 12 for monthly data.\n\n" +
         "Scan All Data (top right) to check the records.";
}
