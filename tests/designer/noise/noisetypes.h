#pragma once
// Turbine types with noise tables, built in memory for the noise tests.
#include "datadocs/turbines/wturbdata.h"

#include <cstddef>
#include <vector>

namespace noisetest {

struct NoiseRow {
  float speed, soundPower, penalty;
  std::vector<float> octaves;  // eight bands, or empty
};

inline void SetNoiseTable(CWTurbData& t, float hub, const std::vector<NoiseRow>& rows) {
  t.m_fHubHeight = hub;
  t.m_fDiameter = 80;
  t.m_nNoiseSpeeds = static_cast<int32_t>(rows.size());
  t.m_nOctaves = rows.empty() || rows[0].octaves.empty() ? 0 : 8;
  for (size_t i = 0; i < rows.size(); ++i) {
    t.m_noiseSpeed[i] = rows[i].speed;
    t.m_soundPower[i] = rows[i].soundPower;
    t.m_tonalPenalty[i] = rows[i].penalty;
    for (size_t b = 0; b < rows[i].octaves.size() && b < 8; ++b)
      t.m_octaveLevel[i][b] = rows[i].octaves[b];
  }
}

// The sample turbine's 8 m/s row.
inline const std::vector<float>& SampleOctaves() {
  static const std::vector<float> v{81.0f, 89.5f, 94.3f, 97.4f, 97.0f, 94.6f, 89.8f, 80.1f};
  return v;
}

}  // namespace noisetest
