#pragma once
// The machine values a turbine takes from its type's turbine data file: rotor speed,
// number of blades and rotation sign (its sizes come from the geometry the renderer reads).
#include "photomontage/horizon/horizonmodel.h"

#include <string>

// False, leaving the turbine as it was, when the file is no turbine data file (a geometry
// file of its own names none of these) or cannot be read.
bool ReadTurbineTypeValues(const std::string& path, CHorizonModel::Turbine& turbine);
