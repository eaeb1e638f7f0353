#pragma once
// The radar ceilings at a layout's turbines as the "Turbine Ceilings" list and its
// printed or ".WDX" listing show them: each turbine's tip height and the lowest ceiling
// over the radars, with several radars each radar's own. Ceilings are in tenths of a
// metre, 32000 meaning none (outside the region or every circle).
#include "radar/radarreport.h"

#include <cstdint>
#include <string>
#include <vector>

struct CTurbineAtRadar {
  int32_t ident = 0, easting = 0, northing = 0;
  double hubHeight = 0, rotorDiameter = 0;  // metres; -1 for a turbine without a type
  // Hub height plus half the rotor, 0 when negative.
  double TipHeight() const;
};

constexpr int32_t kNoCeiling = 32000;

// ID, Easting, Northing, Height, Ceiling and, with more than one radar, one column per
// radar. ceilings holds turbines x radars values, turbine-major. Relative ceilings are
// the ceiling less the tip height.
CRadarRows TurbineCeilingRows(const std::vector<CTurbineAtRadar>& turbines, const std::vector<int32_t>& ceilings,
                              int32_t radars, bool relative);
std::vector<std::string> TurbineListingHeader(const CRadarData& run, const std::string& runName,
                                              const std::string& layoutPath);
std::vector<CListingItem> TurbineListingBody(const CRadarData& run, const std::vector<CTurbineAtRadar>& turbines,
                                             const std::vector<int32_t>& ceilings, bool relative);
