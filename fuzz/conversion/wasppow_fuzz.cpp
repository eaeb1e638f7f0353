// WAsP turbine files: the first byte picks the power curve (odd) or the PARK layout
// (even), the rest is the file; a read turbine is completed, stored and written.
#include "conversion/waspturbdata.h"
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
  const int32_t kind = (data[0] & 1) ? CWASPTurbData::kindPowerCurve : CWASPTurbData::kindPark;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
  CWASPTurbData t;
  if (t.ReadStream(in, kind) != 0) {
    QV_FUZZ_CHECK(t.m_nError == CWASPTurbData::errShort);
    return 0;
  }
  QV_FUZZ_CHECK(t.m_nPowerRows >= 0 && t.m_nPowerRows <= CWTurbData::kMaxCurvePoints);
  t.SetTurbineParameters("", 1, 1, 3, 60, 44, 28, 4, 25, 600, 14, 1.225f);
  t.StoreTables();
  QV_FUZZ_CHECK(t.m_powerSpeed.size() == static_cast<size_t>(t.m_nPowerPoints));
  QV_FUZZ_CHECK(t.m_thrustSpeed.size() >= static_cast<size_t>(t.m_nThrustPoints));
  g_sink = t.GetPower(8) + t.m_header.Format;
  return 0;
}
