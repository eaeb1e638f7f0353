#pragma once
// Run > Calculate Wind Flow without its window: the checks of a run against its project,
// the project-level height and roughness input grids round the domain, and the loop over
// the directions that drives the flow model, with its progress steps and stop requests,
// ending in the run's site velocity grid and normalisation listing.
#include "windflow/model/qvstreamcalc.h"

#include <cstdint>
#include <functional>
#include <string>

class CMapRegion;
class CQVFlowData;
class CQVProject;

class CQvStreamCalculate {
 public:
  // The project's folder holds the inputs; its ZedeRazo/Results and ZedeRazo/Dump folders
  // the results and the per-direction model files.
  CQvStreamCalculate(CQVProject& project, CQVFlowData& run);

  std::string ProjectFolder() const;
  std::string ResultsFolder() const;  // with a trailing separator
  std::string DumpFolder() const;     // with a trailing separator

  // The questions before a run; false at the first No (or a refusal).
  bool CheckRunSettings();
  // Roughness file types the fill cannot read are refused before any input is built.
  bool CheckRoughnessFileType();
  // The square round the domain centre that holds every rotation of the domain, at the
  // run's spacing.
  void FlowGridRegion(CMapRegion& region) const;
  bool CreateFlowGrid(const std::string& path, bool height);
  bool CreateFlowHeightGrid(const std::string& path, const CMapRegion& region);
  bool CreateFlowRoughnessGrid(const std::string& path, const CMapRegion& region);

  // The checks, the two inputs, every direction and the site velocities. True when the
  // results were written without a stop; a failure or a stop ends it with the progress
  // removed and no results.
  bool Calculate();

  // The command's progress bar: started with the number of steps, then moved; a position
  // at the range removes it.
  std::function<void(int32_t steps)> m_StartProgress;
  std::function<void(int32_t position)> m_SetProgress;
  // Told of the running calculation (null again at the end), for the stop command.
  std::function<void(CQvStreamCalc*)> m_OnRunning;
  // The pumps between the steps, and the model's own.
  CQvStreamCalcUI* m_pUI = nullptr;
  unsigned m_nThreads = 0;

 private:
  bool Ask(const std::string& question) const;
  bool RunDirections(CQvStreamCalc& calc);

  CQVProject& m_project;
  CQVFlowData& m_run;
};
