/*
 * Sends prepared listing items to a list view in order, and separately asks for the format and
 * file name of a run's exported listing. Items either write text or switch the view's column
 * separators for the items after them.
 */
#include "foundation/ui/listingoutput.h"

#include "foundation/globalvars.h"
#include "foundation/ui/listview.h"
#include "platform/filechoice.h"
#include "platform/messagebox.h"
#include "platform/paths.h"

namespace {

void SetFolderFromTable(const char* key) {
  // A key without a folder leaves the working folder as it is.
  const std::string folder = GetGlobalVars().GetFolder(key);
  if (!folder.empty()) plat::SetCurrentFolder(folder);
}

}  // namespace

void OutputListingItems(CListView& view, plat::DC* dc, const std::vector<CListingItem>& items) {
  for (const CListingItem& item : items) {
    switch (item.kind) {
      case CListingItem::Line:
        view.OutputLine(dc, item.text);
        break;
      case CListingItem::Wrapped:
        view.OutputWrappedText(dc, item.text, item.firstPrefix, item.nextPrefix);
        break;
      case CListingItem::TableOn:
        view.m_bColumnSeparators = true;
        break;
      case CListingItem::TableOff:
        view.m_bColumnSeparators = false;
        break;
      case CListingItem::Raw: {
        const bool tabs = view.m_bTabDelimited;
        // The flag is off for this one line only; the view's own setting is put back afterwards.
        view.m_bTabDelimited = false;
        view.OutputLine(dc, item.text);
        view.m_bTabDelimited = tabs;
        break;
      }
      case CListingItem::Values: {
        const bool split = view.m_bSplitAtBlanks;
        view.m_bSplitAtBlanks = true;
        view.OutputLine(dc, item.text);
        view.m_bSplitAtBlanks = split;
        break;
      }
    }
  }
  // A table left open by the items must not put separators into later output.
  view.m_bColumnSeparators = false;
}

std::optional<std::string> ChooseRunListingFile(const std::string& runName,
                                                const std::string& extension, bool* tabs,
                                                const std::string& label,
                                                const std::string& subfolder) {
  *tabs = plat::MessageBox(
              "Do you want tab delimited text exported?\n\n"
              "(The default export format is space delimited)",
              {}, plat::Buttons::YesNo, plat::Icon::Question) == plat::IdYes;
  SetFolderFromTable("Module");
  plat::FileChoiceRequest request;
  request.kind = plat::FileChoiceRequest::Kind::Save;
  std::string name = plat::FileNamePart(runName);
  // Only the last extension goes: "run.v2.out" with extension "txt" suggests "run.v2.txt".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  request.initialName = name + "." + extension;
  request.initialFolder = plat::CurrentFolder();
  if (!subfolder.empty()) request.initialFolder = plat::JoinPath(request.initialFolder, subfolder);
  request.defaultExtension = extension;
  request.filter = label + "(*." + extension + ")|*." + extension + "|All  (*.*)|*.*||";
  request.mustExist = false;
  request.confirmOverwrite = true;
  auto path = plat::ChooseFile(request);
  // Also done after a cancel, so the working folder does not stay at the "Module" folder when a
  // "Project" folder is set.
  SetFolderFromTable("Project");
  return path;
}
