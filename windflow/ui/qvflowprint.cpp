/*
 * Feeds a run's listing into the CListView print hooks: each override calls the base version
 * first, then adds the run's header or body lines, or nothing more when the run is null.
 */
#include "windflow/ui/qvflowprint.h"

#include "foundation/ui/listingoutput.h"
#include "windflow/flowlisting.h"

CQVFlowPrint::CQVFlowPrint(plat::Document* document, QWidget* parent, const CQVFlowData* run)
    : CListView(document, parent), m_pRun(run) {}

void CQVFlowPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pRun) return;
  for (const std::string& line : FlowListingHeader(*m_pRun)) OutputLine(dc, line);
}

void CQVFlowPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun) return;
  OutputListingItems(*this, dc, FlowListingBody(*m_pRun));
}
