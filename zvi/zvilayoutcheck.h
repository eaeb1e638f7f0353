#pragma once
// The check of a wind farm's layout before it is calculated: the file is there and opens,
// it has turbines, none stand outside the ZVI square or (unless allowed) in exclusion
// zones, and every turbine has a type unless the wind farm overrides the geometry.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CQVLayout;
class CZVIData;

struct CZVIListedTurbine {
  int32_t ident = 0, easting = 0, northing = 0;
};

enum class ZVITurbineList { OutsideRegion, InExclusionZones };

// Shows the turbines that fail (the turbines dialog); index 0 is the main layout.
using ZVITurbineListShow =
    std::function<void(ZVITurbineList kind, int32_t index, const std::vector<CZVIListedTurbine>&)>;

// Checks the run's current wind farm (its layout file and geometry switch) with the
// layout opened into the given document. Messages for a missing or unreadable file, no
// turbines and missing turbine types; listed turbines through show. False when the wind
// farm may not be calculated.
bool CheckZVIFarmLayout(CZVIData& run, CQVLayout& layout, int32_t index, const ZVITurbineListShow& show);
