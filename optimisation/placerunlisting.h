#pragma once
// The run-data listing of an optimisation run: its page heading, its body and the number
// of body lines the printed listing is given, as the run-data dialog prints and exports it
// (*.RUO); the noise model sections are the designer's noise listing's. The houses of the
// run's lists are named by the layout's house idents (0 past the layout's houses).
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVNoiseData;
class CQVOptimData;

// Project name, the run file's name and an empty line.
std::vector<std::string> PlaceListingHeader(const CQVOptimData& run);
std::vector<CListingItem> PlaceListingBody(const CQVOptimData& run, const std::vector<int32_t>& houseIds);
int32_t PlaceListingLength(const CQVOptimData& run);

// The run's noise model in the designer's noise settings (spreading by octaves for a
// spreading model of 2 or more).
void CopyRunNoiseSettings(const CQVOptimData& run, CQVNoiseData& noise);
// "%2ld,  %2ld,  ..." of a house of the lists: its number, ident and value.
std::string HouseValueText(int32_t index, const std::vector<int32_t>& houseIds, const std::string& value);
// The calculation type's name for field 3911 (the number for another level).
std::string CalcLevelText(int32_t level);
