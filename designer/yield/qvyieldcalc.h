#pragma once
// The annual energy yield of the turbines of a layout. For every wind direction step and
// speed bin the hub-height wind at each turbine (reference distribution, flow speed-up,
// height profile) is reduced by the wakes of the turbines upwind, the power is looked up
// in the turbine's density-corrected power curve and weighted by the hours per year of
// that direction and speed. Energies are kept per turbine, per sector and per speed bin,
// in GWh per year (kW in a stepping run); a run can write every direction step to a dump
// file (*.YDU) for programs that combine runs afterwards.
//
// The run is made on the calling (user-interface) thread, which pumps messages through
// the installed pump, moves the progress box and writes the dump; the direction steps
// and the turbines are worked out on every core (m_nThreads), each direction with its own
// wind-aligned list and wake tables, and summed in the order of one core, so that any
// number of threads gives the same bits.
#include "designer/wake/qvyieldwake.h"
#include "terrain/grids/dafile.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CLayout;
class CProgressCallback;
class CQVLayout;
class CQVRoseData;
class CQVYieldData;
class CQvStreamVel;
class CWTurbList;

class CQVYieldCalc {
 public:
  // Makes the busy window of a run over a parent window (the user-interface layer's own
  // pointer, passed through) showing the text; null for none.
  using ProgressBoxMaker =
      std::function<std::unique_ptr<CProgressCallback>(void* parent, const std::string& text)>;

  CQVYieldCalc();
  ~CQVYieldCalc();
  CQVYieldCalc(const CQVYieldCalc&) = delete;
  CQVYieldCalc& operator=(const CQVYieldCalc&) = delete;

  // Installed by the user-interface layer; none by default (then nothing is pumped or
  // shown). The pump runs on the calling thread and may call Stop. The phase pump, when
  // given, serves the changes of phase (in the preparation and as the integration begins)
  // where the step pump would let waiting messages wait: a Stop chosen while the run is
  // prepared is then served before the integration.
  static void SetMessagePump(std::function<void()> pump, std::function<void()> phasePump = {});
  static void SetProgressBoxMaker(ProgressBoxMaker maker);
  // Dispatches the waiting messages through the installed pump.
  static void PumpMessages();

  // Replaces the progress box by a new busy window over the parent with the text.
  void ShowProgress(void* parent, const std::string& text = "Calculating Yield");
  // The busy window to step (the object owns it); null for none.
  void SetProgressBox(std::unique_ptr<CProgressCallback> box);

  // The inputs: kept by reference, unchanged by the caller until the run returns. Setting
  // them asks for a new InitRun.
  void SetInputs(CQVYieldData* settings, CQVLayout* layout, CQVRoseData* wind, CQvStreamVel* flow,
                 CWTurbList* turbines);
  // The folder of wake.dat: the program folder (the folder table's "QVExe"); empty for none.
  void SetWakeDataFolder(const std::string& folder) { m_strWakeFolder = folder; }
  const std::string& GetWakeDataFolder() const { return m_strWakeFolder; }

  // Prepares a run: counts, speed bins and hours, tables, the dump file (write or use
  // dump), the wake model and the flow speed-ups. False after a message (or, for the flow
  // speed-ups, with the loader's error number) when the run cannot be made. The run begins
  // here: the stop flag is cleared first, so that a Stop during the preparation ends it.
  bool InitRun(bool baseYield, bool noWakeYield, bool storeSteps);
  // Runs the integration prepared by InitRun; sets every turbine type's density ratio
  // (and thrust curve, by the settings' Thrust) first. False when not prepared, when
  // stopped (Stop during a run, or a cancelled progress box) or after a message. A run
  // that uses a stored dump is not integrated: false after a message, the dump closed
  // with its date kept.
  bool Calculate();
  // Recomputes every result from the dump InitRun opened for reading (m_nUseDump), step by
  // step in file order; false when not prepared so, stopped or the dump reads short.
  bool CalcFromDump();
  // Asks a running calculation to end after the direction step in hand.
  void Stop() { m_nStop = 1; }
  int32_t GetStopFlag() const { return m_nStop; }

  // Site air density (kg/m3) at an altitude (m) for a temperature (degrees C) given at
  // sea level (tempLocation 0) or at the site, in the standard atmosphere's lapse.
  static double SiteAirDensity(double altitude, double temperature, int32_t tempLocation);
  // The dump file of a run: the settings file's folder, "Dump", its title and ".YDU"; a
  // written dump of a multi-anemometer run ends in the anemometer number ("%03d.YDU").
  static std::string DumpPath(const CQVYieldData& settings, bool writing);

  // Options (flags), set before InitRun.
  int32_t m_nWakes = 1;
  int32_t m_nWriteDump = 0;
  int32_t m_nUseDump = 0;
  int32_t m_nPre42 = 0;      // no split of the bin across the cut-out speed
  int32_t m_nFromNorth = 0;  // number the steps of a first sector across north last
  unsigned m_nThreads = 0;   // 0 every core, 1 the calling thread only
  int32_t m_nDump = 0;       // dump format in use, 3 or 4

  // Results, 1-based; 0 outside the tables.
  int32_t GetRunMode() const { return m_nRunMode; }
  int32_t GetTurbineCount() const { return m_nTurbines; }
  int32_t GetSectorCount() const { return m_nSectors; }
  int32_t GetBinCount() const { return m_nBins; }
  int32_t GetStepsPerSector() const { return m_nStepsPerSector; }
  int32_t GetStepCount() const { return m_nSteps; }
  int32_t GetProgressCounter() const { return m_nProgress; }
  bool BaseYieldOn() const { return m_bBase; }
  bool NoWakeYieldOn() const { return m_bNoWake; }
  bool StoreStepsOn() const { return m_bStore; }
  double GetBinSpeed(int32_t b) const { return At(m_binSpeed, b); }
  double GetBinHours(int32_t s, int32_t b) const { return At2(m_binHours, m_nBins, s, b); }
  double GetSectorHours(int32_t s) const { return At(m_sectorHours, s); }
  double GetStepDirection(int32_t h) const { return At(m_stepDirection, h); }
  double GetTotalEnergy() const { return m_dTotal; }
  double GetTotalBaseEnergy() const { return m_dTotalBase; }
  double GetTotalNoWakeEnergy() const { return m_dTotalNoWake; }
  double GetSectorEnergy(int32_t s) const { return At(m_sectorEnergy, s); }
  double GetTurbineEnergy(int32_t n) const { return At(m_turbineEnergy, n); }
  double GetEnergy(int32_t s, int32_t n) const { return At2(m_energy, m_nTurbines, s, n); }
  double GetSectorBaseEnergy(int32_t s) const { return At(m_sectorBase, s); }
  double GetBaseEnergy(int32_t s, int32_t n) const { return At2(m_base, m_nTurbines, s, n); }
  double GetSectorNoWakeEnergy(int32_t s) const { return At(m_sectorNoWake, s); }
  double GetNoWakeEnergy(int32_t s, int32_t n) const { return At2(m_noWake, m_nTurbines, s, n); }
  double GetStepEnergy(int32_t h) const { return At(m_stepEnergy, h); }
  double GetStepBaseShare(int32_t h) const { return At(m_stepBase, h); }
  double GetStepNoWakeEnergy(int32_t h) const { return At(m_stepNoWake, h); }
  double GetSectorBinEnergy(int32_t s, int32_t b) const { return At2(m_sectorBin, m_nBins, s, b); }
  const std::string& GetDumpDate() const { return m_strDumpDate; }
  const std::string& GetDumpPathInUse() const { return m_strDumpPath; }
  const CDAFile& GetDumpFile() const { return m_dump; }
  CQVYieldWake& GetWakeModel() { return m_wake; }

  // One direction step's values for the dump, per turbine and bin (turbine-major).
  struct DumpTables {
    std::vector<float> hours;  // per bin
    std::vector<float> energy, noWake, base, speed, turbulence;
  };
  // Writes step h (1-based) of the dump in format 4: six records per turbine. Write
  // failures stay in the dump file's error number (15103 read-only, 15104 past the end).
  void WriteDumpStep(int32_t h, const DumpTables& tables);

 private:
  struct StepTask;
  struct StepWork;

  static double At(const std::vector<double>& v, int32_t i);
  static double At2(const std::vector<double>& v, int32_t width, int32_t i, int32_t j);
  void FreeTables();
  bool PrepareDump();
  bool CreateDump();
  bool OpenAndCheckDump();
  // Closes the dump: a written one goes into place when keep is set and no write failed
  // (false after the write message); otherwise it is dropped.
  bool FinishDump(bool keep);
  // Reads step h of the open dump into the per-turbine record buffers; false when short.
  bool ReadDumpStep(int32_t h, std::vector<float>& records);
  // One stored step's sums: per turbine and in all (net, base, topographic) and per bin.
  struct DumpStepSums {
    double net = 0, base = 0, topo = 0;
    std::vector<double> e, b, t, bin;
  };
  void SumStepFromDump(const std::vector<float>& records, DumpStepSums& sums);

  void ProgressTo(int32_t counter);
  void CloseProgress();
  bool StopRequested();
  // The site's air density into every turbine type, and the thrust curve chosen.
  void SetAirDensity();
  // Directions worked on at once: four per thread (one on one thread), fewer when their
  // tables grow large.
  size_t BatchSize() const;
  std::vector<StepWork> MakeWorkers(size_t count) const;
  // The height ratio of a hub height in a sector (0-based) of the wind data.
  double HeightRatio(int32_t sector, double hub) const;
  // Turbine energy (kWh) of turbine n over the bins; with a wake model, that of the
  // turbine at position k of its list. perBin, when given, takes the bins' energies.
  double TurbineEnergy(int32_t n, CQVYieldWake* wake, int32_t k, const double* speeds,
                       const double* hours, double u, double r, double* perBin) const;
  void DirectionStep(const StepTask& task, StepWork& work) const;
  // Works the tasks out on the cores in batches and hands each one's results, in task
  // order, to the serial part on the calling thread; a false from it ends the run.
  void RunSteps(const std::vector<StepTask>& tasks,
                const std::function<bool(const StepTask&, const StepWork&)>& serial);
  void CalcBaseYield();
  bool PrepareRun(bool baseYield, bool noWakeYield, bool storeSteps);
  bool RunDistribution();
  bool RunStepping();

  static std::function<void()>& Pump();
  static std::function<void()>& PhasePump();
  static void PumpPhase();
  static ProgressBoxMaker& BoxMaker();

  CQVYieldData* m_pSettings = nullptr;
  CQVLayout* m_pLayout = nullptr;
  CQVRoseData* m_pWind = nullptr;
  CQvStreamVel* m_pFlow = nullptr;
  CWTurbList* m_pTurbines = nullptr;
  CLayout* m_pGroup = nullptr;
  std::string m_strWakeFolder;
  std::unique_ptr<CProgressCallback> m_pProgress;
  int32_t m_nProgressRange = 1;

  bool m_bPrepared = false;
  bool m_bBase = false, m_bNoWake = false, m_bStore = false;
  int32_t m_nRunMode = 0;
  int32_t m_nTurbines = 0, m_nSectors = 0, m_nBins = 0, m_nStepsPerSector = 1, m_nSteps = 0;
  int32_t m_nProgress = 0;
  std::atomic<int32_t> m_nStop{1};

  std::vector<double> m_binSpeed;  // per bin
  std::vector<double> m_binHours;  // sector-major, per bin
  std::vector<double> m_sectorHours, m_stepDirection;
  std::vector<double> m_sectorEnergy, m_turbineEnergy, m_energy;
  std::vector<double> m_sectorBase, m_base, m_sectorNoWake, m_noWake;
  std::vector<double> m_stepEnergy, m_stepBase, m_stepNoWake, m_sectorBin;
  double m_dTotal = 0, m_dTotalBase = 0, m_dTotalNoWake = 0;

  std::string m_strDumpDate;
  std::string m_strDumpPath;
  CDAFile m_dump;
  CQVYieldWake m_wake;
};
