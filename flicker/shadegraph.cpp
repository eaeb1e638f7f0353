/*
 * Turns a flicker calculation into the shadow graph: the columns of points to draw, its titles and
 * the stepping from window to window. MakeShadeGraph takes the chosen windows and turbines, has
 * one start and end hour per day filled in for each pair, and strings consecutive days into one
 * outline; the sunrise and sunset curves come last. Choices are 1-based with 0 for all while the
 * calculation is indexed from 0, so a chosen number loses 1 before it indexes anything.
 */
#include "flicker/shadegraph.h"

#include "datadocs/settings/graphtitles.h"
#include "flicker/calc/shadowcalc.h"
#include "foundation/files/textutil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Serves both as a point that is not drawn and as the padding behind a series shorter than the
// longest.
constexpr double kGraphNull = std::numeric_limits<double>::quiet_NaN();

std::string GraphFmt(const char* format, long a, long b = 0) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

// Keeps the turbines whose merged list over the windows has events, as 0-based positions. A chosen
// turbine without shadow gives an empty result, not all turbines.
std::vector<int32_t> GraphTurbines(const CQVShadowCalc& calc, const ShadeGraphChoice& ch) {
  const auto n = static_cast<int32_t>(calc.m_Terrain.m_Turbines.size());
  std::vector<int32_t> r;
  for (int32_t k = 0; k < n; ++k) {
    if (ch.turbine > 0 && k != ch.turbine - 1) continue;
    const auto& merged = calc.m_grpTurbineWindows.m_pMergedLists;
    if (size_t(k) < merged.size() && !merged[size_t(k)].IsEmpty()) r.push_back(k);
  }
  return r;
}

const CShadowList* GraphPairList(const CQVShadowCalc& calc, int32_t window, int32_t turbine) {
  // The index is formed before the signs are checked, but it is used only when both numbers are 0
  // or more and it lies inside the list.
  const size_t at = calc.WindowIndex(window, turbine);
  return window >= 0 && turbine >= 0 && at < calc.m_pShadows.size() ? &calc.m_pShadows[at] : nullptr;
}

}  // namespace

void GetWindowEventBars(const CQVShadowCalc& calc, int32_t window, int32_t turbine, bool realWorld,
                        std::array<double, 367>& start, std::array<double, 367>& end) {
  start.fill(0.0);
  end.fill(0.0);
  const CShadowList* list = GraphPairList(calc, window, turbine);
  if (!list) return;
  for (size_t i = 0; i < list->GetCount(); ++i) {
    const CShadow& e = (*list)[i];
    // The arrays have 367 places; an event of a day outside them is dropped, not clamped.
    if (e.m_nDay < 0 || e.m_nDay > 366) continue;
    double s = e.m_dStart, f = e.m_dEnd;
    if (realWorld) {
      // The real-world share is kept around the middle of the event, with half of the loss cut
      // from each side: 8.0 to 9.0 h with factor 0.5 gives a cut of 0.25 and a bar from 8.25 to
      // 8.75.
      const double cut = (1.0 - e.m_dFactor) * (f - s) / 2.0;
      s += cut, f -= cut;
    }
    start[size_t(e.m_nDay)] = s;
    end[size_t(e.m_nDay)] = f;
  }
}

// A chosen window counts only together with a chosen house; with house 0 it is ignored. A house
// beyond the list, or a window beyond the house's count, gives an empty result.
std::vector<int32_t> ShadeGraphWindows(const CQVShadowCalc& calc, const ShadeGraphChoice& ch) {
  std::vector<int32_t> r;
  const auto& houses = calc.m_Terrain.m_Houses;
  if (ch.house > 0) {
    if (size_t(ch.house) > houses.size()) return r;
    const ShadowHouse& h = houses[size_t(ch.house - 1)];
    if (h.windowCount < 1) return r;
    if (ch.window > 0) {
      if (ch.window <= h.windowCount) r.push_back(h.firstWindow + ch.window - 1);
    } else {
      for (int32_t w = h.firstWindow; w <= h.lastWindow; ++w) r.push_back(w);
    }
    return r;
  }
  for (int32_t w = 0; w < calc.m_nWindows; ++w) r.push_back(w);
  return r;
}

ShadeScale ShadeDayScale(int32_t days) { return days == 366 ? kShadeDayScale : ShadeScale{0, 365.0, 5}; }

ShadeGraphData MakeShadeGraph(const CQVShadowCalc& calc, const ShadeGraphChoice& ch) {
  ShadeGraphData g;
  // Each series as x and y columns, grown as its rows come.
  std::vector<std::vector<double>> cols;
  // Grows a column to the row asked for. Columns are addressed by number, since a reference to one
  // would dangle once emplace_back moves them.
  auto put = [&cols](size_t col, size_t row, double v) {
    if (cols[col].size() <= row) cols[col].resize(row + 1, kGraphNull);
    cols[col][row] = v;
  };
  std::array<double, 367> start{}, end{};
  // The edge a day's stroke begins on: false runs from end to start, true from start to end. It
  // turns over after each drawn day, so the next day begins on the edge where the last one
  // stopped. It needs no reset between outlines, as either direction can open one.
  bool flag = false;
  for (int32_t w : ShadeGraphWindows(calc, ch)) {
    for (int32_t k : GraphTurbines(calc, ch)) {
      GetWindowEventBars(calc, w, k, ch.realWorld, start, end);
      // With -2, day 0 cannot pass as the day after an earlier one and so opens its own columns.
      int32_t previous = -2;
      size_t row = 0, x = 0, y = 0;
      for (int32_t d = 0; d <= 366; ++d) {
        if (end[size_t(d)] == 0) continue;
        const bool continues = d == previous + 1;
        if (!continues) {
          cols.emplace_back();
          cols.emplace_back();
          x = cols.size() - 2, y = x + 1;
          row = 0;
        }
        const double first = flag ? start[size_t(d)] : end[size_t(d)];
        const double second = flag ? end[size_t(d)] : start[size_t(d)];
        put(x, row, d), put(y, row, first);
        put(x, row + 1, d), put(y, row + 1, second);
        row += 2;
        // So far the two days are joined along one edge only; this goes back along the other and
        // forward again, ready for the next day. Days 10 and 11, flag false at first, give end 10,
        // start 10, start 11, end 11, end 10, end 11. An outline's first day takes 2 rows, each
        // later one 4.
        if (continues) {
          const auto& edge = flag ? end : start;
          put(x, row, d - 1), put(y, row, edge[size_t(d - 1)]);
          put(x, row + 1, d), put(y, row + 1, edge[size_t(d)]);
          row += 2;
        }
        previous = d;
        flag = !flag;
      }
    }
  }
  // The curves need a full year of days, and stay away when the chosen house has no window to
  // draw, so that such a graph is empty.
  const bool sun = ch.sunriseSunset && calc.m_nDays > 364 && !(ch.house > 0 && ShadeGraphWindows(calc, ch).empty());
  if (sun) {
    const auto days = static_cast<size_t>(calc.m_nDays);
    for (const auto* times : {&calc.m_dSunrise, &calc.m_dSunset}) {
      std::vector<double> dx(days), dy(days);
      for (size_t d = 0; d < days; ++d) {
        // Entry 0 of the times is drawn at day 1.
        dx[d] = double(d + 1);
        dy[d] = d < times->size() ? (*times)[d] : kGraphNull;
      }
      cols.push_back(std::move(dx));
      cols.push_back(std::move(dy));
    }
  }
  g.series = static_cast<int32_t>(cols.size() / 2);
  for (const auto& c : cols) g.rows = std::max(g.rows, static_cast<int32_t>(c.size()));
  // The series count stays 0 here although two columns are returned.
  if (g.series == 0) {
    // Empty axes: two null points.
    g.rows = 2;
    g.columns = {{kGraphNull, kGraphNull}, {kGraphNull, kGraphNull}};
    return g;
  }
  for (auto& c : cols) c.resize(size_t(g.rows), kGraphNull);
  g.columns = std::move(cols);
  return g;
}

// Without a valid single choice the idents are given from lowest to highest, whatever their order
// in the list: 7, 3, 5 become "3 to 7", a single ident stands alone and an empty list gives 0.
std::string ExpandShadeTitleCodes(const std::string& text, const CQVShadowCalc& calc,
                                  const ShadeGraphChoice& ch) {
  std::string s = text;
  const auto& houses = calc.m_Terrain.m_Houses;
  const auto& turbines = calc.m_Terrain.m_Turbines;
  auto range = [](int32_t lo, int32_t hi) { return lo == hi ? GraphFmt("%ld", lo) : GraphFmt("%ld to %ld", lo, hi); };
  std::string h, w, t;
  if (ch.house > 0 && size_t(ch.house) <= houses.size()) {
    const ShadowHouse& H = houses[size_t(ch.house - 1)];
    h = GraphFmt("%ld", H.ident);
    w = ch.window > 0 ? GraphFmt("%ld", ch.window) : H.windowCount == 1 ? "1" : GraphFmt("1 to %ld", H.windowCount);
  } else {
    int32_t lo = 0, hi = 0;
    for (size_t i = 0; i < houses.size(); ++i) {
      lo = i ? std::min(lo, houses[i].ident) : houses[i].ident;
      hi = i ? std::max(hi, houses[i].ident) : houses[i].ident;
    }
    h = range(lo, hi);
    w = "(all)";
  }
  if (ch.turbine > 0 && size_t(ch.turbine) <= turbines.size()) {
    t = GraphFmt("%ld", turbines[size_t(ch.turbine - 1)].ident);
  } else {
    int32_t lo = 0, hi = 0;
    for (size_t i = 0; i < turbines.size(); ++i) {
      lo = i ? std::min(lo, turbines[i].ident) : turbines[i].ident;
      hi = i ? std::max(hi, turbines[i].ident) : turbines[i].ident;
    }
    t = range(lo, hi);
  }
  ReplaceAll(s, "%h", h);
  ReplaceAll(s, "%w", w);
  ReplaceAll(s, "%t", t);
  ReplaceAll(s, "\\n", "\n");
  ReplaceAll(s, "\\t", "    ");
  return s;
}

// Codes are expanded last, over the joined text, so they also work in the run's title. The second
// sub-title has no default text and needs both of its switches.
std::string BuildShadeMainTitle(const QVGraphTitles& titles, const std::string& runTitle,
                                const CQVShadowCalc& calc, const ShadeGraphChoice& ch) {
  const std::string six(6, ' ');
  std::string s = six + (titles.MainCustom ? titles.Main : runTitle) + six;
  if (titles.Sub1Show) {
    std::string sub;
    if (titles.Sub1Custom) {
      sub = titles.Sub1;
    } else {
      const auto& houses = calc.m_Terrain.m_Houses;
      const auto& turbines = calc.m_Terrain.m_Turbines;
      const bool house = ch.house > 0 && size_t(ch.house) <= houses.size();
      const long ident = house ? houses[size_t(ch.house - 1)].ident : 0;
      sub = !house          ? "Shadow Times on All Houses from "
            : ch.window > 0 ? GraphFmt("Shadow Times on House %ld, Window %ld from ", ident, ch.window)
                            : GraphFmt("Shadow Times on House %ld, All Windows from ", ident);
      sub += ch.turbine > 0 && size_t(ch.turbine) <= turbines.size()
                 ? GraphFmt("Turbine %ld", turbines[size_t(ch.turbine - 1)].ident)
                 : "All Turbines";
    }
    s += "\n" + six + sub + six;
  }
  if (titles.Sub2Custom && titles.Sub2Show) s += "\n" + six + titles.Sub2 + six;
  return ExpandShadeTitleCodes(s, calc, ch);
}

std::string ShadeAxisTitle(const QVGraphTitles& titles, bool yAxis, const CQVShadowCalc& calc,
                           const ShadeGraphChoice& ch) {
  const std::string six(6, ' ');
  const bool custom = yAxis ? titles.YAxisCustom : titles.XAxisCustom;
  const std::string& own = yAxis ? titles.Yaxis : titles.XAxis;
  return ExpandShadeTitleCodes(six + (custom ? own : yAxis ? "Hour of the Day" : "Day of the Year") + six, calc,
                               ch);
}

// With a window chosen the step goes by windows and wraps at the ends; with window 0 it goes by
// houses and stops there. For counts 2 and 3, next from house 2, window 3 finds 4 above 3, sets
// window 1, and house 3 wraps to house 1.
void StepShadeWindow(const std::vector<int32_t>& counts, ShadeWindowStep step, int32_t& house, int32_t& window) {
  const auto n = static_cast<int32_t>(counts.size());
  if (house < 1 || house > n) return;
  auto count = [&counts](int32_t h) { return counts[size_t(h - 1)]; };
  // The first and last house with a window, where wrapping lands; both stay 0 when no house has
  // one.
  int32_t firstWith = 0, lastWith = 0;
  for (int32_t h = 1; h <= n; ++h)
    if (count(h) > 0) {
      if (!firstWith) firstWith = h;
      lastWith = h;
    }
  switch (step) {
    case ShadeWindowStep::Next:
      if (window > 0) {
        if (++window > count(house)) {
          window = 1;
          if (++house > n) house = firstWith ? firstWith : 1;
        }
      } else if (house < n) {
        ++house;
      }
      break;
    case ShadeWindowStep::Previous:
      if (window > 0) {
        if (--window < 1) {
          if (--house < 1) house = lastWith ? lastWith : n;
          window = count(house);
        }
      } else if (house > 1) {
        --house;
      }
      break;
    case ShadeWindowStep::First:
      if (window > 0) {
        house = firstWith ? firstWith : 1;
        window = 1;
      } else {
        house = 1;
      }
      break;
    case ShadeWindowStep::Last:
      if (window > 0) {
        house = lastWith ? lastWith : n;
        window = std::max(1, count(house));
      } else {
        house = n;
      }
      break;
  }
}

// Forward is refused on the last window of the last house, although StepShadeWindow itself would
// wrap from there.
bool CanStepShadeWindow(const std::vector<int32_t>& counts, bool forward, int32_t house, int32_t window) {
  const auto n = static_cast<int32_t>(counts.size());
  if (house < 1 || house > n) return false;
  if (forward) return window > 0 ? house != n || window != counts[size_t(house - 1)] : house != n;
  return window > 0 ? house != 1 || window != 1 : house != 1;
}
