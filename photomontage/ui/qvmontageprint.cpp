/*
 * Prints the run's listing by letting the base list view put out its own header and body first and
 * then adding the heading lines and items built from the run data; without a run only the base
 * parts appear.
 */
#include "photomontage/ui/qvmontageprint.h"

#include "foundation/ui/listingoutput.h"
#include "photomontage/data/qvmontagedata.h"
#include "photomontage/data/qvmontagelisting.h"

CQvMontagePrint::CQvMontagePrint(plat::Document* document, QWidget* parent,
                                 const CQvMontageData* run, const std::string& runName)
    : CListView(document, parent), m_pRun(run), m_strRunName(runName) {}

void CQvMontagePrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pRun) return;
  for (const std::string& line : MontageListingHeading(*m_pRun, m_strRunName)) OutputLine(dc, line);
}

void CQvMontagePrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun) return;
  OutputListingItems(*this, dc, MontageListingBody(*m_pRun));
}
