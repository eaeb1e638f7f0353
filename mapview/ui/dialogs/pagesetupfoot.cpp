/*
 * Reuses the header page whole, with its own title, control ids and font caption.
 */
#include "mapview/ui/dialogs/pagesetupfoot.h"

namespace qvdlg {

CPageSetupFoot::CPageSetupFoot()
    : CPageSetupHead("Footer", {4098, 4095, 4096, 4097, 4099, "Select Footer Font"}) {}

}  // namespace qvdlg
