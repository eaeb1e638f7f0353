/*
 * Lays out a run as a flat sequence of listing items. RunReportBody appends from top to bottom:
 * header data, region, earth, radars, then groups or ceilings as IsGroupDisplay says, and last the
 * point counts with percentages and areas. Lines with values go through Format, and each table
 * sits between a TableOn and a TableOff item, which must stay paired because they switch how "|"
 * is treated.
 */
#include "radar/radarreport.h"

#include "radar/radardata.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

std::string Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char small[512];
  va_list copy;
  va_copy(copy, args);
  // The first vsnprintf uses up its argument list, so it works on a copy and args stays fresh for
  // the second call. A result of 600 characters does not fit: the string grows to 601 for the
  // terminator, is written, and is cut back to 600. A negative result leaves the text empty.
  const int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  std::string out;
  if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
    out = small;
  } else if (n >= 0) {
    out.resize(static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

// Pads only: a text already longer than width is kept whole and pushes the later columns to the
// right.
std::string PadTo(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Shift 0 gives red, 8 green and 16 blue: 33023 is 255 + 256 * 128, so red 255, green 128, blue 0.
long Channel(uint32_t colour, int shift) { return static_cast<long>((colour >> shift) & 0xFF); }

}  // namespace

std::vector<std::string> RunReportHeader(const CRadarData& run, const std::string& runName) {
  return {"Project name              : " + run.GetProjectName(), "Radar run file            : " + runName, ""};
}

std::vector<CListingItem> RunReportBody(const CRadarData& run, const CRadarPointCounts& points) {
  std::vector<CListingItem> out;
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  auto table = [&](bool on) { out.push_back({on ? CListingItem::TableOn : CListingItem::TableOff, {}, {}, {}}); };
  const CDataHeader& h = run.m_header;
  // This assignment replaces the whole vector, so it has to come before the first call of line or
  // table.
  out = HeaderListingItems(h);
  line("RADAR REGION");
  line(Format("West                      : %ld", static_cast<long>(run.West)));
  line(Format("South                     : %ld", static_cast<long>(run.South)));
  line(Format("East                      : %ld", static_cast<long>(run.East)));
  line(Format("North                     : %ld", static_cast<long>(run.North)));
  line(Format("Radar resolution          : %ld", static_cast<long>(run.Resolution)));
  line(Format("Height resolution         : %ld", static_cast<long>(run.HeightResolution)));
  if (run.SpecifyCircleRad == 1)
    line(Format("Display                   : %s %ld", "Circular about radars, radius ",
                static_cast<long>(run.DisplayCircleRad)));
  else
    line(Format("Display                   : %s",
                run.SpecifyCircleRad == 2 ? "Circular about each radar's limit" : "Square"));
  line("");
  line("EARTH'S RADIUS");
  if (run.UseCurvature) {
    line(Format("Using Earth's radius      : %ld", static_cast<long>(run.RadiusKM)));
    line(run.UseRefraction ? Format("Radar refraction          : %.4f", run.RefractFactor)
                           : "Not using radar refraction.");
  } else {
    line("Not using Earth's curvature.");
    line("Not using radar refraction.");
  }
  line("");
  line("RADARS");
  // The clamp holds the loop below to between 0 and kMaxRadars entries; the count line prints
  // NoOfRadars as it stands.
  const int32_t radars = std::clamp(run.NoOfRadars, 0, CRadarData::kMaxRadars);
  line(Format("Number of radars          : %ld", static_cast<long>(run.NoOfRadars)));
  line("");
  table(true);
  line("   Easting   |Northing   |Height   |ASL   |Name");
  for (int32_t k = 0; k < radars; ++k)
    line(Format(run.RadarAboveSeaLevel[k] ? " %9ld|%11ld|%9.2f   |Yes   |%s" : " %9ld|%11ld|%9.2f   | No   |%s",
                static_cast<long>(run.RadarEasting[k]), static_cast<long>(run.RadarNorthing[k]),
                static_cast<double>(run.RadarHeight[k]), run.RadarLabel[k].c_str()));
  table(false);
  const bool groups = run.IsGroupDisplay();
  const CRadarDisplayList& g = run.m_GroupList;
  // One limit serves both group tables, while the number of groups is printed in full.
  const int32_t listedGroups = std::min(g.GetGroupCount(), kMaxListedCategories);
  line("");
  if (groups) {
    line("RADAR GROUPS");
    line(Format("Number of groups          : %ld", static_cast<long>(g.GetGroupCount())));
    line(Format(run.CeilingType == 1 ? "Colour >= ceiling height  : %ld" : "Colour <= ceiling height  : %ld",
                static_cast<long>(run.Ceiling)));
    line("");
    table(true);
    line("Group          |Intensity  |Red|Green |Blue");
    for (int32_t k = 0; k < listedGroups; ++k) {
      const auto c = static_cast<uint32_t>(g.Colour[k]);
      line(Format("%s|%8ld|%8ld|%5ld|%5ld", PadTo(GroupListName(run, k), 13).c_str(),
                  static_cast<long>(g.Intensity[k]), Channel(c, 0), Channel(c, 8), Channel(c, 16)));
    }
  } else {
    line("RADAR CEILINGS");
    line(Format("Number of groups          : %ld", static_cast<long>(run.NoOfCeilings)));
    line("");
    table(true);
    line("Group |From   |To  |Intensity  |Red|Green |Blue");
    const int32_t bands = std::clamp(run.NoOfCeilings, 0, CRadarData::kMaxCeilings);
    for (int32_t b = 0; b < bands; ++b) {
      const uint32_t c = run.CeilingColour[b];
      line(Format("%3ld|%7ld|%5ld|%8ld|%8ld|%5ld|%5ld", static_cast<long>(b + 1),
                  static_cast<long>(run.CeilingFrom[b]), static_cast<long>(run.CeilingTo[b]),
                  static_cast<long>(run.CeilingIntensity[b]), Channel(c, 0), Channel(c, 8), Channel(c, 16)));
    }
  }
  table(false);
  // Point areas in reals: whole square kilometres would list a 50 m run as 0.00.
  const double cell = run.Resolution / 1000.0;
  const double area = cell * cell;
  const int64_t total = points.total;
  auto percent = [&](int64_t n) { return total < 1 ? 0.0 : static_cast<double>(n) * 100.0 / static_cast<double>(total); };
  // The counts may be shorter than the category list; a category without an entry counts as 0.
  auto count = [&](int32_t k) { return k < static_cast<int32_t>(points.counts.size()) ? points.counts[k] : 0; };
  line("");
  table(true);
  line(std::string(groups ? "Group" : "Ceiling") + (groups ? "              " : "            ") +
       "|Points   |Percentage |Area (sq/km)");
  const int32_t rows = groups ? listedGroups : std::clamp(run.NoOfCeilings, 0, CRadarData::kMaxCeilings);
  int64_t sum = 0;
  for (int32_t k = 0; k < rows; ++k) {
    const int64_t n = count(k);
    if (groups) {
      line(Format("%s|%9lld|%11.2lf|%12.2lf", PadTo(GroupListName(run, k), 16).c_str(),
                  static_cast<long long>(n), percent(n), static_cast<double>(n) * area));
    } else {
      // A band whose upper limit is below 1 gets no row, and since the sum is skipped too, its
      // points turn up under "Not displayed".
      if (run.CeilingTo[k] < 1) continue;
      line(Format("%3ld to %3ld     |%10lld|%11.2lf|%12.2lf", static_cast<long>(run.CeilingFrom[k]),
                  static_cast<long>(run.CeilingTo[k]), static_cast<long long>(n), percent(n),
                  static_cast<double>(n) * area));
    }
    sum += n;
  }
  // Without any category the table keeps its headings but gets no summary lines.
  if (rows > 0) {
    // Whatever the rows above did not cover: groups past the list limit, skipped bands and points
    // counted in the total but in no category. With total 1000 and 640 listed, 360 remain, or
    // 36.00 percent.
    const int64_t rest = total - sum;
    line(Format("Not displayed   |%9lld|%11.2lf|%12.2lf", static_cast<long long>(rest), percent(rest),
                static_cast<double>(rest) * area));
    line(Format("    Total       |%9lld|%11.2lf|%12.2lf", static_cast<long long>(total), total < 1 ? 0.0 : 100.0,
                static_cast<double>(total) * area));
  }
  table(false);
  return out;
}
