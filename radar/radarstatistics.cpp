/*
 * Turns a run's radars, ceiling bands, groups and point counts into rows of finished text, one
 * string per column. IsGroupDisplay decides whether groups or bands are the categories of the
 * statistics, and kMaxListedCategories limits how many get a row there. GroupListName is the
 * shared source of group names, and RunReportExpectedLines reuses the row builders to work out a
 * line count for the report.
 */
#include "radar/radarstatistics.h"

#include "foundation/files/textutil.h"
#include "radar/radardata.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Fixed2(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Rgb(uint32_t colour, int shift) { return std::to_string((colour >> shift) & 0xFF); }

}  // namespace

// GetNumberLabel throws std::out_of_range for an index outside the groups, so callers stay below
// GetGroupCount.
std::string GroupListName(const CRadarData& run, int32_t group) {
  std::string s = run.m_GroupList.GetNumberLabel(group);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

CRadarRows RadarListRows(const CRadarData& run) {
  CRadarRows rows;
  const int32_t n = std::clamp(run.NoOfRadars, 0, CRadarData::kMaxRadars);
  for (int32_t k = 0; k < n; ++k)
    rows.push_back({std::to_string(k + 1), std::to_string(run.RadarEasting[k]),
                    std::to_string(run.RadarNorthing[k]), Fixed2(run.RadarHeight[k]),
                    run.RadarAboveSeaLevel[k] ? "Yes" : "No", run.RadarLabel[k]});
  return rows;
}

CRadarRows BandListRows(const CRadarData& run) {
  CRadarRows rows;
  const int32_t n = std::clamp(run.NoOfCeilings, 0, CRadarData::kMaxCeilings);
  // The list ends at the first band whose upper limit is 0 or less: limits 100, 200, 0, 400 give
  // two rows.
  for (int32_t b = 0; b < n && run.CeilingTo[b] > 0; ++b) {
    const uint32_t c = run.CeilingColour[b];
    rows.push_back({std::to_string(b + 1), std::to_string(run.CeilingFrom[b]), std::to_string(run.CeilingTo[b]),
                    std::to_string(run.CeilingIntensity[b]), Rgb(c, 0), Rgb(c, 8), Rgb(c, 16)});
  }
  return rows;
}

CRadarRows GroupListRows(const CRadarData& run) {
  CRadarRows rows;
  const CRadarDisplayList& g = run.m_GroupList;
  const int32_t n = std::min(g.GetGroupCount(), kMaxListedCategories);
  for (int32_t k = 0; k < n; ++k) {
    const auto c = static_cast<uint32_t>(g.Colour[k]);
    rows.push_back({GroupListName(run, k), std::to_string(g.Intensity[k]), Rgb(c, 0), Rgb(c, 8), Rgb(c, 16)});
  }
  return rows;
}

// The group count is returned without the listing limit; StatisticsRows applies that in its loop.
int32_t CategoryCount(const CRadarData& run) {
  return run.IsGroupDisplay() ? run.m_GroupList.GetGroupCount()
                              : std::clamp(run.NoOfCeilings, 0, CRadarData::kMaxCeilings);
}

CRadarRows StatisticsRows(const CRadarData& run, const CRadarPointCounts& points) {
  CRadarRows rows;
  const int32_t categories = CategoryCount(run);
  if (categories <= 0) return rows;
  const bool groups = run.IsGroupDisplay();
  const double cell = run.Resolution / 1000.0;
  const double cellArea = cell * cell;
  const int64_t total = points.total;
  auto percent = [&](int64_t n) { return Fixed2(total < 1 ? 0.0 : 100.0 * static_cast<double>(n) / total); };
  auto area = [&](int64_t n) { return Fixed2(static_cast<double>(n) * cellArea); };
  int64_t listed = 0;
  for (int32_t k = 0; k < std::min(categories, kMaxListedCategories); ++k) {
    // A category the counts do not reach is listed with 0 points.
    const int64_t n = k < static_cast<int32_t>(points.counts.size()) ? points.counts[k] : 0;
    listed += n;
    std::string name;
    if (groups) {
      name = GroupListName(run, k);
    } else {
      name = std::to_string(run.CeilingFrom[k]) + " to " + std::to_string(run.CeilingTo[k]);
    }
    rows.push_back({name, std::to_string(n), percent(n), area(n)});
  }
  // Includes the points of groups beyond the listing limit, so the rows always add up to the
  // total.
  const int64_t rest = total - listed;
  rows.push_back({"Not displayed", std::to_string(rest), percent(rest), area(rest)});
  rows.push_back({"Total", std::to_string(total), total < 1 ? "0.00" : "100.00", area(total)});
  return rows;
}

int32_t RunReportExpectedLines(const CRadarData& run) {
  const bool groups = run.IsGroupDisplay();
  const auto listed = static_cast<int32_t>(groups ? GroupListRows(run).size() : BandListRows(run).size());
  const int32_t title = std::max(1, CountTextLines(run.m_header.Title));
  const int32_t comment = std::max(1, CountTextLines(run.m_header.Comment));
  // Each listed group or band counts twice, once for its settings and once for its point
  // statistics, and groups add their ceiling height line. With 3 radars, 7 listed groups and a
  // one-line title and comment this is 3 + 14 + 1 + 1 + 32 + 1 = 52.
  return std::max(0, run.NoOfRadars) + 2 * listed + title + comment + 32 + (groups ? 1 : 0);
}
