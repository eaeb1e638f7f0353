// Turbine data files with their geometry: the power, thrust and noise curves are looked up
// across the wind speeds as the yield and noise calculations do, the thrust models are
// chosen in turn, and the file is saved again.
#include <cstdint>
#include <string>

#include "datadocs/turbines/wturbdata.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CWTurbData t;
  if (!t.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.WTD"))) return 0;
  QV_FUZZ_CHECK(t.m_nPowerPoints >= 0 && size_t(t.m_nPowerPoints) <= t.m_power.size() &&
                size_t(t.m_nPowerPoints) <= t.m_powerSpeed.size());
  double sum = 0;
  for (int32_t model = 0; model <= 3; ++model) {
    t.SelectThrustCurve(model);
    for (float v = -5; v < 40; v += 0.5f) {
      sum += t.GetPower(v);
      t.GetSoundPowerAtSpeed(v, 10, model & 1, 0.05f, 0.16f);
    }
  }
  for (float v = 0; v < 30; v += 1.0f) t.SelectNoiseWindSpeed(v);
  g_sink = sum;
  t.OnSaveDocument(qvfuzz::Folder() + "/saved.WTD");
  return 0;
}
