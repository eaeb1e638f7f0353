/*
 * Hosts the shared contour line controls as a sheet page, being itself their field store, and can
 * show its fields again after outside changes.
 */
#include "terrain/ui/contourlinepage.h"

namespace qvdlg {

CContourLinePage::CContourLinePage() : plat::PropertyPage("Lines") {
  const ContourLineControls::Ids ids{6001, 6002, 6009, 6010, 6005, 6006, 6004,
                                     6003, 6007, 6008, 6011, 6012, 6014};
  m_pControls = std::make_unique<ContourLineControls>(*this, *this, ids, false);
}

CContourLinePage::~CContourLinePage() = default;

bool CContourLinePage::OnInitDialog() {
  m_pControls->Open();
  m_bOpened = true;
  return true;
}

void CContourLinePage::DoDataExchange(plat::DataExchange* dx) {
  m_pControls->Exchange(dx, "Maximum must be greater than minimum");
}

void CContourLinePage::Refresh() {
  // Before opening there is nothing to redraw: OnInitDialog will load whatever the fields hold by
  // then.
  if (!m_bOpened) return;
  UpdateData(false);
  m_pControls->UpdateControls();
}

}  // namespace qvdlg
