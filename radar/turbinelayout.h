#pragma once
// The turbines of a layout's "TURBINES" group as the turbine ceiling listing needs them:
// ident, position and the hub height and rotor of each one's type.
#include "radar/turbineceilings.h"

#include <string>
#include <vector>

class CQVProject;
class CRadarData;

// Reads the layout at path for the project. Each problem is shown in a message and gives
// false; a turbine without a type (or with a type index beyond the loaded types) gets -1
// for both sizes and ends the reading. An empty path gives false without a word.
bool ReadLayoutTurbines(CQVProject* project, const std::string& path, std::vector<CTurbineAtRadar>& turbines);

// Turbines outside the run's calculation region (boundaries inside).
int32_t CountOutsideRegion(const CRadarData& run, const std::vector<CTurbineAtRadar>& turbines);

// True when the file's folder is the project folder, both resolved first.
bool IsInProjectFolder(const std::string& path, const std::string& projectFolder);
