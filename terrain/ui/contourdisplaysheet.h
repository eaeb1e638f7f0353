#pragma once
// "Contour Display": the Lines, Shading and Configuration pages of a grid's contour
// settings (the Relief page is made but not shown). The caller fills the pages' fields
// before DoModal and reads them after OK.
#include "platform/ui/dialogs/propertysheet.h"
#include "terrain/ui/contourconfigpage.h"
#include "terrain/ui/contourlinepage.h"
#include "terrain/ui/contourreliefpage.h"
#include "terrain/ui/contourshadepage.h"

namespace qvdlg {

// The pages, made before the sheet and destroyed after it.
struct ContourDisplayPages {
  CContourLinePage m_LinePage;
  CContourShadePage m_ShadePage;
  CContourReliefPage m_ReliefPage;
  CContourConfigPage m_ConfigPage;
};

class CContourDisplaySheet : public ContourDisplayPages, public plat::PropertySheet {
public:
  explicit CContourDisplaySheet(QWidget* parent = nullptr);

  // Runs the sheet. After OK, with a change to the configurations pending and a
  // PathContour, that path is stored as the user setting and the configurations are
  // written to it. Answers IdOk or IdCancel.
  int DoModal();
};

}  // namespace qvdlg
