/*
 * Turns the per-step dump of a yield run into tables of power or energy by speed bin and direction
 * sector, then prints them. InitFiles stores borrowed pointers, TakeOptions settles the choice,
 * GetData makes the pass over the dump, and Body prints the tables through Value. The options have
 * to be settled before GetData; a later change of quantity would alter the headings but not the
 * figures. The calculation is read again while printing, for the bin speeds, so it has to stay
 * alive and unchanged.
 */
#include "yield/qvpowerlist.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/settings/qvrosedata.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/messagebox.h"
#include "yield/yielddumppass.h"
#include "yield/yieldresults.h"

#include <algorithm>

using qvdd::Fmt;

void CQVPowerList::Reset() {
  m_nTurbines = m_nSpeeds = m_nDirections = 0;
  m_lower.clear();
  m_upper.clear();
  m_centre.clear();
  m_tables.clear();
  m_farm.clear();
}

bool CQVPowerList::InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CQVRoseData* rose,
                             const CLayout* turbines) {
  Reset();
  m_pCalc = calc;
  m_pRun = run;
  m_pRose = rose;
  m_pTurbines = turbines;
  if (!turbines) {
    plat::MessageBox("Could not locate TURBINES in the layout file\n\nCQVPowerList::InitFiles()");
    return false;
  }
  return true;
}

void CQVPowerList::TakeOptions(const Options& o) {
  m_options = o;
  // The farm table adds up the listed turbines alone, so a one-turbine choice left on would make
  // the total that of a single turbine.
  if (m_options.total) m_options.oneTurbine = 0;
}

bool CQVPowerList::Listed(int32_t t) const {
  return !m_options.oneTurbine || t == m_options.turbineNumber;
}

int32_t CQVPowerList::DirectionBin(double direction) const {
  // The test is strict and looks at upper edges alone. With upper edges 30, 60 and 90, a direction
  // of 30 goes to bin 2, and 95 falls through to the last bin.
  for (int32_t i = 1; i < m_nDirections; ++i)
    if (m_upper[size_t(i)] > direction) return i;
  return m_nDirections;
}

float CQVPowerList::Value(int32_t t, int32_t s, int32_t d) const {
  if (s < 1 || s > m_nSpeeds || d < 1 || d > m_nDirections) return 0.0f;
  // Row and column 0 are spare, so that bins count from 1: with 12 sectors, speed bin 2 in sector
  // 3 is at 2 x 13 + 3 = 29.
  const size_t at = size_t(s) * size_t(m_nDirections + 1) + size_t(d);
  if (t == 0) return m_farm.empty() ? 0.0f : m_farm[at];
  if (t < 1 || t > m_nTurbines || m_tables[size_t(t)].empty()) return 0.0f;
  return m_tables[size_t(t)][at];
}

bool CQVPowerList::GetData() {
  Reset();
  if (!m_pCalc || !m_pRose) return false;
  m_nTurbines = std::max(m_pCalc->GetTurbineCount(), 0);
  m_nSpeeds = std::max(m_pCalc->GetBinCount(), 0);
  m_nDirections = std::max(m_pRose->NoOfSectors, 0);
  if (m_options.oneTurbine && (m_options.turbineNumber < 1 || m_options.turbineNumber > m_nTurbines)) {
    Reset();
    return false;
  }
  const size_t D = size_t(m_nDirections), S = size_t(m_nSpeeds), B = S;
  for (auto* v : {&m_lower, &m_upper, &m_centre}) v->assign(D + 1, 0.0f);
  for (size_t b = 1; b <= D && b <= m_pRose->m_sectorStart.size() && b <= m_pRose->m_sectorEnd.size(); ++b) {
    m_lower[b] = m_pRose->m_sectorStart[b - 1];
    m_upper[b] = m_pRose->m_sectorEnd[b - 1];
    m_centre[b] = (m_lower[b] + m_upper[b]) * 0.5f;
  }
  const size_t cells = (S + 1) * (D + 1);
  // An empty table marks a turbine that is not listed; the pass and the farm sum skip it.
  m_tables.assign(size_t(m_nTurbines) + 1, {});
  for (int32_t t = 1; t <= m_nTurbines; ++t)
    if (Listed(t)) m_tables[size_t(t)].assign(cells, 0.0f);
  std::vector<int32_t> steps(D + 1, 0);
  const bool power = m_options.quantity == 0;
  // Every listed turbine is filled from each step as the pass reaches it.
  const bool ok = ReadYieldDumpSteps(*m_pCalc, "CQVPowerList::GetDataWT()", [&](int32_t h, const std::vector<float>& rec) {
    const size_t i = size_t(DirectionBin(m_pCalc->GetStepDirection(h)));
    ++steps[i];
    for (int32_t t = 1; t <= m_nTurbines; ++t) {
      std::vector<float>& table = m_tables[size_t(t)];
      if (table.empty()) continue;
      // Each turbine takes six blocks of B floats in the record, hours first and energy second.
      // With 25 bins, turbine 3 starts at 2 x 6 x 25 = 300.
      const float* hours = &rec[size_t(t - 1) * 6 * B];
      const float* energy = hours + B;
      for (size_t s = 1; s <= S; ++s) {
        float& cell = table[s * (D + 1) + i];
        // The factors take the dump's energy as GWh: times 1000 it is MWh, added up over the
        // steps. For power, 0.003 GWh in 2 hours is 0.003 x 1000000 / 2 = 1500 kW; a bin without
        // hours is passed over to avoid dividing by zero.
        if (!power) cell += energy[s - 1] * 1000.0f;
        else if (hours[s - 1] > 0) cell += energy[s - 1] * 1000000.0f / hours[s - 1];
      }
    }
    return true;
  });
  if (!ok) {
    Reset();
    return false;
  }
  m_farm.assign(cells, 0.0f);
  for (int32_t t = 1; t <= m_nTurbines; ++t) {
    std::vector<float>& table = m_tables[size_t(t)];
    if (table.empty()) continue;
    // Power becomes a plain mean over the sector's steps, not weighted by hours: 1500 and 1300 kW
    // from two steps give 1400. Energy stays a sum.
    if (power)
      for (size_t i = 1; i <= D; ++i)
        if (steps[i] > 0)
          for (size_t s = 1; s <= S; ++s) table[s * (D + 1) + i] /= float(steps[i]);
    // kW becomes MW and MWh becomes GWh. This has to follow the averaging, as the farm's power is
    // the sum of the turbines' mean powers.
    for (size_t c = 0; c < cells; ++c) m_farm[c] += table[c] / 1000.0f;
  }
  return true;
}

int32_t CQVPowerList::ListingLines() const {
  // Each table has five lines above its speed rows, and two introductory lines come first: 10
  // speeds and 3 turbines give 15 x 3 + 2 = 47.
  const int32_t tables = !m_options.total && !m_options.oneTurbine ? m_nTurbines : 1;
  return (m_nSpeeds + 5) * tables + 2;
}

std::vector<CListingItem> CQVPowerList::Body() const {
  std::vector<CListingItem> out;
  if (!HasData()) return out;
  if (m_options.includeRunData && m_pRun) out = YieldRunDataItems(*m_pRun);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  line("The binning values of wind speed and direction");
  line("are those of the wind rose at anemometer height.");
  const bool power = m_options.quantity == 0;
  auto table = [&](int32_t t) {
    line("");
    if (t == 0)
      line(power ? "TOTAL POWER  (MW)  FOR WIND FARM" : "TOTAL ENERGY (GWH) FOR WIND FARM");
    else
      line(Fmt("%s|%3ld", power ? "POWER  (KW)  FOR TURBINE" : "ENERGY (MWH) FOR TURBINE",
               long(m_pTurbines ? m_pTurbines->GetLocationIdent(t) : 0)));
    line("");
    line("  Wind |Direction (degs)");
    std::string head = " Speed";
    for (int32_t d = 1; d <= m_nDirections; ++d) head += Fmt("|%5.1f", double(m_centre[size_t(d)]));
    line(head);
    const char* format = t != 0 && power ? "|%5.1f" : "|%5.3f";
    for (int32_t s = 1; s <= m_nSpeeds; ++s) {
      std::string text = Fmt("%6.2f", m_pCalc->GetBinSpeed(s));
      for (int32_t d = 1; d <= m_nDirections; ++d) text += Fmt(format, double(Value(t, s, d)));
      line(text);
    }
  };
  out.push_back({CListingItem::TableOn, {}, {}, {}});
  if (m_options.total) {
    table(0);
  } else {
    for (int32_t t = 1; t <= m_nTurbines; ++t)
      if (Listed(t)) table(t);
  }
  out.push_back({CListingItem::TableOff, {}, {}, {}});
  return out;
}
