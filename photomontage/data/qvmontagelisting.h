#pragma once
// The run-data listing of a photomontage run: the page heading and the body that the
// printed listing and the ".RUV" export lay out, and the lines the printed listing expects.
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <vector>

class CQvMontageData;

// "Project name" and "Photomontage run file" with runName, then an empty line.
std::vector<std::string> MontageListingHeading(const CQvMontageData& run,
                                               const std::string& runName);
// Header, general, Earth's radius, wind farm layouts, the first viewpoint, lighting, fog.
std::vector<CListingItem> MontageListingBody(const CQvMontageData& run);
// 48 + additional wind farms + title and comment lines (at least 1 each), less one each
// when the first viewpoint uses no target or no specified geometry. A title or comment
// line counts as titleLines/commentLines when given, else as its own line breaks.
int32_t MontageListingExpectedLines(const CQvMontageData& run, int32_t titleLines = -1,
                                    int32_t commentLines = -1);
