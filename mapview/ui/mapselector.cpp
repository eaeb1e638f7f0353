/*
 * Gets background map files from the user, hands them to a view and reports the region they cover.
 * SelectAndOpenBackgroundMaps copies the archive setting to the view and to a CMapSelector, whose
 * SelectMaps leads to one file, the map group dialog or a project group. The view's
 * m_bMapArchiveMode then decides how the files are opened, and later how GetBackgroundRegion finds
 * the extent.
 */
#include "mapview/ui/mapselector.h"

#include "foundation/errors/errorlist.h"
#include "foundation/globalvars.h"
#include "foundation/images/dibworld.h"
#include "foundation/images/maplist.h"
#include "mapdata/archive/mapcontrol.h"
#include "mapdata/archive/mapdisplay.h"
#include "mapview/ui/dialogs/mapgroupdlg.h"
#include "mapview/mapcheck.h"
#include "mapview/ui/mapselectdlg.h"
#include "mapview/ui/mapview.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>

namespace qvdlg {

bool SelectAndOpenBackgroundMaps(CMapView& view, const CMapSelector::Groups* projectGroups) {
  view.m_bMapArchiveMode = GetGlobalVars().UseMapArchive ? 1 : 0;
  CMapSelector selector(view.GetWidget());
  selector.m_bUseMapArchive = view.m_bMapArchiveMode;
  if (projectGroups) selector.SetProjectGroups(*projectGroups);
  std::vector<std::string> files;
  // Leaving on an empty list also makes files.front() below valid.
  if (selector.SelectMaps(files) == 0) return false;
  if (view.m_bMapArchiveMode) {
    smrt::ref_ptr<qvma::MapList> group = new qvma::MapList("Default", 1, 1, 0, 50000);
    if (!group->AddMaps(files, false)) {
      plat::MessageBox(GetErrorBaseText(group->m_error));
      return false;
    }
    view.OpenMapGroupImages({group});
  } else {
    view.OpenBackgroundMap(files.front());
  }
  return true;
}

bool GetBackgroundRegion(CMapView& view, int32_t& west, int32_t& south, int32_t& east,
                         int32_t& north) {
  if (!view.m_bBackgroundLoaded) return false;
  if (view.m_bMapArchiveMode && view.m_pMapControl && view.m_pMapControl->GetDisplay()) {
    const qv::GeoRegion& extent = view.m_pMapControl->GetDisplay()->ComputeExtent();
    // Floor and ceil round outwards for negative coordinates too: -250 becomes -300 as the west
    // edge and -200 as the east edge.
    west = static_cast<int32_t>(std::floor(extent.XMin() / 100.0)) * 100;
    south = static_cast<int32_t>(std::floor(extent.YMin() / 100.0)) * 100;
    east = static_cast<int32_t>(std::ceil(extent.XMax() / 100.0)) * 100;
    north = static_cast<int32_t>(std::ceil(extent.YMax() / 100.0)) * 100;
    return true;
  }
  if (!view.m_pBackgroundBitmap) return false;
  // The stored corners are the top-left and bottom-right ones.
  const CDIBWorld& map = *view.m_pBackgroundBitmap;
  // Centimetres to whole hundreds of metres, rounded down for positive values: (12345678 + 50) /
  // 10000 = 1234, which gives 123400 m.
  west = (std::min(map.m_x0CM, map.m_x1CM) + 50) / 10000 * 100;
  south = (std::min(map.m_y0CM, map.m_y1CM) + 50) / 10000 * 100;
  // Rounds to metres first and then up: 12345678 cm gives 123457 m and then 123500. An excess of
  // less than 50 cm over a full hundred does not add another 100 m.
  east = ((std::max(map.m_x0CM, map.m_x1CM) + 50) / 100 + 99) / 100 * 100;
  north = ((std::max(map.m_y0CM, map.m_y1CM) + 50) / 100 + 99) / 100 * 100;
  return true;
}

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
        // The files are appended to what result already holds, whereas SelectSingleMap clears it
        // first.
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
  // Cleared before the checks, so that a cancel or a refused file leaves an empty list, which
  // SelectMaps reports as 0.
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
