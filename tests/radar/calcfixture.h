#pragma once
// Terrain, runs and a scripted host for the ceiling calculation tests.
#include "radar/qvechocalc.h"
#include "tests/radar/demtiff.h"
#include "tests/radar/radarfixture.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace radartest {

inline std::string MakeHeightGrid(const std::string& path, int32_t x0, int32_t y0, int32_t d,
                                  int32_t nx, int32_t ny, const std::vector<int32_t>& mm) {
  EXPECT_TRUE(WriteHeightGrid(path, x0, y0, d, nx, ny, mm));
  return path;
}

// Whole metres from a seeded generator, as millimetres: a rough terrain.
inline std::vector<int32_t> RoughMetres(int32_t nx, int32_t ny, unsigned seed, int32_t low,
                                        int32_t high) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int32_t> pick(low, high);
  std::vector<int32_t> mm(size_t(nx) * ny);
  for (auto& v : mm) v = pick(gen) * 1000;
  return mm;
}

class ScriptHost : public IEchoCalcHost {
public:
  void ShowCoverage(CQVMapCover&, const CMapRegion&) override { ++coverageShown; }
  void StartProgress(const std::string& t, int32_t range) override {
    text = t;
    progressRange = range;
  }
  void StepProgress(int32_t position) override { lastPosition = position; }
  void EndProgress() override { ++ended; }
  void Pump() override {
    ++pumps;
    if (onPump) onPump();
  }
  std::function<void()> onPump;
  int coverageShown = 0, pumps = 0, ended = 0;
  int32_t progressRange = 0, lastPosition = 0;
  std::string text;
};

class CalcTest : public RadarTest {
protected:
  CalcTest() : run(&project) {
    calc.SetRunData(&run, &project);
    calc.SetHost(&host);
    run.UseCurvature = 0;
    run.UseRefraction = 0;
    run.IntBoundary = 3;
  }
  // One radar, made current.
  void OneRadar(int32_t e, int32_t n, float height, int32_t asl = 0) {
    run.NoOfRadars = 1;
    run.RadarEasting[0] = e;
    run.RadarNorthing[0] = n;
    run.RadarHeight[0] = height;
    run.RadarAboveSeaLevel[0] = asl;
    run.SelectRadar(0);
  }
  void Region(int32_t w, int32_t s, int32_t e, int32_t n, int32_t res, int32_t hres) {
    run.West = w, run.South = s, run.East = e, run.North = n;
    run.Resolution = res, run.HeightResolution = hres;
  }
  // Flat ground at the default height, the missing-heights question answered Yes.
  bool InitialiseFlat(double height = 0) {
    project.m_heightFiles.clear();
    project.m_dDefaultHeight = height;
    msgs->QueueAnswer(plat::IdYes);
    return calc.Initialise(true);
  }
  // Ceiling in metres at a result node by coordinates.
  double CeilingAt(int32_t x, int32_t y) const {
    const auto& xs = calc.GetResultEastings();
    const auto& ys = calc.GetResultNorthings();
    const auto i = std::find(xs.begin(), xs.end(), x) - xs.begin();
    const auto j = std::find(ys.begin(), ys.end(), y) - ys.begin();
    EXPECT_LT(size_t(i), xs.size());
    EXPECT_LT(size_t(j), ys.size());
    return calc.CeilingAt(int32_t(i), int32_t(j)) / 10.0;
  }
  // The ceilings of the cut-by-cut walk on one core, then of the horizon sweep on one core
  // and on all cores and of the blocks walk on one core and on all cores, each from its own
  // initialisation; the horizon sweep on all cores is left set.
  static constexpr size_t kWays = 5;
  static constexpr const char* kWayNames[kWays] = {"reference", "sweep, one core", "sweep, all cores",
                                                   "blocks, one core", "blocks, all cores"};
  void CeilingsEachWay(bool quiet, std::vector<int16_t> (&lattices)[kWays]) {
    const struct {
      qvradar::WalkMode mode;
      unsigned threads;
    } ways[kWays] = {{qvradar::WalkMode::Reference, 1},
                     {qvradar::WalkMode::Sweep, 1},
                     {qvradar::WalkMode::Sweep, 0},
                     {qvradar::WalkMode::Blocks, 1},
                     {qvradar::WalkMode::Blocks, 0}};
    for (size_t w = 0; w < kWays; ++w) {
      calc.SetWalkMode(ways[w].mode);
      calc.SetThreadCount(ways[w].threads);
      ASSERT_TRUE(calc.Initialise(quiet)) << Messages();
      ASSERT_TRUE(calc.Run(""));
      lattices[w] = calc.GetCeilings();
    }
    calc.SetWalkMode(qvradar::WalkMode::Sweep);
    calc.SetThreadCount(0);
  }

  CRadarData run;
  CQvEchoCalc calc;
  ScriptHost host;
};

}  // namespace radartest
