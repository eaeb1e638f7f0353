#include "designer/ui/noise/qvhousenoiseprint.h"

#include "datadocs/keyio.h"
#include "datadocs/layout/layout.h"
#include "datadocs/layout/qvlayout.h"
#include "datadocs/settings/qvnoisedata.h"
#include "designer/layout/sortbyident.h"
#include "designer/noise/noiseresults.h"
#include "designer/ui/listings/listingblocks.h"

using qvdd::Fmt;

CQVHouseNoisePrint::CQVHouseNoisePrint() = default;

CQVHouseNoisePrint::CQVHouseNoisePrint(plat::Document* document, QWidget* parent,
                                       const std::string& fileName, const CQVNoiseData* data,
                                       CQVLayout* layout, CGridView* view,
                                       const CHouseNoiseResults* table, bool totalsOnly,
                                       bool includeSettings)
    : CListView(document, parent),
      m_strFileName(fileName),
      m_pData(data),
      m_pLayout(layout),
      m_pView(view),
      m_pTable(table),
      m_bTotalsOnly(totalsOnly),
      m_bIncludeSettings(includeSettings && data) {}

int32_t CQVHouseNoisePrint::ExpectedLines() const {
  const CLayout* h = m_pLayout ? m_pLayout->FindLayout("HOUSES") : nullptr;
  const CLayout* t = m_pLayout ? m_pLayout->FindLayout("TURBINES") : nullptr;
  const int32_t houses = h ? h->GetCount() : 0, turbines = t ? t->GetCount() : 0;
  int32_t total = m_bTotalsOnly ? houses + 2 : houses * (turbines + 7);
  if (m_bIncludeSettings) total += 44 + HeaderTextLines(m_pData->m_header);
  return total;
}

void CQVHouseNoisePrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  OutputLayoutHeading(*this, dc, m_pLayout);
}

void CQVHouseNoisePrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (m_bIncludeSettings) PrintNoiseFileInfo(dc);
  const CLayout* h = m_pLayout ? m_pLayout->FindLayout("HOUSES") : nullptr;
  m_bColumnSeparators = true;
  bool first = true;
  for (int p : SortByIdent(h)) {
    const float* levels = m_pTable ? m_pTable->GetHouse(p) : nullptr;
    if (!levels) continue;  // a house added since the run has no level
    if (!m_bTotalsOnly || first) {
      OutputLine(dc, "");
      OutputLine(dc, "  House ID    |Easting   |Northing |Altitude |Noise (db)");
    }
    first = false;
    const CLocation* r = h->GetAt(p);
    OutputLine(
        dc, Fmt("%10ld|%11ld|%11ld|%9ld|%9.2f", long(r->m_nIdent), long(r->m_nEasting),
                long(r->m_nNorthing), long(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing)),
                double(levels[0])));
    if (!m_bTotalsOnly) PrintTurbineBlock(dc, p);
    if (m_nLineCount >= m_nLastLine) break;
  }
  m_bColumnSeparators = false;
}

void CQVHouseNoisePrint::PrintTurbineBlock(plat::DC* dc, int p) {
  const CLayout* t = m_pLayout ? m_pLayout->FindLayout("TURBINES") : nullptr;
  if (!t || t->GetCount() < 1 || !m_pTable) return;
  const float* levels = m_pTable->GetHouse(p);
  if (!levels) return;
  const size_t known = m_pTable->m_levels[size_t(p - 1)].size();
  OutputLine(dc, "");
  OutputLine(dc, "Noise Level from Individual Turbines");
  OutputLine(dc, "");
  OutputLine(dc, "Turbine ID    |Easting   |Northing |Altitude |Noise (db)");
  for (int k : SortByIdent(t)) {
    if (size_t(k) >= known) continue;  // a turbine added since the run
    const CLocation* r = t->GetAt(k);
    OutputLine(
        dc, Fmt("%10ld|%11ld|%11ld|%9ld|%9.2f", long(r->m_nIdent), long(r->m_nEasting),
                long(r->m_nNorthing), long(ListingAltitude(m_pView, r->m_nEasting, r->m_nNorthing)),
                double(levels[k])));
    if (m_nLineCount >= m_nLastLine) break;
  }
}

void CQVHouseNoisePrint::PrintNoiseFileInfo(plat::DC* dc) {
  if (!m_pData) return;
  OutputLine(dc, "Noise data file name      : " + m_strFileName);
  OutputFileInfoLines(*this, dc, m_pData->m_header);
  OutputLine(dc, "");
  PrintNoiseSettings(dc);
}

void CQVHouseNoisePrint::PrintNoiseSettings(plat::DC* dc) {
  if (m_pData) OutputNoiseSettings(*this, dc, *m_pData);
}
