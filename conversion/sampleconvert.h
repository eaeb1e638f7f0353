#pragma once
// The conversion program's input in the sample site: the site's height grid exported as
// an Arc/Info raster ASCII grid, Convert/SampleHill.asc, which the wizard turns back into
// a height grid.
#include <string>

// Writes <folder>/Sample/Convert/SampleHill.asc from <folder>/Sample/SampleHill.GTH;
// false when the grid cannot be read or the file written.
bool WriteSampleConvertInputs(const std::string& folder);
