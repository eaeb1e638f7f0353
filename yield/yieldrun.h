#pragma once
// What the energy yield document does to a run without windows: the input files of a run
// read and checked before a calculation, the dump names of a run, and the calculation of a
// run with one or several wind roses through the designer's yield calculation and the
// averaging over anemometers.
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/streamvel.h"
#include "datadocs/turbines/wturblist.h"

#include <cstdint>
#include <string>

class CLayout;
class CQVProject;
class CQVYieldAve;
class CQVYieldCalc;
class CQVYieldData;

// The objects a calculation reads, owned by the run document and loaded by PrepareRun.
struct CQVYieldInputs {
  explicit CQVYieldInputs(CQVProject* project);

  // Reads and checks every input of the run: the layout, the used wind roses (the last one
  // stays loaded, and becomes the current rose file), the wind-flow results and the turbine
  // types. False after the message; the run data keeps its values apart from the current
  // rose file.
  bool PrepareRun(CQVYieldData& run);
  bool HasFlow() const { return m_bFlow; }
  CLayout* Turbines() const;
  CLayout* Anemometers() const;

  CQVProject* m_pProject;
  CQVLayout m_layout;
  CQVRoseData m_rose;
  CQvStreamVel m_flow;
  CWTurbList m_turbines;

 private:
  bool m_bFlow = false;
};

// The wind-flow results file of a flow run name: "Results" beside it, extension ".FTV"
// (".\ZedeRazo\Results\" for a bare name).
std::string YieldFlowResultsName(const std::string& flowFile);

// The run's folder, "Dump", the run name and ".YDU" (ordinal 0), or the used rose's
// ordinal as "%03d.YDU".
std::string YieldDumpPath(const CQVYieldData& run, int32_t ordinal);

// The run's stored dump is at least as new as every input it was calculated from: the
// layout, the used wind roses, the wind-flow results and the turbine file. A missing
// input or dump is not current.
bool YieldDumpIsCurrent(const CQVYieldData& run);
// Removes the run's dump and those of its anemometers.
void RemoveYieldDumps(const CQVYieldData& run);

// The number of roses of the run in use.
int32_t UsedRoseCount(const CQVYieldData& run);

// Calculates a prepared run as the program's run command does: one used rose is
// calculated into the run's dump; several are each calculated into their own dump, then
// averaged into the run's dump, and the totals are read from it. The wake table comes from
// wakeFolder. False after a message or when stopped; calc then holds no results to show.
bool CalculateYieldRun(CQVYieldData& run, CQVYieldInputs& inputs, CQVYieldCalc& calc,
                       CQVYieldAve& average, const std::string& wakeFolder);

// Re-creates the results of a run from its stored dump without calculating (the weights
// of a multi-rose run recomputed without writing).
bool RecreateYieldResults(CQVYieldData& run, CQVYieldInputs& inputs, CQVYieldCalc& calc,
                          CQVYieldAve& average);
