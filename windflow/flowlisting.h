#pragma once
// The run-data listing of a wind-flow run: its heading, its body and the length the printed
// listing is given, as the run-data dialog prints and exports it (*.RUF), and the texts the
// dialog shows for the same values. Imported runs (header Format 2 WAsP, 3 WindSim,
// 4 Meteodyn) name their source where a built-in run names its calculations.
#include "foundation/files/listingitem.h"

#include <cstdint>
#include <string>
#include <vector>

class CQVFlowData;

// The run's source by its header's Format: 2 WAsP, 3 WindSim, 4 Meteodyn, else 0 (built in).
int32_t FlowRunSource(const CQVFlowData& run);
// The label of the spectral model's own roughness calculation.
extern const char* const kSpectralRoughnessLabel;

// Project name and the run file's name (without its folder), then an empty line.
std::vector<std::string> FlowListingHeader(const CQVFlowData& run);
std::vector<CListingItem> FlowListingBody(const CQVFlowData& run);
// Body lines of the printed listing: 44, the directions, the title's and the comment's
// display lines (at least one each), 7 fewer when a wind rose file gives the profile.
int32_t FlowListingLength(const CQVFlowData& run);

// The dialog's texts for the calculation lines, the density correction, the first line of
// the analysis data and the wind distribution.
std::string FlowHeightCalculationText(const CQVFlowData& run);
std::string FlowRoughnessCalculationText(const CQVFlowData& run);
std::string FlowDensityText(const CQVFlowData& run);
std::string FlowProfileText(const CQVFlowData& run);
std::string FlowDistributionText(const CQVFlowData& run);
// A height of the run's list by its 1-based index; 0 outside the list.
float FlowRunHeight(const CQVFlowData& run, int32_t index);
// To the nearest whole number, halves up.
int32_t RoundHalfUp(double value);
