#pragma once
// The run's listings as rows of text columns: its radars, its ceiling bands or radar
// groups, and how many result points fall into each band or group with their share and
// area. The statistics dialog and the run report only lay these rows out.
#include <cstdint>
#include <string>
#include <vector>

class CRadarData;

using CRadarRows = std::vector<std::vector<std::string>>;

// Categories listed at most; points of later ones count as not displayed.
constexpr int32_t kMaxListedCategories = 64;

// The result points of a run: one count per category (bands, or groups in group display)
// and the total number of points. Empty counts are a run without results.
struct CRadarPointCounts {
  std::vector<int64_t> counts;
  int64_t total = 0;
};

// Number, Easting, Northing, Height ("%.2f"), ASL ("Yes"/"No"), Label.
CRadarRows RadarListRows(const CRadarData& run);
// Bands while their To is above 0 (at most NoOfCeilings): number, From, To, Intensity,
// Red, Green, Blue.
CRadarRows BandListRows(const CRadarData& run);
// Groups (at most 64): number label without blanks, Intensity, Red, Green, Blue.
CRadarRows GroupListRows(const CRadarData& run);
// A group's number label without blanks ("1+2"), as the listings name groups.
std::string GroupListName(const CRadarData& run, int32_t group);
// The categories of the run: its groups in group display, else NoOfCeilings bands.
int32_t CategoryCount(const CRadarData& run);
// Name, Points, Percentage, Area (sq/km) per category (at most 64), then "Not displayed"
// and "Total". Areas are count x (Resolution / 1000)^2 in reals.
CRadarRows StatisticsRows(const CRadarData& run, const CRadarPointCounts& points);
// Lines the printed run report expects, for its page count: the radars, two per listed
// band or group, the Title's and Comment's wrapped lines (at least one each), 32 fixed
// lines and one more in group display.
int32_t RunReportExpectedLines(const CRadarData& run);
