/*
 * Builds a wind rose for each listed turbine from a yield run's dump and prints either the full
 * hour tables or a summary line per turbine. GetData sums hours and hour-weighted speeds by rotor
 * speed bin and sector, re-bins them onto the run's speed bins and puts them into new rose objects
 * that the list owns and can save as files. InitFiles has to come first; its pointers are
 * borrowed, and the calculation and layout are read again while printing. The roses are made after
 * a complete pass, so a failed one leaves none.
 */
#include "yield/qvwindlist.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/settings/qvyielddata.h"
#include "datadocs/turbines/wturbdata.h"
#include "datadocs/turbines/wturblist.h"
#include "designer/yield/qvyieldcalc.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "yield/yielddumppass.h"
#include "yield/yieldrebin.h"
#include "yield/yieldresults.h"

#include <algorithm>

using qvdd::Fmt;

namespace {

std::string RunName(const CQVYieldData& run) {
  std::string name = plat::FileNamePart(run.GetPathName());
  // Only the last extension goes: "Site.v2.abc" gives "Site.v2".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

void CQVWindList::Reset() {
  m_nTurbines = m_nBins = m_nSectors = 0;
  m_centre.clear();
  m_roses.clear();
}

bool CQVWindList::InitFiles(const CQVYieldCalc* calc, const CQVYieldData* run, const CQVRoseData* rose,
                            const CLayout* turbines, const CWTurbList* types) {
  Reset();
  m_pCalc = calc;
  m_pRun = run;
  m_pRose = rose;
  m_pTurbines = turbines;
  m_pTypes = types;
  if (!turbines) {
    plat::MessageBox("Could not locate TURBINES in the layout file\n\nCQVWindList::InitFiles()");
    return false;
  }
  return true;
}

int32_t CQVWindList::Ident(int32_t t) const { return m_pTurbines ? m_pTurbines->GetLocationIdent(t) : 0; }

const CQVRoseData* CQVWindList::Rose(int32_t t) const {
  // Null for a number out of range and for a turbine that is not listed, whose slot stays empty;
  // callers have to test for it.
  return t >= 1 && size_t(t) < m_roses.size() ? m_roses[size_t(t)].get() : nullptr;
}

std::string CQVWindList::RosePath(int32_t t) const {
  const std::string folder = plat::FolderPart(m_pRun->GetPathName());
  // The identifier is padded to three digits: run Site and identifier 7 give Site007.QVR in the
  // Results folder beside the run. m_pRun has to be set.
  return plat::JoinPath(plat::JoinPath(folder, "Results"), RunName(*m_pRun) + Fmt("%03ld.QVR", long(Ident(t))));
}

bool CQVWindList::GetData() {
  Reset();
  if (!m_pCalc || !m_pRun || !m_pRose) return false;
  m_nTurbines = std::max(m_pCalc->GetTurbineCount(), 0);
  m_nBins = std::max(m_pCalc->GetBinCount(), 0);
  m_nSectors = std::max(m_pRose->NoOfSectors, 0);
  if (m_options.oneTurbine && (m_options.turbineNumber < 1 || m_options.turbineNumber > m_nTurbines)) return false;
  const size_t S = size_t(m_nBins), D = size_t(m_nSectors), B = S, W = D + 1;
  m_centre.assign(D + 1, 0.0f);
  std::vector<float> ends(D + 1, 0.0f);
  for (size_t d = 1; d <= D && d <= m_pRose->m_sectorStart.size() && d <= m_pRose->m_sectorEnd.size(); ++d) {
    ends[d] = m_pRose->m_sectorEnd[d - 1];
    m_centre[d] = (m_pRose->m_sectorStart[d - 1] + ends[d]) * 0.5f;
  }
  const float half = m_pRun->BinWidth * 0.5f;
  std::vector<float> upper(S + 1, 0.0f), centres(S);
  for (size_t s = 1; s <= S; ++s) {
    centres[s - 1] = float(m_pCalc->GetBinSpeed(int32_t(s)));
    upper[s] = centres[s - 1] + half;
  }
  auto listed = [&](int32_t t) { return !m_options.oneTurbine || t == m_options.turbineNumber; };
  std::vector<std::vector<float>> speedSum(size_t(m_nTurbines) + 1), hours(size_t(m_nTurbines) + 1);
  for (int32_t t = 1; t <= m_nTurbines; ++t)
    if (listed(t)) {
      speedSum[size_t(t)].assign((S + 1) * W, 0.0f);
      hours[size_t(t)].assign((S + 1) * W, 0.0f);
    }
  const bool ok = ReadYieldDumpSteps(*m_pCalc, "CQVWindList::GetDataWT()", [&](int32_t h, const std::vector<float>& rec) {
    const double direction = m_pCalc->GetStepDirection(h);
    // The last sector takes whatever the loop does not place. The test is strict: with ends 30, 60
    // and 90, a direction of 30 goes to sector 2 and 95 to sector 3.
    size_t sector = D;
    for (size_t d = 1; d < D; ++d)
      if (ends[d] > direction) {
        sector = d;
        break;
      }
    for (int32_t t = 1; t <= m_nTurbines; ++t) {
      if (hours[size_t(t)].empty()) continue;
      const float* hr = &rec[size_t(t - 1) * 6 * B];
      const float* speed = hr + 4 * B;
      for (size_t n = 0; n < S; ++n) {
        // The rotor speed picks the row, not the bin n it was stored under; speeds at or above the
        // last edge tested go to the last bin.
        size_t j = S;
        for (size_t s = 1; s < S; ++s)
          if (speed[n] < upper[s]) {
            j = s;
            break;
          }
        speedSum[size_t(t)][j * W + sector] += speed[n] * hr[n];
        hours[size_t(t)][j * W + sector] += hr[n];
      }
    }
    return true;
  });
  if (!ok) return false;
  m_roses.resize(size_t(m_nTurbines) + 1);
  for (int32_t t = 1; t <= m_nTurbines; ++t) {
    if (hours[size_t(t)].empty()) continue;
    auto rose = std::make_unique<CQVRoseData>(nullptr);
    // The arrays written below are indexed without a size check, so this call has to come first
    // with the sector and bin counts. The edges, hours and bin speeds are then replaced by the
    // turbine's own.
    rose->CreateFromParameters(3, 3, 8760, m_nSectors, 0.1f, 1, 0.0f, 8.0f, 9.027f, 2.0f, m_nBins);
    rose->HoursInYear = 8760;
    rose->BinPosition = 1;
    // The hub height becomes the reference height; without turbine types, or without a positive
    // hub height, the height set at creation stays.
    if (m_pTypes) {
      const CWTurbData* type = m_pTypes->GetTurbineData(t);
      if (type && type->m_fHubHeight > 0) rose->ReferenceHeight = type->m_fHubHeight;
    }
    rose->SetProjectName(m_pRun->GetProjectName());
    for (size_t d = 1; d <= D; ++d) {
      rose->m_sectorStart[d - 1] = m_pRose->m_sectorStart[d - 1];
      rose->m_sectorEnd[d - 1] = m_pRose->m_sectorEnd[d - 1];
      std::vector<float> x(S), w(S);
      for (size_t s = 1; s <= S; ++s) {
        const float hr = hours[size_t(t)][s * W + d];
        // A cell without hours enters the re-binning with speed 0 and weight 0, which avoids
        // dividing by zero.
        x[s - 1] = hr > 0 ? speedSum[size_t(t)][s * W + d] / hr : 0.0f;
        w[s - 1] = hr;
      }
      const std::vector<float> binned = YieldRebin(x, w, centres, m_pRun->BinWidth);
      // The rose's table runs sector by sector from 0, unlike the working grids, which run speed
      // by speed from 1: with 25 bins, the first bin of sector 2 is element 25.
      for (size_t s = 0; s < S; ++s) rose->m_table[(d - 1) * S + s] = binned[s];
    }
    for (size_t s = 0; s < S; ++s) rose->m_binSpeed[s] = centres[s];
    // Called once the table, edges and speeds are in place, so that it works from the turbine's
    // values and not from those set at creation.
    rose->CalcSpeedDistribution();
    rose->m_header.Title = Fmt("%s%ld", "Distribution for Turbine Identifier ", long(Ident(t)));
    rose->m_header.Author = Fmt("%s%s", "Energy Yield Run ", RunName(*m_pRun).c_str());
    if (m_options.createFiles) {
      const std::string path = RosePath(t);
      plat::CreateFolders(plat::FolderPart(path));
      // A failed save is reported and the loop goes on, so the rose is still listed. Saving has to
      // come before the move below, which leaves rose null.
      if (!rose->OnSaveDocument(path, true)) plat::MessageBox("Could not save rose file " + path);
    }
    m_roses[size_t(t)] = std::move(rose);
  }
  // Writing files is a one-time request: the next GetData writes none unless it is set again. A
  // failed pass returns earlier and leaves it set.
  m_options.createFiles = 0;
  return true;
}

int32_t CQVWindList::ListingLines() const {
  const int32_t tables = m_options.oneTurbine ? 1 : m_nTurbines;
  // The summary has two heading lines and a line per turbine. Otherwise each table has seven lines
  // above its speed rows and two introductory lines come first: 10 speeds and 3 turbines give 17 x
  // 3 + 2 = 53.
  if (m_options.summary) return tables + 2;
  return (m_nBins + 7) * tables + 2;
}

std::vector<CListingItem> CQVWindList::Body() const {
  std::vector<CListingItem> out;
  if (!HasData()) return out;
  if (m_options.includeRunData && m_pRun) out = YieldRunDataItems(*m_pRun);
  auto line = [&](std::string text) { out.push_back({CListingItem::Line, std::move(text), {}, {}}); };
  out.push_back({CListingItem::TableOn, {}, {}, {}});
  if (m_options.summary) {
    line("  Turbine |Mean Wind  |Weibull  |Weibull");
    line("Identifier    |Speed    |Scale    |Shape");
    for (int32_t t = 1; t <= m_nTurbines; ++t)
      if (const CQVRoseData* r = Rose(t))
        line(Fmt("%7ld|%12.3f|%9.3f|%9.3f", long(Ident(t)), double(r->m_fOverallMean), double(r->m_fOverallScale),
                 double(r->m_fOverallShape)));
  } else {
    line("The binning values of wind speed");
    line("are those calculated at the turbine rotor.");
    for (int32_t t = 1; t <= m_nTurbines; ++t) {
      const CQVRoseData* r = Rose(t);
      if (!r) continue;
      line("");
      line(Fmt("%s|%3ld", "TOTAL BINNED HOURS FOR TURBINE", long(Ident(t))));
      line("");
      line(Fmt("%s|%7.3f|%s|%7.3f|%s|%6.3f", "Overall mean wind speed", double(r->m_fOverallMean), "  Weibull scale",
               double(r->m_fOverallScale), "  shape", double(r->m_fOverallShape)));
      line("");
      line("  Wind |Direction (degs)");
      std::string head = " Speed";
      for (int32_t d = 1; d <= m_nSectors; ++d) head += Fmt("|%5.1f", double(m_centre[size_t(d)]));
      line(head);
      for (int32_t s = 1; s <= m_nBins; ++s) {
        std::string text = Fmt("%6.2f", m_pCalc->GetBinSpeed(s));
        for (int32_t d = 1; d <= m_nSectors; ++d)
          text += Fmt("|%5.1f", double(r->m_table[size_t(d - 1) * size_t(m_nBins) + size_t(s - 1)]));
        line(text);
      }
    }
  }
  out.push_back({CListingItem::TableOff, {}, {}, {}});
  return out;
}
