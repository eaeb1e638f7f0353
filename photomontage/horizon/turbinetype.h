#pragma once
// The machine values a turbine takes from its type's turbine data file: rotor speed,
// number of blades and rotation sign (its sizes come from the geometry the renderer reads,
// or from the data file itself for a type without geometry).
#include "photomontage/horizon/horizonmodel.h"

#include <string>

// False, leaving the turbine as it was, when the file is no turbine data file (a geometry
// file of its own names none of these) or cannot be read. With sizes the hub height and
// diameter are taken from the file too.
bool ReadTurbineTypeValues(const std::string& path, CHorizonModel::Turbine& turbine, bool sizes = false);
