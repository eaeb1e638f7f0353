#pragma once
// A generated optimisation site for the benchmark and the outside-reference checks: a
// height grid of hills written as the project's site grid, a four-dimension flow grid,
// a turbine type, a 12-sector Weibull rose and a layout. No test framework inside.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/rundata/qvoptimdata.h"
#include "platform/paths.h"
#include "terrain/grids/griddata.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace qvplacesite {

// Gaussian hills over a base of 100 m.
struct Hills {
  struct Hill {
    double x, y, h, s;
  };
  std::vector<Hill> hills;
  Hills(double size, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, size), uh(20, 120), us(size / 30, size / 10);
    for (int i = 0; i < 25; ++i) hills.push_back({u(rng), u(rng), uh(rng), us(rng)});
  }
  double operator()(double x, double y) const {
    double z = 100;
    for (const Hill& h : hills)
      z += h.h * std::exp(-((x - h.x) * (x - h.x) + (y - h.y) * (y - h.y)) / (2 * h.s * h.s));
    return z;
  }
};

// Heights in decimetres (value scale 10) of an n x n grid at the step from (0, 0), row by
// row from the south; written as an int16 site grid. Returns the heights in metres.
inline std::vector<double> WriteHeightGrid(const std::string& path, int32_t n, int32_t step,
                                           unsigned seed = 7) {
  const Hills hills(static_cast<double>(n - 1) * step, seed);
  std::vector<double> z(static_cast<size_t>(n) * n);
  CGridData g;
  if (!g.CreateGrid(path, "GTH1", 2, n, n, 1)) return {};
  g.SetXYZGrid(0, 0, 1, (n - 1) * step, (n - 1) * step, 1, step, step, 1, n, n, 1, 1);
  g.Header().valueScale = 10;
  std::vector<int16_t> row(static_cast<size_t>(n));
  for (int32_t r = 0; r < n; ++r) {
    for (int32_t c = 0; c < n; ++c) {
      const int16_t v = static_cast<int16_t>(std::lround(hills(c * step, r * step) * 10));
      row[c] = v;
      z[static_cast<size_t>(r) * n + c] = v / 10.0;
    }
    g.WriteRow(r + 1, row.data());
  }
  g.CloseGrid(true);
  return z;
}

// A flow grid over (0, 0)-(extent, extent) at 500 m with heights 50 and 100 m and 12
// directions, its speed-ups from the hills; written as the results of ".\ZedeRazo\Flow.ZRU".
inline bool WriteFlowGrid(const std::string& projectFolder, int32_t extent, unsigned seed = 7) {
  const std::string folder = plat::JoinPath(projectFolder, "ZedeRazo/Results");
  plat::CreateFolders(folder);
  const Hills hills(extent, seed);
  const int32_t n = extent / 500 + 1, nh = 2, nd = 12;
  const int32_t dims[4] = {n, n, nh, nd};
  std::vector<float> xs(n), hs{50, 100}, ds(nd);
  for (int32_t i = 0; i < n; ++i) xs[i] = 500.0f * i;
  for (int32_t q = 0; q < nd; ++q) ds[q] = 30.0f * q;
  CGridData g;
  if (!g.CreateGrid(plat::JoinPath(folder, "Flow.FTV"), "FTV1", 4, n, n, nh * nd, 4, 256, 4, dims))
    return false;
  for (int32_t q = 0; q < nd; ++q)
    for (int32_t h = 0; h < nh; ++h) {
      g.SetLevel(q * nh + h + 1);
      for (int32_t r = 0; r < n; ++r) {
        std::vector<float> row(static_cast<size_t>(n));
        for (int32_t c = 0; c < n; ++c)
          row[c] = static_cast<float>((0.9 + (hills(xs[c], xs[r]) - 100) / 400) *
                                      std::pow(hs[h] / 70.0, 0.12) * (1 + 0.02 * std::cos(q)));
        g.WriteRow(r + 1, row.data());
      }
    }
  g.WriteXCoordinates(xs.data());
  g.WriteYCoordinates(xs.data());
  g.WriteAxisVector(3, hs.data());
  g.WriteAxisVector(4, ds.data());
  return g.CloseGrid(false);
}

// A 2 MW type at 70 m hub height (80 m rotor unless given): power from 4 to 25 m/s, thrust
// coefficients 0.8 to 0.1.
inline bool SaveTurbine(const std::string& path, float diameter = 80) {
  CWTurbData t;
  t.m_header.Title = "QV generated 2000";
  t.m_fHubHeight = 70;
  t.m_fDiameter = diameter;
  t.m_fSweptArea = 3.14159265f * diameter * diameter / 4;
  t.m_fCutIn = 4;
  t.m_fCutOut = 25;
  t.m_fRatedSpeed = 13;
  t.m_fRatedPower = 2000;
  t.m_nDensityCorrection = 1;
  for (int v = 4; v <= 25; ++v) {
    t.m_powerSpeed.push_back(static_cast<float>(v));
    t.m_power.push_back(v >= 13 ? 2000.0f : 2000.0f * (v * v * v - 64) / (2197 - 64));
  }
  t.m_nPowerPoints = static_cast<int32_t>(t.m_power.size());
  t.m_bPowerCurve = true;
  for (int v = 3; v <= 25; ++v) {
    const float ct = v < 10 ? 0.8f : std::max(0.1f, 0.8f - 0.06f * (v - 9));
    t.m_thrustSpeed.push_back(static_cast<float>(v));
    t.m_storedThrustCoeff.push_back(ct);
    t.m_storedThrust.push_back(static_cast<float>(ct * 1.225 * 0.5 * t.m_fSweptArea * v * v / 1000));
  }
  t.m_nThrustPoints = static_cast<int32_t>(t.m_thrustSpeed.size());
  t.m_thrust = t.m_storedThrust;
  t.m_thrustCoeff = t.m_storedThrustCoeff;
  t.m_fThrustMarker = 1;
  return t.OnSaveDocument(path);
}

// Turbines on a jittered grid at 400 m about the centre of the extent.
inline std::vector<std::pair<int32_t, int32_t>> GridLayout(int32_t count, int32_t extent,
                                                           unsigned seed = 3) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int32_t> jitter(-60, 60);
  const int32_t side = static_cast<int32_t>(std::ceil(std::sqrt(static_cast<double>(count))));
  const int32_t start = extent / 2 - (side - 1) * 200;
  std::vector<std::pair<int32_t, int32_t>> at;
  for (int32_t i = 0; i < count; ++i)
    at.emplace_back(start + (i % side) * 400 + jitter(rng), start + (i / side) * 400 + jitter(rng));
  return at;
}

}  // namespace qvplacesite
