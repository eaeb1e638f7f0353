// WAsP histogram files: the file is read as a histogram, and a read one is set up as a
// rose and its sectors computed.
#include "conversion/wasprosedata.h"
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
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CWASPRoseData r;
  if (r.ReadStream(in, CWASPRoseData::kindHistogram) != 0) {
    QV_FUZZ_CHECK(r.m_nError == CWASPRoseData::errShort || r.m_nError == CWASPRoseData::errKind);
    QV_FUZZ_CHECK(!r.m_bLoaded);
    return 0;
  }
  QV_FUZZ_CHECK(r.m_nSectors >= 1 && r.m_nSectors <= CQVRoseData::kMaxSectors);
  QV_FUZZ_CHECK(r.m_nRows >= 0 && r.m_nRows <= CQVRoseData::kMaxWindSpeeds);
  QV_FUZZ_CHECK(r.m_wValues.size() == static_cast<size_t>(r.m_nRows) * static_cast<size_t>(r.m_nSectors));
  QV_FUZZ_CHECK(r.SetRoseParameters("", 8766, 3, 0.143f, 0.1f));
  QV_FUZZ_CHECK(r.ComputeSectors());
  QV_FUZZ_CHECK(r.m_table.size() == static_cast<size_t>(r.NoOfWindSpeeds) * static_cast<size_t>(r.NoOfSectors));
  double sum = 0;
  for (int32_t s = 0; s < r.NoOfSectors; ++s) sum += r.m_frequency[static_cast<size_t>(s)];
  g_sink = sum + r.ReferenceHeight;
  return 0;
}
