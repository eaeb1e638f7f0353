// The Meteodyn wind-field reader: the grid scan, the values placed by their coordinates,
// then a resampling over the field's extent.
#include "fuzz/support/fuzzsupport.h"
#include "windflow/import/fieldgrid.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CQVMeteoDyn m;
  if (m.ReadField(&in) != 0) return 0;
  QV_FUZZ_CHECK(m.m_nWE >= 2 && m.m_nSN >= 2);
  QV_FUZZ_CHECK(m.m_pValues.size() == static_cast<size_t>(m.m_nWE) * static_cast<size_t>(m.m_nSN));
  QV_FUZZ_CHECK(m.m_pX.size() == static_cast<size_t>(m.m_nWE) && m.m_pY.size() == static_cast<size_t>(m.m_nSN));
  std::vector<float> out(16 * 16);
  const auto clampToInt = [](double v) {
    return static_cast<int32_t>(v < -1e9 ? -1e9 : (v > 1e9 ? 1e9 : v));
  };
  m.InterpolateToGrid(16, 16, clampToInt(m.m_dWest), clampToInt(m.m_dSouth), 7, 11, out.data());
  volatile float sink = 0;
  for (float v : out) sink = sink + v;
  return 0;
}
