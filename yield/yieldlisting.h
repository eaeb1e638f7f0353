#pragma once
// The run-data listing of an energy yield run (the print view and the run-data dialog):
// its heading and its body, files, wind roses and averaging, climate and integration and
// the wake models.
#include "foundation/files/listingitem.h"

#include <string>
#include <vector>

class CQVYieldData;

// Project name and the run file's path, then an empty line.
std::vector<std::string> YieldListingHeader(const CQVYieldData& run);
std::vector<CListingItem> YieldListingBody(const CQVYieldData& run);
// The averaging method's words by AverageType ("Distance to a power of 2").
std::string YieldAveragingText(const CQVYieldData& run);
