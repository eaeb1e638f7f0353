// WAsP resource files: the first byte picks the point (1 to 8), the rest is the file; a
// point read is set up as a rose of Weibull sectors.
#include "conversion/wasprosedata.h"
#include "fuzz/support/fuzzsupport.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::Setup();
  if (size < 1) return 0;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  CWASPRoseData r;
  r.m_nPoint = 1 + (data[0] & 7);
  if (r.ReadStream(in, CWASPRoseData::kindResource) != 0) {
    QV_FUZZ_CHECK(r.m_nError == CWASPRoseData::errShort || r.m_nError == CWASPRoseData::errKind);
    return 0;
  }
  QV_FUZZ_CHECK(r.m_nSectors >= 1 && r.m_nSectors <= 999);
  QV_FUZZ_CHECK(r.m_nForm == CWASPRoseData::formWeibull);
  QV_FUZZ_CHECK(r.SetRoseParameters("", 8760, 2, 0.03f, 0.1f));
  QV_FUZZ_CHECK(r.ComputeSectors());
  double sum = 0;
  for (int32_t s = 0; s < r.NoOfSectors; ++s) sum += r.m_meanSpeed[static_cast<size_t>(s)];
  g_sink = sum + static_cast<double>(r.m_strFileTitle.size());
  return 0;
}
