/*
 * Computes, for each pair of window and turbine, the times of the year when the rotor stands
 * before the sun. Initialise loads the real-world data, terrain, turbines and houses and sizes the
 * results, and has to succeed before Calculate. Calculate spreads the pairs over worker threads
 * while the calling thread serves the host. After that it works in sequence: real-world factors,
 * sun tables, clipping at the minimum sun height, summaries. The later steps read what the earlier
 * ones left in the shared result arrays.
 */
#include "flicker/calc/shadowcalc.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "datadocs/layout/qvlayout.h"
#include "datadocs/layout/qvwindow.h"
#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "foundation/threading/parallelfor.h"
#include "photomontage/sun/sunposition.h"
#include "platform/messagebox.h"

using qvshadow::kDeg;
using qvshadow::kPi;

// Sets the sun to January 1 of the run's year at the given place. Daylight saving is zero, so the
// shadow times come out in standard time. A VisibilityMode outside 0 to 3 leaves the sun's own
// horizon mode.
void SetUpShadowSun(CSunPosition& sun, const CQVProject& project, const CFlikData& run,
                    double easting, double northing) {
  sun.m_nYear = run.ShadowYear;
  sun.m_nMonth = 1;
  sun.m_dDay = 1.0;
  sun.CalcDayNumber();
  sun.CalcNutation();
  sun.CalcObliquity();
  sun.m_dTimeZone = project.m_dTimeZone;
  sun.UpdateUniversalTime();
  sun.m_dDaylightSaving = 0;
  sun.UpdateUniversalTime();
  double latitude = 0, longitude = 0;
  ShadowLatLong(project, easting, northing, latitude, longitude);
  sun.SetLocation(longitude, latitude);
  if (run.VisibilityMode >= 0 && run.VisibilityMode <= 3) sun.m_nHorizonMode = run.VisibilityMode;
}

void ShadowSunTables(const CQVProject& project, const CFlikData& run, int32_t& days,
                     std::vector<double>& rise, std::vector<double>& set, int32_t& daysMin,
                     std::vector<double>& riseMin, std::vector<double>& setMin) {
  CSunPosition sun;
  // One place stands for the whole region, its centre. The casts to double come before the
  // additions, so large coordinates cannot overflow an integer.
  SetUpShadowSun(sun, project, run, (run.West + double(run.East)) / 2,
                 (run.South + double(run.North)) / 2);
  days = sun.CalcRiseSetForYear(run.ShadowYear, rise, set, 0.0);
  daysMin = sun.CalcRiseSetForYear(run.ShadowYear, riseMin, setMin, run.MinimumSunHeight * kDeg);
  // With less than a full year of days the tables are left as they are.
  if (days < 365) return;
  // Brings a day that runs across midnight into one rising interval: rise 20 and set 8 become -4
  // and 8, rise 4 and set 1 become 4 and 25. Without this the day length, set minus rise, would be
  // negative.
  auto fix = [](double& r, double& s) {
    if (r < s - 0.1) return;
    if (r > 18.0)
      r -= 24.0;
    else if (s < 6.0)
      s += 24.0;
  };
  for (int32_t d = 0; d < days; ++d) {
    fix(rise[d], set[d]);
    if (size_t(d) < riseMin.size()) fix(riseMin[d], setMin[d]);
  }
}

// The calling thread stays free for the host, so Pump and progress run on it while fn runs on
// others. fn therefore has to cope with parallel calls.
void RunWithProgress(size_t count, unsigned threads, IShadowCalcHost* host,
                     const std::function<void(size_t)>& fn,
                     const std::function<void()>& progress) {
  std::mutex lock;
  std::condition_variable wake;
  bool finished = false;
  std::exception_ptr failed;
  std::thread runner([&] {
    try {
      qvma::ParallelFor(count, fn, threads);
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is kept here and
      // thrown again on the calling thread after the join.
      failed = std::current_exception();
    }
    std::lock_guard<std::mutex> g(lock);
    finished = true;
    wake.notify_one();
  });
  {
    std::unique_lock<std::mutex> g(lock);
    while (!finished) {
      // The lock is released while the host works, so the runner can report its end meanwhile. The
      // flag is tested again before waiting, as a notification sent in between would otherwise be
      // missed and cost a full wait.
      g.unlock();
      if (host) {
        host->Pump();
        progress();
      }
      g.lock();
      if (!finished) wake.wait_for(g, std::chrono::milliseconds(30));
    }
  }
  runner.join();
  if (failed) std::rethrow_exception(failed);
}

CQVShadowCalc::CQVShadowCalc() = default;

CQVShadowCalc::CQVShadowCalc(CQVProject* project) : m_pProject(project) {}

CQVShadowCalc::~CQVShadowCalc() { ClearResults(); }

void CQVShadowCalc::ClearResults() {
  CQVShadowResults::ClearResults();
  m_Terrain.Clear();
  m_WindowHouse.clear();
  for (CQVShadowGroup* g : {&m_grpTurbineWindows, &m_grpTurbineHouses, &m_grpWindows, &m_grpHouses})
    g->Clear();
  m_nDays = m_nDaysMinHeight = 0;
  m_dSunrise.clear();
  m_dSunset.clear();
  m_dRiseMinHeight.clear();
  m_dSetMinHeight.clear();
  m_strDumpPath.clear();
  m_strDumpTime.clear();
}

// Returns 1 when the run is ready for Calculate. A failure gives 0 with the results empty.
int32_t CQVShadowCalc::Initialise(int32_t checkCoverage) {
  ClearResults();
  if (!m_pFlikData || !m_pProject || !m_pLayout) {
    plat::MessageBox("Calculation files have not been initialised");
    return 0;
  }
  // A run with real-world data loads them first; a failed load ends the set-up.
  if (m_pFlikData->UseRealWorld && !m_pFlikData->TimeSeries.empty() &&
      m_pFlikData->RealWorldHours() == 0 && m_pFlikData->LoadRWData() == 0)
    return 0;
  int32_t windows = 0;
  // The chain stops at the first failure. GetHouses also sets the window count that the allocation
  // below needs.
  const bool ok =
      m_Terrain.SetUpHeightData(*m_pProject, *m_pFlikData, checkCoverage != 0, m_pHost) &&
      m_Terrain.GetTurbines(*m_pProject, *m_pFlikData, *m_pLayout,
                            "Turbine %d is not on the calculation map region.",
                            "Shadow calc GetTurbineGeom() - Layout turbine list is corrupted") &&
      m_Terrain.GetHouses(*m_pLayout, windows);
  if (!ok) {
    ClearResults();
    return 0;
  }
  const int32_t nt = static_cast<int32_t>(m_Terrain.m_Turbines.size());
  const int32_t nh = static_cast<int32_t>(m_Terrain.m_Houses.size());
  AllocateResults(windows, nh, nt);
  // The reverse of firstWindow and windowCount: two windows in house 0 and three in house 1 give
  // 0, 0, 1, 1, 1. Calculate uses it to find a window's house.
  m_WindowHouse.assign(windows, 0);
  for (int32_t h = 0; h < nh; ++h)
    for (int32_t w = 0; w < m_Terrain.m_Houses[h].windowCount; ++w)
      m_WindowHouse[m_Terrain.m_Houses[h].firstWindow + w] = h;
  if (!m_grpTurbineWindows.SetCount(nt) || !m_grpWindows.SetCount(windows) ||
      !m_grpTurbineHouses.SetCount(nt) || !m_grpHouses.SetCount(nh)) {
    ClearResults();
    return 0;
  }
  m_nInputDigest = InputDigest();
  return 1;
}

void CQVShadowCalc::CalcWindowTurbine(int32_t window, int32_t house, int32_t k,
                                      CShadowList corners[4]) {
  const CFlikData& run = *m_pFlikData;
  const ShadowHouse& H = m_Terrain.m_Houses[house];
  const CQVWindow* win = H.Window(window - H.firstWindow);
  if (!win) return;
  const ShadowTurbine& T = m_Terrain.m_Turbines[k];
  // The window's position is stored relative to its house.
  const double E = H.easting + double(win->m_nEasting), N = H.northing + double(win->m_nNorthing);
  const CShadowTerrain::View view = m_Terrain.ViewAround(H.easting, H.northing);
  const double Zc = view.GetHeightAt(E, N) + win->m_fHeight;
  const double dir = win->m_fDirection * kDeg, tilt = win->m_fTilt * kDeg;
  const double vz = std::cos(tilt) * win->m_fDepth / 2.0;
  const double t = std::sin(tilt) * win->m_fDepth / 4.0;
  const double tE = t * std::sin(dir), tN = t * std::cos(dir);
  // The half width runs at right angles to the facing direction: a window facing north, 2 wide,
  // has wE = 1 and wN = 0. Corners 0 and 1 are the lower edge, 2 and 3 the upper.
  const double wE = win->m_fWidth / 2.0 * std::cos(dir), wN = -win->m_fWidth / 2.0 * std::sin(dir);
  const double cx[4] = {E - wE - tE, E + wE - tE, E + wE + tE, E - wE + tE};
  const double cy[4] = {N - wN - tN, N + wN - tN, N + wN + tN, N - wN + tN};
  const double cz[4] = {Zc - vz, Zc - vz, Zc + vz, Zc + vz};

  const float L = run.GetMaxShadowDistance(T.hubHeight, T.diameter, T.chord);
  int32_t inRange = 0;
  for (int c = 0; c < 4; ++c) {
    const double d = std::hypot(cx[c] - T.easting, cy[c] - T.northing);
    const bool in = d > CShadowTerrain::kTiny && d <= L;
    // With the old limit one corner out of range drops the whole pair. Otherwise the pair goes on
    // if at least one corner is in range, and then the corners beyond it are calculated too.
    if (!in && m_bOldBoundaryLimit) return;
    inRange += in;
  }
  if (inRange == 0) return;
  for (int c = 0; c < 4; ++c) {
    corners[c].RemoveAll();
    RotorAngles ra;
    // A failure here ends the pair without a merge, whereas the continue statements below leave
    // just this corner's list empty.
    if (!view.GetRotorAngles(T, cx[c], cy[c], cz[c], win->m_fDirection, win->m_fTilt, ra)) return;
    const bool high = m_bRelease4SunHeight ? ra.hubElev > run.MinimumSunHeight * kDeg
                                           : ra.topElev > 0;
    if (!high) continue;
    Horizon hz;
    if (!view.GetHorizon(T, run.VisibilityMode, cx[c], cy[c], cz[c], hz)) continue;
    double hC, hL, hR;
    // Places the horizon two radii above nothing but below the hub, under the rotor's lower edge,
    // so the terrain hides no part of it.
    if (run.VisibilityMode == 0)
      hC = hL = hR = -2 * ra.radius;
    else
      hC = hz.centre - ra.hubElev, hL = hz.left - ra.hubElev, hR = hz.right - ra.hubElev;
    // The heights are relative to the hub, so the rotor shows when its radius reaches above the
    // horizon at the centre. Mode 3 goes on regardless.
    if (!(ra.radius > hC || run.VisibilityMode == 3)) continue;
    CSunPosition sun;
    SetUpShadowSun(sun, *m_pProject, run, cx[c], cy[c]);
    double B = ra.bearing - m_pProject->m_dTrueDirection * kDeg;
    // fmod keeps the sign of its argument, so a negative bearing needs one more turn to land
    // between 0 and 2π.
    B = std::fmod(B, 2 * kPi);
    if (B < 0) B += 2 * kPi;
    sun.ShadowTimesForYear(run.ShadowYear, corners[c], ra.hubElev, ra.radius, hC, hL, hR, B);
  }
  const CShadowList* const lists[4] = {&corners[0], &corners[1], &corners[2], &corners[3]};
  MergeCornerShadows(window, k, lists);
}

int32_t CQVShadowCalc::Calculate() {
  if (!m_pFlikData || !m_pProject || m_nTurbines < 1) return 0;
  m_bStop = false;
  m_nPairsDone = 0;
  const int32_t nt = m_nTurbines;
  // Pairs are numbered window by window: with 3 turbines, pair 7 is window 2 and turbine 1. The
  // product is formed in size_t so that it does not overflow 32 bits.
  const size_t pairs = size_t(m_nWindows) * nt;
  if (m_pHost) m_pHost->StartProgress(static_cast<int32_t>(pairs));
  auto progress = [&] {
    // The text is derived from the number of finished pairs. Workers finish out of order, so the
    // house and turbine shown are approximate.
    const int32_t done = m_nPairsDone;
    if (done < 1) return;
    const size_t p = size_t(done - 1);
    char text[160];
    std::snprintf(text, sizeof text, "%s%4ld%s%4ld", "Calculating shadows for house",
                  long(m_WindowHouse[p / nt] + 1), ", turbine", long(p % nt + 1));
    m_pHost->SetProgress(text, done);
  };
  try {
    RunWithProgress(
        pairs, m_nThreads, m_pHost,
        [&](size_t p) {
          // The stop request is read between pairs; a pair once begun is finished.
          if (m_bStop) return;
          const int32_t w = static_cast<int32_t>(p / nt), k = static_cast<int32_t>(p % nt);
          CShadowList corners[4];
          CalcWindowTurbine(w, m_WindowHouse[w], k, corners);
          ++m_nPairsDone;
        },
        progress);
  } catch (const std::bad_alloc&) {
    // Running out of memory is handled like a stop: the pairs already finished still go through
    // the steps below, and the return value is 0.
    m_bStop = true;
    plat::MessageBox("There is not enough memory for the shadow calculation.");
  }
  if (m_pHost) progress();
  ApplyRealWorld();
  if (m_pHost) m_pHost->SetProgress("Calculating sunrise and sunset", m_nPairsDone);
  // The tables must be filled before the clipped copy further down, which reads the rise and set
  // times at the minimum height.
  CalcSunriseSunset();
  // The full lists are saved first, then copied back with the clipping, so m_pShadowsAll keeps the
  // periods that m_pShadows loses.
  CopyShadowLists(m_pShadows, m_pShadowsAll, 0);
  CopyShadowLists(m_pShadowsAll, m_pShadows, m_bRelease4SunHeight ? 0 : m_bUseMinSunHeight);
  ComputeSummaries();
  const bool stopped = m_bStop;
  if (!stopped) WriteDump();
  if (m_pHost) m_pHost->EndProgress();
  return stopped ? 0 : 1;
}

void CQVShadowCalc::CalcSunriseSunset() {
  if (!m_pFlikData || !m_pProject) return;
  ShadowSunTables(*m_pProject, *m_pFlikData, m_nDays, m_dSunrise, m_dSunset, m_nDaysMinHeight,
                  m_dRiseMinHeight, m_dSetMinHeight);
}

void CQVShadowCalc::CopyShadowLists(const std::vector<CShadowList>& from,
                                    std::vector<CShadowList>& to, int32_t clip) const {
  to.resize(from.size());
  for (size_t i = 0; i < from.size(); ++i) {
    CShadowList& out = to[i];
    out.RemoveAll();
    for (const CShadow& s : from[i]) {
      if (!clip) {
        out.AddTail(s);
        continue;
      }
      const size_t d = size_t(std::clamp(s.m_nDay, 1, 366) - 1);
      // A day beyond the tables gets the limits 0 and 24.
      const double rise = d < m_dRiseMinHeight.size() ? m_dRiseMinHeight[d] : 0.0;
      const double set = d < m_dSetMinHeight.size() ? m_dSetMinHeight[d] : 24.0;
      // A period wholly outside the limits is dropped and others are cut: 7.0 to 8.0 with a rise
      // at 7.5 becomes 7.5 to 8.0, with its factor unchanged.
      if (s.m_dEnd < rise || s.m_dStart > set) continue;
      CShadow c = s;
      c.m_dStart = std::max(s.m_dStart, rise);
      c.m_dEnd = std::min(s.m_dEnd, set);
      out.AddTail(c);
    }
  }
}

int32_t CQVShadowCalc::ComputeSummaries() {
  for (int32_t h = 0; h < m_nHouses; ++h) {
    const ShadowHouse& H = m_Terrain.m_Houses[h];
    // The windows of a house are merged before the groups are computed, because the house groups
    // below read the merged lists.
    if (H.windowCount > 0) MergeHouseWindows(h, H.firstWindow, H.lastWindow);
  }
  m_grpWindows.Compute(CQVShadowGroup::PerRow, m_nWindows, m_nTurbines, m_pShadows, m_pDays,
                       m_pMaxHours, m_pTotalHours, m_pRealHours);
  m_grpTurbineWindows.Compute(CQVShadowGroup::PerColumn, m_nWindows, m_nTurbines, m_pShadows,
                              m_pDays, m_pMaxHours, m_pTotalHours, m_pRealHours);
  m_grpHouses.Compute(CQVShadowGroup::PerRow, m_nHouses, m_nTurbines, m_pHouseShadows,
                      m_pHouseDays, m_pHouseMaxHours, m_pHouseTotalHours, m_pHouseRealHours);
  m_grpTurbineHouses.Compute(CQVShadowGroup::PerColumn, m_nHouses, m_nTurbines, m_pHouseShadows,
                             m_pHouseDays, m_pHouseMaxHours, m_pHouseTotalHours,
                             m_pHouseRealHours);
  return 1;
}

// Runs on the calling thread after the workers have ended, since it writes factors into the shared
// lists. It measures from the window's centre, not from its corners.
void CQVShadowCalc::ApplyRealWorld() {
  if (!m_pFlikData) return;
  for (int32_t h = 0; h < m_nHouses; ++h) {
    const ShadowHouse& H = m_Terrain.m_Houses[h];
    for (int32_t w = 0; w < H.windowCount; ++w) {
      const CQVWindow* win = H.Window(w);
      if (!win) continue;
      const double E = H.easting + double(win->m_nEasting);
      const double N = H.northing + double(win->m_nNorthing);
      for (int32_t k = 0; k < m_nTurbines; ++k) {
        const ShadowTurbine& T = m_Terrain.m_Turbines[k];
        const size_t i = WindowIndex(H.firstWindow + w, k);
        double real = 0;
        for (CShadow& s : m_pShadows[i].m_items) {
          // Without usable data the factor is 1.0, and the real hours equal the plain sum of
          // durations.
          s.m_dFactor = m_pFlikData->GetRealWorldFactor(E, N, T.easting, T.northing, T.hubHeight,
                                                        s.m_nDay, s.m_dStart, s.m_dEnd);
          real += s.m_dFactor * s.Duration();
        }
        m_pRealHours[i] = static_cast<float>(real);
      }
    }
  }
}
