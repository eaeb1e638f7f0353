/*
 * Prints a flicker run's data listing, adding the run's header and body lines after whatever the
 * base listing prints.
 */
#include "flicker/ui/qvshadeprint.h"

#include "flicker/flickerlisting.h"
#include "foundation/ui/listingoutput.h"

CQvShadePrint::CQvShadePrint(plat::Document* document, QWidget* parent, const CFlikData* run,
                             std::string runFileName)
    : CListView(document, parent), m_pRun(run), m_strRunFileName(std::move(runFileName)) {}

void CQvShadePrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  // With no run, the base's output stands alone; PrintBody keeps the same rule.
  if (!m_pRun) return;
  for (const std::string& line : ShadeListingHeader(*m_pRun, m_strRunFileName)) OutputLine(dc, line);
}

void CQvShadePrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun) return;
  OutputListingItems(*this, dc, ShadeListingBody(*m_pRun));
}
