/*
 * Hosts the shared contour line controls in a dialog that is itself the field store, hence *this
 * passed as both dialog and fields.
 */
#include "terrain/ui/contourintervaldlg.h"

namespace qvdlg {

CContourIntervalDlg::CContourIntervalDlg(QWidget* parent)
    : plat::Dialog(parent, "Contour Display") {
  // Positional: the order must follow Ids, so 3629 is the minimum and 3625 the width.
  const ContourLineControls::Ids ids{3621, 3622, 3629, 3630, 3625, 3626, 3624,
                                     3623, 3627, 3628, 3631, 3632, 3634};
  m_pControls = std::make_unique<ContourLineControls>(*this, *this, ids, true);
  AddOkCancel();
}

CContourIntervalDlg::~CContourIntervalDlg() = default;

bool CContourIntervalDlg::OnInitDialog() {
  m_pControls->Open();
  return true;
}

void CContourIntervalDlg::DoDataExchange(plat::DataExchange* dx) {
  m_pControls->Exchange(dx, "Maximum must be greater tham minimum");
}

}  // namespace qvdlg
