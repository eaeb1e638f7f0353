#pragma once
// The texts and the table of the time-series wizard's summary page as functions of the
// series read with the definition, so that the page shows them and tests reach them
// without windows.
#include <cstdint>
#include <string>
#include <vector>

class CQVMcpTSData;
struct CTimeSeriesDefinition;

// The preview table: the headers with their widths in pixels (scaled and rounded) and per
// record its date and time (or its number, real-world variant) and the values ("%.2f").
struct CTSSummaryList {
  std::vector<std::string> headers;
  std::vector<int> widths;
  std::vector<std::vector<std::string>> rows;
};
CTSSummaryList MakeTSSummaryList(const CQVMcpTSData& series, const CTimeSeriesDefinition& d,
                                 bool realWorld, double scale);

// The message when a preview parsed no record: the slot with the most bad values.
std::string TSNoValidDataMessage(const CQVMcpTSData& series, bool realWorld, bool fixedFormat);

// The report of "Scan All Data".
std::string TSScanReport(const CQVMcpTSData& series, const CTimeSeriesDefinition& d,
                         bool realWorld);

// The real-world variant's comparison of the records read with the calculation year; empty
// when they match.
std::string TSYearCheckMessage(int32_t records, int32_t calcYear);

// The value slot of parameter i (0..6) in a record, 0 when it is not read.
int32_t TSParameterSlot(const CTimeSeriesDefinition& d, int parameter);
