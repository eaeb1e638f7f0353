/*
 * Turns a finished yield calculation into arrays and text lines for display, and checks a run
 * against its layout. BuildYieldResultArrays fills the rows for the dialog's choices, and
 * YieldResultsBody prints them, so both must be given the same calculation and choices. Tables
 * split by turbine take their single energies straight from the calculation instead of the arrays.
 * Run mode 1 is the stepping mode, in which the calculation's sectors serve as steps and the
 * choice of abscissa has no effect on the rows. Rows, sectors, turbines and roses are numbered
 * from 1 throughout.
 */
#include "yield/yieldresults.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/settings/graphtitles.h"
#include "datadocs/settings/qvrosedata.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/paths.h"
#include "yield/yieldlisting.h"

#include "datadocs/layout/location.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using qvdd::Fmt;

namespace {

// Cuts towards zero; callers that want rounding add 0.5 first.
long L(double v) { return static_cast<long>(v); }

// The identifier is the number users see, while i is the 1-based position in the layout. Without a
// layout it is 0.
int32_t Ident(const CLayout* turbines, int32_t i) { return turbines ? turbines->GetLocationIdent(i) : 0; }

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

// A loss comes out negative: 200 to 150 gives -25. The guard on a tiny or negative base avoids a
// division by zero.
float YieldChange(float before, float after) {
  if (before < 1.1920929e-7f) return 0.0f;
  return (after - before) * 100.0f / before;
}

// A stepped rose keeps one direction per entry in the start array, so that is returned as it is.
// Otherwise the sector's centre is taken, and a negative one is turned into the 0 to 360 range:
// -20 to 10 has the centre -5 and gives 355. An index outside the rose gives 0.
float YieldSectorDirection(const CQVRoseData& rose, int32_t i) {
  const size_t k = static_cast<size_t>(i - 1);
  if (i < 1 || k >= rose.m_sectorStart.size()) return 0.0f;
  if (rose.m_nStep || k >= rose.m_sectorEnd.size()) return rose.m_sectorStart[k];
  float centre = (rose.m_sectorStart[k] + rose.m_sectorEnd[k]) * 0.5f;
  if (centre < 0) centre += 360.0f;
  return centre;
}

float YieldStepSpeed(const CQVRoseData& rose, int32_t i) {
  const size_t k = static_cast<size_t>(i - 1);
  return i >= 1 && k < rose.m_binSpeed.size() ? rose.m_binSpeed[k] : 0.0f;
}

// The row count sizes the result arrays and bounds the printing loops. All turbines against
// direction gives a row per turbine, as that table lists turbines downwards and directions across.
int32_t YieldResultRows(const CQVYieldCalc& calc, const CQVYieldChoices& c) {
  if (calc.GetRunMode() == 1) return calc.GetSectorCount();
  switch (c.against) {
    case 0: return calc.GetTurbineCount();
    case 1: return c.selection == 2 ? calc.GetTurbineCount() : calc.GetSectorCount();
    default: return calc.GetStepCount();
  }
}

CQVYieldResultArrays BuildYieldResultArrays(const CQVYieldCalc& calc, const CQVRoseData& rose,
                                            const CLayout* turbines, const CQVYieldChoices& c) {
  CQVYieldResultArrays r;
  const bool stepping = calc.GetRunMode() == 1;
  const bool topo = calc.NoWakeYieldOn();
  const int32_t sectors = calc.GetSectorCount();
  r.rows = YieldResultRows(calc, c);
  // One element more than the rows, so that the 1-based row number is the index; element 0 stays 0
  // and is not printed.
  for (auto* v : {&r.x, &r.speed, &r.base, &r.net, &r.topo, &r.wake}) v->assign(size_t(r.rows) + 1, 0.0f);
  // The two percentages are chained, not both taken from the base: base 10, topographic 11 and net
  // 9.9 give +10 % for topography and -10 % for the wakes. The values are cut to float first, so
  // the percentages belong to the numbers held in the arrays.
  auto changes = [&](size_t i, double base, double top, double net) {
    r.base[i] = float(base);
    r.net[i] = float(net);
    r.topo[i] = YieldChange(float(base), float(top));
    r.wake[i] = YieldChange(float(top), float(net));
  };
  if (!stepping && c.against == 0) {
    for (int32_t n = 1; n <= r.rows; ++n) {
      double base = 0, top = 0;
      for (int32_t s = 1; s <= sectors; ++s) {
        base += calc.GetBaseEnergy(s, n);
        // With the no-wake yield off, the base stands in for it. The topographic change is then 0
        // and the whole difference to the net counts as wake change.
        top += topo ? calc.GetNoWakeEnergy(s, n) : calc.GetBaseEnergy(s, n);
      }
      r.x[size_t(n)] = float(Ident(turbines, n));
      changes(size_t(n), base, top, calc.GetTurbineEnergy(n));
    }
  } else if (!stepping && c.against == 2) {
    for (int32_t h = 1; h <= r.rows; ++h) {
      r.x[size_t(h)] = float(calc.GetStepDirection(h));
      changes(size_t(h), calc.GetStepBaseShare(h), calc.GetStepNoWakeEnergy(h), calc.GetStepEnergy(h));
    }
  } else if (c.selection == 2) {
    // Sector rows with the net total only; the table reads every turbine from the calculation.
    for (int32_t s = 1; s <= std::min(r.rows, sectors); ++s) {
      r.x[size_t(s)] = YieldSectorDirection(rose, s);
      if (stepping) r.speed[size_t(s)] = YieldStepSpeed(rose, s);
      r.net[size_t(s)] = float(calc.GetSectorEnergy(s));
    }
  } else {
    const int32_t n = c.turbine;
    double sb = 0, st = 0, sn = 0;
    for (int32_t s = 1; s <= r.rows; ++s) {
      r.x[size_t(s)] = YieldSectorDirection(rose, s);
      if (stepping) r.speed[size_t(s)] = YieldStepSpeed(rose, s);
      double base, top, net;
      // A single turbine is summed over its sectors here, for the total row of the listing. For
      // the total of all turbines the three sums stay 0 and the listing asks the calculation for
      // its totals.
      if (c.selection == 1) {
        base = calc.GetBaseEnergy(s, n);
        top = topo ? calc.GetNoWakeEnergy(s, n) : base;
        net = calc.GetEnergy(s, n);
        // Summed in floats, as the result arrays hold them.
        sb += float(base);
        st += float(top);
        sn += float(net);
      } else {
        base = calc.GetSectorBaseEnergy(s);
        top = topo ? calc.GetSectorNoWakeEnergy(s) : base;
        net = calc.GetSectorEnergy(s);
      }
      changes(size_t(s), base, top, net);
    }
    r.singleBase = float(sb);
    r.singleTopo = float(st);
    r.singleNet = float(sn);
  }
  return r;
}

std::vector<std::string> YieldResultsHeader(const CQVYieldData& run, const std::string& t) {
  std::string name = plat::FileNamePart(run.GetPathName());
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  std::vector<std::string> out{"Project  : " + run.GetProjectName(), "Run Name : " + name,
                               "Title    : " + run.m_header.Title};
  // The stamp is cut by fixed offsets: the eight characters from 12 come first, then the pieces of
  // two, three and four characters at 0, 3 and 7. The last character used is at offset 19, hence
  // the minimum length of 20; a shorter stamp leaves the time blank.
  out.push_back(t.size() >= 20 ? "Time     : " + t.substr(12, 8) + ", " + t.substr(0, 2) + " " + t.substr(3, 3) +
                                     " " + t.substr(7, 4)
                               : std::string("Time     : "));
  out.push_back(" ");
  return out;
}

std::string YieldListingTitle(const CQVYieldData& run, const CQVYieldCalc& calc, const CLayout* turbines,
                              const CQVYieldChoices& c, bool graph) {
  const QVGraphTitles* g = run.m_pGraphTitles;
  const bool stepping = calc.GetRunMode() == 1;
  const long ident = Ident(turbines, c.turbine);
  std::string title;
  // A custom main title goes before every built-in one, whatever the choices are.
  if (g && g->MainCustom) title = g->Main;
  else if (stepping)
    title = c.selection == 2   ? std::string("POWER OUTPUT OF EACH TURBINE")
            : c.selection == 1 ? Fmt("POWER OUTPUT OF TURBINE %ld", ident)
                               : std::string("TOTAL POWER OUTPUT");
  else if (c.against == 0)
    title = "TURBINE ENERGY YIELD";
  else
    title = c.selection == 2   ? std::string("ENERGY YIELD OF EACH TURBINE")
            : c.selection == 1 ? Fmt("ENERGY YIELD OF TURBINE %ld", ident)
                               : std::string("TOTAL ENERGY YIELD");
  if (graph && g) {
    if (g->Sub1Custom && g->Sub1Show) title += "      \n      " + g->Sub1;
    if (g->Sub2Custom && g->Sub2Show) title += "      \n      " + g->Sub2;
  }
  // The printed listing indents the title by 20 blanks, and only a graph gets the sub-titles. The
  // codes are replaced last, so they also work in custom titles and sub-titles.
  if (!graph) title = std::string(20, ' ') + title;
  return YieldReplaceTitleCodes(title, turbines, c);
}

std::string YieldReplaceTitleCodes(std::string title, const CLayout* turbines, const CQVYieldChoices& c) {
  const long ident = Ident(turbines, c.turbine);
  std::string idents;
  if (c.selection == 1) {
    idents = Fmt("%ld", ident);
  } else if (turbines && turbines->GetCount() > 0) {
    // The layout need not be sorted by identifier, so the whole list is searched: 7, 3, 12 gives
    // "3 to 12". One turbine, or equal identifiers, gives a single number, and an empty layout
    // removes the code from the title.
    long lo = Ident(turbines, 1), hi = lo;
    for (int i = 2; i <= turbines->GetCount(); ++i) {
      lo = std::min<long>(lo, Ident(turbines, i));
      hi = std::max<long>(hi, Ident(turbines, i));
    }
    idents = lo == hi ? Fmt("%ld", lo) : Fmt("%ld to %ld", lo, hi);
  }
  Replace(title, "%t", idents);
  // The searched text is a backslash followed by a letter, as typed by the user, not the control
  // character itself.
  Replace(title, "\\n", "\n");
  Replace(title, "\\t", "    ");
  return title;
}

std::vector<CListingItem> YieldRunDataItems(const CQVYieldData& run) {
  std::vector<CListingItem> out{{CListingItem::Line, "RUN DATA", {}, {}}};
  for (CListingItem& item : YieldListingBody(run)) out.push_back(std::move(item));
  return out;
}

std::vector<CListingItem> YieldResultsBody(const CQVYieldData& run, const CQVYieldCalc& calc,
                                           const CQVRoseData& rose, const CLayout* turbines,
                                           const CQVYieldChoices& c, const CQVYieldResultArrays& r,
                                           bool exportLines) {
  std::vector<CListingItem> out;
  if (c.includeRunData) out = YieldRunDataItems(run);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  line(YieldListingTitle(run, calc, turbines, c, false));
  out.push_back({CListingItem::TableOn, {}, {}, {}});
  const bool stepping = calc.GetRunMode() == 1;
  const int32_t T = calc.GetTurbineCount();
  // A negative row count is raised to 0 before the cast, which would otherwise turn it into a huge
  // unsigned number.
  const size_t rows = size_t(std::max(r.rows, 0));
  if (stepping && c.selection != 2) {
    line("  Wind   |Wind     |Base     |Topographic   |Wake      |Total");
    line("Direction|Speed    |Power      |Effects    |Losses     |Power");
    line("         |          |kW       |% Change    |% Loss      |kW");
    line("");
    for (size_t i = 1; i <= rows; ++i)
      line(Fmt("%8.2f|%6.2f|%9.1f|%11.2f|%11.2f|%11.1f", double(r.x[i]), double(r.speed[i]), double(r.base[i]),
               double(r.topo[i]), double(r.wake[i]), double(r.net[i])));
  } else if (stepping) {
    line("");
    line("  Wind |Wind |Turbine Identifier (Power Output in kW)");
    // Print lines hold ten turbines; an export takes all of them in one block. The lower limit of
    // 1 keeps the loop step positive when there are no turbines.
    const int32_t block = exportLines ? std::max(T, 1) : 10;
    std::string head;
    // With 23 turbines the heading takes three lines, for 1 to 10, 11 to 20 and 21 to 23. Just the
    // last one carries the total, and the later ones start with 12 blanks, the width of the
    // direction and speed columns. The step rows below are broken the same way, so that the
    // columns line up.
    for (int32_t first = 1; first <= T; first += block) {
      const int32_t last = std::min(T, first + block - 1);
      head = first == 1 ? "   Dir|Speed" : std::string(12, ' ');
      for (int32_t n = first; n <= last; ++n) head += Fmt("|%4d", Ident(turbines, n));
      if (last == T) head += "|  Total";
      line(head);
    }
    line("");
    for (size_t i = 1; i <= rows; ++i) {
      const int32_t s = int32_t(i);
      for (int32_t first = 1; first <= T; first += block) {
        const int32_t last = std::min(T, first + block - 1);
        std::string text = first == 1 ? Fmt("%6.1f|%5.2f", double(r.x[i]), double(r.speed[i])) : "      |     ";
        // Adding 0.5 before the cut rounds power to whole kW: 812.6 prints as 813.
        for (int32_t n = first; n <= last; ++n) text += Fmt("|%4ld", L(calc.GetEnergy(s, n) + 0.5));
        if (last == T) text += Fmt("|%7ld", L(double(r.net[i]) + 0.5));
        line(text);
      }
    }
  } else if (c.selection == 2) {
    line("");
    line("Turbine  |Wind Direction (Yield in MWh)");
    const int32_t sectors = calc.GetSectorCount();
    std::string head = " Ident";
    // Directions are rounded to whole degrees, so 22.5 is headed 23.
    for (int32_t s = 1; s <= sectors; ++s) head += Fmt("|%4d", int(YieldSectorDirection(rose, s) + 0.5f));
    line(head + " |Total");
    line("");
    for (int32_t n = 1; n <= T; ++n) {
      std::string text = Fmt("%6ld", long(Ident(turbines, n)));
      // The factor 1000 turns GWh into MWh, and the fraction is dropped here, not rounded: 3.4567
      // GWh prints as 3456. Printed sectors may therefore add up to a little less than the printed
      // total.
      for (int32_t s = 1; s <= sectors; ++s) text += Fmt("|%4ld", L(calc.GetEnergy(s, n) * 1000));
      line(text + Fmt("%7ld", L(calc.GetTurbineEnergy(n) * 1000)));
    }
  } else {
    line("  Wind        |Base     |Topographic   |Wake      |Total");
    if (c.against == 0) {
      line(" Turbine      |Yield      |Effects    |Losses     |Yield");
      line("Identifier     |GWh      |% Change    |% Loss      |GWh");
    } else {
      line("Direction     |Yield      |Effects    |Losses     |Yield");
      line("               |GWh      |% Change    |% Loss      |GWh");
    }
    line("");
    for (size_t i = 1; i <= rows; ++i) {
      const std::string first =
          c.against == 0 ? Fmt(" %7ld", L(double(r.x[i]) + 0.1)) : Fmt("%8.2f", double(r.x[i]));
      line(first + Fmt("|%11.4f|%11.2f|%11.2f|%11.4f", double(r.base[i]), double(r.topo[i]), double(r.wake[i]),
                       double(r.net[i])));
    }
    line("");
    float base, top, net;
    if (c.selection == 1) {
      base = r.singleBase;
      top = r.singleTopo;
      net = r.singleNet;
    } else {
      base = float(calc.GetTotalBaseEnergy());
      top = calc.NoWakeYieldOn() ? float(calc.GetTotalNoWakeEnergy()) : base;
      net = float(calc.GetTotalEnergy());
    }
    // The percentages of the total row are worked out again from the summed energies, since the
    // percentages of the rows cannot be added.
    line(Fmt("  Total |%11.4f|%11.2f|%11.2f|%11.4f", double(base), double(YieldChange(base, top)),
             double(YieldChange(top, net)), double(net)));
  }
  out.push_back({CListingItem::TableOff, {}, {}, {}});
  return out;
}

std::vector<std::string> YieldRunCheckMessages(const CQVYieldData& run, const CLayout* anemometers) {
  const long count = anemometers ? anemometers->GetCount() : 0;
  // A differing count ends the checks at once, because the comparison below pairs roses and
  // anemometers by position. Equal counts also mean that the layout exists whenever the loop runs,
  // as a missing one counts as 0.
  if (count != run.NoOfRoses) {
    char text[512];
    std::snprintf(text, sizeof text, "%s%ld%s\n%s%ld%s\n\n%s",
                  "The number of anemometer locations in the layout (", count, ") does not match",
                  "the number of wind rose locations in the energy yield run file (", long(run.NoOfRoses),
                  ").", "Please edit the run file or the layout.");
    return {text};
  }
  std::vector<std::string> out;
  for (int32_t i = 1; i <= run.NoOfRoses; ++i) {
    const size_t k = size_t(i - 1);
    const CLocation* a = anemometers->GetAt(i);
    const long e = k < run.m_east.size() ? run.m_east[k] : 0, n = k < run.m_north.size() ? run.m_north[k] : 0;
    const long ae = a ? a->m_nEasting : 0, an = a ? a->m_nNorthing : 0;
    // Positions must match exactly in both coordinates. Roses not selected for use are compared
    // too, and each mismatch adds its own message.
    if (a && e == ae && n == an) continue;
    char text[768];
    std::snprintf(text, sizeof text, "%s%ld%s\n%s\n\n%s%ld%s%ld%s\n%s%ld%s%ld%s\n\n%s", "Location ", long(i),
                  " for the wind rose location stored in the run file",
                  "and the anemometer location in the layout do not match.",
                  "The wind rose location in the run file is ", e, " east, ", n, " north.",
                  "The anemometer location in the layout is ", ae, " east, ", an, " north.",
                  "Please edit the run file or the layout.");
    out.push_back(text);
  }
  // The selection is looked at only when all positions agree, so this message does not appear
  // together with the others.
  if (out.empty() && run.NoOfRoses > 0) {
    int32_t used = 0;
    for (int32_t i = 0; i < run.NoOfRoses && size_t(i) < run.m_use.size(); ++i) used += run.m_use[size_t(i)] ? 1 : 0;
    if (used == 0) out.push_back("There are no wind roses selected for use in the run file");
  }
  return out;
}
