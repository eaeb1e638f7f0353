#pragma once
// What a new optimisation run takes from the project: the energy-yield project defaults,
// the designer's wind distribution and layout, and the middle half of the map region as
// its overall limit; and where a run's flow results lie.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CLayout;
class CQVOptimData;
class CQVProject;

// The energy-yield project defaults file: the project folder, "EnergyYield", the
// abbreviation and ".QVY".
std::string YieldDefaultsPath(const CQVProject& project);
// Copies the integration, climate and flow-file settings of the project defaults into
// the run. Without the file it says so and marks the run (StepsPerSector -1); false then.
// A file that does not read copies nothing (its reader has said why).
bool InitFromYieldDefaults(CQVOptimData& run, const CQVProject& project);
// The overall limit: the middle half of the project's map region, each quarter truncated.
void SetMiddleHalfLimit(CQVOptimData& run, const CQVProject& project);
// The flow results of a flow run file: its folder's "Results" folder and its name with
// ".FTV"; a name without a folder is looked for below ".\ZedeRazo\Results\".
std::string FlowResultsFile(const std::string& flowFile);
// The project's own default run file (the project folder, the abbreviation, ".QVO"),
// which no run may use: the same file whatever links or letter case name it.
bool IsDefaultRunFile(const std::string& path, const CQVProject& project);
// Whether two folders are one, whatever links or letter case name them.
bool IsSameFolder(const std::string& a, const std::string& b);
// Locations of a layout group (the numbers given, 1-based; all when empty) outside the
// flow grid's first and last x and y: the message that counts them and gives the grid's
// region, or "" when every one lies inside. what: "turbine locations in the layout ".
std::string FlowCoverageMessage(const std::vector<float>& xs, const std::vector<float>& ys,
                                CLayout& group, const std::vector<int32_t>& numbers,
                                const char* what);
// The overall limit (west, south, east, north) not inside the flow grid: the message, or "".
std::string FlowLimitMessage(const std::vector<float>& xs, const std::vector<float>& ys,
                             const std::array<int32_t, 4>& limit);
