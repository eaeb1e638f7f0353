/*
 * Prints the run report by adding its header and body lines to those of the base list view;
 * without a run only the base output remains.
 */
#include "zvi/ui/qvsightprint.h"

#include "foundation/ui/listingoutput.h"
#include "zvi/zvidata.h"

#include <utility>

// The run is read when printing, not here, so it must outlive this view.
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
  OutputListingItems(*this, dc, SightReportBody(*m_pRun, m_Points));
}
