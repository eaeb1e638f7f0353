#include "optimisation/ui/qvplaceprint.h"

#include "foundation/ui/listingoutput.h"
#include "optimisation/placerunlisting.h"

CQvPlacePrint::CQvPlacePrint(plat::Document* document, QWidget* parent, const CQVOptimData* run,
                             const std::vector<int32_t>* houseIds)
    : CListView(document, parent), m_pRun(run), m_pHouseIds(houseIds) {}

void CQvPlacePrint::PrintHeader(plat::DC* dc) {
  CListView::PrintHeader(dc);
  if (!m_pRun) return;
  for (const std::string& line : PlaceListingHeader(*m_pRun)) OutputLine(dc, line);
}

void CQvPlacePrint::PrintBody(plat::DC* dc) {
  CListView::PrintBody(dc);
  if (!m_pRun) return;
  static const std::vector<int32_t> kNone;
  OutputListingItems(*this, dc, PlaceListingBody(*m_pRun, m_pHouseIds ? *m_pHouseIds : kNone));
}
