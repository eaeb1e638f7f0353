// The measured-series reader: a layout (first part) applied to the data (second part),
// read as the owners read it (averaging, row read or scan), then every sample walked.
#include "fuzz/datadocs/timeseries/timeserieslayout.h"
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
  CTimeSeries t;
  if (!qvfuzz::ReadSeriesLayout(qvfuzz::Part(all, 0, 2), t)) return 0;
  std::istringstream in{std::string(qvfuzz::Part(all, 1, 2))};
  t.ReadStream(in);
  QV_FUZZ_CHECK(t.m_nSamples >= 0 && t.m_nSamples <= t.m_nCapacity);
  double sum = 0;
  if (t.m_nSamples > 0) {
    QV_FUZZ_CHECK(t.m_keys.size() >= static_cast<size_t>(t.m_nSamples));
    for (int32_t i = 1; i <= t.m_nColumns; ++i) {
      const auto& column = t.m_values[static_cast<size_t>(i)];
      if (!CTimeSeries::IsValueCode(t.m_code[static_cast<size_t>(i)])) continue;
      QV_FUZZ_CHECK(column.size() >= static_cast<size_t>(t.m_nSamples));
      for (int32_t s = 0; s < t.m_nSamples; ++s) {
        const float v = column[static_cast<size_t>(s)];
        // A bad value never reaches a sample: no NaN, and directions stay on the circle.
        QV_FUZZ_CHECK(!std::isnan(v));
        if (t.m_code[static_cast<size_t>(i)] == CTimeSeries::kDirection)
          QV_FUZZ_CHECK(v >= 0 && v <= 360);
        sum += v + t.m_keys[static_cast<size_t>(s)];
      }
    }
  }
  // A scan counts the records and stores none of them.
  if (!t.m_nScanOnly && t.m_nRowsToStore > 0 && t.m_nRecordsParsed > 0) {
    QV_FUZZ_CHECK(t.m_nRecordsParsed <= t.m_nRowsToStore);
    QV_FUZZ_CHECK(t.m_valueTable.size() ==
                  static_cast<size_t>(t.m_nRowsToStore) * static_cast<size_t>(t.m_nColumns));
    for (float v : t.m_valueTable) sum += v;
  }
  g_sink = sum + t.m_strTitle.size() + t.GetErrorText().size();
  return 0;
}
