// The height page's cross check: the prompt, the files gathered in the multiple-selection
// dialog from the working folder, then the model's check over them.
#include "conversion/ui/xformsheet.h"
#include "conversion/xformcrosscheck.h"
#include "foundation/ui/mfiledialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <string>
#include <vector>

void CQvXformHeightPage::CrossCheckFiles(int32_t kind, int32_t afterConversion) {
  plat::MessageBox(XformCrossCheckPrompt(kind, afterConversion == 0), {}, plat::Buttons::Ok,
                   plat::Icon::Information);
  const std::string folder = plat::CurrentFolder();
  std::vector<std::string> files;
  bool closed;
  {
    qvdlg::CMFileDialog dlg(kind == 2 ? "Gridded data (*.GTR)|*.GTR||" : "Gridded data (*.GTH)|*.GTH||",
                            folder);
    dlg.m_pStrings = &files;
    dlg.DoModal();
    closed = dlg.m_bClosed;
  }
  plat::SetCurrentFolder(folder);
  if (!closed || files.size() < 2) return;
  XformCrossCheckFiles(kind, files);
}
