// The two-height raw wind data read from a site file: a series layout (first part), the
// rose and column settings (second part: sectors, first sector, minimum, maximum and width
// of the speeds, the seven column numbers, the deviation form and the heights) and the
// data (third part); then the sector values are checked and a predicted table is applied.
#include "fuzz/datadocs/timeseries/timeserieslayout.h"
#include "fuzz/support/fuzzsupport.h"
#include "windanalysis/rawwinddata.h"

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
  if (!qvfuzz::ReadSeriesLayout(qvfuzz::Part(all, 0, 3), t)) return 0;
  std::istringstream settings{std::string(qvfuzz::Part(all, 1, 3))};
  int32_t sectors = 12, form = 1;
  float first = -15, minimum = 0, maximum = 25, width = 1, h1 = 10, h2 = 30;
  int32_t c[7] = {};
  settings >> sectors >> first >> minimum >> maximum >> width;
  for (int32_t& v : c) settings >> v;
  settings >> form >> h1 >> h2;
  // Keep the rose to a size a fuzz run can use.
  if (std::isfinite(width) && std::isfinite(maximum) && std::isfinite(minimum) && width > 0 &&
      (maximum - minimum) / width > 200)
    return 0;
  CRawWindData raw;
  if (!raw.SetUpRose("FUZZ", "", 8766, 1, 0.14f, 0.1f, minimum, maximum, width, 0, sectors, first))
    return 0;
  raw.SetColumns(0, t.m_nColumns, c[0], c[1], c[2], c[3], c[4], c[5], c[6]);
  raw.m_nDeviationForm = form;
  raw.m_fHeight1 = h1;
  raw.m_fHeight2 = h2;
  raw.m_pReader = &t;
  std::istringstream in{std::string(qvfuzz::Part(all, 2, 3))};
  QV_FUZZ_CHECK(raw.ReadSiteStream(in) == 0);
  double sum = 0;
  for (int32_t s = 0; s < raw.NoOfSectors; ++s) {
    const size_t k = static_cast<size_t>(s);
    QV_FUZZ_CHECK(raw.m_frequency[k] >= 0 && raw.m_frequency[k] <= 1.0001f);
    QV_FUZZ_CHECK(!std::isnan(raw.m_weibullShape[k]));
    sum += raw.m_meanSpeed[k] + raw.m_turbulence[k] + raw.m_exponent[k] + raw.m_z0[k];
  }
  std::array<std::array<float, 36>, 100> table{};
  table[3][0] = 100;
  raw.SetHourTable(table);
  raw.ComputeSectors();
  g_sink = sum + raw.m_nRead + raw.GetErrorText().size();
  return 0;
}
