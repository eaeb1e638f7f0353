/*
 * Writes the flicker results as lines of text: summary tables, detailed listings, turbine shutdown
 * lines, the page header, and the questions on a project's reference point and time zone.
 * ShadeSummaryLines gives one row per window, house or turbine. ShadeDetailedLines splits its type
 * into tens and ones and drives a Detail, which applies the selection and collects the lines.
 * Nothing is calculated anew; rows read the arrays and lists of a CQVShadowCalc. Columns are
 * parted by bars, so a new column has to go into header and rows alike.
 */
#include "flicker/shaderesults.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/qvwindow.h"
#include "flicker/calc/shadowcalc.h"
#include "datadocs/project/qvproject.h"
#include "foundation/hmsvalue.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

using qvdd::Fmt;

namespace shade_listing {

// The formats use %ld, which needs a long; an int32_t passed directly would have the wrong size
// where long has 64 bits.
long Lg(int32_t v) { return static_cast<long>(v); }
double Fl(float v) { return static_cast<double>(v); }

// Stands in for a user's "%%" while the codes are replaced; typed text cannot hold it.
const std::string kPercent(1, '\x01');

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. An empty search text would match everywhere and the loop might not end,
// hence the early return.
void Replace(std::string& text, const std::string& find, const std::string& with) {
  if (find.empty()) return;
  for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + with.size()))
    text.replace(at, find.size(), with);
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 and 2025 are not.
bool IsLeap(int32_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Takes the first two characters as the hour, so the text has to begin with a two-digit hour. Hour
// and minutes are cut from the same formatted text and therefore cannot disagree at a full hour.
std::string Hours(double h) { return ShadeTimeText(h).substr(0, 2); }
std::string Minutes(double h) { return GetMinuteDigits(ShadeTimeText(h)); }

}  // namespace shade_listing

using namespace shade_listing;

// Day 1 is 1 January. Whole months are subtracted until the day falls inside one: day 60 of 2025
// passes January (31) and February (59) and becomes 1 March, while in 2024 February reaches 60 and
// it is 29 February.
void DayToDate(int32_t year, int32_t day, int32_t& month, int32_t& dayOfMonth) {
  static const int32_t kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int32_t before = 0;
  month = 1;
  for (int32_t m = 0; m < 12; ++m) {
    const int32_t len = kDays[m] + (m == 1 && IsLeap(year) ? 1 : 0);
    month = m + 1;
    // Leaves before adding this month, so that before holds only the days of the months ahead of
    // it. December ends the search whatever the day, which keeps the month within 1 to 12.
    if (before + len >= day || m == 11) break;
    before += len;
  }
  dayOfMonth = day - before;
}

// Both forms are six characters wide, so the day column keeps its width: day 60 of 2025 is "
// 60" or " 01-03", the day ahead of the month.
std::string FormatDayText(int32_t day, bool showDate, int32_t year) {
  if (!showDate) return Fmt("%6ld", Lg(day));
  int32_t month = 0, dom = 0;
  DayToDate(year, day, month, dom);
  return Fmt(" %02ld-%02ld", Lg(dom), Lg(month));
}

// The listings' times all pass through here, and Hours and Minutes cut their digits out of this
// text; a change of its format reaches the shutdown lines too.
std::string ShadeTimeText(double hours) {
  CHmsValue v(false);
  v.Set(hours);
  return v.Format();
}

// Heads the columns of a user's shutdown format by putting a name in place of each code. It has to
// know the same codes as ShutdownEventLine, or headings and values drift apart.
std::string ShutdownColumnLine(const std::string& format) {
  std::string s = format;
  // Doubled percent signs are set aside first and put back last: "%%d" comes out as "%d". Without
  // this its second half would be taken for the day code and give "%Day".
  Replace(s, "%%", kPercent);
  Replace(s, "%d", "Day");
  Replace(s, "%m", "Month");
  Replace(s, "%y", "Year");
  Replace(s, "%Y", "Year");
  Replace(s, "%R", "SunriseHours");
  Replace(s, "%S", "SunsetHours");
  Replace(s, "%B", "BeginHours");
  Replace(s, "%E", "EndHours");
  for (const char* code : {"%r", "%s", "%b", "%e"}) Replace(s, code, "Minutes");
  Replace(s, kPercent, "%");
  return s;
}

// Fills the user's format with one event; the codes are case-sensitive, capitals giving hours and
// small letters minutes, except that %y is the two-digit year and %Y the full one.
std::string ShutdownEventLine(const std::string& format, const CShadow& e, int32_t year,
                              double sunrise, double sunset) {
  int32_t month = 0, dom = 0;
  DayToDate(year, e.m_nDay, month, dom);
  // The end is written one minute later than the event holds it, and the start is left alone. The
  // minute is added before the hour is cut out, so it carries: 17.99 h becomes about 18.007 and
  // prints hour 18.
  const double end = e.m_dEnd + 1.0 / 60.0;
  std::string s = format;
  // Set aside as in ShutdownColumnLine, before any code is looked for.
  Replace(s, "%%", kPercent);
  Replace(s, "%d", Fmt("%02ld", Lg(dom)));
  Replace(s, "%m", Fmt("%02ld", Lg(month)));
  Replace(s, "%y", Fmt("%02ld", Lg(year % 100)));
  Replace(s, "%Y", Fmt("%04ld", Lg(year)));
  Replace(s, "%R", Hours(sunrise));
  Replace(s, "%r", Minutes(sunrise));
  Replace(s, "%S", Hours(sunset));
  Replace(s, "%s", Minutes(sunset));
  Replace(s, "%B", Hours(e.m_dStart));
  Replace(s, "%b", Minutes(e.m_dStart));
  Replace(s, "%E", Hours(end));
  Replace(s, "%e", Minutes(end));
  Replace(s, kPercent, "%");
  return s;
}

// Builds the lines put at the top of a page. The time t is cut by fixed positions: "05 Mar 2025
// 14:30:00" becomes "14:30:00, 05 Mar 2025".
std::vector<std::string> ShadePageHeader(const std::string& projectName,
                                         const std::string& runName, const std::string& title,
                                         const std::string& t) {
  std::vector<std::string> out{"Project  : " + projectName, "Run Name : " + runName,
                               "Title    : " + title};
  // The cuts reach character 20; a shorter text leaves the time blank, since substr throws when it
  // starts beyond the end.
  if (t.size() >= 20)
    out.push_back("Time     : " + t.substr(12, 8) + ", " + t.substr(0, 2) + " " + t.substr(3, 3) +
                  " " + t.substr(7, 4));
  else
    out.push_back("Time     : ");
  out.push_back(" ");
  return out;
}

namespace shade_listing {

// Basis 1 lists single events, any other basis the merged times per day. The real-data column
// exists only for merged times, so real has no effect on the event form. The header pieces are
// chosen by the same two conditions as the row's figures.
void WindowSummary(const CQVShadowCalc& c, int32_t basis, bool real, std::vector<std::string>& o) {
  const bool events = basis == 1;
  o.push_back(events ? "SUMMARY OF EVENT SHADOW TIMES ON EACH WINDOW FOR ALL TURBINES"
                     : "SUMMARY OF MERGED SHADOW TIMES ON EACH WINDOW FOR ALL TURBINES");
  o.push_back(" ");
  o.push_back(std::string(" House/ |Easting|Northing|Width|Depth|Height|Degrees |Tilt |Days  |Max |Mean  |Total") +
              (!events && real ? "  |Total" : ""));
  o.push_back(std::string(" Window |       |        |     |     |         |from|angle  |per|hours|hours  |") +
              (events ? "event" : real ? "hours  |hours" : "hours"));
  o.push_back(std::string("        |       |        |     |     |        |North|      |year  |per  |per") +
              (events ? "  |hours" : real ? "  |       | real" : ""));
  o.push_back(std::string("        |       |        |  (m)  |(m)  |(m)   |     |      |") +
              (events ? "    |event|event" : real ? "      |day  |day  |       | data" : "      |day  |day"));
  const CQVShadowGroup& g = c.m_grpWindows;
  for (size_t h = 0; h < c.m_Terrain.m_Houses.size(); ++h) {
    const ShadowHouse& H = c.m_Terrain.m_Houses[h];
    for (int32_t w = 0; w < H.windowCount; ++w) {
      const CQVWindow* win = H.Window(w);
      // The window's number over the whole calculation, which indexes the group's arrays; w counts
      // within the house only.
      const int32_t i = H.firstWindow + w;
      // A window without an object or without a place in the group is left out rather than read
      // past the arrays.
      if (!win || i < 0 || i >= g.m_nGroups) continue;
      // A window stores its position relative to the house, so the house's coordinates are added
      // to print map coordinates.
      std::string row = Fmt("%3ld/%3ld|%8ld|%8ld|%5.1f|%5.1f|%5.1f|%8.1f|%5.1f|", Lg(H.ident),
                            Lg(w + 1), Lg(H.easting + win->m_nEasting),
                            Lg(H.northing + win->m_nNorthing), Fl(win->m_fWidth), Fl(win->m_fDepth),
                            Fl(win->m_fHeight), Fl(win->m_fDirection), Fl(win->m_fTilt));
      if (events)
        row += Fmt("%5ld|%5.2f|%5.2f|%7.2f", Lg(g.m_pEventDays[i]), Fl(g.m_pEventMax[i]),
                   Fl(g.m_pEventMean[i]), Fl(g.m_pEventTotal[i]));
      else
        row += Fmt("%5ld|%5.2f|%5.2f|%7.2f", Lg(g.m_pMergedDays[i]), Fl(g.m_pMergedMaxDay[i]),
                   Fl(g.m_pMergedMeanDay[i]), Fl(g.m_pMergedTotal[i])) +
               (real ? Fmt("|%7.2f", Fl(g.m_pMergedReal[i])) : std::string());
      o.push_back(row);
    }
  }
}

// The ident is what gets printed, the group is the index into the result arrays; the two need not
// match.
struct SummaryRow {
  int32_t ident, easting, northing, group;
};

// House and turbine summaries share their header and rows.
void GroupSummary(const CQVShadowGroup& g, const std::vector<SummaryRow>& rows,
                  const std::string& first, bool events, bool real, std::vector<std::string>& o) {
  o.push_back(first + "|Easting|Northing  |Days   |Max  |Mean  |Total" +
              (!events && real ? "  |Total" : ""));
  o.push_back(std::string("        |       |           |per |hours |hours  |") +
              (events ? "event" : real ? "hours  |hours" : "hours"));
  o.push_back(std::string("        |       |          |year   |per   |per") +
              (events ? "  |hours" : real ? "  |       | real" : ""));
  o.push_back(std::string("        |       |          |") +
              (events ? "     |event |event" : real ? "       |day   |day  |       | data" : "       |day   |day"));
  for (const SummaryRow& r : rows) {
    // The row brings its own index along, as the list of rows may have gaps compared with the
    // arrays.
    const int32_t i = r.group;
    if (i < 0 || i >= g.m_nGroups) continue;
    std::string row = Fmt("%7ld|%8ld|%8ld|", Lg(r.ident), Lg(r.easting), Lg(r.northing));
    if (events)
      row += Fmt("%6ld|%6.2f|%6.2f|%7.2f", Lg(g.m_pEventDays[i]), Fl(g.m_pEventMax[i]),
                 Fl(g.m_pEventMean[i]), Fl(g.m_pEventTotal[i]));
    else
      row += Fmt("%6ld|%6.2f|%6.2f|%7.2f", Lg(g.m_pMergedDays[i]), Fl(g.m_pMergedMaxDay[i]),
                 Fl(g.m_pMergedMeanDay[i]), Fl(g.m_pMergedTotal[i])) +
             (real ? Fmt("|%7.2f", Fl(g.m_pMergedReal[i])) : std::string());
    o.push_back(row);
  }
}

}  // namespace shade_listing

// Type 0 lists windows, 1 houses and 2 turbines; any other type gives no lines at all, as
// ShadeSummaryLineCount expects.
std::vector<std::string> ShadeSummaryLines(const CQVShadowCalc& c, int32_t type, int32_t basis,
                                           bool real) {
  std::vector<std::string> o;
  const bool events = basis == 1;
  const std::string kind = events ? "SUMMARY OF EVENT" : "SUMMARY OF MERGED";
  if (type == 0) {
    WindowSummary(c, basis, real, o);
  } else if (type == 1) {
    o.push_back(kind + " SHADOW TIMES ON EACH HOUSE FROM ALL TURBINES");
    o.push_back(" ");
    std::vector<SummaryRow> rows;
    for (size_t h = 0; h < c.m_Terrain.m_Houses.size(); ++h) {
      const ShadowHouse& H = c.m_Terrain.m_Houses[h];
      // Houses without windows get no row, but the others keep their own index as group: if the
      // second of three houses has none, the rows read groups 0 and 2.
      if (H.windowCount > 0)
        rows.push_back({H.ident, H.easting, H.northing, static_cast<int32_t>(h)});
    }
    GroupSummary(c.m_grpHouses, rows, "  House ", events, real, o);
  } else if (type == 2) {
    o.push_back(kind + " SHADOW TIMES FROM EACH TURBINE ON ALL HOUSES");
    o.push_back(" ");
    std::vector<SummaryRow> rows;
    for (size_t k = 0; k < c.m_Terrain.m_Turbines.size(); ++k) {
      const ShadowTurbine& T = c.m_Terrain.m_Turbines[k];
      rows.push_back({T.ident, T.easting, T.northing, static_cast<int32_t>(k)});
    }
    GroupSummary(c.m_grpTurbineHouses, rows, "Turbine ", events, real, o);
  }
  return o;
}

// Tells the length of a summary without building it. The row conditions here have to follow those
// of ShadeSummaryLines.
int32_t ShadeSummaryLineCount(const CQVShadowCalc& c, int32_t type) {
  int32_t n = 0;
  if (type == 0) {
    n = c.m_nWindows;
  } else if (type == 1) {
    for (const ShadowHouse& H : c.m_Terrain.m_Houses) n += H.windowCount > 0 ? 1 : 0;
  } else if (type == 2) {
    n = static_cast<int32_t>(c.m_Terrain.m_Turbines.size());
  } else {
    return 0;
  }
  // Title, blank line and four header lines, the same in WindowSummary and GroupSummary; a further
  // header line there changes this number.
  return n + 6;
}

// Collects one question for each doubtful setting, in a fixed order; several may come together,
// and an empty result means there is nothing to ask.
std::vector<std::string> ShadeSiteQuestions(const CQVProject& p) {
  std::vector<std::string> out;
  const double lon = p.m_dLongitude;
  // Rounds the longitude to the nearest 15 degree zone on its absolute value and restores the sign
  // after: -20 gives 27.5 / 15, cut to 1, so zone -1.
  double z = std::trunc((std::fabs(lon) + 7.5) / 15.0);
  if (lon < 0) z = -z;
  // Exactly 2 hours passes: zone -1 against a time zone of 1 asks nothing, against 2 it asks.
  if (std::fabs(z - p.m_dTimeZone) > 2.0)
    out.push_back("The difference between the longitude and time zone is greater than 2 hours.\n\nContinue?");
  const CMapRegion& r = p.GetMapRegion();
  // The sum is taken in 64 bits, so that two large coordinates cannot overflow before they are
  // halved.
  const int64_t ce = (int64_t(r.GetXMin()) + r.GetXMax()) / 2;
  const int64_t cn = (int64_t(r.GetYMin()) + r.GetYMax()) / 2;
  // Each axis is tested by itself, not the straight distance, and exactly 50000 m still passes.
  if (std::llabs(p.m_nReferenceEast - ce) > 50000 || std::llabs(p.m_nReferenceNorth - cn) > 50000)
    out.push_back("The project long/lat reference point is more than 50km from the centre of the site "
                  "region.\n\nContinue?");
  // Independent of the distance test, so a zero northing far from the region raises both
  // questions.
  if (p.m_nReferenceNorth == 0)
    out.push_back("The project long/lat reference point northing is zero and should normally be inside "
                  "the site region.\n\nContinue?");
  if (p.m_nReferenceEast == 0)
    out.push_back("The project long/lat reference point easting is zero should normally be inside the "
                  "site region.\n\nContinue?");
  return out;
}

namespace shade_listing {

// Collects the lines of one detailed listing. It only refers to the calculation and the choice, so
// both must outlive it. The tens of the choice's type select the form of each block: 1 statistics,
// 2 events pair by pair, 3 merged events.
struct Detail {
  const CQVShadowCalc& c;
  const ShadeListingChoice& ch;
  std::vector<ShadeLine> o;

  // Used for the listing's title and the blank line before each block; everything else goes
  // through Row, and the flag keeps the two apart for whoever prints them.
  void Plain(const std::string& s) { o.push_back({s, false}); }
  void Row(const std::string& s) { o.push_back({s, true}); }
  bool Real() const { return ch.realWorld; }
  int32_t Turbines() const { return static_cast<int32_t>(c.m_Terrain.m_Turbines.size()); }
  int32_t Houses() const { return static_cast<int32_t>(c.m_Terrain.m_Houses.size()); }

  // The 0-based houses, windows of a house and turbines that the selection lists.
  std::vector<int32_t> HouseRange() const {
    std::vector<int32_t> r;
    if (ch.house > 0) {
      if (ch.house <= Houses()) r.push_back(ch.house - 1);
    } else {
      for (int32_t h = 0; h < Houses(); ++h) r.push_back(h);
    }
    return r;
  }
  // The chosen window is respected only when a house is chosen too; otherwise all windows of the
  // house are listed.
  std::vector<int32_t> WindowRange(const ShadowHouse& H) const {
    std::vector<int32_t> r;
    if (ch.house > 0 && ch.window > 0) {
      if (ch.window <= H.windowCount) r.push_back(ch.window - 1);
    } else {
      for (int32_t w = 0; w < H.windowCount; ++w) r.push_back(w);
    }
    return r;
  }
  std::vector<int32_t> TurbineRange() const {
    std::vector<int32_t> r;
    if (ch.turbine > 0) {
      if (ch.turbine <= Turbines()) r.push_back(ch.turbine - 1);
    } else {
      for (int32_t k = 0; k < Turbines(); ++k) r.push_back(k);
    }
    return r;
  }
  // Has to hold before WindowKey or WindowTable is called, as both use the window object without
  // testing it.
  bool WindowOk(const ShadowHouse& H, int32_t w) const {
    const int32_t i = H.firstWindow + w;
    return H.Window(w) && i >= 0 && i < c.m_nWindows;
  }
  // Gives null for an index outside the lists, which callers treat like an empty list.
  const CShadowList* PairList(const std::vector<CShadowList>& lists, size_t at) const {
    return at < lists.size() ? &lists[at] : nullptr;
  }
  const CShadowList* Merged(const CQVShadowGroup& g, int32_t i) const {
    return i >= 0 && size_t(i) < g.m_pMergedLists.size() ? &g.m_pMergedLists[i] : nullptr;
  }

  // The house and window part fills seven characters, like the ident in Key, so that both kinds of
  // row share the columns that follow. The third window (w = 2) of house 12 is " 12/  3".
  std::string WindowKey(const ShadowHouse& H, int32_t w) const {
    const CQVWindow* win = H.Window(w);
    return Fmt("%3ld/%3ld|%8ld|%8ld", Lg(H.ident), Lg(w + 1), Lg(H.easting + win->m_nEasting),
               Lg(H.northing + win->m_nNorthing));
  }
  static std::string Key(int32_t ident, int32_t e, int32_t n) {
    return Fmt("%7ld|%8ld|%8ld", Lg(ident), Lg(e), Lg(n));
  }
  // The event columns after the first three.
  std::string EventTail(const CShadow& s) const {
    const std::string day = FormatDayText(s.m_nDay, ch.showDate, ch.year);
    const double d = s.Duration();
    if (Real())
      return Fmt("|%s  |%s |%s |%s |%s |%9.3lf |%7.2lf", day.c_str(), ShadeTimeText(s.m_dStart).c_str(),
                 ShadeTimeText(s.m_dEnd).c_str(), ShadeTimeText(d).c_str(),
                 ShadeTimeText(d * s.m_dFactor).c_str(), s.m_dFactor, s.m_dCover);
    return Fmt("|%s  |%s |%s |%s |%7.2lf", day.c_str(), ShadeTimeText(s.m_dStart).c_str(),
               ShadeTimeText(s.m_dEnd).c_str(), ShadeTimeText(d).c_str(), s.m_dCover);
  }
  void Events(const std::string& key, const CShadowList& list) {
    for (const CShadow& s : list) Row(key + EventTail(s));
  }
  // The event header of the form beginning with first (" House/", "  House " or "Turbine ").
  void EventHeader(const std::string& first, const std::string& second) {
    const std::string cols = ch.showDate ? "|Easting|Northing  |Date|Start Time |End Time |Duration"
                                         : "|Easting|Northing   |Day|Start Time |End Time |Duration";
    if (Real()) {
      Row(first + cols + "| Duration |Real Data |% Cover");
      Row(second + "|       |          |    |           |         |        |Real Data |   Factor |       ");
    } else {
      Row(first + cols + " |% Cover");
    }
  }
  void WindowTable(const ShadowHouse& H, int32_t w) {
    const CQVWindow* win = H.Window(w);
    Row(" House/ |Easting|Northing |Width |Depth|Height|Degrees   |Tilt");
    Row(" Window |       |         |      |     |         |from  |angle");
    Row("        |       |           |(m)   |(m)   |(m)  |North  |     ");
    Row(WindowKey(H, w) + Fmt("|%6.1f|%6.1f|%6.1f|%7.2f|%7.2f", Fl(win->m_fWidth), Fl(win->m_fDepth),
                              Fl(win->m_fHeight), Fl(win->m_fDirection), Fl(win->m_fTilt)));
  }
  // The text is compared whole, trailing blank included: exactly "Turbine " leaves the second
  // line's first column blank, anything else names the window there. The merged flag matters only
  // in the real-data form.
  void StatsHeader(const std::string& first, bool merged) {
    if (Real()) {
      Row(first + "|Easting|Northing  |Days   |Max  |Mean  |Total  |Total");
      Row(std::string(first == "Turbine " ? "        " : " Window ") + "|       |           |per |hours |hours  |" +
          (merged ? "hours" : "event") + "  |hours");
      Row(std::string("        |       |          |year   |per   |per  |") + (merged ? "     " : "hours") +
          "  | real");
      Row("        |       |          |     |event |event  |       | data");
    } else {
      Row(first + "|Easting|Northing  |Days   |Max  |Mean  |Total");
      Row(std::string(first == "Turbine " ? "        " : " Window ") + "|       |           |per |hours |hours  |event");
      Row("        |       |          |year   |per   |per  |hours");
      Row("        |       |          |     |event |event");
    }
  }
  std::string Stats(int32_t days, float max, float mean, float total, float real) const {
    return Fmt("|%6ld|%6.2f|%6.2f|%7.2f", Lg(days), Fl(max), Fl(mean), Fl(total)) +
           (Real() ? Fmt("|%7.2f", Fl(real)) : std::string());
  }
  // Closes a statistics table with two rows, one over single events and one over days. Both bring
  // three bars before the day count, so their figures stand under the columns of Stats.
  void Totals(const CQVShadowGroup& g, int32_t i) {
    if (i < 0 || i >= g.m_nGroups) return;
    if (Real()) {
      Row(Fmt("%s|||%4ld|%6.2f|%6.2f|%7.2f|%7.2f", " Total,mean,max of events", Lg(g.m_pEventDays[i]),
              Fl(g.m_pEventMax[i]), Fl(g.m_pEventMean[i]), Fl(g.m_pEventTotal[i]), Fl(g.m_pEventReal[i])));
      Row(Fmt("%s|%6ld|%6.2f|%6.2f|%7.2f|%7.2f", " Total,mean,max per day||", Lg(g.m_pMergedDays[i]),
              Fl(g.m_pMergedMaxDay[i]), Fl(g.m_pMergedMeanDay[i]), Fl(g.m_pMergedTotal[i]),
              Fl(g.m_pMergedReal[i])));
    } else {
      Row(Fmt("%s|||%4ld|%6.2f|%6.2f|%7.2f", " Total,mean,max of events", Lg(g.m_pEventDays[i]),
              Fl(g.m_pEventMax[i]), Fl(g.m_pEventMean[i]), Fl(g.m_pEventTotal[i])));
      Row(Fmt("%s|%6ld|%6.2f|%6.2f|%7.2f", " Total,mean,max per day||", Lg(g.m_pMergedDays[i]),
              Fl(g.m_pMergedMaxDay[i]), Fl(g.m_pMergedMeanDay[i]), Fl(g.m_pMergedTotal[i])));
    }
  }

  // One block for one window. Callers check WindowOk first.
  void Window(const ShadowHouse& H, int32_t w) {
    const int32_t i = H.firstWindow + w;
    const int kind = ch.type / 10;
    Plain(" ");
    if (kind == 1) {
      WindowTable(H, w);
      Row(" ");
      StatsHeader("Turbine ", false);
      // The statistics run over all turbines even when one is chosen, so that the rows belong to
      // the totals beneath them.
      for (int32_t k = 0; k < Turbines(); ++k) {
        const ShadowTurbine& T = c.m_Terrain.m_Turbines[k];
        const size_t at = c.WindowIndex(i, k);
        // The other arrays are read at the same index, so they are expected to be as long as this
        // one.
        if (at >= c.m_pDays.size()) continue;
        Row(Key(T.ident, T.easting, T.northing) +
            Stats(c.m_pDays[at], c.m_pMaxHours[at], c.m_pMeanHours[at], c.m_pTotalHours[at], c.m_pRealHours[at]));
      }
      Totals(c.m_grpWindows, i);
    } else if (kind == 2) {
      WindowTable(H, w);
      Row(" ");
      // Looks at all turbines, not just the chosen one, because the message speaks of the window
      // as a whole. If only the chosen turbine casts no shadow here, the header appears without
      // events.
      bool any = false;
      for (int32_t k = 0; k < Turbines(); ++k)
        if (const CShadowList* l = PairList(c.m_pShadows, c.WindowIndex(i, k)); l && !l->IsEmpty()) any = true;
      if (!any) {
        Row("There are no shadows cast on this window");
        return;
      }
      // Makes up for the shorter plain header, so that the block has the same number of lines with
      // and without real data.
      if (!Real()) Row(" ");
      EventHeader("Turbine ", "        ");
      for (int32_t k : TurbineRange()) {
        const CShadowList* l = PairList(c.m_pShadows, c.WindowIndex(i, k));
        if (!l || l->IsEmpty()) continue;
        const ShadowTurbine& T = c.m_Terrain.m_Turbines[k];
        Row(" ");
        Events(Key(T.ident, T.easting, T.northing), *l);
      }
    } else {
      const CShadowList* l = Merged(c.m_grpWindows, i);
      if (!l || l->IsEmpty()) {
        Row(" House/ |Easting|Northing");
        Row(" Window");
        Row(WindowKey(H, w));
        Row(" ");
        Row("There are no shadows cast on this window");
        return;
      }
      EventHeader(" House/ ", " Window ");
      // The plain event header has no second line of its own.
      if (!Real()) Row(" Window");
      Row(" ");
      Events(WindowKey(H, w), *l);
    }
  }

  // The same three forms as Window, read from the house arrays with HouseIndex and the house
  // group, where h is the 0-based position and not the ident.
  void House(int32_t h) {
    const ShadowHouse& H = c.m_Terrain.m_Houses[h];
    const int kind = ch.type / 10;
    const std::string key = Key(H.ident, H.easting, H.northing);
    Plain(" ");
    if (kind == 1) {
      Row("  House |Easting|Northing");
      Row(key);
      Row(" ");
      Row("SUMMARY OF MERGED SHADOW TIMES FROM EACH TURBINE ON ALL HOUSES");
      Row(" ");
      // With real data the header speaks of hours over merged times; the plain header is the same
      // as for windows.
      StatsHeader("Turbine ", Real());
      for (int32_t k = 0; k < Turbines(); ++k) {
        const ShadowTurbine& T = c.m_Terrain.m_Turbines[k];
        const size_t at = c.HouseIndex(h, k);
        if (at >= c.m_pHouseDays.size()) continue;
        Row(Key(T.ident, T.easting, T.northing) +
            Stats(c.m_pHouseDays[at], c.m_pHouseMaxHours[at], c.m_pHouseMeanHours[at],
                  c.m_pHouseTotalHours[at], c.m_pHouseRealHours[at]));
      }
      Totals(c.m_grpHouses, h);
    } else if (kind == 2) {
      Row("  House |Easting|Northing");
      Row(key);
      Row(" ");
      bool any = false;
      // As for a window, a shadow from any turbine counts, whether or not that turbine is chosen.
      for (int32_t k = 0; k < Turbines(); ++k)
        if (const CShadowList* l = PairList(c.m_pHouseShadows, c.HouseIndex(h, k)); l && !l->IsEmpty()) any = true;
      if (!any) {
        Row("There are no shadows cast on this window");
        return;
      }
      EventHeader("Turbine ", "        ");
      for (int32_t k : TurbineRange()) {
        const CShadowList* l = PairList(c.m_pHouseShadows, c.HouseIndex(h, k));
        if (!l || l->IsEmpty()) continue;
        const ShadowTurbine& T = c.m_Terrain.m_Turbines[k];
        Row(" ");
        Events(Key(T.ident, T.easting, T.northing), *l);
      }
    } else {
      const CShadowList* l = Merged(c.m_grpHouses, h);
      if (!l || l->IsEmpty()) {
        Row("  House |Easting|Northing");
        Row(key);
        Row(" ");
        Row("There are no shadows cast on this window");
        return;
      }
      EventHeader("  House ", "        ");
      Row(" ");
      Events(key, *l);
    }
  }

  // One block for one turbine. The merged list over the houses serves the shutdown lines, the
  // merged listing and the test for an empty turbine, while the statistics read the window arrays.
  void Turbine(int32_t k) {
    const ShadowTurbine& T = c.m_Terrain.m_Turbines[k];
    const int kind = ch.type / 10;
    const std::string key = Key(T.ident, T.easting, T.northing);
    const CShadowList* merged = Merged(c.m_grpTurbineHouses, k);
    // The shutdown format replaces the merged listing only; it returns before the usual turbine
    // table, and the flag has no effect on the other forms.
    if (kind == 3 && ch.shutdown) {
      Plain(" ");
      Row(Fmt("Turbine %ld", Lg(T.ident)));
      if (!merged || merged->IsEmpty()) {
        Row(" ");
        Row("There are no shadows cast by this turbine");
        Row(" ");
        return;
      }
      Row(ShutdownColumnLine(ch.shutdownFormat));
      for (const CShadow& s : *merged) {
        // Days count from 1 and the sun times from 0, so day 60 reads entry 59. Day 0 takes the
        // first entry instead of wrapping to a huge index, and a day past the arrays prints time
        // 0.
        const size_t d = size_t(std::max(1, s.m_nDay) - 1);
        Row(ShutdownEventLine(ch.shutdownFormat, s, ch.year, d < c.m_dSunrise.size() ? c.m_dSunrise[d] : 0.0,
                              d < c.m_dSunset.size() ? c.m_dSunset[d] : 0.0));
      }
      return;
    }
    Plain(" ");
    Row("Turbine |Easting|Northing");
    Row(key);
    Row(" ");
    if (kind == 1) {
      StatsHeader(" House/ ", false);
      // All windows are listed whatever house is chosen, as the totals below cover the turbine's
      // whole window group.
      for (const ShadowHouse& H : c.m_Terrain.m_Houses)
        for (int32_t w = 0; w < H.windowCount; ++w) {
          if (!WindowOk(H, w)) continue;
          const size_t at = c.WindowIndex(H.firstWindow + w, k);
          if (at >= c.m_pDays.size()) continue;
          Row(WindowKey(H, w) + Stats(c.m_pDays[at], c.m_pMaxHours[at], c.m_pMeanHours[at],
                                      c.m_pTotalHours[at], c.m_pRealHours[at]));
        }
      Totals(c.m_grpTurbineWindows, k);
    } else if (kind == 2) {
      if (!merged || merged->IsEmpty()) {
        Row("There are no shadows cast by this turbine");
        Row(" ");
        return;
      }
      EventHeader(" House/ ", " Window ");
      if (!Real()) Row(" Window");
      // Here the chosen house and window do narrow the list. The test above covers all houses, so
      // a turbine that misses only the chosen ones shows a header without events.
      for (int32_t h : HouseRange()) {
        const ShadowHouse& H = c.m_Terrain.m_Houses[h];
        for (int32_t w : WindowRange(H)) {
          if (!WindowOk(H, w)) continue;
          const CShadowList* l = PairList(c.m_pShadows, c.WindowIndex(H.firstWindow + w, k));
          if (!l || l->IsEmpty()) continue;
          Row(" ");
          Events(WindowKey(H, w), *l);
        }
      }
    } else {
      if (!merged || merged->IsEmpty()) {
        Row("There are no shadows cast by this turbine");
        return;
      }
      EventHeader("Turbine ", "        ");
      Row(" ");
      Events(key, *merged);
    }
  }
};

}  // namespace shade_listing

// The ones of the type name the subject (0 windows, 1 houses, 2 turbines), the tens the form: 21
// lists the events of each house by turbine, 32 the merged events of each turbine.
std::vector<ShadeLine> ShadeDetailedLines(const CQVShadowCalc& c, const ShadeListingChoice& ch) {
  Detail d{c, ch, {}};
  const int32_t group = ch.type % 10, kind = ch.type / 10;
  // An unknown type gives an empty listing without even a title; negative types end here as well,
  // their tens being below 1.
  if (kind < 1 || kind > 3 || group > 2) return {};
  const bool merged = kind == 3;
  if (group == 0) {
    // A house number beyond the list gets the general title, and the index below is used only when
    // this holds.
    const bool one = ch.house > 0 && ch.house <= d.Houses();
    if (one)
      d.Plain(Fmt(merged ? "MERGED SHADOW TIMES ON HOUSE %2ld DUE TO ALL TURBINES" : "SHADOW TIMES ON HOUSE %2ld",
                  Lg(c.m_Terrain.m_Houses[ch.house - 1].ident)));
    else
      d.Plain(merged ? "MERGED SHADOW TIMES ON EACH WINDOW DUE TO ALL TURBINES" : "SHADOW TIMES ON EACH WINDOW");
    for (int32_t h : d.HouseRange()) {
      const ShadowHouse& H = c.m_Terrain.m_Houses[h];
      for (int32_t w : d.WindowRange(H))
        if (d.WindowOk(H, w)) d.Window(H, w);
    }
  } else if (group == 1) {
    const bool one = ch.house > 0 && ch.house <= d.Houses();
    if (one)
      d.Plain(Fmt(merged ? "MERGED SHADOW TIMES ON HOUSE %2ld DUE TO ALL TURBINES" : "SHADOW TIMES ON HOUSE %2ld",
                  Lg(c.m_Terrain.m_Houses[ch.house - 1].ident)));
    else
      d.Plain(merged ? "MERGED SHADOW TIMES ON EACH HOUSE DUE TO ALL TURBINES" : "SHADOW TIMES ON EACH HOUSE");
    // Houses without windows are passed over, as in the house summary.
    for (int32_t h : d.HouseRange())
      if (c.m_Terrain.m_Houses[h].windowCount > 0) d.House(h);
  } else {
    const bool one = ch.turbine > 0 && ch.turbine <= d.Turbines();
    if (one)
      d.Plain(Fmt(merged ? "MERGED SHADOW TIMES FROM TURBINE %2ld ON ALL HOUSES" : "SHADOW TIMES FROM TURBINE %2ld",
                  Lg(c.m_Terrain.m_Turbines[ch.turbine - 1].ident)));
    else
      d.Plain(merged ? "MERGED SHADOW TIMES FROM EACH TURBINE ON ALL HOUSES" : "SHADOW TIMES FROM EACH TURBINE");
    for (int32_t k : d.TurbineRange()) d.Turbine(k);
  }
  // The lines are a member of d and not a local variable, so a plain return would copy them.
  return std::move(d.o);
}
