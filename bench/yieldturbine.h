#pragma once
// The yield benchmarks' turbine: a 2 MW type of 80 m rotor and hub, power from 3 m/s to
// rated at 13 m/s, a thrust coefficient falling with speed, cut-out 25 m/s; and the wake
// table the build generated into the staged program folder.
#include "datadocs/turbines/wturbdata.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace qvbench {

// Writes BENCH.WTD into the folder; returns its path.
inline std::string WriteYieldBenchTurbine(const std::string& folder) {
  CWTurbData t;
  t.m_header.Title = "bench 2 MW";
  t.m_fHubHeight = 80;
  t.m_fDiameter = 80;
  t.m_fSweptArea = 5026.55f;
  t.m_fRPM = 16.7f;
  t.m_fCutOut = 25;
  t.m_fRatedSpeed = 13;
  for (int v = 3; v <= 25; ++v) {
    const float x = std::min(1.0f, (v - 3) / 10.0f);
    t.m_powerSpeed.push_back(float(v));
    t.m_power.push_back(2000 * x * x * (3 - 2 * x));
    const float ct = std::max(0.08f, 0.82f - 0.035f * (v - 3));
    t.m_thrustSpeed.push_back(float(v));
    t.m_storedThrustCoeff.push_back(ct);
    t.m_storedThrust.push_back(ct * 0.5f * 1.225f * t.m_fSweptArea * v * v / 1000);
  }
  t.m_nPowerPoints = t.m_nThrustPoints = static_cast<int32_t>(t.m_power.size());
  t.m_bPowerCurve = true;
  t.m_fThrustMarker = 0.82f;
  const std::string file = plat::JoinPath(folder, "BENCH.WTD");
  t.OnSaveDocument(file);
  return file;
}

// The generated wake table's bytes; ends the benchmark when the build made none.
inline std::string YieldBenchWakeTable(const std::string& programFolder) {
  std::ifstream in(plat::JoinPath(programFolder, "wake.dat"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != 26800) {
    std::fprintf(stderr, "no generated wake table in %s\n", programFolder.c_str());
    std::exit(1);
  }
  return bytes;
}

}  // namespace qvbench
