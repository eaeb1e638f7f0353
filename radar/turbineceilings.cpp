/*
 * Turns the ceilings computed at each turbine into text, once as rows of cells for a list and once
 * as fixed-width lines for a printed listing. Both forms find a turbine's slice of the flat
 * ceilings array, take the lowest value over the radars, and subtract the tip height when relative
 * figures are wanted. Values stay in tenths of a metre until they are printed, and the none value
 * is tested before any conversion.
 */
#include "radar/turbineceilings.h"

#include "radar/radardata.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string Print(const char* format, double v) {
  char text[64];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

// The lowest ceiling over the radars in metres, or none.
bool MinimumCeiling(const int32_t* values, int32_t radars, double* metres) {
  // Starting at 32000 lets an untouched minimum stand for none. Values 450, 32000 and 380 give
  // 38.0 m, the middle one being skipped.
  double low = kNoCeiling;
  for (int32_t k = 0; k < radars; ++k)
    if (values[k] < kNoCeiling) low = std::min(low, values[k] / 10.0);
  *metres = low;
  // With no ceiling found low is still 32000 and the test fails; the highest real value, 31999
  // tenths, is only 3199.9 m. The half metre keeps the comparison of reals away from equality.
  return kNoCeiling > low + 0.5;
}

// Returns the turbine's run of values, one per radar. With 3 radars, turbine index 2 starts at 6
// and needs at least 9 values in the array. A turbine the array does not fully cover gets the
// shared zeros, which hold kMaxRadars entries, so callers clamp the radar count before asking.
const int32_t* TurbineValues(const std::vector<int32_t>& ceilings, size_t turbine, int32_t radars) {
  static const int32_t none[CRadarData::kMaxRadars] = {};
  const size_t at = turbine * static_cast<size_t>(radars);
  return at + static_cast<size_t>(radars) <= ceilings.size() ? ceilings.data() + at : none;
}

}  // namespace

// A hub of 80 m with a 90 m rotor gives 125 m. Sizes of -1 and -1 would give -1.5 and are raised
// to 0.
double CTurbineAtRadar::TipHeight() const { return std::max(0.0, hubHeight + rotorDiameter * 0.5); }

CRadarRows TurbineCeilingRows(const std::vector<CTurbineAtRadar>& turbines, const std::vector<int32_t>& ceilings,
                              int32_t radars, bool relative) {
  CRadarRows rows;
  radars = std::clamp(radars, 0, CRadarData::kMaxRadars);
  for (size_t t = 0; t < turbines.size(); ++t) {
    const CTurbineAtRadar& tb = turbines[t];
    const double tip = tb.TipHeight();
    // Relative ceilings turn negative where the blade tip is above the ceiling: 100.0 m over a 125
    // m tip prints as -25.0.
    const double base = relative ? tip : 0.0;
    const int32_t* v = TurbineValues(ceilings, t, radars);
    std::vector<std::string> row = {std::to_string(tb.ident), std::to_string(tb.easting),
                                    std::to_string(tb.northing), Print("%.2f", tip)};
    double low = 0;
    row.push_back(MinimumCeiling(v, radars, &low) ? Print("%.1f", low - base) : "None");
    // With a single radar the minimum already is that radar's value, so no further column is
    // added.
    if (radars > 1)
      for (int32_t k = 0; k < radars; ++k)
        row.push_back(v[k] < kNoCeiling ? Print("%.1f", v[k] / 10.0 - base) : "None");
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<std::string> TurbineListingHeader(const CRadarData& run, const std::string& runName,
                                              const std::string& layoutPath) {
  return {"Project name       : " + run.GetProjectName(), "Radar run name     : " + runName,
          "Layout name        : " + layoutPath, ""};
}

// Produces the listing as items rather than drawing it, so that wrapping and column separators are
// left to the view. Title and Comment go out as wrapped items whose continuation lines start with
// a blank label of the same width as the first.
std::vector<CListingItem> TurbineListingBody(const CRadarData& run, const std::vector<CTurbineAtRadar>& turbines,
                                             const std::vector<int32_t>& ceilings, bool relative) {
  std::vector<CListingItem> out;
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  const CDataHeader& h = run.m_header;
  line("Created            : " + h.GetCreatedText());
  line("Revised            : " + h.GetRevisedText());
  line("Revision           : " + std::to_string(h.Version));
  const std::string cont = "                   : ";
  out.push_back({CListingItem::Wrapped, h.Title, "Title              : ", cont});
  line("Author             : " + h.Author);
  out.push_back({CListingItem::Wrapped, h.Comment, "Comment            : ", cont});
  line("");
  line("TURBINE INFORMATION");
  line("");
  line(relative ? "Ceilings height is relative to the blade tip height." : "Ceilings height is relative to ground height.");
  line("");
  const int32_t radars = std::clamp(run.NoOfRadars, 0, CRadarData::kMaxRadars);
  const bool each = radars > 1;
  // The table switch encloses both heading lines and all turbine rows, and has to be turned off
  // again after them.
  out.push_back({CListingItem::TableOn, {}, {}, {}});
  std::string head = " ID |Easting|Northing|Height| Ceiling";
  std::string head2 = "    |       |        |      | Minimum";
  if (each) {
    for (int32_t k = 0; k < radars; ++k) {
      head += "| Ceiling";
      char radar[32];
      std::snprintf(radar, sizeof radar, "|Radar %2ld", static_cast<long>(k + 1));
      head2 += radar;
    }
  }
  line(head);
  line(head2);
  for (size_t t = 0; t < turbines.size(); ++t) {
    const CTurbineAtRadar& tb = turbines[t];
    const double tip = tb.TipHeight();
    const double base = relative ? tip : 0.0;
    const int32_t* v = TurbineValues(ceilings, t, radars);
    double low = 0;
    // A ceiling cell is nine characters including its bar, whether a number, None or a heading
    // such as "|Radar  1"; a change to one width has to be made in all of them.
    std::string part = MinimumCeiling(v, radars, &low) ? Print("|%8.1f", low - base) : "|    None";
    if (each)
      for (int32_t k = 0; k < radars; ++k)
        part += v[k] < kNoCeiling ? Print("|%8.1f", v[k] / 10.0 - base) : "|    None";
    char start[96];
    std::snprintf(start, sizeof start, "%3ld|%8ld|%8ld|%6.1f", static_cast<long>(tb.ident),
                  static_cast<long>(tb.easting), static_cast<long>(tb.northing), tip);
    line(start + part);
  }
  out.push_back({CListingItem::TableOff, {}, {}, {}});
  return out;
}
