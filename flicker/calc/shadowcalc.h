#pragma once
// The shadow flicker calculation of one run at the windows of the layout's houses: for
// every window and turbine the daily periods of one year in which the sun stands behind
// the rotor as the window sees it, over the terrain with earth curvature and horizon,
// clipped to the minimum sun height and summarised per window, house and turbine. The
// results are kept in the run's dump file. Window and turbine pairs are worked on every
// core on a runner thread; the calling thread moves the progress and pumps meanwhile.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "flicker/calc/shadowgroup.h"
#include "flicker/calc/shadowresults.h"
#include "flicker/calc/shadowterrain.h"

class CFlikData;
class CQVLayout;
class CQVProject;
class CSunPosition;

class CQVShadowCalc : public CQVShadowResults {
public:
  CQVShadowCalc();
  explicit CQVShadowCalc(CQVProject* project);
  virtual ~CQVShadowCalc();
  CQVShadowCalc(const CQVShadowCalc&) = delete;
  CQVShadowCalc& operator=(const CQVShadowCalc&) = delete;

  void SetHost(IShadowCalcHost* host) { m_pHost = host; }
  // Worker threads; 0 (the default) uses every core, 1 is the one-core path.
  void SetThreadCount(unsigned threads) { m_nThreads = threads; }
  // The shell's Stop Calculation: workers finish the pair they are in.
  void Stop() { m_bStop = true; }

  // Clears old results, builds the height grid and reads the layout inputs, sizes the
  // results and groups. checkCoverage is 1 from the analysis, 0 when a dump is reopened.
  int32_t Initialise(int32_t checkCoverage);
  // Every shadow list and summary; the dump is written unless stopped. 1 when finished.
  int32_t Calculate();
  void CalcSunriseSunset();
  void CopyShadowLists(const std::vector<CShadowList>& from, std::vector<CShadowList>& to,
                       int32_t clip) const;
  int32_t ComputeSummaries();
  void ApplyRealWorld();
  void ClearResults();

  // The one window and turbine pair (0-based) into its own result slots, with the
  // worker's corner lists.
  void CalcWindowTurbine(int32_t window, int32_t house, int32_t turbine, CShadowList corners[4]);

  // The dump file beside the run: <run folder>/Dump/<run name>.KDU.
  std::string GetDumpPath() const;
  int32_t WriteDump();
  int32_t ReadDump();
  // The dump's bytes (rows 1 to 16), and their reading into an initialised calculation.
  std::string StoreDump();
  int32_t LoadDump(const std::string& bytes);
  // The digest of the inputs as they stand now; Initialise keeps it for the dump.
  uint64_t InputDigest() const;
  uint64_t m_nInputDigest = 0;

  std::atomic<bool> m_bStop{false};
  CFlikData* m_pFlikData = nullptr;
  CQVLayout* m_pLayout = nullptr;
  CQVProject* m_pProject = nullptr;
  // Held with the run data, not in the run file: any corner out of range skips the turbine.
  int32_t m_bOldBoundaryLimit = 0;
  int32_t m_bRelease4SunHeight = 0;
  int32_t m_bUseMinSunHeight = 1;
  std::string m_strDumpPath;
  std::string m_strDumpTime;
  int32_t m_bDumpLoaded = 0;

  int32_t m_nDays = 0;
  std::vector<double> m_dSunrise, m_dSunset;
  int32_t m_nDaysMinHeight = 0;
  std::vector<double> m_dRiseMinHeight, m_dSetMinHeight;
  CQVShadowGroup m_grpTurbineWindows, m_grpTurbineHouses, m_grpWindows, m_grpHouses;
  CShadowTerrain m_Terrain;
  // The house of every window.
  std::vector<int32_t> m_WindowHouse;
  // Pairs finished by the last Calculate.
  std::atomic<int32_t> m_nPairsDone{0};

private:
  IShadowCalcHost* m_pHost = nullptr;
  unsigned m_nThreads = 0;
};

// Sunrise and sunset at height 0 and at the minimum sun height for the centre of the run's
// region, with the shift by a day of pairs that span midnight; shared by both calculations.
void ShadowSunTables(const CQVProject& project, const CFlikData& run, int32_t& days,
                     std::vector<double>& rise, std::vector<double>& set, int32_t& daysMin,
                     std::vector<double>& riseMin, std::vector<double>& setMin);
// A sun-position object set up for a year's search at a point.
void SetUpShadowSun(CSunPosition& sun, const CQVProject& project, const CFlikData& run,
                    double easting, double northing);
// Runs fn on a runner thread over count items on threads cores, moving the host's progress
// at most every 30 ms and pumping meanwhile; progress(done) gives the text and position.
void RunWithProgress(size_t count, unsigned threads, IShadowCalcHost* host,
                     const std::function<void(size_t)>& fn,
                     const std::function<void()>& progress);
