#pragma once
// "Relief": a page without controls; made with the contour display sheet but not shown.
#include "platform/ui/dialogs/propertysheet.h"

namespace qvdlg {

class CContourReliefPage : public plat::PropertyPage {
public:
  CContourReliefPage() : plat::PropertyPage("Relief") {}
};

}  // namespace qvdlg
