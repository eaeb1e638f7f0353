#pragma once
// The radar view's side of the calculation, without a window: Calculate Radar Ceilings
// over every radar of the run, the merge into the run's results, the re-reading of results
// when a run is opened, and the point counts. The view owns one and draws what it holds.
//
// Results on disk count while both <run>.RAD and <run>.R00 exist. A run writes its radars
// and the merge under temporary names; only a run that succeeds replaces the earlier
// results (old ".R00" removed, grids and ".RAD" moved into place, the run file saved,
// ".R00" written last). A stop or a failure removes the temporaries and keeps, and shows
// again, the earlier results.
#include "radar/qvechocalc.h"
#include "radar/radarstatistics.h"

#include <cstdint>
#include <string>

class CQVProject;
class CRadarData;

// What the driver asks of the program around it, besides the calculation's own calls.
class IEchoDriverHost : public IEchoCalcHost {
 public:
  // Has the designer save its project and layout and reads the working copy again; false
  // stops the command.
  virtual bool RefreshProject() { return true; }
  // The document's modified flag.
  virtual void SetModified(bool modified) {}
  // Around each radar's calculation (the wait cursor).
  virtual void BeginRadar(int32_t radar) {}
  virtual void EndRadar() {}
};

class CQvEchoDriver {
 public:
  CQvEchoDriver();
  ~CQvEchoDriver();
  CQvEchoDriver(const CQvEchoDriver&) = delete;
  CQvEchoDriver& operator=(const CQvEchoDriver&) = delete;

  void SetRunData(CRadarData* run, CQVProject* project);
  void SetHost(IEchoDriverHost* host);

  // Run > Calculate Radar Ceilings: result names from the project folder and the run
  // file's name, zone boxes, then CalculateAllRadars. A name without ".QVD" clears the
  // results flag and calculates nothing.
  void OnCalculateRadarCeilings(const std::string& projectFolder, const std::string& runFileName);
  // The stop question's answer: true stops the running sweep, false withdraws a request.
  void OnStopCalculation(bool stop);
  // Every radar, the merges and the commit. A refused project refresh or a radar outside
  // the region answered other than Yes ends it with nothing changed (false). Otherwise
  // the results flag becomes the result.
  bool CalculateAllRadars();
  // Rebuilds the ceilings lattice from the result files ("Error initialising files",
  // "Could not open result file.\n\n" + ".RAD" + "\n\nPlease re-calculate." or the merge's
  // message on failure). The results flag becomes the result.
  bool ReloadResults();
  // Forgets the displayed lattice's counts and counts again (when a run is attached).
  void ResetCeilingDisplay();
  // Frees the calculation and clears the flags (the run data changed).
  void ResetCalculation();

  // "<project folder>/<Abbreviation>RAD.GTH", the radar height grid of the last
  // calculation or reload.
  std::string GetHeightGridPath() const;

  bool IsCalculating() const { return m_bCalculating; }
  bool HasResults() const { return m_bResults; }
  bool HasDisplay() const { return m_bDisplay; }
  const CRadarPointCounts& GetPointCounts() const { return m_Counts; }
  CQvEchoCalc& GetCalc() { return m_Calc; }
  const CQvEchoCalc& GetCalc() const { return m_Calc; }
  CRadarData* GetRunData() const { return m_pRun; }

 private:
  bool MergeWithCircles();
  bool CommitResults(const std::vector<std::string>& temporaries);
  void RemoveTemporaries(const std::vector<std::string>& temporaries) const;
  bool EarlierResultsExist() const;

  CQvEchoCalc m_Calc;
  CRadarData* m_pRun = nullptr;
  CQVProject* m_pProject = nullptr;
  IEchoDriverHost* m_pHost = nullptr;
  bool m_bCalculating = false;
  bool m_bResults = false;
  bool m_bDisplay = false;
  CRadarPointCounts m_Counts;
};
