#pragma once
// A report's lines laid out on a listing, as the run report, the turbine ceilings and the
// ZVI's statistics print them; tables are drawn with column separators.
#include "radar/radarreport.h"

#include <vector>

class CListView;
namespace plat {
class DC;
}

void OutputListingItems(CListView& view, plat::DC* dc, const std::vector<CListingItem>& items);
