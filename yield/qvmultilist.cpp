/*
 * Lays out the averaging of several wind roses as a text table, one row per turbine and one column
 * per anemometer. The three objects are borrowed, not owned, and have to outlive their use here;
 * no figures are kept, so Body reads the averaging object afresh. ListingLines and ListingWidth
 * work from the same counts as Body and have to change with its layout.
 */
#include "yield/qvmultilist.h"

#include "datadocs/keyio.h"
#include "yield/qvyieldave.h"
#include "yield/yieldresults.h"

#include <algorithm>

using qvdd::Fmt;

void CQVMultiList::InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CQVYieldAve* average) {
  m_pCalc = calc;
  m_pRun = run;
  m_pAverage = average;
}

void CQVMultiList::Reset() {
  m_pCalc = nullptr;
  m_pRun = nullptr;
  m_pAverage = nullptr;
}

bool CQVMultiList::GetData() const {
  return m_pAverage && m_pAverage->GetRoses() > 0 && m_pAverage->GetTurbines() > 0;
}

int32_t CQVMultiList::ListingLines() const {
  if (!GetData()) return 0;
  // The yield kinds add a blank line and a totals row to the two heading lines: 8 turbines give 10
  // lines of weightings or 12 of yields.
  return m_pAverage->GetTurbines() + (m_options.kind == 0 ? 2 : 4);
}

// The turbine column takes 10 characters; each anemometer and the closing column take 9 with their
// bar, so 3 roses give 10 + 27 + 9 = 46.
int32_t CQVMultiList::ListingWidth() const { return GetData() ? 9 * m_pAverage->GetRoses() + 19 : 0; }

std::vector<CListingItem> CQVMultiList::Body() const {
  std::vector<CListingItem> out;
  if (!GetData()) return out;
  if (m_options.includeRunData && m_pRun) out = YieldRunDataItems(*m_pRun);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  const CQVYieldAve& ave = *m_pAverage;
  const int32_t A = ave.GetRoses(), T = ave.GetTurbines();
  const int32_t kind = std::clamp(m_options.kind, 0, 2);
  out.push_back({CListingItem::TableOn, {}, {}, {}});
  std::string idents = "Identifier";
  for (int32_t a = 1; a <= A; ++a) idents += Fmt("|%8ld", long(ave.GetAnemometerIdent(a)));
  if (kind == 0) {
    line("  Turbine |Weighting for Anemometer Identifier");
    line(idents + "   |Total");
    for (int32_t t = 1; t <= T; ++t) {
      std::string text = Fmt("%7ld   ", long(ave.GetTurbineIdent(t)));
      double sum = 0;
      for (int32_t a = 1; a <= A; ++a) {
        text += Fmt("|%8.4f", ave.GetWeight(a, t));
        sum += ave.GetWeight(a, t);
      }
      line(text + Fmt("|%8.4f", sum));
    }
  } else {
    auto energy = [&](int32_t a, int32_t t) { return ave.GetRoseTotal(a, t, CQVYieldAve::kNet); };
    // The weighted sums come first because the grand total decides the decimals of the totals row.
    // Yields of 10 and 20 with weights 0.25 and 0.75 give 2.5 + 15 = 17.5 in the last column.
    std::vector<double> weighted(size_t(T) + 1, 0.0), column(size_t(A) + 1, 0.0);
    double grand = 0;
    for (int32_t t = 1; t <= T; ++t) {
      for (int32_t a = 1; a <= A; ++a) weighted[size_t(t)] += energy(a, t) * ave.GetWeight(a, t);
      grand += weighted[size_t(t)];
    }
    // Three decimals once the farm reaches 1000 GWh, so that the totals keep their width.
    auto total = [&](double v) { return grand < 1000.0 ? Fmt("|%8.4f", v) : Fmt("|%8.3f", v); };
    line(kind == 1 ? "  Turbine |Total Energy for Anemometer Identifier"
                   : "  Turbine |Weighted Energy for Anemometer Identifier");
    line(idents + (kind == 1 ? " |Average" : "   |Total"));
    for (int32_t t = 1; t <= T; ++t) {
      std::string text = Fmt("%7ld   ", long(ave.GetTurbineIdent(t)));
      for (int32_t a = 1; a <= A; ++a) {
        const double v = kind == 1 ? energy(a, t) : energy(a, t) * ave.GetWeight(a, t);
        column[size_t(a)] += v;
        text += Fmt("|%8.4f", v);
      }
      line(text + Fmt("|%8.4f", weighted[size_t(t)]));
    }
    line("");
    // For kind 1 the column totals are unweighted while the grand total adds the weighted
    // averages, so it is not the sum of the totals beside it.
    std::string text = "  Totals  ";
    for (int32_t a = 1; a <= A; ++a) text += total(column[size_t(a)]);
    line(text + total(grand));
  }
  out.push_back({CListingItem::TableOff, {}, {}, {}});
  return out;
}
