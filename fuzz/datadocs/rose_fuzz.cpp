// Wind roses and wind steps (one document, told apart by the first tag): the sectors, the
// frequency table and the speed distributions are used as the yield calculation uses them,
// then the document is saved again.
#include <cstdint>
#include <string>

#include "datadocs/settings/qvrosedata.h"
#include "fuzz/datadocs/docfuzz.h"

namespace {
volatile double g_sink;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qvfuzz::SetupDocuments();
  CQVRoseData r(&qvfuzz::OwnerProject());
  if (!r.OnOpenDocument(qvfuzz::WriteInput(data, size, "input.QVR"))) return 0;
  QV_FUZZ_CHECK(r.NoOfSectors >= 0 && r.NoOfSectors <= CQVRoseData::kMaxSectors);
  QV_FUZZ_CHECK(r.NoOfWindSpeeds >= 0 && r.NoOfWindSpeeds <= CQVRoseData::kMaxWindSpeeds);
  const size_t sectors = static_cast<size_t>(r.NoOfSectors);
  for (const auto* v : {&r.m_sectorStart, &r.m_sectorEnd, &r.m_frequency, &r.m_meanSpeed})
    QV_FUZZ_CHECK(v->size() >= sectors);
  double sum = 0;
  for (int32_t s = 0; s < r.NoOfSectors; ++s) {
    sum += r.m_sectorStart[size_t(s)] + r.m_frequency[size_t(s)] + r.GetProfileValue(s);
    for (float v = 0.5f; v < 30; v += 2.5f)
      sum += r.GetSpeedBinFrequency(v, 1.0f, s) + r.GetTableBinFrequency(v, 1.0f, s);
  }
  if (r.m_table.size() >= sectors * size_t(r.NoOfWindSpeeds))
    for (int32_t s = 0; s < r.NoOfSectors; ++s)
      for (int32_t b = 0; b < r.NoOfWindSpeeds; ++b) sum += r.TableValue(s, b);
  g_sink = sum;
  r.OnSaveDocument(qvfuzz::Folder() + "/saved.QVR", true);
  return 0;
}
