#pragma once
// A small site for the wake and yield tests: turbine files written to a temporary folder,
// a layout with a TURBINES group, the turbine types loaded from it, a wind rose, the yield
// settings and a synthetic wake table of the file's exact layout.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/project/qvproject.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/settings/streamvel.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/messagebox.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace yieldtest {

// A 2 MW type: power from 3 m/s to 30 m/s in 1 m/s steps (rated 2000 kW from 13 m/s),
// a thrust table of constant coefficient, cut-out 25 m/s.
struct TurbineDesign {
  float diameter = 80, hub = 80, rpm = 16, cutOut = 25;
  float ct = 0.6f;
  float airDensity = 1.225f;
  int32_t densityCorrection = 2, powerRegulation = 2;  // power scaled by the density ratio
  float firstThrustSpeed = 3;
};

inline float SamplePower(float v) {
  if (v < 3) return 0;
  if (v >= 13) return 2000;
  const float x = (v - 3) / 10;
  return 2000 * x * x * (3 - 2 * x);
}

inline std::string WriteTurbine(const qvtest::TempDir& dir, const std::string& name,
                                const TurbineDesign& s = {}) {
  CWTurbData t;
  t.m_header.Title = name;
  t.m_fHubHeight = s.hub;
  t.m_fDiameter = s.diameter;
  t.m_fSweptArea = static_cast<float>(M_PI * s.diameter * s.diameter / 4);
  t.m_fRPM = s.rpm;
  t.m_fCutIn = 3;
  t.m_fCutOut = s.cutOut;
  t.m_fRatedPower = 2000;
  t.m_fRatedSpeed = 13;
  t.m_fAirDensity = s.airDensity;
  t.m_nDensityCorrection = s.densityCorrection;
  t.m_nPowerRegulation = s.powerRegulation;
  for (int v = 3; v <= 30; ++v) {
    t.m_powerSpeed.push_back(float(v));
    t.m_power.push_back(SamplePower(float(v)));
  }
  for (float v = s.firstThrustSpeed; v <= 30.001f; v += 1) {
    t.m_thrustSpeed.push_back(v);
    t.m_storedThrustCoeff.push_back(s.ct);
    t.m_storedThrust.push_back(s.ct * 0.5f * s.airDensity * t.m_fSweptArea * v * v / 1000);
  }
  t.m_nPowerPoints = static_cast<int32_t>(t.m_power.size());
  t.m_nThrustPoints = static_cast<int32_t>(t.m_thrustSpeed.size());
  t.m_bPowerCurve = true;
  t.m_fThrustMarker = std::max(s.ct, 0.01f);
  const std::string path = dir / name;
  EXPECT_TRUE(t.OnSaveDocument(path));
  return path;
}

// 67 blocks of 100 little-endian floats; the first four hold a description.
inline std::string WakeTableBytes(const std::function<float(int k, int c, int i)>& value) {
  std::string bytes(26800, '\0');
  const char text[] = "synthetic wake table for tests";
  std::memcpy(bytes.data(), text, sizeof text);
  for (int k = 0; k < 9; ++k)
    for (int c = 0; c < 7; ++c)
      for (int i = 0; i < 100; ++i) {
        const float f = value(k, c, i);
        uint32_t bits;
        std::memcpy(&bits, &f, 4);
        const size_t at = 1600 + 4 * static_cast<size_t>((k * 7 + c) * 100 + i);
        for (int b = 0; b < 4; ++b) bytes[at + b] = static_cast<char>(bits >> (8 * b));
      }
  return bytes;
}

// Deficits shaped like a real table: growing with thrust, falling with distance and
// turbulence.
inline float PlausibleDeficit(int k, int c, int i) {
  const double ct = 0.2 * c, ti = 0.05 * k, x = i + 1;
  return static_cast<float>(std::min(0.95, ct * 0.9 / (1 + (0.15 + ti) * x * x / 6)));
}

struct Site {
  qvtest::TempDir dir;
  CQVProject project;
  CQVLayout layout{&project};
  CLayout* group = nullptr;
  CWTurbList types;
  CQVRoseData rose{&project};
  CQVYieldData settings{&project};
  CQvStreamVel flow;
  std::string turbineFile;

  explicit Site(const TurbineDesign& design = {}) {
    group = layout.AddLayout("TURBINES");
    turbineFile = WriteTurbine(dir, "T.WTD", design);
    dir.Write("wake.dat", WakeTableBytes(PlausibleDeficit));
    settings.SetPathName(dir / "RUN1.QVY");
  }
  void Add(int32_t e, int32_t n, const std::string& file = {}) {
    group->AddLocation(e, n)->m_strFile = file.empty() ? turbineFile : file;
  }
  // A square grid of turbines with the spacing.
  void Grid(int across, int down, int32_t spacing) {
    for (int j = 0; j < down; ++j)
      for (int i = 0; i < across; ++i) Add(400000 + i * spacing, 5600000 + j * spacing);
  }
  bool LoadTypes() { return types.InitFromLayout(group, true, true); }
  void Give(CQVYieldCalc& calc, bool withFlow = false) {
    calc.SetInputs(&settings, &layout, &rose, withFlow ? &flow : nullptr, &types);
    calc.SetWakeDataFolder(dir.Path());
  }
};

}  // namespace yieldtest
