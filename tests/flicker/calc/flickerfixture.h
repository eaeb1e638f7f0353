#pragma once
// A shadow flicker run for the calculation tests, the benchmark and the dump fuzz target:
// a project without height files, a row of turbines and houses round it with windows
// facing every way, and a hilly terrain put in place of the flat one after Initialise.
#include <cmath>
#include <memory>
#include <string>

#include "datadocs/layout/layout.h"
#include "datadocs/layout/location.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/calc/shadowterrain.h"
#include "platform/messagebox.h"

namespace flktest {

struct RunSettings {
  int32_t points = 81;     // grid points each way
  int32_t spacing = 25;    // metres
  int32_t turbines = 3;
  int32_t houses = 2;
  int32_t windowsPerHouse = 4;
  int32_t visibilityMode = 3;
  int32_t curvature = 1;
  double houseRadius = 600;  // metres from the middle of the turbines
};

struct Run {
  std::unique_ptr<CQVProject> project;
  std::unique_ptr<CQVLayout> layout;
  std::unique_ptr<CFlikData> run;
  int32_t west = 400000, south = 5600000;
  double cx = 0, cy = 0;  // middle of the region
};

// The small run of the dump fuzz target and its seeds.
inline RunSettings DumpFixtureSettings() {
  RunSettings s;
  s.points = 41, s.spacing = 50, s.turbines = 2, s.houses = 2, s.windowsPerHouse = 2;
  return s;
}

// The project file goes into folder; the run file is folder/Run.QVK (not written).
inline std::unique_ptr<Run> MakeRun(const std::string& folder, const RunSettings& s) {
  plat::ScopedScriptedMessages quiet;
  auto r = std::make_unique<Run>();
  {
    CQVProject p;
    p.m_strProjectName = "FLICKER";
    p.m_strAbbreviation = "FLK";
    p.OnSaveDocument(folder + "/Flicker.QVP");
  }
  r->project = std::make_unique<CQVProject>();
  r->project->OnOpenDocument(folder + "/Flicker.QVP");
  CQVProject& p = *r->project;
  const int32_t size = (s.points - 1) * s.spacing;
  r->cx = r->west + size / 2.0;
  r->cy = r->south + size / 2.0;
  p.m_dDefaultHeight = 100;
  p.m_nReferenceEast = static_cast<int32_t>(r->cx);
  p.m_nReferenceNorth = static_cast<int32_t>(r->cy);
  p.m_dLatitude = 52.0;
  p.m_dLongitude = 0.0;
  p.m_dTrueDirection = 0.5;
  p.m_dTimeZone = 0;

  r->run = std::make_unique<CFlikData>(r->project.get());
  CFlikData& run = *r->run;
  run.SetPathName(folder + "/Run.QVK");
  run.UseSpecifiedGeom = 1;
  run.TurbineHuhHeight = 80;
  run.TurbineDiameter = 90;
  run.TurbineAveChord = 2.5f;
  run.ShadowYear = 2001;
  run.VisibilityMode = s.visibilityMode;
  run.UseCurvature = s.curvature;
  run.MaxMode = 0;
  run.MaxMetres = 2000;
  run.MinimumSunHeight = 3;
  run.OriginEast = r->west, run.OriginNorth = r->south;
  run.West = r->west, run.South = r->south;
  run.East = r->west + size, run.North = r->south + size;
  run.GridSpacing = s.spacing;

  r->layout = std::make_unique<CQVLayout>(r->project.get());
  CLayout* turbines = r->layout->AddLayout("TURBINES");
  for (int32_t k = 0; k < s.turbines; ++k)
    turbines->AddLocation(static_cast<int32_t>(r->cx - 150 + 37 * (k % 3)),
                          static_cast<int32_t>(r->cy + (k - (s.turbines - 1) / 2.0) * 230));
  CLayout* houses = r->layout->AddLayout("HOUSES");
  for (int32_t h = 0; h < s.houses; ++h) {
    // Round the turbines, mostly to the east and north-east where evening and morning
    // shadows fall.
    const double a = (15.0 + 330.0 * h / std::max(1, s.houses)) * qvshadow::kDeg;
    CLocation* at = houses->AddLocation(static_cast<int32_t>(r->cx + s.houseRadius * std::sin(a)),
                                        static_cast<int32_t>(r->cy + s.houseRadius * std::cos(a)));
    for (int32_t w = 0; w < s.windowsPerHouse; ++w) {
      auto win = std::make_unique<CQVWindow>();
      win->m_nEasting = (w % 3) - 1;
      win->m_nNorthing = (w % 2);
      win->m_fWidth = 1.2f;
      win->m_fDepth = 1.0f;
      win->m_fHeight = 1.5f + 2.5f * (w % 2);
      win->m_fDirection = static_cast<float>(std::fmod(190.0 + 360.0 * w / s.windowsPerHouse + 7 * h, 360.0));
      win->m_fTilt = w == 3 ? 30.0f : 0.0f;
      at->m_objectList.Add(std::move(win));
    }
  }
  return r;
}

// Hills and a valley over the grid's own nodes, in millimetres.
inline CHeightRows Hills(const CShadowTerrain& t) {
  CHeightRows g;
  g.nx = t.m_Grid.nx, g.ny = t.m_Grid.ny;
  g.xs = t.m_Grid.xs, g.ys = t.m_Grid.ys;
  g.heights.resize(size_t(g.nx) * g.ny);
  for (int32_t j = 0; j < g.ny; ++j)
    for (int32_t i = 0; i < g.nx; ++i) {
      const double x = g.xs[i] - g.xs[0], y = g.ys[j] - g.ys[0];
      const double h = 100 + 45 * std::sin(x / 410.0) * std::cos(y / 530.0) + 0.012 * x +
                       30 * std::exp(-std::pow((y - 300) / 180.0, 2));
      g.heights[size_t(j) * g.nx + i] = static_cast<int32_t>(std::lround(h * 1000));
    }
  return g;
}

// Puts the hills in place of an initialised calculation's flat terrain.
inline void UseHills(CShadowTerrain& t, const CFlikData& run) {
  t.SetHeights(Hills(t));
  t.SetCurvature(run);
}

}  // namespace flktest
