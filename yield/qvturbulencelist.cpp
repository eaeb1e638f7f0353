/*
 * Sorts the hours of a yield run's dump by rotor wind speed and turbulence intensity for the
 * listed turbines, and prints one of three figures per cell. GetData gathers hour-weighted sums in
 * local grids and builds the kept tables once the whole dump has been read, so a failed read
 * leaves no partial result. The kind and re-binning options shape the tables there, and Body reads
 * them again for its titles and formats, so a change of options needs a new GetData before
 * printing.
 */
#include "yield/qvturbulencelist.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/settings/qvyielddata.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/messagebox.h"
#include "yield/yielddumppass.h"
#include "yield/yieldrebin.h"
#include "yield/yieldresults.h"

#include <algorithm>

using qvdd::Fmt;

void CQVTurbulenceList::Reset() {
  m_nTurbines = m_nSpeeds = m_nBins = 0;
  m_lower.clear();
  m_upper.clear();
  m_centre.clear();
  m_tables.clear();
}

bool CQVTurbulenceList::InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CLayout* turbines) {
  Reset();
  m_pCalc = calc;
  m_pRun = run;
  m_pTurbines = turbines;
  if (!turbines) {
    plat::MessageBox("Could not locate TURBINES in the layout file\n\nCQVTurbulenceList::InitFiles()");
    return false;
  }
  return true;
}

float CQVTurbulenceList::Value(int32_t t, int32_t s, int32_t e) const {
  // After a refused GetData the turbulence bin count is 0, so this test returns before the empty
  // m_tables is indexed.
  if (t < 1 || t > m_nTurbines || s < 1 || s > m_nSpeeds || e < 1 || e > m_nBins) return 0.0f;
  const std::vector<float>& table = m_tables[size_t(t)];
  return table.empty() ? 0.0f : table[size_t(s) * size_t(m_nBins + 1) + size_t(e)];
}

bool CQVTurbulenceList::GetData() {
  Reset();
  if (!m_pCalc || !m_pRun) return false;
  const Options& o = m_options;
  m_nTurbines = std::max(m_pCalc->GetTurbineCount(), 0);
  m_nSpeeds = std::max(m_pCalc->GetBinCount(), 0);
  if (o.width <= 0 || o.maximum <= o.minimum || (o.oneTurbine && (o.turbineNumber < 1 || o.turbineNumber > m_nTurbines)))
    return false;
  // Rounded to the nearest whole number of bins, at least one: 8 to 30 by 2 gives 11. By 4 it
  // gives 5.5, rounded to 6, and the last upper edge is then 32, above the maximum.
  m_nBins = std::max(int32_t((o.maximum - o.minimum) / o.width + 0.5f), 1);
  const size_t S = size_t(m_nSpeeds), N = size_t(m_nBins), B = S, W = N + 1;
  for (auto* v : {&m_lower, &m_upper, &m_centre}) v->assign(N + 1, 0.0f);
  for (size_t e = 1; e <= N; ++e) {
    m_upper[e] = o.minimum + o.width * float(e);
    m_lower[e] = m_upper[e] - o.width;
    m_centre[e] = m_lower[e] + o.width * 0.5f;
  }
  const float half = m_pRun->BinWidth * 0.5f;
  std::vector<float> speedEdge(S + 1, 0.0f), centres(S);
  for (size_t s = 1; s <= S; ++s) {
    speedEdge[s] = float(m_pCalc->GetBinSpeed(int32_t(s))) + half;
    centres[s - 1] = float(m_pCalc->GetBinSpeed(int32_t(s)));
  }
  const size_t cells = (S + 1) * W;
  std::vector<std::vector<float>> speedSum(size_t(m_nTurbines) + 1), hours(size_t(m_nTurbines) + 1),
      turbSum(size_t(m_nTurbines) + 1);
  for (int32_t t = 1; t <= m_nTurbines; ++t)
    if (Listed(t))
      for (auto* v : {&speedSum, &hours, &turbSum}) (*v)[size_t(t)].assign(cells, 0.0f);
  const bool ok = ReadYieldDumpSteps(*m_pCalc, "CQVTurbulenceList::GetDataWT()", [&](int32_t, const std::vector<float>& rec) {
    for (int32_t t = 1; t <= m_nTurbines; ++t) {
      if (hours[size_t(t)].empty()) continue;
      // Of the turbine's six blocks, the first holds hours, the fifth rotor speed and the sixth
      // turbulence as a fraction, made a percentage below.
      const float* h = &rec[size_t(t - 1) * 6 * B];
      const float* speed = h + 4 * B;
      const float* turb = h + 5 * B;
      for (size_t k = 0; k < S; ++k) {
        const float ti = turb[k] * 100.0f;
        // Only upper edges are tested, so values outside the range are kept in the end bins. With
        // the default bins, 13% goes to bin 3 (12 to 14), 5% to bin 1 and 40% to bin 11.
        size_t i = N;
        for (size_t e = 1; e < N; ++e)
          if (m_upper[e] > ti) {
            i = e;
            break;
          }
        // The rotor speed is placed anew, whatever bin k it was stored under; with bins 1 wide
        // centred on 7 and 8, a speed of 7.6 goes to the bin of 8.
        size_t j = S;
        for (size_t s = 1; s < S; ++s)
          if (speed[k] < speedEdge[s]) {
            j = s;
            break;
          }
        speedSum[size_t(t)][j * W + i] += speed[k] * h[k];
        hours[size_t(t)][j * W + i] += h[k];
        turbSum[size_t(t)][j * W + i] += h[k] * ti;
      }
    }
    return true;
  });
  if (!ok) {
    Reset();
    return false;
  }
  m_tables.assign(size_t(m_nTurbines) + 1, {});
  for (int32_t t = 1; t <= m_nTurbines; ++t) {
    std::vector<float>& r = speedSum[size_t(t)];
    if (r.empty()) continue;
    std::vector<float>& bh = hours[size_t(t)];
    std::vector<float>& bt = turbSum[size_t(t)];
    // From here r holds mean speeds, while bh and bt stay sums. 10 hours at 7.8 and 30 at 8.2
    // average (78 + 246) / 40 = 8.1; a cell without hours gets 0.
    for (size_t c = 0; c < cells; ++c) r[c] = bh[c] > 0 ? r[c] / bh[c] : 0.0f;
    if (o.rebin >= 1) {
      for (size_t i = 1; i <= N; ++i) {
        std::vector<float> x(S), a(S), b(S);
        for (size_t s = 1; s <= S; ++s) {
          x[s - 1] = r[s * W + i];
          a[s - 1] = bh[s * W + i];
          b[s - 1] = bt[s * W + i];
        }
        // Hours and hours times turbulence are both re-binned from the same mean speeds, so that
        // their quotient below is still an hour-weighted mean.
        const std::vector<float> ra = YieldRebin(x, a, centres, m_pRun->BinWidth);
        const std::vector<float> rb = YieldRebin(x, b, centres, m_pRun->BinWidth);
        for (size_t s = 1; s <= S; ++s) {
          bh[s * W + i] = ra[s - 1];
          bt[s * W + i] = rb[s - 1];
        }
      }
    }
    std::vector<float> meanTurb(cells, 0.0f);
    // Taken after the speed re-binning, which changes both sums, and before the turbulence
    // re-binning, which needs these means as its positions.
    for (size_t c = 0; c < cells; ++c) meanTurb[c] = bh[c] > 0 ? bt[c] / bh[c] : 0.0f;
    if (o.rebin == 2) {
      const std::vector<float> tc(m_centre.begin() + 1, m_centre.end());
      for (size_t s = 1; s <= S; ++s) {
        // W is N + 1, so the range starts after the row's spare cell and ends before the next row.
        // Only the hours are rewritten in this step; the means stay as they are.
        const std::vector<float> x(meanTurb.begin() + long(s * W + 1), meanTurb.begin() + long(s * W + W));
        const std::vector<float> a(bh.begin() + long(s * W + 1), bh.begin() + long(s * W + W));
        const std::vector<float> ra = YieldRebin(x, a, tc, o.width);
        std::copy(ra.begin(), ra.end(), bh.begin() + long(s * W + 1));
      }
    }
    m_tables[size_t(t)] = o.kind == 0 ? bh : o.kind == 1 ? r : meanTurb;
  }
  return true;
}

int32_t CQVTurbulenceList::ListingLines() const {
  // Each table has five lines above its speed rows, and three introductory lines come first: 10
  // speeds for one turbine give 18.
  return (m_nSpeeds + 5) * (m_options.oneTurbine ? 1 : m_nTurbines) + 3;
}

std::vector<CListingItem> CQVTurbulenceList::Body() const {
  std::vector<CListingItem> out;
  if (!HasData()) return out;
  if (m_options.includeRunData && m_pRun) out = YieldRunDataItems(*m_pRun);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  line("The binning values of wind speed and turbulence");
  line("are those calculated at the turbine rotor.");
  line(m_options.rebin == 0   ? "The data has not been re-binned."
       : m_options.rebin == 1 ? "The data has been re-binned on wind speed."
                              : "The data has been re-binned on wind speed and turbulence.");
  const char* titles[3] = {"TOTAL BINNED HOURS FOR TURBINE", "AVERAGE WIND SPEED FOR TURBINE",
                           "AVERAGE TURBULENCE FOR TURBINE"};
  out.push_back({CListingItem::TableOn, {}, {}, {}});
  for (int32_t t = 1; t <= m_nTurbines; ++t) {
    if (m_tables[size_t(t)].empty()) continue;
    line("");
    line(Fmt("%s|%3ld", titles[std::clamp(m_options.kind, 0, 2)],
             long(m_pTurbines ? m_pTurbines->GetLocationIdent(t) : 0)));
    line("");
    line("  Wind |Turbulence Level (%)");
    std::string head = " Speed";
    for (int32_t e = 1; e <= m_nBins; ++e) head += Fmt("|%5.2f", double(m_centre[size_t(e)]));
    line(head);
    const char* format = m_options.kind == 0 ? "|%5.1f" : "|%5.2f";
    for (int32_t s = 1; s <= m_nSpeeds; ++s) {
      std::string text = Fmt("%6.2f", m_pCalc->GetBinSpeed(s));
      for (int32_t e = 1; e <= m_nBins; ++e) text += Fmt(format, double(Value(t, s, e)));
      line(text);
    }
  }
  out.push_back({CListingItem::TableOff, {}, {}, {}});
  return out;
}
