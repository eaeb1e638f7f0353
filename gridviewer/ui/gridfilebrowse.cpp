/*
 * Runs the file dialog on the caller's own list and hands back the filter entry only when
 * m_bClosed is set and the list is not empty.
 */
#include "gridviewer/ui/gridfilebrowse.h"

#include "gridviewer/meshgridfile.h"

#include "foundation/ui/mfiledialog.h"
#include "platform/paths.h"

void BrowseGridFiles(QWidget* parent, std::vector<std::string>& files, int32_t& filterIndex,
                     bool& roughness) {
  const std::string folder = plat::CurrentFolder();
  roughness = false;
  qvdlg::CMFileDialog dlg(kGridKindFilter, {}, parent);
  // The dialog gets a pointer, not a copy.
  dlg.m_pStrings = &files;
  dlg.m_nFilterIndex = filterIndex;
  dlg.DoModal();
  if (dlg.m_bClosed && !files.empty()) {
    filterIndex = dlg.m_nFilterIndex;
    roughness = filterIndex == 2;
  }
  plat::SetCurrentFolder(folder);
}
