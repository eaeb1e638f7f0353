/*
 * Adds the run's header and body lines to what the base listing prints, in that order. Without a
 * run only the base class's output remains.
 */
#include "yield/ui/qvyieldprint.h"

#include "foundation/ui/listingoutput.h"
#include "yield/yieldlisting.h"

CQVYieldPrint::CQVYieldPrint(plat::Document* document, QWidget* parent, const CQVYieldData* run)
    : CListView(document, parent), m_pRun(run) {}

void CQVYieldPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pRun) return;
  for (const std::string& line : YieldListingHeader(*m_pRun)) OutputLine(dc, line);
}

void CQVYieldPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun) return;
  OutputListingItems(*this, dc, YieldListingBody(*m_pRun));
}
