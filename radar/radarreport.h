#pragma once
// The lines of a radar run's report, as the printable listing and the ".RUD" export lay
// them out: plain lines, texts the listing wraps with a first and a continuation prefix,
// and the switches around tables, whose "|" separators become blanks or tabs.
#include "foundation/files/listingitem.h"
#include "radar/radarstatistics.h"

#include <string>
#include <vector>

// Project name and run file name, then an empty line.
std::vector<std::string> RunReportHeader(const CRadarData& run, const std::string& runName);
// Header data, region, earth, radars, bands or groups and the point statistics.
std::vector<CListingItem> RunReportBody(const CRadarData& run, const CRadarPointCounts& points);
