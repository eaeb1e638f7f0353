#pragma once
// The choice of background map files for a map view: without map archives one map image
// from the file dialog; with them the "Select Maps" dialog, then one map, several maps
// (the map group dialog) or the files of one of the open project's map groups. A chosen
// file is checked (CMapCheck) before it is taken; what fails is shown and left out.
#include "foundation/images/maplist.h"
#include "foundation/referenced.h"

#include <cstdint>
#include <string>
#include <vector>

class CMapView;
class QWidget;

namespace qvdlg {

class CMapSelector {
 public:
  using Groups = std::vector<smrt::ref_ptr<qvma::MapList>>;

  explicit CMapSelector(QWidget* parent = nullptr) : m_pParent(parent) {}

  // The project's map groups (an empty set still offers the group choice).
  void SetProjectGroups(const Groups& groups) {
    m_groups = groups;
    m_bGroupsOffered = true;
  }

  // Fills the result list and returns its length: 0 after a cancel or a refused file.
  int32_t SelectMaps(std::vector<std::string>& result);
  // One image from the file dialog (the profile's filter index, the working folder).
  // Empties the list first; true with the checked path in it.
  bool SelectSingleMap(std::vector<std::string>& result);
  // The map group dialog over the list; OK replaces the list and gives its length,
  // Cancel empties it and gives 0.
  int32_t SelectMultipleMaps(std::vector<std::string>& result);

  int32_t m_bUseMapArchive = 1;  // the shared UseMapArchive setting

 private:
  QWidget* m_pParent;
  Groups m_groups;
  bool m_bGroupsOffered = false;
};

// Open background map of a view: the map selection (offering the project's map groups
// when given), then, with map archives (the shared switch, which the view takes), a
// "Default" group of the chosen maps, else the first chosen map as one bitmap. False
// after a cancel, or with the group's error shown; true once the maps were handed to the
// view's opening (which shows its own failures).
bool SelectAndOpenBackgroundMaps(CMapView& view, const CMapSelector::Groups* projectGroups);
// The region that the view's open background alone gives, in whole 100 m: a map group's
// extent rounded outwards, a single map's stored centimetres as (value + 50) / 10000
// hundreds of metres for west and south and the metres rounded up to 100 m for east and
// north. False without a background.
bool GetBackgroundRegion(CMapView& view, int32_t& west, int32_t& south, int32_t& east,
                         int32_t& north);

}  // namespace qvdlg
