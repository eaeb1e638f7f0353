#pragma once
// The shadow flicker map of a run: at every node of the calculation region's height grid
// the hours of the year in which the sun stands behind a rotor as seen from a point a view
// height above the ground, per turbine and for all turbines together. Map rows are worked
// on every core on a runner thread; the calling thread moves the progress and pumps.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "flicker/calc/shadow.h"
#include "flicker/calc/shadowterrain.h"

class CFlikData;
class CQVLayout;
class CQVProject;

class CQVShadowMapCalc {
public:
  CQVShadowMapCalc() = default;
  explicit CQVShadowMapCalc(CQVProject* project) : m_pProject(project) {}
  virtual ~CQVShadowMapCalc() = default;
  CQVShadowMapCalc(const CQVShadowMapCalc&) = delete;
  CQVShadowMapCalc& operator=(const CQVShadowMapCalc&) = delete;

  void SetHost(IShadowCalcHost* host) { m_pHost = host; }
  void SetThreadCount(unsigned threads) { m_nThreads = threads; }
  void Stop() { m_bStop = true; }

  // Refuses, with a message and before anything is allocated, a map of nx × ny points and
  // turbines whose counts exceed 32 bits or whose result tables exceed the memory.
  static bool CheckMapSize(int64_t nx, int64_t ny, int64_t turbines);

  int32_t Initialise();
  // Every map point; 1 when finished, 0 when stopped.
  int32_t Run();
  void CalcSunriseSunset();
  // 1 when some turbine lies within its maximum shadow distance, a turbine at the point's
  // own position aside.
  int32_t IsNearAnyTurbine(double x, double y) const;
  // One point into its result slots; lists are the worker's NT point lists.
  int32_t CalcPoint(int32_t i, double x, double y, double viewHeight, double direction,
                    double tilt, std::vector<CShadowList>& lists);
  void ClipToMinimumSunHeight(CShadowList& list) const;
  static double CollectShadows(CShadowList& point, const CShadowList& year);
  static double MergeShadows(const std::vector<CShadowList>& lists, CShadowList& out);
  void Reset();

  std::atomic<bool> m_bStop{false};
  int32_t m_nTurbines = 0;
  int32_t m_nPoints = 0;
  float m_fViewHeight = 2.0f;
  std::vector<float> m_pTotalHours;    // per point
  std::vector<float> m_ppTurbineHours; // per point and turbine: [i * NT + k]
  int32_t m_bRelease4SunHeight = 0;
  int32_t m_nDays = 0;
  std::vector<double> m_dSunrise, m_dSunset;
  int32_t m_nDaysMinHeight = 0;
  std::vector<double> m_dRiseMinHeight, m_dSetMinHeight;
  CShadowTerrain m_Terrain;
  CQVProject* m_pProject = nullptr;
  CFlikData* m_pFlikData = nullptr;
  CQVLayout* m_pLayout = nullptr;
  std::atomic<int32_t> m_nRowsDone{0};

private:
  IShadowCalcHost* m_pHost = nullptr;
  unsigned m_nThreads = 0;
};
