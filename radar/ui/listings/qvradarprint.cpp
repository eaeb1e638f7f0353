/*
 * Supplies the run report's text to the list view: the view calls for a header and a body, and
 * each is fetched from the report functions and written line by line or item by item.
 */
#include "radar/ui/listings/qvradarprint.h"

#include "radar/radardata.h"
#include "radar/radarreport.h"
#include "foundation/ui/listingoutput.h"

#include <utility>

CQVRadarPrint::CQVRadarPrint(plat::Document* document, QWidget* parent, const CRadarData* run,
                             const std::string& runName, CRadarPointCounts points)
    : CListView(document, parent),
      m_pRun(run),
      m_strRunName(runName),
      m_Points(std::move(points)) {}

// The base class's part comes first; without a run it is all that is output.
void CQVRadarPrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pRun) return;
  for (const std::string& line : RunReportHeader(*m_pRun, m_strRunName)) OutputLine(dc, line);
}

void CQVRadarPrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun) return;
  OutputListingItems(*this, dc, RunReportBody(*m_pRun, m_Points));
}
