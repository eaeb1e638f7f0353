#pragma once
// The results listing of an analysed wind-flow run: its page heading and its body, the
// profile analysis at the anemometer per direction and the wind speed profiles per
// direction and height, as the view shows, prints and exports it.
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVFlowData;
class CQvStreamAnal;

// Project, run file name (without its folder), title, the speed-up grid's time, a blank.
std::vector<std::string> FlowResultsHeader(const CQVFlowData& run, const std::string& runFileName,
                                           const CQvStreamAnal& anal);
std::vector<CListingItem> FlowResultsBody(const CQVFlowData& run, const CQvStreamAnal& anal);
// Body lines: 2 x directions + 13.
int32_t FlowResultsLength(const CQVFlowData& run);
