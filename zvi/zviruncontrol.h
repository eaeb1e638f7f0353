#pragma once
// Running a ZVI calculation and showing stored results: the question about earlier
// results and their reuse, the wind-farm loop over the calculation object, the timing log
// and the result files in ZVI/Results. The view owns one and calls it from its Run
// commands; the document and the windows are reached through CZVIRunHost.
//
// Results are replaced only by a run that succeeds: every wind farm's grid and the run's
// ".ZVI" are written to temporary names first, and the commit removes the old ".Z00",
// moves the grids into place and writes the new ".Z00" last, which marks them complete.
// A stopped or failed run removes its temporaries and leaves the earlier results as
// they were.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class CQVLayout;
class CQvSightCalc;
class CZVIData;

class CZVIRunHost {
 public:
  virtual ~CZVIRunHost() = default;
  // The document's check of the current wind farm's layout, with its own messages; on
  // success the document's layout holds that wind farm.
  virtual bool CheckFarmLayout(int32_t farm) = 0;
  virtual CQVLayout* GetLayout() = 0;
  // Asks the designer to save its documents and re-reads the project's working copy.
  virtual void SaveDesignerDocuments() {}
  // The run file was written with the results: the document is unmodified.
  virtual void SetDocumentSaved() {}
  virtual void WaitCursor(bool on) {}
  // The display images are dropped and the run statistics recomputed.
  virtual void RefreshDisplay() {}
  virtual void LoadHeightGrid() {}
  virtual void Redraw() {}
  // Millisecond tick (wrapping at 2^32) and the local time of the timing log.
  virtual uint32_t Tick();
  virtual std::time_t Now();
};

class CZVIRunControl {
 public:
  CZVIRunControl(CZVIData& data, CQvSightCalc& calc, CZVIRunHost& host);

  // Run > Calculate ZVI for the run file's name (a name holding ".QVZ"). Refused while a
  // run is in progress. True when the run's results are loaded afterwards.
  bool OnCalculateZVI(const std::string& runFileName);
  // Run > Stop Calculation: asks, and on Yes the sweep stops within one observer row.
  void OnStopCalculation();
  // The earlier results that match the run, with the user's choice of reuse for a
  // cumulative run; a single run answers 1 when its own results are up to date.
  int32_t FindPreviousRuns(const std::string& runFileName);
  // The names in the folder matching the pattern, sorted without regard to case.
  static std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);
  // The wind-farm loop and the commit. False when a check failed, the run was stopped or
  // a step failed; the earlier results then stay.
  bool RunCalculation();
  // Shows the stored results of the run without calculating; false (with the reason
  // shown) when they cannot be read.
  bool ShowPreviousResults();
  // Opens and heads the timing log (start), or writes its times and gives the log back.
  void WriteTimingLog(bool start);
  // The timing log's name for a run whose ".Z00" is copyPath, started at the time.
  static std::string TimingLogName(const std::string& copyPath, std::time_t when);
  // "%2d:%02d:%02d" of whole seconds.
  static std::string ElapsedText(uint32_t seconds);
  // Where a result file is written before the commit moves it into place.
  static std::string TemporaryName(const std::string& path);

  bool IsCalculating() const { return m_bCalculating; }
  bool IsZVILoaded() const { return m_bZVILoaded; }
  bool IsShowZVI() const { return m_bShowZVI; }
  bool IsTestDisplay() const { return m_bTestDisplay; }
  void SetTestDisplay(bool on) { m_bTestDisplay = on; }
  void SetCalculating(bool on) { m_bCalculating = on; }
  void SetZVILoaded(bool on) { m_bZVILoaded = on; }
  void SetShowZVI(bool on) { m_bShowZVI = on; }
  const std::string& GetTimingLogName() const { return m_strLogName; }
  // Whether wind farm i reads an earlier run's grid in the next run.
  bool IsReused(int32_t farm) const;

 private:
  int32_t FarmCount() const;
  void StartFarmTiming(int32_t farm);
  uint32_t ReadSeconds();
  void SetCalcReferences();
  bool MergeWithinCircles(const std::vector<std::string>& names);
  bool CommitResults(const std::vector<std::string>& temps, const std::string& resultTemp);
  void RemoveTemporaries(const std::vector<std::string>& temps, const std::string& resultTemp);
  std::vector<std::string> OwnResultNames() const;

  CZVIData& m_data;
  CQvSightCalc& m_calc;
  CZVIRunHost& m_host;
  bool m_bCalculating = false;
  bool m_bShowZVI = true;
  bool m_bZVILoaded = false;
  bool m_bTestDisplay = false;
  std::vector<bool> m_Reuse;
  std::string m_strLogName;

  uint32_t m_nTickStart = 0, m_nLastTick = 0;
  uint32_t m_nElapsed = 0, m_nElapsed2 = 0;
  int32_t m_nFarmCounter = 0;
  std::vector<uint32_t> m_StartSecs, m_InitSecs, m_CalcSecs, m_TotalSecs;
};
