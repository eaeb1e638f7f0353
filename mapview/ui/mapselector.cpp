#include "mapview/ui/mapselector.h"

#include "foundation/dibworld.h"
#include "foundation/maplist.h"
#include "mapview/dialogs/mapgroupdlg.h"
#include "mapview/mapcheck.h"
#include "mapview/ui/mapselectdlg.h"
#include "platform/messagebox.h"

namespace qvdlg {

int32_t CMapSelector::SelectMaps(std::vector<std::string>& result) {
  if (!m_bUseMapArchive) {
    SelectSingleMap(result);
    return static_cast<int32_t>(result.size());
  }
  CMapSelectDlg dialog(m_pParent);
  dialog.m_bGroupsOffered = m_bGroupsOffered;
  for (const auto& group : m_groups)
    if (group) dialog.m_groupNames.push_back(group->m_name);
  if (dialog.DoModal() != plat::IdOk) return static_cast<int32_t>(result.size());
  switch (dialog.m_nMode) {
    case 0:
      SelectSingleMap(result);
      break;
    case 1:
      SelectMultipleMaps(result);
      break;
    case 2:
      if (dialog.m_nGroup >= 0 && dialog.m_nGroup < static_cast<int32_t>(m_groups.size()) &&
          m_groups[static_cast<size_t>(dialog.m_nGroup)]) {
        for (const std::string& file : m_groups[static_cast<size_t>(dialog.m_nGroup)]->GetFiles())
          result.push_back(file);
      }
      break;
    default:
      break;
  }
  return static_cast<int32_t>(result.size());
}

bool CMapSelector::SelectSingleMap(std::vector<std::string>& result) {
  CDIBWorld image;
  const std::string chosen = image.SelectImportFile(nullptr, nullptr);
  if (image.m_nError) plat::MessageBox(image.GetErrorMessage());
  result.clear();
  if (chosen.empty()) return false;
  CMapCheck check;
  std::string message;
  if (!check.IsOK(chosen, message, false)) {
    if (!message.empty()) plat::MessageBox(message);
    return false;
  }
  result.push_back(chosen);
  return true;
}

int32_t CMapSelector::SelectMultipleMaps(std::vector<std::string>& result) {
  CMapGroupDlg dialog(m_pParent);
  dialog.SetMapList(result);
  if (dialog.DoModal() != plat::IdOk) {
    result.clear();
    return 0;
  }
  dialog.GetMapList(result);
  return static_cast<int32_t>(result.size());
}

}  // namespace qvdlg
