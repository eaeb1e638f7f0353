/*
 * Builds made-up terrain and a run over it, so that the visibility calculation can be tested
 * without a site's own data. A height function such as Hills is sampled into a grid file, which
 * SightRun then opens to set up its calculation. A test places turbines, calls Square and then
 * Init, runs the calculation and reads the counts through Grid. Square has to come before Init,
 * which takes the terrain's extent and spacing from the run data.
 */
#pragma once
// Terrain, turbines and run data for the visibility engine tests.
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "platform/messagebox.h"
#include "terrain/grids/griddata.h"
#include "tests/support/tempdir.h"
#include "tests/zvi/zvifixture.h"
#include "zvi/qvsightcalc.h"
#include "zvi/zvidata.h"

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zvitest {

// Fixed-seed Gaussian hills over a square; heights in metres.
struct Hills {
  // Centre, peak height above the base, and the standard deviation that sets the width.
  struct Hill {
    double x, y, h, s;
  };
  std::vector<Hill> hills;
  double base = 100;
  Hills(int count, double west, double south, double size, double low, double high, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> ux(west, west + size), uy(south, south + size);
    std::uniform_real_distribution<double> uh(low, high), us(size / 40, size / 12);
    // Values in a braced list are drawn from left to right, so a seed gives the same hills on each
    // run. Changing the order of the draws changes the terrain.
    for (int i = 0; i < count; ++i) hills.push_back({ux(rng), uy(rng), uh(rng), us(rng)});
  }
  double operator()(double x, double y) const {
    double z = base;
    for (const Hill& h : hills)
      z += h.h * std::exp(-((x - h.x) * (x - h.x) + (y - h.y) * (y - h.y)) / (2 * h.s * h.s));
    return z;
  }
};

// A 32-bit millimetre grid of nx x nx points from (west, south) at the spacing.
inline std::string WriteHeightGrid(const std::string& path, int32_t west, int32_t south,
                                   int32_t spacing, int32_t nx,
                                   const std::function<double(double, double)>& height) {
  CGridData g;
  g.CreateGrid(path, "GTH2", 3, nx, nx, 1);
  g.SetXYZGrid(west, south, 1, west + spacing * (nx - 1), south + spacing * (nx - 1), 1, spacing,
               spacing, 1, nx, nx, 1, 1);
  // Heights are stored as whole millimetres, and this scale turns them back into metres.
  g.Header().valueScale = 1000;
  g.SetModified();
  std::vector<int32_t> row(nx);
  for (int32_t r = 0; r < nx; ++r) {
    // Rounds to the nearest millimetre: 123.4567 m becomes 123457. A bare cast would cut towards
    // zero.
    for (int32_t i = 0; i < nx; ++i)
      row[i] = static_cast<int32_t>(std::floor(height(west + i * spacing, south + r * spacing) * 1000 + 0.5));
    // Rows run from south to north and are numbered from 1 in the file.
    g.WriteRow(r + 1, row.data());
  }
  g.CloseGrid(true);
  return path;
}

// A run over one layout of turbines with its geometry given, and its calculation object.
struct SightRun {
  explicit SightRun(const qvtest::TempDir& dir) : dir(dir), project(MakeProject(dir)) {
    data = std::make_unique<CZVIData>(project.get());
    layout = std::make_unique<CQVLayout>(project.get());
    turbines = layout->AddLayout("TURBINES");
    calc = std::make_unique<CQvSightCalc>(project.get());
    calc->SetRunData(data.get());
    calc->SetLayout(layout.get());
    data->Farms.resize(1);
    data->Farms[0].UseSpecifiedGeom = 1;
    data->Farms[0].TurbineHuhHeight = 80;
    data->Farms[0].TurbineDiameter = 90;
    data->UseCurvature = 1, data->UseRefraction = 1, data->RefractCoeff = 0.075;
  }
  void Square(int32_t cx, int32_t cy, int32_t radius, int32_t resolution, int32_t heightResolution) {
    data->CentreEast = cx, data->CentreNorth = cy, data->Radius = radius;
    data->Resolution = resolution, data->HeightResolution = heightResolution;
    data->RadiusCalcWT = 0;
  }
  // Writes the terrain over the square and initialises the calculation on it.
  bool Init(const std::function<double(double, double)>& height, unsigned threads = 0) {
    data->SetCurrentFarm(0);
    const int32_t hr = data->HeightResolution;
    // A radius of 1000 at a spacing of 50 gives 41 points, both edges included. The spacing must
    // divide into twice the radius, or the terrain stops short of the east and north edges.
    const int32_t nx = 2 * data->Radius / hr + 1;
    const std::string path = WriteHeightGrid(dir / "terrain.gth", data->CentreEast - data->Radius,
                                             data->CentreNorth - data->Radius, hr, nx, height);
    CGridData g;
    if (!g.OpenGrid(path, {}, CDAFile::modeRead)) return false;
    calc->SetThreadCount(threads);
    const bool ok = calc->InitCalculationFromGrid(g);
    g.CloseGrid();
    return ok;
  }
  // Row by row, so the point at column c of row r is at r times the columns plus c.
  std::vector<int32_t> Grid() const {
    std::vector<int32_t> v;
    for (int32_t r = 0; r < calc->GetResultRows(); ++r)
      for (int32_t c = 0; c < calc->GetResultColumns(); ++c) v.push_back(calc->GetResult(c, r));
    return v;
  }

  // Held by reference, so the caller's folder must outlive this object.
  const qvtest::TempDir& dir;
  std::unique_ptr<CQVProject> project;
  std::unique_ptr<CZVIData> data;
  std::unique_ptr<CQVLayout> layout;
  CLayout* turbines;
  // Declared last, so it is destroyed before the run data and layout it was given.
  std::unique_ptr<CQvSightCalc> calc;
};

}  // namespace zvitest
