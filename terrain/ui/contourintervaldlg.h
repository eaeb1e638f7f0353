#pragma once
// "Contour Display" for contour data: the contour line settings alone (the line page's
// fields and checks, its controls renumbered). The caller sets the fields and reads them
// after OK; Grid set hides "Show all contour levels".
#include "platform/ui/dialogs/dialog.h"
#include "terrain/ui/contourlinecontrols.h"

#include <memory>

namespace qvdlg {

class CContourIntervalDlg : public plat::Dialog, public ContourLineFields {
public:
  explicit CContourIntervalDlg(QWidget* parent = nullptr);
  ~CContourIntervalDlg() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;

  std::unique_ptr<ContourLineControls> m_pControls;
};

}  // namespace qvdlg
