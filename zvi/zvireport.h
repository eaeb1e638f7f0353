#pragma once
// How much of the display region sees the wind farms, and the run report's lines: the
// counts per turbine group (or wind-farm group in group display) over the result grid,
// and the listing that the statistics dialog prints and exports as a ".RUZ" file.
#include "radar/radarreport.h"
#include "radar/radarstatistics.h"

#include <cstdint>
#include <string>
#include <vector>

class CQvSightCalc;
class CZVIData;

// Counts of the result cells inside the display region; not stored in the run file.
struct CZVIVisibility {
  int64_t total = 0;            // cells inside the region
  int64_t zero = 0;             // cells of 0 or below that no group counted
  std::vector<int64_t> counts;  // one per slot
};

// Groups listed at most in group display; the cells of later groups are not displayed.
constexpr int32_t kZVIListedGroups = 64;

// DisplayCircleRad when SpecifyCircleRad is set, else Radius.
int32_t ZVIDisplayRadius(const CZVIData& run);
// The number of the counted turbine (CountNumber, from 1) in the first wind farm's layout;
// CountNumber itself when the layout is not loaded or holds fewer turbines.
int32_t ZVICountedTurbineIdent(const CZVIData& run);
// Whether the run is shown by its wind-farm groups (a cumulative run, DisplayType bit 0).
bool IsZVIGroupDisplay(const CZVIData& run);
// The counts over a result grid of columns x rows cells (row 0 the southern one); a
// resolution below 1 counts nothing.
CZVIVisibility CountZVIVisibility(const CZVIData& run, int32_t columns, int32_t rows,
                                  const std::vector<int16_t>& cells);
CZVIVisibility CountZVIVisibility(const CZVIData& run, const CQvSightCalc& calc);
// The turbine groups the listings show: the first and every later one whose To is above 0.
std::vector<int32_t> ListedCountGroups(const CZVIData& run);
// The groups the statistics dialog lists: wind-farm groups (at most 64) in group display,
// else the listed count groups.
int32_t ListedGroupCount(const CZVIData& run);
// A wind-farm group's numbers without blanks ("1+2").
std::string ZVIGroupName(const CZVIData& run, int32_t group);

// The statistics dialog's lists as rows of text columns. Layouts: file, "Yes"/"No" of
// the geometry override, hub height and diameter ("%.2f").
CRadarRows ZVILayoutRows(const CZVIData& run);
// Wind-farm groups (at most 64): name, intensity, red, green, blue; else the listed count
// groups: number, first, last, intensity, red, green, blue.
CRadarRows ZVIGroupRows(const CZVIData& run);
// Visibility, points, percentage, area; then "0 not counted", "Not displayed", "Total".
// None without slots.
CRadarRows ZVIVisibilityRows(const CZVIData& run, const CZVIVisibility& points);

// Project name and run file name, then an empty line.
std::vector<std::string> SightReportHeader(const CZVIData& run, const std::string& runName);
std::vector<CListingItem> SightReportBody(const CZVIData& run, const CZVIVisibility& points);
// Lines the printed report expects, for its page count.
int32_t SightReportExpectedLines(const CZVIData& run);
