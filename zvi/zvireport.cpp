/*
 * Counts how many cells of a result grid lie inside the display region and in which group they
 * fall, then turns those counts and the run's settings into text for the statistics dialog and the
 * printed listing. CountZVIVisibility makes the totals; ZVIVisibilityRows and SightReportBody take
 * them as an argument and format them. Slots in the counts are group indexes, so counting and
 * listing need the same run settings. IsZVIGroupDisplay chooses throughout between wind-farm
 * groups, matched by mask, and count groups, matched by a range of values. The run is read and not
 * changed.
 */
#include "zvi/zvireport.h"

#include "zvi/qvsightcalc.h"
#include "zvi/zvidata.h"

#include "datadocs/keyio.h"
#include "foundation/files/textutil.h"

#include <algorithm>

namespace {

using qvdd::Fmt;

// Pads on the right so that table columns line up. A name longer than the width is kept whole and
// pushes the following columns along.
std::string PadTo(std::string s, size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}

// Takes one byte of a colour that holds red in its lowest byte: for 0x00FF8000 the shifts 0, 8 and
// 16 give red 0, green 128 and blue 255.
long Channel(uint32_t colour, int shift) { return static_cast<long>((colour >> shift) & 0xFF); }

// Widens the number to long, the type that %ld in the callers' formats requires.
long CountedTurbineIdent(const CZVIData& run) { return ZVICountedTurbineIdent(run); }

// Bounds the group count before it serves as a loop limit and a vector size: -1 becomes 0, and a
// value above kMaxGroups becomes kMaxGroups.
int32_t GroupCount(const CZVIData& run) {
  return std::clamp(run.NoOfGroups, 0, CZVIData::kMaxGroups);
}

}  // namespace

int32_t ZVICountedTurbineIdent(const CZVIData& run) {
  // CountNumber runs from 1 and the list from 0. With TurbineIds 4, 7, 9 a CountNumber of 2 gives
  // 7, while 5 is past the end and comes back as 5. Values below 1 leave here, so the index below
  // cannot be negative.
  if (run.Farms.empty() || run.CountNumber < 1) return run.CountNumber;
  const std::vector<int32_t>& ids = run.Farms[0].TurbineIds;
  return run.CountNumber <= static_cast<int32_t>(ids.size()) ? ids[run.CountNumber - 1]
                                                             : run.CountNumber;
}

int32_t ZVIDisplayRadius(const CZVIData& run) {
  return run.SpecifyCircleRad ? run.DisplayCircleRad : run.Radius;
}

// Bit 0 has an effect in a cumulative run (Mode 1) only. Bit 1 of DisplayType is independent of it
// and selects the visibility heading in SightReportBody.
bool IsZVIGroupDisplay(const CZVIData& run) { return run.Mode == 1 && (run.DisplayType & 1); }

std::string ZVIGroupName(const CZVIData& run, int32_t group) {
  std::string s = run.m_DisplayList.GetNumberLabel(group);
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  return s;
}

std::vector<int32_t> ListedCountGroups(const CZVIData& run) {
  std::vector<int32_t> listed;
  // Yields slot indexes, not positions in the list: with To values 0, 3, 0, 8 the result is 0, 1,
  // 3, printed as groups 1, 2 and 4. Slot 0 stays even with To 0 because it can then hold the
  // cells of 0 or below.
  for (int32_t g = 0; g < GroupCount(run); ++g)
    if (g == 0 || run.Groups[g].To > 0) listed.push_back(g);
  return listed;
}

int32_t ListedGroupCount(const CZVIData& run) {
  if (IsZVIGroupDisplay(run)) return std::min(run.m_DisplayList.GetGroupCount(), kZVIListedGroups);
  return static_cast<int32_t>(ListedCountGroups(run).size());
}

CZVIVisibility CountZVIVisibility(const CZVIData& run, int32_t columns, int32_t rows,
                                  const std::vector<int16_t>& cells) {
  CZVIVisibility v;
  const bool groups = IsZVIGroupDisplay(run);
  const CZVIDisplayList& list = run.m_DisplayList;
  // The slots are sized before the checks below, so a grid that cannot be counted still gives rows
  // of zeros. Empty counts mean a run without groups, and the listings then leave out their
  // visibility rows.
  v.counts.assign(groups ? list.GetGroupCount() : GroupCount(run), 0);
  if (run.Resolution < 1 || columns < 1 || rows < 1 ||
      cells.size() < static_cast<size_t>(columns) * rows)
    return v;
  // b is the region's width in cells and c the square of its half width, both in whole numbers.
  // Radius 1000 at resolution 100 gives b = 2001 / 100 + 1 = 21, so offsets of -10 to 10 count,
  // and c = 441 / 4 = 110.
  const int64_t b = (2 * int64_t(ZVIDisplayRadius(run)) + 1) / run.Resolution + 1;
  const int64_t c = b * b / 4;
  // Shapes 1 and 3 cut the square down to a circle. With c = 110 the offset (10, 3) is inside, as
  // 109 <= 110, and (10, 4) with 116 is outside.
  const bool circular = run.Shape == 1 || run.Shape == 3;
  for (int32_t i = 0; i < rows; ++i) {
    // Offsets are taken from the middle cell, so the region is centred on the grid whatever the
    // grid's size: 21 rows run from -10 to 10.
    const int64_t di = int64_t(i) - rows / 2;
    if (std::abs(di) > b / 2) continue;
    for (int32_t j = 0; j < columns; ++j) {
      const int64_t dj = int64_t(j) - columns / 2;
      if (std::abs(dj) > b / 2 || (circular && dj * dj + di * di > c)) continue;
      const int32_t value = cells[static_cast<size_t>(i) * columns + j];
      // Provisional: in the count-group branch below, a group that takes this cell removes it from
      // zero again.
      if (value <= 0) ++v.zero;
      if (groups) {
        // The value must equal the slot's mask exactly; a cell of 3 does not count for masks 1 or
        // 2.
        for (int32_t g = 0; g < list.GetGroupCount(); ++g)
          if (list.Mask[g] == value) ++v.counts[g];
      } else {
        for (int32_t g = 0; g < GroupCount(run); ++g) {
          const CZVICountGroup& grp = run.Groups[g];
          // Both ends belong to the range, so From 1 and To 3 take 1, 2 and 3. Groups with To at 0
          // are unused and skipped, apart from slot 0, which is handled after the loop.
          if (grp.To > 0 && grp.From <= value && value <= grp.To) {
            ++v.counts[g];
            // A cell of 0 in a range such as 0 to 2 belongs to that group. Leaving it in zero as
            // well would subtract it twice when the listings work out "Not displayed".
            if (value <= 0) --v.zero;
          }
        }
        // A first group with To 0 stands for the cells that see nothing. The loop above has
        // skipped it, so the cell is not counted twice.
        if (!v.counts.empty() && run.Groups[0].To == 0 && value <= 0) ++v.counts[0], --v.zero;
      }
      // Counts the cell whether or not a group took it, which lets the listings find the
      // remainder.
      ++v.total;
    }
  }
  return v;
}

CZVIVisibility CountZVIVisibility(const CZVIData& run, const CQvSightCalc& calc) {
  const int32_t columns = calc.GetResultColumns(), rows = calc.GetResultRows();
  std::vector<int16_t> cells;
  // Negative dimensions are raised to 0 first; converted to size_t they would ask for an enormous
  // reserve.
  cells.reserve(static_cast<size_t>(std::max(columns, 0)) * std::max(rows, 0));
  // Row by row, the order in which the other overload indexes the cells (row * columns + column).
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c)
      cells.push_back(static_cast<int16_t>(calc.GetResult(c, r)));
  return CountZVIVisibility(run, columns, rows, cells);
}

CRadarRows ZVILayoutRows(const CZVIData& run) {
  CRadarRows rows;
  for (const CZVIFarm& f : run.Farms)
    rows.push_back({f.LayoutFile, f.UseSpecifiedGeom ? "Yes" : "No",
                    Fmt("%.2f", double(f.TurbineHuhHeight)),
                    Fmt("%.2f", double(f.TurbineDiameter))});
  return rows;
}

CRadarRows ZVIGroupRows(const CZVIData& run) {
  CRadarRows rows;
  auto n = [](long v) { return std::to_string(v); };
  if (IsZVIGroupDisplay(run)) {
    const CZVIDisplayList& list = run.m_DisplayList;
    for (int32_t k = 0; k < std::min(list.GetGroupCount(), kZVIListedGroups); ++k) {
      const auto c = static_cast<uint32_t>(list.Colour[k]);
      rows.push_back({ZVIGroupName(run, k), n(list.Intensity[k]), n(Channel(c, 0)),
                      n(Channel(c, 8)), n(Channel(c, 16))});
    }
    return rows;
  }
  for (int32_t g : ListedCountGroups(run)) {
    const CZVICountGroup& grp = run.Groups[g];
    rows.push_back({n(g + 1), n(grp.From), n(grp.To), n(grp.Intensity), n(Channel(grp.Colour, 0)),
                    n(Channel(grp.Colour, 8)), n(Channel(grp.Colour, 16))});
  }
  return rows;
}

CRadarRows ZVIVisibilityRows(const CZVIData& run, const CZVIVisibility& points) {
  CRadarRows rows;
  if (points.counts.empty()) return rows;
  // Resolution is taken in metres and the area in square kilometres: at 50 a cell covers 0.05 *
  // 0.05 = 0.0025, so 400 cells make 1.00.
  const double cell = run.Resolution / 1000.0;
  const double area = cell * cell;
  const int64_t total = points.total;
  auto add = [&](std::string name, int64_t count, double percent) {
    rows.push_back({std::move(name), std::to_string(count), Fmt("%.2f", percent),
                    Fmt("%.2f", static_cast<double>(count) * area)});
  };
  auto percent = [&](int64_t c) {
    return total < 1 ? 0.0 : static_cast<double>(c) * 100.0 / total;
  };
  // A slot that the counts do not hold reads as 0, so points counted with fewer groups cannot be
  // read past their end.
  auto count = [&](int32_t k) {
    return k < static_cast<int32_t>(points.counts.size()) ? points.counts[k] : 0;
  };
  int64_t sum = 0;
  if (IsZVIGroupDisplay(run)) {
    for (int32_t k = 0; k < std::min(run.m_DisplayList.GetGroupCount(), kZVIListedGroups); ++k) {
      add(ZVIGroupName(run, k), count(k), percent(count(k)));
      sum += count(k);
    }
  } else {
    for (int32_t g : ListedCountGroups(run)) {
      const CZVICountGroup& grp = run.Groups[g];
      std::string name;
      if (run.CountNumber >= 1) {
        name = Fmt("ID %ld", CountedTurbineIdent(run));
      } else {
        name = grp.From == grp.To ? Fmt("%ld", long(grp.From))
                                  : Fmt("%ld to %ld", long(grp.From), long(grp.To));
      }
      add(name, count(g), percent(count(g)));
      sum += count(g);
    }
  }
  add("0 not counted", points.zero, percent(points.zero));
  // What neither zero nor a listed row covers: values outside the ranges, and wind-farm groups
  // past the first kZVIListedGroups. With 441 cells, 100 in zero and 300 listed, 41 remain.
  const int64_t rest = total - points.zero - sum;
  add("Not displayed", rest, percent(rest));
  add("Total", total, total < 1 ? 0.0 : 100.0);
  return rows;
}

std::vector<std::string> SightReportHeader(const CZVIData& run, const std::string& runName) {
  return {"Project name              : " + run.GetProjectName(),
          "ZVI run file              : " + runName, ""};
}

std::vector<CListingItem> SightReportBody(const CZVIData& run, const CZVIVisibility& points) {
  std::vector<CListingItem> out;
  auto line = [&](std::string text) {
    out.push_back({CListingItem::Line, std::move(text), {}, {}});
  };
  auto table = [&](bool on) {
    out.push_back({on ? CListingItem::TableOn : CListingItem::TableOff, {}, {}, {}});
  };
  const CDataHeader& h = run.m_header;
  // This assignment replaces the whole list, so it has to come before the first call of line().
  out = HeaderListingItems(h);

  line("GENERAL");
  line(std::string("Calculation               : ") +
       (run.Mode != 0 ? "Multiple wind farms (cumulative impact)" : "Single wind farm"));
  line(std::string("Counting method           : ") +
       (run.CountType == 0   ? "1 for each turbine visible (1 point per turbine)"
        : run.CountType == 1 ? "1 for each turbine point visible (3 points per turbine)"
                             : "1 for each wind farm visible (at least one turbine)"));
  line(run.VisiblePoint == 0   ? "Visible point             : Blade tip"
       : run.VisiblePoint == 1 ? "Visible point             : Nacelle"
                               : "Visible point             : Tower");
  line(run.TowerPoint == 0 ? std::string("Tower point               : Half of hub height")
       : run.TowerPoint == 1
           ? std::string("Tower point               : 1.0m")
           : Fmt("Tower point               : %.2f", static_cast<double>(run.TowerPtMtr)));
  line(Fmt("View height               : %.1f", static_cast<double>(run.ViewHeight)));
  line("");

  line("ZVI REGION");
  line(Fmt("ZVI centre - east         : %ld", static_cast<long>(run.CentreEast)));
  line(Fmt("ZVI centre - north        : %ld", static_cast<long>(run.CentreNorth)));
  line(Fmt("ZVI radius                : %ld", static_cast<long>(run.Radius)));
  line(Fmt("ZVI resolution            : %ld", static_cast<long>(run.Resolution)));
  line("");

  line("EARTH'S RADIUS");
  // Without curvature the refraction setting is ignored and reported as not used, even when
  // UseRefraction is set.
  if (run.UseCurvature) {
    line(Fmt("Using Earth's radius      : %ld", static_cast<long>(run.RadiusKM)));
    line(run.UseRefraction ? Fmt("Atmospheric refraction    : %.4f", run.RefractCoeff)
                           : "Not using atmospheric refraction.");
  } else {
    line("Not using Earth's curvature.");
    line("Not using atmospheric refraction.");
  }
  line("");

  line("DISPLAY REGION");
  const long rho = ZVIDisplayRadius(run);
  switch (run.Shape) {
    case 0:
      line(Fmt("Display shape             : %s", "Square"));
      break;
    case 1:
      line(Fmt("Display shape             : %s %ld", "Circular, radius", rho));
      break;
    case 2:
      line(Fmt("Display shape             : %s %ld", "Square + circular about wind farms, radius",
               rho));
      break;
    default:
      line(Fmt("Display shape             : %s %ld", "Circular about wind farms, radius", rho));
      break;
  }
  line(Fmt("West                      : %ld", static_cast<long>(run.West)));
  line(Fmt("South                     : %ld", static_cast<long>(run.South)));
  line(Fmt("East                      : %ld", static_cast<long>(run.East)));
  line(Fmt("North                     : %ld", static_cast<long>(run.North)));
  line("");

  line("WIND FARM LAYOUTS");
  line(Fmt("Number of wind farms      : %ld", static_cast<long>(run.NoOfQuorvanes())));
  line("");
  // The on and off markers enclose the lines whose columns are divided by "|"; they must stay
  // paired around each table.
  table(true);
  line("Hub Height  |Diameter   |Wind Farm Layout File");
  for (const CZVIFarm& f : run.Farms)
    line(f.UseSpecifiedGeom ? Fmt(" %7.2f|%12.2f   |%s", static_cast<double>(f.TurbineHuhHeight),
                                  static_cast<double>(f.TurbineDiameter), f.LayoutFile.c_str())
                            : "Use turbine |Use turbine|" + f.LayoutFile);
  table(false);

  const bool groups = IsZVIGroupDisplay(run);
  const CZVIDisplayList& list = run.m_DisplayList;
  const int32_t listedFarmGroups = std::min(list.GetGroupCount(), kZVIListedGroups);
  const std::vector<int32_t> listed = ListedCountGroups(run);
  line("");
  if (groups) {
    line("WIND FARM GROUPS");
    // The full number of groups, which can exceed the rows below, since those stop at
    // kZVIListedGroups.
    line(Fmt("Number of groups          : %ld", static_cast<long>(list.GetGroupCount())));
    line("");
    table(true);
    line("Wind Farm      |Intensity  |Red|Green |Blue");
    for (int32_t k = 0; k < listedFarmGroups; ++k) {
      const auto c = static_cast<uint32_t>(list.Colour[k]);
      line(Fmt("%s|%8ld|%8ld|%5ld|%5ld", PadTo(ZVIGroupName(run, k), 13).c_str(),
               static_cast<long>(list.Intensity[k]), Channel(c, 0), Channel(c, 8), Channel(c, 16)));
    }
  } else {
    line("GROUPING");
    line(Fmt("Number of groups          : %ld", static_cast<long>(listed.size())));
    line("");
    table(true);
    line("Group |First |Last |Intensity  |Red|Green |Blue");
    for (int32_t g : listed) {
      const CZVICountGroup& grp = run.Groups[g];
      line(Fmt("%3ld|%7ld|%5ld|%8ld|%8ld|%5ld|%5ld", static_cast<long>(g + 1),
               static_cast<long>(grp.From), static_cast<long>(grp.To),
               static_cast<long>(grp.Intensity), Channel(grp.Colour, 0), Channel(grp.Colour, 8),
               Channel(grp.Colour, 16)));
    }
  }
  table(false);

  line("");
  line(run.DisplayType & 2 ? "VISIBILITY (Only counting where main wind farm is visible)"
                           : "VISIBILITY");
  line("");
  table(true);
  line("Visibility         |Points   |Percentage |Area (sq/km)");
  const double cell = run.Resolution / 1000.0;
  const double area = cell * cell;
  const int64_t total = points.total;
  auto percent = [&](int64_t n) {
    return total < 1 ? 0.0 : static_cast<double>(n) * 100.0 / static_cast<double>(total);
  };
  auto count = [&](int32_t k) {
    return k < static_cast<int32_t>(points.counts.size()) ? points.counts[k] : 0;
  };
  // Without slots the table keeps its heading and has no rows, matching the empty result of
  // ZVIVisibilityRows.
  if (!points.counts.empty()) {
    int64_t sum = 0;
    if (groups) {
      for (int32_t k = 0; k < listedFarmGroups; ++k) {
        const int64_t n = count(k);
        line(Fmt("%s|%9lld|%11.2lf|%12.2lf", PadTo(ZVIGroupName(run, k), 16).c_str(),
                 static_cast<long long>(n), percent(n), static_cast<double>(n) * area));
        sum += n;
      }
    } else {
      for (int32_t g : listed) {
        const int64_t n = count(g);
        const CZVICountGroup& grp = run.Groups[g];
        if (run.CountNumber >= 1) {
          line(Fmt("ID %3ld         |%10lld|%11.2lf|%12.2lf", CountedTurbineIdent(run),
                   static_cast<long long>(n), percent(n), static_cast<double>(n) * area));
        } else {
          // Unlike the dialog's rows, a range of one value is written out in full here: "3 to 3",
          // not "3".
          line(Fmt("%3ld to %3ld     |%10lld|%11.2lf|%12.2lf", static_cast<long>(grp.From),
                   static_cast<long>(grp.To), static_cast<long long>(n), percent(n),
                   static_cast<double>(n) * area));
        }
        sum += n;
      }
    }
    line(Fmt("0 not counted   |%9lld|%11.2lf|%12.2lf", static_cast<long long>(points.zero),
             percent(points.zero), static_cast<double>(points.zero) * area));
    const int64_t rest = total - points.zero - sum;
    line(Fmt("Not displayed   |%9lld|%11.2lf|%12.2lf", static_cast<long long>(rest), percent(rest),
             static_cast<double>(rest) * area));
    line(Fmt("    Total       |%9lld|%11.2lf|%12.2lf", static_cast<long long>(total),
             total < 1 ? 0.0 : 100.0, static_cast<double>(total) * area));
  }
  table(false);
  return out;
}

// Groups count twice because they have a row in the group table and another in the visibility
// table. Two farms, three groups, a one-line title and a one-line comment give 2 + 6 + 1 + 1 + 45
// = 55. The figure is computed apart from SightReportBody, so a line added there does not change
// it.
int32_t SightReportExpectedLines(const CZVIData& run) {
  const int32_t title = std::max(1, CountTextLines(run.m_header.Title));
  const int32_t comment = std::max(1, CountTextLines(run.m_header.Comment));
  return run.NoOfQuorvanes() + 2 * ListedGroupCount(run) + title + comment + 45;
}
