#pragma once
// "Lines": the contour line page of the contour display sheet. The caller sets the fields
// (ContourLineFields) before the sheet runs and reads them after OK.
#include "platform/ui/dialogs/propertysheet.h"
#include "terrain/ui/contourlinecontrols.h"

#include <memory>

namespace qvdlg {

class CContourLinePage : public plat::PropertyPage, public ContourLineFields {
public:
  CContourLinePage();
  ~CContourLinePage() override;

  bool OnInitDialog() override;
  void DoDataExchange(plat::DataExchange* dx) override;
  // Shows the fields again once the page has been opened (a configuration was applied).
  void Refresh();
  bool IsOpened() const { return m_bOpened; }

  std::unique_ptr<ContourLineControls> m_pControls;

private:
  bool m_bOpened = false;
};

}  // namespace qvdlg
