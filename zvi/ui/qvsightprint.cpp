#include "zvi/ui/qvsightprint.h"

#include "zvi/zvidata.h"

#include <utility>

CQvSightPrint::CQvSightPrint(plat::Document* document, QWidget* parent, const CZVIData* run,
                             const std::string& runName, CZVIVisibility points)
    : CListView(document, parent),
      m_pRun(run),
      m_strRunName(runName),
      m_Points(std::move(points)) {}

void CQvSightPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pRun) return;
  for (const std::string& line : SightReportHeader(*m_pRun, m_strRunName)) OutputLine(dc, line);
}

void CQvSightPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun) return;
  for (const CListingItem& item : SightReportBody(*m_pRun, m_Points)) {
    switch (item.kind) {
      case CListingItem::Line:
        OutputLine(dc, item.text);
        break;
      case CListingItem::Wrapped:
        OutputWrappedText(dc, item.text, item.firstPrefix, item.nextPrefix);
        break;
      case CListingItem::TableOn:
        m_bColumnSeparators = true;
        break;
      case CListingItem::TableOff:
        m_bColumnSeparators = false;
        break;
    }
  }
  m_bColumnSeparators = false;
}
