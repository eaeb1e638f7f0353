/*
 * Lets the user pick a layout file and turns the choice into the text a run stores.
 * BrowseRunLayout sets the folder first, because the chooser opens on the current one.
 */
#include "toolbase/ui/layoutchoice.h"

#include "foundation/files/pathutil.h"
#include "foundation/ui/indexdialog.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

#include <cctype>

namespace {

// The cast to unsigned char is needed because std::toupper is undefined for negative values other
// than EOF.
std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

RunLayoutChooser LayoutIndexChooser(QWidget* parent) {
  return [parent]() -> std::optional<std::string> {
    qvdlg::CIndexDialog dlg("[QVLAYOUT]", "Layout data (*.QVL)|*.QVL|All (*.*)|*.*||",
                            "Wind Farm Layout Data Selection", "Index of layout data files",
                            plat::CurrentFolder(), CIndexFileList::kindText, parent);
    dlg.SetKindName("layout");
    if (dlg.DoModal() != plat::IdOk) return std::nullopt;
    return dlg.GetPathName();
  };
}

// An empty project folder skips the question, and the bare file name is returned.
std::string BrowseRunLayout(const RunLayoutChooser& choose, const std::string& projectFolder) {
  if (!projectFolder.empty()) plat::SetCurrentFolder(projectFolder);
  const std::string start = plat::CurrentFolder();
  std::string result;
  if (const auto chosen = choose ? choose() : std::nullopt) {
    const std::string folder = GetFolderPart(*chosen);
    // Case is ignored, so C:/Farm and c:/farm count as one folder.
    if (!projectFolder.empty() && Upper(folder) != Upper(projectFolder)) {
      if (plat::MessageBox(*chosen + " \n\nis not from the project folder - Continue?", {},
                           plat::Buttons::OkCancel, plat::Icon::Exclamation) == plat::IdOk)
        result = MakeRelativePath(projectFolder, *chosen);
    } else {
      result = GetFileNamePart(*chosen);
    }
  }
  // Undoes any folder change made while choosing; start was read after entering the project
  // folder.
  plat::SetCurrentFolder(start);
  return result;
}
