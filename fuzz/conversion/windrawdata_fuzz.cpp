// The conversion's raw wind parser: a record layout and limits (first part: header lines,
// title line, records, lines per record, parameters, the seven columns, the deviation
// form, minutes and one range for every column) and the data (second part); the rose is
// then scaled and checked.
#include "conversion/windrawdata.h"
#include "fuzz/support/fuzzsupport.h"

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::istringstream layout{std::string(qvfuzz::Part(all, 0, 2))};
  int32_t header = 0, title = 0, records = 0, lines = 1, parameters = 7, form = 1;
  int32_t cols[CWindRawData::pCount] = {1, 2, 3, 4, 5, 6, 7};
  double minimum = 0, maximum = 360;
  float minutes = 60;
  layout >> header >> title >> records >> lines >> parameters;
  for (int32_t& c : cols) layout >> c;
  layout >> form >> minutes >> minimum >> maximum;
  CWindRawData raw;
  if (!raw.SetTableDefinition("", 8766, 3, 0.14f, 0.1f, 0, 50, 1, 0.5f, 12)) return 0;
  if (!raw.SetRecordLayout(header, title, records, lines, parameters, cols)) return 0;
  for (int32_t p = 0; p < CWindRawData::pCount; ++p) raw.SetParameterLimits(p, minimum, maximum, 1, 0);
  raw.m_nDeviationForm = form;
  raw.m_fSampleTime = minutes;
  raw.m_fHeight1 = 60, raw.m_fHeight2 = 40;
  std::istringstream in{std::string(qvfuzz::Part(all, 1, 2))};
  QV_FUZZ_CHECK(raw.ReadStream(in) == 0);
  QV_FUZZ_CHECK(raw.m_nBinned + raw.m_nCalms <= raw.m_nObservations);
  double sum = 0;
  for (int32_t s = 0; s < raw.NoOfSectors; ++s) {
    const size_t k = static_cast<size_t>(s);
    QV_FUZZ_CHECK(!std::isnan(raw.m_weibullShape[k]));
    sum += raw.m_frequency[k] + raw.m_meanSpeed[k];
  }
  g_sink = sum + raw.m_dMeanSpeedAll + raw.m_dMeanTemperature;
  return 0;
}
