/*
 * Computes the yearly flicker hours at the points of a map grid, per turbine and in total.
 * Initialise must succeed first: it loads terrain and turbines and creates the zeroed result
 * tables. Run then fills the sun tables and hands grid rows to worker threads, which send each
 * point within reach of a turbine through CalcPoint. There the year's periods are found, clipped,
 * stored per turbine and merged into the point's total. Workers read the same terrain and sun
 * tables but write separate cells, and m_bStop ends them early.
 */
#include "flicker/calc/shadowmapcalc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>
#include <unistd.h>

#include "datadocs/project/qvproject.h"
#include "flicker/calc/flikdata.h"
#include "flicker/calc/shadowcalc.h"
#include "photomontage/sun/sunposition.h"
#include "platform/messagebox.h"

using qvshadow::kDeg;
using qvshadow::kPi;

bool CQVShadowMapCalc::CheckMapSize(int64_t nx, int64_t ny, int64_t turbines) {
  const int64_t points = nx > 0 && ny > 0 && nx <= INT32_MAX && ny <= INT32_MAX ? nx * ny : -1;
  // The value -1 marks a count that cannot be formed. Dividing first shows whether the product
  // would overflow 64 bits, and the test on points avoids a division by zero. The later limit is
  // 32 bits: 2000 × 2000 points with 600 turbines make 2.4 billion cells and are refused.
  const int64_t cells = points >= 0 && turbines >= 0 && turbines <= INT32_MAX
                            ? (points > 0 && turbines > INT64_MAX / points ? -1 : points * turbines)
                            : -1;
  bool fits = points >= 0 && points <= INT32_MAX && cells >= 0 && cells <= INT32_MAX;
  if (fits) {
    const long pages = sysconf(_SC_PHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    const double memory = pages > 0 && size > 0 ? double(pages) * double(size) : 0.0;
    // Both result tables and the height grid.
    const double bytes = (double(points) * (turbines + 1)) * 4.0 + double(points) * 4.0;
    // The map may take at most half of the physical memory. If the system does not report its
    // memory, the value is 0 and this test is left out.
    if (memory > 0 && bytes > memory / 2) fits = false;
  }
  if (!fits)
    plat::MessageBox(
        "The flicker map has too many points for its turbines.\n\nPlease reduce the map region "
        "or enlarge its grid spacing.",
        {}, plat::Buttons::Ok, plat::Icon::Exclamation);
  return fits;
}

void CQVShadowMapCalc::Reset() {
  m_Terrain.Clear();
  m_nTurbines = m_nPoints = 0;
  m_pTotalHours.clear();
  m_ppTurbineHours.clear();
  m_nDays = m_nDaysMinHeight = 0;
  m_dSunrise.clear();
  m_dSunset.clear();
  m_dRiseMinHeight.clear();
  m_dSetMinHeight.clear();
}

int32_t CQVShadowMapCalc::Initialise() {
  Reset();
  if (!m_pFlikData || !m_pProject || !m_pLayout) {
    plat::MessageBox("Calculation files have not been initialised");
    return 0;
  }
  // The order matters: the size check needs the grid from the first step and the turbine count
  // from the second. The first failure ends the chain and clears whatever was loaded.
  if (!m_Terrain.SetUpHeightData(*m_pProject, *m_pFlikData, true, m_pHost) ||
      !m_Terrain.GetTurbines(*m_pProject, *m_pFlikData, *m_pLayout,
                             "At least one turbine is not on the map region",
                             "Shadow Map GetTurbineGeom() - Layout turbine list is corrupted") ||
      !CheckMapSize(m_Terrain.m_nGridCols, m_Terrain.m_nGridRows,
                    int64_t(m_Terrain.m_Turbines.size()))) {
    Reset();
    return 0;
  }
  m_nTurbines = static_cast<int32_t>(m_Terrain.m_Turbines.size());
  m_nPoints = m_Terrain.m_nGridCols * m_Terrain.m_nGridRows;
  try {
    m_pTotalHours.assign(size_t(m_nPoints), 0.0f);
    m_ppTurbineHours.assign(size_t(m_nPoints) * m_nTurbines, 0.0f);
  } catch (const std::bad_alloc&) {
    Reset();
    plat::MessageBox("There is not enough memory for the flicker map.");
    return 0;
  }
  return 1;
}

void CQVShadowMapCalc::CalcSunriseSunset() {
  if (!m_pFlikData || !m_pProject) return;
  ShadowSunTables(*m_pProject, *m_pFlikData, m_nDays, m_dSunrise, m_dSunset, m_nDaysMinHeight,
                  m_dRiseMinHeight, m_dSetMinHeight);
}

// A quick test by distance alone that spares remote points the terrain and sun work. Each turbine
// has its own reach, so one that is near enough decides.
int32_t CQVShadowMapCalc::IsNearAnyTurbine(double x, double y) const {
  for (const ShadowTurbine& t : m_Terrain.m_Turbines) {
    const double d = std::hypot(x - t.easting, y - t.northing);
    // A point on a turbine is not shaded by it; the others may still reach it.
    if (d < CShadowTerrain::kTiny) continue;
    if (d <= m_pFlikData->GetMaxShadowDistance(t.hubHeight, t.diameter, t.chord)) return 1;
  }
  return 0;
}

// Day 1 uses index 0. With limits 7.5 and 16.0, a period from 7.2 to 8.0 becomes 7.5 to 8.0 and
// one from 6.0 to 7.0 is dropped. Where a table has no entry, the limits 0 and 24 apply.
void CQVShadowMapCalc::ClipToMinimumSunHeight(CShadowList& list) const {
  std::vector<CShadow> kept;
  kept.reserve(list.GetCount());
  for (const CShadow& s : list) {
    const size_t d = size_t(std::clamp(s.m_nDay, 1, 366) - 1);
    const double rise = d < m_dRiseMinHeight.size() ? m_dRiseMinHeight[d] : 0.0;
    const double set = d < m_dSetMinHeight.size() ? m_dSetMinHeight[d] : 24.0;
    if (s.m_dEnd < rise || s.m_dStart > set) continue;
    CShadow c = s;
    c.m_dStart = std::max(s.m_dStart, rise);
    c.m_dEnd = std::min(s.m_dEnd, set);
    kept.push_back(c);
  }
  list.m_items = std::move(kept);
}

double CQVShadowMapCalc::CollectShadows(CShadowList& point, const CShadowList& year) {
  double total = 0;
  for (const CShadow& s : year) {
    if (!(s.m_dEnd > 0)) continue;
    point.AddTail(CShadow(s.m_nDay, s.m_dDayNumber, s.m_dStart, s.m_dEnd, s.m_dCover, 1.0));
    total += s.m_dEnd - s.m_dStart;
  }
  return total;
}

// Repeatedly takes the earliest next entry of all lists, by day and then by start, so each list
// must already be in that order. The second pass relies on the sorted result, as it compares an
// entry only with the one before.
double CQVShadowMapCalc::MergeShadows(const std::vector<CShadowList>& lists, CShadowList& out) {
  out.RemoveAll();
  std::vector<size_t> at(lists.size(), 0);
  for (;;) {
    int32_t bestDay = 366;
    double bestStart = 24.0;
    size_t best = lists.size();
    for (size_t l = 0; l < lists.size(); ++l) {
      if (at[l] >= lists[l].GetCount()) continue;
      const CShadow& s = lists[l][at[l]];
      if (s.m_nDay < bestDay || (s.m_nDay == bestDay && s.m_dStart < bestStart))
        bestDay = s.m_nDay, bestStart = s.m_dStart, best = l;
    }
    if (best == lists.size()) break;
    CShadow c = lists[best][at[best]++];
    c.m_dFactor = 1.0;
    out.AddTail(c);
  }
  std::vector<CShadow> merged;
  merged.reserve(out.GetCount());
  for (const CShadow& s : out) {
    // Periods that overlap or touch become one: 8.0 to 9.0 and 8.5 to 9.5 give 8.0 to 9.5, which
    // counts 1.5 hours and not 2.
    if (!merged.empty() && merged.back().m_nDay == s.m_nDay && s.m_dStart <= merged.back().m_dEnd)
      merged.back().m_dEnd = std::max(merged.back().m_dEnd, s.m_dEnd);
    else
      merged.push_back(s);
  }
  out.m_items = std::move(merged);
  double total = 0;
  for (const CShadow& s : out) total += s.Duration();
  return total;
}

int32_t CQVShadowMapCalc::CalcPoint(int32_t i, double x, double y, double viewHeight,
                                    double direction, double tilt,
                                    std::vector<CShadowList>& lists) {
  const CFlikData& run = *m_pFlikData;
  lists.assign(size_t(m_nTurbines), CShadowList());
  const CShadowTerrain::View view = m_Terrain.ViewAround(static_cast<int32_t>(std::trunc(x)),
                                                         static_cast<int32_t>(std::trunc(y)));
  const double z = view.GetHeightAt(x, y) + viewHeight;
  CShadowList year;
  for (int32_t k = 0; k < m_nTurbines; ++k) {
    if (m_bStop) break;
    year.RemoveAll();
    const ShadowTurbine& T = m_Terrain.m_Turbines[k];
    RotorAngles ra;
    if (!view.GetRotorAngles(T, x, y, z, direction, tilt, ra)) continue;
    if (std::hypot(x - T.easting, y - T.northing) >
        run.GetMaxShadowDistance(T.hubHeight, T.diameter, T.chord))
      continue;
    // The release 4 method decides by hub height and leaves the periods whole. The other only
    // needs the rotor's top above 0 here and applies the minimum sun height later, by clipping.
    const bool high = m_bRelease4SunHeight ? ra.hubElev > run.MinimumSunHeight * kDeg
                                           : ra.topElev > 0;
    if (!high) continue;
    Horizon hz;
    if (!view.GetHorizon(T, run.VisibilityMode, x, y, z, hz)) continue;
    double hC, hL, hR;
    // Horizon heights are measured from the hub. Two radii below it lies under the rotor's lowest
    // point, so in mode 0 the horizon hides nothing.
    if (run.VisibilityMode == 0)
      hC = hL = hR = -2 * ra.radius;
    else
      hC = hz.centre - ra.hubElev, hL = hz.left - ra.hubElev, hR = hz.right - ra.hubElev;
    // A horizon at or above the rotor's top hides it: with a radius of 1° and a horizon 1.5° above
    // the hub the turbine is skipped, except in mode 3.
    if (!(hC < ra.radius || run.VisibilityMode == 3)) continue;
    CSunPosition sun;
    SetUpShadowSun(sun, *m_pProject, run, x, y);
    // Turns the bearing by the project's true direction and brings it back into one full circle:
    // 10° less 15° gives -5°, which becomes 355°.
    double B = ra.bearing - m_pProject->m_dTrueDirection * kDeg;
    if (B >= 2 * kPi) B -= 2 * kPi;
    if (B < 0) B += 2 * kPi;
    sun.ShadowTimesForYear(run.ShadowYear, year, ra.hubElev, ra.radius, hC, hL, hR, B);
    if (!m_bRelease4SunHeight) ClipToMinimumSunHeight(year);
    const double hours = CollectShadows(lists[k], year);
    // Each point has one block of turbine values: with 5 turbines, point 3 and turbine 2 use cell
    // 17.
    m_ppTurbineHours[size_t(i) * m_nTurbines + k] =
        static_cast<float>(hours);
  }
  CShadowList merged;
  m_pTotalHours[size_t(i)] =
      static_cast<float>(MergeShadows(lists, merged));
  return 1;
}

int32_t CQVShadowMapCalc::Run() {
  if (!m_pFlikData || !m_pProject || m_pTotalHours.empty()) return 0;
  m_bStop = false;
  m_nRowsDone = 0;
  const int32_t nx = m_Terrain.m_nGridCols, ny = m_Terrain.m_nGridRows;
  if (m_pHost) m_pHost->StartProgress(m_nPoints);
  // The sun tables must be complete before the workers start, because clipping reads them.
  CalcSunriseSunset();
  auto progress = [&] {
    // The counter is read once so that text and position agree. Rows can finish in any order, so
    // the row shown follows from how many are done, not from which.
    const int32_t done = m_nRowsDone;
    if (done < 1) return;
    char text[120];
    std::snprintf(text, sizeof text, "%s%4ld", "Calculating north row ",
                  long(m_Terrain.m_Grid.ys[done - 1]));
    m_pHost->SetProgress(text, done * nx);
  };
  try {
    RunWithProgress(
        size_t(ny), m_nThreads, m_pHost,
        [&](size_t r) {
          // The stop request is read between points; a row stopped midway is left.
          std::vector<CShadowList> lists;
          const double y = m_Terrain.m_dGridSouth + double(r) * m_Terrain.m_dGridDy;
          for (int32_t c = 0; c < nx && !m_bStop; ++c) {
            const double x = m_Terrain.m_dGridWest + double(c) * m_Terrain.m_dGridDx;
            const int32_t i = static_cast<int32_t>(r) * nx + c;
            // Points out of reach keep the 0 they were given by Initialise.
            if (IsNearAnyTurbine(x, y)) CalcPoint(i, x, y, m_fViewHeight, 0, 90, lists);
          }
          ++m_nRowsDone;
        },
        progress);
  } catch (const std::bad_alloc&) {
    // Raising the stop flag also makes Run return 0 below.
    m_bStop = true;
    plat::MessageBox("There is not enough memory for the flicker map.");
  }
  // Updates during the run are spaced out in time, so this last call shows the final count.
  if (m_pHost) progress();
  if (m_pHost) m_pHost->EndProgress();
  return m_bStop ? 0 : 1;
}
