#pragma once
// "Footer", a page of the page set-up: the header page's fields for the foot of the page.
#include "mapview/ui/dialogs/pagesetuphead.h"

namespace qvdlg {

class CPageSetupFoot : public CPageSetupHead {
public:
  CPageSetupFoot();
};

}  // namespace qvdlg
